/*
 * Implements the shapes, lines, persistent picture boxes and choice lists declared in the header,
 * plus event filters that change how buttons and labels paint. Forme and Trait let the mouse
 * through and paint only from their own state. BoiteImage keeps a QImage that follows the widget's
 * size on demand and keeps what was drawn in it. The free functions install the filters on single
 * widgets and keep each widget's state in dynamic properties. Most filters are one shared instance
 * parented to the application object and made on first use, so a QApplication must exist first.
 * InstalleGardienEcran adds the one application-wide filter.
 */
#include "platform/Controles.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <QCheckBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QStylePainter>
#include <QWindow>
#include <QPainter>

#include <algorithm>

Forme::Forme(Genre genre, QWidget* parent) : QWidget(parent), genre_(genre) {
    // Mouse events pass through the shape, so clicks reach the controls under it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Forme::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The rectangle is one pixel smaller on the right and bottom so that a one-pixel outline stays
    // inside the widget.
    QRect r = rect().adjusted(0, 0, -1, -1);
    QRectF dessin = r;
    // A circle uses the largest square centred in the box. For a 100×60 widget, r is 99×59, so d =
    // 59 and the square starts at x = 20. An oval uses the whole rectangle.
    if (genre_ == Genre::Cercle) {
        int d = std::min(r.width(), r.height());
        dessin = QRectF(r.x() + (r.width() - d) / 2.0, r.y() + (r.height() - d) / 2.0, d, d);
    }
    // The opaque background is painted first, under the fill and the border. A rectangle fills the
    // full widget; other kinds fill the same ellipse that is outlined below.
    if (opaque_) {
        if (genre_ == Genre::Rectangle) p.fillRect(rect(), fond_);
        else {
            p.setPen(Qt::NoPen);
            p.setBrush(fond_);
            p.setRenderHint(QPainter::Antialiasing);
            p.drawEllipse(dessin);
        }
    }
    // The border and the fill are drawn in one call. With no border and a transparent fill, only
    // the background (if opaque) shows.
    p.setPen(avecBord_ ? QPen(bord_) : QPen(Qt::NoPen));
    p.setBrush(plein_ ? QBrush(remplissage_) : QBrush(Qt::NoBrush));
    if (genre_ == Genre::Rectangle) p.drawRect(r);
    else {
        p.setRenderHint(QPainter::Antialiasing);
        p.drawEllipse(dessin);
    }
}

Trait::Trait(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);  // nothing drawn until its ends are given
}

void Trait::placeTwips(int x1, int y1, int x2, int y2) {
    place(QPoint(Twips(x1), Twips(y1)), QPoint(Twips(x2), Twips(y2)));
}

void Trait::place(QPoint a, QPoint b) {
    a_ = a;
    b_ = b;
    // The widget is the bounding box of the two ends, grown by half the pen width plus one, so a
    // thick pen is not clipped (width 5 gives m = 3). normalized() accepts the ends in any order.
    int m = largeur_ / 2 + 1;
    QRect r = QRect(a, b).normalized().adjusted(-m, -m, m, m);
    setGeometry(r);
    update();
}

void Trait::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(QPen(couleur_, largeur_));
    // The ends are kept in the parent's coordinates; subtracting the widget's position maps them
    // into its own.
    p.drawLine(a_ - pos(), b_ - pos());
}

BoiteImage::BoiteImage(QWidget* parent) : QWidget(parent) {}

QImage& BoiteImage::image() {
    // The buffer is rebuilt whenever the widget size differs. The new buffer has at least 1×1
    // pixels and is filled with the background, and the old drawing is copied at the top left.
    // Shrinking crops the drawing; growing shows background in the new area.
    if (image_.size() != size()) {
        QImage nouvelle(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
        nouvelle.fill(fond_);
        QPainter p(&nouvelle);
        if (!image_.isNull()) p.drawImage(0, 0, image_);
        p.end();
        image_ = nouvelle;
    }
    return image_;
}

void BoiteImage::efface() {
    // image() is called first so that the fill covers a buffer of the current size.
    image();
    image_.fill(fond_);
    update();
}

void BoiteImage::setCouleurFond(const QColor& c) {
    fond_ = c;
    efface();
}

void BoiteImage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, image());
}

// The buffer is resized at once, so drawing done before the next paint goes into a buffer of the
// new size.
void BoiteImage::resizeEvent(QResizeEvent*) { image(); }

ListeChoix::ListeChoix(QWidget* parent) : QComboBox(parent) {
    // activated fires only on a user's choice; it is forwarded as clic, so code and users share
    // one signal.
    connect(this, &QComboBox::activated, this, [this](int) { emit clic(); });
}

