// Work files through the menus: save with the scripted dialog, reopen, the
// recent list, and a file named on the command line.
#include <QPainter>
#include <QtTest>

#include <limits>

#include "../../shell/ui/Essai.h"
#include "ellipses/ui/ModuleEllipses.h"
#include "ellipses/ui/frmExportEllipsoid.h"
#include "image/ui/ModuleImage.h"
#include "image/ui/frmVImage.h"
#include "results/ui/InstalleResultats.h"
#include "results/ui/frmFourier.h"
#include "shell/Arrondi.h"
#include "sizes/ui/FenetresCSD.h"
#include "sizes/ui/ModuleCSD.h"
#include "workfile/SessionItc.h"

static const bool environnement = essai::PrepareEnvironnement("fichier_travail");

namespace {
// A 6 x 4 picture (or W x H) of two colours with a count in slot 0.
void PrepareTravail(essai::Programme& p, int W = 6, int H = 4) {
    Travail& t = p.t();
    ImageChargee c;
    QVERIFY(PrepareImageChargee(c, W, H, false));
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) c.Pixels(x, y) = x < W / 2 ? PixelBGR{0, 0, 255} : PixelBGR{255, 255, 255};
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
    QTemporaryDir dossier;  // of this run alone

private slots:
    void enregistreEtRouvre() {
        essai::EffaceReglages();
        essai::Programme p;
        const QString chemin = dossier.path() + "/fichier_travail.itc";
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
        const QString faux = dossier.path() + "/pas_itc.itc";
        { QFile f(faux); QVERIFY(f.open(QIODevice::WriteOnly)); f.write(QByteArray(64, 'x')); }
        p.dialogues.reponsesFichier << faux;
        p.t().gradient.GradientCalcule = -1;
        p.f().mnuOuvrirSPO->trigger();
        QCOMPARE(p.dialogues.dernierMessage(), QString("This is not an Intercepts file"));
        QCOMPARE(p.t().comptes.ComptesIntercepts(0, 9), 3.25);
        QCOMPARE(p.t().gradient.GradientCalcule, std::int16_t(-1));  // the gradient is kept too
        QCOMPARE(p.f().lblFichierSPO->text(), chemin);
        // A recent item whose file is gone.
        QFile::remove(chemin);
        p.f().mnuF[0]->trigger();
        QCOMPARE(p.dialogues.dernierMessage(), "?" + chemin);
        QCOMPARE(p.f().mnuF[0]->text(), QString("?"));
        QFile::remove(faux);
    }

