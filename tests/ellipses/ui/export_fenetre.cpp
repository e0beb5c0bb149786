// The ellipse export as a user takes it: a picture of aligned ellipses
// counted on a 2 x 2 grid of analysis windows, the Fourier rose's
// ">>Ellipsoid", "Transfert" and "Copier"; one clipboard line per window with
// the direction of the ellipses. Then the grid editor, the group presets, the
// drawing over the picture and the hidden window's options.
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

#include "../../shell/ui/Essai.h"
#include "ellipses/ui/ModuleEllipses.h"
#include "ellipses/ui/frmExportEllipsoid.h"
#include "ellipses/ui/frmTableauElli.h"
#include "platform/Plateforme.h"
#include "results/ui/InstalleResultats.h"
#include "results/ui/frmInterceptsOPF.h"

static const bool environnement = essai::PrepareEnvironnement("ellipses_export");

namespace {

// The picture opened, phases A (black) and B (white), a count on 2 x 2
// windows, phase A alone in the selection, then "Fourier".
void Compte(essai::Programme& p, const QString& image) {
    frmSPO& f = p.f();
    p.ouvre(image);
    p.definit(0, 0, 0, 0);
    p.definit(1, 255, 255, 255);
    f.ComboCFX->choisir(1);  // "2"
    f.ComboCFY->choisir(1);
    p.compte("40");
    QVERIFY(p.t().comptes.ComptesMax > 0);
    f.chkPhase[1]->setChecked(false);
    f.CmdC2->click();
    QVERIFY(FenetreRose(*p.app) && FenetreRose(*p.app)->isVisible());
}

double Angle(const QString& s) {
    bool ok = false;
    const double v = s.toDouble(&ok);
    return ok ? v : -1000;
}

}  // namespace

class TestExportEllipses : public QObject {
    Q_OBJECT
    QTemporaryDir dossier;

private slots:
    void initTestCase() { essai::EffaceReglages(); }

    void transfertEtCopie_data() {
        QTest::addColumn<double>("angleImage");
        QTest::addColumn<double>("directionAttendue");
        QTest::newRow("long axes along x") << 0.0 << 90.0;
        QTest::newRow("long axes at 30 degrees") << 30.0 << 120.0;
    }

    void transfertEtCopie() {
        QFETCH(double, angleImage);
        QFETCH(double, directionAttendue);
        const QString image = dossier.filePath("ellipses.bmp");
        QVERIFY(essai::Ellipses(angleImage).save(image, "BMP"));
        essai::Programme p;
        Compte(p, image);
        if (QTest::currentTestFailed()) return;

        // ">>Ellipsoid" of the Fourier rose: the window with "ellipse Fourier".
        FenetreRose(*p.app)->Command3->click();
        frmExportEllipsoid* x = qobject_cast<frmExportEllipsoid*>(p.app->fenetreChargee("frmExportEllipsoid"));
        QVERIFY(x && x->isVisible());
        QVERIFY(x->Option2[1]->isChecked());
        QVERIFY(!x->Option2[2]->isVisible());
        QCOMPARE(x->windowTitle(), QString("Data format for Tolvenar"));
        QCOMPARE(x->Combo2->currentText(), QString("A"));
        x->txtEuler[1]->setText("90");
        x->Text1->setText("s1");

        x->Command2->click();  // "Transfert"
        frmTableauElli* g = qobject_cast<frmTableauElli*>(p.app->fenetreChargee("frmTableauElli"));
        QVERIFY(g && g->isVisible());
        QCOMPARE(g->windowTitle(), QString("Table"));
        QCOMPARE(g->grdTableau->rowCount(), 5);
        QCOMPARE(p.f().lblNbfaces->text(), QString("4"));
        QCOMPARE(p.t().fourier.NbFaces, 4);
        QCOMPARE(g->cellule(0, 2), QString("strike"));

        p.dialogues.messages.clear();
        x->Command3->click();  // "Copier"
        QCOMPARE(p.dialogues.dernierMessage(), QString("Data in clipboard"));
        const QString texte = TextePressePapiers();
        QVERIFY(texte.endsWith("\r\n"));
        const QStringList lignes = texte.left(texte.size() - 2).split("\r\n");
        QCOMPARE(lignes.size(), 4);
        for (int n = 0; n < 4; ++n) {
            const QStringList champs = lignes[n].split('\t');
            QCOMPARE(champs.size(), 7);
            QCOMPARE(champs[0], QString("s1_%1_A").arg(n + 1));
            QCOMPARE(champs[1], QString("0"));
            QCOMPARE(champs[2], QString("90"));
            const double d = Angle(champs[3]);
            QVERIFY2(std::fabs(d - directionAttendue) < 3.0, qPrintable(lignes[n]));
            // Semi-axes 24 and 8: a long axis about three times the short.
            const double a = champs[4].toDouble(), b = champs[5].toDouble();
            QVERIFY2(b > 0 && a / b > 2.5 && a / b < 3.5, qPrintable(lignes[n]));
            QCOMPARE(champs[6], QString("1"));
        }
        // The table: one window per row, at its place in the grid.
        const Tableau2D<double>& T = p.t().ellipses.TableauEllipses;
        QCOMPARE(T(4, ColNX), 1.0);
        QCOMPARE(T(4, ColNY), 1.0);
        QCOMPARE(T(4, ColXC), 400.0 * 2 / 3);
        QCOMPARE(T(1, ColType), 2.0);

        // An edited cell is copied as edited.
        g->grdTableau->setCurrentCell(2, 1);
        g->MSFlexGridEdit(0);
        QVERIFY(g->txtEdit->isVisible());
        QCOMPARE(g->txtEdit->selectedText(), QString("s1_2_A"));
        QTest::keyClicks(g->txtEdit, "zz");
        QTest::keyClick(g->txtEdit, Qt::Key_Return);
        QCOMPARE(g->cellule(2, 1), QString("zz"));
        QCOMPARE(g->grdTableau->currentColumn(), 2);
        x->Command3->click();
        QVERIFY(TextePressePapiers().split("\r\n")[1].startsWith("zz\t"));

        // "Image": the ellipses over the phase map, list 5 recorded.
        x->Command4->click();
        // Page 5, 186 per ellipse with its outline and axes, scale bar 6.
        const std::size_t barre = p.f().TextEchGr->text().isEmpty() ? 0 : 6;
        QCOMPARE(p.t().dessins.Listes[ListeSurImage].NbRecords(), std::size_t(5 + 4 * 186) + barre);
    }

