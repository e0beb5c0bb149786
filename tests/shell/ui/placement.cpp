// Where windows open on a 1366 x 768 screen (and, for the tests that hold on
// any screen, on a 1920 x 1080 screen too, in a child process): clear of the
// windows they must leave free, never taking a hidden window for one, clear
// of the controls of the windows shown before them where the screen has
// room, their own size back once there is room again, and moved clear at
// once when a command of another window shows them while they are on the
// screen. A window on the screen that a command brings forward stays where it
// is unless it hides the controls of the window whose command was used (then
// moved, or made smaller, clear of them), and is never moved onto another
// window's controls; the viewer fitted to a picture the screen holds shows
// all of it, and is sized for each picture opened. Some tests run once more
// with no frame at all, as under a window manager that frames too late.
#include <QApplication>
#include <QMenuBar>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <memory>

#include "Essai.h"
#include "Exemples.h"
#include "platform/Controles.h"
#include "platform/Plateforme.h"
#include "ellipses/ui/frmExportEllipsoid.h"
#include "image/ui/frmVImage.h"
#include "results/ui/InstalleResultats.h"
#include "results/ui/frmFourier.h"
#include "results/ui/frmInterceptsOPF.h"
#include "results/ui/frmInterceptsOPFi.h"
#include "sizes/ui/FenetresCSD.h"
#include "sizes/ui/ModuleCSD.h"

static const bool environnement = essai::PrepareEnvironnement("placement");

namespace {

// A top-level window of the given client size, its frame put at `coin`.
std::unique_ptr<QWidget> Fenetre(const char* nom, QPoint coin, QSize taille) {
    auto w = std::make_unique<QWidget>(nullptr, Qt::Tool);
    w->setObjectName(nom);
    w->setWindowTitle(nom);
    w->resize(taille);
    w->move(coin);
    return w;
}

// A button of `fenetre` at `r` (client coordinates).
QPushButton* Bouton(QWidget* fenetre, const char* nom, QRect r) {
    auto* b = new QPushButton(nom, fenetre);
    b->setObjectName(nom);
    b->setGeometry(r);
    return b;
}

QRect SurEcran(const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

using essai::AttendLesPlacees;
using essai::CadreVu;
QRect CadreVu(const std::unique_ptr<QWidget>& w) { return essai::CadreVu(w.get()); }

// Controls of `dessous` (on the screen) that the frame of `dessus` meets.
QStringList Caches(const QWidget* dessous, const QWidget* dessus) {
    QStringList r;
    for (const QWidget* c : dessous->findChildren<QWidget*>()) {
        if (c->isWindow() || !c->isVisibleTo(dessous) || c->objectName().isEmpty()) continue;
        if (!qobject_cast<const QAbstractButton*>(c)) continue;
        if ((SurEcran(c) & dessous->geometry()).intersects(CadreVu(dessus))) r << c->objectName();
    }
    return r;
}

void Montre(QWidget* w) {
    w->show();
    QCoreApplication::processEvents();
}

// Every control of the other windows on the screen that the frame of
// `dessus` meets, as "window/control".
QSet<QString> CachesPartout(const QWidget* dessus) {
    QSet<QString> r;
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w != dessus && w->isVisible())
            for (const QString& c : Caches(w, dessus)) r << w->objectName() + "/" + c;
    return r;
}

// Until the window manager has carried out the moves asked of `w` and the
// program's corrections that follow (see essai::AttendLesPlacees).
void AttendImmobile(const QWidget*) { AttendLesPlacees(); }

// Puts the frame of `w` over `commande` (a control of another window), on the screen.
void DeplaceSur(QWidget* w, const QWidget* commande) {
    const QRect zone = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint p = commande->mapToGlobal(QPoint(0, 0)) - QPoint(20, 20);
    const QSize t = CadreVu(w).size();
    PlaceCadre(w, QPoint(std::clamp(p.x(), zone.left(), zone.right() + 1 - t.width()),
                         std::clamp(p.y(), zone.top(), zone.bottom() + 1 - t.height())));
    QCoreApplication::processEvents();
    AttendImmobile(w);
}

// Puts `w` in a corner of the screen (bottom left, bottom right, top right)
// where it hides no control of `dessous`; false when there is none.
bool DansUnCoinHorsDe(QWidget* w, const QWidget* dessous) {
    const QRect zone = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize t = CadreVu(w).size();
    for (const QPoint& coin : {QPoint(zone.left(), zone.bottom() + 1 - t.height()),
                               QPoint(zone.right() + 1 - t.width(), zone.bottom() + 1 - t.height()),
                               QPoint(zone.right() + 1 - t.width(), zone.top())}) {
        PlaceCadre(w, coin);
        QCoreApplication::processEvents();
        AttendImmobile(w);
        if (Caches(dessous, w).isEmpty()) return true;
    }
    return false;
}

// A picture opened, counted, the Fourier and rose windows shown.
void CompteEllipses(essai::Programme& p, const QString& image) {
    p.ouvre(image);
    p.definit(0, 0, 0, 0);
    p.definit(1, 255, 255, 255);
    p.compte("40");
    p.f().CmdC2->click();
}

// Past the placings that follow a showing and, on the session's display,
// the window manager's framing of the window (which may take it a few
// seconds) and the corrections that follow it.
void AttendPlacee(const QWidget*) { AttendLesPlacees(); }
void AttendCadre(const QWidget*) { AttendLesPlacees(); }

// The tests that hold on either screen; the others are written for 1366 x 768.
const QStringList DeuxEcrans = {"vueReduiteHorsDesBoutons", "resultatHorsDesCommandesDePrincipale",
                                "grilleHorsDesBoutonsApresTransfert", "vueALaTailleDeLImage", "aideHorsDesCommandes"};

// The tests run once more with no frame at all, as with a window manager
// that frames the windows too late for every placing, or never
// (QUARVANE_SANS_CADRE, in a child process).
const QStringList SansCadre = {"aideHorsDesCommandes", "tableCSDLibreApresCSD"};
bool SansCadreEssai() { return !qEnvironmentVariableIsEmpty("QUARVANE_SANS_CADRE"); }

// The screen of this run: 1366 x 768, or the one QUARVANE_CONFIG_ESSAI names.
QSize EcranEssai() {
    return qgetenv("QUARVANE_CONFIG_ESSAI") == "1920x1080" ? QSize(1920, 1080) : QSize(1366, 768);
}

// The viewer as a picture larger than the screen leaves it: 0.8 of the
// screen each way, frame included.
void GrandeVue(QWidget* vue) {
    const QRect zone = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize cadre = CadreVu(vue).size() - vue->size();
    vue->resize(qRound(0.8 * zone.width()) - cadre.width(), qRound(0.8 * zone.height()) - cadre.height());
    QCoreApplication::processEvents();
}

// What a window leaves to a check: its frame, on the screen, and the
// controls of the others it hides that it did not hide before (`avant`).
void VerifieHorsDe(const QWidget* w, const QWidget* cliquee, const QSet<QString>& avant) {
    QVERIFY(w->isVisible());
    QCOMPARE(Caches(cliquee, w), QStringList());
    const QSet<QString> nouveaux = CachesPartout(w) - avant;
    QVERIFY2(nouveaux.isEmpty(), qPrintable(QStringList(nouveaux.values()).join(", ")));
    QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().contains(CadreVu(w)));
}

}  // namespace

