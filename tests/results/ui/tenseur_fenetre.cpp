// The tensor window's own layout: its buttons, hidden group and read-outs at
// every size it is given, clear of one another and of what the figure draws.
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QtTest>
#include <cmath>
#include <memory>

#include "counting/TablesComptage.h"
#include "platform/Plateforme.h"
#include "results/ListeDessin.h"
#include "results/Tenseur.h"
#include "results/ui/ControlesFigure.h"
#include "results/ui/FenetreFigure.h"
#include "results/ui/SurfaceQt.h"
#include "shell/Progression.h"
#include "results/ui/frmInterceptsOPFi.h"
#include "shell/ui/MaisonEssai.h"

static const bool environnement = essai::PrepareEnvironnement("tenseur_fenetre");

namespace {

const double Pi = 4.0 * std::atan(1.0);

// One counted phase of grains elongated at 30 degrees, in cm, the X
// reference on: the legend is as long as the figure writes it.
struct Figure {
    std::unique_ptr<TablesComptage> comptes = std::make_unique<TablesComptage>();
    std::unique_ptr<ResultatsFourier> fenetres = std::make_unique<ResultatsFourier>();
    std::unique_ptr<ResultatsTenseur> tenseur = std::make_unique<ResultatsTenseur>();
    ListesDessin listes;
    EntreeFourier e;
    OptionsTenseur o;

    Figure() {
        e.PasAngulaire = 10;
        e.DernierePhase = 0;
        e.DernierePhaseComptee = 0;
        e.SlotCoche = {true};
        e.SlotActif = {true};
        e.Unite = "cm";
        e.LongueurPixel = 0.01;
        e.RepereXY = true;
        e.TexteXo = "12.5";
        e.SeparateurDecimal = ',';
        e.SeparateurEtranger = '.';
        e.Aleatoire = [] { return 0.5; };
        comptes->SurfacePhases(0) = 5000;
        for (int a = 0; a < 180; a += e.PasAngulaire) {
            const double d = (a - 30) * Pi / 180;
            comptes->ComptesIntercepts(0, a) = 2 * std::sqrt(9 * std::sin(d) * std::sin(d) + std::cos(d) * std::cos(d));
        }
    }
    // As the "Tenseur" command draws it: into the window's picture at its
    // size, then the window shows what it needs of the result.
    ResultatTenseur Dessine(frmInterceptsOPFi& f, const std::string& echelle = {}) {
        o.TexteEchelle = echelle;
        ResultatTenseur r;
        {
            SurfaceQt s(&f.ImagePourDessin());
            s.CouleurFond(0xFFFFFF);
            r = CalculeTenseurTraversees(s, listes, *comptes, e, 1, *fenetres, *tenseur, o);
        }
        f.Affiche(r, e.Unite, e.SeparateurDecimal);
        return r;
    }
    // As the command draws it: the window lays the figure out where its
    // controls leave room, and keeps the drawing for its next sizes.
    ResultatTenseur Trace(frmInterceptsOPFi& f) {
        return f.Trace(
            [this](SurfaceDessin& s, const QRect& salle, const Progression& p) {
                OptionsTenseur oo = o;
                oo.SalleX = salle.x();
                oo.SalleY = salle.y();
                oo.SalleLargeur = salle.width();
                oo.SalleHauteur = salle.height();
                return CalculeTenseurTraversees(s, listes, *comptes, e, 1, *fenetres, *tenseur, oo, p);
            },
            listes, o.EpaisseurLigne, e.Unite, e.SeparateurDecimal, {});
    }
};

// The legend's green, alone or blended with the white ground by the face's
// smoothing (no other ink of the figure has green above red above blue).
bool EncreLegende(QRgb p) { return qGreen(p) > qRed(p) && qRed(p) > qBlue(p); }

}  // namespace

