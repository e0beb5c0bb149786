/*
 * Builds the fixed-size main window: a client area holding a strip of coloured shapes, a three-tab
 * control whose controls all come from the small factory helpers below and are placed in twips,
 * and a menu bar of named actions. Every control and menu gets an object name, because controle
 * finds them by that name and LangueSPO uses it to retitle menus, captions and tooltips from the
 * text tables in either language. MontreNiveau decides from measured text widths whether the
 * version label fits beside the work file's path, so it must run after both labels exist and again
 * whenever either text changes. Closing the window hands control to surFermeture first.
 */
#include "shell/ui/frmSPO.h"

#include <algorithm>

#include <QCloseEvent>
#include <QFontMetrics>
#include <QMenuBar>
#include <QTabBar>

#include "platform/Plateforme.h"
#include "shell/TextesSPO.h"

namespace {

// Bit flags for Etiquette, Case and Option, combined with "|", as in Bord | Centre for a sunken
// panel with centred text.
enum Aspect : unsigned {
    Aucun = 0,
    Bord = 1,        // bordered label
    Droite = 2,      // right-aligned
    Centre = 4,      // centred
    GaucheLegende = 8,  // check box or option button with its caption on the left
};

// Builds names of the form "Feu(0)", the same form as the names written out by hand such as
// "Option2(3)", so controle finds array members the same way as single controls.
QString Indice(const char* nom, int i) { return QString("%1(%2)").arg(QString::fromUtf8(nom)).arg(i); }

// Both roles are set so the colour shows on labels (Window) and on edit or list fields (Base); a
// label paints its Window colour only with auto-fill on.
void Fond(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// Three roles so the same call colours the text of labels, edit fields and buttons alike.
void Encre(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::Text, c);
    p.setColor(QPalette::ButtonText, c);
    w->setPalette(p);
}

void Police(QWidget* w, const char* famille, double taille, bool gras = false, bool italique = false) {
    PoliceDessin(w, QString::fromUtf8(famille), taille, gras, italique);
}

QLabel* Etiquette(QWidget* parent, const QString& nom, int l, int t, int w, int h, const QString& texte,
                  unsigned aspect = Aucun) {
    auto* e = new QLabel(texte, parent);
    e->setObjectName(nom);
    PlaceTwips(e, l, t, w, h);
    e->setWordWrap(true);
    Qt::Alignment a = Qt::AlignTop;
    a |= (aspect & Droite) ? Qt::AlignRight : (aspect & Centre) ? Qt::AlignHCenter : Qt::AlignLeft;
    e->setAlignment(a);
    if (aspect & Bord) e->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return e;
}

// The default QColor is invalid, so without a colour the button keeps its plain look and gets no
// style sheet. With one, the sheet also styles the border, since Qt paints a style-sheet
// background on a push button only then, and it greys the text of a disabled button, which the
// sheet would otherwise leave at its normal colour.
QPushButton* Bouton(QWidget* parent, const QString& nom, int l, int t, int w, int h, const QString& texte,
                    const QColor& fond = QColor()) {
    auto* b = new QPushButton(texte, parent);
    b->setObjectName(nom);
    PlaceTwips(b, l, t, w, h);
    RetourLigneSiHaut(b);
    if (fond.isValid())
        b->setStyleSheet(QString("QPushButton{background-color:%1;border:1px solid #808080;}"
                                 "QPushButton:disabled{color:#808080;}")
                             .arg(fond.name()));
    return b;
}

QLineEdit* Saisie(QWidget* parent, const QString& nom, int l, int t, int w, int h, const QString& texte) {
    auto* e = new QLineEdit(texte, parent);
    e->setObjectName(nom);
    PlaceTwips(e, l, t, w, h);
    return e;
}

// Editable with NoInsert: the user may type any value, but what is typed is never added to the
// list; the initial text is set as edit text, not as an item.
ListeChoix* Liste(QWidget* parent, const QString& nom, int l, int t, int w, int h, const QString& texte) {
    auto* c = new ListeChoix(parent);
    c->setObjectName(nom);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setEditText(texte);
    PlaceTwips(c, l, t, w, h);
    return c;
}

QCheckBox* Case(QWidget* parent, const QString& nom, int l, int t, int w, int h, const QString& texte,
                unsigned aspect = Aucun) {
    auto* c = new QCheckBox(texte, parent);
    c->setObjectName(nom);
    PlaceTwips(c, l, t, w, h);
    RetourLigneSiHaut(c);
    if (aspect & GaucheLegende) c->setLayoutDirection(Qt::RightToLeft);
    return c;
}

// Same as Case but for option buttons; GaucheLegende puts the caption on the left by mirroring the
// layout direction.
QRadioButton* Option(QWidget* parent, const QString& nom, int l, int t, int w, int h, const QString& texte,
                     unsigned aspect = Aucun) {
    auto* o = new QRadioButton(texte, parent);
    o->setObjectName(nom);
    PlaceTwips(o, l, t, w, h);
    RetourLigneSiHaut(o);
    if (aspect & GaucheLegende) o->setLayoutDirection(Qt::RightToLeft);
    return o;
}

// The range is set before the value: with the default 0..99 range, HScroll4's 255 would first be
// clamped to 99. grandPas is the page step, 1 unless given.
QScrollBar* Defilement(QWidget* parent, const QString& nom, int l, int t, int w, int h, int min, int max,
                       int valeur, int grandPas = 1) {
    auto* s = new QScrollBar(Qt::Horizontal, parent);
    s->setObjectName(nom);
    PlaceTwips(s, l, t, w, h);
    s->setRange(min, max);
    s->setPageStep(grandPas);
    s->setValue(valeur);
    return s;
}

// Same order as Defilement for the same reason; Slider2 gets range 2..10 and value 10, which would
// survive either order, but not every caller's would.
QSlider* Curseur(QWidget* parent, const QString& nom, int l, int t, int w, int h, int min, int max, int valeur) {
    auto* s = new QSlider(Qt::Horizontal, parent);
    s->setObjectName(nom);
    PlaceTwips(s, l, t, w, h);
    s->setRange(min, max);
    s->setValue(valeur);
    s->setTickPosition(QSlider::TicksBelow);
    return s;
}

Forme* FormeNommee(QWidget* parent, const QString& nom, Forme::Genre g, int l, int t, int w, int h) {
    auto* f = new Forme(g, parent);
    f->setObjectName(nom);
    PlaceTwips(f, l, t, w, h);
    return f;
}

// Takes the two end points in twips, not a box, and places itself through placeTwips.
Trait* TraitNomme(QWidget* parent, const QString& nom, int x1, int y1, int x2, int y2) {
    auto* tr = new Trait(parent);
    tr->setObjectName(nom);
    tr->placeTwips(x1, y1, x2, y2);
    return tr;
}

QGroupBox* Cadre(QWidget* parent, const QString& nom, int l, int t, int w, int h, const QString& titre) {
    auto* g = new QGroupBox(titre, parent);
    g->setObjectName(nom);
    PlaceTwips(g, l, t, w, h);
    return g;
}

// A sunken box frame with no title, unlike Cadre's QGroupBox.
QFrame* CadreSansTitre(QWidget* parent, const QString& nom, int l, int t, int w, int h) {
    auto* f = new QFrame(parent);
    f->setObjectName(nom);
    f->setFrameStyle(QFrame::Box | QFrame::Sunken);
    PlaceTwips(f, l, t, w, h);
    return f;
}

const QColor Bleu(0, 0, 255);
const QColor Rouge(255, 0, 0);

}  // namespace

