// The count diagram, drawn on a recording surface.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

#include "fourier_aide.h"
#include "results/DiagrammeComptages.h"

namespace {

struct Trait { double x1, y1, x2, y2; std::int32_t c; };
struct Texte { double x, y; std::string t; };

class SurfaceEnregistree : public SurfaceDessin {
public:
    double W = 500, H = 300;
    std::vector<Trait> traits;
    std::vector<Texte> textes;
    int effacements = 0, epaisseur = 0;
    double cx = 0, cy = 0;
    void Echelle(double, double, double, double) override {}
    void EchellePixels() override {}
    double GaucheEchelle() const override { return 0; }
    double HautEchelle() const override { return 0; }
    double LargeurEchelle() const override { return W; }
    double HauteurEchelle() const override { return H; }
    int LargeurPixels() const override { return static_cast<int>(W); }
    int HauteurPixels() const override { return static_cast<int>(H); }
    void Efface() override { ++effacements; }
    void CouleurFond(std::int32_t) override {}
    void EpaisseurTrait(int p) override { epaisseur = p; }
    void StyleTrait(int) override {}
    void CouleurTrait(std::int32_t) override {}
    void Remplissage(int, std::int32_t) override {}
    // A drawing that goes on past this many lines or texts never ends.
    std::size_t limite = 1000000;
    void Borne() const {
        if (traits.size() + textes.size() > limite) throw std::length_error("the drawing does not end");
    }
    void Ligne(double x1, double y1, double x2, double y2, std::int32_t c) override {
        Borne();
        traits.push_back({x1, y1, x2, y2, c});
    }
    void Rectangle(double, double, double, double, std::int32_t, bool) override {}
    void Cercle(double, double, double, std::int32_t) override {}
    void Point(double, double, std::int32_t) override {}
    void Police(double, bool) override {}
    double LargeurTexte(const std::string& t) const override { return 6.0 * static_cast<double>(t.size()); }
    double HauteurTexte(const std::string&) const override { return 13; }
    void Position(double x, double y) override { cx = x; cy = y; }
    double PositionX() const override { return cx; }
    double PositionY() const override { return cy; }
    void Ecrit(const std::string& t, bool) override {
        Borne();
        textes.push_back({cx, cy, t});
    }
};

struct Liste : EnregistrementDiagramme {
    std::vector<std::string> ordre;  // kind of each record, in order
    std::vector<int> nbPoints;
    std::vector<std::int32_t> couleurs;
    std::vector<std::vector<std::pair<double, double>>> figures;  // points of each figure
    int conservee = 0;
    void NouvelleListe() override { ordre.clear(); }
    void AjouteDebutFigure(double x, double y, std::int32_t c, std::int32_t, int n) override {
        ordre.push_back("F");
        nbPoints.push_back(n);
        couleurs.push_back(c);
        figures.push_back({{x, y}});
    }
    void AjouteLigneVers(double x, double y) override {
        ordre.push_back("L");
        figures.back().push_back({x, y});
    }
    void AjouteTexte(double, double, const std::string& t) override { ordre.push_back("T:" + t); }
    void TailleFigure(double, double) override {}
    void ConserveListe(int numero, double) override { conservee = numero; }
};

Cas Lance(int pas, const std::function<double(double)>& f) {
    Cas c(pas);
    c.Comptes(0, f);
    c.Lance();
    return c;
}

}  // namespace

TEST(Diagramme, OrderReadFromBoxAndMarker) {
    Cas c = Lance(9, [](double a) { return a == 0 ? 10.0 : 0.0; });
    SurfaceEnregistree s;
    EntreeDiagramme e;
    e.TexteKT = "7";
    std::int16_t cas = 0;
    SortieDiagramme sortie = DessineSpectreFourier(s, cas, e, *c.r);
    EXPECT_EQ(c.r->OrdreFourier, 6);
    EXPECT_TRUE(sortie.TexteKTChange);
    EXPECT_EQ(sortie.TexteKT, "6");
    // The marker is the last line, red, at order 6.
    const Trait& m = s.traits.back();
    EXPECT_EQ(m.c, 255);
    EXPECT_DOUBLE_EQ(m.x1, 0.1 * 500 + 6 * (0.8 * 500 / 20));
    EXPECT_EQ(s.effacements, 1);
    // Amplitudes 1 at most: top 0, Ymax 1, the scale reads "0" and "1".
    EXPECT_EQ(c.r->YmaxDiagramme, 1);
    EXPECT_EQ(s.textes[0].t, "0");
    EXPECT_EQ(s.textes[1].t, "1");
    EXPECT_EQ(s.textes[2].t, "  M");
}

