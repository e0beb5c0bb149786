#include "platform/Plateforme.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QLibraryInfo>
#include <QMargins>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>
#include <QStyle>
#include <QTabBar>
#include <QTextEdit>
#include <QTranslator>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <set>

#include "shell/Arrondi.h"
#include "shell/TypeFichier.h"

namespace {
// The design face at 96 dots per inch: a line of 13 pixels, letters of 5.75
// pixels on average over the two alphabets (a little under the face's own,
// so that a caption written to the edge of its control still fits).
constexpr double HauteurLigneDessin = 13.0;
constexpr double LargeurLettreDessin = 5.5;

struct CacheFacteur {
    QString cle;
    double facteur = 1.0;
    double force = 0.0;
};
CacheFacteur& Cache() {
    static CacheFacteur c;
    return c;
}
}  // namespace

double FacteurPolice(const QFont& police) {
    QFontMetricsF m(police);
    static const QString alphabets = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    const double largeur = m.horizontalAdvance(alphabets) / alphabets.size();
    const double f = std::max({1.0, m.height() / HauteurLigneDessin, largeur / LargeurLettreDessin});
    // Kept to hundredths so that one factor gives the same pixels everywhere.
    return std::ceil(f * 100.0 - 1e-9) / 100.0;
}

double FacteurMiseEnPage() {
    CacheFacteur& c = Cache();
    if (c.force > 0.0) return c.force;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return 1.0;
    const QFont police = QGuiApplication::font();
    const QString cle = police.key();
    if (cle != c.cle) {
        c.cle = cle;
        c.facteur = FacteurPolice(police);
    }
    return c.facteur;
}

void ForceFacteurMiseEnPage(double facteur) { Cache().force = facteur > 0.0 ? facteur : 0.0; }

int Twips(int twips) { return Arrondi(twips * FacteurMiseEnPage() / 15.0); }

int TwipsDePixels(int pixels) { return Arrondi(pixels * 15.0 / FacteurMiseEnPage()); }

int PixelsMisEnPage(int pixels) { return Arrondi(pixels * FacteurMiseEnPage()); }

double PointsMisEnPage(double points) { return points * FacteurMiseEnPage(); }

QRect RectTwips(int gauche, int haut, int largeur, int hauteur) {
    return QRect(Twips(gauche), Twips(haut), Twips(largeur), Twips(hauteur));
}

void PlaceTwips(QWidget* w, int gauche, int haut, int largeur, int hauteur) {
    w->setGeometry(RectTwips(gauche, haut, largeur, hauteur));
}

void AgrandiPourContenu(QWidget* fenetre) {
    if (!fenetre) return;
    QRect contenu;
    for (QObject* o : fenetre->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w && !w->isWindow() && !w->isHidden()) contenu |= w->geometry();
    }
    const int marge = 2;
    const QSize taille(std::max(fenetre->width(), contenu.right() + 1 + marge),
                       std::max(fenetre->height(), contenu.bottom() + 1 + marge));
    if (taille == fenetre->size()) return;
    if (fenetre->minimumSize() == fenetre->maximumSize()) fenetre->setFixedSize(taille);
    else fenetre->resize(taille);
}

QRect ZoneEcran(const QWidget* w) {
    QScreen* ecran = w ? w->screen() : nullptr;
    if (!ecran) ecran = QGuiApplication::primaryScreen();
    return ecran ? ecran->availableGeometry() : QRect(0, 0, 1024, 768);
}

namespace {
// The window of the window system of a top-level window it shows: its
// geometry and its frame's margins are those the window system gives now,
// or those the program last asked of it. (Qt's record of the widget's frame
// is brought up to date only when the window moves or is resized, and a
// window manager may frame a window, or frame it anew, without moving it;
// a window not shown yet has only Qt's record.)
const QWindow* Natif(const QWidget* w) {
    if (!w->isWindow() || !w->testAttribute(Qt::WA_WState_Created)) return nullptr;
    const QWindow* h = w->windowHandle();
    return h && h->handle() && h->isVisible() ? h : nullptr;
}

// Outer margins of a window: its frame less its client area (none before
// the window manager has framed it).
QMargins Cadre(const QWidget* w) {
    if (const QWindow* h = Natif(w)) return h->frameMargins();
    QRect f = w->frameGeometry(), g = w->geometry();
    return QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
}

// A top-level window that a window manager frames (title bar and borders).
bool Encadree(const QWidget* w) {
    if (!w || !w->isWindow() || (w->windowFlags() & Qt::FramelessWindowHint)) return false;
    const Qt::WindowType genre = w->windowType();
    return genre == Qt::Window || genre == Qt::Dialog || genre == Qt::Tool;
}

// The frame a window had when last framed (see RetientCadre).
std::optional<QMargins> CadreRetenu(const QWidget* w) {
    const QList<int> m = w->property("qt_cadreConnu").value<QList<int>>();
    if (m.size() != 4) return std::nullopt;
    return QMargins(m[0], m[1], m[2], m[3]);
}

// Records the frame of a framed window: while it is shown again, the
// window manager takes it out of its frame and frames it anew, and Qt may
// report no frame for a while (or none at all for this showing).
void RetientCadre(QWidget* w) {
    const QMargins m = Cadre(w);
    if (m != QMargins() && CadreRetenu(w) != m)
        w->setProperty("qt_cadreConnu", QVariant::fromValue(QList<int>{m.left(), m.top(), m.right(), m.bottom()}));
}

// The outer margins of a window, title bar included. Before the window
// manager has framed it, Qt reports none: the window is then taken to get
// the frame it had before, or that of its opener, or of any framed window
// shown, or else a title bar of a little more than a line of its font and
// thin borders.
QMargins Marges(const QWidget* w, const QWidget* proprietaire = nullptr) {
    const QMargins m = Cadre(w);
    if (m != QMargins() || !Encadree(w)) return m;
    if (const std::optional<QMargins> r = CadreRetenu(w)) return *r;
    if (!proprietaire) proprietaire = OuvreurDe(w);
    if (proprietaire && proprietaire != w && Cadre(proprietaire) != QMargins()) return Cadre(proprietaire);
    for (const QWidget* t : QApplication::topLevelWidgets())
        if (t != w && t->isVisible() && Encadree(t) && Cadre(t) != QMargins()) return Cadre(t);
    const int titre = std::max(w->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, w),
                               QFontMetrics(w->font()).height() + 8);
    return QMargins(1, titre, 1, 1);
}

