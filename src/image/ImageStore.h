// The one picture the system works on: size, working and display images,
// per-pixel classes and the intercept map.
#pragma once
#include <cstdint>
#include <string>

#include "shell/MessageBilingue.h"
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

// Colour number red + 256*green + 65536*blue split into its bytes: red = v mod
// 256, green = (v mod 65536 - red) / 256, blue = (v mod 16777216 - 256 green -
// red) / 65536, each clamped to 0..255 (a negative number gives clamped
// components).
PixelBGR DecomposeCouleur(std::int32_t v);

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

// Limits on a picture: at most CoteMaxImage pixels a side, and the arrays of
// the store (19 bytes per pixel of the aligned width) at most OctetsMaxImage.
constexpr std::int32_t CoteMaxImage = 30000;
constexpr std::int64_t OctetsMaxImage = std::int64_t{1} << 30;
constexpr std::int64_t OctetsParPixelStocke = 19;

// True when a picture of this size may be loaded; otherwise raison (if given)
// receives the message to show.
bool TailleImageAcceptable(std::int64_t largeur, std::int64_t hauteur, MessageBilingue* raison = nullptr);

// A picture read from a file but not yet installed: a loader fills it whole,
// and only a complete one replaces the current picture (InstalleImage), so a
// refused file leaves the store as it was.
struct ImageChargee {
    std::int32_t Largeur = 0;
    std::int32_t Hauteur = 0;
    ImageBGR Pixels;                     // the future display image, aligned rows
    Tableau2D<std::int32_t> Phases;      // palette indices of an 8-bit picture
    bool AvecPhases = false;
};

// Sizes and zeroes the staging arrays for a largeur x hauteur picture (Phases
// only when avecPhases). False, with the message, when the size is refused or
// memory is short.
bool PrepareImageChargee(ImageChargee& c, std::int32_t largeur, std::int32_t hauteur, bool avecPhases,
                         MessageBilingue* raison = nullptr);

// The image allocation: sets the size, LargeurAlignee and NbObjets 0, makes
// the display image the loaded pixels and the working image a copy of it,
// PhasePixel the loaded indices (or zero) and CarteIntercepts all zero. All the
// new arrays are built before the store changes: on a shortage of memory the
// store is left untouched and false is returned with the message.
bool InstalleImage(ImageStore& s, ImageChargee&& c, MessageBilingue* raison = nullptr);

// Takes every drawing away from the display image: ImageAffichee := ImageTravail.
void RestaureAffichage(ImageStore& s);

// Bytes of one row of a 24-bit device-independent bitmap of w pixels.
inline std::int64_t OctetsLigneDIB(std::int64_t w) { return (w * 24 + 31) / 32 * 4; }
