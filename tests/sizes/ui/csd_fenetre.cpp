// The size distribution as the program wires it: a picture of black discs is
// opened and counted, then the "CSD" button opens the table and the graph.
#include <QGuiApplication>
#include <QClipboard>
#include <QTemporaryDir>
#include <QtTest>

#include "../../shell/ui/Essai.h"
#include "results/ui/InstalleResultats.h"
#include "results/ui/frmFourier.h"
#include "shell/Arrondi.h"
#include "sizes/CSD.h"
#include "sizes/ui/FenetresCSD.h"
#include "sizes/ui/ModuleCSD.h"

static const bool environnement = essai::PrepareEnvironnement("csd_fenetre");

namespace {

// Black discs of diameter 25 on white, 6 x 6 every 40 pixels.
QImage Disques() {
    QImage q(320, 320, QImage::Format_RGB32);
    q.fill(Qt::white);
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j) {
            const double cx = 40 + 40 * i + 0.5 - 20, cy = 40 + 40 * j + 0.5 - 20;
            for (int y = 0; y < 320; ++y)
                for (int x = 0; x < 320; ++x)
                    if ((x - cx - 20) * (x - cx - 20) + (y - cy - 20) * (y - cy - 20) <= 12.5 * 12.5)
                        q.setPixel(x, y, qRgb(0, 0, 0));
        }
    return q;
}

// Black bands 12 rows high every 24 rows on white, 240 x 240: the vertical
// lines of direction 0 cut every band in a chord of 12 pixels.
QImage Bandes() {
    QImage q(240, 240, QImage::Format_RGB32);
    q.fill(Qt::white);
    for (int y = 0; y < 240; ++y)
        if (y % 24 >= 6 && y % 24 < 18)
            for (int x = 0; x < 240; ++x) q.setPixel(x, y, qRgb(0, 0, 0));
    return q;
}

// The windows on the screen, by name, with their places.
QMap<QString, QRect> FenetresVisibles() {
    QMap<QString, QRect> m;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) m.insert(QString(w->metaObject()->className()) + "/" + w->objectName(), w->frameGeometry());
    return m;
}

}  // namespace

class TestCSDFenetre : public QObject {
    Q_OBJECT
    QTemporaryDir dossier;
    QString image;

    void compte(essai::Programme& b) {
        b.ouvre(image);
        b.f().TextColonnes->setText("320");  // one pixel = 1 cm
        b.f().Combo3->setCurrentIndex(b.f().Combo3->findText("15"));
        b.compte();
        QVERIFY(b.f().CmdCSD->isEnabled());
    }

private slots:
    void initTestCase() {
        essai::EffaceReglages();
        image = dossier.filePath("disques.bmp");
        QVERIFY(Disques().save(image, "BMP"));
    }

    // The widest class width the count accepts: every chord in the first
    // class, the table's class lengths still those of its classes, and its
    // first class showing every chord the count recorded (raw counts, no
    // filter), with its graph and its fit.
    void plusGrandeLargeurDeClasse() {
        essai::Programme b;
        b.f().txtPasCSD->setText("2147483647");
        compte(b);
        QCOMPARE(b.t().comptes.Reglages.PasCSD, 2147483647);
        b.f().CmdCSD->click();
        auto* tab = qobject_cast<frmTabCSD*>(b.app->fenetreChargee("frmTabCSD"));
        QVERIFY(tab && tab->isVisible());
        QCOMPARE(tab->lblPas->text(), QString("2147483647"));
        QCOMPARE(tab->texteCellule(1, 1), QString("1073741824"));
        QCOMPARE(tab->texteCellule(2, 1), QString("3221225471"));
        QCOMPARE(tab->texteCellule(3, 1), QString("5368709118"));
        QCOMPARE(tab->texteCellule(128, 1), QString("273804164993"));
        QCOMPARE(tab->texteCellule(2, 2), QString("3221225471.000"));
        QVERIFY(tab->Frame2->isVisible());
        auto* g = qobject_cast<frmCSD*>(b.app->fenetreChargee("frmCSD"));
        QVERIFY(g && g->isVisible());
        QVERIFY(!tab->lblPenteI->text().isEmpty());

        // Raw counts without 4/pi and without filter: the first class holds
        // the mean over the 12 counted directions of all their chords.
        const TablesComptage& c = b.t().comptes;
        QCOMPARE(c.ClasseMaxTraversee, 0);
        std::int64_t tous = 0, premiere = 0;
        for (int d = 0; d <= 179; d += 15)
            for (int k = 0; k < NbClassesTraversee; ++k) {
                tous += c.HistoTraversees(0, d, k);
                if (k == 0) premiere += c.HistoTraversees(0, d, k);
            }
        QVERIFY(tous > 1000);
        QCOMPARE(premiere, tous);
        tab->Option1[3]->click();
        tab->chk4surPI->setChecked(false);
        tab->CheckD2->click();  // the filter off, and the table again
        QVERIFY(!tab->CheckD2->isChecked());
        const EtatCSD& e = b.t().csd;
        QCOMPARE(e.T(1, ColCompte), tous * 15 / 180.0);
        QCOMPARE(tab->texteCellule(1, 4), QString::fromStdString(FormatNombre(tous * 15 / 180.0, "0.0", '.')));
        for (int j = 2; j <= ClassesCSD; ++j) QCOMPARE(tab->texteCellule(j, 4), QString("0.0"));
        QCOMPARE(tab->lblHintercepts->text(), QString("1073741824.00"));
    }

