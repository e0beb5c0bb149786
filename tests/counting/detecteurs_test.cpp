#include <gtest/gtest.h>

#include "aide.h"

namespace {
// 100 x 100, white, black band on rows 40..59; vertical lines only.
void Bande(Travail& t, bool versionN) {
    NouvelleImage(t, 100, 100, Blanc);
    Peint(t, [](int, int y) { return y >= 40 && y <= 59; }, Noir);
    Reglages(t, 4, 180);
    t.comptage.parametres.VersionN = versionN;
}
}  // namespace

TEST(ClasseTraversee, ClassRule) {
    struct {
        double l;
        int pas, classe;
    } cas[] = {{1, 4, 0}, {2, 4, 0}, {3, 4, 0}, {4, 4, 0}, {5, 4, 1}, {6, 4, 1}, {10, 4, 2}, {600, 4, 128}, {0, 1, 0}};
    for (auto& c : cas) EXPECT_EQ(ClasseTraversee(c.l, c.pas), c.classe) << c.l;
}

TEST(DetecteurStandard, RunOfNPixelsGivesTwoCrossingsAndAChordOfNPlusOne) {
    Travail t;
    Bande(t, false);
    ASSERT_EQ(Compte(t).statut, StatutComptage::Termine);
    const TablesComptage& tc = t.comptes;
    // 21 lines reach the detector, two crossings each, weight 4, divided by 2.
    EXPECT_EQ(tc.ComptesIntercepts(0, 0), 84);
    EXPECT_EQ(tc.Reglages.DiviseurComptes, 2);
    EXPECT_EQ(tc.HistoTraversees(0, 0, ClasseTraversee(21, 4)), 84);
    EXPECT_EQ(tc.ClasseMaxTraversee, ClasseTraversee(21, 4));
    EXPECT_EQ(tc.ComptesMax, 84);
    // Rising at the last pixel before the run (climbing: row 60), falling at
    // the first pixel after it (row 39).
    for (int x = 10; x <= 90; x += 4) {
        EXPECT_EQ(t.image.CarteIntercepts(x, 60, 0), 1) << x;
        EXPECT_EQ(t.image.CarteIntercepts(x, 39, 0), 1) << x;
        EXPECT_EQ(t.image.CarteIntercepts(x, 59, 0), 0) << x;
    }
    EXPECT_EQ(t.image.CarteIntercepts(6, 60, 0), 0);
    // Density divisor: positions 5..91 give 88.
    EXPECT_DOUBLE_EQ(tc.SommeDensites(0, 0), 21 * (8.0 / 88));
    EXPECT_EQ(tc.LignesParAngle(0, 0), 84);
}

TEST(DetecteurN, RunOfNPixelsGivesFourCrossingsAndAChordOfN) {
    Travail t;
    Bande(t, true);
    ASSERT_EQ(Compte(t).statut, StatutComptage::Termine);
    const TablesComptage& tc = t.comptes;
    EXPECT_EQ(tc.Reglages.DiviseurComptes, 4);
    EXPECT_EQ(tc.ComptesIntercepts(0, 0), 21 * 16 / 4.0);
    EXPECT_EQ(tc.HistoTraversees(0, 0, ClasseTraversee(20, 4)), 84);
    // The boundary points: first pixel of the run and first pixel after it.
    for (int x = 10; x <= 90; x += 4) {
        EXPECT_EQ(t.image.CarteIntercepts(x, 59, 0), 1) << x;
        EXPECT_EQ(t.image.CarteIntercepts(x, 39, 0), 1) << x;
        EXPECT_EQ(t.image.CarteIntercepts(x, 62, 0), 0) << x;
    }
    EXPECT_DOUBLE_EQ(tc.SommeDensites(0, 0), 21 * (16.0 / 86));

    // Without centring, both ends of every edge stretch are marked instead:
    // 3 positions before and after each boundary.
    Travail u;
    Bande(u, true);
    u.comptage.parametres.CptBrut = true;
    ASSERT_EQ(Compte(u).statut, StatutComptage::Termine);
    EXPECT_EQ(u.image.CarteIntercepts(50, 62, 0), 1);
    EXPECT_EQ(u.image.CarteIntercepts(50, 56, 0), 1);
    EXPECT_EQ(u.image.CarteIntercepts(50, 59, 0), 0);
}

TEST(Detecteurs, MaskPhaseSuppressesCrossingsNextToIt) {
    for (bool versionN : {false, true}) {
        Travail t;
        Bande(t, versionN);
        Peint(t, [](int, int y) { return y >= 60 && y <= 79; }, Rouge);
        t.phases.CouleurCourante = {CouleurRGB(255, 0, 0), 255, 0, 0};
        t.phases.DefinitLigne(1);
        t.phases.ChoisitMasque(2);
        ASSERT_EQ(Compte(t).statut, StatutComptage::Termine);
        EXPECT_EQ(t.phases.PhaseMasque, 2);
        // Only the boundary with white (row 39) counts.
        const double attendu = versionN ? 21 * 8 / 4.0 : 21 * 4 / 2.0;
        EXPECT_EQ(t.comptes.ComptesIntercepts(0, 0), attendu) << versionN;
        EXPECT_EQ(t.image.CarteIntercepts(50, 60, 0), 0);
        EXPECT_EQ(t.image.CarteIntercepts(50, 59, 0), 0);
        EXPECT_EQ(t.image.CarteIntercepts(50, 39, 0), 1);
        // The mask slot holds no counts.
        EXPECT_EQ(t.comptes.ComptesIntercepts(1, 0), 0);
    }
}

TEST(Detecteurs, LineWhollyInsideOrOutsideCountsNothing) {
    Travail t;
    NouvelleImage(t, 100, 100, Noir);
    Reglages(t, 4, 45);
    ASSERT_EQ(Compte(t).statut, StatutComptage::Termine);
    EXPECT_EQ(t.comptes.ComptesMax, 0);
    for (int th = 0; th < 180; th += 45) {
        EXPECT_EQ(t.comptes.ComptesIntercepts(0, th), 0);
        EXPECT_EQ(t.comptes.EcartIntercepts(0, th), 0);
        EXPECT_GT(t.comptes.LignesParAngle(th, 0), 0);
        EXPECT_EQ(t.comptes.SommeDensites(0, th), 0);
    }
}
