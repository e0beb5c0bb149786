/*
 * A Qt tool window that shows a Fourier-series analysis of intercept counts: a count diagram, the
 * counting parameters, stereological values, an anisotropy frame and rose options. The constructor
 * places every control in twips on a fixed-size sheet inside a scroll area, then wires the
 * controls to handlers, most of which end in CycleRecalcul. A run reads its input through the
 * lireEntree hook and computes into travail_.fourier from travail_.comptes. It then fills the
 * labels and draws the diagram into Picture1's kept QImage through a SurfaceQt. derniereEntree_
 * keeps the last accepted input, whose separators format every order shown later. The outside
 * hooks (afficheCarte, afficheRose and the others) are called only when set.
 */
#include "results/ui/frmFourier.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "platform/Controles.h"
#include "platform/Dialogues.h"
#include "platform/Plateforme.h"
#include "results/FeuilleResultats.h"
#include "results/ui/SurfaceQt.h"
#include "shell/Arrondi.h"

namespace {

// Every design value in this file is in twips, and every one reaches Qt only through this wrapper
// around Twips.
int Tw(int twips) { return Twips(twips); }

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Same byte order as SurfaceQt::Couleur: red in the low byte, blue in the third.
QColor CouleurVB(std::int32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// Creates a child of `parent` (Qt's parent ownership then deletes it with the parent), names it,
// and converts all four twip values before placing it.
template <typename T>
T* Cree(QWidget* parent, const QString& nom, int x, int y, int w, int h) {
    T* c = new T(parent);
    c->setObjectName(nom);
    c->setGeometry(Tw(x), Tw(y), Tw(w), Tw(h));
    return c;
}

// Every label gets the same height of 240 twips; only its place and width vary.
QLabel* Libelle(QWidget* parent, const QString& nom, int x, int y, int w, const QString& texte = QString()) {
    QLabel* l = Cree<QLabel>(parent, nom, x, y, w, 240);
    l->setText(texte);
    return l;
}

// Columns of the window, in twips. Left: the count diagram above the
// anisotropy frame, as wide as each other. Right: the counting parameters,
// then the stereological values in three columns (caption, the symbol that
// names the value, the value) with the "Copy" button right of the values.
constexpr int LargeurFenetre = 13150;
// The diagram and the anisotropy frame both span 45 to 7805 twips. The right-hand column then
// starts at 7950, leaving a gap of 145 twips.
constexpr int LargeurGauche = 7760;         // diagram and anisotropy frame
constexpr int XDroite = 7950;               // the right-hand column
constexpr int XSymbole = XDroite + 2500;    // symbols of the values...
// XSymbole is 10450 and XValeur is 10950, so a value 1100 wide ends at 12050. Command5 is then
// placed at 12150.
constexpr int XValeur = XDroite + 3000;     // ...ending a little before them
constexpr int LargeurValeur = 1100;
// Columns of the anisotropy frame: row titles, symbols, axis a, axis b,
// symbols of the angles, angle, image angle, XY.
constexpr int XAxeA = 2700, XAxeB = 3800, XAngle = 5450, XImage = 6250, XRepere = 7000;

// Only the palette's WindowText role changes, so the rest of the label's palette is kept.
void CouleurTexte(QLabel* l, std::int32_t c) {
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, CouleurVB(c));
    l->setPalette(p);
}

// A value shows its whole text: from its design place and face, its label
// grows to the right over the free room of its row (up to the next control
// shown there, or the edge of its parent), then its text gets smaller until
// it fits. The window fits it each time it sets its text, from the place and
// face it had at its first fit, in the room its row has then.
void Entier(QLabel* l) {
    // The first fit records the label's design geometry and font as properties. Each later fit
    // restores them before widening and shrinking, so repeated texts never start from an already
    // reduced place or face.
    const QVariant place = l->property("placeDessin");
    if (!place.isValid()) {
        l->setProperty("placeDessin", l->geometry());
        l->setProperty("policeDessin", l->font());
    } else {
        l->setGeometry(place.toRect());
        l->setFont(l->property("policeDessin").value<QFont>());
    }
    EtendValeur(l, false);
}

}  // namespace

// ---- picture box ---------------------------------------------------------------

ImageDiagramme::ImageDiagramme(QWidget* parent) : QWidget(parent) {
    // With tracking on, moves with no button pressed also arrive. This is what feeds the cursor
    // readout in lblCurseur.
    setMouseTracking(true);
    setAutoFillBackground(false);
}

// Keeps the picture the size of the widget. A change of size replaces it with a blank white image,
// so whatever was drawn before is lost.
void ImageDiagramme::ajusteImage() {
    // A diagram being drawn keeps its picture until the drawing ends.
    if (image.paintingActive()) return;
    if (image.size() != size()) {
        // The 1-pixel minimum keeps the image non-null while the widget still has zero width or
        // height.
        image = QImage(std::max(1, width()), std::max(1, height()), QImage::Format_RGB32);
        image.fill(Qt::white);
    }
}

void ImageDiagramme::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The widget only copies the kept picture at its top-left corner, unscaled. All drawing goes
    // into `image`, followed by update().
    p.drawImage(0, 0, image);
}

void ImageDiagramme::resizeEvent(QResizeEvent*) { ajusteImage(); }

void ImageDiagramme::mousePressEvent(QMouseEvent* e) {
    // Left press maps to 1 and right press to 2; any other button gives 0. sourisDiagramme treats
    // 2 as the show/hide of the copy buttons and 1 as choosing an order.
    int b = e->button() == Qt::LeftButton ? 1 : (e->button() == Qt::RightButton ? 2 : 0);
    emit souris(b, e->position().x(), e->position().y(), true);
}

// Moves always report button 0 with appui false, so they only update the readout.
void ImageDiagramme::mouseMoveEvent(QMouseEvent* e) { emit souris(0, e->position().x(), e->position().y(), false); }

