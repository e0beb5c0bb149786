/*
 * Checks that the intercept counts follow the geometry of the picture, and that every form of the
 * sweep gives the same tables. Direction 0 gives counts from vertical lines: stripes, a disc and
 * aligned ellipses test the sine law, the diameter and the axis ratio. The later tests count the
 * same painted picture twice, changing only the detector width, the thread count, the
 * position-by-position detector or the display option. Each table and the intercept map must then
 * match byte for byte through `MemesOctets`. Every painting helper is deterministic, so both runs
 * of a pair see identical pixels.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "aide.h"

namespace {
// Offsets are scaled by the semi-axes, so the test is (dx/a)^2 + (dy/b)^2 <= 1: with centre (100,
// 100) and a = 60, the pixel (160, 100) gives dx = 1 and lies on the edge, inside.
bool DansEllipse(int x, int y, double cx, double cy, double a, double b) {
    const double dx = (x - cx) / a, dy = (y - cy) / b;
    return dx * dx + dy * dy <= 1;
}

// Aligned ellipses, long axis along x (or y).
void Ellipses(Travail& t, bool verticales) {
    NouvelleImage(t, 420, 420, Blanc);
    Peint(t, [&](int x, int y) {
        // Swapping the coordinates mirrors all four ellipses across the diagonal, so the 60 by 20
        // shapes stand upright and the expected maximum moves from direction 0 to 90.
        if (verticales) std::swap(x, y);
        return DansEllipse(x, y, 100, 100, 60, 20) || DansEllipse(x, y, 300, 130, 60, 20) ||
               DansEllipse(x, y, 120, 300, 60, 20) || DansEllipse(x, y, 290, 320, 60, 20);
    }, Noir);
}

}  // namespace

TEST(Geometrie, VerticalStripesFollowTheSine) {
    Travail t;
    NouvelleImage(t, 240, 240, Blanc);
    // The stripes change only along x, so the vertical lines of direction 0 meet no boundary,
    // while the count at direction th should scale as |sin th| times the count at 90.
    Peint(t, [](int x, int) { return (x / 10) % 2 == 0; }, Noir);
    Reglages(t, 1, 10);
    ASSERT_EQ(Compte(t).statut, StatutComptage::Termine);
    const double c90 = t.comptes.ComptesIntercepts(0, 90);
    EXPECT_EQ(t.comptes.ComptesIntercepts(0, 0), 0);
    ASSERT_GT(c90, 0);
    // Each direction from 10 to 170 must stay within 5 % of c90 of the sine law; at 30, for
    // instance, the expected count is c90 / 2.
    for (int th = 10; th < 180; th += 10) {
        const double attendu = c90 * std::fabs(std::sin(th * M_PI / 180));
        EXPECT_NEAR(t.comptes.ComptesIntercepts(0, th), attendu, 0.05 * c90) << th;
    }
}

TEST(Geometrie, DiscCountIsItsDiameterAtEveryDirection) {
    Travail t;
    NouvelleImage(t, 200, 200, Blanc);
    const int D = 61;
    // radius 30.5: columns 70..130, no lone pixel at the tangents
    Peint(t, [](int x, int y) { return (x - 100) * (x - 100) + (y - 100) * (y - 100) <= 930; }, Noir);
    Reglages(t, 2, 15);
    ASSERT_EQ(Compte(t).statut, StatutComptage::Termine);
    // The tolerance of 2 around the 61-pixel diameter absorbs the staircase outline of the disc at
    // oblique directions.
    for (int th = 0; th < 180; th += 15) EXPECT_NEAR(t.comptes.ComptesIntercepts(0, th), D, 2) << th;
    // The same over the disc of the frame.
    t.comptage.parametres.Disque = true;
    // The disc setting is changed on a Travail that has already been counted, so the count is
    // confirmed anew before the second `Compte`.
    ConfirmeNouveauComptage(t);
    ASSERT_EQ(Compte(t).statut, StatutComptage::Termine);
    // The tables must record that the second count used the circular zone.
    EXPECT_EQ(t.comptes.ZoneCirculaire, 1);
    for (int th = 0; th < 180; th += 15) EXPECT_NEAR(t.comptes.ComptesIntercepts(0, th), D, 2) << th;
}

TEST(Geometrie, AlignedEllipsesGiveTheirAxisRatio) {
    for (bool verticales : {false, true}) {
        for (bool versionN : {false, true}) {
            Travail t;
            Ellipses(t, verticales);
            Reglages(t, 1, 5);
            t.comptage.parametres.VersionN = versionN;
            ASSERT_EQ(Compte(t).statut, StatutComptage::Termine);
            // `mn` starts huge so that the first direction sets it, and `thMax` stays -1 only if
            // no direction gives a positive count.
            double mx = 0, mn = 1e300;
            int thMax = -1;
            for (int th = 0; th < 180; th += 5) {
                const double c = t.comptes.ComptesIntercepts(0, th);
                // The strict comparison keeps the first of several equal maxima as `thMax`.
                if (c > mx) {
                    mx = c;
                    thMax = th;
                }
                mn = std::min(mn, c);
            }
            // The ratio of the largest to the smallest count must be near 3, the ratio of the
            // semi-axes 60 / 20, for both orientations and both detectors.
            EXPECT_NEAR(mx / mn, 3.0, 0.25) << verticales << versionN;
            // The maximum lies at the long axis (within the step, as the
            // picture is pixelated).
            const int thAxe = verticales ? 90 : 0;
            EXPECT_LE(std::abs(thMax - thAxe), 5) << versionN;
            // Besides the place of the maximum, the count at the long axis itself must reach 98 %
            // of it.
            EXPECT_GE(t.comptes.ComptesIntercepts(0, thAxe), 0.98 * mx) << versionN;
        }
    }
}

TEST(Geometrie, VersionNAgreesWithTheStandardDetector) {
    Travail a, b;
    Ellipses(a, false);
    Ellipses(b, false);
    Reglages(a, 2, 15);
    Reglages(b, 2, 15);
    b.comptage.parametres.VersionN = true;
    ASSERT_EQ(Compte(a).statut, StatutComptage::Termine);
    ASSERT_EQ(Compte(b).statut, StatutComptage::Termine);
    for (int th = 0; th < 180; th += 15) {
        const double ca = a.comptes.ComptesIntercepts(0, th), cb = b.comptes.ComptesIntercepts(0, th);
        // The two detectors see the same ellipses, so at every 15-degree direction their counts
        // may differ by at most 4 %.
        EXPECT_NEAR(cb / ca, 1.0, 0.04) << th;
    }
}

TEST(Geometrie, CelluleSlotsAddUpToThePhaseSlot) {
    Travail t;
    Ellipses(t, false);
    PhasesNoirBlanc(t, true);
    Reglages(t, 3, 20);
    t.comptage.parametres.TexteCFX = "3";
    t.comptage.parametres.TexteCFY = "2";
    ASSERT_EQ(Compte(t).statut, StatutComptage::Termine);
    // TexteCFX "3" and TexteCFY "2" split the frame into 3 by 2 windows.
    EXPECT_EQ(t.comptage.grille.NbFenetres, 6);
    for (int k = 0; k <= 1; ++k)
        for (int th = 0; th < 180; th += 20) {
            double somme = 0;
            for (int n = 0; n < 12; ++n) somme += t.comptes.ComptesIntercepts(RangCellule(k, n), th);
            // The cellule slots must add up exactly, not just closely, to the slot of phase k at
            // each swept direction.
            EXPECT_EQ(somme, t.comptes.ComptesIntercepts(k, th)) << k << " " << th;
            EXPECT_GT(somme, 0);
        }
    // Directions between the steps stay 0.
    EXPECT_EQ(t.comptes.ComptesIntercepts(0, 5), 0);
    EXPECT_EQ(t.comptes.LignesParAngle(5, 0), 0);
}

TEST(Geometrie, ThreadsGiveTheSameTablesBitForBit) {
    for (int mode : {0, 1, 2}) {  // standard, "N version", grey levels
        const bool versionN = mode == 1;
        Travail un, plusieurs;
        for (Travail* t : {&un, &plusieurs}) {
            Ellipses(*t, false);
            // Scattered red dots, where (x * 7 + y * 3) % 97 is below 6, add a third colour over
            // the ellipses, so crossings fall on many more positions.
            Peint(*t, [](int x, int y) { return ((x * 7 + y * 3) % 97) < 6; }, Rouge);
            PhasesNoirBlanc(*t, true);
            Reglages(*t, 1, 3);
            t->comptage.parametres.VersionN = versionN;
            t->comptage.parametres.ComptageGris = mode == 2;
            t->comptage.parametres.TexteCFX = "2";
            t->comptage.parametres.TexteCFY = "2";
        }
        un.comptage.parametres.NbThreads = 1;
        plusieurs.comptage.parametres.NbThreads = 5;
        ASSERT_EQ(Compte(un).statut, StatutComptage::Termine);
        ResultatComptage r = Compte(plusieurs);
        ASSERT_EQ(r.statut, StatutComptage::Termine);
        // The result must report the five workers asked for; otherwise the comparison could pass
        // with both runs on one thread.
        EXPECT_EQ(r.threads, 5);
        const TablesComptage &a = un.comptes, &b = plusieurs.comptes;
        EXPECT_TRUE(MemesOctets(a.ComptesIntercepts, b.ComptesIntercepts));
        EXPECT_TRUE(MemesOctets(a.HistoTraversees, b.HistoTraversees));
        EXPECT_TRUE(MemesOctets(a.SommeDensites, b.SommeDensites));
        EXPECT_TRUE(MemesOctets(a.SommeCarresDensites, b.SommeCarresDensites));
        EXPECT_TRUE(MemesOctets(a.EcartIntercepts, b.EcartIntercepts));
        EXPECT_TRUE(MemesOctets(a.LignesParAngle, b.LignesParAngle));
        EXPECT_TRUE(MemesOctets(un.image.CarteIntercepts, plusieurs.image.CarteIntercepts));
        EXPECT_EQ(a.ComptesMax, b.ComptesMax);
        EXPECT_EQ(a.ClasseMaxTraversee, b.ClasseMaxTraversee);
        // A positive maximum rules out two empty tables matching trivially.
        EXPECT_GT(a.ComptesMax, 0);
    }
}

namespace {
// Three colours in irregular patches; phases A, B, C (C optionally the mask).
void Patches(Travail& t, bool masque, int curseur, const char* noyau) {
    NouvelleImage(t, 260, 230, Blanc);
    const PixelBGR cols[3] = {Noir, Blanc, Rouge};
    for (int y = 0; y < 230; ++y)
        for (int x = 0; x < 260; ++x) {
            // The class mixes bands 7 columns wide, bands 5 rows high and the term (x * y) % 11,
            // giving irregular patches of the three colours.
            int v = (x / 7 + y / 5 + (x * y) % 11) % 3;
            // About one pixel in 23 is moved on to the next colour, scattering lone pixels among
            // the patches.
            if ((x * 31 + y * 17) % 23 == 0) v = (v + 1) % 3;
            t.image.ImageTravail(x, y) = cols[v];
        }
    PhasesNoirBlanc(t, true);
    t.phases.CouleurCourante = {CouleurRGB(255, 0, 0), 255, 0, 0};
    // The red current colour is defined as phase row 2.
    t.phases.DefinitLigne(2);
    if (masque) t.phases.ChoisitMasque(3);
    Reglages(t, 2, 6, noyau);
    t.comptage.parametres.Curseur = curseur;
}
}  // namespace

TEST(Geometrie, WideAndPositionByPositionDetectorsAgree) {
    // Every wide form: the one the processor chooses, the 32- and the 16-position one.
    for (int largeur : {0, 32, 16})
        for (bool masque : {false, true})
            for (int curseur : {10, 6, 2})
                for (const char* noyau : {"10", "8", "6"}) {
                    // A width of 0 leaves the choice to the processor, while 32 and 16 force those
                    // wide forms; `b` below is the position-by-position reference.
                    ImposeLargeurDetecteur(largeur);
                    Travail a, b;
                    Patches(a, masque, curseur, noyau);
                    Patches(b, masque, curseur, noyau);
                    b.comptage.parametres.DetecteurScalaire = true;
                    ASSERT_EQ(Compte(a).statut, StatutComptage::Termine);
                    ASSERT_EQ(Compte(b).statut, StatutComptage::Termine);
                    EXPECT_GT(a.comptes.ComptesMax, 0);
                    EXPECT_TRUE(MemesOctets(a.comptes.ComptesIntercepts, b.comptes.ComptesIntercepts))
                        << masque << curseur << noyau;
                    EXPECT_TRUE(MemesOctets(a.comptes.HistoTraversees, b.comptes.HistoTraversees));
                    EXPECT_TRUE(MemesOctets(a.image.CarteIntercepts, b.image.CarteIntercepts));
                    // The forced width is reset after each case, so the next case and later tests
                    // start from the processor's choice.
                    ImposeLargeurDetecteur(0);
                }
}

namespace {
// Random blobs of three phase colours and of a colour of no phase, and lone
// pixels of every colour, on a picture of odd size: the crossings fall on
// every kind of position, next to the frame and the blobs' borders included.
// With `grandes`, a few large blobs and no lone pixel: long stretches of one
// class between the crossings.
void Taches(Travail& t, int w, int h, unsigned graine, bool masque, bool grille, const char* noyau, int curseur,
            bool grandes = false) {
    NouvelleImage(t, w, h, Blanc);
    // Seeding with `graine` makes the plain run and every compared run paint identical blobs and
    // lone pixels.
    std::mt19937 alea(graine);
    const PixelBGR cols[4] = {Noir, Blanc, Rouge, PixelBGR{0, 255, 0}};
    // Radii run from 1 to 14, or from 20 to 70 with `grandes`; the colour index picks among four
    // colours, the green one belonging to no phase.
    std::uniform_int_distribution<int> ux(0, w - 1), uy(0, h - 1), ur(grandes ? 20 : 1, grandes ? 70 : 14), uc(0, 3);
    // The blob count follows the area: a 67 by 45 picture gives 3015 / 150 = 20 blobs.
    for (int b = 0; b < w * h / (grandes ? 6000 : 150); ++b) {
        const int cx = ux(alea), cy = uy(alea), rx = ur(alea), ry = ur(alea);
        const PixelBGR c = cols[uc(alea)];
        Peint(t, [&](int x, int y) {
            const double dx = double(x - cx) / rx, dy = double(y - cy) / ry;
            return dx * dx + dy * dy <= 1;
        }, c);
    }
    if (!grandes)
        for (int i = 0; i < w * h / 60; ++i) t.image.ImageTravail(ux(alea), uy(alea)) = cols[uc(alea)];
    PhasesNoirBlanc(t, true);
    t.phases.CouleurCourante = {CouleurRGB(255, 0, 0), 255, 0, 0};
    t.phases.DefinitLigne(2);
    if (masque) t.phases.ChoisitMasque(3);
    // The spacing alternates between 1 and 2 with the seed's parity.
    Reglages(t, graine % 2 + 1, 9, noyau);
    t.comptage.parametres.Curseur = curseur;
    t.comptage.parametres.TexteCFX = grille ? "3" : "1";
    t.comptage.parametres.TexteCFY = grille ? "2" : "1";
}
}  // namespace

TEST(Geometrie, EveryFormOfTheSweepGivesThePlainResults) {
    // Plain: every line sampled position by position with its pixels
    // recomputed ("Lines" display, one thread), the detector one position at
    // a time. Checked: the detector 16, 32 and the processor's widest number
    // of positions at a time with the fast frame lines, on 1 and 3 threads
    // (each worker its own marks) and on 9 (more workers than mark maps).
    struct Cas {
        int w, h;
        bool masque, grille, disque;
        const char* noyau;
        int curseur;
        bool grandes;
    } cas[] = {{67, 45, false, false, false, "10", 10, false},  {131, 97, true, false, false, "8", 6, false},
               {200, 153, false, true, false, "6", 10, false},  {97, 131, true, true, false, "10", 4, false},
               {151, 139, false, false, true, "10", 10, false}, {401, 377, false, false, false, "10", 10, true},
               {333, 301, true, false, false, "8", 10, true}};
    unsigned graine = 7;
    for (const Cas& c : cas) {
        // The seed goes up before each case, so the seven cases use seeds 8 to 14 and spacings 1,
        // 2, 1 and so on.
        ++graine;
        Travail plain;
        Taches(plain, c.w, c.h, graine, c.masque, c.grille, c.noyau, c.curseur, c.grandes);
        plain.comptage.parametres.Disque = c.disque;
        plain.comptage.parametres.AffichageDirect = 1;
        // The reference combines the general sampling path of display option 1 with the
        // position-by-position detector.
        plain.comptage.parametres.DetecteurScalaire = true;
        ASSERT_EQ(Compte(plain).statut, StatutComptage::Termine);
        ASSERT_GT(plain.comptes.ComptesMax, 0);
        for (int largeur : {0, 32, 16})
            for (int threads : {1, 3, 9}) {
                ImposeLargeurDetecteur(largeur);
                Travail t;
                Taches(t, c.w, c.h, graine, c.masque, c.grille, c.noyau, c.curseur, c.grandes);
                t.comptage.parametres.Disque = c.disque;
                t.comptage.parametres.NbThreads = threads;
                ASSERT_EQ(Compte(t).statut, StatutComptage::Termine);
                // The width is reset before the comparisons, so a failing expectation cannot leave
                // a forced width behind.
                ImposeLargeurDetecteur(0);
                const TablesComptage &a = plain.comptes, &b = t.comptes;
                const std::string ici = std::to_string(c.w) + "x" + std::to_string(c.h) + " largeur " +
                                        std::to_string(largeur) + " threads " + std::to_string(threads);
                EXPECT_TRUE(MemesOctets(a.ComptesIntercepts, b.ComptesIntercepts)) << ici;
                EXPECT_TRUE(MemesOctets(a.HistoTraversees, b.HistoTraversees)) << ici;
                EXPECT_TRUE(MemesOctets(a.SommeDensites, b.SommeDensites)) << ici;
                EXPECT_TRUE(MemesOctets(a.SommeCarresDensites, b.SommeCarresDensites)) << ici;
                EXPECT_TRUE(MemesOctets(a.LignesParAngle, b.LignesParAngle)) << ici;
                EXPECT_TRUE(MemesOctets(plain.image.CarteIntercepts, t.image.CarteIntercepts)) << ici;
                EXPECT_EQ(a.ClasseMaxTraversee, b.ClasseMaxTraversee) << ici;
            }
    }
}

TEST(Geometrie, LiveDisplayGivesTheSameCounts) {
    // Option 1 samples every line by the general path on one thread; the
    // hidden display takes the fast path on several.
    for (bool disque : {false, true}) {
        Travail cache;
        Patches(cache, true, 10, "10");
        cache.comptage.parametres.Disque = disque;
        cache.comptage.parametres.NbThreads = 4;
        // The hidden-display count on four threads is the reference for every live option.
        ASSERT_EQ(Compte(cache).statut, StatutComptage::Termine);
        for (int option : {1, 2, 3}) {
            Travail t;
            Patches(t, true, 10, "10");
            t.comptage.parametres.Disque = disque;
            t.comptage.parametres.AffichageDirect = option;
            int vues = 0, boutons = 0;
            RappelsComptage r;
            // The callbacks only count calls, so the test checks how often the view and the phase
            // buttons are refreshed.
            r.afficheVue = [&] { ++vues; };
            r.boutonsPhases = [&](bool) { ++boutons; };
            ASSERT_EQ(Comptage(t, Progression{}, r).statut, StatutComptage::Termine);
            EXPECT_TRUE(MemesOctets(t.comptes.ComptesIntercepts, cache.comptes.ComptesIntercepts)) << option;
            EXPECT_TRUE(MemesOctets(t.image.CarteIntercepts, cache.image.CarteIntercepts)) << option;
            // With the step of 6 set by `Patches`, the view must be refreshed 180 / 6 + 1 = 31
            // times.
            EXPECT_EQ(vues, 180 / 6 + 1);
            EXPECT_EQ(boutons, 2);
            EXPECT_EQ(t.comptes.ImageTampon.size(), 1u);
            // Options 1 and 2 restore the display image; 3 keeps the crossings.
            const bool identique = t.image.ImageAffichee == t.image.ImageTravail;
            // Comparing the displayed image with the work image shows whether the display was
            // restored after the count.
            EXPECT_EQ(identique, option != 3) << option;
        }
    }
}
