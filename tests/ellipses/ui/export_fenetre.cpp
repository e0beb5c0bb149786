// The ellipse export as a user takes it: a picture of aligned ellipses
// counted on a 2 x 2 grid of analysis windows, the Fourier rose's
// ">>Ellipsoid", "Transfert" and "Copier"; one clipboard line per window with
// the direction of the ellipses. Then the grid editor, the group presets, the
// drawing over the picture and the hidden window's options; and the windows
// a transfer leaves in front.
#include <QAbstractButton>
#include <QApplication>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QComboBox>
#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cmath>

#include "../../shell/ui/Essai.h"
#include "Exemples.h"
#include "ellipses/ui/ModuleEllipses.h"
#include "ellipses/ui/frmExportEllipsoid.h"
#include "ellipses/ui/frmTableauElli.h"
#include "platform/Plateforme.h"
#include "results/ui/InstalleResultats.h"
#include "results/ui/InstalleTenseur.h"
#include "results/ui/frmFourier.h"
#include "results/ui/frmInterceptsOPF.h"
#include "results/ui/frmInterceptsOPFi.h"

static const bool environnement = essai::PrepareEnvironnement("ellipses_export");

namespace {
using essai::CadreVu;

// The picture opened, phases A (black) and B (white), a count on 2 x 2
// windows, phase A alone in the selection, then "Fourier".
void Compte(essai::Programme& p, const QString& image) {
    frmSPO& f = p.f();
    p.ouvre(image);
    p.definit(0, 0, 0, 0);
    p.definit(1, 255, 255, 255);
    f.ComboCFX->choisir(1);  // "2"
    f.ComboCFY->choisir(1);
    p.compte("40");
    QVERIFY(p.t().comptes.ComptesMax > 0);
    f.chkPhase[1]->setChecked(false);
    f.CmdC2->click();
    QVERIFY(FenetreRose(*p.app) && FenetreRose(*p.app)->isVisible());
}

// The order in which the windows came to the front, shown or raised, from
// the bottom up: the stacking of a display that puts each window it shows or
// raises on top (the offscreen platform keeps none of its own); and the
// order in which they were activated.
class Pile : public QObject {
public:
    Pile() { QCoreApplication::instance()->installEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (!o->isWidgetType() || !static_cast<QWidget*>(o)->isWindow()) return false;
        auto* w = static_cast<QWidget*>(o);
        if (e->type() == QEvent::Show || e->type() == QEvent::ZOrderChange) Dessus(ordre, w);
        if (e->type() == QEvent::WindowActivate) Dessus(actives, w);
        return false;
    }
    // The window still on the screen that was activated last: where a window
    // manager gives the focus back when the active window goes.
    QWidget* derniereActive() const {
        for (qsizetype i = actives.size() - 1; i >= 0; --i)
            if (actives[i] && actives[i]->isVisible()) return actives[i];
        return nullptr;
    }
    QList<QPointer<QWidget>> ordre, actives;

private:
    static void Dessus(QList<QPointer<QWidget>>& l, QWidget* w) {
        l.removeAll(w);
        l.removeAll(nullptr);
        l << w;
    }
};

// The windows on the screen from the bottom of the stack up: on an X display,
// as its window manager stacks them (_NET_CLIENT_LIST_STACKING, which lists
// the windows it frames); elsewhere as `pile` saw them come to the front.
QList<QWidget*> Empilement(const Pile& pile, QString* erreur) {
    QList<QWidget*> r;
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        QProcess xprop;
        xprop.start("xprop", {"-root", "_NET_CLIENT_LIST_STACKING"});
        if (!xprop.waitForFinished(10000) || xprop.exitCode() != 0) {
            *erreur = "xprop -root _NET_CLIENT_LIST_STACKING failed";
            return r;
        }
        // "_NET_CLIENT_LIST_STACKING(WINDOW): window id # 0x1a00005, 0x1c00007"
        const QString sortie = QString::fromLocal8Bit(xprop.readAllStandardOutput());
        for (const QString& id : sortie.section('#', 1).split(',', Qt::SkipEmptyParts)) {
            bool ok = false;
            const WId n = id.trimmed().toULongLong(&ok, 16);
            if (!ok) continue;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && w->internalWinId() == n) r << w;
        }
        return r;
    }
    for (const QPointer<QWidget>& w : pile.ordre)
        if (w && w->isVisible()) r << w.data();
    return r;
}

