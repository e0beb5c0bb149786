/*
 * Tests Compte, the full intercept count, mostly on a striped picture. It checks each status
 * Compte returns: finished, refused, interrupted, or asking for a scale or a margin. It also
 * checks the settings recorded in t.comptes.Reglages, the result buttons, the four lamps, and that
 * a refused or failed count leaves earlier tables untouched. EffaceComptages,
 * ConfirmeNouveauComptage and ChangeGrille are checked for what they clear and which lamp they
 * light. TablesComptage is tested directly: CumulePhasesCochees gathers checked slots into slot 8,
 * and Normalise divides the raw counts and derives their dispersion.
 */
#include <gtest/gtest.h>

#include <limits>

#include "aide.h"
#include "results/Fourier.h"

namespace {
// Black vertical stripes 8 pixels wide on white, with Reglages setting line spacing 4 and angular
// step 9, as the recorded Interligne and PasAngulaire confirm.
void Bandes(Travail& t) {
    NouvelleImage(t, 120, 100, Blanc);
    Peint(t, [](int x, int) { return (x / 8) % 2 == 0; }, Noir);
    Reglages(t, 4, 9);
}
}  // namespace

TEST(Comptage, FinishedCountEnablesResultsAndRecordsItsSettings) {
    Travail t;
    Bandes(t);
    // An empty CSD step is filled in as 10, both in the text and in the recorded PasCSD.
    t.comptage.parametres.TextePasCSD = "";
    ResultatComptage r = Compte(t);
    ASSERT_EQ(r.statut, StatutComptage::Termine);
    EXPECT_EQ(r.message.en, "Ready : Click on Fourier or Tensor to display results");
    const BoutonsResultats& b = t.comptage.boutons;
    EXPECT_TRUE(b.Fourier && b.Copier && b.Tenseur && b.Imprimer && b.CSD);
    EXPECT_FALSE(t.comptage.voyants.allume[0]);
    EXPECT_TRUE(t.comptage.voyants.allume[3]);
    EXPECT_EQ(t.comptage.parametres.TextePasCSD, "10");
    const ReglagesComptes& g = t.comptes.Reglages;
    EXPECT_TRUE(g.Valides);
    EXPECT_EQ(g.Interligne, 4);
    EXPECT_EQ(g.PasAngulaire, 9);
    EXPECT_EQ(g.PasCSD, 10);
    EXPECT_EQ(g.DemiFiltre, 5);
    EXPECT_EQ(g.DiviseurComptes, 2);
    // Only multiples of the step are filled.
    EXPECT_GT(t.comptes.ComptesIntercepts(0, 9), 0);
    EXPECT_EQ(t.comptes.ComptesIntercepts(0, 5), 0);
    EXPECT_EQ(t.comptes.LignesParAngle(5, 0), 0);
    EXPECT_GT(t.comptes.EcartIntercepts(0, 45), 0);
}

TEST(Comptage, UnusableTypedValuesAreRefusedBeforeAnythingIsCleared) {
    Travail t;
    Bandes(t);
    ASSERT_EQ(Compte(t).statut, StatutComptage::Termine);
    const double max = t.comptes.ComptesMax;
    const double c9 = t.comptes.ComptesIntercepts(0, 9);
    struct {
        const char* pas;
        const char* csd;
    } cas[] = {{"0", "4"}, {"-9", "4"}, {"7", "4"}, {"neuf", "4"}, {"9", "-"}, {"9", "+"}, {"9", "a"}};
    // With CSD 4, the steps 0, -9, 7 and a word are refused. With step 9, the CSD texts "-", "+"
    // and "a" are refused. Each refusal must leave the maximum, the angle-9 count and lamp 3
    // exactly as the previous finished count set them.
    for (auto& c : cas) {
        t.comptage.parametres.TextePasAngulaire = c.pas;
        t.comptage.parametres.TextePasCSD = c.csd;
        ResultatComptage r = Compte(t);
        EXPECT_EQ(r.statut, StatutComptage::Refuse) << c.pas << c.csd;
        EXPECT_FALSE(r.message.fr.empty());
        EXPECT_EQ(r.message.icone, IconeTexte::Erreur);
        EXPECT_EQ(t.comptes.ComptesMax, max);
        EXPECT_EQ(t.comptes.ComptesIntercepts(0, 9), c9);
        EXPECT_TRUE(t.comptage.voyants.allume[3]);
    }
}