// The frame of a window on the screen, title bar included (its margins
// assumed as above while the window manager has not framed it). Until then,
// Qt holds the position of its frame when the window was put there before it
// was first created and framed, of its client area once moved since (see
// DeplaceCadre) or framed once.
QRect CadreDe(const QWidget* w, const QWidget* proprietaire = nullptr) {
    // Framed: its client area where the window system has it, and the frame
    // around it.
    if (const QMargins c = Cadre(w); c != QMargins()) {
        const QWindow* h = Natif(w);
        return h ? QRect(h->geometry().topLeft(), w->size()).marginsAdded(c) : w->frameGeometry();
    }
    const QMargins m = Marges(w, proprietaire);
    if (w->testAttribute(Qt::WA_WState_Created) &&
        (w->property("qt_positionClient").toBool() || CadreRetenu(w)))
        return w->geometry().marginsAdded(m);
    return QRect(w->geometry().topLeft(), w->size().grownBy(m));
}

// Puts the frame of a window at `coin`. A window created takes a position
// for its client area, which the window manager keeps and puts the title bar
// above: the corner plus the margins of its frame, those the window system
// gives or, not framed yet, those it is taken to get (whatever Qt's own
// record of its frame, which may lag behind).
void DeplaceCadre(QWidget* w, QPoint coin, const QWidget* proprietaire = nullptr) {
    if (!w->testAttribute(Qt::WA_WState_Created) || !Encadree(w)) {
        w->move(coin);
        return;
    }
    if (Cadre(w) == QMargins()) w->setProperty("qt_positionClient", true);
    const QMargins m = Marges(w, proprietaire);
    const QPoint client = coin + QPoint(m.left(), m.top());
    // QWidget::move takes the position of the frame as Qt records it.
    w->move(client - QPoint(w->geometry().x() - w->x(), w->geometry().y() - w->y()));
}

// A window shown without a position of the program's and opened by no other
// window, not framed yet: the window manager chooses where it goes; it is
// placed once framed. A window another one opens is placed by the program as
// it is shown, from the frame it is taken to get, so that where it goes and
// how large it is never wait on the window manager.
bool PlaceeParLeGestionnaire(const QWidget* w) {
    return Encadree(w) && !OuvreurDe(w) && w->testAttribute(Qt::WA_WState_Created) &&
           !w->testAttribute(Qt::WA_Moved) && Cadre(w) == QMargins();
}
}  // namespace

QMargins MargesCadre(const QWidget* fenetre) { return fenetre ? Marges(fenetre) : QMargins(); }

void PlaceCadre(QWidget* fenetre, QPoint coin) {
    if (fenetre) DeplaceCadre(fenetre, coin);
}

bool CadreAttendu(const QWidget* fenetre) {
    return fenetre && fenetre->isVisible() && Encadree(fenetre) && Cadre(fenetre) == QMargins() &&
           Marges(fenetre) != QMargins();
}

bool CadreEnTransit(const QWidget* fenetre) {
    if (!fenetre || !fenetre->isVisible() || !Encadree(fenetre) || !fenetre->property("qt_enAffichage").toBool() ||
        Cadre(fenetre) == QMargins())
        return false;
    // Its client area at the corner of the screen, its frame around it.
    const QWindow* h = Natif(fenetre);
    const QScreen* ecran = fenetre->screen();
    return h && ecran && h->geometry().topLeft() == ecran->geometry().topLeft();
}

void RameneCadreSurEcran(QWidget* fenetre) {
    if (!fenetre || !fenetre->isVisible() || !Encadree(fenetre) || PlaceeParLeGestionnaire(fenetre)) return;
    // Still in the placings of its showing, which keep it on the screen once
    // framed: while the window manager frames it, the window system may give
    // for a moment a position it is not left at (its client area at the
    // screen's corner), and moving the window from there would keep it there.
    if (fenetre->property("qt_enAffichage").toBool()) return;
    const QRect zone = ZoneEcran(fenetre);
    const QRect f = CadreDe(fenetre);
    const QPoint coin(std::max(f.left(), zone.left()), std::max(f.top(), zone.top()));
    if (coin != f.topLeft()) DeplaceCadre(fenetre, coin);
}

