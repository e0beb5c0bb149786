#include <gtest/gtest.h>

#include <tuple>
#include <utility>

#include "image/OutilsVue.h"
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
    // zoom 0.5 on 7 rows: 4 rows, the last one the lone row 6
    const ImageBGR a = Grille(4, 7);
    FenetreZoom(a, 4, 7, 0.5f, 0, 0, 4, 7, o, sw, sh);
    EXPECT_EQ(sw, 2);
    EXPECT_EQ(sh, 4);
    EXPECT_EQ(o[0 * sw], (PixelBGR{0, 0, 7}));
    EXPECT_EQ(o[2 * sw + 1], (PixelBGR{2, 4, 7}));
    EXPECT_EQ(o[3 * sw], (PixelBGR{0, 6, 7}));
    EXPECT_EQ(o[3 * sw + 1], (PixelBGR{2, 6, 7}));
    // zoom 0.5 on 6 rows: 3 rows, all sampled
    FenetreZoom(a, 4, 6, 0.5f, 0, 0, 4, 6, o, sw, sh);
    EXPECT_EQ(sh, 3);
    EXPECT_EQ(o[2 * sw], (PixelBGR{0, 4, 7}));
    // zoom 0.25 on 10 x 10: 3 x 3 showing columns and rows 0, 4 and 8
    const ImageBGR b = Grille(10, 10);
    FenetreZoom(b, 10, 10, 0.25f, 0, 0, 10, 10, o, sw, sh);
    ASSERT_EQ(sw, 3);
    ASSERT_EQ(sh, 3);
    EXPECT_EQ(o, (std::vector<PixelBGR>{{0, 0, 7}, {4, 0, 7}, {8, 0, 7}, {0, 4, 7}, {4, 4, 7}, {8, 4, 7},
                                        {0, 8, 7}, {4, 8, 7}, {8, 8, 7}}));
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

