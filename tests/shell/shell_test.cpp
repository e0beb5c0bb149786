#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "shell/Arrondi.h"
#include "shell/Chemins.h"
#include "shell/Progression.h"
#include "counting/Parametres.h"
#include "shell/Saisie.h"
#include "shell/TextesSPO.h"
#include "shell/TypeFichier.h"

#include <set>
using namespace std::string_literals;

namespace {
std::u32string U(const std::string& s) {
    std::u32string r;
    for (unsigned char c : s) r.push_back(c);
    return r;
}
std::string N(char c, int n) { return std::string(static_cast<std::size_t>(n), c); }
}  // namespace

TEST(RaccourciChemin, ShortensOnlyBeyondPosition86) {
    struct Cas {
        std::string chemin, court, complet;
    };
    // "." at position 84 of an 86-character path: shown whole.
    std::string p84 = "C:\\" + N('a', 80) + ".xy";
    // "." at position 90: the first folder no longer fits.
    std::string p90 = "C:\\" + N('a', 30) + "\\" + N('b', 30) + "\\" + N('c', 24) + ".itc";
    // Last piece alone longer than 86: skipped, an earlier short one is kept.
    std::string long1 = "C:\\court\\" + N('x', 90) + ".itc";
    // A path from the root.
    std::string racine = "/" + N('a', 30) + "/" + N('b', 30) + "/" + N('c', 24) + ".itc";
    // Tool tip: the path up to three characters after the last ".".
    std::string suite = "C:\\" + N('a', 30) + "\\" + N('b', 30) + "\\" + N('c', 24) + ".itc.bak";
    Cas cas[] = {
        {p84, p84, ""},
        {p90, "C:\\...\\" + N('b', 30) + "\\" + N('c', 24) + ".itc", p90},
        {long1, "C:\\...\\court", long1},
        {racine, "/.../" + N('b', 30) + "/" + N('c', 24) + ".itc", racine},
        {"ab", "ab", ""},
        {"C:\\" + N('z', 120), "C:\\" + N('z', 120), ""},  // no "." : never shortened
        {suite, "C:\\...\\" + N('b', 30) + "\\" + N('c', 24) + ".itc.bak", suite.substr(0, suite.size())},
    };
    ASSERT_EQ(p84.size(), 86u);
    ASSERT_EQ(p84.rfind('.') + 1, 84u);
    ASSERT_EQ(p90.rfind('.') + 1, 90u);
    for (const Cas& c : cas) {
        std::u32string court, complet = U("stale");
        RaccourciChemin(U(c.chemin), court, complet);
        EXPECT_EQ(court, U(c.court)) << c.chemin;
        EXPECT_EQ(complet, U(c.complet)) << c.chemin;
    }
}

TEST(RaccourciChemin, ToolTipStopsThreeCharactersAfterTheLastDot) {
    std::string p = "C:\\" + N('a', 90) + ".tiff.oldest";  // last "." at position 99
    std::u32string court, complet;
    RaccourciChemin(U(p), court, complet);
    EXPECT_EQ(complet, U(p.substr(0, 99 + 3)));
    EXPECT_EQ(complet.substr(complet.size() - 4), U(".old"));
    EXPECT_EQ(court.substr(0, 6), U("C:\\..."));
}