void GardeDansEcran(QWidget* fenetre) {
    if (!fenetre || PlaceeParLeGestionnaire(fenetre)) return;
    RetientCadre(fenetre);
    const QRect zone = ZoneEcran(fenetre);
    QRect f = CadreDe(fenetre);
    // A sizable window taller or wider than the screen is brought down to it.
    if ((f.width() > zone.width() || f.height() > zone.height()) && fenetre->minimumSize() != fenetre->maximumSize()) {
        const QMargins m = Marges(fenetre);
        fenetre->resize(std::min(fenetre->width(), zone.width() - m.left() - m.right()),
                        std::min(fenetre->height(), zone.height() - m.top() - m.bottom()));
        f = CadreDe(fenetre);
    }
    int x = f.left(), y = f.top();
    if (x + f.width() > zone.right() + 1) x = zone.right() + 1 - f.width();
    if (y + f.height() > zone.bottom() + 1) y = zone.bottom() + 1 - f.height();
    // Never above or left of the screen: the title bar stays within reach.
    x = std::max(x, zone.left());
    y = std::max(y, zone.top());
    // The position of a window is that of its frame.
    if (x != f.left() || y != f.top()) DeplaceCadre(fenetre, QPoint(x, y));
}

namespace {
// The windows a window keeps clear of besides its openers (see LaisseLibre).
class ALaisserLibre : public QObject {
public:
    explicit ALaisserLibre(QWidget* fenetre) : QObject(fenetre) { setObjectName("qt_laisseLibre"); }
    QList<QPointer<QWidget>> fenetres;
};

ALaisserLibre* ALaisserLibreDe(const QWidget* fenetre) {
    for (QObject* o : fenetre->children())
        if (auto* r = dynamic_cast<ALaisserLibre*>(o)) return r;
    return nullptr;
}

// Visible windows `fenetre` must leave free: its opener, the opener's
// opener..., then the windows whose commands showed it.
QList<const QWidget*> ALaisser(const QWidget* fenetre, const QWidget* proprietaire) {
    QList<const QWidget*> r;
    for (const QWidget* o = proprietaire; o && r.size() < 8; o = OuvreurDe(o))
        if (o != fenetre && o->isVisible() && !r.contains(o)) r << o;
    if (const ALaisserLibre* l = ALaisserLibreDe(fenetre))
        for (const QPointer<QWidget>& o : l->fenetres)
            if (o && o != fenetre && o->isVisible() && !r.contains(o.data())) r << o.data();
    return r;
}

QList<QRect> Obstacles(const QWidget* fenetre, const QWidget* proprietaire) {
    QList<QRect> r;
    for (const QWidget* o : ALaisser(fenetre, proprietaire)) r << CadreDe(o);
    return r;
}

// The order in which windows were last shown (see NoteAffichage); a window
// about to be shown comes after every window on the screen.
qint64 RangAffichage(const QWidget* w) {
    if (!w->isVisible()) return std::numeric_limits<qint64>::max();
    return w->property("qt_rangAffichage").toLongLong();
}

// A control a user clicks or types into.
bool Commande(const QWidget* w) {
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QAbstractSlider*>(w) || qobject_cast<const QTabBar*>(w) ||
           qobject_cast<const QMenuBar*>(w) || qobject_cast<const QAbstractItemView*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w);
}

// The controls of one window on the screen, each as the part of it the
// window shows, on the screen.
QList<QRect> CommandesDe(const QWidget* autre) {
    QList<QRect> r;
    const QRect client = autre->geometry();
    for (const QWidget* c : autre->findChildren<QWidget*>()) {
        if (c->isWindow() || !Commande(c) || !c->isVisibleTo(autre)) continue;
        if (!qobject_cast<const QTabBar*>(c) && !qobject_cast<const QMenuBar*>(c) &&
            (c->objectName().isEmpty() || c->objectName().startsWith("qt_")))
            continue;
        const QRect g = QRect(c->mapToGlobal(QPoint(0, 0)), c->size()) & client;
        if (!g.isEmpty()) r << g;
    }
    return r;
}

// The controls of the windows shown before `fenetre` (other than those it
// must leave free in any case), on the screen; and the frames of those
// windows (`cadres`). With `toutes`, of every other window on the screen,
// whenever shown: a window already on the screen is never moved onto the
// controls of a window shown after it either.
QList<QRect> CommandesDesAutres(const QWidget* fenetre, const QList<const QWidget*>& exclues, QList<QRect>* cadres,
                                bool toutes = false) {
    QList<QRect> r;
    const qint64 rang = RangAffichage(fenetre);
    for (const QWidget* autre : QApplication::topLevelWidgets()) {
        if (autre == fenetre || !autre->isVisible() || !Encadree(autre) || exclues.contains(autre)) continue;
        if (!toutes && RangAffichage(autre) >= rang) continue;
        const QList<QRect> siennes = CommandesDe(autre);
        r << siennes;
        if (!siennes.isEmpty() && cadres) *cadres << CadreDe(autre);
    }
    return r;
}

// A window on the screen whose showing has been placed: a place it has now
// is the user's (or an earlier command's) to keep.
bool SurLEcran(const QWidget* w) { return w->isVisible() && !w->property("qt_enAffichage").toBool(); }

qint64 Recouvrement(const QRect& a, const QList<QRect>& obstacles) {
    qint64 n = 0;
    for (const QRect& o : obstacles) {
        const QRect c = a.intersected(o);
        if (!c.isEmpty()) n += qint64(c.width()) * c.height();
    }
    return n;
}
}  // namespace

