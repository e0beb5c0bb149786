// The gradient field: for every pixel of the picture, the direction (whole
// degrees) and the strength (0..255) of the grey-level gradient, with the
// coloured direction image and the histogram of the directions.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "shell/Progression.h"

struct Travail;

// Derivative masks of size n (5, 7, 9 or 11), half size e = (n - 1) / 2:
// X(dx, dy) = (e + 1 - |dy|) * s(dx), s(t) = e + 1 - |t| left of the centre,
// 0 on it, -(e + 1 - |t|) right of it; Y(dx, dy) = X(dy, dx). Stored row by
// row (dy outer, dx inner), both from -e to e.
struct MasquesGradient {
    int n = 0, e = 0;
    double diviseur = 0;      // 2.56 times the sum of the absolute weights, to one decimal
    std::vector<double> X, Y;  // (2e + 1)^2 weights each
    double x(int dx, int dy) const { return X[static_cast<std::size_t>((dy + e) * (2 * e + 1) + dx + e)]; }
    double y(int dx, int dy) const { return Y[static_cast<std::size_t>((dy + e) * (2 * e + 1) + dx + e)]; }
};
// False for a size other than 5, 7, 9 and 11.
bool ConstruitMasques(int n, MasquesGradient& m);

// Direction and strength of one pixel from its two weighted differences,
// before the threshold: direction 0..180 or 181 (none), strength unrounded.
struct DirectionForce {
    double d = DirectionIndefinieD;
    double s = 0;
    static constexpr double DirectionIndefinieD = 181.0;
};
DirectionForce DirectionDepuisDerivees(double gx, double gy);

// Holds the field and the direction filter to window sums on registers of
// at most `bits` bits (128 or 256; 0, the default, lifts the limit) even where
// wider ones are there (the results are the same either way; for checks), and
// whether registers of `bits` bits may be used.
void LimiteLargeurSommes(int bits);
bool LargeurPermise(int bits);

// The field of a source image S (one byte per pixel, rows of `largeur`): the
// direction and strength planes (rows of `largeur`, filled with 181 and 0
// first), interior pixels only. Pixels whose strength reaches `seuil` keep a
// direction.
void ChampDepuisSource(const std::uint8_t* S, std::int32_t largeur, std::int32_t hauteur, const MasquesGradient& m,
                       double seuil, std::uint8_t* direction, std::uint8_t* force, const Progression& progression,
                       int threads = 0);

// The "Gradient" computation on the picture of t, with the mask size n and the
// strength threshold. The source is, in grey-level mode, 255 - the class left
// by the pixel classification (0 outside the analysed area), else 255 on the
// pixels of a defined phase colour and 0 elsewhere. Writes t.gradient
// (Gradient, GradientCalcule, HistoAngles), t.comptes.ImageTampon (the
// direction image on white through t.palettes.PaletteLUT) and puts a copy of
// it in t.image.ImageAffichee (rows of Largeur pixels). False, with nothing
// changed, without a picture or with another mask size; the caller redraws
// the view after a true.
bool CalculGradients(Travail& t, std::int16_t n, double seuil, bool modeGris, const Progression& progression,
                     int threads = 0);
