// Every window of the program, in French and in English, on a 1920 x 1080 and
// a 1366 x 768 screen and with a font half as large again: no caption clipped
// (labels, buttons, check and option boxes with their indicator, group titles,
// tabs), no control a user can click covered by a visible sibling, every
// window on the screen, no window hiding the controls of the one that opened
// it. Each configuration runs in a child process of its own (the screen is
// chosen before the application starts); QUARVANE_IMAGES_FENETRES=<folder>
// also writes a picture of every window there.
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

#include <set>

#include "Essai.h"
#include "Exemples.h"
#include "image/TiffFabrique.h"
#include "platform/Plateforme.h"
#include "results/ui/Impression.h"
#include "results/ui/InstalleResultats.h"
#include "results/ui/InstalleTenseur.h"
#include "results/ui/frmFourier.h"
#include "results/ui/frmInterceptsOPF.h"
#include "results/ui/frmInterceptsOPFi.h"
#include "sizes/ui/FenetresCSD.h"
#include "sizes/ui/ModuleCSD.h"

static const bool environnement = essai::PrepareEnvironnement("mise_en_page");

namespace {
using essai::CadreVu;

// Controls laid over one another on purpose.
// - frmSPO: the black strip Shape6 and the lamps lie under the tab control's
//   edge; the cover Frame9 hides the grey-mode group until its key chord.
// - rose and tensor windows: the cursor read-outs Xo / Yo are drawn over the
//   figure; the button group lies over the figure's right margin.
// - frmFourier: the buttons and read-out inside the diagram lie on it.
bool Voulu(const QString& fenetre, const QString& dessous, const QString& dessus) {
    static const std::set<std::pair<QString, QString>> paires = {
        {"frmSPO", "Frame3"},  // the cover of the gradient group
    };
    // Stacked pairs (control under, control over): the grey level box and the phase list share a place (one
    // shows, by the mode); option 3 of the grid options lies over option 2;
    // the colour swatch of the painting tools touches the "Paint" option.
    static const std::set<std::pair<QString, QString>> empiles = {
        {"txtGrisExclu", "Combo4"}, {"OptTrame(2)", "OptTrame(3)"}, {"Option2(0)", "Shape8"},
        // the unit box lies over the blank left part of the scale-bar option,
        // whose caption and box are at its right
        {"Option2(3)", "unité"},
        // the strip behind the cellule-grid boxes: its words "X/" and "Y/"
        // are drawn in the gaps before the boxes
        {"Label5", "ComboCFX"}, {"Label5", "ComboCFY"}};
    return paires.count({fenetre, dessus}) > 0 || empiles.count({dessous, dessus}) > 0;
}

QString Nom(const QWidget* w) {
    QString n = w->objectName();
    if (n.isEmpty()) n = QString::fromLatin1(w->metaObject()->className());
    return n;
}

QString Chemin(const QWidget* w, const QWidget* fenetre) {
    QStringList l;
    for (const QWidget* p = w; p && p != fenetre; p = p->parentWidget())
        if (!p->objectName().isEmpty() && !p->objectName().startsWith("qt_")) l.prepend(p->objectName());
    return l.join('/');
}

QString SansEsperluette(QString t) {
    t.replace("&&", "\x01");
    t.remove('&');
    t.replace("\x01", "&");
    return t;
}

// A caption a user reads: a label showing text.
bool Legende(const QWidget* w) {
    auto* l = qobject_cast<const QLabel*>(w);
    return l && !l->text().trimmed().isEmpty();
}

bool Interactif(const QWidget* w) {
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSlider*>(w) ||
           qobject_cast<const QTabBar*>(w) || qobject_cast<const QAbstractItemView*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w);
}

// Visible inside its window (itself and every ancestor up to the window).
bool Visible(const QWidget* w, const QWidget* fenetre) {
    for (const QWidget* p = w; p && p != fenetre; p = p->parentWidget())
        if (p->isHidden()) return false;
    return true;
}