namespace {
// The size a window opened smaller than it is made to be wants again (its
// client area); none when it has its own size.
QSize TailleVoulue(const QWidget* w) {
    const QSize v = w->property("qt_tailleVoulue").toSize();
    return v.isValid() ? v : w->size();
}

void Redimensionne(QWidget* w, const QSize& t) {
    if (t == w->size()) return;
    if (w->minimumSize() == w->maximumSize()) w->setFixedSize(t);
    else w->resize(t);
}

// The vertical scroll bar a window whose content scrolls needs once it is
// shorter than its content (0 for other windows).
int LargeurDefilement(const QWidget* w) {
    if (w->property("qt_reductible").toInt() != 2) return 0;
    return w->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, w) + 2;
}

// Empty rectangles of the screen beside the obstacles (each kept `ecart`
// away): every rectangle whose sides lie on the screen's sides or along an
// obstacle and that meets no obstacle.
QList<QRect> ZonesLibres(const QRect& zone, const QList<QRect>& obstacles, int ecart) {
    QList<int> gauches{zone.left()}, droites{zone.right()}, hauts{zone.top()}, bas{zone.bottom()};
    for (const QRect& o : obstacles) {
        gauches << o.right() + 1 + ecart;
        droites << o.left() - 1 - ecart;
        hauts << o.bottom() + 1 + ecart;
        bas << o.top() - 1 - ecart;
    }
    QList<QRect> r;
    for (int x1 : gauches)
        for (int x2 : droites)
            for (int y1 : hauts)
                for (int y2 : bas) {
                    if (x1 < zone.left() || x2 > zone.right() || y1 < zone.top() || y2 > zone.bottom()) continue;
                    if (x2 <= x1 || y2 <= y1) continue;
                    const QRect c(QPoint(x1, y1), QPoint(x2, y2));
                    bool libre = true;
                    for (const QRect& o : obstacles)
                        if (c.intersects(o)) libre = false;
                    if (libre) r << c;
                }
    return r;
}

// The controls as blocks for seeking free parts beside them (among all
// their sides): while there are many, those near one another in one window
// (`cadres`, the frames of the windows that hold them) are joined into the
// rectangle that holds them, nearer ones first; the controls of two windows
// are never joined, so that the room between windows stays free.
QList<QRect> BlocsDeCommandes(const QList<QRect>& commandes, const QList<QRect>& cadres) {
    QList<QRect> blocs = commandes;
    auto memeFenetre = [&cadres](const QRect& a, const QRect& b) {
        for (const QRect& c : cadres)
            if (c.contains(a) && c.contains(b)) return true;
        return false;
    };
    for (int ecart = 24; blocs.size() > 16 && ecart <= 16384; ecart *= 2) {
        for (bool joint = true; joint;) {
            joint = false;
            for (qsizetype i = 0; i < blocs.size() && !joint; ++i)
                for (qsizetype j = i + 1; j < blocs.size() && !joint; ++j)
                    if (blocs[i].adjusted(-ecart, -ecart, ecart, ecart).intersects(blocs[j]) &&
                        memeFenetre(blocs[i], blocs[j])) {
                        blocs[i] |= blocs[j];
                        blocs.removeAt(j);
                        joint = true;
                    }
        }
    }
    return blocs;
}
}  // namespace

void TailleVoulueActuelle(QWidget* fenetre) {
    if (!fenetre) return;
    fenetre->setProperty("qt_tailleVoulue", QVariant());
    fenetre->setProperty("qt_tailleEntiere", QVariant());
}

void GardeTailleEntiere(QWidget* fenetre) {
    if (!fenetre) return;
    fenetre->setProperty("qt_tailleEntiere", fenetre->size());
    fenetre->setProperty("qt_tailleVoulue", QVariant());
}

void DefinitReductible(QWidget* fenetre, bool defilement) {
    if (fenetre) fenetre->setProperty("qt_reductible", defilement ? 2 : 1);
}

