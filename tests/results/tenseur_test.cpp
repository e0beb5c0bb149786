// Inertia tensor of the rose of traverses: the tensor of one sub-population,
// the rows of EllipsesTenseur, the figure recorded as drawing list 2, its
// texts, and the read-out under the mouse.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "dessin_SurfaceTest.h"
#include "results/Tenseur.h"

namespace {

const double Pi = 4.0 * std::atan(1.0);
constexpr std::int32_t Rvb(int r, int g, int b) { return r + 256 * g + 65536 * b; }

// Counts of one sub-population by direction, stride 1.
std::array<double, 180> Comptes(int pas, std::initializer_list<double> valeurs) {
    std::array<double, 180> c{};
    int a = 0;
    for (double v : valeurs) {
        c[static_cast<std::size_t>(a)] = v;
        a += pas;
    }
    return c;
}

TEST(TenseurRoseTraversees, WorkedExampleOfFourDirections) {
    auto c = Comptes(45, {10, 10, 5, 10});
    EllipseTenseur el = TenseurRoseTraversees(100, c.data(), 1, 45, 1.0, {}, false);
    EXPECT_FALSE(el.Isotrope);
    EXPECT_DOUBLE_EQ(el.Lm, 12.5);
    EXPECT_NEAR(el.Sxx, 50, 1e-12);
    EXPECT_NEAR(el.Syy, 125, 1e-12);
    EXPECT_NEAR(el.Sxy, 0, 1e-12);
    EXPECT_NEAR(el.AngleDeg, 90, 1e-9);
    EXPECT_NEAR(el.a, 19.88, 0.005);
    EXPECT_NEAR(el.b, 7.95, 0.005);
    EXPECT_NEAR(el.RapportAxes, 2.5, 1e-9);
    EXPECT_NEAR(el.aPrime, 20.98, 0.005);
    EXPECT_NEAR(el.bPrime, 8.39, 0.005);
    EXPECT_NEAR(el.A, 26.71, 0.005);
    EXPECT_NEAR(el.B, 10.68, 0.005);

    // The scale multiplies both axes.
    EllipseTenseur mm = TenseurRoseTraversees(100, c.data(), 1, 45, 0.25, {}, false);
    EXPECT_DOUBLE_EQ(mm.A, el.A * 0.25);
    EXPECT_DOUBLE_EQ(mm.B, el.B * 0.25);
}

TEST(TenseurRoseTraversees, IdealEllipsesGiveTheirRatioAndDirection) {
    // Counts proportional to the width of aligned ellipses across each direction.
    for (double R : {1.5, 2.0, 3.0})
        for (double psi : {0.0, 30.0, 90.0, 150.0}) {
            std::array<double, 180> c{};
            for (int a = 0; a < 180; a += 5) {
                const double d = (a - psi) * Pi / 180;
                c[static_cast<std::size_t>(a)] = 2 * std::sqrt(R * R * std::sin(d) * std::sin(d) + std::cos(d) * std::cos(d));
            }
            EllipseTenseur el = TenseurRoseTraversees(10, c.data(), 1, 5, 1, {}, false);
            EXPECT_NEAR(el.RapportAxes, R, 1e-9 * R) << R << " " << psi;
            // 0 may come out as 180 (a tiny negative angle plus 180): the same direction.
            EXPECT_NEAR(std::fmod(el.AngleDeg, 180.0), psi, 1e-6) << R << " " << psi;
        }
}

TEST(TenseurRoseTraversees, DirectionWithoutCountRepeatsTheLastTraverse) {
    // Within one sub-population a direction without count takes the traverse
    // length of the direction before it; before the first count it is 0 (the
    // direction is not skipped).
    auto c = Comptes(45, {0, 10, 5, 10});
    EXPECT_DOUBLE_EQ(TenseurRoseTraversees(100, c.data(), 1, 45, 1, {}, false).Lm, (0 + 10 + 20 + 10) * 45 / 180.0);
    auto g = Comptes(45, {10, 0, 5, 10});  // 45 takes 10
    EXPECT_DOUBLE_EQ(TenseurRoseTraversees(100, g.data(), 1, 45, 1, {}, false).Lm, 12.5);
}

TEST(TenseurRoseTraversees, IsotropicAndDegenerateRoses) {
    // A sub-population whose moments all vanish: a random direction in [1, 181), no axes.
    std::array<double, 180> zero{};
    EllipseTenseur el = TenseurRoseTraversees(50, zero.data(), 1, 10, 1, [] { return 0.5; }, false);
    EXPECT_TRUE(el.Isotrope);
    EXPECT_DOUBLE_EQ(el.AngleDeg, 91);
    EXPECT_EQ(el.A, 0);
    EXPECT_EQ(el.B, 0);
    EXPECT_DOUBLE_EQ(TenseurRoseTraversees(50, zero.data(), 1, 10, 1, [] { return 0.999; }, false).AngleDeg,
                     0.999 * 180 + 1);

    // Sxx = Syy with Sxy != 0: the divisor 0.00001 sends the direction to about 45 degrees.
    auto c = Comptes(45, {10, 5, 10, 10});  // L = 10, 20, 10, 10: Sxx = Syy = 75, Sxy = 75
    EllipseTenseur d = TenseurRoseTraversees(100, c.data(), 1, 45, 1, {}, false);
    EXPECT_NEAR(d.Sxx - d.Syy, 0, 1e-12);
    EXPECT_NEAR(d.AngleDeg, 45, 1e-3);
    EXPECT_GT(d.RapportAxes, 1);
}

// Two counted phases with ideal counts of aligned ellipses.
struct TenseurFixture : ::testing::Test {
    std::unique_ptr<TablesComptage> comptes = std::make_unique<TablesComptage>();
    std::unique_ptr<ResultatsFourier> fenetres = std::make_unique<ResultatsFourier>();
    std::unique_ptr<ResultatsTenseur> t = std::make_unique<ResultatsTenseur>();
    EntreeFourier e;
    OptionsTenseur o;
    ListesDessin l;
    SurfaceTest s{500, 400};