class TestFenetreTenseur : public QObject {
    Q_OBJECT
private slots:
    // At every size the window is given (the sizes a 1366x768 screen gives
    // it, its design size, short or narrow ones, a third of its design size
    // as the placement may give it, anything a user makes down to the
    // smallest it takes, and a window made taller than its figure), a right
    // click shows the hidden group inside the window, no control stands over
    // another, neither the read-outs' text nor the legend is drawn under a
    // button, and the scale bar and its text, wherever the bar ends, lie
    // under no control, the read-outs included.
    void groupeCacheDansLaFenetre_data() {
        QTest::addColumn<QSize>("pixels");     // a size in pixels, or
        QTest::addColumn<QSizeF>("fraction");  // a fraction of the design size
        QTest::addColumn<QSize>("dessin");     // the size the figure was drawn at, when another
        QTest::newRow("603x292, beside the main window of a 1366x768 screen") << QSize(603, 292) << QSizeF() << QSize();
        QTest::newRow("556x339, shown by \"Tab\" on a 1366x768 screen") << QSize(556, 339) << QSizeF() << QSize();
        QTest::newRow("556x273, shown by \"Transfert\" on a 1366x768 screen") << QSize(556, 273) << QSizeF() << QSize();
        QTest::newRow("design size") << QSize() << QSizeF(1, 1) << QSize();
        QTest::newRow("180 px high") << QSize(-1, 180) << QSizeF(1, 0) << QSize();
        QTest::newRow("a third of the design size") << QSize() << QSizeF(1 / 3.0, 1 / 3.0) << QSize();
        QTest::newRow("wide and short") << QSize(1200, 200) << QSizeF() << QSize();
        QTest::newRow("narrow and tall") << QSize(200, 900) << QSizeF() << QSize();
        QTest::newRow("as small as a user makes it") << QSize(1, 1) << QSizeF() << QSize();
        QTest::newRow("drawn 603x292, made 603x500") << QSize(603, 500) << QSizeF() << QSize(603, 292);
    }
    void groupeCacheDansLaFenetre() {
        QFETCH(QSize, pixels);
        QFETCH(QSizeF, fraction);
        QFETCH(QSize, dessin);
        frmInterceptsOPFi f;
        const QSize design(Twips(8055), Twips(7605));
        QCOMPARE(f.size(), design);
        const QSize voulue = TailleVoulue(design, pixels, fraction);
        if (!dessin.isValid()) dessin = voulue;
        Figure figure;
        f.show();
        f.resize(dessin);
        const ResultatTenseur sans = figure.Dessine(f);
        QVERIFY(sans.Dessinee);
        f.resize(voulue);
        // Smaller than the smallest size where everything fits, the window
        // takes that size.
        QCOMPARE(f.size(), voulue.expandedTo(f.minimumSize()));
        QVERIFY(f.minimumSize().width() <= 556 && f.minimumSize().height() <= 292);

        // A right click where no control stands.
        const QPoint libre(2, f.height() / 2);
        QVERIFY(!f.childAt(libre));
        QTest::mouseClick(&f, Qt::RightButton, Qt::NoModifier, libre);
        QVERIFY(f.GroupeCacheVisible());
        const QList<QWidget*> montres = Montres(f);
        QCOMPARE(montres.size(), 11);  // nine buttons, the two read-outs
        QList<QWidget*> boutons;
        for (QWidget* w : montres)
            if (qobject_cast<QPushButton*>(w)) boutons << w;
        QCOMPARE(boutons.size(), 9);
        // Every fault of this size, each once.
        Fautes fautes;
        ControlesPlaces(f, montres, fautes);
        // The read-outs with long texts.
        f.lblXo1->setText(QStringLiteral("400000,000 cm"));
        f.lblYo1->setText(QStringLiteral("172°"));
        for (QLabel* lecture : {f.lblXo1, f.lblYo1})
            QVERIFY2(EncreDeLecture(f, lecture, boutons, fautes) > 0, qPrintable(lecture->text()));
        // The legend at the top left.
        {
            const QImage& im = f.Image();
            int encre = 0;
            for (int y = 0; y < std::min(im.height(), f.height()); ++y)
                for (int x = 0; x < std::min(im.width(), f.width()); ++x) {
                    if (!EncreLegende(im.pixel(x, y))) continue;
                    ++encre;
                    if (QWidget* b = Sous(boutons, QPoint(x, y)))
                        fautes.ajoute(QString("legend \"%1\" drawn under ").arg(QString::fromStdString(sans.Legende)) +
                                      Decrit(b, f));
                }
            QVERIFY2(encre > 0, sans.Legende.c_str());
        }
        // The scale bar ending at several places across the window: what it
        // adds to the figure (the bar and its text) lies under no control,
        // and the controls, the read-outs moved off the bar, still stand
        // clear of one another inside the window.
        for (double bout : {0.2, 0.45, 0.6, 0.7, 0.8, 0.88, 0.95}) {
            f.resize(dessin);
            const ResultatTenseur r = figure.Dessine(f);
            const QImage fond = f.Image().copy();
            const QString longueur =
                QString::number((bout * f.width() - 5) * figure.e.LongueurPixel * r.MaxRose / (2 * r.RayonRose), 'f', 4)
                    .replace('.', ',');
            QVERIFY(figure.Dessine(f, longueur.toStdString()).Dessinee);
            f.resize(voulue);
            const QImage& im = f.Image();
            int encre = 0;
            for (int y = 0; y < fond.height(); ++y)
                for (int x = 0; x < fond.width(); ++x) {
                    if (im.pixel(x, y) == fond.pixel(x, y)) continue;
                    ++encre;
                    if (QWidget* b = Sous(montres, QPoint(x, y)))
                        fautes.ajoute(QString("scale bar of %1 cm drawn under ").arg(longueur) + Decrit(b, f));
                }
            QVERIFY2(encre > 0, qPrintable(longueur));
            ControlesPlaces(f, montres, fautes);
        }
        AucuneFaute(fautes);
    }