namespace {
constexpr int Ecart = 4;

int Borne(int v, int lo, int taille, int hi) { return std::max(lo, std::min(v, hi + 1 - taille)); }

// A part of the screen where a window that may be smaller than it wants to
// be goes: `zone` the free part, `taille` the client size it takes there.
struct PartLibre {
    QRect zone;
    QSize taille;
};

// The largest free part of the screen beside `evitees` for a window that
// wants the client size `voulue` and may be made smaller down to a third of
// it each way (and its minimum size); none when no part holds that much.
std::optional<PartLibre> PlusGrandePartLibre(const QWidget* fenetre, const QRect& zone, const QList<QRect>& evitees,
                                             const QSize& voulue, const QMargins& m) {
    const QSize minimum = fenetre->minimumSize() == fenetre->maximumSize() ? QSize() : fenetre->minimumSize();
    const QSize plancher(std::max(voulue.width() / 3, minimum.width()), std::max(voulue.height() / 3, minimum.height()));
    std::optional<PartLibre> r;
    qint64 surface = 0;
    for (const QRect& z : ZonesLibres(zone, evitees, Ecart)) {
        const int h = std::min(voulue.height(), z.height() - m.top() - m.bottom());
        // A shorter window whose content scrolls takes the scroll bar in width.
        const int barre = h < voulue.height() ? LargeurDefilement(fenetre) : 0;
        const int w = std::min(voulue.width() + barre, z.width() - m.left() - m.right());
        if (w < plancher.width() || h < plancher.height()) continue;
        const qint64 s = qint64(w) * h;
        if (s > surface) {
            surface = s;
            r = PartLibre{z, QSize(w, h)};
        }
    }
    return r;
}

// Gives a window the size of a free part and puts its frame there, as near
// `pres` as the part allows; the size it wants is kept for when there is room.
void MetDansPart(QWidget* fenetre, const PartLibre& p, const QSize& voulue, const QMargins& m, const QPoint& pres,
                 const QWidget* proprietaire) {
    if (!fenetre->property("qt_tailleVoulue").toSize().isValid()) fenetre->setProperty("qt_tailleVoulue", voulue);
    Redimensionne(fenetre, p.taille);
    const QSize c = p.taille.grownBy(m);
    DeplaceCadre(fenetre,
                 QPoint(Borne(pres.x(), p.zone.left(), c.width(), p.zone.right()),
                        Borne(pres.y(), p.zone.top(), c.height(), p.zone.bottom())),
                 proprietaire);
    GardeDansEcran(fenetre);
}

// The corners tried first for a frame of size `t`: beside the opener (right,
// left, below, above), then beside the windows that opened it.
QList<QPoint> EssaisACote(const QList<QRect>& obstacles, const QRect& zone, const QSize& t) {
    QList<QPoint> essais;
    for (const QRect& p : obstacles) {
        const int y = Borne(p.top(), zone.top(), t.height(), zone.bottom());
        const int x = Borne(p.left(), zone.left(), t.width(), zone.right());
        essais << QPoint(p.right() + 1 + Ecart, y) << QPoint(p.left() - Ecart - t.width(), y)
               << QPoint(x, p.bottom() + 1 + Ecart) << QPoint(x, p.top() - Ecart - t.height());
    }
    return essais;
}

// Where the screen has room for a frame of size `t` clear of the windows it
// must leave free and of the controls of the others: the first of the
// corners tried first that is, else the corner nearest `voulu` beside the
// sides of those windows and controls. None when there is no room.
std::optional<QPoint> CoinLibre(const QRect& zone, const QSize& t, const QList<QRect>& obstacles,
                                const QList<QRect>& commandes, const QList<QRect>& cadres, const QPoint& voulu) {
    auto libre = [&](const QPoint& coin) {
        const QRect r(coin, t);
        for (const QRect& o : obstacles)
            if (r.intersects(o)) return false;
        for (const QRect& c : commandes)
            if (r.intersects(c)) return false;
        return true;
    };
    auto dans = [&](const QPoint& e) {
        return QPoint(Borne(e.x(), zone.left(), t.width(), zone.right()),
                      Borne(e.y(), zone.top(), t.height(), zone.bottom()));
    };
    for (const QPoint& e : EssaisACote(obstacles, zone, t))
        if (libre(dans(e))) return dans(e);
    // Beside the screen's sides, the windows and the block of controls of each.
    QList<QRect> bords = obstacles + cadres;
    QRect bloc;
    for (const QRect& c : commandes) bloc |= c;
    bords << bloc;
    std::set<int> xs{zone.left(), zone.right() + 1 - t.width()}, ys{zone.top(), zone.bottom() + 1 - t.height()};
    for (const QRect& o : bords) {
        xs.insert(o.right() + 1 + Ecart);
        xs.insert(o.left() - Ecart - t.width());
        ys.insert(o.bottom() + 1 + Ecart);
        ys.insert(o.top() - Ecart - t.height());
    }
    std::optional<QPoint> meilleur;
    qint64 distance = 0;
    for (int x : xs)
        for (int y : ys) {
            if (x < zone.left() || y < zone.top() || x + t.width() > zone.right() + 1 ||
                y + t.height() > zone.bottom() + 1)
                continue;
            const qint64 dx = x - voulu.x(), dy = y - voulu.y(), d = dx * dx + dy * dy;
            if (meilleur && d >= distance) continue;
            if (!libre(QPoint(x, y))) continue;
            meilleur = QPoint(x, y);
            distance = d;
        }
    return meilleur;
}
}  // namespace