QString Nom(const QWidget* w) { return w ? w->objectName() : QString("none"); }

// The controls of `w` (a user clicks or types into them) by name, each as
// the part of it the window shows, on the screen.
QMap<QString, QRect> Commandes(const QWidget* w) {
    QMap<QString, QRect> r;
    for (const QWidget* c : w->findChildren<QWidget*>()) {
        if (c->isWindow() || !c->isVisibleTo(w) || c->objectName().isEmpty() || c->objectName().startsWith("qt_"))
            continue;
        if (!qobject_cast<const QAbstractButton*>(c) && !qobject_cast<const QLineEdit*>(c) &&
            !qobject_cast<const QComboBox*>(c) && !qobject_cast<const QAbstractSlider*>(c) &&
            !qobject_cast<const QAbstractItemView*>(c))
            continue;
        r.insert(c->objectName(), QRect(c->mapToGlobal(QPoint(0, 0)), c->size()) & w->geometry());
    }
    return r;
}

// The controls of `dessous` that the frame of `dessus` covers, on the screen.
QStringList Caches(const QWidget* dessous, const QWidget* dessus) {
    QStringList r;
    const QMap<QString, QRect> commandes = Commandes(dessous);
    for (auto c = commandes.cbegin(); c != commandes.cend(); ++c)
        if (c.value().intersects(CadreVu(dessus))) r << c.key();
    return r;
}

// True when `zone` holds a rectangle of size `t` clear of `obstacles`. (A
// place clear of them slides left and up to an edge of the zone or of one of
// them, so those corners are enough.)
bool ALaPlace(const QRect& zone, const QSize& t, const QList<QRect>& obstacles) {
    QList<int> xs{zone.left()}, ys{zone.top()};
    for (const QRect& o : obstacles) {
        xs << o.right() + 1;
        ys << o.bottom() + 1;
    }
    for (int x : xs)
        for (int y : ys) {
            const QRect r(QPoint(x, y), t);
            bool libre = zone.contains(r);
            for (const QRect& o : obstacles) libre = libre && !o.intersects(r);
            if (libre) return true;
        }
    return false;
}

// True when the screen has room for the frame of `w`, at its size, clear of
// the controls of `autre`.
bool APlaceHorsDesCommandes(const QWidget* w, const QWidget* autre) {
    const QList<QRect> obstacles = Commandes(autre).values();
    const QRect zone = w->screen()->availableGeometry();
    return ALaPlace(zone, CadreVu(w).size(), obstacles);
}

// The smallest size a window may be given to keep clear of others: a window
// whose figure follows its size, or whose content scrolls, goes down to a
// third of the size it wants each way, never below a minimum of its own.
QSize PlusPetite(const QWidget* w) {
    if (w->property("qt_reductible").toInt() == 0) return w->minimumSize();
    const QSize minimum = w->minimumSize() == w->maximumSize() ? QSize(0, 0) : w->minimumSize();
    QSize voulue = w->property("qt_tailleVoulue").toSize();
    if (!voulue.isValid()) voulue = w->size();
    return QSize(std::max(voulue.width() / 3, minimum.width()), std::max(voulue.height() / 3, minimum.height()));
}

// True when the screen has room for `w` at its smallest size, frame
// included, clear of the frames of the windows it must leave free: its
// openers on the screen and `libres`.
bool APlace(const QWidget* w, const QList<const QWidget*>& libres) {
    QList<QRect> obstacles;
    int n = 0;
    for (const QWidget* o = OuvreurDe(w); o && n < 8; o = OuvreurDe(o), ++n)
        if (o->isVisible()) obstacles << CadreVu(o);
    for (const QWidget* o : libres) obstacles << CadreVu(o);
    const QRect zone = w->screen()->availableGeometry();
    const QSize t = PlusPetite(w) + (CadreVu(w).size() - w->size());
    return ALaPlace(zone, t, obstacles);
}