    void ouvertureApresComptage() {
        essai::Programme b;
        compte(b);
        const int pasCSD = b.t().comptes.Reglages.PasCSD;
        b.f().txtPasCSD->setText("9");  // today's box is not the count's width
        b.f().CmdCSD->click();

        auto* tab = qobject_cast<frmTabCSD*>(b.app->fenetreChargee("frmTabCSD"));
        QVERIFY(tab && tab->isVisible());
        QCOMPARE(tab->lblPas->text(), QString::number(pasCSD));
        QCOMPARE(tab->texteCellule(0, 0), QString("#"));
        QCOMPARE(tab->texteCellule(0, 2), QString("L cm"));
        QCOMPARE(tab->texteCellule(3, 1), QString::number(3 * pasCSD - (pasCSD - 1) / 2.0));
        QCOMPARE(tab->ComboD2->currentText(), QString("mean"));
        QVERIFY(tab->aJour());
        const EtatCSD& e = b.t().csd;
        QVERIFY(e.MaxDensiteCSD > 0 && e.MaxComptesCSD > 0);
        // The count peaks in the class of the diameter: width 4, the class
        // of 25 is (25 - 1) div 4 = 6, row 7 (the three-class filter of
        // the design settings may move it by one row).
        int pic = 1;
        for (int j = 1; j <= ClassesCSD; ++j)
            if (e.T(j, ColCompte) > e.T(pic, ColCompte)) pic = j;
        QCOMPARE(pasCSD, 4);
        QVERIFY2(qAbs(pic - 7) <= 1, qPrintable(QString::number(pic)));
        // The graph is drawn, the axis chosen by the rule.
        auto* g = qobject_cast<frmCSD*>(b.app->fenetreChargee("frmCSD"));
        QVERIFY(g && g->isVisible());
        const AxeCSD a = AjusteAxeCSD(e);
        QCOMPARE(tab->txtLmax->text(), QString::number(a.Lmax));
        QVERIFY(!tab->lblPenteI->text().isEmpty());
        QVERIFY(g->image.pixel(10, 10) == qRgb(255, 255, 255));

        // Opening twice gives the same table.
        Tableau2D<double> avant = e.TableauCSD;
        b.f().CmdCSD->click();
        QVERIFY(avant == b.t().csd.TableauCSD);

        // Raw view: the statistics strip.
        tab->ComboD1->choisir(1);
        QVERIFY(g->txtStatCSD->isVisible());
        QVERIFY(g->txtStatCSD->toPlainText().startsWith("Quartiles\t"));
        QVERIFY(tab->CheckD1->isVisible());
        tab->ComboD1->choisir(0);
        QVERIFY(!g->txtStatCSD->isVisible());
        QVERIFY(!tab->CheckD1->isVisible());

        // Copy: the header shown, then the text on the clipboard.
        b.dialogues.messages.clear();
        tab->CmdD1->click();
        QCOMPARE(b.dialogues.messages.size(), 1);
        QVERIFY(b.dialogues.messages[0].texte.contains("H\t"));
        const QString texte = QGuiApplication::clipboard()->text();
        QCOMPARE(texte.count("\r\n"), 132);

        // Stale marking and recomputation.
        tab->chkHcm->click();
        QVERIFY(!tab->aJour());
        tab->CmdD2->click();
        QVERIFY(tab->aJour());
        tab->Option1[1]->click();
        QVERIFY(!tab->chk4surPI->isChecked());
        QCOMPARE(b.t().csd.TypeCSD, 1);

        // A click on the graph sets the lower bound.
        tab->txtLmax->setText("100");
        QTest::mouseClick(g, Qt::LeftButton, {}, QPoint(30 * g->width() / 500, 100));
        QCOMPARE(tab->txtClassMinI->text(), QString("0.000"));

        // The map.
        tab->Command3->click();
        auto* m = b.app->fenetreChargee("frmCSDPO");
        QVERIFY(m && m->isVisible());
        // Its two axis lines, in black where its frame of 500 x 300 units puts
        // them: the class axis at y = 260 from x = 50 to 450, the direction
        // axis at x = 50 from y = 60 to 260 (a pixel off for the rounding).
        {
            const QImage& im = static_cast<FenetreImageCSD*>(m)->image;
            const auto noirPres = [&im](double x, double y) {
                const int px = int(x * im.width() / 500), py = int(y * im.height() / 300);
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        if (im.valid(px + dx, py + dy) && im.pixel(px + dx, py + dy) == qRgb(0, 0, 0)) return true;
                return false;
            };
            for (int u = 55; u <= 445; u += 10) QVERIFY2(noirPres(u, 260), qPrintable(QString("class axis at %1").arg(u)));
            for (int u = 65; u <= 255; u += 10)
                QVERIFY2(noirPres(50, u), qPrintable(QString("direction axis at %1").arg(u)));
        }

        // Closing the table closes the graph.
        tab->close();
        QTRY_VERIFY(!b.app->fenetreChargee("frmCSD"));
    }

