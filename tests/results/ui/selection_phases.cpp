// One phase selection in every result window: a window computed with other
// phases than those a result window shows makes that window go, as a count
// does with every result window.
#include <QCheckBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "ellipses/ui/ModuleEllipses.h"
#include "ellipses/ui/frmExportEllipsoid.h"
#include "ellipses/ui/frmTableauElli.h"
#include "platform/Plateforme.h"
#include "results/ui/InstalleResultats.h"
#include "results/ui/InstalleTenseur.h"
#include "results/ui/frmFourier.h"
#include "results/ui/frmInterceptsOPF.h"
#include "results/ui/frmInterceptsOPFi.h"
#include "shell/ui/Essai.h"

static const bool environnement = essai::PrepareEnvironnement("selection_phases");

class SelectionPhases : public QObject {
    Q_OBJECT
    QTemporaryDir dossier;

    // Black phase A and red phase B, counted with the picture 40 wide.
    void compteDeuxPhases(essai::Programme& p) {
        const QString image = dossier.filePath("deux_phases.bmp");
        QVERIFY(essai::DeuxPhases().save(image, "BMP"));
        p.ouvre(image);
        p.definit(0, 0, 0, 0);
        p.definit(1, 255, 0, 0);
        p.compte("40");
        QVERIFY(p.t().comptes.ComptesMax > 0);
    }

private slots:
    void initTestCase() { essai::EffaceReglages(); }

    void tenseurEtFourier() {
        essai::Programme p;
        frmSPO& f = p.f();
        compteDeuxPhases(p);
        if (QTest::currentTestFailed()) return;
        QVERIFY(f.chkPhase[0]->isChecked() && f.chkPhase[1]->isChecked());

        // The export takes the copy type "n sous populations" by default: one
        // row, the selection, after a count without window grid. The phases
        // go in the rows only as sectors.
        f.CmdInertie->click();
        const Tableau2D<double>& lignes = p.t().tenseur.EllipsesTenseur;
        QCOMPARE(lignes(1, 4), static_cast<double>(p.t().comptes.SurfacePhases(SlotSelection)));
        QVERIFY(lignes(1, 4) > p.t().comptes.SurfacePhases(0) && lignes(1, 4) > p.t().comptes.SurfacePhases(1));
        for (int c = 1; c <= 4; ++c) QCOMPARE(lignes(2, c), 0.0);
        f.CmdC2->click();
        frmInterceptsOPFi* tenseur = FenetreTenseur(*p.app);
        frmFourier* fourier = FenetreFourier(*p.app);
        frmInterceptsOPF* rose = FenetreRose(*p.app);
        QVERIFY(tenseur && fourier && rose);
        // The same phases: every window stays.
        QVERIFY(tenseur->isVisible() && fourier->isVisible() && rose->isVisible());
        // The size distribution of A + B.
        f.CmdCSD->click();
        QWidget* csd = p.app->fenetreChargee("frmTabCSD");
        QVERIFY(csd && csd->isVisible());
        QVERIFY(tenseur->isVisible() && fourier->isVisible() && rose->isVisible());

        // Phase B unticked, "Fourier": the tensor and the size distribution of A + B go.
        f.chkPhase[1]->setChecked(false);
        f.CmdC2->click();
        QVERIFY(fourier->isVisible() && rose->isVisible());
        QVERIFY(!tenseur->isVisible());
        QVERIFY(!csd->isVisible());

        // B ticked again, "Tenseur" only: the Fourier results and rose of A go.
        f.chkPhase[1]->setChecked(true);
        f.CmdInertie->click();
        QVERIFY(tenseur->isVisible());
        QVERIFY(!fourier->isVisible());
        QVERIFY(!rose->isVisible());

        // "Fourier" on the same phases: both shown again.
        f.CmdC2->click();
        QVERIFY(tenseur->isVisible() && fourier->isVisible() && rose->isVisible());

        // The tensor's copy: the rose's two result lines and its own, each
        // ended by CR LF.
        f.CmdInertie->click();
        tenseur->BasculeGroupeCache();
        tenseur->Command1->click();
        const QString copie = TextePressePapiers();
        QCOMPARE(copie.count(QStringLiteral("\r\n")), 3);
        QCOMPARE(copie.count(QLatin1Char('\n')), 3);
        QVERIFY(copie.startsWith(rose->texte1()));
    }

