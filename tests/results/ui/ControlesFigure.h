// Shared checks of the layout tests of the windows whose controls stand over
// the figure they draw (the rose and the tensor windows): the controls a
// window shows, each inside it and over no other, and ink under none of them.
#pragma once
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QList>
#include <QPair>
#include <QPoint>
#include <QRegion>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "platform/Plateforme.h"
#include "results/ui/FenetreFigure.h"

// The size a case of the layout tests gives the window: `pixels`, or, when
// valid, `fraction` of the design size, its height `pixels`' if positive.
inline QSize TailleVoulue(QSize design, QSize pixels, QSizeF fraction) {
    if (!fraction.isValid()) return pixels;
    QSize voulue(qRound(design.width() * fraction.width()), qRound(design.height() * fraction.height()));
    if (pixels.height() > 0) voulue.setHeight(pixels.height());
    return voulue;
}

// The faults found at one size, each once, in the order found.
struct Fautes {
    QStringList liste;
    void ajoute(const QString& t) {
        if (!liste.contains(t)) liste << t;
    }
};

// The controls a window shows: its direct children visible in it.
inline QList<QWidget*> Montres(QWidget& f) {
    QList<QWidget*> l;
    for (QWidget* w : f.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isVisibleTo(&f)) l << w;
    return l;
}

// A control, its place and the size of its window, as a fault names it.
inline QString Decrit(const QWidget* w, const QWidget& f) {
    const QRect g = w->geometry();
    return QString("%1 at %2,%3 %4x%5 in %6x%7")
        .arg(w->objectName()).arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height()).arg(f.width()).arg(f.height());
}

// The control of `controles`, other than `sauf`, over the point p of the window.
inline QWidget* Sous(const QList<QWidget*>& controles, QPoint p, const QWidget* sauf = nullptr) {
    for (QWidget* w : controles)
        if (w != sauf && w->geometry().contains(p)) return w;
    return nullptr;
}

// Each control out of the window or over another one is a fault.
inline void ControlesPlaces(const QWidget& f, const QList<QWidget*>& controles, Fautes& fautes) {
    for (QWidget* w : controles) {
        if (!f.rect().contains(w->geometry())) fautes.ajoute(Decrit(w, f) + " out of the window");
        for (QWidget* autre : controles)
            if (w != autre && w->geometry().intersects(autre->geometry()))
                fautes.ajoute(Decrit(w, f) + " over " + Decrit(autre, f));
    }
}

// A read-out of the window rendered alone: its ink out of the window, or
// under a control of `controles` (the read-out aside), is a fault. Returns
// how many pixels it inked.
inline int EncreDeLecture(const QWidget& f, QLabel* lecture, const QList<QWidget*>& controles, Fautes& fautes) {
    QImage im(lecture->size(), QImage::Format_ARGB32);
    im.fill(Qt::transparent);
    lecture->render(&im, QPoint(), QRegion(), QWidget::DrawChildren);
    int encre = 0;
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x) {
            if (qAlpha(im.pixel(x, y)) == 0) continue;
            ++encre;
            const QPoint p = lecture->geometry().topLeft() + QPoint(x, y);
            if (!f.rect().contains(p)) fautes.ajoute(QString("\"%1\" drawn out of the window").arg(lecture->text()));
            if (QWidget* w = Sous(controles, p, lecture))
                fautes.ajoute(QString("\"%1\" drawn under ").arg(lecture->text()) + Decrit(w, f));
        }
    return encre;
}

// Every size from the smallest the window takes to a little over its design
// size, in steps of 13 by 7 pixels: the window takes it and shows `nombre`
// controls, each inside it and over no other. Returns the first fault, empty
// when there is none.
inline QString FauteDesTailles(QWidget& f, QSize design, int nombre) {
    const QSize minimum = f.minimumSize();
    for (int w = minimum.width(); w <= design.width() + 40; w += 13)
        for (int h = minimum.height(); h <= design.height() + 40; h += 7) {
            f.resize(w, h);
            if (f.size() != QSize(w, h))
                return QString("%1x%2 asked, %3x%4 taken").arg(w).arg(h).arg(f.width()).arg(f.height());
            const QList<QWidget*> montres = Montres(f);
            if (montres.size() != nombre)
                return QString("%1 controls shown in %2x%3, not %4").arg(montres.size()).arg(w).arg(h).arg(nombre);
            Fautes fautes;
            ControlesPlaces(f, montres, fautes);
            if (!fautes.liste.isEmpty()) return fautes.liste.first();
        }
    return {};
}

