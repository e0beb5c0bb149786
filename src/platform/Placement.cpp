#include "platform/Placement.h"

#include "platform/Plateforme.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMargins>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QTabBar>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <set>

#if defined(QUARVANE_XCB)
#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <xcb/xcb.h>
#endif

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

// Whether the window system reports the frames of the windows itself, as
// an X server whose window manager gives each window's frame extents: see
// SuitPlacement below.
bool CadresDuSysteme();
std::optional<QMargins> CadreSysteme(const QWidget* w);

// Outer margins of a window: its frame less its client area (none before
// the window manager has framed it). Where the window system reports the
// frame of each showing itself, that report (Qt's record of a window
// framed anew may keep the frame of its last showing, or none, for a while).
QMargins Cadre(const QWidget* w) {
    if (const QWindow* h = Natif(w)) {
        if (CadresDuSysteme()) return CadreSysteme(w).value_or(QMargins());
        return h->frameMargins();
    }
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

QRect CadreSurEcran(const QWidget* fenetre) { return fenetre ? CadreDe(fenetre) : QRect(); }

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
        const QSize t(std::min(fenetre->width(), zone.width() - m.left() - m.right()),
                      std::min(fenetre->height(), zone.height() - m.top() - m.bottom()));
        fenetre->resize(t);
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

// ---- following the window system --------------------------------------------
// A window is placed as it is shown, before the window system shows it, from
// the frame it is taken to get (see Marges); then again once the window
// system reports it framed (exposed, and on an X server with a window manager
// once that manager has given its frame's extents), with its real frame; the
// showing's placings are then over. A window on the screen that the window
// system moves or frames above or left of the screen goes back to its edge.
// Each correction follows a report of the window system: its configure,
// reparenting, frame extents, moves, resizes and exposures. It runs once the
// events of the moment are handled, from a timer of 1 ms: the loops of a
// command let the window system's events through but never a timer, so no
// window is moved in the middle of a command.

#if defined(QUARVANE_XCB)
namespace {
xcb_connection_t* ConnexionX() {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app) return nullptr;
    auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t Atome(xcb_connection_t* c, const char* nom) {
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(nom)), nom), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(r);
    return a;
}

xcb_atom_t AtomeExtents(xcb_connection_t* c) {
    static xcb_atom_t a = Atome(c, "_NET_FRAME_EXTENTS");
    return a;
}

// A property of a window as 32-bit values (none when absent).
QList<uint32_t> Propriete32(xcb_connection_t* c, xcb_window_t fenetre, xcb_atom_t nom, xcb_atom_t type) {
    QList<uint32_t> r;
    xcb_get_property_reply_t* p =
        xcb_get_property_reply(c, xcb_get_property(c, 0, fenetre, nom, type, 0, 1024), nullptr);
    if (p && p->format == 32) {
        const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(p));
        for (int i = 0; i < xcb_get_property_value_length(p) / 4; ++i) r << v[i];
    }
    std::free(p);
    return r;
}

