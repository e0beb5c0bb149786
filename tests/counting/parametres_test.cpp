/*
 * Checks the parsing of counting parameters. PrepareFiltre turns the kernel text, the slider and
 * the grey-threshold text of a ParametresComptage into a Filtre. LitValeursSaisies reads the typed
 * angular step, class width and CFX into ValeursSaisies, or returns a message in French and
 * English. The caption helpers and FiltreNumerique shape what the boxes show. Each test reuses one
 * parameter set across calls, so later expectations depend on what earlier calls left behind.
 */
#include <gtest/gtest.h>

#include "aide.h"

TEST(PrepareFiltre, KernelsAndThresholds) {
    ParametresComptage p;
    Filtre f;
    p.TexteNoyau = "8";
    PrepareFiltre(p, f);
    EXPECT_EQ(f.DemiFiltre, 4);
    EXPECT_DOUBLE_EQ(f.FacteurFiltre, 0.2);
    EXPECT_EQ(f.SeuilFiltre, 15);
    EXPECT_EQ(f.PoidsFiltre[7], 1);
    // The slider moves both thresholds: setting 4 gives a counting threshold of 100 and setting 2
    // gives 50, which fits 25 per step.
    p.Curseur = 4;
    PrepareFiltre(p, f);
    EXPECT_EQ(f.SeuilFiltre, 6);
    EXPECT_EQ(f.SeuilComptage, 100);
    p.Curseur = 2;
    PrepareFiltre(p, f);
    EXPECT_EQ(f.SeuilComptage, 50);

    // The six-tap kernel leaves the last four weights of the ten-tap one.
    p.TexteNoyau = "10";
    // The ten-tap kernel is prepared first, so the six-tap one is checked against the weights it
    // leaves in the shared array.
    PrepareFiltre(p, f);
    p.TexteNoyau = "6";
    PrepareFiltre(p, f);
    EXPECT_EQ(f.DemiFiltre, 3);
    EXPECT_EQ(f.PoidsFiltre[6], 8);
    EXPECT_EQ(f.PoidsFiltre[3], 4);
    // Text that names no kernel leaves the previous one in place, so the half-width stays 3 from
    // the six-tap kernel.
    p.TexteNoyau = "xx";
    PrepareFiltre(p, f);
    EXPECT_EQ(f.DemiFiltre, 3);

    // With grey counting, an unreadable threshold text gives the threshold 50 and is written back
    // into the parameters as that value.
    p.ComptageGris = true;
    p.TexteSeuilGris = "abc";
    PrepareFiltre(p, f);
    EXPECT_EQ(f.SeuilComptage, 50);
    EXPECT_EQ(p.TexteSeuilGris, "50");
    p.IndexInterligne = 9;
    PrepareFiltre(p, f);
    EXPECT_EQ(f.Interligne, 10);
}

TEST(LitValeursSaisies, RefusesUnusableStepsAndWidths) {
    struct {
        const char* pas;
        const char* csd;
        bool accepte;
        int pasAttendu, csdAttendu;
        const char* csdApres;
    } cas[] = {
        {"9", "4", true, 9, 4, "4"},
        {"45", "", true, 45, 10, "10"},
        {"180", "0", true, 180, 1, "1"},
        {"2.6", "4,0", true, 3, 4, "4,0"},
        {"9", "2.5", false, 0, 0, "2.5"},
        {"9", "4,4", false, 0, 0, "4,4"},
        {"0", "4", false, 0, 0, "4"},
        {"-9", "4", false, 0, 0, "4"},
        {"7", "4", false, 0, 0, "4"},
        {"abc", "4", false, 0, 0, "4"},
        {"", "4", false, 0, 0, "4"},
        {"9", "-", false, 0, 0, "-"},
        {"9", "+", false, 0, 0, "+"},
        {"9", "x2", false, 0, 0, "x2"},
        {"9", "1e12", false, 0, 0, "1e12"},
    };
    // A returned message means refusal, and then both languages must be filled; only an accepted
    // pair writes its values. The class-width text is checked in both outcomes because acceptance
    // can rewrite it: empty becomes 10 and 0 becomes 1, while "4,0" is read as 4 and kept as
    // typed. "2.6" is accepted as 3, a divisor of 180, while "7" is whole but divides nothing.
    for (auto& c : cas) {
        ParametresComptage p;
        p.TextePasAngulaire = c.pas;
        p.TextePasCSD = c.csd;
        ValeursSaisies v;
        auto m = LitValeursSaisies(p, v);
        EXPECT_EQ(!m.has_value(), c.accepte) << c.pas << " / " << c.csd;
        if (m) {
            EXPECT_FALSE(m->fr.empty());
            EXPECT_FALSE(m->en.empty());
        } else {
            EXPECT_EQ(v.PasAngulaire, c.pasAttendu);
            EXPECT_EQ(v.PasCSD, c.csdAttendu);
        }
        EXPECT_EQ(p.TextePasCSD, c.csdApres) << c.pas << " / " << c.csd;
    }
    // CFX is read too: 31 and a text that is no number are refused, and 3 is accepted and stored.
    ParametresComptage p;
    ValeursSaisies v;
    p.TexteCFX = "31";
    EXPECT_TRUE(LitValeursSaisies(p, v).has_value());
    p.TexteCFX = "abc";
    EXPECT_TRUE(LitValeursSaisies(p, v).has_value());
    p.TexteCFX = "3";
    EXPECT_FALSE(LitValeursSaisies(p, v).has_value());
    EXPECT_EQ(v.CFX, 3);
}

