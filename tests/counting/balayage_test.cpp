#include <gtest/gtest.h>
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "aide.h"

TEST(Vecteur, RoundedDirectionVector) {
    struct {
        int theta;
        double c, s;
    } cas[] = {{0, 1, 0},         {1, 1, 0.018},        {30, 0.867, 0.5},     {45, 0.708, 0.708},
               {60, 0.501, 0.867}, {89, 0.018, 1},      {90, 0.001, 1},       {91, -0.017, 1},
               {135, -0.707, 0.708}, {179, -0.999, 0.018}};
    for (auto& k : cas) {
        VecteurDirection v = Vecteur(k.theta);
        EXPECT_EQ(v.c, k.c) << k.theta;
        EXPECT_EQ(v.s, k.s) << k.theta;
    }
    for (int th = 0; th < 180; ++th) {
        EXPECT_NE(Vecteur(th).c, 0.0);
        if (th > 0) {
            EXPECT_NE(Vecteur(th).s, 0.0);
        }
    }
}

TEST(Balayage, FrameExampleAtZeroDegrees) {
    Travail t;
    NouvelleImage(t, 100, 100, Noir);
    Reglages(t, 4, 180);
    Prepare(t);
    EXPECT_EQ(Geometrie(t).Q, 339);
    auto lignes = TraceDirection(t, 0);
    ASSERT_EQ(lignes.size(), 25u);
    int detectees = 0;
    for (std::size_t j = 0; j < lignes.size(); ++j) {
        const LigneTrace& l = lignes[j];
        const int x = 2 + 4 * static_cast<int>(j);
        ASSERT_EQ(l.echantillons.size(), 98u);
        EXPECT_EQ(l.echantillons.front().x, x);
        EXPECT_EQ(l.echantillons.front().y, 98);
        EXPECT_EQ(l.echantillons.back().y, 1);
        EXPECT_EQ(l.echantillons.back().position, 97);
        if (l.detectee) {
            ++detectees;
            EXPECT_GE(x, 10);
            EXPECT_LE(x, 90);
            EXPECT_EQ(l.pd, 5);
            EXPECT_EQ(l.pf, 91);
        }
    }
    EXPECT_EQ(detectees, 21);
    // The count adds the spacing once per line reaching the detector.
    ResultatComptage r = Compte(t);
    ASSERT_EQ(r.statut, StatutComptage::Termine);
    EXPECT_EQ(t.comptes.LignesParAngle(0, 0), 84);
}

TEST(Balayage, DiscExample) {
    Travail t;
    NouvelleImage(t, 100, 100, Noir);
    Reglages(t, 4, 180);
    t.comptage.parametres.Disque = true;
    Prepare(t);
    GeometrieBalayage g = Geometrie(t);
    EXPECT_EQ(g.xc, 49);
    EXPECT_EQ(g.yc, 49);
    EXPECT_EQ(g.R2, 2401);
    EXPECT_EQ(g.M, 170);
    auto lignes = TraceDirection(t, 0);
    ASSERT_EQ(lignes.size(), 25u);
    const LigneTrace& centre = lignes[0];
    EXPECT_EQ(centre.pd, 122);
    EXPECT_EQ(centre.pf, 218);
    int ymin = 1000, ymax = -1;
    for (auto& e : centre.echantillons) {
        EXPECT_EQ(e.x, 49);
        EXPECT_EQ(e.y, 49 - (e.position - 170));
        ymin = std::min(ymin, e.y);
        ymax = std::max(ymax, e.y);
    }
    EXPECT_EQ(ymin, 1);
    EXPECT_EQ(ymax, 97);
    // offsets 0, +4, -4, ..., +48, -48
    EXPECT_EQ(lignes[1].xs, 49 + 4.0);
    EXPECT_EQ(lignes[2].xs, 49 - 4.0);
    EXPECT_EQ(lignes[24].xs, 49 - 48.0);
}

TEST(Balayage, FrameWithMarginsSamplesOnlyTheInterior) {
    Travail t;
    NouvelleImage(t, 140, 120, Noir);
    Reglages(t, 3, 1);
    t.comptage.parametres.TextesMarges = {"11", "7", "13", "9"};
    Prepare(t);
    const CadreAnalyse& c = t.comptage.cadre;
    const int x0 = c.MargeGauche + 1, y0 = c.MargeHaut + 1;
    const int x1 = c.MargeGauche + c.LargeurAnalyse - 1, y1 = c.MargeHaut + c.HauteurAnalyse - 1;
    for (int th = 0; th < 180; th += 7) {
        auto lignes = TraceDirection(t, th);
        int detectees = 0;
        for (auto& l : lignes) {
            for (auto& e : l.echantillons) {
                ASSERT_GE(e.x, x0);
                ASSERT_LE(e.x, x1);
                ASSERT_GE(e.y, y0);
                ASSERT_LE(e.y, y1);
            }
            detectees += l.detectee;
        }
        EXPECT_GT(detectees, 10) << th;
    }
    // At 90 degrees family A holds the single line j = 0 and family B the rows.
    auto l90 = TraceDirection(t, 90);
    ASSERT_GT(l90.size(), 2u);
    EXPECT_EQ(l90[0].xs, 1);
    EXPECT_EQ(l90[1].ys, 1 + 3 / 1.0);
}