// What a caption needs beyond its own text rectangle, in the control.
QStringList Coupes(QWidget* fenetre) {
    QStringList fautes;
    for (QWidget* w : fenetre->findChildren<QWidget*>()) {
        if (!Visible(w, fenetre) || w->objectName().startsWith("qt_")) continue;
        if (w->parentWidget() && w->parentWidget()->inherits("QAbstractScrollArea")) continue;
        const QFontMetrics fm(w->font());
        QString faute;
        if (auto* l = qobject_cast<QLabel*>(w)) {
            const QString t = l->text();
            if (t.isEmpty() || l->textFormat() == Qt::RichText || Qt::mightBeRichText(t)) continue;
            if (l->property("elision").toBool()) continue;  // shows the end of a path, the whole in its tip
            const QRect c = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
            if (l->wordWrap()) {
                QRect b = fm.boundingRect(QRect(0, 0, c.width(), 100000), Qt::TextWordWrap | int(l->alignment()), t);
                // A word longer than the line is cut, not wrapped.
                int mot = 0;
                for (const QString& m : t.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts))
                    mot = std::max(mot, fm.horizontalAdvance(m));
                if (b.height() > c.height() || mot > c.width())
                    faute = QString("label %1x%2 needs %3x%4").arg(c.width()).arg(c.height()).arg(mot).arg(b.height());
            } else {
                int largeur = 0;
                for (const QString& ligne : t.split('\n')) largeur = std::max(largeur, fm.horizontalAdvance(ligne));
                const int hauteur = fm.height() * int(t.split('\n').size());
                if (largeur > c.width() || hauteur > c.height())
                    faute = QString("label %1x%2 needs %3x%4").arg(c.width()).arg(c.height()).arg(largeur).arg(hauteur);
            }
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            const QString t = SansEsperluette(b->text());
            if (t.isEmpty()) continue;
            const int largeur = fm.horizontalAdvance(t), hauteur = fm.height();
            QRect c;
            if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b)) {
                QStyleOptionButton o;
                o.initFrom(b);
                o.text = b->text();
                o.rect = b->rect();
                const bool radio = qobject_cast<QRadioButton*>(b) != nullptr;
                c = b->style()->subElementRect(radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &o, b);
                const QRect ind = b->style()->subElementRect(
                    radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &o, b);
                if (!b->rect().contains(ind)) faute = "indicator outside the box";
                c.adjust(0, 0, -1, 0);
            } else if (qobject_cast<QPushButton*>(b)) {
                c = b->rect().adjusted(2, 2, -2, -2);
            } else {
                continue;
            }
            if (b->property("retourLigne").toBool()) {
                // Wrapped on several lines: every word and every line fit.
                int mot = 0;
                for (const QString& m : t.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts))
                    mot = std::max(mot, fm.horizontalAdvance(m));
                const QRect r = fm.boundingRect(QRect(0, 0, c.width(), 100000), Qt::TextWordWrap, t);
                if (faute.isEmpty() && (mot > c.width() || r.height() > c.height() + 2))
                    faute = QString("wrapped text %1x%2 in %3x%4").arg(mot).arg(r.height()).arg(c.width()).arg(c.height());
            } else if (faute.isEmpty() && (largeur > c.width() || hauteur > c.height() + 2))
                faute = QString("button text %1x%2 in %3x%4").arg(largeur).arg(hauteur).arg(c.width()).arg(c.height());
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            const QString t = SansEsperluette(g->title());
            if (t.isEmpty()) continue;
            if (fm.horizontalAdvance(t) + 12 > g->width())
                faute = QString("group title %1 in %2").arg(fm.horizontalAdvance(t)).arg(g->width());
        } else if (auto* tb = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < tb->count(); ++i) {
                const QRect r = tb->tabRect(i);
                if (r.right() >= tb->width() || fm.horizontalAdvance(SansEsperluette(tb->tabText(i))) > r.width() - 4 ||
                    fm.height() > r.height())
                    faute += QString(" tab %1 \"%2\" in %3x%4").arg(i).arg(tb->tabText(i)).arg(r.width()).arg(r.height());
            }
        } else if (auto* t = qobject_cast<QTableWidget*>(w)) {
            // Numbers of a grid are never wrapped nor cut.
            for (int r = 0; r < std::min(t->rowCount(), 5); ++r)
                for (int k = 0; k < t->columnCount(); ++k)
                    if (QTableWidgetItem* it = t->item(r, k))
                        if (!it->text().isEmpty() &&
                            QFontMetrics(t->font()).horizontalAdvance(it->text()) + 4 > t->columnWidth(k))
                            faute += QString(" cell %1,%2 \"%3\"").arg(r).arg(k).arg(it->text());
        } else {
            continue;
        }
        // Inside its parent.
        if (faute.isEmpty() && w->parentWidget() && w->parentWidget() != fenetre->parentWidget() &&
            !w->isWindow() && !w->parentWidget()->rect().contains(w->geometry()) &&
            !qobject_cast<QTabBar*>(w))
            faute = QString("outside its parent %1").arg(Nom(w->parentWidget()));
        if (!faute.isEmpty())
            fautes << QString("%1 %2 \"%3\": %4")
                          .arg(Nom(fenetre), Chemin(w, fenetre),
                               qobject_cast<QLabel*>(w)               ? qobject_cast<QLabel*>(w)->text()
                               : qobject_cast<QAbstractButton*>(w) ? qobject_cast<QAbstractButton*>(w)->text()
                               : qobject_cast<QGroupBox*>(w)       ? qobject_cast<QGroupBox*>(w)->title()
                                                                   : QString(),
                               faute);
    }
    return fautes;
}

// Where a label shows its text (in its own coordinates).
QRect ZoneTexte(const QLabel* l) {
    const QFontMetrics fm(l->font());
    // An elided path fills its box; one that fits lies where a label puts it.
    if (l->property("elision").toBool() && fm.horizontalAdvance(l->text()) > l->contentsRect().width() - 2)
        return l->contentsRect();
    int drapeaux = int(l->alignment());
    if (l->wordWrap()) drapeaux |= Qt::TextWordWrap;
    return l->style()->itemTextRect(fm, l->contentsRect(), drapeaux, true, l->text());
}

// What a widget hides of what lies under it: a transparent, frameless label
// only its text.
QRect ZoneCouvrante(const QWidget* s) {
    auto* l = qobject_cast<const QLabel*>(s);
    if (l && !l->autoFillBackground() && l->frameShape() == QFrame::NoFrame && l->pixmap().isNull()) {
        if (l->text().trimmed().isEmpty()) return {};
        return ZoneTexte(l).translated(s->pos());
    }
    return s->geometry();
}

// Interactive controls and captions covered by a visible widget stacked above
// them, at any level between the control and its window.
QStringList Couverts(QWidget* fenetre) {
    QStringList fautes;
    for (QWidget* w : fenetre->findChildren<QWidget*>()) {
        if (!(Interactif(w) || Legende(w)) || !Visible(w, fenetre) || w->objectName().startsWith("qt_")) continue;
        if (w->parentWidget() && (w->parentWidget()->inherits("QAbstractScrollArea") ||
                                  w->parentWidget()->inherits("QAbstractSpinBox") ||
                                  w->parentWidget()->inherits("QComboBox") || w->parentWidget()->inherits("QTabWidget")))
            continue;
        for (QWidget* a = w; a && a != fenetre; a = a->parentWidget()) {
            QWidget* p = a->parentWidget();
            if (!p) break;
            const bool legende = !Interactif(w);
            const QRect propre = legende ? ZoneTexte(static_cast<QLabel*>(w)) : w->rect();
            const QRect ici = propre.translated(w->mapTo(p, QPoint(0, 0))).adjusted(1, 1, -1, -1);
            const QObjectList& freres = p->children();
            for (qsizetype i = freres.indexOf(a) + 1; i < freres.size(); ++i) {
                auto* s = qobject_cast<QWidget*>(freres[i]);
                if (!s || s->isWindow() || s->isHidden() || s->objectName().startsWith("qt_")) continue;
                // Design rows touch by a few twips; a cover takes a fifth of
                // the control each way at least.
                const QRect commun = ZoneCouvrante(s).intersected(ici);
                if (commun.isEmpty()) continue;
                if (legende ? (commun.width() < 2 || commun.height() < 2)
                            : (commun.width() * 5 < ici.width() || commun.height() * 5 < ici.height()))
                    continue;
                if (Voulu(Nom(fenetre), Nom(w), Nom(s))) continue;
                fautes << QString("%1 %2 covered by %3").arg(Nom(fenetre), Chemin(w, fenetre), Chemin(s, fenetre));
            }
        }
    }
    return fautes;
}