// The ink of a figure's picture (anything not white) under each control of
// `controles` and in the scale bar's band, `bande` pixels at the bottom of
// the window (for a figure drawn without a bar): each control with some ink
// under it, and the band, is a fault. Returns the pixels found.
inline int EncreSousControles(const QWidget& f, const QImage& im, const QList<QWidget*>& controles, int bande,
                              Fautes& fautes) {
    int encre = 0;
    for (int y = 0; y < std::min(im.height(), f.height()); ++y)
        for (int x = 0; x < std::min(im.width(), f.width()); ++x) {
            if (im.pixel(x, y) == qRgb(255, 255, 255)) continue;
            if (y >= f.height() - bande) {
                ++encre;
                fautes.ajoute(QString("figure drawn in the scale bar's band in %1x%2").arg(f.width()).arg(f.height()));
            } else if (QWidget* w = Sous(controles, QPoint(x, y))) {
                ++encre;
                fautes.ajoute("figure drawn under " + Decrit(w, f));
            }
        }
    return encre;
}

// A window drawn at another size, resized to `taille`, then with its hidden
// group shown, shows what a window drawn at that size shows: `dessins`, the
// pictures drawn there with the group hidden, then shown.
template <typename Fenetre>
void RedessineeALaTaille(Fenetre& f, QSize taille, const QImage (&dessins)[2], const QString& cas, Fautes& fautes) {
    f.resize(taille);
    if (f.size() != taille) {
        fautes.ajoute(QString("resized to %1x%2 instead of %3x%4")
                          .arg(f.width()).arg(f.height()).arg(taille.width()).arg(taille.height()) + cas);
        return;
    }
    if (f.Image() != dessins[0]) fautes.ajoute("not drawn again at the new size" + cas);
    f.BasculeGroupeCache();
    if (f.Image() != dessins[1]) fautes.ajoute("not drawn again for the hidden group shown" + cas);
}

// Every fault found, printed, and the first one named in the failure.
inline void AucuneFaute(const Fautes& fautes) {
    for (const QString& t : fautes.liste) qWarning("%s", qPrintable(t));
    QVERIFY2(fautes.liste.isEmpty(),
             qPrintable(QString("%1 faults, first: %2").arg(fautes.liste.size()).arg(fautes.liste.value(0))));
}

// The sizes the figure tests give both windows (their design size is the
// same): the smallest each takes, sizes a user may choose from there up, the
// design size, in both languages, at the layout factor of the application's
// font (0), at 1 (the design face's) and at 2 (about what a font 1.5 times
// the test platform's own gives). A side of 1 is the smallest the window
// takes that way; an invalid size is the window's design size at that layout.
inline void TaillesDesFigures(int largeurDessin, int hauteurDessin) {
    QTest::addColumn<QSize>("taille");
    QTest::addColumn<bool>("anglais");
    QTest::addColumn<double>("facteur");
    QTest::newRow("smallest") << QSize(1, 1) << false << 0.0;
    QTest::newRow("smallest, in English") << QSize(1, 1) << true << 0.0;
    QTest::newRow("smallest width, 300 high") << QSize(1, 300) << false << 0.0;
    QTest::newRow("smallest height, 480 wide") << QSize(480, 1) << true << 0.0;
    QTest::newRow("520x420") << QSize(520, 420) << false << 0.0;
    QTest::newRow("603x292") << QSize(603, 292) << false << 0.0;
    QTest::newRow("design size") << QSize(largeurDessin, hauteurDessin) << false << 0.0;
    QTest::newRow("wide") << QSize(1400, 500) << false << 0.0;
    QTest::newRow("narrow and tall") << QSize(200, 900) << true << 0.0;
    QTest::newRow("smallest, layout factor 1") << QSize(1, 1) << false << 1.0;
    QTest::newRow("smallest width, layout factor 1") << QSize(1, 300) << true << 1.0;
    QTest::newRow("smallest, layout factor 2") << QSize(1, 1) << false << 2.0;
    QTest::newRow("smallest width, layout factor 2") << QSize(1, 400) << true << 2.0;
    QTest::newRow("design size, layout factor 2") << QSize() << false << 2.0;
}

