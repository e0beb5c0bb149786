// The Fourier series of the counts, the order of the series, the symmetry and
// the engine's run as a whole.
#include <gtest/gtest.h>

#include "fourier_aide.h"
#include "results/EllipseInertieL.h"
#include "shell/Arrondi.h"

TEST(SerieFourier, SingleDirectionGivesUnitAmplitudes) {
    // N = 20 directions (step 9): C(0) = 10 only, then C(90) = 10 only.
    for (int dir : {0, 90}) {
        Cas c(9);
        c.Comptes(0, [dir](double a) { return a == dir ? 10.0 : 0.0; });
        c.Lance();
        ASSERT_EQ(c.r->Issue, IssueFourier::Complet);
        EXPECT_DOUBLE_EQ(c.r->NbDirections, 20);
        EXPECT_NEAR(c.r->AmplitudesFourier(8, 0), 0.5, 1e-15);
        for (int k = 1; k <= 9; ++k) {
            EXPECT_NEAR(c.r->AmplitudesFourier(8, k), 1.0, 1e-12) << k;
            double attendu = (dir == 90 && k % 2 == 1) ? kPi / (2 * k) : 0.0;
            EXPECT_NEAR(c.r->AnglesFourier(8, k), attendu, 1e-12) << "dir " << dir << " k " << k;
        }
        EXPECT_EQ(c.r->AmplitudesFourier(8, 10), 0.0);  // never computed
    }
}

TEST(SerieFourier, PhaseWhenCosineTermVanishes) {
    // a_k exactly 0, b_k > 0 and < 0: the angle stays the direction of the term's maximum.
    Tableau2D<double> amp(9, 91), ang(9, 91);
    double c[180] = {};
    // step 45: directions 0, 45, 90, 135; k = 1 only. C = sin(2a) -> a_1 = 0.
    c[45] = 1;
    c[135] = -1;
    SerieFourier(c, 1, 45, 4, amp, ang, 8);
    EXPECT_NEAR(amp(8, 1), 1.0, 1e-15);
    EXPECT_NEAR(ang(8, 1), kPi / 4, 1e-15);  // max of sin(2a) at 45 degrees
    c[45] = -1;
    c[135] = 1;
    amp.clear();
    SerieFourier(c, 1, 45, 4, amp, ang, 8);
    EXPECT_NEAR(EvalueSerieFourier(amp, ang, 8, ang(8, 1), 2, GenreSerie::Intercepts), 1.0, 1e-12);
}

TEST(SerieFourier, EvaluationOfBothKinds) {
    Tableau2D<double> amp(9, 91), ang(9, 91);
    amp(8, 0) = 5;
    amp(8, 1) = 2;
    amp(8, 2) = 1;
    ang(8, 1) = 0.3;
    // Intercepts up to KT = 2: C0 + A1 at phi1.
    EXPECT_DOUBLE_EQ(EvalueSerieFourier(amp, ang, 8, 0.3, 2, GenreSerie::Intercepts), 7.0);
    // KT = 4 adds the second term; KT = 5.5 still stops at k = 2; KT = 0 gives C0.
    EXPECT_NEAR(EvalueSerieFourier(amp, ang, 8, 0, 4, GenreSerie::Intercepts), 5 + 2 * std::cos(-0.6) + 1, 1e-12);
    EXPECT_NEAR(EvalueSerieFourier(amp, ang, 8, 0, 5.5, GenreSerie::Intercepts), 5 + 2 * std::cos(-0.6) + 1, 1e-12);
    EXPECT_DOUBLE_EQ(EvalueSerieFourier(amp, ang, 8, 1.0, 0, GenreSerie::Intercepts), 5.0);
    // Boundary directions: (1 - 4k^2) weights, a quarter turn.
    EXPECT_NEAR(EvalueSerieFourier(amp, ang, 8, 0.3 - kPi / 2, 2, GenreSerie::Directions), 5 - 3 * 2, 1e-12);
}