void PlaceACote(QWidget* fenetre, const QWidget* proprietaire) {
    if (!fenetre) return;
    RetientCadre(fenetre);
    const QList<const QWidget*> aLaisser = ALaisser(fenetre, proprietaire);
    const QList<QRect> obstacles = Obstacles(fenetre, proprietaire);
    if (obstacles.isEmpty() && !proprietaire) {
        GardeDansEcran(fenetre);
        return;
    }
    const QRect zone = ZoneEcran(proprietaire ? proprietaire : fenetre);
    // A window not framed yet is taken to get the frame of its opener.
    const QMargins m = Marges(fenetre, proprietaire);
    // A window fitted to show all its content keeps that size.
    const QSize entiere = fenetre->property("qt_tailleEntiere").toSize();
    const bool reductible =
        fenetre->property("qt_reductible").toInt() != 0 && !(entiere.isValid() && entiere == fenetre->size());
    // A window made smaller before first tries its own size again.
    const QSize voulue = reductible ? TailleVoulue(fenetre) : fenetre->size();
    const QSize t = voulue.grownBy(m);
    // Beside the opener first (right, left, below, above), then beside the
    // windows that opened it; each kept inside the screen.
    QPoint meilleur = CadreDe(fenetre, proprietaire).topLeft();
    qint64 moindre = -1;
    for (const QPoint& e : EssaisACote(obstacles, zone, t)) {
        const QPoint coin(Borne(e.x(), zone.left(), t.width(), zone.right()),
                          Borne(e.y(), zone.top(), t.height(), zone.bottom()));
        const qint64 n = Recouvrement(QRect(coin, t), obstacles);
        if (moindre < 0 || n < moindre) {
            moindre = n;
            meilleur = coin;
        }
        if (n == 0) break;
    }
    if (moindre > 0) {
        // Nowhere clear beside them: the corner of the screen that covers
        // least of them, when it covers less.
        for (const QPoint& coin : {zone.topLeft(), QPoint(zone.right() + 1 - t.width(), zone.top()),
                                   QPoint(zone.left(), zone.bottom() + 1 - t.height()),
                                   QPoint(zone.right() + 1 - t.width(), zone.bottom() + 1 - t.height())}) {
            const QPoint c(std::max(coin.x(), zone.left()), std::max(coin.y(), zone.top()));
            const qint64 n = Recouvrement(QRect(c, t), obstacles);
            if (n < moindre) {
                moindre = n;
                meilleur = c;
            }
        }
    }
    // A window on the screen is never moved onto a control of another
    // window that it does not hide already.
    const bool affichee = SurLEcran(fenetre);
    // A window on the screen, or one that a command of another window shows,
    // goes smaller rather than over the controls of the other windows.
    const bool deplacee = affichee || ALaisserLibreDe(fenetre);
    QList<QRect> cadres;
    const QList<QRect> commandes = CommandesDesAutres(fenetre, aLaisser, &cadres, fenetre->isVisible());
    bool surCommandes = false;
    if (moindre == 0) {
        // Where the screen has room, clear of the controls of the windows
        // shown before too; a window on the screen that moves, clear of the
        // controls of every other window, those shown after it too.
        if (Recouvrement(QRect(meilleur, t), commandes) > 0) {
            if (const std::optional<QPoint> c = CoinLibre(zone, t, obstacles, commandes, cadres, meilleur)) meilleur = *c;
            else surCommandes = true;
        }
    }
    if (reductible && (moindre > 0 || (surCommandes && deplacee))) {
        // No room for the whole window: a window whose figure follows its
        // size, or whose content scrolls, opens smaller in the largest free
        // part of the screen, down to a third of its size each way. A window
        // on the screen, or one that a command of another window shows,
        // takes the largest part that hides no control of the other windows
        // where there is one (also rather than its whole size over them); a
        // window on the screen with no such part stays where it is.
        const QRect ouvreur = obstacles.value(0);
        std::optional<PartLibre> part;
        if (deplacee)
            part = PlusGrandePartLibre(fenetre, zone, obstacles + BlocsDeCommandes(commandes, cadres), voulue, m);
        if (!part && affichee && moindre > 0) {
            GardeDansEcran(fenetre);
            return;
        }
        if (!part && moindre > 0) part = PlusGrandePartLibre(fenetre, zone, obstacles, voulue, m);
        if (part) {
            // As near the opener as the free part allows.
            MetDansPart(fenetre, *part, voulue, m, ouvreur.topLeft(), proprietaire);
            return;
        }
    }
    if (affichee && (moindre > 0 || surCommandes)) {
        // No room clear of the windows it must leave free and of the
        // controls of the others: a window on the screen goes there only if
        // it hides no control there that it does not hide already.
        const QRect ici = CadreDe(fenetre, proprietaire);
        QList<QRect> nouvelles;
        for (const QRect& c : commandes)
            if (!c.intersects(ici)) nouvelles << c;
        if (Recouvrement(QRect(meilleur, t), nouvelles) > 0) {
            GardeDansEcran(fenetre);
            return;
        }
    }
    if (reductible && voulue != fenetre->size()) {
        Redimensionne(fenetre, voulue);
        fenetre->setProperty("qt_tailleVoulue", QVariant());
    }
    DeplaceCadre(fenetre, meilleur, proprietaire);
    GardeDansEcran(fenetre);
}

void PlaceSansCacher(QWidget* fenetre, const QWidget* ouvreur) {
    if (!fenetre || PlaceeParLeGestionnaire(fenetre)) return;
    RetientCadre(fenetre);
    if (ouvreur == fenetre) ouvreur = nullptr;
    const bool reduite = fenetre->property("qt_tailleVoulue").toSize().isValid();
    const QList<const QWidget*> aLaisser = ALaisser(fenetre, ouvreur);
    const QList<QRect> obstacles = Obstacles(fenetre, ouvreur);
    const QRect cadre = CadreDe(fenetre, ouvreur);
    if ((ouvreur || !obstacles.isEmpty()) && (reduite || Recouvrement(cadre, obstacles) > 0)) {
        PlaceACote(fenetre, ouvreur);
        return;
    }
    if (ouvreur || !obstacles.isEmpty()) {
        // Over the controls of a window shown before: moved where the screen
        // has room clear of them, else left where it is.
        QList<QRect> cadres;
        const QList<QRect> commandes = CommandesDesAutres(fenetre, aLaisser, &cadres);
        if (Recouvrement(cadre, commandes) > 0) {
            const QRect zone = ZoneEcran(ouvreur ? ouvreur : fenetre);
            // Where it goes, clear of the controls of every other window on
            // the screen when it is on the screen itself.
            QList<QRect> cadresVus;
            const QList<QRect> evitees =
                fenetre->isVisible() ? CommandesDesAutres(fenetre, aLaisser, &cadresVus, true) : commandes;
            if (!fenetre->isVisible()) cadresVus = cadres;
            if (const std::optional<QPoint> c =
                    CoinLibre(zone, cadre.size(), obstacles, evitees, cadresVus, cadre.topLeft()))
                DeplaceCadre(fenetre, *c, ouvreur);
        }
    }
    GardeDansEcran(fenetre);
}

