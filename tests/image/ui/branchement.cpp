// The picture commands and viewer tools as the program wires them: the
// application is built with its modules, dialogs are scripted, and the main
// window's controls are used as a user would.
#include <QPaintEngine>
#include <QTemporaryDir>
#include <QtTest>

#include "../../shell/ui/Essai.h"
#include "image/ui/FenetresOutils.h"
#include "image/ui/ModuleImage.h"
#include "image/ui/frmFormat.h"
#include "image/ui/frmVImage.h"

static const bool environnement = essai::PrepareEnvironnement("branchement");

namespace {

// The whole application, in English with a decimal point; the counting links
// that these tests watch are replaced before start-up.
struct BancImage : essai::Programme {
    ModuleImage* m = nullptr;
    int effacements = 0;  // EffaceComptages calls
    int cadres = 0;       // AppliqueCadre calls
    CadreAnalyse cadre{};

    BancImage() : Programme(1033, QLocale(QLocale::English, QLocale::UnitedStates), false) {
        m = ModuleImage::de(*app);
        m->comptage.EffaceComptages = [this] { ++effacements; };
        m->comptage.AppliqueCadre = [this](CadreAnalyse& c) {
            ++cadres;
            c = cadre;
            return true;
        };
        demarre();
    }
    frmVImage* vue() { return m->vue(); }
    // Lamp n alone lit, on the main window and in the counting state it shows.
    bool lampeSeule(int n) {
        for (std::size_t i = 0; i < 4; ++i)
            if (f().Feu[i]->estAllume() != (static_cast<int>(i) == n) ||
                t().comptage.voyants.allume[i] != (static_cast<int>(i) == n))
                return false;
        return true;
    }
};

// White picture with a red 100 x 200 block at (400, 100) and a black 20 x 10 block at (50, 60).
QImage Motif(int l, int h) {
    QImage q(l, h, QImage::Format_RGB32);
    q.fill(Qt::white);
    for (int y = 100; y < 300 && y < h; ++y)
        for (int x = 400; x < 500 && x < l; ++x) q.setPixel(x, y, qRgb(255, 0, 0));
    for (int y = 60; y < 70; ++y)
        for (int x = 50; x < 70; ++x) q.setPixel(x, y, qRgb(0, 0, 0));
    return q;
}

// A paint device that keeps the texts painted on it, each with the box it
// takes (in the device's pixels), and draws nothing.
class ReleveTextes : public QPaintDevice {
public:
    struct Texte {
        QString texte;
        QRectF boite;
    };
    explicit ReleveTextes(QSize taille) : taille_(taille) {}
    QPaintEngine* paintEngine() const override { return &moteur_; }
    const QList<Texte>& textes() const { return moteur_.textes; }

protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
            case PdmWidth: return taille_.width();
            case PdmHeight: return taille_.height();
            case PdmWidthMM: return taille_.width() * 254 / 960;
            case PdmHeightMM: return taille_.height() * 254 / 960;
            case PdmNumColors: return 1 << 24;
            case PdmDepth: return 32;
            case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
            case PdmDevicePixelRatio: return 1;
            case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
            default: return 0;
        }
    }

private:
    struct Moteur : QPaintEngine {
        QList<Texte> textes;
        Moteur() : QPaintEngine(QPaintEngine::AllFeatures) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawTextItem(const QPointF& p, const QTextItem& t) override {
            const QRectF b(p.x(), p.y() - t.ascent(), t.width(), t.ascent() + t.descent());
            textes.append({t.text(), state ? state->transform().mapRect(b) : b});
        }
        Type type() const override { return QPaintEngine::User; }
    };
    QSize taille_;
    mutable Moteur moteur_;
};

}  // namespace