// An example read in a fresh program, "Tenseur", then the tensor window's
// ">>Ellipsoid": the export window on the screen, nothing transferred. With
// `fourier`, the main window's "Fourier" first (the Fourier and rose windows
// on the screen too).
frmExportEllipsoid* ExempleVersExport(essai::Programme& p, int exemple, bool fourier = false) {
    p.f().mnuEx[static_cast<std::size_t>(exemple)]->trigger();
    if (p.t().comptes.ComptesMax <= 0) return nullptr;
    if (fourier) QTest::mouseClick(p.f().CmdC2, Qt::LeftButton);
    QTest::mouseClick(p.f().CmdInertie, Qt::LeftButton);
    frmInterceptsOPFi* tenseur = FenetreTenseur(*p.app);
    if (!tenseur || !tenseur->isVisible()) return nullptr;
    QTest::mouseClick(tenseur->Command3, Qt::LeftButton);  // ">>Ellipsoid"
    frmExportEllipsoid* x = FenetreExport(*p.app);
    return x && x->isVisible() ? x : nullptr;
}

double Angle(const QString& s) {
    bool ok = false;
    const double v = s.toDouble(&ok);
    return ok ? v : -1000;
}

}  // namespace

class TestExportEllipses : public QObject {
    Q_OBJECT
    QTemporaryDir dossier, exemples;

    // The example file `ExN.itc` in the examples folder.
    void PrepareExemple(int exemple) {
        QVERIFY(exemples.isValid());
        if (QFile::exists(exemples.filePath(QString("Ex%1.itc").arg(exemple)))) return;
        QString erreur;
        QVERIFY2(FabriqueExemple(exemple, exemples.path(), QUARVANE_SOURCE_DIR "/data", &erreur), qPrintable(erreur));
    }

private slots:
    void initTestCase() { essai::EffaceReglages(); }

    void transfertEtCopie_data() {
        QTest::addColumn<double>("angleImage");
        QTest::addColumn<double>("directionAttendue");
        QTest::newRow("long axes along x") << 0.0 << 90.0;
        QTest::newRow("long axes at 30 degrees") << 30.0 << 120.0;
    }

    void transfertEtCopie() {
        QFETCH(double, angleImage);
        QFETCH(double, directionAttendue);
        const QString image = dossier.filePath("ellipses.bmp");
        QVERIFY(essai::Ellipses(angleImage).save(image, "BMP"));
        essai::Programme p;
        Compte(p, image);
        if (QTest::currentTestFailed()) return;

        // ">>Ellipsoid" of the Fourier rose: the window with "ellipse Fourier".
        FenetreRose(*p.app)->Command3->click();
        frmExportEllipsoid* x = qobject_cast<frmExportEllipsoid*>(p.app->fenetreChargee("frmExportEllipsoid"));
        QVERIFY(x && x->isVisible());
        QVERIFY(x->Option2[1]->isChecked());
        QVERIFY(!x->Option2[2]->isVisible());
        QCOMPARE(x->windowTitle(), QString("Data format for Tolvenar"));
        QCOMPARE(x->Combo2->currentText(), QString("A"));
        x->txtEuler[1]->setText("90");
        x->Text1->setText("s1");

        x->Command2->click();  // "Transfert"
        frmTableauElli* g = qobject_cast<frmTableauElli*>(p.app->fenetreChargee("frmTableauElli"));
        QVERIFY(g && g->isVisible());
        QCOMPARE(g->windowTitle(), QString("Table"));
        QCOMPARE(g->grdTableau->rowCount(), 5);
        QCOMPARE(p.f().lblNbfaces->text(), QString("4"));
        QCOMPARE(p.t().fourier.NbFaces, 4);
        QCOMPARE(g->cellule(0, 2), QString("strike"));

        p.dialogues.messages.clear();
        x->Command3->click();  // "Copier"
        QCOMPARE(p.dialogues.dernierMessage(), QString("Data in clipboard"));
        const QString texte = TextePressePapiers();
        QVERIFY(texte.endsWith("\r\n"));
        const QStringList lignes = texte.left(texte.size() - 2).split("\r\n");
        QCOMPARE(lignes.size(), 4);
        for (int n = 0; n < 4; ++n) {
            const QStringList champs = lignes[n].split('\t');
            QCOMPARE(champs.size(), 7);
            QCOMPARE(champs[0], QString("s1_%1_A").arg(n + 1));
            QCOMPARE(champs[1], QString("0"));
            QCOMPARE(champs[2], QString("90"));
            const double d = Angle(champs[3]);
            QVERIFY2(std::fabs(d - directionAttendue) < 3.0, qPrintable(lignes[n]));
            // Semi-axes 24 and 8: a long axis about three times the short.
            const double a = champs[4].toDouble(), b = champs[5].toDouble();
            QVERIFY2(b > 0 && a / b > 2.5 && a / b < 3.5, qPrintable(lignes[n]));
            QCOMPARE(champs[6], QString("1"));
        }
        // The table: one window per row, at its place in the grid.
        const Tableau2D<double>& T = p.t().ellipses.TableauEllipses;
        QCOMPARE(T(4, ColNX), 1.0);
        QCOMPARE(T(4, ColNY), 1.0);
        QCOMPARE(T(4, ColXC), 400.0 * 2 / 3);
        QCOMPARE(T(1, ColType), 2.0);

        // An edited cell is copied as edited.
        g->grdTableau->setCurrentCell(2, 1);
        g->MSFlexGridEdit(0);
        QVERIFY(g->txtEdit->isVisible());
        QCOMPARE(g->txtEdit->selectedText(), QString("s1_2_A"));
        QTest::keyClicks(g->txtEdit, "zz");
        QTest::keyClick(g->txtEdit, Qt::Key_Return);
        QCOMPARE(g->cellule(2, 1), QString("zz"));
        QCOMPARE(g->grdTableau->currentColumn(), 2);
        x->Command3->click();
        QVERIFY(TextePressePapiers().split("\r\n")[1].startsWith("zz\t"));

        // "Image": the ellipses over the phase map, list 5 recorded.
        x->Command4->click();
        // Page 5, 186 per ellipse with its outline and axes, scale bar 6.
        const std::size_t barre = p.f().TextEchGr->text().isEmpty() ? 0 : 6;
        QCOMPARE(p.t().dessins.Listes[ListeSurImage].NbRecords(), std::size_t(5 + 4 * 186) + barre);
    }