    void SetUp() override {
        e.PasAngulaire = 45;
        e.DernierePhase = 1;
        e.DernierePhaseComptee = 1;
        e.SlotCoche = {true, true};
        e.SlotActif = {true, true};
        e.NbFenetres = 1;
        e.NbFenetresUtiles = 1;
        e.Unite = "mm";
        e.LongueurPixel = 1;
        e.Aleatoire = [] { return 0.5; };
        Phase(0, 100, {10, 10, 5, 10});
        Phase(1, 300, {20, 30, 40, 30});
        o.FichierSPO = "essai.itc";
        o.Titre = "granite";
    }
    void Phase(int k, int S, std::initializer_list<double> c) {
        comptes->SurfacePhases(k) = S;
        auto v = Comptes(e.PasAngulaire, c);
        for (int a = 0; a < 180; ++a) comptes->ComptesIntercepts(k, a) = v[static_cast<std::size_t>(a)];
    }
    ResultatTenseur Lance(int NbFaces) {
        return CalculeTenseurTraversees(s, l, *comptes, e, NbFaces, *fenetres, *t, o);
    }
    int Lignes(std::int32_t couleur) const {
        int n = 0;
        for (auto& p : s.du(PrimitiveTest::Ligne)) n += p.couleur == couleur;
        return n;
    }
};

TEST_F(TenseurFixture, RowsFollowTheNumberOfExportRows) {
    // One export row: the selection only.
    ResultatTenseur r = Lance(1);
    ASSERT_TRUE(r.Dessinee);
    EXPECT_EQ(comptes->SurfacePhases(SlotSelection), 400);
    EXPECT_EQ(comptes->ComptesIntercepts(SlotSelection, 90), 45);
    EXPECT_DOUBLE_EQ(t->EllipsesTenseur(1, 1), r.Selection.AngleDeg);
    EXPECT_DOUBLE_EQ(t->EllipsesTenseur(1, 2), r.Selection.A);
    EXPECT_DOUBLE_EQ(t->EllipsesTenseur(1, 3), r.Selection.B);
    EXPECT_EQ(t->EllipsesTenseur(1, 4), 400);
    EXPECT_EQ(t->EllipsesTenseur(2, 4), 0);
    EXPECT_EQ(t->EllipsesTenseur(1, 5), 0);

    // Two rows, one window: each phase, checked or not; the selection is drawn, not stored.
    e.SlotCoche = {false, true};
    s.traces.clear();
    r = Lance(2);
    ASSERT_TRUE(r.Dessinee);
    EXPECT_EQ(r.SurfaceSelection, 300);
    EXPECT_NEAR(t->EllipsesTenseur(1, 1), 90, 1e-9);
    EXPECT_NEAR(t->EllipsesTenseur(1, 2), 26.71, 0.005);
    EXPECT_NEAR(t->EllipsesTenseur(1, 3), 10.68, 0.005);
    EXPECT_EQ(t->EllipsesTenseur(1, 4), 100);
    EXPECT_EQ(t->EllipsesTenseur(2, 4), 300);
    EXPECT_GT(t->EllipsesTenseur(2, 2), 0);
    for (int c = 1; c <= 6; ++c) EXPECT_EQ(t->EllipsesTenseur(3, c), 0) << c;
    // Three ellipses (two phases and the selection), each with its two axes.
    EXPECT_EQ(Lignes(Rvb(128, 255, 128)), 2 * 182);
    EXPECT_EQ(Lignes(Rvb(0, 190, 0)), 182);
    EXPECT_EQ(Lignes(Rvb(255, 200, 100)), 2);
    EXPECT_EQ(Lignes(Rvb(255, 0, 0)), 1);

    // A phase with no pixel: its row is 0 and nothing is drawn for it.
    comptes->SurfacePhases(0) = 0;
    s.traces.clear();
    Lance(2);
    for (int c = 1; c <= 4; ++c) EXPECT_EQ(t->EllipsesTenseur(1, c), 0) << c;
    EXPECT_EQ(Lignes(Rvb(128, 255, 128)), 182);

    // No export row: nothing stored, the selection still drawn.
    r = Lance(0);
    EXPECT_TRUE(r.Dessinee);
    EXPECT_EQ(t->EllipsesTenseur(1, 4), 0);
    EXPECT_EQ(t->EllipsesTenseur(2, 4), 0);
}

// The areas of the checked phases, as a work file may give them (any 32-bit
// value), summed past the 32-bit range: the selection's area stays at the
// largest value and the figure is drawn from it, as from an area just below.
TEST_F(TenseurFixture, SelectionAreaPastThe32BitRangeStaysAtTheLargestValue) {
    for (const std::int32_t b : {INT32_MAX - 1, 1, INT32_MAX}) {
        comptes->SurfacePhases(0) = INT32_MAX - 1 == b ? 1 : INT32_MAX;
        comptes->SurfacePhases(1) = b;
        s.traces.clear();
        const ResultatTenseur r = Lance(1);
        EXPECT_TRUE(r.Dessinee) << b;
        EXPECT_FALSE(r.SelectionVide) << b;
        EXPECT_EQ(comptes->SurfacePhases(SlotSelection), INT32_MAX) << b;
        EXPECT_EQ(r.SurfaceSelection, INT32_MAX) << b;
        EXPECT_EQ(t->EllipsesTenseur(1, 4), INT32_MAX) << b;
        EXPECT_GT(r.Selection.A, 0) << b;
        EXPECT_TRUE(std::isfinite(r.Selection.A) && std::isfinite(r.Selection.B)) << b;
    }
}

TEST_F(TenseurFixture, EachSubPopulationDependsOnItsOwnCountsOnly) {
    // A sub-population without count at direction 0 after one that ends with a
    // count: its ellipse is the one it has alone, whatever came before it.
    const auto seule = [](double S, const double* C, std::int64_t pas) {
        return TenseurRoseTraversees(S, C, pas, 45, 1, [] { return 0.5; }, false);
    };
    // Per phase: phase 1 has no count at 0.
    Phase(1, 300, {0, 30, 40, 30});
    ASSERT_TRUE(Lance(2).Dessinee);
    EllipseTenseur p1 = seule(300, comptes->ComptesIntercepts.data() + 1, comptes->ComptesIntercepts.n0());
    EXPECT_DOUBLE_EQ(t->EllipsesTenseur(2, 1), p1.AngleDeg);
    EXPECT_DOUBLE_EQ(t->EllipsesTenseur(2, 2), p1.A);
    EXPECT_DOUBLE_EQ(t->EllipsesTenseur(2, 3), p1.B);

    // Per window: a 3 x 2 grid of cellules, two windows; the second has no count at 0.
    e.CFX = 2;
    e.CFY = 1;
    e.NbFenetres = 2;
    e.NbFenetresUtiles = 2;
    e.SlotCoche = {true, false};
    const auto cellule = [&](int n, int S, std::initializer_list<double> c) {
        const int rang = RangCellule(0, n);
        comptes->SurfacePhases(rang) = S;
        auto v = Comptes(45, c);
        for (int a = 0; a < 180; ++a) comptes->ComptesIntercepts(rang, a) = v[static_cast<std::size_t>(a)];
    };
    cellule(0, 100, {10, 10, 5, 10});  // window 0 only
    cellule(2, 200, {0, 20, 10, 40});  // window 1 only
    ASSERT_TRUE(Lance(2).Dessinee);
    ASSERT_EQ(fenetres->SurfacePhasesFenetres[1], 200);
    EllipseTenseur w1 = seule(200, fenetres->ComptesFenetres.data() + 1, fenetres->ComptesFenetres.n0());
    EXPECT_DOUBLE_EQ(w1.Lm, (0 + 10 + 20 + 5) * 45 / 180.0);
    EXPECT_DOUBLE_EQ(t->EllipsesTenseur(2, 1), w1.AngleDeg);
    EXPECT_DOUBLE_EQ(t->EllipsesTenseur(2, 2), w1.A);
    EXPECT_DOUBLE_EQ(t->EllipsesTenseur(2, 3), w1.B);
    EXPECT_EQ(t->EllipsesTenseur(2, 4), 200);
}

TEST_F(TenseurFixture, FigureRecordedAsListTwo) {
    ResultatTenseur r = Lance(1);
    ASSERT_TRUE(r.Dessinee);
    EXPECT_EQ(r.CentreX, 250);
    EXPECT_EQ(r.CentreY, 200);
    EXPECT_EQ(r.RayonRose, 150);
    EXPECT_DOUBLE_EQ(r.MaxRose, 400.0 / 30.0);
    // Nine spokes for a step of 45 (0 to 360), the last on top of the first.
    auto rayons = s.du(PrimitiveTest::Ligne);
    std::vector<PrimitiveTest> sp;
    for (auto& p : rayons)
        if (p.couleur == Rvb(128, 128, 128)) sp.push_back(p);
    ASSERT_EQ(sp.size(), 9u);
    EXPECT_NEAR(sp[8].x2, sp[0].x2, 1e-3);
    EXPECT_NEAR(sp[8].y2, sp[0].y2, 1e-3);
    // Direction 0 (the longest traverse) is drawn vertically at the full radius;
    // direction 90 horizontally, in proportion.
    EXPECT_NEAR(sp[0].x2, 250, 1e-3);
    EXPECT_NEAR(sp[0].y2, 200 + 150, 1e-3);
    EXPECT_NEAR(sp[2].x2, 250 - 150 * (400.0 / 45) / (400.0 / 30), 1e-3);
    EXPECT_NEAR(sp[2].y2, 200, 1e-3);

    // List 2 is list 0, with the figure's size.
    const ListeDessin& l2 = l.Listes[ListeTenseur];
    ASSERT_EQ(l2.NbRecords(), static_cast<std::size_t>(l.NbElementsListe));
    EXPECT_EQ(l.TailleFigures[ListeTenseur][0], 500.0f);
    EXPECT_EQ(l.TailleFigures[ListeTenseur][1], 400.0f);
    // Spokes, then the selection's ellipse as one figure of 182 points, then its axes.
    EXPECT_EQ(l2.CouleurTrait[0], Rvb(128, 128, 128));
    EXPECT_EQ(l2.NbPoints[0], -1);
    EXPECT_EQ(l2.X[0], 250.0f * 48);
    std::size_t i = 18;
    EXPECT_EQ(l2.CouleurTrait[i], Rvb(0, 190, 0));
    EXPECT_EQ(l2.NbPoints[i], 182);
    EXPECT_EQ(l2.CouleurTrait[i + 182], Rvb(255, 0, 255));
    EXPECT_EQ(l2.CouleurTrait[i + 184], Rvb(255, 0, 0));
    // The last record is the legend, at (8, 8).
    EXPECT_EQ(l2.CouleurTrait.back(), -2);
    EXPECT_EQ(l2.X.back(), 8.0f * 48);
    ASSERT_EQ(l2.Textes.size(), 1u);
    EXPECT_EQ(l2.Textes[0], r.Legende);

    // The long axis lies in the direction found, 10 % beyond the ellipse.
    const double phi = r.Selection.Phi;
    const double h = 1.1 * r.RayonRose * r.Selection.aPrime / r.MaxRose;
    auto axes = s.du(PrimitiveTest::Ligne);
    auto it = std::find_if(axes.begin(), axes.end(), [](auto& p) { return p.couleur == Rvb(255, 0, 0); });
    ASSERT_NE(it, axes.end());
    EXPECT_NEAR(it->x2, 250 + h * std::cos(phi + Pi / 2), 1e-3);
    EXPECT_NEAR(it->y2, 200 + h * std::sin(phi + Pi / 2), 1e-3);
    // The legend in its colour, then the pen back to black.
    auto textes = s.du(PrimitiveTest::Texte);
    ASSERT_EQ(textes.size(), 1u);
    EXPECT_EQ(textes[0].couleur, Rvb(50, 150, 0));
    EXPECT_EQ(s.LitCouleurTrait(), 0);
}

TEST_F(TenseurFixture, LegendAndResultLine) {
    e.SlotCoche = {true, false};
    e.SeparateurDecimal = ',';
    e.SeparateurEtranger = '.';
    o.TexteRose = "Fichier\tTitre\r\nx\r\n";
    ResultatTenseur r = Lance(1);
    ASSERT_TRUE(r.Dessinee);
    EXPECT_EQ(r.Legende, "inertie :  a=26,7108 mm  b=10,6843 mm  R=2,500 , 90,00\xC2\xB0");
    EXPECT_EQ(r.LigneResultat.substr(0, 31), "essai.itc\tgranite\tinertie\t0\t26,");
    EXPECT_EQ(r.LigneResultat.substr(r.LigneResultat.size() - 7), "\t90\t0\r\n");
    EXPECT_EQ(r.Text1, o.TexteRose + r.LigneResultat);

    // English, with the X axis of the image at 30 degrees.
    e.Anglais = true;
    e.RepereXY = true;
    e.TexteXo = "30";
    e.TexteYo = "+90";
    r = Lance(1);
    EXPECT_NEAR(r.AngleX, 60, 1e-9);
    EXPECT_EQ(r.Legende, "inertia :  a=26,7108 mm  b=10,6843 mm  R=2,500 , 90,00\xC2\xB0 , angle X : 60,00\xC2\xB0");
    EXPECT_NE(r.LigneResultat.find("\tinertia\t30\t"), std::string::npos);
    e.TexteYo = "-90";
    EXPECT_NEAR(Lance(1).AngleX, 120, 1e-9);
    e.TexteXo = "100";  // 100 + 180 - 90 = 190, folded
    EXPECT_NEAR(Lance(1).AngleX, 10, 1e-9);

    // The X direction with a foreign separator is corrected; no number gives "0".
    e.TexteXo = "1.5";
    EXPECT_EQ(Lance(1).TexteXo, "1,5");
    e.TexteXo = "abc";
    EXPECT_EQ(Lance(1).TexteXo, "0");
}

TEST_F(TenseurFixture, ReferenceAxesAndScaleBar) {
    e.RepereXY = true;
    e.TexteXo = "0";
    o.TexteEchelle = "2";
    s.hauteurTexte = 10;
    ResultatTenseur r = Lance(1);
    ASSERT_TRUE(r.Dessinee);
    const ListeDessin& l2 = l.Listes[ListeTenseur];
    // Scale bar: an outline filled white in the list, 5 points, at the bottom left.
    std::size_t barre = 0;
    while (barre < l2.NbRecords() && !(l2.CouleurTrait[barre] == 0 && l2.NbPoints[barre] == 5)) ++barre;
    ASSERT_LT(barre, l2.NbRecords());
    EXPECT_EQ(l2.CouleurFond[barre], Rvb(255, 255, 255));
    EXPECT_EQ(l2.X[barre], 5.0f * 48);
    EXPECT_EQ(l2.Y[barre], 385.0f * 48);
    const float x2 = static_cast<float>(5 + 2.0 / 1 * 2 * 150 / r.MaxRose);
    EXPECT_FLOAT_EQ(l2.X[barre + 2], x2 * 48);
    EXPECT_EQ(l2.Textes[1], "2 mm");
    // X axis: drawn dotted in the screen colour, recorded in the list colour; Y axis from the centre.
    int ecran = 0;
    for (auto& p : s.du(PrimitiveTest::Ligne))
        if (p.couleur == Rvb(128, 100, 128)) {
            ++ecran;
            EXPECT_EQ(p.style, 2);
        }
    EXPECT_EQ(ecran, 2);
    int liste = 0;
    for (std::size_t i = 0; i < l2.NbRecords(); ++i) liste += l2.CouleurTrait[i] == Rvb(100, 100, 150);
    EXPECT_EQ(liste, 3);  // symbol, X axis, Y axis
    EXPECT_EQ(s.LitEpaisseurTrait(), 1);

    // No scale text: no bar and no label.
    o.TexteEchelle.clear();
    e.RepereXY = false;
    Lance(1);
    EXPECT_EQ(l.Listes[ListeTenseur].Textes.size(), 1u);
    for (std::size_t i = 0; i < l.Listes[ListeTenseur].NbRecords(); ++i)
        EXPECT_NE(l.Listes[ListeTenseur].NbPoints[i], 5);
}

TEST_F(TenseurFixture, BlackAndWhiteColours) {
    o.NoirEtBlanc = true;
    e.RepereXY = true;
    Lance(1);
    EXPECT_EQ(Lignes(Rvb(0, 0, 0)), 182 + 1);  // ellipse and long axis
    EXPECT_EQ(Lignes(Rvb(200, 200, 200)), 1);
    EXPECT_EQ(Lignes(Rvb(128, 100, 128)), 2);
}

TEST_F(TenseurFixture, NothingToDrawLeavesListTwo) {
    Lance(1);
    const std::size_t avant = l.Listes[ListeTenseur].NbRecords();
    l.TailleFigures[ListeTenseur] = {1, 1};

    // No checked phase: the message, rows 0, list 2 and its size unchanged.
    e.SlotCoche = {false, false};
    ResultatTenseur r = Lance(1);
    EXPECT_TRUE(r.SelectionVide);
    EXPECT_FALSE(r.Dessinee);
    EXPECT_EQ(r.MessageEn, "phase (none) is empty : run intercepts again");
    EXPECT_EQ(r.MessageFr, "la phase (aucune) est vide : recalculez les intercepts");
    EXPECT_EQ(t->EllipsesTenseur(1, 4), 0);
    EXPECT_EQ(l.Listes[ListeTenseur].NbRecords(), avant);
    EXPECT_EQ(l.TailleFigures[ListeTenseur][0], 1.0f);

    // A checked phase without pixels names its letter.
    e.SlotCoche = {false, true};
    comptes->SurfacePhases(1) = 0;
    EXPECT_EQ(Lance(1).MessageEn, "phase B is empty : run intercepts again");

    // Pixels but no count in any counted direction: silent, nothing drawn.
    comptes->SurfacePhases(1) = 300;
    for (int a = 0; a < 180; ++a) comptes->ComptesIntercepts(1, a) = 0;
    s.traces.clear();
    r = Lance(1);
    EXPECT_FALSE(r.SelectionVide);
    EXPECT_FALSE(r.Dessinee);
    EXPECT_TRUE(s.du(PrimitiveTest::Ligne).empty());
    EXPECT_EQ(t->EllipsesTenseur(1, 4), 0);
    EXPECT_EQ(l.Listes[ListeTenseur].NbRecords(), avant);
}

TEST(LitTenseur, ValueOnlyOnCountedDirections) {
    ResultatTenseur r;
    r.SurfaceSelection = 100;
    r.LongueurPixel = 0.5;
    for (int a = 0; a < 180; a += 9) r.ComptesSelection[static_cast<std::size_t>(a)] = 10;
    struct {
        double x, y;
        const char* valeur;
        const char* direction;
    } cas[] = {
        {300, 200, "6.366 mm", "90\xC2\xB0"},   // right of the centre
        {100, 200, "6.366 mm", "90\xC2\xB0"},   // left
        {200, 100, "6.366 mm", "0\xC2\xB0"},    // straight above: the vertical reads 0
        {200, 200, "6.366 mm", "0\xC2\xB0"},    // on the centre
        {200.1, 300, "6.366 mm", "0\xC2\xB0"},  // close to the vertical: 180 becomes 0
        {298.48, 217.36, "", "100\xC2\xB0"},     // between the counted directions
    };
    for (auto& c : cas) {
        LectureTenseur l = LitTenseur(c.x, c.y, 200, 200, r, "mm", '.');
        EXPECT_EQ(l.Valeur, c.valeur) << c.x << " " << c.y;
        EXPECT_EQ(l.Direction, c.direction) << c.x << " " << c.y;
    }
    // Direction 171 is counted: drawn at the screen angle 81.
    const double a = 81 * Pi / 180;
    EXPECT_EQ(LitTenseur(200 + 100 * std::cos(a), 200 + 100 * std::sin(a), 200, 200, r, "mm", '.').Direction,
              "171\xC2\xB0");
}

}  // namespace
