/*
 * The histogram window keeps the grey histogram of the working image in the shared HistoGris and
 * draws it into the persistent picture dessin_, in chart units scaled to the window's current
 * size. paintEvent only blits that picture. DessineHistogramme rebuilds it, and resizeEvent
 * rebuilds it whenever a histogram exists. Mouse presses and drags write the lower and upper
 * levels into LabelS1 and LabelS2, which are the only store of the bounds; borne and LitBorne read
 * them back when drawing or thresholding. The threshold buttons change the working image,
 * recompute the histogram (resetting the bounds to 0) and rebuild the display through the shared
 * PaletteLUT. Check3 colours both the image and the chart through that palette.
 */
#include "preprocessing/ui/frmHisto.h"

#include <QMouseEvent>
#include <QPainter>

#include "image/ui/ModuleImage.h"
#include "image/ui/frmLUT.h"
#include "platform/Plateforme.h"
#include "preprocessing/Histogramme.h"
#include "preprocessing/SeuilGris.h"
#include "shell/Arrondi.h"
#include "shell/ui/Application.h"

namespace {

// Labels default to 660 x 255 twips.
QLabel* Etiquette(QWidget* parent, const char* nom, const QString& texte, int x, int y, int l = 660, int h = 255) {
    auto* w = new QLabel(texte, parent);
    w->setObjectName(nom);
    PlaceTwips(w, x, y, l, h);
    return w;
}

QPushButton* Bouton(QWidget* parent, const char* nom, const QString& texte, int x, int y, int l = 1215) {
    auto* w = new QPushButton(texte, parent);
    w->setObjectName(nom);
    PlaceTwips(w, x, y, l, 240);
    return w;
}

QCheckBox* Case(QWidget* parent, const QString& nom, const QString& texte, int x, int y, int l = 855) {
    auto* w = new QCheckBox(texte, parent);
    w->setObjectName(nom);
    PlaceTwips(w, x, y, l, 240);
    return w;
}

}  // namespace

