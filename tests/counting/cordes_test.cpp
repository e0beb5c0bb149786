// Chord lengths against the runs of phase samples the lines cross, worked out
// here from the sampled pixels themselves (the lines as the sweep lays them,
// the picture's own colours), not from any detector.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "aide.h"

namespace {

PixelBGR Gris(int g) {
    return PixelBGR{static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(g)};
}

// Black shapes on white, apart: two bars (10 x 40 and 30 x 12), a disc of
// radius 15 and an ellipse with semi-axes 28 and 12 tilted by 30 degrees.
void Formes(Travail& t) {
    NouvelleImage(t, 150, 140, Blanc);
    const double pi = 4.0 * std::atan(1.0), a = 30 * pi / 180;
    Peint(
        t,
        [&](int x, int y) {
            if (x >= 20 && x <= 29 && y >= 75 && y <= 114) return true;
            if (x >= 85 && x <= 114 && y >= 14 && y <= 25) return true;
            if ((x - 40) * (x - 40) + (y - 38) * (y - 38) <= 225) return true;
            const double dx = x - 100, dy = y - 95;
            const double u = (dx * std::cos(a) + dy * std::sin(a)) / 28, v = (-dx * std::sin(a) + dy * std::cos(a)) / 12;
            return u * u + v * v <= 1;
        },
        Noir);
    t.image.ImageAffichee = t.image.ImageTravail;
}

// Chords a count must hold, by class: "sur" the chords of runs that stand
// alone (far enough from every other run and from the range's ends for the
// kernel not to reach them) and long enough to be seen at every setting;
// "peutEtre" every chord the other runs could give, from the start of a run
// to the end of itself or of a run close after it. The edge detectors
// (`bords`) need a run longer than the kernel for its two boundaries to be
// apart.
struct Attendu {
    std::vector<std::int64_t> sur = std::vector<std::int64_t>(NbClassesTraversee, 0);
    std::vector<std::int64_t> peutEtre = std::vector<std::int64_t>(NbClassesTraversee, 0);
    std::int64_t nbSur = 0;
};

// Runs of consecutive positions of a line whose pixels are black.
std::vector<std::pair<std::int32_t, std::int32_t>> RunsNoirs(const Travail& t, const LigneTrace& l) {
    std::vector<LigneTrace::Echantillon> e = l.echantillons;
    std::sort(e.begin(), e.end(), [](const auto& u, const auto& v) { return u.position < v.position; });
    std::vector<std::pair<std::int32_t, std::int32_t>> runs;
    for (std::size_t i = 0; i < e.size(); ++i) {
        if (t.image.ImageTravail(e[i].x, e[i].y).Vert != 0) continue;
        if (!runs.empty() && runs.back().second == e[i].position - 1) runs.back().second = e[i].position;
        else runs.push_back({e[i].position, e[i].position});
    }
    return runs;
}

void AjouteDirection(Travail& t, int theta, int h, int pasCSD, Attendu& a, bool bords = false) {
    const int I = t.comptage.parametres.IndexInterligne + 1;
    const int ecart = 2 * h + 4;
    for (const LigneTrace& l : TraceDirection(t, theta)) {
        if (!l.detectee) continue;
        const auto runs = RunsNoirs(t, l);
        for (std::size_t i = 0; i < runs.size(); ++i) {
            const auto [d, f] = runs[i];
            const bool seul = (i == 0 || runs[i - 1].second <= d - ecart) &&
                              (i + 1 == runs.size() || runs[i + 1].first >= f + ecart);
            if (seul && f - d + 1 >= 2 * h + (bords ? 1 : 0) && d - h - 3 >= l.pd && f + h + 3 <= l.pf) {
                a.sur[ClasseTraversee(f - d + 1, pasCSD)] += I;
                ++a.nbSur;
                continue;
            }
            for (std::size_t j = i; j < runs.size() && (j == i || runs[j].first - runs[j - 1].second < ecart); ++j)
                a.peutEtre[ClasseTraversee(runs[j].second - d + 1, pasCSD)] += I;
        }
    }
}

// Every class holds at least its sure chords and at most those and the
// possible ones.
void Verifie(const Travail& t, int theta, const Attendu& a, const std::string& ici) {
    for (int c = 0; c < NbClassesTraversee; ++c) {
        const std::int64_t n = t.comptes.HistoTraversees(0, theta, c);
        EXPECT_GE(n, a.sur[c]) << ici << " direction " << theta << " class " << c;
        EXPECT_LE(n, a.sur[c] + a.peutEtre[c]) << ici << " direction " << theta << " class " << c;
    }
}

int DemiNoyau(const char* noyau) { return noyau[0] == '1' ? 5 : noyau[0] == '8' ? 4 : 3; }

}  // namespace