TEST(Vue, BarreDesQuUnPixelDepasse) {
    // the client area shows 100 x 100 image pixels at zoom 1; a picture one
    // column wider (or one row taller) than the view gets the bar of that
    // side, whose range reaches the last column (row)
    for (bool enHauteur : {false, true})
        for (int depasse : {0, 1, 2, 3, 10}) {
            EtatVue v;
            v.VueLargeur = v.VueHauteur = 1;
            EntreeMiseEnPage e;
            e.clientL = 100;
            e.clientH = 100;
            e.barreVLargeur = 17;
            e.barreHHauteur = 17;
            e.imageVueL = e.imageVueH = 100;
            const int taille = 100 + depasse;
            const MiseEnPage m = enHauteur ? CalculeAjusteVue(v, 50, taille, e) : CalculeAjusteVue(v, taille, 50, e);
            ASSERT_TRUE(m.faite);
            EXPECT_EQ(enHauteur ? m.barreV : m.barreH, depasse >= 1) << enHauteur << depasse;
            EXPECT_FALSE(enHauteur ? m.barreH : m.barreV) << enHauteur << depasse;
            EXPECT_EQ(m.coin, depasse >= 1);
            EXPECT_EQ(v.VueAffichee, 0);
            // Scrolled to the end of the bar, the view ends at the last column (row).
            if (enHauteur) {
                EXPECT_EQ(m.maxV + v.VueHauteur, taille) << depasse;
                EXPECT_EQ(m.barreVGauche, 100 - 17);
            } else {
                EXPECT_EQ(m.maxH + v.VueLargeur, taille) << depasse;
            }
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
    EXPECT_EQ(h, 21);   // the last row's half block is a screen row
    EXPECT_EQ(v.VueX0, 0);
    EXPECT_EQ(v.VueLargeur, 200);
    v.VueLargeur = 1;  // one pixel at zoom 0.5 is one screen pixel
    ASSERT_TRUE(PrepareAfficheVue(v, 200, 100, w, h));
    EXPECT_EQ(w, 1);
    v.VueLargeur = 0;
    EXPECT_FALSE(PrepareAfficheVue(v, 200, 100, w, h));
    EXPECT_EQ(ZoomDePosition(0, 1.0f), 0.25f);
    EXPECT_EQ(ZoomDePosition(4, 1.0f), 4.0f);
    EXPECT_EQ(ZoomDePosition(7, 2.0f), 2.0f);
}

// The pixel acted on under each mouse position is the one the view draws
// there: at the five zooms, scrolled or not, at whole and fractional mouse
// positions over the whole view picture, its last (part) block included.
TEST(Vue, LaSourisPrendLePixelDessineSousElle) {
    const int L = 37, H = 23;
    const ImageBGR img = Grille(L, H);
    for (const float z : {0.25f, 0.5f, 1.0f, 2.0f, 4.0f})
        for (const auto& [x0, y0] : {std::pair{0, 0}, std::pair{3, 5}, std::pair{8, 1}}) {
            EtatVue ev;
            ev.Zoom = z;
            ev.VueX0 = x0;
            ev.VueY0 = y0;
            ev.VueLargeur = L - x0;
            ev.VueHauteur = H - y0;
            std::int32_t w = 0, h = 0;
            ASSERT_TRUE(PrepareAfficheVue(ev, L, H, w, h));
            std::vector<PixelBGR> o;
            std::int32_t sw = 0, sh = 0;
            FenetreZoom(img, L, H, z, x0, y0, ev.VueLargeur, ev.VueHauteur, o, sw, sh);
            ASSERT_EQ(sw, w);
            ASSERT_EQ(sh, h);
            Vue v;
            v.Zoom = z;
            v.VueX0 = x0;
            v.VueY0 = y0;
            v.VueLargeur = ev.VueLargeur;
            v.VueHauteur = ev.VueHauteur;
            v.Largeur = L;
            v.Hauteur = H;
            for (int vy = 0; vy < sh; ++vy)
                for (int ux = 0; ux < sw; ++ux)
                    for (const float f : {0.0f, 0.5f, 0.75f}) {
                        const PointVue p = BorneSouris(static_cast<float>(ux) + f, static_cast<float>(vy) + f, sw, sh, v);
                        const PixelBGR d = o[static_cast<std::size_t>(vy) * static_cast<std::size_t>(sw) +
                                             static_cast<std::size_t>(ux)];
                        ASSERT_EQ(PixelDeVue(p.x, p.y, v), (Pixel{d.Bleu, d.Vert}))
                            << "zoom " << z << " view " << x0 << "," << y0 << " mouse " << ux + f << "," << vy + f;
                    }
        }
}

// A picture of odd width and height is shown whole at zoom 0.5 and 0.25,
// without scroll bars: its last column and row have their screen pixels, and
// a click there reaches them.
TEST(Vue, TailleImpaireEntiereAuxZoomsReduits) {
    const ImageBGR img = Grille(33, 17);
    for (const auto& [z, ecranL, ecranH] : {std::tuple{0.5f, 17, 9}, std::tuple{0.25f, 9, 5}}) {
        EtatVue v;
        v.Zoom = z;
        v.VueLargeur = v.VueHauteur = 1;
        EntreeMiseEnPage e;
        e.clientL = 400;
        e.clientH = 300;
        e.barreVLargeur = e.barreHHauteur = 17;
        const MiseEnPage m = CalculeAjusteVue(v, 33, 17, e);
        ASSERT_TRUE(m.faite);
        EXPECT_FALSE(m.barreH) << z;
        EXPECT_FALSE(m.barreV) << z;
        EXPECT_EQ(v.VueLargeur, 33) << z;
        EXPECT_EQ(v.VueHauteur, 17) << z;
        std::int32_t w = 0, h = 0;
        ASSERT_TRUE(PrepareAfficheVue(v, 33, 17, w, h));
        EXPECT_EQ(w, ecranL) << z;
        EXPECT_EQ(h, ecranH) << z;
        std::vector<PixelBGR> o;
        std::int32_t sw = 0, sh = 0;
        FenetreZoom(img, 33, 17, z, 0, 0, v.VueLargeur, v.VueHauteur, o, sw, sh);
        ASSERT_EQ(sw, w);
        ASSERT_EQ(sh, h);
        EXPECT_EQ(o.back(), (PixelBGR{32, 16, 7})) << z;
        Vue vue;
        vue.Zoom = z;
        vue.VueLargeur = v.VueLargeur;
        vue.VueHauteur = v.VueHauteur;
        vue.Largeur = 33;
        vue.Hauteur = 17;
        const PointVue p = BorneSouris(static_cast<float>(w - 1), static_cast<float>(h - 1), w, h, vue);
        EXPECT_EQ(PixelDeVue(p.x, p.y, vue), (Pixel{32, 16})) << z;
    }
}
