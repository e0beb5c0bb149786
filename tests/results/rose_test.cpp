#include <gtest/gtest.h>

#include <cmath>

#include "dessin_SurfaceTest.h"
#include "results/FormeCaracteristique.h"
#include "results/LegendeRose.h"
#include "results/ListeDessin.h"
#include "results/Rose.h"
#include "results/SousDirections.h"
#include "shell/Arrondi.h"
#include <algorithm>

namespace {

const double Pi = 4.0 * std::atan(1.0);

// The selection's counts follow C(a) = C0 + A1 cos(2 (a - phi)), sampled every 9 degrees,
// with the same series in the Fourier rows.
struct RoseFixture : ::testing::Test {
    EntreesRose e;
    OptionsRose o;
    SurfaceTest s{500, 400};
    ListesDessin l;
    double C0 = 10, A1 = 3, phi = 30 * Pi / 180;

    void SetUp() override {
        e.PasAngulaire = 9;
        e.NbDirections = 20;
        e.OrdreFourier = 2;
        e.SurfacePhases[8] = 1000;
        e.SurfaceAnalysee = 4000;
        e.LongueurPixel = 0.5;
        Remplit();
        o.Unite = "cm";
        o.LettresPhases = "A B ";
    }
    void Remplit() {
        e.AmplitudesFourier(8, 0) = C0;
        e.AmplitudesFourier(8, 1) = A1;
        e.AnglesFourier(8, 1) = phi;
        for (int a = 0; a < 180; a += e.PasAngulaire)
            e.ComptesSelection[static_cast<std::size_t>(a)] = C0 + A1 * std::cos(2 * (a * Pi / 180 - phi));
    }
    ResultatRose Dessine(int type, int casePage = 0) { return DessineRose(s, l, e, o, type, casePage); }
};

bool ToutFini(const ListeDessin& l) {
    for (std::size_t i = 0; i < l.NbRecords(); ++i)
        if (!std::isfinite(l.X[i]) || !std::isfinite(l.Y[i])) return false;
    return true;
}

}  // namespace

TEST(FormeCaracteristique, ConstantRoseIsRegularPolygonAboutTheCentre) {
    std::array<double, 361> v;
    v.fill(2.0);
    SurfaceTest s;
    ListesDessin l;
    RayonsRoseTable r;
    ASSERT_TRUE(FormeCaracteristique(v.data(), 250, 200, 100, 255, s, l, &r));
    EXPECT_EQ(l.NbElementsListe, 362);
    EXPECT_EQ(l.Listes[0].NbPoints[0], 362);
    double sx = 0, sy = 0;
    for (int a = 0; a < 360; ++a) {
        EXPECT_NEAR(r[a].Rayon, r[0].Rayon, 1e-3 * r[0].Rayon) << a;
        sx += l.Listes[0].X[static_cast<std::size_t>(a)] / 48.0 - 250;
        sy += l.Listes[0].Y[static_cast<std::size_t>(a)] / 48.0 - 200;
    }
    EXPECT_NEAR(sx / 360, 0, 1e-2);
    EXPECT_NEAR(sy / 360, 0, 1e-2);
    // The last two records repeat the first two.
    EXPECT_EQ(l.Listes[0].X[360], l.Listes[0].X[0]);
    EXPECT_EQ(l.Listes[0].Y[361], l.Listes[0].Y[1]);
}

TEST(FormeCaracteristique, ZeroSeriesDrawsNothing) {
    std::array<double, 361> v{};
    SurfaceTest s;
    ListesDessin l;
    EXPECT_TRUE(ContourForme(v.data(), 100).empty());
    EXPECT_FALSE(FormeCaracteristique(v.data(), 250, 200, 100, 255, s, l, nullptr));
    EXPECT_TRUE(s.traces.empty());
    EXPECT_EQ(l.NbElementsListe, 0);
}

