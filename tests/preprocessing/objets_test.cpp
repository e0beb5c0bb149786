/*
 * These tests cover the object tools. MesureObjet counts the region of one colour around a seed
 * and leaves pixels unchanged, while PeintObjet recolours that region and sets PhasePixel to
 * BlancRGB on each painted pixel. PeintAvecCapacite is a reference four-neighbour fill whose
 * fronts have a fixed capacity. It shows that PeintObjet matches it whenever that capacity
 * sufficed, while the H-tree built by ArbreH has a wave too large for it. DecomposeCouleur and
 * CouleurPeintObjet are checked for splitting and clamping.
 */
#include <gtest/gtest.h>

#include <random>

#include "image/outils_aide.h"
#include "preprocessing/Objets.h"

namespace {

// The fill as it was with fixed fronts of 2 x (Largeur + Hauteur) entries:
// a neighbour found while the next front already holds capacity - 1 entries
// is passed over. `debordement` tells whether that ever happened.
ResultatObjet PeintAvecCapacite(ImageStore& im, int x, int y, PixelBGR c, std::int64_t capacite,
                                bool& debordement) {
    ResultatObjet r;
    debordement = false;
    ImageBGR& img = im.ImageTravail;
    const PixelBGR s = img(x, y);
    // A white seed ends the fill at once, with the default result reporting no object.
    if (s == CouleurBlanche) return r;
    r.objet = true;
    r.pixels = 1;
    r.boite = {x, y, x, y};
    // The seed and every queued pixel take the marker colour so they no longer match `s` and are
    // not queued twice. The final pass then repaints them.
    img(x, y) = CouleurMarqueur;
    std::vector<std::pair<int, int>> courant{{x, y}}, suivant;
    // The neighbour offsets are right, up, left and down, in that order.
    const int du[4] = {1, 0, -1, 0}, dv[4] = {0, -1, 0, 1};
    while (!courant.empty()) {
        for (auto [u, v] : courant)
            for (int k = 0; k < 4; ++k) {
                const int a = u + du[k], b = v + dv[k];
                if (a < 0 || b < 0 || a >= im.Largeur || b >= im.Hauteur) continue;
                if (!(img(a, b) == s)) continue;
                // A neighbour skipped here keeps colour `s`, so a later wave may still reach it
                // from another pixel. Overflow therefore loses pixels only when no other path
                // leads to them.
                if (static_cast<std::int64_t>(suivant.size()) >= capacite - 1) { debordement = true; continue; }
                img(a, b) = CouleurMarqueur;
                suivant.push_back({a, b});
                ++r.pixels;
                auto& bx = r.boite;
                // A four-neighbour differs from its in-box parent along one axis only, so it can
                // pass at most one side of the box, and the else-if chain is enough.
                if (a < bx.gauche) bx.gauche = a;
                else if (b < bx.haut) bx.haut = b;
                else if (a > bx.droite) bx.droite = a;
                else if (b > bx.bas) bx.bas = b;
            }
        // The swap reuses the old front's storage as the next buffer; clearing it keeps the
        // storage without the stale entries.
        courant.swap(suivant);
        suivant.clear();
    }
    // Every marked pixel lies inside the box, so scanning only the box repaints the whole region.
    for (int v = r.boite.haut; v <= r.boite.bas; ++v)
        for (int u = r.boite.gauche; u <= r.boite.droite; ++u)
            if (img(u, v) == CouleurMarqueur) {
                img(u, v) = c;
                im.PhasePixel(u, v) = BlancRGB;
            }
    return r;
}

// An H-tree: every leaf lies at the same distance from the centre, so one
// wave of the fill holds all 1024 leaves, more than 2 x (128 + 128) - 1.
ImageStore ArbreH() {
    ImageStore im = ImageBlanche(128, 128);
    // The half-lengths halve every two levels, with even levels horizontal and odd levels
    // vertical. They add up to at most 62 from the centre, so every coordinate stays within
    // 2..126.
    const int demi[10] = {32, 32, 16, 16, 8, 8, 4, 4, 2, 2};
    auto trace = [&](auto&& self, int cx, int cy, int niveau) -> void {
        const int h = demi[niveau];
        const bool horizontal = niveau % 2 == 0;
        for (int t = -h; t <= h; ++t) {
            if (horizontal) im.ImageTravail(cx + t, cy) = PixelBGR{0, 0, 0};
            else im.ImageTravail(cx, cy + t) = PixelBGR{0, 0, 0};
        }
        if (niveau + 1 < 10) {
            if (horizontal) { self(self, cx - h, cy, niveau + 1); self(self, cx + h, cy, niveau + 1); }
            else { self(self, cx, cy - h, niveau + 1); self(self, cx, cy + h, niveau + 1); }
        }
    };
    // Recursion starts at the centre (64, 64) on level 0 and stops after level 9, giving 2^10
    // branch ends.
    trace(trace, 64, 64, 0);
    im.ImageAffichee = im.ImageTravail;
    return im;
}

// Only the Largeur × Hauteur area is counted, not any padding columns.
std::int64_t CompteCouleur(const ImageStore& im, PixelBGR c) {
    std::int64_t n = 0;
    for (int y = 0; y < im.Hauteur; ++y)
        for (int x = 0; x < im.Largeur; ++x) n += im.ImageTravail(x, y) == c;
    return n;
}

}  // namespace