// A window manager on the display that gives each window's frame extents.
// Asked again at each showing until there is one (one may start later).
int& GestionnaireAvecExtents() {
    static int g = -1;
    return g;
}
void DemandeGestionnaire() {
    int& g = GestionnaireAvecExtents();
    if (g == 1) return;
    xcb_connection_t* c = ConnexionX();
    if (!c) {
        g = 0;
        return;
    }
    const xcb_window_t racine = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const QList<uint32_t> verif = Propriete32(c, racine, Atome(c, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW);
    const QList<uint32_t> gere = Propriete32(c, racine, Atome(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
    g = !verif.isEmpty() && gere.contains(AtomeExtents(c)) ? 1 : 0;
}

// Reads the frame extents the window manager gives a window now (left,
// right, top, bottom), none when it gives none.
void LitExtents(QWidget* w, xcb_connection_t* c, xcb_window_t fenetre) {
    const QList<uint32_t> e = Propriete32(c, fenetre, AtomeExtents(c), XCB_ATOM_CARDINAL);
    if (e.size() == 4 && (e[0] || e[1] || e[2] || e[3]))
        w->setProperty("qt_cadreSysteme", QVariant::fromValue(QList<int>{int(e[0]), int(e[2]), int(e[1]), int(e[3])}));
    else
        w->setProperty("qt_cadreSysteme", QVariant());
}

void ACorriger(QWidget* w);

// The X server's reports on the program's top-level windows, seen before Qt
// handles them (and left to it).
class RapportsX : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& genre, void* message, qintptr*) override {
        if (genre != "xcb_generic_event_t") return false;
        const auto* e = static_cast<const xcb_generic_event_t*>(message);
        xcb_window_t fenetre = XCB_WINDOW_NONE;
        bool extents = false;
        switch (e->response_type & 0x7f) {
            case XCB_PROPERTY_NOTIFY: {
                const auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(e);
                xcb_connection_t* c = ConnexionX();
                if (!c || p->atom != AtomeExtents(c)) return false;
                fenetre = p->window;
                extents = true;
                break;
            }
            case XCB_REPARENT_NOTIFY: {
                const auto* r = reinterpret_cast<const xcb_reparent_notify_event_t*>(e);
                fenetre = r->window;
                extents = true;
                // Into a frame of the window manager: framed for this showing
                // (a window hidden and shown again at once may first be
                // mapped in its old frame, which the window manager then
                // takes away and makes anew, placing it again).
                if (QWidget* w = QWidget::find(static_cast<WId>(fenetre));
                    w && r->parent != xcb_setup_roots_iterator(xcb_get_setup(ConnexionX())).data->root)
                    w->setProperty("qt_cadreAttenduX", QVariant());
                break;
            }
            case XCB_CONFIGURE_NOTIFY:
                fenetre = reinterpret_cast<const xcb_configure_notify_event_t*>(e)->window;
                break;
            case XCB_MAP_NOTIFY:
                fenetre = reinterpret_cast<const xcb_map_notify_event_t*>(e)->window;
                extents = true;
                break;
            default: return false;
        }
        QWidget* w = QWidget::find(static_cast<WId>(fenetre));
        if (!w || !w->isWindow()) return false;
        if (extents && w->isVisible())
            if (xcb_connection_t* c = ConnexionX()) LitExtents(w, c, fenetre);
        ACorriger(w);
        return false;
    }
};

void SuitRapportsSysteme() {
    static std::unique_ptr<RapportsX> filtre;
    if (filtre || !ConnexionX()) return;
    filtre = std::make_unique<RapportsX>();
    QCoreApplication::instance()->installNativeEventFilter(filtre.get());
}

bool CadresDuSysteme() { return GestionnaireAvecExtents() == 1; }

// The frame extents of a window read from the X server now (a report of
// them may have come while the window was hidden, between two showings).
void RelitCadreSysteme(QWidget* w) {
    const QWindow* h = Natif(w);
    xcb_connection_t* c = h ? ConnexionX() : nullptr;
    if (c) LitExtents(w, c, static_cast<xcb_window_t>(h->winId()));
}

// Whether the X server has a window where Qt records it: a move or resize
// asked of the window manager and not carried out yet makes them differ.
bool CommeLeSysteme(const QWidget* w) {
    const QWindow* h = Natif(w);
    xcb_connection_t* c = h ? ConnexionX() : nullptr;
    if (!c) return true;
    const auto fenetre = static_cast<xcb_window_t>(h->winId());
    const xcb_window_t racine = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_translate_coordinates_reply_t* p =
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, fenetre, racine, 0, 0), nullptr);
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, fenetre), nullptr);
    // (The window system counts in device pixels.)
    const qreal r = h->devicePixelRatio();
    const QRect qt = h->geometry();
    const QRect natif(qRound(qt.x() * r), qRound(qt.y() * r), qRound(qt.width() * r), qRound(qt.height() * r));
    const bool pareil = p && g && QRect(p->dst_x, p->dst_y, g->width, g->height) == natif;
    std::free(p);
    std::free(g);
    return pareil;
}
}  // namespace
#else
namespace {
bool CommeLeSysteme(const QWidget*) { return true; }
void RelitCadreSysteme(QWidget*) {}
void DemandeGestionnaire() {}
void SuitRapportsSysteme() {}
bool CadresDuSysteme() { return false; }
}  // namespace
#endif

