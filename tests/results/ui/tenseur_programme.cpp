// The "Tenseur" button and the tensor window in the application, and the
// buttons of the Fourier window that draw roses over the picture.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <cmath>

#include "commun/Images.h"
#include "platform/Plateforme.h"
#include "results/ui/CompteDirect.h"
#include "results/ui/InstalleResultats.h"
#include "results/ui/InstalleTenseur.h"
#include "results/ui/frmFourier.h"
#include "results/ui/frmInterceptsOPFi.h"
#include "shell/ui/Essai.h"

static const bool environnement = essai::PrepareEnvironnement("tenseur_programme");

void InstalleTenseur(Application& app);

namespace {

const double Pi = 4.0 * std::atan(1.0);

int Pixels(const QImage& im, QRgb c) {
    int n = 0;
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x) n += im.pixel(x, y) == c;
    return n;
}

int PixelsAffiches(const ImageStore& im, int r, int g, int b) {
    int n = 0;
    for (int y = 0; y < im.Hauteur; ++y)
        for (int x = 0; x < im.Largeur; ++x) {
            const PixelBGR& p = im.ImageAffichee(x, y);
            n += p.Rouge == r && p.Vert == g && p.Bleu == b;
        }
    return n;
}

}  // namespace

class ProgrammeTenseur : public QObject {
    Q_OBJECT
    std::unique_ptr<essai::Banc> banc;
    Application& app() { return *banc->app; }
    QList<int> cartes, metafichiers;
    int pagesBlanches = 0;

private slots:
    void init() {
        essai::EffaceReglages();
        banc = std::make_unique<essai::Banc>();  // French, decimal comma
        InstalleResultats(app());
        InstalleTenseur(app());
        cartes.clear();
        metafichiers.clear();
        pagesBlanches = 0;
        ServicesResultats& s = ServicesDesResultats(app());
        s.AfficheCarteIntercepts = [this](int m) { cartes << m; };
        s.EnregistreFigureWmf = [this](int n) { metafichiers << n; };
        s.PageBlanche = [this] {
            ++pagesBlanches;
            ImageStore& im = app().travail.image;
            for (int y = 0; y < im.Hauteur; ++y)
                for (int x = 0; x < im.Largeur; ++x) im.ImageAffichee(x, y) = PixelBGR{255, 255, 255};
        };
        app().Demarrage();
    }
    void cleanup() { banc.reset(); }

    void boutonTenseur() {
        Travail& t = app().travail;
        // Before any count the button does nothing.
        banc->spo().CmdInertie->setEnabled(true);
        QTest::mouseClick(banc->spo().CmdInertie, Qt::LeftButton);
        QVERIFY(!app().fenetreChargee("frmInterceptsOPFi") || !app().fenetreChargee("frmInterceptsOPFi")->isVisible());

        ChampEllipses(t, 24, 12, 30, 62, 5);
        Compte(t);
        banc->spo().txtXo->setText("12.5");  // the other separator
        banc->spo().lblFichierSPO->setText("essai.itc");
        QTest::mouseClick(banc->spo().CmdInertie, Qt::LeftButton);
        frmInterceptsOPFi* w = FenetreTenseur(app());
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->windowTitle(), QString::fromUtf8("Moment d'inertie des traversées"));
        QCOMPARE(banc->spo().txtXo->text(), QString("12,5"));
        // The figure: the selection's ellipse in green, kept as list 2.
        QVERIFY(Pixels(w->Image(), qRgb(0, 190, 0)) > 50);
        QVERIFY(!t.dessins.Listes[ListeTenseur].Vide());
        QVERIFY(w->Text1->toPlainText().startsWith("essai.itc\t\tinertie\t12,5\t"));
        // One export row: the selection, its direction near 30.
        QVERIFY(std::fabs(t.tenseur.EllipsesTenseur(1, 1) - 30) < 2);
        QCOMPARE(t.tenseur.EllipsesTenseur(1, 4), static_cast<double>(t.comptes.SurfacePhases(SlotSelection)));
        QVERIFY(t.tenseur.EllipsesTenseur(1, 2) > t.tenseur.EllipsesTenseur(1, 3));

        // Read-out: empty until the mouse moves; right of the centre is
        // direction 90, a counted one, its length with the decimal comma.
        QCOMPARE(w->lblXo1->text(), QString());
        QCOMPARE(w->lblYo1->text(), QString());
        const double xo = w->lblXo0->text().toDouble(), yo = w->lblYo0->text().toDouble();
        w->Lecture(xo + 100, yo);
        QCOMPARE(w->lblYo1->text(), QString::fromUtf8("90°"));
        QVERIFY2(QRegularExpression("^[0-9]+,[0-9]{3} cm$").match(w->lblXo1->text()).hasMatch(),
                 qPrintable(w->lblXo1->text()));
        w->Lecture(xo + 100 * std::cos(92 * Pi / 180), yo + 100 * std::sin(92 * Pi / 180));
        QCOMPARE(w->lblYo1->text(), QString::fromUtf8("2°"));
        QCOMPARE(w->lblXo1->text(), QString());

