#include <gtest/gtest.h>

#include "aide.h"

namespace {
PixelBGR Gris(int g) { return PixelBGR{static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(g)}; }

// 100 x 100 picture of grey `fond` with rows y0..y1 of grey `objet`; vertical
// lines only (direction 0), spacing 4, kernel "10", threshold 50.
void Bande(Travail& t, int fond, int objet, int y0 = 40, int y1 = 59) {
    NouvelleImage(t, 100, 100, Gris(fond));
    Peint(t, [=](int, int y) { return y >= y0 && y <= y1; }, Gris(objet));
    Reglages(t, 4, 180);
    t.comptage.parametres.ComptageGris = true;
}
}  // namespace

TEST(DetecteurGris, StepOf52GivesABoundaryAnd51None) {
    for (int fond : {0, 100, 150, 203}) {
        for (int pas : {51, 52}) {
            Travail t;
            // Lower half brighter: the climbing lines meet one step.
            Bande(t, fond, fond + pas, 50, 99);
            ASSERT_EQ(Compte(t).statut, StatutComptage::Termine);
            // 21 lines, two edges of weight 4 each, divided by 2.
            EXPECT_EQ(t.comptes.ComptesIntercepts(0, 0), pas == 52 ? 84 : 0) << fond << " " << pas;
            EXPECT_EQ(t.comptes.Reglages.DiviseurComptes, 2);
        }
    }
}

TEST(DetecteurGris, DarkObjectGivesTwoBoundariesAndAChord) {
    Travail t;
    Bande(t, 220, 20);
    ResultatComptage r = Compte(t);
    ASSERT_EQ(r.statut, StatutComptage::Termine);
    const TablesComptage& tc = t.comptes;
    // 4 x Interligne per line, 21 lines, divided by 2.
    EXPECT_EQ(tc.ComptesIntercepts(0, 0), 21 * 16 / 2.0);
    EXPECT_DOUBLE_EQ(tc.SommeDensites(0, 0), 21 * (16.0 / 86));
    EXPECT_EQ(tc.LignesParAngle(0, 0), 84);
    // Each boundary at the first pixel of the new grey: entering at row 59,
    // leaving at row 39 (the lines climb).
    for (int x = 10; x <= 90; x += 4) {
        EXPECT_EQ(t.image.CarteIntercepts(x, 59, 0), 1) << x;
        EXPECT_EQ(t.image.CarteIntercepts(x, 39, 0), 1) << x;
        EXPECT_EQ(t.image.CarteIntercepts(x, 60, 0) + t.image.CarteIntercepts(x, 40, 0), 0) << x;
    }
    // One chord per line, the object's length.
    EXPECT_EQ(tc.HistoTraversees(0, 0, ClasseTraversee(20, 4)), 84);
    EXPECT_EQ(tc.ClasseMaxTraversee, ClasseTraversee(20, 4));
    // A bright object on a dark ground opens no chord (the line leaves it last).
    Travail u;
    Bande(u, 20, 220);
    ASSERT_EQ(Compte(u).statut, StatutComptage::Termine);
    EXPECT_EQ(u.comptes.ComptesIntercepts(0, 0), 21 * 16 / 2.0);
    EXPECT_EQ(u.comptes.ClasseMaxTraversee, 0);
    EXPECT_EQ(u.comptes.HistoTraversees(0, 0, ClasseTraversee(20, 4)), 0);
}