    // Phases as sectors: one row per phase over the whole analysed area,
    // whatever the grid of the count, from the Fourier series and from the
    // tensor alike.
    void phasesCommeSecteursSansEtAvecGrille() {
        const QString image = dossier.filePath("deux_phases.bmp");
        QVERIFY(essai::DeuxPhases().save(image, "BMP"));
        QStringList lignes[2][2];  // [grid][mean type]
        for (int grille = 0; grille < 2; ++grille) {
            essai::Programme p;
            frmSPO& f = p.f();
            p.ouvre(image);
            p.definit(0, 0, 0, 0);
            p.definit(1, 255, 0, 0);
            f.ComboCFX->choisir(grille);  // "1": no window grid; "2": 2 x 2 windows
            f.ComboCFY->choisir(grille);
            p.compte("40");
            QVERIFY(p.t().comptes.ComptesMax > 0);
            QCOMPARE(p.t().comptes.Reglages.NbFenetres, grille == 0 ? 1 : 4);
            f.CmdC2->click();
            QVERIFY(FenetreRose(*p.app));
            FenetreRose(*p.app)->Command3->click();
            frmExportEllipsoid* x = FenetreExport(*p.app);
            QVERIFY(x && x->isVisible());
            x->Text1->setText("s1");
            x->Option1[1]->setChecked(true);
            for (int type : {1, 0}) {  // Fourier ellipse, then tensor
                x->Option2[type]->setChecked(true);
                x->Command2->click();  // "Transfert"
                frmTableauElli* g = FenetreGrille(*p.app);
                QVERIFY(g && g->isVisible());
                QCOMPARE(g->grdTableau->rowCount(), 3);
                QStringList& l = lignes[grille][type];
                for (int n = 1; n <= 2; ++n) {
                    QStringList champs;
                    for (int c = 1; c <= 9; ++c) champs << g->cellule(n, c);
                    l << champs.join('|');
                    // Row 1 phase A at 60 degrees, ratio 2; row 2 phase B at 120, ratio 3.
                    const double angle = champs[3].toDouble(), a = champs[4].toDouble(), b = champs[5].toDouble();
                    QVERIFY2(std::fabs(angle - (n == 1 ? 60 : 120)) < 3, qPrintable(l.last()));
                    QVERIFY2(b > 0 && std::fabs(a / b - (n == 1 ? 2.0 : 3.0)) < (n == 1 ? 0.2 : 0.45),
                             qPrintable(l.last()));
                    QCOMPARE(champs[0], QString("%1_A").arg(f.txtPhase[n - 1]->text()));
                    QCOMPARE(champs[7], QString("200.00"));  // the centre of the picture
                }
                // The table: phase rows over the whole picture.
                const Tableau2D<double>& T = p.t().ellipses.TableauEllipses;
                QCOMPARE(T(2, ColXC), 200.0);
                QCOMPARE(T(2, ColNX), 0.0);
                QCOMPARE(T(1, ColType), type == 0 ? 1.0 : 2.0);
            }
        }
        // The same rows, names included, after the count with and without grid.
        for (int type : {0, 1}) QCOMPARE(lignes[1][type], lignes[0][type]);
    }

