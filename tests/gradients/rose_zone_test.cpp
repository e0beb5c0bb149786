#include <gtest/gtest.h>

#include <cmath>

#include "aide_gradient.h"
#include "gradients/FiltresGradient.h"
#include "gradients/RoseGradient.h"
#include "gradients/StatGradientZone.h"
#include "results/dessin_SurfaceTest.h"

using namespace essai_gradient;

TEST(SommesParPas, BoxesOfTheStep) {
    // One count in every direction 0..179: each box sums P directions.
    HistoDirections h{};
    for (int d = 0; d < 180; ++d) h[static_cast<std::size_t>(d)] = d + 1;
    struct Cas {
        double p;
        int lo, hi;
    } cas[] = {{5, -2, 2}, {4, -1, 2}, {2, 0, 1}, {1, 0, 0}, {3, -1, 1}};
    for (const Cas& c : cas) {
        SommesDirections R{};
        const auto b = DirectionsPas(c.p);
        SommesParPas(h, b, static_cast<int>(c.p), R);
        EXPECT_EQ(b.size(), static_cast<std::size_t>(179 / static_cast<int>(c.p) + 1));
        for (double d : b) {
            double attendu = 0;
            for (int i = c.lo; i <= c.hi; ++i) attendu += ((static_cast<int>(d) + i + 180) % 180) + 1;
            EXPECT_EQ(R[static_cast<std::size_t>(d)], attendu) << c.p << " " << d;
        }
    }
}

TEST(TenseurDirections, SingleDirectionAndIsotropicRose) {
    // Step 5, every counted pixel at 30: the box of 30 holds them all.
    for (int d : {30, 150}) {
        HistoDirections h{};
        h[static_cast<std::size_t>(d)] = 12;
        SommesDirections R{};
        const auto b = DirectionsPas(5);
        SommesParPas(h, b, 5, R);
        const Tenseur t = TenseurDirections(R, b, 5);
        ASSERT_FALSE(t.isotrope);
        EXPECT_NEAR(t.a, d == 30 ? 30 : -30, 1e-9);
        EXPECT_NEAR(t.L1, 144.0 / 36, 1e-9);
        EXPECT_EQ(t.L2, 0.00001);
    }
    // Equal sums at 0 and 90, step 90: Sxx = Syy, Sxy = 0 -> isotropic.
    SommesDirections R{};
    R[0] = 4;
    R[90] = 4;
    const auto b90 = DirectionsPas(90);
    ASSERT_EQ(b90.size(), 2u);
    const Tenseur t = TenseurDirections(R, b90, 90);
    // cos 90 is not exactly 0 in doubles: the rose is then almost, not exactly, isotropic.
    EXPECT_NEAR(t.Q, 1, 1e-9);
    SommesDirections vide{};
    EXPECT_TRUE(TenseurDirections(vide, b90, 90).isotrope);
    EXPECT_EQ(DirectionPrincipale(0.5, 0.5, 0), 181);
}

TEST(TenseurDirections, KnownHistogram) {
    // Counts 10 at 20 and 10 at 40 with step 1: the principal direction is 30
    // and the tensor is that of the two unit vectors weighted by 100.
    HistoDirections h{};
    h[20] = 10;
    h[40] = 10;
    SommesDirections R{};
    const auto b = DirectionsPas(1);
    SommesParPas(h, b, 1, R);
    const Tenseur t = TenseurDirections(R, b, 1);
    const double pi = 3.14159265358979323846;
    const double Sxx = 100 * (std::pow(std::cos(20 * pi / 180), 2) + std::pow(std::cos(40 * pi / 180), 2)) / 180;
    const double Syy = 100 * (std::pow(std::sin(20 * pi / 180), 2) + std::pow(std::sin(40 * pi / 180), 2)) / 180;
    const double Sxy = 100 * (std::sin(20 * pi / 180) * std::cos(20 * pi / 180) + std::sin(40 * pi / 180) * std::cos(40 * pi / 180)) / 180;
    const double m = (Sxx + Syy) / 2, r = std::sqrt(std::pow((Sxx - Syy) / 2, 2) + Sxy * Sxy);
    EXPECT_NEAR(t.a, 30, 1e-9);
    EXPECT_NEAR(t.L1, m + r, 1e-9);
    EXPECT_NEAR(t.L2, m - r, 1e-9);
}