    // What a save warns about before anything is written: texts longer than
    // their fields (a picture name of 32 bytes and a path of 256 fit), a
    // colour picture's lost column (one pixel wide: its only one), colours a
    // grey-level work loses (blues too); a grey-level file keeps the last
    // column, so nothing is asked about it.
    void avertissementsAvantEnregistrement_data() {
        QTest::addColumn<int>("largeur");
        QTest::addColumn<bool>("gris");          // grey-level counting
        QTest::addColumn<int>("couleur");        // of every pixel but (largeur - 1, 1), 0xRRGGBB
        QTest::addColumn<int>("autre");          // of (largeur - 1, 1)
        QTest::addColumn<QString>("nomImage");
        QTest::addColumn<QString>("chemin");     // of the picture
        QTest::addColumn<QString>("debut");      // of the warning, empty: none
        QTest::addColumn<QString>("nomme");      // a text the warning names
        QTest::addColumn<bool>("francais");      // a French user (English otherwise)
        const QString nom32(32, 'n'), chemin256 = "/" + QString(251, 'c') + ".bmp";
        QTest::newRow("nom de 32, chemin de 256") << 6 << false << 0xC81E1E << 0xC81E1E << nom32 << chemin256
                                                  << "" << "" << false;
        QTest::newRow("nom de 33") << 6 << false << 0xC81E1E << 0xC81E1E << nom32 + "n" << "/tmp/roche.bmp"
                                   << "These texts will not read back" << "name of the picture: \"" + nom32 + "n\""
                                   << false;
        QTest::newRow("chemin de 300") << 6 << false << 0xC81E1E << 0xC81E1E << "roche.bmp"
                                       << "/" + QString(295, 'c') + ".bmp" << "These texts will not read back"
                                       << "path of the picture: \"/ccc" << false;
        QTest::newRow("derniere colonne") << 6 << false << 0xC81E1E << 0x000000 << "roche.bmp" << "/tmp/roche.bmp"
                                          << "An ITC file does not keep the last column" << "" << false;
        QTest::newRow("une colonne") << 1 << false << 0xC81E1E << 0xC81E1E << "roche.bmp" << "/tmp/roche.bmp"
                                     << "An ITC file does not keep the only column" << "" << false;
        QTest::newRow("gris, derniere colonne") << 6 << true << 0x5A5A5A << 0x0A0A0A << "roche.bmp"
                                                << "/tmp/roche.bmp" << "" << "" << false;
        QTest::newRow("gris, bleus") << 6 << true << 0x5A5A5A << 0x5A5AC8 << "roche.bmp" << "/tmp/roche.bmp"
                                     << "With grey-level counting the ITC file keeps the picture as grey" << ""
                                     << false;
        // The same warnings to a French user, in French.
        QTest::newRow("nom de 33, français") << 6 << false << 0xC81E1E << 0xC81E1E << nom32 + "n" << "/tmp/roche.bmp"
                                             << "Ces textes ne seront pas relus tels quels du fichier ITC"
                                             << QString::fromUtf8("nom de l'image : « ") + nom32 + "n" << true;
        QTest::newRow("derniere colonne, français")
            << 6 << false << 0xC81E1E << 0x000000 << "roche.bmp" << "/tmp/roche.bmp"
            << QString::fromUtf8("Le fichier ITC ne garde pas la dernière colonne de l'image : relue, elle reprendra")
            << "" << true;
        QTest::newRow("une colonne, français")
            << 1 << false << 0xC81E1E << 0xC81E1E << "roche.bmp" << "/tmp/roche.bmp"
            << QString::fromUtf8("Le fichier ITC ne garde pas l'unique colonne de l'image : relue, elle sera noire")
            << "" << true;
        QTest::newRow("gris, bleus, français")
            << 6 << true << 0x5A5A5A << 0x5A5AC8 << "roche.bmp" << "/tmp/roche.bmp"
            << QString::fromUtf8("En comptage en niveaux de gris, le fichier ITC garde l'image en niveaux de gris")
            << "" << true;
    }

