// Brush strokes written into the picture arrays: the draw tool's stroke
// (PeintTrait, working and display images) and thick lines drawn over the
// picture for show only (TraceTraitEpais, display image).
#pragma once
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "image/EtatOutils.h"
#include "image/ImageStore.h"
#include "image/TexteBilingue.h"
#include "shell/Arrondi.h"

// Brush footprints: the first PinceauIndexMax[w] + 1 offsets of this table.
inline constexpr std::array<std::int32_t, 21> PinceauDX{0, 0, -1, -1, -1, 0, 1, 1, 1, 1, 0,
                                                       -1, -2, -2, -2, -1, 0, 1, 2, 2, 2};
inline constexpr std::array<std::int32_t, 21> PinceauDY{0, -1, -1, 0, 1, 1, 1, 0, -1, -2, -2,
                                                       -2, -1, 0, 1, 2, 2, 2, 1, 0, -1};
inline constexpr std::array<std::int32_t, 5> PinceauIndexMax{0, 3, 8, 14, 20};

// Width index 0..4 from a list position; anything else is taken as 0.
inline int IndexLargeurPinceau(int positionListe) {
    return positionListe >= 0 && positionListe <= 4 ? positionListe : 0;
}

// Steps along the segment (x0, y0) -> (x1, y1) and calls pose(v, w) at every
// point stamped: unit steps from the start, each point rounded (halves to
// even), stopping before the end point, which the next segment stamps. A
// segment of length 0 stamps its start once.
template <typename Pose>
void ParcourtSegment(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1, Pose&& pose) {
    const double ddx = static_cast<double>(x1) - static_cast<double>(x0);
    const double ddy = static_cast<double>(y1) - static_cast<double>(y0);
    const double d = std::sqrt(ddx * ddx + ddy * ddy);
    if (d == 0.0) {
        pose(x0, y0);
        return;
    }
    const double ux = ddx / d, uy = ddy / d;
    std::int64_t k = 0;
    std::int32_t v = x0, w = y0;
    do {
        pose(v, w);
        ++k;
        v = Arrondi(static_cast<double>(x0) + static_cast<double>(k) * ux);
        w = Arrondi(static_cast<double>(y0) + static_cast<double>(k) * uy);
    } while (static_cast<double>(k) < d && !(v == x1 && w == y1));
}

// Stamps the footprint of width index `indexLargeur` at (v, w): calls
// ecrit(px, py) for each footprint pixel inside 0..largeur-1 x 0..hauteur-1.
template <typename Ecrit>
void PoseEmpreinte(std::int32_t v, std::int32_t w, int indexLargeur, std::int32_t largeur, std::int32_t hauteur,
                   Ecrit&& ecrit) {
    const int n = PinceauIndexMax[static_cast<std::size_t>(IndexLargeurPinceau(indexLargeur))];
    for (int i = 0; i <= n; ++i) {
        const std::int64_t px = static_cast<std::int64_t>(v) + PinceauDX[static_cast<std::size_t>(i)];
        const std::int64_t py = static_cast<std::int64_t>(w) + PinceauDY[static_cast<std::size_t>(i)];
        if (px >= 0 && py >= 0 && px < largeur && py < hauteur)
            ecrit(static_cast<std::int32_t>(px), static_cast<std::int32_t>(py));
    }
}

struct ResultatTrait {
    // Error boxes to show, in order, before the stroke (French text only in
    // both languages): an unreadable pen colour and its replacement.
    std::vector<std::string> erreurs;
    // True when a pixel was written: the window then repaints the view and
    // shows the orange lamp alone (the count results are not cleared).
    bool peint = false;
};

// The draw tool's stroke from (PinceauX, PinceauY) to (x, y). mode 1 paints
// the picked colour couleurCourante (components 1..3, the phase table's
// CouleurCourante), any other mode white; every pixel written goes to
// ImageTravail and ImageAffichee, and dessinePixel(px, py), when given, draws
// it on the view in CouleurPinceau. PinceauX/Y become (x, y). With no picture
// nothing is written.
ResultatTrait PeintTrait(ImageStore& image, EtatOutils& etat, const std::array<std::int32_t, 4>& couleurCourante,
                         std::int32_t x, std::int32_t y, int mode, int indexLargeur,
                         const std::function<void(std::int32_t, std::int32_t)>& dessinePixel = {});

// A thick line from (x1, y1) towards (x2, y2) in the colour (rouge, vert,
// bleu) written into ImageAffichee only, with the footprint of width index
// `indexLargeur` (the thick-line width choice). Components outside 0..255
// are clamped.
void TraceTraitEpais(ImageStore& image, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                     std::int32_t rouge, std::int32_t vert, std::int32_t bleu, int indexLargeur);