TEST(FiltreNumerique, DropsLastCharacterOfANonNumber) {
    struct Cas {
        std::string texte;
        char dec, etr;
        bool signe;
        std::string attendu;
    } cas[] = {
        {"12a", '.', ',', false, "12"},   // a letter typed after 12
        {"1a2", '.', ',', false, "1a"},   // the last character goes, wherever the caret was
        {"12.", ',', '.', false, "12,"},  // foreign separator typed at the end
        {"12,", '.', ',', false, "12."},
        {"3,5", ',', '.', false, "3,5"},
        {"3.5", '.', ',', false, "3.5"},
        {"-", '.', ',', true, "-"},       // signed boxes keep a lone sign or separator
        {"+", '.', ',', true, "+"},
        {".", ',', '.', true, ","},
        {"-", '.', ',', false, ""},
        {"1e", '.', ',', false, "1"},
        {"1e5", '.', ',', false, "1e5"},
        {"", '.', ',', false, ""},
        {"7\xc3\xa9", '.', ',', false, "7\xc3"},  // bytes here stand for code points
    };
    for (const Cas& c : cas)
        EXPECT_EQ(FiltreNumerique(U(c.texte), static_cast<unsigned char>(c.dec), static_cast<unsigned char>(c.etr), c.signe),
                  U(c.attendu))
            << c.texte;
    EXPECT_EQ(SeparateurEtrangerPour(U','), U'.');
    EXPECT_EQ(SeparateurEtrangerPour(U'.'), U',');
}

// A text written as a number but beyond a double's range is a number too
// large (or too far below 0), and one too close to 0 for a double a number
// too small, not a text that is no number; 0 however written is a number.
TEST(DepassementNombre, NumbersBeyondTheRangeAndTooCloseToZero) {
    const std::string centChiffres(400, '9');
    using D = Depassement;
    struct {
        std::string texte;
        char sep;
        D attendu;
        double lu;  // what LitNombreDepasse reads
    } cas[] = {
        {"1e309", '.', D::TropGrand, HUGE_VAL},   {" -1e309 ", '.', D::TropGrandNegatif, -HUGE_VAL},
        {"+2,5e308", ',', D::TropGrand, HUGE_VAL}, {"0.0001e313", '.', D::TropGrand, HUGE_VAL},
        {centChiffres, '.', D::TropGrand, HUGE_VAL}, {"000" + centChiffres + ".5", '.', D::TropGrand, HUGE_VAL},
        {"1e-400", '.', D::TropPetit, 0.0},       {"-1e-400", '.', D::TropPetitNegatif, -0.0},
        {"0,0001e-320", ',', D::TropPetit, 0.0},  {"2.4e-324", '.', D::TropPetit, 0.0},
        {"1e308", '.', D::Aucun, 1e308},          {"4.9e-324", '.', D::Aucun, 4.9e-324},
        {"0e999", '.', D::Aucun, 0.0},            {"-0.000e-999", '.', D::Aucun, -0.0},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(DepassementNombre(c.texte, c.sep), c.attendu) << c.texte;
        double v = 12.0;
        D d = D::TropGrand;
        ASSERT_TRUE(LitNombreDepasse(c.texte, c.sep, v, &d)) << c.texte;
        EXPECT_EQ(d, c.attendu) << c.texte;
        EXPECT_EQ(v, c.lu) << c.texte;
        EXPECT_EQ(std::signbit(v), std::signbit(c.lu)) << c.texte;
    }
    // No number: neither too large nor too small, and not read.
    for (const std::string t : {"2,5e308", "1e309x", "e309", "1e", "", "1e-400 x", "."}) {
        EXPECT_EQ(DepassementNombre(t, '.'), D::Aucun) << t;
        double v = 12.0;
        EXPECT_FALSE(LitNombreDepasse(t, '.', v)) << t;
        EXPECT_EQ(v, 12.0) << t;
    }
}

TEST(Demarrage, LanguageKernelAndRecentEntries) {
    EXPECT_FALSE(LangueAnglaiseAuDemarrage(1036));
    for (int id : {1033, 2057, 3084, 4108, 2060, 0}) EXPECT_TRUE(LangueAnglaiseAuDemarrage(id)) << id;
    EXPECT_EQ(TexteNoyau("10").value(), "1 3 6 8 9 9 8 6 3 1");
    EXPECT_EQ(TexteNoyau("8").value(), "1 3 5 6 6 5 3 1");
    EXPECT_EQ(TexteNoyau("6").value(), "1 3 4 4 3 1");
    EXPECT_FALSE(TexteNoyau("7").has_value());
    EXPECT_FALSE(EntreeRecenteValide(U"?"));
    EXPECT_FALSE(EntreeRecenteValide(U"a.it"s.substr(0, 3)));
    EXPECT_TRUE(EntreeRecenteValide(U"a.it"));
    EXPECT_FALSE(EntreeRecenteValide(U"\u00e9\u00e9\u00e9"));  // three characters, six bytes
}