class TestBranchement : public QObject {
    Q_OBJECT
    QTemporaryDir dossier;
    QString bmp640, bmp600, tifRefuse;

private slots:
    void initTestCase() {
        essai::EffaceReglages();
        bmp640 = dossier.filePath("roche.bmp");
        bmp600 = dossier.filePath("lame.bmp");
        tifRefuse = dossier.filePath("refuse.tif");
        QVERIFY(Motif(640, 480).save(bmp640, "BMP"));
        QVERIFY(Motif(600, 400).save(bmp600, "BMP"));
        QFile f(tifRefuse);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // A header whose first directory lies past the end of the file.
        const char octets[] = {'I', 'I', 42, 0, 100, 0, 0, 0};
        f.write(octets, sizeof octets);
    }

    void ouvreUneImageDepuisLeMenu() {
        BancImage b;
        frmSPO& f = b.f();
        f.CmdC2->setEnabled(true);
        b.t().comptes.ComptesIntercepts(3, 10) = 7.0;
        auto& histo = b.t().comptage.gris.HistoGris;
        histo[10] = 5;
        histo[255] = 3;
        histo[256] = 77;  // the chart's scale
        b.t().gradient.GradientCalcule = -1;
        f.chkGradImage->setChecked(true);
        b.dialogues.reponsesFichier << bmp640;
        f.mnuOuvrir->trigger();
        QCOMPARE(b.dialogues.fichiersDemandes.last(), QString("Open and format image"));
        QCOMPARE(b.t().image.Largeur, 640);
        QCOMPARE(b.t().image.Hauteur, 480);
        QCOMPARE(f.LabelColonnes->text(), QString("640"));
        QCOMPARE(f.LabelLignes->text(), QString("480"));
        QCOMPARE(f.LabelNomImage->text(), QString("roche.bmp"));
        QCOMPARE(f.LabelNomFichier->text(), bmp640);
        QCOMPARE(f.lblFichierImage->toolTip(), bmp640);
        QVERIFY(b.lampeSeule(1));
        QVERIFY(!f.CmdC2->isEnabled());
        QVERIFY(f.Command5->isEnabled() && f.Command6->isEnabled() && f.Command11->isEnabled());
        QCOMPARE(b.t().comptes.ComptesIntercepts(3, 10), 0.0);
        // The grey histogram of the previous picture is gone, not only its chart.
        QCOMPARE(histo[10], 0);
        QCOMPARE(histo[255], 0);
        QCOMPARE(histo[256], 77);
        QCOMPARE(b.t().gradient.GradientCalcule, std::int16_t{0});
        QVERIFY(!f.chkGradImage->isChecked());
        QVERIFY(b.vue()->isVisible());
        QCOMPARE(b.vue()->windowTitle(), QString("roche.bmp"));
        QCOMPARE(b.cadres, 1);  // the frame reset to the whole picture
        for (QLineEdit* e : {f.txtLeftImg, f.txtTopImg, f.txtRightImg, f.txtBottomImg}) QCOMPARE(e->text(), QString("0"));
        QVERIFY(b.dialogues.messages.isEmpty());

        // A refused TIFF changes nothing: picture, labels, lamps, viewer.
        const ImageStore avant = b.t().image;
        b.dialogues.reponsesFichier << tifRefuse;
        f.Command7->click();
        QVERIFY(!b.dialogues.messages.isEmpty());
        QCOMPARE(b.t().image.Largeur, 640);
        QCOMPARE(b.t().image.Hauteur, 480);
        QVERIFY(b.t().image.ImageTravail == avant.ImageTravail);
        QCOMPARE(f.LabelColonnes->text(), QString("640"));
        QCOMPARE(f.LabelNomImage->text(), QString("roche.bmp"));
        QVERIFY(b.lampeSeule(1));
        QVERIFY(b.vue()->isVisible());

        // A cancelled dialog: the red lamp alone, the picture stays.
        b.dialogues.messages.clear();
        f.mnuOuvrir->trigger();
        QVERIFY(b.lampeSeule(0));
        QCOMPARE(b.t().image.Largeur, 640);
        QVERIFY(b.dialogues.messages.isEmpty());

        // The open dialog starts on the filter of the last picture's type and
        // with the name of its previous use: first bmp, then the tif, the
        // cancelled one (the name stays).
        QCOMPARE(b.dialogues.indexFiltres, (QList<int>{1, 1, 2}));
        QCOMPARE(b.dialogues.nomsDepart, (QStringList{QString(), bmp640, tifRefuse}));
    }

