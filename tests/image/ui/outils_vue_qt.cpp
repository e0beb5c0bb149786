#include <QImage>
#include <QtTest>

#include "image/outils_aide.h"
#include "image/ui/OutilsVueQt.h"
#include "shell/ui/MaisonEssai.h"

static const bool environnement = essai::PrepareEnvironnement("outils_vue_qt");

namespace {
// Answers boxes from a script and records what was shown.
class DialoguesScript : public Dialogues {
public:
    QList<ReponseMessage> reponses;
    QString texteSaisi;
    bool saisieOk = true;
    QStringList vus;
    ReponseMessage message(const QString& t, IconeMessage, BoutonsMessage, const QString& titre) override {
        vus << titre + "|" + t;
        return reponses.isEmpty() ? ReponseMessage::Annuler : reponses.takeFirst();
    }
    bool saisie(const QString& invite, const QString&, const QString&, QString& r) override {
        vus << invite;
        r = texteSaisi;
        return saisieOk;
    }
    QString ouvrirFichier(const QString&, const QString&, const QString&) override { return {}; }
    QString enregistrerFichier(const QString&, const QString&, const QString&) override { return {}; }
    bool choisirCouleur(int&) override { return false; }
};
}  // namespace

class OutilsVueQtTest : public QObject {
    Q_OBJECT
private slots:
    void scaleBarThroughTheDialogInterface() {
        DialoguesScript d;
        d.reponses = {ReponseMessage::OK, ReponseMessage::Oui, ReponseMessage::Oui};
        d.texteSaisi = "2";
        EtatOutils e;
        e.RectangleSelection = {0, 0, 100, 0};
        ResultatBarre r = FinBarreEchelle(e, 1000, "cm", true, '.', ',', DialoguesBarreQt(d));
        QCOMPARE(QString::fromStdString(r.TextColonnes), QString("20"));
        QCOMPARE(r.cmbYo, 0);
        QCOMPARE(d.vus.size(), 4);
        QCOMPARE(d.vus[0], QString("Image scaling|Conversion of 100 pixels in cm ?"));
    }
    void pixelBoxesAndScaleBar() {
        QImage img(40, 40, QImage::Format_RGB32);
        img.fill(Qt::white);
        {
            QPainter p(&img);
            Vue v;
            v.Zoom = 4.0f;
            DessinePixelVue(p, BoiteVuePixel(2, 3, v), QColor(255, 0, 0));
        }
        QCOMPARE(img.pixelColor(8, 12), QColor(255, 0, 0));
        QCOMPARE(img.pixelColor(11, 15), QColor(255, 0, 0));
        QCOMPARE(img.pixelColor(12, 15), QColor(Qt::white));
        QCOMPARE(CouleurRGBQt(CouleurQt(CouleurRGB(1, 2, 3))), CouleurRGB(1, 2, 3));
    }
    // The drawn magnifier shows the neighbourhood as it lies in the picture:
    // right of its centre what lies right of the pointer, above it what lies
    // above. A picture wider than high, each pixel a colour of its own, the
    // pointer near its top right corner (grey cells above and to the right).
    // The cells under the "x y" label (below right of the centre) are not read.
    void magnifierKeepsLeftRightAndUpDown() {
        ImageStore im = ImageBlanche(9, 4);
        auto propre = [](int x, int y) { return QColor(30 * x, 60 * y, 7); };
        for (int y = 0; y < im.Hauteur; ++y)
            for (int x = 0; x < im.Largeur; ++x) {
                const QColor q = propre(x, y);
                im.ImageAffichee(x, y) = PixelBGR{static_cast<std::uint8_t>(q.blue()), static_cast<std::uint8_t>(q.green()),
                                                  static_cast<std::uint8_t>(q.red())};
            }
        const int x = 7, y = 1, c = 2, k = 12;
        QImage loupe((2 * c + 1) * k, (2 * c + 1) * k, QImage::Format_RGB32);
        loupe.fill(Qt::black);
        {
            QPainter p(&loupe);
            DessineLoupe(p, loupe.width(), im, x, y, c);
        }
        QStringList fautes;
        for (int dy = -c; dy <= c; ++dy)
            for (int dx = -c; dx <= c; ++dx) {
                if (dx > 0 && dy > 0) continue;
                const int px = x + dx, py = y + dy;
                const QColor voulue = px < im.Largeur && py >= 0 ? propre(px, py) : QColor(128, 128, 128);
                const QColor vue = loupe.pixelColor((c + dx) * k + k / 2, (c + dy) * k + k / 2);
                if (vue != voulue)
                    fautes << QString("%1 right, %2 down of the centre: %3, pixel (%4, %5) is %6")
                                  .arg(dx).arg(dy).arg(vue.name(), QString::number(px), QString::number(py), voulue.name());
            }
        QVERIFY2(fautes.isEmpty(), qPrintable(fautes.join("; ")));
    }
};

QTEST_MAIN(OutilsVueQtTest)
#include "outils_vue_qt.moc"
