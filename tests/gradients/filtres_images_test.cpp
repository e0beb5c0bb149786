#include <gtest/gtest.h>

#include <functional>

#include "aide_gradient.h"
#include "gradients/FiltresGradient.h"
#include "gradients/ImagesGradient.h"

using namespace essai_gradient;

namespace {

// A computed field of w x h pixels filled by remplit(x, y) -> (direction, strength).
void Champ(Travail& t, int w, int h, const std::function<std::pair<int, int>(int, int)>& remplit) {
    ImagePhases(t, w, h, [](int, int) { return false; });
    t.gradient.Gradient.redim(w, h, 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            auto [d, s] = remplit(x, y);
            t.gradient.Gradient(x, y, 1) = static_cast<std::uint8_t>(d);
            t.gradient.Gradient(x, y, 2) = static_cast<std::uint8_t>(s);
        }
    t.gradient.GradientCalcule = -1;
}

}  // namespace

TEST(FiltreIntensites, CornerNeighbourAndUniformStrength) {
    // n = 3: a lone corner neighbour (weight 1) reaches e² = 1; n = 5 needs 4.
    for (int n : {3, 5}) {
        Travail t;
        Champ(t, 9, 9, [](int x, int y) { return std::pair{181, x == 3 && y == 3 ? 90 : 0}; });
        ASSERT_TRUE(FiltreIntensites(t, n, {}));
        EXPECT_EQ(Force(t, 4, 4), n == 3 ? 90 : 0) << n;
        EXPECT_EQ(Dir(t, 4, 4), 181);  // plane 1 untouched
    }
    Travail t;
    Champ(t, 12, 10, [](int x, int) { return std::pair{x == 0 ? 7 : 181, 77}; });
    ASSERT_TRUE(FiltreIntensites(t, 7, {}));
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 12; ++x) EXPECT_EQ(Force(t, x, y), 77);
    // The rounded weighted mean: weight 3 at the centre, 2 on the edges.
    Travail m;
    Champ(m, 3, 3, [](int x, int y) { return std::pair{181, x == 1 && y == 1 ? 10 : (x == 1 || y == 1 ? 13 : 0)}; });
    ASSERT_TRUE(FiltreIntensites(m, 3, {}));
    // (3·10 + 4·2·13) / (3 + 8) = 134 / 11 = 12.18
    EXPECT_EQ(Force(m, 1, 1), 12);
}

TEST(FiltreAngles, TensorMeanOfTheWindow) {
    struct Cas {
        int a, b, attendu;
    } cas[] = {{30, 30, 30}, {10, 170, 0}, {20, 40, 30}, {100, 120, 110}, {180, 180, 0}, {181, 182, 182}};
    for (const Cas& c : cas) {
        // A chequer of a and b over a 5 x 5 field: window 3 at the centre holds
        // five of one and four of the other, so use equal weights: a on the
        // centre's row and column ends, b on the corners, centre and edges
        // unusable.
        Travail t;
        Champ(t, 3, 3, [&](int x, int y) {
            if (x == 1 && y == 1) return std::pair{182, 0};
            if (x == 1 || y == 1) return std::pair{c.a, 0};  // weight 2 each, 4 of them
            return std::pair{181, 0};
        });
        // Two of a (left, right) and two of b (up, down): equal weights.
        t.gradient.Gradient(1, 0, 1) = static_cast<std::uint8_t>(c.b);
        t.gradient.Gradient(1, 2, 1) = static_cast<std::uint8_t>(c.b);
        ASSERT_TRUE(FiltreAngles(t, 3, {}));
        EXPECT_EQ(Dir(t, 1, 1), c.attendu) << c.a << " " << c.b;
    }
}

TEST(FiltreLargeAngles, DiscOfRadiusAndRefusedRadius) {
    Travail t;
    // Radius 1: the disc has 5 pixels; 3 usable are not enough.
    Champ(t, 7, 7, [](int x, int y) { return std::pair{(x + y) % 2 == 0 ? 181 : 40, 0}; });
    const auto avant = t.gradient.Gradient;
    ASSERT_EQ(FiltreLargeAngles(t, 1, {}), StatutFiltreLarge::Fait);
    EXPECT_EQ(Dir(t, 2, 2), 40);   // centre 181, four neighbours 40: 4 usable
    EXPECT_EQ(Dir(t, 3, 2), 182);  // centre 40, four neighbours 181: 1 usable
    // Outside 1..32 nothing changes.
    Travail u;
    Champ(u, 7, 7, [](int, int) { return std::pair{40, 10}; });
    const auto champ = u.gradient.Gradient;
    EXPECT_EQ(FiltreLargeAngles(u, 33, {}), StatutFiltreLarge::RayonRefuse);
    EXPECT_EQ(FiltreLargeAngles(u, 0, {}), StatutFiltreLarge::RayonRefuse);
    EXPECT_TRUE(u.gradient.Gradient == champ);
    // Radius 32 on 64 x 64: no interior pixel.
    Travail v;
    Champ(v, 64, 64, [](int x, int) { return std::pair{x % 180, 10}; });
    const auto grand = v.gradient.Gradient;
    EXPECT_EQ(FiltreLargeAngles(v, 32, {}), StatutFiltreLarge::Fait);
    EXPECT_TRUE(v.gradient.Gradient == grand);
    (void)avant;
}