TEST(Comptage, ClassificationFailureStopsTheCount) {
    // Margins that overlap leave an empty analysed zone: "err. prog.???" and
    // no sweep (which would divide by the zero area).
    Travail t;
    Bandes(t);
    ASSERT_EQ(Compte(t).statut, StatutComptage::Termine);
    const double max = t.comptes.ComptesMax;
    // 60 + 70 exceeds the width 120. The correction shrinks the zone to 10 pixels, and the count
    // stops there.
    t.comptage.parametres.TextesMarges = {"60", "0", "70", "0"};  // width 10 after the correction
    ResultatComptage r = Compte(t);
    EXPECT_EQ(r.statut, StatutComptage::Interrompu);
    EXPECT_EQ(r.message.fr, "err. prog.???");
    EXPECT_EQ(t.comptes.ComptesMax, max);
    EXPECT_FALSE(std::isnan(t.comptes.EcartIntercepts(0, 9)));

    // No phase defined.
    Travail u;
    Bandes(u);
    u.phases.EffaceLigne(0);
    r = Compte(u);
    EXPECT_EQ(r.statut, StatutComptage::Interrompu);
    EXPECT_EQ(r.message.en, "please select a valid color");
    // This Travail was never counted, and the failed count does not mark its tables as valid.
    EXPECT_FALSE(u.comptes.Reglages.Valides);
}

TEST(Comptage, ScaleNoImageAndMarginQuestions) {
    Travail vide;
    ResultatComptage r = Compte(vide);
    EXPECT_EQ(r.statut, StatutComptage::Refuse);
    // A Travail with no picture is refused, with its size shown as 0 and 0.
    EXPECT_EQ(r.message.fr, "Xmax=0 Ymax=0?????????");

    Travail t;
    NouvelleImage(t, 500, 60, Noir);
    Reglages(t, 4, 45);
    t.comptage.parametres.TexteEchelle = "";
    r = Compte(t);
    EXPECT_EQ(r.statut, StatutComptage::DemandeEchelle);
    EXPECT_EQ(r.message.en, "Image width in centimetres?");
    // No width, or one the results cannot use, is asked for again.
    for (const char* w : {"0", "1e-150", "0.000499", "1000001"}) {
        t.comptage.parametres.TexteEchelle = w;
        EXPECT_EQ(Compte(t).statut, StatutComptage::DemandeEchelle) << w;
        EXPECT_EQ(t.comptage.parametres.TexteEchelle, "") << w;
    }
    // 0.0005 cm over 500 pixels is 1e-6 cm per pixel.
    t.comptage.parametres.TexteEchelle = "0.0005";  // a millionth a pixel: counted
    EXPECT_EQ(Compte(t).statut, StatutComptage::Termine);
    t.comptage.parametres.TexteEchelle = "25";
    t.comptage.parametres.TextesMarges[1] = "x";
    r = Compte(t);
    EXPECT_EQ(r.statut, StatutComptage::DemandeMarge);
    EXPECT_EQ(r.marge, 1);
    EXPECT_EQ(r.message.en, "Top :");
    t.comptage.parametres.TextesMarges[1] = "0";
    r = Compte(t);
    ASSERT_EQ(r.statut, StatutComptage::Termine);
    // 25 cm over 500 pixels is 0.05 cm per pixel, printed with six decimals. Its inverse, 20
    // pixels per cm, is printed with two.
    EXPECT_DOUBLE_EQ(r.LongueurPixel, 0.05);
    EXPECT_EQ(r.TexteEchelle, "0.050000");
    EXPECT_EQ(r.TexteEchelleInverse, "20.00");
}