// clic is emitted directly because setCurrentIndex emits no activated, even when the index
// changes.
void ListeChoix::choisir(int index) {
    setCurrentIndex(index);
    emit clic();
}

namespace {

class Enveloppe : public QObject {
public:
    using QObject::QObject;
    // Replaces the button's own paint (returning true) with a bevel or indicator drawn by the
    // style and a word-wrapped caption. Mnemonic markers are stripped: "&&" is parked as QChar(1),
    // single "&" removed, then restored, so "Save && &Quit" shows "Save & Quit".
    bool eventFilter(QObject* objet, QEvent* e) override {
        if (e->type() != QEvent::Paint) return false;
        auto* b = qobject_cast<QAbstractButton*>(objet);
        if (!b || b->text().isEmpty()) return false;
        QString texte = b->text();
        texte.replace("&&", QString(QChar(1)));
        texte.remove('&');
        texte.replace(QChar(1), "&");
        const QFontMetrics fm(b->font());
        QStylePainter p(b);
        QStyleOptionButton o;
        o.initFrom(b);
        // The text and icon are cleared so that the style draws only the bevel; the caption comes
        // after, wrapped.
        o.text.clear();
        o.icon = QIcon();
        o.state |= b->isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
        if (b->isCheckable()) o.state |= b->isChecked() ? QStyle::State_On : QStyle::State_Off;
        QRect zone;
        const int aligne = Qt::TextWordWrap | Qt::AlignVCenter;
        int horizontal = Qt::AlignHCenter;
        if (qobject_cast<QPushButton*>(b)) {
            auto* pb = static_cast<QPushButton*>(b);
            if (pb->isFlat()) o.features |= QStyleOptionButton::Flat;
            p.drawControl(QStyle::CE_PushButtonBevel, o);
            zone = b->rect().adjusted(2, 2, -2, -2);
        } else {
            const bool radio = qobject_cast<QRadioButton*>(b) != nullptr;
            const QRect ind = b->style()->subElementRect(
                radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &o, b);
            QStyleOptionButton oi = o;
            oi.rect = ind;
            p.drawPrimitive(radio ? QStyle::PE_IndicatorRadioButton : QStyle::PE_IndicatorCheckBox, oi);
            zone = b->style()->subElementRect(radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &o, b);
            horizontal = b->layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft;
        }
        p.setPen(b->palette().color(b->isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        p.drawText(zone, aligne | horizontal, texte);
        return true;
    }
};

class Elision : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* objet, QEvent* e) override {
        auto* l = qobject_cast<QLabel*>(objet);
        // Text that fits inside the margins (one extra pixel on each side) is left to QLabel.
        // Otherwise the frame is drawn here through the style, since returning true skips the
        // label's paint, and ElideLeft keeps the end of the text.
        if (!l || e->type() != QEvent::Paint) return false;
        const QRect zone = l->contentsRect().adjusted(l->margin() + 1, l->margin(), -l->margin() - 1, -l->margin());
        const QFontMetrics fm(l->font());
        if (fm.horizontalAdvance(l->text()) <= zone.width()) return false;
        QPainter p(l);
        QStyleOptionFrame o;
        o.initFrom(l);
        o.rect = l->rect();
        o.lineWidth = l->lineWidth();
        o.midLineWidth = l->midLineWidth();
        o.frameShape = QFrame::Shape(l->frameShape());
        o.state |= l->frameShadow() == QFrame::Sunken ? QStyle::State_Sunken : QStyle::State_Raised;
        if (l->frameShape() != QFrame::NoFrame) l->style()->drawControl(QStyle::CE_ShapedFrame, &o, &p, l);
        p.setPen(l->palette().color(QPalette::WindowText));
        p.drawText(zone, Qt::AlignLeft | Qt::AlignTop, fm.elidedText(l->text(), Qt::ElideLeft, zone.width()));
        // The tool tip is set only when it is empty or still the one set here (kept in
        // "bulleElision"). A tip set elsewhere is kept, and one set here follows text changes.
        if (l->toolTip().isEmpty() || l->property("bulleElision").toString() == l->toolTip()) {
            l->setToolTip(l->text());
            l->setProperty("bulleElision", l->text());
        }
        return true;
    }
};

// Fits a value label to its text (ValeurEntiere), once for each text and
// design: the place and face it was given are its design, unless someone
// else placed or dressed it since the last fit.
void AjusteValeur(QLabel* l) {
    // valeurPosee and valeurPolicePosee hold the geometry and font left by the last fit. If they
    // differ now, or no fit has run yet, the current place or face becomes the design
    // (valeurPlace, valeurPolice).
    const QVariant posee = l->property("valeurPosee");
    const bool placee = !posee.isValid() || posee.toRect() != l->geometry();
    const bool habillee = !posee.isValid() || l->property("valeurPolicePosee").value<QFont>() != l->font();
    if (placee) l->setProperty("valeurPlace", l->geometry());
    // A face the label inherits stays inherited when it comes back.
    if (habillee) l->setProperty("valeurPolice", l->testAttribute(Qt::WA_SetFont) ? l->font() : QFont());
    // Nothing changed since the last fit, so the paint goes ahead as is.
    if (!placee && !habillee && l->property("valeurTexte").toString() == l->text()) return;
    const QRect place = l->property("valeurPlace").toRect();
    // The design place and face come back before EtendValeur, so each fit starts from the design
    // and not from the last enlarged state.
    if (l->geometry() != place) l->setGeometry(place);
    const QFont police = l->property("valeurPolice").value<QFont>();
    // The font is also reset when "set explicitly" disagrees with whether the stored face has
    // explicit attributes, which happens when an inherited face comes back.
    if (l->font() != police || l->testAttribute(Qt::WA_SetFont) != (police.resolveMask() != 0)) l->setFont(police);
    EtendValeur(l, true);
    // The result is recorded so that the next paint does not take this fit for someone else's
    // change.
    l->setProperty("valeurPosee", l->geometry());
    l->setProperty("valeurPolicePosee", l->font());
    l->setProperty("valeurTexte", l->text());
}

class Entiere : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* objet, QEvent* e) override {
        if (e->type() == QEvent::Paint)
            if (auto* l = qobject_cast<QLabel*>(objet)) AjusteValeur(l);
        return false;
    }
};