namespace {
std::optional<QMargins> CadreSysteme(const QWidget* w) {
    const QList<int> m = w->property("qt_cadreSysteme").value<QList<int>>();
    if (m.size() != 4) return std::nullopt;
    return QMargins(m[0], m[1], m[2], m[3]);
}

// Whether the window system is to frame a window shown and not framed yet
// (a window manager that gives frame extents); else the frame it has once
// exposed is the one it keeps (none without a window manager).
bool CadreAVenir(const QWidget* w) { return CadresDuSysteme() && Encadree(w); }

// Once the window system has reported what it did with a window.
void Corrige(QWidget* w) {
    if (!w->isVisible()) return;
    const QWindow* h = Natif(w);
    if (h && h->isExposed() && CadreAVenir(w) && !CadreSysteme(w)) RelitCadreSysteme(w);
    if (w->property("qt_enAffichage").toBool()) {
        // Framed, and where the window system reports it: a client area at
        // the screen's corner that the X server does not have there is a
        // moment of the framing; one it has there is where the window is.
        if (!h || !h->isExposed() || (CadreAVenir(w) && (CadreAttendu(w) || w->property("qt_cadreAttenduX").toBool())) ||
            (CadreEnTransit(w) && !CommeLeSysteme(w)))
            return;
        PlaceSansCacher(w, OuvreurDe(w));
        AffichageTermine(w);
        return;
    }
    RameneCadreSurEcran(w);
}

void ACorriger(QWidget* w) {
    if (!w || w->property("qt_cadreAVerifier").toBool()) return;
    w->setProperty("qt_cadreAVerifier", true);
    QTimer::singleShot(1, w, [w] {
        w->setProperty("qt_cadreAVerifier", QVariant());
        Corrige(w);
    });
}

class Suivi : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* objet, QEvent* e) override {
        switch (e->type()) {
            case QEvent::Show:
                if (objet->isWidgetType()) Montree(static_cast<QWidget*>(objet));
                break;
            case QEvent::Hide:
                if (objet->isWidgetType() && static_cast<QWidget*>(objet)->isWindow()) {
                    static_cast<QWidget*>(objet)->setProperty("qt_cadreSysteme", QVariant());
                }
                break;
            case QEvent::Move:
            case QEvent::Resize:
                if (objet->isWidgetType() && static_cast<QWidget*>(objet)->isWindow())
                    ACorriger(static_cast<QWidget*>(objet));
                break;
            case QEvent::Expose: {
                if (!objet->isWindowType()) break;
                auto* fenetre = static_cast<QWindow*>(objet);
                if (fenetre->isExposed() && fenetre->handle()) ACorriger(QWidget::find(fenetre->winId()));
                break;
            }
            default: break;
        }
        return false;
    }

private:
    // Shown (the window system shows it after this): placed now from the
    // frame it is taken to get; its frame of this showing is read anew.
    static void Montree(QWidget* w) {
        const Qt::WindowType genre = w->windowType();
        if (!w->isWindow() || (genre != Qt::Window && genre != Qt::Dialog && genre != Qt::Tool)) return;
        DemandeGestionnaire();
        w->setProperty("qt_cadreSysteme", QVariant());
        if (CadresDuSysteme() && Encadree(w)) w->setProperty("qt_cadreAttenduX", true);
        NoteAffichage(w);
        PlaceSansCacher(w, OuvreurDe(w));
    }
};
}  // namespace

void SuitPlacement() {
    static Suivi* suivi = nullptr;
    if (suivi || !QCoreApplication::instance()) return;
    suivi = new Suivi(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(suivi);
    SuitRapportsSysteme();
}

QString EtatPlacements() {
    QString r;
    for (const QWidget* t : QApplication::topLevelWidgets())
        if (t->isVisible() && (t->property("qt_enAffichage").toBool() || t->property("qt_cadreAVerifier").toBool() ||
                               !CommeLeSysteme(t))) {
            const QWindow* h = Natif(t);
            r += QString("%1: showing %2, correction %3, as the window system %4, frame %5 %6 %7 %8, at %9,%10 %11x%12\n")
                     .arg(t->objectName())
                     .arg(t->property("qt_enAffichage").toBool())
                     .arg(t->property("qt_cadreAVerifier").toBool())
                     .arg(CommeLeSysteme(t))
                     .arg(Cadre(t).left()).arg(Cadre(t).top()).arg(Cadre(t).right()).arg(Cadre(t).bottom())
                     .arg(h ? h->geometry().x() : -1).arg(h ? h->geometry().y() : -1)
                     .arg(t->width()).arg(t->height());
        }
    return r;
}

bool PlacementsEnCours() {
    for (const QWidget* t : QApplication::topLevelWidgets())
        if (t->isVisible() && (t->property("qt_enAffichage").toBool() || t->property("qt_cadreAVerifier").toBool() ||
                               !CommeLeSysteme(t)))
            return true;
    return false;
}