TEST(Comptage, EffaceComptagesClearsWhatDependsOnTheImage) {
    Travail t;
    Bandes(t);
    t.comptage.parametres.TexteCFX = "2";
    ASSERT_EQ(Compte(t).statut, StatutComptage::Termine);
    // CFX 2 makes cellule slots hold counts, so RangCellule(0, 1) and the crossing histograms can
    // be seen to survive EffaceComptages.
    const double cellule = t.comptes.ComptesIntercepts(RangCellule(0, 1), 9);
    std::int32_t histo = 0;
    for (int c = 0; c < NbClassesTraversee; ++c) histo += t.comptes.HistoTraversees(0, 9, c);
    ASSERT_GT(cellule, 0);
    ASSERT_GT(histo, 0);
    EffaceComptages(t);
    EXPECT_EQ(t.comptes.ComptesIntercepts(0, 9), 0);
    EXPECT_EQ(t.comptes.SurfacePhases(0), 0);
    EXPECT_EQ(t.comptes.EcartIntercepts(0, 9), 0);
    EXPECT_EQ(t.comptes.ComptesMax, 0);
    EXPECT_FALSE(t.comptes.Reglages.Valides);
    const BoutonsResultats& b = t.comptage.boutons;
    EXPECT_FALSE(b.Fourier || b.Copier || b.Tenseur || b.CSD || b.Imprimer);
    // After clearing, only lamp 0 stays lit.
    EXPECT_EQ(t.comptage.voyants.allume, (std::array<bool, 4>{true, false, false, false}));
    // Left as they were.
    EXPECT_EQ(t.comptes.ComptesIntercepts(RangCellule(0, 1), 9), cellule);
    std::int32_t apres = 0;
    for (int c = 0; c < NbClassesTraversee; ++c) apres += t.comptes.HistoTraversees(0, 9, c);
    EXPECT_EQ(apres, histo);
}

TEST(Comptage, QuestionAndLampsBeforeANewCount) {
    Travail t;
    Bandes(t);
    ASSERT_EQ(Compte(t).statut, StatutComptage::Termine);
    EXPECT_EQ(QuestionEffacerComptes().en, "Delete current intercept counts ?");
    // ConfirmeNouveauComptage moves the lit lamp from 0 to 1. ChangeGrille(t, 3) then returns
    // false, leaves Disque false and lights lamp 0 alone, while ChangeGrille(t, 0) returns true.
    ConfirmeNouveauComptage(t);
    EXPECT_EQ(t.comptage.voyants.allume, (std::array<bool, 4>{false, true, false, false}));
    EXPECT_FALSE(ChangeGrille(t, 3));
    EXPECT_FALSE(t.comptage.parametres.Disque);
    EXPECT_EQ(t.comptage.voyants.allume, (std::array<bool, 4>{true, false, false, false}));
    EXPECT_TRUE(ChangeGrille(t, 0));
}

TEST(Comptage, SecondCountReplacesTheMaximum) {
    Travail t;
    Bandes(t);
    ASSERT_EQ(Compte(t).statut, StatutComptage::Termine);
    const double premier = t.comptes.ComptesMax;
    // 30-pixel stripes cross fewer lines than 8-pixel ones. A lower maximum therefore shows the
    // second count replaced the first rather than keeping the larger value.
    Peint(t, [](int, int) { return true; }, Blanc);
    Peint(t, [](int x, int) { return (x / 30) % 2 == 0; }, Noir);
    ASSERT_EQ(Compte(t).statut, StatutComptage::Termine);
    EXPECT_LT(t.comptes.ComptesMax, premier);
    EXPECT_GT(t.comptes.ComptesMax, 0);
}