QStringList HorsEcran(QWidget* fenetre) {
    const QRect zone = fenetre->screen()->availableGeometry();
    if (zone.contains(CadreVu(fenetre))) return {};
    return {QString("%1 at %2,%3 %4x%5 off the screen %6x%7")
                .arg(Nom(fenetre))
                .arg(CadreVu(fenetre).x())
                .arg(CadreVu(fenetre).y())
                .arg(CadreVu(fenetre).width())
                .arg(CadreVu(fenetre).height())
                .arg(zone.width())
                .arg(zone.height())};
}

// Value labels shown in a face smaller than their design face (`faces`)
// although their text would fit in a larger one (a quarter point more, up to
// the design face) on the free room of their row: up to 2 pixels before the
// next control shown on it, or 45 twips before the parent's right edge. A
// value grows into that room before it gets smaller, and no smaller than it
// must.
QStringList Serrees(QWidget* fenetre, const QList<std::pair<QLabel*, QFont>>& faces) {
    QStringList fautes;
    for (const auto& [l, design] : faces) {
        if (!Visible(l, fenetre) || l->text().isEmpty() || l->font().pointSizeF() >= design.pointSizeF()) continue;
        QWidget* p = l->parentWidget();
        const QRect g = l->geometry();
        int limite = p->width() - Twips(45);
        for (QObject* o : p->children()) {
            auto* s = qobject_cast<QWidget*>(o);
            if (!s || s == l || s->isWindow() || s->isHidden()) continue;
            if (auto* e = qobject_cast<QLabel*>(s); e && e->text().trimmed().isEmpty()) continue;
            const QRect r = s->geometry();
            if (r.bottom() < g.top() || r.top() > g.bottom() || r.left() <= g.right()) continue;
            limite = std::min(limite, r.left() - 2);
        }
        QFont plus = l->font();
        plus.setPointSizeF(std::min(design.pointSizeF(), l->font().pointSizeF() + 0.25));
        const QFontMetrics fm(plus);
        const QStringList lignes = l->text().split('\n');
        int large = 0;
        for (const QString& ligne : lignes) large = std::max(large, fm.horizontalAdvance(ligne));
        large += l->width() - l->contentsRect().width() + 2 * l->margin() + 2;
        if (large <= limite - g.left() && fm.height() * int(lignes.size()) <= l->contentsRect().height() + 2)
            fautes << QString("%1 %2 \"%3\" at %4 pt in %5 px, %6 pt would fit in the %7 px free on its row")
                          .arg(Nom(fenetre), Chemin(l, fenetre), l->text())
                          .arg(l->font().pointSizeF(), 0, 'f', 2)
                          .arg(g.width())
                          .arg(plus.pointSizeF(), 0, 'f', 2)
                          .arg(limite - g.left());
    }
    return fautes;
}

// Controls of `dessous` that `dessus` hides (the part of each control that
// shows in its window: a sheet that scrolls may hold more).
QStringList Cache(QWidget* dessous, QWidget* dessus) {
    QStringList fautes;
    if (!dessous->isVisible() || !dessus->isVisible()) return fautes;
    const QRect f = CadreVu(dessus);
    for (QWidget* w : dessous->findChildren<QWidget*>()) {
        if (!Interactif(w) || !Visible(w, dessous)) continue;
        if (!qobject_cast<QTabBar*>(w) && (w->objectName().startsWith("qt_") || w->objectName().isEmpty())) continue;
        const QRect r = QRect(w->mapToGlobal(QPoint(0, 0)), w->size()) & dessous->geometry();
        if (r.intersects(f)) fautes << QString("%1 hides %2 %3").arg(Nom(dessus), Nom(dessous), Chemin(w, dessous));
    }
    return fautes;
}

// A sheet larger than the part of its window that shows it scrolls.
QStringList Inaccessible(QWidget* fenetre) {
    QStringList fautes;
    for (QScrollArea* a : fenetre->findChildren<QScrollArea*>()) {
        if (!a->widget() || !Visible(a, fenetre)) continue;
        const QSize v = a->viewport()->size(), t = a->widget()->size();
        if ((t.height() > v.height() && !a->verticalScrollBar()->isVisible()) ||
            (t.width() > v.width() && !a->horizontalScrollBar()->isVisible()))
            fautes << QString("%1 %2 shows %3x%4 of %5x%6 and does not scroll")
                          .arg(Nom(fenetre), Chemin(a, fenetre))
                          .arg(v.width()).arg(v.height()).arg(t.width()).arg(t.height());
    }
    return fautes;
}

// Scripted dialogs that let the test look at the windows while a message is
// asked (the program waits on it with its windows shown).
struct DialoguesRegard : DialoguesScriptes {
    std::function<void(const QString&)> regard;
    ReponseMessage message(const QString& texte, IconeMessage icone, BoutonsMessage boutons,
                           const QString& titre) override {
        if (regard) regard(texte);
        return DialoguesScriptes::message(texte, icone, boutons, titre);
    }
};

// The lowest and rightmost inked pixel of a picture, as fractions of its size.
QPointF BordEncre(const QImage& image) {
    const QImage q = image.convertToFormat(QImage::Format_RGB32);
    int x = -1, y = -1;
    for (int j = 0; j < q.height(); ++j)
        for (int i = 0; i < q.width(); ++i)
            if (qGray(q.pixel(i, j)) < 200) {
                x = std::max(x, i);
                y = std::max(y, j);
            }
    return QPointF(double(x + 1) / q.width(), double(y + 1) / q.height());
}

// A window the command shows lies over the other: the one shown last is the
// active one, or they do not meet.
QStringList Dessous(QWidget* montree, QWidget* autre, const QString& ou) {
    if (!montree->isVisible() || !autre->isVisible()) return {};
    if (QApplication::activeWindow() == montree) return {};
    if (!CadreVu(montree).intersects(CadreVu(autre))) return {};
    return {QString("%1: %2 stays under %3").arg(ou, Nom(montree), Nom(autre))};
}

}  // namespace

class TestMiseEnPage : public QObject {
    Q_OBJECT
    QTemporaryDir dossier;
    QStringList fautes;
    QString images = qEnvironmentVariable("QUARVANE_IMAGES_FENETRES");
    QString etiquette;