        // The hidden group: a right click shows it; copying the text hides it again.
        QVERIFY(!w->GroupeCacheVisible());
        QTest::mouseClick(w, Qt::RightButton, Qt::NoModifier, QPoint(20, 200));
        QVERIFY(w->GroupeCacheVisible());
        w->Command1->click();
        QVERIFY(!w->GroupeCacheVisible());
        // The text as written: every line ended by CR LF, as the box shows it with LF.
        const QString copie = TextePressePapiers();
        QVERIFY(copie.endsWith(QStringLiteral("\r\n")));
        QCOMPARE(copie.count(QLatin1Char('\n')), copie.count(QStringLiteral("\r\n")));
        QCOMPARE(QString(copie).replace(QStringLiteral("\r\n"), QStringLiteral("\n")), w->Text1->toPlainText());

        // Metafile: No leaves everything; Yes draws again and saves list 2.
        banc->dialogues.reponses = {ReponseMessage::Non};
        w->Command7->click();
        QCOMPARE(banc->dialogues.dernierMessage(), QString("enregistrer?"));
        QVERIFY(metafichiers.isEmpty());
        banc->dialogues.reponses = {ReponseMessage::Oui};
        w->Command7->click();
        QCOMPARE(metafichiers, QList<int>{ListeTenseur});

        // Map buttons.
        for (QPushButton* b : {w->Command4, w->Command5, w->Command6, w->Command8, w->Command9}) b->click();
        QCOMPARE(cartes, (QList<int>{0, 1, -1, 2, 3}));

        // ">>Ellipsoid": the export window with the tensor mean.
        QList<int> exports;
        ServicesDesResultats(app()).OuvreExportEllipsoid = [&exports](int m) { exports << m; };
        w->Command3->click();
        QCOMPARE(exports, QList<int>{0});

        // Language switch.
        banc->spo().mnuEnglish->trigger();
        QCOMPARE(w->windowTitle(), QString("Traverses inertia tensor"));
        QCOMPARE(w->Command1->text(), QString("Copy data"));
    }

    void selectionVide() {
        Travail& t = app().travail;
        ChampEllipses(t, 24, 12, 90, 62, 5);
        Compte(t);
        banc->spo().CmdInertie->setEnabled(true);  // as the count's wiring does
        QTest::mouseClick(banc->spo().CmdInertie, Qt::LeftButton);
        const int avant = static_cast<int>(t.dessins.Listes[ListeTenseur].NbRecords());
        QVERIFY(avant > 0);
        FenetreTenseur(app())->hide();
        t.phases.CocheLigne(0, 0);  // the user unchecks phase A after the count
        QTest::mouseClick(banc->spo().CmdInertie, Qt::LeftButton);
        QCOMPARE(banc->dialogues.dernierMessage(), QString("la phase (aucune) est vide : recalculez les intercepts"));
        QCOMPARE(banc->dialogues.messages.back().icone, IconeMessage::Erreur);
        QVERIFY(!FenetreTenseur(app())->isVisible());
        QCOMPARE(t.tenseur.EllipsesTenseur(1, 4), 0.0);
        QCOMPARE(static_cast<int>(t.dessins.Listes[ListeTenseur].NbRecords()), avant);
        // The metafile button does not save a figure it could not draw.
        banc->dialogues.reponses = {ReponseMessage::Oui};
        FenetreTenseur(app())->Command7->click();
        QVERIFY(metafichiers.isEmpty());
    }

    void rosesSurImage() {
        Travail& t = app().travail;
        ChampEllipses(t, 24, 12, 30, 62, 5);
        Compte(t);
        banc->spo().CmdC2->setEnabled(true);
        QTest::mouseClick(banc->spo().CmdC2, Qt::LeftButton);
        frmFourier* f = FenetreFourier(app());
        QVERIFY(f && f->isVisible());
        // Over the intercept map: the map first, then one rose on the image.
        banc->spo().chkGradImage->setChecked(true);
        f->Command11->click();
        QCOMPARE(cartes, QList<int>{0});
        QVERIFY(!banc->spo().chkGradImage->isChecked());
        QVERIFY(PixelsAffiches(t.image, 150, 200, 255) > 50);
        QVERIFY(!t.dessins.Listes[ListeSurImage].Vide());
        QCOMPARE(t.dessins.TailleFigures[ListeSurImage][0], static_cast<float>(t.image.Largeur));

        // Over the restored image: the drawing is gone before the map and the new roses.
        f->Option1[3]->setChecked(true);
        f->Command10->click();
        QCOMPARE(cartes.back(), 2);
        QVERIFY(PixelsAffiches(t.image, 150, 200, 255) > 50);

        // On a white page, then the metafile question.
        banc->dialogues.reponses = {ReponseMessage::Oui};
        f->Command9->click();
        QCOMPARE(pagesBlanches, 1);
        QCOMPARE(metafichiers, QList<int>{ListeSurImage});
        QVERIFY(PixelsAffiches(t.image, 0, 0, 0) == 0);  // the picture's objects are under the white page
        QVERIFY(PixelsAffiches(t.image, 150, 200, 255) > 50);
    }
};

QTEST_MAIN(ProgrammeTenseur)
#include "tenseur_programme.moc"
