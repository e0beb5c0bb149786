#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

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

// Class c holds the lengths c w + 1 .. (c + 1) w; nothing is below class 0
// and everything from 128 w + 1 up is in class 128.
TEST(ClasseTraversee, ClassRule) {
    struct {
        long long l;
        int pas, classe;
    } cas[] = {{1, 4, 0},   {4, 4, 0},   {5, 4, 1},     {8, 4, 1},   {9, 4, 2},  {10, 4, 2},
               {512, 4, 127}, {513, 4, 128}, {600, 4, 128}, {0, 4, 0},   {-3, 4, 0}, {1, 1, 0},
               {2, 1, 1},   {128, 1, 127}, {129, 1, 128}, {5, 5, 0},  {6, 5, 1}};
    for (auto& c : cas) EXPECT_EQ(ClasseTraversee(c.l, c.pas), c.classe) << c.l << " / " << c.pas;
}

// Bars of every whole length from 20 to 59 pixels, 4 lines along each: every
// class between the shortest and the longest holds the same number of
// chords, w lengths x 4 lines, at every class width and with both detectors
// (each measures a run of n pixels n).
TEST(ClasseTraversee, EveryInnerClassHoldsTheSameLengths) {
    std::vector<int> hauteurs;
    for (int n = 20; n <= 59; ++n) hauteurs.push_back(n);
    for (bool versionN : {false, true})
        for (int pas : {1, 2, 4, 5}) {
            Travail t;
            Barres(t, hauteurs);
            Reglages(t, 1, 180);
            t.comptage.parametres.VersionN = versionN;
            t.comptage.parametres.TextePasCSD = std::to_string(pas);
            ASSERT_EQ(Compte(t).statut, StatutComptage::Termine);
            const TablesComptage& tc = t.comptes;
            const int court = 20, long_ = court + 39;
            const int premiere = (court - 1) / pas, derniere = (long_ - 1) / pas;
            EXPECT_EQ(tc.ClasseMaxTraversee, derniere) << pas;
            int total = 0;
            for (int c = 0; c < NbClassesTraversee; ++c) {
                // 4 chords of weight 1 for each length c w + 1 .. (c + 1) w drawn.
                const int longueurs = std::max(0, std::min(long_, (c + 1) * pas) - std::max(court, c * pas + 1) + 1);
                EXPECT_EQ(tc.HistoTraversees(0, 0, c), 4 * longueurs) << "width " << pas << " class " << c << " N "
                                                                     << versionN;
                if (c > premiere && c < derniere) {
                    EXPECT_EQ(tc.HistoTraversees(0, 0, c), 4 * pas);
                }
                total += tc.HistoTraversees(0, 0, c);
            }
            EXPECT_EQ(total, 4 * 40) << pas;
        }
}

TEST(DetecteurStandard, RunOfNPixelsGivesTwoCrossingsAndAChordOfN) {
    Travail t;
    Bande(t, false);
    ASSERT_EQ(Compte(t).statut, StatutComptage::Termine);
    const TablesComptage& tc = t.comptes;
    // 21 lines reach the detector, two crossings each, weight 4, divided by 2.
    EXPECT_EQ(tc.ComptesIntercepts(0, 0), 84);
    EXPECT_EQ(tc.Reglages.DiviseurComptes, 2);
    EXPECT_EQ(tc.HistoTraversees(0, 0, ClasseTraversee(20, 4)), 84);
    EXPECT_EQ(tc.ClasseMaxTraversee, ClasseTraversee(20, 4));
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
