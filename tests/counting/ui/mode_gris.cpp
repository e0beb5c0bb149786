// Grey-level counting on the main window, wired as in the program: the mode
// switch, the grey chart, the count-table copy and the intercept map overlay.
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QtTest>

#include "../../shell/ui/Essai.h"
#include "commun/Images.h"
#include "counting/Cadre.h"
#include "counting/ui/ModeGris.h"
#include "results/ui/Impression.h"
#include "results/ui/InstalleResultats.h"
#include "results/ui/frmFourier.h"

static const bool environnement = essai::PrepareEnvironnement("mode_gris");

namespace {
// The whole application in English, with a decimal point.
struct Banc : essai::Programme {
    // A 60 x 50 picture: left half grey 40, right half grey 200, frame applied.
    void Image() {
        NouvelleImage(t(), 60, 50);
        ImageStore& im = t().image;
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 60; ++x) {
                const std::uint8_t g = x < 30 ? 40 : 200;
                im.ImageTravail(x, y) = {g, g, g};
            }
        im.ImageAffichee = im.ImageTravail;
        ParametresComptage& p = t().comptage.parametres;
        PrepareFiltre(p, t().comptage.filtre);
        AppliqueCadre(60, 50, t().comptage.filtre.DemiFiltre, false, p, t().comptage.cadre);
    }
    void Souris(QEvent::Type type, double px) {
        QMouseEvent e(type, QPointF(px, 5), f().Picture1->mapToGlobal(QPointF(px, 5)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(f().Picture1, &e);
    }
};

// The caption of the phases in the Fourier window, in the text that its
// "Copier" puts on the clipboard and on the printed page, after "Fourier".
QStringList LegendePhases(essai::Banc& b) {
    b.spo().CmdC2->click();
    frmFourier* f = FenetreFourier(*b.app);
    if (!f) return {"(no window)"};
    const QString texte = f->txtAnisotropie->toPlainText();
    const QString premiere = texte.section(QRegularExpression("[\r\n]"), 0, 0);
    return {f->lblPhases->text(), premiere, QString::fromStdString(LitValeursFeuille(*b.app, *f).Phases)};
}

QStringList Legendes(const QString& legende) { return {legende, "Phases \t" + legende, legende}; }

}  // namespace

class ModeGrisEssai : public QObject {
    Q_OBJECT
    QTemporaryDir dossier;

private slots:
    void RoundTripKeepsNVersionAndClearsTheMask() {
        Banc b;
        frmSPO& f = b.f();
        QVERIFY(!f.mnuCG->isChecked());
        f.OptTrame[2]->setChecked(true);
        f.mnuCG->trigger();
        QVERIFY(f.mnuCG->isChecked());
        QVERIFY(f.Check1->isChecked());
        QVERIFY(!f.Check1->isEnabled());
        QVERIFY(!f.Frame1->isHidden());
        QVERIFY(f.Combo4->isHidden());
        QVERIFY(f.OptTrame[0]->isChecked());
        QVERIFY(f.Slider2->isHidden() && f.Label37->isHidden());
        QVERIFY(b.t().comptage.parametres.ComptageGris);
        f.mnuCG->trigger();
        QVERIFY(!f.mnuCG->isChecked());
        QVERIFY(f.Check1->isChecked() && f.Check1->isEnabled());
        QVERIFY(f.Frame1->isHidden());
        QVERIFY(!f.Combo4->isHidden());
        QCOMPARE(f.Combo4->currentIndex(), 0);
        QVERIFY(f.OptTrame[0]->isChecked());
        QVERIFY(!f.Slider2->isHidden() && !f.Label37->isHidden());
        QVERIFY(!b.t().comptage.parametres.ComptageGris);
        // The two options toggle independently.
        f.mnuCptPlus->trigger();
        QVERIFY(b.t().comptage.parametres.CptPlus && !b.t().comptage.parametres.CptBrut);
    }

