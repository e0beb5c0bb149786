/*
 * Tests the text copy of intercept counts made by CopieComptesIntercepts and the map painted by
 * PeintCarteIntercepts. Tables builds a count by hand, with window settings that differ from the
 * count's, so the copy can be seen to print the count's own settings; Lignes splits the copy at CR
 * LF. Carte builds a 4 x 2 picture whose first n columns carry phases 0..n-1, with the displayed
 * image starting as a copy of the working one. Each map test sets CarteIntercepts flags, paints
 * one mode, and reads the colours left in ImageAffichee.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "aide.h"
#include "counting/CarteIntercepts.h"
#include "counting/CopieComptes.h"

namespace {
std::vector<std::string> Lignes(const std::string& s) {
    std::vector<std::string> v;
    std::size_t a = 0;
    for (;;) {
        // Every line, the last included, must end in CR LF. Text left after the last one fails the
        // check.
        const std::size_t b = s.find("\r\n", a);
        if (b == std::string::npos) {
            EXPECT_EQ(a, s.size()) << "text after the last CR LF";
            break;
        }
        v.push_back(s.substr(a, b - a));
        a = b + 2;
    }
    return v;
}

// A count of two slots at 45 degrees steps, made by hand.
void Tables(Travail& t) {
    NouvelleImage(t, 120, 80, Blanc);
    TablesComptage& tc = t.comptes;
    ReglagesComptes& r = tc.Reglages;
    r.Valides = true;
    r.PasAngulaire = 45;
    r.PasCSD = 4;
    r.Interligne = 3;
    // DemiFiltre 4 is what the header prints as "Filter 8". The window's kernel text 6 and spacing
    // index 9 must not appear.
    r.DemiFiltre = 4;
    r.DernierePhaseComptee = 1;
    tc.SurfaceAnalysee = 9000;
    tc.SurfacePhases(0) = 4000;
    tc.SurfacePhases(1) = 5000;
    tc.ClasseMaxTraversee = 2;
    tc.ComptesIntercepts(0, 45) = 12.5;
    tc.EcartIntercepts(0, 45) = 0.25;
    tc.HistoTraversees(0, 45, 0) = 3;
    tc.HistoTraversees(0, 45, 2) = 6;
    tc.HistoTraversees(0, 45, 3) = 99;  // beyond the highest class: not printed
    t.phases.Table(0, 0) = 0;
    // Slot 1 is labelled by its Table value, so its section reads "Phase 2".
    t.phases.Table(1, 0) = 2;
    // The window now shows other settings than the count's.
    t.comptage.parametres.IndexInterligne = 9;
    t.comptage.parametres.TexteNoyau = "6";
    PrepareFiltre(t.comptage.parametres, t.comptage.filtre);
}
}  // namespace

TEST(CopieComptes, HeaderAndDirectionLines) {
    Travail t;
    Tables(t);
    EnTeteCopie e;
    e.Anglais = true;
    e.Titre = "Granite";
    e.AngleXo = "0";
    e.CoteYo = "90";
    e.LargeurPhysique = "12";
    e.Unite = "mm";
    const std::vector<std::string> l = Lignes(CopieComptesIntercepts(t, e));
    // 14 header lines, then for each of the two slots a phase line, an area line and one row per
    // direction 0, 45, 90 and 135: 14 + 2 x (2 + 4) = 26.
    ASSERT_EQ(l.size(), 14u + 2 * (2 + 4));
    EXPECT_EQ(l[0], "Intercepts of grey objects ");
    EXPECT_EQ(l[2], "Title\tGranite");
    EXPECT_EQ(l[3], "");
    EXPECT_EQ(l[4], "Image\tImage");
    EXPECT_EQ(l[6], "Image area\t9600");
    EXPECT_EQ(l[7], "Lines\t80\tang Xo\t0\tang Yo\t90");
    EXPECT_EQ(l[8], "Columns\t120\t12\tmm");
    EXPECT_EQ(l[9], "Analysis area\t9000\t9000");
    EXPECT_EQ(l[10], "Angular step\t45\tCSD step\t4");
    // The count's own spacing and kernel, not the window's.
    EXPECT_EQ(l[11], "Delta\t3\tFilter\t8");
    EXPECT_EQ(l[12], "Analysis\t0\tobjects");
    // Class centres: the means 2.5, 6.5, 10.5 of the lengths 1..4, 5..8, 9..12.
    EXPECT_EQ(l[13], "Grey levelAngle°\tIntercepts\tS\t2.5\t6.5\t10.5\t");
    EXPECT_EQ(l[14], "Phase\t0");
    EXPECT_EQ(l[15], "Phase area\t4000");
    EXPECT_EQ(l[16], "0\t0\t0\t0\t0\t0\t");
    // A direction row holds the angle, count and dispersion, then one crossing count per class
    // 0..ClasseMaxTraversee, each followed by a tab. Class 3's 99 lies past class 2 and is not
    // printed.
    EXPECT_EQ(l[17], "45\t12.5\t0.25\t3\t0\t6\t");
    EXPECT_EQ(l[19], "135\t0\t0\t0\t0\t0\t");
    EXPECT_EQ(l[20], "Phase\t2");
    EXPECT_EQ(l[21], "Phase area\t5000");
}

TEST(CopieComptes, FrenchLabelsAndDecimalSeparator) {
    Travail t;
    Tables(t);
    t.comptes.Reglages.PasCSD = 6;  // one class, lengths 1..6: centre 3.5
    t.comptes.ClasseMaxTraversee = 0;
    EnTeteCopie e;
    e.SeparateurDecimal = ',';
    const std::vector<std::string> l = Lignes(CopieComptesIntercepts(t, e));
    EXPECT_EQ(l[0], "Intercepts d'objets gris");
    EXPECT_EQ(l[10], "Pas angulaire\t45\tpas CSD\t6");
    EXPECT_EQ(l[11], "Delta\t3\tFiltre\t8");
    EXPECT_EQ(l[12], "Analyse\tglobale");
    // The default header is French. With CSD step 6 and only class 0, the centre of lengths 1..6
    // is 3.5, printed with a comma.
    EXPECT_EQ(l[13], "Niveau de grisAngle°\tIntercepts\tS\t3,5\t");
    EXPECT_EQ(l[15], "Surface phase\t4000");
    EXPECT_EQ(l[17], "45\t12,5\t0,25\t3\t");
    // The widest class width the count accepts: its centre, not a wrapped one.
    t.comptes.Reglages.PasCSD = 2147483647;
    t.comptes.ClasseMaxTraversee = 1;
    const std::vector<std::string> w = Lignes(CopieComptesIntercepts(t, e));
    // With W = 2147483647, the centres are (1 + W) / 2 = 1073741824 and (W + 1 + 2W) / 2 =
    // 3221225471. The second lies past the signed 32-bit range but must still be printed exactly.
    EXPECT_EQ(w[13], "Niveau de grisAngle°\tIntercepts\tS\t1073741824\t3221225471\t");
}

namespace {
// 4 x 2 picture; slots 0..n-1 on rows 0..n-1 (all checked), classes by column.
void Carte(Travail& t, int n) {
    NouvelleImage(t, 4, 2, PixelBGR{10, 200, 30});
    t.image.ImageTravail(1, 0) = PixelBGR{11, 189, 31};
    t.image.ImageAffichee = t.image.ImageTravail;
    TablePhases& ph = t.phases;
    ph.DernierePhaseComptee = static_cast<std::int16_t>(n - 1);
    for (int k = 0; k < n; ++k) {
        ph.Table(k, 0) = k;
        ph.Lignes[k].Coche = 1;
        ph.CouleursPhases[k] = PixelBGR{static_cast<std::uint8_t>(k), 0, 0};
        ph.CouleursAffichage[k] = PixelBGR{0, static_cast<std::uint8_t>(k), 0};
    }
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) t.image.PhasePixel(x, y) = x < n ? x : 8;
    // The map is emptied, so the only crossings are the flags each test sets.
    t.image.CarteIntercepts.clear();
}
}  // namespace

TEST(CarteIntercepts, PhaseModes) {
    Travail t;
    Carte(t, 3);
    t.image.CarteIntercepts(0, 1, 0) = 1;
    t.image.CarteIntercepts(0, 1, 2) = 1;  // crossed by slots 0 and 2: slot 2 shows
    t.image.CarteIntercepts(3, 0, 1) = 1;
    const PixelBGR blanc{255, 255, 255};
    // Mode 0 paints each crossed pixel in the display colour of its crossing slot, with the higher
    // slot, 2, winning over 0. Every other pixel turns white.
    PeintCarteIntercepts(t, 0, false, Progression{});
    EXPECT_EQ(t.image.ImageAffichee(0, 1), t.phases.CouleursAffichage[2]);
    EXPECT_EQ(t.image.ImageAffichee(3, 0), t.phases.CouleursAffichage[1]);
    EXPECT_EQ(t.image.ImageAffichee(1, 1), blanc);
    // Mode 1 shows phase colours under the crossings. Column 3 has no phase and shows white.
    PeintCarteIntercepts(t, 1, false, Progression{});
    EXPECT_EQ(t.image.ImageAffichee(1, 1), t.phases.CouleursPhases[1]);
    EXPECT_EQ(t.image.ImageAffichee(3, 1), blanc);  // no phase
    EXPECT_EQ(t.image.ImageAffichee(3, 0), t.phases.CouleursAffichage[1]);
    // Unchecking row 1: its phase and its crossings disappear.
    t.phases.Lignes[1].Coche = 0;
    PeintCarteIntercepts(t, 1, false, Progression{});
    EXPECT_EQ(t.image.ImageAffichee(1, 1), blanc);
    EXPECT_EQ(t.image.ImageAffichee(3, 0), blanc);
    // Mode 2 shows phases alone: (0, 1), though crossed by slot 2, shows its own phase 0.
    PeintCarteIntercepts(t, 2, false, Progression{});
    EXPECT_EQ(t.image.ImageAffichee(2, 1), t.phases.CouleursPhases[2]);
    EXPECT_EQ(t.image.ImageAffichee(0, 1), t.phases.CouleursPhases[0]);
    // Mode -1 gives the working image back; a mode below -1 paints nothing.
    PeintCarteIntercepts(t, -1, false, Progression{});
    EXPECT_EQ(t.image.ImageAffichee, t.image.ImageTravail);
    PeintCarteIntercepts(t, -2, false, Progression{});
    EXPECT_EQ(t.image.ImageAffichee, t.image.ImageTravail);
}

TEST(CarteIntercepts, GreyClassesOfModeThree) {
    struct {
        int n;
        std::vector<int> gris;
    } cas[] = {{4, {100, 132, 164, 196}}, {3, {100, 143, 185}}};
    for (auto& c : cas)
        for (int mode : {3, 7}) {
            Travail t;
            Carte(t, c.n);
            // Modes 3 and 7 give slot k the grey 100 + 128 k / n, rounded. For n = 3 that is 100 +
            // 42.67 = 142.67, giving 143, and 100 + 85.33, giving 185.
            PeintCarteIntercepts(t, mode, false, Progression{});
            for (int k = 0; k < c.n; ++k)
                EXPECT_EQ(t.image.ImageAffichee(k, 0), (PixelBGR{static_cast<std::uint8_t>(c.gris[k]),
                                                                 static_cast<std::uint8_t>(c.gris[k]),
                                                                 static_cast<std::uint8_t>(c.gris[k])}))
                    << c.n << " " << k;
        }
    // No counted slot: all white.
    Travail t;
    Carte(t, 0);
    PeintCarteIntercepts(t, 3, false, Progression{});
    EXPECT_EQ(t.image.ImageAffichee(0, 0), (PixelBGR{255, 255, 255}));
}

TEST(CarteIntercepts, GreyLevelModes) {
    Travail t;
    Carte(t, 1);
    t.image.CarteIntercepts(0, 0, 0) = 1;  // green 200: 255
    t.image.CarteIntercepts(1, 0, 0) = 1;  // green 189: 254.5 -> 254
    // In grey mode 0, a crossed pixel gets 128 in blue and red and a green taken from its working
    // green. An uncrossed pixel is white.
    PeintCarteIntercepts(t, 0, true, Progression{});
    EXPECT_EQ(t.image.ImageAffichee(0, 0), (PixelBGR{128, 255, 128}));
    EXPECT_EQ(t.image.ImageAffichee(1, 0), (PixelBGR{128, 254, 128}));
    EXPECT_EQ(t.image.ImageAffichee(2, 0), (PixelBGR{255, 255, 255}));
    // Grey mode 1 halves the blue and red of crossed pixels and keeps the working colour
    // elsewhere.
    PeintCarteIntercepts(t, 1, true, Progression{});
    // Blue 11 / 2 = 5.5 -> 6, red 31 / 2 = 15.5 -> 16 (halves to even).
    EXPECT_EQ(t.image.ImageAffichee(1, 0), (PixelBGR{6, 254, 16}));
    EXPECT_EQ(t.image.ImageAffichee(0, 0), (PixelBGR{5, 255, 15}));
    EXPECT_EQ(t.image.ImageAffichee(2, 0), t.image.ImageTravail(2, 0));
    // With grey set, modes 2 and 3 show the working image unchanged.
    for (int mode : {2, 3}) {
        PeintCarteIntercepts(t, mode, true, Progression{});
        EXPECT_EQ(t.image.ImageAffichee, t.image.ImageTravail);
    }
    // No counted slot: no crossing shown.
    t.phases.DernierePhaseComptee = -1;
    PeintCarteIntercepts(t, 0, true, Progression{});
    EXPECT_EQ(t.image.ImageAffichee(0, 0), (PixelBGR{255, 255, 255}));
    // The working image is never touched.
    EXPECT_EQ(t.image.ImageTravail(0, 0), (PixelBGR{10, 200, 30}));
}

// Every direction of the count's step has its row, the last one 180 - step
// included (179 at the step 1).
TEST(CopieComptes, EveryDirectionOfTheStepHasItsRow) {
    // Each step tried divides 180. One counted slot gives 16 + 180 / step lines, and the last is
    // the row for 180 - step.
    for (int pas : {1, 2, 45, 90, 180}) {
        Travail t;
        Tables(t);
        TablesComptage& tc = t.comptes;
        tc.Reglages.PasAngulaire = pas;
        tc.Reglages.DernierePhaseComptee = 0;
        const int derniere = 180 - pas;
        tc.ComptesIntercepts(0, derniere) = 7.5;
        tc.EcartIntercepts(0, derniere) = 0.5;
        tc.HistoTraversees(0, derniere, 1) = 4;
        const std::vector<std::string> l = Lignes(CopieComptesIntercepts(t, EnTeteCopie{}));
        ASSERT_EQ(l.size(), 16u + 180 / pas) << "step " << pas;
        EXPECT_EQ(l.back(), std::to_string(derniere) + "\t7.5\t0.5\t0\t4\t0\t") << "step " << pas;
    }
}
