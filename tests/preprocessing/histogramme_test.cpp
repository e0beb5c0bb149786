// Grey-level histogram, chart arithmetic, grey-bound threshold and the
// false-colour view.
#include <gtest/gtest.h>

#include <cmath>

#include "image/outils_aide.h"
#include "preprocessing/Histogramme.h"
#include "preprocessing/SeuilGris.h"
#include "shell/Arrondi.h"

namespace {

// Gris fills the picture by cycling through `niveaux` in row-major order: pixel x + largeur × y
// takes entry (x + largeur × y) mod size. So {0, 255} on a 4x2 picture alternates black and white,
// giving four of each. The display copy is set equal to the working image so later comparisons
// start from matching copies.
ImageStore Gris(int largeur, int hauteur, const std::vector<int>& niveaux) {
    ImageStore im = ImageBlanche(largeur, hauteur);
    for (int y = 0; y < hauteur; ++y)
        for (int x = 0; x < largeur; ++x) {
            const auto g = static_cast<std::uint8_t>(niveaux[static_cast<std::size_t>(x + largeur * y) % niveaux.size()]);
            im.ImageTravail(x, y) = PixelBGR{g, g, g};
        }
    im.ImageAffichee = im.ImageTravail;
    return im;
}

}  // namespace

TEST(Histogramme, GreyLevelIsTheRoundedMeanOfTheThreeBytes) {
    EXPECT_EQ(NiveauGris(PixelBGR{0, 0, 4}), 1);   // 1.33
    EXPECT_EQ(NiveauGris(PixelBGR{0, 0, 5}), 2);   // 1.67
    EXPECT_EQ(NiveauGris(PixelBGR{255, 255, 255}), 255);
    // Each byte sum s from 0 to 765 is split into the near-equal bytes s/3, (s+1)/3 and (s+2)/3,
    // which add back to s. For example, 4 gives 1, 1, 2. Every possible sum is therefore checked
    // against Arrondi(s / 3.0).
    for (int s = 0; s <= 765; ++s)
        EXPECT_EQ(NiveauGris(PixelBGR{static_cast<std::uint8_t>(s / 3), static_cast<std::uint8_t>((s + 1) / 3),
                                      static_cast<std::uint8_t>((s + 2) / 3)}),
                  Arrondi(s / 3.0));
}

TEST(Histogramme, UniformAndTwoLevelPictures) {
    ImageStore im = Gris(7, 5, {100});
    HistogrammeGris h{};
    // Presetting entry 3 shows that CalculeHistogramme clears the histogram before counting rather
    // than adding to it.
    h[3] = 99;
    int avances = 0;
    std::string texte;
    Progression p;
    // The maximum passed to the progress start is 5, the picture's height.
    p.debut = [&](int m, const std::string& t) { texte = t; EXPECT_EQ(m, 5); };
    p.avance = [&](int) { ++avances; };
    StatistiquesHistogramme s = CalculeHistogramme(im, h, p);
    ASSERT_TRUE(s.calcule);
    EXPECT_EQ(texte, "Calcul de l'histogramme");
    EXPECT_EQ(h[100], 35);
    EXPECT_EQ(h[3], 0);
    // Entry 256 holds the largest count among the levels, not the total. It is 35 here, and 4 in
    // the black-and-white case, where levels 0 and 255 each hold 4 of the 8 pixels.
    EXPECT_EQ(h[256], 35);
    EXPECT_EQ(FormatNombre(s.moyenne, "0.0"), "100.0");
    EXPECT_EQ(FormatNombre(s.ecartType, "0.0"), "0.0");
    // A count equal to the maximum gives the full height of -150 in both the linear and the log
    // scale. An empty level gives 0 even in the log scale.
    EXPECT_FLOAT_EQ(HauteurBarre(h[100], h[256], false), -150);
    EXPECT_FLOAT_EQ(HauteurBarre(h[100], h[256], true), -150);
    EXPECT_EQ(HauteurBarre(h[99], h[256], true), 0);

    // Black and white in equal numbers: mean 127.5, deviation 127.5.
    im = Gris(4, 2, {0, 255});
    s = CalculeHistogramme(im, h);
    EXPECT_EQ(h[0], 4);
    EXPECT_EQ(h[255], 4);
    EXPECT_EQ(h[256], 4);
    // Four pixels at 0 and four at 255 each lie 127.5 from the mean, so the population deviation
    // is exactly 127.5.
    EXPECT_DOUBLE_EQ(s.moyenne, 127.5);
    EXPECT_DOUBLE_EQ(s.ecartType, 127.5);

    // No picture: nothing changes.
    ImageStore vide;
    const HistogrammeGris avant = h;
    // An empty store reports calcule false, and the histogram still equals its copy `avant`.
    EXPECT_FALSE(CalculeHistogramme(vide, h).calcule);
    EXPECT_EQ(h, avant);
}