    void verifie(QWidget* fenetre, const QString& ou) {
        if (!fenetre || !fenetre->isVisible()) return;
        // A window manager frames and places a window a moment after it shows.
        essai::AttendLesPlacees();
        for (const QString& f : Coupes(fenetre) + Couverts(fenetre) + HorsEcran(fenetre) + Inaccessible(fenetre))
            fautes << ou + ": " + f;
        if (!images.isEmpty()) {
            QDir().mkpath(images);
            fenetre->grab().save(QString("%1/%2-%3-%4.png").arg(images, etiquette, ou, Nom(fenetre)).replace(' ', '_'));
        }
    }
    // A window manager frames and places a window a moment after it shows
    // (the program places it again once framed).
    void attend() { essai::AttendLesPlacees(); }
    // The size-distribution graph shows the figure its command draws at the
    // window's present size.
    QStringList FigureALaTaille(Application& app, const QString& ou) {
        attend();
        auto* g = qobject_cast<frmCSD*>(app.fenetreChargee("frmCSD"));
        if (!g || !g->isVisible()) return {ou + ": graph not shown"};
        if (g->image.size() != g->size())
            return {QString("%1: picture %2x%3 in a window %4x%5")
                        .arg(ou)
                        .arg(g->image.width())
                        .arg(g->image.height())
                        .arg(g->width())
                        .arg(g->height())};
        const QImage montree = g->image.copy();
        const QSize taille = g->size();
        DessineGraphiqueCSD(app);
        QCoreApplication::processEvents();
        if (g->size() != taille) return {ou + ": the graph changed size when drawn again"};
        if (g->image != montree) return {QString("%1: the graph shown is not its drawing at %2x%3").arg(ou).arg(taille.width()).arg(taille.height())};
        return {};
    }
    // A window manager may put a new window anywhere, under the mouse over
    // the window whose button was clicked too: the window a command is about
    // to show is first put over the main window, and the program must move
    // it clear as it shows it.
    QWidget* surPrincipale(essai::Programme& p, const char* nom) {
        QWidget* w = p.app->fenetre(nom);
        if (w && !w->isVisible()) w->move(CadreVu(&p.f()).topLeft());
        return w;
    }
    void verifieTout(essai::Programme& p, const QString& ou) {
        QCoreApplication::processEvents();
        QList<QPointer<QWidget>> fenetres;
        for (QWidget* w : QApplication::topLevelWidgets()) fenetres << w;
        for (const QPointer<QWidget>& w : fenetres)
            if (w && w->isVisible()) verifie(w, ou);
        (void)p;
    }

private slots:
    void initTestCase() {
        essai::EffaceReglages();
        etiquette = qEnvironmentVariable("QUARVANE_CONFIG_ESSAI", "local");
    }

    void toutesLesFenetres_data() {
        QTest::addColumn<int>("langue");
        QTest::newRow("fr") << 1036;
        QTest::newRow("en") << 1033;
    }