class Placement : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        InstalleGardienEcran();
        // On the session's display the screen is what it is (the tests that
        // need room beside the windows are chosen by name there).
        if (qEnvironmentVariableIsEmpty("QUARVANE_ECRAN_REEL"))
            QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry(), QRect(QPoint(0, 0), EcranEssai()));
    }
    void init() {
        if (qEnvironmentVariableIsEmpty("QUARVANE_ECRAN_REEL") && EcranEssai() != QSize(1366, 768) &&
            !DeuxEcrans.contains(QString::fromLatin1(QTest::currentTestFunction())))
            QSKIP("written for a 1366 x 768 screen");
        if (SansCadreEssai() && !SansCadre.contains(QString::fromLatin1(QTest::currentTestFunction())))
            QSKIP("run with the window manager's frames");
    }

    // A hidden window is no obstacle: a window shown where only a hidden
    // window lies (the opener's opener, or a window whose command showed it
    // once) stays where it was put.
    void caCacheeNestPasUnObstacle_data() {
        QTest::addColumn<bool>("chaine");
        QTest::newRow("opener's opener hidden") << true;
        QTest::newRow("clicked window hidden") << false;
    }
    void caCacheeNestPasUnObstacle() {
        QFETCH(bool, chaine);
        auto ouvreur = Fenetre("ouvreur", QPoint(0, 0), QSize(300, 200));
        auto cachee = Fenetre("cachee", QPoint(340, 40), QSize(400, 300));
        Bouton(cachee.get(), "boutonCache", QRect(10, 10, 200, 100));
        auto w = Fenetre("fenetre", QPoint(350, 50), QSize(300, 200));
        Montre(cachee.get());
        Montre(ouvreur.get());
        cachee->hide();
        DefinitOuvreur(w.get(), ouvreur.get());
        if (chaine) DefinitOuvreur(ouvreur.get(), cachee.get());
        else LaisseLibre(w.get(), cachee.get());
        Montre(w.get());
        AttendCadre(w.get());
        QCOMPARE(CadreVu(w.get()).topLeft(), QPoint(350, 50));
        // Shown again, the hidden window is one: the window moves clear of it.
        Montre(cachee.get());
        AttendCadre(cachee.get());
        w->hide();
        Montre(w.get());
        AttendCadre(w.get());
        const QString ou = QString("window at %1,%2 %3x%4, hidden one shown at %5,%6 %7x%8, opener at %9,%10")
                               .arg(CadreVu(w).x()).arg(CadreVu(w).y()).arg(CadreVu(w).width()).arg(CadreVu(w).height())
                               .arg(CadreVu(cachee).x()).arg(CadreVu(cachee).y())
                               .arg(CadreVu(cachee).width()).arg(CadreVu(cachee).height())
                               .arg(CadreVu(ouvreur).x()).arg(CadreVu(ouvreur).y());
        QVERIFY2(!CadreVu(w.get()).intersects(CadreVu(cachee.get())), qPrintable(ou));
        QVERIFY2(!CadreVu(w.get()).intersects(CadreVu(ouvreur.get())), qPrintable(ou));
    }

    // A window whose figure follows its size, opened smaller on a short
    // screen, gets its own size back when shown again with room.
    void tailleRetrouveeAvecLaPlace() {
        // The opener takes the whole width and all but 236 pixels of the
        // height, less its frame.
        auto ouvreur = Fenetre("ouvreur", QPoint(0, 0), QSize(1362, 528));
        auto w = Fenetre("figure", QPoint(0, 0), QSize(400, 300));
        DefinitReductible(w.get(), false);
        DefinitOuvreur(w.get(), ouvreur.get());
        Montre(ouvreur.get());
        AttendCadre(ouvreur.get());
        // The room below it: the screen less the opener's frame and the gap
        // left beside it, less the frame the figure gets (that of its opener).
        const QMargins m = MargesCadre(ouvreur.get());
        const int reste = QGuiApplication::primaryScreen()->availableGeometry().bottom() -
                          CadreVu(ouvreur.get()).bottom() - 4 - m.top() - m.bottom();
        QVERIFY(reste >= 100 && reste < 300);
        Montre(w.get());
        QCOMPARE(w->size(), QSize(400, reste));
        AttendCadre(w.get());
        QCOMPARE(w->size(), QSize(400, reste));
        QVERIFY(!CadreVu(w.get()).intersects(CadreVu(ouvreur.get())));
        w->hide();
        ouvreur->resize(300, 200);
        Montre(w.get());
        QCOMPARE(w->size(), QSize(400, 300));
        AttendCadre(w.get());
        QVERIFY(!CadreVu(w.get()).intersects(CadreVu(ouvreur.get())));
        // Also when the program places it before showing it (the figure is
        // drawn to the size it will have).
        w->hide();
        ouvreur->resize(1362, 528);
        Montre(w.get());
        QCOMPARE(w->size(), QSize(400, reste));
        w->hide();
        ouvreur->resize(300, 200);
        PlaceSansCacher(w.get(), ouvreur.get());
        QCOMPARE(w->size(), QSize(400, 300));
    }

    // Where the screen has room, a window keeps clear of the controls of the
    // windows shown before it, not only of its opener; where it has none, it
    // opens beside its opener as before. A window shown after it does not
    // move it.
    void clairDesCommandesDesAutres_data() {
        QTest::addColumn<QPoint>("depart");
        QTest::addColumn<bool>("place");
        QTest::newRow("over the opener at first") << QPoint(0, 0) << true;
        QTest::newRow("put over the other's buttons") << QPoint(320, 5) << true;
        QTest::newRow("no room: beside the opener") << QPoint(0, 0) << false;
    }
    void clairDesCommandesDesAutres() {
        QFETCH(QPoint, depart);
        QFETCH(bool, place);
        auto ouvreur = Fenetre("ouvreur", QPoint(0, 0), QSize(300, 200));
        // Another window right of the opener, its buttons at its top left;
        // or over the whole screen, buttons all over it: no room.
        auto autre = place ? Fenetre("autre", QPoint(310, 0), QSize(400, 300))
                           : Fenetre("autre", QPoint(0, 0), QSize(1362, 764));
        Bouton(autre.get(), "haut", QRect(10, 10, 120, 30));
        Bouton(autre.get(), "bas", QRect(10, 50, 120, 30));
        if (!place)
            for (int i = 0; i < 11; ++i)
                for (int j = 0; j < 10; ++j)
                    Bouton(autre.get(), qPrintable(QString("b%1_%2").arg(i).arg(j)), QRect(i * 130, 90 + j * 83, 100, 60));
        auto w = Fenetre("fenetre", depart, QSize(300, 200));
        DefinitOuvreur(w.get(), ouvreur.get());
        // (The others framed first, as a user's windows are: the window is
        // placed from the frame its opener has.)
        Montre(ouvreur.get());
        Montre(autre.get());
        AttendCadre(ouvreur.get());
        AttendCadre(autre.get());
        Montre(w.get());
        AttendCadre(w.get());
        QVERIFY(!CadreVu(w.get()).intersects(CadreVu(ouvreur.get())));
        QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().contains(CadreVu(w.get())));
        if (place) {
            QCOMPARE(Caches(autre.get(), w.get()), QStringList());
        } else {
            // Right of the opener's frame and the gap beside it, as the rule
            // for its opener alone places it (on the session's display, give
            // or take the border of the frame, which the window manager may
            // put on either side of the place asked for).
            const QRect cadre = CadreVu(ouvreur.get());
            const QPoint attendu(cadre.right() + 1 + 4, cadre.top()), mis = CadreVu(w.get()).topLeft();
            const int jeu = qEnvironmentVariableIsEmpty("QUARVANE_ECRAN_REEL") ? 0 : MargesCadre(w.get()).left();
            QVERIFY2((mis - attendu).manhattanLength() <= jeu,
                     qPrintable(QString("at %1,%2, not %3,%4").arg(mis.x()).arg(mis.y()).arg(attendu.x()).arg(attendu.y())));
        }
        // A window shown after it, whose buttons it lies over, leaves it where it is.
        const QPoint ici = CadreVu(w.get()).topLeft();
        auto apres = Fenetre("apres", ici + QPoint(20, 20), QSize(200, 150));
        Bouton(apres.get(), "bouton", QRect(0, 0, 200, 150));
        Montre(apres.get());
        PlaceSansCacher(w.get(), OuvreurDe(w.get()));
        QCOMPARE(CadreVu(w.get()).topLeft(), ici);
    }

    // The tensor window on the screen, put over the export window's buttons,
    // stays where the user put it, at its size, as "Tab" of the export window
    // draws it again (the export window comes in front of it).
    void tenseurEnPlaceApresTab() {
        QTemporaryDir dossier;
        const QString image = dossier.filePath("ellipses.bmp");
        QVERIFY(essai::Ellipses(30).save(image, "BMP"));
        essai::Programme p(1036, QLocale(QLocale::French, QLocale::France));
        frmSPO& f = p.f();
        p.ouvre(image);
        p.definit(0, 0, 0, 0);
        p.definit(1, 255, 255, 255);
        p.compte("40");
        f.CmdC2->click();
        auto* rose = FenetreRose(*p.app);
        QVERIFY(rose && rose->isVisible());
        rose->Command3->click();
        QWidget* x = p.app->fenetreChargee("frmExportEllipsoid");
        QVERIFY(x && x->isVisible());
        f.CmdInertie->click();
        QWidget* tenseur = p.app->fenetreChargee("frmInterceptsOPFi");
        QVERIFY(tenseur && tenseur->isVisible());
        // Past the placings that follow a showing.
        AttendLesPlacees();
        tenseur->move(CadreVu(x).topLeft());
        AttendLesPlacees();
        QVERIFY(!Caches(x, tenseur).isEmpty());
        const QRect cadre = CadreVu(tenseur);
        auto* tab = x->findChild<QPushButton*>("Command1");
        QVERIFY(tab);
        tab->click();
        AttendLesPlacees();
        QVERIFY(tenseur->isVisible());
        QCOMPARE(CadreVu(tenseur), cadre);
    }

    // A window too large to fit beside its opener anywhere, at its size,
    // goes where it hides the least of it: here the screen's bottom left
    // corner, below and left of an opener at the top right.
    void sansPlaceLeMoinsCache() {
        const QRect zone = QGuiApplication::primaryScreen()->availableGeometry();
        auto ouvreur = Fenetre("ouvreur", QPoint(zone.right() + 1 - 760, 0), QSize(756, 296));
        auto w = Fenetre("fenetre", QPoint(0, 0), QSize(1000, 600));
        DefinitOuvreur(w.get(), ouvreur.get());
        Montre(ouvreur.get());
        AttendCadre(ouvreur.get());
        Montre(w.get());
        AttendCadre(w.get());
        const QRect f = CadreVu(w.get());
        QVERIFY(zone.contains(f));
        QCOMPARE(f.left(), zone.left());
        QCOMPARE(f.bottom(), zone.bottom());
        QVERIFY(f.intersects(CadreVu(ouvreur.get())));
    }

    // A window on the screen moved off a window whose command shows it is
    // not moved onto the controls of a window shown after it.
    void jamaisSurLesCommandesDUneAutre() {
        auto ouvreur = Fenetre("ouvreur", QPoint(0, 0), QSize(300, 200));
        auto cliquee = Fenetre("cliquee", QPoint(0, 330), QSize(300, 200));
        Bouton(cliquee.get(), "commande", QRect(10, 10, 200, 100));
        auto w = Fenetre("fenetre", QPoint(900, 400), QSize(300, 200));
        DefinitOuvreur(w.get(), ouvreur.get());
        Montre(ouvreur.get());
        Montre(cliquee.get());
        Montre(w.get());
        // Shown after it, right of the opener, buttons all over its top.
        auto apres = Fenetre("apres", QPoint(CadreVu(ouvreur).right() + 1, 0), QSize(400, 300));
        Bouton(apres.get(), "haut", QRect(0, 0, 400, 200));
        Montre(apres.get());
        DeplaceSur(w.get(), cliquee->findChild<QPushButton*>("commande"));
        LaisseLibre(w.get(), cliquee.get());
        QCOMPARE(Caches(cliquee.get(), w.get()), QStringList());
        QCOMPARE(Caches(apres.get(), w.get()), QStringList());
        QVERIFY(!CadreVu(w).intersects(CadreVu(ouvreur)));
        QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().contains(CadreVu(w)));
    }

    // A window whose figure follows its size, with no room at its size
    // beside the windows it must leave free (moved over it on the screen, or
    // shown by a command of a window), goes smaller into a free part of the
    // screen that hides no control of another window, though a larger free
    // part holds some; where every free part holds controls, a window on the
    // screen stays where it is.
    void reduiteHorsDesCommandes_data() {
        QTest::addColumn<bool>("affichee");
        QTest::addColumn<bool>("place");
        QTest::newRow("on the screen, the grid moved over it") << true << true;
        QTest::newRow("first showing") << false << true;
        QTest::newRow("on the screen, controls everywhere") << true << false;
    }
    void reduiteHorsDesCommandes() {
        QFETCH(bool, affichee);
        QFETCH(bool, place);
        const QRect zone = QGuiApplication::primaryScreen()->availableGeometry();
        // The opener across the top of the screen; below it, a window whose
        // buttons fill a band at the left (or all the room below the opener),
        // and at the right a grid the window must leave free.
        auto ouvreur = Fenetre("ouvreur", zone.topLeft(), QSize(zone.width() - 4, 280));
        const int y0 = zone.top() + 330;
        auto autre = Fenetre("autre", QPoint(zone.left(), y0),
                             QSize(place ? 700 : zone.width() - 4, zone.bottom() - y0 - 30));
        Bouton(autre.get(), "bande", place ? QRect(0, 10, 690, 100) : autre->rect());
        auto grille = Fenetre("grille", QPoint(zone.right() - 340, y0), QSize(300, 300));
        auto w = Fenetre("tenseur", zone.topLeft(), QSize(600, 500));
        DefinitReductible(w.get(), false);
        DefinitOuvreur(w.get(), ouvreur.get());
        Montre(ouvreur.get());
        Montre(autre.get());
        QSet<QString> avant;
        QRect ici;
        if (affichee) {
            Montre(w.get());
            Montre(grille.get());
            // Past the placings that follow a showing, the user puts it at
            // the bottom right of the screen, then the grid over it.
            AttendPlacee(w.get());
            AttendCadre(grille.get());
            const QSize t = CadreVu(w).size();
            w->move(zone.right() + 1 - t.width(), zone.bottom() + 1 - t.height());
            grille->move(CadreVu(w).topLeft() + QPoint(40, 40));
            QCoreApplication::processEvents();
            QVERIFY(CadreVu(grille).intersects(CadreVu(w)));
            avant = CachesPartout(w.get());
            ici = w->geometry();
            LaisseLibre(w.get(), grille.get());
        } else {
            Montre(grille.get());
            LaisseLibre(w.get(), grille.get());
            Montre(w.get());
        }
        QCoreApplication::processEvents();
        AttendCadre(w.get());
        AttendCadre(grille.get());
        const QSet<QString> nouveaux = CachesPartout(w.get()) - avant;
        QVERIFY2(nouveaux.isEmpty(), qPrintable(QStringList(nouveaux.values()).join(", ")));
        QVERIFY(zone.contains(CadreVu(w)));
        if (place) {
            QVERIFY(w->size().width() < 600 || w->size().height() < 500);
            QVERIFY(!CadreVu(w).intersects(CadreVu(ouvreur)));
            QVERIFY(!CadreVu(w).intersects(CadreVu(grille)));
        } else {
            QCOMPARE(w->geometry(), ici);
        }
    }

    // A window whose figure follows its size, shown by a command of another
    // window where the screen has room for it at its size only over the
    // controls of a window shown before, opens smaller clear of them.
    void reduitePlutotQueSurLesCommandes() {
        const QRect zone = QGuiApplication::primaryScreen()->availableGeometry();
        auto ouvreur = Fenetre("ouvreur", zone.topLeft(), QSize(300, 200));
        // A band of buttons down the screen and one across it: a window of
        // 600 x 400 meets one of them wherever it lies.
        auto autre = Fenetre("autre", zone.topLeft(), zone.size() - QSize(4, 4));
        Bouton(autre.get(), "colonne", QRect(500, 0, 50, autre->height()));
        Bouton(autre.get(), "rangee", QRect(0, 350, autre->width(), 50));
        auto w = Fenetre("fenetre", zone.topLeft(), QSize(600, 400));
        DefinitReductible(w.get(), false);
        DefinitOuvreur(w.get(), ouvreur.get());
        Montre(ouvreur.get());
        Montre(autre.get());
        AttendCadre(ouvreur.get());
        AttendCadre(autre.get());
        LaisseLibre(w.get(), ouvreur.get());
        Montre(w.get());
        AttendCadre(w.get());
        QCOMPARE(Caches(autre.get(), w.get()), QStringList());
        QVERIFY(w->height() < 400);
        QVERIFY(!CadreVu(w).intersects(CadreVu(ouvreur)));
        QVERIFY(zone.contains(CadreVu(w)));
    }

    // A window on the screen that the user has put over the buttons of a
    // third window stays there when a command of another window, which it
    // does not cover, brings it forward.
    void resteOuLUtilisateurLaMise() {
        const QRect zone = QGuiApplication::primaryScreen()->availableGeometry();
        auto ouvreur = Fenetre("ouvreur", zone.topLeft(), QSize(300, 200));
        auto rose = Fenetre("rose", QPoint(zone.left(), zone.top() + 300), QSize(400, 300));
        Bouton(rose.get(), "carte", QRect(10, 10, 120, 30));
        auto cliquee = Fenetre("cliquee", QPoint(zone.right() - 340, zone.top() + 300), QSize(300, 200));
        Bouton(cliquee.get(), "tab", QRect(10, 10, 120, 30));
        auto w = Fenetre("fenetre", QPoint(zone.left() + 500, zone.top()), QSize(300, 200));
        DefinitOuvreur(w.get(), ouvreur.get());
        Montre(ouvreur.get());
        Montre(rose.get());
        Montre(cliquee.get());
        Montre(w.get());
        AttendLesPlacees();
        DeplaceSur(w.get(), rose->findChild<QPushButton*>("carte"));
        QVERIFY(!CadreVu(w).intersects(CadreVu(cliquee)));
        QCOMPARE(Caches(rose.get(), w.get()), QStringList{"carte"});
        const QPoint ici = CadreVu(w).topLeft();
        LaisseLibre(w.get(), cliquee.get());
        QCoreApplication::processEvents();
        QCOMPARE(CadreVu(w).topLeft(), ici);
    }

    // A button that draws on the picture brings the viewer forward: over the
    // buttons of the window whose button was used, it moves clear of them
    // and onto no other window's controls; elsewhere it stays where it is.
    void unDessinLaisseLesBoutonsLibres_data() {
        QTest::addColumn<int>("fenetre");  // 0 rose, 1 Fourier, 2 export
        QTest::addColumn<bool>("dessus");
        QTest::newRow("rose's map, viewer over its buttons") << 0 << true;
        QTest::newRow("rose's map, viewer elsewhere") << 0 << false;
        QTest::newRow("Fourier's map, viewer over its buttons") << 1 << true;
        QTest::newRow("export's picture, viewer over its buttons") << 2 << true;
    }
    void unDessinLaisseLesBoutonsLibres() {
        QFETCH(int, fenetre);
        QFETCH(bool, dessus);
        QTemporaryDir dossier;
        const QString image = dossier.filePath("ellipses.bmp");
        QVERIFY(essai::Ellipses(30).save(image, "BMP"));
        essai::Programme p;
        CompteEllipses(p, image);
        auto* rose = FenetreRose(*p.app);
        frmFourier* fourier = FenetreFourier(*p.app);
        QVERIFY(rose && rose->isVisible() && fourier && fourier->isVisible());
        QWidget* cible = fenetre == 0 ? static_cast<QWidget*>(rose) : fourier;
        QPushButton* bouton = fenetre == 0 ? rose->Command5 : fourier->Command3;
        if (fenetre == 2) {
            rose->Command3->click();
            auto* x = qobject_cast<frmExportEllipsoid*>(p.app->fenetreChargee("frmExportEllipsoid"));
            QVERIFY(x && x->isVisible());
            cible = x;
            bouton = x->Command4;
        }
        auto* vue = qobject_cast<frmVImage*>(p.app->fenetreChargee("frmVImage"));
        QVERIFY(vue && vue->isVisible());
        // Past the placings that follow a showing.
        AttendLesPlacees();
        if (dessus) {
            DeplaceSur(vue, bouton);
        } else {
            QVERIFY(DansUnCoinHorsDe(vue, cible));
        }
        QCOMPARE(Caches(cible, vue).isEmpty(), !dessus);
        const QPoint ici = CadreVu(vue).topLeft();
        const QSet<QString> avant = CachesPartout(vue);
        // The user's click on the window's button.
        QTest::mouseClick(bouton, Qt::LeftButton);
        QVERIFY(vue->isVisible());
        QCOMPARE(Caches(cible, vue), QStringList());
        const QSet<QString> nouveaux = CachesPartout(vue) - avant;
        QVERIFY2(nouveaux.isEmpty(), qPrintable(QStringList(nouveaux.values()).join(", ")));
        if (!dessus) QCOMPARE(CadreVu(vue).topLeft(), ici);
    }

    // The export grid that the user has moved stays there when "Transfert"
    // fills it again.
    void grilleResteOuLUtilisateurLaMise() {
        QTemporaryDir dossier;
        const QString image = dossier.filePath("ellipses.bmp");
        QVERIFY(essai::Ellipses(30).save(image, "BMP"));
        essai::Programme p;
        CompteEllipses(p, image);
        FenetreRose(*p.app)->Command3->click();
        auto* x = qobject_cast<frmExportEllipsoid*>(p.app->fenetreChargee("frmExportEllipsoid"));
        QVERIFY(x && x->isVisible());
        x->Command2->click();
        QWidget* grille = p.app->fenetreChargee("frmTableauElli");
        QVERIFY(grille && grille->isVisible());
        AttendLesPlacees();
        QVERIFY(DansUnCoinHorsDe(grille, x));
        const QPoint ici = CadreVu(grille).topLeft();
        x->Command2->click();
        QVERIFY(grille->isVisible());
        QCOMPARE(CadreVu(grille).topLeft(), ici);
    }

    // "Auto" on a zoomed picture that the screen can hold shows all of it,
    // without scroll bars: clear of the main window where that leaves it
    // whole, over it where the screen has no room beside it; the same when
    // the viewer is shown again.
    void autoMontreToutLImage_data() {
        QTest::addColumn<QSize>("taille");
        QTest::addColumn<bool>("aCote");
        QTest::newRow("room beside the main window") << QSize(200, 150) << true;
        QTest::newRow("no room beside the main window") << QSize(500, 300) << false;
    }
    void autoMontreToutLImage() {
        QFETCH(QSize, taille);
        QFETCH(bool, aCote);
        QTemporaryDir dossier;
        const QString image = dossier.filePath("auto.bmp");
        QImage q(taille, QImage::Format_RGB32);
        q.fill(Qt::white);
        QVERIFY(q.save(image, "BMP"));
        essai::Programme p;
        frmSPO& f = p.f();
        p.ouvre(image);
        auto* vue = qobject_cast<frmVImage*>(p.app->fenetreChargee("frmVImage"));
        QVERIFY(vue && vue->isVisible());
        AttendLesPlacees();
        f.Combo1->choisir(3);  // x 2
        QCOMPARE(p.t().vue.Zoom, 2.0f);
        const QRect zone = QGuiApplication::primaryScreen()->availableGeometry();
        for (int fois = 0; fois < 2; ++fois) {
            if (fois == 0) {
                QTest::mouseClick(vue->Command1, Qt::LeftButton);
            } else {
                f.Command4->click();  // "cacher", and again: shown anew
                f.Command4->click();
                QVERIFY(vue->isVisible());
                AttendLesPlacees();
            }
            QVERIFY(!vue->HScroll1->isVisibleTo(vue));
            QVERIFY(!vue->VScroll1->isVisibleTo(vue));
            QVERIFY(vue->rect().contains(vue->Picture2->geometry()));
            QCOMPARE(vue->Picture2->size(), taille * 2);
            QVERIFY(zone.contains(CadreVu(vue)));
            // (On the session's display the room depends on its screen.)
            if (qEnvironmentVariableIsEmpty("QUARVANE_ECRAN_REEL") || aCote)
                QCOMPARE(!CadreVu(vue).intersects(CadreVu(&f)), aCote);
        }
    }

    // A command that draws on the picture brings a viewer as large as a large
    // picture makes it forward over the buttons of the window whose command
    // was used: it is moved or, where no place clears them at its size (the
    // small screen), made smaller, its picture scrolling; it hides none of
    // them nor any other control it did not hide.
    void vueReduiteHorsDesBoutons_data() {
        QTest::addColumn<int>("fenetre");  // 0 Fourier, 1 tensor
        QTest::addColumn<QString>("bouton");
        QTest::newRow("Fourier's \"Carte intercepts\"") << 0 << "Command3";
        QTest::newRow("Fourier's \"G\"") << 0 << "Command12";
        QTest::newRow("Fourier's \"--> Distribution sur l'image\"") << 0 << "Command10";
        QTest::newRow("tensor's \"Carte\"") << 1 << "Command5";
    }
    void vueReduiteHorsDesBoutons() {
        QFETCH(int, fenetre);
        QFETCH(QString, bouton);
        QTemporaryDir dossier;
        const QString image = dossier.filePath("ellipses.bmp");
        QVERIFY(essai::Ellipses(30).save(image, "BMP"));
        essai::Programme p(1036, QLocale(QLocale::French, QLocale::France));
        CompteEllipses(p, image);
        QWidget* cible = FenetreFourier(*p.app);
        if (fenetre == 1) {
            QTest::mouseClick(p.f().CmdInertie, Qt::LeftButton);
            cible = p.app->fenetreChargee("frmInterceptsOPFi");
        }
        QVERIFY(cible && cible->isVisible());
        auto* b = cible->findChild<QPushButton*>(bouton);
        QVERIFY(b && b->isVisible());
        // The rose's map first, as a user would draw it.
        QTest::mouseClick(FenetreRose(*p.app)->Command5, Qt::LeftButton);
        auto* vue = qobject_cast<frmVImage*>(p.app->fenetreChargee("frmVImage"));
        QVERIFY(vue && vue->isVisible());
        AttendLesPlacees();
        if (auto* a = cible->findChild<QScrollArea*>()) a->ensureWidgetVisible(b);
        GrandeVue(vue);
        DeplaceSur(vue, b);
        QVERIFY(Caches(cible, vue).contains(bouton));
        const QSet<QString> caches = CachesPartout(vue);
        QTest::mouseClick(b, Qt::LeftButton);
        VerifieHorsDe(vue, cible, caches);
        // The picture laid out for the size the viewer now has.
        QVERIFY(vue->rect().contains(vue->Picture2->geometry()));
    }

    // A window brought forward over the buttons of the window whose command
    // was used, with no room for it at its size, goes smaller into the room
    // left beside the windows' controls, however many controls they have (the
    // room between two windows is not taken for controls).
    void reduiteEntreLesFenetres() {
        const QRect zone = QGuiApplication::primaryScreen()->availableGeometry();
        // Two windows side by side, small buttons all over them, nearer to
        // one another across the two windows than the room below the first.
        auto cliquee = Fenetre("cliquee", zone.topLeft(), QSize(596, 296));
        auto autre = Fenetre("autre", QPoint(zone.left() + 620, zone.top()), QSize(zone.width() - 624, zone.height() - 4));
        for (int i = 0; i < 7; ++i)
            for (int j = 0; j < 8; ++j) {
                if (i < 6 && j < 3) Bouton(cliquee.get(), qPrintable(QString("c%1%2").arg(i).arg(j)), QRect(20 + i * 100, 20 + j * 100, 30, 30));
                Bouton(autre.get(), qPrintable(QString("a%1%2").arg(i).arg(j)), QRect(10 + i * 100, 20 + j * 100, 30, 30));
            }
        auto w = Fenetre("fenetre", zone.topLeft(), QSize(700, 560));
        DefinitReductible(w.get(), false);
        Montre(cliquee.get());
        Montre(autre.get());
        Montre(w.get());
        AttendLesPlacees();
        DeplaceSur(w.get(), cliquee->findChild<QPushButton*>("c21"));
        QVERIFY(!Caches(cliquee.get(), w.get()).isEmpty());
        const QSet<QString> avant = CachesPartout(w.get());
        DegageCommandesDe(w.get(), cliquee.get());
        QCoreApplication::processEvents();
        AttendImmobile(w.get());
        VerifieHorsDe(w.get(), cliquee.get(), avant);
        QVERIFY(w->width() < 700 || w->height() < 560);
    }

    // "Tenseur" or "Fourier" with its window over the main window's
    // controls: full size (no room for it clear of them on a small screen:
    // it is made smaller) or made small by the user over the button. The
    // tensor's figure is drawn to the size its window then has.
    void resultatHorsDesCommandesDePrincipale_data() {
        QTest::addColumn<QString>("fenetre");
        QTest::addColumn<bool>("petite");
        QTest::newRow("tensor, full size over the main window") << "frmInterceptsOPFi" << false;
        QTest::newRow("tensor, made small over \"Tenseur\"") << "frmInterceptsOPFi" << true;
        QTest::newRow("Fourier, full size over the main window") << "frmFourier" << false;
    }
    void resultatHorsDesCommandesDePrincipale() {
        QFETCH(QString, fenetre);
        QFETCH(bool, petite);
        QTemporaryDir dossier;
        const QString image = dossier.filePath("ellipses.bmp");
        QVERIFY(essai::Ellipses(30).save(image, "BMP"));
        essai::Programme p(1036, QLocale(QLocale::French, QLocale::France));
        frmSPO& f = p.f();
        CompteEllipses(p, image);
        QPushButton* bouton = fenetre == "frmFourier" ? f.CmdC2 : f.CmdInertie;
        QTest::mouseClick(bouton, Qt::LeftButton);
        QWidget* w = p.app->fenetreChargee(fenetre);
        QVERIFY(w && w->isVisible());
        AttendLesPlacees();
        if (petite) {
            w->resize(w->size() / 2);
            DeplaceSur(w, bouton);
        } else {
            const QRect zone = QGuiApplication::primaryScreen()->availableGeometry();
            const QSize t = CadreVu(w).size();
            w->move(std::max(zone.left(), CadreVu(&f).center().x() - t.width() / 2),
                    std::max(zone.top(), CadreVu(&f).center().y() - t.height() / 2));
            QCoreApplication::processEvents();
        }
        QVERIFY(Caches(&f, w).contains(bouton->objectName()));
        const QSet<QString> avant = CachesPartout(w);
        QTest::mouseClick(bouton, Qt::LeftButton);
        VerifieHorsDe(w, &f, avant);
        if (auto* tenseur = qobject_cast<frmInterceptsOPFi*>(w)) QCOMPARE(tenseur->Image().size(), tenseur->size());
    }

    // The export grid that the user has left over the export window's
    // buttons moves off them when "Transfert" fills it again.
    void grilleHorsDesBoutonsApresTransfert() {
        QTemporaryDir dossier;
        const QString image = dossier.filePath("ellipses.bmp");
        QVERIFY(essai::Ellipses(30).save(image, "BMP"));
        essai::Programme p;
        CompteEllipses(p, image);
        QTest::mouseClick(FenetreRose(*p.app)->Command3, Qt::LeftButton);
        auto* x = qobject_cast<frmExportEllipsoid*>(p.app->fenetreChargee("frmExportEllipsoid"));
        QVERIFY(x && x->isVisible());
        QTest::mouseClick(x->Command2, Qt::LeftButton);
        QWidget* grille = p.app->fenetreChargee("frmTableauElli");
        QVERIFY(grille && grille->isVisible());
        AttendLesPlacees();
        // Over the seven buttons of the export window.
        QRect boutons;
        QStringList noms;
        for (const QPushButton* b : x->findChildren<QPushButton*>())
            if (b->isVisibleTo(x)) {
                boutons |= SurEcran(b);
                noms << b->objectName();
            }
        QCOMPARE(noms.size(), 7);
        grille->resize(grille->size().expandedTo(boutons.size() + QSize(20, 20)));
        grille->move(boutons.topLeft() - QPoint(10, 10));
        QCoreApplication::processEvents();
        AttendImmobile(grille);
        for (const QString& n : noms) QVERIFY2(Caches(x, grille).contains(n), qPrintable(n));
        const QSet<QString> avant = CachesPartout(grille);
        QTest::mouseClick(x->Command2, Qt::LeftButton);
        VerifieHorsDe(grille, x, avant);
    }

    // A picture opened after a larger one gets the viewer a fresh program
    // gives it, whether it comes from a picture file or a work file.
    void vueALaTailleDeLImage_data() {
        QTest::addColumn<bool>("travail");
        QTest::newRow("picture") << false;
        QTest::newRow("work file") << true;
    }
    void vueALaTailleDeLImage() {
        QFETCH(bool, travail);
        QTemporaryDir dossier;
        const QString grande = dossier.filePath("grande.bmp"), petite = dossier.filePath("petite.bmp");
        const QString fichier = dossier.filePath("petite.itc");
        QImage q(2600, 1800, QImage::Format_RGB32);
        q.fill(Qt::white);
        QVERIFY(q.save(grande, "BMP"));
        QVERIFY(essai::Ellipses(30).copy(0, 0, 400, 240).save(petite, "BMP"));
        auto ouvrePetite = [&](essai::Programme& p) {
            if (!travail) return p.ouvre(petite);
            p.dialogues.reponsesFichier << fichier;
            p.f().mnuOuvrirSPO->trigger();
        };
        auto vue = [](essai::Programme& p) {
            QWidget* v = p.app->fenetreChargee("frmVImage");
            return v && v->isVisible() ? CadreVu(v) : QRect();
        };
        QRect neuve;
        {
            essai::Programme p;
            p.ouvre(petite);
            if (travail) {
                p.definit(0, 0, 0, 0);
                p.definit(1, 255, 255, 255);
                p.compte("40");
                p.dialogues.reponsesFichier << fichier;
                p.f().mnuEnregistrerSPO->trigger();
                QVERIFY(QFile::exists(fichier));
            }
        }
        // (Each main window framed first, as a user's is.)
        auto attendVue = [](essai::Programme& p) {
            if (QWidget* v = p.app->fenetreChargee("frmVImage")) AttendPlacee(v);
        };
        {
            essai::Programme p;
            AttendPlacee(&p.f());
            ouvrePetite(p);
            attendVue(p);
            neuve = vue(p);
        }
        QVERIFY(neuve.isValid());
        essai::Programme p;
        AttendPlacee(&p.f());
        p.ouvre(grande);
        attendVue(p);
        const QRect ecran = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY(vue(p).width() > ecran.width() / 2);
        ouvrePetite(p);
        attendVue(p);
        QCOMPARE(vue(p).size(), neuve.size());
        // Where a fresh program puts it (give or take the frame's border).
        QVERIFY2((vue(p).topLeft() - neuve.topLeft()).manhattanLength() <= 4,
                 qPrintable(QString("at %1,%2, fresh at %3,%4").arg(vue(p).x()).arg(vue(p).y()).arg(neuve.x()).arg(neuve.y())));
    }

    // "CSD" leaves its table on the screen, its buttons free and the graph
    // beside it, whatever came before: the first opening, a new count that
    // hid the table, a work file opened again. The table is not taken off
    // the screen and put back within the click (a window manager may then
    // leave it unmapped, or frame it after the graph is placed over it).
    void tableCSDLibreApresCSD_data() {
        QTest::addColumn<int>("avant");
        QTest::newRow("first opening") << 0;
        QTest::newRow("new count, the table shown before") << 1;
        QTest::newRow("work file opened again") << 2;
    }
    void tableCSDLibreApresCSD() {
        QFETCH(int, avant);
        QTemporaryDir dossier;
        const QString image = dossier.filePath("ellipses.bmp"), travail = dossier.filePath("ellipses.itc");
        QVERIFY(essai::Ellipses(30).save(image, "BMP"));
        essai::Programme p(1036, QLocale(QLocale::French, QLocale::France));
        frmSPO& f = p.f();
        p.ouvre(image);
        p.definit(0, 0, 0, 0);
        p.definit(1, 255, 255, 255);
        p.compte("40");
        if (avant > 0) {
            QTest::mouseClick(f.CmdCSD, Qt::LeftButton);
            AttendPlacee(FenetreTabCSD(*p.app));
            if (avant == 1) {
                p.compte();
            } else {
                p.dialogues.reponsesFichier << travail;
                f.mnuEnregistrerSPO->trigger();
                p.dialogues.reponsesFichier << travail;
                f.mnuOuvrirSPO->trigger();
            }
            QVERIFY(!FenetreTabCSD(*p.app)->isVisible());
        }
        frmTabCSD* table = FenetreTabCSD(*p.app);
        struct Retraits : QObject {
            int n = 0;
            bool eventFilter(QObject*, QEvent* e) override {
                if (e->type() == QEvent::Hide) ++n;
                return false;
            }
        } retraits;
        table->installEventFilter(&retraits);
        QTest::mouseClick(f.CmdCSD, Qt::LeftButton);
        table->removeEventFilter(&retraits);
        QCOMPARE(retraits.n, 0);
        QWidget* graphe = p.app->fenetreChargee("frmCSD");
        QVERIFY(table->isVisible() && graphe && graphe->isVisible());
        AttendPlacee(graphe);
        AttendPlacee(table);
        QVERIFY(table->isVisible() && graphe->isVisible());
        QVERIFY2(!CadreVu(graphe).intersects(CadreVu(table)),
                 qPrintable(QString("graph %1,%2 %3x%4 over the table %5,%6 %7x%8")
                                .arg(CadreVu(graphe).x()).arg(CadreVu(graphe).y())
                                .arg(CadreVu(graphe).width()).arg(CadreVu(graphe).height())
                                .arg(CadreVu(table).x()).arg(CadreVu(table).y())
                                .arg(CadreVu(table).width()).arg(CadreVu(table).height())));
        // The graph, shown after the table, over none of its buttons.
        const QStringList caches = Caches(table, graphe);
        QVERIFY2(!caches.contains("CmdD2") && !caches.contains("CmdD1"), qPrintable(caches.join(", ")));
        const QRect zone = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY(zone.contains(CadreVu(table)) && zone.contains(CadreVu(graphe)));
    }

    // Example 1, "Fourier", then the Fourier window's "Carte intercepts" and
    // "G", one right after the other as a script clicks them: the viewer,
    // shown with the example and still in the placings that follow its
    // showing, ends clear of the Fourier window's controls, and stays so
    // once those placings are over.
    void vueHorsDeFourierSansAttente() {
        QTemporaryDir exemples;
        const QStringList echecs = FabriqueExemples(exemples.path(), QUARVANE_SOURCE_DIR "/data");
        QVERIFY2(echecs.isEmpty(), qPrintable(echecs.join('\n')));
        essai::EffaceReglages();
        essai::Programme p(1036, QLocale(QLocale::French, QLocale::France), true, exemples.path() + "/quarvane");
        frmSPO& f = p.f();
        auto clic = [](QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); };
        f.mnuEx[1]->trigger();
        auto* vue = qobject_cast<frmVImage*>(p.app->fenetreChargee("frmVImage"));
        QVERIFY(vue && vue->isVisible());
        clic(f.CmdC2);
        frmFourier* fourier = FenetreFourier(*p.app);
        QVERIFY(fourier && fourier->isVisible());
        // The buttons brought into the sheet's view, as a user reaches them.
        if (auto* a = fourier->findChild<QScrollArea*>()) a->ensureWidgetVisible(fourier->Command12);
        clic(fourier->Command3);
        clic(fourier->Command12);
        QCOMPARE(Caches(fourier, vue), QStringList());
        AttendPlacee(vue);
        AttendPlacee(vue);
        QVERIFY(vue->isVisible());
        QVERIFY2(Caches(fourier, vue).isEmpty(),
                 qPrintable(QString("viewer %1,%2 %3x%4 over %5")
                                .arg(CadreVu(vue).x()).arg(CadreVu(vue).y())
                                .arg(CadreVu(vue).width()).arg(CadreVu(vue).height())
                                .arg(Caches(fourier, vue).join(", "))));
        QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().contains(CadreVu(vue)));
    }

    // The rose window on the screen, its placings over, that the window
    // system then puts elsewhere (as a window manager that frames it late,
    // or moves it, does): a frame put above or left of the screen's free
    // area, title bar out of reach, comes back at once to its edge; a frame
    // put partly past the right or bottom edge stays where it was put. And
    // the same once the Fourier window, and with it the rose, is opened again,
    // and when the move comes without an exposure of the window (as with a
    // window manager, where the offscreen platform sends one with each move).
    void cadreRameneSurLEcran_data() {
        QTest::addColumn<QPoint>("client");  // where the client area is put, from the free area's top left
        QTest::addColumn<bool>("rouverte");
        QTest::addColumn<bool>("expose");
        QTest::newRow("above the top left corner") << QPoint(-30, -30) << false << true;
        QTest::newRow("title bar above the top") << QPoint(300, -12) << false << true;
        QTest::newRow("border left of the screen") << QPoint(-40, 200) << false << true;
        QTest::newRow("above the top left corner, reopened") << QPoint(-30, -30) << true << true;
        QTest::newRow("past the bottom right corner") << QPoint(1000, 600) << false << true;
        QTest::newRow("title bar above the top, moved without exposure") << QPoint(300, -12) << false << false;
        QTest::newRow("border left of the screen, moved without exposure") << QPoint(-40, 200) << false << false;
    }
    void cadreRameneSurLEcran() {
        QFETCH(QPoint, client);
        QFETCH(bool, rouverte);
        QFETCH(bool, expose);
        QTemporaryDir dossier;
        const QString image = dossier.filePath("ellipses.bmp");
        QVERIFY(essai::Ellipses(30).save(image, "BMP"));
        essai::Programme p(1036, QLocale(QLocale::French, QLocale::France));
        CompteEllipses(p, image);
        auto* rose = FenetreRose(*p.app);
        QVERIFY(rose && rose->isVisible());
        if (rouverte) {
            AttendPlacee(rose);
            FenetreFourier(*p.app)->close();
            QVERIFY(!rose->isVisible());
            QTest::mouseClick(p.f().CmdC2, Qt::LeftButton);
            QVERIFY(rose->isVisible());
        }
        AttendPlacee(rose);
        const QRect zone = QGuiApplication::primaryScreen()->availableGeometry();
        const QPoint marges = rose->geometry().topLeft() - CadreVu(rose).topLeft();
        QVERIFY2(marges.x() > 0 && marges.y() > 0, "the rose window is framed");
        // The rose's exposures kept from the program from here on (a filter
        // of the application's installed after its own runs before it).
        struct SansExposition : QObject {
            QWindow* fenetre = nullptr;
            bool eventFilter(QObject* o, QEvent* e) override { return o == fenetre && e->type() == QEvent::Expose; }
        } sansExposition;
        sansExposition.fenetre = rose->windowHandle();
        if (!expose) qApp->installEventFilter(&sansExposition);
        // Where the window system puts its frame (it may keep a client area
        // from going above its own top left).
        rose->windowHandle()->setPosition(zone.topLeft() + client);
        const QPoint mis = rose->windowHandle()->geometry().topLeft() - marges;
        const QPoint ou(std::max(mis.x(), zone.left()), std::max(mis.y(), zone.top()));
        QVERIFY(zone.contains(mis) == (ou == mis));
        AttendLesPlacees();
        QCOMPARE(CadreVu(rose).topLeft(), ou);
        // And it stays there.
        AttendLesPlacees();
        QCOMPARE(CadreVu(rose).topLeft(), ou);
    }

    // The help windows open clear of the main window's controls, smaller
    // where the screen has no room for them; put back over the main window,
    // they move off its controls when their menu item is used again.
    void aideHorsDesCommandes_data() {
        QTest::addColumn<QString>("fenetre");
        QTest::newRow("How to start") << "frmAideHtml";
        QTest::newRow("Program") << "frmAide";
        QTest::newRow("Contact") << "frmContact";
    }
    void aideHorsDesCommandes() {
        QFETCH(QString, fenetre);
        essai::Programme p(1036, QLocale(QLocale::French, QLocale::France));
        frmSPO& f = p.f();
        QAction* item = fenetre == "frmAide" ? f.mnuMenu : fenetre == "frmContact" ? f.mnuContact : f.mnuCommencer;
        auto trouve = [&]() -> QWidget* {
            return fenetre == "frmContact" ? p.app->contact : p.app->fenetreChargee(fenetre);
        };
        for (int fois = 0; fois < 2; ++fois) {
            if (fois == 1) {
                QWidget* w = trouve();
                w->move(CadreVu(&f).topLeft());
                QCoreApplication::processEvents();
                QVERIFY(!Caches(&f, w).isEmpty());
            }
            item->trigger();
            QWidget* w = trouve();
            QVERIFY(w && w->isVisible());
            AttendPlacee(w);
            const QRect zone = QGuiApplication::primaryScreen()->availableGeometry();
            const QRect principale = CadreVu(&f);
            // The room beside the main window, on its wider side.
            const int place = std::max(principale.left() - zone.left(), zone.right() - principale.right()) - 4;
            if (w->minimumSize() == w->maximumSize() && fenetre == "frmContact" && CadreVu(w).width() > place) {
                // The about window, of fixed size and content, with no room
                // beside the main window: over as little of it as it can be
                // (and, put over it, it stays, as a window with no room does).
                const QRect commun = CadreVu(w) & principale;
                if (fois == 0)
                    QVERIFY2(commun.width() <= CadreVu(w).width() - place,
                             qPrintable(QString("over %1 x %2 of the main window").arg(commun.width()).arg(commun.height())));
            } else {
                QCOMPARE(Caches(&f, w), QStringList());
                // Nor over the menu bar and the tabs.
                QVERIFY(!CadreVu(w).intersects(QRect(f.menuBar()->mapToGlobal(QPoint(0, 0)), f.menuBar()->size())));
                QVERIFY(!CadreVu(w).intersects(
                    QRect(f.SSTab1->tabBar()->mapToGlobal(QPoint(0, 0)), f.SSTab1->tabBar()->size())));
            }
            QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().contains(CadreVu(w)));
        }
    }
};