    void ChartReadsTheLevelUnderTheMouseAndSetsTheUpperLevel() {
        Banc b;
        frmSPO& f = b.f();
        f.mnuCG->trigger();
        b.Image();
        f.lblGrisMoyen->setText("");
        f.Command19->click();  // "H": classes, statistics and chart
        // Over the frame interior, columns 1..59: 29 of grey 40, 30 of grey 200.
        QCOMPARE(f.lblGrisMoyen->text(), QString("121.4"));
        QCOMPARE(f.lblGrisECT->text(), QString("80.0"));
        const TablesGris& g = b.t().comptage.gris;
        QCOMPARE(g.HistoGris[40], 29 * 49);
        QCOMPARE(g.HistoGris[256], 30 * 49);  // the chart scale: the highest bar
        QImage im = f.Picture1->image();
        const int w = f.Picture1->width();
        // A bar of grey 200 stands on the bottom edge.
        QCOMPARE(im.pixelColor(static_cast<int>(200.5 * w / 258), im.height() - 1), QColor(200, 200, 200));
        // The mouse at 100.3 on the chart's scale.
        const double px = 100.3 * w / 258;
        b.Souris(QEvent::MouseMove, px);
        QVERIFY(f.lblHistoG->text().startsWith("100 : 0"));
        QCOMPARE(f.Line4->debut().x(), static_cast<int>(px));
        QCOMPARE(f.Line4->fin().x(), static_cast<int>(px));
        // A click there sets the upper grey level of the object phase.
        b.Souris(QEvent::MouseButtonPress, px);
        QCOMPARE(b.t().comptage.parametres.GrisMaxPhase, 100);
        QCOMPARE(f.HScroll4->value(), 100);
        QCOMPARE(f.lblHistoGmaxPhase->text(), QString("100"));
        // Grey 40 of the frame interior (29 x 49) over the chart's whole
        // histogram (59 x 49), both counted over the same pixels.
        QCOMPARE(f.lblHistoGMode->text(), QString("49%"));
        // The pixels at the bound itself belong to the share, on the chart and
        // on the scroll bar alike.
        const struct {
            int niveau;
            const char* part;
        } bornes[] = {{39, "0%"}, {40, "49%"}, {199, "49%"}, {200, "100%"}};
        for (const auto& b0 : bornes) {
            const int ailleurs = b0.niveau == 40 ? 41 : 40;  // so that the bar's value changes
            f.HScroll4->setValue(ailleurs);
            b.Souris(QEvent::MouseButtonPress, (b0.niveau + 0.3) * w / 258);
            QCOMPARE(b.t().comptage.parametres.GrisMaxPhase, b0.niveau);
            QCOMPARE(f.lblHistoGMode->text(), QString(b0.part));
            f.HScroll4->setValue(ailleurs);
            f.HScroll4->setValue(b0.niveau);
            QCOMPARE(f.lblHistoGMode->text(), QString(b0.part));
        }
        b.Souris(QEvent::MouseButtonPress, px);
        // Outside 0..255 nothing changes.
        b.Souris(QEvent::MouseButtonPress, 257.0 * w / 258);
        QCOMPARE(b.t().comptage.parametres.GrisMaxPhase, 100);
        // The threshold scroll writes its label.
        f.HScroll3->setValue(77);
        QCOMPARE(f.lblSeuilCpt->text(), QString("77"));
    }