// Creation order sets the stacking among siblings: a later widget lies above an earlier one unless
// raise, lower or stackUnder changes it, and several placements below rely on that.
frmSPO::frmSPO(QWidget* parent) : QMainWindow(parent) {
    setObjectName("frmSPO");
    setWindowTitle("Quarvane");
    // The title and close hints with CustomizeWindowHint leave no maximise or minimise button on
    // the frame.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint |
                   Qt::MSWindowsFixedSizeDialogHint);

    auto* centre = new QWidget(this);
    centre->setObjectName("frmSPO_client");
    // The client area has a fixed size of 8385 by 3060 twips, so no layout resizes anything: every
    // control is placed by absolute coordinates.
    centre->setFixedSize(Twips(8385), Twips(3060));
    setCentralWidget(centre);
    QWidget* W = centre;

    // ---- window level: lamp 2 first, so that the tab control covers it ----
    Shape6 = FormeNommee(W, "Shape6", Forme::Genre::Rectangle, -240, 2760, 8535, 375);
    Shape6->setCouleurFond(Qt::black);
    Shape6->setFondOpaque(true);
    // Left and top of the four circles in twips; Feu[2] at top 2520 lies within the tab control's
    // area, 0 to 2775, unlike the other three.
    const int feuG[4] = {45, 240, 450, 430}, feuH[4] = {2760, 2760, 2520, 2760};
    for (int i = 0; i < 4; ++i) {
        Feu[i] = FormeNommee(W, Indice("Feu", i), Forme::Genre::Cercle, feuG[i], feuH[i], 165, 255);
        Feu[i]->setCouleurFond(QColor(80, 80, 80));
        Feu[i]->setFondOpaque(true);
    }
    Feu[0]->setCouleurRemplissage(QColor(255, 50, 0));
    Feu[1]->setCouleurRemplissage(QColor(255, 200, 0));
    Feu[2]->setCouleurRemplissage(QColor(0, 255, 0));
    Feu[3]->setCouleurRemplissage(QColor(0, 255, 0));
    // Only Feu[0] starts lit.
    Feu[0]->allume(true);

    SSTab1 = new QTabWidget(W);
    SSTab1->setObjectName("SSTab1");
    SSTab1->setTabPosition(QTabWidget::South);
    SSTab1->setDocumentMode(true);
    // The tab height is set through a style sheet on the bar, with the pixel count coming from
    // PixelsMisEnPage.
    SSTab1->tabBar()->setStyleSheet(QString("QTabBar::tab{height:%1px;}").arg(PixelsMisEnPage(16)));
    PlaceTwips(SSTab1, 0, 0, 8295, 2775);
    const char* titresOnglets[3] = {"Image", "Intercepts", "Cadre"};
    for (int i = 0; i < 3; ++i) {
        // Created without a parent; addTab reparents each page to the tab control, which then owns
        // it.
        onglet[i] = new QWidget;
        onglet[i]->setObjectName(QString("SSTab1_onglet%1").arg(i));
        SSTab1->addTab(onglet[i], titresOnglets[i]);
    }
    // Puts Feu[2] at the bottom of the client area's stack, below the strip and the tab control,
    // which therefore hide its overlapping part.
    Feu[2]->lower();

    // Created after the tab control, so these two lie above it; their top at 2775 is exactly where
    // the tab control ends.
    Shape1 = FormeNommee(W, "Shape1", Forme::Genre::Rectangle, 1440, 2775, 405, 225);
    Shape1->setRemplissagePlein(true);
    Shape1->setCouleurRemplissage(Qt::white);
    Shape1->setCouleurFond(Qt::black);
    Shape2 = FormeNommee(W, "Shape2", Forme::Genre::Ovale, 1515, 2820, 255, 120);
    Shape2->setRemplissagePlein(true);
    Shape2->setCouleurRemplissage(Qt::black);
    Shape2->setBord(false);

    // ---- tab 0 "Image" ----
    QWidget* P = onglet[0];
    Label23 = Etiquette(P, "Label23", 120, 120, 495, 255, "Image", Droite);
    lblFichierImage = Etiquette(P, "lblFichierImage", 720, 120, 7335, 255, "", Bord);
    EliseAGauche(lblFichierImage);
    LabelNomImage = Etiquette(P, "LabelNomImage", 840, 120, 2535, 255, "", Bord);
    LabelNomFichier = Etiquette(P, "LabelNomFichier", 7320, 120, 735, 255, "", Bord);
    EliseAGauche(LabelNomFichier);
    Label27 = Etiquette(P, "Label27", 240, 360, 375, 255, "ITC", Droite);
    lblFichierSPOc = Etiquette(P, "lblFichierSPOc", 720, 360, 7335, 255, "", Bord);
    EliseAGauche(lblFichierSPOc);
    // The version label sits over lblFichierSPOc at x 2280, in a grey fixed-pitch font;
    // MontreNiveau decides whether it shows.
    Label33 = Etiquette(P, "Label33", 2280, 360, 255, 255, "0", Droite);
    Police(Label33, "Courier New", 8.25);
    Encre(Label33, QColor(128, 128, 128));
    lblFichierSPO = Etiquette(P, "lblFichierSPO", 7320, 360, 735, 255, "", Bord);
    EliseAGauche(lblFichierSPO);
    Label11 = Etiquette(P, "Label11", 240, 600, 375, 255, "Titre", Droite);
    txtTitre = Saisie(P, "txtTitre", 720, 600, 7335, 285, "");
    Command3 = Bouton(P, "Command3", 100, 1020, 1335, 315, "Ouvrir ITC", QColor(0xFF, 0xFF, 0x80));
    Command3->setToolTip("Charger un travail précédent");
    Command8 = Bouton(P, "Command8", 100, 1320, 1335, 315, "Enregister ITC", QColor(0xFF, 0xC0, 0xC0));
    Command8->setToolTip("Enregistrer votre travail");
    Command7 = Bouton(P, "Command7", 100, 1620, 1335, 315, "Ouvrir une image", QColor(0xFF, 0xE0, 0xC0));
    Command7->setToolTip("Charger une image");
    Command4 = Bouton(P, "Command4", 100, 1920, 615, 315, "cacher", Qt::white);
    Police(Command4, "MS Serif", 6.75);
    Command17 = Bouton(P, "Command17", 720, 1920, 720, 315, "réafficher", Qt::white);
    Police(Command17, "MS Serif", 6.75);
    Command12 = Bouton(P, "Command12", 1080, 1800, 255, 255, "Image");
    Command12->setEnabled(false);
    Command12->setVisible(false);
    Label2 = Etiquette(P, "Label2", 1440, 900, 1455, 255, "Nb de colonnes,  X", Droite);
    LabelColonnes = Etiquette(P, "LabelColonnes", 3000, 900, 615, 255, "", Bord | Centre);
    Encre(LabelColonnes, Bleu);
    Label1 = Etiquette(P, "Label1", 1560, 1140, 1335, 255, "Nb de lignes,  Y", Droite);
    LabelLignes = Etiquette(P, "LabelLignes", 3000, 1140, 615, 255, "", Bord | Centre);
    Label13 = Etiquette(P, "Label13", 1560, 1400, 1335, 255, "Largeur de l'image", Droite);
    TextColonnes = Saisie(P, "TextColonnes", 3000, 1400, 615, 315, "1");
    TextColonnes->setAlignment(Qt::AlignHCenter);
    Encre(TextColonnes, QColor(0, 0, 0xC0));
    Label22 = Etiquette(P, "Label22", 1560, 1620, 615, 375, "Unité de mesure", Centre);
    Police(Label22, "MS Serif", 6.75);
    unité = Liste(P, "unité", 2280, 1680, 615, 315, "cm");
    TextEch = Saisie(P, "TextEch", 3000, 1680, 375, 285, "1");
    Command16 = Bouton(P, "Command16", 3360, 1680, 255, 265, "v");
    Command16->setToolTip("afficher l'échelle");
    // Caption on the left; the widget is 2055 twips wide starting at 1560, so its left part
    // reaches under the unit list at 2280, hence stackUnder.
    Option2[3] = Option(P, "Option2(3)", 1560, 1920, 2055, 345, "Sélection barre d'échelle", GaucheLegende);
    Option2[3]->stackUnder(unité);  // its blank left part under the unit box
    lblEchelleA = Etiquette(P, "lblEchelleA", 120, 2260, 735, 255, "", Bord);
    Encre(lblEchelleA, Bleu);
    Label26 = Etiquette(P, "Label26", 960, 2260, 495, 255, "cm-¹");
    lblEchelle = Etiquette(P, "lblEchelle", 1440, 2260, 735, 255, "", Bord);
    Encre(lblEchelle, Bleu);
    Label7 = Etiquette(P, "Label7", 2280, 2260, 375, 255, "cm");
    Label8 = Etiquette(P, "Label8", 3600, 900, 255, 255, "Xi", Droite);
    Label9 = Etiquette(P, "Label9", 3600, 1140, 255, 255, "Yi", Droite);
    Label21 = Etiquette(P, "Label21", 3720, 1455, 255, 255, "Ri");
    Encre(Label21, Rouge);
    Label20 = Etiquette(P, "Label20", 3720, 1695, 255, 255, "Vi");
    Encre(Label20, QColor(0, 0x80, 0));
    Label19 = Etiquette(P, "Label19", 3720, 1935, 255, 255, "Bi");
    Encre(Label19, Bleu);
    // Tops of the five probe rows; each row gets one label in the image column at x 3960, with a
    // grey background, and one in the screen column at x 4560.
    const int hautsSonde[5] = {900, 1140, 1455, 1695, 1935};
    // Pointers to the member pointers, so the loop below assigns each member in turn; the two name
    // arrays must stay in the same order as these.
    QLabel** sondeImage[5] = {&lblX, &lblY, &lblIr, &lblIv, &lblIb};
    const char* nomsImage[5] = {"lblX", "lblY", "lblIr", "lblIv", "lblIb"};
    QLabel** sondeEcran[5] = {&lblXw, &lblYw, &lblR, &lblV, &lblB};
    const char* nomsEcran[5] = {"lblXw", "lblYw", "lblR", "lblV", "lblB"};
    for (int i = 0; i < 5; ++i) {
        *sondeImage[i] = Etiquette(P, nomsImage[i], 3960, hautsSonde[i], 615, 255, "", Bord | Centre);
        Fond(*sondeImage[i], QColor(0xE0, 0xE0, 0xE0));
        *sondeEcran[i] = Etiquette(P, nomsEcran[i], 4560, hautsSonde[i], 615, 255, "", Bord | Centre);
    }
    Label30 = Etiquette(P, "Label30", 3960, 2145, 615, 195, "image", Centre);
    Police(Label30, "Times New Roman", 8.25);
    Label31 = Etiquette(P, "Label31", 4560, 2145, 615, 195, "écran", Centre);
    Police(Label31, "Times New Roman", 8.25);
    // The index does not follow the position: from left to right the buttons are Option2[0],
    // Option2[2], Option2[1].
    Option2[0] = Option(P, "Option2(0)", 5280, 960, 975, 255, "Peindre");
    Option2[2] = Option(P, "Option2(2)", 6180, 960, 975, 255, "Effacer");
    Option2[1] = Option(P, "Option2(1)", 7080, 960, 975, 255, "Dessiner");
    Option2[0]->setChecked(true);
    Option2[0]->setToolTip("bouton gauche = selection : bouton droit = efface");
    Option2[2]->setToolTip("bouton gauche = selection : bouton droit = efface");
    Shape8 = FormeNommee(P, "Shape8", Forme::Genre::Rectangle, 5280, 1155, 735, 120);
    Shape8->setBord(false);
    Shape8->setRemplissagePlein(true);
    Shape8->setCouleurRemplissage(Qt::black);
    Line1 = TraitNomme(P, "Line1", 7080, 1220, 8040, 1220);
    Line1->setVisible(false);
    // Passing the button colour takes Bouton's style-sheet path, so this button gets the same
    // border and grey disabled text as the coloured ones.
    Command11 = Bouton(P, "Command11", 5280, 1280, 735, 315, "Couleur", palette().color(QPalette::Button));
    Command11->setEnabled(false);
    Label3 = Etiquette(P, "Label3", 6120, 1320, 1095, 255, "Epaisseur traits");
    Combo2 = Liste(P, "Combo2", 7440, 1260, 495, 315, "1");
    Line3 = TraitNomme(P, "Line3", 7200, 1410, 7440, 1410);
    lblP = Etiquette(P, "lblP", 5280, 1680, 615, 255, "", Bord | Centre);
    Encre(lblP, palette().color(QPalette::Highlight));
    lblPcouleur = Etiquette(P, "lblPcouleur", 5280, 1920, 615, 255, "", Bord | Centre);
    Encre(lblPcouleur, QColor(0, 0, 0xC0));
    Label12 = Etiquette(P, "Label12", 5280, 2160, 615, 195, "phase", Centre);
    Police(Label12, "Times New Roman", 8.25);
    Command9 = Bouton(P, "Command9", 6000, 1680, 735, 580, "Copier l'image");
    Command6 = Bouton(P, "Command6", 6720, 1680, 735, 340, "zoom");
    Command6->setEnabled(false);
    Combo1 = Liste(P, "Combo1", 7440, 1680, 615, 315, "x1");
    Command5 = Bouton(P, "Command5", 6720, 2010, 735, 255, "detail");
    Command5->setToolTip("n x n pixel window");
    Command5->setEnabled(false);
    txtDétail = Saisie(P, "txtDétail", 7440, 1995, 615, 285, "24");
    // The paths a user reads are the shortened ones, whole in their tips; the
    // picture's name and the two full paths are kept in labels under them,
    // never shown. The version label lies over the work file's path, without
    // a background of its own, and shows only where the path leaves it room
    // (MontreNiveau).
    for (QLabel* l : {LabelNomImage, LabelNomFichier, lblFichierSPO}) l->setVisible(false);
    // Raised above lblFichierSPO, created after it on the same row, so nothing covers the version
    // label when it is shown.
    Label33->raise();
    // Called once here, after both labels it measures exist.
    MontreNiveau();

    // ---- tab 1 "Intercepts" ----
    P = onglet[1];
    Label6 = Etiquette(P, "Label6", 720, 120, 1695, 255, "legende");
    Label16 = Etiquette(P, "Label16", 2520, 120, 615, 255, "couleur", Centre);
    Label4 = Etiquette(P, "Label4", 3240, 120, 615, 255, "mode", Centre);
    // Eight phase rows 240 twips apart: row k starts at 420 + 240k, e.g. row 3 at 1140.
    // LabelObjets[k] sits 60 twips higher, at 360 + 240k, so row 3's starts at 1080; the first two
    // of them are hidden.
    for (int k = 0; k < 8; ++k) {
        int y = 420 + 240 * k;
        LabelObjets[k] = Etiquette(P, Indice("LabelObjets", k), 3360, 360 + 240 * k, 375, 255, "", Bord);
        Fond(LabelObjets[k], QColor(0xFF, 0xFF, 0xC0));
        if (k < 2) LabelObjets[k]->setVisible(false);
        // Captions are the letters A to H from 'A' + k.
        chkPhase[k] = Case(P, Indice("chkPhase", k), 240, y, 375, 255, QString(QChar('A' + k)));
        // Only phase A starts checked and enabled, with its name filled in and a black colour
        // button; the other rows start empty with white ones.
        chkPhase[k]->setChecked(k == 0);
        chkPhase[k]->setEnabled(k == 0);
        txtPhase[k] = Saisie(P, Indice("txtPhase", k), 720, y, 1695, 285, k == 0 ? "phase A" : "");
        cmdPhaseC[k] = Bouton(P, Indice("cmdPhaseC", k), 2520, y, 255, 255, "", k == 0 ? Qt::black : Qt::white);
        cmdPhase[k] = Bouton(P, Indice("cmdPhase", k), 2880, y, 255, 255, "<", palette().color(QPalette::Button));
        LabelMode[k] = Etiquette(P, Indice("LabelMode", k), 3240, y, 615, 255, "", Bord | Centre);
        Fond(LabelMode[k], QColor(0xC0, 0xFF, 0xFF));
    }
    // txtGrisExclu and Combo4 share the same place; Combo4, created later, lies above it.
    txtGrisExclu = Saisie(P, "txtGrisExclu", 3960, 120, 615, 285, "");
    Combo4 = Liste(P, "Combo4", 3960, 120, 615, 315, "");
    Fond(Combo4, QColor(0xC0, 0xFF, 0xFF));
    LabelC4 = Etiquette(P, "LabelC4", 4590, 80, 735, 375, "Phase du masque");
    CmdCSD = Bouton(P, "CmdCSD", 5520, 120, 495, 255, "CSD", QColor(0xC0, 0xFF, 0xFF));
    CmdCSD->setEnabled(false);
    txtPasCSD = Saisie(P, "txtPasCSD", 5520, 360, 495, 285, "4");
    txtPasCSD->setToolTip("pixels");
    Label5 = Etiquette(P, "Label5", 3960, 510, 1095, 255, "X/              Y/");
    Fond(Label5, QColor(0xC0, 0xFF, 0xFF));
    ComboCFX = Liste(P, "ComboCFX", 4200, 480, 540, 315, "1");
    Fond(ComboCFX, QColor(0xC0, 0xFF, 0xFF));
    ComboCFY = Liste(P, "ComboCFY", 4960, 480, 540, 315, "1");
    // Called only once both lists exist, as it is given both.
    MotsDevant(Label5, {ComboCFX, ComboCFY});
    Fond(ComboCFY, QColor(0xC0, 0xFF, 0xFF));
    CmdC1 = Bouton(P, "CmdC1", 3960, 800, 1095, 255, "Comptage", QColor(0x80, 0xFF, 0xFF));
    // Its top at 960 falls inside CmdC1, which runs from 800 to 1055, and being created later it
    // would lie over the button's bottom edge.
    FrameC = CadreSansTitre(P, "FrameC", 3960, 960, 1095, 950);
    OptTrame[0] = Option(FrameC, "OptTrame(0)", 120, 180, 855, 245, "Caché");
    OptTrame[1] = Option(FrameC, "OptTrame(1)", 120, 420, 855, 245, "Trame");
    OptTrame[2] = Option(FrameC, "OptTrame(2)", 120, 650, 735, 245, "Pixels");
    // No caption, caption side on the left, and placed over OptTrame[2]'s row.
    OptTrame[3] = Option(FrameC, "OptTrame(3)", 180, 650, 855, 245, "", GaucheLegende);
    OptTrame[0]->setChecked(true);
    CmdC2 = Bouton(P, "CmdC2", 3960, 1920, 1095, 255, "Fourier", QColor(0xC0, 0xC0, 0xFF));
    CmdInertie = Bouton(P, "CmdInertie", 3960, 2160, 1095, 255, "Tenseur", QColor(0x80, 0xFF, 0x80));
    CmdC5 = Bouton(P, "CmdC5", 5160, 2160, 855, 255, "Imprimer", QColor(0xC0, 0xC0, 0xFF));
    CmdC3 = Bouton(P, "CmdC3", 6000, 2160, 975, 255, "Copier", QColor(0xC0, 0xC0, 0xFF));
    // These four start disabled.
    for (QPushButton* b : {CmdC2, CmdInertie, CmdC5, CmdC3}) b->setEnabled(false);
    Frame5 = Cadre(P, "Frame5", 6120, 30, 2115, 615, "Orientation de l'image");
    chkXY = Case(Frame5, "chkXY", 120, 240, 435, 255, "X");
    Encre(chkXY, Rouge);
    txtXo = Saisie(Frame5, "txtXo", 650, 240, 495, 315, "0");
    Label15 = Etiquette(Frame5, "Label15", 1200, 240, 255, 255, "Y");
    Encre(Label15, QColor(0xFF, 0, 0xFF));
    cmbYo = Liste(Frame5, "cmbYo", 1400, 240, 615, 315, "+90");
    cmbYo->setToolTip("Y est à droite (+) ou à gauche (-) de X");
    LabelC1 = Etiquette(P, "LabelC1", 5040, 800, 735, 255, "Step", Droite);
    // The main button stays whole above the frame of its options.
    CmdC1->raise();
    légende[26] = Etiquette(P, "légende(26)", 5880, 750, 375, 255, QString::fromUtf8("Δα"));
    légende[27] = Etiquette(P, "légende(27)", 5880, 1110, 255, 255, "J");
    Police(légende[27], "Times New Roman", 12, false, true);
    Combo3 = Liste(P, "Combo3", 6240, 720, 615, 315, "9");
    Fond(Combo3, QColor(0xC0, 0xFF, 0xFF));
    chkDisque = Case(P, "chkDisque", 7080, 640, 975, 495, "Surface circulaire");
    LabelC2 = Etiquette(P, "LabelC2", 5085, 1120, 735, 255, "Interligne", Droite);
    ComboC3 = Liste(P, "ComboC3", 6240, 1080, 615, 315, "4");
    Fond(ComboC3, QColor(0xC0, 0xFF, 0xFF));
    Check1 = Case(P, "Check1", 7080, 1160, 975, 255, "N version", GaucheLegende);
    Encre(Check1, QColor(0, 0, 0xC0));
    // Right-aligned, it ends clear of the kernel list beside it.
    LabelC3 = Etiquette(P, "LabelC3", 5160, 1440, 1020, 375, "Taille du filtre  échelle           ", Droite);
    ComboC1 = Liste(P, "ComboC1", 6240, 1440, 615, 315, "10");
    Fond(ComboC1, QColor(0xC0, 0xFF, 0xFF));
    lblFiltre = Etiquette(P, "lblFiltre", 6840, 1440, 1335, 225, "1 3 6 8 9 9 8 6 3 1", Bord | Centre);
    Fond(lblFiltre, QColor(0xC0, 0xFF, 0xFF));
    Police(lblFiltre, "MS Serif", 6);
    // Range 2..10, starting at its maximum.
    Slider2 = Curseur(P, "Slider2", 6840, 1680, 975, 135, 2, 10, 10);
    Label37 = Etiquette(P, "Label37", 7680, 1680, 615, 255, "50%", Centre);
    Police(Label37, "MS Serif", 6.75);
    lblUnité = Etiquette(P, "lblUnité", 5680, 1860, 255, 255, "pxl");
    TextEchGr = Saisie(P, "TextEchGr", 5160, 1860, 495, 285, "0,1");
    LabelC5 = Etiquette(P, "LabelC5", 6840, 1845, 1215, 255, "Epaisseur des traits");
    Police(LabelC5, "MS Serif", 6.75);
    cmbLigne = Liste(P, "cmbLigne", 6240, 1800, 495, 315, "1");
    Line2 = TraitNomme(P, "Line2", 6720, 2040, 8040, 2040);
    lblNbfaces = Etiquette(P, "lblNbfaces", 7080, 2160, 975, 255, "1", Centre);
    lblNbfaces->setVisible(false);
    // Created last on its tab, so when shown it lies over the phase rows at the same place (120 to
    // 3855 across, 30 to 2400 down); auto-fill paints its background so the controls beneath do
    // not show through. It starts hidden.
    Frame1 = Cadre(P, "Frame1", 120, 30, 3735, 2370, "Comptage en niveaux de gris");
    Frame1->setAutoFillBackground(true);
    Frame1->setVisible(false);
    Label34 = Etiquette(Frame1, "Label34", 120, 240, 855, 255, "Gris moyen");
    lblGrisMoyen = Etiquette(Frame1, "lblGrisMoyen", 1000, 240, 495, 255, "0");
    Label35 = Etiquette(Frame1, "Label35", 1560, 195, 255, 255, QString::fromUtf8("σ"));
    lblGrisECT = Etiquette(Frame1, "lblGrisECT", 1760, 240, 495, 255, "0");
    Command19 = Bouton(Frame1, "Command19", 2160, 240, 255, 255, "H", QColor(0, 0xC0, 0xC0));
    Label36 = Etiquette(Frame1, "Label36", 2370, 240, 735, 255, "seuil", Droite);
    lblSeuilCpt = Etiquette(Frame1, "lblSeuilCpt", 3120, 240, 495, 255, "50", Bord | Centre);
    Fond(lblSeuilCpt, QColor(0, 0xC0, 0xC0));
    // Two bars on the range 1..255, starting at 50 and 255, with a page step of 10.
    HScroll3 = Defilement(Frame1, "HScroll3", 120, 480, 3495, 135, 1, 255, 50, 10);
    HScroll4 = Defilement(Frame1, "HScroll4", 120, 600, 3495, 135, 1, 255, 255, 10);
    Picture1 = new BoiteImage(Frame1);
    Picture1->setObjectName("Picture1");
    PlaceTwips(Picture1, 120, 720, 3495, 1575);
    Picture1->setCouleurFond(QColor(0, 0xC0, 0xC0));
    // A vertical line inside the picture, drawn from its bottom end at 1560 up to 0.
    Line4 = TraitNomme(Picture1, "Line4", 1440, 1560, 1440, 0);
    Line4->setCouleur(QColor(0, 0xFF, 0xFF));
    lblHistoG = Etiquette(Picture1, "lblHistoG", 0, 0, 1575, 255, "0:0");
    Encre(lblHistoG, Qt::white);
    lblHistoGMode = Etiquette(Picture1, "lblHistoGMode", 2520, 0, 495, 255, "100%", Centre);
    lblHistoGmaxPhase = Etiquette(Picture1, "lblHistoGmaxPhase", 2880, 0, 615, 255, "255", Centre);

    // ---- tab 2 "Cadre" ----
    P = onglet[2];
    Frame2 = CadreSansTitre(P, "Frame2", 120, 120, 5535, 2175);
    QWidget* G = Frame2;
    // Range 0..3, starting at 0.
    Slider1 = Curseur(G, "Slider1", 120, 240, 855, 375, 0, 3, 0);
    lblTailleMasque = Etiquette(G, "lblTailleMasque", 960, 240, 375, 375, "5", Bord | Centre);
    Encre(lblTailleMasque, QColor(0xC0, 0x40, 0));
    Police(lblTailleMasque, "MS Sans Serif", 12);
    cmdGrad5 = Bouton(G, "cmdGrad5", 1320, 240, 1215, 375, "Gradient", QColor(0xFF, 0xE0, 0xC0));
    lblG = Etiquette(G, "lblG", 3720, 240, 255, 255, "1");
    lblG->setVisible(false);
    cmdLUT = Bouton(G, "cmdLUT", 3960, 240, 1335, 255, "Palette");
    HScroll1 = Defilement(G, "HScroll1", 240, 645, 2295, 180, 0, 255, 128);
    lblRmin = Etiquette(G, "lblRmin", 3000, 600, 495, 255, "128", Bord | Centre);
    Encre(lblRmin, QColor(0xC0, 0x40, 0));
    Command2 = Bouton(G, "Command2", 3960, 480, 1335, 495, "Image && Rose des directions",
                      palette().color(QPalette::Button));
    Command2->setEnabled(false);
    Label17 = Etiquette(G, "Label17", 2640, 800, 375, 255, QString::fromUtf8("α"), Centre);
    lblGradAngle = Etiquette(G, "lblGradAngle", 3000, 840, 495, 255, "", Bord);
    Fond(lblGradAngle, QColor(0xFF, 0xE0, 0xC0));
    Command10 = Bouton(G, "Command10", 240, 840, 2295, 255, "Filtrage des  angles");
    Command10->setEnabled(false);
    Command13 = Bouton(G, "Command13", 3960, 960, 1335, 495, "Image des intensités");
    Command13->setEnabled(false);
    Command15 = Bouton(G, "Command15", 240, 1080, 2295, 255, "Filtrage des Intensités");
    Command15->setEnabled(false);
    Label18 = Etiquette(G, "Label18", 2640, 1110, 375, 255, "I", Centre);
    lblGradI = Etiquette(G, "lblGradI", 3000, 1080, 495, 255, "", Bord);
    Fond(lblGradI, QColor(0xFF, 0xE0, 0xC0));
    Command18 = Bouton(G, "Command18", 240, 1320, 2295, 255, "Rose des directions", QColor(0xFF, 0xC0, 0x80));
    txtStepAngle = Saisie(G, "txtStepAngle", 720, 1560, 375, 285, "5");
    LabelB2 = Etiquette(G, "LabelB2", 1080, 1560, 375, 255, " °   k");
    txtK = Saisie(G, "txtK", 1440, 1560, 375, 285, "60");
    Command14 = Bouton(G, "Command14", 3240, 1560, 2055, 255, "Filtrage Large des angles");
    Command14->setEnabled(false);
    HScroll2 = Defilement(G, "HScroll2", 3240, 1800, 1695, 180, 1, 33, 10);
    lblLargeFiltre = Etiquette(G, "lblLargeFiltre", 4920, 1800, 375, 255, "10", Centre);
    chkGradImage = Case(G, "chkGradImage", 240, 1840, 2415, 255, "Affiche l'image des gradients");
    Frame3 = CadreSansTitre(G, "Frame3", 5520, 240, 5535, 2175);
    Frame3->setAutoFillBackground(true);
    // A sibling of Frame2 on the tab, starting at 5760, just right of Frame2's right edge at 5655.
    Frame4 = Cadre(P, "Frame4", 5760, 120, 2175, 2175, "Cadrage image");
    QWidget* F = Frame4;
    Shape10 = FormeNommee(F, "Shape10", Forme::Genre::Rectangle, 480, 360, 1455, 900);
    Shape10->setRemplissagePlein(true);
    Shape10->setCouleurRemplissage(Qt::white);
    Shape12 = FormeNommee(F, "Shape12", Forme::Genre::Rectangle, 735, 525, 690, 540);
    Shape12->setCouleurBord(Rouge);
    txtLeftImg = Saisie(F, "txtLeftImg", 120, 240, 615, 285, "0");
    txtTopImg = Saisie(F, "txtTopImg", 720, 240, 615, 285, "0");
    Label25 = Etiquette(F, "Label25", 120, 840, 255, 255, "x y");
    txtRightImg = Saisie(F, "txtRightImg", 840, 1080, 615, 285, "0");
    txtBottomImg = Saisie(F, "txtBottomImg", 1440, 1080, 615, 285, "0");
    CmdC4 = Bouton(F, "CmdC4", 120, 1440, 855, 375, "OK");
    Command1 = Bouton(F, "Command1", 120, 1800, 855, 255, "maximum");
    CmdC6 = Bouton(F, "CmdC6", 960, 1440, 1095, 615, "Recadrage de l'image", QColor(0xFF, 0xC0, 0xFF));

    // Every value a box shows reads whole, however wide its number: the box
    // grows into the free room beside it, then its text gets smaller.
    for (QLabel* l : {LabelColonnes, LabelLignes, lblEchelleA, Label26, lblEchelle, Label7, lblX, lblY, lblIr, lblIv,
                      lblIb, lblXw, lblYw, lblR, lblV, lblB, lblP, lblFiltre, Label37, lblUnité, lblNbfaces,
                      lblGrisMoyen, lblGrisECT, lblSeuilCpt, lblHistoG, lblHistoGMode, lblHistoGmaxPhase,
                      lblTailleMasque, lblRmin, lblGradAngle, lblGradI, lblLargeFiltre})
        ValeurEntiere(l);
    // Range-for over the array, so all eight mode labels get the same treatment.
    for (QLabel* l : LabelMode) ValeurEntiere(l);

    // ---- menus ----
    QMenuBar* barre = menuBar();
    // The parent decides where the menu goes: the menu bar or, for any other parent, a menu, which
    // the static_cast assumes it is. The menu action gets its own name with "_action" appended, so
    // it has a name distinct from the menu.
    auto menu = [&](QWidget* parent, const char* nom, const char* texte) {
        auto* m = new QMenu(QString::fromUtf8(texte), parent);
        m->setObjectName(QString::fromUtf8(nom));
        m->menuAction()->setObjectName(QString::fromUtf8(nom) + "_action");
        if (auto* b = qobject_cast<QMenuBar*>(parent)) b->addMenu(m);
        else static_cast<QMenu*>(parent)->addMenu(m);
        return m;
    };
    // Actions are owned by the window, not the menu, and are still found by controle because they
    // are its children.
    auto item = [&](QMenu* m, const QString& nom, const QString& texte) {
        auto* a = new QAction(texte, this);
        a->setObjectName(nom);
        m->addAction(a);
        return a;
    };
    // Separators are named like every other entry, so controle can reach them by name as well.
    auto separateur = [&](QMenu* m, const char* nom) {
        QAction* a = m->addSeparator();
        a->setObjectName(nom);
        return a;
    };
    mnuFichier = menu(barre, "mnuFichier", "&Fichier");
    mnuOuvrir = item(mnuFichier, "mnuOuvrir", "&Ouvrir une image");
    mnuEnregistrer = item(mnuFichier, "mnuEnregistrer", "&Enregistrer une image RVB");
    mnuEnregistrerPal = item(mnuFichier, "mnuEnregistrerPal", "&Enregistrer une image avec Palette");
    mnuFilebar0 = separateur(mnuFichier, "mnuFilebar0");
    mnuOuvrirSPO = item(mnuFichier, "mnuOuvrirSPO", "O&uvrir un fichier SPO");
    mnuOuvrirSPO->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    mnuEnregistrerSPO = item(mnuFichier, "mnuEnregistrerSPO", "E&nregistrer un fichier SPO");
    mnuEnregistrerSPO->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    mnuFilebar1 = separateur(mnuFichier, "mnuFilebar1");
    // Eleven hidden, checkable entries; none has text yet.
    for (int k = 0; k < 11; ++k) {
        mnuF[k] = item(mnuFichier, QString("mnuF%1").arg(k), "");
        mnuF[k]->setCheckable(true);
        mnuF[k]->setVisible(false);
    }
    mnuFilebar2 = separateur(mnuFichier, "mnuFilebar2");
    mnuImprimante = item(mnuFichier, "mnuImprimante", "&Imprimante");
    // "&&" is a literal ampersand and the single "&" marks N as the access key, so the entry reads
    // "N&B".
    mnuNB = item(mnuFichier, "mnuNB", "&N&&B");
    mnuNB->setCheckable(true);
    mnuQuitter = item(mnuFichier, "mnuQuitter", "&Quitter");
    mnuQuitter->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    mnuPrétraitement = menu(barre, "mnuPrétraitement", "&Prétraitement (Phase A)");
    mnuInversion = item(mnuPrétraitement, "mnuInversion", "Inver&sion");
    mnuCanaux = menu(mnuPrétraitement, "mnuCanaux", "&Canaux");
    mnuCGris = item(mnuCanaux, "mnuCGris", "&Gris");
    mnuCRouge = item(mnuCanaux, "mnuCRouge", "&Rouge");
    mnuCVert = item(mnuCanaux, "mnuCVert", "&Vert");
    mnuCBleu = item(mnuCanaux, "mnuCBleu", "&Bleu");
    mnuIndices = menu(mnuPrétraitement, "mnuIndices", "&Indices");
    mnuIndiceR = item(mnuIndices, "mnuIndiceR", "&Rouge");
    mnuIndiceV = item(mnuIndices, "mnuIndiceV", "&Vert");
    mnuIndiceB = item(mnuIndices, "mnuIndiceB", "&Bleu");
    mnuSeuilGris = item(mnuPrétraitement, "mnuSeuilGris", "&Histogramme");
    mnuSeuillage = menu(mnuPrétraitement, "mnuSeuillage", "&Seuillage");
    mnuSeuilNB = item(mnuSeuillage, "mnuSeuilNB", "&Noir et Blanc");
    mnuSeuilR = item(mnuSeuillage, "mnuSeuilR", "&Rouge");
    mnuSeuilV = item(mnuSeuillage, "mnuSeuilV", "&Vert");
    mnuSeuilB = item(mnuSeuillage, "mnuSeuilB", "&Bleu");
    mnuTexture = menu(mnuPrétraitement, "mnuTexture", "&Texture");
    mnuContours = item(mnuTexture, "mnuContours", "&Contours");
    mnuContoursRVB = item(mnuTexture, "mnuContoursRVB", "Contours &RVB");
    mnuIContours = item(mnuTexture, "mnuIContours", "&Phase - contour");
    mnuContoursPhase = item(mnuTexture, "mnuContoursPhase", "Contour phase");
    mnuFiltrageGris = menu(mnuPrétraitement, "mnuFiltrageGris", "Filtrage &gris");
    mnuFiltre3x3 = item(mnuFiltrageGris, "mnuFiltre3x3", "3x3");
    mnuFiltre5x5 = item(mnuFiltrageGris, "mnuFiltre5x5", "5x5");
    mnuReh5 = item(mnuFiltrageGris, "mnuReh5", "Rehausse Contour 1/5");
    mnuReh10 = item(mnuFiltrageGris, "mnuReh10", "Rehausse Contour 1/10");
    mnuMed3x3 = item(mnuFiltrageGris, "mnuMed3x3", "Médiane 3x3");
    mnuMed5x5 = item(mnuFiltrageGris, "mnuMed5x5", "Médiane 5x5");
    mnuFiltrage = menu(mnuPrétraitement, "mnuFiltrage", "&Filtrage NB");
    mnuDensité3 = item(mnuFiltrage, "mnuDensité3", "Densité locale &3x3");
    mnuDensité5 = item(mnuFiltrage, "mnuDensité5", "Densité locale &5x5");
    mnuTrous = item(mnuFiltrage, "mnuTrous", "Objets de &petite taille");
    mnuObjetsCoupés = item(mnuFiltrage, "mnuObjetsCoupés", "Objets &coupés");
    mnuErosion = item(mnuPrétraitement, "mnuErosion", "&Erosion");
    mnuDilatation = item(mnuPrétraitement, "mnuDilatation", "&Dilatation");

    mnuExemples = menu(barre, "mnuExemples", "&Exemples");
    const char* exemples[11] = {"Forme", "2 ellipses 1 rectangle", "24 x 4 formes sr=1", "24 x 4 formes sr=2",
                                "Quartzite, photographie simulée", "Quartzite, dessin simulé des joints",
                                "Gravier, photographie, méthode niv. gris", "Dyke, image simulée, méthode niv. gris",
                                "Niveaux de gris et masque blanc",
                                "Granodiorite", "idem phase grise à contours sombres"};
    // The menu order differs from the index order: the fifth entry is index 8, "Niveaux de gris et
    // masque blanc". Each index from 0 to 10 appears once, so every mnuEx slot is filled.
    const int ordreExemples[11] = {0, 1, 2, 3, 8, 10, 4, 5, 6, 7, 9};
    for (int k : ordreExemples) mnuEx[k] = item(mnuExemples, QString("mnuEx%1").arg(k), QString::fromUtf8(exemples[k]));

    mnuOptions = menu(barre, "mnuOptions", "&Option");
    mnuEnglish = item(mnuOptions, "mnuEnglish", "&English");
    mnuEnglish->setCheckable(true);
    // The two language entries start with French checked; LangueSPO keeps exactly one of them
    // checked.
    mnuFrançais = item(mnuOptions, "mnuFrançais", "&Français");
    mnuFrançais->setCheckable(true);
    mnuFrançais->setChecked(true);
    mnuVide = separateur(mnuOptions, "mnuVide");
    mnuCG = item(mnuOptions, "mnuCG", "Comptage en niveaux de gris");
    mnuCptBrut = item(mnuOptions, "mnuCptBrut", "détection brute");
    mnuCptPlus = item(mnuOptions, "mnuCptPlus", "à contour noir et monophase grise");
    for (QAction* a : {mnuCG, mnuCptBrut, mnuCptPlus}) a->setCheckable(true);

    mnuAide = menu(barre, "mnuAide", "&Aide");
    mnuMenu = item(mnuAide, "mnuMenu", "&Programme");
    mnuCommencer = item(mnuAide, "mnuCommencer", "C&omment commencer");
    mnuContact = item(mnuAide, "mnuContact", "&Contact");

    // Fixed size: no maximise, no resizing.
    adjustSize();
    // The size hint after adjustSize covers the menu bar as well as the fixed client area.
    setFixedSize(sizeHint());
}

