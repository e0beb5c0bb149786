// Stereological values, their labels and the results text.
#include <gtest/gtest.h>

#include "fourier_aide.h"
#include "results/Stereologie.h"

namespace {

// A run whose selection has C0, A1 and phi1 as given (counts C0 + A1 cos 2(a - phi1)).
Cas SerieDonnee(double C0, double A1, double phi1, int pas = 5) {
    // The two numbers after the step become the pixels of the selected phase and the analysed
    // area; the tests below read them back as 25% (1000 / 4000).
    Cas c(pas, 1000, 4000);
    // The angle a arrives in degrees and is turned into radians, while phi1 is already in radians;
    // this is slot 0's count series.
    c.Comptes(0, [=](double a) { return C0 + A1 * std::cos(2 * (a * kPi / 180 - phi1)); });
    return c;
}

// The text fails as soon as any printed form of a not-a-number or an infinity appears in it, in
// any of the listed spellings.
bool SansNaN(const std::string& s) {
    for (const char* mot : {"nan", "NaN", "inf", "Inf", "INF"})
        if (s.find(mot) != std::string::npos) return false;
    return true;
}

}  // namespace

TEST(Stereo, ScaleAndAreaLabels) {
    Cas c = SerieDonnee(10, 2, 0.3);
    c.e.LongueurPixel = 0.01;
    c.e.Unite = "cm";
    c.Lance();
    ASSERT_EQ(c.r->Issue, IssueFourier::Complet);
    const auto& l = c.r->libelles;
    EXPECT_EQ(l.lblEchelle, "0.01000 cm / pixel");
    // The second scale label is the inverse of the first: 1 / 0.01 cm gives 100 pixels per cm.
    EXPECT_EQ(l.lblEchelle2, "100.0  pixels / cm");
    EXPECT_EQ(l.lblAw, "0.4 cm²");        // 4000 pixels of 1e-4 cm²
    EXPECT_EQ(l.lblF, "25.0%");           // 1000 / 4000
    // Colours pack as r + 256 g + 65536 b, so this value is red plus blue, and grey counting below
    // leaves red alone.
    EXPECT_EQ(l.CouleurF, 255 + 65536 * 255);
    EXPECT_EQ(l.lblCo, "10.0");
    EXPECT_EQ(l.lblD, "0.100 cm");
    EXPECT_EQ(l.lblNA, "25.000 cm-²");  // 10 / 0.4
    EXPECT_EQ(l.lblNL, "0.250 cm-¹");
    EXPECT_EQ(l.lblL, "1.000 cm");      // 1000 * 1e-4 / 0.1
    c.e.ComptageGris = true;
    c.Lance();
    EXPECT_EQ(c.r->libelles.lblF, "25.0% Aw");
    EXPECT_EQ(c.r->libelles.CouleurF, 255);
}

TEST(Stereo, MaskIsTakenOutOfTheArea) {
    Cas c = SerieDonnee(10, 2, 0.3);
    c.e.DernierePhase = 1;
    // With DernierePhase 1, the mask index 2 points at slot 1, so its 2000 pixels come off the
    // 4000: S = 2000 and f = 1000 / 2000 = 50%.
    c.e.IndexMasque = 2;  // slot 1 is the mask
    c.comptes->SurfacePhases(1) = 2000;
    c.Lance();
    EXPECT_EQ(c.r->valeurs.S, 2000);
    EXPECT_EQ(c.r->libelles.lblF, "50.0%");
    c.e.ComptageGris = true;  // grey counting: no mask
    c.Lance();
    EXPECT_EQ(c.r->valeurs.S, 4000);
}

TEST(Stereo, LongAxisAndShapeValues) {
    Cas c = SerieDonnee(10, 2, -0.2);
    c.r->OrdreFourier = 2;
    c.e.LongueurPixel = 1;
    c.Lance();
    const auto& v = c.r->valeurs;
    const auto& l = c.r->libelles;
    // psi is phi1 in degrees plus 90: -0.2 rad is -11.46 degrees, so 90 - 11.46 = 78.54, and the
    // second label adds another 90.
    EXPECT_NEAR(v.psi, 78.54, 0.005);
    EXPECT_EQ(l.lblPsi, "78.54°");
    EXPECT_EQ(l.lblPsiPi, "168.54°");
    EXPECT_NEAR(v.Ra, 8, 1e-9);   // C0 - A1 along the long axis
    EXPECT_NEAR(v.Rb, 12, 1e-9);
    // R = Rb / Ra = 12 / 8, and K = (R² - 1) / (R² + 1) = 1.25 / 3.25.
    EXPECT_NEAR(v.R, 1.5, 1e-9);
    EXPECT_NEAR(v.K, (2.25 - 1) / (2.25 + 1), 1e-9);
    EXPECT_EQ(l.lblRe, "1.500");
    // The lengths are the 1000 phase pixels over the axis values: 1000 / 8 = 125 and 1000 / 12 =
    // 83.333.
    EXPECT_EQ(l.lblL12[0], "125.000 pxl");
    EXPECT_EQ(l.lblL12[1], "83.333 pxl");
    EXPECT_EQ(l.lblL12[4], "0.002 pxl-¹");
}