    void avertissementsAvantEnregistrement() {
        QFETCH(int, largeur);
        QFETCH(bool, gris);
        QFETCH(int, couleur);
        QFETCH(int, autre);
        QFETCH(QString, nomImage);
        QFETCH(QString, chemin);
        QFETCH(QString, debut);
        QFETCH(QString, nomme);
        QFETCH(bool, francais);
        essai::EffaceReglages();
        essai::Programme p(francais ? 1036 : 1033, francais ? QLocale(QLocale::French, QLocale::France)
                                                            : QLocale(QLocale::English, QLocale::UnitedStates));
        PrepareTravail(p);
        const auto pixel = [](int c) {
            return PixelBGR{static_cast<std::uint8_t>(c & 0xFF), static_cast<std::uint8_t>((c >> 8) & 0xFF),
                            static_cast<std::uint8_t>((c >> 16) & 0xFF)};
        };
        ImageChargee c;
        QVERIFY(PrepareImageChargee(c, largeur, 4, false));
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < largeur; ++x) c.Pixels(x, y) = pixel(couleur);
        c.Pixels(largeur - 1, 1) = pixel(autre);
        QVERIFY(InstalleImage(p.t().image, std::move(c)));
        p.f().mnuCG->setChecked(gris);
        p.f().LabelNomImage->setText(nomImage);
        p.f().LabelNomFichier->setText(chemin);
        const QString fichier = dossier.path() + "/avertissement.itc";
        QFile::remove(fichier);
        p.dialogues.reponses << ReponseMessage::Annuler;
        p.dialogues.reponsesFichier << fichier;
        const int n = p.dialogues.messages.size();
        p.f().mnuEnregistrerSPO->trigger();
        if (!debut.isEmpty()) {
            QCOMPARE(p.dialogues.messages.size(), n + 1);
            QVERIFY2(p.dialogues.dernierMessage().startsWith(debut), qPrintable(p.dialogues.dernierMessage()));
            QVERIFY2(p.dialogues.dernierMessage().contains(nomme), qPrintable(p.dialogues.dernierMessage()));
            QVERIFY(!QFile::exists(fichier));
            return;
        }
        QVERIFY2(p.dialogues.messages.size() == n, qPrintable(p.dialogues.dernierMessage()));
        // Saved as it is: the texts and the whole picture read back.
        SessionItc s;
        const ResultatLectureItc r = LitFichierItc(fichier.toStdString(), s, {}, 0, 0);
        QVERIFY2(r.ok, r.message.en.c_str());
        QCOMPARE(QString::fromStdString(TexteLuItc(s.TitreImage, true)).trimmed(), nomImage);
        QCOMPARE(QString::fromStdString(TexteLuItc(s.CheminImage, true)).trimmed(), chemin);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < largeur; ++x) QCOMPARE(s.Image.Pixels(x, y), p.t().image.ImageTravail(x, y));
    }

    void ligneDeCommande() {
        essai::EffaceReglages();
        const QString chemin = dossier.path() + "/ligne.itc";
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

    // What a read puts back beyond the counts: the size-distribution and
    // export windows (restored hidden), the Fourier order, the direction list,
    // the direction palette of a stored gradient, the grey mode share; the
    // result windows and the viewer outlines are put away.
    void fenetresRestaurees() {
        essai::EffaceReglages();
        essai::Programme p;
        const QString chemin = dossier.path() + "/fenetres.itc";
        QFile::remove(chemin);
        PrepareTravail(p);
        Travail& t = p.t();
        for (int i = 0; i < 8; ++i) t.phases.CouleursPhases[static_cast<std::size_t>(i)] = {255, 255, 255};
        t.phases.CouleursPhases[0] = {0, 0, 255};
        t.gradient.Gradient.redim(6, 4, 3);
        t.gradient.Gradient(2, 1, 1) = 45;
        t.gradient.GradientCalcule = -1;
        t.csd.OptionHcm = 1;
        t.csd.TypeCSD = 2;
        frmTabCSD* tab = FenetreTabCSD(*p.app);
        QVERIFY(tab);
        tab->unité->choisir(4);
        tab->txtClassMinI->setText("1.5");
        tab->txtClassMaxI->setText("7.25");
        t.ellipses.options = {30, 40, 11, 2, 1, 1, 1, "legende"};
        t.fourier.OrdreFourier = 10;
        p.dialogues.reponsesFichier << chemin;
        p.f().mnuEnregistrerSPO->trigger();
        QVERIFY(QFile::exists(chemin));

        // Everything changed, some windows shown, then the file again.
        t.csd = {};
        tab->unité->choisir(2);
        tab->chkHcm->setChecked(false);
        tab->txtClassMinI->setText("0");
        tab->txtClassMaxI->setText("0");
        t.ellipses.options = {};
        frmExportEllipsoid* ex = FenetreExport(*p.app);
        QVERIFY(ex);
        ex->Combo2->setCurrentIndex(11);  // same group as stored: strike and dip are still reset
        ex->txtEuler[0]->setText("5");
        t.palettes = Palettes{};
        t.fourier.NbFaces = 77;
        frmFourier* ff = FenetreFourier(*p.app);
        QVERIFY(ff);
        ff->txtKT->setText("3");
        ff->show();
        frmVImage* v = ModuleImage::de(*p.app)->vue();
        QVERIFY(v && v->CadreObjet && v->DisqueMesure);
        v->CadreObjet->show();
        v->DisqueMesure->show();
        p.f().lblHistoGMode->setText("x");
        p.dialogues.reponsesFichier << chemin;
        p.f().mnuOuvrirSPO->trigger();
        QCOMPARE(p.dialogues.dernierMessage(), QString("Ready : Click on Fourier or Tensor to display results"));

        const char sep = p.app->SeparateurDecimal();
        tab = qobject_cast<frmTabCSD*>(p.app->fenetreChargee("frmTabCSD"));
        QVERIFY(tab && !tab->isVisible());
        QCOMPARE(tab->unité->currentIndex(), 4);
        QVERIFY(tab->chkHcm->isChecked());
        QCOMPARE(tab->txtClassMinI->text(), QString::fromStdString(TexteNombre(1.5, sep)));
        QCOMPARE(tab->txtClassMaxI->text(), QString::fromStdString(TexteNombre(7.25, sep)));
        QCOMPARE(t.csd.OptionHcm, 1);
        QCOMPARE(t.csd.TypeCSD, 2);
        QVERIFY(tab->ComboD2->count() > 1);  // directions of the stored angular step

        ex = qobject_cast<frmExportEllipsoid*>(p.app->fenetreChargee("frmExportEllipsoid"));
        QVERIFY(ex && !ex->isVisible());
        QCOMPARE(ex->Combo2->currentIndex(), 11);
        QCOMPARE(ex->txtEuler[0]->text(), QString("0"));  // "VNS": 0 and 90 whatever was stored
        QCOMPARE(ex->txtEuler[1]->text(), QString("90"));
        QVERIFY(ex->OptionD[2]->isChecked());
        QVERIFY(ex->Option1[1]->isChecked());
        QVERIFY(ex->Option2[1]->isChecked());
        QVERIFY(ex->Option3[1]->isChecked());
        QCOMPARE(ex->Text1->text(), QString("legende"));
        QCOMPARE(t.fourier.NbFaces, 1);  // copy by phases: the one enabled phase row
        QCOMPARE(p.f().lblNbfaces->text(), QString("1"));
        // Restored over the same group: strike and dip are reset all the same.
        ex->txtEuler[0]->setText("5");
        ex->RestaureOptions({30, 40, 11, 2, 1, 1, 1, "legende"});
        QCOMPARE(ex->txtEuler[0]->text(), QString("0"));
        QCOMPARE(ex->txtEuler[1]->text(), QString("90"));

        ff = qobject_cast<frmFourier*>(p.app->fenetreChargee("frmFourier"));
        QVERIFY(ff && !ff->isVisible());
        QCOMPARE(ff->txtKT->text(), QString("10"));
        QVERIFY(t.gradient.GradientCalcule != 0);
        QVERIFY(t.palettes.PaletteLUT != Palettes{}.PaletteLUT);  // direction palette built
        QVERIFY(v->CadreObjet->isHidden());
        QVERIFY(v->DisqueMesure->isHidden());
        QCOMPARE(p.f().lblHistoGMode->text(), QString("0%"));

        QFile::remove(chemin);
    }

    // A work file whose picture width no typed width could be opens with all
    // its work, in pixels, and the user reads why; a width within the bounds
    // is kept as it is. The picture is 40 pixels wide: 4E-05 at least.
    void largeurHorsLimites_data() {
        QTest::addColumn<double>("largeur");
        QTest::addColumn<bool>("francais");
        QTest::addColumn<QString>("message");  // before "Ready", empty: none
        const auto en = [](const QString& w) {
            return "The width of the image in this work file is " + w +
                   ": a width must be at least 4E-05 in its unit (a millionth of the unit per pixel) and at most "
                   "1000000. The file's scale is not used: the lengths are in pixels (unit \"pxl\").";
        };
        const auto fr = [](const QString& w) {
            return "La largeur de l'image dans ce fichier de travail est " + w +
                   QString::fromUtf8(" : une largeur doit être au moins 4E-05 dans son unité (un millionième de "
                                     "l'unité par pixel) et au plus 1000000. L'échelle du fichier n'est pas "
                                     "utilisée : les longueurs sont en pixels (unité « pxl »).");
        };
        QTest::newRow("7,2 gardee") << 7.2 << false << QString();
        QTest::newRow("4,9e-324") << 4.9e-324 << false << en("4.94065645841247E-324");
        QTest::newRow("1e-78") << 1e-78 << false << en("1E-78");
        QTest::newRow("1e-78, français") << 1e-78 << true << fr("1E-78");
        QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << false << en("NaN");
        QTest::newRow("infinie") << std::numeric_limits<double>::infinity() << false << en(QString::fromUtf8("∞"));
        QTest::newRow("nulle") << 0.0 << false << en("0");
        QTest::newRow("negative, français") << -2.5 << true << fr("-2,5");
        QTest::newRow("trop grande") << 2e6 << false << en("2000000");
        // One step beyond a bound: digits that tell it from the bound.
        QTest::newRow("un pas sous le minimum") << std::nextafter(4e-5, 0.0) << false << en("3.9999999999999996E-05");
        QTest::newRow("un pas sous le minimum, français") << std::nextafter(4e-5, 0.0) << true
                                                          << fr("3,9999999999999996E-05");
        QTest::newRow("un pas au-dessus du maximum")
            << std::nextafter(1e6, std::numeric_limits<double>::infinity()) << false << en("1000000.0000000001");
    }
    void largeurHorsLimites() {
        QFETCH(double, largeur);
        QFETCH(bool, francais);
        QFETCH(QString, message);
        const QString chemin = dossier.path() + "/largeur.itc";
        QVERIFY(SauveTravail72(chemin));
        {
            QFile f(chemin);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.seek(32 + 32 + 32 + 256 + 8));  // field 7
            QCOMPARE(f.write(reinterpret_cast<const char*>(&largeur), 8), qint64(8));
        }
        essai::Programme p(francais ? 1036 : 1033, francais ? QLocale(QLocale::French, QLocale::France)
                                                            : QLocale(QLocale::English, QLocale::UnitedStates));
        p.dialogues.reponsesFichier << chemin;
        const int n = p.dialogues.messages.size();
        p.f().mnuOuvrirSPO->trigger();
        QCOMPARE(p.dialogues.messages.size(), n + (message.isEmpty() ? 1 : 2));
        if (!message.isEmpty()) {
            QCOMPARE(p.dialogues.messages[n].texte, message);
            QCOMPARE(p.dialogues.messages[n].icone, IconeMessage::Avertissement);
        }
        QCOMPARE(p.dialogues.dernierMessage(),
                 francais ? QString::fromUtf8("Prêt : cliquer sur Fourier ou Tenseur pour afficher les résultats")
                          : QString("Ready : Click on Fourier or Tensor to display results"));
        // The work is whole.
        QCOMPARE(p.f().lblFichierSPO->text(), chemin);
        QCOMPARE(p.t().image.Largeur, 40);
        QCOMPARE(p.t().comptes.ComptesIntercepts(0, 9), 3.25);
        if (message.isEmpty()) {
            QCOMPARE(p.f().unité->currentText(), QString("cm"));
            QCOMPARE(p.f().TextColonnes->text(), QString("7.2"));
            QCOMPARE(p.t().outils.LongueurPixel, 7.2 / 40);
        } else {
            QCOMPARE(p.f().unité->currentText(), QString("pxl"));
            QCOMPARE(p.f().TextColonnes->text(), QString("40"));
            QCOMPARE(p.t().outils.LongueurPixel, 1.0);
            QCOMPARE(p.t().outils.SurfacePixel, 1.0);
        }
    }

    // A work file whose unit is "dpi" (no save writes it) opens in pixels,
    // asks nothing while it is read, and gives the same whatever work was
    // open before (a picture in "km", one in "pxl").
    void uniteDpi() {
        const QString chemin = dossier.path() + "/dpi.itc";
        QVERIFY(SauveTravail72(chemin));
        {
            QFile f(chemin);
            QVERIFY(f.open(QIODevice::ReadWrite));
            const qsizetype fin = f.readAll().indexOf(QByteArray("Fin").leftJustified(32, ' '));
            QVERIFY(fin > 0);
            const std::int32_t dpi = 6;  // field 28: "dpi" less 2
            QVERIFY(f.seek(fin + 32));
            QCOMPARE(f.write(reinterpret_cast<const char*>(&dpi), 4), qint64(4));
        }
        for (const int avant : {6, 7}) {
            essai::Programme p;
            PrepareTravail(p, 8, 6);
            p.f().TextColonnes->setText("3");
            p.f().unité->choisir(avant);
            p.dialogues.reponsesSaisie << QString("300");  // a question would be answered
            p.dialogues.reponsesFichier << chemin;
            const int n = p.dialogues.messages.size();
            p.f().mnuOuvrirSPO->trigger();
            QVERIFY(p.dialogues.saisies.isEmpty());
            QCOMPARE(p.dialogues.messages.size(), n + 2);
            QCOMPARE(p.dialogues.messages[n].texte,
                     QString("The unit of this work file is \"dpi\", which is not a length: the file's scale is "
                             "not used, the lengths are in pixels (unit \"pxl\")."));
            QCOMPARE(p.dialogues.messages[n].icone, IconeMessage::Avertissement);
            QCOMPARE(p.t().comptes.ComptesIntercepts(0, 9), 3.25);
            QCOMPARE(p.f().unité->currentText(), QString("pxl"));
            QCOMPARE(p.f().lblUnité->text(), QString("pxl"));
            QCOMPARE(p.f().TextColonnes->text(), QString("40"));
            QCOMPARE(p.t().outils.LongueurPixel, 1.0);
        }
        QFile::remove(chemin);
    }

    // The header version shown on the image tab goes with the work file the
    // tab names: shown once a work file is opened, its path short enough to
    // leave it room; gone once a picture is opened (the tab then names no
    // work file); back with the next work file.
    void versionAvecSonFichier() {
        essai::EffaceReglages();
        // A path of five letters: relative to the current folder, this run's.
        struct Retour {
            QString courant = QDir::currentPath();
            ~Retour() { QDir::setCurrent(courant); }
        } retour;
        QVERIFY(QDir::setCurrent(dossier.path()));
        const QString image = dossier.path() + "/ellipses.bmp";
        QVERIFY(essai::Ellipses(30).save(image, "BMP"));
        {
            essai::Programme p;
            PrepareTravail(p, 40, 30);
            QVERIFY(SauveFichierItcTest(p, "w.itc"));
        }
        essai::Programme p;
        frmSPO& f = p.f();
        const auto ouvreTravail = [&] {
            p.dialogues.reponsesFichier << "w.itc";
            f.mnuOuvrirSPO->trigger();
            QCOMPARE(f.lblFichierSPOc->text(), QString("w.itc"));
            QCOMPARE(f.Label33->text(), QString("53"));
            QVERIFY(f.Label33->isVisibleTo(f.onglet[0]));
        };
        ouvreTravail();
        p.ouvre(image);
        QCOMPARE(p.t().image.Largeur, 400);
        QCOMPARE(f.lblFichierSPOc->text(), QString());
        QVERIFY(!f.Label33->isVisibleTo(f.onglet[0]));
        QCOMPARE(f.Label33->text(), QString());
        ouvreTravail();
    }

    // With the unit "pxl" a pixel is 1 pxl, whatever width the box held: a
    // work file saved in "pxl" (as example 6 is) shows its unit beside the
    // scale; the next picture, of another width, counts with its own width
    // (the Fourier window's analysed area is the number of pixels analysed);
    // a crop, and a file whose stored width is not its picture's, read 1 pxl
    // a pixel too. A length unit carries its width to the next picture.
    void pixelsEnPxl() {
        essai::EffaceReglages();
        essai::Programme p;
        frmSPO& f = p.f();
        Travail& t = p.t();
        const QString image400 = dossier.path() + "/pxl400.bmp", image640 = dossier.path() + "/pxl640.bmp";
        const QString travail = dossier.path() + "/pxl.itc", autreLargeur = dossier.path() + "/pxl512.itc";
        QVERIFY(essai::Ellipses(30).save(image400, "BMP"));
        {
            QImage large(640, 300, QImage::Format_RGB32);
            large.fill(Qt::white);
            QPainter peintre(&large);
            peintre.drawImage(0, 0, essai::Ellipses(30), 0, 0, 400, 300);
            peintre.drawImage(400, 0, essai::Ellipses(60), 0, 0, 240, 300);
            peintre.end();
            QVERIFY(large.save(image640, "BMP"));
        }
        // What differs from 1 pxl a pixel on a picture `largeur` pixels wide
        // (empty: nothing).
        const auto enPxl = [&](int largeur) {
            QStringList ecarts;
            const auto compare = [&](const char* quoi, const QString& vu, const QString& attendu) {
                if (vu != attendu) ecarts << QString("%1 \"%2\" for \"%3\"").arg(quoi, vu, attendu);
            };
            compare("unit", f.unité->currentText(), "pxl");
            compare("width", f.TextColonnes->text(), QString::number(largeur));
            compare("pixel length", QString::number(t.outils.LongueurPixel), "1");
            compare("pixel area", QString::number(t.outils.SurfacePixel), "1");
            // "1", or after a count "1.000000" and "1.00".
            compare("lblEchelle", QString::number(f.lblEchelle->text().toDouble()), "1");
            compare("lblEchelleA", QString::number(f.lblEchelleA->text().toDouble()), "1");
            compare("Label7", f.Label7->text(), "pxl");
            compare("Label26", f.Label26->text(), QString::fromUtf8("pxl-¹"));
            compare("lblUnité", f.lblUnité->text(), "pxl");
            return ecarts.join(", ");
        };
        // The Fourier window's scale and analysed area of the counts on the
        // screen, when the area is not the number of pixels they analysed.
        const auto aireFourier = [&]() -> QString {
            f.CmdC2->click();
            frmFourier* ff = FenetreFourier(*p.app);
            if (!ff) return "no Fourier window";
            const QString aire = QString::number(t.comptes.SurfaceAnalysee) + QString::fromUtf8(".0 pxl²");
            if (ff->lblEchelle->text() == "1.00000 pxl / pixel" && ff->lblAw->text() == aire) return {};
            return ff->lblEchelle->text() + ", " + ff->lblAw->text() + " for " + aire;
        };

        p.ouvre(image400);
        p.definit(0, 0, 0, 0);
        p.definit(1, 255, 255, 255);
        f.unité->choisir(7);
        p.compte();
        QCOMPARE(p.dialogues.dernierMessage(), QString("Ready : Click on Fourier or Tensor to display results"));
        const std::int32_t analyses400 = t.comptes.SurfaceAnalysee;
        QVERIFY(SauveFichierItcTest(p, travail));

        // Read back over work in centimetres.
        f.unité->choisir(2);
        f.TextColonnes->setText("25");
        QTest::keyClick(f.TextColonnes, Qt::Key_Return);
        QCOMPARE(f.Label7->text(), QString("cm"));
        p.dialogues.reponsesFichier << travail;
        f.mnuOuvrirSPO->trigger();
        QVERIFY2(enPxl(400).isEmpty(), qPrintable("work file: " + enPxl(400)));

        // The next picture, wider.
        p.ouvre(image640);
        QCOMPARE(t.image.Largeur, 640);
        QVERIFY2(enPxl(640).isEmpty(), qPrintable("picture 640 wide: " + enPxl(640)));
        p.compte();
        QCOMPARE(p.dialogues.dernierMessage(), QString("Ready : Click on Fourier or Tensor to display results"));
        QVERIFY2(enPxl(640).isEmpty(), qPrintable("count of the picture 640 wide: " + enPxl(640)));
        QCOMPARE(t.comptes.Reglages.LongueurPixel, 1.0);
        QVERIFY(t.comptes.SurfaceAnalysee > analyses400);
        QVERIFY2(aireFourier().isEmpty(), qPrintable("count of the picture 640 wide: " + aireFourier()));

        // A crop, the box holding another width (typed, not entered).
        f.TextColonnes->setText("1000");
        f.txtLeftImg->setText("40");
        for (QLineEdit* e : {f.txtTopImg, f.txtRightImg, f.txtBottomImg}) e->setText("0");
        f.CmdC6->click();
        QCOMPARE(t.image.Largeur, 600);
        QVERIFY2(enPxl(600).isEmpty(), qPrintable("crop: " + enPxl(600)));

        // A file in "pxl" whose stored width is not its picture's (older
        // files may hold one) reads 1 pxl a pixel.
        {
            SessionItc s;
            const ResultatLectureItc r = LitFichierItc(travail.toStdString(), s);
            QVERIFY2(r.ok, r.message.en.c_str());
            QCOMPARE(s.Echelle, 400.0);
            s.Echelle = 512;
            MessageBilingue erreur;
            QVERIFY(SauveFichierItc(autreLargeur.toStdString(), s, {}, &erreur));
        }
        p.dialogues.reponsesFichier << autreLargeur;
        f.mnuOuvrirSPO->trigger();
        QCOMPARE(p.dialogues.dernierMessage(), QString("Ready : Click on Fourier or Tensor to display results"));
        QVERIFY2(enPxl(400).isEmpty(), qPrintable("work file of width 512: " + enPxl(400)));
        QCOMPARE(t.comptes.Reglages.LongueurPixel, 1.0);
        QCOMPARE(t.comptes.SurfaceAnalysee, analyses400);
        QVERIFY2(aireFourier().isEmpty(), qPrintable("work file of width 512: " + aireFourier()));

        // A length unit: the width typed goes on to the next picture.
        f.unité->choisir(3);
        f.TextColonnes->setText("25");
        QTest::keyClick(f.TextColonnes, Qt::Key_Return);
        QCOMPARE(t.outils.LongueurPixel, 25.0 / 400);
        p.ouvre(image640);
        QCOMPARE(f.TextColonnes->text(), QString("25"));
        QCOMPARE(f.Label7->text(), QString("dm"));
        p.compte();
        QCOMPARE(t.outils.LongueurPixel, 25.0 / 640);
        QFile::remove(travail);
        QFile::remove(autreLargeur);
    }

private:
    static bool SauveFichierItcTest(essai::Programme& p, const QString& chemin) {
        p.dialogues.reponsesFichier << chemin;
        p.f().mnuEnregistrerSPO->trigger();
        return QFile::exists(chemin);
    }
    // A fresh work file of a 40 x 30 picture, 7.2 cm wide, at `chemin`, made
    // by a program that is closed again.
    static bool SauveTravail72(const QString& chemin) {
        essai::EffaceReglages();
        QFile::remove(chemin);
        essai::Programme p;
        PrepareTravail(p, 40, 30);
        p.f().TextColonnes->setText("7.2");
        return SauveFichierItcTest(p, chemin);
    }
};

QTEST_MAIN(FichierTravail)
#include "fichier_travail.moc"
