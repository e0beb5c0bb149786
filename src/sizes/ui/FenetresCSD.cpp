/*
 * Builds the three size-distribution windows. FenetreImageCSD keeps a QImage as its whole client
 * area, resizes it with the window and paints it back unchanged; the figure on it is drawn only by
 * the callback stored in redessine. frmCSD and frmCSDPO are such picture windows with their own
 * titles, start sizes and places, and frmCSD adds a statistics strip that starts hidden. frmTabCSD
 * lays out options, the fit frame and buttons in a fixed-height block above a 129-row class grid
 * that takes the remaining height. On every resize it forces its own width back, and closing it
 * runs surFermeture first.
 */
#include "sizes/ui/FenetresCSD.h"

#include <QHeaderView>
#include <QScrollBar>
#include <algorithm>

#include <QCloseEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "platform/Plateforme.h"

// ---- kept picture ---------------------------------------------------------------

FenetreImageCSD::FenetreImageCSD(QWidget* parent) : QWidget(parent, Qt::Tool) {
    // paintEvent covers every pixel with the kept picture, which ajusteImage holds at the window's
    // size, so Qt is told it need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// The picture is never null: a zero width or height is taken as 1, so even a window squeezed to
// nothing has a 1-pixel image to paint.
void FenetreImageCSD::ajusteImage() {
    const QSize t(std::max(1, width()), std::max(1, height()));
    // At the same size the picture is kept as drawn, so calling this repeatedly costs nothing and
    // erases nothing.
    if (image.size() == t) return;
    // The new picture starts white and gets the old one copied at its top-left corner. On
    // shrinking, whatever lies past the new edges is cut off; on growing, the new strip stays
    // white until the figure is drawn again.
    QImage nouvelle(t, QImage::Format_RGB32);
    nouvelle.fill(Qt::white);
    // Null only before the first call, which the constructors make; there is nothing to copy then.
    if (!image.isNull()) {
        QPainter p(&nouvelle);
        p.drawImage(0, 0, image);
    }
    image = nouvelle;
}

// The event's region is ignored: the whole picture is drawn at the origin each time.
void FenetreImageCSD::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, image);
}

// The picture is resized first so that the callback draws on an image of the new size. A hidden
// window, or one with no callback yet, keeps only the copied old picture.
void FenetreImageCSD::resizeEvent(QResizeEvent*) {
    ajusteImage();
    if (redessine && isVisible()) {
        redessine();
        update();
    }
}

void FenetreImageCSD::mousePressEvent(QMouseEvent* e) {
    // Left gives 1, right 2 and any other button 4; the click handler in InstalleCSD sets the
    // fit's lower bound on 1 and the upper on 2. In a window 1000 pixels wide, a click at x = 250
    // is sent as 125 in the 500-unit scale. max(1, …) keeps a zero-size window from dividing by
    // zero.
    const int b = e->button() == Qt::LeftButton ? 1 : e->button() == Qt::RightButton ? 2 : 4;
    // In the drawing scale of the pictures: 500 units across, 300 down.
    emit souris(b, e->position().x() * 500.0 / std::max(1, width()),
                e->position().y() * 300.0 / std::max(1, height()));
}

frmCSD::frmCSD(QWidget* parent) : FenetreImageCSD(parent) {
    setObjectName("frmCSD");
    setWindowTitle("CSD");
    resize(Twips(8415), Twips(6900));
    move(Twips(20), Twips(3295));
    DefinitReductible(this, false);
    // The statistics strip sits at the top over the picture and stays hidden until the raw view
    // fills and shows it.
    txtStatCSD = new QTextEdit(this);
    txtStatCSD->setObjectName("txtStatCSD");
    txtStatCSD->setGeometry(RectTwips(0, 240, 8175, 375));
    txtStatCSD->hide();
    // Made at the start size so a drawing issued before any resize event already has an image to
    // paint on.
    ajusteImage();
}

