#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "aide_gradient.h"
#include "shell/Arrondi.h"

using namespace essai_gradient;

TEST(Masques, WeightsAndDivisors) {
    MasquesGradient m;
    ASSERT_TRUE(ConstruitMasques(5, m));
    const int attendu[5][5] = {{1, 2, 0, -2, -1}, {2, 4, 0, -4, -2}, {3, 6, 0, -6, -3}, {2, 4, 0, -4, -2}, {1, 2, 0, -2, -1}};
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            EXPECT_EQ(m.x(dx, dy), attendu[dy + 2][dx + 2]);
            EXPECT_EQ(m.y(dx, dy), m.x(dy, dx));
        }
    // Each divisor is 2.56 times the sum of the absolute weights, to one decimal.
    for (int n : {5, 7, 9, 11}) {
        ASSERT_TRUE(ConstruitMasques(n, m));
        double somme = 0;
        for (double w : m.X) somme += std::fabs(w);
        EXPECT_NEAR(m.diviseur, std::round(2.56 * somme * 10) / 10, 1e-9) << n;
    }
    EXPECT_FALSE(ConstruitMasques(6, m));
    EXPECT_FALSE(ConstruitMasques(13, m));
}

namespace {

// The strengths of a row of pixels, from column x0 to x1.
std::vector<int> Forces(const Travail& t, int y, int x0, int x1) {
    std::vector<int> v;
    for (int x = x0; x <= x1; ++x) v.push_back(Force(t, x, y));
    return v;
}

}  // namespace

TEST(Champ, StraightBoundariesGiveTheirDirectionAndStrengths) {
    struct Cas {
        int masque;
        bool horizontale;
        std::vector<int> forces;
        int direction;
    } cas[] = {
        {5, false, {180, 250, 250, 180}, 0},
        {7, false, {136, 206, 250, 250, 206, 136}, 0},
        {5, true, {180, 250, 250, 180}, 90},
        {7, true, {136, 206, 250, 250, 206, 136}, 90},
    };
    for (const Cas& c : cas) {
        Travail t;
        // 255 on the left of column 20 (or above row 20).
        ImagePhases(t, 40, 40, [&](int x, int y) { return (c.horizontale ? y : x) < 20; });
        ASSERT_TRUE(CalculGradients(t, static_cast<std::int16_t>(c.masque), 0, false, {}));
        const int k = static_cast<int>(c.forces.size()) / 2;
        for (int a = 10; a < 30; ++a) {  // along the boundary
            for (int b = 0; b < 40; ++b) {  // across it
                const int x = c.horizontale ? a : b, y = c.horizontale ? b : a;
                if (b >= 20 - k && b < 20 + k) {
                    EXPECT_EQ(Dir(t, x, y), c.direction) << c.masque << " " << b;
                    EXPECT_EQ(Force(t, x, y), c.forces[static_cast<std::size_t>(b - 20 + k)]) << c.masque << " " << b;
                } else {
                    EXPECT_EQ(Dir(t, x, y), DirectionIndefinie) << c.masque << " " << b;
                    EXPECT_EQ(Force(t, x, y), 0);
                }
            }
        }
    }
}

TEST(Champ, DiagonalBoundaries) {
    const std::vector<int> forces = {66, 165, 220, 246, 246, 220, 165, 66};
    // 255 above and to the left of a boundary from upper right to lower left: 45;
    // 255 below and to the left of one from upper left to lower right: 135.
    for (bool descendante : {false, true}) {
        Travail t;
        ImagePhases(t, 60, 60, [&](int x, int y) { return descendante ? x - y < 0 : x + y < 60; });
        ASSERT_TRUE(CalculGradients(t, 5, 0, false, {}));
        const int y = 30;
        const int bord = descendante ? y : 60 - y;  // first column outside the phase on row y
        EXPECT_EQ(Forces(t, y, bord - 4, bord + 3), forces) << descendante;
        for (int x = bord - 4; x <= bord + 3; ++x) EXPECT_EQ(Dir(t, x, y), descendante ? 135 : 45);
        EXPECT_EQ(Dir(t, bord - 5, y), DirectionIndefinie);
        EXPECT_EQ(Dir(t, bord + 4, y), DirectionIndefinie);
    }
}