TEST(Stereo, ImageFrameAngles) {
    struct { double alpha, Xo; bool plus; double attendu; } cas[] = {
        {10, 30, true, 160}, {10, 30, false, 20}, {100, 0, true, 100}, {350, 0, true, 170}, {10, -400, true, 50},
    };
    // The cases trace as alpha - Xo with plus and Xo - alpha without, folded into [0, 180): 10 -
    // 30 = -20 gives 160, 30 - 10 gives 20, 350 gives 170, and 10 + 400 = 410 gives 50.
    for (auto& k : cas) EXPECT_NEAR(AngleRepereImage(k.alpha, k.Xo, k.plus), k.attendu, 1e-9) << k.alpha << " " << k.Xo;

    // phi1 is 10 degrees minus 90 degrees in radians, so the +90 shift of psi lands on exactly 10.
    Cas c = SerieDonnee(10, 2, 10 * kPi / 180 - kPi / 2);  // psi = 10 degrees
    c.e.RepereXY = true;
    c.e.TexteXo = "30";
    c.Lance();
    EXPECT_EQ(c.r->libelles.lblAngleX, "160.00°");
    EXPECT_TRUE(c.r->libelles.Label27Visible);
    c.e.TexteYo = "-90";
    c.Lance();
    EXPECT_EQ(c.r->libelles.lblAngleX, "20.00°");
    c.e.TexteYo = "+90";
    c.e.TexteXo = "abc";
    c.Lance();
    // A direction that is no number is written back as "0", so the X angle equals psi, 10 degrees.
    EXPECT_EQ(c.r->TexteXo, "0");
    EXPECT_EQ(c.r->libelles.lblAngleX, "10.00°");
    c.e.TexteXo = "12,5";  // foreign separator corrected and written back
    c.Lance();
    EXPECT_EQ(c.r->TexteXo, "12.5");
    c.e.RepereXY = false;
    c.Lance();
    EXPECT_EQ(c.r->libelles.lblAngleX, "");
    EXPECT_FALSE(c.r->libelles.Label27Visible);
}

TEST(Stereo, ValuesWithoutValueAreNotShownAsNumbers) {
    // C0 = A1 = 1 and KT = 2: the rose is exactly 0 along the long axis and Rc divides by 0.
    Cas c(45);
    c.e.Anglais = true;
    ResultatsFourier& r = *c.r;
    r.AmplitudesFourier(8, 0) = 1;
    r.AmplitudesFourier(8, 1) = 1;
    r.OrdreFourier = 2;
    std::string texte;
    CalculeStereologie(c.e, r, 4000, 1000, texte);
    const auto& l = r.libelles;
    // Ra = C0 - A1 = 1 - 1 = 0, so every value divided by Ra has no value.
    ASSERT_EQ(r.valeurs.Ra, 0);
    EXPECT_FALSE(r.valeurs.LaDisponible);
    EXPECT_EQ(l.lblL12[0], "n/a");
    EXPECT_EQ(l.lblL12[2], "n/a");
    // The value across the axis still exists: 1000 / Rb = 1000 / 2 = 500.
    EXPECT_EQ(l.lblL12[1], "500.000 pxl");
    EXPECT_EQ(l.lblR, "n/a");
    EXPECT_EQ(l.lblK, "n/a");
    EXPECT_EQ(l.lblRe, "1/0");
    auto lignes = Lignes(texte);
    ASSERT_EQ(lignes.size(), 18u);
    EXPECT_EQ(lignes[12], "L\t\t500");  // the missing value is an empty field
    EXPECT_EQ(lignes[14], "R\t");
    EXPECT_TRUE(SansNaN(texte));
    // A zero scale: every value that divides by it is not available.
    c.e.LongueurPixel = 0;
    c.e.Anglais = false;
    texte.clear();
    CalculeStereologie(c.e, r, 4000, 1000, texte);
    for (const std::string* s : {&l.lblEchelle2, &l.lblL, &l.lblDC, &l.lblNL, &l.lblNA, &l.lblL12[4]})
        EXPECT_EQ(*s, "n.d.");
    EXPECT_TRUE(SansNaN(texte));
}