    // With the Fourier window closed, an example, "Tenseur", the tensor
    // window's ">>Ellipsoid", then a command of the export window that
    // transfers (or "Tab", which shows the table and draws the results
    // too): the export window and its table end in front of the Fourier
    // and rose windows the command opens and of the tensor window it draws,
    // the export window active; and the windows it opens keep clear of the
    // two where the screen has room. On an X display with a window manager
    // (QT_QPA_PLATFORM=xcb), its own stacking is read with xprop.
    void transfertDevantSesResultats_data() {
        QTest::addColumn<int>("exemple");
        QTest::addColumn<QString>("commande");
        QTest::newRow("Ex2 Transfert") << 2 << "Command2";
        QTest::newRow("Ex4 Transfert") << 4 << "Command2";
        QTest::newRow("Ex2 Copier") << 2 << "Command3";
        QTest::newRow("Ex4 Cd") << 4 << "Command6";
        QTest::newRow("Ex2 Tab") << 2 << "Command1";
    }
    void transfertDevantSesResultats() {
        QFETCH(int, exemple);
        QFETCH(QString, commande);
        PrepareExemple(exemple);
        if (QTest::currentTestFailed()) return;
        essai::EffaceReglages();
        Pile pile;
        essai::Programme p(1033, QLocale(QLocale::English, QLocale::UnitedStates), true, exemples.path() + "/quarvane");
        p.f().mnuEx[static_cast<std::size_t>(exemple)]->trigger();
        QVERIFY(p.t().comptes.ComptesMax > 0);
        QVERIFY(!FenetreFourier(*p.app)->isVisible());
        QTest::mouseClick(p.f().CmdInertie, Qt::LeftButton);
        frmInterceptsOPFi* tenseur = FenetreTenseur(*p.app);
        QVERIFY(tenseur && tenseur->isVisible());
        QTest::mouseClick(tenseur->Command3, Qt::LeftButton);  // ">>Ellipsoid"
        frmExportEllipsoid* x = FenetreExport(*p.app);
        QVERIFY(x && x->isVisible());
        auto* bouton = x->findChild<QPushButton*>(commande);
        QVERIFY(bouton);
        essai::AttendLesPlacees();
        QTest::mouseClick(bouton, Qt::LeftButton);
        frmTableauElli* g = FenetreGrille(*p.app);
        frmFourier* fourier = FenetreFourier(*p.app);
        frmInterceptsOPF* rose = FenetreRose(*p.app);
        QVERIFY(g && g->isVisible());
        QVERIFY(p.t().fourier.NbFaces > 0);
        QVERIFY(fourier->isVisible() && rose->isVisible() && tenseur->isVisible());
        // Past the placings that follow the showings (and, on a display, the
        // window manager's framing and stacking).
        essai::AttendLesPlacees();

        // The export window active (or, once a progress window that showed
        // after it has gone, the one activated last).
        QCOMPARE(Nom(QApplication::activeWindow() ? QApplication::activeWindow() : pile.derniereActive()), Nom(x));
        QString erreur;
        const QList<QWidget*> pileVue = Empilement(pile, &erreur);
        QVERIFY2(erreur.isEmpty(), qPrintable(erreur));
        QStringList noms;
        for (const QWidget* w : pileVue) noms << Nom(w);
        const QString vue = noms.join(", ");
        QVERIFY2(!pileVue.isEmpty() && pileVue.last() == x, qPrintable("from the bottom: " + vue));
        for (const QWidget* w : {static_cast<QWidget*>(fourier), static_cast<QWidget*>(rose),
                                 static_cast<QWidget*>(tenseur)})
            QVERIFY2(pileVue.indexOf(w) < pileVue.indexOf(g), qPrintable("from the bottom: " + vue));

        // The windows the command opened clear of their controls too, where
        // the screen has room for that (the tensor window, on the screen
        // already, stays where it was).
        QStringList caches;
        const QList<const QWidget*> devant{x, g};
        for (const QWidget* w : {static_cast<QWidget*>(fourier), static_cast<QWidget*>(rose)})
            if (APlace(w, devant))
                for (const QWidget* d : devant)
                    for (const QString& c : Caches(d, w)) caches << Nom(w) + " over " + Nom(d) + "/" + c;
        QVERIFY2(caches.isEmpty(), qPrintable(caches.join(", ")));
    }