    // The export grid shows the ellipses of the phases ticked now, whatever
    // was shown before: phases A and B exported, then phase A alone, after a
    // new count, after a pre-processing command and a new count, or at once.
    void grilleDeLaNouvelleSelection_data() {
        QTest::addColumn<int>("entre");
        QTest::newRow("new count") << 0;
        QTest::newRow("Histogram, then a new count") << 1;
        QTest::newRow("no new count") << 2;
    }

    void grilleDeLaNouvelleSelection() {
        QFETCH(int, entre);
        essai::Programme p;
        frmSPO& f = p.f();
        compteDeuxPhases(p);
        if (QTest::currentTestFailed()) return;
        auto grilleMontree = [&p] {
            QWidget* g = p.app->fenetreChargee("frmTableauElli");
            return g && g->isVisible();
        };
        // "Fourier", ">>Ellipsoid" of the rose, then a button of the export window.
        auto exporte = [&](QPushButton* frmExportEllipsoid::*bouton) {
            f.CmdC2->click();
            QVERIFY(FenetreRose(*p.app) && FenetreRose(*p.app)->isVisible());
            FenetreRose(*p.app)->Command3->click();  // ">>Ellipsoid": the Fourier ellipse
            frmExportEllipsoid* x = FenetreExport(*p.app);
            QVERIFY(x->isVisible() && x->Option2[1]->isChecked());
            (x->*bouton)->click();
        };
        // The direction of the one row, the selection (phase A along 60, B along 120).
        auto direction = [&p] { return FenetreGrille(*p.app)->cellule(1, 4).toDouble(); };

        exporte(&frmExportEllipsoid::Command2);  // "Transfert"
        QVERIFY(grilleMontree());
        QCOMPARE(FenetreGrille(*p.app)->grdTableau->rowCount(), 2);
        const double deuxPhases = direction();
        QVERIFY2(std::fabs(deuxPhases - 60) > 10, qPrintable(QString::number(deuxPhases)));

        if (entre == 1) {
            f.mnuSeuilGris->trigger();  // "Histogramme": the counts are cleared
            QCOMPARE(p.t().comptes.ComptesMax, 0.0);
            // No window is taken any more for one of phases A and B, even
            // before a new count (which forgets them as well).
            f.chkPhase[1]->setChecked(false);
            for (const QString& n : Application::FenetresSelection())
                QVERIFY2(p.app->SelectionDe(n) == p.app->SelectionPhases(), qPrintable(n));
        }
        if (entre != 2) {
            if (entre == 0) p.dialogues.reponses << ReponseMessage::OK;  // "Delete current intercept counts ?"
            p.compte();
            QVERIFY(p.t().comptes.ComptesMax > 0);
            QVERIFY(!grilleMontree());
        }
        f.chkPhase[1]->setChecked(false);
        if (entre != 2)  // the count has put every result away, whatever its phases
            for (const QString& n : Application::FenetresSelection())
                QVERIFY2(p.app->SelectionDe(n) == p.app->SelectionPhases(), qPrintable(n));
        exporte(&frmExportEllipsoid::Command1);  // "Tab": prepared, empty
        QVERIFY(grilleMontree());
        QCOMPARE(FenetreGrille(*p.app)->cellule(1, 4), QString());
        FenetreExport(*p.app)->Command2->click();  // "Transfert"
        QVERIFY(grilleMontree());
        QVERIFY2(std::fabs(direction() - 60) < 3, qPrintable(QString::number(direction())));
        // The results it was filled from stay on the screen with it.
        QVERIFY(FenetreFourier(*p.app)->isVisible() && FenetreRose(*p.app)->isVisible());
        QVERIFY(FenetreTenseur(*p.app)->isVisible());
    }
};

QTEST_MAIN(SelectionPhases)
#include "selection_phases.moc"