// The standard detector measures a run of L phase samples L, at every kernel,
// threshold setting and direction (bars, a disc and an ellipse).
TEST(Cordes, StandardChordIsTheRunOfPhaseSamplesItCrosses) {
    for (const char* noyau : {"6", "8", "10"})
        for (int curseur : {2, 3, 5, 7, 10})
            for (bool scalaire : {false, true}) {
                if (scalaire && curseur != 5) continue;
                Travail t;
                Formes(t);
                Reglages(t, 1, 15, noyau);
                ParametresComptage& p = t.comptage.parametres;
                p.Curseur = curseur;
                p.TextePasCSD = "1";
                p.DetecteurScalaire = scalaire;
                ASSERT_EQ(Compte(t).statut, StatutComptage::Termine);
                const std::string ici = std::string("kernel ") + noyau + " slider " + std::to_string(curseur) +
                                        (scalaire ? " scalar" : "");
                std::int64_t sures = 0;
                for (int theta = 0; theta < 180; theta += 15) {
                    Attendu a;
                    AjouteDirection(t, theta, DemiNoyau(noyau), 1, a);
                    Verifie(t, theta, a, ici);
                    sures += a.nbSur;
                }
                EXPECT_GT(sures, 1000) << ici;
            }
}

// The bar of 10 pixels crossed along its width lies in the class 1..10 at a
// class width of 10, not in 11..20.
TEST(Cordes, TenPixelBarInTheFirstClassOfWidthTen) {
    for (bool versionN : {false, true}) {
        Travail t;
        NouvelleImage(t, 100, 100, Blanc);
        Peint(t, [](int, int y) { return y >= 40 && y <= 49; }, Noir);
        Reglages(t, 4, 180);
        t.comptage.parametres.VersionN = versionN;
        t.comptage.parametres.TextePasCSD = "10";
        ASSERT_EQ(Compte(t).statut, StatutComptage::Termine);
        EXPECT_EQ(t.comptes.HistoTraversees(0, 0, 0), 84) << versionN;
        EXPECT_EQ(t.comptes.HistoTraversees(0, 0, 1), 0) << versionN;
        EXPECT_EQ(t.comptes.ClasseMaxTraversee, 0) << versionN;
    }
}

// The "N version" and the grey-level detector on sharp shapes: entries and
// exits are told apart at every setting, and a chord measures the run of the
// object's samples it crosses in every direction, as the standard detector's.
TEST(Cordes, EdgeDetectorsMeasureTheRunOfTheObjectInEveryDirection) {
    struct Cas {
        bool gris;
        const char* noyau;
        int reglage;  // grey threshold, or the slider of the "N version"
    } cas[] = {{true, "6", 20},   {true, "8", 20},  {true, "10", 20}, {true, "6", 50},  {true, "10", 50},
               {false, "6", 3},   {false, "6", 5},  {false, "8", 3},  {false, "8", 5},  {false, "10", 10}};
    for (const Cas& c : cas) {
        Travail t;
        Formes(t);
        Reglages(t, 1, 15, c.noyau);
        ParametresComptage& p = t.comptage.parametres;
        p.TextePasCSD = "1";
        if (c.gris) {
            p.ComptageGris = true;
            p.TexteSeuilGris = std::to_string(c.reglage);
        } else {
            p.VersionN = true;
            p.Curseur = c.reglage;
        }
        ASSERT_EQ(Compte(t).statut, StatutComptage::Termine);
        const std::string ici = std::string(c.gris ? "grey " : "N ") + c.noyau + " " + std::to_string(c.reglage);
        std::int64_t sures = 0;
        for (int theta = 0; theta < 180; theta += 15) {
            Attendu a;
            AjouteDirection(t, theta, DemiNoyau(c.noyau), 1, a, true);
            Verifie(t, theta, a, ici);
            sures += a.nbSur;
        }
        EXPECT_GT(sures, 1000) << ici;
    }
}