    // "Copier" and "Cd" with nothing transferred, no table yet or a table
    // whose rows "Tab" emptied: the first click transfers, then copies what
    // "Transfert" and the same button copy in a fresh program. Cells typed
    // after that are copied as typed.
    void copieSansTransfert_data() {
        QTest::addColumn<int>("exemple");
        QTest::addColumn<QString>("commande");
        QTest::addColumn<bool>("tab");
        for (int exemple : {2, 8})
            for (const char* commande : {"Command3", "Command6"})
                for (bool tab : {false, true})
                    QTest::addRow("Ex%d %s%s", exemple, commande == QString("Command3") ? "Copier" : "Cd",
                                  tab ? " after Tab" : "")
                        << exemple << QString(commande) << tab;
    }
    void copieSansTransfert() {
        QFETCH(int, exemple);
        QFETCH(QString, commande);
        QFETCH(bool, tab);
        PrepareExemple(exemple);
        if (QTest::currentTestFailed()) return;
        const char* racine = "/quarvane";
        // "Transfert" then the command in a fresh program.
        QString attendu;
        {
            essai::EffaceReglages();
            essai::Programme p(1033, QLocale(QLocale::English, QLocale::UnitedStates), true, exemples.path() + racine);
            frmExportEllipsoid* x = ExempleVersExport(p, exemple);
            QVERIFY(x);
            QTest::mouseClick(x->Command2, Qt::LeftButton);
            CopieTextePressePapiers("-");
            QTest::mouseClick(x->findChild<QPushButton*>(commande), Qt::LeftButton);
            attendu = TextePressePapiers();
        }
        // Never rows of nothing: the axes of every ellipse above 0.
        const QStringList lignes = attendu.split("\r\n", Qt::SkipEmptyParts);
        QVERIFY2(!lignes.isEmpty() && attendu.endsWith("\r\n"), qPrintable(attendu));
        for (qsizetype n = commande == "Command3" ? 0 : 1; n < lignes.size(); ++n) {
            const QStringList champs = lignes[n].split('\t');
            const int a = commande == "Command3" ? 4 : 3;  // "a" and "b", or long and short axes
            QVERIFY2(champs.size() > a + 1 && champs[a].toDouble() > 0 && champs[a + 1].toDouble() > 0,
                     qPrintable(lignes[n]));
        }

        essai::EffaceReglages();
        essai::Programme p(1033, QLocale(QLocale::English, QLocale::UnitedStates), true, exemples.path() + racine);
        frmExportEllipsoid* x = ExempleVersExport(p, exemple);
        QVERIFY(x);
        if (tab) {
            QTest::mouseClick(x->Command2, Qt::LeftButton);
            QTest::mouseClick(x->Command1, Qt::LeftButton);  // "Tab": the rows emptied
            QVERIFY(FenetreGrille(*p.app)->cellule(1, 1).isEmpty());
        }
        CopieTextePressePapiers("-");
        p.dialogues.messages.clear();
        QTest::mouseClick(x->findChild<QPushButton*>(commande), Qt::LeftButton);
        QCOMPARE(TextePressePapiers(), attendu);
        QCOMPARE(p.dialogues.dernierMessage(), QString("Data in clipboard"));
        frmTableauElli* g = FenetreGrille(*p.app);
        QVERIFY(g->isVisible());
        QCOMPARE(p.t().fourier.NbFaces, g->grdTableau->rowCount() - 1);
        if (commande != "Command3") return;
        // A name typed after the transfer: copied as typed, the rest as it was.
        g->grdTableau->setCurrentCell(1, 1);
        g->MSFlexGridEdit(0);
        QTest::keyClicks(g->txtEdit, "zz");
        QTest::keyClick(g->txtEdit, Qt::Key_Return);
        QTest::mouseClick(x->Command3, Qt::LeftButton);
        QStringList tapees = attendu.split("\r\n");
        tapees[0] = "zz" + tapees[0].mid(tapees[0].indexOf('\t'));
        QCOMPARE(TextePressePapiers(), tapees.join("\r\n"));
    }

