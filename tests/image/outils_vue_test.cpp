/*
 * Checks the view helpers of the picture box. They cover turning mouse positions into picture
 * pixels and back, dragging the selection frame, the mouse-down action for each tool and button,
 * the outlines of the measuring frame, and the dialogue shown when the scale bar is released.
 * VueDe builds a Vue from a zoom, a scroll origin, a view size and a picture size. Script answers
 * FinBarreEchelle's dialogues with fixed values and records every question and error, so a test
 * can check both the new scale and the order of the questions.
 */
#include <gtest/gtest.h>

#include "image/OutilsVue.h"

namespace {
// Arguments in order: zoom, scroll origin (x0, y0), view size (vl, vh), then picture size (l, h).
Vue VueDe(float zoom, int x0, int y0, int vl, int vh, int l, int h) {
    Vue v;
    v.Zoom = zoom;
    v.VueX0 = x0;
    v.VueY0 = y0;
    v.VueLargeur = vl;
    v.VueHauteur = vh;
    v.Largeur = l;
    v.Hauteur = h;
    return v;
}

// Scripted answers for the scale-bar release.
struct Script {
    bool ok = true;
    bool saisieOk = true;
    std::string reponse;
    bool oui = false;
    // Value returned by the three-way question. The tests pair 0 with cmbYo 1 and the default -1
    // with cmbYo -1.
    int ouiNonAnnuler = -1;
    std::vector<std::string> vus, erreurs;
    // The lambdas capture this, so the Script must outlive the DialoguesBarre it returns. Every
    // question's text is appended to vus, and okAnnuler puts its title and a bar in front, so vus
    // keeps the questions in the order they were asked. saisie copies reponse into the answer and
    // returns saisieOk.
    DialoguesBarre dialogues() {
        DialoguesBarre d;
        d.okAnnuler = [this](const std::string& t, const std::string& ti) { vus.push_back(ti + "|" + t); return ok; };
        d.saisie = [this](const std::string& t, const std::string&, std::string& r) {
            vus.push_back(t);
            r = reponse;
            return saisieOk;
        };
        d.ouiNon = [this](const std::string& t, const std::string&) { vus.push_back(t); return oui; };
        d.ouiNonAnnuler = [this](const std::string& t, const std::string&) { vus.push_back(t); return ouiNonAnnuler; };
        d.erreur = [this](const std::string& t) { erreurs.push_back(t); };
        return d;
    }
};
}  // namespace

// Both coordinates lie past the 200 x 160 box, so both are corrected. The corrected x then maps to
// column 49, the last one of a 50-pixel-wide picture.
TEST(Souris, LastZoomedRowAndColumnAreTheLastVisiblePixel) {
    const Vue v = VueDe(4.0f, 0, 0, 50, 40, 50, 40);
    // The picture box is 200 x 160 view pixels; 199.5 / 4 rounds to 50.
    PointVue p = BorneSouris(199.5f, 170.0f, 200, 160, v);
    EXPECT_TRUE(p.xCorrige);
    EXPECT_TRUE(p.yCorrige);
    const Pixel px = PixelDeVue(p.x, p.y, v);
    EXPECT_EQ(px, (Pixel{49, 39}));
    // A negative x is pulled back to 0. A y already inside the box is left alone and not flagged.
    p = BorneSouris(-3.0f, 10.0f, 200, 160, v);
    EXPECT_EQ(p.x, 0.0f);
    EXPECT_FALSE(p.yCorrige);
    // Scrolled view at zoom 4: view 10 lies in the block of image 2 + 100.
    const Vue z4 = VueDe(4.0f, 100, 20, 100, 100, 1000, 1000);
    // View positions are divided by the zoom and rounded down before the scroll origin is added.
    // 10 / 4 = 2.5 gives 2 + 100 = 102, and 6 / 4 = 1.5 gives 1 + 20 = 21. Likewise 14 / 4 = 3.5
    // gives 103, and at zoom 0.5, 12 / 0.5 + 100 = 124 and 3 / 0.5 + 20 = 26.
    EXPECT_EQ(PixelDeVue(10.0f, 6.0f, z4), (Pixel{102, 21}));
    EXPECT_EQ(PixelDeVue(14.0f, 2.0f, z4), (Pixel{103, 20}));
    EXPECT_EQ(PixelDeVue(12.0f, 3.0f, VueDe(0.5f, 100, 20, 400, 400, 1000, 1000)), (Pixel{124, 26}));
}