    void toutesLesFenetres() {
        QFETCH(int, langue);
        fautes.clear();
        const QString image = dossier.filePath("ellipses.bmp");
        QVERIFY(essai::Ellipses(30).save(image, "BMP"));
        const QLocale locale = langue == 1036 ? QLocale(QLocale::French, QLocale::France)
                                              : QLocale(QLocale::English, QLocale::UnitedStates);
        essai::Programme p(langue, locale, false);
        p.demarre();
        const QString lg = langue == 1036 ? "fr" : "en";
        frmSPO& f = p.f();
        auto onglets = [&](const QString& quand) {
            for (int i = 0; i < f.SSTab1->count(); ++i) {
                f.SSTab1->setCurrentIndex(i);
                verifie(&f, QString("%1 %2 tab %3").arg(lg, quand).arg(i));
            }
            f.SSTab1->setCurrentIndex(0);
        };
        p.app->contact->show();
        verifie(p.app->contact, lg + " start");
        p.app->contact->hide();
        onglets("empty");

        p.ouvre(image);
        // The view of the picture leaves the main window's controls free.
        if (QWidget* vue = p.app->fenetreChargee("frmVImage")) {
            QVERIFY(vue->isVisible());
            verifie(vue, lg + " view");
            fautes << Cache(&f, vue);
        }
        // "detail" shows the magnifier beside the main window.
        surPrincipale(p, "frmDetail");
        f.Command5->click();
        if (QWidget* detail = p.app->fenetreChargee("frmDetail"); detail && detail->isVisible()) {
            attend();
            verifie(detail, lg + " detail");
            fautes << Cache(&f, detail);
            f.Command5->click();
        } else {
            fautes << lg + ": the magnifier did not show";
        }
        // The grey-level histogram.
        surPrincipale(p, "frmHisto");
        f.mnuSeuilGris->trigger();
        if (QWidget* histo = p.app->fenetreChargee("frmHisto"); histo && histo->isVisible()) {
            attend();
            verifie(histo, lg + " histogram");
            fautes << Cache(&f, histo);
            histo->hide();
        } else {
            fautes << lg + ": the histogram did not show";
        }
        // A TIFF the reader refuses (compressed): its tag window stays shown
        // once the message is answered.
        {
            const QString tif = dossier.filePath("lzw.tif");
            const std::vector<std::uint8_t> octets = TiffSimple(8, 8, 1, std::vector<std::uint8_t>(64, 0), false, 8, 5);
            QFile fichier(tif);
            QVERIFY(fichier.open(QIODevice::WriteOnly));
            fichier.write(reinterpret_cast<const char*>(octets.data()), qint64(octets.size()));
            fichier.close();
            surPrincipale(p, "frmFormat");
            p.ouvre(tif);
            QWidget* format = p.app->fenetreChargee("frmFormat");
            QVERIFY(format && format->isVisible());
            attend();
            verifie(format, lg + " TIFF tags");
            fautes << Cache(&f, format);
            format->hide();
        }
        p.definit(0, 0, 0, 0);
        p.definit(1, 255, 255, 255);
        p.compte("40");
        QVERIFY(f.CmdC2->isEnabled());
        onglets("counted");
        verifieTout(p, lg + " count");

        f.CmdC2->click();
        frmFourier* fourier = FenetreFourier(*p.app);
        QVERIFY(fourier && fourier->isVisible());
        verifieTout(p, lg + " fourier");
        fautes << Cache(&f, fourier);
        // A right click on the rose window shows its hidden group: inside
        // the window at the size it was given, clear of the read-outs.
        if (auto* rose = FenetreRose(*p.app)) {
            QTest::mouseClick(rose, Qt::RightButton, Qt::NoModifier, QPoint(2, rose->height() / 2));
            QVERIFY(rose->GroupeCacheVisible());
            verifie(rose, lg + " rose hidden group");
            rose->BasculeGroupeCache();
        }
        // The same on the tensor window, where "Tenseur" shows it and where
        // "Tab" of the export window shows it.
        const auto groupeTenseur = [&](const QString& ou) {
            auto* tenseur = FenetreTenseur(*p.app);
            if (!tenseur || !tenseur->isVisible()) return;
            QTest::mouseClick(tenseur, Qt::RightButton, Qt::NoModifier, QPoint(2, tenseur->height() / 2));
            if (!tenseur->GroupeCacheVisible()) fautes << lg + ": a right click on the tensor window after " + ou;
            verifie(tenseur, lg + " tensor hidden group after " + ou);
            tenseur->BasculeGroupeCache();
        };
        // With the Fourier window and the rose shown, "Tenseur", then
        // ">>Ellipsoid" of the tensor window and of the rose: the export
        // window keeps clear of the window clicked and of the main window.
        {
            auto* rose = FenetreRose(*p.app);
            QVERIFY(rose && rose->isVisible());
            f.CmdInertie->click();
            QWidget* tenseur = p.app->fenetreChargee("frmInterceptsOPFi");
            QVERIFY(tenseur && tenseur->isVisible());
            attend();
            groupeTenseur("Tenseur");
            for (QWidget* cliquee : {tenseur, static_cast<QWidget*>(rose)}) {
                surPrincipale(p, "frmExportEllipsoid");
                auto* ellipsoide = cliquee->findChild<QPushButton*>("Command3");
                QVERIFY(ellipsoide);
                ellipsoide->click();
                QWidget* x = p.app->fenetreChargee("frmExportEllipsoid");
                QVERIFY(x && x->isVisible());
                attend();
                verifie(x, lg + " export from " + Nom(cliquee));
                fautes << Cache(cliquee, x) << Cache(&f, x);
                x->hide();
            }
            tenseur->hide();
        }
        // The compact layout: a short diagram across the window.
        // The compact layout: a short diagram across the window, laid on
        // purpose over the counting parameters at the top of the right column.
        fourier->chkDisplay->click();
        QVERIFY(!fourier->chkDisplay->isChecked());
        const qsizetype avant = fautes.size();
        verifie(fourier, lg + " fourier compact");
        for (qsizetype i = fautes.size() - 1; i >= avant; --i)
            if (fautes[i].endsWith("covered by defilement/frmFourier_client/Picture1")) fautes.removeAt(i);
        fourier->chkDisplay->click();
        if (QWidget* rose = p.app->fenetreChargee("frmInterceptsOPF")) {
            fautes << Cache(fourier, rose);
            fautes << Cache(&f, rose);
        }
        // The ellipse grid, filled from the export window: its header and a
        // few rows show as it opens.
        if (auto* rose = FenetreRose(*p.app)) {
            surPrincipale(p, "frmExportEllipsoid");
            rose->Command3->click();
            if (QWidget* x = p.app->fenetreChargee("frmExportEllipsoid")) {
                attend();
                verifie(x, lg + " export");
                fautes << Cache(&f, x);
                // "Tab" shows the tensor window (and raises it when shown):
                // it leaves the controls of the export window free.
                auto* tab = x->findChild<QPushButton*>("Command1");
                QVERIFY(tab);
                tab->click();
                QWidget* tenseur = p.app->fenetreChargee("frmInterceptsOPFi");
                QVERIFY(tenseur && tenseur->isVisible());
                attend();
                fautes << Cache(x, tenseur);
                groupeTenseur("Tab");
                // The grid the same command fills: not under the tensor
                // window, and clear of the export window's controls.
                if (QWidget* grille = p.app->fenetreChargee("frmTableauElli"); grille && grille->isVisible()) {
                    fautes << Cache(grille, tenseur) << Cache(x, grille);
                } else {
                    fautes << lg + ": Tab showed no grid";
                }
                verifieTout(p, lg + " export Tab");
                // ">>Ellipsoid" of the tensor window shows the export window:
                // it leaves the controls of the tensor window free.
                x->hide();
                surPrincipale(p, "frmExportEllipsoid");
                auto* ellipsoide = tenseur->findChild<QPushButton*>("Command3");
                QVERIFY(ellipsoide);
                ellipsoide->click();
                QVERIFY(x->isVisible());
                attend();
                fautes << Cache(tenseur, x) << Cache(&f, x);
                tenseur->hide();
                if (auto* b = x->findChild<QPushButton*>("Command2")) b->click();
            }
            auto* grille = p.app->fenetreChargee("frmTableauElli");
            QVERIFY(grille && grille->isVisible());
            verifie(grille, lg + " grid");
            auto* t = grille->findChild<QTableWidget*>("grdTableau");
            QVERIFY(t && t->rowCount() >= 2);
            const int voulues = std::min(t->rowCount(), 4);
            const int derniere = t->rowAt(t->viewport()->height() - 1);
            if (derniere != -1 && derniere < voulues - 1)
                fautes << QString("%1 grid shows %2 rows of %3").arg(lg).arg(derniere + 1).arg(t->rowCount());
            const int colonnes = t->columnViewportPosition(t->columnCount() - 1) + t->columnWidth(t->columnCount() - 1);
            if (colonnes > t->viewport()->width())
                fautes << QString("%1 grid cuts its last column (%2 of %3)").arg(lg).arg(t->viewport()->width()).arg(colonnes);
            grille->close();
            if (QWidget* x = p.app->fenetreChargee("frmExportEllipsoid")) x->close();
        }
        // "Imprimer": the preview page lies on the screen, clear of the
        // main window, while "Impression?" ("Print?") is asked.
        {
            DialoguesRegard regard;
            bool vue = false;
            regard.regard = [&](const QString& texte) {
                if (texte != "Impression?" && texte != "Print?") return;
                QWidget* page = p.app->fenetreChargee("frmPage");
                if (!page || !page->isVisible()) return;
                vue = true;
                attend();
                verifie(page, lg + " print preview");
                fautes << Cache(&f, page);
                // The whole page shows, scaled down where the window is smaller.
                auto* pg = qobject_cast<frmPage*>(page);
                if (!pg) return;
                const QPointF voulu = BordEncre(pg->image);
                const QSize taille = pg->image.size().scaled(pg->size().boundedTo(pg->image.size()), Qt::KeepAspectRatio);
                const QPointF montre = BordEncre(pg->grab().toImage().copy(QRect(QPoint(0, 0), taille)));
                if (std::abs(montre.x() - voulu.x()) > 0.02 || std::abs(montre.y() - voulu.y()) > 0.02)
                    fautes << QString("%1 print preview %2x%3 shows the page's ink to %4,%5 of %6,%7")
                                  .arg(lg).arg(pg->width()).arg(pg->height())
                                  .arg(montre.x()).arg(montre.y()).arg(voulu.x()).arg(voulu.y());
            };
            regard.reponses << ReponseMessage::Annuler;
            definirDialogues(&regard);
            surPrincipale(p, "frmPage");
            f.CmdC5->click();
            definirDialogues(&p.dialogues);
            if (!vue) fautes << lg + ": no preview page while \"Impression?\" is asked";
        }
        fourier->close();
        if (QWidget* rose = p.app->fenetreChargee("frmInterceptsOPF")) rose->close();

        for (QPushButton* b : f.findChildren<QPushButton*>()) {
            const QString n = b->objectName();
            if (n == "CmdInertie" || n == "CmdCSD") {
                if (!b->isEnabled()) continue;
                QStringList avant;
                for (const QString& nom : p.app->fenetresChargees())
                    if (QWidget* w = p.app->fenetreChargee(nom); w && w->isVisible()) avant << nom;
                b->click();
                verifieTout(p, lg + " " + n);
                // Windows the button shows (some are loaded, hidden, at start-up).
                for (const QString& nom : p.app->fenetresChargees()) {
                    QWidget* w = p.app->fenetreChargee(nom);
                    if (w && w->isVisible() && !avant.contains(nom)) fautes << Cache(&f, w);
                }
                // The size-distribution graph and its table leave each other's controls free.
                QWidget* table = p.app->fenetreChargee("frmTabCSD");
                QWidget* graphe = p.app->fenetreChargee("frmCSD");
                if (n == "CmdCSD") {
                    QVERIFY(table && table->isVisible() && graphe && graphe->isVisible());
                    fautes << Cache(table, graphe) << Cache(graphe, table);
                    // The table opens on its header and five rows of classes at least.
                    auto* grille = table->findChild<QTableWidget*>("tabCSD");
                    QVERIFY(grille && grille->rowCount() > 6);
                    const QRect vue = grille->viewport()->rect();
                    int entieres = 0;
                    while (entieres < grille->rowCount() &&
                           grille->rowViewportPosition(entieres) + grille->rowHeight(entieres) <= vue.height())
                        ++entieres;
                    if (entieres < 6)
                    fautes << QString("%1 size-distribution grid shows %2 whole rows (%3 px)")
                                      .arg(lg)
                                      .arg(entieres)
                                      .arg(vue.height());
                    // The graph is drawn to the size it has, also once made
                    // smaller and larger again (after the program has placed
                    // it again once framed).
                    essai::AttendLesPlacees();
                    fautes << FigureALaTaille(*p.app, lg + " CSD graph");
                    const QSize taille = graphe->size();
                    graphe->resize(taille - QSize(90, 60));
                    QCoreApplication::processEvents();
                    fautes << FigureALaTaille(*p.app, lg + " CSD graph reduced");
                    graphe->resize(taille);
                    QCoreApplication::processEvents();
                    fautes << FigureALaTaille(*p.app, lg + " CSD graph enlarged");
                }
                QList<QPointer<QWidget>> ouvertes;
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (w != &f && w->isVisible()) ouvertes << w;
                for (const QPointer<QWidget>& w : ouvertes)
                    if (w) w->close();
            }
        }

        // The rose of gradient directions, then "Fourier": the Fourier
        // window comes up over the rose.
        surPrincipale(p, "frmRose");
        f.cmdGrad5->click();
        if (QWidget* rose = p.app->fenetreChargee("frmRose"); rose && rose->isVisible()) {
            attend();
            verifie(rose, lg + " gradient rose");
            fautes << Cache(&f, rose);
            f.CmdC2->click();
            if (frmFourier* fr = FenetreFourier(*p.app); fr && fr->isVisible()) {
                attend();
                fautes << Dessous(fr, rose, lg + " Fourier after the gradient rose");
                fr->close();
            } else {
                fautes << lg + ": Fourier after the gradient rose did not show";
            }
            rose->close();
        } else {
            fautes << lg + ": the gradient rose did not show";
        }

        // Every window the program knows, shown over the counted work.
        p.app->decompte->show();
        verifie(p.app->decompte, lg + " shown");
        p.app->decompte->hide();
        for (const char* nom : {"frmHisto", "frmEffacer", "frmRose", "frmAide", "frmAideHtml", "frmSearch", "frmLUT",
                                   "frmFormat", "frmDetail", "frmMessage", "frmPassages", "frmPatienter", "frmCSDPO"}) {
            QWidget* w = p.app->fenetre(nom);
            if (!w) continue;
            const bool deja = w->isVisible();
            w->show();
            verifie(w, lg + " shown");
            if (!deja) w->hide();
        }
        if (!fautes.isEmpty()) qWarning().noquote() << fautes.join('\n');
        QVERIFY2(fautes.isEmpty(), qPrintable(QString("%1 findings, first: %2").arg(fautes.size()).arg(fautes.value(0))));
    }

