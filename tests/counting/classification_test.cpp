/*
 * Runs the pixel classification through Prepare on pictures built with NouvelleImage and Peint,
 * then reads the tables it leaves in t.comptes, t.comptage and t.image. It checks the analysed
 * area of a rectangle and of a disc, the per-pixel class map, the rounded phase share, the grid of
 * cellules and the slots holding their areas, and grey-level counting. It also covers the failure
 * statuses and whether one-thread and multi-thread runs match. CumuleHistoGris is tested on its
 * own for sums that leave the 32-bit range.
 */
#include <gtest/gtest.h>

#include "aide.h"

TEST(ComptePixels, AnalysedAreaOfTheRectangle) {
    Travail t;
    NouvelleImage(t, 100, 100, Rouge);
    Peint(t, [](int x, int) { return x < 50; }, Noir);
    Prepare(t);
    // 7569 = 87 x 87, so the analysed zone is rows and columns 7..93, and 43 of its columns
    // (7..49) are black.
    EXPECT_EQ(t.comptes.SurfaceAnalysee, 7569);
    // columns 7..49 black: 43 x 87
    EXPECT_EQ(t.comptes.SurfacePhases(0), 43 * 87);
    EXPECT_EQ(t.comptes.SurfacePhases(8), 43 * 87);  // sum of the phase slots only
    // PhasePixel holds each pixel's class. 8 marks both a pixel outside the outer window and an
    // analysed pixel with no phase. Column 1 is already inside the outer window, although it lies
    // outside the analysed zone.
    EXPECT_EQ(t.image.PhasePixel(0, 50), 8);          // outside the outer window
    EXPECT_EQ(t.image.PhasePixel(1, 50), 0);
    EXPECT_EQ(t.image.PhasePixel(60, 50), 8);         // no phase
    // 43 x 87 = 3741 black pixels out of 7569 is 49.4 %, shown as 49%.
    EXPECT_EQ(t.phases.Lignes[0].LabelMode, "49%");  // 49.4 %
}

TEST(ComptePixels, DiscAreaMatchesABruteForceCount) {
    for (int W : {100, 121}) {
        Travail t;
        NouvelleImage(t, W, 90, Noir);
        t.comptage.parametres.Disque = true;
        t.comptage.parametres.TextesMarges = {"3", "2", "5", "0"};
        Prepare(t);
        const CadreAnalyse& c = t.comptage.cadre;
        int x0 = c.MargeGauche + 1, x1 = c.MargeGauche + c.LargeurAnalyse - 1;
        int y0 = c.MargeHaut + 1, y1 = c.MargeHaut + c.HauteurAnalyse - 1;
        // Reference disc: the centre is the midpoint of the first and last interior row or column,
        // less one, rounded. R2 is half the smaller interior side, squared. A pixel counts only if
        // it lies strictly inside R2 - 25. Prepare must give the same count for both widths.
        int xc = static_cast<int>(std::nearbyint((x0 + x1) / 2.0 - 1));
        int yc = static_cast<int>(std::nearbyint((y0 + y1) / 2.0 - 1));
        double m = std::min(c.LargeurAnalyse - 2, c.HauteurAnalyse - 2);
        int R2 = static_cast<int>(std::nearbyint(m / 2 * (m / 2)));
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if ((x - xc) * (x - xc) + (y - yc) * (y - yc) < R2 - 25) ++n;
        EXPECT_EQ(t.comptes.SurfaceAnalysee, n) << W;
        EXPECT_EQ(t.comptes.SurfacePhases(0), n);
    }
}

TEST(ComptePixels, SharesAreRoundedOnce) {
    // 25 % of the analysed zone shows 25 %, not 26 %.
    Travail u;
    NouvelleImage(u, 53, 53, Rouge);  // analysed zone 7..46: 40 x 40 = 1600
    Peint(u, [](int x, int y) { return x >= 7 && x < 17 && y >= 7 && y <= 46; }, Noir);  // 400 pixels
    Prepare(u);
    ASSERT_EQ(u.comptes.SurfaceAnalysee, 1600);
    EXPECT_EQ(u.phases.Lignes[0].LabelMode, "25%");
}

