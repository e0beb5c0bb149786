// Where windows open on a 1366 x 768 screen: clear of the windows they must
// leave free, never taking a hidden window for one, clear of the controls of
// the windows shown before them where the screen has room, their own size
// back once there is room again, and moved clear at once when a command of
// another window shows them while they are on the screen.
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <memory>

#include "Essai.h"
#include "platform/Controles.h"
#include "platform/Plateforme.h"
#include "results/ui/InstalleResultats.h"
#include "results/ui/frmInterceptsOPF.h"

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

// Controls of `dessous` (on the screen) that the frame of `dessus` meets.
QStringList Caches(const QWidget* dessous, const QWidget* dessus) {
    QStringList r;
    for (const QWidget* c : dessous->findChildren<QWidget*>()) {
        if (c->isWindow() || !c->isVisibleTo(dessous) || c->objectName().isEmpty()) continue;
        if (!qobject_cast<const QAbstractButton*>(c)) continue;
        if ((SurEcran(c) & dessous->geometry()).intersects(dessus->frameGeometry())) r << c->objectName();
    }
    return r;
}

void Montre(QWidget* w) {
    w->show();
    QCoreApplication::processEvents();
}

}  // namespace

class Placement : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        InstalleGardienEcran();
        QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 1366, 768));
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
        QCOMPARE(w->frameGeometry().topLeft(), QPoint(350, 50));
        // Shown again, the hidden window is one: the window moves clear of it.
        Montre(cachee.get());
        w->hide();
        Montre(w.get());
        QVERIFY(!w->frameGeometry().intersects(cachee->frameGeometry()));
        QVERIFY(!w->frameGeometry().intersects(ouvreur->frameGeometry()));
    }

    // A window whose figure follows its size, opened smaller on a short
    // screen, gets its own size back when shown again with room.
    void tailleRetrouveeAvecLaPlace() {
        // The opener takes the whole width and all but 236 pixels of the height.
        auto ouvreur = Fenetre("ouvreur", QPoint(0, 0), QSize(1362, 528));
        auto w = Fenetre("figure", QPoint(0, 0), QSize(400, 300));
        DefinitReductible(w.get(), false);
        DefinitOuvreur(w.get(), ouvreur.get());
        Montre(ouvreur.get());
        Montre(w.get());
        QCOMPARE(w->size(), QSize(400, 228));
        QVERIFY(!w->frameGeometry().intersects(ouvreur->frameGeometry()));
        w->hide();
        ouvreur->resize(300, 200);
        Montre(w.get());
        QCOMPARE(w->size(), QSize(400, 300));
        QVERIFY(!w->frameGeometry().intersects(ouvreur->frameGeometry()));
        // Also when the program places it before showing it (the figure is
        // drawn to the size it will have).
        w->hide();
        ouvreur->resize(1362, 528);
        Montre(w.get());
        QCOMPARE(w->size(), QSize(400, 228));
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
        Montre(ouvreur.get());
        Montre(autre.get());
        Montre(w.get());
        QVERIFY(!w->frameGeometry().intersects(ouvreur->frameGeometry()));
        QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().contains(w->frameGeometry()));
        if (place) {
            QCOMPARE(Caches(autre.get(), w.get()), QStringList());
        } else {
            // Right of the opener, as the rule for its opener alone places it.
            QCOMPARE(w->frameGeometry().topLeft(), QPoint(308, 0));
        }
        // A window shown after it, whose buttons it lies over, leaves it where it is.
        const QPoint ici = w->frameGeometry().topLeft();
        auto apres = Fenetre("apres", ici + QPoint(20, 20), QSize(200, 150));
        Bouton(apres.get(), "bouton", QRect(0, 0, 200, 150));
        Montre(apres.get());
        PlaceSansCacher(w.get(), OuvreurDe(w.get()));
        QCOMPARE(w->frameGeometry().topLeft(), ici);
    }

    // The tensor window on the screen, put over the export window's buttons,
    // is moved clear of them as "Tab" of the export window shows it.
    void tenseurClairApresTab() {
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
        QTest::qWait(700);
        tenseur->move(x->frameGeometry().topLeft());
        QCoreApplication::processEvents();
        QVERIFY(!Caches(x, tenseur).isEmpty());
        auto* tab = x->findChild<QPushButton*>("Command1");
        QVERIFY(tab);
        tab->click();
        QVERIFY(tenseur->isVisible());
        QCOMPARE(Caches(x, tenseur), QStringList());
    }
};

int main(int argc, char** argv) {
    // A 1366 x 768 screen, unless the session's display is asked for.
    const QString json = QDir::tempPath() + QString("/quarvane-placement-%1.json").arg(QCoreApplication::applicationPid());
    {
        QFile f(json);
        if (!f.open(QIODevice::WriteOnly)) return 2;
        f.write(R"({"screens":[{"name":"essai","x":0,"y":0,"width":1366,"height":768,"logicalDpi":96}]})");
    }
    if (qEnvironmentVariableIsEmpty("QUARVANE_ECRAN_REEL"))
        qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + json).toLocal8Bit());
    QApplication app(argc, argv);
    Placement t;
    const int r = QTest::qExec(&t, argc, argv);
    QFile::remove(json);
    return r;
}

#include "placement.moc"
