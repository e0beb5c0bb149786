// The gradient field of the current picture, shared with the image store,
// the probe and the palette TIFF writer.
#pragma once
#include <array>
#include <cstdint>

#include "shell/Tableau.h"

constexpr std::uint8_t DirectionIndefinie = 181;   // no direction
constexpr std::uint8_t DirectionSansDonnee = 182;  // no data after a direction filter

struct EtatGradient {
    // Gradient(x, y, plane): x 0..Largeur-1, y 0..Hauteur-1 (rows of exactly
    // Largeur elements), plane 1 the direction in whole degrees 0..180 (180
    // is the same direction as 0) or 181, 182, plane 2 the strength 0..255.
    // Plane 0 is not used.
    Tableau3D<std::uint8_t> Gradient;
    // True (-1) while Gradient holds a gradient of the current picture.
    std::int16_t GradientCalcule = 0;
    // Pixels of each stored direction among those drawn by the last field
    // computation or direction image; element 256 the largest of 0..255.
    std::array<std::int32_t, 257> HistoAngles{};

    // A computed field that covers a picture of w x h pixels.
    bool Utilisable(std::int32_t w, std::int32_t h) const {
        return GradientCalcule != 0 && w > 0 && h > 0 && Gradient.n0() >= w && Gradient.n1() >= h &&
               Gradient.n2() >= 3;
    }
};