TEST(Histogramme, LargeCountsDoNotOverflowTheBars) {
    // 20 million pixels at one level: 150 x n exceeds 32 bits.
    EXPECT_FLOAT_EQ(HauteurBarre(20000000, 20000000, false), -150);
    // In the linear scale the height is proportional: 10 million of 20 million gives half of 150.
    EXPECT_FLOAT_EQ(HauteurBarre(10000000, 20000000, false), -75);
    // The expected log-scale height is -150 × ln(1 + 10·1) / ln(1 + 10·100) for a count of 1
    // against a maximum of 100.
    EXPECT_NEAR(HauteurBarre(1, 100, true), -150 * std::log(11.0) / std::log(1001.0), 1e-4);
}

TEST(Histogramme, MouseLevelsAndFraction) {
    struct Cas {
        double x;
        int niveau;
    };
    // The cases fit rounding x − 15 half to even and clamping to 0..255. For example, 15.5 gives
    // 0.5 → 0, 16.5 gives 1.5 → 2, 115.5 gives 100.5 → 100, and 14.4 and 284 clamp to 0 and 255.
    for (const Cas& c : {Cas{0, 0}, Cas{14.4, 0}, Cas{15, 0}, Cas{15.5, 0}, Cas{16.5, 2}, Cas{115.5, 100},
                         Cas{270.4, 255}, Cas{270.6, 255}, Cas{284, 255}})
        EXPECT_EQ(NiveauSouris(c.x), c.niveau) << c.x;

    HistogrammeGris h{};
    h[0] = 3;
    h[10] = 2;
    h[20] = 3;
    // Both bounds 0: level 0 alone; bounds in either order.
    EXPECT_EQ(FormatNombre(FractionBornes(h, 0, 0, 4, 2), "0.0%"), "37.5%");
    EXPECT_EQ(FormatNombre(FractionBornes(h, 20, 10, 4, 2), "0.0%"), "62.5%");
    EXPECT_EQ(FormatNombre(FractionBornes(h, 0, 255, 4, 2), "0.0%"), "100.0%");
    // A zero width and height yield a negative fraction.
    EXPECT_LT(FractionBornes(h, 0, 255, 0, 0), 0);  // no picture

    int v = -1;
    EXPECT_TRUE(LitBorne("0", v));
    EXPECT_EQ(v, 0);
    EXPECT_TRUE(LitBorne("255", v));
    EXPECT_EQ(v, 255);
    EXPECT_FALSE(LitBorne("", v));
    EXPECT_FALSE(LitBorne("-1", v));
    EXPECT_FALSE(LitBorne("1a", v));
}

