// The main road through the program as a user takes it: open a picture of
// aligned ellipses from the menu, define the two phases, count, and read the
// direction and ratio in the Fourier window and on the rose.
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

#include "Essai.h"
#include "results/ui/frmFourier.h"
#include "results/ui/InstalleResultats.h"
#include "results/ui/frmInterceptsOPF.h"

static const bool environnement = essai::PrepareEnvironnement("parcours");

namespace {

// White ground with dark ellipses (semi-axes 24 and 8) whose long axis makes
// `angle` degrees with the x axis, on a regular grid.
QImage Ellipses(double angleDegres) {
    const int w = 400, h = 400;
    QImage q(w, h, QImage::Format_RGB32);
    q.fill(qRgb(255, 255, 255));
    const double a = 24, b = 8, t = angleDegres * M_PI / 180.0;
    const double c = std::cos(t), s = std::sin(t);
    for (int cy = 30; cy < h - 20; cy += 56)
        for (int cx = 30; cx < w - 20; cx += 56)
            for (int y = cy - 26; y <= cy + 26; ++y)
                for (int x = cx - 26; x <= cx + 26; ++x) {
                    double dx = x - cx, dy = y - cy;
                    double u = dx * c + dy * s, v = -dx * s + dy * c;
                    if (u * u / (a * a) + v * v / (b * b) <= 1.0 && x >= 0 && y >= 0 && x < w && y < h)
                        q.setPixel(x, y, qRgb(0, 0, 0));
                }
    return q;
}

}  // namespace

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
        QVERIFY(Ellipses(angleImage).save(image, "BMP"));

        essai::Programme programme;
        DialoguesScriptes& dialogues = programme.dialogues;
        std::unique_ptr<Application>& app = programme.app;
        frmSPO& f = programme.f();

        // Open the picture from the menu.
        dialogues.reponsesFichier << image;
        f.mnuOuvrir->trigger();
        QCOMPARE(app->travail.image.Largeur, 400);
        QVERIFY(f.Feu[1]->estAllume());
        QVERIFY(!f.CmdC2->isEnabled());

        // Phase A black, phase B white, then the count with a 40 mm width.
        dialogues.reponsesCouleur << 0;
        f.Command11->click();
        QTest::mouseClick(f.cmdPhase[0], Qt::LeftButton);
        dialogues.reponsesCouleur << (255 + 256 * 255 + 65536 * 255);
        f.Command11->click();
        QTest::mouseClick(f.cmdPhase[1], Qt::LeftButton);
        f.TextColonnes->setText("40");
        f.CmdC1->click();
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
};

QTEST_MAIN(TestParcours)
#include "parcours.moc"
