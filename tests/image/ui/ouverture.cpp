// Opening and saving pictures through the commands, with scripted dialogs.
#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>
#include <deque>

#include "image/Tiff.h"
#include "image/ui/OuvertureImage.h"
#include "image/ui/TransfertBitmap.h"
#include "image/ui/frmFormat.h"
#include "image/ui/frmImage.h"
#include "image/ui/frmVImage.h"
#include "platform/Dialogues.h"

namespace {

class DialoguesTest : public Dialogues {
public:
    std::deque<QString> fichiers;
    QStringList messages;
    ReponseMessage message(const QString& texte, IconeMessage, BoutonsMessage, const QString&) override {
        messages << texte;
        return ReponseMessage::OK;
    }
    bool saisie(const QString&, const QString&, const QString&, QString&) override { return false; }
    QString ouvrirFichier(const QString&, const QString&, const QString&) override { return suivant(); }
    QString enregistrerFichier(const QString&, const QString&, const QString&) override { return suivant(); }
    bool choisirCouleur(int&) override { return false; }

private:
    QString suivant() {
        if (fichiers.empty()) return {};
        QString f = fichiers.front();
        fichiers.pop_front();
        return f;
    }
};

QImage Damier(int l, int h) {
    QImage q(l, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < l; ++x) q.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 2 ? 200 : 10));
    return q;
}

}  // namespace