TEST(ComptePixels, CelluleGridAndAreas) {
    Travail t;
    NouvelleImage(t, 300, 120, Rouge);
    Peint(t, [](int x, int y) { return (x / 7 + y / 5) % 2 == 0; }, Noir);
    PhasesNoirBlanc(t, false);
    t.comptage.parametres.TexteCFX = "2";
    t.comptage.parametres.TexteCFY = "1";
    Prepare(t);
    const GrilleCellules& g = t.comptage.grille;
    // With CFX 2 and CFY 1, columns 0..99, 100..199 and 200..299 fall in x cellules 0, 1 and 2, so
    // the grid here has six cellules.
    EXPECT_EQ(g.NbFenetres, 2);
    EXPECT_EQ(g.NumCellule[0], 0);
    EXPECT_EQ(g.NumCellule[1], 1);
    EXPECT_EQ(g.NumCellule[2], 2);
    EXPECT_EQ(g.NumCellule[32], 3);
    EXPECT_EQ(g.CelluleX[99], 0);
    EXPECT_EQ(g.CelluleX[100], 1);
    EXPECT_EQ(g.CelluleX[299], 2);
    // The cellules of each class add up to the class area.
    for (int k : {0, 8}) {
        int somme = 0;
        for (int n = 0; n < 6; ++n) somme += t.comptes.SurfacePhases(RangCellule(k, n));
        if (k == 0) EXPECT_EQ(somme, t.comptes.SurfacePhases(0));
        else EXPECT_EQ(somme, t.comptes.SurfaceAnalysee - t.comptes.SurfacePhases(0));
    }
    // RangCellule(k, n) = 9 + 961 k + n. Cellule slots begin right after slots 0..8, and each
    // class gets a block of 961.
    EXPECT_EQ(RangCellule(0, 0), 9);
    EXPECT_EQ(RangCellule(2, 5), 9 + 961 * 2 + 5);
}

TEST(ComptePixels, CelluleIndexStaysInTheGrid) {
    GrilleCellules g;
    // The last argument pair gives x and y indices 0..30. Cells of 32 columns cover only 992 of
    // 1000 columns, so columns 992..999 are clamped to index 30 rather than given 31.
    PrepareGrille(g, 1000, 40, 30, 30);  // width 32: 31 x 32 = 992 < 1000
    EXPECT_EQ(g.CelluleX[991], 30);
    EXPECT_EQ(g.CelluleX[999], 30);
    // 40 / 31 rounds to 1; 10 / 31 rounds to 0: at least one pixel
    EXPECT_EQ(g.CelluleY[39], 30);
    // A picture narrower than the cell count gives each column its own index.
    PrepareGrille(g, 10, 10, 30, 30);
    for (int x = 0; x < 10; ++x) EXPECT_EQ(g.CelluleX[x], x);
}

TEST(ComptePixels, FailuresAreReported) {
    Travail t;
    NouvelleImage(t, 100, 100, Noir);
    t.phases.EffaceLigne(0);
    PrepareFiltre(t.comptage.parametres, t.comptage.filtre);
    AppliqueCadre(100, 100, 5, false, t.comptage.parametres, t.comptage.cadre);
    // The filter and frame are prepared by hand first, so the only fault left is that phase row 0
    // has been erased.
    ResultatClassification r = ComptePixels(t, Progression{});
    EXPECT_EQ(r.statut, StatutClassification::AucunePhase);
    EXPECT_EQ(r.message.en, "please select a valid color");

    Travail u;
    // A default Travail has no picture, and reports AucuneImage.
    EXPECT_EQ(ComptePixels(u, Progression{}).statut, StatutClassification::AucuneImage);
}

TEST(ComptePixels, GreyMeanIsOverTheClassifiedPixels) {
    Travail t;
    NouvelleImage(t, 60, 60, PixelBGR{100, 100, 100});
    t.comptage.parametres.ComptageGris = true;
    t.comptage.parametres.TexteGrisExclu = "255";
    // outside the outer window (row 0 and column 0) white: left out
    Peint(t, [](int x, int y) { return x == 0 || y == 0; }, Blanc);
    Prepare(t);
    // Every counted pixel is 100, which gives mean 100 and deviation 0. Row 0 and column 0 hold
    // the excluded level 255 and are left out, so 59 x 59 pixels are counted. Slot 256, the chart
    // scale, equals that single bar, and PhasePixel marks the left-out pixels 256.
    EXPECT_DOUBLE_EQ(t.comptage.gris.GrisMoyen, 100);
    EXPECT_DOUBLE_EQ(t.comptage.gris.GrisEcartType, 0);
    EXPECT_EQ(t.comptage.gris.HistoGris[100], 59 * 59);
    EXPECT_EQ(t.comptage.gris.HistoGris[256], 59 * 59);
    EXPECT_EQ(t.image.PhasePixel(0, 0), 256);
}

