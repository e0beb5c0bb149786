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
// apart; a shorter one they see as long as about half the kernel, or longer.
struct Attendu {
    std::vector<std::int64_t> sur = std::vector<std::int64_t>(NbClassesTraversee, 0);
    std::vector<std::int64_t> peutEtre = std::vector<std::int64_t>(NbClassesTraversee, 0);
    std::int64_t nbSur = 0;
};

void AjouteDirection(Travail& t, int theta, int h, int pasCSD, Attendu& a, bool bords = false) {
    const int I = t.comptage.parametres.IndexInterligne + 1;
    const int ecart = 2 * h + 4;
    for (const LigneTrace& l : TraceDirection(t, theta)) {
        if (!l.detectee) continue;
        std::vector<LigneTrace::Echantillon> e = l.echantillons;
        std::sort(e.begin(), e.end(), [](const auto& u, const auto& v) { return u.position < v.position; });
        // Runs of consecutive positions whose pixels are black.
        std::vector<std::pair<std::int32_t, std::int32_t>> runs;
        for (std::size_t i = 0; i < e.size(); ++i) {
            if (t.image.ImageTravail(e[i].x, e[i].y).Vert != 0) continue;
            if (!runs.empty() && runs.back().second == e[i].position - 1) runs.back().second = e[i].position;
            else runs.push_back({e[i].position, e[i].position});
        }
        for (std::size_t i = 0; i < runs.size(); ++i) {
            const auto [d, f] = runs[i];
            const bool seul = (i == 0 || runs[i - 1].second <= d - ecart) &&
                              (i + 1 == runs.size() || runs[i + 1].first >= f + ecart);
            if (seul && f - d + 1 >= 2 * h + (bords ? 1 : 0) && d - h - 3 >= l.pd && f + h + 3 <= l.pf) {
                a.sur[ClasseTraversee(f - d + 1, pasCSD)] += I;
                ++a.nbSur;
                continue;
            }
            std::int32_t bout = f;
            for (std::size_t j = i; j < runs.size() && (j == i || runs[j].first - runs[j - 1].second < ecart); ++j) {
                a.peutEtre[ClasseTraversee(runs[j].second - d + 1, pasCSD)] += I;
                bout = runs[j].second;
            }
            if (bords)
                for (std::int32_t lg = 0; lg <= std::max(bout - d + 1, 2 * h + 1); ++lg)
                    if (lg != bout - d + 1) a.peutEtre[ClasseTraversee(lg, pasCSD)] += I;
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
// exits are told apart at every setting, and along the rows and columns
// (where the boundary points are the runs' own ends) a chord measures its run.
TEST(Cordes, EdgeDetectorsOpenAndCloseChordsOnSharpShapes) {
    struct Cas {
        bool gris;
        const char* noyau;
        int reglage;  // grey threshold, or the slider of the "N version"
    } cas[] = {{true, "6", 20},   {true, "8", 20},  {true, "10", 20}, {true, "6", 50},  {true, "10", 50},
               {false, "6", 3},   {false, "6", 5},  {false, "8", 3},  {false, "8", 5},  {false, "10", 10}};
    for (const Cas& c : cas) {
        Travail t;
        Formes(t);
        Reglages(t, 1, 90, c.noyau);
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
        for (int theta : {0, 90}) {
            Attendu a;
            AjouteDirection(t, theta, DemiNoyau(c.noyau), 1, a, true);
            EXPECT_GT(a.nbSur, 50) << ici;
            Verifie(t, theta, a, ici);
        }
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
