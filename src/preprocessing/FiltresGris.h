// Grey filters of the working image: each first turns every pixel into its
// grey level, copies the grey image into the scratch image ImageTampon (which
// takes the working image's bounds), writes the filtered values into it over
// the area the window fits in, and copies it back: the border keeps the grey
// of the conversion. The view then shows the result. They do not clear counts.
#pragma once
#include <cstdint>

#include "image/ImageStore.h"
#include "preprocessing/Commandes.h"

// Weights of the smoothing, [dy + 2][dx + 2]; the 3 x 3 filter uses the
// centre nine (sum 24), the 5 x 5 all (sum 40).
inline constexpr int PoidsLissage[5][5] = {
    {0, 1, 2, 1, 0}, {1, 2, 3, 2, 1}, {2, 3, 4, 3, 2}, {1, 2, 3, 2, 1}, {0, 1, 2, 1, 0}};

// Weighted mean over (2t + 1)^2, t 1 or 2, rounded halves to even. t < 1 or
// t > 2: the message "erreur t=" and t, then the nearest of 1 and 2.
void LisseImageGris(ImageStore& image, ImageBGR& tampon, std::int32_t t, const RappelsCommande& r);

// Median of the (2t + 1)^2 grey values. t < 1: the message, then 1; t > 3
// (beyond 49 values): the message, then 3.
void FiltreMedianGris(ImageStore& image, ImageBGR& tampon, std::int32_t t, const RappelsCommande& r);

// Sharpening over 3 x 3: -1 at the diagonal neighbours, -2 at the edge
// neighbours, p + 12 at the centre, divided by p (the weights' sum), rounded
// halves to even and limited to 0..255. p <= 0: the message "erreur t=0",
// then p = 1.
void RehausseContoursGris(ImageStore& image, ImageBGR& tampon, std::int32_t p, const RappelsCommande& r);