    // The Image tab with a picture and then a work file in a deep folder: each
    // path reads whole, or elided with the whole path in its tip, and no label
    // hides another's text (the picture's name and the full paths are kept
    // under the shortened ones; the work file's version shows only where its
    // path leaves it room).
    void cheminsLisibles() {
        fautes.clear();
        const QString profond =
            dossier.filePath("sections of the granodiorite from the northern quarry, 2024/polished thin sections");
        QVERIFY(QDir().mkpath(profond));
        const QString image = profond + "/Granodiorite of the northern quarry, polished section 12 (second slice).bmp";
        const QString travail = profond + "/Granodiorite of the northern quarry, section 12, first count.itc";
        QVERIFY(essai::Ellipses(30).save(image, "BMP"));
        essai::Programme p;
        frmSPO& f = p.f();
        auto regarde = [&](const QString& ou, const QString& cheminImage, const QString& cheminTravail) {
            f.SSTab1->setCurrentIndex(0);
            attend();
            (void)f.grab();  // painted: an elided path has put itself in its tip
            const std::pair<QLabel*, QString> chemins[] = {{f.lblFichierImage, cheminImage},
                                                           {f.lblFichierSPOc, cheminTravail}};
            for (const auto& [l, complet] : chemins) {
                if (!l->isVisibleTo(f.onglet[0])) fautes << ou + ": " + l->objectName() + " hidden";
                const bool entier = QFontMetrics(l->font()).horizontalAdvance(l->text()) <= l->contentsRect().width() - 2;
                if (!entier && !(l->property("elision").toBool() && l->toolTip() == complet))
                    fautes << QString("%1: %2 cut, tip \"%3\"").arg(ou, l->objectName(), l->toolTip());
                if (!complet.isEmpty() && !complet.endsWith(QString(l->text()).remove(0, l->text().lastIndexOf('/'))))
                    fautes << QString("%1: %2 shows \"%3\"").arg(ou, l->objectName(), l->text());
            }
            for (const QString& c : Couverts(&f)) fautes << ou + ": " + c;
        };
        p.ouvre(image);
        regarde("picture", image, QString());
        p.definit(0, 0, 0, 0);
        p.definit(1, 255, 255, 255);
        p.compte("40");
        p.dialogues.reponsesFichier << travail;
        f.mnuEnregistrerSPO->trigger();
        QVERIFY(QFile::exists(travail));
        p.dialogues.reponsesFichier << travail;
        f.mnuOuvrirSPO->trigger();
        QCOMPARE(f.Label33->text(), QString("53"));
        regarde("work file", image, travail);
        QVERIFY(!f.Label33->isVisibleTo(f.onglet[0]));
        // A short path leaves the version its room.
        f.lblFichierSPOc->setText("/w.itc");
        f.MontreNiveau();
        QVERIFY(f.Label33->isVisibleTo(f.onglet[0]));
        regarde("short path", image, QString());
        if (!fautes.isEmpty()) qWarning().noquote() << fautes.join('\n');
        QVERIFY2(fautes.isEmpty(), qPrintable(QString("%1 findings, first: %2").arg(fautes.size()).arg(fautes.value(0))));
    }