class Mots : public QObject {
public:
    Mots(QObject* parent, const QList<QWidget*>& controles) : QObject(parent) {
        // QPointer turns a deleted control into null, and the paint then skips it.
        for (QWidget* c : controles) controles_ << c;
    }
    bool eventFilter(QObject* objet, QEvent* e) override {
        auto* l = qobject_cast<QLabel*>(objet);
        if (!l || e->type() != QEvent::Paint) return false;
        // Blank runs separate words. Word i ends 2 pixels left of control i, in the label's
        // coordinates (the label's x is subtracted). A control at x 200, the label at 50 and a
        // 40-pixel word give gauche = 108. A word never starts before the end of the previous one
        // plus a blank; words beyond the controls follow on.
        const QStringList mots = l->text().split(' ', Qt::SkipEmptyParts);
        const QFontMetrics fm(l->font());
        QPainter p(l);
        p.setPen(l->palette().color(QPalette::WindowText));
        int x = l->contentsRect().left();
        for (int i = 0; i < mots.size(); ++i) {
            const int largeur = fm.horizontalAdvance(mots[i]);
            int gauche = x;
            if (i < controles_.size() && controles_[i]) gauche = controles_[i]->x() - l->x() - 2 - largeur;
            gauche = std::max(gauche, x);
            p.drawText(QRect(gauche, l->contentsRect().top(), largeur + 1, l->contentsRect().height()),
                       Qt::AlignLeft | Qt::AlignTop, mots[i]);
            x = gauche + largeur + fm.horizontalAdvance(' ');
        }
        return true;
    }

private:
    QList<QPointer<QWidget>> controles_;
};

class Gardien : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* objet, QEvent* e) override {
        // The window of the control a user clicks or types into: the window
        // whose command runs next.
        if ((e->type() == QEvent::MouseButtonPress || e->type() == QEvent::KeyPress) && objet->isWidgetType())
            NoteCommande(static_cast<QWidget*>(objet)->window());
        // When a window, dialog or tool window shows, each push, check or option button without an
        // icon goes through RetourLigneSiHaut. Its property guard keeps a repeated show from
        // adding the filter again. Returning false leaves every event to its receiver.
        if (e->type() == QEvent::Show && objet->isWidgetType()) {
            auto* w = static_cast<QWidget*>(objet);
            const Qt::WindowType genre = w->windowType();
            if (genre == Qt::Window || genre == Qt::Dialog || genre == Qt::Tool)
                for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
                    if (b->icon().isNull() && (qobject_cast<QPushButton*>(b) || qobject_cast<QCheckBox*>(b) ||
                                               qobject_cast<QRadioButton*>(b)))
                        RetourLigneSiHaut(b);
        }
        return false;
    }
};

}  // namespace