    void ResultsAreCaptionedWithTheSettingsOfTheCount() {
        // Grey 40 on the left, 200 on the right: at the bound 255 every
        // pixel is in the object phase, at 100 only the left half.
        const QString image = dossier.path() + "/gris.bmp";
        QImage q(120, 100, QImage::Format_RGB32);
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 120; ++x) q.setPixel(x, y, x < 60 ? qRgb(40, 40, 40) : qRgb(200, 200, 200));
        QVERIFY(q.save(image, "BMP"));
        const QString travail = dossier.path() + "/gris.itc";
        {
            Banc b;
            frmSPO& f = b.f();
            b.ouvre(image);
            b.definit(0, 0, 0, 0);
            f.mnuCG->trigger();
            QCOMPARE(f.HScroll4->value(), 255);
            b.compte("10");
            QVERIFY(b.t().comptes.ComptesMax > 0);
            QCOMPARE(b.t().comptes.SurfacePhases(0), b.t().comptes.SurfaceAnalysee);
            // The bound moved without counting again, then the dark edges ticked.
            f.HScroll4->setValue(100);
            QCOMPARE(b.t().comptage.parametres.GrisMaxPhase, 100);
            QCOMPARE(LegendePhases(b), Legendes("Grey levels <256"));
            f.mnuCptPlus->trigger();
            QVERIFY(f.mnuCptPlus->isChecked());
            QCOMPARE(LegendePhases(b), Legendes("Grey levels <256"));
            // Saved now: the file holds the count's bound and options.
            b.dialogues.reponsesFichier << travail;
            f.mnuEnregistrerSPO->trigger();
            QVERIFY(QFile::exists(travail));
            // Counted with the dark edges: their caption stays when they are unticked.
            b.compte();
            QCOMPARE(LegendePhases(b), Legendes("Edges of 1 phase"));
            f.mnuCptPlus->trigger();
            QVERIFY(!f.mnuCptPlus->isChecked());
            QCOMPARE(LegendePhases(b), Legendes("Edges of 1 phase"));
            f.mnuCptPlus->trigger();
            f.HScroll4->setValue(255);
            b.compte();
            QCOMPARE(b.t().comptes.SurfacePhases(0), b.t().comptes.SurfaceAnalysee);
            f.mnuCptPlus->trigger();
            f.HScroll4->setValue(100);
            b.compte();
            QVERIFY(b.t().comptes.SurfacePhases(0) < b.t().comptes.SurfaceAnalysee);
            QCOMPARE(LegendePhases(b), Legendes("Grey levels <101"));
        }
        // The work file opened in a fresh program: the count made at 255
        // without dark edges, as the window and the menu show it again.
        essai::Banc b(1033, QLocale(QLocale::English, QLocale::UnitedStates), {"quarvane", travail}, true);
        b.app->Demarrage();
        QCOMPARE(b.spo().lblFichierSPO->text(), travail);
        QCOMPARE(b.spo().HScroll4->value(), 255);
        QVERIFY(!b.spo().mnuCptPlus->isChecked());
        QCOMPARE(LegendePhases(b), Legendes("Grey levels <256"));
    }

    void UpperLevelScrollDoesNothingWithoutAnalysedArea() {
        Banc b;
        b.t().comptes.SurfaceAnalysee = 0;
        b.f().HScroll4->setValue(99);
        QCOMPARE(b.f().lblHistoGmaxPhase->text(), QString("255"));
        QCOMPARE(b.t().comptage.parametres.GrisMaxPhase, 255);
    }

    void CopyPutsTheTableOnTheClipboard() {
        Banc b;
        b.Image();
        TablesComptage& tc = b.t().comptes;
        tc.Reglages.Valides = true;
        tc.Reglages.PasAngulaire = 90;
        tc.Reglages.PasCSD = 4;
        tc.Reglages.DernierePhaseComptee = 0;
        tc.ClasseMaxTraversee = 1;
        b.f().txtTitre->setText("Essai");
        b.f().CmdC3->setEnabled(true);
        b.f().CmdC3->click();
        const QString texte = TextePressePapiers();
        QVERIFY(texte.startsWith("Intercepts of grey objects \r\n"));
        QVERIFY(texte.contains("Title\tEssai\r\n"));
        QVERIFY(texte.contains(QString::fromUtf8("Grey levelAngle°\tIntercepts\tS\t2.5\t6.5\t\r\n")));
        QVERIFY(texte.endsWith("90\t0\t0\t0\t0\t\r\n"));
        QCOMPARE(b.dialogues.messages.last().texte, QString("Data are in the clipboard"));
        QCOMPARE(b.dialogues.messages.last().icone, IconeMessage::Aucune);
    }

    void OverlayChecksGradientBoxAndRestores() {
        Banc b;
        b.Image();
        b.f().chkGradImage->setChecked(false);
        b.t().phases.DernierePhaseComptee = -1;
        AfficheCarteIntercepts(*b.app, 0);
        QCOMPARE(b.t().image.ImageAffichee(0, 0), (PixelBGR{255, 255, 255}));
        QVERIFY(b.f().chkGradImage->isChecked());
        AfficheCarteIntercepts(*b.app, -1);
        QVERIFY(b.t().image.ImageAffichee == b.t().image.ImageTravail);
    }
};

QTEST_MAIN(ModeGrisEssai)
#include "mode_gris.moc"