TEST(MesureObjet, CountsTheRegionAndLeavesTheImage) {
    ImageStore im = ImageDepuis({
        "##..r",
        "#..rr",
        "##.#.",
    });
    const ImageBGR avant = im.ImageTravail;
    // The rectangle is preset to 9s. After the call, its first two entries are 0 and the third
    // keeps its 9.
    std::array<std::int32_t, 4> rect{9, 9, 9, 9};
    int debuts = 0, fins = 0;
    std::vector<std::string> textes;
    Progression p;
    p.debut = [&](int, const std::string& t) { ++debuts; textes.push_back(t); };
    p.fin = [&] { ++fins; };

    ResultatObjet r = MesureObjet(im, 0, 0, rect, true, p);
    EXPECT_EQ(r.pixels, 5);
    EXPECT_EQ(TexteNbPixels(r.pixels), "5 pixels");
    EXPECT_EQ(rect[0], 0);
    EXPECT_EQ(rect[1], 0);
    EXPECT_EQ(rect[2], 9);
    EXPECT_TRUE(im.ImageTravail == avant);
    EXPECT_EQ(textes, (std::vector<std::string>{"Read (threshold) image", "Select object"}));
    EXPECT_EQ(fins, 1);

    // A one-pixel region, and a region touching the right edge.
    EXPECT_EQ(MesureObjet(im, 3, 2, rect, false).pixels, 1);
    // The count text keeps the plural even for one pixel.
    EXPECT_EQ(TexteNbPixels(1), "1 pixels");
    EXPECT_EQ(MesureObjet(im, 4, 0, rect, false).pixels, 3);
    EXPECT_TRUE(im.ImageTravail == avant);

    // A white pixel: no count, the progress window still opens and closes.
    textes.clear();
    // With the fifth argument false, the progress text comes in French. A white seed opens only
    // the first window, which still closes.
    r = MesureObjet(im, 2, 0, rect, false, p);
    EXPECT_FALSE(r.objet);
    EXPECT_EQ(textes, (std::vector<std::string>{"Lecture (seuillage) de l'image"}));
    EXPECT_EQ(fins, 2);
}

