// One phase selection in every result window: a window computed with other
// phases than those a result window shows makes that window go, as a count
// does with every result window.
#include <QCheckBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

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

private slots:
    void initTestCase() { essai::EffaceReglages(); }

    void tenseurEtFourier() {
        const QString image = dossier.filePath("deux_phases.bmp");
        QVERIFY(essai::DeuxPhases().save(image, "BMP"));
        essai::Programme p;
        frmSPO& f = p.f();
        p.ouvre(image);
        p.definit(0, 0, 0, 0);
        p.definit(1, 255, 0, 0);
        p.compte("40");
        QVERIFY(p.t().comptes.ComptesMax > 0);
        QVERIFY(f.chkPhase[0]->isChecked() && f.chkPhase[1]->isChecked());

        f.CmdInertie->click();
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
};

QTEST_MAIN(SelectionPhases)
#include "selection_phases.moc"
