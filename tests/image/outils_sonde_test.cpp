#include <gtest/gtest.h>

#include <vector>

#include "image/Sonde.h"
#include "image/TablePhases.h"
#include "image/outils_aide.h"

TEST(Sonde, ProbePositionIsKeptInThePicture) {
    const PixelSonde p = BornePixelSonde(99.6, -0.4, 100, 50);
    EXPECT_EQ(p.c, 99);
    EXPECT_EQ(p.e, 0);
    EXPECT_EQ(BornePixelSonde(100.0, 80.0, 100, 50).e, 49);
}

TEST(Sonde, MoveShowsTheLastMatchingPhaseOrTheMapValue) {
    ImageStore im = ImageBlanche(10, 10);
    im.ImageTravail(3, 4) = PixelBGR{30, 20, 10};  // red 10, green 20, blue 30
    im.CarteIntercepts(3, 4, 0) = 1;
    std::array<LigneSonde, 8> lignes{};
    const std::int32_t c = CouleurRGB(10, 20, 30);
    lignes[1] = {true, c};
    lignes[4] = {true, c};
    lignes[6] = {false, c};  // not defined
    ResultatSurvol r = SondeSurvol(im, 3.0, 4.0, false, lignes);
    EXPECT_EQ(r.R, 10);
    EXPECT_EQ(r.B, 30);
    EXPECT_EQ(r.gris, 20);
    EXPECT_EQ(r.lblP, "E");
    EXPECT_EQ(r.lblPcouleur, c);
    EXPECT_FALSE(r.gradient);

    r = SondeSurvol(im, 0.0, 0.0, false, lignes);
    EXPECT_EQ(r.lblP, " ");
    EXPECT_EQ(r.lblPcouleur, 16777215);

    r = SondeSurvol(im, 3.0, 4.0, true, lignes, [](int x, int y) {
        return std::optional<std::pair<std::int32_t, std::int32_t>>({x * 10, y});
    });
    EXPECT_EQ(r.lblP, "1");
    EXPECT_EQ(r.lblPcouleur, c);
    EXPECT_TRUE(r.gradient);
    EXPECT_EQ(r.gradAngle, 30);
    EXPECT_EQ(r.gradForce, 4);
}

// The grey level of the probed pixel is the mean of its three bytes,
// rounded to the nearest level (the histogram marker stands there).
TEST(Sonde, GreyLevelIsTheRoundedMean) {
    struct {
        std::uint8_t r, v, b;
        int gris;
    } cas[] = {{1, 2, 2, 2}, {1, 1, 2, 1}, {0, 0, 1, 0}, {0, 1, 1, 1}, {255, 255, 254, 255}, {254, 254, 255, 254}};
    for (const auto& c : cas) {
        ImageStore im = ImageBlanche(3, 3);
        im.ImageTravail(1, 1) = PixelBGR{c.b, c.v, c.r};
        EXPECT_EQ(SondeSurvol(im, 1.0, 1.0, false, {}).gris, c.gris) << int(c.r) << " " << int(c.v) << " " << int(c.b);
    }
}

TEST(Sonde, ClickPicksTheColour) {
    ImageStore im = ImageBlanche(5, 5);
    im.ImageTravail(2, 2) = PixelBGR{0, 128, 255};
    EtatOutils e;
    TablePhases ph;
    SondePixel(im, e, ph.CouleurCourante, 2.0, 2.0);
    EXPECT_EQ(e.CouleurPinceau, CouleurRGB(255, 128, 0));
    EXPECT_EQ(ph.CouleurCourante, (std::array<std::int32_t, 4>{CouleurRGB(255, 128, 0), 255, 128, 0}));
}

TEST(Loupe, HalfSizeFromTheBox) {
    DemiTaille d = DemiTailleDetail("3", 100, 100, ',', '.');
    EXPECT_TRUE(d.accepte);
    EXPECT_EQ(d.c, 3);
    d = DemiTailleDetail("0.4", 100, 100, ',', '.');  // 0,4 reads as 0
    EXPECT_EQ(d.c, 1);
    EXPECT_EQ(d.texte, "1");
    EXPECT_EQ(d.avertissement, "trop petit - too small: 0,4");
    d = DemiTailleDetail("", 100, 100, ',', '.');
    EXPECT_FALSE(d.accepte);
    d = DemiTailleDetail("abc", 100, 100, ',', '.');
    EXPECT_FALSE(d.accepte);
    EXPECT_EQ(DemiTailleDetail("1e9", 100, 60, '.', ',').c, 100);
    // A number too close to 0 for a double reads as 0: too small; one beyond
    // its range as the largest.
    d = DemiTailleDetail("1e-400", 100, 100, '.', ',');
    EXPECT_TRUE(d.accepte);
    EXPECT_EQ(d.c, 1);
    EXPECT_EQ(d.avertissement, "trop petit - too small: 1e-400");
    EXPECT_EQ(DemiTailleDetail("1e400", 100, 60, '.', ',').c, 100);
}