    // Phases as sectors: one row per phase over the whole analysed area,
    // whatever the grid of the count, from the Fourier series and from the
    // tensor alike.
    void phasesCommeSecteursSansEtAvecGrille() {
        const QString image = dossier.filePath("deux_phases.bmp");
        QVERIFY(essai::DeuxPhases().save(image, "BMP"));
        QStringList lignes[2][2];  // [grid][mean type]
        for (int grille = 0; grille < 2; ++grille) {
            essai::Programme p;
            frmSPO& f = p.f();
            p.ouvre(image);
            p.definit(0, 0, 0, 0);
            p.definit(1, 255, 0, 0);
            f.ComboCFX->choisir(grille);  // "1": no window grid; "2": 2 x 2 windows
            f.ComboCFY->choisir(grille);
            p.compte("40");
            QVERIFY(p.t().comptes.ComptesMax > 0);
            QCOMPARE(p.t().comptes.Reglages.NbFenetres, grille == 0 ? 1 : 4);
            f.CmdC2->click();
            QVERIFY(FenetreRose(*p.app));
            FenetreRose(*p.app)->Command3->click();
            frmExportEllipsoid* x = FenetreExport(*p.app);
            QVERIFY(x && x->isVisible());
            x->Text1->setText("s1");
            x->Option1[1]->setChecked(true);
            for (int type : {1, 0}) {  // Fourier ellipse, then tensor
                x->Option2[type]->setChecked(true);
                x->Command2->click();  // "Transfert"
                frmTableauElli* g = FenetreGrille(*p.app);
                QVERIFY(g && g->isVisible());
                QCOMPARE(g->grdTableau->rowCount(), 3);
                QStringList& l = lignes[grille][type];
                for (int n = 1; n <= 2; ++n) {
                    QStringList champs;
                    for (int c = 1; c <= 9; ++c) champs << g->cellule(n, c);
                    l << champs.join('|');
                    // Row 1 phase A at 60 degrees, ratio 2; row 2 phase B at 120, ratio 3.
                    const double angle = champs[3].toDouble(), a = champs[4].toDouble(), b = champs[5].toDouble();
                    QVERIFY2(std::fabs(angle - (n == 1 ? 60 : 120)) < 3, qPrintable(l.last()));
                    QVERIFY2(b > 0 && std::fabs(a / b - (n == 1 ? 2.0 : 3.0)) < (n == 1 ? 0.2 : 0.45),
                             qPrintable(l.last()));
                    QCOMPARE(champs[0], QString("%1_A").arg(f.txtPhase[n - 1]->text()));
                    QCOMPARE(champs[7], QString("200.00"));  // the centre of the picture
                }
                // The table: phase rows over the whole picture.
                const Tableau2D<double>& T = p.t().ellipses.TableauEllipses;
                QCOMPARE(T(2, ColXC), 200.0);
                QCOMPARE(T(2, ColNX), 0.0);
                QCOMPARE(T(1, ColType), type == 0 ? 1.0 : 2.0);
            }
        }
        // The same rows, names included, after the count with and without grid.
        for (int type : {0, 1}) QCOMPARE(lignes[1][type], lignes[0][type]);
    }

