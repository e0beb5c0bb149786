/*
 * Exercises the colour commands and the arithmetic under them: the grey level, the rounded
 * division, the menu table, inversion, the two thresholds, channel conversion and the blank page.
 * Each command is called with an ImageStore and the callbacks of a Journal, which records the step
 * texts and counts the redraws (vues) and completed commands (fins). The tests then check both the
 * pixels and that record. The last two tests cover the cases where nothing should change: a store
 * with no image, and the padding columns past the image width.
 */
#include <gtest/gtest.h>

#include "preprocessing/Commandes.h"
#include "preprocessing/Couleurs.h"
#include "preprocessing/pretraitement_aide.h"

namespace {

const PixelBGR Noir = Rvb(0, 0, 0);
const PixelBGR Rouge = Rvb(200, 10, 10);

TEST(Commandes, NiveauGrisEtDivisionArrondie) {
    // The grey level is the channel mean, rounded to nearest: 1 + 2 + 2 = 5, and 5 / 3 ≈ 1.67
    // gives 2.
    EXPECT_EQ(NiveauGris(Rvb(1, 2, 2)), 2);   // 5 / 3 rounds up
    EXPECT_EQ(NiveauGris(Rvb(1, 1, 2)), 1);   // 4 / 3 rounds down
    // 719 / 3 ≈ 239.67 rounds to 240, while 718 / 3 ≈ 239.33 on the next line rounds to 239; these
    // two sit on either side of the 240 threshold tested further down.
    EXPECT_EQ(NiveauGris(Rvb(239, 240, 240)), 240);
    EXPECT_EQ(NiveauGris(Rvb(239, 239, 240)), 239);
    EXPECT_EQ(NiveauGris(Rvb(255, 255, 255)), 255);
    // Halves to even, either sign, as the platform's conversion.
    for (int n = -200; n <= 200; ++n)
        for (int d : {1, 2, 5, 10, 24, 40}) {
            // nearbyint under the default rounding mode sends halves to the even neighbour: 5 / 2
            // gives 2, 7 / 2 gives 4 and -5 / 2 gives -2, and DivisionArrondie must agree for
            // every n and d in the loop.
            const double q = static_cast<double>(n) / d;
            EXPECT_EQ(DivisionArrondie(n, d), static_cast<int>(std::nearbyint(q))) << n << "/" << d;
        }
}

TEST(Commandes, TableDuMenu) {
    // Contour and grey filters never clear the counts; the windows clear them once shown.
    for (const ItemMenu& i : ItemsPretraitement()) {
        // Any command not named in either list must clear the counts after running.
        const std::string c = i.commande;
        if (c == "DetectionContours" || c == "LisseImageGris" || c == "RehausseContoursGris" ||
            c == "FiltreMedianGris")
            EXPECT_EQ(i.efface, Effacement::Non) << i.nom;
        else if (c == "frmPassages" || c == "frmEffacer" || c == "CalculeHistogramme")
            EXPECT_EQ(i.efface, Effacement::ApresAffichage) << i.nom;
        else
            EXPECT_EQ(i.efface, Effacement::Apres) << i.nom;
    }
    // The code field carries each item's fixed argument, such as the threshold 240 or the strength
    // 10; a name not in the table gives a null pointer.
    EXPECT_EQ(ItemPretraitement("mnuIndiceV")->code, -2);
    EXPECT_EQ(ItemPretraitement("mnuSeuilNB")->code, 240);
    EXPECT_EQ(ItemPretraitement("mnuContoursPhase")->code, -2);
    EXPECT_EQ(ItemPretraitement("mnuReh10")->code, 10);
    EXPECT_EQ(ItemPretraitement("mnuInconnu"), nullptr);
}

TEST(Couleurs, InversionDeuxFoisRendLImage) {
    ImageStore s = ImageAleatoire(37, 11, 3);
    const ImageBGR avant = s.ImageTravail;
    Journal j;
    // Inversion replaces each channel c by 255 - c, so a second call restores the picture exactly.
    // Each call redraws once and completes once, which gives the counts of 2 checked below.
    InverseImage(s, j.rappels());
    EXPECT_EQ(s.ImageTravail(5, 5).Rouge, 255 - avant(5, 5).Rouge);
    EXPECT_TRUE(AfficheeEgaleTravail(s));
    InverseImage(s, j.rappels());
    EXPECT_EQ(s.ImageTravail, avant);
    EXPECT_EQ(j.vues, 2);
    EXPECT_EQ(j.fins, 2);
    EXPECT_EQ(j.textes.front(), "Read and inverses image");
    EXPECT_EQ(j.textes[1], "Display image");
}

TEST(Couleurs, SeuilCouleurBornesStrictes) {
    // Code 1, 2 or 3 picks the red, green or blue channel. A pixel becomes the phase colour only
    // if that channel exceeds 200 and both of the others are below 100, so 200 itself, or 100 in
    // another channel, fails.
    struct Cas { int code; PixelBGR entree; bool objet; };
    const std::vector<Cas> cas = {
        {1, Rvb(201, 99, 99), true},  {1, Rvb(200, 0, 0), false},  {1, Rvb(255, 100, 0), false},
        {1, Rvb(255, 0, 100), false}, {2, Rvb(99, 201, 99), true},  {2, Rvb(0, 200, 0), false},
        {2, Rvb(100, 255, 0), false}, {2, Rvb(0, 255, 100), false}, {3, Rvb(99, 99, 201), true},
        {3, Rvb(0, 0, 200), false},   {3, Rvb(100, 0, 255), false}, {3, Rvb(0, 100, 255), false},
        {1, Rvb(0, 255, 0), false},
    };
    for (const Cas& c : cas) {
        ImageStore s = ImageUnie(3, 2, c.entree);
        Journal j;
        SeuilCouleur(s, static_cast<std::int16_t>(c.code), Rouge, j.rappels());
        EXPECT_EQ(s.ImageTravail(1, 1), c.objet ? Rouge : PixelBlanc) << c.code;
        EXPECT_EQ(j.textes.front(), "Read and threshold image");
    }
}

TEST(Couleurs, SeuilNoirBlancSurLeGris) {
    struct Cas { PixelBGR entree; bool objet; };
    for (const Cas& c : std::vector<Cas>{{Rvb(239, 240, 240), false}, {Rvb(239, 239, 240), true},
                                         {Rvb(255, 255, 255), false}, {Rvb(0, 0, 0), true}}) {
        ImageStore s = ImageUnie(2, 2, c.entree);
        Journal j;
        j.anglais = false;
        SeuilNoirBlanc(s, 240, Noir, j.rappels());
        EXPECT_EQ(s.ImageTravail(0, 0), c.objet ? Noir : PixelBlanc);
        EXPECT_EQ(j.textes.front(), "Lecture et seuillage de l'image");
    }
    // A white phase A makes the whole picture white.
    ImageStore s = ImageAleatoire(9, 9, 5);
    Journal j;
    SeuilNoirBlanc(s, 240, PixelBlanc, j.rappels());
    // With phase A white, objects and background both end up white.
    SeuilCouleur(s, 1, PixelBlanc, j.rappels());
    for (std::int32_t y = 0; y < 9; ++y)
        for (std::int32_t x = 0; x < 9; ++x) EXPECT_EQ(s.ImageTravail(x, y), PixelBlanc);
}

TEST(Couleurs, ConversionDeCanal) {
    struct Cas { int code; PixelBGR entree; int v; };
    // Codes 0 to 3 write the grey level or one channel as grey. The negative codes combine the
    // channels: -1 gives 0 on the neutral grey (77, 77, 77).
    const std::vector<Cas> cas = {
        {0, Rvb(1, 2, 2), 2},      {0, Rvb(1, 1, 2), 1},     {1, Rvb(10, 20, 30), 10}, {2, Rvb(10, 20, 30), 20},
        {3, Rvb(10, 20, 30), 30},  {-1, Rvb(200, 50, 20), 180}, {-2, Rvb(200, 50, 20), 30},
        {-3, Rvb(200, 50, 20), 0}, {-1, Rvb(77, 77, 77), 0},  {-3, Rvb(0, 0, 255), 255},
    };
    for (const Cas& c : cas) {
        ImageStore s = ImageUnie(2, 2, c.entree);
        Journal j;
        ConvertitCanal(s, c.code, j.rappels());
        EXPECT_EQ(s.ImageTravail(1, 0), Gris(c.v)) << c.code;
        EXPECT_TRUE(AfficheeEgaleTravail(s));
        // The same step text in both languages.
        EXPECT_EQ(j.textes.front(), "Conversion " + std::to_string(c.code));
    }
    Journal fr;
    fr.anglais = false;
    ImageStore s = ImageUnie(2, 2, Noir);
    ConvertitCanal(s, -2, fr.rappels());
    EXPECT_EQ(fr.textes.front(), "Conversion -2");
}

TEST(Couleurs, PageBlancheLaisseLeTravail) {
    // The blank page whitens only the displayed image and leaves the working image alone; it
    // counts one redraw.
    ImageStore s = ImageAleatoire(40, 7, 9);
    const ImageBGR avant = s.ImageTravail;
    Journal j;
    PageBlanche(s, j.rappels());
    EXPECT_EQ(s.ImageTravail, avant);
    for (std::int32_t y = 0; y < 7; ++y)
        for (std::int32_t x = 0; x < 40; ++x) EXPECT_EQ(s.ImageAffichee(x, y), PixelBlanc);
    EXPECT_EQ(j.vues, 1);
    EXPECT_EQ(j.textes.front(), "White image");
    // The next command shows the picture again, processed.
    InverseImage(s, j.rappels());
    EXPECT_TRUE(AfficheeEgaleTravail(s));
}

TEST(Couleurs, SansImageRienNeBouge) {
    // A default store has no image, so each command returns before logging, redrawing or
    // completing.
    ImageStore s;
    Journal j;
    PageBlanche(s, j.rappels());
    InverseImage(s, j.rappels());
    SeuilCouleur(s, 1, Noir, j.rappels());
    SeuilNoirBlanc(s, 240, Noir, j.rappels());
    ConvertitCanal(s, 0, j.rappels());
    EXPECT_TRUE(j.textes.empty());
    EXPECT_EQ(j.vues, 0);
    EXPECT_EQ(j.fins, 0);
}

TEST(Couleurs, ColonnesAuDelaDeLaLargeurIntactes) {
    // Rows are padded to an aligned width of 32, so x = 20 lies in the padding that inversion must
    // skip; (4, 2) is the last real pixel, and (1, 2, 3) inverts to (254, 253, 252).
    ImageStore s = ImageUnie(5, 3, Rvb(1, 2, 3));  // LargeurAlignee 32
    s.ImageTravail(20, 1) = Rvb(9, 9, 9);
    Journal j;
    InverseImage(s, j.rappels());
    EXPECT_EQ(s.ImageTravail(20, 1), Rvb(9, 9, 9));
    EXPECT_EQ(s.ImageTravail(4, 2), Rvb(254, 253, 252));
}

}  // namespace