TEST(TablesComptage, CheckedPhasesAreGatheredInSlotEight) {
    TablesComptage tc;
    EntreeFourier e;
    e.DernierePhase = 2;
    // Slots 0 and 2 are checked and slot 1 is not. Slot 8 gets the area 10 + 40 = 50 and the count
    // 1.5 + 4 = 5.5 at angle 3. What slot 8 held before, here at angle 7, is cleared.
    e.SlotCoche = {true, false, true};
    tc.SurfacePhases(0) = 10;
    tc.SurfacePhases(1) = 20;
    tc.SurfacePhases(2) = 40;
    tc.ComptesIntercepts(0, 3) = 1.5;
    tc.ComptesIntercepts(1, 3) = 2.25;
    tc.ComptesIntercepts(2, 3) = 4;
    tc.ComptesIntercepts(8, 7) = 99;
    tc.HistoTraversees(8, 7, 2) = 5;
    EXPECT_EQ(CumulePhasesCochees(tc, e), 50);
    EXPECT_EQ(tc.SurfacePhases(8), 50);
    EXPECT_EQ(tc.ComptesIntercepts(8, 3), 5.5);
    EXPECT_EQ(tc.ComptesIntercepts(8, 7), 0);
    EXPECT_EQ(tc.HistoTraversees(8, 7, 2), 0);
    // Areas whose sum passes the 32-bit range (a work file may hold any):
    // summed in 64 bits, kept at the largest 32-bit value.
    tc.SurfacePhases(0) = tc.SurfacePhases(2) = std::numeric_limits<std::int32_t>::max();
    EXPECT_EQ(CumulePhasesCochees(tc, e), std::numeric_limits<std::int32_t>::max());
}

TEST(TablesComptage, NormalisationDividesAndGivesTheDispersion) {
    // Three lines of one direction, (crossings, positions examined), added as
    // the detectors add them at the spacing J; the dispersion is SA / N times
    // the root of the sum over the lines of (m / D - c / SA)^2, m = crossings
    // per position, whatever the spacing and the divisor.
    const int lignes[3][2] = {{4, 50}, {2, 50}, {7, 40}};
    // The spacing J scales each line's total and its line count alike. The expected dispersion
    // uses l[0] / l[1] without J, so it must come out the same for every J.
    for (int J : {1, 3, 10})
        for (int D : {2, 4}) {
            TablesComptage tc;
            tc.SurfaceAnalysee = 150;
            for (const auto& l : lignes) {
                const double total = l[0] * J, d = total / l[1];
                tc.ComptesIntercepts(0, 0) += total;
                tc.SommeDensites(0, 0) += d;
                tc.SommeCarresDensites(0, 0) += d * d;
                tc.LignesParAngle(0, 0) += J;
            }
            tc.ComptesIntercepts(RangCellule(0, 3), 0) = 6;
            tc.ComptesIntercepts(1, 0) = 0;  // mask slot: no counts, no dispersion
            // For J = 1 and D = 2, the total 13 becomes 6.5 and the cellule's 6 becomes 3. The
            // maximum is 6.5, the largest of the divided counts.
            tc.Normalise(90, 0, 1, 4, D, J);
            const double c = 13.0 * J / D;
            EXPECT_EQ(tc.ComptesIntercepts(0, 0), c);
            EXPECT_EQ(tc.ComptesIntercepts(RangCellule(0, 3), 0), 6.0 / D);
            EXPECT_EQ(tc.ComptesMax, c);
            double V = 0;
            for (const auto& l : lignes) V += std::pow(static_cast<double>(l[0]) / l[1] / D - c / 150, 2);
            // For J = 1 and D = 2, m / D is 0.04, 0.02 and 0.0875 against c / 150 = 0.0433. The
            // squares sum to about 0.002506, giving 150 x 0.05006 / 3, about 2.503.
            EXPECT_NEAR(tc.EcartIntercepts(0, 0), 150 * std::sqrt(V) / 3, 1e-12) << J << " " << D;
            EXPECT_EQ(tc.EcartIntercepts(1, 0), 0);
        }
}
