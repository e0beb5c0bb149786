// Small pictures with a known gradient, built in code.
#pragma once
#include <cstdint>
#include <functional>

#include "gradients/ChampGradient.h"
#include "image/Palettes.h"
#include "shell/Travail.h"

namespace essai_gradient {

// A w x h picture: phase 0 (black) where dedans(x, y), white elsewhere.
inline void ImagePhases(Travail& t, int w, int h, const std::function<bool(int, int)>& dedans) {
    ImageStore& im = t.image;
    im.Largeur = w;
    im.Hauteur = h;
    im.LargeurAlignee = CalculeLargeurAlignee(w);
    im.ImageTravail.redim(im.LargeurAlignee, h);
    im.PhasePixel.redim(im.LargeurAlignee, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < im.LargeurAlignee; ++x)
            im.ImageTravail(x, y) = x < w && dedans(x, y) ? PixelBGR{0, 0, 0} : PixelBGR{255, 255, 255};
    im.ImageAffichee = im.ImageTravail;
    t.phases.DernierePhase = 0;
    t.phases.CouleursPhases[0] = PixelBGR{0, 0, 0};
    std::int16_t g = 180, v = 12;
    ChargePalette(t.palettes, g, v);
}

// A w x h picture classified in grey levels: PhasePixel = classe(x, y).
inline void ImageGris(Travail& t, int w, int h, const std::function<int(int, int)>& classe) {
    ImagePhases(t, w, h, [](int, int) { return false; });
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t.image.PhasePixel(x, y) = classe(x, y);
}

inline int Dir(const Travail& t, int x, int y) { return t.gradient.Gradient(x, y, 1); }
inline int Force(const Travail& t, int x, int y) { return t.gradient.Gradient(x, y, 2); }

}  // namespace essai_gradient
