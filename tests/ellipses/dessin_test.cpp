// The ellipses over the picture: figure size, axes, outline, record counts,
// titles, the scale bar and the selection rectangle.
#include <gtest/gtest.h>

#include "ellipses/DessinEllipses.h"
#include "ellipses/EtatEllipses.h"

namespace {

// Pads the row width up to a multiple of 32 pixels, so a 200-wide picture gets LargeurAlignee 224,
// and sizes only the display image, which is all these tests read.
ImageStore Image(int w, int h) {
    ImageStore s;
    s.Largeur = w;
    s.Hauteur = h;
    s.LargeurAlignee = (w + 31) / 32 * 32;
    s.ImageAffichee.redim(s.LargeurAlignee, h);
    return s;
}

// One row: column 3 = 0, a = 50, b = 20, centre (100, 80), type `type`.
Tableau2D<double> UneLigne(double type = 1) {
    // Row 0 stays at its defaults; the drawing calls pass a count of 1, so only row 1 is drawn.
    Tableau2D<double> T(2, 26);
    T(1, ColDrapeau) = 1;
    T(1, ColAngle2) = 0;
    T(1, ColA) = 50;
    T(1, ColB) = 20;
    T(1, ColXC) = 100;
    T(1, ColYC) = 80;
    T(1, ColType) = type;
    return T;
}

PixelBGR Pixel(const ImageStore& s, int x, int y) { return s.ImageAffichee(x, y); }

TEST(DessinEllipses, AxesEtContour) {
    ImageStore im = Image(200, 200);
    ListesDessin l;
    Tableau2D<double> T = UneLigne();
    OptionsDessinEllipses o;
    ResultatDessinEllipses r = DessineEllipseSurImage(im, l, T, 1, o);
    EXPECT_EQ(r.lignesDessinees, 1);
    const ListeDessin& L5 = l.Listes[ListeSurImage];
    // Page 5, outline 182, short axis 2, long axis 2.
    ASSERT_EQ(L5.NbRecords(), 5u + 186u);
    // List coordinates are stored multiplied by EchelleListe, so each check divides by it to get
    // back to pixels.
    const float E = l.EchelleListe;
    // Outline's first point (100, 130).
    EXPECT_NEAR(L5.X[5] / E, 100, 1e-4);
    EXPECT_NEAR(L5.Y[5] / E, 130, 1e-4);
    EXPECT_EQ(L5.NbPoints[5], 182);
    // Colours are packed as red + 256 × green + 65536 × blue, as the orange long axis confirms
    // below: 255 + 256 × 150 reads back as red 255, green 150, blue 0.
    EXPECT_EQ(L5.CouleurTrait[5], 0 + 256 * 200 + 65536 * 255);
    // Short axis from (120, 80) to (80, 80).
    EXPECT_NEAR(L5.X[187] / E, 120, 1e-4);
    EXPECT_NEAR(L5.Y[187] / E, 80, 1e-4);
    EXPECT_NEAR(L5.X[188] / E, 80, 1e-4);
    EXPECT_EQ(L5.CouleurTrait[187], 100 + 256 * 100 + 65536 * 255);
    // Long axis from (100, 30) to (100, 130).
    EXPECT_NEAR(L5.X[189] / E, 100, 1e-4);
    EXPECT_NEAR(L5.Y[189] / E, 30, 1e-4);
    EXPECT_NEAR(L5.Y[190] / E, 130, 1e-4);
    EXPECT_EQ(L5.CouleurTrait[189], 255 + 256 * 150);
    // Thick lines in the display image only: the long axis is orange.
    PixelBGR p = Pixel(im, 100, 50);
    EXPECT_EQ(p.Rouge, 255);
    EXPECT_EQ(p.Vert, 150);
    EXPECT_EQ(p.Bleu, 0);
    // The default options give the same title as TitreEllipses(1, 1, false).
    EXPECT_EQ(r.titre, "Moment d'inertie");
}

TEST(DessinEllipses, SansContourDeuxRecordsParLigne) {
    ImageStore im = Image(200, 200);
    ListesDessin l;
    Tableau2D<double> T = UneLigne();
    OptionsDessinEllipses o;
    o.contour = false;
    o.facteurAxe = 3;
    DessineEllipseSurImage(im, l, T, 1, o);
    const ListeDessin& L5 = l.Listes[ListeSurImage];
    // Only the two records of the long axis follow the five page records.
    ASSERT_EQ(L5.NbRecords(), 7u);
    // Three times as long: from (100, -70) to (100, 230).
    EXPECT_NEAR(L5.Y[5] / l.EchelleListe, -70, 1e-4);
    EXPECT_NEAR(L5.Y[6] / l.EchelleListe, 230, 1e-4);
}

TEST(DessinEllipses, LignesSansAxeIgnorees) {
    ImageStore im = Image(200, 200);
    ListesDessin l;
    Tableau2D<double> T = UneLigne();
    T(1, ColB) = 0;
    ResultatDessinEllipses r = DessineEllipseSurImage(im, l, T, 1, {});
    // A row with b = 0 draws nothing, leaving just the five page records.
    EXPECT_EQ(r.lignesDessinees, 0);
    EXPECT_EQ(l.Listes[ListeSurImage].NbRecords(), 5u);
    // NbFaces 0: nothing at all.
    ListesDessin vide;
    EXPECT_TRUE(DessineEllipseSurImage(im, vide, T, 0, {}).aucuneLigne);
    EXPECT_TRUE(vide.Listes[ListeSurImage].Vide());
}

TEST(DessinEllipses, FacteurDeReduction) {
    struct Cas {
        int w, h;
        float fw, fh;
    };
    // The 2400 × 1000 picture is halved to 1200 × 500, while 1200 × 1200 keeps its size.
    for (const Cas& c : {Cas{2400, 1000, 1200, 500}, Cas{1200, 1200, 1200, 1200}}) {
        ImageStore im = Image(c.w, c.h);
        ListesDessin l;
        DessineEllipseSurImage(im, l, UneLigne(), 1, {});
        EXPECT_FLOAT_EQ(l.TailleFigures[ListeSurImage][0], c.fw);
        EXPECT_FLOAT_EQ(l.TailleFigures[ListeSurImage][1], c.fh);
    }
}

TEST(DessinEllipses, Titres) {
    EXPECT_EQ(TitreEllipses(1, 1, true), "Inertia tensor");
    EXPECT_EQ(TitreEllipses(1, 1, false), "Moment d'inertie");
    EXPECT_EQ(TitreEllipses(2, 6, true), "Fourier series");
    EXPECT_EQ(TitreEllipses(2, 6, false), "Séries de Fourier");
    // A first argument of 3 has no title.
    EXPECT_EQ(TitreEllipses(3, 6, true), "");
}

TEST(DessinEllipses, BarreEchelle) {
    ImageStore im = Image(200, 200);
    ListesDessin l;
    OptionsDessinEllipses o;
    o.contour = false;
    o.anglais = true;
    o.texteEchGr = "x";
    o.texteEch = "10";
    o.unite = "mm";
    o.LongueurPixel = 0.5;
    DessineEllipseSurImage(im, l, UneLigne(2), 1, o);
    const ListeDessin& L5 = l.Listes[ListeSurImage];
    // Six records of the scale bar come after the page and the long axis.
    ASSERT_EQ(L5.NbRecords(), 5u + 2u + 6u);
    EXPECT_NEAR(L5.X[9] / l.EchelleListe, 28, 1e-4);  // L = 10 / 0.5 + 8
    ASSERT_EQ(L5.Textes.size(), 1u);
    EXPECT_EQ(L5.Textes[0], "10 mm Fourier serie");
    // TextEchGr empty: no bar, no text.
    ListesDessin l2;
    o.texteEchGr.clear();
    DessineEllipseSurImage(im, l2, UneLigne(2), 1, o);
    // Seven records: the page and the axis only.
    EXPECT_EQ(l2.Listes[ListeSurImage].NbRecords(), 7u);
    // A bar length that is not a number: no bar.
    ListesDessin l3;
    o.texteEchGr = "x";
    o.texteEch = "abc";
    DessineEllipseSurImage(im, l3, UneLigne(2), 1, o);
    EXPECT_EQ(l3.Listes[ListeSurImage].NbRecords(), 7u);
}

TEST(Imagette, RectangleDeLaFenetre) {
    RectangleImage r;
    // Window 4 of the 2 × 2 windows that 3 × 3 cells give on 300 × 200 starts one cell in, at (300
    // / 3, 200 / 3), and spans two cells each way; there is no window 5.
    ASSERT_TRUE(RectangleFenetreAnalyse(4, 300, 200, 3, 3, r));
    EXPECT_DOUBLE_EQ(r.x, 100);
    EXPECT_NEAR(r.y, 66.667, 0.001);
    EXPECT_DOUBLE_EQ(r.largeur, 200);
    EXPECT_NEAR(r.hauteur, 133.333, 0.001);
    EXPECT_FALSE(RectangleFenetreAnalyse(5, 300, 200, 3, 3, r));
}

}  // namespace
