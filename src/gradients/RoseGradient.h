// The rose of gradient directions: box sums of a direction histogram over
// stepped directions, the second-moment tensor of such a stepped rose, the
// direction histograms of the analysis windows, and the drawing of the whole
// figure (palette ring, whole-image rose, smoothed window and whole-image
// roses, window axes, principal axes and ellipse of the whole image).
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "shell/Progression.h"

struct Travail;
class SurfaceDessin;

using HistoDirections = std::array<std::int32_t, 257>;
using SommesDirections = std::array<double, 256>;  // indexed by step direction 0..255

// Step of the roses from the step box: the number typed (locale's separator,
// no correction); 360 when the text is no number; empty when a number is
// outside 1..90 (the caller then does nothing).
std::optional<double> LitPasRose(const std::string& texte, char separateurDecimal);

// Step directions 0, pas, 2·pas, ... <= 179.
std::vector<double> DirectionsPas(double pas);

// Box sums: R(⟨b⟩) += histo(⟨h⟩) for each step direction b and each offset i
// of a box of P = ⟨p⟩ directions (odd P: -(P-1)/2 .. (P-1)/2; even P:
// 1 - P/2 .. P/2), h = b + i folded into 0..179. R is not cleared here.
void SommesParPas(const HistoDirections& histo, const std::vector<double>& directions, int P, SommesDirections& R);

// Second-moment tensor of a stepped rose V (read at ⟨b⟩): sums of V²cos²b,
// V²sin b cos b, V²sin²b divided by 180 / p; principal direction a in degrees
// (-45..135, the larger value L1), L2 raised to 0.00001; isotropic when
// Sxx = Syy and Sxy = 0 (direction 181, Q = 1).
struct Tenseur {
    bool isotrope = true;
    double a = 181;  // degrees
    double L1 = 0, L2 = 0;
    double Q = 1;  // L1 / L2
};
Tenseur TenseurDirections(const SommesDirections& V, const std::vector<double>& directions, double p);

// Analysis windows of the rose: nx = position of the column list + 2 cells
// across, ny likewise, windows of 2 x 2 cells overlapping by one.
struct FenetreRose {
    double x0, y0, cw, ch;
};
std::vector<FenetreRose> FenetresRose(std::int32_t largeur, std::int32_t hauteur, int positionCFX, int positionCFY);

// Direction histogram (bins = direction values, 180 folded into 0) of the
// pixels of a window whose strength reaches the threshold.
void HistogrammeFenetre(const Travail& t, const FenetreRose& f, double seuil, HistoDirections& h,
                        const Progression& progression);

// Up to this smoothing constant the weights are exp(k |cos| - 1) as such;
// beyond it the common factor exp(k - 1) is left out (same radii, no overflow).
constexpr double KLissageDirect = 500;

struct EntreesRoseGradient {
    double seuil = 128;            // frmSPO.HScroll1
    std::string texteStep = "5";   // frmSPO.txtStepAngle
    std::string texteK = "60";     // frmSPO.txtK
    char SeparateurDecimal = '.';
    char SeparateurEtranger = ',';
    int positionCFX = -1, positionCFY = -1;  // list positions of ComboCFX, ComboCFY
    bool palette = false;          // frmRose.Check1
};

struct TraitRose {
    double x1, y1, x2, y2;
    std::int32_t couleur;  // red + 256 green + 65536 blue
};

struct ResultatRoseGradient {
    bool dessinee = false;  // false: step refused, nothing drawn nor changed
    std::string texteK;     // the smoothing box after the separator correction
    double p = 0, k = 0, M = 0, Ms = 0;
    int nbFenetres = 0;
    // The two line controls: the axes, then the principal axes.
    TraitRose Line1{300, 45, 300, 555, 255};
    TraitRose Line2{555, 300, 45, 300, 128 * 256};
    // Labels, written only when the whole-image rose is drawn (M > 0).
    bool labels = false;
    std::string lblA, lblR, lblRR;
    Tenseur tenseur;                       // of the whole image
    std::vector<Tenseur> tenseursFenetres;  // of each window
    SommesDirections Rg{};                 // box sums of the whole image
};

// The whole rose drawn on `s` (cleared, scale 600 x 600). Folds bin 180 of
// HistoAngles into bin 0. Expects a picture and a usable field.
ResultatRoseGradient RoseGradients(Travail& t, const EntreesRoseGradient& e, SurfaceDessin& s,
                                   const Progression& progression);

// Point at direction θ degrees and radius r of a rose centred at (300, 300):
// direction 0 up, angles clockwise.
void PointRose(double theta, double r, double& x, double& y);