TEST(Balayage, LargeDiscStaysOnThePicture) {
    // The rounded vector is slightly longer than 1: on a large disc the
    // samples would reach row Hauteur or column Largeur.
    Travail t;
    NouvelleImage(t, 2700, 2700, Noir);
    Reglages(t, 10, 45);
    t.comptage.parametres.Disque = true;
    Prepare(t);
    bool horsBas = false;
    for (int th : {30, 45, 60, 135}) {
        for (auto& l : TraceDirection(t, th))
            for (auto& e : l.echantillons) {
                ASSERT_GE(e.x, 0);
                ASSERT_GE(e.y, 0);
                ASSERT_LT(e.x, 2700);
                ASSERT_LT(e.y, 2700);
                horsBas |= e.x == 2699 || e.y == 2699;
            }
    }
    EXPECT_TRUE(horsBas);  // the disc does reach the last row or column
}

#if defined(__x86_64__)
namespace {

// The processor's flags as the system lists them (empty when it does not).
std::set<std::string> DrapeauxProcesseur() {
    std::ifstream f("/proc/cpuinfo");
    std::string ligne;
    std::set<std::string> d;
    while (std::getline(f, ligne))
        if (ligne.rfind("flags", 0) == 0) {
            std::istringstream mots(ligne.substr(ligne.find(':') + 1));
            for (std::string m; mots >> m;) d.insert(m);
            break;
        }
    return d;
}

// LZCNT told by running it: on a processor without it the same bytes are
// BSR, which gives 0 for 1 where LZCNT gives 63. (Some systems do not list
// it among the flags.)
bool LzcntExecute() {
    std::uint64_t n = 0;
    const std::uint64_t un = 1;
    __asm__(".byte 0xf3, 0x48, 0x0f, 0xbd, 0xc1" : "=a"(n) : "c"(un) : "cc");  // lzcnt %rcx, %rax
    return n == 63;
}

}  // namespace

// The count takes the widest detector form the processor runs, and narrower
// ones only when imposed.
TEST(Balayage, FormeLaPlusLargeDuProcesseur) {
    const std::set<std::string> d = DrapeauxProcesseur();
    if (d.empty()) GTEST_SKIP() << "the system lists no processor flags";
    auto a = [&](const char* f) { return d.count(f) != 0; };
    const bool avx2 = a("avx2") && a("bmi1") && a("bmi2") && a("popcnt") && LzcntExecute();
    const bool avx512 = avx2 && a("avx512f") && a("avx512bw");
    const int attendue = avx512 ? 64 : avx2 ? 32 : 16;

    FormeDetecteur f = FormeDetecteurEnVigueur();
    EXPECT_EQ(f.largeur, attendue) << "lzcnt " << LzcntExecute() << ", avx2 " << a("avx2") << ", avx512bw "
                                   << a("avx512bw");
    EXPECT_EQ(f.vecteurs64, attendue == 64 && a("avx512vl"));

    ImposeLargeurDetecteur(16);
    EXPECT_EQ(FormeDetecteurEnVigueur().largeur, 16);
    EXPECT_FALSE(FormeDetecteurEnVigueur().vecteurs64);
    ImposeLargeurDetecteur(32);
    EXPECT_EQ(FormeDetecteurEnVigueur().largeur, std::min(attendue, 32));
    ImposeLargeurDetecteur(0);
    EXPECT_EQ(FormeDetecteurEnVigueur().largeur, attendue);
}

// A count runs the form in force, on every line and every worker: its
// standard detector the width FormeDetecteurEnVigueur gives, its frame lines
// the vectors that go with it; the one-position detector when asked for.
TEST(Balayage, LeComptageLanceLaFormeEnVigueur) {
    const auto lance = [](int threads, bool scalaire) {
        Travail t;
        NouvelleImage(t, 300, 200, Blanc);
        Peint(t, [](int x, int y) { return (x / 7 + y / 5) % 3 == 0; }, Noir);
        Reglages(t, 2, 9);
        t.comptage.parametres.NbThreads = threads;
        t.comptage.parametres.DetecteurScalaire = scalaire;
        const ResultatComptage r = Compte(t);
        EXPECT_EQ(r.statut, StatutComptage::Termine);
        return r.formes;
    };
    for (const int imposee : {0, 32, 16}) {
        ImposeLargeurDetecteur(imposee);
        const FormeDetecteur f = FormeDetecteurEnVigueur();
        const unsigned vecteurs = f.vecteurs64 ? 64 : f.largeur >= 32 ? 32 : 16;
        for (const int threads : {1, 4}) {
            const FormesLancees l = lance(threads, false);
            EXPECT_EQ(l.detecteur, static_cast<unsigned>(f.largeur)) << imposee << ", " << threads << " workers";
            EXPECT_EQ(l.echantillonnage, vecteurs) << imposee << ", " << threads << " workers";
            EXPECT_EQ(lance(threads, true).detecteur, 1u) << imposee << ", " << threads << " workers";
        }
    }
    ImposeLargeurDetecteur(0);
}
#endif
