#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "commun/Images.h"
#include "counting/Comptage.h"
#include "counting/CopieComptes.h"
#include "results/dessin_SurfaceTest.h"
#include "shell/Arrondi.h"
#include "shell/Travail.h"
#include "sizes/CSD.h"
#include "sizes/GraphiqueCSD.h"

namespace {

// Chords of slot 0 put by hand; 4 counted directions (step 45), class width 4,
// one pixel = 1 image unit, raw counts without 4/pi and without filter.
struct Banc : ::testing::Test {
    std::unique_ptr<TablesComptage> c = std::make_unique<TablesComptage>();
    EtatCSD etat;
    EntreeCSD e;
    void SetUp() override {
        c->SurfaceAnalysee = 200;
        c->SurfacePhases(0) = 100;
        c->ClasseMaxTraversee = 5;
        etat.SurfaceCm = 200;
        e.Option = 3;
        e.QuatreSurPi = false;
        e.Hcm = false;
        e.Filtre = false;
        e.TexteDirection = "mean";
        e.SurfaceLue = 200;
        e.LongueurPixel = 1;
        e.PasCSD = 4;
        e.PasAngulaire = 45;
        e.DernierePhaseComptee = 0;
        e.Slots[0] = {true, 0, "grains"};
    }
    SortieCSD calcule() { return CalculeCSD(e, etat, *c); }
    double T(int j, int col) const { return etat.T(j, col); }
};

TEST_F(Banc, MeanMinMaxDensitiesAndCumulativeCounts) {
    c->HistoTraversees(0, 90, 2) = 8;  // class 2 (lengths 9..12): row 3, centre 10.5 pixels
    e.TexteDirection = "";
    const SortieCSD s = calcule();
    ASSERT_EQ(s.fin, SortieCSD::Fin::Fait);
    EXPECT_EQ(s.TexteDirection.value_or(""), "mean");
    EXPECT_EQ(T(3, ColCompte), 2.0);  // 8 over the 4 directions
    EXPECT_EQ(T(3, ColMin), 0.0);
    EXPECT_EQ(T(3, ColMax), 8.0);
    EXPECT_EQ(T(3, ColL), 10.5);
    EXPECT_EQ(etat.HMoyen, 10.5);
    EXPECT_EQ(etat.TypeCSD, 3);
    EXPECT_EQ(etat.MaxComptesCSD, 8.0);
    EXPECT_DOUBLE_EQ(T(3, ColDensite), 2.0 / 200 / 4);
    EXPECT_DOUBLE_EQ(T(3, ColLn), std::log(2.0 / 200 / 4));
    EXPECT_EQ(T(1, ColCumul), 2.0);
    EXPECT_EQ(T(4, ColCumul), 0.0);
    EXPECT_EQ(s.lblModeA.value_or(""), "50.0%");
    EXPECT_EQ(s.lblHintercepts.value_or(""), "10.50");
    // Slot 8 holds the checked phase.
    EXPECT_EQ(c->SurfacePhases(8), 100);
    EXPECT_EQ(c->HistoTraversees(8, 90, 2), 8);
    // Automatic bounds: the peak row 3 lowered to 2, the scan stops at row 4.
    EXPECT_EQ(s.txtClassMinI.value_or(""), "6.500");
    EXPECT_EQ(s.txtClassMaxI.value_or(""), "14.500");
    // Grid: counts below 10 take "0.000".
    EXPECT_EQ(s.Col3a7[1][3], "2.000");
    EXPECT_EQ(s.Col1[3], "10.5");
    EXPECT_EQ(s.Entete6, "Nl");
}

// Class c holds the lengths c w + 1 .. (c + 1) w: its centre is their mean,
// c w + (w + 1) / 2, odd widths included, and chords all in one class have
// that mean length.
// The areas and chords of the checked phases summed into slot 8, as a work
// file may give them (any 32-bit value): kept at the largest value, exact up
// to it.
TEST_F(Banc, SumsOfTheCheckedPhasesStayWithinThe32BitRange) {
    const struct {
        std::int32_t a, b, somme;
    } cas[] = {{INT32_MAX - 1, 1, INT32_MAX}, {INT32_MAX, 1, INT32_MAX}, {INT32_MAX, INT32_MAX, INT32_MAX}};
    for (const auto& k : cas) {
        e.DernierePhaseComptee = 1;
        e.Slots[1] = {true, 1, "micas"};
        c->SurfacePhases(0) = k.a;
        c->SurfacePhases(1) = k.b;
        c->HistoTraversees(0, 90, 2) = k.a;
        c->HistoTraversees(1, 90, 2) = k.b;
        const SortieCSD s = calcule();
        EXPECT_EQ(s.fin, SortieCSD::Fin::Fait) << k.a << " + " << k.b;
        EXPECT_EQ(c->SurfacePhases(8), k.somme) << k.a << " + " << k.b;
        EXPECT_EQ(c->HistoTraversees(8, 90, 2), k.somme) << k.a << " + " << k.b;
        EXPECT_EQ(s.lblAPhases.value_or(""), std::to_string(k.somme));
    }
}

TEST_F(Banc, ClassCentresAndMeanChordOfEveryWidth) {
    c->HistoTraversees(0, 90, 2) = 8;  // class 2, row 3
    struct Cas {
        int largeur;
        const char* centres[3];  // rows 1..3 as the grid shows them
        const char* H;
    } cas[] = {
        {4, {"2.5", "6.5", "10.5"}, "10.50"},
        {5, {"3", "8", "13"}, "13.00"},
        {1, {"1", "2", "3"}, "3.00"},
        {7, {"4", "11", "18"}, "18.00"},
    };
    for (const Cas& k : cas) {
        e.PasCSD = k.largeur;
        const SortieCSD s = calcule();
        for (int j = 1; j <= 3; ++j) {
            EXPECT_EQ(T(j, ColL), (j - 1) * k.largeur + (k.largeur + 1) / 2.0) << k.largeur << " row " << j;
            EXPECT_EQ(s.Col1[static_cast<std::size_t>(j)], k.centres[j - 1]) << k.largeur << " row " << j;
        }
        EXPECT_EQ(etat.HMoyen, 2 * k.largeur + (k.largeur + 1) / 2.0) << k.largeur;
        EXPECT_EQ(s.lblHintercepts.value_or(""), k.H) << k.largeur;
        // The density is per unit of class width.
        EXPECT_DOUBLE_EQ(T(3, ColDensite), 2.0 / 200 / k.largeur) << k.largeur;
    }
}

// The widest class width the count accepts gives every row its own centre,
// growing and positive, in the grid as in the table; every chord lies in the
// first class (whose number, 0, is then the highest class with a chord), and
// the table shows them there.
TEST_F(Banc, WidestClassWidthKeepsEveryCentre) {
    c->HistoTraversees(0, 90, 0) = 8;
    c->ClasseMaxTraversee = 0;
    const int w = 2147483647;
    e.PasCSD = w;
    const SortieCSD s = calcule();
    ASSERT_EQ(s.fin, SortieCSD::Fin::Fait);
    for (int j = 1; j <= ClassesCSD; ++j) {
        EXPECT_EQ(T(j, ColL), (j - 1) * static_cast<double>(w) + 1073741824.0) << "row " << j;
    }
    EXPECT_EQ(s.Col1[1], "1073741824");
    EXPECT_EQ(s.Col1[3], "5368709118");
    EXPECT_EQ(s.Col1[128], "273804164993");
    EXPECT_EQ(s.Frame2Visible, true);
    ASSERT_TRUE(s.valeurs);
    EXPECT_EQ(T(1, ColCompte), 2.0);  // 8 over the 4 directions
    EXPECT_EQ(T(1, ColMax), 8.0);
    EXPECT_EQ(s.Col3a7[1][1], "2.000");
    for (int j = 2; j <= ClassesCSD; ++j) EXPECT_EQ(T(j, ColCompte), 0.0) << "row " << j;
    EXPECT_EQ(etat.HMoyen, 1073741824.0);
    EXPECT_EQ(etat.MaxComptesCSD, 8.0);
    EXPECT_GT(etat.MaxDensiteCSD, 0.0);
    EXPECT_GT(T(1, ColDensite), 0.0);
}

// A count without any chord: no message, the frame of the fit hidden, the
// counts of the grid left as they were, nothing to draw.
TEST_F(Banc, NoChordLeavesTheCountsAndNothingToDraw) {
    c->ClasseMaxTraversee = 0;
    etat.MaxComptesCSD = 7;
    const SortieCSD s = calcule();
    EXPECT_EQ(s.fin, SortieCSD::Fin::Fait);
    EXPECT_TRUE(s.messages.empty());
    EXPECT_EQ(s.Frame2Visible, false);
    EXPECT_FALSE(s.valeurs);
    EXPECT_FALSE(s.lblAPhases);
    EXPECT_EQ(etat.MaxComptesCSD, 0.0);
    EXPECT_EQ(etat.MaxDensiteCSD, 0.0);
    EXPECT_EQ(T(3, ColL), 10.5);  // class centres in the image unit
    EXPECT_TRUE(s.montre);
}

TEST_F(Banc, OneDirectionChangesTheCountOnly) {
    c->HistoTraversees(0, 90, 2) = 8;
    c->HistoTraversees(0, 0, 2) = 4;
    e.TexteDirection = "0";
    e.TexteClassMax = "3";  // bounds typed by the user stay
    const SortieCSD s = calcule();
    EXPECT_EQ(T(3, ColCompte), 4.0);
    EXPECT_EQ(T(3, ColMin), 0.0);
    EXPECT_EQ(T(3, ColMax), 8.0);
    EXPECT_FALSE(s.txtClassMinI);
    EXPECT_FALSE(s.txtClassMaxI);
}

TEST_F(Banc, FilterSpreadsInnerRowsAndKeepsTheEnds) {
    e.PasAngulaire = 180;  // one direction: counts as they are
    c->HistoTraversees(0, 0, 0) = 4;    // row 1
    c->HistoTraversees(0, 0, 9) = 8;    // row 10
    c->HistoTraversees(0, 0, 127) = 4;  // row 128
    e.Filtre = true;
    calcule();
    EXPECT_EQ(T(1, ColCompte), 4.0);
    EXPECT_EQ(T(2, ColCompte), 1.0);
    EXPECT_EQ(T(9, ColCompte), 2.0);
    EXPECT_EQ(T(10, ColCompte), 4.0);
    EXPECT_EQ(T(11, ColCompte), 2.0);
    EXPECT_EQ(T(127, ColCompte), 1.0);
    EXPECT_EQ(T(128, ColCompte), 4.0);
    EXPECT_EQ(T(128, ColCumul), 0.0);  // row 128 never counts in the cumulative column
    // Weights summing to 0 are used as they are.
    e.TextesFiltre = {"0", "0", "0"};
    calcule();
    EXPECT_EQ(T(10, ColCompte), 0.0);
    EXPECT_EQ(T(1, ColCompte), 4.0);
}

TEST_F(Banc, NegativeFilterStopsWithItsMessage) {
    c->HistoTraversees(0, 0, 2) = 8;
    etat.MaxComptesCSD = 7;
    e.TextesFiltre = {"1", "-3", "1"};
    const SortieCSD s = calcule();
    EXPECT_EQ(s.fin, SortieCSD::Fin::ErreurFiltre);
    ASSERT_EQ(s.messages.size(), 1u);
    EXPECT_EQ(s.messages[0].fr, "filtre : -1 < 0");
    EXPECT_EQ(s.messages[0].icone, IconeTexte::Erreur);
    EXPECT_FALSE(s.montre);
    EXPECT_EQ(T(3, ColL), 10.5);  // class centres in pixels, nothing else
    EXPECT_EQ(T(3, ColCompte), 0.0);
    EXPECT_EQ(etat.MaxComptesCSD, 7.0);
}

TEST_F(Banc, NoAreaStopsHiddenAndEmptyPhaseIsNamed) {
    e.SurfaceLue = 0;
    EXPECT_EQ(calcule().fin, SortieCSD::Fin::SansSurface);
    EXPECT_FALSE(calcule().montre);
    e.SurfaceLue = 200;
    c->SurfacePhases(0) = 0;
    e.Slots[0] = {true, 3, "quartz"};
    // The count recorded chords, in a phase left unchecked.
    e.DernierePhaseComptee = 1;
    c->SurfacePhases(1) = 50;
    c->HistoTraversees(1, 0, 2) = 4;
    const SortieCSD s = calcule();
    ASSERT_EQ(s.messages.size(), 1u);
    EXPECT_EQ(s.messages[0].en, "phase A #3 quartz is empty : run intercepts again");
    EXPECT_EQ(s.messages[0].fr, "la phase A #3 quartz est vide : recalculez les intercepts");
    EXPECT_EQ(s.Frame2Visible, false);
    EXPECT_EQ(etat.MaxDensiteCSD, 0.0);
    EXPECT_TRUE(s.montre);
}

// A checked phase is named empty only while no earlier checked phase has any
// area (the running sum of the checked areas is tested): one absent from the
// picture after a present one leaves the table shown, without a word.
TEST_F(Banc, EmptyPhaseNamedWhileTheCheckedAreasSumToNothing) {
    const struct {
        std::int32_t a, b;
        std::vector<std::string> vides;
    } cas[] = {{100, 0, {}}, {0, 50, {"A #3 quartz"}}, {0, 0, {"A #3 quartz", "B #4 micas"}}, {100, 50, {}}};
    for (const auto& k : cas) {
        *c = TablesComptage{};
        c->SurfaceAnalysee = 200;
        c->ClasseMaxTraversee = 5;
        e.DernierePhaseComptee = 1;
        e.Slots[0] = {true, 3, "quartz"};
        e.Slots[1] = {true, 4, "micas"};
        c->SurfacePhases(0) = k.a;
        c->SurfacePhases(1) = k.b;
        c->HistoTraversees(k.a ? 0 : 1, 90, 2) = 8;
        const SortieCSD s = calcule();
        std::vector<std::string> vides;
        for (const auto& m : s.messages) {
            const std::string debut = "phase ", fin = " is empty : run intercepts again";
            EXPECT_TRUE(m.en.rfind(debut, 0) == 0 && m.en.size() > debut.size() + fin.size() &&
                        m.en.compare(m.en.size() - fin.size(), fin.size(), fin) == 0)
                << m.en;
            vides.push_back(m.en.substr(debut.size(), m.en.size() - debut.size() - fin.size()));
        }
        EXPECT_EQ(vides, k.vides) << k.a << ", " << k.b;
        EXPECT_EQ(s.Frame2Visible, k.vides.empty()) << k.a << ", " << k.b;
        EXPECT_EQ(c->SurfacePhases(8), k.a + k.b);
        if (k.vides.empty()) {
            EXPECT_EQ(s.lblAPhases.value_or(""), std::to_string(k.a + k.b));
            EXPECT_GT(etat.MaxComptesCSD, 0.0) << k.a << ", " << k.b;
        }
    }
}

TEST_F(Banc, TypeDivisors) {
    c->HistoTraversees(0, 0, 2) = 8;  // H = 10.5 pixels
    e.PasAngulaire = 180;
    e.LongueurPixel = 0.5;
    const double pi = 4 * std::atan(1.0);
    struct Cas {
        int option;
        bool hcm, quatre;
        double compte;
    } cas[] = {
        {0, false, false, 8},           {0, true, false, 8 / 0.5},
        {1, true, false, 8 / (10.5 * 0.5)}, {2, true, true, 8 / (10.5 * 10.5 * (4 / pi) * 0.5)},
        {3, true, true, 8 / (1 / (4 / pi))}, {3, false, false, 8},
    };
    for (const Cas& k : cas) {
        e.Option = k.option;
        e.Hcm = k.hcm;
        e.QuatreSurPi = k.quatre;
        calcule();
        EXPECT_DOUBLE_EQ(T(3, ColCompte), k.compte) << k.option << k.hcm << k.quatre;
        EXPECT_EQ(etat.TypeCSD, k.option);
        EXPECT_EQ(T(3, ColL), 5.25);  // image unit after the computation
    }
}

TEST(CSD, UnitsAndDecadePatterns) {
    EXPECT_EQ(FacteurUnites(1, 2), 0.1);  // mm over cm
    EXPECT_EQ(FacteurUnites(2, 2), 1.0);
    EXPECT_EQ(FacteurUnites(6, 0), 1e9);
    EXPECT_EQ(FacteurUnites(7, 2), 1.0);  // pixels
    const std::pair<double, const char*> motifs[] = {{0.5, "0.0000"}, {1, "0.000"}, {10, "0.00"}, {100, "0.0"},
                                                     {1000, "0"},      {9999, "0"}, {10000, "0.0e+00"}};
    for (auto [m, motif] : motifs) EXPECT_EQ(MotifDecade(m), motif) << m;
}

TEST(CSD, AxisRuleWorkedExamples) {
    struct Cas {
        double d, lmax, pas;
    } cas[] = {{46, 50, 5}, {0.37, 0.4, 0.05}};
    for (const Cas& k : cas) {
        EtatCSD etat;
        etat.T(10, ColMin) = 1;
        etat.T(11, ColL) = k.d;
        const AxeCSD a = AjusteAxeCSD(etat);
        EXPECT_NEAR(a.Lmax, k.lmax, 1e-12) << k.d;
        EXPECT_NEAR(a.Pas, k.pas, 1e-12) << k.d;
    }
    // A last class in row 127 uses the centre of row 128.
    EtatCSD etat;
    etat.T(127, ColDensite) = 1;
    etat.T(128, ColL) = 46;
    EXPECT_EQ(AjusteAxeCSD(etat).Lmax, 50);
}

TEST(CSD, DirectionList) {
    EXPECT_EQ(DirectionsCSD(45), (std::vector<std::string>{"mean", "0", "45", "90", "135"}));
    EXPECT_EQ(DirectionsCSD(1).size(), 181u);
    EXPECT_TRUE(DirectionsCSD(0).empty());
}

TEST(CSD, CopiedTextIsTabSeparatedWithCrLf) {
    EtatCSD etat;
    etat.TypeCSD = 2;
    etat.HMoyen = 10.5;
    for (int j = 1; j <= ClassesCSD; ++j) etat.T(j, ColL) = j * 0.5;
    etat.T(3, ColCompte) = 2.25;
    const CopieCSD c = TexteCopieCSD(etat, "/img/a.tif", "granite", "mm", ',');
    EXPECT_EQ(c.entete, "/img/a.tif\r\ngranite\r\nH\t10,5\tpxl\r\nL mm\tmin\tcpt\tmax\tNv(Nl/H²)\tLog Nv(Nl/H²)\r\n");
    ASSERT_EQ(c.texte.rfind(c.entete, 0), 0u);
    std::size_t lignes = 0;
    for (std::size_t p = 0; (p = c.texte.find("\r\n", p)) != std::string::npos; p += 2) ++lignes;
    EXPECT_EQ(lignes, 4u + 128u);
    EXPECT_NE(c.texte.find("\r\n1,5\t0\t2,25\t0\t0\t0\t\r\n"), std::string::npos);
    EXPECT_EQ(c.texte.substr(c.texte.size() - 4), "0\t\r\n");
}

TEST(CSD, LeastSquaresOfAnExponentialDistribution) {
    EtatCSD etat;
    for (int j = 1; j <= ClassesCSD; ++j) {
        etat.T(j, ColL) = j * 4 - 2;
        etat.T(j, ColDensite) = std::exp(3.0 - 0.05 * etat.T(j, ColL));
    }
    const DroiteCSD d = AjustementCSD(etat, 10, 100);
    EXPECT_EQ(d.n, 23);  // L = 10, 14, ... 98: both bounds included
    EXPECT_NEAR(d.Pente, -0.05, 1e-12);
    EXPECT_NEAR(d.Ordonnee, 3.0, 1e-10);
    const DroiteCSD vide = AjustementCSD(etat, 1000, 2000);
    EXPECT_EQ(vide.Pente, 0.0);
    EXPECT_EQ(vide.Ordonnee, 0.0);
}

// A table whose densities lie on ln n = no + pente * L (classes 4 wide), and
// the graph's settings: lengths 0..100 by 25, fit over 10..100.
namespace {
struct GrapheDroite {
    EtatCSD etat;
    EntreeGraphiqueCSD e;
};
GrapheDroite Graphe(double no, double pente, double maxLn) {
    GrapheDroite g;
    for (int j = 1; j <= ClassesCSD; ++j) {
        g.etat.T(j, ColL) = j * 4 - 2;
        g.etat.T(j, ColDensite) = std::exp(no + pente * g.etat.T(j, ColL));
    }
    g.etat.MaxComptesCSD = 10;
    g.etat.MaxDensiteCSD = std::exp(maxLn);
    g.e.Lmax = 100;
    g.e.Pas = 25;
    g.e.A = 10;
    g.e.B = 100;
    g.e.Cordes = true;
    g.e.Unite = "cm";
    return g;
}
}  // namespace

TEST(CSD, GraphLabelsAxisAndFit) {
    GrapheDroite g = Graphe(5.0, -0.05, 5.0);
    EtatCSD& etat = g.etat;
    EntreeGraphiqueCSD& e = g.e;
    SurfaceTest s;
    const SortieGraphiqueCSD r = DessineGraphiqueCSD(s, etat, e);
    ASSERT_TRUE(r.dessine);
    EXPECT_EQ(r.lblNoI.value_or(""), "5.00");
    EXPECT_EQ(r.lblPenteI.value_or(""), "-0.05");
    EXPECT_TRUE(r.droiteTracee);
    std::vector<std::string> textes;
    for (auto& p : s.du(PrimitiveTest::Texte)) textes.push_back(p.texte);
    // Length labels 0..100 then the unit and a blank.
    auto it = std::find(textes.begin(), textes.end(), "0");
    ASSERT_NE(it, textes.end());
    EXPECT_EQ(std::vector<std::string>(it, it + 6), (std::vector<std::string>{"0", "25", "50", "75", "100", "cm "}));
    // The scientific intercept.
    e.NoLog = false;
    const SortieGraphiqueCSD r2 = DessineGraphiqueCSD(s, etat, e);
    EXPECT_EQ(r2.lblNoI.value_or(""), "1.48E+02");
    EXPECT_EQ(r2.lblPenteI.value_or(""), "-5.00E-02");
    // Nothing computed: nothing drawn.
    etat.MaxComptesCSD = 0;
    SurfaceTest s2;
    EXPECT_FALSE(DessineGraphiqueCSD(s2, etat, e).dessine);
    EXPECT_TRUE(s2.traces.empty());
    // Clicks: x = 30 gives 0, x = 470 gives Lmax.
    EXPECT_EQ(LongueurClicCSD(30, 100), 0.0);
    EXPECT_EQ(LongueurClicCSD(470, 100), 100.0);
}

// Maxima or axes beyond what a scale can count: every drawing ends. Densities
// or counts that overflowed a double (a pixel of 1e-78 cm gives them), or are
// not a number, leave nothing to draw, as maxima of 0 do, and so does an
// infinite axis; a scale that would need more than 10000 graduations takes a
// step ten, a hundred ... times larger and still spans its whole range.
TEST(CSD, DrawingsEndOnInfiniteAndHugeValues) {
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    struct Cas {
        const char* nom;
        double maxC, maxD, Lmax, pas, cumul;
        bool histoLineaire, dessine;
    } cas[] = {
        {"densities overflowed", 10, inf, 100, 25, 10, false, false},
        {"counts overflowed", inf, 1e5, 100, 25, 10, true, false},
        {"densities not a number", 10, nan, 100, 25, 10, false, false},
        {"infinite length axis", 10, 1e5, inf, 1, 10, false, false},
        {"huge counts, linear scales", 1e300, 1e5, 100, 25, 1e300, true, true},
        {"counts beyond a float", 1e39, 1e5, 100, 25, 1e39, true, true},
        {"huge length axis", 10, 1e5, 1e300, 1, 10, false, true},
        {"tiny graduation", 10, 1e5, 1, 1e-300, 10, false, true},
    };
    // Graduation ticks of the length axis: their largest x.
    auto finAxe = [](const SurfaceTest& s) {
        double x = 0;
        for (const PrimitiveTest& p : s.du(PrimitiveTest::Ligne))
            if (p.y1 == 275 && p.x1 == p.x2 && p.y2 > 275) x = std::max(x, p.x1);
        return x;
    };
    for (const Cas& k : cas) {
        GrapheDroite g = Graphe(5.0, -0.05, 5.0);
        g.etat.MaxComptesCSD = k.maxC;
        g.etat.MaxDensiteCSD = k.maxD;
        g.etat.T(1, ColCumul) = k.cumul;
        g.e.Lmax = k.Lmax;
        g.e.Pas = k.pas;
        g.e.Histo = true;
        g.e.HistoLog = !k.histoLineaire;
        SurfaceTest s;
        s.limite = 200000;
        SortieGraphiqueCSD r;
        EXPECT_NO_THROW(r = DessineGraphiqueCSD(s, g.etat, g.e)) << k.nom;
        EXPECT_EQ(r.dessine, k.dessine) << k.nom;
        EXPECT_LE(s.du(PrimitiveTest::Texte).size(), 20200u) << k.nom;  // two scales of 10001 marks at most
        if (k.dessine) {
            EXPECT_GT(finAxe(s), 449) << k.nom;  // the whole axis, within a step
        }
        for (bool log : {false, true}) {
            EntreeDonneesCSD d;
            d.Lmax = k.Lmax;
            d.Pas = k.pas;
            d.Log = log;
            SurfaceTest s2;
            s2.limite = 200000;
            SortieDonneesCSD r2;
            EXPECT_NO_THROW(r2 = DessineDonneesCSD(s2, g.etat, d)) << k.nom << " log " << log;
            EXPECT_EQ(r2.dessine, k.dessine) << k.nom << " log " << log;
            EXPECT_LE(s2.du(PrimitiveTest::Texte).size(), 30400u) << k.nom << " log " << log;
        }
    }
    // Ordinary values keep their step: 0 to 100 by 0.25 gives 401 graduations,
    // 10000 steps are still drawn as typed, one step more takes ten times the
    // step (exact binary steps: no rounding in the sums).
    struct Axe {
        double Lmax, pas;
        std::size_t graduations;
    } axes[] = {{100, 0.25, 401}, {78.125, 0.0078125, 10001}, {78.1328125, 0.0078125, 1001}};
    for (const Axe& a : axes) {
        GrapheDroite g = Graphe(5.0, -0.05, 5.0);
        g.e.Lmax = a.Lmax;
        g.e.Pas = a.pas;
        SurfaceTest s;
        DessineGraphiqueCSD(s, g.etat, g.e);
        std::size_t graduations = 0;
        for (const PrimitiveTest& p : s.du(PrimitiveTest::Ligne))
            if (p.y1 == 275 && p.x1 == p.x2 && p.y2 > 275) ++graduations;
        EXPECT_EQ(graduations, a.graduations) << a.Lmax;
        EXPECT_NEAR(finAxe(s), 450, 0.05) << a.Lmax;
    }
}

// The linear count scales of the graph's histogram and of the raw view: the
// step from the largest count (1 below 10, 5 below 50, 10 below 100, 50 below
// 500), marks from 0 while below that count.
TEST(CSD, LinearCountScalesTakeTheirStepFromTheLargestCount) {
    struct Cas {
        double maxC;
        std::size_t marques;
        const char *deuxieme, *deuxiemeDonnees;
    } cas[] = {{9, 9, "1.0E+00", "1"},   {25, 5, "5.0E+00", "5"},     {49.5, 10, "5.0E+00", "5"},
               {50, 5, "1.0E+01", "10"}, {120, 3, "5.0E+01", "50"}, {2500, 3, "1.0E+03", "1000"}};
    // Ticks between x = 450 and 455 and the labels at x = 456, top to bottom
    // order of drawing.
    auto echelle = [](const SurfaceTest& s, std::vector<std::string>& etiquettes) {
        std::size_t n = 0;
        for (const PrimitiveTest& p : s.du(PrimitiveTest::Ligne))
            if (std::min(p.x1, p.x2) == 450 && std::max(p.x1, p.x2) == 455 && p.y1 == p.y2) ++n;
        for (const PrimitiveTest& p : s.du(PrimitiveTest::Texte))
            if (p.x1 == 456) etiquettes.push_back(p.texte);
        return n;
    };
    for (const Cas& c : cas) {
        GrapheDroite g = Graphe(5.0, -0.05, 5.0);
        g.etat.MaxComptesCSD = c.maxC;
        g.etat.T(1, ColCumul) = 10;
        g.e.Histo = true;
        g.e.HistoLog = false;
        SurfaceTest s;
        ASSERT_TRUE(DessineGraphiqueCSD(s, g.etat, g.e).dessine);
        std::vector<std::string> etiquettes;
        EXPECT_EQ(echelle(s, etiquettes), c.marques) << "graph, counts up to " << c.maxC;
        ASSERT_EQ(etiquettes.size(), c.marques) << "graph, counts up to " << c.maxC;
        EXPECT_EQ(etiquettes[0], "0.0E+00");
        EXPECT_EQ(etiquettes[1], c.deuxieme) << "graph, counts up to " << c.maxC;

        EntreeDonneesCSD d;
        d.Lmax = 100;
        d.Pas = 25;
        d.Log = false;
        SurfaceTest s2;
        ASSERT_TRUE(DessineDonneesCSD(s2, g.etat, d).dessine);
        std::vector<std::string> etiquettes2;
        EXPECT_EQ(echelle(s2, etiquettes2), c.marques) << "raw view, counts up to " << c.maxC;
        ASSERT_EQ(etiquettes2.size(), c.marques) << "raw view, counts up to " << c.maxC;
        EXPECT_EQ(etiquettes2[1], c.deuxiemeDonnees) << "raw view, counts up to " << c.maxC;
    }
}

TEST(CSD, QuartilesOfASingleClass) {
    EtatCSD etat;
    for (int j = 1; j <= ClassesCSD; ++j) etat.T(j, ColL) = j * 4 - 2;
    etat.T(5, ColCompte) = 6;
    for (int j = 5; j >= 1; --j) etat.T(j, ColCumul) = 6;
    EXPECT_EQ(StatistiquesCSD(etat, true, '.'), "Quartiles\t22.000\t26.000\t30.000\t\tmean\t18.000\t");
    EXPECT_EQ(StatistiquesCSD(etat, false, '.'), "Quartiles\t22.000\t26.000\t30.000\t\tmoy\t18.000\t");
}

// The map's frame, in its scale of 500 units across and 300 down: the class
// axis along y = 260 from x = 50 to 450, the direction axis up x = 50 from
// 0 degrees at y = 260 to 180 degrees at y = 260 - 200 = 60. Empty when both
// axes are drawn whole in black in that scale, else what is missing.
std::string AxesCarteManquants(const SurfaceTest& s) {
    std::string manque;
    if (s.GaucheEchelle() != 0 || s.HautEchelle() != 0 || s.LargeurEchelle() != 500 || s.HauteurEchelle() != 300)
        manque += "the scale 500 x 300; ";
    const auto couvre = [&](double x1, double y1, double x2, double y2) {
        for (const PrimitiveTest& p : s.du(PrimitiveTest::Ligne)) {
            if (p.couleur != CouleurRGB(0, 0, 0)) continue;
            if (y1 == y2 && p.y1 == y1 && p.y2 == y1 && std::min(p.x1, p.x2) <= x1 && std::max(p.x1, p.x2) >= x2)
                return true;
            if (x1 == x2 && p.x1 == x1 && p.x2 == x1 && std::min(p.y1, p.y2) <= y1 && std::max(p.y1, p.y2) >= y2)
                return true;
        }
        return false;
    };
    if (!couvre(50, 260, 450, 260)) manque += "the class axis (50, 260)-(450, 260); ";
    if (!couvre(50, 60, 50, 260)) manque += "the direction axis (50, 260)-(50, 60); ";
    return manque;
}

TEST(CSD, MapGreysAndEmptyMap) {
    EXPECT_EQ(GrisCSDPO(0.5, 2), 255);
    EXPECT_EQ(GrisCSDPO(1, 2), 255);
    EXPECT_EQ(GrisCSDPO(std::exp(2.0), 2), 5);
    EXPECT_EQ(GrisCSDPO(1, 0), 5);
    auto c = std::make_unique<TablesComptage>();
    SurfaceTest s;
    const CarteCSDPO m = DessineCSDPO(s, *c, 9, 4);
    EXPECT_EQ(m.M, 0);
    EXPECT_TRUE(s.du(PrimitiveTest::Rectangle).empty());
    EXPECT_EQ(s.du(PrimitiveTest::Texte).size(), 8u);  // 0° .. 180° and the class label 0
    EXPECT_EQ(AxesCarteManquants(s), "") << "an empty map without";
    c->HistoTraversees(8, 0, 0) = 5;  // class 0: lengths 1 .. 4, drawn from 0 to 4
    c->HistoTraversees(8, 90, 2) = 25;
    SurfaceTest s2;
    const CarteCSDPO m2 = DessineCSDPO(s2, *c, 90, 4);
    EXPECT_EQ(m2.M, 2);
    EXPECT_DOUBLE_EQ(m2.Lambda, std::log(25.0));
    const std::vector<PrimitiveTest> cellules = s2.du(PrimitiveTest::Rectangle);
    ASSERT_EQ(cellules.size(), 6u);  // classes 0, 1, 2 x directions 0, 90
    const int gris5 = Arrondi(255 - 250 * std::log(5.0) / std::log(25.0));
    int premiere = 0;
    for (const PrimitiveTest& p : cellules) {
        if (std::min(p.x1, p.x2) != 50) continue;
        ++premiere;
        EXPECT_DOUBLE_EQ(std::max(p.x1, p.x2), 50 + 400.0 / 3);
        const bool direction0 = std::max(p.y1, p.y2) >= 260;
        EXPECT_EQ(p.couleur, direction0 ? CouleurRGB(gris5, gris5, gris5) : CouleurRGB(255, 255, 255));
    }
    EXPECT_EQ(premiere, 2);
}

// The axes, their ticks and their labels stay readable over the cells at
// every angular step: both axis lines are drawn where the frame puts them,
// no cell is drawn over an axis line or a tick once it is drawn, and no cell
// lies under a label (the labels of the length axis sit below it, where the
// cells of direction 0 reach at wide steps).
TEST(CSD, MapAxesAndLabelsStayClearOfTheCells) {
    auto c = std::make_unique<TablesComptage>();
    for (int d = 0; d <= 179; ++d)
        for (int k = 0; k <= 40; ++k) c->HistoTraversees(8, d, k) = 1000;  // every cell dark
    for (int a : {1, 5, 15, 45, 90, 180}) {
        SurfaceTest s;
        DessineCSDPO(s, *c, a, 4);
        EXPECT_EQ(AxesCarteManquants(s), "") << "step " << a << ": without";
        std::set<std::string> etiquettes;
        for (std::size_t i = 0; i < s.traces.size(); ++i) {
            const PrimitiveTest& p = s.traces[i];
            if (p.genre != PrimitiveTest::Ligne && p.genre != PrimitiveTest::Texte) continue;
            double x1 = std::min(p.x1, p.x2), x2 = std::max(p.x1, p.x2);
            double y1 = std::min(p.y1, p.y2), y2 = std::max(p.y1, p.y2);
            if (p.genre == PrimitiveTest::Texte) {
                etiquettes.insert(p.texte);
                x1 = p.x1;
                y1 = p.y1;
                x2 = x1 + s.LargeurTexte(p.texte);
                y2 = y1 + s.hauteurTexte;
            }
            for (std::size_t j = 0; j < s.traces.size(); ++j) {
                const PrimitiveTest& r = s.traces[j];
                if (r.genre != PrimitiveTest::Rectangle) continue;
                const double rx1 = std::min(r.x1, r.x2), rx2 = std::max(r.x1, r.x2);
                const double ry1 = std::min(r.y1, r.y2), ry2 = std::max(r.y1, r.y2);
                if (p.genre == PrimitiveTest::Texte) {
                    EXPECT_FALSE(rx1 < x2 && x1 < rx2 && ry1 < y2 && y1 < ry2)
                        << "step " << a << ": a cell under the label " << p.texte;
                } else if (j > i) {
                    EXPECT_FALSE(rx1 <= x2 && x1 <= rx2 && ry1 <= y2 && y1 <= ry2)
                        << "step " << a << ": a cell over the line (" << p.x1 << ", " << p.y1 << ")-(" << p.x2
                        << ", " << p.y2 << ")";
                }
            }
        }
        for (const char* e : {"0", "64", "128", "0°", "90°", "180°"})
            EXPECT_TRUE(etiquettes.count(e)) << "step " << a << ": no label " << e;
    }
}

// The table's entries after a real count: slot 0 checked, raw counts of the
// mean direction, one pixel = 1 image unit.
EntreeCSD EntreeDuComptage(Travail& t) {
    const ReglagesComptes& g = t.comptes.Reglages;
    EntreeCSD e;
    e.Option = 3;
    e.QuatreSurPi = false;
    e.Filtre = false;
    e.TexteDirection = "mean";
    e.SurfaceLue = t.comptes.SurfaceAnalysee;
    e.LongueurPixel = 1;
    e.PasCSD = g.PasCSD;
    e.PasAngulaire = g.PasAngulaire;
    e.DernierePhaseComptee = g.DernierePhaseComptee;
    e.Slots[0] = {true, t.phases.Table(0, 0), "A"};
    t.csd.SurfaceCm = t.comptes.SurfaceAnalysee;
    return e;
}

// A real count of discs of one diameter: the distribution peaks in the
// class of that diameter (chords of a disc pile up just below its diameter:
// the rows of a disc 27 pixels across are 27 pixels long for |dy| <= 3, 25
// for 4 <= |dy| <= 6, so 13 rows fall in the class 25..28 and 6 in 21..24).
TEST(CSD, DiscsPeakInTheirDiameterClass) {
    auto t = std::make_unique<Travail>();
    const double rayon = 13.5;  // diameter 27 pixels
    ChampEllipses(*t, rayon, rayon, 0, 40, 6);
    ParametresComptage& p = t->comptage.parametres;
    p.IndexInterligne = 0;
    p.TextePasAngulaire = "15";
    p.TexteNoyau = "6";
    p.TexteEchelle = "10";
    p.TextePasCSD = "4";
    ASSERT_EQ(Comptage(*t, Progression{}, RappelsComptage{}).statut, StatutComptage::Termine);
    const SortieCSD s = CalculeCSD(EntreeDuComptage(*t), t->csd, t->comptes);
    ASSERT_GT(t->csd.MaxComptesCSD, 0);
    int pic = 1;
    for (int j = 1; j <= ClassesCSD; ++j)
        if (t->csd.T(j, ColCompte) > t->csd.T(pic, ColCompte)) pic = j;
    EXPECT_EQ(pic, ClasseTraversee(27, 4) + 1);
    EXPECT_NEAR(t->csd.T(pic, ColL), 27, 4);
    EXPECT_TRUE(s.montre);
}

// The picture of t counted with the "N version" (which measures a run of n
// pixels n), the first line spacing, every `pasAngulaire` degrees, at the
// class width pas.
StatutComptage CompteVersionN(Travail& t, const char* pasAngulaire, int pas) {
    ParametresComptage& p = t.comptage.parametres;
    p.IndexInterligne = 0;
    p.TextePasAngulaire = pasAngulaire;
    p.TexteEchelle = "10";
    p.TextePasCSD = std::to_string(pas);
    p.VersionN = true;
    return Comptage(t, Progression{}, RappelsComptage{}).statut;
}

// Discs of diameter 40 pixels counted with the "N version" (which measures a
// run of n pixels n): the mean chord H of the table is the mean chord of a
// disc, pi D / 4, within 2 %, at fine and coarse class widths.
TEST(CSD, MeanChordOfDiscs) {
    for (int pas : {1, 4, 5}) {
        auto t = std::make_unique<Travail>();
        ChampEllipses(*t, 20, 20, 0, 60, 6);
        ASSERT_EQ(CompteVersionN(*t, "15", pas), StatutComptage::Termine);
        CalculeCSD(EntreeDuComptage(*t), t->csd, t->comptes);
        const double piD4 = std::atan(1.0) * 40;
        EXPECT_NEAR(t->csd.HMoyen / piD4, 1, 0.02) << "width " << pas << " H " << t->csd.HMoyen;
    }
}

// 36 ellipses with semi-axes 20 and 10, long axis upright, apart, counted
// with the "N version" every 15 degrees: the longest chords, one along the
// long axis of each ellipse, are 41 pixels, so that the width 40 puts 36
// chords of direction 0 in its second class. The count records the same
// chords at every class width; from 41 pixels on they all lie in the first
// class, and the table shows them there as it shows the two classes of the
// width 40.
TEST(CSD, ChordsAllInTheFirstClassAreShown) {
    std::map<int, std::int64_t> parDirection;  // chords of each direction, width 40
    for (int pas : {40, 41, 100, 2147483647}) {
        auto t = std::make_unique<Travail>();
        ChampEllipses(*t, 20, 10, 0, 50, 6);
        ASSERT_EQ(CompteVersionN(*t, "15", pas), StatutComptage::Termine);
        const TablesComptage& c = t->comptes;
        EXPECT_EQ(c.ClasseMaxTraversee, pas == 40 ? 1 : 0) << pas;
        std::int64_t tous = 0, premiere = 0, petite = INT64_MAX, grande = 0;
        for (int d = 0; d <= 179; d += 15) {
            std::int64_t n = 0;
            for (int k = 0; k < NbClassesTraversee; ++k) n += c.HistoTraversees(0, d, k);
            if (pas == 40) parDirection[d] = n;
            EXPECT_EQ(n, parDirection[d]) << pas << " direction " << d;
            tous += n;
            premiere += c.HistoTraversees(0, d, 0);
            petite = std::min(petite, n);
            grande = std::max(grande, n);
        }
        if (pas == 40) {
            for (int d = 0; d <= 179; d += 15) EXPECT_EQ(c.HistoTraversees(0, d, 1), d == 0 ? 36 : 0) << d;
        }
        const SortieCSD s = CalculeCSD(EntreeDuComptage(*t), t->csd, t->comptes);
        EXPECT_TRUE(s.messages.empty()) << pas;
        EXPECT_EQ(s.Frame2Visible, true) << pas;
        ASSERT_TRUE(s.valeurs) << pas;
        EXPECT_GT(t->csd.MaxComptesCSD, 0) << pas;
        EXPECT_GT(t->csd.MaxDensiteCSD, 0) << pas;
        double somme = 0;
        for (int j = 1; j <= ClassesCSD; ++j) somme += t->csd.T(j, ColCompte);
        EXPECT_DOUBLE_EQ(somme, tous * 15 / 180.0) << pas;  // the mean over the 12 directions
        if (pas >= 41) {
            EXPECT_EQ(premiere, tous) << pas;
            EXPECT_EQ(t->csd.T(1, ColCompte), tous * 15 / 180.0) << pas;
            EXPECT_EQ(t->csd.T(1, ColMin), static_cast<double>(petite)) << pas;
            EXPECT_EQ(t->csd.T(1, ColMax), static_cast<double>(grande)) << pas;
            EXPECT_EQ(t->csd.T(1, ColCumul), t->csd.T(1, ColCompte)) << pas;
            EXPECT_EQ(t->csd.HMoyen, (pas + 1.0) / 2) << pas;
            EXPECT_GT(t->csd.T(1, ColDensite), 0) << pas;
        } else {
            EXPECT_GT(t->csd.T(2, ColCompte), 0);
        }
        // The map shows them too: a dark cell in the first class (from 0 to
        // one class width) for each of the 12 directions, and at the width
        // 40 the cell of direction 0 in the second class.
        SurfaceTest carte;
        EXPECT_EQ(DessineCSDPO(carte, t->comptes, 15, pas).M, pas == 40 ? 1 : 0) << pas;
        int cellules0 = 0, cellules1 = 0;
        for (const PrimitiveTest& p : carte.du(PrimitiveTest::Rectangle)) {
            if (p.couleur == CouleurRGB(255, 255, 255)) continue;
            const double gauche = std::min(p.x1, p.x2), droite = std::max(p.x1, p.x2);
            if (gauche == 50 && droite == (pas == 40 ? 250 : 450)) ++cellules0;
            else if (pas == 40 && gauche == 250 && droite == 450 && std::max(p.y1, p.y2) >= 260) ++cellules1;
            else ADD_FAILURE() << pas << ": a cell from " << gauche << " to " << droite;
        }
        EXPECT_EQ(cellules0, 12) << pas;
        EXPECT_EQ(cellules1, pas == 40 ? 1 : 0) << pas;
    }
}

// Upright bars of the given heights counted along their length (direction 0
// only, spacing 1) with the "N version", at the class width pas.
void CompteBarres(Travail& t, const std::vector<int>& hauteurs, int pas) {
    Barres(t, hauteurs);
    ASSERT_EQ(CompteVersionN(t, "180", pas), StatutComptage::Termine);
}

// Each class centre, in the table and in the header of the count-table copy,
// is the mean length of the chords that fell in that class (the classes
// between the shortest and the longest chord, which all their lengths reach).
TEST(CSD, ClassCentresAreTheMeanLengthOfTheirChords) {
    auto t = std::make_unique<Travail>();
    for (int pas : {1, 2, 4, 5}) {
        std::map<int, std::pair<double, int>> classes;  // class: sum of lengths, chords
        std::vector<int> toutes;
        for (int n = 21; n <= 40; ++n) {
            CompteBarres(*t, {n}, pas);
            int classe = -1;
            for (int c = 0; c < NbClassesTraversee; ++c)
                if (t->comptes.HistoTraversees(0, 0, c) != 0) {
                    EXPECT_EQ(classe, -1) << n;
                    EXPECT_EQ(t->comptes.HistoTraversees(0, 0, c), 4) << n;  // 4 chords of length n
                    classe = c;
                }
            ASSERT_GE(classe, 0) << n;
            classes[classe].first += 4.0 * n;
            classes[classe].second += 4;
            toutes.push_back(n);
        }
        ASSERT_GE(classes.size(), 3u) << pas;
        CompteBarres(*t, toutes, pas);
        CalculeCSD(EntreeDuComptage(*t), t->csd, t->comptes);
        EnTeteCopie e;
        const std::string copie = CopieComptesIntercepts(*t, e);
        std::vector<std::string> lignes;
        for (std::size_t a = 0, b; (b = copie.find("\r\n", a)) != std::string::npos; a = b + 2)
            lignes.push_back(copie.substr(a, b - a));
        ASSERT_GT(lignes.size(), 13u);
        std::vector<std::string> entete;  // "Niveau de grisAngle°", "Intercepts", "S", the centres
        for (std::size_t a = 0, b; (b = lignes[13].find('\t', a)) != std::string::npos; a = b + 1)
            entete.push_back(lignes[13].substr(a, b - a));
        ASSERT_EQ(entete.size(), 3u + static_cast<std::size_t>(t->comptes.ClasseMaxTraversee) + 1) << pas;
        for (auto it = std::next(classes.begin()); it != std::prev(classes.end()); ++it) {
            const int c = it->first;
            const double moyenne = it->second.first / it->second.second;
            EXPECT_EQ(t->csd.T(c + 1, ColL), moyenne) << "width " << pas << " class " << c;
            EXPECT_EQ(std::stod(entete[3 + static_cast<std::size_t>(c)]), moyenne) << "width " << pas << " class " << c;
        }
    }
}

// The length-by-direction map draws the chords of one length in the cell
// that stands under that length on its length scale (labels 0 and 64 for
// the class width 4).
TEST(CSD, MapCellOfOneLengthStandsUnderItsLabel) {
    auto t = std::make_unique<Travail>();
    for (int n : {61, 63, 64}) {
        CompteBarres(*t, {n, n, n}, 4);
        CalculeCSD(EntreeDuComptage(*t), t->csd, t->comptes);  // slot 8: the checked slot 0
        SurfaceTest s;
        DessineCSDPO(s, t->comptes, 180, 4);
        double x0 = -1, x64 = -1;
        for (const PrimitiveTest& p : s.du(PrimitiveTest::Texte)) {
            if (p.texte == "0" && p.y1 == 265) x0 = p.x1;
            if (p.texte == "64") x64 = p.x1;
        }
        ASSERT_EQ(x0, 50) << n;
        ASSERT_GT(x64, 50) << n;
        const double x = 50 + (x64 - 50) * n / 64;  // the length n on the scale of the labels
        std::vector<PrimitiveTest> cellules;
        for (const PrimitiveTest& p : s.du(PrimitiveTest::Rectangle))
            if (p.couleur != CouleurRGB(255, 255, 255)) cellules.push_back(p);
        ASSERT_EQ(cellules.size(), 1u) << n;
        const PrimitiveTest& c = cellules[0];
        EXPECT_LE(std::min(c.x1, c.x2), x + 1e-9) << n;
        EXPECT_GE(std::max(c.x1, c.x2), x - 1e-9) << n;
        EXPECT_NEAR(std::fabs(c.x2 - c.x1), (x64 - 50) * 4 / 64, 1e-9) << n;  // one class width
    }
}

}  // namespace

