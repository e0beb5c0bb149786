// One order of the Fourier series for every result of a run: the order box,
// the stereological values of the sheet, the red marker of the count diagram
// and the rose all use the order the box shows, whatever loaded the Fourier
// window last or left a number typed in its box; pressing "Fourier" again
// changes nothing, and the work saved and opened again shows the same sheet.
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

#include "../../shell/ui/Essai.h"
#include "results/Fourier.h"
#include "results/ListeDessin.h"
#include "results/ui/InstalleResultats.h"
#include "results/ui/frmFourier.h"
#include "results/ui/frmInterceptsOPF.h"

static const bool environnement = essai::PrepareEnvironnement("ordre_fourier");

namespace {

const double Pi = 3.141592653589793;

// What the user reads of one run.
struct Lecture {
    QString boite;        // txtKT
    double ordre = 0;     // OrdreFourier after the run
    double repere = -1;   // the order at which the diagram's red marker stands
    QString ordreRose;    // the order in the rose's result line
    QStringList roseValeurs;  // the rose's values (axes, ratio, angles)
    QStringList feuille;  // every label and the results text of the Fourier window
    double Ra = 0, Rb = 0;
};

// The order of the red marker of the last count diagram (drawing list 3:
// the window's pixels times the list scale, times 1.3).
double OrdreDuRepere(const Travail& t) {
    const ListeDessin& l = t.dessins.Listes[ListeDiagramme];
    const double W = t.dessins.TailleFigures[ListeDiagramme][0];
    const double N = t.fourier.NbDirections;
    for (std::size_t i = 0; i < l.NbRecords(); ++i)
        if (l.CouleurTrait[i] == 255) {  // RGB(255, 0, 0)
            const double x = l.X[i] / (1.3 * t.dessins.EchelleListe);
            return (x - 0.1 * W) / (0.8 * W / N);
        }
    return -1;
}

Lecture Lit(essai::Programme& p) {
    Lecture v;
    Travail& t = p.t();
    auto* ff = qobject_cast<frmFourier*>(p.app->fenetreChargee("frmFourier"));
    auto* rose = qobject_cast<frmInterceptsOPF*>(p.app->fenetreChargee("frmInterceptsOPF"));
    if (!ff || !rose) return v;
    v.boite = ff->txtKT->text();
    v.ordre = t.fourier.OrdreFourier;
    v.repere = OrdreDuRepere(t);
    // The result line, under the header line.
    const QStringList ligne = rose->texte1().trimmed().split("\r\n").last().split('\t');
    if (ligne.size() > 2) v.ordreRose = ligne[2];
    v.roseValeurs = ligne.mid(4);
    for (QLabel* x : ff->findChildren<QLabel*>())
        if (x->objectName() != "lblCurseur") v.feuille << x->objectName() + "=" + x->text();
    v.feuille << "txtAnisotropie=" + ff->txtAnisotropie->toPlainText();
    v.Ra = t.fourier.valeurs.Ra;
    v.Rb = t.fourier.valeurs.Rb;
    return v;
}

// The sheet's values along the long and short axes, as the series gives
// them at order `ordre`.
std::pair<double, double> AxesALOrdre(const ResultatsFourier& r, double ordre) {
    const double phi1 = r.AnglesFourier(SlotSelection, 1);
    return {EvalueSerieFourier(r.AmplitudesFourier, r.AnglesFourier, SlotSelection, Pi / 2 + phi1, ordre,
                               GenreSerie::Intercepts),
            EvalueSerieFourier(r.AmplitudesFourier, r.AnglesFourier, SlotSelection, phi1, ordre,
                               GenreSerie::Intercepts)};
}

// The work saved, then rewritten as the version before the one that keeps
// the order (level 51: no size-distribution classes, no field 48). Without a
// grid the fields the two versions differ by lie at fixed places from the end.
bool EcritNiveau51(essai::Programme& p, const QString& chemin) {
    const QString actuel = chemin + ".53";
    QFile::remove(actuel);
    p.dialogues.reponsesFichier << actuel;
    p.f().mnuEnregistrerSPO->trigger();
    QFile lu(actuel);
    if (!lu.open(QIODevice::ReadOnly)) return false;
    QByteArray o = lu.readAll();
    const qsizetype n = o.size();
    // From the end: the order (4), the legend (32), five 16-bit options (10),
    // two doubles (16), the marker "ellipsoide" (32), the detectors (4), then
    // the four size-distribution fields (24).
    if (!o.startsWith("SPO intercepts 93") || !o.mid(n - 94, 32).contains("ellipsoide")) return false;
    o[16] = '1';
    o.chop(4);
    o.remove(n - 122, 24);
    QFile ecrit(chemin);
    return ecrit.open(QIODevice::WriteOnly) && ecrit.write(o) == o.size();
}

}  // namespace

class OrdreFourier : public QObject {
    Q_OBJECT
    QTemporaryDir dossier;