// ---- window --------------------------------------------------------------------

frmFourier::frmFourier(Travail& travail, QWidget* parent) : QWidget(parent, Qt::Tool), travail_(travail) {
    setObjectName("frmFourier");
    setWindowTitle(QString::fromUtf8("Résultat"));
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
    // The window is fixed at 13150 x 5880 twips.
    setFixedSize(Tw(LargeurFenetre), Tw(5880));
    move(Tw(128), Tw(128));
    auto* defilement = new QScrollArea(this);
    defilement->setObjectName("defilement");
    defilement->setFrameShape(QFrame::NoFrame);
    // The sheet is given the window's fixed size, so every control keeps its twip position. The
    // scroll area scrolls the sheet whenever its viewport is smaller.
    feuille_ = new QWidget;
    feuille_->setObjectName("frmFourier_client");
    feuille_->setFixedSize(size());
    defilement->setWidget(feuille_);
    auto* disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->addWidget(defilement);
    DefinitReductible(this, true);

    // Count diagram and what lives inside it.
    Picture1 = Cree<ImageDiagramme>(feuille_, "Picture1", 45, 45, LargeurGauche, 3300);
    // chkFNR, Command7 and Command8 start hidden. A right click on the diagram shows or hides
    // Command7 and Command8 together; chkFNR is never shown by this file.
    chkFNR = Cree<QCheckBox>(Picture1, "chkFNR", 60, 30, 800, 240);
    chkFNR->setText("FNR");
    chkFNR->hide();
    Command7 = Cree<QPushButton>(Picture1, "Command7", 900, 30, 1200, 300);
    Command7->setText(QString::fromUtf8("Métafichier"));
    Command7->hide();
    Command8 = Cree<QPushButton>(Picture1, "Command8", 2150, 30, 1400, 300);
    Command8->setText("Copier l'image");
    Command8->hide();
    lblCurseur = Libelle(Picture1, "lblCurseur", 3000, 30, 2800);
    // 128 * 65536 is 0x800000, which CouleurVB reads as red 0, green 0, blue 128.
    CouleurTexte(lblCurseur, 128 * 65536);  // dark blue
    // A hidden mirror of the results text: the Copy button reads travail_.fourier.txtAnisotropie,
    // not this box.
    txtAnisotropie = new QPlainTextEdit(Picture1);
    txtAnisotropie->setObjectName("txtAnisotropie");
    txtAnisotropie->hide();

    // Counting parameters, right of the diagram.
    const int xp = XDroite;
    legende0 = Libelle(feuille_, QString::fromUtf8("légende(0)"), xp, 45, 1700);
    lblPhases = Libelle(feuille_, "lblPhases", xp + 1750, 45, 1300);
    legende21 = Libelle(feuille_, QString::fromUtf8("légende(21)"), xp + 3100, 45, 600);
    lblMasque = Libelle(feuille_, "lblMasque", xp + 3750, 45, 350);
    Label17 = Libelle(feuille_, "Label17", xp, 300, 1300);
    lblPasComptage = Libelle(feuille_, "lblPasComptage", xp + 1750, 300, 700);
    Label18 = Libelle(feuille_, "Label18", xp + 2450, 300, 1000);
    lblDelta = Libelle(feuille_, "lblDelta", xp + 3750, 300, 500);
    Label1 = Libelle(feuille_, "Label1", xp, 555, 1700);
    lblFiltre[0] = Libelle(feuille_, "lblFiltre(0)", xp + 1750, 555, 1000);
    Label23 = Libelle(feuille_, "Label23", xp + 2750, 555, 700);
    lblFiltre[3] = Libelle(feuille_, "lblFiltre(3)", xp + 3750, 555, 500);
    lblFiltre[1] = Libelle(feuille_, "lblFiltre(1)", xp, 810, 2400);
    lblFiltre[2] = Libelle(feuille_, "lblFiltre(2)", xp + 2450, 810, 1500);
    Shape4 = Cree<QFrame>(feuille_, "Shape4", xp + 3850, 1100, 250, 250);
    Shape4->setFrameShape(QFrame::Box);
    Label19 = Libelle(feuille_, "Label19", xp, 1065, 1000);
    lblEchelle = Libelle(feuille_, "lblEchelle", xp, 1320, 2000);
    lblEchelle2 = Libelle(feuille_, "lblEchelle2", xp + 2000, 1320, 1750);
    Label24 = Libelle(feuille_, "Label24", xp, 1575, 1800);
    // Caption, then (after its symbol) the value.
    const int lc = XSymbole - xp, xv = XValeur, lv = LargeurValeur;
    Label3 = Libelle(feuille_, "Label3", xp, 1830, lc);
    lblAw = Libelle(feuille_, "lblAw", xv, 1830, lv);
    Label4 = Libelle(feuille_, "Label4", xp, 2085, lc);
    lblF = Libelle(feuille_, "lblF", xv, 2085, lv);
    Label21 = Libelle(feuille_, "Label21", xp, 2340, lc);
    lblCo = Libelle(feuille_, "lblCo", xv, 2340, lv);
    Label6 = Libelle(feuille_, "Label6", xp, 2595, lc);
    lblD = Libelle(feuille_, "lblD", xv, 2595, lv);
    Label20 = Libelle(feuille_, "Label20", xp, 2850, lc);
    lblPC = Libelle(feuille_, "lblPC", xv, 2850, lv);
    label30 = Libelle(feuille_, "label30", xp, 3105, lc);
    lblDC = Libelle(feuille_, "lblDC", xv, 3105, lv);
    Label7 = Libelle(feuille_, "Label7", xp, 3360, lc);
    lblNL = Libelle(feuille_, "lblNL", xv, 3360, lv);
    Label22 = Libelle(feuille_, "Label22", xp, 3615, lc);
    lblNA = Libelle(feuille_, "lblNA", xv, 3615, lv);
    Label8 = Libelle(feuille_, "Label8", xp, 3870, lc);
    lblL = Libelle(feuille_, "lblL", xv, 3870, lv);
    Label26 = Libelle(feuille_, "Label26", xp, 4125, lc, "(C0+C2) (C0-C2)  ");
    lblRe = Libelle(feuille_, "lblRe", xv, 4125, 800);
    // Starts at 10950 + 850 = 11800, just right of lblRe, which ends at 11750.
    lblSymetrie = Libelle(feuille_, QString::fromUtf8("lblSymétrie"), xv + 850, 4125, 1250, "Symmetry");

    // Anisotropy: row titles, then for each axis its value, after the symbol of the row.
    Frame2 = Cree<QGroupBox>(feuille_, "Frame2", 45, 3400, LargeurGauche, 1500);
    const int lt = 1850;  // row titles
    Label9 = Libelle(Frame2, "Label9", XAxeA, 240, 1050);
    Label16 = Libelle(Frame2, "Label16", XAxeB, 240, 1000);
    Label14 = Libelle(Frame2, "Label14", XAngle, 240, 750);
    Label15 = Libelle(Frame2, "Label15", XImage, 240, 700);
    Label10 = Libelle(Frame2, "Label10", XRepere, 240, 700);
    Label5 = Libelle(Frame2, "Label5", 60, 480, lt);
    lblL12[4] = Libelle(Frame2, "lblL12(4)", XAxeA, 480, 1050);
    lblL12[5] = Libelle(Frame2, "lblL12(5)", XAxeB, 480, 1000);
    lblPsi = Libelle(Frame2, "lblPsi", XAngle, 480, 750);
    lblAngleX = Libelle(Frame2, "lblAngleX", XImage, 480, 700);
    Label27 = Libelle(Frame2, "Label27", XRepere, 480, 300, "X");
    Label11 = Libelle(Frame2, "Label11", 60, 720, lt);
    lblL12[0] = Libelle(Frame2, "lblL12(0)", XAxeA, 720, 1050);
    lblL12[1] = Libelle(Frame2, "lblL12(1)", XAxeB, 720, 1000);
    lblPsiPi = Libelle(Frame2, "lblPsiPi", XAngle, 720, 750);
    lblAngleY = Libelle(Frame2, "lblAngleY", XImage, 720, 700);
    Label13 = Libelle(Frame2, "Label13", 60, 960, lt);
    lblL12[2] = Libelle(Frame2, "lblL12(2)", XAxeA, 960, 1050);
    lblL12[3] = Libelle(Frame2, "lblL12(3)", XAxeB, 960, 1000);
    Label25 = Libelle(Frame2, "Label25", XAxeB + 1050, 960, 1250);
    lblR = Libelle(Frame2, "lblR", XImage + 100, 960, 600);
    lblK = Libelle(Frame2, "lblK", XRepere + 200, 960, 500);
    lblInertieTitre = Libelle(Frame2, "lblInertieTitre", 60, 1200, lt);
    lblInertie[1] = Libelle(Frame2, "lblInertie(1)", XAxeA, 1200, 1050);
    lblInertie[2] = Libelle(Frame2, "lblInertie(2)", XAxeB, 1200, 1000);
    lblInertie[3] = Libelle(Frame2, "lblInertie(3)", XAngle, 1200, 750);
    lblInertie[0] = Libelle(Frame2, "lblInertie(0)", XImage + 100, 1200, 600);

    // Roses and their options.
    const int yr = 4950;
    // xb is 13150 - 2900 = 10250. Label28 then sits at 12150 and ends at 13050, inside the
    // window's width.
    const int xb = LargeurFenetre - 2900;  // order, maps and version: at the right edge
    Label2 = Libelle(feuille_, "Label2", 45, yr, 1000, "R O S E S ");
    const char* options[4] = {"Option1(0)", "Option1(1)", "Option1(2)", "Option1(3)"};
    for (int i = 0; i < 4; ++i) {
        Option1[static_cast<std::size_t>(i)] = Cree<QRadioButton>(feuille_, options[i], 1050 + 1700 * i, yr, 1700, 240);
        // Presses on these buttons are handled in eventFilter, which checks the button itself and
        // recomputes. The buttons are not wired through clicked.
        Option1[static_cast<std::size_t>(i)]->installEventFilter(this);
    }
    // Defaults: the traverse rose (Option1(1)) and counts (Option2(0)).
    Option1[1]->setChecked(true);
    chkComptes = Cree<QCheckBox>(feuille_, "chkComptes", 45, yr + 280, 1000, 240);
    chkComptes->setChecked(true);
    auto* groupe2 = new QWidget(feuille_);
    groupe2->setGeometry(Tw(1050), Tw(yr + 280), Tw(2400), Tw(240));
    Option2[0] = Cree<QRadioButton>(groupe2, "Option2(0)", 0, 0, 1200, 240);
    Option2[1] = Cree<QRadioButton>(groupe2, "Option2(1)", 1200, 0, 1200, 240);
    Option2[0]->setChecked(true);
    chkSigma = Cree<QCheckBox>(feuille_, "chkSigma", 3450, yr + 280, 500, 240);
    chkSigma->setText(QString::fromUtf8("σ"));
    Check1 = Cree<QCheckBox>(feuille_, "Check1", 4000, yr + 280, 1500, 240);
    Check1->setChecked(true);
    Check2 = Cree<QCheckBox>(feuille_, "Check2", 5500, yr + 280, 500, 240);
    Check2->setText("+");
    Check2->setChecked(true);
    Check3 = Cree<QCheckBox>(feuille_, "Check3", 6000, yr + 280, 300, 240);
    Check3->setChecked(true);
    Check4 = Cree<QCheckBox>(feuille_, "Check4", 6350, yr + 280, 1500, 240);
    Check4->setText("roses / maximum");
    chkLegende = Cree<QCheckBox>(feuille_, QString::fromUtf8("chkLégende"), 45, yr + 560, 1000, 240);
    chkLegende->setChecked(true);
    chkDisplay = Cree<QCheckBox>(feuille_, "chkDisplay", 1100, yr + 560, 1300, 240);
    chkDisplay->setChecked(true);
    chkEchelleImage = Cree<QCheckBox>(feuille_, "chkEchelleImage", 2450, yr + 560, 1300, 240);
    SliderA = Cree<QSlider>(feuille_, "SliderA", 3800, yr + 560, 1000, 240);
    SliderA->setOrientation(Qt::Horizontal);
    // The factor runs from 1 to 5. Its label "a x n" is rewritten on each change, but no
    // recomputation follows.
    SliderA->setRange(1, 5);
    SliderA->setValue(1);
    Label29 = Libelle(feuille_, "Label29", 4850, yr + 560, 600, "a x 1");
    Label28 = Libelle(feuille_, "Label28", xb + 1900, yr + 560, 900, "Version");

    // Order of the series.
    Command1 = Cree<QPushButton>(feuille_, "Command1", xb, yr, 300, 270);
    Command1->setText("<");
    txtKT = Cree<QLineEdit>(feuille_, "txtKT", xb + 320, yr, 500, 270);
    // The order in force (6 until the user or a work file chooses another):
    // a window loaded again, after a new grid or for a language switch, shows
    // the order the results use.
    txtKT->setText(Q(TexteNombre(travail_.fourier.OrdreFourier, derniereEntree_.SeparateurDecimal)));
    txtKT->installEventFilter(this);
    Command2 = Cree<QPushButton>(feuille_, "Command2", xb + 840, yr, 300, 270);
    Command2->setText(">");
    // Right of the value column, clear of the values.
    Command5 = Cree<QPushButton>(feuille_, "Command5", XValeur + LargeurValeur + 100, 3360, 900, 300);

    // Maps and roses over the image.
    Command3 = Cree<QPushButton>(feuille_, "Command3", xb, yr + 280, 1400, 270);
    Command4 = Cree<QPushButton>(feuille_, "Command4", xb + 1420, yr + 280, 380, 270);
    Command4->setText("V");
    Command6 = Cree<QPushButton>(feuille_, "Command6", xb + 1820, yr + 280, 380, 270);
    Command6->setText("X");
    Command10 = Cree<QPushButton>(feuille_, "Command10", 5500, yr + 560, 3300, 270);
    Command11 = Cree<QPushButton>(feuille_, "Command11", xb, yr + 560, 380, 270);
    // rgb(192, 255, 192) is a light green.
    Command11->setStyleSheet("background-color: rgb(192, 255, 192);");
    Command12 = Cree<QPushButton>(feuille_, "Command12", xb + 400, yr + 560, 380, 270);
    Command12->setText("G");
    Command9 = Cree<QPushButton>(feuille_, "Command9", xb + 800, yr + 560, 550, 270);
    Command9->setText("wmf");

    // Slots 0 and 21 hold the two plain parameter labels. creeSymboles fills the other slots by
    // the item number of each symbol.
    legende[0] = legende0;
    legende[21] = legende21;
    creeSymboles();

    lblFontImpression = Libelle(feuille_, "lblFontImpression", 0, 0, 100);
    // This label stays hidden; only its face is set here.
    lblFontImpression->setFont(QFont("Times New Roman", 8));
    lblFontImpression->hide();

    // ---- handlers ---------------------------------------------------------
    auto cycle = [this] { CycleRecalcul(); };
    // Each option box re-runs the whole calculation and the rose, not just a redraw.
    for (QCheckBox* c : {chkSigma, Check1, Check2, Check3, Check4, chkFNR, chkLegende})
        connect(c, &QCheckBox::clicked, this, cycle);
    for (QRadioButton* o : Option2) connect(o, &QRadioButton::clicked, this, cycle);
    // Turning the counts off also disables the count/envelope choice and σ before recomputing.
    connect(chkComptes, &QCheckBox::clicked, this, [this] {
        bool actif = chkComptes->isChecked();
        Option2[0]->setEnabled(actif);
        Option2[1]->setEnabled(actif);
        chkSigma->setEnabled(actif);
        CycleRecalcul();
    });
    connect(chkDisplay, &QCheckBox::clicked, this, [this] {
        // With no counts, nothing runs. The layout change of "Display all" is applied by
        // appliqueDisposition inside a run, so the window keeps its old layout until counts exist.
        if (travail_.comptes.ComptesMax > 0) CycleRecalcul();
    });
    // The order moves by 2 per click. pasOrdre clamps it through BorneOrdre.
    connect(Command1, &QPushButton::clicked, this, [this] { pasOrdre(-2); });
    connect(Command2, &QPushButton::clicked, this, [this] { pasOrdre(2); });
    connect(SliderA, &QSlider::valueChanged, this, [this](int v) { Label29->setText("a x " + QString::number(v)); });
    connect(Command5, &QPushButton::clicked, this, [this] {
        // Clearing first means no earlier clipboard content stays alongside the new text.
        QGuiApplication::clipboard()->clear();
        // The results text as built, lines ended by CR LF (the hidden box only mirrors it).
        QGuiApplication::clipboard()->setText(Q(travail_.fourier.txtAnisotropie));
    });
    // The three map buttons pass modes 1, 0 and -1 to afficheCarte. Command10 uses 2 and Command12
    // uses 3.
    connect(Command3, &QPushButton::clicked, this, [this] { if (afficheCarte) afficheCarte(1); });
    connect(Command4, &QPushButton::clicked, this, [this] { if (afficheCarte) afficheCarte(0); });
    connect(Command6, &QPushButton::clicked, this, [this] { if (afficheCarte) afficheCarte(-1); });
    // Order matters here: the display is restored and the gradient unchecked before the map is
    // chosen. The roses are drawn over the image last.
    connect(Command10, &QPushButton::clicked, this, [this] {
        if (restaureAffichage) restaureAffichage();
        if (decocheGradient) decocheGradient();
        if (afficheCarte) afficheCarte(2);
        if (dessineRosesSurImage) dessineRosesSurImage();
    });
    connect(Command11, &QPushButton::clicked, this, [this] {
        if (afficheCarte) afficheCarte(0);
        if (decocheGradient) decocheGradient();
        if (dessineRosesSurImage) dessineRosesSurImage();
    });
    connect(Command12, &QPushButton::clicked, this, [this] {
        if (afficheCarte) afficheCarte(3);
        if (decocheGradient) decocheGradient();
        if (dessineRosesSurImage) dessineRosesSurImage();
    });
    connect(Command9, &QPushButton::clicked, this, [this] {
        if (pageBlanche) pageBlanche();
        if (afficheVue) afficheVue();
        if (dessineRosesSurImage) dessineRosesSurImage();
        // The question is asked only when derniereEntree_.NbFenetres is at least 1. The save (case
        // 5) runs only on Oui and when the hook is set.
        if (derniereEntree_.NbFenetres >= 1 &&
            dialogues().message(anglais_ ? "save wmf?" : "enregistrer wmf?", IconeMessage::Question,
                                BoutonsMessage::OuiNon, "Windows Meta File") == ReponseMessage::Oui &&
            enregistreFigureWmf)
            enregistreFigureWmf(5);
    });
    // Any answer hides both buttons. Only Oui recomputes before saving with case 3.
    connect(Command7, &QPushButton::clicked, this, [this] {
        if (dialogues().message(anglais_ ? "save?" : "enregistrer?", IconeMessage::Question, BoutonsMessage::OuiNon) ==
            ReponseMessage::Oui) {
            CycleRecalcul();
            if (enregistreFigureWmf) enregistreFigureWmf(3);
        }
        Command8->hide();
        Command7->hide();
    });
    connect(Command8, &QPushButton::clicked, this, [this] {
        QGuiApplication::clipboard()->clear();
        // Copies the kept picture, so the copy holds what was last drawn, at the widget's size.
        QGuiApplication::clipboard()->setImage(Picture1->image);
        Command7->hide();
        Command8->hide();
    });
    connect(Picture1, &ImageDiagramme::souris, this, &frmFourier::sourisDiagramme);

    // The window starts in French. A later run switches language when the input says otherwise.
    LangueFourier(false);
    // Places the diagram and frame for the initial "Display all" state (checked) and sizes the
    // picture to match.
    appliqueDisposition();
}