// A band thinner than the kernel: its boundary stretch turns inside itself
// (up, then down), so its crossings count but it opens no chord, and the
// object met after it gives the only chord, its own length.
TEST(Cordes, StretchThatTurnsOpensNoChord) {
    for (bool gris : {false, true}) {
        Travail t;
        NouvelleImage(t, 100, 100, gris ? Gris(220) : Blanc);
        // The lines climb: they meet the thin band (rows 70, 71) first.
        Peint(t, [](int, int y) { return y == 70 || y == 71 || (y >= 30 && y <= 49); }, gris ? Gris(20) : Noir);
        Reglages(t, 4, 180, "8");
        ParametresComptage& p = t.comptage.parametres;
        p.ComptageGris = gris;
        p.TexteSeuilGris = "20";
        p.VersionN = true;
        p.Curseur = 3;
        p.TextePasCSD = "1";
        ASSERT_EQ(Compte(t).statut, StatutComptage::Termine);
        EXPECT_GT(t.comptes.ComptesIntercepts(0, 0), 0) << gris;
        int lignes = 0;
        for (const LigneTrace& l : TraceDirection(t, 0)) lignes += l.detectee;
        ASSERT_GT(lignes, 20);
        for (int c = 0; c < NbClassesTraversee; ++c)
            EXPECT_EQ(t.comptes.HistoTraversees(0, 0, c), c == ClasseTraversee(20, 1) ? 4 * lignes : 0)
                << gris << " " << c;
    }
}

// Thin layers: black bars of L rows across the whole picture, 40 rows apart.
// Every detector measures a layer it crosses as the run of samples the line
// meets in it, or records nothing where it resolves no crossing; straight
// across the bars (direction 0) every line meets each bar in a run of L, all
// lines alike. At a class width of 1 the class of a chord is its length less 1.
TEST(Cordes, ThinLayersMeasureTheirRunWithEveryDetector) {
    enum Detecteur { Standard, VersionN, Gris };
    const char* const noms[] = {"standard", "N", "grey"};
    // The slider, and the grey threshold (the slider below 10 scales the
    // smoothed grey level too).
    struct Reglage {
        Detecteur d;
        int curseur, seuil;
    };
    const Reglage reglages[] = {{Standard, 5, 50}, {Standard, 10, 50}, {VersionN, 3, 50}, {VersionN, 5, 50},
                                {VersionN, 10, 50}, {Gris, 10, 20},    {Gris, 10, 50},    {Gris, 10, 150},
                                {Gris, 5, 50}};
    for (int L : {3, 5, 8, 12})
        for (const char* noyau : {"6", "8", "10"}) {
            Travail t;
            NouvelleImage(t, 120, 200, Blanc);
            Peint(t, [&](int, int y) { return y >= 40 && y < 160 && (y - 40) % 40 < L; }, Noir);
            Reglages(t, 3, 15, noyau);
            t.comptage.parametres.TextePasCSD = "1";
            ASSERT_EQ(Compte(t).statut, StatutComptage::Termine);
            // The chords each direction may hold: one per run a line meets.
            std::vector<std::vector<std::int64_t>> auPlus(180, std::vector<std::int64_t>(NbClassesTraversee, 0));
            std::int64_t travers = 0;
            for (int theta = 0; theta < 180; theta += 15)
                for (const LigneTrace& l : TraceDirection(t, theta))
                    if (l.detectee)
                        for (const auto& [d, f] : RunsNoirs(t, l)) {
                            auPlus[theta][ClasseTraversee(f - d + 1, 1)] += 3;
                            if (theta == 0) {
                                ASSERT_EQ(f - d + 1, L);
                                travers += 3;
                            }
                        }
            for (const Reglage& rg : reglages) {
                ParametresComptage& p = t.comptage.parametres;
                p.VersionN = rg.d == VersionN;
                p.ComptageGris = rg.d == Gris;
                p.Curseur = rg.curseur;
                p.TexteSeuilGris = std::to_string(rg.seuil);
                ASSERT_EQ(Compte(t).statut, StatutComptage::Termine);
                const std::string ici = std::string(noms[rg.d]) + " slider " + std::to_string(rg.curseur) +
                                        " threshold " + std::to_string(rg.seuil) + " kernel " + noyau + " bars " +
                                        std::to_string(L);
                for (int theta = 0; theta < 180; theta += 15)
                    for (int c = 0; c < NbClassesTraversee; ++c)
                        EXPECT_LE(t.comptes.HistoTraversees(0, theta, c), auPlus[theta][c])
                            << ici << " direction " << theta << " class " << c;
                // The edge detectors resolve the layers of 3 and 5 rows at every
                // kernel and setting here, and every detector those of 12.
                const std::int64_t n = t.comptes.HistoTraversees(0, 0, L - 1);
                if ((rg.d != Standard && L <= 5) || L == 12) EXPECT_EQ(n, travers) << ici;
                else EXPECT_TRUE(n == 0 || n == travers) << ici << ": " << n << " of " << travers;
            }
        }
}