    QString image() {
        const QString chemin = dossier.path() + "/ellipses.bmp";
        if (!QFile::exists(chemin)) essai::Ellipses(30).save(chemin, "BMP");
        return chemin;
    }

private slots:
    // Each row: how the Fourier window came to show its order, and the order
    // every result then uses.
    void unOrdrePourLaFeuille_data() {
        QTest::addColumn<QString>("chemin");
        QTest::addColumn<QString>("attendu");
        // Order 2, then a new grid unloads the window; a count; "Fourier"
        // loads it again: the order in force stays.
        QTest::newRow("grille") << "grille" << "2";
        // The same, the window loaded again (hidden) by a language switch.
        QTest::newRow("langue") << "langue" << "2";
        // 10 typed in the box, not confirmed, then another rose kind.
        QTest::newRow("tape") << "tape" << "10";
        // Order 10 in force, then a work file of a version that keeps no
        // order (the order of those files is 6): the box shows 6 whether
        // the read loads the window again or not.
        QTest::newRow("ancien") << "ancien" << "6";
    }
    void unOrdrePourLaFeuille() {
        QFETCH(QString, chemin);
        QFETCH(QString, attendu);
        essai::EffaceReglages();
        essai::Programme p;
        frmSPO& f = p.f();
        p.ouvre(image());
        p.definit(0, 0, 0, 0);
        p.compte("7.2");
        f.CmdC2->click();
        frmFourier* ff = FenetreFourier(*p.app);
        QVERIFY(ff && ff->isVisible());
        QCOMPARE(ff->txtKT->text(), QString("6"));

        if (chemin == "grille" || chemin == "langue") {
            ff->Command1->click();
            ff->Command1->click();
            QCOMPARE(ff->txtKT->text(), QString("2"));
            f.ComboCFX->choisir(1);
            QVERIFY(!p.app->fenetreChargee("frmFourier"));
            if (chemin == "langue") {
                // French, then English again.
                f.mnuEnglish->trigger();
                QVERIFY(p.app->fenetreChargee("frmFourier"));
                f.mnuEnglish->trigger();
            }
            p.compte();
            f.CmdC2->click();
        } else if (chemin == "tape") {
            ff->txtKT->selectAll();
            QTest::keyClicks(ff->txtKT, "10");
            QCOMPARE(ff->txtKT->text(), QString("10"));
            QTest::mouseClick(ff->Option1[0], Qt::LeftButton);
        } else if (chemin == "ancien") {
            const QString ancien = dossier.path() + "/ancien.itc";
            QVERIFY(EcritNiveau51(p, ancien));
            ff->txtKT->setText("10");
            QTest::keyClick(ff->txtKT, Qt::Key_Return);
            QCOMPARE(p.t().fourier.OrdreFourier, 10.0);
            p.dialogues.reponsesFichier << ancien;
            f.mnuOuvrirSPO->trigger();
            QCOMPARE(p.dialogues.dernierMessage(), QString("Ready : Click on Fourier or Tensor to display results"));
            f.CmdC2->click();
        }
        ff = qobject_cast<frmFourier*>(p.app->fenetreChargee("frmFourier"));
        QVERIFY(ff && ff->isVisible());

        // One order: the box, the order in force, the marker, the rose and the sheet.
        const Lecture un = Lit(p);
        QCOMPARE(un.boite.toDouble(), un.ordre);
        QVERIFY2(std::fabs(un.repere - un.ordre) < 1e-3, qPrintable(QString::number(un.repere)));
        QCOMPARE(un.ordreRose, un.boite);
        const auto [Ra, Rb] = AxesALOrdre(p.t().fourier, un.ordre);
        QCOMPARE(un.Ra, Ra);
        QCOMPARE(un.Rb, Rb);
        // That order.
        QCOMPARE(un.boite, attendu);

        // "Fourier" again shows the same.
        f.CmdC2->click();
        const Lecture deux = Lit(p);
        QCOMPARE(deux.boite, un.boite);
        QCOMPARE(deux.feuille, un.feuille);
        QCOMPARE(deux.ordreRose, un.ordreRose);
        QCOMPARE(deux.roseValeurs, un.roseValeurs);

        // The work saved and opened again: the same sheet.
        const QString itc = dossier.path() + "/ordre.itc";
        QFile::remove(itc);
        p.dialogues.reponsesFichier << itc;
        f.mnuEnregistrerSPO->trigger();
        QVERIFY(QFile::exists(itc));
        p.dialogues.reponsesFichier << itc;
        f.mnuOuvrirSPO->trigger();
        QCOMPARE(p.dialogues.dernierMessage(), QString("Ready : Click on Fourier or Tensor to display results"));
        f.CmdC2->click();
        // (The same rose kind: opening a work may load the window afresh.)
        ff = qobject_cast<frmFourier*>(p.app->fenetreChargee("frmFourier"));
        QVERIFY(ff);
        if (chemin == "tape") QTest::mouseClick(ff->Option1[0], Qt::LeftButton);
        const Lecture trois = Lit(p);
        QCOMPARE(trois.boite, un.boite);
        QCOMPARE(trois.feuille, un.feuille);
        QCOMPARE(trois.ordreRose, un.ordreRose);
        QCOMPARE(trois.roseValeurs, un.roseValeurs);
    }
};

QTEST_MAIN(OrdreFourier)
#include "ordre_fourier.moc"
