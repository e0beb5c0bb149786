// Removal of small objects and holes by area.
#include <gtest/gtest.h>

#include "arbre_aide.h"
#include "preprocessing/Objets.h"
#include "preprocessing/PetitsObjets.h"

namespace {

std::vector<std::string> Efface(const std::vector<std::string>& image, int mode, std::int64_t n, int masque = 0) {
    ImageStore im = ImageDepuis(image);
    TablePhases ph = PhasesAetB();
    EXPECT_TRUE(EffacePetitsObjets(im, ph, masque, mode, n));
    EXPECT_TRUE(im.ImageAffichee == im.ImageTravail);
    return Lignes(im);
}

}  // namespace

TEST(EffacePetitsObjets, ObjectsAndHolesBySize) {
    // A 3-pixel object, a 4-pixel object, two diagonal 1-pixel objects, a
    // 2-pixel hole inside a frame-like object.
    const std::vector<std::string> image = {
        "............",
        ".###...#....",
        "......#.....",
        ".####.......",
        "......#####.",
        "......#..##.",
        "......#####.",
        "............",
    };
    struct Cas {
        int mode;
        std::int64_t n;
        std::vector<std::string> attendu;
    };
    const std::vector<Cas> cas = {
        // Objects of at most 3 pixels go; the 4-pixel one stays.
        {0, 3,
         {"............", "............", "............", ".####.......", "......#####.", "......#..##.",
          "......#####.", "............"}},
        // A region of exactly N pixels goes, N + 1 stays.
        {0, 4,
         {"............", "............", "............", "............", "......#####.", "......#..##.",
          "......#####.", "............"}},
        // Holes of at most 2 pixels are filled; the diagonal dots are two
        // objects of one pixel each, kept by the hole pass.
        {1, 2,
         {"............", ".###...#....", "......#.....", ".####.......", "......#####.", "......#####.",
          "......#####.", "............"}},
        // A hole of 2 is bigger than 1: kept.
        {1, 1, image},
        // Both: objects up to 4, then holes up to 4.
        {2, 4,
         {"............", "............", "............", "............", "......#####.", "......#####.",
          "......#####.", "............"}},
        // Any other mode acts as objects only.
        {7, 1,
         {"............", ".###........", "............", ".####.......", "......#####.", "......#..##.",
          "......#####.", "............"}},
    };
    for (const Cas& c : cas) EXPECT_EQ(Efface(image, c.mode, c.n), c.attendu) << c.mode << " " << c.n;
}

TEST(EffacePetitsObjets, ZeroReducesTheImageAndWhitensTheRing) {
    EXPECT_EQ(Efface({"#g#", "#g#", "###"}, 2, 0), (std::vector<std::string>{"...", "...", "..."}));
    EXPECT_EQ(Efface({"....", ".#g.", ".r#.", "...."}, 2, 0),
              (std::vector<std::string>{"....", ".#..", "..#.", "...."}));
}

TEST(EffacePetitsObjets, BackgroundWithTheFrameIsAHoleLikeAnyOther) {
    // The outer background (with the frame ring) has 40 pixels; it is
    // seeded from (1, 2), beside the object.
    const std::vector<std::string> image = {".......", ".......", "..###..", "..###..", "..###..", ".......", "......."};
    EXPECT_EQ(Efface(image, 1, 39), image);
    EXPECT_EQ(Efface(image, 1, 40), std::vector<std::string>(7, "#######"));
}

TEST(EffacePetitsObjets, MaskAndUnmeasuredRegions) {
    // A one-pixel object inside a mask area has no background beside it: it
    // is never measured and stays; the mask keeps its colour.
    EXPECT_EQ(Efface({".......", ".rrr...", ".r#r.#.", ".rrr...", "......."}, 0, 5, 2),
              (std::vector<std::string>{".......", ".rrr...", ".r#r...", ".rrr...", "......."}));
    // Mask phase A: every phase A pixel is mask, nothing is found.
    EXPECT_EQ(Efface({".....", ".#...", ".....", "...#.", "....."}, 2, 100, 1),
              (std::vector<std::string>{".....", ".#...", ".....", "...#.", "....."}));
}

TEST(EffacePetitsObjets, SmallObjectWithItsHoleGoesWhole) {
    EXPECT_EQ(Efface({".......", ".###...", ".#.#...", ".###...", "......."}, 2, 8),
              (std::vector<std::string>{".......", ".......", ".......", ".......", "......."}));
}

