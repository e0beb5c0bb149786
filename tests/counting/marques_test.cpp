// The crossings of a count reach the intercept map whole. The workers mark
// bit maps of 8 x 8-pixel blocks, merged into the map at the end; the map is
// read here against the crossings painted one by one into the accumulated
// live display, which never goes through those bit maps.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "aide.h"

namespace {

// Black grains of every small size on white, anywhere up to the picture's
// edges; black is the only phase, so every crossing is painted in its display
// colour, which no pixel of the picture has.
void Grains(Travail& t, int w, int h, unsigned graine, const char* noyau) {
    NouvelleImage(t, w, h, Blanc);
    std::mt19937 alea(graine);
    std::uniform_int_distribution<int> ux(0, w - 1), uy(0, h - 1), ur(1, 6);
    for (int b = 0; b < w * h / 40; ++b) {
        const int cx = ux(alea), cy = uy(alea), rx = ur(alea), ry = ur(alea);
        Peint(t, [&](int x, int y) {
            const double dx = double(x - cx) / rx, dy = double(y - cy) / ry;
            return dx * dx + dy * dy <= 1;
        }, Noir);
    }
    Reglages(t, 1, 9, noyau);
}

}  // namespace

TEST(CarteIntercepts, EveryCrossingReachesTheMapUpToTheLastRowAndColumn) {
    // Every remainder of the height and of the width modulo 8, past the first
    // 64-pixel tile. Crossings lie in the shrunk area, which stops h + 2
    // pixels before the far edges: with h = 3 the last, partial block row or
    // column holds crossings when it is 5 pixels or more.
    struct Cas {
        int w, h;
        const char* noyau;
    } cas[] = {{71, 65, "6"}, {70, 66, "6"}, {69, 67, "6"}, {68, 68, "6"}, {67, 69, "6"},
               {66, 70, "6"}, {65, 71, "6"}, {79, 135, "10"}, {134, 77, "8"}};
    unsigned graine = 20;
    for (const Cas& c : cas) {
        ++graine;
        const std::string ici = std::to_string(c.w) + "x" + std::to_string(c.h) + " noyau " + c.noyau;
        // The crossings painted one by one: one position at a time, one thread.
        Travail peint;
        Grains(peint, c.w, c.h, graine, c.noyau);
        peint.comptage.parametres.AffichageDirect = 3;
        peint.comptage.parametres.DetecteurScalaire = true;
        ASSERT_EQ(Compte(peint).statut, StatutComptage::Termine) << ici;
        const PixelBGR couleur = peint.phases.CouleursAffichage[0];
        std::vector<std::uint8_t> attendu(static_cast<std::size_t>(c.w) * c.h, 0);
        bool basAtteint = false, droiteAtteinte = false;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                const PixelBGR v = peint.image.ImageAffichee(x, y);
                if (v == peint.image.ImageTravail(x, y)) continue;
                ASSERT_EQ(v, couleur) << ici << " at " << x << ", " << y;
                attendu[static_cast<std::size_t>(y) * c.w + x] = 1;
                basAtteint |= y >= c.h / 8 * 8;
                droiteAtteinte |= x >= c.w / 8 * 8;
            }
        const int h = peint.comptage.filtre.DemiFiltre;
        EXPECT_EQ(basAtteint, c.h % 8 >= h + 2) << ici;
        EXPECT_EQ(droiteAtteinte, c.w % 8 >= h + 2) << ici;

        auto compare = [&](const Travail& t, const std::string& quoi) {
            int manquants = 0, enTrop = 0, premier = -1;
            for (int y = 0; y < c.h; ++y)
                for (int x = 0; x < c.w; ++x) {
                    const int a = attendu[static_cast<std::size_t>(y) * c.w + x];
                    const int m = t.image.CarteIntercepts(x, y, 0);
                    if (a == m) continue;
                    (a ? manquants : enTrop) += 1;
                    if (premier < 0) premier = y * c.w + x;
                }
            EXPECT_EQ(manquants + enTrop, 0) << ici << " " << quoi << ": " << manquants << " marks missing, "
                                             << enTrop << " too many, first at " << premier % c.w << ", "
                                             << premier / c.w;
        };
        compare(peint, "live display");
        // The hidden count with its fast lines and wide detector, on one
        // thread, on three (a bit map each) and on nine (more workers than
        // bit maps).
        for (int threads : {1, 3, 9}) {
            Travail t;
            Grains(t, c.w, c.h, graine, c.noyau);
            t.comptage.parametres.NbThreads = threads;
            ResultatComptage r = Compte(t);
            ASSERT_EQ(r.statut, StatutComptage::Termine) << ici;
            EXPECT_EQ(r.threads, threads);
            compare(t, std::to_string(threads) + " threads");
        }
    }
}