TEST(PeintObjet, RecoloursTheWholeRegionOnly) {
    ImageStore im = ImageDepuis({
        "rr.r",
        ".r.r",
        ".rrr",
        "g...",
    });
    const ImageBGR affichee = im.ImageAffichee;
    const PixelBGR jaune{0, 255, 255};
    // The 'r' pixels form one eight-pixel region spanning columns 0 to 3 and rows 0 to 2. The 'g'
    // at (0, 3) touches none of them and keeps its colour and phase 0.
    ResultatObjet r = PeintObjet(im, 0, 0, jaune, false);
    EXPECT_EQ(r.pixels, 8);
    EXPECT_EQ(r.boite.gauche, 0);
    EXPECT_EQ(r.boite.droite, 3);
    EXPECT_EQ(r.boite.bas, 2);
    EXPECT_EQ(CompteCouleur(im, jaune), 8);
    EXPECT_EQ(im.PhasePixel(3, 0), BlancRGB);
    EXPECT_EQ(im.PhasePixel(0, 3), 0);
    EXPECT_TRUE(im.ImageTravail(0, 3) == CouleurCar('g'));
    EXPECT_TRUE(im.ImageAffichee == affichee);  // image only

    // Drawn: each pixel once on the view, then the display copy.
    int traces = 0;
    // The single 'g' pixel is painted white with drawing on, so the view callback runs once and
    // the display copy is then refreshed from the working image.
    r = PeintObjet(im, 0, 3, CouleurBlanche, true, [&](int, int) { ++traces; });
    EXPECT_EQ(traces, 1);
    EXPECT_TRUE(im.ImageAffichee == im.ImageTravail);

    // White seed: nothing.
    const ImageBGR avant = im.ImageTravail;
    EXPECT_FALSE(PeintObjet(im, 2, 1, jaune, true).objet);
    EXPECT_TRUE(im.ImageTravail == avant);
}

TEST(PeintObjet, RegionOfTheMarkerColourEnds) {
    ImageStore im = ImageDepuis({
        "mm.",
        ".mm",
        "..m",
    });
    std::array<std::int32_t, 4> rect{};
    // A region already in the marker colour is still measured in full and left in that colour, and
    // painting it still reaches all five pixels.
    EXPECT_EQ(MesureObjet(im, 0, 0, rect, true).pixels, 5);
    EXPECT_EQ(CompteCouleur(im, CouleurMarqueur), 5);
    ResultatObjet r = PeintObjet(im, 1, 1, PixelBGR{0, 0, 0}, false);
    EXPECT_EQ(r.pixels, 5);
    EXPECT_EQ(CompteCouleur(im, PixelBGR{0, 0, 0}), 5);
}

TEST(PeintObjet, GrowingFrontsGiveTheOldResultWhereTheOldCapacitySufficed) {
    std::mt19937 gen(7);
    for (int essai = 0; essai < 40; ++essai) {
        const int w = 5 + essai % 17, h = 4 + essai % 11;
        ImageStore base = ImageBlanche(w, h);
        std::uniform_int_distribution<int> couleur(0, 2);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) base.ImageTravail(x, y) = CouleurCar(".#r"[couleur(gen)]);
        for (int seed = 0; seed < 6; ++seed) {
            const int x = static_cast<int>(gen() % static_cast<unsigned>(w));
            const int y = static_cast<int>(gen() % static_cast<unsigned>(h));
            ImageStore a = base, b = base;
            // `deborde` starts true, so the assertion passes only if the reference clears it.
            bool deborde = true;
            ResultatObjet ra = PeintObjet(a, x, y, PixelBGR{1, 2, 3}, false);
            // Capacity 2 × (w + h) is the fixed front size; with no overflow, the reference result
            // is exact and both fills must agree pixel for pixel.
            ResultatObjet rb = PeintAvecCapacite(b, x, y, PixelBGR{1, 2, 3}, 2 * (w + h), deborde);
            ASSERT_FALSE(deborde);
            EXPECT_EQ(ra.pixels, rb.pixels);
            EXPECT_TRUE(a.ImageTravail == b.ImageTravail);
            EXPECT_TRUE(a.PhasePixel == b.PhasePixel);
        }
    }
}

TEST(PeintObjet, FillsRegionsWhoseWaveExceedsTheOldCapacity) {
    ImageStore arbre = ArbreH();
    const std::int64_t total = CompteCouleur(arbre, PixelBGR{0, 0, 0});
    ImageStore ancien = arbre;
    bool deborde = false;
    // One wave holds 1024 leaves against room for 2 × (128 + 128) − 1 = 511, so the reference
    // overflows and paints only part of the tree.
    ResultatObjet rOld = PeintAvecCapacite(ancien, 64, 64, CouleurBlanche, 2 * (128 + 128), deborde);
    EXPECT_TRUE(deborde);
    EXPECT_LT(rOld.pixels, total);  // the fixed fronts left part of the object

    ResultatObjet r = PeintObjet(arbre, 64, 64, CouleurBlanche, false);
    EXPECT_EQ(r.pixels, total);
    EXPECT_EQ(CompteCouleur(arbre, PixelBGR{0, 0, 0}), 0);
    // A fresh tree is built because `arbre` was painted white.
    ImageStore frais = ArbreH();
    std::array<std::int32_t, 4> rect{};
    EXPECT_EQ(MesureObjet(frais, 64, 64, rect, true).pixels, total);
}