TEST(Diagramme, RecordedFigureInOrder) {
    // N = 45 (step 4): 23 points, NbPoints 24, ticks every 4 orders up to 44.
    Cas c = Lance(4, [](double a) { return 150 + 20 * std::cos(2 * a * kPi / 180); });
    SurfaceEnregistree s;
    Liste liste;
    EntreeDiagramme e;
    e.TexteKT = "6";
    e.enregistrement = &liste;
    std::int16_t cas = 0;
    DessineSpectreFourier(s, cas, e, *c.r);
    // C0 = 150: top = 2.18, Ymax = 3; labels 0, 1, 10, 100.
    EXPECT_EQ(c.r->YmaxDiagramme, 3);
    std::vector<std::string> attendu = {"T:0", "F", "L", "T:1", "F", "L", "T:10", "F", "L", "T:100", "F", "L",
                                        "F", "L", "T:  M"};
    for (int k = 0; k <= 44; k += 4) {
        attendu.insert(attendu.end(), {"F", "L", "T:" + std::to_string(k)});
    }
    attendu.insert(attendu.end(), {"F", "L", "T:C(M)", "F", "L", "F"});
    for (int k = 0; k < 23; ++k) attendu.push_back("L");  // points 1..22 and the last repeated
    attendu.insert(attendu.end(), {"F", "L"});
    EXPECT_EQ(liste.ordre, attendu);
    EXPECT_EQ(liste.conservee, 3);
    // The selection curve: blue, 24 points.
    auto it = std::find(liste.nbPoints.begin(), liste.nbPoints.end(), 24);
    ASSERT_NE(it, liste.nbPoints.end());
    EXPECT_EQ(liste.couleurs[static_cast<std::size_t>(it - liste.nbPoints.begin())], 255 * 65536);
}

TEST(Diagramme, PrinterCellAndGreyMode) {
    Cas c = Lance(9, [](double a) { return 20 + 5 * std::cos(2 * a * kPi / 180); });
    SurfaceEnregistree s;
    EntreeDiagramme e;
    e.EpaisseurLigne = 2;
    e.NoirEtBlanc = true;
    bool feuille = false;
    e.feuilleResultats = [&](SurfaceDessin&, double, double) { feuille = true; };
    std::int16_t cas = 11;
    DessineSpectreFourier(s, cas, e, *c.r);
    EXPECT_EQ(cas, 1);
    EXPECT_EQ(s.effacements, 0);
    EXPECT_EQ(s.epaisseur, 4);
    EXPECT_TRUE(feuille);
    EXPECT_EQ(s.traits.back().c, 0);  // marker black in grey mode
    // On screen the grey mode never applies.
    SurfaceEnregistree s2;
    std::int16_t zero = 0;
    DessineSpectreFourier(s2, zero, e, *c.r);
    EXPECT_EQ(s2.traits.back().c, 255);
}

TEST(Diagramme, EmptyOrderBoxKeepsOrder) {
    Cas c = Lance(9, [](double a) { return 20 + 5 * std::cos(2 * a * kPi / 180); });
    c.r->OrdreFourier = 8;
    SurfaceEnregistree s;
    EntreeDiagramme e;
    e.TexteKT = "";
    std::int16_t cas = 0;
    SortieDiagramme sortie = DessineSpectreFourier(s, cas, e, *c.r);
    EXPECT_EQ(c.r->OrdreFourier, 8);
    EXPECT_EQ(sortie.TexteKT, "8");
}

