// Inertia tensor of the rose of traverses. For a sub-population of S pixels
// with intercept count C(theta), the mean traverse length in direction theta
// is L = S / C(theta); the second moments of L over the counted directions
// give an equivalent ellipse (direction of the long axis, both axes, their
// ratio). The tensor figure draws the rose of traverses of the selection as
// spokes with one ellipse per sub-population and one for the selection, and
// records it as drawing list 2.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "counting/TablesComptage.h"
#include "results/Fourier.h"
#include "results/ListeDessin.h"
#include "shell/Progression.h"
#include "shell/Tableau.h"

class SurfaceDessin;

// What the tensor keeps between calls.
struct ResultatsTenseur {
    // One row per sub-population, rows 1..8660, columns 1..6: direction of the
    // long axis (degrees), long axis A, short axis B (unit of the scale),
    // pixels; columns 5 and 6 stay 0. Row and column 0 are not used.
    Tableau2D<double> EllipsesTenseur{NbSousPopulations, 7};
    // Seed of the generator that gives the direction of an isotropic rose.
    std::uint32_t GraineAleatoire = 24680;
};

// The ellipse of one sub-population.
struct EllipseTenseur {
    bool Isotrope = false;   // Sxx = Syy and Sxy = 0 exactly
    double AngleDeg = 0;     // direction of the long axis, degrees (0..180; 1..181 when isotropic)
    double Phi = 0;          // the same in radians
    double a = 0, b = 0;     // axes from the principal moments
    double aPrime = 0, bPrime = 0;  // semi-axes of the drawn ellipse, pixels of traverse
    double RapportAxes = 0;  // a / b
    double A = 0, B = 0;     // (4 / pi) a' and (4 / pi) b' in the unit of the scale; 0 for an isotropic sub-population
    double Lm = 0;           // mean traverse length over the directions
    double Sxx = 0, Sxy = 0, Syy = 0;
};

// Tensor of one sub-population of S > 0 pixels with counts C(theta) at
// C[pas * theta]. A direction without count takes the traverse length of the
// last direction of this sub-population that had one (0 before the first), so
// the ellipse depends on the sub-population's own counts only. An isotropic
// rose gets a direction u * 180 + 1 (u from `aleatoire`, in [0, 1)) and, for a
// sub-population, no axes; the selection (`selection`) then takes a = b = 1 and
// goes on.
EllipseTenseur TenseurRoseTraversees(double S, const double* C, std::int64_t pas, int PasAngulaire,
                                     double LongueurPixel, const std::function<double()>& aleatoire, bool selection);

// Controls of the main window the figure obeys, read by the window.
struct OptionsTenseur {
    int EpaisseurLigne = 1;      // cmbLigne
    bool NoirEtBlanc = false;    // mnuNB
    std::string TexteEchelle;    // TextEchGr; empty: no scale bar
    std::string FichierSPO;      // lblFichierSPO
    std::string Titre;           // txtTitre
    std::string TexteRose;       // Text1 of the rose window (its result lines)
    // Text height of "O" in the window's font; below 0: the target's own.
    double HauteurO = -1;
    // The part of the target the figure is laid out in, where the window's
    // controls leave it room; empty: the whole target. The scale bar stays at
    // the bottom of the target.
    double SalleX = 0, SalleY = 0, SalleLargeur = 0, SalleHauteur = 0;
};

// What one call gives back besides the tables and drawing list 2.
struct ResultatTenseur {
    bool Dessinee = false;       // the figure is complete and kept as list 2
    bool SelectionVide = false;  // the message below is to be shown (critical icon)
    std::string MessageFr, MessageEn;
    std::string TexteXo;         // txtXo as it must now read
    std::string Titre;
    double CentreX = 0, CentreY = 0, RayonRose = 0, MaxRose = 0;
    EllipseTenseur Selection;
    double AngleX = 0;
    std::string Legende;
    // The scale bar, when drawn: its box from (EchelleX1, EchelleY1) to
    // (EchelleX2, EchelleY2), and its text written from (EchelleTexteX, EchelleY1).
    bool EchelleDessinee = false;
    double EchelleX1 = 0, EchelleY1 = 0, EchelleX2 = 0, EchelleY2 = 0, EchelleTexteX = 0;
    std::string EchelleTexte;
    std::string LigneResultat;   // the inertia line, ended by CR LF
    std::string Text1;           // the rose window's lines followed by the inertia line
    // For the read-out under the mouse: the selection's counts and pixels.
    std::array<double, NbDirections180> ComptesSelection{};
    double SurfaceSelection = 0;
    double LongueurPixel = 1;
};

// Title of the figure.
std::string TitreTenseur(bool anglais);

// The tensor command on a drawing target (the whole target, pixel scale).
// Rebuilds slot 8 of the count tables (counts and area only) from the checked
// phases, the window sums of `fenetres` from the cellules of the last count,
// and every row of `t.EllipsesTenseur`; `NbFaces` is the number of export
// rows. `e` carries the last count's parameters and grid, the phase boxes,
// the scale and the X reference controls.
ResultatTenseur CalculeTenseurTraversees(SurfaceDessin& cible, ListesDessin& listes, TablesComptage& comptes,
                                         const EntreeFourier& e, std::int32_t NbFaces, ResultatsFourier& fenetres,
                                         ResultatsTenseur& t, const OptionsTenseur& o,
                                         const Progression& progression = {});

// Read-out under the mouse in the tensor window: the direction d (0..179) of
// the pointer seen from the centre (xo, yo), and the mean traverse length
// there when the selection has a count in that direction.
struct LectureTenseur {
    std::string Valeur;     // "12.346 mm" or "" when no count
    std::string Direction;  // "45°"
    int DirectionLue = 0;
};
LectureTenseur LitTenseur(double x, double y, double xo, double yo, const ResultatTenseur& r, const std::string& unite,
                          char separateur);
