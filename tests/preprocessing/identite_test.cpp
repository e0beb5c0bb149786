// The fast grey filters, contour detection and erosion/dilation give exactly
// what their plain forms give, on random pictures of odd and tiny sizes (the
// padding columns of the aligned rows included).
#include <gtest/gtest.h>

#include <functional>
#include <random>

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

TEST(FormesRapides, PeintObjet) {
    // Few colours, so regions are large and branching; seeds everywhere,
    // including on white, on the marker colour and at the borders.
    unsigned graine = 50;
    for (auto [w, h] : {std::pair{1, 1}, std::pair{7, 3}, std::pair{64, 64}, std::pair{203, 117}})
        for (int essai = 0; essai < 12; ++essai) {
            ImageStore base = Aleatoire(w, h, graine++, 3);
            std::mt19937 g(graine);
            for (std::int32_t y = 0; y < h; ++y)
                for (std::int32_t x = 0; x < w; ++x)
                    if (g() % 7 == 0) base.ImageTravail(x, y) = g() % 2 ? CouleurMarqueur : CouleurBlanche;
            const std::int32_t x = essai == 0 ? 0 : static_cast<std::int32_t>(g() % static_cast<unsigned>(w));
            const std::int32_t y = essai == 1 ? h - 1 : static_cast<std::int32_t>(g() % static_cast<unsigned>(h));
            const bool dessine = essai % 2 == 0;
            ImageStore a = base, b = base;
            std::vector<std::pair<int, int>> ta, tb;
            FrontsRemplissage f;
            const ResultatObjet ra =
                PeintObjet(a, x, y, Rvb(1, 2, 3), dessine, [&](std::int32_t u, std::int32_t v) { ta.emplace_back(u, v); }, &f);
            const ResultatObjet rb = plain::PeintObjet(b, x, y, Rvb(1, 2, 3), dessine,
                                                       [&](std::int32_t u, std::int32_t v) { tb.emplace_back(u, v); }, nullptr);
            const std::string quoi = std::to_string(w) + "x" + std::to_string(h) + " #" + std::to_string(essai);
            Compare(a, b, quoi);
            ASSERT_EQ(ta, tb) << quoi;
            ASSERT_EQ(ra.objet, rb.objet) << quoi;
            ASSERT_EQ(ra.pixels, rb.pixels) << quoi;
            ASSERT_EQ(std::tie(ra.boite.gauche, ra.boite.haut, ra.boite.droite, ra.boite.bas),
                      std::tie(rb.boite.gauche, rb.boite.haut, rb.boite.droite, rb.boite.bas)) << quoi;
        }
}

}  // namespace