TEST(Diagramme, RangeRoundsHalfToEven) {
    EXPECT_EQ(Log10(0), 0);
    EXPECT_NEAR(Log10(1000), 3, 1e-15);
    // top = 2.5 -> Ymax 3; the window curves do not raise the range when C0 is 0.
    Cas c = Lance(9, [](double) { return 1.0; });
    c.r->AmplitudesFourier(8, 0) = std::pow(10.0, 2.5);
    SurfaceEnregistree s;
    EntreeDiagramme e;
    std::int16_t cas = 0;
    DessineSpectreFourier(s, cas, e, *c.r);
    EXPECT_EQ(c.r->YmaxDiagramme, 3);
    c.r->AmplitudesFourier(8, 0) = std::pow(10.0, 3.5);
    DessineSpectreFourier(s, cas, e, *c.r);
    EXPECT_EQ(c.r->YmaxDiagramme, 5);
}

// Amplitudes beyond a double's range (counts that overflowed), at its edge,
// or not a number: the drawing ends, its scale one mark per decade up to the
// level of the largest double at most.
TEST(Diagramme, OverflowedAmplitudesKeepTheScaleFinite) {
    const double inf = std::numeric_limits<double>::infinity(), maxi = std::numeric_limits<double>::max();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (double a : {inf, maxi, nan}) {
        Cas c = Lance(9, [](double) { return 1.0; });
        c.r->AmplitudesFourier(8, 0) = a;
        c.r->AmplitudesFourier(8, 2) = a;
        SurfaceEnregistree s;
        s.limite = 100000;
        EntreeDiagramme e;
        std::int16_t cas = 0;
        EXPECT_NO_THROW(DessineSpectreFourier(s, cas, e, *c.r)) << a;
        EXPECT_LE(s.textes.size(), 400u) << a;
        EXPECT_EQ(c.r->YmaxDiagramme, std::isnan(a) ? 1 : 309) << a;
        if (!std::isnan(a)) {
            for (const Trait& t : s.traits) EXPECT_TRUE(std::isfinite(t.y1) && std::isfinite(t.y2)) << a;
        }
    }
}

TEST(Diagramme, HarmonicLabelsNeverRunTogether) {
    // Steps of 1 and 2 degrees: 91 and 46 ticks on 400 units; every tick
    // stays, the labels keep a gap between them, 0 and a label every few.
    for (int pas : {1, 2, 5}) {
        Cas c = Lance(pas, [](double a) { return 150 + 20 * std::cos(2 * a * kPi / 180); });
        SurfaceEnregistree s;
        EntreeDiagramme e;
        e.TexteKT = "6";
        std::int16_t cas = 0;
        DessineSpectreFourier(s, cas, e, *c.r);
        std::vector<Texte> axe;
        for (const Texte& t : s.textes)
            if (t.y > 0.9 * s.H && t.t.find_first_not_of("0123456789") == std::string::npos) axe.push_back(t);
        ASSERT_GE(axe.size(), 4u) << pas;
        EXPECT_EQ(axe.front().t, "0");
        for (std::size_t i = 1; i < axe.size(); ++i)
            EXPECT_LT(axe[i - 1].x + s.LargeurTexte(axe[i - 1].t), axe[i].x) << pas << ": " << axe[i - 1].t << " / " << axe[i].t;
        // The ticks of the axis: one per shown order.
        const int N = 180 / pas, sPas = N > 30 ? 2 : 1;
        int ticks = 0;
        for (const Trait& t : s.traits)
            if (t.x1 == t.x2 && t.y1 == 0.9 * s.H && t.y2 > t.y1) ++ticks;
        EXPECT_EQ(ticks, N / 2 / sPas + 1) << pas;
    }
}