// The object's samples are those darker than the middle of the grey levels
// the edge lies between: a band of 10 rows of grey 20 on 220 with a row of
// grey g on either side measures 12 when g is below the middle (120) and 10
// when it is at the middle or above, at every kernel.
TEST(DetecteurGris, EdgeSampleAtTheMiddleGreyIsNotInTheObject) {
    for (const char* noyau : {"6", "8", "10"})
        for (int bord : {119, 120, 121}) {
            Travail t;
            Bande(t, 220, 20, 30, 39);
            Peint(t, [](int, int y) { return y == 29 || y == 40; }, Gris(bord));
            Reglages(t, 1, 180, noyau);
            t.comptage.parametres.TextePasCSD = "1";
            ASSERT_EQ(Compte(t).statut, StatutComptage::Termine);
            const int attendu = bord < 120 ? 12 : 10;
            const std::string ici = std::string("kernel ") + noyau + " edge grey " + std::to_string(bord);
            std::int64_t cordes = 0;
            std::string classes;  // "length x weight" of every length recorded
            for (int c = 0; c < NbClassesTraversee; ++c) {
                const std::int64_t n = t.comptes.HistoTraversees(0, 0, c);
                cordes += n;
                if (n != 0) classes += " " + std::to_string(c + 1) + "x" + std::to_string(n);
            }
            EXPECT_GT(cordes, 20) << ici;
            EXPECT_EQ(t.comptes.HistoTraversees(0, 0, attendu - 1), cordes) << ici << ", chords:" << classes;
        }
}

TEST(DetecteurGris, PlusOptionCountsRisesOnlyAndAlternatesChords) {
    Travail t;
    // Two dark objects: rows 60..69 and 30..39.
    NouvelleImage(t, 100, 100, Gris(220));
    Peint(t, [](int, int y) { return (y >= 60 && y <= 69) || (y >= 30 && y <= 39); }, Gris(20));
    Reglages(t, 4, 180);
    t.comptage.parametres.ComptageGris = true;
    t.comptage.parametres.CptPlus = true;
    ASSERT_EQ(Compte(t).statut, StatutComptage::Termine);
    // Only the two exits make boundaries: 2 x 2 edges per line.
    EXPECT_EQ(t.comptes.ComptesIntercepts(0, 0), 21 * 16 / 2.0);
    // The first exit opens a chord, the second closes it: one chord per line,
    // between the two opening edges (30 positions apart).
    std::int32_t cordes = 0;
    for (int c = 0; c < NbClassesTraversee; ++c) cordes += t.comptes.HistoTraversees(0, 0, c);
    EXPECT_EQ(cordes, 84);
    EXPECT_EQ(t.comptes.HistoTraversees(0, 0, ClasseTraversee(30, 4)), 84);
    // The map marks the opening edge; nothing at the entries into the objects.
    int marques = 0;
    for (int y = 0; y < 100; ++y) marques += t.image.CarteIntercepts(50, y, 0);
    EXPECT_EQ(marques, 2);
}

TEST(DetecteurGris, RawOptionMarksBothEdgesAndWithdrawsNothing) {
    // Green object (grey 85, green 255) on grey 220, excluded level 255: the
    // entry boundary point is green 255, yet without centring nothing is withdrawn.
    Travail t;
    NouvelleImage(t, 100, 100, Gris(220));
    Peint(t, [](int, int y) { return y >= 45 && y <= 67; }, PixelBGR{0, 255, 0});
    Reglages(t, 4, 180);
    ParametresComptage& p = t.comptage.parametres;
    p.ComptageGris = true;
    p.CptBrut = true;
    p.TexteGrisExclu = "255";
    ASSERT_EQ(Compte(t).statut, StatutComptage::Termine);
    EXPECT_EQ(t.comptes.ComptesIntercepts(0, 0), 21 * 16 / 2.0);
    int marques = 0;
    for (int y = 0; y < 100; ++y) marques += t.image.CarteIntercepts(50, y, 0);
    EXPECT_EQ(marques, 4);  // both edges of both boundaries
    EXPECT_EQ(t.image.CarteIntercepts(50, 67, 0), 0);  // not the boundary points
    EXPECT_EQ(t.image.CarteIntercepts(50, 44, 0), 0);
}