    // Classes 5 pixels wide: the runs of 12 pixels measure 13 with the
    // standard detector and fall in the class of 11 to 15, whose centre 13 is
    // the mean chord of direction 0.
    void largeurImpaire() {
        QTemporaryDir d;
        const QString bandes = d.filePath("bandes.bmp");
        QVERIFY(Bandes().save(bandes, "BMP"));
        essai::Programme b;
        b.ouvre(bandes);
        b.f().TextColonnes->setText("24");  // one pixel = 0.1 cm
        b.f().Combo3->setCurrentIndex(b.f().Combo3->findText("15"));
        b.f().txtPasCSD->setText("5");
        b.compte();
        QVERIFY(b.f().CmdCSD->isEnabled());
        QCOMPARE(b.t().comptes.Reglages.PasCSD, 5);
        b.f().CmdC2->click();  // "Fourier" fills the table's direction list
        b.f().CmdCSD->click();
        auto* tab = FenetreTabCSD(*b.app);
        QVERIFY(tab && tab->isVisible());
        QCOMPARE(tab->ComboD2->itemText(1), QString("0"));
        tab->ComboD2->choisir(1);
        QCOMPARE(tab->texteCellule(1, 1), QString("3"));
        QCOMPARE(tab->texteCellule(2, 1), QString("8"));
        QCOMPARE(tab->texteCellule(3, 1), QString("13"));
        QCOMPARE(tab->texteCellule(3, 2), QString("1.300"));
        QCOMPARE(tab->lblHintercepts->text(), QString("13.00"));
        QCOMPARE(tab->lblHinterceptscm->text(), QString("1.300"));
    }

    void directionsApresFourier() {
        essai::Programme b;
        compte(b);
        b.f().CmdC2->click();
        auto* tab = FenetreTabCSD(*b.app);
        QCOMPARE(tab->ComboD2->count(), 1 + 180 / 15);
        QCOMPARE(tab->ComboD2->itemText(2), QString("15"));
        QCOMPARE(tab->ComboD2->currentText(), QString("mean"));
    }

    // A save reads the size-distribution settings without showing a window:
    // after the table (and so its graph) was closed, the screen after the save
    // is the screen before it. The file holds the design values of the closed
    // table: the same bytes as a save before the table was first opened.
    void enregistrementSansFenetre() {
        essai::Programme b;
        compte(b);
        QVERIFY(b.app->fenetreChargee("frmTabCSD"));  // loaded, hidden, with the texts of the language
        const QString avantTable = dossier.filePath("avant_table.itc");
        b.dialogues.reponsesFichier << avantTable;
        b.f().mnuEnregistrerSPO->trigger();
        QVERIFY(QFile::exists(avantTable));
        b.f().CmdCSD->click();
        auto* tab = FenetreTabCSD(*b.app);
        QVERIFY(tab && tab->isVisible());
        QVERIFY(b.app->fenetreChargee("frmCSD") && b.app->fenetreChargee("frmCSD")->isVisible());
        tab->close();
        QTRY_VERIFY(!b.app->fenetreChargee("frmTabCSD"));
        QTRY_VERIFY(!b.app->fenetreChargee("frmCSD"));
        const QMap<QString, QRect> avant = FenetresVisibles();
        const QString sansTable = dossier.filePath("sans_table.itc");
        b.dialogues.reponsesFichier << sansTable;
        b.f().mnuEnregistrerSPO->trigger();
        QVERIFY(QFile::exists(sansTable));
        QCOMPARE(FenetresVisibles(), avant);
        QVERIFY(!b.app->fenetreChargee("frmCSD"));
        QFile a(avantTable), c(sansTable);
        QVERIFY(a.open(QIODevice::ReadOnly) && c.open(QIODevice::ReadOnly));
        QVERIFY(a.readAll() == c.readAll());
    }

