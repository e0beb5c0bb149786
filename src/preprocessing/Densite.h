// Cleaning of a two-colour phase-A image: the local-density majority filter
// and the erosion or dilation of phase A by one pixel a pass.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "image/ImageStore.h"
#include "preprocessing/Commandes.h"

// Weights of the local density, (dx, dy) from -2 to 2 as [dy + 2][dx + 2].
inline constexpr int PoidsDensite[5][5] = {
    {0, 1, 2, 1, 0}, {1, 2, 3, 2, 1}, {2, 3, 4, 3, 2}, {1, 2, 3, 2, 1}, {0, 1, 2, 1, 0}};

// Weighted majority over 3 x 3 (t = 1) or 5 x 5 (t = 2): inside the band of two
// pixels from the border every non-white pixel is an object pixel and turns
// black; then over x, y in t .. size - t - 1 a weighted count of object pixels
// below half the weights (12 or 20) gives white, above gives couleurA, equal
// keeps black or white. Any other t does nothing.
void DensiteLocale(ImageStore& image, std::int16_t t, PixelBGR couleurA, const RappelsCommande& r);

// Labels written into PhasePixel by the erosion and dilation.
inline constexpr std::int32_t LabelFond = -255;
inline constexpr std::int32_t LabelMarqueErosion = -128;
inline constexpr std::int32_t LabelMarqueDilatation = -254;
inline constexpr std::int32_t LabelBordure = -250;

// The colours of the phase rows the labelling compares with.
struct PhasesErosion {
    std::array<PixelBGR, 9> CouleursPhases{};
    std::int16_t DernierePhase = -1;  // last defined row, -1 none
};

// Passes of erosion (mode 0) or dilation (mode 1) of phase A. The outer ring
// of the working image turns white; each pass then changes every phase-A
// (erosion) or background (dilation) pixel inside the image that touches
// another class or the image's edge, with 8 neighbours on odd passes and 4 on
// even ones; the view is redrawn after each pass. passes <= 0: the labelling
// alone. Any other mode does nothing.
void ErosionDilatation(ImageStore& image, std::int16_t mode, std::int32_t passes, const PhasesErosion& phases,
                       const RappelsCommande& r);

// The number of passes typed in the dialog, a fraction rounded to the nearest
// whole number (halves to even). False when the text is no number or the
// number lies outside -32768..32767.
bool LitNombrePassages(const std::string& texte, char separateurDecimal, char separateurEtranger,
                       std::int32_t& passes);