    void filtreDuDialogueOuvrir() {
        const struct {
            const char* extension;
            int index;
        } cas[] = {{"tif", 2}, {"bmp", 1}, {"gif", 3}, {"jpg", 4}, {"TIF", 1}, {"iff", 1}, {"", 1}};
        for (const auto& c : cas) QCOMPARE(IndexFiltreOuverture(c.extension), c.index);
    }

    void zoomEtOutlinesDuCadre() {
        BancImage b;
        frmSPO& f = b.f();
        b.cadre.CadreObjetW = {100, 50, 200, 100};
        b.dialogues.reponsesFichier << bmp640;
        f.mnuOuvrir->trigger();
        frmVImage* v = b.vue();
        // The frame tab shows the frame outlines where the frame is, also after a scroll.
        f.SSTab1->setCurrentIndex(2);
        b.m->OngletRelache();
        QVERIFY(v->CadreObjetW->isVisible());
        QCOMPARE(v->CadreObjetW->geometry(), QRect(100, 50, 200, 100));
        QCOMPARE(b.m->curseur(), CurseurVue::Croix);
        b.t().vue.VueX0 = 30;
        v->AfficheVue();
        QCOMPARE(v->CadreObjetW->geometry().topLeft(), QPoint(70, 50));
        // Zoom x2 from the list: the outline doubles.
        f.Combo1->choisir(3);
        QCOMPARE(b.t().vue.Zoom, 2.0f);
        const QRect g = v->CadreObjetW->geometry();
        QCOMPARE(g.size(), QSize(400, 200));
        QCOMPARE(g.left(), (100 - b.t().vue.VueX0) * 2);
        f.Combo1->choisir(2);
        QCOMPARE(b.t().vue.Zoom, 1.0f);
    }

    // A picture from a deep folder under a long name of wide letters: its
    // path box, too narrow for the shortened path, shows its end with "…" in
    // front, the name's end whole and inside the box, and no label of the
    // tab lies over the box.
    void cheminLongDansSaBoite() {
        BancImage b;
        frmSPO& f = b.f();
        const QString profond = dossier.filePath("sections of the granodiorite from the northern quarry, 2024/"
                                                 "polished thin sections of the northern quarry");
        QVERIFY(QDir().mkpath(profond));
        const QString image = profond + "/WMWMWMWM WMWMWMWM WMWMWMWM WMWMWMWM WMWMWMWM WMWMWMWM WMWMWMWM "
                                        "WMWMW (SECTION 12).bmp";
        QVERIFY(Motif(200, 150).save(image, "BMP"));
        b.dialogues.reponsesFichier << image;
        f.mnuOuvrir->trigger();
        QCOMPARE(b.t().image.Largeur, 200);
        f.SSTab1->setCurrentIndex(0);
        QLabel* l = f.lblFichierImage;
        QVERIFY2(QFontMetrics(l->font()).horizontalAdvance(l->text()) > l->contentsRect().width(),
                 qPrintable(l->text() + " in " + QString::number(l->contentsRect().width())));
        ReleveTextes releve(l->size());
        l->render(&releve);
        QCOMPARE(releve.textes().size(), 1);
        const ReleveTextes::Texte& t = releve.textes().first();
        QVERIFY2(t.texte.startsWith(QChar(0x2026)) && t.texte.endsWith("(SECTION 12).bmp") &&
                     l->text().endsWith(t.texte.mid(1)),
                 qPrintable(t.texte));
        QVERIFY2(QRectF(l->contentsRect()).adjusted(-0.5, -0.5, 0.5, 0.5).contains(t.boite),
                 qPrintable(QString("%1,%2 %3x%4 in %5 wide").arg(t.boite.x()).arg(t.boite.y()).arg(t.boite.width())
                                .arg(t.boite.height()).arg(l->contentsRect().width())));
        QCOMPARE(l->toolTip(), image);
        for (QObject* o : f.onglet[0]->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (!w || w == l || w->isHidden()) continue;
            // Design rows touch by a pixel or so.
            const QRect commun = w->geometry() & l->geometry();
            if (commun.width() > 2 && commun.height() > 2)
                QFAIL(qPrintable(w->objectName() + " lies over the picture's path"));
        }
    }