// The curve's points stand over their orders: order M = 2k at x0 + M lx / N,
// so the last order, M = N, ends the axis; level L at y0 + (L + 1) ly / R.
// On screen, in page cells on the sheet and on the printer, and in the
// recorded figure that the metafile and the page are made from.
TEST(Diagramme, CurvePointsStandOverTheirOrders) {
    // C(a) = 150 + 20 cos 2a every 9 degrees: N = 20, C0 = 150, C(2) = 20.
    Cas c = Lance(9, [](double a) { return 150 + 20 * std::cos(2 * a * kPi / 180); });
    const double N = 20;
    ASSERT_NEAR(c.r->AmplitudesFourier(8, 0), 150, 1e-9);
    ASSERT_NEAR(c.r->AmplitudesFourier(8, 1), 20, 1e-9);
    const double W = 500, H = 300, R = 4;  // levels -1 to 3 (top log 150 = 2.18)
    // Frames of the whole target and of page cells 1 (sheet) and 2 (printer).
    const struct {
        std::int16_t cas;
        double x0, y0, lx, ly;
    } cadres[] = {
        {0, 0.1 * W, 0.9 * H, 0.8 * W, -0.85 * H},
        {1, 0.2 * W / 2, 0.8 * H / 3, 0.7 * W / 2, -0.6 * H / 3},
        {12, 0.2 * W / 2 + W / 2, 0.8 * H / 3, 0.7 * W / 2, -0.6 * H / 3},
    };
    for (const auto& f : cadres) {
        SurfaceEnregistree s;
        Liste liste;
        EntreeDiagramme e;
        e.enregistrement = &liste;
        std::int16_t cas = f.cas;
        DessineSpectreFourier(s, cas, e, *c.r);
        EXPECT_EQ(c.r->YmaxDiagramme, 3);
        auto point = [&](int k) {
            const double a = c.r->AmplitudesFourier(8, k);
            const double L = a > 0 ? std::log10(a) : -1.0;
            return std::pair{f.x0 + 2 * k * f.lx / N, f.y0 + (L + 1) * f.ly / R};
        };
        // The last point ends the axis; orders 0 and 2 at their known levels.
        EXPECT_NEAR(point(10).first, f.x0 + f.lx, 1e-9);
        EXPECT_NEAR(point(0).second, f.y0 + (std::log10(150.0) + 1) * f.ly / R, 1e-9);
        EXPECT_NEAR(point(1).second, f.y0 + (std::log10(20.0) + 1) * f.ly / R, 1e-9);
        // Drawn: the blue lines, point 0 joined to itself.
        std::vector<Trait> courbe;
        for (const Trait& t : s.traits)
            if (t.c == 255 * 65536) courbe.push_back(t);
        ASSERT_EQ(courbe.size(), 11u) << f.cas;
        for (int k = 0; k <= 10; ++k) {
            const auto [x, y] = point(k);
            const auto [xp, yp] = point(k == 0 ? 0 : k - 1);
            const Trait& t = courbe[static_cast<std::size_t>(k)];
            EXPECT_NEAR(t.x1, xp, 1e-9) << f.cas << " order " << 2 * k;
            EXPECT_NEAR(t.y1, yp, 1e-9) << f.cas << " order " << 2 * k;
            EXPECT_NEAR(t.x2, x, 1e-9) << f.cas << " order " << 2 * k;
            EXPECT_NEAR(t.y2, y, 1e-9) << f.cas << " order " << 2 * k;
        }
        // Recorded: P0, P1 .. P10, then P10 again.
        auto it = std::find(liste.couleurs.begin(), liste.couleurs.end(), 255 * 65536);
        ASSERT_NE(it, liste.couleurs.end()) << f.cas;
        const auto& pts = liste.figures[static_cast<std::size_t>(it - liste.couleurs.begin())];
        ASSERT_EQ(pts.size(), 12u) << f.cas;
        for (int i = 0; i < 12; ++i) {
            const auto [x, y] = point(std::min(i, 10));
            EXPECT_NEAR(pts[static_cast<std::size_t>(i)].first, x, 1e-9) << f.cas << " point " << i;
            EXPECT_NEAR(pts[static_cast<std::size_t>(i)].second, y, 1e-9) << f.cas << " point " << i;
        }
    }
}
