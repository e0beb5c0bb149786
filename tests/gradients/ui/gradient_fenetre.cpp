// The gradient tab as the program wires it: a picture is opened through the
// scripted file dialog, a phase is defined, and the tab's buttons are pressed.
#include <QTemporaryDir>
#include <QtTest>

#include "../../shell/ui/Essai.h"
#include "gradients/ChampGradient.h"
#include "gradients/ui/ModuleGradients.h"
#include "gradients/ui/frmRose.h"

static const bool environnement = essai::PrepareEnvironnement("gradient_fenetre");

namespace {

// The whole application, in English or French, with a decimal point.
struct Banc : essai::Programme {
    explicit Banc(bool anglais = true) : Programme(anglais ? 1033 : 1036) {}
    frmRose* rose() { return qobject_cast<frmRose*>(app->fenetreChargee("frmRose")); }
};

// Black on the left half (x < 60), white on the right: 120 x 90 pixels.
QImage Motif() {
    QImage q(120, 90, QImage::Format_RGB32);
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 120; ++x) q.setPixel(x, y, x < 60 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    return q;
}

}  // namespace

class TestGradientFenetre : public QObject {
    Q_OBJECT
    QTemporaryDir dossier;
    QString image;

private slots:
    void initTestCase() {
        essai::EffaceReglages();
        image = dossier.filePath("bord.bmp");
        QVERIFY(Motif().save(image, "BMP"));
    }

    void sansImage() {
        Banc b;
        b.f().cmdGrad5->click();
        QCOMPARE(b.dialogues.dernierMessage(), QString("Xmax=0 Ymax=0?????????"));
        QCOMPARE(b.dialogues.messages.last().icone, IconeMessage::Erreur);
        // The other buttons do nothing without a field.
        const int n = b.dialogues.messages.size();
        b.f().Command18->click();
        QCOMPARE(b.dialogues.messages.size(), n);
        QVERIFY(!b.rose());
    }

    // A width the question cannot use gets its reason alone and the question
    // again; only an answer that is no number brings the bare question.
    void largeurRefuseeDitPourquoi() {
        Banc b;
        frmSPO& f = b.f();
        b.ouvre(image);
        b.definit(0, 0, 0, 0);
        f.TextColonnes->clear();
        const QString echelle = f.lblEchelle->text();
        b.dialogues.messages.clear();
        b.dialogues.reponsesSaisie << QString("2000000") << QString("1e-150") << QString("x") << std::nullopt;
        f.cmdGrad5->click();
        QCOMPARE(b.dialogues.saisies.size(), 4);
        QStringList vus;
        for (const auto& m : b.dialogues.messages) vus << m.texte;
        QCOMPARE(vus, (QStringList{
                          "The width of the image must be at most 1000000 in the chosen unit: the scale is unchanged.",
                          "The width of the image must be at least 0.00012 in the chosen unit (a millionth of the "
                          "unit per pixel): the scale is unchanged.",
                          "Image width in centimetres?"}));
        QCOMPARE(f.TextColonnes->text(), QString());
        QCOMPARE(f.lblEchelle->text(), echelle);
        QCOMPARE(b.t().gradient.GradientCalcule, std::int16_t(0));
    }

