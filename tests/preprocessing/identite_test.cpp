// The fast grey filters, contour detection and erosion/dilation give exactly
// what their plain forms give, on random pictures of odd and tiny sizes (the
// padding columns of the aligned rows included).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <random>

#include "preprocessing/arbre_aide.h"
#include "preprocessing/pretraitement_aide.h"
#include "preprocessing/reference_filtres.h"
#include "preprocessing/reference_objets.h"

namespace {

const std::pair<std::int32_t, std::int32_t> Tailles[] = {{1, 1},  {2, 3},   {3, 3},  {5, 5},   {4, 9},  {7, 8},
                                                         {16, 5}, {17, 19}, {33, 6}, {40, 41}, {61, 37}, {130, 23}};

// Random picture with random bytes in the padding columns too; `couleurs`
// limits the colours to a few (for the erosion), 0 for any.
ImageStore Aleatoire(std::int32_t w, std::int32_t h, unsigned graine, int couleurs = 0) {
    ImageStore s = ImageBlanche(w, h);
    std::mt19937 g(graine);
    const PixelBGR palette[4] = {Rvb(0, 0, 0), Rvb(255, 255, 255), Rvb(200, 10, 10), Rvb(0, 0, 0)};
    for (std::int32_t y = 0; y < h; ++y)
        for (std::int32_t x = 0; x < s.LargeurAlignee; ++x) {
            const std::uint32_t v = g();
            s.ImageTravail(x, y) = couleurs && x < w ? palette[v % static_cast<unsigned>(couleurs)]
                                                     : PixelBGR{static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                                                                static_cast<std::uint8_t>(v >> 16)};
            s.PhasePixel(x, y) = static_cast<std::int32_t>(v >> 3);
        }
    s.ImageAffichee = s.ImageTravail;
    return s;
}

void Compare(const ImageStore& a, const ImageStore& b, const std::string& quoi) {
    ASSERT_TRUE(a.ImageTravail == b.ImageTravail) << quoi;
    ASSERT_TRUE(a.ImageAffichee == b.ImageAffichee) << quoi;
    ASSERT_TRUE(a.PhasePixel == b.PhasePixel) << quoi;
}

using Commande = std::function<void(ImageStore&, ImageBGR&, const RappelsCommande&)>;

// Runs the fast and the plain form on copies of every size and compares the
// store and the scratch image.
void Identiques(const Commande& rapide, const Commande& simple, const std::string& nom, int couleurs = 0) {
    unsigned graine = 1;
    for (auto [w, h] : Tailles) {
        const ImageStore base = Aleatoire(w, h, graine++, couleurs);
        ImageStore a = base, b = base;
        ImageBGR ta, tb;
        Journal ja, jb;
        rapide(a, ta, ja.rappels());
        simple(b, tb, jb.rappels());
        const std::string quoi = nom + " " + std::to_string(w) + "x" + std::to_string(h);
        Compare(a, b, quoi);
        ASSERT_TRUE(ta == tb) << quoi;
        ASSERT_EQ(ja.textes, jb.textes) << quoi;
        ASSERT_EQ(ja.vues, jb.vues) << quoi;
    }
}

TEST(FormesRapides, FiltresGris) {
    for (int t : {0, 1, 2, 3, 4}) {
        Identiques([t](ImageStore& s, ImageBGR& b, const RappelsCommande& r) { FiltreMedianGris(s, b, t, r); },
                   [t](ImageStore& s, ImageBGR& b, const RappelsCommande& r) { plain::FiltreMedianGris(s, b, t, r); },
                   "median " + std::to_string(t));
        Identiques([t](ImageStore& s, ImageBGR& b, const RappelsCommande& r) { LisseImageGris(s, b, t, r); },
                   [t](ImageStore& s, ImageBGR& b, const RappelsCommande& r) { plain::LisseImageGris(s, b, t, r); },
                   "smoothing " + std::to_string(t));
    }
    for (int p : {5, 10})
        Identiques([p](ImageStore& s, ImageBGR& b, const RappelsCommande& r) { RehausseContoursGris(s, b, p, r); },
                   [p](ImageStore& s, ImageBGR& b, const RappelsCommande& r) { plain::RehausseContoursGris(s, b, p, r); },
                   "sharpening " + std::to_string(p));
}

TEST(FormesRapides, Contours) {
    for (int m : {1, 3, -1, -2}) {
        const auto mode = static_cast<std::int16_t>(m);
        Identiques([mode](ImageStore& s, ImageBGR&, const RappelsCommande& r) { DetectionContours(s, mode, r); },
                   [mode](ImageStore& s, ImageBGR&, const RappelsCommande& r) { plain::DetectionContours(s, mode, r); },
                   "contours " + std::to_string(m));
    }
}

TEST(FormesRapides, ErosionDilatation) {
    PhasesErosion p;
    p.DernierePhase = 1;
    p.CouleursPhases[0] = Rvb(0, 0, 0);
    p.CouleursPhases[1] = Rvb(200, 10, 10);
    for (int mode : {0, 1})
        for (int passes : {0, 1, 2, 3})
            for (int couleurs : {2, 3, 4}) {
                const auto m = static_cast<std::int16_t>(mode);
                Identiques([&](ImageStore& s, ImageBGR&, const RappelsCommande& r) { ErosionDilatation(s, m, passes, p, r); },
                           [&](ImageStore& s, ImageBGR&, const RappelsCommande& r) {
                               plain::ErosionDilatation(s, m, passes, p, r);
                           },
                           "mode " + std::to_string(mode) + " passes " + std::to_string(passes), couleurs);
            }
}

// Pictures for the object tools, in few colours among which white, the
// marker colour and colours that differ from black in one byte only: noise (short runs, many regions), rectangles over a
// background (long runs, holes, runs sticking out past their neighbours on
// either side), both together, an H-tree (thin branches in every direction)
// and a snake (a one-pixel path folding back at alternate ends). The padding
// columns and the classes hold random values.
ImageStore ImageObjets(std::int32_t w, std::int32_t h, int mode, unsigned graine) {
    ImageStore s = Aleatoire(w, h, graine, 3);
    std::mt19937 g(graine * 7919u + 1u);
    auto tire = [&](std::int32_t n) { return static_cast<std::int32_t>(g() % static_cast<unsigned>(n)); };
    // Two colours share their first bytes with black, so that a run stopping
    // inside a pixel shows.
    const PixelBGR couleurs[] = {Rvb(0, 0, 0), Rvb(200, 10, 10), CouleurMarqueur, CouleurBlanche, Rvb(7, 0, 0),
                                 Rvb(0, 9, 0)};
    auto pose = [&](std::int32_t x, std::int32_t y, PixelBGR c) {
        if (x >= 0 && y >= 0 && x < w && y < h) s.ImageTravail(x, y) = c;
    };
    if (mode == 1 || mode == 2) {
        const PixelBGR fond = couleurs[tire(2)];
        for (std::int32_t y = 0; y < h; ++y)
            for (std::int32_t x = 0; x < w; ++x) s.ImageTravail(x, y) = fond;
        for (int k = 0; k < 4 + w * h / 60 && k < 60; ++k) {
            const std::int32_t x0 = tire(w), y0 = tire(h), l = 1 + tire(w), t = 1 + tire(std::max(1, h / 2));
            const PixelBGR c = couleurs[tire(6)];
            for (std::int32_t y = y0; y < y0 + t; ++y)
                for (std::int32_t x = x0; x < x0 + l; ++x) pose(x, y, c);
        }
    } else if (mode == 3) {
        for (std::int32_t y = 0; y < h; ++y)
            for (std::int32_t x = 0; x < w; ++x) s.ImageTravail(x, y) = CouleurBlanche;
        TraceArbreH(s, Rvb(0, 0, 0));
    } else if (mode == 4) {
        for (std::int32_t y = 0; y < h; ++y)
            for (std::int32_t x = 0; x < w; ++x)
                s.ImageTravail(x, y) = y % 2 == 0 || x == (y % 4 == 1 ? w - 1 : 0) ? Rvb(0, 0, 0) : CouleurBlanche;
    }
    if (mode == 0 || mode == 2)
        for (std::int32_t y = 0; y < h; ++y)
            for (std::int32_t x = 0; x < w; ++x)
                if (tire(9) == 0) pose(x, y, couleurs[2 + tire(4)]);
    s.ImageAffichee = s.ImageTravail;
    return s;
}

// Paints and measures with the fast and the plain forms on copies and compares
// everything: the store, the pixels drawn on the view and their order, the
// count and the box. Seeds at the four corners, at random places and on the
// marker colour; paint colours: an ordinary one, the seed's own, the marker
// colour, white, a grey (all bytes equal) and one with a byte 254.
void CompareObjets(const ImageStore& base, const std::string& nom, unsigned graine) {
    const std::int32_t w = base.Largeur, h = base.Hauteur;
    std::mt19937 g(graine);
    std::vector<std::pair<std::int32_t, std::int32_t>> graines = {{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}};
    for (int k = 0; k < 4; ++k)
        graines.emplace_back(static_cast<std::int32_t>(g() % static_cast<unsigned>(w)),
                             static_cast<std::int32_t>(g() % static_cast<unsigned>(h)));
    for (std::int32_t y = 0, trouve = 0; y < h && !trouve; ++y)
        for (std::int32_t x = 0; x < w && !trouve; ++x)
            if (base.ImageTravail(x, y) == CouleurMarqueur) graines.emplace_back(x, y), trouve = 1;
    if (w == 130 && h == 131) graines.emplace_back(64, 64);  // the H-tree's centre
    int essai = 0;
    for (auto [x, y] : graines) {
        const PixelBGR peintures[] = {Rvb(1, 2, 3), base.ImageTravail(x, y), CouleurMarqueur,
                                      CouleurBlanche, Gris(77),  Rvb(254, 0, 9)};
        for (const PixelBGR c : peintures) {
            const int dessine = essai++ % 3;  // 0: image only; 1: drawn on the view; 2: display copy only
            ImageStore a = base, b = base;
            std::vector<std::pair<int, int>> ta, tb;
            FrontsRemplissage f;
            const std::function<void(std::int32_t, std::int32_t)> vueA = [&](std::int32_t u, std::int32_t v) {
                ta.emplace_back(u, v);
            };
            const std::function<void(std::int32_t, std::int32_t)> vueB = [&](std::int32_t u, std::int32_t v) {
                tb.emplace_back(u, v);
            };
            const ResultatObjet ra = PeintObjet(a, x, y, c, dessine != 0, dessine == 1 ? vueA : nullptr,
                                                essai % 2 ? &f : nullptr);
            const ResultatObjet rb = plain::PeintObjet(b, x, y, c, dessine != 0, dessine == 1 ? vueB : nullptr, nullptr);
            const std::string quoi = nom + " seed " + std::to_string(x) + "," + std::to_string(y) + " colour " +
                                     std::to_string(CouleurRGB(c)) + " draw " + std::to_string(dessine);
            Compare(a, b, quoi);
            ASSERT_EQ(ta, tb) << quoi;
            ASSERT_EQ(ra.objet, rb.objet) << quoi;
            ASSERT_EQ(ra.pixels, rb.pixels) << quoi;
            ASSERT_EQ(std::tie(ra.boite.gauche, ra.boite.haut, ra.boite.droite, ra.boite.bas),
                      std::tie(rb.boite.gauche, rb.boite.haut, rb.boite.droite, rb.boite.bas)) << quoi;
        }
        ImageStore a = base, b = base;
        std::array<std::int32_t, 4> rect{};
        const ResultatObjet ra = MesureObjet(a, x, y, rect, true);
        const ResultatObjet rb = plain::MesureObjet(b, x, y);
        const std::string quoi = nom + " measure " + std::to_string(x) + "," + std::to_string(y);
        Compare(a, b, quoi);
        ASSERT_EQ(ra.objet, rb.objet) << quoi;
        ASSERT_EQ(ra.pixels, rb.pixels) << quoi;
        ASSERT_EQ(std::tie(ra.boite.gauche, ra.boite.haut, ra.boite.droite, ra.boite.bas),
                  std::tie(rb.boite.gauche, rb.boite.haut, rb.boite.droite, rb.boite.bas)) << quoi;
    }
}

TEST(FormesRapides, PeintObjetEtMesureObjet) {
    unsigned graine = 50;
    const std::pair<std::int32_t, std::int32_t> tailles[] = {{1, 1},   {2, 3},   {7, 3},   {3, 9},    {17, 19},
                                                             {31, 16}, {64, 64}, {97, 5},  {203, 117}};
    const char* const modes[] = {"noise", "rectangles", "rectangles and noise", "H-tree", "snake"};
    for (auto [w, h] : tailles)
        for (int mode : {0, 1, 2, 4})
            for (int k = 0; k < 2; ++k) {
                const ImageStore base = ImageObjets(w, h, mode, graine++);
                CompareObjets(base, std::string(modes[mode]) + " " + std::to_string(w) + "x" + std::to_string(h),
                              graine);
                if (HasFatalFailure()) return;
            }
    CompareObjets(ImageObjets(130, 131, 3, graine), "H-tree 130x131", graine);
}

}  // namespace