TEST(EffacePetitsObjets, LabelsStayInPhasePixel) {
    ImageStore im = ImageDepuis({".....", ".#r..", "....."});
    TablePhases ph = PhasesAetB();
    ph.DernierePhase = 4;
    ASSERT_TRUE(EffacePetitsObjets(im, ph, 2, 0, 0));
    EXPECT_EQ(im.PhasePixel(1, 1), 0);
    EXPECT_EQ(im.PhasePixel(2, 1), 32);
    EXPECT_EQ(im.PhasePixel(0, 0), 255);
    EXPECT_EQ(im.PhasePixel(3, 1), 255);
    EXPECT_EQ(ph.DernierePhase, 1);

    ImageStore vide;
    EXPECT_FALSE(EffacePetitsObjets(vide, ph, 0, 0, 3));
}

TEST(EffacePetitsObjets, ProgressTexts) {
    ImageStore im = ImageDepuis({".....", ".#...", "....."});
    TablePhases ph = PhasesAetB();
    std::vector<std::string> textes;
    Progression p;
    p.debut = [&](int, const std::string& t) { textes.push_back(t); };
    p.anglais = [] { return true; };
    ASSERT_TRUE(EffacePetitsObjets(im, ph, 0, 2, 16, p));
    EXPECT_EQ(textes, (std::vector<std::string>{"Read (threshold) image", "Looking for objects smaller than 16 pixels",
                                                "Delete selected objects", "Looking for holes smaller than 16 pixels",
                                                "Delete selected objects"}));
}

TEST(EffacePetitsObjets, LargeHoleIsFilledWhole) {
    // A thin ring of phase A enclosing a big serpentine hole.
    const int W = 400, H = 300;
    ImageStore im = ImageBlanche(W, H);
    for (int y = 1; y < H - 1; ++y)
        for (int x = 1; x < W - 1; ++x) {
            const bool bord = x == 1 || y == 1 || x == W - 2 || y == H - 2;
            const bool mur = (x % 4 == 3) && (x % 8 == 3 ? y > 2 : y < H - 3);
            if (bord || mur) im.ImageTravail(x, y) = CouleurCar('#');
        }
    std::int64_t trou = 0;
    for (int y = 2; y < H - 2; ++y)
        for (int x = 2; x < W - 2; ++x) trou += im.ImageTravail(x, y) == CouleurBlanche;
    for (std::int64_t n : {trou - 1, trou}) {
        ImageStore c = im;
        TablePhases ph = PhasesAetB();
        ASSERT_TRUE(EffacePetitsObjets(c, ph, 0, 1, n));
        std::int64_t blancs = 0;
        for (int y = 2; y < H - 2; ++y)
            for (int x = 2; x < W - 2; ++x) blancs += c.ImageTravail(x, y) == CouleurBlanche;
        EXPECT_EQ(blancs, n == trou ? 0 : trou);
    }
}

TEST(EffacePetitsObjets, TreeIsMeasuredWhole) {
    ImageStore arbre = ImageBlanche(128, 128);
    TraceArbreH(arbre, CouleurCar('#'));
    std::int64_t total = 0;
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) total += arbre.ImageTravail(x, y) == CouleurCar('#');
    for (std::int64_t n : {total - 1, total}) {
        ImageStore c = arbre;
        TablePhases ph = PhasesAetB();
        ASSERT_TRUE(EffacePetitsObjets(c, ph, 0, 0, n));
        std::int64_t reste = 0;
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x) reste += c.ImageTravail(x, y) == CouleurCar('#');
        EXPECT_EQ(reste, n == total ? 0 : total);
    }
}

TEST(LitTaillePetitsObjets, TypedNumbers) {
    struct Cas {
        const char* texte;
        bool ok;
        std::int64_t n;
    };
    for (const Cas& c : {Cas{"16", true, 16}, Cas{"2,5", true, 2}, Cas{"3.5", true, 4}, Cas{"-3", true, 0},
                         Cas{"abc", false, 0}, Cas{"", false, 0}}) {
        std::int64_t n = -9;
        EXPECT_EQ(LitTaillePetitsObjets(c.texte, ',', '.', n), c.ok) << c.texte;
        if (c.ok) {
            EXPECT_EQ(n, c.n) << c.texte;
        }
    }
}