void DegageCommandesDe(QWidget* fenetre, const QWidget* cliquee) {
    if (!fenetre || !cliquee || fenetre == cliquee || !fenetre->isVisible() || !cliquee->isVisible()) return;
    if (PlaceeParLeGestionnaire(fenetre)) return;
    // Brought forward by a command: the placings still due from its showing
    // (timers that may run after the command) now keep it where this one
    // leaves it, as for any window on the screen, and never move it back
    // over the controls it clears.
    AffichageTermine(fenetre);
    RetientCadre(fenetre);
    const QWidget* ouvreur = OuvreurDe(fenetre);
    const QRect cadre = CadreDe(fenetre, ouvreur);
    const QList<QRect> siennes = CommandesDe(cliquee);
    if (Recouvrement(cadre, siennes) == 0) return;
    const QRect zone = ZoneEcran(fenetre);
    // Clear of the controls of every other window on the screen and of the
    // windows it must leave free; else of those controls alone; else of the
    // controls of the window whose command was used, onto no control of
    // another window that it does not hide already. No room: it stays.
    QList<QRect> cadres;
    const QList<QRect> toutes = CommandesDesAutres(fenetre, {}, &cadres, true);
    std::optional<QPoint> c = CoinLibre(zone, cadre.size(), Obstacles(fenetre, ouvreur), toutes, cadres, cadre.topLeft());
    if (!c) c = CoinLibre(zone, cadre.size(), {}, toutes, cadres, cadre.topLeft());
    QList<QRect> evitees = siennes;
    for (const QRect& r : toutes)
        if (!r.intersects(cadre)) evitees << r;
    if (!c) c = CoinLibre(zone, cadre.size(), {}, evitees, cadres, cadre.topLeft());
    if (c) {
        DeplaceCadre(fenetre, *c, ouvreur);
    } else if (fenetre->property("qt_reductible").toInt() != 0) {
        // No room at its size: a window whose figure follows its size, or
        // whose content scrolls, goes smaller into the largest free part of
        // the screen, in the same order, as near where it was as it can.
        const QMargins m = Marges(fenetre, ouvreur);
        const QSize voulue = TailleVoulue(fenetre);
        const QList<QRect> blocs = BlocsDeCommandes(toutes, cadres);
        std::optional<PartLibre> p = PlusGrandePartLibre(fenetre, zone, Obstacles(fenetre, ouvreur) + blocs, voulue, m);
        if (!p) p = PlusGrandePartLibre(fenetre, zone, blocs, voulue, m);
        if (!p) p = PlusGrandePartLibre(fenetre, zone, BlocsDeCommandes(evitees, cadres), voulue, m);
        if (p) {
            MetDansPart(fenetre, *p, voulue, m, cadre.topLeft(), ouvreur);
            return;
        }
    }
    GardeDansEcran(fenetre);
}

namespace {
QPointer<QWidget>& FenetreDerniereCommande() {
    static QPointer<QWidget> w;
    return w;
}
}  // namespace

void NoteCommande(QWidget* fenetre) {
    if (fenetre && Encadree(fenetre)) FenetreDerniereCommande() = fenetre;
}

QWidget* FenetreDeLaCommande() {
    QWidget* w = FenetreDerniereCommande();
    return w && w->isVisible() ? w : QApplication::activeWindow();
}

void NoteAffichage(QWidget* fenetre) {
    static qint64 rang = 0;
    if (!fenetre) return;
    fenetre->setProperty("qt_rangAffichage", ++rang);
    fenetre->setProperty("qt_enAffichage", true);
}

void AffichageTermine(QWidget* fenetre) {
    if (fenetre) fenetre->setProperty("qt_enAffichage", QVariant());
}

void LaisseLibre(QWidget* fenetre, QWidget* cliquee) {
    if (!fenetre || !cliquee || fenetre == cliquee) return;
    ALaisserLibre* l = ALaisserLibreDe(fenetre);
    if (!l) l = new ALaisserLibre(fenetre);
    l->fenetres.removeAll(nullptr);
    if (!l->fenetres.contains(cliquee)) l->fenetres << cliquee;
    if (!fenetre->isVisible()) return;
    // Where the user left it, a window that hides none of the windows it
    // must leave free stays.
    const QWidget* ouvreur = OuvreurDe(fenetre);
    if (SurLEcran(fenetre) && Recouvrement(CadreDe(fenetre, ouvreur), Obstacles(fenetre, ouvreur)) == 0) return;
    PlaceSansCacher(fenetre, ouvreur);
}

namespace {
class Ouvreur : public QObject {
public:
    Ouvreur(QWidget* fenetre, QWidget* ouvreur) : QObject(fenetre), ouvreur_(ouvreur) {
        setObjectName("qt_ouvreur");
    }
    QPointer<QWidget> ouvreur_;
};

Ouvreur* OuvreurEnfant(const QWidget* fenetre) {
    for (QObject* o : fenetre->children())
        if (auto* r = dynamic_cast<Ouvreur*>(o)) return r;
    return nullptr;
}
}  // namespace

void DefinitOuvreur(QWidget* fenetre, QWidget* ouvreur) {
    if (!fenetre) return;
    delete OuvreurEnfant(fenetre);
    if (ouvreur) new Ouvreur(fenetre, ouvreur);
}

QWidget* OuvreurDe(const QWidget* fenetre) {
    if (!fenetre) return nullptr;
    Ouvreur* o = OuvreurEnfant(fenetre);
    return o ? o->ouvreur_.data() : nullptr;
}

namespace {
// Per-user file of the application "Quarvane" (in the user's configuration folder).
QSettings Reglages() { return QSettings(QSettings::NativeFormat, QSettings::UserScope, "Quarvane", "Quarvane"); }
}  // namespace

