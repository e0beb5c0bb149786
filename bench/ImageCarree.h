// Set-up shared by the benches: a square picture of n x n pixels with its
// working image and phase map sized (the display image and the intercept map
// only when asked), every working pixel `fond`.
#pragma once
#include <cstdint>

#include "image/ImageStore.h"

enum TableauxBanc : unsigned { AvecAffichee = 1, AvecCarte = 2 };

inline void ImageCarree(ImageStore& im, std::int32_t n, unsigned tableaux,
                        PixelBGR fond = PixelBGR{255, 255, 255}) {
    im.Largeur = im.Hauteur = n;
    im.LargeurAlignee = CalculeLargeurAlignee(n);
    im.ImageTravail.redim(im.LargeurAlignee, n);
    if (tableaux & AvecAffichee) im.ImageAffichee.redim(im.LargeurAlignee, n);
    im.PhasePixel.redim(im.LargeurAlignee, n);
    if (tableaux & AvecCarte) im.CarteIntercepts.redim(im.LargeurAlignee, n, 9);
    for (std::int32_t y = 0; y < n; ++y) {
        PixelBGR* ligne = im.ImageTravail.ligne(y);
        for (std::int32_t x = 0; x < im.LargeurAlignee; ++x) ligne[x] = fond;
    }
}