    // While a work file is being opened no window of the former work shows,
    // not even behind the message a file whose width no typed width could be
    // gives: the size table and its graph, shown, hidden by a new count, or
    // closed, stay off the screen until the new work is in place.
    void ouvertureSansFenetresDuTravailPrecedent_data() {
        QTest::addColumn<int>("avant");
        QTest::newRow("table and graph shown") << 0;
        QTest::newRow("hidden by a new count") << 1;
        QTest::newRow("table closed") << 2;
    }
    void ouvertureSansFenetresDuTravailPrecedent() {
        QFETCH(int, avant);
        const QString chemin = dossier.filePath("largeur_absurde.itc");
        QFile::remove(chemin);
        {
            essai::Programme b;
            compte(b);
            b.dialogues.reponsesFichier << chemin;
            b.f().mnuEnregistrerSPO->trigger();
            QFile f(chemin);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.seek(32 + 32 + 32 + 256 + 8));  // the picture's width
            const double largeur = 1e-78;
            QCOMPARE(f.write(reinterpret_cast<const char*>(&largeur), 8), qint64(8));
        }
        // The former work: other lengths, its size table and graph shown.
        essai::Programme b;
        b.ouvre(image);
        b.f().TextColonnes->setText("160");
        b.compte();
        b.f().CmdCSD->click();
        QVERIFY(FenetreTabCSD(*b.app)->isVisible() && b.app->fenetreChargee("frmCSD")->isVisible());
        if (avant == 1) b.compte();
        if (avant == 2) {
            FenetreTabCSD(*b.app)->close();
            QTRY_VERIFY(!b.app->fenetreChargee("frmTabCSD") && !b.app->fenetreChargee("frmCSD"));
        }
        // Every window shown from the start of the opening, and the windows
        // on the screen while each message is up.
        struct Vues : QObject {
            QStringList montrees;
            bool eventFilter(QObject* o, QEvent* e) override {
                if (e->type() == QEvent::Show && o->isWidgetType() && static_cast<QWidget*>(o)->isWindow())
                    montrees << o->objectName();
                return false;
            }
        } vues;
        struct Messages : DialoguesScriptes {
            QStringList* visibles = nullptr;
            ReponseMessage message(const QString& texte, IconeMessage icone, BoutonsMessage boutons,
                                   const QString& titre) override {
                QStringList l;
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (w->isVisible() && w->objectName() != "frmSPO") l << w->objectName();
                *visibles << texte.left(24) + ": " + l.join(' ');
                return DialoguesScriptes::message(texte, icone, boutons, titre);
            }
        } messages;
        QStringList visibles;
        messages.visibles = &visibles;
        messages.reponsesFichier << chemin;
        definirDialogues(&messages);
        qApp->installEventFilter(&vues);
        b.f().mnuOuvrirSPO->trigger();
        qApp->removeEventFilter(&vues);
        definirDialogues(&b.dialogues);
        QCOMPARE(messages.messages.size(), 2);
        QVERIFY(messages.messages[0].texte.startsWith("The width of the image in this work file is 1E-78"));
        QCOMPARE(b.t().image.Largeur, 320);
        // The new picture and the reading's progress may show; nothing of
        // the former work.
        vues.montrees.removeAll("frmVImage");
        vues.montrees.removeAll(QString::fromUtf8("frmDécompte"));
        QVERIFY2(vues.montrees.isEmpty(), qPrintable("shown: " + vues.montrees.join(' ') + " | " + visibles.join(" | ")));
        QCOMPARE(visibles, QStringList({"The width of the image i: frmVImage", "Ready : Click on Fourier: frmVImage"}));
        // The new work's size distribution opens as usual.
        b.f().CmdCSD->click();
        QVERIFY(FenetreTabCSD(*b.app)->isVisible() && b.app->fenetreChargee("frmCSD")->isVisible());
    }

    void graphiqueDemandeLmax() {
        essai::Programme b;
        compte(b);
        b.f().CmdCSD->click();
        auto* tab = FenetreTabCSD(*b.app);
        tab->txtLmax->setText("");
        // "Annuler": the drawing ends, the box as it was, nothing asked again.
        b.dialogues.reponsesSaisie << std::nullopt << QString("60");
        DessineGraphiqueCSD(*b.app);
        QCOMPARE(b.dialogues.saisies.size(), 1);
        QCOMPARE(b.dialogues.saisies[0].invite, QString("Max L :"));
        QCOMPARE(b.dialogues.saisies[0].titre, QString("CSD"));
        QCOMPARE(tab->txtLmax->text(), QString());
        // Answered: drawn.
        DessineGraphiqueCSD(*b.app);
        QCOMPARE(b.dialogues.saisies.size(), 2);
        QCOMPARE(tab->txtLmax->text(), QString("60"));
    }
};

QTEST_MAIN(TestCSDFenetre)
#include "csd_fenetre.moc"