TEST(Symetrie, CaptionNamesDominantHarmonic) {
    struct { std::function<double(double)> f; bool anglais; std::string attendu; } cas[] = {
        {[](double) { return 7.0; }, true, ""},                                                  // constant
        {[](double a) { return 10 + 3 * std::cos(4 * a * kPi / 180); }, true, "C4 symmetry 2"},  // order 4
        {[](double a) { return 10 + 3 * std::cos(6 * a * kPi / 180); }, false, "C6 symétrie 3"},
        {[](double a) { return 10 + 3 * std::cos(2 * a * kPi / 180) + std::cos(4 * a * kPi / 180); }, true, ""},
    };
    for (auto& k : cas) {
        Cas c(9);
        c.e.Anglais = k.anglais;
        c.Comptes(0, k.f);
        c.Lance();
        EXPECT_EQ(c.r->libelles.lblSymetrie, k.attendu);
    }
    // Steps 45 and 36: only harmonic 1 exists.
    Cas c(36);
    c.Comptes(0, [](double a) { return 10 + 3 * std::cos(4 * a * kPi / 180); });
    c.Lance();
    EXPECT_EQ(c.r->libelles.lblSymetrie, "");
}

TEST(FNR, FiltersSelectionRowOnly) {
    Cas c(9);
    c.e.FNR = true;
    c.e.NbFacesGrille = 2;  // phase rows computed too
    c.Comptes(0, [](double a) { return 10 + 1.9 * std::cos(2 * a * kPi / 180) + 3 * std::cos(4 * a * kPi / 180); });
    c.Lance();
    EXPECT_EQ(c.r->AmplitudesFourier(8, 1), 0.0);
    EXPECT_NEAR(c.r->AmplitudesFourier(8, 2), 3.0, 1e-12);  // >= 2 kept
    EXPECT_NEAR(c.r->AmplitudesFourier(0, 1), 1.9, 1e-12);  // phase row untouched
    EXPECT_NEAR(c.r->AnglesFourier(8, 1), 0.0, 1e-12);      // angles stay
}

TEST(Ordre, EngineLowersOrderToDirections) {
    // One direction (a step of 180) keeps the least order, 2.
    struct { int pas; double attendu; std::string texte; } cas[] = {
        {20, 8, "8"}, {10, 18, "18"}, {4, 44, "44"}, {180, 2, "2"}, {60, 2, "2"}};
    for (auto& k : cas) {
        Cas c(k.pas);
        c.r->OrdreFourier = 30;
        if (k.pas == 4) c.r->OrdreFourier = 50;
        c.Comptes(0, [](double) { return 5.0; });
        c.Lance();
        EXPECT_EQ(c.r->OrdreFourier, k.attendu);
        EXPECT_TRUE(c.r->TexteKTChange);
        EXPECT_EQ(c.r->TexteKT, k.texte);
    }
    Cas c(10);
    c.r->OrdreFourier = 6;
    c.Comptes(0, [](double) { return 5.0; });
    c.Lance();
    EXPECT_EQ(c.r->OrdreFourier, 6);
    EXPECT_FALSE(c.r->TexteKTChange);
}

// The run takes the order of the box when it starts: the sheet's values
// along the axes use the order the box shows, made even and at most N, and
// the box shows it as it is used.
TEST(Ordre, RunUsesTheBoxOrder) {
    struct { std::optional<std::string> texte; double attendu; bool change; std::string montre; } cas[] = {
        {"10", 10, false, ""}, {"7", 6, true, "6"}, {"30", 20, true, "20"},
        // Not a number, or no box: the order in force.
        {"", 4, true, "4"},    {std::nullopt, 4, false, ""},
    };
    for (auto& k : cas) {
        Cas c(9);  // N = 20
        c.r->OrdreFourier = 4;
        c.e.TexteKT = k.texte;
        c.Comptes(0, [](double a) { return 10 + 3 * std::cos(2 * a * kPi / 180) + std::cos(8 * a * kPi / 180); });
        c.Lance();
        const std::string nom = k.texte.value_or("(none)");
        ASSERT_EQ(c.r->Issue, IssueFourier::Complet) << nom;
        EXPECT_EQ(c.r->OrdreFourier, k.attendu) << nom;
        EXPECT_EQ(c.r->TexteKTChange, k.change) << nom;
        if (k.change) {
            EXPECT_EQ(c.r->TexteKT, k.montre) << nom;
        }
        const double phi1 = c.r->AnglesFourier(8, 1);
        EXPECT_EQ(c.r->valeurs.Ra, EvalueSerieFourier(c.r->AmplitudesFourier, c.r->AnglesFourier, 8, kPi / 2 + phi1,
                                                      k.attendu, GenreSerie::Intercepts))
            << nom;
        EXPECT_EQ(c.r->valeurs.Rb, EvalueSerieFourier(c.r->AmplitudesFourier, c.r->AnglesFourier, 8, phi1, k.attendu,
                                                      GenreSerie::Intercepts))
            << nom;
    }
}