TEST(StepBox, Readings) {
    EXPECT_EQ(LitPasRose("5", '.'), 5.0);
    EXPECT_EQ(LitPasRose("", '.'), 360.0);
    EXPECT_EQ(LitPasRose("abc", '.'), 360.0);
    EXPECT_FALSE(LitPasRose("0.5", '.'));
    EXPECT_FALSE(LitPasRose("91", '.'));
    EXPECT_EQ(LitPasRose("90", '.'), 90.0);
}

namespace {

// A field whose pixels of column x < 30 have direction d1, the others d2, strength s.
void ChampDeux(Travail& t, int d1, int d2, int s = 200) {
    ImagePhases(t, 60, 40, [](int, int) { return false; });
    t.gradient.Gradient.redim(60, 40, 3);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x) {
            t.gradient.Gradient(x, y, 1) = static_cast<std::uint8_t>(x < 30 ? d1 : d2);
            t.gradient.Gradient(x, y, 2) = static_cast<std::uint8_t>(s);
        }
    t.gradient.GradientCalcule = -1;
}

}  // namespace

TEST(StatGradientZone, ZoneExamples) {
    Travail t;
    ChampDeux(t, 30, 150);
    ReglagesZone z;
    double dir = -7, v1 = -7, v2 = -7;
    // Left half: 30 x 40 pixels of direction 30.
    EXPECT_EQ(StatGradientZone(t, dir, v1, v2, 0, 30, 0, 40, z, {}), StatutZone::Fait);
    EXPECT_NEAR(dir, 30, 1e-9);
    EXPECT_NEAR(v1, 1200.0 * 1200 / 36, 1e-6);
    EXPECT_EQ(v2, 0.00001);
    EXPECT_EQ(StatGradientZone(t, dir, v1, v2, 30, 60, 0, 40, z, {}), StatutZone::Fait);
    EXPECT_NEAR(dir, -30, 1e-9);
    // Rounded bounds: rows 0..9 and columns 29.5 -> 30 (halves to even) .. 59.
    EXPECT_EQ(StatGradientZone(t, dir, v1, v2, 29.5, 60, 0, 10, z, {}), StatutZone::Fait);
    EXPECT_NEAR(v1, 300.0 * 300 / 36, 1e-6);
    // Threshold 255 above every strength: no tensor.
    z.seuil = 255;
    v1 = v2 = 3;
    EXPECT_EQ(StatGradientZone(t, dir, v1, v2, 0, 60, 0, 40, z, {}), StatutZone::AucunPixel);
    EXPECT_EQ(dir, 0);
    EXPECT_EQ(v1, 0.00001);
    // A refused step changes nothing.
    z.seuil = 0;
    z.texteStep = "95";
    dir = v1 = v2 = 5;
    EXPECT_EQ(StatGradientZone(t, dir, v1, v2, 0, 60, 0, 40, z, {}), StatutZone::PasRefuse);
    EXPECT_EQ(dir, 5);
    // 180 counts as 0; 181 and 182 in no box.
    Travail u;
    ChampDeux(u, 180, 182);
    ReglagesZone z5;
    EXPECT_EQ(StatGradientZone(u, dir, v1, v2, 0, 60, 0, 40, z5, {}), StatutZone::Fait);
    EXPECT_NEAR(dir, 0, 1e-9);
    EXPECT_NEAR(v1, 1200.0 * 1200 / 36, 1e-6);
    // No field.
    u.gradient.GradientCalcule = 0;
    EXPECT_EQ(StatGradientZone(u, dir, v1, v2, 0, 60, 0, 40, z5, {}), StatutZone::PasDeChamp);
}