frmHisto::frmHisto(Application& app, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      app_(app) {
    setObjectName("frmHisto");
    setWindowTitle("Histogramme");
    setAttribute(Qt::WA_DeleteOnClose);
    setCursor(Qt::CrossCursor);
    setMouseTracking(true);
    resize(Twips(8445), Twips(4890));
    // Where the screen has no room beside the main window it opens shorter,
    // the chart drawn to that height; its controls span the whole width.
    DefinitReductible(this, false);
    // The window may shrink to three quarters of its designed height, but never narrower than its
    // designed width.
    setMinimumSize(Twips(8445), Twips(4890) * 3 / 4);

    Label1 = Etiquette(this, "Label1", "moyenne", 120, 120);
    Label3 = Etiquette(this, "Label3", "", 840, 120);
    Label2 = Etiquette(this, "Label2", QString::fromUtf8("écart-type"), 120, 360, 720);
    Label4 = Etiquette(this, "Label4", "", 840, 360);
    LabelS1 = Etiquette(this, "LabelS1", "", 1560, 120, 495);
    LabelS2 = Etiquette(this, "LabelS2", "", 2160, 120, 495);
    Label7 = Etiquette(this, "Label7", "mode", 1560, 360, 600);
    Label8 = Etiquette(this, "Label8", "", 2160, 360, 735);
    Label9 = Etiquette(this, "Label9", "comptes", 3000, 120);
    Label10 = Etiquette(this, "Label10", "", 3720, 120, 555);
    Label6 = Etiquette(this, "Label6", "niv. gris", 3000, 360);
    Label5 = Etiquette(this, "Label5", "", 3720, 360, 555);
    Label11 = Etiquette(this, "Label11",
                        QString::fromUtf8("Bouton Gauche = borne inférieure      Bouton Droit = borne supérieure"),
                        1560, 840, 5535, 255);
    Label11->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label11->setStyleSheet("color: magenta; background: transparent;");
    // The labels let mouse events through, so a click over a caption still reaches the window and
    // sets a bound.
    for (QLabel* l : {Label1, Label2, Label3, Label4, Label5, Label6, Label7, Label8, Label9, Label10, LabelS1, LabelS2})
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
    Label11->setAttribute(Qt::WA_TransparentForMouseEvents);

    Command1 = Bouton(this, "Command1", "[- Seuillage -]", 4320, 120);
    Command2 = Bouton(this, "Command2", "-] Seuillage [-", 4320, 360);
    Command4 = Bouton(this, "Command4", "< Palette >", 4320, 600);
    Command3 = Bouton(this, "Command3", "Redessiner", 6600, 360, 855);
    Command5 = Bouton(this, "Command5", "affiche palette", 0, 600);
    // Kept hidden, so the palette view is reached only through Check3 and the threshold buttons.
    Command5->hide();
    const char* canaux[4] = {"Rouge", "Vert", "Bleu", "Gris"};
    const int places[4][2] = {{5640, 120}, {6600, 120}, {7560, 120}, {5640, 360}};
    for (int i = 0; i < 4; ++i) {
        Check1[static_cast<std::size_t>(i)] =
            Case(this, QString("Check1(%1)").arg(i), canaux[i], places[i][0], places[i][1]);
        // The channel boxes are hidden; only Check1[3], the grey box, affects drawing.
        Check1[static_cast<std::size_t>(i)]->hide();
    }
    Check2 = Case(this, "Check2", "Log", 7560, 360, 735);
    Check3 = Case(this, "Check3", "affichage fausses couleurs", 5640, 600, 2535);

    Line1 = new Trait(this);
    Line1->setObjectName("Line1");
    Line2 = new Trait(this);
    Line2->setObjectName("Line2");
    // The bound lines also let clicks through, so a bound can be dragged across its own line.
    Line1->setAttribute(Qt::WA_TransparentForMouseEvents);
    Line2->setAttribute(Qt::WA_TransparentForMouseEvents);

    // The mode passed is the sign convention of the core function: 1 makes the window black, -1
    // makes it white, and 0 is the linear stretch.
    connect(Command1, &QPushButton::clicked, this, [this] { bouton(1); });
    connect(Command2, &QPushButton::clicked, this, [this] { bouton(-1); });
    connect(Command4, &QPushButton::clicked, this, [this] { bouton(0); });
    connect(Command3, &QPushButton::clicked, this, &frmHisto::DessineHistogramme);
    connect(Command5, &QPushButton::clicked, this, &frmHisto::AfficheFaussesCouleurs);
    connect(Check2, &QCheckBox::clicked, this, [this] {
        DessineHistogramme();
        repaint();
    });
    // The display image is rebuilt first, then the chart's strip and bars are recoloured with the
    // palette just loaded.
    connect(Check3, &QCheckBox::clicked, this, [this] {
        AfficheFaussesCouleurs();
        DessineHistogramme();
    });
}

void frmHisto::LangueHisto(bool en) {
    setWindowTitle(en ? "Histogram" : "Histogramme");
    Command1->setText(en ? "[-Threshold-]" : "[-Seuillage-]");
    Command2->setText(en ? "-]Threshold[-" : "-]Seuillage[-");
    Command3->setText(en ? "refresh" : "redessiner");
    const char* fr[4] = {"Rouge", "Vert", "Bleu", "Gris"};
    const char* an[4] = {"Red", "Green", "Blue", "Grey"};
    for (std::size_t i = 0; i < 4; ++i) Check1[i]->setText(en ? an[i] : fr[i]);
    Check2->setText("Log");
    Check3->setText(en ? "false color display" : "affichage fausses couleurs");
    Label1->setText(en ? "mean" : "moyenne");
    Label2->setText(en ? "St Dev" : QString::fromUtf8("écart-type"));
    Label6->setText(en ? "greylevel" : "niv. gris");
    Label7->setText(en ? "fraction" : "mode");
    Label9->setText(en ? "count" : "comptes");
    Label11->setText(en ? "Left Button = lower bound      Right Button = upper bound"
                        : QString::fromUtf8("Bouton Gauche = borne inférieure      Bouton Droit = borne supérieure"));
}

QPointF frmHisto::pointFenetre(double x, double y) const {
    // Scales chart units to window pixels. For example, with the window twice the chart's width,
    // chart x = 100 lands at pixel 200.
    return {x * width() / LargeurGraphique, y * height() / HauteurGraphique};
}

double frmHisto::xGraphique(double xPixel) const {
    // A zero-width window gives 0 instead of dividing by zero.
    return width() > 0 ? xPixel * LargeurGraphique / width() : 0;
}

int frmHisto::borne(const QLabel* label) const {
    int v = 0;
    // A caption that is not a valid level reads as 0.
    return LitBorne(label->text().trimmed().toStdString(), v) ? v : 0;
}

void frmHisto::placeLigne(Trait* ligne, int niveau) {
    // Level v sits at chart x = v + 15, the centre of its bar, which spans v + 14.5 to v + 15.5.
    // The line runs from the axis at y = 200 up to y = 50.
    ligne->place(pointFenetre(niveau + 15, 200).toPoint(), pointFenetre(niveau + 15, 50).toPoint());
}

void frmHisto::CalculeHistogramme() {
    Travail& t = app_.travail;
    // Without an image, the checkboxes, labels and chart are left as they were.
    if (t.image.Largeur == 0 || t.image.Hauteur == 0) return;
    // The grey box is forced on, so the bars are drawn.
    for (std::size_t i = 0; i < 3; ++i) Check1[i]->setChecked(false);
    Check1[3]->setChecked(true);
    Command3->setEnabled(true);
    for (QCheckBox* c : Check1) c->setEnabled(true);
    // The result lands in the shared HistoGris, whose element 256 decides later whether bars are
    // drawn and whether a resize redraws.
    const StatistiquesHistogramme s = ::CalculeHistogramme(t.image, t.comptage.gris.HistoGris,
                                                           app_.progression(PlacementDecompte::SousPrincipale));
    const char sep = app_.SeparateurDecimal();
    Label3->setText(QString::fromStdString(FormatNombre(s.moyenne, "0.0", sep)));
    Label4->setText(QString::fromStdString(FormatNombre(s.ecartType, "0.0", sep)));
    // Both bounds reset to 0, so the next redraw places both lines at level 0.
    LabelS1->setText("0");
    LabelS2->setText("0");
    DessineHistogramme();
}

void frmHisto::DessineHistogramme() {
    // The picture is at least 1 x 1, so it is never null even if the window has no size yet.
    const QSize taille = size().expandedTo(QSize(1, 1));
    dessin_ = QImage(taille, QImage::Format_RGB32);
    dessin_.fill(palette().color(QPalette::Window));
    bool ok = false;
    // The pen width comes from the main window's line combo. A non-number or a value below 1 falls
    // back to 1.
    int epaisseur = app_.spo->cmbLigne->currentText().toInt(&ok);
    if (!ok || epaisseur < 1) epaisseur = 1;

    QPainter p(&dessin_);
    p.setPen(QPen(Qt::black, epaisseur));
    // The axis runs from x = 14 to 270, and the sides at 14 and 271 frame the bars of levels 0 to
    // 255.
    p.drawLine(pointFenetre(14, 200), pointFenetre(270, 200));
    p.drawLine(pointFenetre(14, 200), pointFenetre(14, 50));
    p.drawLine(pointFenetre(271, 200), pointFenetre(271, 50));
    // The lines are repositioned from the captions on every redraw, so a resize keeps them on
    // their levels.
    placeLigne(Line1, borne(LabelS1));
    placeLigne(Line2, borne(LabelS2));

    const auto& lut = app_.travail.palettes.PaletteLUT;
    const bool fausses = Check3->isChecked();
    // Without false colours, the strip uses grey v and the bars a fixed grey of 200. With false
    // colours, both take the palette entry in red, green, blue order.
    auto couleur = [&](int v, int gris) {
        if (!fausses) return QColor(gris, gris, gris);
        const auto& c = lut[static_cast<std::size_t>(v)];
        return QColor(c[0], c[1], c[2]);
    };
    // The rectangle is normalized so it is valid whichever of its two y values is smaller.
    auto boite = [&](double x1, double y1, double x2, double y2) {
        return QRectF(pointFenetre(x1, y1), pointFenetre(x2, y2)).normalized();
    };
    p.setPen(Qt::NoPen);
    // A strip one unit wide per level is drawn just below the axis, from y = 202 to 210.
    for (int v = 0; v <= 255; ++v) p.fillRect(boite(v + 14.5, 202, v + 15.5, 210), couleur(v, v));

    const HistogrammeGris& h = app_.travail.comptage.gris.HistoGris;
    const std::int32_t m = h[256];
    // Bars are drawn only with the grey box checked and a non-zero element 256.
    if (Check1[3]->isChecked() && m > 0) {
        const bool log = Check2->isChecked();
        for (int v = 0; v <= 255; ++v) {
            const float hb = HauteurBarre(h[static_cast<std::size_t>(v)], m, log);
            // A bar of zero height is skipped.
            if (hb == 0) continue;
            p.fillRect(boite(v + 14.5, 200, v + 15.5, 200 + static_cast<double>(hb)), couleur(v, 200));
        }
    }
    p.end();
    update();
    // Redrawing also shows the window, so the refresh button or a checkbox can bring back a hidden
    // window.
    show();
}

void frmHisto::AfficheCompteNiveau(int niveau) {
    Label10->setText(QString::number(app_.travail.comptage.gris.HistoGris[static_cast<std::size_t>(niveau)]));
}

void frmHisto::AffichePourcentageBornes() {
    const ImageStore& im = app_.travail.image;
    const double f = FractionBornes(app_.travail.comptage.gris.HistoGris, borne(LabelS1), borne(LabelS2),
                                    im.Largeur, im.Hauteur);
    // A negative fraction clears the caption instead of showing a percentage.
    Label8->setText(f < 0 ? QString() : QString::fromStdString(FormatNombre(f, "0.0%", app_.SeparateurDecimal())));
}

void frmHisto::prendBorne(QLabel* label, Trait* ligne, int niveau) {
    label->setText(QString::number(niveau));
    placeLigne(ligne, niveau);
}

void frmHisto::mousePressEvent(QMouseEvent* e) {
    // The pixel x is turned into chart units, then NiveauSouris turns that into a level.
    const int niveau = NiveauSouris(xGraphique(e->position().x()));
    Label5->setText(QString::number(niveau));
    AfficheCompteNiveau(niveau);
    // Any other button updates only the readout of level and count.
    if (e->button() == Qt::LeftButton) prendBorne(LabelS1, Line1, niveau);
    else if (e->button() == Qt::RightButton) prendBorne(LabelS2, Line2, niveau);
    AffichePourcentageBornes();
}

void frmHisto::mouseMoveEvent(QMouseEvent* e) {
    const int niveau = NiveauSouris(xGraphique(e->position().x()));
    Label5->setText(QString::number(niveau));
    AfficheCompteNiveau(niveau);
    // buttons() must match exactly, so with both buttons held no bound moves. Moving with no
    // button updates only the readout, since mouse tracking is on.
    if (e->buttons() == Qt::LeftButton) {
        prendBorne(LabelS1, Line1, niveau);
        AffichePourcentageBornes();
    } else if (e->buttons() == Qt::RightButton) {
        prendBorne(LabelS2, Line2, niveau);
        AffichePourcentageBornes();
    }
}

void frmHisto::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // Before the first histogram there is nothing to scale, so the window keeps its old picture.
    if (app_.travail.comptage.gris.HistoGris[256] > 0) DessineHistogramme();
}