TEST(Champ, UniformOrPhaselessPicturesHaveNoDirection) {
    for (int cas = 0; cas < 3; ++cas) {
        Travail t;
        ImagePhases(t, 30, 20, [cas](int, int) { return cas == 1; });
        if (cas == 2) t.phases.DernierePhase = -1;
        t.gradient.HistoAngles.fill(7);
        ASSERT_TRUE(CalculGradients(t, 5, 0, false, {}));
        EXPECT_EQ(t.gradient.GradientCalcule, -1);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 30; ++x) {
                EXPECT_EQ(Dir(t, x, y), DirectionIndefinie);
                EXPECT_EQ(Force(t, x, y), 0);
                EXPECT_EQ(t.image.ImageAffichee(x, y), (PixelBGR{255, 255, 255}));
            }
        for (int v : t.gradient.HistoAngles) EXPECT_EQ(v, 0);
    }
}

TEST(Champ, BorderBandAndDisplay) {
    Travail t;
    // A scatter of phase pixels: gradients almost everywhere inside.
    ImagePhases(t, 50, 40, [](int x, int y) { return (x * x + 3 * y + x * y) % 7 < 3; });
    const ImageBGR travail = t.image.ImageTravail;
    ASSERT_TRUE(CalculGradients(t, 11, 0, false, {}));
    int interieurs = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 50; ++x) {
            const bool bande = x < 5 || y < 5 || x > 44 || y > 34;
            if (bande) {
                EXPECT_EQ(Dir(t, x, y), DirectionIndefinie);
                EXPECT_EQ(t.image.ImageAffichee(x, y), (PixelBGR{255, 255, 255}));
            } else if (Dir(t, x, y) <= 180) {
                ++interieurs;
                const auto& c = t.palettes.PaletteLUT[static_cast<std::size_t>(Dir(t, x, y))];
                EXPECT_EQ(t.image.ImageAffichee(x, y), (PixelBGR{static_cast<std::uint8_t>(c[2]),
                                                                 static_cast<std::uint8_t>(c[1]),
                                                                 static_cast<std::uint8_t>(c[0])}));
            }
        }
    EXPECT_GT(interieurs, 0);
    // The display has the picture's own width; the working image is untouched.
    EXPECT_EQ(t.image.ImageAffichee.n0(), 50);
    EXPECT_TRUE(t.image.ImageTravail == travail);
    EXPECT_TRUE(t.comptes.ImageTampon == t.image.ImageAffichee);
    // The histogram counts the kept directions, its largest in 256.
    std::int32_t total = 0, plus = 0;
    for (int d = 0; d < 256; ++d) {
        total += t.gradient.HistoAngles[static_cast<std::size_t>(d)];
        plus = std::max(plus, t.gradient.HistoAngles[static_cast<std::size_t>(d)]);
    }
    EXPECT_EQ(total, interieurs);
    EXPECT_EQ(t.gradient.HistoAngles[256], plus);
}

TEST(Champ, ThresholdReadsTheUnroundedStrength) {
    // Mask 5: the second column from a vertical boundary has the strength
    // 32 ln(1 + (255 * 9 / 138.2)²) = 179.94, stored as 180.
    for (double seuil : {179.0, 179.9, 180.0, 250.0, 251.0}) {
        Travail t;
        ImagePhases(t, 40, 20, [](int x, int) { return x < 20; });
        ASSERT_TRUE(CalculGradients(t, 5, seuil, false, {}));
        const bool garde180 = seuil < 180, garde250 = seuil <= 250.0;
        EXPECT_EQ(Dir(t, 18, 10), garde180 ? 0 : DirectionIndefinie) << seuil;
        EXPECT_EQ(Force(t, 18, 10), garde180 ? 180 : 0) << seuil;
        EXPECT_EQ(Dir(t, 19, 10), garde250 ? 0 : DirectionIndefinie) << seuil;
    }
}

TEST(Champ, PictureNoLargerThanTheMask) {
    Travail t;
    ImagePhases(t, 10, 4, [](int x, int) { return x < 5; });
    ASSERT_TRUE(CalculGradients(t, 5, 0, false, {}));
    EXPECT_EQ(t.gradient.GradientCalcule, -1);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 10; ++x) EXPECT_EQ(Dir(t, x, y), DirectionIndefinie);
    Travail vide;
    EXPECT_FALSE(CalculGradients(vide, 5, 0, false, {}));
    EXPECT_EQ(vide.gradient.GradientCalcule, 0);
}