// The constructor's window flags replace the Qt::Tool flag set by the base class, so this map is
// an ordinary top-level window.
frmCSDPO::frmCSDPO(QWidget* parent) : FenetreImageCSD(parent) {
    setObjectName("frmCSDPO");
    setWindowTitle("CSDPO");
    setWindowFlags(Qt::Window);
    resize(Twips(8040), Twips(7215));
    move(Twips(20), Twips(3090));
    ajusteImage();
}

// ---- table window -----------------------------------------------------------------

namespace {

// Sets the object name and returns the same pointer with its own type, so a widget is created,
// named and stored in one expression.
template <typename T>
T* Nomme(T* w, const QString& nom) {
    w->setObjectName(nom);
    return w;
}

QLabel* Libelle(QWidget* parent, const QString& nom, const QString& texte = QString()) {
    return Nomme(new QLabel(texte, parent), nom);
}

// A number box capped in width so the grid columns stay narrow.
QLineEdit* Boite(QWidget* parent, const QString& nom, const QString& texte) {
    auto* b = Nomme(new QLineEdit(texte, parent), nom);
    b->setMaximumWidth(Twips(700));
    return b;
}

}  // namespace

frmTabCSD::frmTabCSD(QWidget* parent) : QWidget(parent, Qt::Tool) {
    setObjectName("frmTabCSD");
    setWindowTitle(QString::fromUtf8("Tableau CSD"));
    // Set before the children are made; Qt passes a parent's font on to its children, so all
    // controls use 7.5 points.
    QFont petite = font();
    petite.setPointSizeF(7.5);
    setFont(petite);

    auto* haut = new QWidget(this);
    // Kept so the height computations can ask for the control block's size hint.
    haut_ = haut;
    auto* g = new QGridLayout(haut);
    g->setContentsMargins(2, 2, 2, 2);
    g->setSpacing(1);

    // Areas and scale.
    LabelD1 = Libelle(haut, "LabelD1", "Surface phase(s)");
    lblAPhases = Libelle(haut, "lblAPhases");
    LabelD7 = Libelle(haut, "LabelD7", "pxl");
    LabelD3 = Libelle(haut, "LabelD3", "Surface image");
    lblSurfimage = Libelle(haut, "lblSurfimage");
    LabelD8 = Libelle(haut, "LabelD8", "pxl");
    LabelD2 = Libelle(haut, "LabelD2", "Surface d'analyse");
    lblSurface = Libelle(haut, "lblSurface");
    Label8 = Libelle(haut, "Label8", "pxl");
    lblMask = Libelle(haut, "lblMask", "- masque");
    // Red text, hidden until a computation reports through MasqueVisible that a mask applies.
    lblMask->setStyleSheet("color: rgb(255,0,0)");
    lblMask->hide();
    lblSurfaceCm = Libelle(haut, "lblSurfaceCm");
    LabelD10 = Libelle(haut, "LabelD10");
    Label2 = Libelle(haut, "Label2", "Mode");
    lblModeA = Libelle(haut, "lblModeA");
    lblCmPxl = Libelle(haut, "lblCmPxl");
    Label5 = Libelle(haut, "Label5");
    LabelD9 = Libelle(haut, "LabelD9", "/pxl");
    LabelD4 = Libelle(haut, "LabelD4", "intervalle");
    lblPas = Libelle(haut, "lblPas");
    lblPasCm = Libelle(haut, "lblPasCm");
    Label1 = Libelle(haut, "Label1");
    g->addWidget(LabelD1, 0, 0);
    g->addWidget(lblAPhases, 0, 1);
    g->addWidget(LabelD7, 0, 2);
    g->addWidget(LabelD3, 1, 0);
    g->addWidget(lblSurfimage, 1, 1);
    g->addWidget(LabelD8, 1, 2);
    g->addWidget(LabelD2, 2, 0);
    g->addWidget(lblSurface, 2, 1);
    g->addWidget(Label8, 2, 2);
    g->addWidget(lblMask, 2, 3);
    g->addWidget(lblSurfaceCm, 3, 1);
    g->addWidget(LabelD10, 3, 2);
    g->addWidget(Label2, 3, 3);
    g->addWidget(lblModeA, 3, 4);
    g->addWidget(lblCmPxl, 4, 1);
    g->addWidget(Label5, 4, 2);
    g->addWidget(LabelD9, 4, 3);
    g->addWidget(LabelD4, 5, 0);
    g->addWidget(lblPas, 5, 1);
    g->addWidget(lblPasCm, 5, 2);
    g->addWidget(Label1, 5, 3);

    // Density type and factors.
    Label9 = Libelle(haut, "Label9", "H");
    // Button index i is the density type: Calcule reads it into EntreeCSD::Option, and the click
    // stores it in TypeCSD.
    const char* noms[4] = {"Nl", "Na", "Nv", "brut"};
    for (int i = 0; i < 4; ++i) {
        Option1[static_cast<std::size_t>(i)] =
            Nomme(new QRadioButton(noms[i], haut), QString("Option1(%1)").arg(i));
    }
    g->addWidget(Option1[0], 0, 5);
    g->addWidget(Option1[1], 0, 6);
    g->addWidget(Option1[2], 1, 5);
    g->addWidget(Option1[3], 1, 6);
    // Nv is the density chosen when the window is built.
    Option1[2]->setChecked(true);
    g->addWidget(Label9, 0, 7);
    chk4surPI = Nomme(new QCheckBox(QString::fromUtf8("× 4/π"), haut), "chk4surPI");
    chk4surPI->setChecked(true);
    chkHcm = Nomme(new QCheckBox(QString::fromUtf8("H H² cm"), haut), "chkHcm");
    chkHcm->setChecked(true);
    // Filled with the units in CreeTabCSD, not here.
    unité = Nomme(new ListeChoix(haut), QString::fromUtf8("unité"));
    g->addWidget(chk4surPI, 2, 5, 1, 2);
    g->addWidget(chkHcm, 3, 5, 1, 2);
    g->addWidget(unité, 4, 5);
    CheckD2 = Nomme(new QCheckBox("Filtre", haut), "CheckD2");
    CheckD2->setChecked(true);
    g->addWidget(CheckD2, 5, 5);
    // Default weights of the three-term filter, one box each.
    const char* poids[3] = {"1", "2", "1"};
    auto* filtres = new QWidget(haut);
    auto* lf = new QHBoxLayout(filtres);
    lf->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 3; ++i) {
        txtFiltre[static_cast<std::size_t>(i)] = Boite(filtres, QString("txtFiltre(%1)").arg(i), poids[i]);
        lf->addWidget(txtFiltre[static_cast<std::size_t>(i)]);
    }
    g->addWidget(filtres, 5, 6, 1, 2);

    // Graph options.
    LabelD11 = Libelle(haut, "LabelD11", "L max");
    txtLmax = Boite(haut, "txtLmax", "1");
    LabelD12 = Libelle(haut, "LabelD12", "Graduation");
    txtLpas = Boite(haut, "txtLpas", "1");
    ComboD1 = Nomme(new ListeChoix(haut), "ComboD1");
    chkHisto = Nomme(new QCheckBox("+Histo", haut), "chkHisto");
    // The log switch starts hidden; CreeTabCSD shows it only with +Histo or the Data view.
    CheckD1 = Nomme(new QCheckBox("log", haut), "CheckD1");
    CheckD1->setChecked(true);
    CheckD1->hide();
    g->addWidget(LabelD11, 6, 0);
    g->addWidget(txtLmax, 6, 1);
    g->addWidget(LabelD12, 6, 2);
    g->addWidget(txtLpas, 6, 3);
    g->addWidget(ComboD1, 6, 4);
    g->addWidget(chkHisto, 6, 5);
    g->addWidget(CheckD1, 6, 6);

    // Fit frame.
    Frame2 = Nomme(new QGroupBox("Intercepts", haut), "Frame2");
    auto* gf = new QGridLayout(Frame2);
    gf->setContentsMargins(2, 2, 2, 2);
    gf->setSpacing(1);
    chkCourbeI = Nomme(new QCheckBox("Intercepts", Frame2), "chkCourbeI");
    chkCourbeI->setChecked(true);
    CheckD4 = Nomme(new QCheckBox("min max", Frame2), "CheckD4");
    CheckD4->setChecked(true);
    chkNoLog = Nomme(new QCheckBox("log no", Frame2), "chkNoLog");
    chkNoLog->setChecked(true);
    LabelD17 = Libelle(Frame2, "LabelD17", "Angle");
    ComboD2 = Nomme(new ListeChoix(Frame2), "ComboD2");
    LabelD21 = Libelle(Frame2, "LabelD21", "no");
    lblNoI = Libelle(Frame2, "lblNoI");
    LabelD20 = Libelle(Frame2, "LabelD20", "pente");
    lblPenteI = Libelle(Frame2, "lblPenteI");
    LabelD19 = Libelle(Frame2, "LabelD19", "L min");
    // Both fit bounds start at 0; clicks on the graph replace them while chkPenteI is checked.
    txtClassMinI = Boite(Frame2, "txtClassMinI", "0");
    LabelD18 = Libelle(Frame2, "LabelD18", "L max");
    txtClassMaxI = Boite(Frame2, "txtClassMaxI", "0");
    Label4 = Libelle(Frame2, "Label4");
    chkPenteI = Nomme(new QCheckBox(Frame2), "chkPenteI");
    chkPenteI->setChecked(true);
    Label7 = Libelle(Frame2, "Label7", "H");
    lblHintercepts = Libelle(Frame2, "lblHintercepts");
    Label3 = Libelle(Frame2, "Label3", "pxl");
    lblHinterceptscm = Libelle(Frame2, "lblHinterceptscm");
    gf->addWidget(chkCourbeI, 0, 0);
    gf->addWidget(CheckD4, 0, 1);
    gf->addWidget(chkNoLog, 0, 2);
    gf->addWidget(LabelD17, 0, 3);
    gf->addWidget(ComboD2, 0, 4);
    gf->addWidget(LabelD19, 1, 0);
    gf->addWidget(txtClassMinI, 1, 1);
    gf->addWidget(LabelD18, 1, 2);
    gf->addWidget(txtClassMaxI, 1, 3);
    gf->addWidget(Label4, 1, 4);
    gf->addWidget(chkPenteI, 1, 5);
    gf->addWidget(LabelD21, 2, 0);
    gf->addWidget(lblNoI, 2, 1);
    gf->addWidget(LabelD20, 2, 2);
    gf->addWidget(lblPenteI, 2, 3);
    gf->addWidget(Label7, 2, 4);
    gf->addWidget(lblHintercepts, 2, 5);
    gf->addWidget(Label3, 2, 6);
    gf->addWidget(lblHinterceptscm, 2, 7);
    g->addWidget(Frame2, 7, 0, 1, 8);

    // Buttons.
    CmdD2 = Nomme(new QPushButton(QString::fromUtf8("mise à jour"), haut), "CmdD2");
    CmdD1 = Nomme(new QPushButton("Copier tableau", haut), "CmdD1");
    CmdD4 = Nomme(new QPushButton("Copier graphique", haut), "CmdD4");
    Command3 = Nomme(new QPushButton("CSDPO", haut), "Command3");
    // Toggles the window between its collapsed and expanded heights; the arrow shows which way the
    // next click goes.
    Command1 = Nomme(new QPushButton(QString::fromUtf8("↓"), haut), "Command1");
    CmdD3 = Nomme(new QPushButton("Ajuster", haut), "CmdD3");
    CmdD3->hide();
    g->addWidget(CmdD2, 8, 0, 1, 2);
    g->addWidget(CmdD1, 8, 2, 1, 2);
    g->addWidget(CmdD4, 8, 4, 1, 2);
    g->addWidget(Command3, 8, 6);
    g->addWidget(Command1, 8, 7);
    Label6 = Libelle(haut, "Label6", QString::fromUtf8(" Nl=Nl/1  Na=Nl/H  Nv=Nl/H²"));
    Label6->setStyleSheet("color: rgb(128,128,128)");
    g->addWidget(Label6, 9, 0, 1, 8);
    // Starts yellow: nothing has been changed since the last computation.
    marqueAJour(true);

    // Row 0 carries the column titles written through cellule, so Qt's own headers are hidden.
    tabCSD = Nomme(new QTableWidget(129, 10, this), "tabCSD");
    tabCSD->horizontalHeader()->hide();
    tabCSD->verticalHeader()->hide();

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    // The controls keep their height; the grid takes the rest.
    haut->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    v->addWidget(haut);
    // Stretch 1 gives the grid every pixel the fixed-height control block leaves.
    v->addWidget(tabCSD, 1);
}

