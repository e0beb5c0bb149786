// The export table: row count, header, window geometry, names, the X/Y
// angle, the fill of window and phase rows, and the clipboard texts.
#include <gtest/gtest.h>

#include <cmath>

#include "ellipses/DessinEllipses.h"
#include "ellipses/ExportEllipses.h"

namespace {

TEST(PreparationExport, NombreDeLignes) {
    ChoixExport c;
    c.typeCopie = 2;
    // ComboCFX "3" (position 2), ComboCFY "2" (position 1): six windows.
    EXPECT_EQ(NombreLignesExport(c, 2, 1, 0, 1), 6);
    c.typeCopie = 1;
    // Copy type 1 returns the fourth argument, copy type 0 the fifth.
    EXPECT_EQ(NombreLignesExport(c, 2, 1, 3, 1), 3);
    c.typeCopie = 0;
    EXPECT_EQ(NombreLignesExport(c, 2, 1, 3, 17), 17);
}

TEST(PreparationExport, EntetesParFormatEtLangue) {
    // The first argument is the format, the second whether headers are English; column 0 is empty
    // and columns 1 to 7 name the number, the three angles, the two axes and the weight.
    LigneGrille fr = EnteteGrilleExport(1, false);
    EXPECT_EQ(fr[0], "");
    EXPECT_EQ(fr[1], "n°");
    EXPECT_EQ(fr[2], "azimut");
    EXPECT_EQ(fr[3], "pendage");
    EXPECT_EQ(fr[4], "pitch");
    EXPECT_EQ(fr[5], "axe long");
    EXPECT_EQ(fr[6], "axe court");
    EXPECT_EQ(fr[7], "poids");
    LigneGrille en = EnteteGrilleExport(4, true);
    EXPECT_EQ(en[1], "#");
    EXPECT_EQ(en[2], "strike");
    EXPECT_EQ(en[3], "dip");
    EXPECT_EQ(en[4], "rake");
    EXPECT_EQ(en[5], "shape ratio");
    EXPECT_EQ(en[6], "");
    // Column 6 follows the format: density for 3, area for 2, empty for 4.
    EXPECT_EQ(EnteteGrilleExport(3, false)[6], "densité");
    EXPECT_EQ(EnteteGrilleExport(2, true)[6], "area");
    // Format 7 leaves column 5 empty but still names the later columns.
    LigneGrille hors = EnteteGrilleExport(7, true);
    EXPECT_EQ(hors[5], "");
    EXPECT_EQ(hors[9], "yc");
}

TEST(PreparationExport, HauteurDeLaFenetre) {
    // 6 rows, probe 405 twips: 405 + 241 * 7 + 60.
    EXPECT_EQ(HauteurFenetreGrille(14400, 405, 6), 405 + 241 * 7 + 60);
    // A wanted height reaching screen - 3000 gives screen - 3512.
    EXPECT_EQ(HauteurFenetreGrille(14400, 405, 100), 14400 - 3000 - 512);
    // Exactly at the limit: not below it, so capped.
    const int compte = 20;
    const double ecran = 405 + 241 * (compte + 1) + 60 + 3000;
    EXPECT_EQ(HauteurFenetreGrille(ecran, 405, compte), static_cast<int>(ecran) - 3512);
}

TEST(PreparationExport, CaptureDesReglages) {
    ChoixExport c;
    c.typeCopie = 1;
    c.azimut = "12,5";
    c.pendage = "abc";
    c.indexGroupe = 7;
    c.format = 3;
    c.typeMoyenne = 1;
    c.poids = 1;
    c.legende = "ech1";
    // With ',' as decimal separator "12,5" reads as 12.5, and the unreadable "abc" becomes 0.
    OptionsExport o = CaptureOptionsExport(c, ',');
    EXPECT_EQ(o.ExportTypeCopie, 1);
    EXPECT_DOUBLE_EQ(o.ExportAzimut, 12.5);
    EXPECT_DOUBLE_EQ(o.ExportPendage, 0.0);
    EXPECT_EQ(o.ExportGroupe, 7);
    EXPECT_EQ(o.ExportFormat, 3);
    EXPECT_EQ(o.ExportTypeMoyenne, 1);
    EXPECT_EQ(o.ExportPoids, 1);
    EXPECT_EQ(o.ExportLegende, "ech1");
    // Default options are compared with an explicit aggregate, so a change to any default fails
    // here.
    EXPECT_EQ(OptionsExport{}, (OptionsExport{0, 0, 4, 0, 2, 0, 0, ""}));
}

TEST(AngleXY, RegleDuRepere) {
    struct Cas {
        double theta;
        bool repere;
        double Xo;
        const char* Yo;
        double attendu;
    };
    const Cas cas[] = {
        {10, true, 30, "+90", 160}, {10, true, 30, "-90", 20}, {100, true, 30, "+90", 70},
        {10, false, 30, "+90", 10}, {210, true, 30, "+90", 180}, {10, true, 370, "+90", 0},
    };
    // Without the frame theta comes back unchanged; the other cases vary the sign of Yo, take
    // theta past 90 and 180, and Xo past 360. The failing theta is printed with the message.
    for (const Cas& c : cas) EXPECT_DOUBLE_EQ(AngleRepereXY(c.theta, c.repere, c.Xo, c.Yo), c.attendu) << c.theta;
}

TEST(FenetresAnalyse, GrilleDe3x3Cellules) {
    std::vector<FenetreAnalyse> f = FenetresAnalyse(300, 200, 3, 3);
    // Three by three cells give 2 × 2 windows, each two cells wide; index 3 is at column 1, row 1,
    // starting one cell in.
    ASSERT_EQ(f.size(), 4u);
    EXPECT_DOUBLE_EQ(f[3].x0, 100);
    EXPECT_NEAR(f[3].y0, 66.667, 0.001);
    EXPECT_EQ(f[3].colonne, 1);
    EXPECT_EQ(f[3].ligne, 1);
    // 30 x 30 windows over 31 x 31 cellules.
    EXPECT_EQ(FenetresAnalyse(4000, 3000, 31, 31).size(), 900u);
}

// A 300 x 200 picture, 2 x 2 windows, tensor ellipses given per window.
struct Remplissage : ::testing::Test {
    // Rows 1 to 4 hold the four windows: column 1 comes out as the angle, columns 2 and 3 as a and
    // b, and column 4 counts pixels, 2500 of each window's surface of 10000.
    Tableau2D<double> tenseur{8661, 7}, fourier{8661, 7};
    std::vector<double> surfaces = std::vector<double>(8661, 0.0);
    EntreeRemplissage e;
    EtatEllipses etat;

