// Chords of the standard detector on single-pixel noise, where runs of the
// phase often stand one sample apart, against the runs worked out here from
// the sampled pixels themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "aide.h"

namespace {

// A white picture with 5 % of its pixels black, one by one at random, kept
// 20 pixels inside the border so that every run of black samples lies well
// inside the range of positions its line hands to the detector.
void Bruit(Travail& t) {
    NouvelleImage(t, 200, 200, Blanc);
    std::mt19937 alea(20241);
    for (int y = 20; y < 180; ++y)
        for (int x = 20; x < 180; ++x)
            if (alea() % 100 < 5) t.image.ImageTravail(x, y) = Noir;
    t.image.ImageAffichee = t.image.ImageTravail;
}

// Runs of consecutive positions whose sampled pixel is black, on every line
// of direction theta handed to a detector: their number, and I for each
// run in the class of its length.
struct Runs {
    std::int64_t nombre = 0;
    std::vector<std::int64_t> parClasse = std::vector<std::int64_t>(NbClassesTraversee, 0);
};

// "class: weight" of the classes that hold chords.
std::string Classes(const std::vector<std::int64_t>& v) {
    std::string s;
    for (std::size_t c = 0; c < v.size(); ++c)
        if (v[c] != 0) s += std::to_string(c) + ": " + std::to_string(v[c]) + "  ";
    return s;
}

Runs RunsDeLaDirection(Travail& t, int theta, int pasCSD) {
    const int I = t.comptage.parametres.IndexInterligne + 1;
    Runs r;
    for (const LigneTrace& l : TraceDirection(t, theta)) {
        if (!l.detectee) continue;
        std::vector<LigneTrace::Echantillon> e = l.echantillons;
        std::sort(e.begin(), e.end(), [](const auto& u, const auto& v) { return u.position < v.position; });
        std::vector<std::pair<std::int32_t, std::int32_t>> runs;
        for (const auto& s : e) {
            if (t.image.ImageTravail(s.x, s.y).Vert != 0) continue;
            if (!runs.empty() && runs.back().second == s.position - 1) runs.back().second = s.position;
            else runs.push_back({s.position, s.position});
        }
        for (const auto& [d, f] : runs) {
            // Inside the range, past the reach of the line's first window.
            EXPECT_TRUE(d >= l.pd + 3 && f <= l.pf + 1) << "direction " << theta;
            ++r.nombre;
            r.parClasse[ClasseTraversee(f - d + 1, pasCSD)] += I;
        }
    }
    return r;
}

}  // namespace

// With kernel "8" and the slider at 2 or 3, a position's score reaches the
// threshold exactly when the sample at the centre of its window, two ahead,
// is in the phase (the centre's weight, 5, reaches it alone; the other seven
// cannot make up for a centre outside). A run from d to f then rises at d - 2
// and falls at f - 1, and is one chord of its own length, however close the
// runs before and after it: when only one sample separates two runs, the
// second rises at the last sample of the first, inside the run the last
// chord ended in, and its chord must still start at its own first sample.
// Every form of the detector: one position at a time and 64, 32 and 16 at a
// time.
TEST(CordesBruit, EveryRunIsOneChordOfItsLengthAtTheLowestThresholds) {
    for (int curseur : {2, 3})
        for (int interligne : {1, 2})
            for (int pasCSD : {1, 3})
                for (int largeur : {-1, 0, 32, 16}) {
                    Travail t;
                    Bruit(t);
                    Reglages(t, interligne, 15, "8");
                    ParametresComptage& p = t.comptage.parametres;
                    p.Curseur = curseur;
                    p.TextePasCSD = std::to_string(pasCSD);
                    p.DetecteurScalaire = largeur < 0;
                    ImposeLargeurDetecteur(std::max(largeur, 0));
                    const StatutComptage statut = Compte(t).statut;
                    ImposeLargeurDetecteur(0);
                    ASSERT_EQ(statut, StatutComptage::Termine);
                    const std::string ici = "slider " + std::to_string(curseur) + " spacing " +
                                            std::to_string(interligne) + " class width " + std::to_string(pasCSD) +
                                            (largeur < 0 ? " one at a time" : " width " + std::to_string(largeur));
                    std::int64_t runs = 0;
                    for (int theta = 0; theta < 180; theta += 15) {
                        const Runs r = RunsDeLaDirection(t, theta, pasCSD);
                        runs += r.nombre;
                        // Two crossings of weight I per run, halved by the normalisation.
                        EXPECT_EQ(t.comptes.ComptesIntercepts(0, theta), static_cast<double>(r.nombre * interligne))
                            << ici << " direction " << theta;
                        std::vector<std::int64_t> compte(NbClassesTraversee);
                        for (int c = 0; c < NbClassesTraversee; ++c) compte[c] = t.comptes.HistoTraversees(0, theta, c);
                        EXPECT_EQ(Classes(compte), Classes(r.parClasse)) << ici << " direction " << theta;
                    }
                    EXPECT_GT(runs, 5000) << ici;
                }
}