    void echelleParLesDpi() {
        BancImage b;
        frmSPO& f = b.f();
        b.dialogues.reponsesFichier << bmp600;
        f.mnuOuvrir->trigger();
        b.dialogues.reponsesSaisie << QString("300");
        f.unité->choisir(8);
        QCOMPARE(b.dialogues.saisies.last().titre, QString("DPI"));
        QCOMPARE(b.dialogues.saisies.last().invite, QString("Dot per inch ?"));
        QCOMPARE(f.TextColonnes->text(), QString("5.08"));
        QCOMPARE(f.lblEchelleA->text(), QString("118.11"));
        QCOMPARE(f.unité->currentIndex(), 2);
        QCOMPARE(f.lblUnité->text(), QString("cm"));
        QCOMPARE(b.t().outils.LongueurPixel, 2.54 / 300);

        // A cancelled or zero resolution keeps the scale and the unit.
        f.unité->choisir(1);
        b.dialogues.reponsesSaisie << QString("0");
        f.unité->choisir(8);
        QCOMPARE(f.unité->currentIndex(), 1);
        QCOMPARE(b.t().outils.LongueurPixel, 2.54 / 300);
        f.unité->choisir(8);  // cancelled
        QCOMPARE(f.unité->currentIndex(), 1);
        QCOMPARE(f.TextColonnes->text(), QString("5.08"));

        // "pxl": the width in pixels, both scale labels "1".
        f.unité->choisir(7);
        QCOMPARE(f.TextColonnes->text(), QString("600"));
        QCOMPARE(f.lblEchelle->text(), QString("1"));
        QCOMPARE(b.t().outils.LongueurPixel, 1.0);

        // Enter in the width box.
        f.TextColonnes->setText("2.5");
        QTest::keyClick(f.TextColonnes, Qt::Key_Return);
        QCOMPARE(f.lblEchelle->text(), QString("0.004167"));
        QCOMPARE(b.t().outils.LongueurPixel, 2.5 / 600);
    }

    void recadrageEffaceLesComptes() {
        BancImage b;
        frmSPO& f = b.f();
        b.dialogues.reponsesFichier << bmp640;
        f.mnuOuvrir->trigger();
        b.t().comptes.ComptesIntercepts(0, 0) = 5.0;
        b.t().comptes.SurfacePhases(2) = 9;
        b.t().comptage.gris.HistoGris[128] = 40;
        b.t().gradient.GradientCalcule = -1;
        f.CmdC2->setEnabled(true);
        f.TextColonnes->setText("64");
        f.txtLeftImg->setText("10");
        f.txtTopImg->setText("20");
        f.txtRightImg->setText("30");
        f.txtBottomImg->setText("40");
        const int cadresAvant = b.cadres;
        f.CmdC6->click();
        QCOMPARE(b.t().image.Largeur, 600);
        QCOMPARE(b.t().image.Hauteur, 420);
        QCOMPARE(b.t().image.LargeurAlignee, 608);
        QCOMPARE(f.TextColonnes->text(), QString("60"));
        QCOMPARE(f.LabelColonnes->text(), QString("600"));
        QCOMPARE(f.LabelLignes->text(), QString("420"));
        for (QLineEdit* e : {f.txtLeftImg, f.txtTopImg, f.txtRightImg, f.txtBottomImg}) QCOMPARE(e->text(), QString("0"));
        QCOMPARE(b.t().comptes.ComptesIntercepts(0, 0), 0.0);
        QCOMPARE(b.t().comptes.SurfacePhases(2), 0);
        QCOMPARE(b.t().comptage.gris.HistoGris[128], 0);
        QCOMPARE(b.t().gradient.GradientCalcule, std::int16_t{0});
        QVERIFY(!f.CmdC2->isEnabled());
        QCOMPARE(b.effacements, 1);
        QCOMPARE(b.cadres, cadresAvant + 1);
        QVERIFY(b.vue()->isVisible());
        // The red block moved by the margins: (400, 100) is now (390, 80).
        QCOMPARE(b.t().image.ImageTravail(390, 80), (PixelBGR{0, 0, 255}));

        // A top margin past the picture is refused: nothing changes.
        f.txtTopImg->setText("500");
        b.dialogues.messages.clear();
        f.CmdC6->click();
        QCOMPARE(b.t().image.Hauteur, 420);
        QCOMPARE(b.effacements, 1);
        QCOMPARE(b.dialogues.messages.size(), 1);
    }