// At zoom 4 with origin (10, 5), pixel (12, 7) starts at (12 - 10) * 4 = 8 and (7 - 5) * 4 = 8 and
// ends 3 further on, at 11. At zoom 0.5 a pixel is smaller than a view pixel, so it is drawn as a
// point at 12 * 0.5 = 6 and 7 * 0.5 = 3.5.
TEST(Souris, PixelBoxesOnTheView) {
    BoiteVue b = BoiteVuePixel(12, 7, VueDe(4.0f, 10, 5, 10, 10, 100, 100));
    EXPECT_EQ(b.gauche, 8.0f);
    EXPECT_EQ(b.haut, 8.0f);
    EXPECT_EQ(b.droite, 11.0f);
    EXPECT_EQ(b.bas, 11.0f);
    EXPECT_FALSE(b.point);
    b = BoiteVuePixel(12, 7, VueDe(0.5f, 0, 0, 10, 10, 100, 100));
    EXPECT_TRUE(b.point);
    EXPECT_EQ(b.gauche, 6.0f);
    EXPECT_EQ(b.haut, 3.5f);
}

// The rectangle is {left, top, width, height} in picture pixels. Down at (20, 30) and drag to (50,
// 60) gives {20, 30, 30, 30}. Dragging the other way from (50, 60) gives the same rectangle. In
// the view, at zoom 2 with origin x 10, it becomes {(20 - 10) * 2, 30 * 2, 30 * 2, 30 * 2} = {20,
// 60, 60, 60}.
TEST(CadreSelection, DragInAnyDirectionFromTheMouseDownCorner) {
    const Vue v = VueDe(2.0f, 10, 0, 100, 100, 200, 100);
    EtatOutils a, b;
    DebutSouris(a, {20, 30});
    TraceCadreSelection(a, 25, 35, v);
    CadreTrace t = TraceCadreSelection(a, 50, 60, v);
    DebutSouris(b, {50, 60});
    TraceCadreSelection(b, 5, 5, v);  // the fixed corner stays the mouse-down pixel
    TraceCadreSelection(b, 20, 30, v);
    EXPECT_EQ(a.RectangleSelection, (std::array<std::int32_t, 4>{20, 30, 30, 30}));
    EXPECT_EQ(b.RectangleSelection, a.RectangleSelection);
    ASSERT_TRUE(t.place);
    EXPECT_EQ(t.rect, (RectVue{20, 60, 60, 60}));
}

// A frame 4 pixels wide asks nothing. MargesDuCadreSelection moves the left edge -3 to 0, then
// gives a right margin of 400 - 100 = 300 and a bottom margin of 300 - 20 - 50 = 230.
TEST(CadreSelection, ReleaseQuestionAndFrameTabMargins) {
    EXPECT_TRUE(QuestionCadreSelection(Outil::Peindre, {0, 0, 4, 50}).vide());
    EXPECT_EQ(QuestionCadreSelection(Outil::Peindre, {0, 0, 5, 5}).en, "change object color (define a new phase)?");
    EXPECT_EQ(QuestionCadreSelection(Outil::Effacer, {0, 0, 5, 5}).fr, "effacer les objets?");
    std::array<std::int32_t, 4> r{-3, 20, 100, 50};
    EXPECT_EQ(MargesDuCadreSelection(r, 400, 300), (std::array<std::int32_t, 4>{0, 20, 300, 230}));
}

