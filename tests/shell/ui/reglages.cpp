// Recent files, the first-run registration, the command line, and the two
// ways out (the main window's shutdown and the start window's "FIN END").
#include <QTemporaryDir>
#include <QTest>

#include "Essai.h"
#include "platform/Plateforme.h"

// Runs during static initialization, before the main generated by QTEST_MAIN starts, so the
// environment named "reglages" is prepared before the first test function runs.
static const bool environnement = essai::PrepareEnvironnement("reglages");

class Reglages : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls init before every test function, so each one starts from erased settings;
    // without it, an "icon/ini" flag left by one test would decide whether the next one performs
    // the first-run registration.
    void init() { essai::EffaceReglages(); }

    // Recent entries are shown by character count, not byte count: "?" (1) and "abc" (3) stay
    // hidden, "/d.i" (4) is shown, and "éèà" stays hidden although it takes 6 bytes in UTF-8.
    void recentEntriesShownByTheirOwnKey() {
        EcritReglage("icon", "ini", "oui");
        EcritReglage("fichiers", "f0", "/data/a.itc");
        EcritReglage("fichiers", "f1", "/data/b.itc");
        EcritReglage("fichiers", "f2", "?");  // 3 characters or fewer: ignored
        EcritReglage("fichiers", "f3", "/d.i");  // 4 characters: shown
        EcritReglage("fichiers", "f4", "abc");
        EcritReglage("fichiers", "f5", "éèà");
        essai::Banc b;
        b.app->Demarrage();
        frmSPO& f = b.spo();
        // Only f0, f1 and f3 end up visible; indexes 6 to 10 have no stored key and stay hidden
        // like the rejected ones.
        const bool visibles[11] = {true, true, false, true, false, false, false, false, false, false, false};
        for (int k = 0; k < 11; ++k) QCOMPARE(f.mnuF[k]->isVisible(), visibles[k]);
        QCOMPARE(f.mnuF[0]->text(), QString("/data/a.itc"));
        QCOMPARE(f.mnuF[3]->text(), QString("/d.i"));
        // Writing "icon/ini" as "oui" beforehand marks the first start as done, so the launcher
        // records no calls.
        QVERIFY(b.appels.isEmpty());  // no registration after the first start
    }

    void quittingWritesBackTheVisibleEntriesOnly() {
        EcritReglage("icon", "ini", "oui");
        EcritReglage("fichiers", "f0", "/data/a.itc");
        EcritReglage("fichiers", "f4", "/kept/by/hidden/item.itc");
        essai::Banc b;
        b.app->Demarrage();
        frmSPO& f = b.spo();
        // Pressing Command1 on the start window leads to the main window; the test then sets the
        // recent entries itself.
        QTest::mouseClick(b.app->contact->Command1, Qt::LeftButton);
        // As the work-file subsystem leaves them: f0..f3 visible, the one in use checked.
        const char* chemins[4] = {"/w/new.itc", "/w/a.itc", "/w/b.itc", "/w/c.itc"};
        for (int k = 0; k < 4; ++k) {
            f.mnuF[k]->setText(chemins[k]);
            f.mnuF[k]->setVisible(true);
        }
        f.mnuF[1]->setChecked(true);
        // Quitting writes f0..f3 from the four visible entries, leaves the hidden f4 with its
        // stored value and never creates f5, clears the check mark, and ends the process once.
        f.mnuQuitter->trigger();
        QCOMPARE(b.fins, 1);
        for (int k = 0; k < 4; ++k) QCOMPARE(LitReglage("fichiers", QString("f%1").arg(k)), QString(chemins[k]));
        QCOMPARE(LitReglage("fichiers", "f4"), QString("/kept/by/hidden/item.itc"));
        QCOMPARE(LitReglage("fichiers", "f5"), QString());
        QVERIFY(!f.mnuF[1]->isChecked());
        // Every other window is closed.
        for (const QString& n : b.app->fenetresChargees()) QVERIFY(!b.app->fenetreChargee(n)->isVisible());
        QVERIFY(!b.app->contact->isVisible());
    }

    // With no "icon/ini" flag, Demarrage writes "oui", skips the stored recent list (f0 stays
    // hidden), writes the desktop and MIME files, and runs two database refreshes.
    void firstStartRegistersTheTypeOnce() {
        EcritReglage("fichiers", "f0", "/data/a.itc");  // not read at the first start
        {
            essai::Banc b;
            b.app->Demarrage();
            QCOMPARE(LitReglage("icon", "ini"), QString("oui"));
            QVERIFY(!b.spo().mnuF[0]->isVisible());
            QString donnees = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
            // Checks that the data location lies under HOME, so registration writes only inside
            // the prepared home.
            QVERIFY(donnees.startsWith(QString::fromLocal8Bit(qgetenv("HOME"))));
            QFile bureau(donnees + "/applications/quarvane.desktop");
            QVERIFY(bureau.open(QIODevice::ReadOnly));
            // The executable path is quoted and followed by %f, the desktop-entry field code for a
            // single file.
            QVERIFY(bureau.readAll().contains("Exec=\"/opt/quarvane/bin/quarvane\" %f\n"));
            QVERIFY(QFile::exists(donnees + "/mime/packages/quarvane-itc.xml"));
            // Both databases refreshed with an argument list; their failure ends nothing.
            QCOMPARE(b.appels.size(), 2);
            QCOMPARE(b.appels[0].programme, QString("update-mime-database"));
            QCOMPARE(b.appels[0].arguments, QStringList{donnees + "/mime"});
            QCOMPARE(b.appels[1].programme, QString("update-desktop-database"));
            QCOMPARE(b.appels[1].arguments, QStringList{donnees + "/applications"});
            QCOMPARE(b.fins, 0);
            QVERIFY(b.dialogues.messages.isEmpty());
            QVERIFY(b.app->contact->isVisible());
        }
        // The first bench is destroyed at the closing brace; this second one reads the flag it
        // left, so it runs nothing and shows f0.
        essai::Banc second;
        second.app->Demarrage();
        QVERIFY(second.appels.isEmpty());
        QVERIFY(second.spo().mnuF[0]->isVisible());
    }

    // A newline in the executable path would split the Exec line, so no file is written and the
    // launcher callback is never called, leaving the counter at 0.
    void registrationOfAnUnwritablePathIsSkipped() {
        int appels = 0;
        ResultatEnregistrement r = EnregistreTypeItc("/opt/bad\npath/quarvane", [&](const QString&, const QStringList&) {
            ++appels;
            return true;
        });
        QVERIFY(!r.fichiersEcrits);
        QCOMPARE(appels, 0);
    }

    // Only an existing regular file whose name ends in lower-case ".itc" is opened; upper case, a
    // missing file, another ending or a folder all leave the start window showing.
    void commandLine_data() {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<bool>("creer");
        QTest::addColumn<bool>("ouvre");
        QTest::newRow("existing .itc") << "travail.itc" << true << true;
        QTest::newRow("upper-case .ITC") << "TRAVAIL.ITC" << true << false;
        QTest::newRow("missing file") << "absent.itc" << false << false;
        QTest::newRow("other ending") << "image.tif" << true << false;
        QTest::newRow("folder") << "dossier.itc" << false << false;
    }
    void commandLine() {
        QFETCH(QString, nom);
        QFETCH(bool, creer);
        QFETCH(bool, ouvre);
        EcritReglage("icon", "ini", "oui");
        QTemporaryDir dossier;
        QString chemin = dossier.path() + "/" + nom;
        if (creer) {
            QFile f(chemin);
            QVERIFY(f.open(QIODevice::WriteOnly));
        } else if (nom.startsWith("dossier")) {
            QDir().mkpath(chemin);
        }
        // Arguments are language id 1036, a French locale, and a command line whose second item is
        // the path.
        essai::Banc b(1036, QLocale(QLocale::French, QLocale::France), {"quarvane", chemin});
        QList<int> sources;
        // Replaces the opening routine to record its argument; a file from the command line is
        // opened with -1.
        b.app->OuvreFichierItc = [&](int s) { sources << s; };
        b.app->Demarrage();
        // ligneCommande returns the path whether or not the file was opened.
        QCOMPARE(b.app->ligneCommande(), chemin);
        if (ouvre) {
            QCOMPARE(sources, QList<int>{-1});
            QVERIFY(b.spo().isVisible());
            QVERIFY(!b.app->contact->isVisible());
            QCOMPARE(b.spo().lblFichierSPO->text(), chemin);
        } else {
            QVERIFY(sources.isEmpty());
            QVERIFY(b.app->contact->isVisible());
            QVERIFY(!b.spo().isVisible());
        }
    }

    // In English, opening a command-line file selects tab 1 and shows exactly one message,
    // beginning "Opening ITC work files".
    void workFileNotYetShowsAMessage() {
        EcritReglage("icon", "ini", "oui");
        QTemporaryDir dossier;
        QString chemin = dossier.path() + "/t.itc";
        QFile f(chemin);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        essai::Banc b(1033, QLocale(QLocale::English, QLocale::UnitedStates), {"quarvane", chemin});
        b.app->Demarrage();
        QVERIFY(b.spo().isVisible());
        QCOMPARE(b.spo().SSTab1->currentIndex(), 1);
        QCOMPARE(b.dialogues.messages.size(), 1);
        QVERIFY(b.dialogues.dernierMessage().startsWith("Opening ITC work files"));
    }

    // Closing the start window first shows a single "FIN END" information box with OK and the
    // title "Quarvane", ends the process once, and saves nothing: the changed text of mnuF[0] is
    // not written.
    void closingTheStartWindowFirstEndsWithFinEnd() {
        EcritReglage("icon", "ini", "oui");
        EcritReglage("fichiers", "f0", "/data/a.itc");
        essai::Banc b;
        b.app->Demarrage();
        b.spo().mnuF[0]->setText("/changed.itc");
        b.app->contact->close();
        QCOMPARE(b.dialogues.messages.size(), 1);
        QCOMPARE(b.dialogues.messages[0].texte, QString("FIN END"));
        QCOMPARE(b.dialogues.messages[0].icone, IconeMessage::Information);
        QCOMPARE(b.dialogues.messages[0].boutons, BoutonsMessage::OK);
        QCOMPARE(b.dialogues.messages[0].titre, QString("Quarvane"));
        QCOMPARE(b.fins, 1);
        QVERIFY(!b.spo().isVisible());
        QCOMPARE(LitReglage("fichiers", "f0"), QString("/data/a.itc"));  // nothing saved
    }

    // The main window's close box takes the quit path: the process ends once, arrete reports true,
    // the visible f2 is saved, and no "FIN END" box appears.
    void closeBoxOfTheMainWindowShutsDown() {
        EcritReglage("icon", "ini", "oui");
        essai::Banc b;
        b.app->Demarrage();
        QTest::mouseClick(b.app->contact->Command1, Qt::LeftButton);
        b.spo().mnuF[2]->setText("/w/x.itc");
        b.spo().mnuF[2]->setVisible(true);
        b.spo().close();
        QCOMPARE(b.fins, 1);
        QVERIFY(b.app->arrete());
        QCOMPARE(LitReglage("fichiers", "f2"), QString("/w/x.itc"));
        QVERIFY(b.dialogues.messages.isEmpty());  // the start window closes without "FIN END"
    }
};

// QTEST_MAIN generates main; the .moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(Reglages)
#include "reglages.moc"
