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

// The controls of `dessous` (a user clicks or types into them) that the
// frame of `dessus` covers, on the screen.
QStringList Caches(const QWidget* dessous, const QWidget* dessus) {
    QStringList r;
    for (const QWidget* c : dessous->findChildren<QWidget*>()) {
        if (c->isWindow() || !c->isVisibleTo(dessous) || c->objectName().isEmpty() ||
            c->objectName().startsWith("qt_"))
            continue;
        if (!qobject_cast<const QAbstractButton*>(c) && !qobject_cast<const QLineEdit*>(c) &&
            !qobject_cast<const QComboBox*>(c) && !qobject_cast<const QAbstractSlider*>(c) &&
            !qobject_cast<const QAbstractItemView*>(c))
            continue;
        const QRect g = QRect(c->mapToGlobal(QPoint(0, 0)), c->size()) & dessous->geometry();
        if (g.intersects(CadreVu(dessus))) r << c->objectName();
    }
    return r;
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
// openers on the screen and `libres`. (A place clear of them slides left and
// up to an edge of the screen or of one of them.)
bool APlace(const QWidget* w, const QList<const QWidget*>& libres) {
    QList<QRect> obstacles;
    int n = 0;
    for (const QWidget* o = OuvreurDe(w); o && n < 8; o = OuvreurDe(o), ++n)
        if (o->isVisible()) obstacles << CadreVu(o);
    for (const QWidget* o : libres) obstacles << CadreVu(o);
    const QRect zone = w->screen()->availableGeometry();
    const QSize t = PlusPetite(w) + (CadreVu(w).size() - w->size());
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

double Angle(const QString& s) {
    bool ok = false;
    const double v = s.toDouble(&ok);
    return ok ? v : -1000;
}

}  // namespace

class TestExportEllipses : public QObject {
    Q_OBJECT
    QTemporaryDir dossier, exemples;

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
    // the export window active; and those keep clear of the two where the
    // screen has room. On an X display with a window manager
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
        QVERIFY(exemples.isValid());
        if (!QFile::exists(exemples.filePath(QString("Ex%1.itc").arg(exemple)))) {
            QString erreur;
            QVERIFY2(FabriqueExemple(exemple, exemples.path(), QUARVANE_SOURCE_DIR "/data", &erreur), qPrintable(erreur));
        }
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
        if (commande == "Command3" || commande == "Command6") {
            // A first click with nothing in the table copies nothing and
            // leaves no row to copy: the next one transfers first.
            QTest::mouseClick(bouton, Qt::LeftButton);
            QCOMPARE(p.t().fourier.NbFaces, 0);
            QVERIFY(!FenetreGrille(*p.app)->isVisible());
        }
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

        // Clear of their controls too, where the screen has room for that.
        QStringList caches;
        const QList<const QWidget*> devant{x, g};
        for (const QWidget* w : {static_cast<QWidget*>(fourier), static_cast<QWidget*>(rose),
                                 static_cast<QWidget*>(tenseur)})
            if (APlace(w, devant))
                for (const QWidget* d : devant)
                    for (const QString& c : Caches(d, w)) caches << Nom(w) + " over " + Nom(d) + "/" + c;
        QVERIFY2(caches.isEmpty(), qPrintable(caches.join(", ")));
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
