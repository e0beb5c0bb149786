// The pre-processing menu as the program wires it: a picture is opened and
// counted, then menu items are run as a user would, and the counts, the lamps,
// the result buttons, the working and display images and the passes dialog
// are checked.
#include <QTemporaryDir>
#include <QtTest>

#include "../../shell/ui/Essai.h"
#include "counting/ui/ModuleComptage.h"
#include "preprocessing/ui/frmPassages.h"
#include "results/ui/frmFourier.h"

static const bool environnement = essai::PrepareEnvironnement("menu_pretraitement");

namespace {

// The whole application in English, with a decimal point.
struct Banc : essai::Programme {
    // A count over the picture with a black phase A.
    void compte() {
        definit(0, 0, 0, 0);
        Programme::compte("20");
    }
    bool comptesPresents() {
        return t().comptes.ComptesMax > 0 && f().CmdC2->isEnabled() && f().CmdC3->isEnabled() &&
               f().CmdInertie->isEnabled() && f().CmdCSD->isEnabled() && f().Feu[3]->estAllume() &&
               !f().Feu[0]->estAllume();
    }
    bool comptesEfface() {
        return t().comptes.ComptesMax == 0 && !f().CmdC2->isEnabled() && !f().CmdC3->isEnabled() &&
               !f().CmdInertie->isEnabled() && !f().CmdCSD->isEnabled() && f().Feu[0]->estAllume() &&
               !f().Feu[1]->estAllume() && !f().Feu[2]->estAllume() && !f().Feu[3]->estAllume();
    }
    bool afficheeEgaleTravail() {
        const ImageStore& s = t().image;
        for (std::int32_t y = 0; y < s.Hauteur; ++y)
            for (std::int32_t x = 0; x < s.Largeur; ++x)
                if (!(s.ImageAffichee(x, y) == s.ImageTravail(x, y))) return false;
        return true;
    }
    frmPassages* passages() { return qobject_cast<frmPassages*>(app->fenetreChargee("frmPassages")); }
};

// Black on the left (x < 60), white on the right with a red 20 x 20 square
// at (80, 30) and a grey 30 x 30 square at (10, 40): 120 x 100 pixels.
QImage Motif() {
    QImage q(120, 100, QImage::Format_RGB32);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 120; ++x) {
            QRgb c = x < 60 ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
            if (x >= 80 && x < 100 && y >= 30 && y < 50) c = qRgb(255, 0, 0);
            if (x >= 10 && x < 40 && y >= 40 && y < 70) c = qRgb(250, 250, 250);
            q.setPixel(x, y, c);
        }
    return q;
}

PixelBGR P(int r, int g, int b) {
    return PixelBGR{static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(r)};
}

}  // namespace

class TestMenuPretraitement : public QObject {
    Q_OBJECT
    QTemporaryDir dossier;
    QString image;

private slots:
    void initTestCase() {
        essai::EffaceReglages();
        image = dossier.filePath("lame.bmp");
        QVERIFY(Motif().save(image, "BMP"));
    }

    // A threshold on a counted picture: the picture becomes phase A on white
    // and the counts are cleared.
    void seuillageEffaceLesComptes() {
        Banc b;
        b.ouvre(image);
        QCOMPARE(b.t().image.Largeur, 120);
        b.compte();
        QVERIFY(b.comptesPresents());

        b.f().mnuSeuilNB->trigger();
        QVERIFY(b.comptesEfface());
        const ImageStore& s = b.t().image;
        QCOMPARE(s.ImageTravail(5, 5), P(0, 0, 0));        // black, grey 0 < 240
        QCOMPARE(s.ImageTravail(90, 40), P(0, 0, 0));      // red, grey 85
        QCOMPARE(s.ImageTravail(20, 50), P(255, 255, 255));  // grey 250
        QCOMPARE(s.ImageTravail(110, 5), P(255, 255, 255));
        QVERIFY(b.afficheeEgaleTravail());
        // The progress window is hidden again.
        QVERIFY(!b.app->decompte->isVisible());
        QCOMPARE(b.app->decompte->Label1->text(), QString("-"));
    }

    // Contour and grey filters keep the counts; the channel items clear them.
    void filtresGardentLesComptes() {
        Banc b;
        b.ouvre(image);
        b.compte();
        QVERIFY(b.comptesPresents());
        for (QAction* a : {b.f().mnuContours, b.f().mnuContoursRVB, b.f().mnuIContours, b.f().mnuContoursPhase,
                           b.f().mnuFiltre3x3, b.f().mnuFiltre5x5, b.f().mnuReh5, b.f().mnuReh10, b.f().mnuMed3x3,
                           b.f().mnuMed5x5}) {
            a->trigger();
            QVERIFY2(b.comptesPresents(), qPrintable(a->objectName()));
            QVERIFY(b.afficheeEgaleTravail());
        }
        // The grey filters leave the scratch image with the working image's bounds.
        QCOMPARE(b.t().comptes.ImageTampon.n0(), b.t().image.ImageTravail.n0());
        QVERIFY(b.dialogues.messages.size() <= 1);  // the count's "Ready" only

        b.f().mnuCRouge->trigger();
        QVERIFY(b.comptesEfface());
    }