// A typed order becomes one a work file keeps: whole, even, from 2 to 180.
TEST(Ordre, TypedOrderMadeEven) {
    struct { std::string texte; double avant; double apres; bool change; std::string montre; } cas[] = {
        {"7", 6, 6, true, "6"},     {"-3", 6, 2, true, "2"},    {"5.4", 6, 4, true, "4"},
        {"5.5", 6, 6, true, "6"},   {"6.6", 6, 6, true, "6"},   {"10", 6, 10, false, ""},
        {"0", 6, 2, true, "2"},     {"-4", 6, 2, true, "2"},    {"1e9", 6, 180, true, "180"},
        // Not usable as an order: the order in force is kept and shown again.
        {"", 8, 8, true, "8"},      {"abc", 12, 12, true, "12"}, {"-", 4, 4, true, "4"},
    };
    for (auto& k : cas) {
        double ordre = k.avant;
        std::string t;
        bool change = LitOrdreFourier(k.texte, '.', ordre, t);
        EXPECT_EQ(ordre, k.apres) << k.texte;
        EXPECT_EQ(change, k.change) << k.texte;
        if (change) {
            EXPECT_EQ(t, k.montre) << k.texte;
        }
    }
}

TEST(Ordre, StepButtonsAndKeyFilter) {
    // From 2 to N, N - 1 when N is odd; 2 with one or two directions.
    EXPECT_EQ(BorneOrdre(2 - 2, 20), 2);
    EXPECT_EQ(BorneOrdre(20 + 2, 20), 20);
    EXPECT_EQ(BorneOrdre(44 + 2, 45), 44);
    EXPECT_EQ(BorneOrdre(8, 20), 8);
    EXPECT_EQ(BorneOrdre(6 + 2, 1), 2);
    EXPECT_EQ(BorneOrdre(2 - 2, 2), 2);
    EXPECT_EQ(FiltreTexteOrdre("1,", '.', ','), "1.");
    EXPECT_EQ(FiltreTexteOrdre("1a", '.', ','), "1");
    EXPECT_EQ(FiltreTexteOrdre("12", '.', ','), "12");
    EXPECT_EQ(FiltreTexteOrdre("", '.', ','), "");
}

TEST(Engine, NothingCountedChangesNothing) {
    Cas c(9);
    c.e.PasAngulaire = 0;
    c.r->OrdreFourier = 40;
    c.comptes->ComptesIntercepts(8, 0) = 3;
    c.Lance();
    EXPECT_EQ(c.r->Issue, IssueFourier::RienCompte);
    EXPECT_EQ(c.comptes->ComptesIntercepts(8, 0), 3);
    EXPECT_EQ(c.r->OrdreFourier, 40);
}

TEST(Engine, EmptySelectionMessage) {
    Cas c(9);
    c.comptes->SurfacePhases(0) = 0;
    c.Comptes(0, [](double) { return 0.0; });
    c.r->txtAnisotropie = "before";
    c.Lance();
    EXPECT_EQ(c.r->Issue, IssueFourier::SelectionVide);
    EXPECT_EQ(c.r->MessageEn, "phase A is empty : run intercepts again");
    EXPECT_EQ(c.r->MessageFr, "la phase A est vide : recalculez les intercepts");
    EXPECT_EQ(c.r->txtAnisotropie, "before");  // the shown text is kept
    EXPECT_EQ(c.r->libelles.lblPasComptage, "9°");  // parameter labels updated
}

TEST(Engine, NoInterceptStopsSilently) {
    Cas c(9);
    c.Comptes(0, [](double) { return 0.0; });
    c.Lance();
    EXPECT_EQ(c.r->Issue, IssueFourier::SansIntercept);
    EXPECT_TRUE(c.r->MessageEn.empty());
}

TEST(Engine, SelectionIsSumOfCheckedPhases) {
    Cas c(45);
    c.e.DernierePhase = c.e.DernierePhaseComptee = 2;
    c.e.SlotCoche = {true, false, true};
    c.e.SlotActif = {true, true, true};
    c.comptes->SurfacePhases(1) = 500;
    c.comptes->SurfacePhases(2) = 300;
    c.Comptes(0, [](double a) { return 1 + a; });
    c.Comptes(1, [](double) { return 1000.0; });
    c.Comptes(2, [](double) { return 0.0; });  // checked, pixels, no counts: no message
    c.comptes->HistoTraversees(0, 45, 3) = 7;
    c.comptes->HistoTraversees(2, 45, 3) = 2;
    c.comptes->EcartIntercepts(8, 45) = 99;
    c.Lance();
    ASSERT_EQ(c.r->Issue, IssueFourier::Complet);
    EXPECT_EQ(c.comptes->SurfacePhases(8), 1300);
    EXPECT_EQ(c.comptes->ComptesIntercepts(8, 45), 46);
    EXPECT_EQ(c.comptes->HistoTraversees(8, 45, 3), 9);
    EXPECT_EQ(c.comptes->EcartIntercepts(8, 45), 0);  // two phases: no dispersion of their own
    EXPECT_EQ(LettresPhasesCochees(c.e), "A C ");
    c.e.SlotActif[0] = false;
    EXPECT_EQ(LettresPhasesCochees(c.e), "C ");
    // NbFenetres = 1: window 0 carries the selection on the counted directions.
    for (int a = 0; a < 180; a += 45) EXPECT_EQ(c.r->ComptesFenetres(0, a), c.comptes->ComptesIntercepts(8, a));
}

