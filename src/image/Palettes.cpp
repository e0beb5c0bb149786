/*
 * Builds the colour tables held in Palettes. The constructor fills PaletteTiff with identity ramps
 * and derives PaletteBGR from it. It then calls ChargePalette with kind 1000, so PaletteLUT starts
 * as a copy of that grey ramp. ChargePalette rewrites PaletteLUT for each known kind, using
 * Degrade for the piecewise gradients, and sets LegendeLUT only when the kind is handled.
 */
#include "image/Palettes.h"

#include "shell/Arrondi.h"

Palettes::Palettes() {
    for (int i = 0; i < 256; ++i) {
        PaletteTiff[i] = i;
        PaletteTiff[256 + i] = i;
        PaletteTiff[512 + i] = i;
    }
    PaletteBGRDepuisTiff(*this);
    // Locals, because ChargePalette takes both arguments by reference and may rewrite them.
    std::int16_t genre = 1000, variante = 15;
    ChargePalette(*this, genre, variante);
}

void PaletteBGRDepuisTiff(Palettes& p) {
    for (int i = 0; i < 256; ++i) {
        // Each component is reduced to a byte by the cast, so entries above 255 wrap.
        p.PaletteBGR[i].Rouge = static_cast<std::uint8_t>(p.PaletteTiff[i]);
        p.PaletteBGR[i].Vert = static_cast<std::uint8_t>(p.PaletteTiff[256 + i]);
        p.PaletteBGR[i].Bleu = static_cast<std::uint8_t>(p.PaletteTiff[512 + i]);
    }
}

namespace {

using Ancre = std::array<int, 3>;

// entry base + j = N((a * (n - j) + b * j) / n) per component, j = 0..n-1.
void Degrade(Palettes& p, int base, int n, const Ancre& a, const Ancre& b) {
    // Entry base + n - 1 stops short of b; the next segment begins at b. Example: n 32, a 0, b
    // 255, j 31 gives 255*31/32 = 247.03 -> 247.
    for (int j = 0; j < n; ++j)
        for (int c = 0; c < 3; ++c)
            p.PaletteLUT[base + j][c] =
                static_cast<std::int16_t>(Arrondi(static_cast<double>(a[c] * (n - j) + b[c] * j) / n));
}

}  // namespace

bool ChargePalette(Palettes& p, std::int16_t& genre, std::int16_t& variante) {
    // A negative kind is taken as grey, and both arguments are rewritten so the caller sees kind
    // 0.
    if (genre < 0) {
        genre = 0;
        variante = 0;
    }
    if (genre == 0) {
        for (int i = 0; i < 256; ++i)
            for (int c = 0; c < 3; ++c) p.PaletteLUT[i][c] = static_cast<std::int16_t>(i);
    } else if (genre == 5) {
        static const Ancre A[9] = {{0, 0, 0},    {255, 100, 0}, {255, 0, 255}, {40, 40, 180},  {0, 255, 255},
                                   {40, 180, 40}, {255, 255, 0}, {180, 40, 40}, {255, 255, 255}};
        // Eight 32-entry segments cover entries 0..255, each from A[k] toward A[k + 1].
        for (int k = 0; k < 8; ++k) Degrade(p, 32 * k, 32, A[k], A[k + 1]);
    } else if (genre == 180 && variante == 12) {
        static const Ancre B[7] = {{255, 92, 92}, {240, 240, 0}, {92, 255, 92}, {0, 240, 240},
                                   {92, 92, 255}, {240, 0, 240}, {255, 92, 92}};
        // Six 30-entry segments fill 0..179. Entry 180 closes the cycle on the first anchor, 181
        // is white and 255 black.
        for (int k = 0; k < 6; ++k) Degrade(p, 30 * k, 30, B[k], B[k + 1]);
        for (int c = 0; c < 3; ++c) {
            p.PaletteLUT[180][c] = static_cast<std::int16_t>(B[6][c]);
            p.PaletteLUT[181][c] = 255;
            p.PaletteLUT[255][c] = 0;
        }
        for (int i = 182; i <= 254; ++i) {
            // A falling grey ramp: i = 182 gives 248.2 -> 248 and i = 254 gives 3.4 -> 3.
            const auto g = static_cast<std::int16_t>(Arrondi(255.0 - (i - 180) * 255.0 / 75.0));
            for (int c = 0; c < 3; ++c) p.PaletteLUT[i][c] = g;
        }
    } else if (genre == 1000) {
        for (int i = 0; i < 256; ++i)
            for (int c = 0; c < 3; ++c) p.PaletteLUT[i][c] = static_cast<std::int16_t>(p.PaletteTiff[256 * c + i]);
    } else {
        // Kind 180 with another variant also ends here. PaletteLUT and LegendeLUT then keep their
        // previous contents.
        return false;
    }
    p.LegendeLUT = "Palette n°" + std::to_string(variante) + " : " + std::to_string(genre);
    return true;
}
