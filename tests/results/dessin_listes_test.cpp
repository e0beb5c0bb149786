/*
 * Tests how `ListesDessin` records figures and texts into numbered lists, and how `DessineSymbole`
 * draws a symbol onto a `SurfaceTest` while recording it. Coordinates are stored times 48, so 100
 * becomes 4800. A figure's opening record carries its colours and point count; each following line
 * record carries -1 in all three fields. A text record stores -(text number + 1) as its line
 * colour. `CopieListe` moves what was just recorded into the numbered target list.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "dessin_SurfaceTest.h"
#include "results/ListeDessin.h"
#include "results/SymbolesTrace.h"

namespace {

// One expected record: position, line colour, fill colour and point count.
struct Rec { float x, y; std::int32_t trait, fond; std::int16_t nb; };

void VerifieRecords(const ListeDessin& l, const std::vector<Rec>& attendus) {
    // ASSERT stops the test before the loop could index past a short list.
    ASSERT_EQ(l.NbRecords(), attendus.size());
    for (std::size_t i = 0; i < attendus.size(); ++i) {
        EXPECT_EQ(l.X[i], attendus[i].x) << i;
        EXPECT_EQ(l.Y[i], attendus[i].y) << i;
        EXPECT_EQ(l.CouleurTrait[i], attendus[i].trait) << i;
        EXPECT_EQ(l.CouleurFond[i], attendus[i].fond) << i;
        EXPECT_EQ(l.NbPoints[i], attendus[i].nb) << i;
    }
}

}  // namespace

TEST(ListesDessin, RectangleAndTextGiveSixRecords) {
    ListesDessin d;
    d.NouvelleListe = true;
    // Opens a figure at (0, 0) with line colour 0, fill 16777215 (0xFFFFFF) and 5 points.
    d.AjouteDebutFigure(0, 0, 0, 16777215, 5);
    d.AjouteLigneVers(100, 0);
    d.AjouteLigneVers(100, 50);
    d.AjouteLigneVers(0, 50);
    d.AjouteLigneVers(0, 0);
    d.AjouteTexte(10, 10, "A");
    // Text "A" at (10, 10) becomes (480, 480), with line colour -2 as the first text.
    VerifieRecords(d.Listes[0], {{0, 0, 0, 16777215, 5},
                                 {4800, 0, -1, -1, -1},
                                 {4800, 2400, -1, -1, -1},
                                 {0, 2400, -1, -1, -1},
                                 {0, 0, -1, -1, -1},
                                 {480, 480, -2, -1, -1}});
    EXPECT_EQ(d.NbElementsListe, 6);
    EXPECT_EQ(d.NbTextesListe, 1);
    EXPECT_EQ(d.Listes[0].Textes.at(0), "A");
}

TEST(ListesDessin, NewRecordingRestartsWhateverCountsHeld) {
    ListesDessin d;
    for (int i = 0; i < 10; ++i) d.AjouteTexte(1, 1, "x");
    d.NouvelleListe = true;  // the counts are left as they were on purpose
    d.AjouteLigneVers(10, 20);
    VerifieRecords(d.Listes[0], {{480, 960, -1, -1, -1}});
    EXPECT_EQ(d.NbElementsListe, 1);
    EXPECT_EQ(d.NbTextesListe, 0);
    d.AjouteTexte(0, 0, "un");
    d.AjouteTexte(0, 0, "deux");
    d.AjouteTexte(0, 0, "trois");
    // The third text after the restart gets -4, so the count of ten earlier texts was dropped.
    EXPECT_EQ(d.Listes[0].CouleurTrait.back(), -4);
    EXPECT_EQ(d.Listes[0].Textes.at(2), "trois");
}

// 40000 does not fit in a signed 16-bit count; the call returns false and adds no record, leaving
// the count at 1.
TEST(ListesDessin, PointCountMustFitSixteenBits) {
    ListesDessin d;
    EXPECT_TRUE(d.AjouteDebutFigure(0, 0, 0, -1, 32767));
    EXPECT_FALSE(d.AjouteDebutFigure(0, 0, 0, -1, 40000));
    EXPECT_EQ(d.NbElementsListe, 1);
}

TEST(ListesDessin, CopyRuleKeepsOldContentWhenNothingNew) {
    ListesDessin d;
    d.NouvelEnregistrement(1, 500, 400);
    d.AjouteDebutFigure(1, 2, 255, -1, -1);
    d.AjouteLigneVers(3, 4);
    d.AjouteTexte(5, 6, "ancien");
    d.CopieListe(1);
    ASSERT_EQ(d.Listes[1].NbRecords(), 3u);

    // A recording that appends nothing leaves the target list as it was.
    d.NouvelEnregistrement(1, 500, 400);
    d.CopieListe(1);
    EXPECT_EQ(d.Listes[1].NbRecords(), 3u);
    EXPECT_EQ(d.Listes[1].Textes.at(0), "ancien");

    // Records but no text: the old texts stay, the new records are copied.
    d.NouvelEnregistrement(1, 500, 400);
    d.AjouteDebutFigure(7, 8, 0, -1, -1);
    d.AjouteLigneVers(9, 9);
    d.CopieListe(1);
    // The new figure's coordinates (7, 8) and (9, 9) become (336, 384) and (432, 432) after
    // scaling by 48.
    VerifieRecords(d.Listes[1], {{336, 384, 0, -1, -1}, {432, 432, -1, -1, -1}});
    EXPECT_EQ(d.Listes[1].Textes.at(0), "ancien");
    // Holds the width 500 given to `NouvelEnregistrement`.
    EXPECT_EQ(d.TailleFigures[1][0], 500.0f);
    // Lists that were never copied to stay empty.
    EXPECT_TRUE(d.Listes[4].Vide());
}

// List 3 gets a further factor of 1.3: 480 becomes 624 and 960 becomes 1248.
TEST(ListesDessin, CountDiagramListIsScaledByOnePointThree) {
    ListesDessin d;
    d.NouvelEnregistrement(3, 100, 100);
    d.AjouteLigneVers(10, 20);
    d.CopieListe(3);
    EXPECT_EQ(d.Listes[0].X[0], 480.0f);
    EXPECT_EQ(d.Listes[3].X[0], 624.0f);
    EXPECT_EQ(d.Listes[3].Y[0], 1248.0f);
}

TEST(DessineSymbole, CircleOfTheResultFigures) {
    SurfaceTest s;
    s.EpaisseurTrait(3);
    s.CouleurTrait(123);
    s.Remplissage(1, 4567);
    ListesDessin d;
    d.NouvelleListe = true;
    // Symbol 3 of radius 2 at (100, 50) records 19 points that close on the first one, (102, 50).
    // Point 9 is half-way round, at (98, 50), so the points are 20 degrees apart.
    DessineSymbole(3, s, d, 100, 50, 2, 0x808080, 0xFFFFFF, 1.0f);

    ASSERT_EQ(d.NbElementsListe, 19);
    const ListeDessin& l = d.Listes[0];
    EXPECT_EQ(l.X[0], 48.0f * 102.0f);
    EXPECT_EQ(l.Y[0], 48.0f * 50.0f);
    EXPECT_EQ(l.X[18], l.X[0]);
    EXPECT_EQ(l.Y[18], l.Y[0]);
    EXPECT_EQ(l.CouleurTrait[0], 0x808080);
    EXPECT_EQ(l.CouleurFond[0], 0xFFFFFF);
    EXPECT_EQ(l.NbPoints[0], 19);
    for (int i = 1; i < 19; ++i) EXPECT_EQ(l.CouleurTrait[static_cast<std::size_t>(i)], -1);
    EXPECT_NEAR(l.Y[9], 48.0 * 50.0, 1e-3);       // 180 degrees
    EXPECT_NEAR(l.X[9], 48.0 * 98.0, 1e-3);

    auto cercles = s.du(PrimitiveTest::Cercle);
    ASSERT_EQ(cercles.size(), 1u);
    EXPECT_EQ(cercles[0].x2, 2.0);
    EXPECT_EQ(cercles[0].epaisseur, 2);  // 1.5 rounded to even
    EXPECT_EQ(cercles[0].styleRemplissage, 0);
    EXPECT_EQ(cercles[0].couleurRemplissage, 0xFFFFFF);
    auto points = s.du(PrimitiveTest::Point);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].epaisseur, 1);
    // Settings put back.
    EXPECT_EQ(s.LitEpaisseurTrait(), 3);
    EXPECT_EQ(s.LitCouleurTrait(), 123);
    EXPECT_EQ(s.LitStyleRemplissage(), 1);
    EXPECT_EQ(s.LitCouleurRemplissage(), 4567);
}

// A fill colour of -1 means no fill. The circle is drawn with fill style 1 while the fill colour
// stays 99, the record's fill is -1, and the fill style 0 is restored afterwards.
TEST(DessineSymbole, NoFillLeavesFillColourAndIsTransparent) {
    SurfaceTest s;
    s.Remplissage(0, 99);
    ListesDessin d;
    DessineSymbole(3, s, d, 10, 10, 2, 0, -1, 1.0f);
    auto c = s.du(PrimitiveTest::Cercle).at(0);
    EXPECT_EQ(c.styleRemplissage, 1);
    EXPECT_EQ(c.couleurRemplissage, 99);
    EXPECT_EQ(d.Listes[0].CouleurFond[0], -1);
    EXPECT_EQ(s.LitStyleRemplissage(), 0);
}