    void paletteTiffPrendLesCouleursDesPhases() {
        BancImage b;
        frmSPO& f = b.f();
        b.ouvre(bmp640);
        // A colour picked, then another drawing colour before "<": the swatch
        // shows the drawing colour, the phase takes the colour picked.
        b.dialogues.reponsesCouleur << (10 + 256 * 200 + 65536 * 30);
        f.Command11->click();
        b.t().phases.CouleurTrait = 1 + 256 * 2 + 65536 * 3;
        QTest::mouseClick(f.cmdPhase[0], Qt::LeftButton);
        QCOMPARE(b.t().phases.Lignes[0].CouleurBouton, 1 + 256 * 2 + 65536 * 3);
        const QString chemin = dossier.filePath("phases.tif");
        b.dialogues.reponsesFichier << chemin;
        f.mnuEnregistrerPal->trigger();
        QFile fichier(chemin);
        QVERIFY(fichier.open(QIODevice::ReadOnly));
        const QByteArray o = fichier.readAll();
        QVERIFY(o.size() > 170 + 1536);
        // Entry 0 of the colour map: red, green and blue tables of 256 16-bit values.
        QCOMPARE(static_cast<unsigned char>(o[170]), 10);
        QCOMPARE(static_cast<unsigned char>(o[170 + 512]), 200);
        QCOMPARE(static_cast<unsigned char>(o[170 + 1024]), 30);
    }

    // At zoom 4 a click in the right part of a pixel's drawn square acts on
    // that pixel: the red block's last column 499, not the white pixel
    // beside it.
    void zoomQuatreLePixelDessineSousLaSouris() {
        BancImage b;
        frmSPO& f = b.f();
        b.dialogues.reponsesFichier << bmp640;
        f.mnuOuvrir->trigger();
        f.Combo1->choisir(4);
        QCOMPARE(b.t().vue.Zoom, 4.0f);
        frmVImage* v = b.vue();
        b.t().vue.VueX0 = 490;
        b.t().vue.VueY0 = 140;
        v->AfficheVue();
        VueImage* p = v->Picture2;
        const QPoint souris((499 - 490) * 4 + 3, (150 - 140) * 4 + 3);
        QCOMPARE(p->image.pixelColor(souris), QColor(255, 0, 0));
        QTest::mouseClick(p, Qt::LeftButton, {}, souris);
        QCOMPARE(f.lblX->text(), QString("499"));
        QCOMPARE(f.lblY->text(), QString("150"));
        QCOMPARE(f.Shape8->couleurRemplissage(), QColor(255, 0, 0));
        QCOMPARE(b.t().phases.CouleurCourante, (std::array<std::int32_t, 4>{255, 255, 0, 0}));
        // The white neighbour's square starts one screen pixel further.
        QTest::mouseClick(p, Qt::LeftButton, {}, souris + QPoint(1, 0));
        QCOMPARE(f.lblX->text(), QString("500"));
        QCOMPARE(f.Shape8->couleurRemplissage(), QColor(255, 255, 255));
        f.Combo1->choisir(2);
    }