int main(int argc, char** argv) {
    // A 1366 x 768 screen, then (in a child process) a 1920 x 1080 one for
    // the tests that hold on both, unless the session's display is asked for.
    const QSize ecran = EcranEssai();
    const QString json = QDir::tempPath() + QString("/quarvane-placement-%1.json").arg(QCoreApplication::applicationPid());
    {
        QFile f(json);
        if (!f.open(QIODevice::WriteOnly)) return 2;
        f.write(QString(R"({"windowFrameMargins":%3,"screens":[{"name":"essai","x":0,"y":0,"width":%1,"height":%2,"logicalDpi":96}]})")
                    .arg(ecran.width())
                    .arg(ecran.height())
                    .arg(SansCadreEssai() ? "false" : "true")
                    .toUtf8());
    }
    const bool reel = !qEnvironmentVariableIsEmpty("QUARVANE_ECRAN_REEL");
    if (!reel) qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + json).toLocal8Bit());
    QApplication app(argc, argv);
    Placement t;
    int r = QTest::qExec(&t, argc, argv);
    QFile::remove(json);
    if (!reel && qEnvironmentVariableIsEmpty("QUARVANE_CONFIG_ESSAI") && !SansCadreEssai()) {
        for (const char* variante : {"1920x1080", "sans-cadre"}) {
            QProcess enfant;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            if (QByteArray(variante) == "sans-cadre") env.insert("QUARVANE_SANS_CADRE", "1");
            else env.insert("QUARVANE_CONFIG_ESSAI", variante);
            env.remove("QT_QPA_PLATFORM");
            enfant.setProcessEnvironment(env);
            enfant.setProcessChannelMode(QProcess::ForwardedChannels);
            enfant.start(QCoreApplication::applicationFilePath(), app.arguments().mid(1));
            if (!enfant.waitForFinished(600000) || enfant.exitStatus() != QProcess::NormalExit ||
                enfant.exitCode() != 0) {
                fprintf(stderr, "%s: failed\n", variante);
                r = r ? r : 1;
            }
        }
    }
    return r;
}

#include "placement.moc"
