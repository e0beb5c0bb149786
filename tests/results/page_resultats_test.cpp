// The results page drawn by one routine on any target: the diagram with its
// sheet in cell 1, the four roses in cells 3 to 6, thicker lines in the
// printer style, the figures kept as drawing lists 1 and 3.
#include <gtest/gtest.h>

#include <algorithm>

#include "dessin_SurfaceTest.h"
#include "fourier_aide.h"
#include "results/LiaisonResultats.h"
#include "results/ListeDessin.h"
#include "results/PageResultats.h"

namespace {

struct Page : ::testing::Test {
    Cas c{9};
    ListesDessin listes;
    EnregistrementListes enregistrement{listes};
    EntreeDiagramme d;
    EntreesRose e;
    OptionsRose o;
    int feuilles = 0;
    double twFeuille = 0;

    void SetUp() override {
        c.Comptes(0, [](double a) { return 20 + 6 * std::cos(2 * (a - 30) * kPi / 180); });
        c.Lance();
        ASSERT_EQ(c.r->Issue, IssueFourier::Complet);
        d.EpaisseurLigne = 2;
        d.TexteKT = "4";
        d.enregistrement = &enregistrement;
        d.feuilleResultats = [this](SurfaceDessin&, double tw, double) {
            ++feuilles;
            twFeuille = tw;
        };
        LieEntreesRose(e, *c.r, *c.comptes, 1.0);
        o.EpaisseurLigne = 2;
        o.Unite = "pxl";
    }
    int EpaisseurMax(const SurfaceTest& s) const {
        int m = 0;
        for (auto& p : s.traces)
            if (p.genre == PrimitiveTest::Ligne) m = std::max(m, p.epaisseur);
        return m;
    }
};

}  // namespace

TEST_F(Page, ApercuSixCasesUneFeuille) {
    SurfaceTest s(714, 992);
    ResultatPage r = DessinePageResultats(s, false, d, *c.r, listes, e, o);
    EXPECT_EQ(feuilles, 1);
    EXPECT_EQ(r.RosesDessinees, 4);
    EXPECT_EQ(r.RosesAB0, 0);
    // The page is cleared once, by the diagram, before anything is drawn.
    auto effaces = s.du(PrimitiveTest::Efface);
    ASSERT_EQ(effaces.size(), 1u);
    EXPECT_EQ(s.traces.front().genre, PrimitiveTest::Efface);
    EXPECT_EQ(EpaisseurMax(s), 2);
    // The order typed became the order of the roses.
    EXPECT_EQ(c.r->OrdreFourier, 4);
    // The diagram is list 3 (its size the page's), the characteristic shape, drawn last, list 1.
    EXPECT_FALSE(listes.Listes[ListeDiagramme].Vide());
    EXPECT_FLOAT_EQ(listes.TailleFigures[ListeDiagramme][0], 714);
    EXPECT_FALSE(listes.Listes[ListeRose].Vide());
    // Every rose stays in its cell: the lower half of the page holds cells 5 and 6.
    int basGauche = 0, basDroite = 0;
    for (auto& p : s.traces)
        if (p.genre == PrimitiveTest::Ligne && p.y1 > 2 * 992 / 3.0) (p.x1 < 357 ? basGauche : basDroite)++;
    EXPECT_GT(basGauche, 10);
    EXPECT_GT(basDroite, 10);
}

TEST_F(Page, ImprimanteTraitsEpaisSansEffacer) {
    SurfaceTest s(4960, 7016);
    ResultatPage r = DessinePageResultats(s, true, d, *c.r, listes, e, o);
    EXPECT_EQ(feuilles, 1);  // cell 11 writes the sheet too
    EXPECT_EQ(r.RosesDessinees, 4);
    EXPECT_TRUE(s.du(PrimitiveTest::Efface).empty());
    // Roses three times, the diagram two times the chosen width.
    EXPECT_EQ(EpaisseurMax(s), 6);
    const auto it = std::find_if(s.traces.begin(), s.traces.end(),
                                 [](const PrimitiveTest& p) { return p.genre == PrimitiveTest::Ligne; });
    ASSERT_NE(it, s.traces.end());
    EXPECT_EQ(it->epaisseur, 4);
}
