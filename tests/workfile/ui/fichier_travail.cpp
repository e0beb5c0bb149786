// Work files through the menus: save with the scripted dialog, reopen, the
// recent list, and a file named on the command line.
#include <QtTest>

#include "../../shell/ui/Essai.h"
#include "workfile/SessionItc.h"

static const bool environnement = essai::PrepareEnvironnement("fichier_travail");

namespace {
// A 6 x 4 picture of two colours with a count in slot 0.
void PrepareTravail(essai::Programme& p) {
    Travail& t = p.t();
    ImageChargee c;
    QVERIFY(PrepareImageChargee(c, 6, 4, false));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) c.Pixels(x, y) = x < 3 ? PixelBGR{0, 0, 255} : PixelBGR{255, 255, 255};
    QVERIFY(InstalleImage(t.image, std::move(c)));
    p.f().LabelNomFichier->setText("/tmp/roche.bmp");
    t.comptes.SurfacePhases(0) = 12;
    t.comptes.SurfaceAnalysee = 24;
    t.comptes.ComptesIntercepts(0, 9) = 3.25;
    t.comptes.LignesParAngle(9, 0) = 7;
}
}  // namespace

class FichierTravail : public QObject {
    Q_OBJECT
private slots:
    void enregistreEtRouvre() {
        essai::EffaceReglages();
        essai::Programme p;
        const QString chemin = QDir::tempPath() + "/quarvane_fichier_travail.itc";
        QFile::remove(chemin);
        // No count: the message, no file.
        {
            ImageChargee c;
            QVERIFY(PrepareImageChargee(c, 6, 4, false));
            QVERIFY(InstalleImage(p.t().image, std::move(c)));
            p.dialogues.reponsesFichier << chemin;
            p.f().mnuEnregistrerSPO->trigger();
            QCOMPARE(p.dialogues.dernierMessage(), QString("There is no SPO work to save"));
            QVERIFY(!QFile::exists(chemin));
        }
        PrepareTravail(p);
        p.dialogues.reponsesFichier << chemin;
        p.f().mnuEnregistrerSPO->trigger();
        QVERIFY(QFile::exists(chemin));
        QCOMPARE(p.f().lblFichierSPO->text(), chemin);
        QCOMPARE(p.f().mnuF[0]->text(), chemin);
        QVERIFY(p.f().mnuF[0]->isChecked());
        // Another piece of work, then the file again through the Open command.
        p.t().comptes.ComptesIntercepts(0, 9) = 0;
        p.t().image.ImageTravail(0, 0) = {1, 1, 1};
        p.dialogues.reponsesFichier << chemin;
        p.f().mnuOuvrirSPO->trigger();
        QCOMPARE(p.dialogues.dernierMessage(), QString("Ready : Click on Fourier or Tensor to display results"));
        QCOMPARE(p.t().comptes.ComptesIntercepts(0, 9), 3.25);
        QCOMPARE(p.t().image.ImageTravail(0, 0), (PixelBGR{0, 0, 255}));
        QCOMPARE(p.f().SSTab1->currentIndex(), 1);
        QCOMPARE(p.f().Label33->text(), QString("53"));
        QVERIFY(p.f().mnuF[0]->isChecked());
        QVERIFY(!p.f().mnuF[1]->isVisible());  // the same name: nothing moved
        // A file that is not a work file: refused, the work stays.
        const QString faux = QDir::tempPath() + "/quarvane_pas_itc.itc";
        { QFile f(faux); QVERIFY(f.open(QIODevice::WriteOnly)); f.write(QByteArray(64, 'x')); }
        p.dialogues.reponsesFichier << faux;
        p.f().mnuOuvrirSPO->trigger();
        QCOMPARE(p.dialogues.dernierMessage(), QString("This is not a Intercepts file"));
        QCOMPARE(p.t().comptes.ComptesIntercepts(0, 9), 3.25);
        QCOMPARE(p.f().lblFichierSPO->text(), chemin);
        // A recent item whose file is gone.
        QFile::remove(chemin);
        p.f().mnuF[0]->trigger();
        QCOMPARE(p.dialogues.dernierMessage(), "?" + chemin);
        QCOMPARE(p.f().mnuF[0]->text(), QString("?"));
        QFile::remove(faux);
    }

    void ligneDeCommande() {
        essai::EffaceReglages();
        const QString chemin = QDir::tempPath() + "/quarvane_ligne.itc";
        {
            essai::Programme p;
            PrepareTravail(p);
            QVERIFY(SauveFichierItcTest(p, chemin));
        }
        essai::Banc b(1033, QLocale(QLocale::English, QLocale::UnitedStates), {"quarvane", chemin}, true);
        b.app->Demarrage();
        QCOMPARE(b.spo().lblFichierSPO->text(), chemin);
        QCOMPARE(b.app->travail.image.Largeur, 6);
        QCOMPARE(b.app->travail.comptes.ComptesIntercepts(0, 9), 3.25);
        QCOMPARE(b.spo().mnuF[0]->text(), chemin);
        QFile::remove(chemin);
    }

private:
    static bool SauveFichierItcTest(essai::Programme& p, const QString& chemin) {
        p.dialogues.reponsesFichier << chemin;
        p.f().mnuEnregistrerSPO->trigger();
        return QFile::exists(chemin);
    }
};

QTEST_MAIN(FichierTravail)
#include "fichier_travail.moc"