// The font size comes down 0.25 point at a time, to no less than 4 points, until one line fits the
// widget's height. For a word-wrapped plain-text label, the whole wrapped text must also fit
// inside the widget's width. The height of 100000 only lets the measurement be unbounded.
void PoliceDessin(QWidget* w, const QString& famille, double taille, bool gras, bool italique) {
    QFont f(famille);
    f.setPointSizeF(PointsMisEnPage(taille));
    f.setBold(gras);
    f.setItalic(italique);
    auto tient = [w](const QFont& police) {
        const QFontMetrics m(police);
        if (m.height() > w->height()) return false;
        auto* e = qobject_cast<QLabel*>(w);
        if (!e || !e->wordWrap() || e->text().isEmpty() || e->textFormat() == Qt::RichText) return true;
        return m.boundingRect(QRect(0, 0, w->width(), 100000), Qt::TextWordWrap, e->text()).height() <= w->height();
    };
    while (f.pointSizeF() > 4.0 && !tient(f)) f.setPointSizeF(f.pointSizeF() - 0.25);
    w->setFont(f);
}

void RetourLigneSiHaut(QAbstractButton* bouton) {
    if (!bouton) return;
    const QFontMetrics fm(bouton->font());
    // Only buttons at least two lines high wrap.
    if (bouton->height() < fm.height() * 2) return;
    // The property makes the install happen once for each button.
    if (bouton->property("retourLigne").toBool()) return;
    bouton->setProperty("retourLigne", true);
    static Enveloppe* filtre = new Enveloppe(QCoreApplication::instance());
    bouton->installEventFilter(filtre);
}

void EliseAGauche(QLabel* etiquette) {
    if (!etiquette) return;
    etiquette->setProperty("elision", true);
    static Elision* filtre = new Elision(QCoreApplication::instance());
    etiquette->installEventFilter(filtre);
}

// marge adds the frame (widget width less contents width), both margins and 2 pixels to the widest
// line.
void EtendValeur(QLabel* l, bool enHauteur) {
    const QString t = l->text();
    const QStringList lignes = t.split('\n');
    const int marge = l->width() - l->contentsRect().width() + 2 * l->margin() + 2;
    // The widest line in a face, with the label's frame and margins.
    auto largeur = [&](const QFont& police) {
        const QFontMetrics m(police);
        int large = 0;
        for (const QString& ligne : lignes) large = std::max(large, m.horizontalAdvance(ligne));
        return large + marge;
    };
    const int besoin = largeur(l->font());
    if (t.isEmpty() || besoin <= l->width()) return;
    const QRect place = l->geometry();
    QWidget* p = l->parentWidget();
    // Without a parent, the limit is the label's own right edge, so it cannot grow.
    int limite = p ? p->width() - Twips(45) : place.right() + 1;
    if (p)
        for (QObject* o : p->children()) {
            auto* s = qobject_cast<QWidget*>(o);
            if (!s || s == l || s->isWindow() || s->isHidden()) continue;
            if (auto* e = qobject_cast<QLabel*>(s); e && e->text().trimmed().isEmpty()) continue;
            const QRect g = s->geometry();
            if (g.bottom() < place.top() || g.top() > place.bottom() || g.left() <= place.right()) continue;
            limite = std::min(limite, g.left() - 2);
        }
    // The label never gets narrower. For a label at x 100, width 60, needing 120, with a sibling
    // at 200: limite = 198 and the width becomes max(60, min(120, 98)) = 98.
    l->resize(std::max(place.width(), std::min(besoin, limite - place.left())), place.height());
    auto tient = [&](const QFont& essai) {
        return largeur(essai) <= l->width() &&
               (!enHauteur || QFontMetrics(essai).height() * int(lignes.size()) <= l->contentsRect().height() + 2);
    };
    QFont f = l->font();
    if (tient(f)) return;
    while (!tient(f) && f.pointSizeF() > 1.0) f.setPointSizeF(std::max(1.0, f.pointSizeF() - 0.25));
    l->setFont(f);
}

void ValeurEntiere(QLabel* etiquette) {
    if (!etiquette) return;
    static Entiere* filtre = new Entiere(QCoreApplication::instance());
    etiquette->installEventFilter(filtre);
    // The first fit runs at once, so the label is right before its first paint.
    AjusteValeur(etiquette);
}

void MotsDevant(QLabel* etiquette, const QList<QWidget*>& controles) {
    if (!etiquette) return;
    // Each label gets its own filter, parented to it, so the filter goes with the label.
    etiquette->installEventFilter(new Mots(etiquette, controles));
}

void InstalleGardienEcran() {
    static Gardien* gardien = nullptr;
    // With no application yet, nothing is installed and a later call can still install it. The
    // static pointer keeps it to one install.
    if (gardien || !QCoreApplication::instance()) return;
    // The placement of the windows as they are shown, and on the window
    // system's reports (see SuitPlacement), after this guard's own work on
    // a showing (an application's filter installed last runs first).
    SuitPlacement();
    gardien = new Gardien(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(gardien);
}