    // Every value box of the main window shows its whole text at the widest
    // value it can be given, and gets smaller only where the free room of its
    // row is too narrow for it, the Image tab first: the pixel length of a
    // picture 520 pixels across and 1000000 cm wide, the scale of a picture
    // one pixel wide 1000000 units across and of a millionth of a unit a
    // pixel, every unit, the probe's largest coordinates and levels, the
    // grey-level counting frame, the gradient's read-outs.
    void valeursEntieres() {
        fautes.clear();
        const QString image = dossier.filePath("valeurs520.bmp");
        QImage q(520, 120, QImage::Format_RGB32);
        q.fill(Qt::white);
        for (int y = 30; y < 90; ++y)
            for (int x = 100; x < 400; ++x) q.setPixel(x, y, qRgb(0, 0, 0));
        QVERIFY(q.save(image, "BMP"));
        essai::Programme p(1036, QLocale(QLocale::French, QLocale::France));
        frmSPO& f = p.f();
        // The faces the value boxes are shown in with their first, short values.
        QList<std::pair<QLabel*, QFont>> faces;
        for (QLabel* l : {f.LabelColonnes, f.LabelLignes, f.lblEchelleA, f.lblEchelle, f.lblX, f.lblY, f.lblXw, f.lblYw,
                          f.lblIr, f.lblIv, f.lblIb, f.lblR, f.lblV, f.lblB, f.lblP, f.lblGrisMoyen, f.lblGrisECT,
                          f.lblSeuilCpt, f.lblHistoG, f.lblHistoGMode, f.lblHistoGmaxPhase, f.lblTailleMasque, f.lblRmin,
                          f.lblGradAngle, f.lblGradI, f.lblLargeFiltre})
            faces << std::pair<QLabel*, QFont>(l, l->font());
        for (QLabel* l : f.LabelMode) faces << std::pair<QLabel*, QFont>(l, l->font());
        // The findings of a tab; with `seules`, only those of these controls
        // (the grey-level frame lies over the phase rows by design).
        auto regarde = [&](int onglet, const QString& ou, const QList<QLabel*>& seules = {}) {
            f.SSTab1->setCurrentIndex(onglet);
            attend();
            (void)f.grab();  // painted: every value box has fitted its text
            QCoreApplication::processEvents();
            if (!images.isEmpty()) {
                QDir().mkpath(images);
                f.grab().save(QString("%1/%2-valeurs-%3-%4.png").arg(images, etiquette).arg(onglet).arg(ou).replace(' ', '_'));
            }
            for (const QString& c : Coupes(&f) + Couverts(&f) + Serrees(&f, faces)) {
                bool retenue = seules.isEmpty();
                for (const QLabel* l : seules)
                    retenue = retenue || c.contains("/" + l->objectName() + " ") || c.endsWith("/" + l->objectName());
                if (retenue) fautes << ou + ": " + c;
            }
        };
        p.ouvre(image);
        f.TextColonnes->setText("1000000");
        QTest::keyClick(f.TextColonnes, Qt::Key_Return);
        QCOMPARE(f.lblEchelle->text(), QString("1923,076923"));
        regarde(0, "1000000 cm on 520 pixels");
        p.definit(0, 0, 0, 0);
        p.compte();
        QCOMPARE(f.lblEchelleA->text(), QString("0,00"));
        regarde(1, "1000000 cm on 520 pixels, counted");
        for (int u = 0; u <= 7; ++u) {
            f.unité->choisir(u);
            regarde(0, "unit " + f.unité->currentText());
            regarde(1, "unit " + f.unité->currentText());
        }
        const std::pair<QLabel*, const char*> valeurs[] = {
            {f.LabelColonnes, "30000"}, {f.LabelLignes, "30000"}, {f.lblEchelleA, "1000000,00"},
            {f.lblEchelle, "1000000,000000"}, {f.lblX, "29999"}, {f.lblY, "29999"}, {f.lblXw, "7999,875"},
            {f.lblYw, "7999,875"}, {f.lblIr, "255"}, {f.lblIv, "255"}, {f.lblIb, "255"}, {f.lblR, "255"},
            {f.lblV, "255"}, {f.lblB, "255"}, {f.lblP, "255"}};
        for (const auto& [l, v] : valeurs) l->setText(QString::fromUtf8(v));
        regarde(0, "widest values");
        for (QLabel* l : f.LabelMode) l->setText("100%");
        regarde(1, "widest values");
        f.mnuCG->trigger();
        QVERIFY(f.Frame1->isVisibleTo(&f));
        const std::pair<QLabel*, const char*> gris[] = {
            {f.lblGrisMoyen, "254,5"}, {f.lblGrisECT, "127,5"}, {f.lblSeuilCpt, "255"},
            {f.lblHistoG, "255 : 900000000"}, {f.lblHistoGMode, "100%"}, {f.lblHistoGmaxPhase, "255"}};
        QList<QLabel*> labelsGris;
        for (const auto& [l, v] : gris) {
            l->setText(QString::fromUtf8(v));
            labelsGris << l;
        }
        regarde(1, "grey-level counting, widest values", labelsGris);
        // A work file gives the grey mean back with all its digits.
        f.lblGrisMoyen->setText("127,123456789012");
        regarde(1, "grey-level counting, a mean of 15 digits", labelsGris);
        const std::pair<QLabel*, const char*> gradient[] = {
            {f.lblTailleMasque, "11"}, {f.lblRmin, "255"}, {f.lblGradAngle, "182"}, {f.lblGradI, "255"},
            {f.lblLargeFiltre, "33"}};
        for (const auto& [l, v] : gradient) l->setText(QString::fromUtf8(v));
        regarde(2, "gradient, widest values");
        if (!fautes.isEmpty()) qWarning().noquote() << fautes.join('\n');
        QVERIFY2(fautes.isEmpty(), qPrintable(QString("%1 findings, first: %2").arg(fautes.size()).arg(fautes.value(0))));
        // A value that fits again takes back its design box and face.
        f.SSTab1->setCurrentIndex(0);
        QVERIFY(f.lblEchelle->font() != f.LabelColonnes->font());
        f.lblEchelle->setText("1");
        f.LabelColonnes->setText("1");
        (void)f.grab();
        QCOMPARE(f.lblEchelle->geometry(), RectTwips(1440, 2260, 735, 255));
        QCOMPARE(f.lblEchelle->font(), f.LabelColonnes->font());
    }