TEST(Loupe, CellsOutsideThePictureAreGrey) {
    ImageStore im = ImageBlanche(10, 10);
    im.ImageAffichee(0, 0) = PixelBGR{0, 0, 255};
    int cellules = 0, grises = 0;
    std::int32_t centre = -1;
    Detail d = AfficheDetail(im, 0, 0, 3, [&](int i, int j, std::int32_t col) {
        ++cellules;
        if (col == CouleurRGB(128, 128, 128)) {
            ++grises;
            EXPECT_TRUE(i < 3 || j < 3);
        }
        if (i == 3 && j == 3) centre = col;
    });
    EXPECT_EQ(cellules, 49);
    EXPECT_EQ(grises, 49 - 16);
    EXPECT_EQ(centre, CouleurRGB(255, 0, 0));
    EXPECT_EQ(d.inverse, 16777215 - CouleurRGB(255, 0, 0));
    EXPECT_EQ(d.etiquette, "0 0");
}

// The magnifier keeps the neighbourhood's orientation: the cell j columns
// right and i rows down of the centre shows the pixel j columns right and
// i rows down of the pointer. Every pixel of a picture wider than high has
// a colour of its own, and the pointer near its top right corner, so a
// neighbourhood turned or mirrored shows other colours and other grey cells.
TEST(Loupe, CellsKeepTheNeighbourhoodsOrientation) {
    ImageStore im = ImageBlanche(7, 4);
    auto propre = [](std::int64_t x, std::int64_t y) {
        return PixelBGR{7, static_cast<std::uint8_t>(40 * y), static_cast<std::uint8_t>(30 * x)};
    };
    for (std::int64_t y = 0; y < im.Hauteur; ++y)
        for (std::int64_t x = 0; x < im.Largeur; ++x) im.ImageAffichee(x, y) = propre(x, y);
    const std::int32_t x = 5, y = 1, c = 2;
    std::vector<std::vector<std::int32_t>> vues(2 * c + 1, std::vector<std::int32_t>(2 * c + 1, -1));
    AfficheDetail(im, x, y, c, [&](int i, int j, std::int32_t col) { vues[static_cast<std::size_t>(j)][static_cast<std::size_t>(i)] = col; });
    for (int j = 0; j <= 2 * c; ++j)
        for (int i = 0; i <= 2 * c; ++i) {
            const std::int64_t px = x + i - c, py = y + j - c;
            const bool dedans = px < im.Largeur && py >= 0 && py < im.Hauteur;
            const std::int32_t voulue = dedans ? CouleurRGB(propre(px, py)) : CouleurRGB(128, 128, 128);
            EXPECT_EQ(vues[static_cast<std::size_t>(j)][static_cast<std::size_t>(i)], voulue)
                << "cell " << i << " right, " << j << " down: pixel (" << px << ", " << py << ") expected";
        }
}

TEST(BarreVue, LengthLabelAndRefusals) {
    auto largeur = [](const std::string& t) { return 6.0 * static_cast<double>(t.size()); };
    BarreEchelle b = GeometrieBarreEchelle("1", "cm", 2.0f, 0.01, 9.0, 12.0, largeur, '.');
    ASSERT_TRUE(b.dessine);
    EXPECT_DOUBLE_EQ(b.x0, 8.0);
    EXPECT_DOUBLE_EQ(b.x1 - b.x0, 200.0);
    EXPECT_DOUBLE_EQ(b.bas, 17.0);
    EXPECT_EQ(b.etiquette, "1 cm");
    EXPECT_DOUBLE_EQ(b.gaucheEtiquette, 8.0 + (200.0 - 24.0) / 2);

    b = GeometrieBarreEchelle("", "cm", 1.0f, 0.01, 9, 12, largeur, '.');
    EXPECT_FALSE(b.dessine);
    EXPECT_TRUE(b.refus.vide());
    b = GeometrieBarreEchelle("1", "cm", 1.0f, 0.0, 9, 12, largeur, '.');
    EXPECT_FALSE(b.dessine);
    EXPECT_FALSE(b.refus.vide());
    b = GeometrieBarreEchelle("x", "cm", 1.0f, 0.01, 9, 12, largeur, '.');
    EXPECT_FALSE(b.dessine);
    EXPECT_FALSE(b.refus.vide());
    // A length a double cannot hold is too small or too large, not "no number".
    const struct {
        const char* texte;
        const char* fr;
        const char* en;
    } refus[] = {
        {"1e-400", "La longueur de la barre d'échelle est trop petite.", "The length of the scale bar is too small."},
        {"1e400", "La longueur de la barre d'échelle est trop grande.", "The length of the scale bar is too large."},
        {"-1e-400", "La longueur de la barre d'échelle doit être un nombre positif.",
         "The length of the scale bar must be a positive number."},
    };
    for (const auto& c : refus) {
        b = GeometrieBarreEchelle(c.texte, "cm", 1.0f, 0.01, 9, 12, largeur, '.');
        EXPECT_FALSE(b.dessine) << c.texte;
        EXPECT_EQ(b.refus.fr, c.fr);
        EXPECT_EQ(b.refus.en, c.en);
    }
    EXPECT_EQ(CouleurInverse(CouleurRGB(250, 250, 55)), CouleurRGB(5, 5, 200));
}