TEST(Champ, GreyRampAtAKnownAngle) {
    // Grey levels falling along (cos α, sin α): the source 255 - grey rises
    // along that direction, so the gradient points along α everywhere inside.
    for (double alpha : {0.0, 30.0, 60.0, 90.0, 120.0, 150.0}) {
        const double a = alpha * 3.14159265358979 / 180;
        Travail t;
        ImageGris(t, 60, 60, [a](int x, int y) {
            const double u = (x - 30) * std::cos(a) + (y - 30) * std::sin(a);
            return static_cast<int>(std::lround(128 - 2 * u));
        });
        ASSERT_TRUE(CalculGradients(t, 11, 0, true, {}));
        for (int y = 5; y < 55; ++y)
            for (int x = 5; x < 55; ++x) {
                int d = Dir(t, x, y) % 180;
                int ecart = std::abs(d - static_cast<int>(alpha));
                ecart = std::min(ecart, 180 - ecart);
                ASSERT_LE(ecart, 1) << alpha << " at " << x << "," << y << " got " << Dir(t, x, y);
            }
    }
}

TEST(Champ, GreyModeReadsTheClassesAndTheFrame) {
    // Classes 256 outside the analysed area give 0, dark pixels are high.
    Travail t;
    ImageGris(t, 40, 40, [](int x, int y) {
        if (x < 5 || y < 5 || x >= 35 || y >= 35) return 256;
        return 0;  // black inside the frame
    });
    ASSERT_TRUE(CalculGradients(t, 5, 0, true, {}));
    // The frame edge is a strong boundary; the inside is flat.
    EXPECT_EQ(Dir(t, 4, 20), 0);
    EXPECT_EQ(Force(t, 4, 20), 250);
    EXPECT_EQ(Dir(t, 20, 4), 90);
    EXPECT_EQ(Dir(t, 20, 20), DirectionIndefinie);
}

TEST(Champ, DiscGivesRadialDirections) {
    Travail t;
    const int c = 60, R = 45;
    ImagePhases(t, 121, 121, [&](int x, int y) { return (x - c) * (x - c) + (y - c) * (y - c) <= R * R; });
    ASSERT_TRUE(CalculGradients(t, 11, 128, false, {}));
    // Within the band of strong gradients along the rim, the direction is the
    // radius up to the steps of the pixel outline.
    int vus = 0;
    for (int y = 0; y < 121; ++y)
        for (int x = 0; x < 121; ++x) {
            const int d = Dir(t, x, y);
            if (d > 180 || Force(t, x, y) < 200) continue;
            ++vus;
            const double phi = std::atan2(y - c, x - c) * 180 / 3.14159265358979;
            double attendu = std::fmod(phi + 360, 180);
            double ecart = std::fabs(d % 180 - attendu);
            ecart = std::min(ecart, 180 - ecart);
            EXPECT_LE(ecart, 6) << x << "," << y;
        }
    EXPECT_GT(vus, 300);
    // The four compass points of the rim.
    EXPECT_EQ(Dir(t, c + R, c), 0);
    EXPECT_EQ(Dir(t, c, c + R), 90);
}

TEST(Champ, DirectionsFromDerivatives) {
    EXPECT_EQ(DirectionDepuisDerivees(0, 0).d, 181);
    EXPECT_EQ(DirectionDepuisDerivees(0, 0).s, 0);
    EXPECT_EQ(DirectionDepuisDerivees(5, 0).d, 0);   // 180 becomes 0
    EXPECT_EQ(DirectionDepuisDerivees(-5, 0).d, 0);
    EXPECT_NEAR(DirectionDepuisDerivees(0, 5).d, 90, 1e-9);
    // The diagonal goes through the 0.00000001 stand-in for a zero denominator.
    EXPECT_EQ(Arrondi(DirectionDepuisDerivees(5, 5).d), 45);
    EXPECT_EQ(Arrondi(DirectionDepuisDerivees(5, -5).d), 135);
    // Just below 180: kept unrounded, stored as 180 by the field.
    const double a = 179.7 * 3.14159265358979323846 / 180;
    const DirectionForce r = DirectionDepuisDerivees(10 * std::cos(a), 10 * std::sin(a));
    EXPECT_NEAR(r.d, 179.7, 1e-6);
    EXPECT_NEAR(r.s, 32 * std::log(101.0), 1e-6);
}

TEST(Champ, SameFieldOnOneOrManyThreads) {
    Travail a, b;
    auto motif = [](int x, int y) { return ((x * 7 + y * 13) / 11 + x * y / 37) % 3 == 0; };
    ImagePhases(a, 300, 260, motif);
    ImagePhases(b, 300, 260, motif);
    ASSERT_TRUE(CalculGradients(a, 9, 10, false, {}, 1));
    ASSERT_TRUE(CalculGradients(b, 9, 10, false, {}, 8));
    EXPECT_TRUE(a.gradient.Gradient == b.gradient.Gradient);
    EXPECT_EQ(a.gradient.HistoAngles, b.gradient.HistoAngles);
}