TEST(RoseGradients, WholeImageRoseAxesAndLabels) {
    Travail t;
    ChampDeux(t, 30, 30);
    t.gradient.HistoAngles.fill(0);
    t.gradient.HistoAngles[30] = 2000;
    t.gradient.HistoAngles[180] = 400;  // folded into 0
    t.gradient.HistoAngles[256] = 2000;
    SurfaceTest s;
    EntreesRoseGradient e;
    e.texteStep = "90";
    e.texteK = "1,5";
    e.SeparateurDecimal = '.';
    const ResultatRoseGradient r = RoseGradients(t, e, s, {});
    ASSERT_TRUE(r.dessinee);
    EXPECT_EQ(r.texteK, "1.5");
    EXPECT_EQ(t.gradient.HistoAngles[0], 400);
    EXPECT_EQ(t.gradient.HistoAngles[180], 0);
    // Steps 0 and 90 only (P = 90: offsets -44..45).
    const auto lignes = s.du(PrimitiveTest::Ligne);
    // 360 ring ticks of width 5, then the rose through 0, 90, 180, 270, 360.
    ASSERT_GE(lignes.size(), 365u);
    for (std::size_t i = 0; i < 360; ++i) EXPECT_EQ(lignes[i].epaisseur, 5);
    EXPECT_EQ(lignes[360].epaisseur, 1);
    EXPECT_EQ(lignes[360].x1, lignes[360].x2);  // zero-length first segment
    EXPECT_TRUE(r.labels);
    EXPECT_EQ(r.nbFenetres, 0);  // no grid chosen
    EXPECT_FALSE(r.lblA.empty());
}

TEST(RoseGradients, StepFiveSingleDirection) {
    Travail t;
    ChampDeux(t, 30, 30);
    t.gradient.HistoAngles.fill(0);
    t.gradient.HistoAngles[30] = 2400;
    t.gradient.HistoAngles[256] = 2400;
    SurfaceTest s;
    EntreesRoseGradient e;
    e.positionCFX = 0;  // one window across and down: one window of 2 x 2 cells
    e.positionCFY = 0;
    const ResultatRoseGradient r = RoseGradients(t, e, s, {});
    ASSERT_TRUE(r.dessinee);
    EXPECT_EQ(r.nbFenetres, 1);
    EXPECT_NEAR(r.tenseur.a, 30, 1e-9);
    EXPECT_EQ(r.lblA, "30.0°");
    EXPECT_EQ(r.M, 2400);
    // Line1 along 30 degrees (up is 0, clockwise), radius 255.
    const double pi = 3.14159265358979323846;
    EXPECT_NEAR(r.Line1.x1, 300 + 255 * std::sin(30 * pi / 180), 1e-9);
    EXPECT_NEAR(r.Line1.y1, 300 - 255 * std::cos(30 * pi / 180), 1e-9);
    EXPECT_EQ(r.Line2.couleur, 128 * 256);
    ASSERT_EQ(r.tenseursFenetres.size(), 1u);
    EXPECT_NEAR(r.tenseursFenetres[0].a, 30, 1e-9);
    // Nothing counted: ring and axes only, labels untouched.
    Travail v;
    ChampDeux(v, 30, 30, 10);
    v.gradient.HistoAngles.fill(0);
    SurfaceTest s2;
    const ResultatRoseGradient r2 = RoseGradients(v, e, s2, {});
    EXPECT_TRUE(r2.dessinee);
    EXPECT_FALSE(r2.labels);
    EXPECT_EQ(s2.du(PrimitiveTest::Ligne).size(), 360u);
    EXPECT_EQ(r2.Line1.x1, 300);
    // A refused step draws nothing.
    e.texteStep = "0";
    SurfaceTest s3;
    EXPECT_FALSE(RoseGradients(v, e, s3, {}).dessinee);
    EXPECT_TRUE(s3.traces.empty());
}

