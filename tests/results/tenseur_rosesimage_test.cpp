// Roses over the image: strokes in the display image, drawing list 5 and
// its size, the options of the rose kinds, and the stops.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "fourier_aide.h"
#include "results/RosesImage.h"

namespace {

constexpr std::int32_t Rvb(int r, int g, int b) { return r + 256 * g + 65536 * b; }

struct RosesImageFixture : ::testing::Test {
    Cas c{9, 1000, 4000};
    ImageStore im;
    ListesDessin l;
    OptionsRosesImage o;

    void SetUp() override {
        c.Comptes(0, [](double a) { return 10 + 3 * std::cos(2 * (a - 30) * kPi / 180); });
        c.Lance();
        ASSERT_EQ(c.r->Issue, IssueFourier::Complet);
        Image(1000, 800);
        o.TypeRose = 0;
    }
    void Image(int w, int h) {
        im.Largeur = w;
        im.Hauteur = h;
        im.LargeurAlignee = CalculeLargeurAlignee(w);
        im.ImageAffichee.redim(im.LargeurAlignee, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) im.ImageAffichee(x, y) = PixelBGR{255, 255, 255};
    }
    ResultatRosesImage Lance() { return DessineRosesSurImage(im, l, *c.comptes, *c.r, 9, 0.5, o); }
    int Pixels(int r, int g, int b) const {
        int n = 0;
        for (int y = 0; y < im.Hauteur; ++y)
            for (int x = 0; x < im.Largeur; ++x) {
                const PixelBGR& p = im.ImageAffichee(x, y);
                n += p.Rouge == r && p.Vert == g && p.Bleu == b;
            }
        return n;
    }
    // Figure starts of list 5 in a colour, with their point counts.
    std::vector<int> Figures(std::int32_t couleur) const {
        std::vector<int> n;
        const ListeDessin& l5 = l.Listes[ListeSurImage];
        for (std::size_t i = 0; i < l5.NbRecords(); ++i)
            if (l5.CouleurTrait[i] == couleur) n.push_back(l5.NbPoints[i]);
        return n;
    }
};

TEST_F(RosesImageFixture, OneWindowRoseCentredOnTheImage) {
    c.r->SurfacePhasesFenetres[0] = 7;  // replaced by the pixels of the checked phases
    ResultatRosesImage r = Lance();
    ASSERT_EQ(r.Issue, IssueRosesImage::Dessinees);
    EXPECT_EQ(r.Titre, "Rose des intercepts");
    EXPECT_EQ(c.r->SurfacePhasesFenetres[0], 1000);
    // Scale: the largest counted value at 0.4 of a cellule (the picture is wider than high).
    double M = 0;
    for (int a = 0; a < 180; a += 9) M = std::max(M, c.comptes->ComptesIntercepts(SlotSelection, a));
    EXPECT_DOUBLE_EQ(r.M, M);
    EXPECT_DOUBLE_EQ(r.S, 0.4 * 500);
    // The point at screen angle 0 is the series at direction 90, right of the centre.
    const double R0 = 10 + 3 * std::cos(2 * (90 - 30) * kPi / 180);
    const double x0 = 500 + 200 * R0 / M;
    const ListeDessin& l5 = l.Listes[ListeSurImage];
    // The frame first (not drawn into the image), then the rose, 362 points.
    ASSERT_GE(l5.NbRecords(), 5u + 362u);
    EXPECT_EQ(l5.CouleurFond[0], Rvb(255, 255, 255));
    EXPECT_EQ(l5.NbPoints[0], 5);
    EXPECT_EQ(l5.X[1], 999.0f * 48);
    EXPECT_EQ(l5.Y[2], 799.0f * 48);
    EXPECT_EQ(l5.CouleurTrait[5], Rvb(150, 200, 255));
    EXPECT_EQ(l5.NbPoints[5], 362);
    EXPECT_NEAR(l5.X[5], x0 * 48, 0.01 * 48);
    EXPECT_NEAR(l5.Y[5], 400 * 48, 0.01 * 48);
    EXPECT_EQ(l.TailleFigures[ListeSurImage][0], 1000.0f);
    EXPECT_EQ(l.TailleFigures[ListeSurImage][1], 800.0f);
    // Strokes in the display image in the rose colour; the frame is not drawn.
    const PixelBGR& p = im.ImageAffichee(static_cast<int>(std::lround(x0)), 400);
    EXPECT_EQ(p.Rouge, 150);
    EXPECT_EQ(p.Vert, 200);
    EXPECT_EQ(p.Bleu, 255);
    EXPECT_EQ(im.ImageAffichee(0, 0).Rouge, 255);
    EXPECT_EQ(im.ImageAffichee(0, 0).Vert, 255);
    // The two axes of the window (second-axis factor 1).
    EXPECT_EQ(Figures(Rvb(255, 200, 255)), std::vector<int>{-1});
    EXPECT_EQ(Figures(Rvb(255, 200, 100)), std::vector<int>{-1});
    EXPECT_GT(Pixels(255, 200, 100), 0);
}

TEST_F(RosesImageFixture, OneWindowTakesTheAreaOfTheCheckedPhasesWhateverTheExportRows) {
    // Two checked phases, export rows set to phases: the single rose is that of
    // the two together, and so is its area (row 1 of the export is phase A's).
    c.e.DernierePhase = c.e.DernierePhaseComptee = 1;
    c.e.SlotCoche = {true, true};
    c.e.SlotActif = {true, true};
    c.e.NbLignesPhaseActives = 2;
    c.e.OptionExport = 1;
    c.comptes->SurfacePhases(1) = 500;
    c.Comptes(1, [](double a) { return 4 + 1 * std::cos(2 * (a - 30) * kPi / 180); });
    c.Lance();
    ASSERT_EQ(c.r->NbFaces, 2);
    ASSERT_EQ(c.r->EllipsesFourier(1, 4), 1000);
    o.TypeRose = 1;
    o.EchelleImage = true;
    ResultatRosesImage r = Lance();
    ASSERT_EQ(r.Issue, IssueRosesImage::Dessinees);
    EXPECT_EQ(c.r->SurfacePhasesFenetres[0], 1500);
    // The point at screen angle 0: (2 / pi) x area / R(0) pixels at image scale (S = M).
    const double R0 = 14 + 4 * std::cos(2 * (90 - 30) * kPi / 180);
    const ListeDessin& l5 = l.Listes[ListeSurImage];
    ASSERT_EQ(l5.NbPoints[5], 362);
    EXPECT_NEAR(l5.X[5], (500 + 2 / kPi * 1500 / R0) * 48, 0.01 * 48);
}

TEST_F(RosesImageFixture, AnAxisWithoutMeasureIsNotDrawn) {
    // The window's series falls below 0 across its long axis (C0 - A1 = -5):
    // the axis that length would set is left out, for intercepts and traverses.
    for (int type : {0, 1}) {
        c.Lance();
        c.r->AmplitudesFenetres(0, 0) = 10;
        c.r->AmplitudesFenetres(0, 1) = 15;
        for (int k = 2; k < NbHarmoniques; ++k) c.r->AmplitudesFenetres(0, k) = 0;
        o.TypeRose = type;
        ASSERT_EQ(Lance().Issue, IssueRosesImage::Dessinees) << type;
        EXPECT_EQ(Figures(Rvb(255, 200, 255)), std::vector<int>{-1}) << type;  // set by the value along the axis
        EXPECT_TRUE(Figures(Rvb(255, 200, 100)).empty()) << type;             // set by the value across it
    }
}

TEST_F(RosesImageFixture, ListScaleOfLargePictures) {
    Image(1600, 900);
    ResultatRosesImage r = Lance();
    EXPECT_FLOAT_EQ(static_cast<float>(r.f), 0.75f);
    EXPECT_EQ(l.TailleFigures[ListeSurImage][0], 1200.0f);
    EXPECT_EQ(l.TailleFigures[ListeSurImage][1], 675.0f);
    EXPECT_EQ(l.Listes[ListeSurImage].X[1], 1599.0f * 0.75f * 48);
}

TEST_F(RosesImageFixture, StopsAndRefusals) {
    Lance();
    const std::size_t avant = l.Listes[ListeSurImage].NbRecords();
    // No rose kind, Fourier window hidden: nothing drawn.
    o.TypeRose = -1;
    EXPECT_EQ(Lance().Issue, IssueRosesImage::SansType);
    o.TypeRose = 0;
    o.FourierVisible = false;
    EXPECT_EQ(Lance().Issue, IssueRosesImage::Rien);
    o.FourierVisible = true;
    // Intercepts and traverses without counts: list 5 keeps its figure.
    for (int a = 0; a < 180; ++a) c.comptes->ComptesIntercepts(SlotSelection, a) = 0;
    Image(300, 200);
    for (int k : {0, 1}) {
        o.TypeRose = k;
        EXPECT_EQ(Lance().Issue, IssueRosesImage::EchelleNulle);
        EXPECT_EQ(l.Listes[ListeSurImage].NbRecords(), avant);
        EXPECT_EQ(l.TailleFigures[ListeSurImage][0], 1000.0f);
        EXPECT_EQ(Pixels(255, 255, 255), 300 * 200);
    }
    // Boundary directions and shape with no analysis window: the frame alone.
    c.r->NbFenetres = 0;
    for (int k : {2, 3}) {
        o.TypeRose = k;
        EXPECT_EQ(Lance().Issue, IssueRosesImage::Dessinees);
        EXPECT_EQ(l.Listes[ListeSurImage].NbRecords(), 5u);
    }
    // A direction of the X axis that is no number becomes "0".
    o.TexteXo = "x";
    EXPECT_EQ(Lance().TexteXo, "0");
}

TEST_F(RosesImageFixture, BoundaryDirectionOptions) {
    // A strong second harmonic: the boundary-direction series 10 - 18 cos(...) has a negative part.
    c.Comptes(0, [](double a) { return 10 + 6 * std::cos(2 * (a - 30) * kPi / 180); });
    c.Lance();
    o.TypeRose = 2;
    struct {
        bool plus, axes;
        bool roseComplete, axesTraces;
    } cas[] = {{true, false, false, false}, {false, false, true, false}, {false, true, false, true}};
    for (auto& k : cas) {
        Image(1000, 800);
        o.PositifSeul = k.plus;
        o.AxesBordures = k.axes;
        ASSERT_EQ(Lance().Issue, IssueRosesImage::Dessinees);
        EXPECT_EQ(Pixels(250, 220, 250) > 0, k.roseComplete) << k.plus << k.axes;
        EXPECT_EQ(Figures(Rvb(250, 220, 250)).size(), k.roseComplete ? 1u : 0u);
        EXPECT_GT(Pixels(150, 200, 255), 0);
        EXPECT_EQ(Figures(Rvb(255, 200, 255)).size(), k.axesTraces ? 1u : 0u) << k.plus << k.axes;
    }
    // The characteristic shape: one closed outline.
    o.TypeRose = 3;
    Image(1000, 800);
    ResultatRosesImage r = Lance();
    EXPECT_EQ(r.Titre, "Forme caract\xC3\xA9ristique");
    EXPECT_EQ(Figures(Rvb(150, 200, 255)), std::vector<int>{362});
}

TEST_F(RosesImageFixture, TraversesAtImageScaleWithScaleBar) {
    o.TypeRose = 1;
    o.EchelleImage = true;
    o.TexteEchelle = "5";
    ResultatRosesImage r = Lance();
    ASSERT_EQ(r.Issue, IssueRosesImage::Dessinees);
    EXPECT_DOUBLE_EQ(r.S, r.M);
    // Radius at screen angle 0: (2 / pi) x pixels / series value, in pixels.
    const double R0 = 10 + 3 * std::cos(2 * (90 - 30) * kPi / 180);
    const ListeDessin& l5 = l.Listes[ListeSurImage];
    EXPECT_NEAR(l5.X[5], (500 + 2 / kPi * 1000 / R0) * 48, 0.01 * 48);
    // The bar: 5 units of 0.5 pixel-length each are 10 pixels at image scale.
    const std::size_t n = l5.NbRecords();
    EXPECT_EQ(l5.CouleurTrait[n - 6], 0);
    EXPECT_EQ(l5.NbPoints[n - 6], 5);
    EXPECT_EQ(l5.X[n - 6], 8.0f * 48);
    EXPECT_EQ(l5.X[n - 4], 18.0f * 48);
    EXPECT_EQ(l5.X[n - 1], 34.0f * 48);
    EXPECT_EQ(l5.Textes.back(), "5 pxl Rose des travers\xC3\xA9" "es");
}

TEST_F(RosesImageFixture, RoseLeavingThePictureIsRecordedAsAnOpenPath) {
    // A traverse rose at image scale is about 64 pixels long: wider than the picture.
    Image(100, 60);
    o.TypeRose = 1;
    o.EchelleImage = true;
    ASSERT_EQ(Lance().Issue, IssueRosesImage::Dessinees);
    const std::vector<int> f = Figures(Rvb(150, 200, 255));
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0], -1);
    const ListeDessin& l5 = l.Listes[ListeSurImage];
    std::size_t debut = 5;
    while (l5.CouleurTrait[debut] != Rvb(150, 200, 255)) ++debut;
    for (std::size_t i = debut; i < l5.NbRecords() && (i == debut || l5.CouleurTrait[i] == -1); ++i) {
        EXPECT_GT(l5.X[i], 0);
        EXPECT_LE(l5.X[i], 100.0f * 48);
        EXPECT_LE(l5.Y[i], 60.0f * 48);
    }
    EXPECT_GT(Pixels(150, 200, 255), 0);
}

}  // namespace