    // The result windows on the screen keep their frames across the export
    // window's commands, and the export window shown from the rose window
    // keeps clear of the rose's controls.
    void placesGardees_data() {
        QTest::addColumn<int>("exemple");
        QTest::newRow("Ex2") << 2;
        QTest::newRow("Ex4") << 4;
    }
    void placesGardees() {
        QFETCH(int, exemple);
        PrepareExemple(exemple);
        if (QTest::currentTestFailed()) return;
        essai::EffaceReglages();
        essai::Programme p(1033, QLocale(QLocale::English, QLocale::UnitedStates), true, exemples.path() + "/quarvane");
        frmExportEllipsoid* x = ExempleVersExport(p, exemple, true);
        QVERIFY(x);
        const QList<QWidget*> resultats{FenetreFourier(*p.app), FenetreRose(*p.app), FenetreTenseur(*p.app)};
        for (QWidget* w : resultats) QVERIFY(w && w->isVisible());
        essai::AttendLesPlacees();
        QList<QRect> cadres;
        for (QWidget* w : resultats) cadres << essai::CadreVu(w);
        auto inchanges = [&](const QString& apres) {
            QStringList bouges;
            for (qsizetype i = 0; i < resultats.size(); ++i)
                if (essai::CadreVu(resultats[i]) != cadres[i])
                    bouges << QString("%1 %2,%3 %4x%5 -> %6,%7 %8x%9")
                                  .arg(Nom(resultats[i]))
                                  .arg(cadres[i].x()).arg(cadres[i].y()).arg(cadres[i].width()).arg(cadres[i].height())
                                  .arg(essai::CadreVu(resultats[i]).x()).arg(essai::CadreVu(resultats[i]).y())
                                  .arg(essai::CadreVu(resultats[i]).width()).arg(essai::CadreVu(resultats[i]).height());
            return bouges.isEmpty() ? QString() : apres + ": " + bouges.join(", ");
        };
        for (const char* commande : {"Command2", "Command1", "Command3", "Command6", "Command2"}) {
            auto* bouton = x->findChild<QPushButton*>(commande);
            QTest::mouseClick(bouton, Qt::LeftButton);
            essai::AttendLesPlacees();
            const QString bouges = inchanges(bouton->text());
            QVERIFY2(bouges.isEmpty(), qPrintable(bouges));
            QVERIFY(x->isVisible() && FenetreGrille(*p.app)->isVisible());
        }

        // The rose put by the user where the export window lies, then its
        // ">>Ellipsoid", the export window on the screen, and again once
        // closed: the export window clear of the rose's controls; the rose and
        // the others where they were.
        frmInterceptsOPF* rose = FenetreRose(*p.app);
        PlaceCadre(rose, essai::CadreVu(x).topLeft());
        rose->raise();
        essai::AttendLesPlacees();
        cadres[1] = essai::CadreVu(rose);
        for (bool rouvert : {false, true}) {
            if (rouvert) {
                const QPointer<frmExportEllipsoid> ferme(x);
                x->close();
                QTRY_VERIFY(ferme.isNull());
            }
            QTest::mouseClick(rose->Command3, Qt::LeftButton);
            x = FenetreExport(*p.app);
            QVERIFY(x && x->isVisible() && x->Option2[1]->isChecked());
            essai::AttendLesPlacees();
            const QString bouges = inchanges(">>Ellipsoid");
            QVERIFY2(bouges.isEmpty(), qPrintable(bouges));
            // (The screen has room for that on either side of the rose.)
            QVERIFY(APlaceHorsDesCommandes(x, rose));
            const QStringList caches = Caches(rose, x);
            const QRect cx = essai::CadreVu(x);
            QVERIFY2(caches.isEmpty(), qPrintable(QString("export window %1,%2 %3x%4 over the rose's %5")
                                                      .arg(cx.x()).arg(cx.y()).arg(cx.width()).arg(cx.height())
                                                      .arg(caches.join(", "))));
        }
    }

