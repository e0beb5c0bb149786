// Pictures for the tests and benches: a picture allocated as the picture
// opener does, in a store or in a piece of work, and fields of known shapes.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "image/ImageStore.h"
#include "shell/Travail.h"

inline constexpr PixelBGR Noir{0, 0, 0};
inline constexpr PixelBGR Blanc{255, 255, 255};
inline constexpr PixelBGR Rouge{0, 0, 255};

// Allocates the four per-pixel arrays of a w x h picture, every pixel of the
// working image `fond`, and the display image a copy of it.
inline void AlloueImage(ImageStore& im, std::int32_t w, std::int32_t h, PixelBGR fond = Blanc) {
    im.Largeur = w;
    im.Hauteur = h;
    im.LargeurAlignee = CalculeLargeurAlignee(w);
    im.ImageTravail.redim(im.LargeurAlignee, h);
    im.ImageAffichee.redim(im.LargeurAlignee, h);
    im.PhasePixel.redim(im.LargeurAlignee, h);
    im.CarteIntercepts.redim(im.LargeurAlignee, h, 9);
    for (std::int32_t y = 0; y < h; ++y) {
        PixelBGR* ligne = im.ImageTravail.ligne(y);
        for (std::int32_t x = 0; x < w; ++x) ligne[x] = fond;
    }
    im.ImageAffichee = im.ImageTravail;
}

inline ImageStore ImageUnie(std::int32_t w, std::int32_t h, PixelBGR fond = Blanc) {
    ImageStore s;
    AlloueImage(s, w, h, fond);
    return s;
}

// The picture of a piece of work.
inline void NouvelleImage(Travail& t, std::int32_t w, std::int32_t h, PixelBGR fond = Blanc) {
    AlloueImage(t.image, w, h, fond);
}

// A white picture holding an n x n field of black ellipses with semi-axes a
// (long) and b, centred every `pas` pixels after a 40-pixel border, the long
// axis at the counting direction psi: direction d points along (-sin d, cos d)
// in the picture (y down), so 0 is vertical and 90 horizontal.
inline void ChampEllipses(Travail& t, double a, double b, double psi, int pas, int n) {
    const int cote = pas * n + 2 * 40;
    NouvelleImage(t, cote, cote);
    const double pi = 4.0 * std::atan(1.0);
    const double d = psi * pi / 180.0;
    const double ux = -std::sin(d), uy = std::cos(d);  // long axis
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            const double cx = 40 + pas * (i + 0.5), cy = 40 + pas * (j + 0.5);
            for (int y = static_cast<int>(cy - a - 2); y <= cy + a + 2; ++y)
                for (int x = static_cast<int>(cx - a - 2); x <= cx + a + 2; ++x) {
                    const double dx = x - cx, dy = y - cy;
                    const double p = (dx * ux + dy * uy) / a, q = (-dx * uy + dy * ux) / b;
                    if (p * p + q * q <= 1) t.image.ImageTravail(x, y) = Noir;
                }
        }
    t.image.ImageAffichee = t.image.ImageTravail;
}

// A white picture of upright black bars, one per height in `hauteurs`, each 4
// columns wide with 4 white columns between bars and its top on row 20: the
// lines of direction 0 (vertical) run along the bars, 4 lines per bar at
// spacing 1, and each of them crosses the bar over its whole height.
inline void Barres(Travail& t, const std::vector<int>& hauteurs) {
    int haute = 0;
    for (int h : hauteurs) haute = std::max(haute, h);
    const int n = static_cast<int>(hauteurs.size());
    NouvelleImage(t, 40 + 8 * n, haute + 40);
    for (int i = 0; i < n; ++i)
        for (int y = 20; y < 20 + hauteurs[static_cast<std::size_t>(i)]; ++y)
            for (int x = 20 + 8 * i; x < 24 + 8 * i; ++x) t.image.ImageTravail(x, y) = Noir;
    t.image.ImageAffichee = t.image.ImageTravail;
}