TEST(SousDirections, NumberedByScreenAngleWithWrapAndTies) {
    RayonsRoseTable r;
    // Peaks at 0 (across the wrap), 30 and 45; the one at 45 is the third label.
    for (int a = 0; a < 360; ++a) {
        int b = a % 180;
        auto pic = [&](int c, double h) { int d = std::abs(b - c); d = std::min(d, 180 - d); return h * std::exp(-d * d / 8.0); };
        r[a].Rayon = 1 + pic(0, 10) + pic(30, 6) + pic(45, 8);
    }
    EXPECT_EQ(MaximaSousDirections(r), (std::vector<int>{0, 30, 45}));
    EXPECT_EQ(EtiquetteSousDirection(3, 45), "(3) 135\xC2\xB0");
    EXPECT_EQ(EtiquetteSousDirection(1, 100), "(1) 10\xC2\xB0");

    // A maximum halfway between 10 and 11 with equal radii is kept at both.
    RayonsRoseTable t;
    for (int a = 0; a < 360; ++a) {
        double d = std::fabs((a % 180) - 10.5);
        t[a].Rayon = 1 + 5 * std::exp(-d * d / 20.0);
    }
    EXPECT_EQ(MaximaSousDirections(t), (std::vector<int>{10, 11}));

    // No positive radius: nothing retained.
    RayonsRoseTable z;
    for (int a = 0; a < 360; ++a) z[a].Rayon = -1;
    EXPECT_TRUE(MaximaSousDirections(z).empty());
}

TEST_F(RoseFixture, SubDirectionLinesAndLabels) {
    o.SousDirections = true;
    e.OrdreFourier = 4;
    e.AmplitudesFourier(8, 2) = 2;  // secondary maxima
    auto r = Dessine(0);
    ASSERT_FALSE(r.EtiquettesSousDirections.empty());
    auto textes = s.du(PrimitiveTest::Texte);
    int vus = 0;
    for (auto& t : textes)
        if (!t.texte.empty() && t.texte[0] == '(') {
            ++vus;
            EXPECT_EQ(t.y1, 8 + 0.75 * 16 + vus * 16);
        }
    EXPECT_EQ(vus, static_cast<int>(r.EtiquettesSousDirections.size()));
    o.chkLegende = false;
    s.traces.clear();
    Dessine(0);
    for (auto& t : s.du(PrimitiveTest::Texte)) EXPECT_NE(t.texte[0], '(');
}

TEST_F(RoseFixture, SubDirectionsOfAnInterceptRoseThatDipsBelowZero) {
    // 2 + 3 cos 2d + 2 cos 4(d - 20): the main direction 15, a lesser bump
    // at 120 whose radius lies below the mean of the positive radii but
    // above the mean of all radii, the negative ones taken in.
    o.SousDirections = true;
    e.OrdreFourier = 4;
    e.AmplitudesFourier(8, 0) = 2;
    e.AmplitudesFourier(8, 1) = 3;
    e.AnglesFourier(8, 1) = 0;
    e.AmplitudesFourier(8, 2) = 2;
    e.AnglesFourier(8, 2) = 20 * Pi / 180;
    double minimum = 0;
    for (int d = 0; d < 180; ++d) {
        const double v = SerieRose(e.AmplitudesFourier, e.AnglesFourier, 8, d * Pi / 180, e.OrdreFourier, false);
        minimum = std::min(minimum, v);
        if (d % e.PasAngulaire == 0) e.ComptesSelection[static_cast<std::size_t>(d)] = std::max(v, 0.0);
    }
    ASSERT_LT(minimum, -2);
    const ResultatRose r = Dessine(RoseIntercepts);
    ASSERT_TRUE(r.Dessinee);
    EXPECT_EQ(r.EtiquettesSousDirections, std::vector<std::string>{"(1) 15\xC2\xB0"});
}

TEST_F(RoseFixture, NoCountsStopsAndKeepsListOne) {
    l.NouvelEnregistrement(1, 1, 1);
    l.AjouteTexte(1, 1, "ancienne rose");
    l.CopieListe(1);
    e.ComptesSelection.fill(0);
    int fins = 0;
    Progression p;
    p.fin = [&] { ++fins; };
    auto r = DessineRose(s, l, e, o, RoseIntercepts, 0, p);
    EXPECT_FALSE(r.Dessinee);
    EXPECT_FALSE(r.TextesEcrits);
    EXPECT_EQ(fins, 1);
    ASSERT_EQ(l.Listes[1].NbRecords(), 1u);
    EXPECT_EQ(l.Listes[1].Textes.at(0), "ancienne rose");
    EXPECT_EQ(s.traces.size(), 1u);  // cleared, nothing drawn
    EXPECT_EQ(s.traces[0].genre, PrimitiveTest::Efface);
}