    void inversionEtIndices() {
        Banc b;
        b.ouvre(image);
        b.f().mnuInversion->trigger();
        QCOMPARE(b.t().image.ImageTravail(90, 40), P(0, 255, 255));
        QVERIFY(b.afficheeEgaleTravail());
        b.f().mnuIndiceV->trigger();  // G - min on (0, 255, 255): 255
        QCOMPARE(b.t().image.ImageTravail(90, 40), P(255, 255, 255));
        QCOMPARE(b.t().image.ImageTravail(5, 5), P(0, 0, 0));  // white inverted: grey, index 0
        QVERIFY(b.comptesEfface());
    }

    // Erosion: the dialog opens and the counts are cleared at once; "OK" runs
    // the passes typed and hides the dialog.
    void erosionParLeDialogue() {
        Banc b;
        b.ouvre(image);
        b.compte();
        QVERIFY(b.comptesPresents());
        b.f().mnuErosion->trigger();
        QVERIFY(b.comptesEfface());
        frmPassages* d = b.passages();
        QVERIFY(d && d->isVisible());
        QCOMPARE(d->windowTitle(), QString("Erosion-Dilatation"));
        QCOMPARE(d->LabelPassages->text(), QString("Nombre de passages"));
        QCOMPARE(d->TextPassage->text(), QString("1"));
        QCOMPARE(b.t().pretraitement.ModeErosionDilatation, std::int16_t{0});
        d->TextPassage->setText("2");
        d->Command1->click();
        QVERIFY(!d->isVisible());
        const ImageStore& s = b.t().image;
        // The black half loses two columns at each edge, the ring being white.
        QCOMPARE(s.ImageTravail(57, 10), P(0, 0, 0));
        QCOMPARE(s.ImageTravail(58, 10), P(255, 255, 255));
        QCOMPARE(s.ImageTravail(0, 10), P(255, 255, 255));
        QCOMPARE(s.ImageTravail(1, 10), P(255, 255, 255));
        QCOMPARE(s.ImageTravail(2, 10), P(255, 255, 255));
        QCOMPARE(s.ImageTravail(3, 10), P(0, 0, 0));
        QVERIFY(b.afficheeEgaleTravail());

        // Dilation with a text that is no number: a message, nothing done, the dialog stays.
        b.f().mnuDilatation->trigger();
        QCOMPARE(b.t().pretraitement.ModeErosionDilatation, std::int16_t{1});
        QCOMPARE(d->TextPassage->text(), QString("2"));  // kept from the last run
        const ImageBGR avant = s.ImageTravail;
        d->TextPassage->setText("abc");
        b.dialogues.messages.clear();
        d->Command1->click();
        QCOMPARE(b.dialogues.messages.size(), 1);
        QCOMPARE(b.dialogues.messages[0].icone, IconeMessage::Avertissement);
        QVERIFY(d->isVisible());
        QVERIFY(s.ImageTravail == avant);
        d->TextPassage->setText("1");
        d->Command1->click();
        QCOMPARE(s.ImageTravail(58, 10), P(0, 0, 0));
    }

    // Without a picture nothing changes, and the items that clear the counts still do.
    void sansImage() {
        Banc b;
        b.f().mnuSeuilR->trigger();
        b.f().mnuDensité3->trigger();
        b.f().mnuContours->trigger();
        QVERIFY(b.comptesEfface());
        b.f().mnuDilatation->trigger();
        QVERIFY(b.passages() && b.passages()->isVisible());
        b.passages()->Command1->click();
        QCOMPARE(b.t().image.Largeur, 0);
    }

    // The Fourier window's white page: the display image white, the working image kept.
    void pageBlancheDuFourier() {
        Banc b;
        b.ouvre(image);
        auto* f = qobject_cast<frmFourier*>(b.app->fenetre("frmFourier"));
        QVERIFY(f);
        f->show();
        QVERIFY(f->pageBlanche);
        f->pageBlanche();
        const ImageStore& s = b.t().image;
        QCOMPARE(s.ImageAffichee(5, 5), P(255, 255, 255));
        QCOMPARE(s.ImageTravail(5, 5), P(0, 0, 0));
    }
};

QTEST_MAIN(TestMenuPretraitement)
#include "menu_pretraitement.moc"