TEST(DetecteurGris, BoundaryOnTheExcludedGreenIsWithdrawnFromEachEdgesCellule) {
    // Green objects (grey 85, green 255) on grey 220; excluded level 255: the
    // entry boundary falls on a green 255 pixel and is withdrawn, the exit one
    // (first background pixel) stays. Rows 33 and 66 split the cellules.
    for (bool exclu : {false, true}) {
        Travail t;
        NouvelleImage(t, 100, 100, Gris(220));
        Peint(t, [](int, int y) { return y >= 45 && y <= 67; }, PixelBGR{0, 255, 0});
        Reglages(t, 4, 180);
        ParametresComptage& p = t.comptage.parametres;
        p.ComptageGris = true;
        p.TexteGrisExclu = exclu ? "255" : "";
        p.TexteCFY = "2";
        ASSERT_EQ(Compte(t).statut, StatutComptage::Termine);
        ASSERT_GT(t.comptage.grille.NbFenetres, 1);
        const double total = t.comptes.ComptesIntercepts(0, 0);
        EXPECT_EQ(total, exclu ? 21 * 8 / 2.0 : 21 * 16 / 2.0) << exclu;
        EXPECT_EQ(t.image.CarteIntercepts(50, 67, 0), exclu ? 0 : 1);
        EXPECT_EQ(t.image.CarteIntercepts(50, 44, 0), 1);
        // The cellules hold the same total, none below 0.
        double somme = 0;
        for (int n = 0; n < 9; ++n) {
            const double c = t.comptes.ComptesIntercepts(RangCellule(0, n), 0);
            EXPECT_GE(c, 0) << n;
            somme += c;
        }
        EXPECT_EQ(somme, total);
    }
}

TEST(DetecteurGris, ExcludedLevelMakesPositionsUnusable) {
    // A dark object whose lower half is white, white excluded: the boundary
    // between 220 and white gives nothing, nor do the windows touching white.
    Travail t;
    Bande(t, 220, 20);
    Peint(t, [](int, int y) { return y >= 60 && y <= 79; }, Gris(255));
    t.comptage.parametres.TexteGrisExclu = "255";
    ASSERT_EQ(Compte(t).statut, StatutComptage::Termine);
    // Only the exit boundary (row 39) remains.
    EXPECT_EQ(t.comptes.ComptesIntercepts(0, 0), 21 * 8 / 2.0);
    EXPECT_EQ(t.image.CarteIntercepts(50, 39, 0), 1);
    EXPECT_EQ(t.image.CarteIntercepts(50, 59, 0), 0);
}

TEST(DetecteurGris, CountsWithoutACountedPhaseRow) {
    // Only the mask row is defined: no counted slot, yet grey-level counting
    // fills slot 0.
    Travail t;
    Bande(t, 220, 20);
    t.phases.ChoisitMasque(1);
    ResultatComptage r = Compte(t);
    ASSERT_EQ(r.statut, StatutComptage::Termine);
    EXPECT_EQ(t.phases.DernierePhaseComptee, -1);
    EXPECT_EQ(t.comptes.ComptesIntercepts(0, 0), 21 * 16 / 2.0);
    EXPECT_EQ(t.image.CarteIntercepts(50, 59, 0), 1);
}

TEST(DetecteurGris, DiscLineScansOnePositionLessAtEachEnd) {
    // Black picture, a grey 200 band across the middle; spacing 10 keeps every
    // line's boundaries well inside its range: 4 edges of weight 10 per line.
    for (bool disque : {false, true}) {
        Travail t;
        NouvelleImage(t, 100, 100, Gris(0));
        Peint(t, [](int, int y) { return y >= 45 && y <= 54; }, Gris(200));
        Reglages(t, 10, 180);
        ParametresComptage& p = t.comptage.parametres;
        p.ComptageGris = true;
        p.Disque = disque;
        ASSERT_EQ(Compte(t).statut, StatutComptage::Termine);
        double attendu = 0;
        int lignes = 0;
        for (const LigneTrace& l : TraceDirection(t, 0)) {
            if (!l.detectee) continue;
            ++lignes;
            attendu += 40.0 / (l.pf - l.pd - (disque ? 2 : 0));
        }
        EXPECT_EQ(t.comptes.ComptesIntercepts(0, 0), lignes * 40 / 2.0) << disque;
        EXPECT_DOUBLE_EQ(t.comptes.SommeDensites(0, 0), attendu) << disque;
    }
}