TEST_F(RoseFixture, BothAxisValuesZeroStopsWithMessage) {
    l.NouvelEnregistrement(1, 1, 1);
    l.AjouteTexte(1, 1, "ancienne rose");
    l.CopieListe(1);
    e.AmplitudesFourier.clear();
    e.AnglesFourier.clear();
    auto r = Dessine(RoseBordures);  // never stops on the scale for this kind
    EXPECT_TRUE(r.MessageAB0);
    EXPECT_FALSE(r.Dessinee);
    EXPECT_EQ(r.MaxRose, 1.0);
    EXPECT_EQ(l.Listes[1].Textes.at(0), "ancienne rose");
    EXPECT_EQ(l.Listes[1].NbRecords(), 1u);
}

TEST_F(RoseFixture, InterceptRoseRecordsEveryLine) {
    o.FourierVisible = true;
    auto r = Dessine(RoseIntercepts);
    ASSERT_TRUE(r.Dessinee);
    const ListeDessin& l1 = l.Listes[1];
    // The selection's rose is the first figure: 362 points in colour 0.
    ASSERT_GE(l1.NbRecords(), 362u);
    EXPECT_EQ(l1.NbPoints[0], 362);
    EXPECT_EQ(l1.CouleurTrait[0], 255 << 16);
    EXPECT_EQ(l1.X[360], l1.X[0]);
    // MaxRose is the largest count, C0 + A1 at direction 27 or 36: the radius
    // there is close to R = 0.75 * 200.
    EXPECT_NEAR(r.MaxRose, C0 + A1 * std::cos(2 * (27 * Pi / 180 - phi)), 1e-12);
    // Every line drawn has its recording: lines of the rose + the two axes.
    std::size_t lignes = s.du(PrimitiveTest::Ligne).size();
    EXPECT_EQ(lignes, 362u + 2u);
    EXPECT_EQ(l1.NbRecords(), 362u + 4u + 1u);  // + axes + legend text
    EXPECT_EQ(l.TailleFigures[1][0], 500.0f);
    EXPECT_EQ(r.CentreX, 250);
    EXPECT_EQ(r.CentreY, 200);
    EXPECT_TRUE(ToutFini(l1));
}

TEST_F(RoseFixture, LegendAndResultTextOfIntercepts) {
    auto r = Dessine(RoseIntercepts);
    // a = L (C0 + A1), b = L (C0 - A1), R = 13 / 7, angle = 30 + 90.
    EXPECT_EQ(r.LigneLegende, "A B  a=6.5000 cm  b=3.5000 cm  R=1.857 , 120.00\xC2\xB0");
    EXPECT_EQ(r.Text1, "Fichier\tTitre\t cm\tphase\ta\tb\tR\tangle\tang.X\r\n"
                       "\t\t2\tA B \t6.5\t3.5\t" + TexteNombre(13.0 / 7.0) + "\t120\t0\r\n");
    // Printed a quarter line above the origin, recorded one line lower.
    auto legende = s.du(PrimitiveTest::Texte).back();
    EXPECT_EQ(legende.y1, 8 - 0.25 * 16);
    const ListeDessin& l1 = l.Listes[1];
    std::size_t i = l1.NbRecords() - 5;  // the legend, then the two axes
    EXPECT_EQ(l1.CouleurTrait[i], -2);
    EXPECT_EQ(l1.Y[i], 48.0f * static_cast<float>(8 - 4 + 12));

    o.chkXY = true;
    o.TexteXo = "10";
    o.TexteYo = "-90";
    o.Anglais = true;
    r = Dessine(RoseIntercepts);
    EXPECT_NEAR(r.AngleX, 70.0, 1e-9);  // 10 + 180 - 120
    EXPECT_NE(r.LigneLegende.find(" , angle X: 70.00\xC2\xB0"), std::string::npos);
    EXPECT_EQ(r.Text1.substr(0, 11), "File\tTitle\t");

    o.chkLegende = false;
    s.traces.clear();
    r = Dessine(RoseIntercepts);
    EXPECT_TRUE(s.du(PrimitiveTest::Texte).empty());
    EXPECT_FALSE(r.Text1.empty());
}