// The classification shared between threads gives the one-thread tables, in
// phase and grey counting, with a grid of cellules.
TEST(ComptePixels, ThreadsGiveTheOneThreadTables) {
    for (bool gris : {false, true}) {
        Travail a[2];
        for (int i = 0; i < 2; ++i) {
            Travail& t = a[i];
            // Both runs build the same picture and only NbThreads differs, 1 or 5. Any mismatch in
            // the compared tables therefore comes from how the work is split.
            NouvelleImage(t, 301, 517, Rouge);
            Peint(t, [](int x, int y) { return (x / 7 + y / 5 + (x * y) % 13) % 3 == 0; }, Noir);
            Peint(t, [](int x, int y) { return (x * 31 + y * 17) % 11 == 0; }, PixelBGR{40, 90, 200});
            PhasesNoirBlanc(t, false);
            t.comptage.parametres.TexteCFX = "3";
            t.comptage.parametres.TexteCFY = "2";
            t.comptage.parametres.ComptageGris = gris;
            t.comptage.parametres.NbThreads = i == 0 ? 1 : 5;
            Prepare(t);
        }
        EXPECT_TRUE(a[0].comptes.SurfacePhasesT == a[1].comptes.SurfacePhasesT) << gris;
        EXPECT_EQ(a[0].comptes.SurfaceAnalysee, a[1].comptes.SurfaceAnalysee);
        EXPECT_TRUE(a[0].comptage.grille.SurfaceCellule == a[1].comptage.grille.SurfaceCellule);
        EXPECT_TRUE(a[0].image.PhasePixel == a[1].image.PhasePixel);
        EXPECT_EQ(a[0].comptage.gris.HistoGris, a[1].comptage.gris.HistoGris);
        EXPECT_EQ(a[0].comptage.gris.GrisMoyen, a[1].comptage.gris.GrisMoyen);
        EXPECT_EQ(a[0].comptage.gris.GrisEcartType, a[1].comptage.gris.GrisEcartType);
        EXPECT_TRUE(a[0].pretraitement.HistoCanaux == a[1].pretraitement.HistoCanaux);
    }
}

// The cumulative grey histogram of a work file's counts, which may be any
// 32-bit value: running sums kept within the 32-bit range, exact below it.
TEST(HistoGrisCumule, SumsStayWithinThe32BitRange) {
    const struct {
        const char* cas;
        std::int32_t h0, h1;  // histo(0), histo(1); histo(2) is 1
        std::int32_t c1, c2;  // cumule(1), cumule(2)
    } cas[] = {
        {"ordinary counts", 5, 7, 12, 13},
        {"the largest sum exactly", INT32_MAX - 2, 1, INT32_MAX - 1, INT32_MAX},
        {"two largest counts", INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX},
        {"two least counts", INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN},
    };
    for (const auto& c : cas) {
        // Input slot 256 is not a count and must not be summed, and output slot 256 must keep its
        // -7. The expected values fit an exact running total clamped on output. In the last case
        // INT32_MIN + INT32_MIN + 1 clamps to INT32_MIN, whereas clamping after each addition
        // would leave INT32_MIN + 1.
        std::array<std::int32_t, 257> h{}, cumule{};
        h[0] = c.h0;
        h[1] = c.h1;
        h[2] = 1;
        h[256] = 99;  // the chart scale, no count
        cumule[256] = -7;
        CumuleHistoGris(h, cumule);
        EXPECT_EQ(cumule[0], c.h0) << c.cas;
        EXPECT_EQ(cumule[1], c.c1) << c.cas;
        EXPECT_EQ(cumule[2], c.c2) << c.cas;
        EXPECT_EQ(cumule[255], c.c2) << c.cas;
        EXPECT_EQ(cumule[256], -7) << c.cas;
    }
}
