/*
 * Checks how AppliqueCadre turns the four margin texts of ParametresComptage into the analysed
 * frame of a CadreAnalyse for a given picture size, with 5 passed as its third argument. The cases
 * are plain, out-of-range, negative, decimal and non-numeric margins, a picture that is too small
 * and no picture at all. Each corrected margin is written back into its text. Compte is also shown
 * to refuse a picture that is too small.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "aide.h"

namespace {
// Margins come in the order left, top, right, bottom, as InviteMarge(2) and InviteMarge(3) show.
// The same c and p are reused across calls, so a refused call can be seen to leave the earlier
// values in place.
ResultatCadre Applique(int W, int H, std::array<std::string, 4> marges, CadreAnalyse& c,
                       ParametresComptage& p) {
    p.TextesMarges = marges;
    return AppliqueCadre(W, H, 5, false, p, c);
}
}  // namespace

TEST(AppliqueCadre, MarginsAndOutlines) {
    ParametresComptage p;
    CadreAnalyse c;
    EXPECT_EQ(Applique(400, 300, {"0", "0", "0", "0"}, c, p).statut, StatutCadre::Applique);
    EXPECT_EQ(c.LargeurAnalyse, 400);
    EXPECT_EQ(c.HauteurAnalyse, 300);
    // With zero margins on 400 x 300, the object frame sits six pixels in from each edge, 6..393
    // by 6..293. The disc box starts at 1 with width 398, so it ends at 398.
    EXPECT_EQ(c.CadreObjet.gauche, 6);
    EXPECT_EQ(c.CadreObjet.gauche + c.CadreObjet.largeur - 1, 393);
    EXPECT_EQ(c.CadreObjet.haut, 6);
    EXPECT_EQ(c.CadreObjet.haut + c.CadreObjet.hauteur - 1, 293);
    EXPECT_EQ(c.DisqueMesure.gauche, 1);
    EXPECT_EQ(c.DisqueMesure.largeur, 398);
    EXPECT_EQ(c.DisqueMesure.hauteur, 298);
}

TEST(AppliqueCadre, CorrectionsOfTheMargins) {
    struct {
        std::array<std::string, 4> marges;
        int gauche, droite, largeur;
        const char* texteGauche;
    } cas[] = {
        {{"395", "0", "0", "0"}, 370, 0, 30, "370"},
        {{"12", "0", "380", "0"}, 0, 380, 20, "0"},
        {{"-7", "0", "0", "0"}, 0, 0, 400, "0"},
        {{"2,5", "0", "0", "0"}, 2, 0, 398, "2"},
        {{"3.5", "0", "0", "0"}, 4, 0, 396, "4"},
        // overlapping margins, left above 4h: old width + 4h
        {{"210", "0", "200", "0"}, 190, 200, 10, "190"},
    };
    // On a width of 400, a left margin of 395 leaves 5 pixels and is pulled back to 370, which
    // gives a width of 30. "2,5" reads as 2, while "3.5" rounds to 4.
    for (auto& k : cas) {
        ParametresComptage p;
        CadreAnalyse c;
        Applique(400, 300, k.marges, c, p);
        EXPECT_EQ(c.MargeGauche, k.gauche) << k.marges[0];
        EXPECT_EQ(c.MargeDroite, k.droite) << k.marges[0];
        EXPECT_EQ(c.LargeurAnalyse, k.largeur) << k.marges[0];
        EXPECT_EQ(p.TextesMarges[0], k.texteGauche);
    }
}

TEST(AppliqueCadre, NonNumericMarginIsAskedForAndNothingChanges) {
    ParametresComptage p;
    CadreAnalyse c;
    Applique(400, 300, {"10", "0", "0", "0"}, c, p);
    ResultatCadre r = Applique(400, 300, {"0", "0", "abc", "0"}, c, p);
    EXPECT_EQ(r.statut, StatutCadre::MargeNonNumerique);
    EXPECT_EQ(r.margeAInterroger, 2);
    EXPECT_EQ(c.MargeGauche, 10);
    EXPECT_EQ(InviteMarge(2).en, "Right :");
    EXPECT_EQ(InviteMarge(3).fr, "Bas :");
}

TEST(AppliqueCadre, PictureSmallerThanTheKernelIsRefusedAndFrameStaysOnIt) {
    ParametresComptage p;
    CadreAnalyse c;
    ResultatCadre r = Applique(15, 300, {"0", "0", "0", "0"}, c, p);
    // A width of 15 is under the 20 x 20 minimum that MessageImageTropPetite(5) states.
    EXPECT_EQ(r.statut, StatutCadre::ImageTropPetite);
    // The frame falls back on the whole picture, every margin 0.
    EXPECT_EQ((std::array<int, 6>{c.MargeGauche, c.MargeHaut, c.MargeDroite, c.MargeBas, c.LargeurAnalyse,
                                  c.HauteurAnalyse}),
              (std::array<int, 6>{0, 0, 0, 0, 15, 300}));
    EXPECT_EQ(p.TextesMarges, (std::array<std::string, 4>{"0", "0", "0", "0"}));
    MessageBilingue m = MessageImageTropPetite(5);
    EXPECT_EQ(m.fr, "Image trop petite pour le noyau de lissage : il faut au moins 20 × 20 pixels.");
    EXPECT_EQ(m.en, "Picture too small for the smoothing kernel: it needs at least 20 × 20 pixels.");

    // The count refuses it with that message, before clearing anything.
    Travail t;
    NouvelleImage(t, 15, 300, Noir);
    Reglages(t, 4, 9);
    t.comptes.ComptesMax = 7;
    ResultatComptage rc = Compte(t);
    EXPECT_EQ(rc.statut, StatutComptage::Refuse);
    EXPECT_EQ(rc.message.en, m.en);
    EXPECT_EQ(t.comptes.ComptesMax, 7);

    // Without a picture every margin goes to -2h.
    Applique(0, 0, {"0", "0", "0", "0"}, c, p);
    EXPECT_EQ(p.TextesMarges[0], "-10");
}