// Every kind's legend at 0.01 cm per pixel: the series is 120 along its
// first-harmonic direction (30°) and 80 across it, over 1000 pixels of phase
// in 4000 analysed. Lengths grow with the pixel, densities shrink with it.
TEST_F(RoseFixture, LegendOfEveryKindAtAFineScale) {
    C0 = 100;
    A1 = 20;
    Remplit();
    e.LongueurPixel = 0.01;
    const double L = 0.01, S = 1000, SA = 4000, vd = 120, vp = 80;
    auto f = [](double v, const char* motif) { return FormatNombre(v, motif, '.'); };
    const std::string fin = "  R=1.500 , 120.00\xC2\xB0";
    struct Cas {
        int type;
        std::string legende;
    } cas[] = {
        {RoseIntercepts, "A B  a=" + f(L * vd, "0.0000") + " cm  b=" + f(L * vp, "0.0000") + " cm" + fin},
        {RoseTraversees, "A B  a=" + f(L * 4 / Pi * S / vp, "0.0000") + " cm  b=" + f(L * 4 / Pi * S / vd, "0.0000") +
                             " cm" + fin},
        {RoseBordures, "A B  Nla=" + f(vp / SA / L, "0.000") + " cm-\xC2\xB9 Nlb=" + f(vd / SA / L, "0.000") +
                           " cm-\xC2\xB9" + fin},
        {RoseForme, "A B " + fin},
    };
    for (const Cas& k : cas) EXPECT_EQ(Dessine(k.type).LigneLegende, k.legende) << k.type;
    // The numbers themselves, written out once.
    EXPECT_EQ(cas[0].legende, "A B  a=1.2000 cm  b=0.8000 cm" + fin);
    EXPECT_EQ(cas[1].legende, "A B  a=0.1592 cm  b=0.1061 cm" + fin);
    EXPECT_EQ(cas[2].legende, "A B  Nla=2.000 cm-\xC2\xB9 Nlb=3.000 cm-\xC2\xB9" + fin);
}

TEST(LegendeRose, AnglesFoldAndDegenerateRatioShowsNa) {
    EntreesRose e;
    e.OrdreFourier = 2;
    e.AmplitudesFourier(8, 0) = 5;
    e.AmplitudesFourier(8, 1) = 5;  // the value across is 0
    e.AnglesFourier(8, 1) = -Pi / 2 - 0.5 * Pi / 180;
    auto v = CalculeValeursLegende(e, RoseIntercepts, false, 0, "+90");
    EXPECT_NEAR(v.AngleRose, 179.5, 1e-9);
    EXPECT_FALSE(v.RapportDefini);
    EXPECT_NE(LigneLegende(v, RoseIntercepts, "", "cm", false, '.').find("R=n/a"), std::string::npos);
    EXPECT_NE(LigneResultat(v, RoseIntercepts, "f", "t", 2, "A ", '.').find("\tn/a\t"), std::string::npos);
    e.AnglesFourier(8, 1) = Pi / 2;
    EXPECT_NEAR(CalculeValeursLegende(e, RoseIntercepts, false, 0, "+90").AngleRose, 180.0, 1e-9);
    // Boundary directions with no analysed area: the densities are not defined.
    e.AmplitudesFourier(8, 1) = 2;
    v = CalculeValeursLegende(e, RoseBordures, false, 0, "+90");
    EXPECT_FALSE(v.PremiereDefinie);
    EXPECT_EQ(LigneLegende(v, RoseBordures, "", "cm", false, ',').substr(0, 10), " Nla=n/a c");
    // Kind 2 and 3 give a header and no data line.
    EXPECT_EQ(LigneResultat(v, RoseBordures, "f", "t", 2, "A ", '.'), "");
    EXPECT_EQ(EnteteResultat(RoseBordures, "cm"), "\t cm-\xC2\xB9\tphase\tNla\tNlb\tR\tangle\tang.X\r\n");
}