    // At every size the window takes, from its smallest to a wide one, in
    // both languages and with a larger font's layout, the rose, the ellipse
    // and its axes, the X/Y axes and the legend lie under no control and out
    // of the scale bar's band, for grains elongated at 35 and at 105 degrees,
    // the hidden group shown or not; the rose keeps a readable size and
    // crosses not the legend, which lies under no control; a window resized
    // after drawing, or whose hidden group is shown, shows the figure drawn
    // anew, as a window of that size with those buttons draws it; at the
    // design size a figure that fits is drawn as over the whole window.
    void figureDansSaPlace_data() {
        TaillesDesFigures(Twips(8055), Twips(7605));
    }
    void figureDansSaPlace() {
        QFETCH(QSize, taille);
        QFETCH(bool, anglais);
        QFETCH(double, facteur);
        FacteurEnPlace enPlace(facteur);
        // The spokes of the rose, the longest as long as the rose's radius;
        // the colours of the figure's lines, drawn without smoothing: the
        // spokes, the ellipse and its axes, the reference axes.
        const auto rayons = [](QRgb p) { return p == qRgb(128, 128, 128); };
        const auto figureSeule = [](QRgb p) {
            for (QRgb c : {qRgb(128, 128, 128), qRgb(0, 190, 0), qRgb(255, 0, 255), qRgb(255, 0, 0),
                           qRgb(128, 100, 128), qRgb(100, 100, 150)})
                if (p == c) return true;
            return false;
        };
        Fautes fautes;
        // (Between two counted directions: the long axis covers neither of
        // the two longest spokes.)
        for (double allonge : {35.0, 105.0}) {
            Figure figure;
            figure.e.Anglais = anglais;
            for (int a = 0; a < 180; a += figure.e.PasAngulaire) {
                const double d = (a - allonge) * Pi / 180;
                figure.comptes->ComptesIntercepts(0, a) =
                    2 * std::sqrt(9 * std::sin(d) * std::sin(d) + std::cos(d) * std::cos(d));
            }
            const QString cas = QString(" (grains along %1 degrees)").arg(allonge);
            // Drawn at that size, the hidden group hidden, then shown.
            QImage dessins[2];
            frmInterceptsOPFi g;
            g.LangueInterceptsOPFi(anglais);
            g.resize(taille.isValid() ? taille : g.size());
            for (int groupe = 0; groupe < 2; ++groupe) {
                if (groupe == 1) g.BasculeGroupeCache();
                const ResultatTenseur r = figure.Trace(g);
                QVERIFY(r.Dessinee);
                dessins[groupe] = g.Image().copy();
                const QString ici = cas + QString(", hidden group %1").arg(groupe);
                const int avant = fautes.liste.size();
                EncreSousControles(g, g.Image(), Montres(g), figure::BandeEchelle(), fautes);
                for (int i = avant; i < fautes.liste.size(); ++i) fautes.liste[i] += ici;
                RoseLisible(g, g.Image(), rayons, ici, fautes);
                // The legend, its top left corner at (8, 8).
                const QString legende = QString::fromStdString(r.Legende);
                TextesLibres(g, g.Image(), {qMakePair(RectTexte(8, 8, legende), legende)}, Montres(g), figureSeule,
                             ici, fautes);
            }
            // Drawn at the design size, then resized.
            frmInterceptsOPFi f;
            f.LangueInterceptsOPFi(anglais);
            f.show();
            QVERIFY(figure.Trace(f).Dessinee);
            if (allonge == 35 && f.size() == QSize(Twips(8055), Twips(7605))) {
                // This figure fits at the design size: drawn as over the whole window.
                QImage seule(f.size(), QImage::Format_RGB32);
                {
                    ListesDessin l;
                    SurfaceQt s(&seule);
                    s.CouleurFond(0xFFFFFF);
                    QVERIFY(CalculeTenseurTraversees(s, l, *figure.comptes, figure.e, 1, *figure.fenetres,
                                                     *figure.tenseur, figure.o)
                                .Dessinee);
                }
                if (f.Image() != seule) fautes.ajoute("drawn otherwise at the design size" + cas);
            }
            RedessineeALaTaille(f, g.size(), dessins, cas, fautes);
        }
        AucuneFaute(fautes);
    }

