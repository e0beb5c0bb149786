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
#include "results/ui/ControlesFigure.h"
#include "results/ui/FenetreFigure.h"
#include "results/ui/SurfaceQt.h"
#include "results/ui/frmInterceptsOPF.h"
#include "shell/ui/MaisonEssai.h"

static const bool environnement = essai::PrepareEnvironnement("rose_fenetre");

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

// The rose of Synthese in cm, 0.01 cm a pixel, and the lists its drawing fills.
struct Figure {
    ListesDessin l;
    OptionsRose o;
    EntreesRose e = Synthese();
    Figure() {
        o.Unite = "cm";
        e.LongueurPixel = 0.01;
    }
};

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
                Figure figure;
                auto& [l, o, e] = figure;
                o.TexteEchelle = longueur;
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

    // At every size the window is given (the size a 1366x768 screen gives
    // it, its design size, short or narrow ones, a third of its design size
    // as the placement may give it, and anything a user makes down to the
    // smallest it takes), a right click shows the hidden group inside the
    // window, no control stands over another, and neither the read-outs'
    // text nor the scale bar and its text, wherever the bar ends, is drawn
    // under a control.
    void groupeCacheDansLaFenetre_data() {
        QTest::addColumn<QSize>("pixels");    // a size in pixels, or
        QTest::addColumn<QSizeF>("fraction"); // a fraction of the design size
        QTest::newRow("603x292, as on a 1366x768 screen") << QSize(603, 292) << QSizeF();
        QTest::newRow("design size") << QSize() << QSizeF(1, 1);
        QTest::newRow("180 px high") << QSize(-1, 180) << QSizeF(1, 0);
        QTest::newRow("a third of the design size") << QSize() << QSizeF(1 / 3.0, 1 / 3.0);
        QTest::newRow("wide and short") << QSize(1200, 200) << QSizeF();
        QTest::newRow("narrow and tall") << QSize(200, 900) << QSizeF();
        QTest::newRow("as small as a user makes it") << QSize(1, 1) << QSizeF();
    }
    void groupeCacheDansLaFenetre() {
        QFETCH(QSize, pixels);
        QFETCH(QSizeF, fraction);
        DialoguesScript d;
        DialoguesEnPlace place(&d);
        frmInterceptsOPF f;
        const QSize design(Twips(8055), Twips(7605));
        const QSize voulue = TailleVoulue(design, pixels, fraction);
        Figure figure;
        auto& [l, o, e] = figure;
        QVERIFY(AfficheRose(f, l, e, o, RoseIntercepts, {}).Dessinee);
        f.resize(voulue);
        // Smaller than the smallest size where everything fits, the window
        // takes that size.
        QCOMPARE(f.size(), voulue.expandedTo(f.minimumSize()));
        QVERIFY(f.minimumSize().width() <= 603 && f.minimumSize().height() <= 292);

        // A right click where no control stands.
        const QPoint libre(2, f.height() / 2);
        QVERIFY(!f.childAt(libre));
        QTest::mouseClick(&f, Qt::RightButton, Qt::NoModifier, libre);
        QVERIFY(f.GroupeCacheVisible());
        const QList<QWidget*> montres = Montres(f);
        QCOMPARE(montres.size(), 13);  // ten buttons, the ASCII box, the two read-outs
        // Every fault of this size, each once.
        Fautes fautes;
        ControlesPlaces(f, montres, fautes);
        // The read-outs with long texts.
        f.lblXo1->setText(QStringLiteral("400000,000 cm"));
        f.lblYo1->setText(QStringLiteral("172°"));
        for (QLabel* lecture : {f.lblXo1, f.lblYo1})
            QVERIFY2(EncreDeLecture(f, lecture, montres, fautes) > 0, qPrintable(lecture->text()));
        // The scale bar ending at several places across the window: what it
        // adds to the figure (the bar and its text) lies under no control.
        const ResultatRose sans = f.Dessine(l, e, o, RoseIntercepts, {});
        QVERIFY(sans.Dessinee);
        const QImage fond = f.Image().copy();
        const double rayon = 0.75 * std::min(f.width() / 2.0, f.height() / 2.0);
        const double u = 2 * rayon / sans.MaxRose;
        for (double bout : {0.2, 0.45, 0.6, 0.7, 0.8, 0.88, 0.95}) {
            OptionsRose echelle = o;
            echelle.TexteEchelle = QString::number((bout * f.width() - 5) * e.LongueurPixel / u, 'f', 4).toStdString();
            QVERIFY(f.Dessine(l, e, echelle, RoseIntercepts, {}).Dessinee);
            const QImage& im = f.Image();
            int encre = 0;
            for (int y = 0; y < im.height(); ++y)
                for (int x = 0; x < im.width(); ++x) {
                    if (im.pixel(x, y) == fond.pixel(x, y)) continue;
                    ++encre;
                    if (QWidget* w = Sous(montres, QPoint(x, y)))
                        fautes.ajoute(QString("scale bar of %1 cm drawn under ")
                                          .arg(QString::fromStdString(echelle.TexteEchelle)) +
                                      Decrit(w, f));
                }
            QVERIFY2(encre > 0, echelle.TexteEchelle.c_str());
        }
        // The legend line of eight phases and the sub-directions' labels
        // under it, at the top left, lie under no control either.
        {
            OptionsRose sans = o;
            sans.LettresPhases = "A B C D E F G H ";
            sans.SousDirections = true;
            sans.chkLegende = false;
            OptionsRose avec = sans;
            avec.chkLegende = true;
            QVERIFY(f.Dessine(l, e, sans, RoseIntercepts, {}).Dessinee);
            const QImage nu = f.Image().copy();
            const ResultatRose r = f.Dessine(l, e, avec, RoseIntercepts, {});
            QVERIFY(r.Dessinee && !r.EtiquettesSousDirections.empty());
            const QImage& im = f.Image();
            int encre = 0;
            for (int y = 0; y < im.height(); ++y)
                for (int x = 0; x < im.width(); ++x) {
                    // The ink the legend adds (the rose itself may lie elsewhere
                    // without it: the buttons stand higher).
                    if (im.pixel(x, y) == nu.pixel(x, y) || im.pixel(x, y) == qRgb(255, 255, 255)) continue;
                    ++encre;
                    if (QWidget* w = Sous(montres, QPoint(x, y)))
                        fautes.ajoute(QString("legend \"%1\" drawn under ")
                                          .arg(QString::fromStdString(r.LigneLegende)) +
                                      Decrit(w, f));
                }
            QVERIFY(encre > 0);
            ControlesPlaces(f, montres, fautes);
        }
        for (const QString& t : fautes.liste) qWarning("%s", qPrintable(t));
        QVERIFY2(fautes.liste.isEmpty(), qPrintable(QString("%1 faults").arg(fautes.liste.size())));
    }

    // A figure drawn at 603x292 is drawn again when the window is resized:
    // in a window made taller or wider, with its hidden group shown, the
    // scale bar and its text still lie under no control.
    void barreDeLaFigureGardee() {
        DialoguesScript d;
        DialoguesEnPlace place(&d);
        for (double bout : {0.3, 0.6, 0.8, 0.95}) {
            for (QSize agrandie : {QSize(603, 300), QSize(603, 320), QSize(603, 350), QSize(700, 292 + 200),
                                   QSize(603, 900)}) {
                frmInterceptsOPF f;
                Figure figure;
                auto& [l, o, e] = figure;
                QVERIFY(AfficheRose(f, l, e, o, RoseIntercepts, {}).Dessinee);
                f.resize(603, 292);
                const ResultatRose sans = f.Dessine(l, e, o, RoseIntercepts, {});
                const QImage fond = f.Image().copy();
                const double u = 2 * 0.75 * 146 / sans.MaxRose;
                o.TexteEchelle = QString::number((bout * 603 - 5) * e.LongueurPixel / u, 'f', 4).toStdString();
                QVERIFY(f.Dessine(l, e, o, RoseIntercepts, {}).Dessinee);
                f.resize(agrandie);
                QCOMPARE(f.size(), agrandie);
                f.BasculeGroupeCache();
                const QList<QWidget*> montres = Montres(f);
                QCOMPARE(montres.size(), 13);
                const QImage& im = f.Image();
                int encre = 0;
                for (int y = 0; y < fond.height(); ++y)
                    for (int x = 0; x < fond.width(); ++x) {
                        if (im.pixel(x, y) == fond.pixel(x, y)) continue;
                        ++encre;
                        for (QWidget* w : montres) {
                            const QRect g = w->geometry();
                            QVERIFY2(!g.contains(x, y),
                                     qPrintable(QString("bar of %1 cm drawn at 603x292, window %2x%3: pixel %4,%5 "
                                                        "under %6 at %7,%8 %9x%10")
                                                    .arg(QString::fromStdString(o.TexteEchelle))
                                                    .arg(agrandie.width()).arg(agrandie.height()).arg(x).arg(y)
                                                    .arg(w->objectName()).arg(g.x()).arg(g.y())
                                                    .arg(g.width()).arg(g.height())));
                        }
                    }
                QVERIFY(encre > 0);
                for (QWidget* w : montres) QVERIFY2(f.rect().contains(w->geometry()), qPrintable(w->objectName()));
            }
        }
    }

    // From the smallest size the window takes to its design size, every
    // control lies inside it, over no other, the hidden group shown.
    void toutesLesTaillesTiennent() {
        frmInterceptsOPF f;
        f.show();
        f.BasculeGroupeCache();
        const QSize design(Twips(8055), Twips(7605)), minimum = f.minimumSize();
        QVERIFY(minimum.width() < design.width() && minimum.height() < design.height());
        const QString faute = FauteDesTailles(f, design, 13);
        QVERIFY2(faute.isEmpty(), qPrintable(faute));
    }

    // The smallest size is no larger than it needs: with a legend line across
    // the window and the labels of three sub-directions under it, everything
    // has its place there and the rose a readable room, but not a pixel
    // narrower, nor a pixel lower, nor in a window of a smaller area.
    void tailleMinimaleJuste() {
        frmInterceptsOPF f;
        const figure::ModeleDisposition modele{6, 4, f.CheckRosesAscii->sizeHint(), false};
        const QRect o = RectTexte(0, 0, QStringLiteral("0"));
        const double ligne = std::nearbyint((o.height() - 1) * 12.0 / 9.0);
        const QString etiquette = QString::fromUtf8("(3) 179°");
        const QList<QRect> textes{
            QRect(8, static_cast<int>(std::floor(8 - 0.25 * ligne)), 1 << 16, o.height()),
            RectTexte(8, 8 + 1.75 * ligne, etiquette).united(RectTexte(8, 8 + 3.75 * ligne, etiquette))};
        const QString faute =
            TailleMinimaleJuste(f.minimumSize(), [&](QSize s) { return ToutTient(s, modele, textes); }, true);
        QVERIFY2(faute.isEmpty(), qPrintable(faute));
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

    // At every size the window takes, from its smallest to a wide one, in
    // both languages and with a larger font's layout, the rose, its axes, the
    // X reference axis and the legend lie under no control and out of the
    // scale bar's band, for a rose long upwards, one long across and one of
    // three sub-directions, the hidden group shown or not; the rose keeps a
    // readable size, and crosses neither its legend line nor the labels of
    // its sub-directions, which lie under no control; a window resized after
    // drawing, or whose hidden group is shown, shows the figure drawn anew,
    // as a window of that size with those buttons draws it.
    void figureDansSaPlace_data() {
        TaillesDesFigures(Twips(8055), Twips(7605));
    }
    void figureDansSaPlace() {
        QFETCH(QSize, taille);
        QFETCH(bool, anglais);
        QFETCH(double, facteur);
        FacteurEnPlace enPlace(facteur);
        DialoguesScript d;
        DialoguesEnPlace place(&d);
        const double pi = 4 * std::atan(1.0);
        // The rose's own blue, and every coloured line of the figure (its
        // texts and scale bar are black or grey).
        const auto bleu = [](QRgb p) { return p == qRgb(0, 0, 255); };
        const auto couleur = [](QRgb p) { return qRed(p) != qGreen(p) || qGreen(p) != qBlue(p); };
        struct Cas {
            double axe;
            bool repere, sousDirections;
        };
        Fautes fautes;
        for (const Cas& c : {Cas{0.0, false, false}, Cas{0.0, true, false}, Cas{pi / 2, false, false},
                             Cas{pi / 2, true, false}, Cas{0.3, true, true}}) {
            Figure figure;
            auto& [l, o, e] = figure;
            e.AnglesFourier(8, 1) = c.axe;
            // The amplitudes of the harmonics 1 to 3; with sub-directions,
            // three lobes 60 degrees apart, one longer: three sub-directions,
            // their labels under the legend line.
            const double amplitudes[3] = {c.sousDirections ? 1.5 : 4.0, c.sousDirections ? 1.0 : 0.0,
                                          c.sousDirections ? 4.0 : 0.0};
            if (c.sousDirections) {
                e.OrdreFourier = 6;
                for (int k = 1; k <= 3; ++k) {
                    e.AmplitudesFourier(8, k) = amplitudes[k - 1];
                    e.AnglesFourier(8, k) = c.axe;
                }
                o.SousDirections = true;
                o.LettresPhases = "A B ";
            }
            for (int a = 0; a < 180; a += 10) {
                double v = 10;
                for (int k = 1; k <= 3; ++k) v += amplitudes[k - 1] * std::cos(2 * k * (a * pi / 180 - c.axe));
                e.ComptesSelection[static_cast<std::size_t>(a)] = v;
            }
            o.chkXY = c.repere;
            o.TexteXo = "90";  // the X axis across, to the right
            o.Anglais = anglais;
            const QString cas = QString(" (rose along %1, X axis %2%3)")
                                    .arg(c.axe).arg(c.repere).arg(c.sousDirections ? ", sub-directions" : "");
            // Drawn at that size, the hidden group hidden, then shown.
            QImage dessins[2];
            frmInterceptsOPF g;
            g.LangueInterceptsOPF(anglais);
            g.resize(taille.isValid() ? taille : g.size());
            for (int groupe = 0; groupe < 2; ++groupe) {
                if (groupe == 1) g.BasculeGroupeCache();
                const ResultatRose r = g.Dessine(l, e, o, RoseIntercepts, {});
                QVERIFY(r.Dessinee);
                QVERIFY(!c.sousDirections || r.EtiquettesSousDirections.size() == 3);
                dessins[groupe] = g.Image().copy();
                const QString ici = cas + QString(", hidden group %1").arg(groupe);
                const int avant = fautes.liste.size();
                EncreSousControles(g, g.Image(), Montres(g), figure::BandeEchelle(), fautes);
                for (int i = avant; i < fautes.liste.size(); ++i) fautes.liste[i] += ici;
                RoseLisible(g, g.Image(), bleu, ici, fautes);
                // The legend line from a quarter of a line above the origin
                // (8, 8), label n n lines and three quarters below it; a line
                // is 12/9 of the face's height.
                const double hauteurLigne = std::nearbyint((RectTexte(0, 0, "0000").height() - 1) * 12.0 / 9.0);
                QList<QPair<QRect, QString>> textes;
                const QString legende = QString::fromStdString(r.LigneLegende);
                textes << qMakePair(RectTexte(8, 8 - 0.25 * hauteurLigne, legende), legende);
                for (std::size_t n = 1; n <= r.EtiquettesSousDirections.size(); ++n) {
                    const QString t = QString::fromStdString(r.EtiquettesSousDirections[n - 1]);
                    textes << qMakePair(RectTexte(8, 8 + 0.75 * hauteurLigne + n * hauteurLigne, t), t);
                }
                TextesLibres(g, g.Image(), textes, Montres(g), couleur, ici, fautes);
            }
            // Drawn at the design size, then resized, then the hidden group shown.
            frmInterceptsOPF f;
            f.LangueInterceptsOPF(anglais);
            ListesDessin l2;
            QVERIFY(AfficheRose(f, l2, e, o, RoseIntercepts, {}).Dessinee);
            RedessineeALaTaille(f, g.size(), dessins, cas, fautes);
        }
        AucuneFaute(fautes);
    }

    // At its design size the window shows the rose that fits there as the
    // whole window's figure, as drawn on a plain picture of that size.
    void aLaTailleDeDessinCommeToujours() {
        frmInterceptsOPF f;
        Figure figure;
        auto& [l, o, e] = figure;
        QVERIFY(f.Dessine(l, e, o, RoseIntercepts, {}).Dessinee);
        QImage seule(f.size(), QImage::Format_RGB32);
        ListesDessin l2;
        {
            SurfaceQt s(&seule);
            s.CouleurFond(0xFFFFFF);
            s.Efface();
            QVERIFY(DessineRose(s, l2, e, o, RoseIntercepts, 0, {}).Dessinee);
        }
        QCOMPARE(f.Image(), seule);
        QCOMPARE(l.Listes[ListeRose].X, l2.Listes[ListeRose].X);
        QCOMPARE(l.Listes[ListeRose].Y, l2.Listes[ListeRose].Y);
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
