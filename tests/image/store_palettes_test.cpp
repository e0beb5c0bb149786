/*
 * Checks the picture store and the colour maps. It covers the row width rounded up to a multiple
 * of 32, installing a loaded picture, restoring the display over drawings, the size limits, and
 * loading palettes by kind and variant, including the start-up and refused cases.
 */
#include <gtest/gtest.h>

#include "image/ImageStore.h"
#include "image/Palettes.h"

TEST(ImageStore, LargeurAlignee) {
    const int cas[][2] = {{1, 32}, {32, 32}, {33, 64}, {64, 64}};
    // The width is rounded up to the next multiple of 32: 1 gives 32, and 33 gives 64.
    for (auto& c : cas) EXPECT_EQ(CalculeLargeurAlignee(c[0]), c[1]) << c[0];
}

// Installing a 1 x 3 picture resets NbObjets to 0. It sizes every array to the aligned width 32 by
// 3 rows, zeroes the padding columns 1 to 31 of both images, gives CarteIntercepts 9 layers, and
// fills both the phase map and the intercept map with zeros.
TEST(ImageStore, InstallationDonneLesBornesEtDesTableauxNuls) {
    ImageStore s;
    s.NbObjets = 7;
    ImageChargee c;
    ASSERT_TRUE(PrepareImageChargee(c, 1, 3, false));
    for (int y = 0; y < 3; ++y) c.Pixels(0, y) = PixelBGR{1, 2, static_cast<std::uint8_t>(y)};
    ASSERT_TRUE(InstalleImage(s, std::move(c)));
    EXPECT_EQ(s.Largeur, 1);
    EXPECT_EQ(s.Hauteur, 3);
    EXPECT_EQ(s.LargeurAlignee, 32);
    EXPECT_EQ(s.NbObjets, 0);
    for (auto* t : {&s.ImageTravail, &s.ImageAffichee}) {
        EXPECT_EQ(t->n0(), 32);
        EXPECT_EQ(t->n1(), 3);
        for (int y = 0; y < 3; ++y)
            for (int x = 1; x < 32; ++x) EXPECT_EQ((*t)(x, y), PixelBGR{});
    }
    EXPECT_EQ(s.ImageTravail, s.ImageAffichee);
    EXPECT_EQ(s.PhasePixel.n0(), 32);
    EXPECT_EQ(s.PhasePixel.n1(), 3);
    EXPECT_EQ(s.CarteIntercepts.n0(), 32);
    EXPECT_EQ(s.CarteIntercepts.n1(), 3);
    EXPECT_EQ(s.CarteIntercepts.n2(), 9);
    for (std::size_t i = 0; i < s.CarteIntercepts.size(); ++i) ASSERT_EQ(s.CarteIntercepts.data()[i], 0);
    for (std::size_t i = 0; i < s.PhasePixel.size(); ++i) ASSERT_EQ(s.PhasePixel.data()[i], 0);
}

TEST(ImageStore, RestaureAffichageEffaceLesDessins) {
    ImageStore s;
    ImageChargee c;
    ASSERT_TRUE(PrepareImageChargee(c, 4, 4, false));
    c.Pixels(2, 2) = PixelBGR{9, 9, 9};
    ASSERT_TRUE(InstalleImage(s, std::move(c)));
    const ImageBGR avant = s.ImageTravail;
    s.ImageAffichee(1, 1) = PixelBGR{0, 0, 255};
    // The working image is copied over the displayed one. The pixel drawn at (1, 1) disappears and
    // the working image stays as it was.
    RestaureAffichage(s);
    EXPECT_EQ(s.ImageAffichee, s.ImageTravail);
    EXPECT_EQ(s.ImageTravail, avant);
}

TEST(ImageStore, TaillesRefusees) {
    struct Cas { std::int64_t l, h; bool ok; };
    // A side may be at most 30000 pixels, and the arrays must fit in memory. 7000 x 7000 is
    // accepted but 30000 x 30000 is refused. The message is filled exactly when the size is
    // refused.
    const Cas cas[] = {{0, 5, false}, {5, 0, false}, {30000, 1, true}, {30001, 1, false}, {1, 30001, false},
                       {7000, 7000, true}, {30000, 30000, false} /* 17 GB of arrays */};
    for (auto& c : cas) {
        MessageBilingue m;
        EXPECT_EQ(TailleImageAcceptable(c.l, c.h, &m), c.ok) << c.l << "x" << c.h;
        EXPECT_EQ(m.vide(), c.ok);
    }
}