    void outilsALaSouris() {
        BancImage b;
        frmSPO& f = b.f();
        b.dialogues.reponsesFichier << bmp640;
        f.mnuOuvrir->trigger();
        frmVImage* v = b.vue();
        VueImage* p = v->Picture2;
        const QPoint rouge(450 - b.t().vue.VueX0, 150 - b.t().vue.VueY0);

        // Probe on a move, colour pick and object count on a left click.
        QTest::mouseMove(p, rouge);
        QCOMPARE(f.lblIr->text(), QString("255"));
        QCOMPARE(f.lblX->text(), QString("450"));
        QCOMPARE(f.lblY->text(), QString("150"));
        QTest::mouseClick(p, Qt::LeftButton, {}, rouge);
        QCOMPARE(f.Shape8->couleurRemplissage(), QColor(255, 0, 0));
        QCOMPARE(f.Line1->couleur(), QColor(255, 0, 0));
        QCOMPARE(b.t().phases.CouleurCourante, (std::array<std::int32_t, 4>{255, 255, 0, 0}));
        // The swatch and the line show the phase table's colours, which the tools read.
        QCOMPARE(b.t().phases.CouleurPeinture, 255);
        QCOMPARE(b.t().phases.CouleurTrait, 255);
        auto* m = static_cast<frmMessage*>(b.app->fenetreChargee("frmMessage"));
        QVERIFY(m && m->isVisible());
        QCOMPARE(m->Label1->text(), QString("20000 pixels"));

        // Right click with the erase tool: the black block becomes white.
        f.Option2[2]->click();
        QCOMPARE(b.m->outil(), Outil::Effacer);
        const QPoint noir(55 - b.t().vue.VueX0, 65 - b.t().vue.VueY0);
        QTest::mouseClick(p, Qt::RightButton, {}, noir);
        QCOMPARE(b.t().image.ImageTravail(60, 65), (PixelBGR{255, 255, 255}));
        QCOMPARE(b.t().image.ImageAffichee(60, 65), (PixelBGR{255, 255, 255}));
        QVERIFY(b.lampeSeule(1));

        // Frame tab: a dragged frame becomes the four margins.
        f.Option2[0]->click();
        f.SSTab1->setCurrentIndex(2);
        const QPoint o(-b.t().vue.VueX0, -b.t().vue.VueY0);
        QTest::mousePress(p, Qt::LeftButton, {}, o + QPoint(10, 20));
        QTest::mouseMove(p, o + QPoint(110, 70));
        QVERIFY(v->CadreFenetre->isVisible());
        QTest::mouseRelease(p, Qt::LeftButton, {}, o + QPoint(110, 70));
        QCOMPARE(f.txtLeftImg->text(), QString("10"));
        QCOMPARE(f.txtTopImg->text(), QString("20"));
        QCOMPARE(f.txtRightImg->text(), QString("530"));
        QCOMPARE(f.txtBottomImg->text(), QString("410"));

        // Draw tool: a stroke from column 10 to 15 paints columns 10..14 in the picked colour.
        f.SSTab1->setCurrentIndex(0);
        f.Option2[1]->click();
        QVERIFY(f.Line1->isVisible());
        QTest::mousePress(p, Qt::LeftButton, {}, o + QPoint(10, 200));
        QTest::mouseMove(p, o + QPoint(15, 200));
        QTest::mouseRelease(p, Qt::LeftButton, {}, o + QPoint(15, 200));
        for (int x = 10; x <= 14; ++x) QCOMPARE(b.t().image.ImageTravail(x, 200), (PixelBGR{0, 0, 255}));
        QCOMPARE(b.t().image.ImageTravail(15, 200), (PixelBGR{255, 255, 255}));
    }

