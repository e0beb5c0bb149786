// An H-tree of phase A pixels on white: every leaf lies at the same distance
// from the centre (64, 64), so one wave of a fill from the centre holds all
// 1024 leaves, more than twice the perimeter of the 128 x 128 image.
#pragma once
#include <string>
#include <vector>

#include "image/TablePhases.h"
#include "image/outils_aide.h"

inline void TraceArbreH(ImageStore& im, PixelBGR c) {
    const int demi[10] = {32, 32, 16, 16, 8, 8, 4, 4, 2, 2};
    auto trace = [&](auto&& self, int cx, int cy, int niveau) -> void {
        const int h = demi[niveau];
        const bool horizontal = niveau % 2 == 0;
        for (int t = -h; t <= h; ++t) {
            if (horizontal) im.ImageTravail(cx + t, cy) = c;
            else im.ImageTravail(cx, cy + t) = c;
        }
        if (niveau + 1 < 10) {
            if (horizontal) { self(self, cx - h, cy, niveau + 1); self(self, cx + h, cy, niveau + 1); }
            else { self(self, cx, cy - h, niveau + 1); self(self, cx, cy + h, niveau + 1); }
        }
    };
    trace(trace, 64, 64, 0);
    im.ImageAffichee = im.ImageTravail;
}

// Phase A black ('#'), row B red ('r', the mask when chosen).
inline TablePhases PhasesAetB() {
    TablePhases ph;
    ph.CouleursPhases[0] = CouleurCar('#');
    ph.CouleursPhases[1] = CouleurCar('r');
    ph.DernierePhase = 1;
    return ph;
}

// The working image as rows of '#', 'r', '.' and '?' (any other colour).
inline std::vector<std::string> Lignes(const ImageStore& im) {
    std::vector<std::string> l;
    for (int y = 0; y < im.Hauteur; ++y) {
        std::string s;
        for (int x = 0; x < im.Largeur; ++x) {
            const PixelBGR p = im.ImageTravail(x, y);
            s += p == CouleurCar('#') ? '#' : p == CouleurCar('r') ? 'r' : p == CouleurCar('.') ? '.' : '?';
        }
        l.push_back(s);
    }
    return l;
}