TEST_F(RoseFixture, SeriesBelowZeroStaysInsideItsCellAndShowsNoValue) {
    // A truncated series of a strongly anisotropic count falls below 0 across
    // its long axis (C0 - A1 = -5) while every count is positive.
    C0 = 10;
    A1 = 15;
    Remplit();
    for (int a = 0; a < 180; a += e.PasAngulaire)
        e.ComptesSelection[static_cast<std::size_t>(a)] = std::max(1.0, C0 + A1 * std::cos(2 * (a * Pi / 180 - phi)));
    struct Case { int page; double x0, y0, x1, y1; };
    const Case cases[] = {{0, 0, 0, 500, 400}, {3, 0, 400 / 3.0, 250, 800 / 3.0}, {14, 250, 400 / 3.0, 500, 800 / 3.0}};
    for (const Case& c : cases)
        for (int type : {RoseIntercepts, RoseTraversees, RoseBordures, RoseForme}) {
            s.traces.clear();
            ResultatRose r = Dessine(type, c.page);
            ASSERT_TRUE(r.Dessinee) << c.page << " " << type;
            for (const PrimitiveTest& p : s.du(PrimitiveTest::Ligne))
                for (auto [x, y] : {std::pair{p.x1, p.y1}, std::pair{p.x2, p.y2}}) {
                    EXPECT_TRUE(x >= c.x0 - 1e-3 && x <= c.x1 + 1e-3 && y >= c.y0 - 1e-3 && y <= c.y1 + 1e-3)
                        << "cell " << c.page << " kind " << type << ": " << x << ", " << y;
                }
            EXPECT_TRUE(ToutFini(l.Listes[ListeRose]));
            if (type >= RoseBordures) continue;
            // The value across the long axis and the ratio are not measured.
            EXPECT_FALSE(r.RapportDefini);
            EXPECT_NE(r.LigneLegende.find("R=n/a"), std::string::npos) << r.LigneLegende;
            EXPECT_NE(r.LigneLegende.find(type == RoseIntercepts ? "b=n/a" : "a=n/a"), std::string::npos)
                << r.LigneLegende;
        }
}

TEST_F(RoseFixture, TraverseLegendMatchesInterceptDirectionAndRatio) {
    auto r0 = Dessine(RoseIntercepts);
    auto r1 = Dessine(RoseTraversees);
    EXPECT_DOUBLE_EQ(r1.AngleRose, r0.AngleRose);
    EXPECT_NEAR(r1.RapportAxes, r0.RapportAxes, 1e-12);
    // a = L 4/pi S / (C0 - A1), the long axis of the traverses lies across the intercept maximum.
    EXPECT_NEAR(r1.PremiereValeur, 0.5 * 4 / Pi * 1000 / 7.0, 1e-9);
}

TEST_F(RoseFixture, AsciiTableStartsWithTitleAndDirectionNinety) {
    o.RosesAscii = true;
    auto r = Dessine(RoseIntercepts);
    ASSERT_TRUE(r.TextesEcrits);
    const std::string debut = "Rose des intercepts\r\n0\t";
    ASSERT_EQ(r.Text2.substr(0, debut.size()), debut);
    float v90 = static_cast<float>(C0 + A1 * std::cos(2 * (Pi / 2 - phi)));
    std::string ligne0 = r.Text2.substr(debut.size(), r.Text2.find("\r\n", debut.size()) - debut.size());
    EXPECT_EQ(ligne0, TexteNombreSimple(v90, '.'));
    int lignes = 0;
    for (std::size_t p = 0; (p = r.Text2.find("\r\n", p)) != std::string::npos; p += 2) ++lignes;
    EXPECT_EQ(lignes, 361);

    o.RosesAscii = false;
    EXPECT_EQ(Dessine(RoseIntercepts).Text2, "[Right click : Roses >ASCII button] not ckecked");
    EXPECT_EQ(TexteNombreSimple(0.1f, ','), "0,1");
    EXPECT_EQ(TexteNombreSimple(1234567.8f, '.'), "1234568");
}

TEST_F(RoseFixture, StepNineGivesFortyTwoEnvelopePoints) {
    o.FourierVisible = false;
    o.chkComptes = true;
    o.ComptesEnRayons = false;
    o.chkSigma = true;
    e.EcartSelection.fill(1.0);
    auto r = Dessine(RoseIntercepts);
    ASSERT_TRUE(r.Dessinee);
    const ListeDessin& l1 = l.Listes[1];
    ASSERT_EQ(l1.NbRecords(), 3u * 42u);
    EXPECT_EQ(l1.NbPoints[0], 42);
    EXPECT_EQ(l1.CouleurTrait[0], 230 + 256 * 180 + 65536 * 230);  // recorded colour of the counts
    EXPECT_EQ(l1.CouleurTrait[42], 200 + 256 * 200 + 65536 * 200);
    EXPECT_EQ(l1.CouleurTrait[84], 200 + 256 * 200 + 65536 * 200);
    EXPECT_EQ(l1.X[41], l1.X[1]);  // the last edge repeats the first
    auto lignes = s.du(PrimitiveTest::Ligne);
    EXPECT_EQ(lignes[0].couleur, 128 + 256 * 128 + 65536 * 128);  // shown grey

    // In a page cell the envelopes appear without the counts.
    r = Dessine(RoseIntercepts, 3);
    EXPECT_EQ(l.Listes[1].NbRecords(), 2u * 42u);
    // Unchecked counts: neither counts nor envelopes.
    o.chkComptes = false;
    s.traces.clear();
    Dessine(RoseIntercepts);
    EXPECT_TRUE(s.du(PrimitiveTest::Ligne).empty());
}

