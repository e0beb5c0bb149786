// The histogram window, the small-object dialog and the cut-object removal
// as the program wires them: the application is built with its modules, a
// picture is opened through the scripted file dialog, and the menu items,
// buttons and mouse are used as a user would.
#include <QTemporaryDir>
#include <QtTest>

#include "../../shell/ui/Essai.h"
#include "image/ui/frmVImage.h"
#include "preprocessing/ui/frmEffacer.h"
#include "preprocessing/ui/frmHisto.h"

static const bool environnement = essai::PrepareEnvironnement("objets_fenetres");

namespace {

// The whole application, in English or French, with a decimal point.
struct BancObjets : essai::Programme {
    explicit BancObjets(bool anglais = true) : Programme(anglais ? 1033 : 1036) {}
    frmHisto* histo() { return qobject_cast<frmHisto*>(app->fenetreChargee("frmHisto")); }
    frmEffacer* effacer() { return qobject_cast<frmEffacer*>(app->fenetreChargee("frmEffacer")); }
    // Lamps lit as counts that exist would leave them.
    void allumeVert() {
        for (std::size_t i = 0; i < 4; ++i) f().Feu[i]->allume(i == 3);
        f().CmdC2->setEnabled(true);
    }
    bool comptesEffaces() { return f().Feu[0]->estAllume() && !f().Feu[3]->estAllume() && !f().CmdC2->isEnabled(); }
    bool affichageEgal() {
        const ImageStore& im = t().image;
        for (int y = 0; y < im.Hauteur; ++y)
            for (int x = 0; x < im.Largeur; ++x)
                if (!(im.ImageAffichee(x, y) == im.ImageTravail(x, y))) return false;
        return true;
    }
    int compte(PixelBGR c) {
        const ImageStore& im = t().image;
        int n = 0;
        for (int y = 0; y < im.Hauteur; ++y)
            for (int x = 0; x < im.Largeur; ++x) n += im.ImageTravail(x, y) == c;
        return n;
    }
};

// Left half grey 100; right half black above, white below: 200 x 100.
QImage Niveaux() {
    QImage q(200, 100, QImage::Format_RGB32);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) q.setPixel(x, y, x < 100 ? qRgb(100, 100, 100) : y < 50 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    return q;
}

// White with black squares of 2 x 2, 3 x 3 and 5 x 5 inside, a black bar
// touching the left edge, and a 3 x 3 white hole in a 9 x 9 black block.
QImage Objets() {
    QImage q(60, 40, QImage::Format_RGB32);
    q.fill(qRgb(255, 255, 255));
    auto carre = [&](int x0, int y0, int c, QRgb col) {
        for (int y = y0; y < y0 + c; ++y)
            for (int x = x0; x < x0 + c; ++x) q.setPixel(x, y, col);
    };
    carre(5, 5, 2, qRgb(0, 0, 0));
    carre(12, 5, 3, qRgb(0, 0, 0));
    carre(20, 5, 5, qRgb(0, 0, 0));
    for (int x = 0; x < 15; ++x) q.setPixel(x, 30, qRgb(0, 0, 0));
    carre(40, 20, 9, qRgb(0, 0, 0));
    carre(43, 23, 3, qRgb(255, 255, 255));
    return q;
}

void Clic(QWidget* w, Qt::MouseButton b, QPointF p) {
    QTest::mouseClick(w, b, Qt::NoModifier, p.toPoint());
}

}  // namespace

class TestObjetsFenetres : public QObject {
    Q_OBJECT
    QTemporaryDir dossier;
    QString niveaux, objets;

private slots:
    void initTestCase() {
        essai::EffaceReglages();
        niveaux = dossier.filePath("niveaux.bmp");
        objets = dossier.filePath("objets.bmp");
        QVERIFY(Niveaux().save(niveaux, "BMP"));
        QVERIFY(Objets().save(objets, "BMP"));
    }

