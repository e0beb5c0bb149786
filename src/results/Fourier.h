// Fourier results of the intercept counts: the selection of the checked
// phases (slot 8), each phase, each analysis window; the stereological values,
// the traverse-rose inertia ellipse, the sub-population ellipses and the
// results text. The window reads its controls and those of the main window
// into EntreeFourier, calls CalculeResultatsFourier and shows ResultatsFourier.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "counting/TablesComptage.h"
#include "shell/Tableau.h"

constexpr int NbHarmoniques = 91;          // harmonics 0..90
constexpr int NbSousPopulations = 8661;    // windows 0..8660
constexpr int NbSlotsFourier = 9;          // 0..7 counted phases, 8 the selection
constexpr int SlotSelection = 8;

// Kind of rose summed by EvalueSerieFourier: intercepts and traverses use the
// series as it stands; boundary directions and the characteristic shape weight
// the term k by (1 - 4k^2) and turn it by a quarter turn.
enum class GenreSerie { Intercepts, Directions };

// Everything one run reads besides the count tables: the parameters of the
// last count and the controls of the main window and of the Fourier window.
struct EntreeFourier {
    // Parameters of the last count.
    int PasAngulaire = 0;   // degrees, divisor of 180; 0 = nothing counted
    int Interligne = 1;
    // Grid of the last count: CFX x CFY analysis windows over (CFX + 1) x (CFY + 1)
    // cellules. Taken from the count, never from the grid boxes as they stand.
    int CFX = 1, CFY = 1;
    int NbFenetres = 1;
    int NbFenetresUtiles = 1;
    // Analysed pixels of cellule (col, row), col 0..CFX, row 0..CFY; null = none known.
    const Tableau2D<std::int32_t>* SurfaceCellule = nullptr;
    // Number of the cellule in column col and row row at col + 32 * row;
    // empty = cellules numbered row by row over the grid.
    std::span<const std::int16_t> NumCellule;

    // Phases.
    int DernierePhase = -1;          // last slot of the per-phase loops
    int DernierePhaseComptee = -1;   // last counted slot
    // For counted slot i: the box chkPhase(TablePhases(i, 0)) is checked / enabled.
    std::array<bool, 8> SlotCoche{};
    std::array<bool, 8> SlotActif{};
    int NbLignesPhaseActives = 0;    // phase rows whose chkPhase is enabled
    int IndexMasque = 0;             // Combo4.ListIndex (0 = no mask)
    std::string TexteMasque;         // Combo4 text

    // Export rows (frmExportEllipsoid.Option1): 2 windows, 1 phases, other = unchanged.
    int OptionExport = 2;
    int NbFacesGrille = 1;           // (ComboCFX.ListIndex + 1) * (ComboCFY.ListIndex + 1)

    // Whether the export rows of several sub-populations are the phases (over
    // the whole analysed area): always for the phases as sectors, and for any
    // copy type after a count without window grid. Otherwise, after a count
    // on a grid, they are the analysis windows.
    bool SousPopulationsPhases() const { return NbFenetres == 1 || (OptionExport == 1 && NbFenetres > 1); }

    // Counting mode and its parameter labels.
    bool ComptageGris = false;       // mnuCG
    bool CptPlus = false;            // mnuCptPlus
    bool NVersion = false;           // Check1 "N version"
    bool Disque = false;             // chkDisque
    int GrisMaxPhase = 0;
    int GrisExclu = -1;
    std::string TailleFiltre;        // ComboC1 text
    std::string PoidsFiltre;         // lblFiltre caption
    std::string SeuilGris;           // lblSeuilCpt caption
    std::string SeuilPhase;          // Label37 caption

    // Scale.
    double LongueurPixel = 1.0;
    std::string Unite = "pxl";

    // Reference frame of the image.
    bool RepereXY = false;           // chkXY
    std::string TexteXo = "0";       // txtXo
    std::string TexteYo = "+90";     // cmbYo

    // Fourier window.
    bool FNR = false;                // chkFNR
    // txtKT as the run finds it: the order the whole run uses (the sheet, the
    // diagram's marker, the rose), made one a work file keeps and at most the
    // number of directions. None: the order in force.
    std::optional<std::string> TexteKT;
    bool Anglais = false;            // mnuEnglish
    char SeparateurDecimal = '.';
    char SeparateurEtranger = ',';

    // Rnd: the angle of an isotropic inertia ellipse; empty = a fixed generator.
    std::function<double()> Aleatoire;
};

enum class IssueFourier {
    RienCompte,     // PasAngulaire = 0: nothing changed
    SelectionVide,  // the checked phases have no pixel: message, stop
    SansIntercept,  // no intercept in the selection: silent stop
    Complet,
};

// Label texts of the Fourier window, as the run leaves them.
struct LibellesFourier {
    std::string lblPasComptage, lblDelta, lblPhases, lblMasque;
    std::int32_t CouleurPhases = 0;
    std::array<std::string, 4> lblFiltre;
    bool Shape4Visible = true;
    std::string lblEchelle, lblEchelle2, lblAw, lblF, lblL, lblCo, lblD, lblPC, lblDC, lblNL, lblNA;
    std::int32_t CouleurF = 0;
    std::string lblPsi, lblPsiPi;
    std::array<std::string, 6> lblL12;
    std::string lblR, lblK, lblRe, lblAngleX, lblAngleY;
    bool Label27Visible = false;
    std::array<std::string, 4> lblInertie;
    std::string lblSymetrie;
};

