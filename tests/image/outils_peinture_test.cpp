/*
 * Tests the brush building blocks. ParcourtSegment calls back for each point of a segment but its
 * end. PoseEmpreinte calls back for each pixel of a brush footprint clipped to the picture.
 * PeintTrait walks a stroke from the stored brush position, stamps both the working and the
 * displayed picture, and moves the brush to the stroke's end. TraceTraitEpais draws a thick line
 * into the displayed picture alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "image/Peinture.h"
#include "image/TablePhases.h"
#include "image/outils_aide.h"

namespace {
// Collects the points the walker calls back, in the order given.
std::vector<std::pair<int, int>> Points(int x0, int y0, int x1, int y1) {
    std::vector<std::pair<int, int>> p;
    ParcourtSegment(x0, y0, x1, y1, [&](int v, int w) { p.push_back({v, w}); });
    return p;
}
}  // namespace

TEST(ParcourtSegment, StampsFromTheStartUpToBeforeTheEnd) {
    EXPECT_EQ(Points(10, 3, 15, 3), (std::vector<std::pair<int, int>>{{10, 3}, {11, 3}, {12, 3}, {13, 3}, {14, 3}}));
    EXPECT_EQ(Points(4, 4, 4, 4), (std::vector<std::pair<int, int>>{{4, 4}}));
    // The walk goes toward the end in either direction. On the diagonal below, four points lie at
    // distances 0, 1, 2 and 3 along it, that is 0, 0.71, 1.41 and 2.12 on each axis, which round
    // to 0, 1, 1 and 2.
    EXPECT_EQ(Points(0, 0, -3, 0), (std::vector<std::pair<int, int>>{{0, 0}, {-1, 0}, {-2, 0}}));
    // A diagonal: unit steps along the segment, each point rounded.
    EXPECT_EQ(Points(0, 0, 3, 3), (std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {1, 1}, {2, 2}}));
    // Joined strokes cover every point once: the next stroke stamps the end.
    auto a = Points(0, 0, 7, 2), b = Points(7, 2, 9, 9);
    EXPECT_NE(std::find(b.begin(), b.end(), std::make_pair(7, 2)), b.end());
    EXPECT_EQ(std::find(a.begin(), a.end(), std::make_pair(7, 2)), a.end());
}

TEST(PoseEmpreinte, FootprintsAndImageEdges) {
    // Footprint sizes for widths 0 to 4: one pixel, 2×2, 3×3, 4×4 less one corner, and 5×5 less
    // four corners.
    const int tailles[5] = {1, 4, 9, 15, 21};
    for (int w = 0; w < 5; ++w) {
        std::set<std::pair<int, int>> px;
        PoseEmpreinte(10, 10, w, 100, 100, [&](int x, int y) { px.insert({x, y}); });
        EXPECT_EQ(static_cast<int>(px.size()), tailles[w]) << w;
    }
    std::set<std::pair<int, int>> px;
    PoseEmpreinte(10, 10, 3, 100, 100, [&](int x, int y) { px.insert({x, y}); });
    EXPECT_FALSE(px.count({8, 8}));  // 4x4 without its upper left corner
    EXPECT_TRUE(px.count({11, 11}));
    px.clear();
    // Even footprints reach up and left of the centre: width 3 at (10, 10) spans 8 to 11. Width 1
    // at the corner keeps only (0, 0), the rest falling outside the picture.
    PoseEmpreinte(0, 0, 1, 100, 100, [&](int x, int y) { px.insert({x, y}); });
    EXPECT_EQ(px, (std::set<std::pair<int, int>>{{0, 0}}));
}

TEST(PeintTrait, PaintsBothImagesAndMovesTheBrush) {
    ImageStore im = ImageBlanche(40, 20);
    EtatOutils e;
    e.PinceauX = 10;
    e.PinceauY = 5;
    const std::array<std::int32_t, 4> orange = CouleurCouranteDe(CouleurRGB(255, 128, 0));
    int vus = 0;
    // Left button (1): the stroke from (10, 5) to (15, 5) stamps five points, each passed once to
    // the callback, and the end pixel stays white.
    ResultatTrait r = PeintTrait(im, e, orange, 15, 5, 1, 0, [&](int, int) { ++vus; });
    EXPECT_TRUE(r.peint);
    EXPECT_TRUE(r.erreurs.empty());
    EXPECT_EQ(vus, 5);
    for (int x = 10; x <= 14; ++x) {
        // Orange RGB(255, 128, 0) is stored as blue 0, green 128, red 255.
        EXPECT_TRUE(im.ImageTravail(x, 5) == (PixelBGR{0, 128, 255})) << x;
        EXPECT_TRUE(im.ImageAffichee(x, 5) == (PixelBGR{0, 128, 255})) << x;
    }
    EXPECT_TRUE(im.ImageTravail(15, 5) == CouleurCar('.'));
    EXPECT_EQ(e.PinceauX, 15);
    EXPECT_EQ(e.PinceauY, 5);

    // Right button: white, over both images.
    r = PeintTrait(im, e, orange, 10, 5, 0, 0);
    EXPECT_TRUE(im.ImageTravail(15, 5) == CouleurCar('.'));
    EXPECT_TRUE(im.ImageTravail(11, 5) == CouleurCar('.'));
    EXPECT_TRUE(im.ImageTravail(10, 5) == (PixelBGR{0, 128, 255}));  // end point left for the next stroke

    // An unreadable pen colour is reported twice and replaced by white.
    e.CouleurPinceau = -1;
    r = PeintTrait(im, e, orange, 10, 5, 1, 0);
    EXPECT_EQ(r.erreurs, (std::vector<std::string>{"erreur lecture pixel mémoire : -1",
                                                   "erreur lecture pixel mémoire : 16777215"}));
    EXPECT_EQ(e.CouleurPinceau, 16777215);
}

TEST(TraceTraitEpais, DrawsIntoTheDisplayImageOnly) {
    ImageStore im = ImageBlanche(20, 20);
    const ImageBGR travail = im.ImageTravail;
    TraceTraitEpais(im, 2, 10, 12, 10, 10, 20, 300, 2);
    EXPECT_TRUE(im.ImageTravail == travail);
    EXPECT_TRUE(im.ImageAffichee(2, 9) == (PixelBGR{255, 20, 10}));  // blue clamped to 255
    EXPECT_TRUE(im.ImageAffichee(12, 11) == (PixelBGR{255, 20, 10}));  // 3x3 around 11
    EXPECT_TRUE(im.ImageAffichee(13, 10) == CouleurCar('.'));
    // A line running out of the picture paints its inside part only.
    TraceTraitEpais(im, 15, 15, 40, 15, 0, 0, 0, 4);
    EXPECT_TRUE(im.ImageAffichee(19, 17) == CouleurCar('#'));
}