TEST(TextesSPO, TablesAreCompleteAndDistinct) {
    EXPECT_EQ(TextesMenusSPO().size(), 60u);
    EXPECT_EQ(TextesLegendesSPO().size(), 54u);
    EXPECT_EQ(InfobullesSPO().size() + 8, 38u);
    for (const auto* table : {&TextesMenusSPO(), &TextesLegendesSPO(), &InfobullesSPO()}) {
        std::set<std::string> noms;
        for (const TexteControle& t : *table) EXPECT_TRUE(noms.insert(t.controle).second) << t.controle;
    }
    for (int i = 0; i < 8; ++i) {
        std::string L(1, static_cast<char>('A' + i));
        EXPECT_NE(InfobullePhase(i, false).find("Active la phase " + L + " avec"), std::string::npos);
        EXPECT_NE(InfobullePhase(i, true).find("Enable phase " + L + " with"), std::string::npos);
    }
    EXPECT_EQ(LegendeAffichee("&Fichier"), "Fichier");
    EXPECT_EQ(LegendeAffichee("O&uvrir"), "Ouvrir");
    EXPECT_EQ(LegendeAffichee("&N&&B&"), "N&B");
    EXPECT_STREQ(LegendeOngletCadre(false), "Cadre");
    EXPECT_STREQ(LegendeOngletCadre(true), "Frame");
}

TEST(TypeFichier, ExecArgumentIsQuotedAndEscaped) {
    EXPECT_EQ(ArgumentExec("/usr/bin/quarvane").value(), "\"/usr/bin/quarvane\"");
    EXPECT_EQ(ArgumentExec("/opt/my app/q").value(), "\"/opt/my app/q\"");
    // $ and " take a backslash (itself doubled for the string value), % doubles.
    EXPECT_EQ(ArgumentExec("/a$b\"c%d").value(), "\"/a\\\\$b\\\\\"c%%d\"");
    EXPECT_EQ(ArgumentExec("/a\\b").value(), "\"/a\\\\\\\\b\"");
    EXPECT_FALSE(ArgumentExec("/a\nExec=rm").has_value());
    EXPECT_FALSE(ArgumentExec("").has_value());
    auto e = TexteEntreeBureau("quarvane", "/opt/q r/quarvane");
    ASSERT_TRUE(e.has_value());
    EXPECT_NE(e->find("Exec=\"/opt/q r/quarvane\" %f\n"), std::string::npos);
    EXPECT_NE(e->find("MimeType=application/x-quarvane-itc;\n"), std::string::npos);
    std::string m = TexteTypeMimeItc();
    EXPECT_NE(m.find("<glob pattern=\"*.itc\"/>"), std::string::npos);
    EXPECT_NE(m.find("Fichier Intercepts"), std::string::npos);
}

TEST(Progression, StepTextFollowsTheLanguageInForce) {
    std::string vu;
    bool en = false;
    Progression p;
    p.debut = [&](int, const std::string& t) { vu = t; };
    p.anglais = [&] { return en; };
    p.Debut(10, "Comptage", "Counting");
    EXPECT_EQ(vu, "Comptage");
    en = true;
    p.Debut(10, "Comptage", "Counting");
    EXPECT_EQ(vu, "Counting");
    Progression vide;  // reports nothing, and does not fail
    vide.Debut(3, "a", "b");
    vide.Avance(1);
    vide.Fin();
}