// findChild searches only the window's descendants, so the window's own name is handled first; the
// const_cast only lets a const lookup return it. A name that matches nothing gives nullptr, which
// every caller in LangueSPO goes on to skip.
QObject* frmSPO::controle(const QString& nom) const {
    if (nom == objectName()) return const_cast<frmSPO*>(this);
    return findChild<QObject*>(nom);
}

// Hidden when the version text is empty. When there is no path, the label shows whenever it has
// text, with nothing to collide with.
void frmSPO::MontreNiveau() {
    const QString niveau = Label33->text().trimmed();
    bool libre = !niveau.isEmpty();
    const QString chemin = lblFichierSPOc->text();
    if (libre && !chemin.isEmpty()) {
        // Where the path's text ends (an elided path fills its box), and
        // where the version's right-aligned text begins, in the tab.
        const QRect zone = lblFichierSPOc->contentsRect();
        // An elided path fills its box, so the end is capped at the content width. Example in
        // pixels: box x 48, content left 1, path width 100, so the path ends at 149.
        const int finChemin = lblFichierSPOc->x() + zone.left() +
                              std::min(zone.width(), QFontMetrics(lblFichierSPOc->font()).horizontalAdvance(chemin));
        // Example: label x 152, content right 16, text width 7, so the version starts at 152 + 16
        // + 1 - 7 = 162; 149 + 2 <= 162, so the label shows.
        const int debutNiveau = Label33->x() + Label33->contentsRect().right() + 1 -
                                QFontMetrics(Label33->font()).horizontalAdvance(niveau);
        // The label shows only when at least two pixels separate the path's end from the version's
        // start.
        libre = finChemin + 2 <= debutNiveau;
    }
    Label33->setVisible(libre);
}