TEST(Stereo, SeriesBelowZeroAlongAnAxisGivesNoLengthOrRatio) {
    // Ra = C0 - A1 + A2 cos(4 (pi/2 - phi2)), Rb = C0 + A1 + A2 cos(4 phi2).
    struct Case {
        double C0, A1, A2, phi2, KT;
        bool la, lb, rc;
    } cases[] = {
        {10, 2, 0, 0, 2, true, true, true},                // ordinary: every value shown
        {1, 1.5, 0, 0, 2, false, true, false},             // Ra = -0.5; A1 > C0: Rc < 0
        {1, 0.2, 1.5, kPi / 4, 4, false, false, true},     // Ra = -0.7, Rb = -0.3
    };
    for (const Case& k : cases) {
        Cas c(45);
        ResultatsFourier& r = *c.r;
        r.AmplitudesFourier(8, 0) = k.C0;
        r.AmplitudesFourier(8, 1) = k.A1;
        r.AmplitudesFourier(8, 2) = k.A2;
        r.AnglesFourier(8, 2) = k.phi2;
        r.OrdreFourier = k.KT;
        std::string texte;
        CalculeStereologie(c.e, r, 4000, 1000, texte);
        const auto& l = r.libelles;
        // A label counts as shown unless it is the French "n.d." or begins with a minus; Anglais
        // stays false here, so "n.d." is the marker.
        const auto shown = [](const std::string& t) { return t != "n.d." && t.find('-') != 0; };
        EXPECT_EQ(r.valeurs.LaDisponible, k.la) << k.C0;
        EXPECT_EQ(r.valeurs.LbDisponible, k.lb) << k.C0;
        // Even label indices depend on the length along the long axis (La), odd ones on the length
        // across it (Lb).
        for (int i : {0, 2, 4}) EXPECT_EQ(shown(l.lblL12[static_cast<std::size_t>(i)]), k.la) << k.C0 << " " << i;
        for (int i : {1, 3, 5}) EXPECT_EQ(shown(l.lblL12[static_cast<std::size_t>(i)]), k.lb) << k.C0 << " " << i;
        EXPECT_EQ(shown(l.lblR), k.la && k.lb) << l.lblR;
        EXPECT_EQ(shown(l.lblK), k.la && k.lb) << l.lblK;
        EXPECT_EQ(shown(l.lblRe), k.rc) << l.lblRe;
        // In the copied text a value that is not measured is an empty field.
        auto lignes = Lignes(texte);
        ASSERT_EQ(lignes.size(), 18u);
        // The missing field may sit in the middle of row 12 or at its end, depending on which of
        // the two lengths is absent.
        EXPECT_EQ(lignes[12].find("\t\t") != std::string::npos || lignes[12].back() == '\t', !(k.la && k.lb))
            << lignes[12];
        EXPECT_EQ(lignes[14] == "R\t", !(k.la && k.lb)) << lignes[14];
        EXPECT_EQ(lignes[16] == "K\t", !(k.la && k.lb)) << lignes[16];
        EXPECT_TRUE(SansNaN(texte));
    }
}