// The colour is the only visible sign of a stale table; aJour() reads the same flag.
void frmTabCSD::marqueAJour(bool oui) {
    aJour_ = oui;
    CmdD2->setStyleSheet(oui ? "background-color: rgb(255,255,0)" : "background-color: rgb(255,0,0)");
}

// Three labels show the unit as it is and one shows it squared for the area, e.g. "cm" becomes
// "cm²".
void frmTabCSD::uniteImage(const QString& u) {
    Label1->setText(u);
    Label4->setText(u);
    Label5->setText(u);
    LabelD10->setText(u + QString::fromUtf8("²"));
}

// A QTableWidget cell has no item until one is set, and clear() removes them all again, so the
// item is created on first write. A reused item keeps its foreground colour, which OuvreTableauCSD
// sets for the min, intercept and max columns.
void frmTabCSD::cellule(int ligne, int colonne, const QString& texte) {
    QTableWidgetItem* it = tabCSD->item(ligne, colonne);
    if (!it) {
        it = new QTableWidgetItem;
        tabCSD->setItem(ligne, colonne, it);
    }
    it->setText(texte);
}

// A cell never written reads as an empty string.
QString frmTabCSD::texteCellule(int ligne, int colonne) const {
    const QTableWidgetItem* it = tabCSD->item(ligne, colonne);
    return it ? it->text() : QString();
}