TEST(RoseGradients, AnalysisWindows) {
    // Lists "1" to "30": windows of 2 x 2 cells overlapping by one cell.
    EXPECT_EQ(FenetresRose(100, 80, 0, 0).size(), 1u);
    EXPECT_EQ(FenetresRose(100, 80, 1, 1).size(), 4u);
    EXPECT_EQ(FenetresRose(100, 80, 2, 1).size(), 6u);
    EXPECT_EQ(FenetresRose(100, 80, -1, -1).size(), 0u);
    EXPECT_EQ(FenetresRose(100, 80, 2, -1).size(), 0u);
    // Every window lies inside the picture.
    Travail t;
    ChampDeux(t, 10, 10);
    for (auto f : FenetresRose(60, 40, 29, 29)) {
        HistoDirections h;
        HistogrammeFenetre(t, f, 0, h, {});
        EXPECT_GT(h[10], 0);
    }
}

TEST(RoseGradients, LargeSmoothingConstantsGiveFiniteRadii) {
    // The smoothed whole-image rose (blue) of a histogram with two directions:
    // radii are S(j) * 255 / Ms, the common factor of the weights cancelling.
    auto rose = [](const std::string& k) {
        Travail t;
        ChampDeux(t, 30, 30);
        t.gradient.HistoAngles.fill(0);
        t.gradient.HistoAngles[30] = 2000;
        t.gradient.HistoAngles[100] = 500;
        t.gradient.HistoAngles[256] = 2000;
        SurfaceTest s;
        EntreesRoseGradient e;
        e.texteK = k;
        const ResultatRoseGradient r = RoseGradients(t, e, s, {});
        EXPECT_TRUE(r.dessinee) << k;
        EXPECT_TRUE(std::isfinite(r.Ms) && r.Ms > 0) << k;
        std::vector<PrimitiveTest> bleues;
        for (const auto& p : s.du(PrimitiveTest::Ligne))
            if (p.couleur == 255 * 65536) bleues.push_back(p);
        return bleues;
    };
    for (const char* k : {"60", "500", "700", "711", "10000", "1e300"}) {
        const auto l = rose(k);
        ASSERT_EQ(l.size(), 360u) << k;
        double rmax = 0;
        for (const auto& p : l) {
            ASSERT_TRUE(std::isfinite(p.x2) && std::isfinite(p.y2)) << k;
            rmax = std::max(rmax, std::hypot(p.x2 - 300, p.y2 - 300));
        }
        EXPECT_NEAR(rmax, 255, 1e-9) << k;  // the largest value at the full radius
    }
    // Both forms of the weights give the same radii on either side of the switch.
    const auto a = rose("500"), b = rose("500.000001");
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_NEAR(a[i].x2, b[i].x2, 1e-6) << i;
        EXPECT_NEAR(a[i].y2, b[i].y2, 1e-6) << i;
    }
}

// A pixel counts when its strength reaches the threshold, equal included:
// direction 0 at strength 100 on the left, direction 150 at strength 200 on
// the right. Both halves counted give the bisector -15, the right half alone
// -30, neither no pixel.
TEST(StatGradientZone, StrengthEqualToTheThresholdCounts) {
    Travail t;
    ChampDeux(t, 0, 150, 200);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 30; ++x) t.gradient.Gradient(x, y, 2) = 100;
    struct Cas {
        double seuil;
        StatutZone statut;
        double direction;
    } cas[] = {{99, StatutZone::Fait, -15},  {100, StatutZone::Fait, -15}, {101, StatutZone::Fait, -30},
               {200, StatutZone::Fait, -30}, {201, StatutZone::AucunPixel, 0}};
    for (const Cas& c : cas) {
        ReglagesZone z;
        z.seuil = c.seuil;
        double dir = 99, v1 = 99, v2 = 99;
        EXPECT_EQ(StatGradientZone(t, dir, v1, v2, 0, 60, 0, 40, z, {}), c.statut) << "threshold " << c.seuil;
        EXPECT_NEAR(dir, c.direction, 1e-9) << "threshold " << c.seuil;
    }
}