// Creates one label per symbol in the table, taking text, caption, face, size and italics from
// SymboleLegende(item). It stores each label in legende[item].
void frmFourier::creeSymboles() {
    // Item, parent (0 the window, 1 the anisotropy frame), place in twips:
    // each symbol ends just left of the value it names; a subscript, or the
    // factor after a symbol, follows it (a subscript lower) and is aligned on
    // its left. The taller faces (12 points) get a taller box, centred on the row.
    struct Place {
        int item, parent, x, y, w, h;
        bool suite;
    };
    // fs is 10950 - 50 = 10900, so a full symbol box is fs - xs = 450 twips wide and ends 50 twips
    // before its value.
    const int xs = XSymbole, fs = XValeur - 50;  // the symbol column of the values
    static const Place places[] = {
        {26, 0, XDroite + 1300, 285, 400, 270, false},  // angular step
        {27, 0, XDroite + 3450, 270, 250, 285, false},  // line spacing
        {1, 0, xs, 1830, fs - xs, 240, false},          // analysed area
        {2, 0, xs, 2055, fs - xs, 285, false},          // modal fraction
        {3, 0, xs, 2340, fs - xs, 240, false},          // mean intercept count
        {5, 0, xs, 2595, fs - xs, 240, false},          // mean total diameter
        {13, 0, xs, 2850, 250, 240, false},             // boundary length, L
        {11, 0, xs + 250, 2930, fs - xs - 250, 200, true},  //   its subscript Aw
        {19, 0, xs, 3075, 250, 285, false},             // boundary density, rho
        {20, 0, xs + 250, 3185, fs - xs - 250, 200, true},  //   its subscript Aw
        {6, 0, xs, 3360, fs - xs, 240, false},          // intercepts per length
        {9, 0, xs, 3870, fs - xs, 240, false},          // mean intercept length
        {22, 0, xs, 4125, fs - xs, 240, false},         // (C0 + C2) / (C0 - C2)
        {17, 1, XAxeA - 450, 480, 400, 240, false},     // intercepts per length along a and b
        {12, 1, XAxeA - 450, 720, 400, 240, false},     // traverse lengths along a and b
        {25, 1, XAxeA - 740, 960, 130, 240, false},     // scaled traverse lengths, L
        {24, 1, XAxeA - 610, 930, 560, 285, true},      //   times 4 / pi
        {4, 1, XAngle - 650, 450, 600, 285, false},     // long-axis direction
        {15, 1, XAngle - 650, 690, 600, 285, false},    // short-axis direction
        {7, 1, XImage - 150, 960, 200, 240, false},     // shape ratio
        {10, 1, XRepere - 50, 960, 200, 240, false},    // anisotropy
    };
    for (const Place& p : places) {
        const SymboleFeuille& s = SymboleLegende(p.item);
        // Parent code 0 places the label on the sheet; any other code places it in the anisotropy
        // frame with frame-relative twips.
        QWidget* parent = p.parent == 0 ? feuille_ : Frame2;
        auto* l = new QLabel(QString::fromStdString(s.Affiche), parent);
        // The name follows the pattern of legende(0) and legende(21).
        l->setObjectName(QString::fromUtf8("légende(%1)").arg(p.item));
        PlaceTwips(l, p.x, p.y, p.w, p.h);
        l->setAlignment((p.suite ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
        l->setProperty("legende", QString::fromStdString(s.Legende));
        l->setProperty("police", QString::fromStdString(s.Police));
        // The Symbol face's letters arrive as the Greek letters it draws; the
        // window's own face has them.
        // The design size grows with the window's text (designed at 8.25 points),
        // and comes down where the face needs more room than the label has; the
        // sheet keeps the design size.
        l->setProperty("taille", s.Taille);
        // For the Symbol face the label keeps its own font and only size and italics change. Any
        // other face is built from its name.
        QFont police = s.Police == "Symbol" ? l->font() : QFont(QString::fromStdString(s.Police));
        const double texte = QApplication::font().pointSizeF();
        // With an application font of 10 points, a 12-point symbol starts at 12 * 10 / 8.25 ≈
        // 14.55 points. At 8.25 points or less it stays at 12.
        police.setPointSizeF(texte > 8.25 ? s.Taille * texte / 8.25 : s.Taille);
        police.setItalic(s.Italique);
        // Each pass lowers the size by 0.25 point, never below s.Taille, so the loop ends at
        // s.Taille at the latest. It stops earlier when the text's height fits the label and its
        // width plus 2 pixels fits too.
        while (police.pointSizeF() > s.Taille) {
            const QFontMetrics m(police);
            if (m.height() <= l->height() && m.horizontalAdvance(l->text()) + 2 <= l->width()) break;
            police.setPointSizeF(std::max(s.Taille, police.pointSizeF() - 0.25));
        }
        l->setFont(police);
        legende[static_cast<std::size_t>(p.item)] = l;
    }
}

void frmFourier::LangueFourier(bool anglais) {
    // anglais_ chooses the language of message() and of the questions in the handlers.
    anglais_ = anglais;
    auto t = [anglais](const char* fr, const char* en) { return QString::fromUtf8(anglais ? en : fr); };
    // Emptied on each switch; afficheValeurs sets it again after a complete run.
    lblSymetrie->setText(QString());
    setWindowTitle(t("Analyse des séries de Fourier d'intercepts", "Fourier series analysis of intercepts"));
    Command7->setText(t("Métafichier", "Metafile"));
    Option1[0]->setText("Intercepts");
    Option1[0]->setToolTip(t("Rose des intercepts J.C(i)", "Scaled rose of intercepts J.C(i)"));
    Option1[1]->setText(t("Traversées", "Traverses"));
    Option1[1]->setToolTip(t("Rose des longueurs d'intercepts Aw/(J.C(i))", "Rose of intercepts length Aw/(J.C(i))"));
    Option1[2]->setText("Directions");
    Option1[2]->setToolTip(t("Rose des directions dérivées", "Rose of derived directions"));
    Option1[3]->setText(t("Objet Caractéristique", "Characteristic Object"));
    Option1[3]->setToolTip(t("Sommation des vecteurs de directions", "Sum of vectors of directions"));
    chkComptes->setText(t("Afficher", "Display"));
    Option2[0]->setText(t("comptes", "count"));
    Option2[1]->setText(t("enveloppe", "envelope"));
    Check1->setText(t("Sous-directions", "Sub-directions"));
    Check2->setToolTip(t("direction positive", "positive direction only"));
    Check3->setToolTip(t("directions moyennes", "mean directions"));
    chkLegende->setText(t("Légende", "Caption"));
    chkDisplay->setText(t("Afficher tout", "Display all"));
    chkEchelleImage->setText(t("échelle image", "image scale"));
    Command5->setText(t("Copier", "Copy"));
    Command3->setText(t("Carte intercepts", "Intercepts map"));
    Command10->setText(t("--> Distribution sur l'image", "--> roses on image "));
    lblInertieTitre->setText(t("Inertie", "Inertia"));
    legende0->setText(t("Phases analysées", "Analysed phases"));
    legende21->setText(t("masque", "mask"));
    Label1->setText(t("Taille du filtre", "Filter size"));
    Label23->setText(t("Filtre", "Filter"));
    Label17->setText(t("Pas angulaire", "Angular Step "));
    Label18->setText(t("Interligne", "Line spacing "));
    Label19->setText(t("Echelles", "Scales"));
    Label3->setText(t("Surface analysée (hors masque)", "Analysed area (outside mask)"));
    Label4->setText(t("Fraction modale", "Modal fraction"));
    Label21->setText(t("Nombre d'intercepts moyen", "Mean intercepts count "));
    Label6->setText(t("Variation diamétrale moyenne", "Mean total diameter"));
    Label7->setText(t("Nb. intercepts / unité de longueur", "Intercepts count / length unit"));
    Label22->setText(t("Nb. intercepts / unité de surface", "Intercepts count / surf. area unit"));
    Label8->setText(t("Longueur moyenne d'intercepts", "Mean length of intercepts"));
    Label24->setText(t("Fenêtre d'analyse", "Analysis window "));
    Label20->setText(t("Périmètre,  longueur des contours", "Perimeter,  boundary length"));
    label30->setText(t("Densité des contours", "Boundary density"));
    Frame2->setTitle(t("Anisotropie", "Anisotropy"));
    Label25->setText(t("Rapport de forme", "Shape Ratio"));
    Label9->setText(t("Axe long, a", "Axis long, a"));
    Label16->setText(t("court, b", "short, b"));
    Label14->setText("Angle");
    Label15->setText("image");
    Label10->setText(t("repère XY", "stand. XY"));
    Label5->setText(t("Intercepts / unité long.", "Intercepts / length unit"));
    Label11->setText(t("Long. de traversée moy.", "Mean length of intercepts"));
    Label13->setText(t("Long. trav. corrigée ", "Scaled length of int. "));
}

// Called at the start of every run, so toggling "Display all" takes effect at the next run.
void frmFourier::appliqueDisposition() {
    // "Afficher tout": the stereology under the diagram; otherwise a short diagram across the
    // window, over the counting parameters, and the stereology right under it.
    if (chkDisplay->isChecked()) {
        Frame2->move(Frame2->x(), Tw(3400));
        Picture1->setGeometry(Tw(45), Tw(45), Tw(LargeurGauche), Tw(3300));
        Command5->move(Command5->x(), Tw(3360));
    } else {
        Frame2->move(Frame2->x(), Tw(1180));
        // In the compact layout the diagram spans 13150 - 90 = 13060 twips, 45 on each side, and
        // is 1000 high.
        Picture1->setGeometry(Tw(45), Tw(45), Tw(LargeurFenetre - 90), Tw(1000));
        Command5->move(Command5->x(), Tw(1140));
    }
    // The wide diagram covers the parameter labels on the right, so it must be raised above them.
    // Command5 is raised the same way.
    Picture1->raise();
    Command5->raise();
    // The picture is resized at once, so the drawing that follows in the same run uses the new
    // geometry.
    Picture1->ajusteImage();
}

void frmFourier::afficheParametres(const LibellesFourier& l) {
    lblPasComptage->setText(Q(l.lblPasComptage));
    lblDelta->setText(Q(l.lblDelta));
    lblPhases->setText(Q(l.lblPhases));
    CouleurTexte(lblPhases, l.CouleurPhases);
    lblMasque->setText(Q(l.lblMasque));
    for (std::size_t i = 0; i < 4; ++i) lblFiltre[i]->setText(Q(l.lblFiltre[i]));
    Shape4->setVisible(l.Shape4Visible);
    // Each text is set before its fit, because Entier measures the current text.
    for (QLabel* e : {lblPasComptage, lblDelta, lblPhases, lblMasque}) Entier(e);
    for (QLabel* e : lblFiltre) Entier(e);
}

void frmFourier::afficheValeurs(const LibellesFourier& l) {
    lblEchelle->setText(Q(l.lblEchelle));
    lblEchelle2->setText(Q(l.lblEchelle2));
    lblAw->setText(Q(l.lblAw));
    lblF->setText(Q(l.lblF));
    CouleurTexte(lblF, l.CouleurF);
    lblL->setText(Q(l.lblL));
    lblCo->setText(Q(l.lblCo));
    lblD->setText(Q(l.lblD));
    lblPC->setText(Q(l.lblPC));
    lblDC->setText(Q(l.lblDC));
    lblNL->setText(Q(l.lblNL));
    lblNA->setText(Q(l.lblNA));
    lblPsi->setText(Q(l.lblPsi));
    lblPsiPi->setText(Q(l.lblPsiPi));
    for (std::size_t i = 0; i < 6; ++i) lblL12[i]->setText(Q(l.lblL12[i]));
    lblR->setText(Q(l.lblR));
    lblK->setText(Q(l.lblK));
    lblRe->setText(Q(l.lblRe));
    lblAngleX->setText(Q(l.lblAngleX));
    lblAngleY->setText(Q(l.lblAngleY));
    // Shows the "X" beside the image angles only when the results ask for it.
    Label27->setVisible(l.Label27Visible);
    for (std::size_t i = 0; i < 4; ++i) lblInertie[i]->setText(Q(l.lblInertie[i]));
    lblSymetrie->setText(Q(l.lblSymetrie));
    for (QLabel* e : {lblEchelle, lblEchelle2, lblAw, lblF, lblL, lblCo, lblD, lblPC, lblDC, lblNL, lblNA, lblPsi,
                      lblPsiPi, lblR, lblK, lblRe, lblAngleX, lblAngleY, lblSymetrie})
        Entier(e);
    for (QLabel* e : lblL12) Entier(e);
    for (QLabel* e : lblInertie) Entier(e);
}

void frmFourier::message(const std::string& fr, const std::string& en) {
    dialogues().message(Q(anglais_ ? en : fr), IconeMessage::Erreur);
}

// The order of a run is: read input, check it, store it, lay out, compute, show parameters, clear
// the diagram. After that come the values, the drawing and the hooks, each stage returning on its
// own outcome.
void frmFourier::CalculeResultatsFourier() {
    // Without an input hook, nothing runs and nothing changes.
    if (!lireEntree) return;
    EntreeFourier e = lireEntree();
    e.FNR = chkFNR->isChecked();
    // The order shown is the order of every result of the run.
    e.TexteKT = txtKT->text().toStdString();
    if (e.Anglais != anglais_) LangueFourier(e.Anglais);
    // A non-positive angular step stops the run before derniereEntree_ is replaced. The separators
    // of the previous run stay in force.
    if (e.PasAngulaire <= 0) return;
    derniereEntree_ = e;
    ResultatsFourier& r = travail_.fourier;
    appliqueDisposition();
    ::CalculeResultatsFourier(travail_.comptes, e, r);
    // With nothing counted, the labels and the old diagram are left as they were.
    if (r.Issue == IssueFourier::RienCompte) return;
    // The engine may rewrite the order, for example after bounding it; the box then shows the
    // order it used.
    if (r.TexteKTChange) txtKT->setText(Q(r.TexteKT));
    afficheParametres(r.libelles);
    Picture1->image.fill(Qt::white);  // Cls: the diagram is drawn again at the end
    Picture1->update();
    // An empty selection still shows its parameters and a blank diagram before the message.
    if (r.Issue == IssueFourier::SelectionVide) {
        message(r.MessageFr, r.MessageEn);
        return;
    }
    // Any outcome other than Complet stops here, after the parameters and the blank diagram.
    if (r.Issue != IssueFourier::Complet) return;
    afficheValeurs(r.libelles);
    if (e.RepereXY && ecritTexteXo) ecritTexteXo(Q(r.TexteXo));
    txtAnisotropie->setPlainText(Q(r.txtAnisotropie));
    show();
    // The page case starts at 0 and is passed by reference to the drawing.
    std::int16_t cas = 0;
    {
        // The surface lives only in this block: its destructor ends the painter before update().
        // Until then ajusteImage would leave the image alone.
        Picture1->ajusteImage();
        SurfaceQt s(&Picture1->image);
        DessineSpectreFourier(s, cas);
    }
    Picture1->update();
    if (remplitDirectionsCSD) remplitDirectionsCSD();
    if (resultatsCalcules) resultatsCalcules();
    update();
}

// Builds the diagram input from the order text, the last decimal separator and the results sheet;
// completeDiagramme may add to it. It then draws onto any surface given. If the drawing changes
// the order, the box is updated.
void frmFourier::DessineSpectreFourier(SurfaceDessin& cible, std::int16_t& CasePage) {
    EntreeDiagramme d;
    d.TexteKT = txtKT->text().toStdString();
    d.SeparateurDecimal = derniereEntree_.SeparateurDecimal;
    d.feuilleResultats = feuilleResultats;
    if (completeDiagramme) completeDiagramme(d);
    SortieDiagramme s = ::DessineSpectreFourier(cible, CasePage, d, travail_.fourier);
    if (s.TexteKTChange) txtKT->setText(Q(s.TexteKT));
}

void frmFourier::CycleRecalcul() {
    CalculeResultatsFourier();
    if (afficheRose) afficheRose();
}

// Only when counts exist; otherwise nothing is computed or shown.
void frmFourier::AfficheFourier() {
    if (travail_.comptes.ComptesMax > 0) CycleRecalcul();
}

void frmFourier::pasOrdre(double delta) {
    ResultatsFourier& r = travail_.fourier;
    // For example, with order 6, the > button asks BorneOrdre for 8 against NbDirections. The
    // bounded value is then written into txtKT, which the run reads.
    r.OrdreFourier = BorneOrdre(r.OrdreFourier + delta, r.NbDirections);
    txtKT->setText(Q(TexteNombre(r.OrdreFourier, derniereEntree_.SeparateurDecimal)));
    CycleRecalcul();
}

// Runs after every key release in the order box. The text is filtered with the last input's
// separators and rewritten only when it is not empty.
void frmFourier::toucheOrdre(int touche) {
    QString texte = txtKT->text();
    std::string t = FiltreTexteOrdre(texte.toStdString(), derniereEntree_.SeparateurDecimal,
                                     derniereEntree_.SeparateurEtranger);
    if (!texte.isEmpty()) {
        txtKT->setText(Q(t));
        // The cursor goes to the length of the text before filtering.
        txtKT->setCursorPosition(static_cast<int>(texte.size()));
    }
    if (touche == Qt::Key_Return || touche == Qt::Key_Enter) {
        // The typed order is the order of the first run already; the engine
        // runs twice as it always has (each run draws the angle of an
        // isotropic inertia ellipse afresh).
        CalculeResultatsFourier();
        CalculeResultatsFourier();
        if (afficheRose) afficheRose();
    }
}

// The y coordinate is not used: LitDiagramme reads the diagram by its x position and the picture's
// width only.
void frmFourier::sourisDiagramme(int bouton, double x, double, bool appui) {
    if (appui && bouton == 2) {
        // Command8's visibility decides the state for both buttons, so they always show or hide
        // together.
        bool montrer = Command8->isHidden();
        Command8->setVisible(montrer);
        Command7->setVisible(montrer);
        return;
    }
    LectureDiagramme l = LitDiagramme(travail_.fourier, x, Picture1->width(), derniereEntree_.SeparateurDecimal);
    // Outside the diagram the readout is cleared. Inside but not valid, the previous readout
    // stays.
    if (!l.dedans) {
        lblCurseur->setText(QString());
        return;
    }
    if (!l.valide) return;
    lblCurseur->setText(Q(l.texte));
    Entier(lblCurseur);
    // A left press on a valid point sets the order to the one read there. It then runs twice, as a
    // typed order does.
    if (appui && bouton == 1) {
        txtKT->setText(QString::number(l.M));
        CalculeResultatsFourier();
        CalculeResultatsFourier();
        if (afficheRose) afficheRose();
    }
}

bool frmFourier::eventFilter(QObject* objet, QEvent* ev) {
    if (objet == txtKT && ev->type() == QEvent::KeyRelease) {
        toucheOrdre(static_cast<QKeyEvent*>(ev)->key());
        // Returning false lets the key release go on to the line edit.
        return false;
    }
    for (QRadioButton* o : Option1) {
        // Presses on Option1 are consumed here: a left press checks the button and recomputes, and
        // other buttons change nothing.
        if (objet == o && ev->type() == QEvent::MouseButtonPress) {
            if (static_cast<QMouseEvent*>(ev)->button() == Qt::LeftButton) {
                o->setChecked(true);
                CycleRecalcul();
            }
            return true;
        }
        // Releases and double clicks are swallowed too, so the radio button never toggles itself
        // or emits clicked.
        if (objet == o && (ev->type() == QEvent::MouseButtonRelease || ev->type() == QEvent::MouseButtonDblClick))
            return true;
    }
    return QWidget::eventFilter(objet, ev);
}

void frmFourier::mousePressEvent(QMouseEvent* e) {
    // Only a right click on the window itself (not on a child that takes the press) offers to
    // copy.
    if (e->button() != Qt::RightButton) return;
    if (dialogues().message(anglais_ ? QString("copy the window?") : QString::fromUtf8("copier la fenêtre?"),
                            IconeMessage::Question,
                            BoutonsMessage::OKAnnuler) == ReponseMessage::OK) {
        // The hook, when set, takes over the copy; otherwise a grab of the window goes to the
        // clipboard as a picture.
        if (copieFenetre)
            copieFenetre();
        else
            QGuiApplication::clipboard()->setPixmap(grab());
    }
}

void frmFourier::closeEvent(QCloseEvent* e) {
    // The rose window is closed first; the close is always accepted.
    if (fermeRose) fermeRose();
    e->accept();
}