    void recoloriageParLeDialogueTitre() {
        BancImage b;
        frmSPO& f = b.f();
        b.dialogues.reponsesFichier << bmp640;
        f.mnuOuvrir->trigger();
        VueImage* p = b.vue()->Picture2;
        const QPoint o(-b.t().vue.VueX0, -b.t().vue.VueY0);
        const int orange = 255 + 256 * 128;
        b.dialogues.reponsesCouleur << orange;
        b.dialogues.messages.clear();
        // Paint tool on the picture tab: a frame over the black block.
        QTest::mousePress(p, Qt::LeftButton, {}, o + QPoint(45, 55));
        QTest::mouseMove(p, o + QPoint(80, 75));
        QTest::mouseRelease(p, Qt::LeftButton, {}, o + QPoint(80, 75));
        QCOMPARE(b.dialogues.titresCouleur, QStringList{"Color Image"});
        QCOMPARE(b.t().image.ImageTravail(60, 65), (PixelBGR{0, 128, 255}));
        QCOMPARE(b.t().phases.CouleurCourante, (std::array<std::int32_t, 4>{orange, 255, 128, 0}));
        QCOMPARE(b.t().phases.CouleurPeinture, orange);
        QCOMPARE(f.Shape8->couleurRemplissage(), QColor(255, 128, 0));
        QStringList textes;
        for (const auto& m : b.dialogues.messages) textes << m.texte;
        QCOMPARE(textes, (QStringList{"change object color (define a new phase)?", "r=255 v=128 b=0",
                                      "Enable new phase B ?"}));
        QCOMPARE(b.t().phases.Lignes[1].CouleurBouton, orange);
        QCOMPARE(b.t().phases.DernierePhase, std::int16_t{1});
    }

    void barreEchelleALaSouris() {
        BancImage b;
        frmSPO& f = b.f();
        b.dialogues.reponsesFichier << bmp640;
        f.mnuOuvrir->trigger();
        VueImage* p = b.vue()->Picture2;
        f.Option2[3]->click();
        const QPoint o(-b.t().vue.VueX0, -b.t().vue.VueY0);
        // A bar of 100 pixels to the right, declared 2 cm: the picture is 12.8 cm wide.
        b.dialogues.reponses << ReponseMessage::OK << ReponseMessage::Oui << ReponseMessage::Non;
        b.dialogues.reponsesSaisie << QString("2");
        QTest::mousePress(p, Qt::LeftButton, {}, o + QPoint(100, 100));
        QTest::mouseMove(p, o + QPoint(200, 100));
        QVERIFY(b.vue()->Line3->isVisible());
        QTest::mouseRelease(p, Qt::LeftButton, {}, o + QPoint(200, 100));
        QCOMPARE(b.dialogues.messages.first().texte, QString("Conversion of 100 pixels in cm ?"));
        QCOMPARE(f.TextColonnes->text(), QString("12.8"));
        QCOMPARE(b.t().outils.LongueurPixel, 0.02);
        QCOMPARE(f.txtXo->text(), QString("90"));
        QVERIFY(f.chkXY->isChecked());
        QCOMPARE(f.cmbYo->currentIndex(), 1);
        QCOMPARE(b.m->outil(), Outil::Peindre);
    }