void frmSPO::LangueSPO(bool en) {
    // The third tab's caption; the current tab is left as it is.
    SSTab1->setTabText(2, QString::fromUtf8(LegendeOngletCadre(en)));
    setWindowTitle(QString::fromUtf8(LegendeFenetreSPO(en)));
    mnuEnglish->setChecked(en);
    mnuFrançais->setChecked(!en);
    // Each of the eight phase buttons gets its tooltip from InfobullePhase for its own index.
    for (int i = 0; i < 8; ++i) cmdPhase[i]->setToolTip(QString::fromStdString(InfobullePhase(i, en)));
    // Each entry is looked up by name; a menu's title is set before the action test, and an entry
    // naming nothing or another kind of object changes nothing.
    for (const TexteControle& t : TextesMenusSPO()) {
        QObject* o = controle(QString::fromUtf8(t.controle));
        QString s = QString::fromUtf8(Texte(t, en));
        if (auto* m = qobject_cast<QMenu*>(o)) m->setTitle(s);
        else if (auto* a = qobject_cast<QAction*>(o)) a->setText(s);
    }
    // Captions are tested in this order: group box titles, then button texts, then label texts;
    // any other type is left as it is.
    for (const TexteControle& t : TextesLegendesSPO()) {
        QObject* o = controle(QString::fromUtf8(t.controle));
        QString s = QString::fromUtf8(Texte(t, en));
        if (auto* g = qobject_cast<QGroupBox*>(o)) g->setTitle(s);
        else if (auto* b = qobject_cast<QAbstractButton*>(o)) b->setText(s);
        else if (auto* l = qobject_cast<QLabel*>(o)) l->setText(s);
    }
    // A tooltip can go on any widget; the names of actions and menus in this table find no widget
    // and are skipped.
    for (const TexteControle& t : InfobullesSPO()) {
        if (auto* w = qobject_cast<QWidget*>(controle(QString::fromUtf8(t.controle))))
            w->setToolTip(QString::fromUtf8(Texte(t, en)));
    }
}

// surFermeture is called only when it has been set; the close is then always accepted, whatever it
// did.
void frmSPO::closeEvent(QCloseEvent* e) {
    if (surFermeture) surFermeture();
    e->accept();
}