    // A figure drawn, or drawn again at a new size, leaves both read-outs
    // empty until the mouse moves over it; then they give the direction
    // under the pointer and the mean traverse length there, with the
    // session's decimal comma.
    void lecturesVidesJusquALaSouris() {
        frmInterceptsOPFi f;
        f.show();
        f.resize(556, 273);
        Figure figure;
        figure.o.TexteEchelle = "0,1";
        QVERIFY(figure.Trace(f).Dessinee);
        QCOMPARE(f.lblXo1->text(), QString());
        QCOMPARE(f.lblYo1->text(), QString());
        // Right of the centre: direction 90, a counted one.
        const double xo = f.lblXo0->text().toDouble(), yo = f.lblYo0->text().toDouble();
        QMouseEvent ev(QEvent::MouseMove, QPointF(xo + 50, yo), QPointF(xo + 50, yo), Qt::NoButton, Qt::NoButton,
                       Qt::NoModifier);
        QApplication::sendEvent(&f, &ev);
        QCOMPARE(f.lblYo1->text(), QString::fromUtf8("90°"));
        const double d = (90 - 30) * Pi / 180;
        const double compte = 2 * std::sqrt(9 * std::sin(d) * std::sin(d) + std::cos(d) * std::cos(d));
        const QString longueur = QString::number(5000 / compte * 4.0 / Pi * 0.01, 'f', 3).replace('.', ',');
        QCOMPARE(f.lblXo1->text(), longueur + " cm");
        f.resize(603, 292);
        QCOMPARE(f.lblXo1->text(), QString());
        QCOMPARE(f.lblYo1->text(), QString());
    }

    // The smallest size is no larger than it needs: with a legend across the
    // window, everything has its place there and the rose a readable room,
    // the read-outs in the corner or above the scale bar's band, but not a
    // pixel narrower, nor a pixel lower. (A narrow window of two button
    // columns, taller, can have a slightly smaller area: the smallest size
    // keeps three.)
    void tailleMinimaleJuste() {
        frmInterceptsOPFi f;
        const QList<QRect> legende{QRect(8, 8, 1 << 16, RectTexte(0, 0, QStringLiteral("0")).height())};
        const QString faute = TailleMinimaleJuste(f.minimumSize(), [&](QSize s) {
            return ToutTient(s, {6, 3, QSize(), true}, legende) && ToutTient(s, {6, 3, QSize(), false}, legende);
        }, false);
        QVERIFY2(faute.isEmpty(), qPrintable(faute));
    }

    // From the smallest size the window takes to its design size, with the
    // legend of a figure drawn at the design size, every control lies inside
    // the window, over no other, the hidden group shown.
    void toutesLesTaillesTiennent() {
        frmInterceptsOPFi f;
        f.show();
        Figure figure;
        QVERIFY(figure.Dessine(f).Dessinee);
        f.BasculeGroupeCache();
        const QSize design(Twips(8055), Twips(7605)), minimum = f.minimumSize();
        QVERIFY(minimum.width() < design.width() && minimum.height() < design.height());
        const QString faute = FauteDesTailles(f, design, 11);
        QVERIFY2(faute.isEmpty(), qPrintable(faute));
    }
};

QTEST_MAIN(TestFenetreTenseur)
#include "tenseur_fenetre.moc"
