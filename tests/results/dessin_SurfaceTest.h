// A drawing target that records what it is asked to draw, for the tests.
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "results/SurfaceDessin.h"

// One recorded drawing call. For circles `x2` holds the radius. The pen and fill fields are a
// snapshot of the surface's state at the moment of the call.
struct PrimitiveTest {
    enum Genre { Ligne, Rectangle, Cercle, Point, Texte, Efface } genre = Ligne;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::int32_t couleur = 0;
    int epaisseur = 1, style = 0, styleRemplissage = 1;
    std::int32_t couleurRemplissage = 0;
    std::string texte;
};

// Records primitives instead of drawing them. It keeps the scale, pen, fill and current position
// as state, so later calls see what earlier ones set.
class SurfaceTest : public SurfaceDessin {
public:
    SurfaceTest(int largeur = 500, int hauteur = 400) : w_(largeur), h_(hauteur) {}
    std::vector<PrimitiveTest> traces;
    double hauteurTexte = 12.0;  // every text is this high
    double largeurCaractere = 6.0;
    // A drawing that records more primitives than this (0: no limit) is
    // taken as one that never ends: the next one throws.
    std::size_t limite = 0;

    // Returns copies of the traces of one kind, in recording order.
    std::vector<PrimitiveTest> du(PrimitiveTest::Genre g) const {
        std::vector<PrimitiveTest> r;
        for (auto& p : traces) if (p.genre == g) r.push_back(p);
        return r;
    }

    // Stores the origin and the extent as `x2 - x1`, so a reversed scale gives a negative extent.
    void Echelle(double x1, double y1, double x2, double y2) override { x0_ = x1; y0_ = y1; lx_ = x2 - x1; ly_ = y2 - y1; }
    void EchellePixels() override { Echelle(0, 0, w_, h_); }
    double GaucheEchelle() const override { return x0_; }
    double HautEchelle() const override { return y0_; }
    double LargeurEchelle() const override { return lx_; }
    double HauteurEchelle() const override { return ly_; }
    int LargeurPixels() const override { return w_; }
    int HauteurPixels() const override { return h_; }
    // Bypasses `ajoute`, so an erase never throws at the limit. It still adds to `traces`, though,
    // and returns the position to the scale origin.
    void Efface() override { traces.push_back(base(PrimitiveTest::Efface)); cx_ = x0_; cy_ = y0_; }
    void CouleurFond(std::int32_t) override {}
    void EpaisseurTrait(int p) override { epaisseur_ = p; }
    void StyleTrait(int s) override { style_ = s; }
    void CouleurTrait(std::int32_t c) override { avantPlan_ = c; }
    void Remplissage(int s, std::int32_t c) override { styleRemplissage_ = s; couleurRemplissage_ = c; }
    int LitStyleRemplissage() const override { return styleRemplissage_; }
    std::int32_t LitCouleurRemplissage() const override { return couleurRemplissage_; }
    std::int32_t LitCouleurTrait() const override { return avantPlan_; }
    int LitEpaisseurTrait() const override { return epaisseur_; }
    // Lines and rectangles leave the current position at their second corner; circles and points
    // do not move it.
    void Ligne(double x1, double y1, double x2, double y2, std::int32_t c) override {
        auto p = base(PrimitiveTest::Ligne); p.x1 = x1; p.y1 = y1; p.x2 = x2; p.y2 = y2; p.couleur = c;
        ajoute(p); cx_ = x2; cy_ = y2;
    }
    void Rectangle(double x1, double y1, double x2, double y2, std::int32_t c, bool) override {
        auto p = base(PrimitiveTest::Rectangle); p.x1 = x1; p.y1 = y1; p.x2 = x2; p.y2 = y2; p.couleur = c;
        ajoute(p); cx_ = x2; cy_ = y2;
    }
    void Cercle(double x, double y, double r, std::int32_t c) override {
        auto p = base(PrimitiveTest::Cercle); p.x1 = x; p.y1 = y; p.x2 = r; p.couleur = c; ajoute(p);
    }
    void Point(double x, double y, std::int32_t c) override {
        auto p = base(PrimitiveTest::Point); p.x1 = x; p.y1 = y; p.couleur = c; ajoute(p);
    }
    void Police(double, bool) override {}
    // Width is `largeurCaractere` per byte of the string: "abc" gives 18 with the default of 6.
    double LargeurTexte(const std::string& t) const override { return largeurCaractere * static_cast<double>(t.size()); }
    double HauteurTexte(const std::string&) const override { return hauteurTexte; }
    void Position(double x, double y) override { cx_ = x; cy_ = y; }
    double PositionX() const override { return cx_; }
    double PositionY() const override { return cy_; }
    // The text is recorded at the current position in the pen colour. With `pointVirgule` the
    // position moves right by the text's width. Otherwise it returns to the scale's left edge and
    // drops one text height, so "ab" written at (10, 20) leaves the position at (x0_, 32).
    void Ecrit(const std::string& t, bool pointVirgule = false) override {
        auto p = base(PrimitiveTest::Texte); p.x1 = cx_; p.y1 = cy_; p.texte = t; p.couleur = avantPlan_;
        ajoute(p);
        if (pointVirgule) cx_ += LargeurTexte(t);
        else { cx_ = x0_; cy_ += hauteurTexte; }
    }

private:
    void ajoute(const PrimitiveTest& p) {
        // The size is checked before pushing: with `limite` 3, the fourth primitive throws and is
        // not recorded.
        if (limite != 0 && traces.size() >= limite) throw std::length_error("the drawing does not end");
        traces.push_back(p);
    }
    PrimitiveTest base(PrimitiveTest::Genre g) const {
        PrimitiveTest p;
        p.genre = g;
        p.epaisseur = epaisseur_; p.style = style_; p.styleRemplissage = styleRemplissage_;
        p.couleurRemplissage = couleurRemplissage_;
        return p;
    }
    int w_, h_;
    // The scale starts at 500 x 400 whatever size was given, until `Echelle` or `EchellePixels` is
    // called.
    double x0_ = 0, y0_ = 0, lx_ = 500, ly_ = 400, cx_ = 0, cy_ = 0;
    int epaisseur_ = 1, style_ = 0, styleRemplissage_ = 1;
    std::int32_t avantPlan_ = 0, couleurRemplissage_ = 0;
};