void frmHisto::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Until the first drawing exists, the window is filled with its background colour.
    if (dessin_.isNull()) p.fillRect(rect(), palette().color(QPalette::Window));
    else p.drawImage(0, 0, dessin_);
}

void frmHisto::SeuilleImageBornes(int mode) {
    int bas = 0, haut = 0;
    // Bound captions that are not levels (no histogram yet): nothing to do.
    if (!LitBorne(LabelS1->text().trimmed().toStdString(), bas) ||
        !LitBorne(LabelS2->text().trimmed().toStdString(), haut))
        return;
    Travail& t = app_.travail;
    // The view is redrawn only when the threshold ran. The histogram is recomputed in every case,
    // which also resets both bounds to 0.
    if (::SeuilleImageBornes(t.image, mode, bas, haut, app_.progression(PlacementDecompte::SousPrincipale)))
        if (ModuleImage* mi = ModuleImage::de(app_)) mi->AfficheVue();
    CalculeHistogramme();
}

void frmHisto::AfficheFaussesCouleurs() {
    Travail& t = app_.travail;
    ::AfficheFaussesCouleurs(t.image, t.palettes, Check3->isChecked(), [&t] { t.gradient.HistoAngles.fill(0); },
                             app_.progression(PlacementDecompte::SousPrincipale));
    if (ModuleImage* mi = ModuleImage::de(app_)) {
        // The palette window is redrawn only if it is already loaded, and only when the image
        // module exists.
        if (frmLUT* lut = qobject_cast<frmLUT*>(app_.fenetreChargee("frmLUT"))) lut->redessine();
        if (t.image.Largeur > 0 && t.image.Hauteur > 0) mi->AfficheVue();
    }
}

void frmHisto::bouton(int mode) {
    // Thresholding copies the plain result into ImageAffichee. The call that follows rebuilds that
    // display through the palette, using the grey ramp when Check3 is off.
    SeuilleImageBornes(mode);
    repaint();
    AfficheFaussesCouleurs();
}