    // "Auto" after a zoom fits the viewer to the picture: the view is then
    // laid out exactly as the zoom choice lays it out in that window, every
    // pixel within reach, and the fitted viewer keeps clear of the main window.
    void autoApresUnZoomMontreToutLImage() {
        const QString petite = dossier.filePath("petite.bmp");
        QImage q(101, 61, QImage::Format_RGB32);
        q.fill(Qt::white);
        q.setPixel(100, 60, qRgb(0, 0, 255));  // the last pixel
        QVERIFY(q.save(petite, "BMP"));
        for (int position : {3, 4}) {
            BancImage b;
            frmSPO& f = b.f();
            b.dialogues.reponsesFichier << petite;
            f.mnuOuvrir->trigger();
            frmVImage* v = b.vue();
            f.Combo1->choisir(position);
            const float zoom = b.t().vue.Zoom;
            QTest::mouseClick(v->Command1, Qt::LeftButton);
            struct Etat {
                QRect image;
                int x0, y0, vl, vh;
                bool barreH, barreV;
                int maxH, maxV;
                bool operator==(const Etat&) const = default;
            };
            auto etat = [&] {
                const EtatVue& e = b.t().vue;
                return Etat{v->Picture2->geometry(), e.VueX0, e.VueY0, e.VueLargeur, e.VueHauteur,
                            v->HScroll1->isVisibleTo(v), v->VScroll1->isVisibleTo(v), v->HScroll1->maximum(),
                            v->VScroll1->maximum()};
            };
            const Etat apresAuto = etat();
            const EtatVue e = b.t().vue;
            // The picture starts at the view's top left, whole within the client area.
            QVERIFY2(v->rect().contains(apresAuto.image), qPrintable(QString("zoom %1").arg(zoom)));
            QCOMPARE(e.VueX0, 0);
            QCOMPARE(e.VueY0, 0);
            // Every column and row: shown, or reached by a bar.
            QCOMPARE(apresAuto.barreH ? apresAuto.maxH + e.VueLargeur : e.VueLargeur, 101);
            QCOMPARE(apresAuto.barreV ? apresAuto.maxV + e.VueHauteur : e.VueHauteur, 61);
            // Scrolled to the end, the last pixel is drawn inside the client area.
            v->HScroll1->setValue(v->HScroll1->maximum());
            v->VScroll1->setValue(v->VScroll1->maximum());
            const QPoint dernier = v->Picture2->geometry().bottomRight();
            QVERIFY(v->rect().contains(dernier));
            QCOMPARE(v->Picture2->image.pixel(v->Picture2->width() - 1, v->Picture2->height() - 1), qRgb(0, 0, 255));
            v->HScroll1->setValue(0);
            v->VScroll1->setValue(0);
            // The zoom chosen again in the same window gives the same view.
            f.Combo1->choisir(position);
            QVERIFY(etat() == apresAuto);
            QCOMPARE(v->Picture2->geometry(), apresAuto.image);
            // The main window's controls stay free.
            QVERIFY(!v->frameGeometry().intersects(f.frameGeometry()));
            f.Combo1->choisir(2);
        }
    }

    // The viewer enlarged in one step, from smaller than the picture (scroll
    // bars) to larger: the picture is drawn centred in the new client area,
    // by the size it is drawn at, not by the part the small window showed.
    void agranditEnUnPasImageCentree() {
        const QString petite = dossier.filePath("centree.bmp");
        QImage q(200, 100, QImage::Format_RGB32);
        q.fill(Qt::white);
        QVERIFY(q.save(petite, "BMP"));
        BancImage b;
        b.dialogues.reponsesFichier << petite;
        b.f().mnuOuvrir->trigger();
        frmVImage* v = b.vue();
        QVERIFY(v->isVisible());
        v->resize(150, 80);
        QCoreApplication::processEvents();
        QVERIFY(v->HScroll1->isVisibleTo(v));
        QVERIFY(v->Picture2->width() < 200);
        v->resize(400, 300);
        QCoreApplication::processEvents();
        QVERIFY(!v->HScroll1->isVisibleTo(v) && !v->VScroll1->isVisibleTo(v));
        QCOMPARE(v->Picture2->geometry(), QRect(100, 100, 200, 100));
    }

    void boutonCacherEtReafficher() {
        BancImage b;
        frmSPO& f = b.f();
        f.Command4->click();
        QCOMPARE(b.dialogues.dernierMessage(), QString("No image in memory"));
        b.dialogues.reponsesFichier << bmp640;
        f.mnuOuvrir->trigger();
        QVERIFY(b.vue()->isVisible());
        f.Command4->click();
        QVERIFY(!b.vue()->isVisible());
        b.t().image.ImageAffichee(0, 0) = PixelBGR{1, 2, 3};
        f.Command4->click();
        QVERIFY(b.vue()->isVisible());
        QCOMPARE(b.t().image.ImageAffichee(0, 0), (PixelBGR{255, 255, 255}));
        QCOMPARE(b.vue()->windowTitle(), bmp640);
    }
};

QTEST_MAIN(TestBranchement)
#include "branchement.moc"