// The larger of the fixed width and the width the whole layout needs, so controls are never
// clipped.
int frmTabCSD::largeurTenue() const {
    return std::max(Twips(6570), layout() ? layout()->minimumSize().width() : 0);
}

// Two frame borders, row 0 (the title row) plus `lignes` class rows at the default row height, and
// room for the horizontal scroll bar. With lignes = 5 that is six row heights.
int frmTabCSD::hauteurGrille(int lignes) const {
    return 2 * tabCSD->frameWidth() + (lignes + 1) * tabCSD->verticalHeader()->defaultSectionSize() +
           tabCSD->horizontalScrollBar()->sizeHint().height();
}

// A design height less 405 is compared with that minimum, and the larger one is used.
int frmTabCSD::hauteurRepliee(int hauteurDessin) const {
    // The controls, the header row and five rows of classes at least.
    return std::max(Twips(hauteurDessin) - Twips(405), haut_->sizeHint().height() + hauteurGrille(5));
}

// Same rule as the collapsed height, with ten class rows as the minimum.
int frmTabCSD::hauteurDepliee(int hauteurDessin) const {
    return std::max(Twips(hauteurDessin) - Twips(405), haut_->sizeHint().height() + hauteurGrille(10));
}

// Changing the width here raises a second resize event in which the width already matches, so the
// correction does not loop.
void frmTabCSD::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // The width is held; the user changes only the height.
    tabCSD->setMaximumWidth(std::max(Twips(6500), largeurTenue()));
    if (width() != largeurTenue()) resize(largeurTenue(), height());
}

// The callback runs before the close is accepted; InstalleCSD uses it to close and delete the
// graph window with the table.
void frmTabCSD::closeEvent(QCloseEvent* e) {
    if (surFermeture) surFermeture();
    e->accept();
}