namespace {
using RVB = std::array<int, 3>;
// PaletteLUT entries are read as {red, green, blue}.
RVB Entree(const Palettes& p, int i) { return {p.PaletteLUT[i][0], p.PaletteLUT[i][1], p.PaletteLUT[i][2]}; }
}  // namespace

// Kind 180, variant 12 fills entries 0 to 180 with a hue cycle whose entry 180 repeats entry 0.
// Entries 181 to 255 are then a grey ramp falling from 255 to 0. The legend reflects the last
// palette loaded, kind 0, a plain grey ramp.
TEST(Palettes, LignesTemoins) {
    struct Cas { int genre, variante, i; RVB c; };
    const Cas cas[] = {
        {180, 12, 0, {255, 92, 92}},    {180, 12, 15, {248, 166, 46}},  {180, 12, 29, {240, 235, 3}},
        {180, 12, 30, {240, 240, 0}},   {180, 12, 60, {92, 255, 92}},   {180, 12, 90, {0, 240, 240}},
        {180, 12, 120, {92, 92, 255}},  {180, 12, 150, {240, 0, 240}},  {180, 12, 179, {254, 89, 97}},
        {180, 12, 180, {255, 92, 92}},  {180, 12, 181, {255, 255, 255}}, {180, 12, 182, {248, 248, 248}},
        {180, 12, 218, {126, 126, 126}}, {180, 12, 254, {3, 3, 3}},     {180, 12, 255, {0, 0, 0}},
        {5, 0, 0, {0, 0, 0}},           {5, 0, 16, {128, 50, 0}},       {5, 0, 31, {247, 97, 0}},
        {5, 0, 32, {255, 100, 0}},      {5, 0, 64, {255, 0, 255}},      {5, 0, 96, {40, 40, 180}},
        {5, 0, 128, {0, 255, 255}},     {5, 0, 160, {40, 180, 40}},     {5, 0, 192, {255, 255, 0}},
        {5, 0, 224, {180, 40, 40}},     {5, 0, 255, {253, 248, 248}},   {0, 0, 77, {77, 77, 77}},
    };
    Palettes p;
    for (auto& c : cas) {
        // ChargePalette takes kind and variant as int16_t lvalues because it may rewrite them (see
        // the negative kind below).
        std::int16_t g = static_cast<std::int16_t>(c.genre), v = static_cast<std::int16_t>(c.variante);
        ASSERT_TRUE(ChargePalette(p, g, v));
        EXPECT_EQ(Entree(p, c.i), c.c) << "kind " << c.genre << " entry " << c.i;
    }
    EXPECT_EQ(p.LegendeLUT, "Palette n°0 : 0");
}

TEST(Palettes, GenreNegatifEtGenreInconnu) {
    Palettes p;
    // Before any load, the palette is the grey ramp, so entry 200 is {200, 200, 200} and
    // PaletteBGR entry 9 is {9, 9, 9}.
    EXPECT_EQ(p.LegendeLUT, "Palette n°15 : 1000");  // start-up state: grey ramps
    EXPECT_EQ(Entree(p, 200), (RVB{200, 200, 200}));
    EXPECT_EQ(p.PaletteBGR[9], (PixelBGR{9, 9, 9}));
    std::int16_t g = 180, v = 12;
    ChargePalette(p, g, v);
    const auto avant = p.PaletteLUT;
    g = 6;
    v = 0;
    // Unknown kind 6 is refused: the map and the legend of the previous palette stay.
    EXPECT_FALSE(ChargePalette(p, g, v));
    EXPECT_EQ(p.PaletteLUT, avant);
    EXPECT_EQ(p.LegendeLUT, "Palette n°12 : 180");
    g = -3;
    v = 7;
    // A negative kind loads kind 0 and resets both the kind and the variant to 0.
    EXPECT_TRUE(ChargePalette(p, g, v));
    EXPECT_EQ(g, 0);
    EXPECT_EQ(v, 0);
    EXPECT_EQ(p.LegendeLUT, "Palette n°0 : 0");
    EXPECT_EQ(Entree(p, 100), (RVB{100, 100, 100}));
}
