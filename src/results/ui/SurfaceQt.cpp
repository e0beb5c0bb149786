/*
 * Draws on any QPaintDevice in user coordinates. Echelle maps the rectangle (x1,y1)-(x2,y2) onto
 * the device's full pixel size, and every drawing call converts through versPixels. A single
 * QPainter is begun in the constructor and stays active on the device until the destructor ends
 * it. Lines, shapes and text update a current position (cx_, cy_), and Ecrit draws at it and then
 * advances it across or down. Pen colour, width and dash style come from the surface's current
 * fields at each call.
 */
#include "results/ui/SurfaceQt.h"

#include <cmath>

SurfaceQt::SurfaceQt(QPaintDevice* cible, const QString& famille) : cible_(cible) {
    // An empty family gives "Sans Serif"; the default size is 8 points, and the font is set on the
    // painter only when begin succeeds.
    famille_ = famille.isEmpty() ? QStringLiteral("Sans Serif") : famille;
    police_ = QFont(famille_);
    police_.setPointSizeF(8.0);
    if (peintre_.begin(cible_)) {
        peintre_.setRenderHint(QPainter::Antialiasing, false);
        peintre_.setFont(police_);
    }
    EchellePixels();
}

SurfaceQt::~SurfaceQt() {
    if (peintre_.isActive()) peintre_.end();
}

int SurfaceQt::LargeurPixels() const { return cible_->width(); }
int SurfaceQt::HauteurPixels() const { return cible_->height(); }

void SurfaceQt::Echelle(double x1, double y1, double x2, double y2) {
    // A zero span becomes 1 so versPixels never divides by zero. A reversed range flips the axis:
    // Echelle(0,100,100,0) on a 200-pixel-high device puts y=100 at pixel 0 and y=0 at pixel 200.
    x0_ = x1; y0_ = y1; lx_ = x2 - x1; ly_ = y2 - y1;
    if (lx_ == 0) lx_ = 1;
    if (ly_ == 0) ly_ = 1;
}

void SurfaceQt::EchellePixels() { Echelle(0, 0, LargeurPixels(), HauteurPixels()); }

QPointF SurfaceQt::versPixels(double x, double y) const {
    return QPointF((x - x0_) / lx_ * LargeurPixels(), (y - y0_) / ly_ * HauteurPixels());
}

QPen SurfaceQt::stylo(std::int32_t couleur) const {
    QPen p(Couleur(couleur));
    p.setWidth(epaisseur_);
    // Codes 1 to 5 pick dashes, dots or no line; any other code draws solid.
    switch (style_) {
        case 1: p.setStyle(Qt::DashLine); break;
        case 2: p.setStyle(Qt::DotLine); break;
        case 3: p.setStyle(Qt::DashDotLine); break;
        case 4: p.setStyle(Qt::DashDotDotLine); break;
        case 5: p.setStyle(Qt::NoPen); break;
        default: p.setStyle(Qt::SolidLine); break;
    }
    return p;
}

void SurfaceQt::Efface() {
    peintre_.fillRect(QRect(0, 0, LargeurPixels(), HauteurPixels()), Couleur(fond_));
    // The current position returns to the scale's origin.
    cx_ = x0_; cy_ = y0_;
}

void SurfaceQt::Ligne(double x1, double y1, double x2, double y2, std::int32_t couleur) {
    peintre_.setPen(stylo(couleur));
    peintre_.drawLine(versPixels(x1, y1), versPixels(x2, y2));
    cx_ = x2; cy_ = y2;
}

void SurfaceQt::Rectangle(double x1, double y1, double x2, double y2, std::int32_t couleur, bool plein) {
    QRectF r(versPixels(x1, y1), versPixels(x2, y2));
    // After a flipped axis the two corners can arrive in any order, so the rectangle is normalized
    // before it is drawn.
    r = r.normalized();
    if (plein) peintre_.fillRect(r, Couleur(couleur));
    else {
        peintre_.setPen(stylo(couleur));
        peintre_.setBrush(styleRemplissage_ == 0 ? QBrush(Couleur(couleurRemplissage_)) : QBrush(Qt::NoBrush));
        peintre_.drawRect(r);
    }
    cx_ = x2; cy_ = y2;
}

void SurfaceQt::Cercle(double x, double y, double r, std::int32_t couleur) {
    peintre_.setPen(stylo(couleur));
    peintre_.setBrush(styleRemplissage_ == 0 ? QBrush(Couleur(couleurRemplissage_)) : QBrush(Qt::NoBrush));
    QPointF c = versPixels(x, y);
    // The radius is scaled by the horizontal scale only, so the circle stays round under unequal
    // scales: r=10 with lx_=100 on 500 pixels gives 50 pixels. fabs keeps it positive on a flipped
    // axis.
    double rx = std::fabs(r / lx_ * LargeurPixels());
    peintre_.drawEllipse(c, rx, rx);
    peintre_.setBrush(Qt::NoBrush);
    cx_ = x; cy_ = y;
}

void SurfaceQt::Point(double x, double y, std::int32_t couleur) {
    peintre_.setPen(stylo(couleur));
    peintre_.drawPoint(versPixels(x, y));
    cx_ = x; cy_ = y;
}

void SurfaceQt::Police(double taillePoints, bool gras) {
    // A zero or negative size falls back to 8 points.
    police_.setPointSizeF(taillePoints > 0 ? taillePoints : 8.0);
    police_.setBold(gras);
    peintre_.setFont(police_);
}

void SurfaceQt::PoliceNommee(const std::string& nom, double taillePoints, bool gras, bool italique) {
    // Texts meant for the symbol face come already as Greek letters: they are
    // drawn in the surface's own face, which has them (a symbol face here may not).
    police_.setFamily(nom == "Symbol" ? famille_ : QString::fromStdString(nom));
    police_.setItalic(italique);
    Police(taillePoints, gras);
}

double SurfaceQt::LargeurTexte(const std::string& texte) const {
    double px = peintre_.fontMetrics().horizontalAdvance(QString::fromStdString(texte));
    // The pixel advance goes back to user units: 50 pixels on a 500-pixel width with lx_=100 gives
    // 10.
    return px * std::fabs(lx_) / LargeurPixels();
}

double SurfaceQt::HauteurTexte(const std::string&) const {
    double px = peintre_.fontMetrics().height();
    return px * std::fabs(ly_) / HauteurPixels();
}

void SurfaceQt::Ecrit(const std::string& texte, bool pointVirgule) {
    QString t = QString::fromStdString(texte);
    peintre_.setPen(stylo(avantPlan_));
    QPointF p = versPixels(cx_, cy_);
    // drawText places the baseline, so the ascent is added to put the top of the text at the
    // current position.
    peintre_.drawText(QPointF(p.x(), p.y() + peintre_.fontMetrics().ascent()), t);
    // With pointVirgule the position moves on by the text's width, in the direction of the axis.
    // Otherwise it returns to x0_ and moves down one line height, with the sign following ly_ so a
    // flipped axis still steps down the screen.
    if (pointVirgule) {
        cx_ += (lx_ < 0 ? -1 : 1) * LargeurTexte(texte);
    } else {
        cx_ = x0_;
        cy_ += (ly_ < 0 ? -1 : 1) * HauteurTexte(texte);
    }
}
