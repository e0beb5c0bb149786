// The fast strength and direction window filters give exactly what the plain
// ones give, on random fields of odd sizes with undefined and empty directions.
#include <gtest/gtest.h>

#include <random>

#include "gradients/ChampGradient.h"
#include "gradients/aide_gradient.h"
#include "gradients/reference_filtres_gradient.h"

namespace {

// With blocs, the field is made of squares of one value each, so that many
// windows hold a single value.
void ChampAleatoire(Travail& t, int w, int h, unsigned graine, bool blocs = false) {
    essai_gradient::ImagePhases(t, w, h, [](int, int) { return false; });
    std::mt19937 g(graine);
    t.gradient.Gradient.redim(w, h, 3);
    std::vector<unsigned> tirages(64);
    for (auto& u : tirages) u = g();
    const int cote = 2 + static_cast<int>(g() % 13);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned u = blocs ? tirages[static_cast<std::size_t>((y / cote * 5 + x / cote) % 64)] : g();
            // Directions 0..180 mostly, some undefined (above 180); strengths
            // with many zeros.
            t.gradient.Gradient(x, y, 1) = static_cast<std::uint8_t>(u % 5 == 0 ? 181 + u % 75 : u % 181);
            t.gradient.Gradient(x, y, 2) = static_cast<std::uint8_t>(u % 3 == 0 ? 0 : (u >> 8) % 256);
        }
    t.gradient.GradientCalcule = -1;
}

TEST(FiltresGradientRapides, IdentiquesAuxFormesSimples) {
    unsigned graine = 3;
    for (auto [w, h] : {std::pair{1, 1}, std::pair{4, 9}, std::pair{9, 9}, std::pair{10, 11}, std::pair{37, 23},
                        std::pair{130, 61}, std::pair{90, 77}})
        for (int n : {1, 2, 3, 5, 9, 11})
            for (bool blocs : {false, true}) {
                Travail a, b;
                ChampAleatoire(a, w, h, graine, blocs);
                ChampAleatoire(b, w, h, graine++, blocs);
                // Widest registers on 1 and 3 threads, then held to 128 and
                // 256 bits.
                for (auto [threads, largeur] :
                     {std::pair{1, 0}, std::pair{3, 0}, std::pair{1, 128}, std::pair{1, 256}}) {
                    LimiteLargeurSommes(largeur);
                    ASSERT_EQ(FiltreIntensites(a, n, {}, threads), plain::FiltreIntensites(b, n, {}, 1));
                    ASSERT_EQ(FiltreAngles(a, n, {}, threads), plain::FiltreAngles(b, n, {}, 1));
                    ASSERT_TRUE(a.gradient.Gradient == b.gradient.Gradient) << w << "x" << h << " n=" << n;
                }
            }
    LimiteLargeurSommes(0);
}

}  // namespace

#include "gradients/reference_champ.h"

namespace {

TEST(ChampGradientRapide, IdentiqueALaSommeSimple) {
    unsigned graine = 11;
    for (auto [w, h] : {std::pair{3, 3}, std::pair{12, 7}, std::pair{13, 14}, std::pair{37, 23}, std::pair{130, 61},
                        std::pair{97, 88}, std::pair{75, 83}})
        for (int n : {5, 7, 9, 11})
            for (int genre : {0, 1, 2, 3, 4}) {
                // Binary noise, grey noise, blocks of one value (binary or
                // grey) whose windows are often of one value throughout, and
                // binary noise with a few grey pixels (some bands of rows of
                // 0 and 255 only, others not).
                std::mt19937 g(graine++);
                std::vector<std::uint8_t> S(static_cast<std::size_t>(w) * h);
                for (auto& v : S)
                    v = static_cast<std::uint8_t>(genre == 0 || genre == 4 ? (g() % 3 == 0 ? 255 : 0) : g() % 256);
                if (genre == 2 || genre == 3) {
                    const int cote = 3 + static_cast<int>(g() % 14);
                    std::vector<std::uint8_t> blocs(256);
                    for (auto& v : blocs) v = static_cast<std::uint8_t>(genre == 2 ? (g() % 2 ? 255 : 0) : g() % 256);
                    for (int y = 0; y < h; ++y)
                        for (int x = 0; x < w; ++x)
                            S[static_cast<std::size_t>(y) * w + x] =
                                blocs[static_cast<std::size_t>((y / cote * 7 + x / cote) % 256)];
                }
                if (genre == 4)
                    for (int k = 0; k < 3; ++k) S[g() % S.size()] = static_cast<std::uint8_t>(1 + g() % 254);
                MasquesGradient m;
                ASSERT_TRUE(ConstruitMasques(n, m));
                std::vector<std::uint8_t> da(S.size()), fa(S.size()), db(S.size()), fb(S.size());
                // Threshold 0 keeps the tiny strengths that rounding leaves in
                // windows of one value; the threshold changes between runs on
                // the same picture. The last passes hold the sums to 128 and
                // 256 bits.
                struct Passe {
                    int threads;
                    double seuil;
                    int largeur;
                };
                for (const Passe& p : {Passe{1, 0.0, 0}, Passe{1, 2.0, 0}, Passe{3, 0.0, 0}, Passe{1, 0.5, 128},
                                       Passe{1, 0.0, 256}, Passe{3, 1.0, 256}}) {
                    LimiteLargeurSommes(p.largeur);
                    ChampDepuisSource(S.data(), w, h, m, p.seuil, da.data(), fa.data(), {}, p.threads);
                    plain::ChampDepuisSource(S.data(), w, h, m, p.seuil, db.data(), fb.data(), {}, 1);
                    ASSERT_EQ(da, db) << w << "x" << h << " n=" << n << " genre " << genre << " largeur " << p.largeur;
                    ASSERT_EQ(fa, fb) << w << "x" << h << " n=" << n << " genre " << genre << " largeur " << p.largeur;
                }
            }
    LimiteLargeurSommes(0);
}

}  // namespace