TEST(Engine, WindowsSummedFromCountGrid) {
    // CFX = 3, CFY = 2: 4 x 3 cellules numbered row by row, 6 windows.
    Cas c(45);
    c.e.CFX = 3;
    c.e.CFY = 2;
    c.e.NbFenetres = c.e.NbFenetresUtiles = 6;
    Tableau2D<std::int32_t> surfCel(4, 3);
    std::vector<std::int16_t> num(8661, 0);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col) {
            int n = col + 4 * row;
            num[static_cast<std::size_t>(col + 32 * row)] = static_cast<std::int16_t>(n);
            surfCel(col, row) = 100 + n;
            c.comptes->SurfacePhases(RangCellule(0, n)) = 10 * n;
            c.comptes->ComptesIntercepts(RangCellule(0, n), 90) = n;
        }
    c.e.SurfaceCellule = &surfCel;
    c.e.NumCellule = num;
    c.Comptes(0, [](double) { return 4.0; });
    c.Lance();
    ASSERT_EQ(c.r->Issue, IssueFourier::Complet);
    // window w = row * 3 + col: cellules n, n+1, n+4, n+5 with n = col + 4 row.
    for (int w = 0; w < 6; ++w) {
        int col = w % 3, row = w / 3, n = col + 4 * row;
        double somme = n + (n + 1) + (n + 4) + (n + 5);
        EXPECT_EQ(c.r->ComptesFenetres(w, 90), somme) << w;
        EXPECT_EQ(c.r->SurfacePhasesFenetres[static_cast<std::size_t>(w)], 10 * somme) << w;
        EXPECT_EQ(c.r->SurfaceFenetres[static_cast<std::size_t>(w)], 400 + somme) << w;
        EXPECT_NEAR(c.r->AmplitudesFenetres(w, 0), somme / 4, 1e-12) << w;  // C0 over 4 directions
    }
    EXPECT_EQ(c.r->ComptesFenetres(6, 90), 0);
}

TEST(Engine, GridThatCannotComeFromTheCountReadsNothingPastTables) {
    // A cellule table smaller than the grid, and a grid too large for the slots.
    Cas c(45);
    Tableau2D<std::int32_t> surfCel(2, 2);
    c.e.SurfaceCellule = &surfCel;
    c.e.CFX = 30;
    c.e.CFY = 30;
    c.e.NbFenetres = c.e.NbFenetresUtiles = 900;
    c.Comptes(0, [](double) { return 4.0; });
    c.Lance();
    EXPECT_EQ(c.r->Issue, IssueFourier::Complet);
    EXPECT_EQ(c.r->SurfaceFenetres[0], 0);
    c.e.CFX = 5;
    c.e.CFY = 5;
    c.e.NbFenetres = c.e.NbFenetresUtiles = 25;
    c.Lance();
    EXPECT_EQ(c.r->Issue, IssueFourier::Complet);
    EXPECT_EQ(c.r->SurfaceFenetres[24], 0);  // cellules beyond the table count 0
}

TEST(InertieL, WorkedExample) {
    // Step 45, counts 10, 10, 5, 10 at 0, 45, 90, 135, area 100.
    Cas c(45, 100);
    const double n[] = {10, 10, 5, 10};
    c.Comptes(0, [&](double a) { return n[static_cast<int>(a) / 45]; });
    c.Lance();
    ASSERT_EQ(c.r->Issue, IssueFourier::Complet);
    EXPECT_NEAR(c.r->EllipseInertieL[0], 90, 1e-9);
    EXPECT_NEAR(c.r->EllipseInertieL[1], 20.98, 0.005);
    EXPECT_NEAR(c.r->EllipseInertieL[2], 8.39, 0.005);
}

