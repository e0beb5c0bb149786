// The colour tables of the pictures not shown in their own colours: the
// look-up table PaletteLUT (gradient, false colours, palette TIFF), the colour
// map of the last palette TIFF read (PaletteTiff) and the same map as pixels
// (PaletteBGR). All three start as grey ramps.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "image/ImageStore.h"

struct Palettes {
    // PaletteLUT[i][c]: level i, component c (0 red, 1 green, 2 blue), 0..255.
    std::array<std::array<std::int16_t, 3>, 256> PaletteLUT{};
    // Red of index i at i, green at 256 + i, blue at 512 + i; element 768 unused.
    std::array<std::int32_t, 769> PaletteTiff{};
    std::array<PixelBGR, 256> PaletteBGR{};
    // Caption of the palette window for the palette built last.
    std::string LegendeLUT;

    Palettes();
};

// Rebuilds PaletteLUT for a palette kind: 0 grey, 5 false colours, 180 with
// variant 12 the direction palette, 1000 a copy of PaletteTiff. A negative
// kind is taken as kind 0 and both arguments are set to 0. Any other kind
// changes nothing and returns false (the caller shows "ERR LUT").
bool ChargePalette(Palettes& p, std::int16_t& genre, std::int16_t& variante);

// PaletteBGR rebuilt from PaletteTiff.
void PaletteBGRDepuisTiff(Palettes& p);
