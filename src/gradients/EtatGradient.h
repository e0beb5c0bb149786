// The gradient field of the current picture, shared with the image store,
// the probe and the palette TIFF writer.
#pragma once
#include <cstdint>

#include "shell/Tableau.h"

constexpr std::uint8_t DirectionIndefinie = 181;   // no direction
constexpr std::uint8_t DirectionSansDonnee = 182;  // no data after a direction filter

struct EtatGradient {
    // Gradient(x, y, plane): x 0..Largeur-1, y 0..Hauteur-1, plane 1 the
    // direction in whole degrees 0..179 (or 181, 182), plane 2 the strength
    // 0..255. Plane 0 is not used.
    Tableau3D<std::uint8_t> Gradient;
    // True (-1) while Gradient holds a gradient of the current picture.
    std::int16_t GradientCalcule = 0;
};