TEST_F(RoseFixture, TraverseEnvelopeSkipsDirectionsWithoutValue) {
    o.FourierVisible = false;
    o.chkComptes = true;
    o.ComptesEnRayons = true;
    o.chkSigma = true;
    e.EcartSelection.fill(1.0);
    e.EcartSelection[18] = e.ComptesSelection[18];  // C - E = 0 at direction 18
    auto r = Dessine(RoseTraversees);
    ASSERT_TRUE(r.Dessinee);
    const ListeDessin& l1 = l.Listes[1];
    EXPECT_TRUE(ToutFini(l1));
    // 42 spokes of 2 records, the upper envelope whole, the lower one cut at
    // direction 18 (points 2 and, after the turn, 22) into runs.
    std::size_t debut = 84 + 42;
    ASSERT_GT(l1.NbRecords(), debut);
    EXPECT_EQ(l1.NbPoints[debut], 2);     // a = 0, 9
    EXPECT_EQ(l1.NbPoints[debut + 2], 19);  // a = 27 .. 189
    EXPECT_EQ(l1.NbPoints[debut + 21], 19); // a = 207 .. 369
    EXPECT_EQ(l1.NbRecords(), debut + 40u);
}

TEST_F(RoseFixture, BoundaryRoseDrawsFullCurveUnlessPositiveOnly) {
    e.OrdreFourier = 2;
    auto r = Dessine(RoseBordures);
    ASSERT_TRUE(r.Dessinee);
    EXPECT_EQ(s.du(PrimitiveTest::Ligne).size(), 2u * 362u);  // no axes without Check3
    EXPECT_EQ(l.Listes[1].CouleurTrait[0], 230 + 256 * 180 + 65536 * 230);
    o.PositifSeul = true;
    o.AxesBordures = true;
    s.traces.clear();
    Dessine(RoseBordures);
    EXPECT_EQ(s.du(PrimitiveTest::Ligne).size(), 362u + 2u);
}

TEST_F(RoseFixture, CharacteristicShapeAndPhaseSubPopulations) {
    e.NbFaces = 2;
    e.DernierePhase = 1;
    for (int p = 0; p < 2; ++p) {
        e.AmplitudesFourier(p, 0) = 5;
        e.AmplitudesFourier(p, 1) = 1;
        e.SurfacePhases[static_cast<std::size_t>(p)] = 500;
    }
    o.RosesAscii = true;
    auto r = Dessine(RoseForme);
    ASSERT_TRUE(r.Dessinee);
    // Two phase shapes with their axes, then the selection: 3 columns.
    auto lignes = s.du(PrimitiveTest::Ligne);
    EXPECT_EQ(lignes.size(), 3u * 362u + 3u * 2u);
    EXPECT_EQ(lignes[0].couleur, 150 + 256 * 200 + 65536 * 255);
    std::string l0 = r.Text2.substr(r.Text2.find("\r\n") + 2);
    l0 = l0.substr(0, l0.find("\r\n"));
    EXPECT_EQ(std::count(l0.begin(), l0.end(), '\t'), 3);
    EXPECT_EQ(r.LigneLegende.substr(0, 7), "A B   R");
}