class TestOuverture : public QObject {
    Q_OBJECT
    QTemporaryDir dossier;
    QString chemin(const QString& n) { return dossier.filePath(n); }

private slots:
    void ouvreUnBmpEtEffaceLeTravailPrecedent() {
        Travail t;
        DialoguesTest d;
        frmVImage vue(t);
        frmImage fi;
        frmFormat ff;
        QVERIFY(Damier(40, 30).save(chemin("a.bmp"), "BMP"));
        QStringList appels;
        ContexteImage ctx{t, d};
        ctx.vue = &vue;
        ctx.fenetreImage = &fi;
        ctx.format = &ff;
        ctx.rappels.allumeSeul = [&](int n) { appels << QString("lampe %1").arg(n); };
        ctx.rappels.effaceComptes = [&] { appels << "comptes"; };
        ctx.rappels.libellesImage = [&](const QString&, const QString& titre, int l, int h) {
            appels << QString("%1 %2x%3").arg(titre).arg(l).arg(h);
        };
        ctx.rappels.finOuverture = [&] { appels << "fin"; };
        t.gradient.GradientCalcule = -1;
        d.fichiers = {chemin("a.bmp")};
        OuvreImage(ctx);
        QVERIFY2(d.messages.isEmpty(), qPrintable(d.messages.join("|")));
        QCOMPARE(t.image.Largeur, 40);
        QCOMPARE(t.image.Hauteur, 30);
        QCOMPARE(t.image.LargeurAlignee, 64);
        QCOMPARE(t.image.ExtensionImage, std::string("bmp"));
        QCOMPARE(t.image.ImageAffichee(5, 7), (PixelBGR{10, 7, 5}));
        QCOMPARE(t.image.ImageAffichee(5, 8), (PixelBGR{200, 8, 5}));
        QVERIFY(t.image.ImageTravail == t.image.ImageAffichee);
        QCOMPARE(t.gradient.GradientCalcule, std::int16_t{0});
        QCOMPARE(appels, (QStringList{"a.bmp 40x30", "comptes", "lampe 1", "fin"}));
        QVERIFY(vue.isVisible());
        QCOMPARE(vue.windowTitle(), QString("a.bmp"));
        QCOMPARE(t.vue.VueAffichee, std::int16_t{-1});
        QVERIFY(!vue.Picture2->image.isNull());
        QCOMPARE(vue.Picture2->image.pixel(0, 0), qRgb(0, 0, 10));

        // Cancelled dialog: red lamp, the picture stays.
        appels.clear();
        OuvreImage(ctx);
        QCOMPARE(appels, (QStringList{"lampe 0", "fin"}));
        QCOMPARE(t.image.Largeur, 40);

        // A refused TIFF and an unreadable picture: nothing changes, not even the callbacks.
        const ImageStore avant = t.image;
        {
            QFile f(chemin("b.tif"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            const char octets[] = {'I', 'I', 42, 0, 8, 0, 0, 0, 1, 0, 0, 1, 3, 0, 1, 0, 0, 0, 100, 0, 0, 0};
            f.write(octets, sizeof octets);
        }
        {
            QFile f(chemin("c.jpg"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("not a picture");
        }
        t.gradient.GradientCalcule = -1;
        for (const QString& n : {chemin("b.tif"), chemin("c.jpg")}) {
            appels.clear();
            d.messages.clear();
            d.fichiers = {n};
            OuvreImage(ctx);
            QVERIFY(appels.isEmpty());
            QCOMPARE(d.messages.size(), 1);
            QCOMPARE(t.image.Largeur, 40);
            QVERIFY(t.image.ImageAffichee == avant.ImageAffichee);
            QCOMPARE(t.gradient.GradientCalcule, std::int16_t{-1});
        }
        QVERIFY(d.messages[0].startsWith("Impossible de charger l'image .BMP - code "));
        QVERIFY(ff.RTB->toPlainText().contains("ImageWidth=100"));
    }

    void enregistreTiffEtBmpPuisRelit() {
        Travail t;
        DialoguesTest d;
        ContexteImage ctx{t, d, true};
        QVERIFY(Damier(5, 3).save(chemin("s.bmp"), "BMP"));
        d.fichiers = {chemin("s.bmp")};
        OuvreImage(ctx);
        QCOMPARE(t.image.Largeur, 5);
        t.image.ImageAffichee(0, 0) = PixelBGR{1, 2, 3};  // a drawing on the display image is saved too
        d.fichiers = {chemin("sortie.TIF"), chemin("sortie.png")};
        EnregistreImageRVB(ctx);
        QCOMPARE(d.messages, QStringList{"Tiff"});
        QCOMPARE(t.image.ExtensionImage, std::string("TIF"));
        EnregistreImageRVB(ctx);
        QCOMPARE(t.image.ExtensionImage, std::string("png"));
        QCOMPARE(QImageReader(chemin("sortie.png")).format(), QByteArray("bmp"));
        EnregistreImageRVB(ctx);  // cancelled
        QCOMPARE(t.image.ExtensionImage, std::string());

        const ImageBGR affichee = t.image.ImageAffichee;
        for (const QString& n : {chemin("sortie.TIF"), chemin("sortie.png")}) {
            Travail t2;
            ContexteImage c2{t2, d, true};
            d.fichiers = {n};
            OuvreImage(c2);
            QCOMPARE(t2.image.Largeur, 5);
            QVERIFY(t2.image.ImageAffichee == affichee);
        }
        // Palette save: only a .tif name is written; the label callback follows.
        QString label;
        ctx.rappels.nomFichierEnregistre = [&](const QString& n) { label = n; };
        d.fichiers = {chemin("p.bmp"), chemin("p.tif")};
        EnregistreImagePalette(ctx, SourcePalette{});
        QVERIFY(!QFile::exists(chemin("p.bmp")));
        EnregistreImagePalette(ctx, SourcePalette{});
        QCOMPARE(QFileInfo(chemin("p.tif")).size(), qint64(1706 + 15));
        QCOMPARE(label, chemin("p.tif"));
    }

    void transfertDUneImageIndexee() {
        QImage q(3, 2, QImage::Format_Indexed8);
        q.setColorTable({qRgb(10, 20, 30), qRgb(200, 100, 50)});
        q.fill(0);
        q.setPixel(2, 1, 1);
        ImageBGR img(32, 2);
        QVERIFY(GetDIBPixels24Bit(q, img, 3, 2));
        QCOMPARE(img(0, 0), (PixelBGR{30, 20, 10}));
        QCOMPARE(img(2, 1), (PixelBGR{50, 100, 200}));
        const QImage r = SetDIBPixels24Bit(img, 3, 2);
        QCOMPARE(r.pixel(2, 1), qRgb(200, 100, 50));
        ErreurTransfert e;
        QVERIFY(!GetDIBPixels24Bit(QImage(), img, 3, 2, &e));
        QCOMPARE(e.numero, -2147220499LL);
    }

    void zoomEtBarresDeDefilement() {
        Travail t;
        DialoguesTest d;
        frmVImage vue(t);
        ContexteImage ctx{t, d};
        ctx.vue = &vue;
        QVERIFY(Damier(1200, 900).save(chemin("g.bmp"), "BMP"));
        d.fichiers = {chemin("g.bmp")};
        OuvreImage(ctx);
        QCOMPARE(t.image.Largeur, 1200);
        vue.resize(300, 200);
        vue.AjusteVue();
        QVERIFY(vue.HScroll1->isVisibleTo(&vue));
        QVERIFY(vue.VScroll1->isVisibleTo(&vue));
        QVERIFY(vue.CmdRien->isVisibleTo(&vue));
        QCOMPARE(vue.HScroll1->maximum(), 1200 - t.vue.VueLargeur);
        vue.HScroll1->setValue(100);
        QCOMPARE(t.vue.VueX0, 100);
        QCOMPARE(vue.Picture2->image.pixel(0, 0), qRgb(100, 0, 10));
        vue.ChangeZoom(0);  // "/4": 300 x 225 fits in a large enough window
        QCOMPARE(t.vue.Zoom, 0.25f);
        QVERIFY(!vue.patienter->isVisible());
        vue.resize(400, 300);
        vue.AjusteVue();
        QVERIFY(!vue.HScroll1->isVisibleTo(&vue));
        QVERIFY(!vue.VScroll1->isVisibleTo(&vue));
        QCOMPARE(vue.Picture2->width(), 300);
        QCOMPARE(vue.Picture2->height(), 225);
        QCOMPARE(vue.Picture2->image.pixel(1, 1), qRgb(4, 4, 10));
        QCOMPARE(vue.Picture2->pos(), QPoint(50, 38));  // centred (37.5 to the even 38)
    }
};

QTEST_MAIN(TestOuverture)
#include "ouverture.moc"
