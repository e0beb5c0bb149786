/*
 * Checks the contour detector and the three grey filters against hand-worked pixels and
 * brute-force references. DetectionContours takes a mode and rewrites the working image. The
 * smoothing, median and enhancement filters share one signature: a scratch image, an integer
 * argument and the callbacks. Each test builds a small picture, runs one command through a Journal
 * and compares pixels, step texts, messages and redraw counts. The edge cases covered are uniform
 * pictures, the border band the window cannot reach, pictures too narrow for the window, refused
 * arguments and a store with no image.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "preprocessing/Contours.h"
#include "preprocessing/FiltresGris.h"
#include "preprocessing/pretraitement_aide.h"

namespace {

// ---- contours ------------------------------------------------------------------

TEST(Contours, MasquesEquilibres) {
    // Each mask holds ten weights of +1 and ten of -1, so a uniform window sums to zero; the
    // uniform-picture test below relies on this.
    for (const auto& m : MasquesContours) {
        int plus = 0, moins = 0;
        for (const auto& l : m)
            for (int w : l) {
                plus += w == 1;
                moins += w == -1;
            }
        EXPECT_EQ(plus, 10);
        EXPECT_EQ(moins, 10);
    }
}

TEST(Contours, ImageUnie) {
    struct Cas { int mode; PixelBGR attendu; };
    // On a uniform picture, modes 1 and 3 give black (no edge), mode -1 returns the picture itself
    // and mode -2 gives white.
    for (const Cas& c : std::vector<Cas>{{1, Gris(0)}, {3, Gris(0)}, {-1, Rvb(30, 60, 90)}, {-2, PixelBlanc}}) {
        ImageStore s = ImageUnie(9, 8, Rvb(30, 60, 90));
        Journal j;
        DetectionContours(s, static_cast<std::int16_t>(c.mode), j.rappels());
        for (std::int32_t y = 0; y < 8; ++y)
            for (std::int32_t x = 0; x < 9; ++x) ASSERT_EQ(s.ImageTravail(x, y), c.attendu) << c.mode;
        EXPECT_TRUE(AfficheeEgaleTravail(s));
        // Unlike the grey filters, the contour command logs only its own step text, with no second
        // display text.
        EXPECT_EQ(j.textes.size(), 1u);  // no "Display image" text
        EXPECT_EQ(j.textes[0], "Boundary detection (" + std::to_string(c.mode) + ")");
        EXPECT_EQ(j.vues, 1);
        EXPECT_EQ(j.fins, 1);
    }
    Journal fr;
    fr.anglais = false;
    ImageStore s = ImageUnie(9, 8, Gris(4));
    DetectionContours(s, -2, fr.rappels());
    EXPECT_EQ(fr.textes[0], "Recherche des contours (-2)");
}

TEST(Contours, MarcheVerticale) {
    // A vertical step between x = 10 (grey 0) and x = 11 (grey 100). The two columns at the step
    // saturate at 255, the columns next to them get 250, and pixels more than two columns away get
    // 0.
    ImageStore s = ImageBlanche(24, 12);
    for (std::int32_t y = 0; y < 12; ++y)
        for (std::int32_t x = 0; x < 24; ++x) s.ImageTravail(x, y) = Gris(x <= 10 ? 0 : 100);
    ImageStore bord = s;
    Journal j;
    DetectionContours(s, 1, j.rappels());
    EXPECT_EQ(s.ImageTravail(10, 5), Gris(255));  // 1000 / 2 = 500, limited
    EXPECT_EQ(s.ImageTravail(11, 5), Gris(255));
    EXPECT_EQ(s.ImageTravail(9, 5), Gris(250));   // 500 / 2
    EXPECT_EQ(s.ImageTravail(12, 5), Gris(250));
    EXPECT_EQ(s.ImageTravail(5, 5), Gris(0));
    EXPECT_EQ(s.ImageTravail(16, 5), Gris(0));
    // The two-pixel band where the 5 x 5 window does not fit has no edge value in mode 1.
    EXPECT_EQ(s.ImageTravail(10, 1), Gris(0));    // the border band has no edge
    // Phase - contour: the band keeps the picture; the step lightens it.
    DetectionContours(bord, -1, j.rappels());
    EXPECT_EQ(bord.ImageTravail(10, 1), Gris(0));
    EXPECT_EQ(bord.ImageTravail(11, 0), Gris(100));
    // These values equal the picture plus the mode 1 edge, capped at 255: 0 + 250 gives 250 at (9,
    // 5), and 100 + 250 gives 255 at (12, 5).
    EXPECT_EQ(bord.ImageTravail(12, 5), Gris(255));
    EXPECT_EQ(bord.ImageTravail(9, 5), Gris(250));
}

TEST(Contours, DemiArrondiAuPair) {
    // One pixel of grey v right of the measured pixel: |S| = v in three masks.
    for (auto [v, e] : std::vector<std::pair<int, int>>{{5, 2}, {7, 4}, {1, 0}, {3, 2}, {255, 128}}) {
        ImageStore s = ImageUnie(9, 9, Gris(0));
        s.ImageTravail(5, 4) = Gris(v);
        Journal j;
        DetectionContours(s, 1, j.rappels());
        EXPECT_EQ(s.ImageTravail(4, 4), Gris(e)) << v;
    }
}

TEST(Contours, CanauxSepares) {
    ImageStore s = ImageBlanche(16, 10);
    for (std::int32_t y = 0; y < 10; ++y)
        for (std::int32_t x = 0; x < 16; ++x) s.ImageTravail(x, y) = Rvb(77, x < 8 ? 0 : 40, y < 5 ? 0 : 60);
    Journal j;
    DetectionContours(s, 3, j.rappels());
    for (std::int32_t y = 0; y < 10; ++y)
        for (std::int32_t x = 0; x < 16; ++x) EXPECT_EQ(s.ImageTravail(x, y).Rouge, 0);
    EXPECT_EQ(s.ImageTravail(7, 2).Vert, 200);   // 5 x 2 x 40 / 2
    EXPECT_EQ(s.ImageTravail(7, 2).Bleu, 0);
    EXPECT_EQ(s.ImageTravail(3, 4).Bleu, 255);   // 5 x 2 x 60 / 2 = 300
    EXPECT_EQ(s.ImageTravail(3, 4).Vert, 0);
}

TEST(Contours, DisqueSymetrique) {
    // A black disc of radius 9 on white: edges exactly where the 5 x 5 window
    // is not uniform, and an edge image as symmetric as the disc.
    const int n = 31, c = 15;
    ImageStore s = ImageBlanche(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            if ((x - c) * (x - c) + (y - c) * (y - c) <= 81) s.ImageTravail(x, y) = Gris(0);
    const ImageStore avant = s;
    Journal j;
    DetectionContours(s, 1, j.rappels());
    // Only pixels whose 5 x 5 window fits inside the image are checked.
    for (int y = 2; y < n - 2; ++y)
        for (int x = 2; x < n - 2; ++x) {
            bool uni = true;
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx)
                    uni = uni && avant.ImageTravail(x + dx, y + dy) == avant.ImageTravail(x, y);
            const int e = s.ImageTravail(x, y).Rouge;
            if (uni) {
                EXPECT_EQ(e, 0) << x << "," << y;
            }
            // Every disc pixel with an outside 4-neighbour is a strong edge.
            if (avant.ImageTravail(x, y) == Gris(0) &&
                (avant.ImageTravail(x + 1, y) == PixelBlanc || avant.ImageTravail(x - 1, y) == PixelBlanc ||
                 avant.ImageTravail(x, y + 1) == PixelBlanc || avant.ImageTravail(x, y - 1) == PixelBlanc)) {
                EXPECT_GE(e, 255) << x << "," << y;
            }
            // The edge value must match its mirror images left-right and top-bottom, and its
            // transpose.
            EXPECT_EQ(e, s.ImageTravail(n - 1 - x, y).Rouge);
            EXPECT_EQ(e, s.ImageTravail(x, n - 1 - y).Rouge);
            EXPECT_EQ(e, s.ImageTravail(y, x).Rouge);
        }
}

TEST(Contours, SansImageOuAutreMode) {
    ImageStore vide;
    Journal j;
    DetectionContours(vide, 1, j.rappels());
    ImageStore s = ImageUnie(9, 9, Gris(3));
    // Mode 2 is not one of the handled modes: the picture stays as it was and no text is logged.
    DetectionContours(s, 2, j.rappels());
    EXPECT_TRUE(j.textes.empty());
    EXPECT_EQ(s.ImageTravail(4, 4), Gris(3));
}

// ---- grey filters --------------------------------------------------------------

using Filtre = void (*)(ImageStore&, ImageBGR&, std::int32_t, const RappelsCommande&);

TEST(FiltresGris, ImageUnieInchangee) {
    for (auto [f, a] : std::vector<std::pair<Filtre, int>>{{LisseImageGris, 1}, {LisseImageGris, 2},
                                                           {FiltreMedianGris, 1}, {FiltreMedianGris, 2},
                                                           {RehausseContoursGris, 5}, {RehausseContoursGris, 10}}) {
        // Grey level: 10 + 20 + 31 = 61, and 61 / 3 ≈ 20.3 rounds to 20. The output is written as
        // grey, so every pixel must read Gris(20).
        ImageStore s = ImageUnie(13, 9, Rvb(10, 20, 31));  // grey 20
        ImageBGR tampon;
        Journal j;
        f(s, tampon, a, j.rappels());
        for (std::int32_t y = 0; y < 9; ++y)
            for (std::int32_t x = 0; x < 13; ++x) ASSERT_EQ(s.ImageTravail(x, y), Gris(20));
        EXPECT_TRUE(AfficheeEgaleTravail(s));
        EXPECT_EQ(tampon.n0(), s.ImageTravail.n0());  // the scratch image takes the working image's bounds
        EXPECT_EQ(j.textes[0], "Grey level processing");
        EXPECT_EQ(j.textes[1], "Display image");
        EXPECT_TRUE(j.messages.empty());
    }
}

TEST(FiltresGris, LissageDUnPoint) {
    ImageStore s = ImageUnie(9, 9, Gris(0));
    s.ImageTravail(4, 4) = Gris(240);
    ImageBGR tampon;
    Journal j;
    LisseImageGris(s, tampon, 1, j.rappels());
    // With t = 1 the 3 x 3 weights 4, 3 and 2 sum to 24: 240 × 4 / 24 = 40 at the centre, 240 × 3
    // / 24 = 30 beside it, 240 × 2 / 24 = 20 on the diagonal, and 0 two columns away.
    EXPECT_EQ(s.ImageTravail(4, 4), Gris(40));
    EXPECT_EQ(s.ImageTravail(3, 4), Gris(30));
    EXPECT_EQ(s.ImageTravail(4, 5), Gris(30));
    EXPECT_EQ(s.ImageTravail(5, 5), Gris(20));
    EXPECT_EQ(s.ImageTravail(6, 4), Gris(0));
    // t = 2: the whole 5 x 5 kernel, divisor 40.
    s = ImageUnie(9, 9, Gris(0));
    s.ImageTravail(4, 4) = Gris(240);
    LisseImageGris(s, tampon, 2, j.rappels());
    struct Point { int x, y, gris; };
    // With divisor 40, 240 × weight / 40 gives 24, 18, 12, 12, 6, 6, 0 and 0 for the weights 4, 3,
    // 2, 2, 1, 1, 0 and 0 in the Poids table further down.
    for (const Point& p : {Point{4, 4, 24}, Point{3, 4, 18}, Point{4, 2, 12}, Point{5, 5, 12}, Point{6, 5, 6},
                           Point{5, 2, 6}, Point{6, 6, 0}, Point{2, 2, 0}})
        EXPECT_EQ(s.ImageTravail(p.x, p.y), Gris(p.gris)) << p.x << "," << p.y;
}

TEST(FiltresGris, RehausseDUnPoint) {
    ImageStore s = ImageUnie(9, 9, Gris(0));
    s.ImageTravail(4, 4) = Gris(255);
    ImageBGR tampon;
    Journal j;
    RehausseContoursGris(s, tampon, 5, j.rappels());
    // Strength 5: the centre gives (5 + 12) × 255 / 5 = 867, capped at 255, and a 4-neighbour
    // gives -2 × 255 / 5 = -102, raised to 0.
    EXPECT_EQ(s.ImageTravail(4, 4), Gris(255));
    EXPECT_EQ(s.ImageTravail(3, 4), Gris(0));
    EXPECT_EQ(s.ImageTravail(5, 5), Gris(0));
}

TEST(FiltresGris, MedianeDUneImpulsion) {
    ImageStore s = ImageUnie(11, 11, Gris(50));
    s.ImageTravail(5, 5) = Gris(255);
    // Pixels within t of the frame are not filtered; they keep only their grey level.
    s.ImageTravail(0, 0) = Gris(255);  // on the border: kept
    ImageBGR tampon;
    Journal j;
    FiltreMedianGris(s, tampon, 1, j.rappels());
    EXPECT_EQ(s.ImageTravail(5, 5), Gris(50));
    EXPECT_EQ(s.ImageTravail(0, 0), Gris(255));
}

// Brute-force references on a random picture: the exact median by sorting,
// the weighted sums divided in doubles and rounded by the platform's rule.
TEST(FiltresGris, ReferencesSurImageAleatoire) {
    const ImageStore origine = ImageAleatoire(41, 29, 7);
    auto gris = [&](int x, int y) { return NiveauGris(origine.ImageTravail(x, y)); };
    for (int t : {1, 2, 3}) {
        ImageStore s = origine;
        ImageBGR tampon;
        Journal j;
        FiltreMedianGris(s, tampon, t, j.rappels());
        for (int y = 0; y < 29; ++y)
            for (int x = 0; x < 41; ++x) {
                int attendu = gris(x, y);
                // The window is (2t + 1)² pixels, an odd count, so v.size() / 2 indexes the true
                // median after sorting.
                if (x >= t && y >= t && x < 41 - t && y < 29 - t) {
                    std::vector<int> v;
                    for (int dy = -t; dy <= t; ++dy)
                        for (int dx = -t; dx <= t; ++dx) v.push_back(gris(x + dx, y + dy));
                    std::sort(v.begin(), v.end());
                    attendu = v[v.size() / 2];
                }
                ASSERT_EQ(s.ImageTravail(x, y), Gris(attendu)) << "median t=" << t << " " << x << "," << y;
            }
    }
    // The smoothing weights, rows dy = -2 .. 2, columns dx = -2 .. 2.
    constexpr int Poids[5][5] = {
        {0, 1, 2, 1, 0}, {1, 2, 3, 2, 1}, {2, 3, 4, 3, 2}, {1, 2, 3, 2, 1}, {0, 1, 2, 1, 0}};
    // t = 1 uses the inner 3 x 3 of Poids with sum 24; t = 2 uses all 25 weights with sum 40.
    for (int t : {1, 2}) {
        ImageStore s = origine;
        ImageBGR tampon;
        Journal j;
        LisseImageGris(s, tampon, t, j.rappels());
        for (int y = t; y < 29 - t; ++y)
            for (int x = t; x < 41 - t; ++x) {
                double somme = 0;
                for (int dy = -t; dy <= t; ++dy)
                    for (int dx = -t; dx <= t; ++dx) somme += Poids[dy + 2][dx + 2] * gris(x + dx, y + dy);
                ASSERT_EQ(s.ImageTravail(x, y), Gris(static_cast<int>(std::nearbyint(somme / (t == 1 ? 24 : 40)))));
            }
    }
    // The enhancement reference weights the centre by p + 12, subtracts twice each 4-neighbour and
    // once each diagonal, divides by p, rounds half to even and clamps to 0..255.
    for (int p : {5, 10, 3}) {
        ImageStore s = origine;
        ImageBGR tampon;
        Journal j;
        RehausseContoursGris(s, tampon, p, j.rappels());
        for (int y = 1; y < 28; ++y)
            for (int x = 1; x < 40; ++x) {
                double somme = (p + 12.0) * gris(x, y);
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        if (dx || dy) somme -= (dx && dy ? 1 : 2) * gris(x + dx, y + dy);
                const int v = std::clamp(static_cast<int>(std::nearbyint(somme / p)), 0, 255);
                ASSERT_EQ(s.ImageTravail(x, y), Gris(v));
            }
    }
}

TEST(FiltresGris, ImageTropEtroite) {
    // A width of 4 cannot hold the 5-column window needed for t = 2, so both filters leave each
    // pixel as the grey level of the original.
    ImageStore s = ImageAleatoire(4, 9, 2);
    const ImageStore avant = s;
    ImageBGR tampon;
    Journal j;
    LisseImageGris(s, tampon, 2, j.rappels());
    FiltreMedianGris(s, tampon, 2, j.rappels());
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(s.ImageTravail(x, y), Gris(NiveauGris(avant.ImageTravail(x, y))));
}

TEST(FiltresGris, ArgumentsRefuses) {
    struct Cas { Filtre f; int a; std::string message; int equivalent; };
    // A refused argument logs one message and then runs as the argument in the last field.
    // Smoothing maps 0 or negatives to 1 and anything above 2 to 2. The median maps 0 to 1 and 9
    // to 3. Enhancement reports t=0 for -7 as well as for 0, and runs at strength 1.
    const std::vector<Cas> cas = {
        {LisseImageGris, 0, "erreur t=0", 1},     {LisseImageGris, 3, "erreur t=3", 2},
        {LisseImageGris, -4, "erreur t=-4", 1},   {FiltreMedianGris, 0, "erreur t=0", 1},
        {FiltreMedianGris, 9, "erreur t=9", 3},   {RehausseContoursGris, -7, "erreur t=0", 1},
        {RehausseContoursGris, 0, "erreur t=0", 1},
    };
    const ImageStore origine = ImageAleatoire(17, 15, 4);
    for (const Cas& c : cas) {
        ImageStore s = origine, r = origine;
        ImageBGR tampon;
        Journal j, k;
        c.f(s, tampon, c.a, j.rappels());
        ASSERT_EQ(j.messages.size(), 1u);
        EXPECT_EQ(j.messages[0], c.message);
        c.f(r, tampon, c.equivalent, k.rappels());
        EXPECT_EQ(s.ImageTravail, r.ImageTravail) << c.message;
    }
    ImageStore vide;
    ImageBGR tampon;
    Journal j;
    // With no image, even a refused argument produces neither a message nor a step text.
    LisseImageGris(vide, tampon, 0, j.rappels());
    EXPECT_TRUE(j.messages.empty());
    EXPECT_TRUE(j.textes.empty());
}

}  // namespace
