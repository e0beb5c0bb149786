// Small pictures for the viewer-tool tests.
#pragma once
#include <string>
#include <vector>

#include "commun/Images.h"
#include "image/ImageStore.h"

// The four per-pixel arrays of a picture, all white.
inline ImageStore ImageBlanche(std::int32_t largeur, std::int32_t hauteur) { return ImageUnie(largeur, hauteur); }

// Picture drawn from text rows: '.' white, other characters map to colours.
inline PixelBGR CouleurCar(char c) {
    switch (c) {
        case '.': return {255, 255, 255};
        case '#': return {0, 0, 0};
        case 'r': return {0, 0, 255};
        case 'g': return {0, 255, 0};
        case 'b': return {255, 0, 0};
        case 'm': return {254, 254, 254};  // near-white
        default: return {100, 100, 100};
    }
}

inline ImageStore ImageDepuis(const std::vector<std::string>& lignes) {
    ImageStore s = ImageBlanche(static_cast<std::int32_t>(lignes[0].size()), static_cast<std::int32_t>(lignes.size()));
    for (std::size_t y = 0; y < lignes.size(); ++y)
        for (std::size_t x = 0; x < lignes[y].size(); ++x)
            s.ImageTravail(static_cast<std::int64_t>(x), static_cast<std::int64_t>(y)) = CouleurCar(lignes[y][x]);
    s.ImageAffichee = s.ImageTravail;
    return s;
}