TEST(InertieL, ZeroCountRepeatsPreviousLength) {
    MomentsTraversees m;
    m.Ajoute(0, 0, 100);  // first direction without intercept: L = 0
    EXPECT_EQ(m.Lsum, 0);
    m.Ajoute(45, 10, 100);
    m.Ajoute(90, 0, 100);  // repeats 10
    EXPECT_DOUBLE_EQ(m.Lsum, 20);
    EXPECT_DOUBLE_EQ(m.L, 10);
}

TEST(InertieL, IsotropicRoseIsACircle) {
    MomentsTraversees m;
    m.Lsum = 4;  // Ixx = Iyy, Ixy = 0
    auto r = EllipseInertie(m, 45, [] { return 0.25; });
    EXPECT_DOUBLE_EQ(r[0], 46);
    EXPECT_DOUBLE_EQ(r[1], 1);  // Lsum * 45 / 180
    EXPECT_DOUBLE_EQ(r[2], 1);
}

TEST(Ellipses, RowsBySubPopulation) {
    auto prepare = [](Cas& c) {
        c.e.DernierePhase = c.e.DernierePhaseComptee = 2;
        c.e.SlotCoche = {true, false, false};
        c.e.SlotActif = {true, true, true};
        c.comptes->SurfacePhases(1) = 500;
        c.comptes->SurfacePhases(2) = 200;
        c.Comptes(0, [](double a) { return CompteEllipse(a, 2, 1, 30, 10); });
        c.Comptes(1, [](double a) { return CompteEllipse(a, 3, 1, 60, 10); });
        c.Comptes(2, [](double) { return 5.0; });
    };
    {  // phases: every slot gets its row, the selection none
        Cas c(5);
        prepare(c);
        c.e.OptionExport = 1;
        c.e.NbLignesPhaseActives = 3;
        c.Lance();
        EXPECT_EQ(c.r->NbFaces, 3);
        EXPECT_NEAR(c.r->EllipsesFourier(1, 1), 30, 0.01);
        EXPECT_NEAR(c.r->EllipsesFourier(2, 1), 60, 0.01);
        EXPECT_EQ(c.r->EllipsesFourier(2, 4), 500);
        EXPECT_NEAR(c.r->EllipsesFourier(2, 2) / c.r->EllipsesFourier(2, 3), 2.9655, 0.001);
        EXPECT_EQ(c.r->EllipsesFourier(3, 4), 200);
        EXPECT_EQ(c.r->EllipsesFourier(4, 4), 0);
    }
    {  // one sub-population: the selection in row 1
        Cas c(5);
        prepare(c);
        c.e.NbFacesGrille = 1;
        c.Lance();
        EXPECT_EQ(c.r->EllipsesFourier(1, 4), 1000);
        EXPECT_EQ(c.r->EllipsesFourier(2, 4), 0);
    }
    {  // fewer than one sub-population: nothing written from uncomputed series
        Cas c(5);
        prepare(c);
        c.e.NbFacesGrille = 0;
        c.Lance();
        ASSERT_EQ(c.r->Issue, IssueFourier::Complet);
        for (int ligne = 1; ligne <= 4; ++ligne)
            for (int col = 1; col <= 6; ++col) EXPECT_EQ(c.r->EllipsesFourier(ligne, col), 0);
    }
}

TEST(Lecture, DiagramPick) {
    Cas c(9);
    c.Comptes(0, [](double a) { return a == 0 ? 10.0 : 0.0; });
    c.Lance();
    const double W = 400, d = 0.8 * W / 20;
    auto l = LitDiagramme(*c.r, 0.1 * W + 4 * d, W, '.');
    EXPECT_TRUE(l.valide);
    EXPECT_EQ(l.M, 4);
    EXPECT_EQ(l.texte, "C 4 = 1.000 @ 90.00°");
    l = LitDiagramme(*c.r, 0.1 * W, W, '.');
    EXPECT_EQ(l.texte, "C 0 = 0.500");
    l = LitDiagramme(*c.r, 0.1 * W - 1.2 * d, W, '.');  // e = -1: order 0
    EXPECT_TRUE(l.valide);
    EXPECT_EQ(l.M, 0);
    l = LitDiagramme(*c.r, 0.1 * W - 2.2 * d, W, '.');  // further left: nothing
    EXPECT_TRUE(l.dedans);
    EXPECT_FALSE(l.valide);
    l = LitDiagramme(*c.r, 0.95 * W, W, '.');
    EXPECT_FALSE(l.dedans);
}