// Bars 3 rows high and 30 long, 9 rows apart (gaps narrower than the kernel)
// and 37 apart: the edge detectors measure one bar as 3 and bars whose gaps
// they do not resolve as one chord from the first to the last, never the
// kernel's length.
TEST(Cordes, CloseThinBarsGiveTheirRunsOrSpansOfThem) {
    for (bool gris : {false, true})
        for (const char* noyau : {"6", "8", "10"}) {
            Travail t;
            NouvelleImage(t, 130, 200, Blanc);
            Peint(
                t,
                [](int x, int y) {
                    return (x >= 15 && x <= 44 && y >= 20 && y < 74 && (y - 20) % 9 < 3) ||
                           (x >= 75 && x <= 104 && y >= 20 && y < 190 && (y - 20) % 37 < 3);
                },
                Noir);
            Reglages(t, 1, 15, noyau);
            ParametresComptage& p = t.comptage.parametres;
            p.TextePasCSD = "1";
            p.ComptageGris = gris;
            p.VersionN = !gris;
            ASSERT_EQ(Compte(t).statut, StatutComptage::Termine);
            const std::string ici = std::string(gris ? "grey " : "N ") + noyau;
            for (int theta = 0; theta < 180; theta += 15) {
                Attendu a;
                AjouteDirection(t, theta, DemiNoyau(noyau), 1, a, true);
                Verifie(t, theta, a, ici);
            }
            // Straight across, the bars 37 apart give chords of 3.
            EXPECT_GE(t.comptes.HistoTraversees(0, 0, 2), 30 * 5) << ici;
        }
}

// Two runs closer than the kernel, met one after the other by lines straight
// across them: the boundary between them falls half-way between two samples,
// and the chord keeps to the samples between its entry and its exit. It takes
// no run lying wholly past its exit (9, a gap of 2, then 1: the chord is 9,
// not 12) nor wholly before its entry (2, a gap of 1, then 9), but keeps the
// run that holds a boundary point lying on a sample (9, a gap of 1, then 1:
// 11). Every line meets the runs alike.
TEST(Cordes, ChordTakesNoRunPastItsExitOrBeforeItsEntry) {
    struct Cas {
        bool gris;
        int premier, ecart, second;  // in the order the lines meet them
        int corde;
    } cas[] = {{false, 9, 2, 1, 9}, {false, 2, 1, 9, 9},  {false, 9, 1, 1, 11},
               {true, 9, 2, 1, 9},  {true, 2, 1, 9, 9},   {true, 9, 1, 1, 11}};
    for (const Cas& c : cas) {
        Travail t;
        NouvelleImage(t, 60, 100, c.gris ? Gris(210) : Blanc);
        // The lines climb: they meet row 60 first.
        const int bas = 60, haut = bas - c.premier - c.ecart;
        Peint(
            t,
            [&](int, int y) { return (y <= bas && y > bas - c.premier) || (y <= haut && y > haut - c.second); },
            c.gris ? Gris(40) : Noir);
        Reglages(t, 4, 180, "6");
        ParametresComptage& p = t.comptage.parametres;
        p.TextePasCSD = "1";
        p.ComptageGris = c.gris;
        p.TexteSeuilGris = "20";
        p.VersionN = !c.gris;
        p.Curseur = 3;
        ASSERT_EQ(Compte(t).statut, StatutComptage::Termine);
        const std::string ici = std::string(c.gris ? "grey " : "N ") + std::to_string(c.premier) + ", gap " +
                                std::to_string(c.ecart) + ", " + std::to_string(c.second);
        int lignes = 0;
        for (const LigneTrace& l : TraceDirection(t, 0)) lignes += l.detectee;
        ASSERT_GT(lignes, 10) << ici;
        for (int k = 0; k < NbClassesTraversee; ++k)
            EXPECT_EQ(t.comptes.HistoTraversees(0, 0, k), k == c.corde - 1 ? 4 * lignes : 0) << ici << " class " << k;
    }
}