TEST(CSD, FittedLineStaysInsideThePlotFrame) {
    // Intercept above the density axis, and a root far beyond the length
    // axis: the line is cut at the frame (x 50..450, y 5..275).
    struct Cas { double no, pente, maxLn; };
    for (const Cas& c : {Cas{5.0, -0.05, 4.0}, Cas{5.0, -0.01, 6.0}, Cas{3.0, -0.2, 6.0}}) {
        const GrapheDroite g = Graphe(c.no, c.pente, c.maxLn);
        SurfaceTest s;
        const SortieGraphiqueCSD r = DessineGraphiqueCSD(s, g.etat, g.e);
        ASSERT_TRUE(r.droiteTracee);
        int droites = 0;
        for (const PrimitiveTest& p : s.du(PrimitiveTest::Ligne)) {
            if (p.couleur != 255 + 65536 * 255) continue;
            ++droites;
            for (double x : {p.x1, p.x2}) EXPECT_TRUE(x >= 50 - 1e-9 && x <= 450 + 1e-9) << c.no << " " << x;
            for (double y : {p.y1, p.y2}) EXPECT_TRUE(y >= 5 - 1e-9 && y <= 275 + 1e-9) << c.no << " " << y;
        }
        EXPECT_EQ(droites, 1);
    }
}
