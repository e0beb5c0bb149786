// Every value the windows give a setting that a work file keeps: counted,
// saved, opened again and saved again, the work shows the same settings and
// the same results, and the second file has the bytes of the first. A work
// file is read without a question and gives the same work whatever was open
// before.
#include <QtTest>

#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <cmath>
#include <cstring>
#include <limits>

#include "../../shell/ui/Essai.h"
#include "results/ui/InstalleResultats.h"
#include "results/ui/frmFourier.h"
#include "workfile/SessionItc.h"
#include "Releve.h"

static const bool environnement = essai::PrepareEnvironnement("reglages_relus");

class ReglagesRelus : public QObject {
    Q_OBJECT
    QTemporaryDir dossier;

private slots:
    // Each row: the setting, the value given, the picture's size, the
    // language. The value is given as a user gives it (typed, chosen,
    // pressed); see the test's body.
    void chaqueReglage_data() {
        QTest::addColumn<QString>("reglage");
        QTest::addColumn<QString>("valeur");
        QTest::addColumn<int>("largeur");
        QTest::addColumn<int>("hauteur");
        QTest::addColumn<bool>("francais");
        // Steps typed in the step box: the least, one of 45 directions, those
        // of an odd number of directions, the last of the list and those
        // beyond it (the core test of the work file takes every step).
        for (int pas : {1, 4, 36, 45, 60, 90, 180})
            QTest::addRow("pas %d", pas) << "pas" << QString::number(pas) << 40 << 30 << false;
        // The line spacing and the kernel threshold at both ends.
        QTest::newRow("interligne 1") << "interligne" << "0" << 40 << 30 << false;
        QTest::newRow("interligne 10") << "interligne" << "9" << 40 << 30 << false;
        QTest::newRow("curseur 2") << "curseur" << "2" << 40 << 30 << false;
        // Each kernel text: the list's three, and one typed (the six-tap kernel).
        for (const char* n : {"6", "8", "10", "7"})
            QTest::addRow("noyau %s", n) << "noyau" << QString(n) << 40 << 30 << false;
        // The class width at both ends.
        QTest::newRow("classe 1") << "csd" << "1" << 40 << 30 << false;
        QTest::newRow("classe 2147483647") << "csd" << "2147483647" << 40 << 30 << false;
        // The grid on the smallest pictures the six-tap kernel counts (12 pixels).
        QTest::newRow("grille 30 x 30 sur 12 x 12") << "grille" << "30 30" << 12 << 12 << false;
        QTest::newRow("grille 30 x 1 sur 20 x 12") << "grille" << "30 1" << 20 << 12 << false;
        QTest::newRow("grille 1 x 30 sur 12 x 20") << "grille" << "1 30" << 12 << 20 << false;
        QTest::newRow("grille 2 x 3") << "grille" << "2 3" << 40 << 30 << false;
        // Each unit (the resolution "dpi" turns into centimetres).
        for (int u = 0; u <= 8; ++u) QTest::addRow("unite %d", u) << "unite" << QString::number(u) << 40 << 30 << false;
        // A width typed after the count and not confirmed (Enter), then saved:
        // the width the count was made with is kept.
        for (const char* l : {"2000000", "0", "-", ""})
            QTest::addRow("largeur tapee \"%s\"", l) << "largeur" << QString(l) << 40 << 30 << false;
        QTest::newRow("largeur tapee 8") << "largeur" << "8" << 40 << 30 << false;
        QTest::newRow("largeur tapee 5 en pxl") << "largeur pxl" << "5" << 40 << 30 << false;
        // The Fourier order: "<" down past its least, ">" up past its most
        // (step 4: 45 directions), typed, picked on the diagram at C0, and the
        // order of a step of 180 (one direction).
        QTest::newRow("ordre <") << "ordre" << "<" << 40 << 30 << false;
        QTest::newRow("ordre >") << "ordre" << ">" << 40 << 30 << false;
        QTest::newRow("ordre 6.6") << "ordre" << "6.6" << 40 << 30 << false;
        QTest::newRow("ordre -4") << "ordre" << "-4" << 40 << 30 << false;
        QTest::newRow("ordre 0") << "ordre" << "0" << 40 << 30 << false;
        QTest::newRow("ordre C0") << "ordre" << "C0" << 40 << 30 << false;
        QTest::newRow("ordre pas 180") << "ordre" << "180" << 40 << 30 << false;
        // In French (the comma for the separator).
        QTest::newRow("français") << "francais" << "7,2" << 40 << 30 << true;
        QTest::newRow("français ordre 6,6") << "ordre" << "6,6" << 40 << 30 << true;
        // A frame applied, and margins typed after the count and not applied
        // (left, top, right, bottom; "_" for an emptied box): the frame in
        // force is kept.
        QTest::newRow("cadre") << "cadre" << "5 4 3 2" << 40 << 30 << false;
        QTest::newRow("cadre tape") << "cadre tape" << "2.5 -7 1000 _" << 40 << 30 << false;
    }
    void chaqueReglage() {
        QFETCH(QString, reglage);
        QFETCH(QString, valeur);
        QFETCH(int, largeur);
        QFETCH(int, hauteur);
        QFETCH(bool, francais);
        essai::EffaceReglages();
        essai::Programme p(francais ? 1036 : 1033, francais ? QLocale(QLocale::French, QLocale::France)
                                                            : QLocale(QLocale::English, QLocale::UnitedStates));
        frmSPO& f = p.f();
        p.ouvre(Image(dossier.path(), largeur, hauteur));
        p.definit(0, 0, 0, 0);
        QString largeurImage = francais ? "7,2" : "7.2";
        if (std::min(largeur, hauteur) < 20) f.ComboC1->choisir(0);  // the six-tap kernel counts a picture of 12
        if (reglage == "pas") {
            f.Combo3->setEditText(valeur);
        } else if (reglage == "interligne") {
            f.ComboC3->choisir(valeur.toInt());
        } else if (reglage == "curseur") {
            f.Slider2->setValue(valeur.toInt());
        } else if (reglage == "noyau") {
            // Chosen from the list, or typed.
            const int i = f.ComboC1->findText(valeur);
            if (i >= 0) f.ComboC1->choisir(i);
            else f.ComboC1->setEditText(valeur);
        } else if (reglage == "csd") {
            f.txtPasCSD->setText(valeur);
        } else if (reglage == "grille") {
            const QStringList g = valeur.split(' ');
            f.ComboCFX->choisir(g[0].toInt() - 1);
            f.ComboCFY->choisir(g[1].toInt() - 1);
        } else if (reglage == "largeur pxl") {
            f.unité->choisir(7);
            largeurImage.clear();
        } else if (reglage == "unite") {
            if (valeur == "8") p.dialogues.reponsesSaisie << QString("300");
            f.unité->choisir(valeur.toInt());
            if (valeur == "7" || valeur == "8") largeurImage.clear();
        } else if (reglage == "ordre" && valeur == ">") {
            f.Combo3->setEditText("4");
        } else if (reglage == "ordre" && valeur == "180") {
            f.Combo3->setEditText("180");
        } else if (reglage == "cadre") {
            const QStringList m = valeur.split(' ');
            QLineEdit* marges[4] = {f.txtLeftImg, f.txtTopImg, f.txtRightImg, f.txtBottomImg};
            for (int i = 0; i < 4; ++i) marges[i]->setText(m[i]);
            f.CmdC4->click();
        }
        p.compte(largeurImage);
        QCOMPARE(p.dialogues.dernierMessage(),
                 francais ? QString::fromUtf8("Prêt : cliquer sur Fourier ou Tenseur pour afficher les résultats")
                          : QString("Ready : Click on Fourier or Tensor to display results"));
        if (reglage.startsWith("largeur")) {
            f.TextColonnes->selectAll();
            if (valeur.isEmpty()) QTest::keyClick(f.TextColonnes, Qt::Key_Delete);
            else QTest::keyClicks(f.TextColonnes, valeur);
            QCOMPARE(f.TextColonnes->text(), valeur);
        } else if (reglage == "cadre tape") {
            const QStringList m = valeur.split(' ');
            QLineEdit* marges[4] = {f.txtLeftImg, f.txtTopImg, f.txtRightImg, f.txtBottomImg};
            for (int i = 0; i < 4; ++i) {
                marges[i]->selectAll();
                if (m[i] == "_") {
                    QTest::keyClick(marges[i], Qt::Key_Delete);
                } else if (m[i].startsWith('-')) {
                    // A lone "-" is dropped: the sign typed last, in front.
                    QTest::keyClicks(marges[i], m[i].mid(1));
                    QTest::keyClick(marges[i], Qt::Key_Home);
                    QTest::keyClick(marges[i], Qt::Key_Minus);
                } else {
                    QTest::keyClicks(marges[i], m[i]);
                }
            }
            QCOMPARE(f.txtTopImg->text(), QString("-7"));
        } else if (reglage == "ordre") {
            f.CmdC2->click();
            frmFourier* ff = FenetreFourier(*p.app);
            QVERIFY(ff && ff->isVisible());
            if (valeur == "<") {
                for (int i = 0; i < 4; ++i) ff->Command1->click();
            } else if (valeur == ">") {
                for (int i = 0; i < 25; ++i) ff->Command2->click();
            } else if (valeur == "C0") {
                const double W = ff->Picture1->width();
                QTest::mouseClick(ff->Picture1, Qt::LeftButton, Qt::NoModifier,
                                  QPoint(static_cast<int>(0.1 * W) + 1, 10));
            } else if (valeur != "180") {
                ff->txtKT->setText(valeur);
                QKeyEvent ev(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
                QCoreApplication::sendEvent(ff->txtKT, &ev);
            }
        }
        const QString un = dossier.path() + "/un.itc", deux = dossier.path() + "/deux.itc";
        QFile::remove(un);
        QFile::remove(deux);
        const int messagesAvant = p.dialogues.messages.size();
        p.dialogues.reponsesFichier << un;
        f.mnuEnregistrerSPO->trigger();
        QVERIFY(QFile::exists(un));
        // The save asks nothing: a width that cannot be used is said once.
        QVERIFY(p.dialogues.saisies.size() <= (reglage == "unite" && valeur == "8" ? 1 : 0));
        QVERIFY2(p.dialogues.messages.size() - messagesAvant <= 1, qPrintable(p.dialogues.dernierMessage()));
        const Releve avant = Releve_(p);

        p.dialogues.reponsesFichier << un;
        f.mnuOuvrirSPO->trigger();
        QCOMPARE(p.dialogues.dernierMessage(),
                 francais ? QString::fromUtf8("Prêt : cliquer sur Fourier ou Tenseur pour afficher les résultats")
                          : QString("Ready : Click on Fourier or Tensor to display results"));
        Releve apres = Releve_(p);
        // The typed kernel "7" is the six-tap kernel: the list shows its text.
        if (reglage == "noyau" && valeur == "7") {
            QCOMPARE(apres.controles[2], QString("ComboC1=6"));
            QCOMPARE(apres.controles[3], QString("lblFiltre=1 3 4 4 3 1"));
            apres.controles[2] = avant.controles[2];
            apres.controles[3] = avant.controles[3];
        }
        QCOMPARE(apres.comptage, avant.comptage);
        QCOMPARE(apres.controles, avant.controles);
        QCOMPARE(apres.fourier, avant.fourier);

        p.dialogues.reponsesFichier << deux;
        f.mnuEnregistrerSPO->trigger();
        const QByteArray a = Octets(un), b = Octets(deux);
        qsizetype i = 0;
        while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
        QVERIFY2(!a.isEmpty() && a == b, qPrintable(QString("first difference at byte %1 of %2").arg(i).arg(a.size())));
    }

    // A grid of more cellules than the picture has pixels (cellules of one
    // pixel, those past its edge empty), as the count makes it, read back
    // from its work file: every result window is drawn from it.
    void grilleFineRelue() {
        essai::EffaceReglages();
        essai::Programme p;
        frmSPO& f = p.f();
        const QString image = dossier.path() + "/damier24.bmp", chemin = dossier.path() + "/damier.itc";
        QImage q(24, 24, QImage::Format_RGB32);
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x) q.setPixel(x, y, (x / 3 + y / 4) % 2 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        for (int y = 0; y < 24; ++y) q.setPixel(23, y, q.pixel(22, y));
        QVERIFY(q.save(image, "BMP"));
        p.ouvre(image);
        p.definit(0, 0, 0, 0);
        f.ComboC1->choisir(0);
        f.ComboCFX->choisir(29);
        f.ComboCFY->choisir(29);
        p.compte("7.2");
        QVERIFY(p.t().comptes.ComptesMax > 0);
        p.dialogues.reponsesFichier << chemin;
        f.mnuEnregistrerSPO->trigger();
        p.dialogues.reponsesFichier << chemin;
        f.mnuOuvrirSPO->trigger();
        QCOMPARE(p.dialogues.dernierMessage(), QString("Ready : Click on Fourier or Tensor to display results"));
        QCOMPARE(p.t().comptes.Reglages.NbFenetres, 900);
        f.CmdC2->click();
        frmFourier* ff = FenetreFourier(*p.app);
        QVERIFY(ff && ff->isVisible());
        ff->Command10->click();
        ff->Command11->click();
        f.CmdInertie->click();
        f.CmdCSD->click();
        QVERIFY(p.app->fenetreChargee("frmInterceptsOPFi"));
    }

    // A work file whose frame margin is no number (NaN, an infinity) is read
    // without a question: one message, the whole picture as the frame,
    // whatever work was open before (none, example-like work with a frame of
    // its own).
    void margeNonNombre_data() {
        QTest::addColumn<double>("marge");
        QTest::addColumn<int>("champ");  // 0 top, 1 bottom, 2 left, 3 right
        QTest::newRow("NaN en haut") << std::numeric_limits<double>::quiet_NaN() << 0;
        QTest::newRow("NaN à gauche") << std::numeric_limits<double>::quiet_NaN() << 2;
        QTest::newRow("infinie à droite") << std::numeric_limits<double>::infinity() << 3;
    }
    void margeNonNombre() {
        QFETCH(double, marge);
        QFETCH(int, champ);
        const QString chemin = dossier.path() + "/marge.itc";
        QFile::remove(chemin);
        {
            essai::EffaceReglages();
            essai::Programme p;
            p.ouvre(Image(dossier.path(), 40, 30));
            p.definit(0, 0, 0, 0);
            p.compte("7.2");
            p.dialogues.reponsesFichier << chemin;
            p.f().mnuEnregistrerSPO->trigger();
        }
        QByteArray o = Octets(chemin);
        const qsizetype gradient = o.indexOf(QByteArray("Gradient 0").leftJustified(32, ' '));
        QVERIFY(gradient > 0);
        std::memcpy(o.data() + gradient + 32 + 8 * champ, &marge, 8);
        {
            QFile f(chemin);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(o);
        }
        QStringList vus;
        for (int avant = 0; avant < 2; ++avant) {
            essai::EffaceReglages();
            essai::Programme p;
            frmSPO& f = p.f();
            if (avant == 1) {
                // Another work, 600 x 400, framed 20 / 40 / 10 / 30.
                p.ouvre(Image(dossier.path(), 400, 400));
                f.txtLeftImg->setText("20");
                f.txtTopImg->setText("40");
                f.txtRightImg->setText("10");
                f.txtBottomImg->setText("30");
                f.CmdC4->click();
                QCOMPARE(p.t().comptage.cadre.LargeurAnalyse, 370);
            }
            const int n = p.dialogues.messages.size();
            p.dialogues.reponsesFichier << chemin;
            f.mnuOuvrirSPO->trigger();
            QVERIFY2(p.dialogues.saisies.isEmpty(), qPrintable(p.dialogues.saisies.value(0).invite));
            QCOMPARE(p.dialogues.messages.size(), n + 2);
            QCOMPARE(p.dialogues.messages[n].texte,
                     QString("The frame margins in this work file are not all numbers: the frame is the whole "
                             "picture."));
            QCOMPARE(p.dialogues.messages[n].icone, IconeMessage::Avertissement);
            QCOMPARE(p.dialogues.dernierMessage(), QString("Ready : Click on Fourier or Tensor to display results"));
            const CadreAnalyse& c = p.t().comptage.cadre;
            QCOMPARE(QList<int>({c.MargeGauche, c.MargeHaut, c.LargeurAnalyse, c.HauteurAnalyse}),
                     QList<int>({0, 0, 40, 30}));
            QString v;
            for (QLineEdit* e : {f.txtLeftImg, f.txtTopImg, f.txtRightImg, f.txtBottomImg}) v += e->text() + " ";
            QCOMPARE(v, QString("0 0 0 0 "));
            v += QString::number(p.t().comptes.ComptesIntercepts(0, 9), 'g', 17);
            vus << v;
        }
        QCOMPARE(vus[1], vus[0]);
    }

    // A work whose picture is too small for its kernel says so once for one
    // open, however many times the frame is applied while it is read.
    void imageTropPetiteUneFois() {
        essai::EffaceReglages();
        essai::Programme p;
        p.ouvre(Image(dossier.path(), 40, 30));  // a viewer open: the disc box applies the frame too
        p.dialogues.reponsesFichier << QUARVANE_SOURCE_DIR "/fuzz/corpus/itc/niveau47.itc";
        const int n = p.dialogues.messages.size();
        p.f().mnuOuvrirSPO->trigger();
        QStringList l;
        for (int i = n; i < p.dialogues.messages.size(); ++i) l << p.dialogues.messages[i].texte;
        QCOMPARE(l.filter("Picture too small for the smoothing kernel").size(), 1);
        QCOMPARE(l.back(), QString("Ready : Click on Fourier or Tensor to display results"));
    }

    // Infinities, NaN, -0, the largest magnitudes and a value of 17 digits in
    // the numbers a grey-level work file keeps (those the windows show as
    // text, counts, an export angle): a value that is no number is said once
    // and read as its default; every other comes back as it was (a zero
    // without its sign), and the file saved from the work read back is saved
    // again to the same bytes. (A count below 0 or no number at all marks a
    // damaged file: the counts take only the other values here.)
    void nombresLimites_data() {
        QTest::addColumn<double>("valeur");
        QTest::newRow("+inf") << std::numeric_limits<double>::infinity();
        QTest::newRow("-inf") << -std::numeric_limits<double>::infinity();
        QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("-0") << -0.0;
        QTest::newRow("1e308") << 1e308;
        QTest::newRow("-1e308") << -1e308;
        QTest::newRow("max") << std::numeric_limits<double>::max();
        QTest::newRow("17 chiffres") << 0.1 + 0.2;
    }
    void nombresLimites() {
        QFETCH(double, valeur);
        const double v = valeur;
        if (base.isEmpty()) {
            // A grey-level count with a grid of 2 x 2 windows.
            base = dossier.path() + "/base.itc";
            essai::EffaceReglages();
            essai::Programme p;
            p.ouvre(Image(dossier.path(), 40, 30));
            p.definit(0, 0, 0, 0);
            p.f().mnuCG->trigger();
            p.f().ComboCFX->choisir(1);
            p.f().ComboCFY->choisir(1);
            p.compte("7.2");
            p.dialogues.reponsesFichier << base;
            p.f().mnuEnregistrerSPO->trigger();
            QVERIFY(QFile::exists(base));
        }
        // Where each value is put, and what the file saved holds: a value
        // shown as text comes back when it is a number (the lengths of the
        // scale bars when above 0), otherwise as the default; the tables'
        // values as they were.
        enum class Genre { Texte, Longueur, Table, Compte };
        struct Champ {
            const char* nom;
            double& (*valeur)(SessionItc&);
            Genre genre;
            double defaut;
        };
        const Champ champs[] = {
            {"Xo", [](SessionItc& s) -> double& { return s.Xo; }, Genre::Texte, 0},
            {"GrisMoyen", [](SessionItc& s) -> double& { return s.GrisMoyen; }, Genre::Texte, 0},
            {"GrisECT", [](SessionItc& s) -> double& { return s.GrisECT; }, Genre::Texte, 0},
            {"Ech", [](SessionItc& s) -> double& { return s.Ech; }, Genre::Longueur, 1},
            {"EchGr", [](SessionItc& s) -> double& { return s.EchGr; }, Genre::Longueur, 0.1},
            {"ClasseMin", [](SessionItc& s) -> double& { return s.Csd.ClasseMin; }, Genre::Texte, 0},
            {"ClasseMax", [](SessionItc& s) -> double& { return s.Csd.ClasseMax; }, Genre::Texte, 0},
            {"Comptes", [](SessionItc& s) -> double& { return s.Comptes(0, 18); }, Genre::Compte, 0},
            {"Cellule", [](SessionItc& s) -> double& { return s.Cellules[4].Comptes[18]; }, Genre::Compte, 0},
            {"Azimut", [](SessionItc& s) -> double& { return s.Export.Azimut; }, Genre::Table, 0},
        };
        SessionItc s;
        QVERIFY(LitFichierItc(base.toStdString(), s).ok);
        SessionItc avant = s;
        const bool compte = v >= 0;
        for (const Champ& c : champs)
            if (c.genre != Genre::Compte || compte) c.valeur(s) = v;
        // The picture's width too, where it is one.
        const bool largeur = v > 0 && v <= 1e6;
        if (largeur) s.Echelle = v;
        const QString f0 = dossier.path() + "/nombres0.itc", f1 = dossier.path() + "/nombres1.itc",
                      f2 = dossier.path() + "/nombres2.itc";
        for (const QString& f : {f0, f1, f2}) QFile::remove(f);
        MessageBilingue erreur;
        QVERIFY(SauveFichierItc(f0.toStdString(), s, {}, &erreur));
        const QString pret("Ready : Click on Fourier or Tensor to display results");
        // What the boxes and labels show of these values.
        const auto montre = [](essai::Programme& p) {
            frmSPO& f = p.f();
            QStringList l;
            for (QWidget* w : {static_cast<QWidget*>(f.txtXo), static_cast<QWidget*>(f.lblGrisMoyen),
                               static_cast<QWidget*>(f.lblGrisECT), static_cast<QWidget*>(f.TextEch),
                               static_cast<QWidget*>(f.TextEchGr), static_cast<QWidget*>(f.TextColonnes)})
                l << w->objectName() + "=" + w->property("text").toString();
            QWidget* csd = p.app->fenetreChargee("frmTabCSD");
            for (const char* n : {"txtClassMinI", "txtClassMaxI"})
                l << QString(n) + "=" + (csd && csd->findChild<QLineEdit*>(n) ? csd->findChild<QLineEdit*>(n)->text() : "?");
            l << QString("LongueurPixel=%1").arg(p.t().outils.LongueurPixel, 0, 'g', 17);
            return l;
        };
        QStringList vus[2];
        for (int fois = 0; fois < 2; ++fois) {
            essai::EffaceReglages();
            essai::Programme p;
            const int n = p.dialogues.messages.size();
            p.dialogues.reponsesFichier << (fois == 0 ? f0 : f1);
            p.f().mnuOuvrirSPO->trigger();
            QStringList messages;
            for (int i = n; i < p.dialogues.messages.size(); ++i) messages << p.dialogues.messages[i].texte;
            QStringList attendus;
            if (fois == 0 && !std::isfinite(v))
                attendus << QString::fromStdString(
                    MessageNonNombresItc(NonNombreXo | NonNombreEch | NonNombreEchGr | NonNombreGrisMoyen |
                                             NonNombreGrisECT | NonNombreClasseMin | NonNombreClasseMax,
                                         '.')
                        .en);
            QCOMPARE(messages, attendus << pret);
            vus[fois] = montre(p);
            p.dialogues.reponsesFichier << (fois == 0 ? f1 : f2);
            p.f().mnuEnregistrerSPO->trigger();
            QVERIFY(QFile::exists(fois == 0 ? f1 : f2));
        }
        QCOMPARE(vus[1], vus[0]);
        SessionItc relu;
        QVERIFY(LitFichierItc(f1.toStdString(), relu).ok);
        for (const Champ& c : champs) {
            const bool montree = std::isfinite(v) && (c.genre == Genre::Texte || v > 0);
            const double attendue = c.genre == Genre::Compte ? (compte ? v : c.valeur(avant))
                                    : c.genre == Genre::Table ? v
                                    : !montree               ? c.defaut
                                    : v == 0                 ? 0.0
                                                             : v;
            const double lue = c.valeur(relu);
            QVERIFY2(std::memcmp(&lue, &attendue, 8) == 0,
                     qPrintable(QString("%1: %2").arg(c.nom).arg(lue, 0, 'g', 17)));
        }
        if (largeur) QVERIFY(std::memcmp(&relu.Echelle, &v, 8) == 0);
        const QByteArray un = Octets(f1), deux = Octets(f2);
        qsizetype i = 0;
        while (i < un.size() && i < deux.size() && un[i] == deux[i]) ++i;
        QVERIFY2(!un.isEmpty() && un == deux, qPrintable(QString("first difference at byte %1 of %2").arg(i).arg(un.size())));
    }

    // A setting changed in its list after the count and before the save (the
    // kernel, the grid: the counts stay): the file keeps the settings the
    // counts were made with, and the work read back shows them with the same
    // counts and results.
    void reglagesDuComptageGardes_data() {
        QTest::addColumn<QString>("reglage");
        QTest::newRow("noyau 10 puis 6") << "noyau";
        QTest::newRow("grille 2 x 3 puis 1 x 1") << "grille";
    }
    void reglagesDuComptageGardes() {
        QFETCH(QString, reglage);
        const QString chemin = dossier.path() + "/gardes.itc";
        QFile::remove(chemin);
        Releve avant;
        {
            essai::EffaceReglages();
            essai::Programme p;
            frmSPO& f = p.f();
            p.ouvre(Image(dossier.path(), 40, 30));
            p.definit(0, 0, 0, 0);
            if (reglage == "noyau") {
                f.ComboC1->choisir(2);
            } else {
                f.ComboCFX->choisir(1);
                f.ComboCFY->choisir(2);
            }
            p.compte("7.2");
            avant = Releve_(p);
            if (reglage == "noyau") {
                QCOMPARE(p.t().comptes.Reglages.DemiFiltre, 5);
                f.ComboC1->choisir(0);
                QCOMPARE(f.lblFiltre->text(), QString("1 3 4 4 3 1"));
            } else {
                QCOMPARE(p.t().comptes.Reglages.CFX * 10 + p.t().comptes.Reglages.CFY, 23);
                f.ComboCFX->choisir(0);
                f.ComboCFY->choisir(0);
            }
            QVERIFY(p.t().comptes.SurfacePhases(0) != 0);
            p.dialogues.reponsesFichier << chemin;
            f.mnuEnregistrerSPO->trigger();
            QVERIFY(QFile::exists(chemin));
        }
        essai::EffaceReglages();
        essai::Programme p;
        p.dialogues.reponsesFichier << chemin;
        p.f().mnuOuvrirSPO->trigger();
        QCOMPARE(p.dialogues.dernierMessage(), QString("Ready : Click on Fourier or Tensor to display results"));
        const Releve apres = Releve_(p);
        QCOMPARE(apres.comptage, avant.comptage);
        QCOMPARE(apres.controles, avant.controles);
        QCOMPARE(apres.fourier, avant.fourier);
    }

    // The analysed pixels of each cellule and of each window (fields 46 and
    // 47) of a count on 40 x 30 pixels with 2 x 3 windows and the ten-tap
    // kernel: pixels 7 to 33 across and 7 to 23 down are analysed, in
    // cellules 13 pixels wide (the last one to the edge) and 8 high. The
    // window areas the file keeps are those "Fourier" sums from the cellules.
    void surfacesDesFenetres() {
        essai::EffaceReglages();
        essai::Programme p;
        frmSPO& f = p.f();
        const QString chemin = dossier.path() + "/surfaces.itc";
        p.ouvre(Image(dossier.path(), 40, 30));
        p.definit(0, 0, 0, 0);
        f.ComboC1->choisir(2);
        f.ComboCFX->choisir(1);
        f.ComboCFY->choisir(2);
        p.compte("7.2");
        p.dialogues.reponsesFichier << chemin;
        f.mnuEnregistrerSPO->trigger();
        SessionItc s;
        QVERIFY(LitFichierItc(chemin.toStdString(), s).ok);
        QCOMPARE(s.SurfaceAnalysee, 27 * 17);
        QCOMPARE(s.SurfaceCellule, (std::vector<std::int32_t>{6, 13, 8, 48, 104, 64, 48, 104, 64, 0, 0, 0}));
        QCOMPARE(s.SurfaceFenetres, (std::vector<double>{171, 189, 304, 336, 152, 168}));
        f.CmdC2->click();
        const std::vector<double>& fourier = p.t().fourier.SurfaceFenetres;
        QVERIFY(fourier.size() >= 6);
        QCOMPARE(std::vector<double>(fourier.begin(), fourier.begin() + 6), s.SurfaceFenetres);
    }

private:
    QString base;  // the grey-level work of nombresLimites
};

QTEST_MAIN(ReglagesRelus)
#include "reglages_relus.moc"