// Stereological values of the selection (Doubles as computed; a value that
// cannot be computed is marked not available rather than stored as NaN).
struct ValeursStereo {
    double S = 0, A = 0, P = 0;
    double Aw = 0, f = 0, L = 0, C0 = 0, D = 0, LAw = 0, roAw = 0, NL = 0, NA = 0;
    double psi = 0, phi1Plie = 0;          // degrees
    double Ra = 0, Rb = 0, NLa = 0, NLb = 0, La = 0, Lb = 0;
    bool LaDisponible = false, LbDisponible = false;
    double R = 0, K = 0, Rc = 0;
    bool RDisponible = false, RcInfini = false;
    double Xo = 0, psiX = 0, phi1X = 0;
};

struct ResultatsFourier {
    Tableau2D<double> AmplitudesFourier{NbSlotsFourier, NbHarmoniques};   // (slot, k)
    Tableau2D<double> AnglesFourier{NbSlotsFourier, NbHarmoniques};
    Tableau2D<double> AmplitudesFenetres{NbSousPopulations, NbHarmoniques};  // (window, k)
    Tableau2D<double> AnglesFenetres{NbSousPopulations, NbHarmoniques};
    Tableau2D<double> ComptesFenetres{NbSousPopulations, NbDirections180};  // (window, a)
    std::vector<double> SurfacePhasesFenetres = std::vector<double>(NbSousPopulations, 0.0);
    std::vector<double> SurfaceFenetres = std::vector<double>(NbSousPopulations, 0.0);
    double NbDirections = 0;
    double OrdreFourier = 6;
    std::int32_t NbFaces = 1;
    std::array<double, 3> EllipseInertieL{};                    // angle (deg), a, b (pixels)
    Tableau2D<double> EllipsesFourier{NbSousPopulations, 7};    // (row 1..8660, column 1..6)

    // Grid and phases of the last complete run, for the count diagram.
    int CFX = 1, CFY = 1, NbFenetres = 0, NbFenetresUtiles = 0, DernierePhase = -1;

    // What the window shows.
    IssueFourier Issue = IssueFourier::RienCompte;
    std::string MessageFr, MessageEn;     // the error message of an empty selection
    LibellesFourier libelles;
    ValeursStereo valeurs;
    std::string TexteResultatsFourier;    // built by the run
    std::string txtAnisotropie;           // replaced at the end of a complete run only
    std::string TexteKT;                  // txtKT when the run changed the order
    bool TexteKTChange = false;
    std::string TexteXo;                  // txtXo as corrected by the run
    double YmaxDiagramme = 1;             // top level of the last count diagram
    std::uint32_t GraineAleatoire = 12345;
};

// Letters of the counted slots whose box is checked and enabled: "A B ".
std::string LettresPhasesCochees(const EntreeFourier& e);

// Rebuilds slot 8 of the count tables as the sum of the checked phase slots
// (counts, area and chord histogram); returns SurfacePhases(8).
std::int32_t CumulePhasesCochees(TablesComptage& comptes, const EntreeFourier& e);

// Adds the counts and areas of each analysis window of the grid of the last
// count, summed from its four cellules for the checked phases, into
// ComptesFenetres, SurfacePhasesFenetres and SurfaceFenetres (which the caller
// clears first). Windows are numbered row by row.
void CumuleFenetres(const TablesComptage& comptes, const EntreeFourier& e, ResultatsFourier& r);

// One run of the results. Writes slot 8 of the count tables and every table of r.
void CalculeResultatsFourier(TablesComptage& comptes, const EntreeFourier& e, ResultatsFourier& r);

// Series of one sub-population from its counts by direction (stride between
// directions `pas` in the counts array) and the sum already in column 0.
void SerieFourier(const double* comptes, std::int64_t pas, int PasAngulaire, double N,
                  Tableau2D<double>& amplitudes, Tableau2D<double>& angles, std::int64_t rang);
void FiltreFNR(Tableau2D<double>& amplitudes, double N);
// Caption of the dominant symmetry of row 8 ("" when none).
std::string SymetrieDominante(const Tableau2D<double>& amplitudes, double N, bool anglais);

// Value at direction theta (radians) of the series of row `rang` summed up to order KT.
double EvalueSerieFourier(const Tableau2D<double>& amplitudes, const Tableau2D<double>& angles,
                          std::int64_t rang, double theta, double KT, GenreSerie genre);

// Folds an angle into [0, pi] (or [0, 180]): the fold applied twice.
double PlieRadians(double a);
double PlieDegres(double a);

// ---- the order of the series (txtKT) ------------------------------------------
// Orders are those a work file keeps (counting/BornesReglages.h): whole,
// even, from 2.
// The step buttons: order +/- 2, then at least 2 and at most N (N - 1 when N
// is odd).
double BorneOrdre(double ordre, double N);
// Each run reads txtKT when it starts, and the count diagram once more when it
// draws the marker: a numeric text becomes OrdreFourier made
// whole, even and at least 2 (the text shows the order as it is used when it
// was written otherwise); a text that is empty or not a number keeps the order
// in force and the box shows it again.
// Returns true when the box text must be replaced by `texte`.
bool LitOrdreFourier(const std::string& texteKT, char separateur, double& ordre, std::string& texte);
// The key filter of txtKT: a trailing foreign separator becomes the local one;
// a text that is not a number loses its last character.
std::string FiltreTexteOrdre(const std::string& texte, char separateurDecimal, char separateurEtranger);

// Diagram read-out: picked order M and the caption of lblCurseur for a pointer
// at x in a picture of width W. Returns false outside the diagram (label
// emptied: texte empty) or left of order 0 (nothing changes: texte unchanged).
struct LectureDiagramme {
    bool dedans = false;    // inside: false -> lblCurseur emptied
    bool valide = false;    // an order was picked
    int M = 0;
    std::string texte;
};
LectureDiagramme LitDiagramme(const ResultatsFourier& r, double x, double W, char separateur);

// Text shown in place of a value that cannot be computed.
std::string TexteIndisponible(bool anglais);