TEST(Texte, TwentyEightLines) {
    Cas c = SerieDonnee(10, 2, 0.3);
    c.e.DernierePhase = c.e.DernierePhaseComptee = 1;
    c.e.SlotCoche = {true, true};
    c.e.SlotActif = {true, true};
    c.e.TailleFiltre = "8";
    c.e.PoidsFiltre = "1 2 1";
    c.e.SeuilPhase = "50%";
    c.Lance();
    const std::string& t = c.r->txtAnisotropie;
    ASSERT_GE(t.size(), 2u);
    // The text must end with CR LF; Lignes then splits it into exactly 28 rows.
    EXPECT_EQ(t.substr(t.size() - 2), "\r\n");
    auto l = Lignes(t);
    ASSERT_EQ(l.size(), 28u);
    EXPECT_EQ(l[0], "Phases \t A B ");
    EXPECT_EQ(l[1], "Delta alpha\t5");
    EXPECT_EQ(l[2], "Delta J\t1");
    EXPECT_EQ(l[3], "Filtrage\t8 pixels\t1 2 1\t50%\t1");
    EXPECT_EQ(l[4], "1\tpxl\t / pixel");
    EXPECT_EQ(l[5], " Aw\t4000");
    EXPECT_EQ(l[6], " f\t0.25");
    EXPECT_EQ(l[14], " \ta\tb");
    EXPECT_EQ(l[21], "");  // chkXY not checked
    EXPECT_EQ(l[22], "");
    EXPECT_EQ(l[23], "Inertie L\ta\tb");
    EXPECT_EQ(l[24].substr(0, 7), "L*4/pi\t");
    EXPECT_EQ(l[26].substr(0, 4), "psi\t");
    EXPECT_EQ(l[27].substr(0, 5), "psiX\t");
    c.e.Anglais = true;
    c.e.RepereXY = true;
    // The decimal separator reaches the copied text, so 0.25 becomes 0,25.
    c.e.SeparateurDecimal = ',';
    c.Lance();
    l = Lignes(c.r->txtAnisotropie);
    EXPECT_EQ(l[23], "L Inertia\ta\tb");
    EXPECT_EQ(l[6], " f\t0,25");
    // Once the XY frame is checked, row 21, left empty above, carries psiX.
    EXPECT_EQ(l[21].substr(0, 5), "psiX\t");
}

TEST(Texte, ParameterLabels) {
    Cas c = SerieDonnee(10, 2, 0.3);
    c.e.ComptageGris = true;
    c.e.GrisMaxPhase = 127;
    c.e.GrisExclu = -1;
    c.e.Anglais = true;
    c.e.SeuilGris = "12";
    c.e.Disque = true;
    c.Lance();
    const auto& l = c.r->libelles;
    // GrisMaxPhase 127 is shown as the bound "<128"; GrisExclu -1 leaves the mask label empty, and
    // 255 below is printed as is.
    EXPECT_EQ(l.lblPhases, "Grey levels <128");
    EXPECT_EQ(l.CouleurPhases, 255);
    EXPECT_EQ(l.lblMasque, "");
    EXPECT_EQ(l.lblFiltre[2], "12");
    EXPECT_EQ(l.lblFiltre[3], "2");
    EXPECT_FALSE(l.Shape4Visible);
    c.e.CptPlus = true;
    c.e.Anglais = false;
    c.e.GrisExclu = 255;
    c.Lance();
    EXPECT_EQ(c.r->libelles.lblPhases, "Contours 1 phase");
    EXPECT_EQ(c.r->libelles.lblMasque, "255");
}

TEST(VeriteTerrain, IdealEllipseCountsGiveAxialRatio) {
    // Aligned ellipses of axial ratio R with the long axis at psi: the order-6
    // series gives the ratio of the ideal formula and the long axis.
    struct { double R, psi; int pas; double attendu; } cas[] = {
        {2, 30, 5, 1.9975}, {3, 120, 2, 2.9655}, {2, 0, 10, 1.9975}, {3, 75, 1, 2.9655},
    };
    for (auto& k : cas) {
        Cas c(k.pas, 5000, 20000);
        c.r->OrdreFourier = 6;
        // Each count is that of ellipses with axes 10 R and 10 whose long axis lies at psi
        // degrees.
        c.Comptes(0, [&](double a) { return CompteEllipse(a, 10 * k.R, 10, k.psi, 25); });
        c.Lance();
        ASSERT_EQ(c.r->Issue, IssueFourier::Complet);
        // The expected ratio depends only on R, not on the step or on psi, so every row with R = 2
        // expects 1.9975.
        EXPECT_NEAR(c.r->valeurs.R, k.attendu, 5e-5) << k.R << " " << k.psi;
        double ecart = std::fabs(c.r->valeurs.psi - k.psi);
        // The angular gap is folded modulo 180, so a psi of 0 found as 180 still passes.
        EXPECT_LT(std::min(ecart, 180 - ecart), 1e-6) << k.psi;
        EXPECT_GT(c.r->valeurs.K, 0);
    }
    // Discs: ratio 1.
    Cas c(5);
    c.Comptes(0, [](double a) { return CompteEllipse(a, 10, 10, 0, 25); });
    c.Lance();
    // Equal axes give a flat series, so R and Rc are 1 and K = (1 - 1) / (1 + 1) = 0.
    EXPECT_NEAR(c.r->valeurs.R, 1, 1e-9);
    EXPECT_NEAR(c.r->valeurs.Rc, 1, 1e-9);
    EXPECT_NEAR(c.r->valeurs.K, 0, 1e-9);
}