TEST(FiltreLargeAngles, SlidingSumsMatchTheDiscAverage) {
    // Halves of 170 and 10 along the row: the principal direction is 0 where
    // both are equally present and their own value deep inside each half.
    Travail t;
    Champ(t, 60, 30, [](int x, int) { return std::pair{x < 30 ? 170 : 10, 50}; });
    ASSERT_EQ(FiltreLargeAngles(t, 5, {}), StatutFiltreLarge::Fait);
    EXPECT_EQ(Dir(t, 10, 15), 170);
    EXPECT_EQ(Dir(t, 50, 15), 10);
    EXPECT_EQ(Dir(t, 2, 15), 170);  // border band kept
    // Directions 180 count like 0, and a result of 180 becomes 0.
    Travail u;
    Champ(u, 20, 20, [](int x, int y) { return std::pair{(x + y) % 2 ? 180 : 179, 50}; });
    ASSERT_EQ(FiltreLargeAngles(u, 3, {}), StatutFiltreLarge::Fait);
    EXPECT_EQ(Dir(u, 10, 10), 0);
    // Plane 2 is not touched.
    EXPECT_EQ(Force(u, 10, 10), 50);
}

TEST(ImagesGradient, DirectionImageOnWhiteAndBlend) {
    Travail t;
    Champ(t, 4, 1, [](int x, int) {
        const int d[] = {0, 180, 181, 90};
        const int s[] = {200, 100, 255, 50};
        return std::pair{d[x], s[x]};
    });
    t.image.ImageTravail(0, 0) = PixelBGR{0, 0, 0};
    t.image.ImageTravail(1, 0) = PixelBGR{255, 255, 255};
    ASSERT_TRUE(AfficheGradient(t, 60, 0, {}));
    const auto& lut = t.palettes.PaletteLUT;
    auto couleur = [&](int i) {
        return PixelBGR{static_cast<std::uint8_t>(lut[i][2]), static_cast<std::uint8_t>(lut[i][1]),
                        static_cast<std::uint8_t>(lut[i][0])};
    };
    EXPECT_EQ(t.image.ImageAffichee(0, 0), couleur(0));
    EXPECT_EQ(t.image.ImageAffichee(1, 0), couleur(180));
    EXPECT_EQ(t.image.ImageAffichee(2, 0), (PixelBGR{255, 255, 255}));  // 181 never drawn
    EXPECT_EQ(t.image.ImageAffichee(3, 0), (PixelBGR{255, 255, 255}));  // below the threshold
    EXPECT_EQ(t.gradient.HistoAngles[0], 1);
    EXPECT_EQ(t.gradient.HistoAngles[180], 1);
    EXPECT_EQ(t.gradient.HistoAngles[256], 1);

    // Blend: palette red 255 over black gives 170, 92 over 255 gives 146.
    t.palettes.PaletteLUT[0] = {255, 0, 0};
    t.palettes.PaletteLUT[180] = {92, 92, 92};
    ASSERT_TRUE(AfficheGradient(t, 60, 1, {}));
    EXPECT_EQ(t.image.ImageAffichee(0, 0), (PixelBGR{0, 0, 170}));
    EXPECT_EQ(t.image.ImageAffichee(1, 0), (PixelBGR{146, 146, 146}));
    EXPECT_EQ(t.image.ImageAffichee(3, 0), t.image.ImageTravail(3, 0));
}

TEST(ImagesGradient, StrengthImageAndNoFieldRefused) {
    Travail t;
    Champ(t, 3, 1, [](int x, int) {
        const int d[] = {40, 182, 40};
        const int s[] = {0, 200, 130};
        return std::pair{d[x], s[x]};
    });
    t.gradient.HistoAngles.fill(3);
    ASSERT_TRUE(AfficheIntensiteGradient(t, 0, {}));
    EXPECT_EQ(t.image.ImageAffichee(0, 0), (PixelBGR{0, 0, 0}));  // drawn at threshold 0 with strength 0
    EXPECT_EQ(t.image.ImageAffichee(1, 0), (PixelBGR{0, 0, 0}));  // no direction
    EXPECT_EQ(t.image.ImageAffichee(2, 0), (PixelBGR{130, 130, 130}));
    EXPECT_EQ(t.gradient.HistoAngles[5], 3);  // left as it was

    t.gradient.GradientCalcule = 0;
    const ImageBGR avant = t.image.ImageAffichee;
    EXPECT_FALSE(AfficheGradient(t, 0, 0, {}));
    EXPECT_FALSE(AfficheIntensiteGradient(t, 0, {}));
    EXPECT_FALSE(FiltreAngles(t, 3, {}));
    EXPECT_TRUE(t.image.ImageAffichee == avant);
}