    void grilleEtGroupes() {
        essai::Programme p;
        frmExportEllipsoid* x = FenetreExport(*p.app);
        QVERIFY(x && !x->isVisible());
        // A click on an option of the hidden window prepares nothing.
        x->OptionD[3]->setChecked(true);
        QVERIFY(!p.app->fenetreChargee("frmTableauElli") || !p.app->fenetreChargee("frmTableauElli")->isVisible());
        x->Combo2->setCurrentIndex(11);
        QCOMPARE(x->txtEuler[0]->text(), QString("0"));
        QCOMPARE(x->txtEuler[1]->text(), QString("90"));
        x->Combo2->setCurrentIndex(12);
        QCOMPARE(x->txtEuler[0]->text(), QString("90"));
        x->Combo2->setCurrentIndex(7);
        QCOMPARE(x->txtEuler[0]->text(), QString("90"));
        QCOMPARE(x->txtEuler[1]->text(), QString("90"));

        // Preparation with ComboCFX "3", ComboCFY "2": 6 rows numbered, French headers.
        p.f().mnuFrançais->trigger();
        p.f().ComboCFX->choisir(2);
        p.f().ComboCFY->choisir(1);
        x = FenetreExport(*p.app);
        x->OptionD[3]->setChecked(true);
        QCOMPARE(PrepareTableauExport(*p.app, 0, x->codeFormat(), true), 6);
        QCOMPARE(p.f().lblNbfaces->text(), QString("6"));
        frmTableauElli* g = FenetreGrille(*p.app);
        QCOMPARE(g->grdTableau->rowCount(), 7);
        QCOMPARE(g->cellule(6, 0), QString("6"));
        QCOMPARE(g->windowTitle(), QString("Tableau"));
        QCOMPARE(g->cellule(0, 1), QString::fromUtf8("n°"));
        QCOMPARE(g->cellule(0, 5), QString("rapport forme"));
        QCOMPARE(g->cellule(0, 6), QString(""));
        QCOMPARE(p.t().ellipses.options.ExportFormat, 3);

        // Editor keys: typing on a cell extends it, Esc discards.
        g->ecrit(1, 1, "A_1");
        g->grdTableau->setCurrentCell(1, 1);
        g->MSFlexGridEdit('x');
        QCOMPARE(g->txtEdit->text(), QString("A_1x"));
        QTest::keyClick(g->txtEdit, Qt::Key_Escape);
        QVERIFY(!g->txtEdit->isVisible());
        QCOMPARE(g->cellule(1, 1), QString("A_1"));
        // Up on the first body row keeps it.
        g->MSFlexGridEdit(0);
        QTest::keyClick(g->txtEdit, Qt::Key_Up);
        QCOMPARE(g->grdTableau->currentRow(), 1);
        // Enter in the last column of the last row keeps the cell.
        g->grdTableau->setCurrentCell(6, 9);
        g->MSFlexGridEdit(0);
        QTest::keyClick(g->txtEdit, Qt::Key_Return);
        QCOMPARE(g->grdTableau->currentRow(), 6);
        QCOMPARE(g->grdTableau->currentColumn(), 9);

        // Phases as sectors with no phase defined: "?" and the grid untouched.
        x->Option1[1]->setChecked(true);
        for (QCheckBox* c : p.f().chkPhase) c->setEnabled(false);
        p.dialogues.messages.clear();
        QCOMPARE(PrepareTableauExport(*p.app, 0, 1, true), 0);
        QCOMPARE(p.dialogues.dernierMessage(), QString("?"));
        QCOMPARE(p.f().lblNbfaces->text(), QString("0"));
        QCOMPARE(g->grdTableau->rowCount(), 7);
        QCOMPARE(p.t().ellipses.options.ExportTypeCopie, 1);
    }
};

int main(int argc, char** argv) {
    // Offscreen, a screen of 1366 x 768 (the default one has no room beside
    // the windows); on a display, its own screen.
    QString ecran;
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen") {
        ecran = QDir::tempPath() + QString("/quarvane-export-ecran-%1.json").arg(QCoreApplication::applicationPid());
        QFile f(ecran);
        if (!f.open(QIODevice::WriteOnly)) return 2;
        f.write(R"({"screens":[{"name":"essai","x":0,"y":0,"width":1366,"height":768,"logicalDpi":96}]})");
        f.close();
        qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + ecran).toLocal8Bit());
    }
    QApplication app(argc, argv);
    QTEST_SET_MAIN_SOURCE_PATH
    TestExportEllipses t;
    const int r = QTest::qExec(&t, argc, argv);
    if (!ecran.isEmpty()) QFile::remove(ecran);
    return r;
}
#include "export_fenetre.moc"
