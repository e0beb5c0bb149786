// A drawing surface over a kept QImage (a window's persistent picture or a
// page), with the old scale and current-position rules.
#pragma once
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>

#include "results/SurfaceDessin.h"

// Each setting below is stored in a field and read back unchanged by its Lit… accessor. The one
// exception is the line width, which EpaisseurTrait raises to at least 1.
class SurfaceQt : public SurfaceDessin {
public:
    // Draws onto `cible`, which must outlive the surface (a QImage or a printer),
    // in the face `famille` (empty: the default face).
    explicit SurfaceQt(QPaintDevice* cible, const QString& famille = QString());
    // False when the device refused to be drawn on (a printer that cannot print).
    bool actif() const { return peintre_.isActive(); }
    ~SurfaceQt() override;

    void Echelle(double x1, double y1, double x2, double y2) override;
    void EchellePixels() override;
    // These four accessors return the scale fields as last stored. Before any call to Echelle they
    // give 0, 0, 1, 1.
    double GaucheEchelle() const override { return x0_; }
    double HautEchelle() const override { return y0_; }
    double LargeurEchelle() const override { return lx_; }
    double HauteurEchelle() const override { return ly_; }
    int LargeurPixels() const override;
    int HauteurPixels() const override;

    void Efface() override;
    void CouleurFond(std::int32_t couleur) override { fond_ = couleur; }
    // A zero or negative width becomes 1: EpaisseurTrait(0) and EpaisseurTrait(-3) both give 1,
    // EpaisseurTrait(4) gives 4.
    void EpaisseurTrait(int pixels) override { epaisseur_ = pixels < 1 ? 1 : pixels; }
    void StyleTrait(int style) override { style_ = style; }
    void CouleurTrait(std::int32_t couleur) override { avantPlan_ = couleur; }
    void Remplissage(int style, std::int32_t couleur) override { styleRemplissage_ = style; couleurRemplissage_ = couleur; }
    int LitStyleRemplissage() const override { return styleRemplissage_; }
    std::int32_t LitCouleurRemplissage() const override { return couleurRemplissage_; }
    std::int32_t LitCouleurTrait() const override { return avantPlan_; }
    int LitEpaisseurTrait() const override { return epaisseur_; }

    void Ligne(double x1, double y1, double x2, double y2, std::int32_t couleur) override;
    void Rectangle(double x1, double y1, double x2, double y2, std::int32_t couleur, bool plein) override;
    void Cercle(double x, double y, double r, std::int32_t couleur) override;
    void Point(double x, double y, std::int32_t couleur) override;

    void Police(double taillePoints, bool gras) override;
    void PoliceNommee(const std::string& nom, double taillePoints, bool gras, bool italique) override;
    double LargeurTexte(const std::string& texte) const override;
    double HauteurTexte(const std::string& texte) const override;
    // Position only stores the current position; PositionX and PositionY read it back.
    void Position(double x, double y) override { cx_ = x; cy_ = y; }
    double PositionX() const override { return cx_; }
    double PositionY() const override { return cy_; }
    void Ecrit(const std::string& texte, bool pointVirgule = false) override;

    // The low byte is red, the next byte green and the third blue; the top byte is ignored. For
    // example, 0x0000FF gives pure red and 128 * 65536 (0x800000) gives blue 128.
    static QColor Couleur(std::int32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

private:
    QPointF versPixels(double x, double y) const;
    QPen stylo(std::int32_t couleur) const;

    QPaintDevice* cible_;
    // Declared after cible_, so the painter is built after the target pointer is stored. actif()
    // reports whether this painter managed to begin on the device.
    QPainter peintre_;
    double x0_ = 0, y0_ = 0, lx_ = 1, ly_ = 1;
    double cx_ = 0, cy_ = 0;
    int epaisseur_ = 1, style_ = 0, styleRemplissage_ = 1;
    // The background default 0xFFFFFF converts through Couleur to white.
    std::int32_t avantPlan_ = 0, fond_ = 0xFFFFFF, couleurRemplissage_ = 0;
    QFont police_;
    QString famille_;
};
