#include <gtest/gtest.h>

#include "image/Vue.h"

namespace {

// A picture whose pixel (x, y) is (x, y, 7).
ImageBGR Grille(int l, int h) {
    ImageBGR img(CalculeLargeurAlignee(l), h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < l; ++x)
            img(x, y) = PixelBGR{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 7};
    return img;
}

}  // namespace

TEST(Vue, OctetsLigneDIB) {
    const int cas[][2] = {{1, 4}, {2, 8}, {3, 12}, {4, 12}};
    for (auto& c : cas) EXPECT_EQ(OctetsLigneDIB(c[0]), c[1]);
}

TEST(Vue, ReductionEchantillonneSansMoyenne) {
    std::vector<PixelBGR> o;
    std::int32_t sw, sh;
    // zoom 0.5 on 7 rows: 4 rows, 3 sampled, the last black
    const ImageBGR a = Grille(4, 7);
    FenetreZoom(a, 4, 7, 0.5f, 0, 0, 4, 7, o, sw, sh);
    EXPECT_EQ(sw, 2);
    EXPECT_EQ(sh, 4);
    EXPECT_EQ(o[0 * sw], (PixelBGR{0, 0, 7}));
    EXPECT_EQ(o[2 * sw + 1], (PixelBGR{2, 4, 7}));
    EXPECT_EQ(o[3 * sw], PixelBGR{});
    EXPECT_EQ(o[3 * sw + 1], PixelBGR{});
    // zoom 0.5 on 6 rows: 3 rows, all sampled
    FenetreZoom(a, 4, 6, 0.5f, 0, 0, 4, 6, o, sw, sh);
    EXPECT_EQ(sh, 3);
    EXPECT_EQ(o[2 * sw], (PixelBGR{0, 4, 7}));
    // zoom 0.25 on 10 x 10: 2 x 2 showing (0,0), (4,0), (0,4), (4,4)
    const ImageBGR b = Grille(10, 10);
    FenetreZoom(b, 10, 10, 0.25f, 0, 0, 10, 10, o, sw, sh);
    ASSERT_EQ(sw, 2);
    ASSERT_EQ(sh, 2);
    EXPECT_EQ(o, (std::vector<PixelBGR>{{0, 0, 7}, {4, 0, 7}, {0, 4, 7}, {4, 4, 7}}));
    // the same inside a window starting at (3, 2)
    FenetreZoom(b, 10, 10, 0.25f, 3, 2, 7, 8, o, sw, sh);
    EXPECT_EQ(o[0], (PixelBGR{3, 2, 7}));
}

TEST(Vue, AgrandissementParBlocsEtCoupureALaDerniereLigne) {
    std::vector<PixelBGR> o;
    std::int32_t sw, sh;
    const ImageBGR img = Grille(120, 60);
    FenetreZoom(img, 120, 60, 2.0f, 10, 5, 100, 50, o, sw, sh);
    EXPECT_EQ(sw, 200);
    EXPECT_EQ(sh, 100);
    EXPECT_EQ(o[0], (PixelBGR{10, 5, 7}));
    EXPECT_EQ(o[1], (PixelBGR{10, 5, 7}));
    EXPECT_EQ(o[2 + 3 * 200], (PixelBGR{11, 6, 7}));
    EXPECT_EQ(o[199 + 99 * 200], (PixelBGR{109, 54, 7}));
    // a window reaching below the last row is cut there
    FenetreZoom(img, 120, 60, 1.0f, 0, 50, 20, 30, o, sw, sh);
    EXPECT_EQ(sh, 10);
    EXPECT_EQ(o[9 * sw], (PixelBGR{0, 59, 7}));
}

TEST(Vue, BarreSeulementAuDelaDeDeuxPixels) {
    // the client area shows 100 x 100 image pixels at zoom 1
    for (int depasse : {0, 1, 2, 3, 10}) {
        EtatVue v;
        v.VueLargeur = v.VueHauteur = 1;
        EntreeMiseEnPage e;
        e.clientL = 100;
        e.clientH = 100;
        e.barreVLargeur = 17;
        e.barreHHauteur = 17;
        e.imageVueL = e.imageVueH = 100;
        const MiseEnPage m = CalculeAjusteVue(v, 100 + depasse, 50, e);
        ASSERT_TRUE(m.faite);
        EXPECT_EQ(m.barreH, depasse >= 3) << depasse;
        EXPECT_FALSE(m.barreV);
        EXPECT_EQ(m.coin, depasse >= 3);
        EXPECT_EQ(v.VueAffichee, 0);
        EXPECT_EQ(m.maxH, 100 + depasse - v.VueLargeur);
    }
}

TEST(Vue, DeuxBarresRetirentLeurLargeurEtPetiteImageCentree) {
    EtatVue v;
    v.Zoom = 2.0f;
    v.VueLargeur = v.VueHauteur = 1;
    EntreeMiseEnPage e{400, 300, 16, 16, 400, 300, false};
    MiseEnPage m = CalculeAjusteVue(v, 1000, 1000, e);
    EXPECT_TRUE(m.barreH && m.barreV && m.coin);
    EXPECT_EQ(v.VueLargeur, 192);  // 200 - 16 / 2
    EXPECT_EQ(v.VueHauteur, 142);
    EXPECT_EQ(m.maxH, 1000 - 192);
    EXPECT_EQ(m.pasH, 100);
    // a small picture: no bar, centred
    v = EtatVue{};
    v.VueLargeur = v.VueHauteur = 1;
    e = {400, 300, 16, 16, 100, 50, false};
    m = CalculeAjusteVue(v, 100, 50, e);
    EXPECT_FALSE(m.barreH || m.barreV || m.coin);
    EXPECT_EQ(m.imageGauche, 150);
    EXPECT_EQ(m.imageHaut, 125);
    EXPECT_EQ(v.VueLargeur, 100);
    EXPECT_EQ(v.VueHauteur, 50);
    // nothing while minimized or without a picture
    EXPECT_FALSE(CalculeAjusteVue(v, 0, 0, e).faite);
    e.minimisee = true;
    EXPECT_FALSE(CalculeAjusteVue(v, 100, 50, e).faite);
}

TEST(Vue, PrepareAfficheVue) {
    EtatVue v;
    v.Zoom = 0.5f;
    v.VueX0 = -4;
    v.VueY0 = 3;
    v.VueLargeur = 300;
    v.VueHauteur = 41;
    std::int32_t w, h;
    ASSERT_TRUE(PrepareAfficheVue(v, 200, 100, w, h));
    EXPECT_EQ(w, 150);  // from the width before it is limited
    EXPECT_EQ(h, 20);   // 20.5 rounds to the even 20
    EXPECT_EQ(v.VueX0, 0);
    EXPECT_EQ(v.VueLargeur, 200);
    v.VueLargeur = 1;  // 0.5 rounds to 0: nothing drawn
    EXPECT_FALSE(PrepareAfficheVue(v, 200, 100, w, h));
    EXPECT_EQ(ZoomDePosition(0, 1.0f), 0.25f);
    EXPECT_EQ(ZoomDePosition(4, 1.0f), 4.0f);
    EXPECT_EQ(ZoomDePosition(7, 2.0f), 2.0f);
}