// The layout factor `facteur` in force for one test (0: the application
// font's), the application font's after it.
struct FacteurEnPlace {
    explicit FacteurEnPlace(double facteur) { ForceFacteurMiseEnPage(facteur); }
    ~FacteurEnPlace() { ForceFacteurMiseEnPage(0); }
};

// The smallest rose a user reads: 60 pixels from its centre to its longest
// point. Along an outline of that radius a pixel is less than a degree
// (180 / pi = 57.3 pixels a radian), so every whole degree the read-out under
// the mouse gives can be pointed at on the rose, and its axes, two lines a
// few degrees apart, stand apart by a few pixels at its rim.
constexpr int RayonLisible = 60;

// The ink of the rose (`estRose`, its colours) reaches at least the readable
// radius on both sides of its centre: the diagonal of its bounding box, no
// shorter than the rose's longest chord through the centre, is at least twice
// that radius (a pixel less each side for the rounding of the points).
template <typename Test>
void RoseLisible(const QWidget& f, const QImage& im, Test estRose, const QString& cas, Fautes& fautes) {
    int x0 = im.width(), y0 = im.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < std::min(im.height(), f.height()); ++y)
        for (int x = 0; x < std::min(im.width(), f.width()); ++x)
            if (estRose(im.pixel(x, y))) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    const double diagonale = x1 < 0 ? 0.0 : std::hypot(x1 - x0, y1 - y0);
    if (diagonale < 2 * RayonLisible - 2)
        fautes.ajoute(QString("rose %1 pixels across in %2x%3, fewer than %4")
                          .arg(qRound(diagonale)).arg(f.width()).arg(f.height()).arg(2 * RayonLisible - 2) + cas);
}

// The texts the figure wrote (`textes`, each its rectangle and its text):
// none meets a control of `controles`, and no ink of the figure (`estFigure`)
// lies inside one.
template <typename Test>
void TextesLibres(const QWidget& f, const QImage& im, const QList<QPair<QRect, QString>>& textes,
                  const QList<QWidget*>& controles, Test estFigure, const QString& cas, Fautes& fautes) {
    for (const auto& [r, t] : textes) {
        for (QWidget* w : controles)
            if (w->geometry().intersects(r))
                fautes.ajoute(QString("\"%1\" under ").arg(t) + Decrit(w, f) + cas);
        const QRect dedans = r & QRect(0, 0, std::min(im.width(), f.width()), std::min(im.height(), f.height()));
        int encre = 0;
        for (int y = dedans.top(); y <= dedans.bottom(); ++y)
            for (int x = dedans.left(); x <= dedans.right(); ++x) encre += estFigure(im.pixel(x, y));
        if (encre > 0)
            fautes.ajoute(QString("figure drawn across \"%1\" (%2 pixels) in %3x%4").arg(t).arg(encre)
                              .arg(f.width()).arg(f.height()) + cas);
    }
}

// The rectangle of a text the figure writes in its face (9 points) with its
// top left corner at (x, y).
inline QRect RectTexte(double x, double y, const QString& texte) {
    QFont police(QStringLiteral("Sans Serif"));
    police.setPointSizeF(9);
    const QImage modele(1, 1, QImage::Format_RGB32);
    const QFontMetrics m(police, &modele);
    return QRect(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)), m.horizontalAdvance(texte) + 1,
                 m.height() + 1);
}