    void gradientSurUneImage() {
        Banc b;
        frmSPO& f = b.f();
        b.ouvre(image);
        QCOMPARE(b.t().image.Largeur, 120);
        b.definit(0, 0, 0, 0);
        QVERIFY(!f.Command10->isEnabled());
        // A missing width is asked for; "Annuler" ends the command with
        // nothing computed and nothing asked again.
        f.TextColonnes->clear();
        b.dialogues.reponsesSaisie << std::nullopt << QString("12");
        f.cmdGrad5->click();
        QCOMPARE(b.dialogues.saisies.size(), 1);
        QCOMPARE(b.t().gradient.GradientCalcule, std::int16_t(0));
        QCOMPARE(f.TextColonnes->text(), QString());
        b.dialogues.reponsesSaisie.clear();
        b.dialogues.saisies.clear();
        // A wrong answer brings the error box, a width it cannot use its reason.
        b.dialogues.reponsesSaisie << QString("-4");
        b.dialogues.reponsesSaisie << QString("x") << QString("12");
        f.Slider1->setValue(1);  // mask 7
        QCOMPARE(f.lblTailleMasque->text(), QString("7"));
        f.cmdGrad5->click();

        QCOMPARE(b.dialogues.saisies.size(), 3);
        QStringList vus;
        for (const auto& m : b.dialogues.messages) vus << m.texte;
        QVERIFY2(vus.contains("The width of the image must be a positive number: the scale is unchanged."),
                 qPrintable(vus.join("\n")));
        QVERIFY(vus.contains("Image width in centimetres?"));
        QCOMPARE(b.dialogues.saisies[0].invite, QString("Image width in centimetres?"));
        QCOMPARE(b.dialogues.saisies[0].titre, QString("Missing scale"));
        QCOMPARE(f.TextColonnes->text(), QString("12"));
        QCOMPARE(f.lblEchelle->text(), QString("0.100000"));
        QCOMPARE(f.lblEchelleA->text(), QString("10.00"));

        const EtatGradient& g = b.t().gradient;
        QCOMPARE(g.GradientCalcule, std::int16_t(-1));
        // The vertical boundary between columns 59 and 60, mask 7.
        QCOMPARE(int(g.Gradient(59, 45, 1)), 0);
        QCOMPARE(int(g.Gradient(59, 45, 2)), 250);
        QCOMPARE(int(g.Gradient(57, 45, 2)), 136);
        QCOMPARE(int(g.Gradient(30, 45, 1)), int(DirectionIndefinie));
        QCOMPARE(f.lblG->text(), QString("1"));
        for (QPushButton* p : {f.Command2, f.Command10, f.Command13, f.Command14, f.Command15}) QVERIFY(p->isEnabled());
        // The display shows the direction image on white.
        QCOMPARE(b.t().image.ImageAffichee(10, 10), (PixelBGR{255, 255, 255}));
        QVERIFY(!(b.t().image.ImageAffichee(59, 45) == PixelBGR{255, 255, 255}));
        // The rose: direction 0, every counted pixel in one direction.
        frmRose* r = b.rose();
        QVERIFY(r && r->isVisible());
        QCOMPARE(r->lblA->text(), QString("0.0°"));
        QCOMPARE(r->windowTitle(), QString("Rose "));
        QCOMPARE(g.HistoAngles[180], 0);

        // Strength image, then a direction filter puts "1" back.
        f.Command13->click();
        QCOMPARE(f.lblG->text(), QString("2"));
        QVERIFY(f.chkGradImage->isChecked());
        QCOMPARE(b.t().image.ImageAffichee(59, 45), (PixelBGR{250, 250, 250}));
        QCOMPARE(b.t().image.ImageAffichee(10, 10), (PixelBGR{0, 0, 0}));
        f.Command10->click();
        QCOMPARE(f.lblG->text(), QString("1"));

        // The wide filter refuses radius 33 and redraws from the field as it is.
        f.HScroll2->setValue(33);
        QCOMPARE(f.lblLargeFiltre->text(), QString("33"));
        const auto champ = g.Gradient;
        f.Command14->click();
        QCOMPARE(b.dialogues.dernierMessage(), QString("err. n=33"));
        QVERIFY(g.Gradient == champ);

        // Threshold label follows its scroll bar.
        f.HScroll1->setValue(200);
        QCOMPARE(f.lblRmin->text(), QString("200"));

        // A step outside 1..90 leaves the rose as it was.
        r->lblA->setText("keep");
        f.txtStepAngle->setText("95");
        f.Command18->click();
        QCOMPARE(r->lblA->text(), QString("keep"));

        // Zone statistics for the ellipse export: the left half of the picture.
        f.txtStepAngle->setText("5");
        f.HScroll1->setValue(100);
        double d = 0, v1 = 0, v2 = 0;
        QCOMPARE(ModuleGradients::de(*b.app)->StatGradientZone(d, v1, v2, 0, 60, 0, 90), StatutZone::Fait);
        QVERIFY(std::abs(d) < 1e-9);
    }

    void boitesNumeriques() {
        Banc b;
        frmSPO& f = b.f();
        f.txtK->setText("60,");
        QCOMPARE(f.txtK->text(), QString("60."));
        f.txtK->setText("60.a");
        QCOMPARE(f.txtK->text(), QString("60."));
        f.txtStepAngle->setText("5x");
        QCOMPARE(f.txtStepAngle->text(), QString("5"));
    }
};

QTEST_MAIN(TestGradientFenetre)
#include "gradient_fenetre.moc"
