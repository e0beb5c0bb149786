// Grey-level histogram of the whole working image and the arithmetic of the
// histogram chart: bar heights, the level under the mouse, the fraction of
// pixels between two bounds.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "image/ImageStore.h"
#include "shell/Progression.h"

// Grey level of a pixel: (R + G + B) / 3 to the nearest whole number (the
// quotient never ends in one half).
inline int NiveauGris(const PixelBGR& p) { return (p.Rouge + p.Vert + p.Bleu + 1) / 3; }

using HistogrammeGris = std::array<std::int32_t, 257>;

struct StatistiquesHistogramme {
    bool calcule = false;  // false: no image, nothing changed
    double moyenne = 0;
    double ecartType = 0;
};

// Elements 0..255 of histo count the pixels of each grey level of the whole
// working image, element 256 is the largest of them (the chart's full scale);
// mean and standard deviation of the grey levels. Without an image histo is
// left as it was. Progress: range 0..Hauteur, "Histogram calculation".
StatistiquesHistogramme CalculeHistogramme(const ImageStore& image, HistogrammeGris& histo,
                                           const Progression& progression = {});

// Chart units: 285 wide, 220 high; level v is centred on x = v + 15, bars
// stand on y = 200 and reach y = 50 at full scale.
constexpr double LargeurGraphique = 285;
constexpr double HauteurGraphique = 220;

// Height of the bar of n pixels at full scale m, in chart units, negative
// (upwards): -150 n / m, or -150 ln(10 n + 1) / ln(10 m + 1) on the log scale.
float HauteurBarre(std::int32_t n, std::int32_t m, bool logarithmique);

// Level under the mouse at chart abscissa x: x - 15 to the nearest whole
// number (halves to even), kept within 0..255.
int NiveauSouris(double xGraphique);

// A bound caption read as a level: false when it is not a whole number.
bool LitBorne(const std::string& texte, int& niveau);

// Fraction of the largeur x hauteur pixels whose level lies between the two
// bounds (taken in order), the sum accumulated in single precision; negative
// when there is no pixel.
double FractionBornes(const HistogrammeGris& histo, int borne1, int borne2, std::int32_t largeur,
                      std::int32_t hauteur);
