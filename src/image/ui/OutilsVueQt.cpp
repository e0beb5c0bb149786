/*
 * Turns the viewer tools' plain data into Qt calls: the scale-bar dialog callbacks become message
 * and input boxes on a Dialogues object, colour numbers become QColor values, and view boxes,
 * magnifier cells and the scale-bar box are painted with a QPainter the caller has already begun.
 * No state is kept between calls; each drawing sets its own pen and brush on the painter it is
 * given.
 */
#include "image/ui/OutilsVueQt.h"

#include <QFontMetricsF>
#include <QRectF>
#include <QString>

DialoguesBarre DialoguesBarreQt(Dialogues& d) {
    DialoguesBarre r;
    // The lambdas capture this pointer, not a copy, so `d` must outlive the returned
    // DialoguesBarre and every copy of its members.
    Dialogues* dd = &d;
    r.okAnnuler = [dd](const std::string& t, const std::string& titre) {
        return dd->message(QString::fromStdString(t), IconeMessage::Question, BoutonsMessage::OKAnnuler,
                           QString::fromStdString(titre)) == ReponseMessage::OK;
    };
    // The input box starts empty; `reponse` is overwritten with the typed text even when the box
    // is cancelled, so callers must check the returned flag.
    r.saisie = [dd](const std::string& invite, const std::string& titre, std::string& reponse) {
        QString q;
        const bool ok = dd->saisie(QString::fromStdString(invite), QString::fromStdString(titre), QString(), q);
        reponse = q.toStdString();
        return ok;
    };
    r.ouiNon = [dd](const std::string& t, const std::string& titre) {
        return dd->message(QString::fromStdString(t), IconeMessage::Question, BoutonsMessage::OuiNon,
                           QString::fromStdString(titre)) == ReponseMessage::Oui;
    };
    r.ouiNonAnnuler = [dd](const std::string& t, const std::string& titre) {
        const ReponseMessage m = dd->message(QString::fromStdString(t), IconeMessage::Question,
                                             BoutonsMessage::OuiNonAnnuler, QString::fromStdString(titre));
        // Three-way answer: Oui gives 1, Non gives 0, and anything else, such as Annuler or
        // closing the box, gives -1.
        return m == ReponseMessage::Oui ? 1 : (m == ReponseMessage::Non ? 0 : -1);
    };
    r.erreur = [dd](const std::string& t) { dd->message(QString::fromStdString(t), IconeMessage::Erreur); };
    return r;
}

// Red is the low byte, green the next and blue the third; the top byte is ignored. Example:
// 3*65536 + 2*256 + 1 gives red 1, green 2, blue 3.
QColor CouleurQt(std::int32_t rgb) { return QColor(rgb & 255, (rgb >> 8) & 255, (rgb >> 16) & 255); }

std::int32_t CouleurRGBQt(const QColor& c) { return CouleurRGB(c.red(), c.green(), c.blue()); }

void DessinePixelVue(QPainter& p, const BoiteVue& b, const QColor& couleur) {
    if (b.point) {
        p.fillRect(QRectF(b.gauche, b.haut, 1.0, 1.0), couleur);
        return;
    }
    // The +1 makes the box include its right and bottom edges: gauche 4 and droite 7 fill a box
    // 4.0 wide.
    p.fillRect(QRectF(b.gauche, b.haut, b.droite - b.gauche + 1.0, b.bas - b.haut + 1.0), couleur);
}

void DessineLoupe(QPainter& p, int cote, const ImageStore& image, std::int32_t x, std::int32_t y, std::int32_t c) {
    // The magnifier shows n = 2c+1 cells across, each k = cote/n wide. Example: cote 210 and c 3
    // give 7 cells of 30 pixels, with the centre cell at (90, 90).
    const double n = 2.0 * c + 1.0;
    const double k = cote / n;
    const Detail d = AfficheDetail(image, x, y, c, [&](std::int32_t i, std::int32_t j, std::int32_t col) {
        p.fillRect(QRectF(i * k, j * k, k, k), CouleurQt(col));
    });
    const QColor inverse = CouleurQt(d.inverse);
    p.setPen(inverse);
    p.setBrush(Qt::NoBrush);
    // Cell c in both directions is the centre, so the outline surrounds (x, y).
    p.drawRect(QRectF(c * k, c * k, k, k));
    // The text starts at the centre cell's bottom-right corner; adding the ascent puts the top of
    // the letters there rather than the baseline.
    p.drawText(QPointF((c + 1) * k, (c + 1) * k + QFontMetricsF(p.font()).ascent()),
               QString::fromStdString(d.etiquette));
}

void DessineBarreEchelle(QPainter& p, const BarreEchelle& b, const QColor& fond) {
    if (!b.dessine) return;
    // The complement is taken per channel. Example: a background of (200, 100, 0) gives an outline
    // and text of (55, 155, 255).
    const QColor inverse(255 - fond.red(), 255 - fond.green(), 255 - fond.blue());
    const QRectF boite(b.x0, b.haut, b.x1 - b.x0, b.bas - b.haut);
    p.fillRect(boite, fond);
    p.setPen(inverse);
    p.setBrush(Qt::NoBrush);
    p.drawRect(boite);
    p.drawText(QPointF(b.gaucheEtiquette, b.haut + QFontMetricsF(p.font()).ascent()),
               QString::fromStdString(b.etiquette));
}
