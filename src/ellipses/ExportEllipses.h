// The export table of sub-area ellipses: how many rows, the header of the
// export grid, the fill of the grid texts and of the numeric table from the
// tensor, Fourier or gradient ellipses, and the clipboard text handed to the
// sibling program Tolvenar. The windows read their controls into the plain
// values below and show what these functions return.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ellipses/EtatEllipses.h"
#include "gradients/StatGradientZone.h"
#include "shell/Tableau.h"

// The settings of the export window as its controls stand.
struct ChoixExport {
    int typeCopie = 2;      // chosen Option1: 2 analysis windows, 1 phases, 0 none
    int typeMoyenne = 0;    // chosen Option2: 0 tensor, 1 Fourier ellipse, 2 gradient, -1 none
    int format = 0;         // chosen OptionD: 0..3, -1 none
    int poids = 0;          // chosen Option3: 0 "1", 1 "S%", -1 none
    std::string azimut = "0", pendage = "0";  // txtEuler(0), txtEuler(1) as typed
    int indexGroupe = 4;    // Combo2 list index (-1 for a typed text)
    std::string groupe = "A";  // Combo2 text
    std::string legende;    // Text1

    // Data format code: 1 axes, 2 ratio and area, 3 ratio and density, 4 ratio alone.
    int codeFormat() const { return format >= 0 && format <= 2 ? format + 1 : 4; }
    bool poidsSurface() const { return poids == 1; }
};

// Number of export rows: the analysis windows of the grid boxes (list
// positions of ComboCFX and ComboCFY), the enabled phase boxes, or `compte`
// unchanged when no copy type is chosen.
std::int32_t NombreLignesExport(const ChoixExport& c, int indexCFX, int indexCFY, int phasesActives,
                                std::int32_t compte);

// The settings captured into OptionsExport. A strike or dip that is not a
// number is taken as 0.
OptionsExport CaptureOptionsExport(const ChoixExport& c, char separateurDecimal);

// One row of the export grid: columns 0..9.
using LigneGrille = std::array<std::string, 10>;
constexpr int NbColonnesGrille = 10;
// Widths of the grid columns, twips.
constexpr std::array<int, 10> LargeursColonnesGrille{500, 1100, 1100, 1100, 1100, 1100, 1100, 1100, 1100, 1100};
constexpr int LargeurFenetreGrille = 10560;  // twips

// Header row of the grid for a data format code; a code outside 1..4 leaves
// columns 5 and 6 empty.
LigneGrille EnteteGrilleExport(int codeFormat, bool anglais);
// Height of the grid window, twips: the caption and borders (the probe
// window's height), 241 per row with the header and 60 of margin, capped at
// the screen height - 3512.
int HauteurFenetreGrille(double hauteurEcran, int hauteurVide, std::int32_t compte);

// Direction theta (degrees, image frame) in the X/Y frame of the main window:
// unchanged when the frame is not in use; else theta - Xo for "+90" and
// Xo + 180 - theta otherwise, folded into 0..180.
double AngleRepereXY(double theta, bool repereXY, double Xo, const std::string& texteYo);

// One analysis window of the cellule grid: its top-left corner (pixels,
// fractional) and its column and row in the grid of windows, from 0.
struct FenetreAnalyse {
    double x0 = 0, y0 = 0;
    int colonne = 0, ligne = 0;
};
// The windows of a picture of W x H pixels split into nx x ny cellules, in
// their numbering order (row by row from the top, left to right): starts
// 0, cw, 2cw, ... while x0 <= W - (2cw - 1), likewise down.
std::vector<FenetreAnalyse> FenetresAnalyse(double W, double H, int nx, int ny);

// Everything the fill reads besides the table it writes.
struct EntreeRemplissage {
    ChoixExport choix;
    int nx = 2, ny = 2;               // cellules across and down: value of ComboCFX / ComboCFY + 1
    bool repereXY = false;            // chkXY
    std::string texteXo = "0";        // txtXo as typed
    std::string texteYo = "+90";      // cmbYo
    std::string texteEuler2;          // txtEuler(2) as it stands
    std::array<std::string, 8> nomsPhases;  // txtPhase(0..7)
    int NbFenetres = 1;               // of the last count
    std::int32_t SurfaceAnalysee = 0;
    double SurfacePixel = 1, LongueurPixel = 1;
    std::int32_t Largeur = 0, Hauteur = 0;
    int DernierePhase = -1;
    const Tableau2D<double>* EllipsesTenseur = nullptr;   // (row, column 1..4)
    const Tableau2D<double>* EllipsesFourier = nullptr;
    const std::vector<double>* SurfaceFenetres = nullptr;  // window n at n - 1
    char SeparateurDecimal = '.', SeparateurEtranger = ',';
    // StatGradientZone(direction, value1, value2, x0, x1, y0, y1).
    std::function<StatutZone(double&, double&, double&, double, double, double, double)> statGradient;
};

struct ResultatRemplissage {
    bool fait = false;                  // false: no row prepared, nothing changed
    std::vector<LigneGrille> lignes;    // body rows 1..NbFaces at index 1..NbFaces (index 0 unused)
    std::string texteXo;                // txtXo as it must now read
    std::string texteEuler2;            // txtEuler(2) as it must now read
};

// RemplitTableauExport: the body rows of a grid of `NbFaces` + 1 rows and the
// table TableauEllipses, reallocated with rows 1..NbFaces.
ResultatRemplissage RemplitTableauExport(const EntreeRemplissage& e, std::int32_t NbFaces, EtatEllipses& etat);

// The text for Tolvenar: columns 1..7 of each body row, TAB between the
// fields, CR LF after each row; `grille` holds the header at index 0.
std::string TexteExportTolvenar(const std::vector<LigneGrille>& grille);

// The geometry table of the "Cd" button: the 16 labels, then columns
// 2..6, 15..25 of rows 1..nbLignes in the general number form.
std::string TexteGeometrieEllipses(const Tableau2D<double>& tableau, std::int32_t nbLignes, char separateur);
