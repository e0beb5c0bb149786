// Contour detection: at every pixel the strongest of four directional
// differences over 5 x 5 (left against right, top against bottom and the two
// diagonals, weights -1, 0, +1), halved, taken absolute, limited to 255 and
// rounded (halves to even); the band of two pixels along the border has none.
#pragma once
#include <cstdint>

#include "image/ImageStore.h"
#include "preprocessing/Commandes.h"

// Weights of the four masks, [m][dy + 2][dx + 2].
inline constexpr int MasquesContours[4][5][5] = {
    {{-1, -1, 0, 1, 1}, {-1, -1, 0, 1, 1}, {-1, -1, 0, 1, 1}, {-1, -1, 0, 1, 1}, {-1, -1, 0, 1, 1}},
    {{-1, -1, -1, -1, -1}, {-1, -1, -1, -1, -1}, {0, 0, 0, 0, 0}, {1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}},
    {{-1, -1, -1, -1, 0}, {-1, -1, -1, 0, 1}, {-1, -1, 0, 1, 1}, {-1, 0, 1, 1, 1}, {0, 1, 1, 1, 1}},
    {{0, -1, -1, -1, -1}, {1, 0, -1, -1, -1}, {1, 1, 0, -1, -1}, {1, 1, 1, 0, -1}, {1, 1, 1, 1, 0}},
};

// mode 1: the grey edge image replaces the picture; 3: each byte the edge
// strength of its own channel; -1: each byte + edge (contours lighten the
// picture); -2: each byte + 255 - edge (flat areas white). Modes 1, -1 and -2
// measure the grey level. Any other mode does nothing.
void DetectionContours(ImageStore& image, std::int16_t mode, const RappelsCommande& r);