    void SetUp() override {
        // Three by three cells over 300 × 200 give the four windows of NbFenetres.
        e.nx = 3;
        e.ny = 3;
        e.Largeur = 300;
        e.Hauteur = 200;
        e.NbFenetres = 4;
        e.SurfaceAnalysee = 60000;
        e.LongueurPixel = 0.5;
        e.SurfacePixel = 0.25;
        e.EllipsesTenseur = &tenseur;
        e.EllipsesFourier = &fourier;
        e.SurfaceFenetres = &surfaces;
        e.choix.legende = "ech1";
        e.choix.groupe = "A";
        e.choix.azimut = "0";
        e.choix.pendage = "90";
        for (int n = 1; n <= 4; ++n) {
            tenseur(n, 1) = 10 * n;
            tenseur(n, 2) = 6;
            tenseur(n, 3) = 2;
            tenseur(n, 4) = 2500;
            fourier(n, 1) = 100 + n;
            fourier(n, 2) = 9;
            fourier(n, 3) = 3;
            fourier(n, 4) = 2500;
            surfaces[static_cast<std::size_t>(n - 1)] = 10000;
        }
    }
};

TEST_F(Remplissage, LignesDeFenetres) {
    ResultatRemplissage r = RemplitTableauExport(e, 4, etat);
    ASSERT_TRUE(r.fait);
    const Tableau2D<double>& T = etat.TableauEllipses;
    ASSERT_EQ(etat.NbLignesTableau(), 4);
    // Window 4.
    EXPECT_DOUBLE_EQ(T(4, 15), 100);
    EXPECT_DOUBLE_EQ(T(4, 16), 300);
    EXPECT_NEAR(T(4, 17), 66.667, 0.001);
    EXPECT_NEAR(T(4, 18), 200, 1e-9);
    EXPECT_DOUBLE_EQ(T(4, 19), 200);
    EXPECT_NEAR(T(4, 20), 133.333, 0.001);
    EXPECT_EQ(T(4, 24), 1);
    EXPECT_EQ(T(4, 25), 1);
    EXPECT_EQ(T(4, 0), 1);
    // Column 2 is the window's share of pixels, 2500 / 10000; column 4 is the ratio 6 / 2; columns
    // 5 and 6 give the axes divided by LongueurPixel while 21 and 22 keep them raw; column 7 is
    // the ellipse type, 1 for the tensor.
    EXPECT_DOUBLE_EQ(T(4, 2), 0.25);
    EXPECT_DOUBLE_EQ(T(4, 3), 40);
    EXPECT_DOUBLE_EQ(T(4, 4), 3);
    EXPECT_DOUBLE_EQ(T(4, 5), 12);  // 6 / 0.5
    EXPECT_DOUBLE_EQ(T(4, 6), 4);
    EXPECT_EQ(T(4, 7), 1);
    EXPECT_DOUBLE_EQ(T(4, 21), 6);
    EXPECT_DOUBLE_EQ(T(4, 22), 2);
    EXPECT_DOUBLE_EQ(T(4, 23), 40);
    // Grid texts.
    EXPECT_EQ(r.lignes[3][0], "3");
    EXPECT_EQ(r.lignes[3][1], "ech1_3_A");
    EXPECT_EQ(r.lignes[4][2], "0");
    EXPECT_EQ(r.lignes[4][3], "90");
    EXPECT_EQ(r.lignes[4][4], "40.000");
    EXPECT_EQ(r.lignes[4][5], "6.000000");
    EXPECT_EQ(r.lignes[4][6], "2.000000");
    EXPECT_EQ(r.lignes[4][7], "1");
    EXPECT_EQ(r.lignes[4][8], "200.00");
    EXPECT_EQ(r.lignes[4][9], "133.33");
}

TEST_F(Remplissage, FormatsPoidsEtSeparateur) {
    e.choix.format = 1;  // ratio and area
    e.choix.poids = 1;
    e.SeparateurDecimal = ',';
    e.SeparateurEtranger = '.';
    ResultatRemplissage r = RemplitTableauExport(e, 4, etat);
    // With format 1, column 5 is the ratio 6 / 2 and column 6 the area, both written with the ','
    // separator.
    EXPECT_EQ(r.lignes[1][5], "3,000000");
    EXPECT_EQ(r.lignes[1][6], "625,000000");  // 0.25 x 2500
    // Weight 1 writes 25,0, which is 100 × 2500 / 10000.
    EXPECT_EQ(r.lignes[1][7], "25,0");
    e.choix.format = 2;
    r = RemplitTableauExport(e, 4, etat);
    // Format 2 writes 1 / 625, the inverse of the format-1 area.
    EXPECT_EQ(r.lignes[1][6], "0,001600");
    e.choix.format = 3;
    r = RemplitTableauExport(e, 4, etat);
    // Format 3 leaves column 6 empty.
    EXPECT_EQ(r.lignes[2][6], "");
    EXPECT_EQ(r.lignes[2][5], "3,000000");
}

TEST_F(Remplissage, EllipseDeFourierEtRepereXY) {
    e.choix.typeMoyenne = 1;
    e.repereXY = true;
    e.texteXo = "30";
    e.texteYo = "+90";
    ResultatRemplissage r = RemplitTableauExport(e, 4, etat);
    // typeMoyenne 1 takes the Fourier table: type 2 and the raw angle 101 from fourier(1, 1).
    EXPECT_EQ(etat.TableauEllipses(1, 7), 2);
    EXPECT_DOUBLE_EQ(etat.TableauEllipses(1, 3), 101);
    // Column 23 holds the angle in the X/Y frame and the grid shows that one; texteEuler2 is set
    // to texteXo.
    EXPECT_DOUBLE_EQ(etat.TableauEllipses(1, 23), 71);
    EXPECT_EQ(r.lignes[1][4], "71.000");
    EXPECT_EQ(r.texteEuler2, "30");
    // Without the frame txtEuler(2) keeps its text.
    e.repereXY = false;
    e.texteEuler2 = "keep";
    r = RemplitTableauExport(e, 4, etat);
    EXPECT_EQ(r.texteEuler2, "keep");
    EXPECT_EQ(r.lignes[1][4], "101.000");
}

TEST_F(Remplissage, TexteXoCorrigeOuRemisAZero) {
    e.texteXo = "12,5";
    ResultatRemplissage r = RemplitTableauExport(e, 4, etat);
    // The comma in texteXo is replaced by a point; unreadable text is reset to 0.
    EXPECT_EQ(r.texteXo, "12.5");
    e.texteXo = "abc";
    r = RemplitTableauExport(e, 4, etat);
    EXPECT_EQ(r.texteXo, "0");
}

TEST_F(Remplissage, Noms) {
    e.choix.legende = "";
    ResultatRemplissage r = RemplitTableauExport(e, 4, etat);
    // An empty legend drops the leading part; a single row drops the window number.
    EXPECT_EQ(r.lignes[3][1], "3_A");
    // A single row.
    r = RemplitTableauExport(e, 1, etat);
    EXPECT_EQ(r.lignes[1][1], "_A");
    e.choix.legende = "ech1";
    r = RemplitTableauExport(e, 1, etat);
    EXPECT_EQ(r.lignes[1][1], "ech1_A");
    // Phase rows after a count without window grid.
    e.NbFenetres = 1;
    e.nomsPhases[0] = "phase A";
    r = RemplitTableauExport(e, 2, etat);
    // In phase rows a non-empty legend gives way to the phase name, and an empty one leaves only
    // the group.
    EXPECT_EQ(r.lignes[1][1], "phase A_A");
    e.choix.legende = "";
    r = RemplitTableauExport(e, 2, etat);
    EXPECT_EQ(r.lignes[1][1], "A");
}

TEST_F(Remplissage, LignesDePhases) {
    e.choix.typeCopie = 1;
    e.NbFenetres = 1;
    e.DernierePhase = 1;
    tenseur(2, 4) = 0;  // phase B without pixels
    ResultatRemplissage r = RemplitTableauExport(e, 2, etat);
    const Tableau2D<double>& T = etat.TableauEllipses;
    // Phase rows cover the whole picture, 0 to 299 by 0 to 199, with centre (150, 100), and divide
    // pixels by SurfaceAnalysee instead of a window surface.
    EXPECT_DOUBLE_EQ(T(1, 15), 0);
    EXPECT_DOUBLE_EQ(T(1, 16), 299);
    EXPECT_DOUBLE_EQ(T(1, 18), 199);
    EXPECT_DOUBLE_EQ(T(1, 19), 150);
    EXPECT_DOUBLE_EQ(T(1, 20), 100);
    EXPECT_DOUBLE_EQ(T(1, 2), 2500.0 / 60000.0);
    EXPECT_DOUBLE_EQ(T(1, 5), 12);
    EXPECT_EQ(r.lignes[1][8], "150.00");
    EXPECT_EQ(r.lignes[1][9], "100.00");
    // A phase without pixels: zeros, never a division by zero.
    EXPECT_EQ(T(2, 0), 1);
    EXPECT_DOUBLE_EQ(T(2, 2), 0);
    EXPECT_DOUBLE_EQ(T(2, 4), 0);
    EXPECT_EQ(r.lignes[2][4], "0.000");
    EXPECT_EQ(r.lignes[2][5], "0.000000");
}

TEST_F(Remplissage, FenetreVideSansDivision) {
    tenseur(2, 4) = 0;
    surfaces[1] = 0;
    e.choix.poids = 1;
    ResultatRemplissage r = RemplitTableauExport(e, 4, etat);
    // A window with no pixels and a zero surface weighs 0.0 and gets a zero share.
    EXPECT_EQ(r.lignes[2][7], "0.0");
    EXPECT_DOUBLE_EQ(etat.TableauEllipses(2, 2), 0);
}

TEST_F(Remplissage, StatistiquesDeGradient) {
    e.choix.typeMoyenne = 2;
    e.choix.legende = "s1";
    std::vector<std::array<double, 4>> zones;
    // The callback records each zone it is asked for and returns d, v1 and v2, which the grid
    // shows in columns 4 to 6.
    e.statGradient = [&](double& d, double& v1, double& v2, double x0, double x1, double y0, double y1) {
        zones.push_back({x0, x1, y0, y1});
        d = 30;
        v1 = 8;
        v2 = 2;
        return StatutZone::Fait;
    };
    ResultatRemplissage r = RemplitTableauExport(e, 4, etat);
    ASSERT_EQ(zones.size(), 4u);
    // Zone 2 spans x 100 to 300.
    EXPECT_DOUBLE_EQ(zones[1][0], 100);
    EXPECT_DOUBLE_EQ(zones[1][1], 300);
    EXPECT_EQ(r.lignes[2][1], "s1_[2,1]2A");
    EXPECT_EQ(r.lignes[2][4], "30.000");
    EXPECT_EQ(r.lignes[2][5], "8.000000");
    EXPECT_EQ(r.lignes[2][6], "2.000000");
    // The table holds no gradient ellipse.
    EXPECT_EQ(etat.TableauEllipses(2, 7), 3);
    EXPECT_DOUBLE_EQ(etat.TableauEllipses(2, 5), 0);
    e.choix.format = 3;
    r = RemplitTableauExport(e, 4, etat);
    // Format 3 shows v1 / v2 = 4 in column 5 and leaves column 6 empty.
    EXPECT_EQ(r.lignes[2][5], "4.000000");
    EXPECT_EQ(r.lignes[2][6], "");
}

TEST_F(Remplissage, SansLigneRienNeChange) {
    RemplitTableauExport(e, 4, etat);
    ResultatRemplissage r = RemplitTableauExport(e, 0, etat);
    // A row count of 0 reports nothing done and keeps the four earlier rows.
    EXPECT_FALSE(r.fait);
    EXPECT_EQ(etat.NbLignesTableau(), 4);
}

TEST(CopieTolvenar, SeptChampsParLigne) {
    std::vector<LigneGrille> g(3);
    g[0] = EnteteGrilleExport(1, false);
    g[1] = {"1", "w_1_A", "0", "90", "12.000", "6.000000", "2.000000", "1", "150.00", "100.00"};
    g[2] = {"2", "w_2_A", "0", "90", "40.000", "3.000000", "", "1", "5.00", "6.00"};
    // The header row is skipped, and each later row gives grid columns 1 to 7 separated by tabs
    // and ended by CRLF; an empty cell stays an empty field.
    EXPECT_EQ(TexteExportTolvenar(g),
              "w_1_A\t0\t90\t12.000\t6.000000\t2.000000\t1\r\n"
              "w_2_A\t0\t90\t40.000\t3.000000\t\t1\r\n");
    // A grid with only the header gives an empty text.
    EXPECT_EQ(TexteExportTolvenar({g[0]}), "");
}

TEST(CopieGeometrie, EtiquettesEtValeurs) {
    Tableau2D<double> T(3, 26);
    T(1, 2) = 0.25;
    T(1, 3) = 12.5;
    T(1, 25) = 1;
    T(2, 19) = 1e-7;
    // Columns 2 to 6 and 15 to 25 of table rows 1 and 2 go out under the 16 labels, with ',' as
    // decimal separator; the small value from column 19 is written in exponent form, 1E-07.
    const std::string t = TexteGeometrieEllipses(T, 2, ',');
    const std::string attendu =
        "s\tangle2\tsr\ta\tb\tx1\tx2\ty1\ty2\txc\tyc\tae\tbe\tanglexi\t#x\t#y\r\n"
        "0,25\t12,5\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t1\r\n"
        "0\t0\t0\t0\t0\t0\t0\t0\t0\t1E-07\t0\t0\t0\t0\t0\t0\r\n";
    EXPECT_EQ(t, attendu);
    // More grid rows than table rows: only the rows the table holds.
    EXPECT_EQ(TexteGeometrieEllipses(T, 9, ','), attendu);
}

}  // namespace
