// Removal of the objects cut by the image frame.
#include <gtest/gtest.h>

#include "arbre_aide.h"
#include "preprocessing/Objets.h"

TEST(EffaceObjetsCoupes, RemovesObjectsReachingTheFrameRing) {
    // An object touching the edge, one in the second column (cut: the ring is
    // made black first), one two pixels inside that a cut object touches only
    // diagonally (kept), and a green pixel (other colour: white).
    ImageStore im = ImageDepuis({
        "..........",
        "##........",
        "..........",
        ".#...###..",
        "..#..###..",
        ".....###..",
        "...g......",
        "..........",
    });
    TablePhases ph = PhasesAetB();
    std::vector<std::string> textes;
    std::vector<int> maxima;
    Progression p;
    p.debut = [&](int m, const std::string& t) { textes.push_back(t); maxima.push_back(m); };
    ASSERT_TRUE(EffaceObjetsCoupes(im, ph, 0, p));
    EXPECT_EQ(Lignes(im), (std::vector<std::string>{
                              "..........",
                              "..........",
                              "..........",
                              ".....###..",
                              "..#..###..",
                              ".....###..",
                              "..........",
                              "..........",
                          }));
    EXPECT_TRUE(im.ImageAffichee == im.ImageTravail);
    EXPECT_EQ(ph.DernierePhase, 1);  // no mask: left alone
    EXPECT_EQ(textes, (std::vector<std::string>{"Lecture (seuillage) de l'image", "Recherche des objets coupés",
                                                "Efface les objets sélectionnés"}));
    EXPECT_EQ(maxima, (std::vector<int>{24, 24, 24}));
}

TEST(EffaceObjetsCoupes, MaskReachedFromTheFrameTakesTheMaskColour) {
    // The object at (2..3, 2) touches a mask area that reaches the frame;
    // the mask area at (5..6, 5..6) is enclosed and becomes phase A.
    ImageStore im = ImageDepuis({
        ".........",
        ".rr......",
        ".r##.....",
        ".........",
        ".....#...",
        ".....rr..",
        ".....rr..",
        ".........",
        ".........",
    });
    TablePhases ph = PhasesAetB();
    ASSERT_TRUE(EffaceObjetsCoupes(im, ph, 2, {}));
    EXPECT_EQ(Lignes(im), (std::vector<std::string>{
                              "rrrrrrrrr",
                              "rrr.....r",
                              "rrrr....r",
                              "r.......r",
                              "r....#..r",
                              "r....##.r",
                              "r....##.r",
                              "r.......r",
                              "rrrrrrrrr",
                          }));
    EXPECT_EQ(ph.DernierePhase, 1);  // the mask row
}

TEST(EffaceObjetsCoupes, EdgeCases) {
    // No phase A, no mask: all white.
    ImageStore im = ImageDepuis({"rrr", "rgr", "rrr"});
    TablePhases ph = PhasesAetB();
    ASSERT_TRUE(EffaceObjetsCoupes(im, ph, 0));
    EXPECT_EQ(Lignes(im), (std::vector<std::string>{"...", "...", "..."}));

    // Mask phase A: every phase A object keeps A, the ring takes A.
    im = ImageDepuis({".....", ".#...", ".....", "...#.", "....."});
    ph = PhasesAetB();
    ASSERT_TRUE(EffaceObjetsCoupes(im, ph, 1));
    EXPECT_EQ(Lignes(im), (std::vector<std::string>{"#####", "##..#", "#...#", "#..##", "#####"}));
    EXPECT_EQ(ph.DernierePhase, 0);

    // No image: nothing.
    ImageStore vide;
    ph = PhasesAetB();
    EXPECT_FALSE(EffaceObjetsCoupes(vide, ph, 2));
    EXPECT_EQ(ph.DernierePhase, 1);

    // One row: everything is frame.
    im = ImageDepuis({"#.#r"});
    ph = PhasesAetB();
    ASSERT_TRUE(EffaceObjetsCoupes(im, ph, 0));
    EXPECT_EQ(Lignes(im), (std::vector<std::string>{"...."}));
}

TEST(EffaceObjetsCoupes, TreeReachedFromTheFrameGoesWhole) {
    // The tree hangs from the top edge by a line to its centre: from there
    // one wave of the fill holds all its leaves.
    ImageStore im = ImageBlanche(128, 128);
    TraceArbreH(im, CouleurCar('#'));
    for (int y = 0; y < 64; ++y) im.ImageTravail(64, y) = CouleurCar('#');
    TablePhases ph = PhasesAetB();
    ASSERT_TRUE(EffaceObjetsCoupes(im, ph, 0));
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) ASSERT_TRUE(im.ImageTravail(x, y) == CouleurBlanche) << x << "," << y;

    // Without the line the tree (two pixels inside the edges) stays whole.
    ImageStore libre = ImageBlanche(129, 129);
    TraceArbreH(libre, CouleurCar('#'));
    const ImageBGR avant = libre.ImageTravail;
    ASSERT_TRUE(EffaceObjetsCoupes(libre, ph, 0));
    EXPECT_TRUE(libre.ImageTravail == avant);
}