TEST(DecomposeCouleur, SplitsAndClamps) {
    // CouleurRGB(255, 128, 0) splits into blue 0, green 128 and red 255.
    EXPECT_TRUE(DecomposeCouleur(CouleurRGB(255, 128, 0)) == (PixelBGR{0, 128, 255}));
    // 16777215, which is 2^24 − 1, gives white, and -1 clamps to black.
    EXPECT_TRUE(DecomposeCouleur(16777215) == CouleurBlanche);
    EXPECT_TRUE(DecomposeCouleur(-1) == (PixelBGR{0, 0, 0}));
    // With the flag false, the paint colour is white whatever the integer passed.
    EXPECT_TRUE(CouleurPeintObjet(false, 123) == CouleurBlanche);
}

// Near-white pixels (254, 254, 254) of a photograph inside an object's box,
// touching the object or not: a measure changes no pixel, a paint only the
// pixels of the object it reports, on the view as in the picture.
TEST(ObjetsOutils, NearWhiteInTheBoxIsLeftAlone) {
    // The '#' frame has 4 + 2 + 2 + 4 = 12 pixels. Three 'm' pixels sit inside it, and a fourth at
    // (4, 1) lies outside.
    const ImageStore base = ImageDepuis({
        "####.",
        "#mm#m",
        "#.m#.",
        "####.",
    });
    {
        ImageStore im = base;
        std::array<std::int32_t, 4> rect{};
        const ResultatObjet r = MesureObjet(im, 0, 0, rect, true);
        EXPECT_EQ(r.pixels, 12);
        EXPECT_TRUE(im.ImageTravail == base.ImageTravail);
        EXPECT_TRUE(im.ImageAffichee == base.ImageAffichee);
    }
    for (const bool dessine : {false, true}) {
        ImageStore im = base;
        std::vector<std::pair<int, int>> traces;
        const PixelBGR rouge = CouleurCar('r');
        const ResultatObjet r =
            PeintObjet(im, 3, 3, rouge, dessine, [&](std::int32_t u, std::int32_t v) { traces.emplace_back(u, v); });
        EXPECT_EQ(r.pixels, 12);
        std::int64_t changes = 0;
        for (int y = 0; y < base.Hauteur; ++y)
            for (int x = 0; x < base.Largeur; ++x) {
                const bool objet = base.ImageTravail(x, y) == CouleurCar('#');
                EXPECT_TRUE(im.ImageTravail(x, y) == (objet ? rouge : base.ImageTravail(x, y))) << x << "," << y;
                EXPECT_EQ(im.PhasePixel(x, y) == BlancRGB, objet) << x << "," << y;
                changes += !(im.ImageTravail(x, y) == base.ImageTravail(x, y));
            }
        // The number of changed pixels equals the reported count, so nothing outside the region
        // was touched.
        EXPECT_EQ(changes, r.pixels);
        if (dessine) {
            EXPECT_EQ(static_cast<std::int64_t>(traces.size()), r.pixels);
            for (auto [u, v] : traces) EXPECT_TRUE(base.ImageTravail(u, v) == CouleurCar('#')) << u << "," << v;
        }
    }
    // Painting an object in its own colour changes nothing in the picture and
    // makes only its own pixels unclassified.
    ImageStore im = base;
    // The inner 'm' group at (1, 1), (2, 1) and (2, 2) is painted its own colour. The separate 'm'
    // at (4, 1) keeps its phase.
    const ResultatObjet r = PeintObjet(im, 1, 1, CouleurCar('m'), false);
    EXPECT_EQ(r.pixels, 3);
    EXPECT_TRUE(im.ImageTravail == base.ImageTravail);
    EXPECT_EQ(im.PhasePixel(4, 1) == BlancRGB, false);
}