QString LitReglage(const QString& section, const QString& cle) {
    return Reglages().value(section + "/" + cle, QString()).toString();
}

void EcritReglage(const QString& section, const QString& cle, const QString& valeur) {
    QSettings r = Reglages();
    r.setValue(section + "/" + cle, valeur);
    r.sync();
}

int IdentifiantLangue(const QLocale& locale) {
    if (locale.language() != QLocale::French) return 1033;
    switch (locale.territory()) {
        case QLocale::Canada: return 3084;
        case QLocale::Belgium: return 2060;
        case QLocale::Switzerland: return 4108;
        case QLocale::Luxembourg: return 5132;
        case QLocale::Monaco: return 6156;
        default: return 1036;
    }
}

int IdentifiantLangueUtilisateur() { return IdentifiantLangue(QLocale::system()); }

bool TraductionsQt(bool anglais) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return false;
    // One translator, owned by the application and reused at each switch.
    static QPointer<QTranslator> francais;
    if (!francais) {
        francais = new QTranslator(app);
        // "qt_fr" gathers the catalogues of every Qt module (qtbase_fr, ...);
        // when it cannot be read the dialogs stay in English (isEmpty below).
        const QString dossier = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        const QLocale fr(QLocale::French, QLocale::France);
        if (!francais->load(fr, QStringLiteral("qt"), QStringLiteral("_"), dossier) &&
            !francais->load(fr, QStringLiteral("qtbase"), QStringLiteral("_"), dossier))
            qWarning("Qt's French translations not found in %s", qPrintable(dossier));
    }
    // Installed at most once: a switch to the language in force changes nothing.
    QCoreApplication::removeTranslator(francais);
    if (anglais || francais->isEmpty()) return anglais;
    QCoreApplication::installTranslator(francais);
    return true;
}

char SeparateurDecimalLocale(const QLocale& locale) {
    QString s = locale.toString(1.2);
    if (s.size() < 2) return '.';
    QChar c = s.at(1);
    if (c.unicode() < 0x21 || c.unicode() > 0x7e) return '.';
    return static_cast<char>(c.unicode());
}

void CopieTextePressePapiers(const QString& texte) {
    QClipboard* cb = QGuiApplication::clipboard();
    cb->clear();
    cb->setText(texte);
}

void CopieImagePressePapiers(const QImage& image) {
    QClipboard* cb = QGuiApplication::clipboard();
    cb->clear();
    cb->setImage(image);
}

QString TextePressePapiers() { return QGuiApplication::clipboard()->text(); }

QImage ImagePressePapiers() { return QGuiApplication::clipboard()->image(); }

QImage ImageFenetre(QWidget* fenetre) {
    if (!fenetre) return QImage();
    QSize taille = fenetre->frameGeometry().size();
    if (taille.isEmpty()) taille = fenetre->size();
    QImage image(taille, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    if (auto* persistante = dynamic_cast<ImagePersistante*>(fenetre)) {
        p.drawImage(0, 0, persistante->imagePersistante());
    } else {
        p.drawPixmap(0, 0, fenetre->grab());
    }
    p.end();
    return image;
}

void CopieFenetrePressePapiers(QWidget* fenetre) {
    if (!fenetre) return;
    CopieImagePressePapiers(ImageFenetre(fenetre));
}

namespace {
std::function<bool(const QUrl&)>& Ouvreur() {
    static std::function<bool(const QUrl&)> o;
    return o;
}
}  // namespace

bool OuvreAdresse(const QUrl& adresse) {
    if (Ouvreur()) return Ouvreur()(adresse);
    return QDesktopServices::openUrl(adresse);
}

void DefinirOuvreurAdresses(std::function<bool(const QUrl&)> ouvreur) { Ouvreur() = std::move(ouvreur); }

bool LanceProgramme(const QString& programme, const QStringList& arguments) {
    QString chemin = QStandardPaths::findExecutable(programme);
    if (chemin.isEmpty()) return false;
    return QProcess::startDetached(chemin, arguments);
}

namespace {
bool EcritFichier(const QString& chemin, const std::string& texte) {
    if (!QDir().mkpath(QFileInfo(chemin).absolutePath())) return false;
    QSaveFile f(chemin);
    if (!f.open(QIODevice::WriteOnly)) return false;
    if (f.write(texte.data(), static_cast<qint64>(texte.size())) != static_cast<qint64>(texte.size())) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}
}  // namespace

ResultatEnregistrement EnregistreTypeItc(const QString& cheminExecutable, const Lanceur& lanceur) {
    ResultatEnregistrement r;
    QString donnees = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (donnees.isEmpty()) return r;
    QFileInfo exe(cheminExecutable);
    auto bureau = TexteEntreeBureau(exe.completeBaseName().toStdString(),
                                    exe.absoluteFilePath().toStdString());
    if (!bureau) return r;
    r.fichierMime = donnees + "/mime/packages/quarvane-itc.xml";
    r.fichierBureau = donnees + "/applications/quarvane.desktop";
    bool mime = EcritFichier(r.fichierMime, TexteTypeMimeItc());
    bool desk = EcritFichier(r.fichierBureau, *bureau);
    r.fichiersEcrits = mime && desk;
    if (!lanceur) return r;
    // Failures of the two refresh programs are not reported: the program goes on.
    if (mime) lanceur("update-mime-database", {donnees + "/mime"});
    if (desk) lanceur("update-desktop-database", {donnees + "/applications"});
    return r;
}