TEST(CadreSelection, MouseDownActionsByToolAndButton) {
    EXPECT_EQ(ActionMouseDown(Outil::Peindre, 1), ActionDown::PrendCouleurEtCompte);
    EXPECT_EQ(ActionMouseDown(Outil::Effacer, 2), ActionDown::PeintObjet);
    EXPECT_EQ(ActionMouseDown(Outil::Dessiner, 2), ActionDown::PinceauGomme);
    EXPECT_EQ(ActionMouseDown(Outil::Dessiner, 4), ActionDown::LargeurSeule);
    EXPECT_EQ(ActionMouseDown(Outil::BarreEchelle, 1), ActionDown::Rien);
    EXPECT_TRUE(EffetChoixOutil(Outil::Dessiner).line1Visible);
    EXPECT_FALSE(EffetChoixOutil(Outil::Dessiner).shape8Visible);
    EXPECT_EQ(EffetChoixOutil(Outil::Effacer).pointeur, PointeurOutil::EffacerObjet);
    EXPECT_TRUE(EffetChoixOutil(Outil::BarreEchelle).shape8Visible);
    // Both ends of the bar go through the view: ((10 - 5) * 2, 20 * 2) = (10, 40) and ((30 - 5) *
    // 2, 5 * 2) = (50, 10).
    EXPECT_EQ(LigneBarreVue({10, 20, 30, 5}, VueDe(2.0f, 5, 0, 10, 10, 100, 100)), (SegmentVue{10, 40, 50, 10}));
}

// With margins 40, 30, 160 and 170, the frame is 400 - 40 - 160 = 200 wide and 300 - 30 - 170 =
// 100 high. At zoom 2, scrolled by (25, 10), its corner is drawn at ((40 - 25) * 2, (30 - 10) * 2)
// = (30, 40) and its size doubles to 400 x 200.
TEST(FormesMesure, OutlinesStayOnTheFrameAfterScrollAndZoom) {
    // 400 x 300 picture, h = 5, margins 0: the outlines of the applied frame.
    auto cadre = [](const char* gauche, const char* haut, const char* droite, const char* bas) {
        ParametresComptage p;
        p.TextesMarges = {gauche, haut, droite, bas};
        CadreAnalyse c;
        AppliqueCadre(400, 300, 5, false, p, c);
        return FormesDuCadre(c);
    };
    FormesMesure f = cadre("0", "0", "0", "0");
    EXPECT_EQ(f[FormeCadreObjet].gauche, 6);
    EXPECT_EQ(f[FormeCadreObjet].gauche + f[FormeCadreObjet].largeur - 1, 393);
    EXPECT_EQ(f[FormeCadreObjet].haut + f[FormeCadreObjet].hauteur - 1, 293);
    EXPECT_EQ(f[FormeDisqueMesure].gauche, 1);
    EXPECT_EQ(f[FormeDisqueMesure].largeur, 398);
    EXPECT_EQ(f[FormeDisqueMesure].hauteur, 298);

    f = cadre("40", "30", "160", "170");
    EXPECT_EQ(PlaceForme(f[FormeCadreObjetW], VueDe(1.0f, 0, 0, 400, 300, 400, 300)), (RectVue{40, 30, 200, 100}));
    // After scrolling by (25, 10) at zoom 2 the frame is drawn where its pixels now are.
    EXPECT_EQ(PlaceForme(f[FormeCadreObjetW], VueDe(2.0f, 25, 10, 100, 100, 400, 300)), (RectVue{30, 40, 400, 200}));
}

// Angles run clockwise from straight up, with y growing downwards: (10, 0) points right (90) and
// (0, 10) points down (180). LongueurBarre(1, 1) keeps two decimals of the square root of 2.
TEST(BarreEchelle, AngleOfTheBarClockwiseFromUp) {
    EXPECT_DOUBLE_EQ(AngleBarre(10, 0), 90.0);
    EXPECT_DOUBLE_EQ(AngleBarre(0, 10), 180.0);
    EXPECT_DOUBLE_EQ(AngleBarre(-10, 0), 270.0);
    EXPECT_DOUBLE_EQ(AngleBarre(0, -10), 0.0);
    EXPECT_DOUBLE_EQ(AngleBarre(10, 10), 135.0);
    EXPECT_DOUBLE_EQ(LongueurBarre(3, 4), 5.0);
    EXPECT_DOUBLE_EQ(LongueurBarre(1, 1), 1.41);
    EXPECT_DOUBLE_EQ(ArrondiLargeur(20.00049), 20.0);
    EXPECT_DOUBLE_EQ(ArrondiLargeur(0.0123456), 0.0123);
    EXPECT_DOUBLE_EQ(ArrondiLargeur(0.00001234), 0.00001234);
}

