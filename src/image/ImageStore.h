// The one picture the system works on: size, working and display images,
// per-pixel classes and the intercept map.
#pragma once
#include <cstdint>
#include <string>

#include "shell/Tableau.h"

struct PixelBGR {
    std::uint8_t Bleu = 0;
    std::uint8_t Vert = 0;
    std::uint8_t Rouge = 0;
    bool operator==(const PixelBGR&) const = default;
};
static_assert(sizeof(PixelBGR) == 3, "PixelBGR must be three packed bytes");

// Indexed (x, y): x fastest over 0..LargeurAlignee-1, y over 0..Hauteur-1, row 0 on top.
using ImageBGR = Tableau2D<PixelBGR>;

// Colour in one 32-bit value: red + 256 * green + 65536 * blue.
inline std::int32_t CouleurRGB(int r, int g, int b) { return r + 256 * g + 65536 * b; }

struct ImageStore {
    std::int32_t Largeur = 0;
    std::int32_t Hauteur = 0;
    std::int32_t LargeurAlignee = 0;
    ImageBGR ImageTravail;
    ImageBGR ImageAffichee;
    Tableau2D<std::int32_t> PhasePixel;
    Tableau3D<std::uint8_t> CarteIntercepts;  // (x, y, plane 0..8)
    std::string ExtensionImage;
    std::int32_t NbObjets = 0;
};

// Width rounded up to a multiple of 32.
inline std::int32_t CalculeLargeurAlignee(std::int32_t largeur) { return (largeur + 31) / 32 * 32; }