TEST_F(RoseFixture, PrinterCellIsThickerWithGreysAndTitle) {
    o.EpaisseurLigne = 2;
    o.NoirEtBlanc = true;
    auto r = Dessine(RoseIntercepts, 14);
    ASSERT_TRUE(r.Dessinee);
    auto lignes = s.du(PrimitiveTest::Ligne);
    EXPECT_EQ(lignes[0].epaisseur, 6);
    EXPECT_EQ(lignes[0].couleur, 0);  // grey set: black rose
    // Middle-right cell: centre (375, 200), radius 0.55 * min(125, 66.67).
    const ListeDessin& l1 = l.Listes[1];
    double r0 = 0.55 * (400.0 / 6);
    double x0 = 375 + r0 * (C0 + A1 * std::cos(2 * (Pi / 2 - phi))) / r.MaxRose;
    EXPECT_NEAR(l1.X[0] / 48.0, x0, 1e-3);
    EXPECT_NEAR(l1.Y[0] / 48.0, 400.0 / 3 + 400.0 / 6, 1e-3);
    auto textes = s.du(PrimitiveTest::Texte);
    ASSERT_FALSE(textes.empty());
    EXPECT_EQ(textes[0].texte, "Rose des intercepts");
    EXPECT_NEAR(textes[0].y1, 400.0 / 3 + 20 - 2.25 * 16, 1e-3);
    EXPECT_EQ(r.LigneLegende.substr(0, 3), " a=");  // no phase letters in a page cell
    EXPECT_FALSE(r.TextesEcrits);
    // The rose window always shows colours.
    Dessine(RoseIntercepts, 0);
    EXPECT_EQ(l.Listes[1].CouleurTrait[0], 255 << 16);
}

TEST_F(RoseFixture, ReferenceAxesAndCorrectedXo) {
    o.chkXY = true;
    o.TexteXo = "12,5";
    auto r = Dessine(RoseIntercepts);
    EXPECT_EQ(r.TexteXo, "12.5");
    const ListeDessin& l1 = l.Listes[1];
    std::size_t n = l1.NbRecords();
    // ... symbol (19), dotted X axis (2), Y half-axis (2).
    auto demiY = [&](const ListeDessin& li) {
        std::size_t m = li.NbRecords();
        return std::array<double, 2>{li.X[m - 1] / 48.0 - 250, li.Y[m - 1] / 48.0 - 200};
    };
    EXPECT_EQ(l1.NbPoints[n - 23], 19);
    auto plus = demiY(l1);
    o.TexteYo = "-90";
    Dessine(RoseIntercepts);
    auto moins = demiY(l.Listes[1]);
    EXPECT_NEAR(plus[0], -moins[0], 1e-3);
    EXPECT_NEAR(plus[1], -moins[1], 1e-3);
    auto pointilles = 0;
    for (auto& p : s.du(PrimitiveTest::Ligne)) pointilles += p.style == 2;
    EXPECT_GT(pointilles, 0);
    EXPECT_EQ(s.LitEpaisseurTrait(), 1);

    o.TexteXo = "abc";
    EXPECT_EQ(Dessine(RoseIntercepts).TexteXo, "0");
}

TEST_F(RoseFixture, ScaleBarStopsAtTheWidth) {
    o.TexteEchelle = "0,1";
    o.SeparateurDecimal = ',';
    o.SeparateurEtranger = '.';
    Dessine(RoseIntercepts);
    auto rect = s.du(PrimitiveTest::Rectangle).at(0);
    double u = 2 * 150 / (C0 + A1 * std::cos(2 * (27 * Pi / 180 - phi)));
    EXPECT_NEAR(rect.x2, 5 + 0.1 * u / 0.5, 1e-9);
    EXPECT_EQ(rect.y1, 400 - 18);
    EXPECT_EQ(s.du(PrimitiveTest::Texte).back().texte, "0,1 cm");
    EXPECT_EQ(l.Listes[1].NbPoints[l.Listes[1].NbRecords() - 6], 5);
    o.TexteEchelle = "1000";
    s.traces.clear();
    Dessine(RoseIntercepts);
    EXPECT_EQ(s.du(PrimitiveTest::Rectangle).at(0).x2, 500);
}

TEST_F(RoseFixture, WindowRosesAreCutAtFourRadii) {
    e.NbFaces = 4;
    e.NbFenetres = 4;
    e.NbFenetresUtiles = 4;
    e.AmplitudesFenetres.redim(4, HarmoniquesRose);
    e.AnglesFenetres.redim(4, HarmoniquesRose);
    e.SurfacePhasesFenetres.assign(4, 100);
    e.AmplitudesFenetres(1, 0) = 200;  // much larger than the selection
    e.AmplitudesFenetres(2, 0) = 0;    // skipped
    o.CFX = 2;
    o.CFY = 2;
    o.RosesAscii = true;
    auto r = Dessine(RoseIntercepts);
    ASSERT_TRUE(r.Dessinee);
    const ListeDessin& l1 = l.Listes[1];
    for (std::size_t i = 0; i < 362; ++i) {
        EXPECT_GE(l1.X[i], 0.0f);
        EXPECT_LE(l1.X[i], 48.0f * 600.0f);
    }
    std::string l0 = r.Text2.substr(r.Text2.find("\r\n") + 2);
    l0 = l0.substr(0, l0.find("\r\n"));
    EXPECT_EQ(l0, "0\t" + TexteNombreSimple(200 * 9 / 4.0f, '.') + "\t" +
                      TexteNombreSimple(static_cast<float>(C0 + A1 * std::cos(2 * (Pi / 2 - phi))), '.'));
}