// The side of the largest square in the client area's width above `bas`
// that meets none of `obstacles`. A largest square, pushed left and then up
// as far as it goes, has its left side on the window's edge or just right of
// an obstacle, and its top likewise: only those corners are tried.
inline int CotePlusGrandCarre(int largeur, int bas, const QList<QRect>& obstacles) {
    QList<int> xs{0}, ys{0};
    for (const QRect& r : obstacles) {
        xs << r.right() + 1;
        ys << r.bottom() + 1;
    }
    int meilleur = 0;
    for (int x : xs)
        for (int y : ys) {
            if (x < 0 || y < 0 || x >= largeur || y >= bas) continue;
            int cote = std::min(largeur - x, bas - y);
            for (const QRect& r : obstacles)
                if (r.right() >= x && r.bottom() >= y) cote = std::min(cote, std::max(r.left() - x, r.top() - y));
            meilleur = std::max(meilleur, cote);
        }
    return meilleur;
}

// Whether a client area of `taille` holds a window's controls laid out as
// `modele` with the figure's texts as long as they can be (`textes`, at its
// top left): every control 4 pixels inside the window, at least 2 from any
// other and from the texts, none but the read-outs in the scale bar's band,
// the texts out of the band; and a square room, clear of all of them by the
// ink of the widest line and above the band, where the figure gives its rose
// the readable radius (three quarters of the room's half-side).
inline bool ToutTient(QSize taille, const figure::ModeleDisposition& modele, const QList<QRect>& textes) {
    const int bande = figure::BandeEchelle();
    const figure::Disposition d = figure::Dispose(taille, modele, bande, 0, {textes.begin(), textes.end()});
    QList<QRect> controles(d.boutons.begin(), d.boutons.end());
    controles << d.lectureX << d.lectureY;
    if (d.caseBas.isValid()) controles << d.caseBas;
    const QRect dedans = QRect(QPoint(), taille).adjusted(4, 4, -4, -4);
    const QRect dansLaBande(0, taille.height() - bande, taille.width(), bande);
    for (qsizetype i = 0; i < controles.size(); ++i) {
        const QRect c = controles[i];
        if (!dedans.contains(c)) return false;
        if (c != d.lectureX && c != d.lectureY && c.intersects(dansLaBande)) return false;
        for (qsizetype j = i + 1; j < controles.size(); ++j)
            if (c.adjusted(-1, -1, 1, 1).intersects(controles[j].adjusted(-1, -1, 1, 1))) return false;
        for (const QRect& t : textes)
            if (c.adjusted(-1, -1, 1, 1).intersects(t.adjusted(-1, -1, 1, 1))) return false;
    }
    for (const QRect& t : textes)
        if (t.intersects(dansLaBande)) return false;
    const int encre = (figure::EpaisseurLaPlusForte + 1) / 2 + 1;
    QList<QRect> obstacles;
    for (const QRect& r : controles + textes) obstacles << r.adjusted(-encre, -encre, encre, encre);
    const int cote = static_cast<int>(std::ceil(2 * RayonLisible / 0.75));
    return CotePlusGrandCarre(taille.width(), taille.height() - bande - encre, obstacles) >= cote;
}

// The smallest size a window takes is no larger than it needs: everything
// fits there (`tient`), not a pixel narrower nor a pixel lower, and, with
// `aire`, in no size of a smaller area. Returns the first fault, empty when
// there is none.
template <typename Tient>
QString TailleMinimaleJuste(QSize minimum, Tient tient, bool aire) {
    const auto nom = [](QSize s) { return QString("%1x%2").arg(s.width()).arg(s.height()); };
    if (!tient(minimum)) return "not everything fits in the smallest size, " + nom(minimum);
    for (QSize moins : {minimum - QSize(1, 0), minimum - QSize(0, 1)})
        if (tient(moins)) return QString("everything fits in %1, smaller than the smallest size %2")
                                     .arg(nom(moins), nom(minimum));
    if (!aire) return {};
    // Each width up to the one whose readable room alone gives that area, at
    // the largest height of a smaller area.
    const long long plafond = static_cast<long long>(minimum.width()) * minimum.height();
    for (int w = 1; w * static_cast<long long>(2 * RayonLisible) < plafond; ++w) {
        const QSize s(w, static_cast<int>((plafond - 1) / w));
        if (tient(s)) return QString("everything fits in %1, of a smaller area than the smallest size %2")
                                 .arg(nom(s), nom(minimum));
    }
    return {};
}
