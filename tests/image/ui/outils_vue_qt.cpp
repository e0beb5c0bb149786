#include <QImage>
#include <QtTest>

#include "image/ui/OutilsVueQt.h"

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
};

QTEST_MAIN(OutilsVueQtTest)
#include "outils_vue_qt.moc"
