#include <gtest/gtest.h>

#include "preprocessing/Densite.h"
#include "preprocessing/pretraitement_aide.h"

namespace {

const PixelBGR Noir = Rvb(0, 0, 0);
const PixelBGR Rouge = Rvb(220, 0, 0);

// A black square of side c with its top-left corner at (x0, y0) on white.
ImageStore Carre(std::int32_t w, std::int32_t h, std::int32_t x0, std::int32_t y0, std::int32_t c) {
    ImageStore s = ImageBlanche(w, h);
    for (std::int32_t y = y0; y < y0 + c; ++y)
        for (std::int32_t x = x0; x < x0 + c; ++x) s.ImageTravail(x, y) = Noir;
    s.ImageAffichee = s.ImageTravail;
    return s;
}

// Pixels of the black phase A.
int CompteNoirs(const ImageStore& s) {
    int n = 0;
    for (std::int32_t y = 0; y < s.Hauteur; ++y)
        for (std::int32_t x = 0; x < s.Largeur; ++x) n += s.ImageTravail(x, y) == Noir;
    return n;
}

PhasesErosion PhaseANoire() {
    PhasesErosion p;
    p.CouleursPhases[0] = Noir;
    p.DernierePhase = 0;
    return p;
}

TEST(DensiteLocale, PixelIsoleEtBloc) {
    ImageStore s = ImageDepuis({
        "............",
        "............",
        "...g........",
        "............",
        "......###...",
        "......###...",
        "......###...",
        "............",
        "............",
        "............",
    });
    Journal j;
    DensiteLocale(s, 1, Rouge, j.rappels());
    // The isolated pixel: N = 4 < 12, white. The centre of the block: N = 24 > 12, phase A.
    EXPECT_EQ(s.ImageTravail(3, 2), PixelBlanc);
    EXPECT_EQ(s.ImageTravail(7, 5), Rouge);
    // A corner of the block: 4 + 3 + 3 + 2 = 12 = the threshold, stays black.
    EXPECT_EQ(s.ImageTravail(6, 4), Noir);
    // An edge pixel: 4 + 3 + 3 + 3 + 2 + 2 = 17, phase A.
    EXPECT_EQ(s.ImageTravail(7, 4), Rouge);
    EXPECT_TRUE(AfficheeEgaleTravail(s));
    EXPECT_EQ(j.textes[0], "Read and binarized image (0,1)");
    EXPECT_EQ(j.textes[1], "Calculates locale densities");
    EXPECT_EQ(j.maxima[0], 20);
    EXPECT_EQ(j.vues, 1);
}

TEST(DensiteLocale, AnneauxDuBord) {
    // Everything grey: the outer ring (t = 1) keeps its colour, the ring at
    // distance 1 is white (its N is at most 7), the inside becomes phase A.
    ImageStore s = ImageUnie(12, 9, Gris(100));
    Journal j;
    DensiteLocale(s, 1, Rouge, j.rappels());
    EXPECT_EQ(s.ImageTravail(0, 4), Gris(100));
    EXPECT_EQ(s.ImageTravail(5, 0), Gris(100));
    EXPECT_EQ(s.ImageTravail(1, 4), PixelBlanc);
    EXPECT_EQ(s.ImageTravail(5, 7), PixelBlanc);
    EXPECT_EQ(s.ImageTravail(5, 4), Rouge);

    // t = 2: the two outer rings keep their colours; the 5 x 5 weights.
    ImageStore c = ImageUnie(12, 12, Gris(100));
    DensiteLocale(c, 2, Rouge, j.rappels());
    EXPECT_EQ(c.ImageTravail(1, 5), Gris(100));
    EXPECT_EQ(c.ImageTravail(5, 0), Gris(100));
    // (2, 5): columns 2 and 3 of the mask are objects: 2+3+4+3+2 + 1+2+3+2+1 = 23 > 20.
    EXPECT_EQ(c.ImageTravail(2, 5), Rouge);
    // (2, 2): corner, mask (2..4)^2: 4+3+3+2+2+2+1+1+0 ... = 4+3+2+3+2+1+2+1+0 = 18 < 20.
    EXPECT_EQ(c.ImageTravail(2, 2), PixelBlanc);
    EXPECT_EQ(c.ImageTravail(6, 6), Rouge);
}

TEST(DensiteLocale, AutreTailleOuSansImage) {
    ImageStore s = ImageUnie(8, 8, Gris(3));
    const ImageBGR avant = s.ImageTravail;
    Journal j;
    DensiteLocale(s, 3, Rouge, j.rappels());
    EXPECT_EQ(s.ImageTravail, avant);
    ImageStore vide;
    DensiteLocale(vide, 1, Rouge, j.rappels());
    EXPECT_TRUE(j.textes.empty());
}

TEST(ErosionDilatation, CarreDeCinq) {
    struct Cas { int mode, passes, noirs; };
    // Erosion: 3 x 3, then the centre. Dilation: 7 x 7, then 9 x 9 without its corners.
    for (const Cas& c : std::vector<Cas>{{0, 1, 9}, {0, 2, 1}, {1, 1, 49}, {1, 2, 77}, {0, 3, 0}}) {
        ImageStore s = Carre(21, 21, 8, 8, 5);
        Journal j;
        ErosionDilatation(s, static_cast<std::int16_t>(c.mode), c.passes, PhaseANoire(), j.rappels());
        EXPECT_EQ(CompteNoirs(s), c.noirs) << c.mode << " " << c.passes;
        EXPECT_EQ(j.vues, c.passes);
        EXPECT_TRUE(AfficheeEgaleTravail(s));
    }
    ImageStore e = Carre(21, 21, 8, 8, 5);
    Journal j;
    ErosionDilatation(e, 0, 1, PhaseANoire(), j.rappels());
    for (std::int32_t y = 9; y <= 11; ++y)
        for (std::int32_t x = 9; x <= 11; ++x) EXPECT_EQ(e.ImageTravail(x, y), Noir);
    EXPECT_EQ(e.PhasePixel(10, 10), -1);
    EXPECT_EQ(e.PhasePixel(8, 8), LabelFond);

    ImageStore d = Carre(21, 21, 8, 8, 5);
    j = Journal();
    ErosionDilatation(d, 1, 2, PhaseANoire(), j.rappels());
    EXPECT_EQ(d.ImageTravail(6, 6), PixelBlanc);   // corner of the 9 x 9
    EXPECT_EQ(d.ImageTravail(7, 6), Noir);
    EXPECT_EQ(d.ImageTravail(6, 10), Noir);
    EXPECT_EQ(d.PhasePixel(6, 10), -1);
    EXPECT_EQ(j.textes[0], "Read (threshold) image");
    EXPECT_EQ(j.textes[1], "Dilation");
    EXPECT_EQ(j.textes[2], "Dilatation (1) connexité 8");
    EXPECT_EQ(j.textes[3], "Update image");
    EXPECT_EQ(j.textes[4], "Display image");
    EXPECT_EQ(j.textes[5], "Dilatation (2) connexité 4");
}

TEST(ErosionDilatation, AnneauExterieurEtZeroPasse) {
    ImageStore s = ImageUnie(10, 8, Noir);
    Journal j;
    ErosionDilatation(s, 0, 0, PhaseANoire(), j.rappels());
    // Only the labelling: the ring white, no pass, no redraw.
    EXPECT_EQ(CompteNoirs(s), 8 * 6);
    EXPECT_EQ(s.ImageTravail(0, 3), PixelBlanc);
    EXPECT_EQ(s.ImageTravail(9, 7), PixelBlanc);
    EXPECT_EQ(s.PhasePixel(0, 3), LabelFond);
    EXPECT_EQ(s.PhasePixel(3, 3), -1);
    EXPECT_EQ(j.vues, 0);

    // An erosion leaves no phase-A pixel on the two outer rings of an all-black picture.
    ImageStore e = ImageUnie(10, 8, Noir);
    ErosionDilatation(e, 0, 1, PhaseANoire(), j.rappels());
    EXPECT_EQ(CompteNoirs(e), 6 * 4);
    EXPECT_EQ(e.ImageTravail(1, 1), PixelBlanc);
    EXPECT_EQ(e.ImageTravail(2, 2), Noir);
}

TEST(ErosionDilatation, AutresPhasesEtCouleurEgale) {
    // A red phase B next to the square: an erosion removes the A pixels touching it.
    ImageStore s = Carre(21, 21, 8, 8, 5);
    for (std::int32_t y = 8; y < 13; ++y) s.ImageTravail(13, y) = Rouge;
    PhasesErosion p = PhaseANoire();
    p.CouleursPhases[1] = Rouge;
    p.DernierePhase = 1;
    Journal j;
    ErosionDilatation(s, 0, 1, p, j.rappels());
    EXPECT_EQ(CompteNoirs(s), 9);
    EXPECT_EQ(s.ImageTravail(13, 10), Rouge);  // other phases keep their colour
    EXPECT_EQ(s.PhasePixel(13, 10), -2);

    // A dilation turns the background touching phase B into phase A.
    ImageStore d = ImageBlanche(15, 15);
    d.ImageTravail(7, 7) = Rouge;
    ErosionDilatation(d, 1, 1, p, j.rappels());
    EXPECT_EQ(CompteNoirs(d), 8);
    EXPECT_EQ(d.ImageTravail(7, 7), Rouge);

    // A later row of the same colour as A takes its pixels: they are not eroded.
    ImageStore c = Carre(21, 21, 8, 8, 5);
    PhasesErosion q = PhaseANoire();
    q.CouleursPhases[2] = Noir;
    q.DernierePhase = 2;
    ErosionDilatation(c, 0, 1, q, j.rappels());
    EXPECT_EQ(CompteNoirs(c), 25);
    EXPECT_EQ(c.PhasePixel(8, 8), -3);
}

TEST(ErosionDilatation, ChaquePixelJugeParSesVoisins) {
    // On a random picture one pass changes exactly the target pixels inside the
    // scanned area that touch another class or the image's edge.
    ImageStore s = ImageBlanche(61, 47);
    std::mt19937 g(11);
    for (std::int32_t y = 0; y < 47; ++y)
        for (std::int32_t x = 0; x < 61; ++x)
            if (g() % 3 != 0) s.ImageTravail(x, y) = Noir;
    for (int mode : {0, 1})
        for (int passes : {1, 2}) {
            ImageStore t = s;
            Journal j;
            // Reference: the labelling, then each pass judged on the labels before it.
            ImageStore ref = s;
            ErosionDilatation(ref, static_cast<std::int16_t>(mode), 0, PhaseANoire(), j.rappels());
            std::vector<std::vector<bool>> a(61, std::vector<bool>(47));
            for (std::int32_t y = 0; y < 47; ++y)
                for (std::int32_t x = 0; x < 61; ++x) a[x][y] = ref.ImageTravail(x, y) == Noir;
            for (int p = 1; p <= passes; ++p) {
                const bool huit = p % 2 == 1;
                auto b = a;
                for (std::int32_t y = 0; y < 47; ++y)
                    for (std::int32_t x = 0; x < 61; ++x) {
                        const bool cible = mode == 0 ? a[x][y] : !a[x][y];
                        if (!cible) continue;
                        const bool dedans = x >= 1 && y >= 1 && x <= 59 && y <= 45;
                        bool borde = false;
                        for (int dy = -1; dy <= 1; ++dy)
                            for (int dx = -1; dx <= 1; ++dx) {
                                if ((dx == 0 && dy == 0) || (!huit && dx != 0 && dy != 0)) continue;
                                const int u = x + dx, v = y + dy;
                                if (u < 0 || v < 0 || u >= 61 || v >= 47) borde = true;
                                else if (a[u][v] != a[x][y]) borde = true;
                            }
                        if (dedans && borde) b[x][y] = !a[x][y];
                    }
                a = b;
            }
            ErosionDilatation(t, static_cast<std::int16_t>(mode), passes, PhaseANoire(), j.rappels());
            int diff = 0;
            for (std::int32_t y = 0; y < 47; ++y)
                for (std::int32_t x = 1; x < 60; ++x)
                    if (y >= 1 && y <= 45) diff += (t.ImageTravail(x, y) == Noir) != a[x][y];
            EXPECT_EQ(diff, 0) << mode << " " << passes;
        }
}

TEST(ErosionDilatation, NombreDePassesSaisi) {
    struct Cas { const char* texte; bool ok; int n; };
    for (const Cas& c : std::vector<Cas>{{"3", true, 3},   {"2,5", true, 2},    {"3.5", true, 4},
                                         {"-1", true, -1}, {"abc", false, 0},   {"", false, 0},
                                         {"40000", false, 0}, {"32767", true, 32767}}) {
        std::int32_t n = 0;
        EXPECT_EQ(LitNombrePassages(c.texte, ',', '.', n), c.ok) << c.texte;
        if (c.ok) {
            EXPECT_EQ(n, c.n) << c.texte;
        }
    }
}

}  // namespace