TEST(SeuilleImageBornes, ThresholdAndStretch) {
    const std::vector<int> niveaux = {0, 1, 49, 50, 75, 100, 150, 151, 255};
    struct Cas {
        int mode, b1, b2;
        std::vector<int> attendu;
    };
    // Mode 1 turns levels between the two bounds black and the rest white, and mode -1 does the
    // opposite. Mode 0 stretches the levels between the bounds linearly onto 0..255 and clamps the
    // rest. For example, with bounds 50 and 150, level 75 gives 25 × 255 / 100 = 63.75.
    const std::vector<Cas> cas = {
        {1, 0, 0, {0, 255, 255, 255, 255, 255, 255, 255, 255}},
        {1, 100, 50, {255, 255, 255, 0, 0, 0, 255, 255, 255}},
        {-1, 50, 100, {0, 0, 0, 255, 255, 255, 0, 0, 0}},
        // 127.5 rounds to the even 128, 63.75 to 64.
        {0, 50, 150, {0, 0, 0, 0, 64, 128, 255, 255, 255}},
        {0, 150, 50, {0, 0, 0, 0, 64, 128, 255, 255, 255}},
        // Equal bounds: the pixels at the bound go black.
        {0, 100, 100, {0, 0, 0, 0, 0, 0, 255, 255, 255}},
    };
    for (const Cas& c : cas) {
        // A fresh picture is built for each case because the threshold rewrites pixels in place.
        ImageStore im = Gris(9, 1, niveaux);
        ASSERT_TRUE(SeuilleImageBornes(im, c.mode, c.b1, c.b2));
        for (int x = 0; x < 9; ++x) {
            const auto g = static_cast<std::uint8_t>(c.attendu[static_cast<std::size_t>(x)]);
            EXPECT_TRUE((im.ImageTravail(x, 0) == PixelBGR{g, g, g}))
                << c.mode << " " << c.b1 << " " << c.b2 << " level " << niveaux[static_cast<std::size_t>(x)];
        }
        EXPECT_TRUE(im.ImageAffichee == im.ImageTravail);
    }
    // A colour pixel goes by its grey level: (10, 20, 150) has grey 60.
    ImageStore im = ImageBlanche(1, 1);
    // PixelBGR lists blue first, so this is the (10, 20, 150) of the comment above. Mode 1 with
    // both bounds at 60 turns it black.
    im.ImageTravail(0, 0) = PixelBGR{150, 20, 10};
    ASSERT_TRUE(SeuilleImageBornes(im, 1, 60, 60));
    EXPECT_TRUE((im.ImageTravail(0, 0) == PixelBGR{0, 0, 0}));

    ImageStore vide;
    EXPECT_FALSE(SeuilleImageBornes(vide, 1, 0, 10));
}

TEST(AfficheFaussesCouleurs, DisplayThroughThePaletteByGreen) {
    ImageStore im = ImageBlanche(3, 1);
    // The palette is chosen by the green byte alone: 32, 0 and 224 here, whatever the blue and red
    // bytes hold.
    im.ImageTravail(0, 0) = PixelBGR{0, 32, 200};
    im.ImageTravail(1, 0) = PixelBGR{9, 0, 9};
    im.ImageTravail(2, 0) = PixelBGR{0, 224, 0};
    const ImageBGR travail = im.ImageTravail;
    Palettes pal;
    int effacements = 0;
    std::vector<std::string> textes;
    Progression p;
    p.debut = [&](int, const std::string& t) { textes.push_back(t); };
    // Because `anglais` returns true, the progress text comes in English.
    p.anglais = [] { return true; };

    AfficheFaussesCouleurs(im, pal, true, [&] { ++effacements; }, p);
    EXPECT_EQ(effacements, 1);
    // Only the display copy is recoloured; the working image keeps its bytes.
    EXPECT_TRUE(im.ImageTravail == travail);
    EXPECT_TRUE((im.ImageAffichee(0, 0) == PixelBGR{0, 100, 255}));   // key of level 32
    EXPECT_TRUE((im.ImageAffichee(1, 0) == PixelBGR{0, 0, 0}));       // level 0: black
    EXPECT_TRUE((im.ImageAffichee(2, 0) == PixelBGR{40, 40, 180}));   // key of level 224
    EXPECT_EQ(textes, std::vector<std::string>{"Display image with Look-up Table"});

    // Grey palette: the green channel as grey.
    AfficheFaussesCouleurs(im, pal, false, {});
    EXPECT_TRUE((im.ImageAffichee(0, 0) == PixelBGR{32, 32, 32}));
    EXPECT_EQ(pal.PaletteLUT[77][0], 77);

    // No picture: the palette is loaded and the hook run all the same.
    ImageStore vide;
    // Even with an empty store, the colour palette is reloaded and the clearing hook runs a second
    // time.
    AfficheFaussesCouleurs(vide, pal, true, [&] { ++effacements; });
    EXPECT_EQ(effacements, 2);
    EXPECT_EQ(pal.PaletteLUT[32][1], 100);
}