namespace {

// Single pixels of nine colours at random (eight phases and a colour of
// none) over a field of runs of every length, some longer than a chunk of
// the wide detectors; the eighth phase optionally the mask.
void Bigarre(Travail& t, unsigned graine, bool masque) {
    const PixelBGR couleurs[9] = {Noir,        Blanc,       Rouge,       {0, 255, 0},  {255, 0, 0},
                                  {0, 255, 255}, {255, 0, 255}, {255, 255, 0}, {128, 128, 128}};
    NouvelleImage(t, 211, 173, Blanc);
    std::mt19937 alea(graine);
    for (int y = 0; y < 173; ++y) {
        int x = 0;
        while (x < 211) {
            const int n = 1 + static_cast<int>(alea() % (alea() % 4 == 0 ? 90 : 6));
            const PixelBGR c = couleurs[alea() % 9];
            for (int i = x; i < std::min(211, x + n); ++i) t.image.ImageTravail(i, y) = c;
            x += n;
        }
    }
    for (int i = 0; i < 211 * 173 / 10; ++i) t.image.ImageTravail(alea() % 211, alea() % 173) = couleurs[alea() % 9];
    t.image.ImageAffichee = t.image.ImageTravail;
    for (int k = 1; k < 8; ++k) {
        const PixelBGR c = couleurs[k];
        t.phases.CouleurCourante = {CouleurRGB(c.Rouge, c.Vert, c.Bleu), c.Rouge, c.Vert, c.Bleu};
        t.phases.DefinitLigne(k);
    }
    if (masque) t.phases.ChoisitMasque(8);
}

}  // namespace

// The wide forms of the standard detector and the one that takes a position
// at a time give the same tables and map, bit for bit, with eight phases,
// at every kernel, at low and high thresholds and at several line spacings.
TEST(CordesBruit, WideFormsGiveThePositionByPositionTables) {
    struct Cas {
        unsigned graine;
        bool masque, disque;
        const char* noyau;
        int curseur, interligne;
    } cas[] = {{1, false, false, "10", 10, 1}, {2, true, false, "8", 2, 3}, {3, false, true, "6", 3, 7},
               {4, true, true, "10", 5, 10}, {5, false, false, "8", 7, 2}, {6, false, false, "6", 2, 1}};
    for (const Cas& c : cas) {
        Travail plain;
        Bigarre(plain, c.graine, c.masque);
        Reglages(plain, c.interligne, 5, c.noyau);
        plain.comptage.parametres.Curseur = c.curseur;
        plain.comptage.parametres.Disque = c.disque;
        plain.comptage.parametres.TextePasCSD = "2";
        plain.comptage.parametres.DetecteurScalaire = true;
        ASSERT_EQ(Compte(plain).statut, StatutComptage::Termine);
        ASSERT_GT(plain.comptes.ComptesMax, 0);
        for (int largeur : {0, 32, 16}) {
            Travail t;
            Bigarre(t, c.graine, c.masque);
            Reglages(t, c.interligne, 5, c.noyau);
            t.comptage.parametres.Curseur = c.curseur;
            t.comptage.parametres.Disque = c.disque;
            t.comptage.parametres.TextePasCSD = "2";
            ImposeLargeurDetecteur(largeur);
            const StatutComptage statut = Compte(t).statut;
            ImposeLargeurDetecteur(0);
            ASSERT_EQ(statut, StatutComptage::Termine);
            const TablesComptage &a = plain.comptes, &b = t.comptes;
            const std::string ici = "case " + std::to_string(c.graine) + " width " + std::to_string(largeur);
            EXPECT_TRUE(MemesOctets(a.ComptesIntercepts, b.ComptesIntercepts)) << ici;
            EXPECT_TRUE(MemesOctets(a.HistoTraversees, b.HistoTraversees)) << ici;
            EXPECT_TRUE(MemesOctets(a.SommeDensites, b.SommeDensites)) << ici;
            EXPECT_TRUE(MemesOctets(a.SommeCarresDensites, b.SommeCarresDensites)) << ici;
            EXPECT_TRUE(MemesOctets(a.EcartIntercepts, b.EcartIntercepts)) << ici;
            EXPECT_TRUE(MemesOctets(plain.image.CarteIntercepts, t.image.CarteIntercepts)) << ici;
            EXPECT_EQ(a.ClasseMaxTraversee, b.ClasseMaxTraversee) << ici;
        }
    }
}
