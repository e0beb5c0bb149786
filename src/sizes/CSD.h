// Crystal size distribution from the chord-length histograms of the last
// count: the class table, its densities, the mean chord length, the rounded
// length axis and the clipboard text of the table.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "counting/TablesComptage.h"
#include "shell/MessageBilingue.h"
#include "shell/Tableau.h"

constexpr int LignesCSD = 130;     // class rows 1..129 (row 0 stays 0, row 129 is never filled)
constexpr int ColonnesCSD = 9;     // LigneCSD columns 0..8
constexpr int ClassesCSD = 128;    // rows 1..128 describe classes 0..127

// Columns of one class row of TableauCSD.
enum LigneCSD : int {
    ColL = 0,        // class centre (pixels while computed, image unit afterwards)
    ColMin = 1,      // smallest count over the counted directions
    ColCompte = 2,   // count of the chosen direction or the mean
    ColMax = 3,      // largest count
    ColCumul = 4,    // cumulative count of rows j..127 (work column of the filter)
    ColDensMin = 5,
    ColDensite = 6,  // count density
    ColDensMax = 7,
    ColLn = 8,       // ln of column 6 where it is above 0
};

struct EtatCSD {
    Tableau2D<double> TableauCSD{LignesCSD, ColonnesCSD};  // (row, column)
    std::int32_t TypeCSD = 0;     // 0 Nl, 1 Na, 2 Nv, 3 raw
    std::int32_t OptionHcm = 0;   // "H H² cm" at the last computation
    double MaxComptesCSD = 0.0;
    double MaxDensiteCSD = 0.0;
    double HMoyen = 0.0;          // mean chord length in pixels
    double SurfaceCm = 0.0;       // analysed area in squared image units
    int PasCSD = 4;               // class width of the last opening, pixels

    double& T(int ligne, int colonne) { return TableauCSD(ligne, colonne); }
    double T(int ligne, int colonne) const { return TableauCSD(ligne, colonne); }
};

// One counted phase slot as the computation sees it.
struct SlotCSD {
    bool coche = false;   // the phase box of its row is checked
    int ligne = -1;       // phase row TablePhases(k, 0)
    std::string nom;      // text of that row's name box
};

// Everything the computation reads from the windows and the settings.
struct EntreeCSD {
    bool ComptageGris = false;
    int IndexMasque = 0;          // list index of the mask-phase list
    int UniteImage = 2;           // 0 µm .. 6 km, 7 pxl
    int UniteTable = 2;           // 0 µm .. 6 km
    int Option = 2;               // selected density option 0..3, -1 none
    bool Hcm = true, QuatreSurPi = true, Filtre = true;
    std::array<std::string, 3> TextesFiltre{"1", "2", "1"};
    std::string TexteDirection;   // "mean" or a direction in degrees
    std::string TexteClassMin = "0", TexteClassMax = "0";
    double SurfaceLue = 0;        // the number shown as analysed area (pixels)
    double LongueurPixel = 1.0;
    int PasCSD = 4;
    int PasAngulaire = 9;
    int DernierePhaseComptee = -1;
    std::array<SlotCSD, 8> Slots{};
    bool Anglais = false;
    char SeparateurDecimal = '.';
};

// What the computation writes into the table window.
struct SortieCSD {
    enum class Fin { ErreurFiltre, SansSurface, Fait } fin = Fin::Fait;
    std::vector<MessageBilingue> messages;       // shown in order, error icon
    std::string Entete6, Entete7;                // header cells of columns 6 and 7
    std::array<std::string, ClassesCSD + 1> Col1{}, Col2{};  // grid columns 1 and 2, rows 1..128
    bool valeurs = false;                         // grid columns 3..7 rewritten
    std::array<std::array<std::string, ClassesCSD + 1>, 5> Col3a7{};
    std::optional<bool> MasqueVisible;            // lblMask; empty: unchanged
    std::optional<bool> Frame2Visible;
    std::optional<std::string> lblAPhases, lblModeA, lblHintercepts, lblHinterceptscm;
    std::optional<std::string> txtClassMinI, txtClassMaxI;
    std::optional<std::string> TexteDirection;    // the direction box, when it was empty
    bool montre = false;                          // the window is shown at the end
};

// Length of one unit of the list (0 µm .. 6 km) over one of the other;
// the image unit "pxl" (7) is taken as one table unit.
double FacteurUnites(int uniteImage, int uniteTable);

// Decade pattern of a maximum for the grid's count and density columns.
std::string MotifDecade(double maximum);

// Number read from a box: the box's number, 0 when it is empty or not a number.
double NombreBoite(const std::string& texte, char separateur);

// Whether the last count recorded at least one chord, in any class of any
// phase slot. The highest class with a chord cannot tell: it is 0 both
// without chords and when every chord falls in the first class.
bool CordesComptees(const TablesComptage& comptes);

// The size-distribution table from the chord histograms (slot 8 of the
// histogram and of the areas is rebuilt from the checked phases).
SortieCSD CalculeCSD(const EntreeCSD& e, EtatCSD& etat, TablesComptage& comptes);

// Clears the table (the opening does it before computing).
void EffaceTableauCSD(EtatCSD& etat);

// Rounded length axis: Lmax and its graduation step, from column 0 in the image unit.
struct AxeCSD {
    double Lmax = 0, Pas = 0;
};
AxeCSD AjusteAxeCSD(const EtatCSD& etat);

// Texts of the table copy: the four header lines (shown first), then the whole text.
struct CopieCSD {
    std::string entete, texte;
};
CopieCSD TexteCopieCSD(const EtatCSD& etat, const std::string& nomFichier, const std::string& titre,
                       const std::string& unite, char separateur);

// Direction list: "mean" then 0, pas, 2 pas ... up to 179; empty when pas <= 0.
std::vector<std::string> DirectionsCSD(int pasAngulaire);
