// The plain front fill, object measure and object painting, kept as the
// reference the fast forms must match bit for bit (same pixels, same box,
// same count, same image and classes afterwards).
#pragma once
#include <functional>
#include <vector>

#include "preprocessing/Objets.h"

namespace plain {
// Holds the current and next fronts as parallel x and y vectors. It is passed in so that one fill
// can reuse the storage of the last; each fill clears all four vectors first.
struct Fronts {
    std::vector<std::int32_t> xCourant, yCourant, xSuivant, ySuivant;
};
// Grows a region breadth first, one front at a time. Each pixel of the current front tries its
// four neighbours in the order right, up (v - 1), left, down. Bounds are checked first, so `prend`
// only ever gets in-image coordinates, and the seed itself is never passed to it. `prend` must
// mark what it accepts; a pixel accepted twice would come back in later fronts and the loop might
// not end.
template <typename Prend>
void RemplissageFront(std::int32_t largeur, std::int32_t hauteur, std::int32_t x, std::int32_t y,
                      Fronts& f, Prend&& prend) {
    f.xCourant.clear(); f.yCourant.clear();
    f.xSuivant.clear(); f.ySuivant.clear();
    f.xCourant.push_back(x);
    f.yCourant.push_back(y);
    while (!f.xCourant.empty()) {
        const std::size_t n = f.xCourant.size();
        for (std::size_t i = 0; i < n; ++i) {
            const std::int32_t u = f.xCourant[i], v = f.yCourant[i];
            if (u + 1 < largeur && prend(u + 1, v)) { f.xSuivant.push_back(u + 1); f.ySuivant.push_back(v); }
            if (v - 1 >= 0 && prend(u, v - 1)) { f.xSuivant.push_back(u); f.ySuivant.push_back(v - 1); }
            if (u - 1 >= 0 && prend(u - 1, v)) { f.xSuivant.push_back(u - 1); f.ySuivant.push_back(v); }
            if (v + 1 < hauteur && prend(u, v + 1)) { f.xSuivant.push_back(u); f.ySuivant.push_back(v + 1); }
        }
        // Swapping, then clearing, makes the next front current and keeps the old front's memory
        // for reuse as the next one.
        std::swap(f.xCourant, f.xSuivant);
        std::swap(f.yCourant, f.ySuivant);
        f.xSuivant.clear();
        f.ySuivant.clear();
    }
}
namespace objets {

bool DansImage(const ImageStore& im, std::int32_t x, std::int32_t y) {
    return x >= 0 && y >= 0 && x < im.Largeur && y < im.Hauteur;
}

// Only the first matching side changes, which is enough here. A neighbour differs from an already
// reached pixel in one coordinate only, and that pixel lies inside the box, so at most one side
// can be passed.
void EtendBoite(BoiteObjet& b, std::int32_t u, std::int32_t v) {
    if (u < b.gauche) b.gauche = u;
    else if (v < b.haut) b.haut = v;
    else if (u > b.droite) b.droite = u;
    else if (v > b.bas) b.bas = v;
}

// Fills the region of the seed's colour. Reached pixels are marked in `vus`
// (one byte per pixel, rows of Largeur); the picture is not touched.
ResultatObjet RemplitRegion(ImageStore& im, std::int32_t x, std::int32_t y, Fronts& f,
                            std::vector<std::uint8_t>& vus) {
    // The seed counts as the first pixel, and the box starts as the single point of the seed.
    ResultatObjet r;
    ImageBGR& img = im.ImageTravail;
    const PixelBGR s = img.ligne(y)[x];
    r.objet = true;
    r.pixels = 1;
    r.boite = {x, y, x, y};
    const std::size_t larg = static_cast<std::size_t>(im.Largeur);
    // `vus` is resized and zeroed on every call, so marks from an earlier region never leak into
    // this one.
    vus.assign(larg * static_cast<std::size_t>(im.Hauteur), 0);
    vus[static_cast<std::size_t>(y) * larg + static_cast<std::size_t>(x)] = 1;
    RemplissageFront(im.Largeur, im.Hauteur, x, y, f, [&](std::int32_t u, std::int32_t v) {
        std::uint8_t& vu = vus[static_cast<std::size_t>(v) * larg + static_cast<std::size_t>(u)];
        // Only pixels exactly equal to the seed's colour join. The mark is set before `true` is
        // returned, so each pixel is counted and boxed once.
        if (vu || !(img.ligne(v)[u] == s)) return false;
        vu = 1;
        ++r.pixels;
        EtendBoite(r.boite, u, v);
        return true;
    });
    return r;
}

}  // namespace
using namespace objets;
ResultatObjet MesureObjet(ImageStore& image, std::int32_t x, std::int32_t y) {
    ResultatObjet r;
    // A seed outside the image, or a white seed, returns the default-constructed result unchanged.
    if (DansImage(image, x, y) && !(image.ImageTravail.ligne(y)[x] == CouleurBlanche)) {
        Fronts f;
        std::vector<std::uint8_t> vus;
        r = RemplitRegion(image, x, y, f, vus);
    }
    return r;
}
ResultatObjet PeintObjet(ImageStore& image, std::int32_t x, std::int32_t y, PixelBGR couleur, bool dessine,
                         const std::function<void(std::int32_t, std::int32_t)>& dessinePixel,
                         Fronts*) {
    ResultatObjet r;
    // The trailing `Fronts*` argument is ignored; a local `Fronts` is used instead.
    if (!DansImage(image, x, y) || image.ImageTravail.ligne(y)[x] == CouleurBlanche) return r;
    Fronts local;
    Fronts& f = local;
    std::vector<std::uint8_t> vus;
    r = RemplitRegion(image, x, y, f, vus);
    const bool trace = dessine && static_cast<bool>(dessinePixel);
    const std::size_t larg = static_cast<std::size_t>(image.Largeur);
    // Only the region's box is scanned. Pixels marked in `vus` get the new colour and the class
    // `BlancRGB`, and are passed to the callback when tracing.
    for (std::int32_t v = r.boite.haut; v <= r.boite.bas; ++v) {
        PixelBGR* ligne = image.ImageTravail.ligne(v);
        std::int32_t* classes = image.PhasePixel.ligne(v);
        for (std::int32_t u = r.boite.gauche; u <= r.boite.droite; ++u) {
            if (!vus[static_cast<std::size_t>(v) * larg + static_cast<std::size_t>(u)]) continue;
            ligne[u] = couleur;
            classes[u] = BlancRGB;
            if (trace) dessinePixel(u, v);
        }
    }
    // When `dessine` is set, the whole working image is copied to the display image, even with an
    // empty callback.
    if (dessine) image.ImageAffichee = image.ImageTravail;
    return r;
}
}  // namespace plain