// The bar runs from (10, 50) to (110, 50), so it is 100 pixels long. An answer of 2 cm gives 2 /
// 100 = 0.02 cm a pixel, and a 1000-pixel-wide picture is then 1000 * 0.02 = 20 cm wide. A
// horizontal bar gives the X angle 90.
TEST(BarreEchelle, BarOf100PixelsDeclared2UnitsOn1000Pixels) {
    EtatOutils e;
    e.RectangleSelection = {10, 50, 110, 50};
    Script s;
    s.reponse = "2";
    s.oui = true;
    s.ouiNonAnnuler = 0;
    ResultatBarre r = FinBarreEchelle(e, 1000, "cm", true, '.', ',', s.dialogues());
    EXPECT_TRUE(r.echelleChangee);
    EXPECT_EQ(r.TextColonnes, "20");
    EXPECT_EQ(r.lblEchelle, "0.02");
    EXPECT_DOUBLE_EQ(e.LongueurPixel, 0.02);
    EXPECT_DOUBLE_EQ(e.SurfacePixel, 0.02 * 0.02);
    ASSERT_GE(s.vus.size(), 4u);
    EXPECT_EQ(s.vus[0], "Image scaling|Conversion of 100 pixels in cm ?");
    EXPECT_EQ(s.vus[1], "Width in cm of 100 pixels ?");
    EXPECT_EQ(s.vus[2], "Confirm angle of X : 90° ?");
    EXPECT_TRUE(r.angleConfirme);
    EXPECT_EQ(r.txtXo, "90");
    EXPECT_EQ(r.cmbYo, 1);  // No: Y on the left, "-90"

    // French, comma locale, an answer typed with a point.
    EtatOutils f;
    // A 3-4-5 bar, 5 pixels long. 1.5 mm / 5 = 0.3 mm a pixel, and 10 pixels make 3 mm. The label
    // uses the comma separator, while the answer was typed with the alternative separator (a
    // point) and still read.
    f.RectangleSelection = {0, 0, 3, 4};
    Script t;
    t.reponse = "1.5";
    r = FinBarreEchelle(f, 10, "mm", false, ',', '.', t.dialogues());
    EXPECT_EQ(t.vus[0], "Mise à l'échelle de l'image |Conversion des 5 pixels en mm ?");
    EXPECT_EQ(r.TextColonnes, "3");
    EXPECT_EQ(r.lblEchelle, "0,3");
    EXPECT_FALSE(r.angleConfirme);
    EXPECT_EQ(r.cmbYo, -1);
}

TEST(BarreEchelle, RefusalsKeepThePreviousScale) {
    struct Cas { std::array<std::int32_t, 4> rect; std::string reponse; bool saisieOk; bool erreur; };
    const Cas cas[] = {
        {{5, 5, 5, 5}, "2", true, true},      // a bar of length 0
        {{0, 0, 10, 0}, "0", true, true},     // a zero width
        {{0, 0, 10, 0}, "-3", true, true},
        {{0, 0, 10, 0}, "abc", true, true},
        {{0, 0, 10, 0}, "1e20", true, true},  // 1e22 over the picture: too large
        {{0, 0, 10, 0}, "", true, false},     // empty answer: untouched, silently
        {{0, 0, 10, 0}, "7", false, false},   // cancelled
    };
    // Every refusal leaves LongueurPixel at 0.5. Only invalid numbers produce an error message. An
    // empty answer and a cancel stay silent. The orientation question is still the last one asked
    // in every case.
    for (const Cas& c : cas) {
        EtatOutils e;
        e.LongueurPixel = 0.5;
        e.RectangleSelection = c.rect;
        Script s;
        s.reponse = c.reponse;
        s.saisieOk = c.saisieOk;
        ResultatBarre r = FinBarreEchelle(e, 1000, "cm", true, '.', ',', s.dialogues());
        EXPECT_FALSE(r.echelleChangee) << c.reponse;
        EXPECT_DOUBLE_EQ(e.LongueurPixel, 0.5);
        EXPECT_EQ(s.erreurs.size(), c.erreur ? 1u : 0u) << c.reponse;
        EXPECT_NE(s.vus.back().find("Confirm angle"), std::string::npos);  // the orientation question follows
    }
}
