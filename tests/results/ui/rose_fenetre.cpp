#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QClipboard>
#include <QMouseEvent>
#include <QPushButton>
#include <QtTest>
#include <cmath>

#include "platform/Dialogues.h"
#include "platform/Plateforme.h"
#include "results/ListeDessin.h"
#include "results/Rose.h"
#include "results/ui/frmInterceptsOPF.h"

namespace {

class DialoguesScript : public Dialogues {
public:
    QStringList textes;
    ReponseMessage reponse = ReponseMessage::Oui;
    ReponseMessage message(const QString& t, IconeMessage, BoutonsMessage, const QString&) override {
        textes << t;
        return reponse;
    }
    bool saisie(const QString&, const QString&, const QString&, QString&) override { return false; }
    QString ouvrirFichier(const QString&, const QString&, const QString&) override { return {}; }
    QString enregistrerFichier(const QString&, const QString&, const QString&) override { return {}; }
    bool choisirCouleur(int&) override { return false; }
};

EntreesRose Synthese() {
    const double pi = 4 * std::atan(1.0);
    EntreesRose e;
    e.PasAngulaire = 10;
    e.NbDirections = 18;
    e.OrdreFourier = 2;
    e.SurfacePhases[8] = 1000;
    e.SurfaceAnalysee = 5000;
    e.AmplitudesFourier(8, 0) = 10;
    e.AmplitudesFourier(8, 1) = 4;
    e.AnglesFourier(8, 1) = 0;
    for (int a = 0; a < 180; a += 10) e.ComptesSelection[static_cast<std::size_t>(a)] = 10 + 4 * std::cos(2 * a * pi / 180);
    return e;
}

// The scripted dialogs in force for one test.
struct DialoguesEnPlace {
    explicit DialoguesEnPlace(Dialogues* d) { definirDialogues(d); }
    ~DialoguesEnPlace() { definirDialogues(nullptr); }
};

}  // namespace

class TestFenetreRose : public QObject {
    Q_OBJECT
private slots:
    void dessineEtEcritLesTextes() {
        frmInterceptsOPF f;
        ListesDessin l;
        DialoguesScript d;
        DialoguesEnPlace place(&d);
        OptionsRose o;
        o.Unite = "cm";
        f.CheckRosesAscii->setChecked(true);
        auto r = AfficheRose(f, l, Synthese(), o, RoseIntercepts, {});
        QVERIFY(r.Dessinee);
        QVERIFY(f.isVisible());
        QCOMPARE(f.windowTitle(), QStringLiteral("Rose des intercepts"));
        QVERIFY(f.texte1().startsWith(QStringLiteral("Fichier\tTitre\t cm\tphase")));
        QVERIFY(f.texte2().startsWith(QStringLiteral("Rose des intercepts")));
        QVERIFY(!l.Listes[ListeRose].Vide());
        // Something blue was drawn.
        int bleus = 0;
        const QImage& im = f.Image();
        for (int y = 0; y < im.height(); ++y)
            for (int x = 0; x < im.width(); ++x) bleus += im.pixel(x, y) == qRgb(0, 0, 255);
        QVERIFY(bleus > 100);
        QVERIFY(d.textes.isEmpty());
    }

    // The check box of the ASCII table covers nothing the figure draws: not
    // the scale bar across the window, nor the label of a shorter bar at the
    // middle of the bottom, nor the rose of a window made short, at the
    // design size and on a larger window.
    void caseAsciiHorsDeLaFigure() {
        DialoguesScript d;
        DialoguesEnPlace place(&d);
        const QSizeF tailles[] = {{1.0, 1.0}, {1.6, 1.6}, {0.85, 0.45}};
        for (const char* longueur : {"1", "0.08", "0.05"}) {
            for (QSizeF agrandi : tailles) {
                frmInterceptsOPF f;
                f.resize(qRound(f.width() * agrandi.width()), qRound(f.height() * agrandi.height()));
                ListesDessin l;
                OptionsRose o;
                o.Unite = "cm";
                o.TexteEchelle = longueur;
                EntreesRose e = Synthese();
                e.LongueurPixel = 0.01;
                QVERIFY(AfficheRose(f, l, e, o, RoseIntercepts, {}).Dessinee);
                const QImage& im = f.Image();
                const QRect c = f.CheckRosesAscii->geometry();
                QVERIFY(f.CheckRosesAscii->isVisible() && f.rect().contains(c));
                int encre = 0;
                for (int y = c.top(); y <= c.bottom(); ++y)
                    for (int x = c.left(); x <= c.right(); ++x) encre += im.pixel(x, y) != qRgb(255, 255, 255);
                QVERIFY2(encre == 0, qPrintable(QString("bar of %1 cm, window x%2: %3 drawn pixels under the box")
                                                    .arg(longueur).arg(agrandi.width()).arg(encre)));
                // The bar itself was drawn, in the bottom band.
                int barre = 0;
                for (int x = 0; x < im.width(); ++x) barre += im.pixel(x, im.height() - 12) != qRgb(255, 255, 255);
                QVERIFY2(barre > 0, longueur);
            }
        }
    }