    // The steps after which a window once showed its title bar above the
    // screen: Ex0, Ex1 with the size-distribution windows, Ex2, "Fourier",
    // "Tenseur", then the length-by-direction map and the help. At each step
    // every frame, title bar included, lies on the screen (the frames a
    // window manager draws with QUARVANE_ECRAN_REEL).
    void cadresSurLEcran() {
        fautes.clear();
        QTemporaryDir exemples;
        const QStringList echecs = FabriqueExemples(exemples.path(), QUARVANE_SOURCE_DIR "/data");
        QVERIFY2(echecs.isEmpty(), qPrintable(echecs.join('\n')));
        essai::EffaceReglages();
        essai::Programme p(1036, QLocale(QLocale::French, QLocale::France), true, exemples.path() + "/quarvane");
        frmSPO& f = p.f();
        auto surLEcran = [&](const QString& ou) {
            attend();
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible())
                    for (const QString& e : HorsEcran(w)) fautes << ou + ": " + e;
        };
        auto montre = [&](const char* nom, const QString& ou) {
            QWidget* w = p.app->fenetreChargee(nom);
            if (!w || !w->isVisible()) fautes << ou + ": " + nom + " not shown";
            surLEcran(ou);
        };
        f.mnuEx[0]->trigger();
        f.CmdC2->click();
        montre("frmFourier", "Ex0 Fourier");
        f.CmdInertie->click();
        montre("frmInterceptsOPFi", "Ex0 Tenseur");
        f.mnuEx[1]->trigger();
        f.CmdCSD->click();
        montre("frmCSD", "Ex1 CSD");
        if (QWidget* table = p.app->fenetreChargee("frmTabCSD"))
            if (auto* carte = table->findChild<QPushButton*>("Command3")) carte->click();
        montre("frmCSDPO", "Ex1 map");
        f.mnuEx[2]->trigger();
        f.CmdC2->click();
        montre("frmFourier", "Ex2 Fourier");
        f.CmdInertie->click();
        montre("frmInterceptsOPFi", "Ex2 Tenseur");
        f.mnuMenu->trigger();
        montre("frmAide", "help");
        if (!fautes.isEmpty()) qWarning().noquote() << fautes.join('\n');
        QVERIFY2(fautes.isEmpty(), qPrintable(QString("%1 findings, first: %2").arg(fautes.size()).arg(fautes.value(0))));
    }
};

namespace {
struct Config {
    const char* nom;
    int largeur, hauteur;
    double police;
};
const Config configs[] = {{"1920x1080", 1920, 1080, 1.0}, {"1366x768", 1366, 768, 1.0}, {"1920x1080-font150", 1920, 1080, 1.5}};
}  // namespace

int main(int argc, char** argv) {
    const QByteArray choisie = qgetenv("QUARVANE_CONFIG_ESSAI");
    if (choisie.isEmpty()) {
        // Parent: one child per configuration.
        QCoreApplication app(argc, argv);
        int echecs = 0;
        for (const Config& c : configs) {
            QProcess enfant;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert("QUARVANE_CONFIG_ESSAI", c.nom);
            enfant.setProcessEnvironment(env);
            enfant.setProcessChannelMode(QProcess::ForwardedChannels);
            enfant.start(QCoreApplication::applicationFilePath(), app.arguments().mid(1));
            if (!enfant.waitForFinished(600000) || enfant.exitStatus() != QProcess::NormalExit || enfant.exitCode() != 0) {
                ++echecs;
                fprintf(stderr, "configuration %s failed\n", c.nom);
            }
        }
        return echecs;
    }
    const Config* c = &configs[0];
    for (const Config& k : configs)
        if (choisie == k.nom) c = &k;
    const QString json = QDir::tempPath() + QString("/quarvane-ecran-%1-%2.json").arg(c->nom).arg(QCoreApplication::applicationPid());
    {
        QFile f(json);
        if (!f.open(QIODevice::WriteOnly)) return 2;
        f.write(QString(R"({"screens":[{"name":"essai","x":0,"y":0,"width":%1,"height":%2,"logicalDpi":96}]})")
                    .arg(c->largeur)
                    .arg(c->hauteur)
                    .toUtf8());
    }
    // QUARVANE_ECRAN_REEL=1 keeps the display of the session (an X server
    // with a window manager, to see the windows in their frames).
    if (qEnvironmentVariableIsEmpty("QUARVANE_ECRAN_REEL"))
        qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + json).toLocal8Bit());
    QApplication app(argc, argv);
    if (c->police != 1.0) {
        QFont grande = QApplication::font();
        grande.setPointSizeF(grande.pointSizeF() * c->police);
        QApplication::setFont(grande);
    }
    TestMiseEnPage t;
    const int r = QTest::qExec(&t, argc, argv);
    QFile::remove(json);
    return r;
}

#include "mise_en_page.moc"