    void grilleEtGroupes() {
        essai::Programme p;
        frmExportEllipsoid* x = FenetreExport(*p.app);
        QVERIFY(x && !x->isVisible());
        // A click on an option of the hidden window prepares nothing.
        x->OptionD[3]->setChecked(true);
        QVERIFY(!p.app->fenetreChargee("frmTableauElli") || !p.app->fenetreChargee("frmTableauElli")->isVisible());
        x->Combo2->setCurrentIndex(11);
        QCOMPARE(x->txtEuler[0]->text(), QString("0"));
        QCOMPARE(x->txtEuler[1]->text(), QString("90"));
        x->Combo2->setCurrentIndex(12);
        QCOMPARE(x->txtEuler[0]->text(), QString("90"));
        x->Combo2->setCurrentIndex(7);
        QCOMPARE(x->txtEuler[0]->text(), QString("90"));
        QCOMPARE(x->txtEuler[1]->text(), QString("90"));

        // Preparation with ComboCFX "3", ComboCFY "2": 6 rows numbered, French headers.
        p.f().mnuFrançais->trigger();
        p.f().ComboCFX->choisir(2);
        p.f().ComboCFY->choisir(1);
        x = FenetreExport(*p.app);
        x->OptionD[3]->setChecked(true);
        QCOMPARE(PrepareTableauExport(*p.app, 0, x->codeFormat(), true), 6);
        QCOMPARE(p.f().lblNbfaces->text(), QString("6"));
        frmTableauElli* g = FenetreGrille(*p.app);
        QCOMPARE(g->grdTableau->rowCount(), 7);
        QCOMPARE(g->cellule(6, 0), QString("6"));
        QCOMPARE(g->windowTitle(), QString("Tableau"));
        QCOMPARE(g->cellule(0, 1), QString::fromUtf8("n°"));
        QCOMPARE(g->cellule(0, 5), QString("rapport forme"));
        QCOMPARE(g->cellule(0, 6), QString(""));
        QCOMPARE(p.t().ellipses.options.ExportFormat, 3);

        // Editor keys: typing on a cell extends it, Esc discards.
        g->ecrit(1, 1, "A_1");
        g->grdTableau->setCurrentCell(1, 1);
        g->MSFlexGridEdit('x');
        QCOMPARE(g->txtEdit->text(), QString("A_1x"));
        QTest::keyClick(g->txtEdit, Qt::Key_Escape);
        QVERIFY(!g->txtEdit->isVisible());
        QCOMPARE(g->cellule(1, 1), QString("A_1"));
        // Up on the first body row keeps it.
        g->MSFlexGridEdit(0);
        QTest::keyClick(g->txtEdit, Qt::Key_Up);
        QCOMPARE(g->grdTableau->currentRow(), 1);
        // Enter in the last column of the last row keeps the cell.
        g->grdTableau->setCurrentCell(6, 9);
        g->MSFlexGridEdit(0);
        QTest::keyClick(g->txtEdit, Qt::Key_Return);
        QCOMPARE(g->grdTableau->currentRow(), 6);
        QCOMPARE(g->grdTableau->currentColumn(), 9);

        // Phases as sectors with no phase defined: "?" and the grid untouched.
        x->Option1[1]->setChecked(true);
        for (QCheckBox* c : p.f().chkPhase) c->setEnabled(false);
        p.dialogues.messages.clear();
        QCOMPARE(PrepareTableauExport(*p.app, 0, 1, true), 0);
        QCOMPARE(p.dialogues.dernierMessage(), QString("?"));
        QCOMPARE(p.f().lblNbfaces->text(), QString("0"));
        QCOMPARE(g->grdTableau->rowCount(), 7);
        QCOMPARE(p.t().ellipses.options.ExportTypeCopie, 1);
    }
};

QTEST_MAIN(TestExportEllipses)
#include "export_fenetre.moc"