    void sansGenreNiVolet() {
        frmInterceptsOPF f;
        ListesDessin l;
        DialoguesScript d;
        DialoguesEnPlace place(&d);
        OptionsRose o;
        AfficheRose(f, l, Synthese(), o, -1, {});
        QCOMPARE(d.textes, QStringList{QStringLiteral("????")});
        QVERIFY(!f.isVisible());
        o.FourierVisible = false;
        AfficheRose(f, l, Synthese(), o, RoseIntercepts, {});
        QVERIFY(!f.isVisible());
        QVERIFY(l.Listes[ListeRose].Vide());
        // Both axis values 0.
        EntreesRose e = Synthese();
        e.AmplitudesFourier.clear();
        o.FourierVisible = true;
        AfficheRose(f, l, e, o, RoseBordures, {});
        QCOMPARE(d.textes.last(), QStringLiteral("a=b=0"));
    }

    void lectureSousLaSouris() {
        frmInterceptsOPF f;
        ListesDessin l;
        OptionsRose o;
        o.Unite = "cm";
        f.Dessine(l, Synthese(), o, RoseIntercepts, {});
        double xo = f.lblXo0->text().toDouble(), yo = f.lblYo0->text().toDouble();
        QMouseEvent ev(QEvent::MouseMove, QPointF(xo + 40, yo), QPointF(xo + 40, yo), Qt::NoButton, Qt::NoButton,
                       Qt::NoModifier);
        QApplication::sendEvent(&f, &ev);
        QCOMPARE(f.lblYo1->text(), QStringLiteral("90°"));
        QCOMPARE(f.lblXo1->text(), QStringLiteral("6.000 cm"));
        f.Lecture(xo, yo - 30);
        QCOMPARE(f.lblYo1->text(), QStringLiteral("0°"));
        QCOMPARE(f.lblXo1->text(), QStringLiteral("14.000 cm"));
    }

    void groupeCacheEtBoutons() {
        frmInterceptsOPF f;
        ListesDessin l;
        DialoguesScript d;
        DialoguesEnPlace place(&d);
        int cycles = 0, wmf = -9, carte = -9;
        f.cycleRecalcul = [&] { ++cycles; };
        f.enregistreFigureWmf = [&](int n) { wmf = n; };
        f.afficheCarteIntercepts = [&](int m) { carte = m; };
        f.comptesMax = [] { return 0.0; };
        f.show();
        QVERIFY(!f.GroupeCacheVisible());
        QTest::mouseClick(&f, Qt::RightButton, Qt::NoModifier, QPoint(20, 200));
        QVERIFY(f.GroupeCacheVisible());
        QVERIFY(f.Command10->isVisible());
        OptionsRose o;
        f.CheckRosesAscii->setChecked(true);
        const ResultatRose r = f.Dessine(l, Synthese(), o, RoseIntercepts, {});
        QVERIFY(r.TextesEcrits);
        f.Command1->click();
        QVERIFY(!f.GroupeCacheVisible());
        // Both copies give the texts as written, every line ended by CR LF
        // (the hidden boxes hold them with LF alone).
        const QString texte = TextePressePapiers();
        QCOMPARE(texte, QString::fromStdString(r.Text1));
        QCOMPARE(texte.count(QStringLiteral("\r\n")), 2);
        QCOMPARE(texte.count(QLatin1Char('\n')), 2);
        QCOMPARE(f.texte1(), texte);
        f.BasculeGroupeCache();
        f.Command10->click();
        const QString ascii = TextePressePapiers();
        QCOMPARE(ascii, QString::fromStdString(r.Text2));
        QCOMPARE(ascii.count(QStringLiteral("\r\n")), 361);
        QCOMPARE(ascii.count(QLatin1Char('\n')), 361);
        f.CheckRosesAscii->setChecked(false);

        f.BasculeGroupeCache();
        f.Command7->click();
        QCOMPARE(d.textes.last(), QStringLiteral("enregistrer?"));
        QCOMPARE(cycles, 1);
        QCOMPARE(wmf, 1);
        QVERIFY(!f.GroupeCacheVisible());
        d.reponse = ReponseMessage::Non;
        f.BasculeGroupeCache();
        f.Command7->click();
        QCOMPARE(cycles, 1);

        f.Command6->click();
        QCOMPARE(carte, -1);
        f.Command9->click();
        QCOMPARE(carte, 3);
        // No counts yet: the ASCII option changes nothing.
        f.CheckRosesAscii->click();
        QCOMPARE(cycles, 1);
        f.comptesMax = [] { return 5.0; };
        f.CheckRosesAscii->click();
        QCOMPARE(cycles, 2);

        f.LangueInterceptsOPF(true);
        QCOMPARE(f.Command1->text(), QStringLiteral("Copy data"));
        QCOMPARE(f.Command7->text(), QStringLiteral("Metafile"));
    }
};

QTEST_MAIN(TestFenetreRose)
#include "rose_fenetre.moc"