// A refused class width says why: too large for a whole number beyond the
// 32-bit range, not whole for a fraction or a text that is no number.
TEST(LitValeursSaisies, ClassWidthRefusalSaysWhy) {
    struct {
        const char* csd;
        const char* en;
    } cas[] = {
        {"99999999999", "The class width \"99999999999\" is too large: at most 2147483647."},
        {"2147483648", "The class width \"2147483648\" is too large: at most 2147483647."},
        {"1e309", "The class width \"1e309\" is too large: at most 2147483647."},
        {"2.5", "The class width \"2.5\" is not a whole number."},
        {"x2", "The class width \"x2\" is not a whole number."},
    };
    for (auto& c : cas) {
        ParametresComptage p;
        p.TextePasAngulaire = "9";
        p.TextePasCSD = c.csd;
        ValeursSaisies v;
        auto m = LitValeursSaisies(p, v);
        ASSERT_TRUE(m.has_value()) << c.csd;
        EXPECT_EQ(m->en, c.en);
    }
    ParametresComptage p;
    p.TextePasAngulaire = "9";
    p.TextePasCSD = "99999999999";
    ValeursSaisies v;
    EXPECT_EQ(LitValeursSaisies(p, v)->fr, "La largeur de classe \"99999999999\" est trop grande : au plus 2147483647.");
    // The largest int is the bound: it is accepted and stored exactly, while one more is refused
    // as too large.
    p.TextePasCSD = "2147483647";
    EXPECT_FALSE(LitValeursSaisies(p, v).has_value());
    EXPECT_EQ(v.PasCSD, 2147483647);
    // Below 1, however far, the width becomes 1 (as -5 does).
    for (const char* t : {"-99999999999", "-1e309"}) {
        // The text box is rewritten to the width actually used.
        p.TextePasCSD = t;
        EXPECT_FALSE(LitValeursSaisies(p, v).has_value()) << t;
        EXPECT_EQ(v.PasCSD, 1) << t;
        EXPECT_EQ(p.TextePasCSD, "1") << t;
    }
}

// An angular step that is a number but beyond 180 is too large, however
// far, and one above 0 too close to it for a double too small; 0 is 0, and
// only a text that is no number is called so.
TEST(LitValeursSaisies, AngularStepRefusalSaysWhy) {
    const std::string diviseur = "The angular step must be a whole divisor of 180 (1, 2, 3, 4, 5, 6, 9, 10, 12, 15, "
                                 "18, 20, 30, 36, 45, 60, 90 or 180).";
    struct {
        const char* pas;
        std::string en;
    } cas[] = {
        {"2000000", "The angular step \"2000000\" is too large: at most 180."},
        {"1e309", "The angular step \"1e309\" is too large: at most 180."},
        {"181", "The angular step \"181\" is too large: at most 180."},
        {"abc", "The angular step \"abc\" is not a number."},
        {"1e-400", "The angular step \"1e-400\" is too small: at least 1."},
        {"0.00000001e-320", "The angular step \"0.00000001e-320\" is too small: at least 1."},
        {"0", diviseur},
        {"0e-400", diviseur},
        {"1e-300", diviseur},
        {"-1e-400", diviseur},
        {"-2000000", diviseur},
        {"-1e309", diviseur},
        {"7", diviseur},
    };
    // Every case is refused; only the English text is compared here, and the French wording is
    // checked for two of them below.
    for (auto& c : cas) {
        ParametresComptage p;
        p.TextePasAngulaire = c.pas;
        ValeursSaisies v;
        auto m = LitValeursSaisies(p, v);
        ASSERT_TRUE(m.has_value()) << c.pas;
        EXPECT_EQ(m->en, c.en);
    }
    ParametresComptage p;
    p.TextePasAngulaire = "2000000";
    ValeursSaisies v;
    EXPECT_EQ(LitValeursSaisies(p, v)->fr, "Le pas angulaire \"2000000\" est trop grand : au plus 180.");
    p.TextePasAngulaire = "1e-400";
    EXPECT_EQ(LitValeursSaisies(p, v)->fr, "Le pas angulaire \"1e-400\" est trop petit : au moins 1.");
    // With the comma as the decimal separator and the point as the foreign one, "180,4" reads as
    // 180.4 and is accepted as 180.
    p.TextePasAngulaire = "180,4";
    p.SeparateurDecimal = ',';
    p.SeparateurEtranger = '.';
    EXPECT_FALSE(LitValeursSaisies(p, v).has_value());
    EXPECT_EQ(v.PasAngulaire, 180);
}

TEST(Parametres, CaptionsAndNumberBoxFilter) {
    // Kernel 8 shows its weights as a caption, and an unknown size gives none; the slider caption
    // is five percent per step, so 10 gives 50% and 3 gives 15%.
    EXPECT_EQ(TexteNoyau("8").value(), "1 3 5 6 6 5 3 1");
    EXPECT_FALSE(TexteNoyau("7").has_value());
    EXPECT_EQ(TexteCurseur(10), "50%");
    EXPECT_EQ(TexteCurseur(3), "15%");
    struct {
        const char* avant;
        bool signe;
        const char* apres;
    } cas[] = {{"12a", true, "12"}, {"4.", true, "4,"},  {"-", true, "-"},  {"+", true, "+"},
               {",", true, ","},    {"-", false, ""},    {"2,5", false, "2,5"}, {"", true, ""},
               {"1é", true, "1"}};
    // Letters and non-ASCII characters are dropped, and the foreign separator becomes the decimal
    // one ("4." becomes "4,"). A sign survives only when signs are allowed.
    for (auto& c : cas) EXPECT_EQ(FiltreNumerique(c.avant, ',', '.', c.signe), c.apres) << c.avant;
}
