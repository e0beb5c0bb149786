// The main road through the program as a user takes it: open a picture of
// aligned ellipses from the menu, define the two phases, count, and read the
// direction and ratio in the Fourier window and on the rose.
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

#include "Essai.h"
#include "ellipses/ui/frmExportEllipsoid.h"
#include "results/ui/frmFourier.h"
#include "results/ui/InstalleResultats.h"
#include "results/ui/frmInterceptsOPF.h"

static const bool environnement = essai::PrepareEnvironnement("parcours");

class TestParcours : public QObject {
    Q_OBJECT
    QTemporaryDir dossier;

private slots:
    void initTestCase() { essai::EffaceReglages(); }

    void ouvreCompteEtLitFourier_data() {
        QTest::addColumn<double>("angleImage");
        QTest::addColumn<double>("psiAttendu");
        // Direction d is drawn at the screen angle d + 90 from x towards y, y pointing down.
        QTest::newRow("long axes along x") << 0.0 << 90.0;
        QTest::newRow("long axes at 30 degrees") << 30.0 << 120.0;
    }

    void ouvreCompteEtLitFourier() {
        QFETCH(double, angleImage);
        QFETCH(double, psiAttendu);
        const QString image = dossier.filePath("ellipses.bmp");
        QVERIFY(essai::Ellipses(angleImage).save(image, "BMP"));

        essai::Programme programme;
        std::unique_ptr<Application>& app = programme.app;
        frmSPO& f = programme.f();

        // Open the picture from the menu.
        programme.ouvre(image);
        QCOMPARE(app->travail.image.Largeur, 400);
        QVERIFY(f.Feu[1]->estAllume());
        QVERIFY(!f.CmdC2->isEnabled());

        // Phase A black, phase B white, then the count with a 40 mm width.
        programme.definit(0, 0, 0, 0);
        programme.definit(1, 255, 255, 255);
        programme.compte("40");
        QVERIFY(f.Feu[3]->estAllume());
        QVERIFY(f.CmdC2->isEnabled());
        QVERIFY(app->travail.comptes.ComptesMax > 0);

        // Only phase A in the selection: the Fourier button fills the window.
        f.chkPhase[1]->setChecked(false);
        f.CmdC2->click();
        frmFourier* fourier = FenetreFourier(*app);
        QVERIFY(fourier && fourier->isVisible());
        const QString psi = fourier->lblPsi->text();
        bool ok = false;
        const double valeur = QString(psi).remove(QChar(0x00B0)).toDouble(&ok);
        QVERIFY2(ok, qPrintable(psi));
        QVERIFY2(std::fabs(valeur - psiAttendu) < 2.0, qPrintable(psi));
        // Semi-axes 24 and 8: an axial ratio near 3.
        const double rapport = fourier->lblR->text().toDouble(&ok);
        QVERIFY2(ok && rapport > 2.7 && rapport < 3.3, qPrintable(fourier->lblR->text()));
        QVERIFY(FenetreRose(*app) && FenetreRose(*app)->isVisible());
    }

    // A button that draws over the picture brings the viewer to the front:
    // the drawing is not left under the window whose button drew it, and a
    // hidden viewer is shown.
    void unDessinSurLImageMontreLaVue() {
        const QString image = dossier.filePath("dessin.bmp");
        QVERIFY(essai::Ellipses(0.0).save(image, "BMP"));
        essai::Programme programme;
        std::unique_ptr<Application>& app = programme.app;
        frmSPO& f = programme.f();
        programme.ouvre(image);
        programme.definit(0, 0, 0, 0);
        programme.definit(1, 255, 255, 255);
        programme.compte("40");
        f.CmdC2->click();
        frmFourier* fourier = FenetreFourier(*app);
        frmInterceptsOPF* rose = FenetreRose(*app);
        QWidget* vue = app->fenetreChargee("frmVImage");
        QVERIFY(fourier && rose && vue && rose->isVisible() && vue->isVisible());
        const struct {
            QWidget* fenetre;
            QPushButton* bouton;
        } boutons[] = {{rose, rose->Command4},       {rose, rose->Command5},       {rose, rose->Command6},
                       {rose, rose->Command8},       {rose, rose->Command9},       {fourier, fourier->Command3},
                       {fourier, fourier->Command10}, {fourier, fourier->Command12}};
        for (const auto& b : boutons) {
            b.fenetre->activateWindow();
            QTRY_COMPARE(QApplication::activeWindow(), b.fenetre);
            b.bouton->click();
            QVERIFY(vue->isVisible());
            QTRY_COMPARE(QApplication::activeWindow(), vue);
        }
        // Hidden, the viewer comes back with the drawing, from the rose and
        // from every button of the export window that draws.
        rose->Command3->click();
        auto* x = qobject_cast<frmExportEllipsoid*>(app->fenetreChargee("frmExportEllipsoid"));
        QVERIFY(x && x->isVisible());
        const struct {
            QWidget* fenetre;
            QPushButton* bouton;
        } caches[] = {{rose, rose->Command4}, {x, x->Command4}, {x, x->Command7}, {x, x->Command5}};
        for (const auto& b : caches) {
            vue->hide();
            programme.dialogues.reponses << ReponseMessage::Non;  // "wmf": no file
            b.fenetre->activateWindow();
            QTRY_COMPARE(QApplication::activeWindow(), b.fenetre);
            b.bouton->click();
            QVERIFY2(vue->isVisible(), qPrintable(b.bouton->text()));
            QTRY_COMPARE(QApplication::activeWindow(), vue);
            programme.dialogues.reponses.clear();
        }
    }
};

QTEST_MAIN(TestParcours)
#include "parcours.moc"