    void histogrammeParLeMenu() {
        BancObjets b;
        b.ouvre(niveaux);
        QCOMPARE(b.t().image.Largeur, 200);
        b.allumeVert();
        b.f().mnuSeuilGris->trigger();
        frmHisto* h = b.histo();
        QVERIFY(h && h->isVisible());
        QVERIFY(b.comptesEffaces());
        QCOMPARE(h->windowTitle(), QString("Histogram"));
        QCOMPARE(h->Command1->text(), QString("[-Threshold-]"));
        const auto& histo = b.t().comptage.gris.HistoGris;
        QCOMPARE(histo[100], 10000);
        QCOMPARE(histo[0], 5000);
        QCOMPARE(histo[255], 5000);
        QCOMPARE(histo[256], 10000);
        QCOMPARE(h->Label3->text(), QString("113.8"));
        QCOMPARE(h->Label4->text(), QString("91.2"));
        QCOMPARE(h->LabelS1->text(), QString("0"));
        QCOMPARE(h->LabelS2->text(), QString("0"));

        // The full bar of level 100, half bars at 0 and 255, nothing at 50.
        const QImage& d = h->dessin();
        auto couleur = [&](double x, double y) { return QColor(d.pixel(h->pointFenetre(x, y).toPoint())); };
        QCOMPARE(couleur(115, 55), QColor(200, 200, 200));
        QCOMPARE(couleur(15, 130), QColor(200, 200, 200));
        QVERIFY(couleur(15, 115) != QColor(200, 200, 200));
        QVERIFY(couleur(65, 190) != QColor(200, 200, 200));
        QCOMPARE(couleur(143, 206), QColor(128, 128, 128));  // palette strip

        // Left button: lower bound; right button: upper bound; the fraction.
        Clic(h, Qt::LeftButton, h->pointFenetre(115.2, 120));
        QCOMPARE(h->LabelS1->text(), QString("100"));
        QCOMPARE(h->Label5->text(), QString("100"));
        QCOMPARE(h->Label10->text(), QString("10000"));
        QCOMPARE(h->Label8->text(), QString("75.0%"));
        QCOMPARE(h->Line1->debut().x(), qRound(h->pointFenetre(115, 200).x()));
        Clic(h, Qt::RightButton, h->pointFenetre(284, 120));
        QCOMPARE(h->LabelS2->text(), QString("255"));
        QCOMPARE(h->Label8->text(), QString("75.0%"));
        // Upper bound below the lower one: the fraction still runs between them.
        Clic(h, Qt::RightButton, h->pointFenetre(60, 120));
        QCOMPARE(h->LabelS2->text(), QString("45"));
        QCOMPARE(h->Label8->text(), QString("50.0%"));
        // The middle button moves no bound.
        Clic(h, Qt::MiddleButton, h->pointFenetre(3, 120));
        QCOMPARE(h->Label5->text(), QString("0"));
        QCOMPARE(h->Label10->text(), QString("5000"));
        QCOMPARE(h->LabelS1->text(), QString("100"));
        QCOMPARE(h->LabelS2->text(), QString("45"));
        QCOMPARE(h->Label8->text(), QString("50.0%"));

        // "[-Threshold-]" with 90..110: the grey half black, the rest white;
        // bounds back to 0, histogram of the new picture, counts left alone.
        b.t().gradient.HistoAngles.fill(7);
        Clic(h, Qt::LeftButton, h->pointFenetre(105, 120));
        Clic(h, Qt::RightButton, h->pointFenetre(125, 120));
        b.allumeVert();
        h->Command1->click();
        QCOMPARE(b.compte(PixelBGR{0, 0, 0}), 10000);
        QCOMPARE(b.compte(PixelBGR{255, 255, 255}), 10000);
        QCOMPARE(histo[0], 10000);
        QCOMPARE(h->LabelS1->text(), QString("0"));
        QCOMPARE(h->LabelS2->text(), QString("0"));
        QVERIFY(b.affichageEgal());
        QCOMPARE(b.t().gradient.HistoAngles[3], 0);
        QCOMPARE(b.t().gradient.HistoAngles[256], 0);
        QVERIFY(!b.comptesEffaces());

        // False colours: the display only.
        b.t().gradient.HistoAngles.fill(7);
        h->Check3->click();
        QCOMPARE(b.t().gradient.HistoAngles[3], 0);
        const ImageStore& im = b.t().image;
        QCOMPARE(im.ImageAffichee(0, 0), (PixelBGR{0, 0, 0}));
        QVERIFY(!(im.ImageAffichee(150, 80) == im.ImageTravail(150, 80)));
        QCOMPARE(b.t().palettes.PaletteLUT[32][0], std::int16_t(255));

        // Closed, then opened again: in the interface's language, bounds at 0.
        h->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!b.histo());
        b.f().mnuSeuilGris->trigger();
        QVERIFY(b.histo() && b.histo()->isVisible());
        QCOMPARE(b.histo()->windowTitle(), QString("Histogram"));
        QCOMPARE(b.histo()->Command1->text(), QString("[-Threshold-]"));
        QCOMPARE(b.histo()->LabelS1->text(), QString("0"));
    }

    void histogrammeSansImage() {
        BancObjets b(false);
        b.allumeVert();
        b.f().mnuSeuilGris->trigger();
        frmHisto* h = b.histo();
        QVERIFY(h && h->isVisible());
        QVERIFY(b.comptesEffaces());
        QCOMPARE(h->windowTitle(), QString("Histogramme"));
        QCOMPARE(h->LabelS1->text(), QString());
        // Mouse and buttons before any histogram: nothing fails.
        Clic(h, Qt::LeftButton, h->pointFenetre(40, 120));
        QCOMPARE(h->LabelS1->text(), QString("25"));
        QCOMPARE(h->Label8->text(), QString());
        h->Command2->click();
        h->Command4->click();
        QCOMPARE(b.t().image.Largeur, 0);
    }

    void petitsObjetsParLeMenu() {
        BancObjets b;
        b.ouvre(objets);
        b.allumeVert();
        b.f().mnuTrous->trigger();
        frmEffacer* e = b.effacer();
        QVERIFY(e && e->isVisible());
        QVERIFY(b.comptesEffaces());
        QCOMPARE(e->windowTitle(), QString("Delete hole and object"));
        QCOMPARE(e->lblTaille->text(), QString("surface area to delete"));
        QCOMPARE(e->txt->text(), QString("16"));
        QVERIFY(e->Option1[2]->isChecked());

        // A text that is no number: refused, the picture untouched.
        const int noirs = b.compte(PixelBGR{0, 0, 0});
        QCOMPARE(noirs, 4 + 9 + 25 + 15 + 72);
        e->txt->setText("abc");
        e->cmdEffacer->click();
        QCOMPARE(b.dialogues.dernierMessage(), QString("The surface area to delete must be a number of pixels."));
        QVERIFY(e->isVisible());
        QCOMPARE(b.compte(PixelBGR{0, 0, 0}), noirs);

        // Objects of at most 9 pixels: the 2 x 2 and 3 x 3 squares go.
        e->txt->setText("9");
        e->Option1[1]->click();
        e->cmdEffacer->click();
        QVERIFY(!e->isVisible());
        QCOMPARE(b.compte(PixelBGR{0, 0, 0}), 25 + 14 + 72);  // the bar lost its frame pixel
        QVERIFY(b.affichageEgal());

        // Opened again: the typed area and the choice stay; holes of 9 filled.
        b.f().mnuTrous->trigger();
        QCOMPARE(e->txt->text(), QString("9"));
        QVERIFY(e->Option1[1]->isChecked());
        e->Option1[0]->click();
        e->cmdEffacer->click();
        QCOMPARE(b.compte(PixelBGR{0, 0, 0}), 25 + 14 + 81);
    }

    void objetsCoupesParLeMenu() {
        BancObjets b;
        b.ouvre(objets);
        b.allumeVert();
        b.f().mnuObjetsCoupés->trigger();
        QVERIFY(b.comptesEffaces());
        QCOMPARE(b.compte(PixelBGR{0, 0, 0}), 4 + 9 + 25 + 72);
        QCOMPARE(b.t().image.ImageTravail(3, 30), (PixelBGR{255, 255, 255}));
        QVERIFY(b.affichageEgal());
    }
};

QTEST_MAIN(TestObjetsFenetres)
#include "objets_fenetres.moc"