TEST(DetecteurGris, LiveDisplayGivesTheSameCountsAndPaintsTheCrossings) {
    auto prepare = [](Travail& t, bool disque) {
        NouvelleImage(t, 150, 130, Gris(200));
        for (int y = 0; y < 130; ++y)
            for (int x = 0; x < 150; ++x)
                if (((x / 9) + (y / 7) + (x * y) % 5) % 3 == 0) t.image.ImageTravail(x, y) = Gris(30);
        Reglages(t, 2, 15);
        t.comptage.parametres.ComptageGris = true;
        t.comptage.parametres.Disque = disque;
    };
    for (bool disque : {false, true}) {
        Travail cache;
        prepare(cache, disque);
        cache.comptage.parametres.NbThreads = 3;
        ASSERT_EQ(Compte(cache).statut, StatutComptage::Termine);
        EXPECT_GT(cache.comptes.ComptesMax, 0);
        for (int option : {1, 3}) {
            Travail t;
            prepare(t, disque);
            t.comptage.parametres.AffichageDirect = option;
            ASSERT_EQ(Compte(t).statut, StatutComptage::Termine);
            EXPECT_TRUE(MemesOctets(t.comptes.ComptesIntercepts, cache.comptes.ComptesIntercepts)) << option;
            EXPECT_TRUE(MemesOctets(t.comptes.HistoTraversees, cache.comptes.HistoTraversees)) << option;
            EXPECT_TRUE(MemesOctets(t.image.CarteIntercepts, cache.image.CarteIntercepts)) << option;
            if (option == 3) {
                // Every boundary point of the map is painted in the display.
                const PixelBGR c0 = t.phases.CouleursAffichage[0], ci = t.comptage.CouleurIntercept;
                for (int y = 0; y < 130; ++y)
                    for (int x = 0; x < 150; ++x)
                        if (t.image.CarteIntercepts(x, y, 0)) {
                            const PixelBGR v = t.image.ImageAffichee(x, y);
                            EXPECT_TRUE(v == c0 || v == ci) << x << " " << y;
                        }
            }
        }
    }
}

TEST(DetecteurGris, SkippingUnchangedWindowsChangesNoResult) {
    // Flat patches, a few noisy ones and white (excluded) spots.
    auto prepare = [](Travail& t, bool plus, const char* exclu) {
        NouvelleImage(t, 140, 120, Gris(180));
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 140; ++x) {
                int g = ((x / 11 + y / 9) % 3) * 70 + 20;
                if ((x / 23 + y / 17) % 4 == 1) g = (x * 37 + y * 91) % 250;
                if ((x * 13 + y * 7) % 53 == 0) g = 255;
                t.image.ImageTravail(x, y) = Gris(g);
            }
        Reglages(t, 2, 10, "8");
        ParametresComptage& p = t.comptage.parametres;
        p.ComptageGris = true;
        p.CptPlus = plus;
        p.TexteGrisExclu = exclu;
        p.TexteCFX = "2";
    };
    for (bool plus : {false, true})
        for (const char* exclu : {"", "255"}) {
            Travail a, b;
            prepare(a, plus, exclu);
            prepare(b, plus, exclu);
            b.comptage.parametres.DetecteurScalaire = true;
            ASSERT_EQ(Compte(a).statut, StatutComptage::Termine);
            ASSERT_EQ(Compte(b).statut, StatutComptage::Termine);
            EXPECT_GT(a.comptes.ComptesMax, 0);
            EXPECT_TRUE(MemesOctets(a.comptes.ComptesIntercepts, b.comptes.ComptesIntercepts)) << plus << exclu;
            EXPECT_TRUE(MemesOctets(a.comptes.SommeDensites, b.comptes.SommeDensites));
            EXPECT_TRUE(MemesOctets(a.comptes.HistoTraversees, b.comptes.HistoTraversees));
            EXPECT_TRUE(MemesOctets(a.image.CarteIntercepts, b.image.CarteIntercepts));
        }
}