TEST(LectureRose, DirectionAndValueUnderTheMouse) {
    EntreesRose e;
    e.OrdreFourier = 2;
    e.AmplitudesFourier(8, 0) = 10;
    e.AmplitudesFourier(8, 1) = 2;
    e.SurfacePhases[8] = 100;
    e.LongueurPixel = 1;
    auto d = LectureRose(300, 200, 250, 200, e, RoseIntercepts, "cm", '.');
    EXPECT_EQ(d.Direction, "90\xC2\xB0");
    EXPECT_EQ(d.Valeur, "8.000 cm");
    // On the vertical through the centre: direction 0, no division by zero.
    d = LectureRose(250, 100, 250, 200, e, RoseIntercepts, "cm", '.');
    EXPECT_EQ(d.Direction, "0\xC2\xB0");
    EXPECT_EQ(d.Valeur, "12.000 cm");
    d = LectureRose(250, 200, 250, 200, e, RoseTraversees, "cm", '.');
    EXPECT_EQ(d.Direction, "0\xC2\xB0");
    // Near the vertical: rounded to 180, read at 0.
    d = LectureRose(250.001, 300, 250, 200, e, RoseIntercepts, "cm", '.');
    EXPECT_EQ(d.Direction, "180\xC2\xB0");
    EXPECT_EQ(d.Valeur, "12.000 cm");
    // A series value of 0 or below measures no length there.
    for (double c0 : {2.0, 1.0}) {  // series 0, then -1 at direction 90
        e.AmplitudesFourier(8, 0) = c0;
        for (int type : {RoseIntercepts, RoseTraversees})
            EXPECT_EQ(LectureRose(300, 200, 250, 200, e, type, "cm", '.').Valeur, "n/a") << c0 << " " << type;
    }
    EXPECT_EQ(LectureRose(300, 200, 250, 200, e, RoseBordures, "cm", '.').Valeur, "");
}

// The traverse rose read under the mouse: the mean traverse S / v of the
// direction, times 4/pi, in the unit.
TEST(LectureRose, TraverseValueUnderTheMouse) {
    EntreesRose e;
    e.OrdreFourier = 2;
    e.AmplitudesFourier(8, 0) = 10;
    e.AmplitudesFourier(8, 1) = 2;  // 8 at 90°, 12 at 0°
    e.SurfacePhases[8] = 100;
    const struct {
        double L, x, y;
        const char* valeur;
    } cas[] = {
        {1, 300, 200, "15.915 cm"},    // 100 / 8 x 4/pi = 15.9155
        {1, 250, 100, "10.610 cm"},    // 100 / 12 x 4/pi = 10.6103
        {0.5, 300, 200, "7.958 cm"},   // 7.9577
        {0.5, 250, 100, "5.305 cm"},   // 5.3052
    };
    for (const auto& k : cas) {
        e.LongueurPixel = k.L;
        EXPECT_EQ(LectureRose(k.x, k.y, 250, 200, e, RoseTraversees, "cm", '.').Valeur, k.valeur) << k.L << " " << k.y;
    }
}

// Across the long axis of the traverse rose the read-out is the legend's a.
TEST_F(RoseFixture, TraverseReadOutAcrossTheAxisIsTheLegendsA) {
    const ResultatRose r = Dessine(RoseTraversees);
    ASSERT_TRUE(r.Dessinee);
    // Direction 120° (30° + 90°): the mouse 30° below the horizontal through the centre.
    const double dx = 100, dy = 100 * std::tan(30 * Pi / 180);
    const LectureSouris l = LectureRose(250 + dx, 200 + dy, 250, 200, e, RoseTraversees, "cm", '.');
    EXPECT_EQ(l.Direction, "120\xC2\xB0");
    EXPECT_EQ(l.Valeur, FormatNombre(r.PremiereValeur, "0.000") + " cm");
    EXPECT_EQ(l.Valeur, FormatNombre(0.5 * 4 / Pi * 1000 / 7, "0.000") + " cm");  // 90.946
}
