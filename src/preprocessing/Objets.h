// Object tools on the working image: an object is a 4-connected region of
// pixels of one exact colour; white is background and never an object.
//
// The front fill visits a region in waves of 4-neighbours from a seed. Each
// wave is kept in a buffer that grows as needed, so every pixel of the region
// is reached whatever its shape; the order of visits is the wave order.
//
// Measuring and painting an object fill by runs along rows instead: they take
// the whole region too, and their result (pixels, bounding box, image) does
// not depend on the order of visits. They keep the mark of the pixels they
// reach apart from the picture (or paint them at once), so no other pixel of
// the picture is ever touched, whatever its colour.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "image/ImageStore.h"
#include "image/TablePhases.h"
#include "shell/Progression.h"

// Near-white (254, 254, 254), common in photographs: an ordinary colour for
// the object tools.
inline constexpr PixelBGR CouleurMarqueur{254, 254, 254};
inline constexpr PixelBGR CouleurBlanche{255, 255, 255};
inline constexpr std::int32_t BlancRGB = 16777215;

// A stretch of row y, columns x1..x2, still to be looked at for pixels of a
// region, next to a run of row y - dy.
struct SegmentRemplissage {
    std::int32_t x1, x2, y, dy;
};

// The two fronts of a fill, the two waves of stretches of a fill by rows,
// the runs a fill by rows reached (x1..x2 of row y) and the plane marking the
// pixels reached (one byte per pixel, all zero between fills), kept between
// calls so a caller that fills many regions allocates once.
struct FrontsRemplissage {
    std::vector<std::int32_t> xCourant, yCourant, xSuivant, ySuivant;
    std::vector<SegmentRemplissage> segments, segmentsSuivants;
    std::vector<SegmentRemplissage> runs;
    std::vector<std::uint8_t> vus;
};

// Front fill from the seed (x, y), which the caller has already marked.
// `prend(u, v)` is asked for each in-image neighbour, in the order
// (u + 1, v), (u, v - 1), (u - 1, v), (u, v + 1) of each front pixel, taken in
// front order: it returns true when the pixel belongs to the region and is
// still unmarked, and then marks it and records it. Neighbours outside
// 0..largeur-1 x 0..hauteur-1 are never offered.
template <typename Prend>
void RemplissageFront(std::int32_t largeur, std::int32_t hauteur, std::int32_t x, std::int32_t y,
                      FrontsRemplissage& f, Prend&& prend) {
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
        std::swap(f.xCourant, f.xSuivant);
        std::swap(f.yCourant, f.ySuivant);
        f.xSuivant.clear();
        f.ySuivant.clear();
    }
}

// Bounding box of a filled region (inclusive).
struct BoiteObjet {
    std::int32_t gauche = 0, haut = 0, droite = 0, bas = 0;
};

struct ResultatObjet {
    bool objet = false;        // false: the seed was white (or outside the image), nothing done
    std::int64_t pixels = 0;   // pixels of the region, the seed included
    BoiteObjet boite;
};

// Counts the object under (x, y); changes no pixel.
// Stores (x, y) in elements 0 and 1 of rectangleSelection. Reports on the
// progress window: range 0..2, "Read (threshold) image", then "Select object".
ResultatObjet MesureObjet(ImageStore& image, std::int32_t x, std::int32_t y,
                          std::array<std::int32_t, 4>& rectangleSelection, bool anglais,
                          const Progression& progression = {});

// Text of the message window after a count: "137 pixels".
std::string TexteNbPixels(std::int64_t n);

// Paint colour of the object tools: the swatch colour with the paint tool,
// white with the erase tool.
inline PixelBGR CouleurPeintObjet(bool outilPeindre, std::int32_t couleurShape8) {
    return outilPeindre ? DecomposeCouleur(couleurShape8) : CouleurBlanche;
}

// Recolours the object under (x, y) in ImageTravail with `couleur`, and
// nothing else; each recoloured pixel gets class 16777215 in PhasePixel. With
// `dessine` true, `dessinePixel(x, y)` is called for each recoloured pixel,
// rows top to bottom, left to right (the window draws it on the view), and
// ImageAffichee then receives a copy of ImageTravail.
// A white seed changes nothing. The caller lights the orange lamp alone after
// a call (the count results are not cleared).
ResultatObjet PeintObjet(ImageStore& image, std::int32_t x, std::int32_t y, PixelBGR couleur, bool dessine,
                         const std::function<void(std::int32_t, std::int32_t)>& dessinePixel = {},
                         FrontsRemplissage* fronts = nullptr);

// Colour of the mask phase chosen in the mask list (index 0: none, k: row
// k - 1). With a mask, DernierePhase takes the mask row, as the object
// commands have always done before their fill.
struct MasqueObjets {
    bool actif = false;
    PixelBGR couleur;
};
MasqueObjets PrendMasque(TablePhases& phases, int indexMasque);

// Removes the phase A objects cut by the image frame: the image is reduced to
// phase A (and the mask colour) on white; every phase A object connected to
// the frame, directly or through the mask, takes the mask colour (with a
// mask) or white, as does the one-pixel frame ring; a mask area not connected
// to the frame takes the phase A colour. ImageAffichee receives a copy of
// ImageTravail; the caller redraws the view. Returns false (nothing changed)
// without an image. Progress: range 0..3 x Hauteur, three step texts.
bool EffaceObjetsCoupes(ImageStore& image, TablePhases& phases, int indexMasque,
                        const Progression& progression = {});
