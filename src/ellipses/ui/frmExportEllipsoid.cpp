/*
 * Builds the export window's controls at twip positions, wires the option toggles and buttons to
 * their handlers, and converts the controls into a ChoixExport or back from a saved OptionsExport.
 * Every command starts with PrepareTableauExport and stops when it returns 0. After that, "Tab"
 * and "Transfert" recompute the results through Recalcule and bring the window forward, while
 * "Transfert", "Image" and "Wmf" fill the grid with RemplitTableauExport. "Copier" and "Cd"
 * transfer first while the grid holds nothing. The ellipse grid and the viewer's SelImagette
 * rectangle are shared with other windows and looked up through app_.fenetreChargee, so either may
 * be absent.
 */
#include "ellipses/ui/frmExportEllipsoid.h"

#include <QHideEvent>

#include <QCloseEvent>
#include <QFrame>

#include "ellipses/ui/ModuleEllipses.h"
#include "ellipses/ui/frmTableauElli.h"
#include "image/ui/ModuleImage.h"
#include "image/ui/frmVImage.h"
#include "platform/Dialogues.h"
#include "platform/Plateforme.h"
#include "results/ui/Impression.h"
#include "results/ui/InstalleResultats.h"
#include "results/ui/InstalleTenseur.h"
#include "results/ui/frmInterceptsOPFi.h"
#include "results/ui/frmFourier.h"
#include "results/ui/frmInterceptsOPF.h"
#include "shell/Arrondi.h"
#include "shell/ui/Application.h"
#include "shell/ui/TextesFenetresQt.h"

namespace {

// Gives the widget its object name and hands the same pointer back, so a control is created and
// named in one expression.
template <typename T>
T* Nomme(T* w, const QString& nom) {
    w->setObjectName(nom);
    return w;
}

// Option, Etiquette and Bouton each create a child of p, name it and place it with x, y, width and
// height in twips.
QRadioButton* Option(QWidget* p, const QString& nom, int x, int y, int l, int h) {
    auto* o = Nomme(new QRadioButton(p), nom);
    PlaceTwips(o, x, y, l, h);
    return o;
}

QLabel* Etiquette(QWidget* p, const QString& nom, int x, int y, int l, int h) {
    auto* e = Nomme(new QLabel(p), nom);
    PlaceTwips(e, x, y, l, h);
    return e;
}

QPushButton* Bouton(QWidget* p, const QString& nom, const QString& texte, int x, int y, int l, int h) {
    auto* b = Nomme(new QPushButton(texte, p), nom);
    PlaceTwips(b, x, y, l, h);
    return b;
}

// Converts a control's text into the std::string fields of ChoixExport.
std::string S(const QString& s) { return s.toStdString(); }

}  // namespace

frmExportEllipsoid::frmExportEllipsoid(Application& app, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      app_(app) {
    setObjectName("frmExportEllipsoid");
    // Closing destroys the window; nothing here keeps pointers to its controls past that.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(Twips(7680), Twips(3075));

    // Data format.
    Frame1 = Nomme(new QGroupBox(this), "Frame1");
    PlaceTwips(Frame1, 60, 0, 2100, 1335);
    OptionD[0] = Option(Frame1, "OptionD(0)", 120, 240, 1900, 255);
    auto* separation = Nomme(new QFrame(Frame1), "Line1");
    separation->setFrameShape(QFrame::HLine);
    PlaceTwips(separation, 120, 530, 1860, 30);
    OptionD[3] = Option(Frame1, "OptionD(3)", 120, 600, 1900, 255);
    OptionD[1] = Option(Frame1, "OptionD(1)", 120, 840, 1900, 255);
    OptionD[2] = Option(Frame1, "OptionD(2)", 120, 1080, 1900, 225);

    // Orientation of the face.
    Frame3 = Nomme(new QGroupBox(this), "Frame3");
    Frame3->setToolTip("visible");
    PlaceTwips(Frame3, 2220, 0, 4200, 1095);
    Label3 = Etiquette(Frame3, "Label3", 120, 260, 800, 255);
    Label4 = Etiquette(Frame3, "Label4", 120, 560, 800, 255);
    Label5 = Etiquette(Frame3, "Label5", 120, 800, 800, 255);
    for (int i = 0; i < 3; ++i) {
        auto* t = Nomme(new QLineEdit("0", Frame3), QString("txtEuler(%1)").arg(i));
        t->setAlignment(Qt::AlignCenter);
        PlaceTwips(t, 960, 240 + 280 * i, 600, 270);
        txtEuler[static_cast<std::size_t>(i)] = t;
    }
    // Only txtEuler[0] and txtEuler[1] are read by choix; the third field stays disabled at "0".
    txtEuler[2]->setEnabled(false);
    Label6 = Etiquette(Frame3, "Label6", 1680, 380, 2460, 255);
    Label2 = Etiquette(Frame3, "Label2", 1680, 800, 2460, 255);

    // 2-D mean type.
    Frame4 = Nomme(new QGroupBox(this), "Frame4");
    PlaceTwips(Frame4, 60, 1335, 2100, 855);
    Option2[0] = Option(Frame4, "Option2(0)", 120, 240, 1900, 255);
    Option2[1] = Option(Frame4, "Option2(1)", 120, 480, 1900, 255);
    Option2[2] = Option(Frame4, "Option2(2)", 1200, 240, 860, 255);
    Option2[2]->setText("gradient");

    // Weight.
    Frame5 = Nomme(new QGroupBox(this), "Frame5");
    PlaceTwips(Frame5, 2220, 1095, 1200, 615);
    Option3[0] = Option(Frame5, "Option3(0)", 120, 270, 480, 255);
    Option3[0]->setText("1");
    Option3[1] = Option(Frame5, "Option3(1)", 600, 270, 560, 255);
    Option3[1]->setText("S%");

    // Group.
    Label7 = Etiquette(this, "Label7", 3480, 1140, 900, 255);
    Combo2 = Nomme(new QComboBox(this), "Combo2");
    // Editable, but typed text is never added to the list; choix then reports indexGroupe -1 when
    // the text differs from the current item.
    Combo2->setEditable(true);
    Combo2->setInsertPolicy(QComboBox::NoInsert);
    PlaceTwips(Combo2, 3480, 1380, 900, 315);

    // Copy type.
    Frame2 = Nomme(new QGroupBox(this), "Frame2");
    // Wider than drawn, so that the long copy-type caption wraps inside it.
    PlaceTwips(Frame2, 4440, 1095, 3180, 1095);
    Option1[2] = Option(Frame2, "Option1(2)", 120, 240, 3000, 255);
    Option1[1] = Option(Frame2, "Option1(1)", 120, 500, 3000, 540);

    // Legend.
    Label1 = Etiquette(this, "Label1", 60, 2280, 600, 255);
    Text1 = Nomme(new QLineEdit(this), "Text1");
    PlaceTwips(Text1, 60, 2520, 2100, 285);

    // Buttons, outline box and long-axis factor.
    Command1 = Bouton(this, "Command1", "Tab", 2220, 2250, 600, 330);
    Command2 = Bouton(this, "Command2", "Transfert", 2880, 2250, 900, 330);
    Command3 = Bouton(this, "Command3", "Copier", 3840, 2250, 700, 330);
    Check1 = Nomme(new QCheckBox("vis", this), "Check1");
    PlaceTwips(Check1, 4620, 2280, 600, 255);
    Check2 = Nomme(new QCheckBox("e", this), "Check2");
    Check2->setChecked(true);
    PlaceTwips(Check2, 5220, 2280, 450, 255);
    Slider1 = Nomme(new QSlider(Qt::Horizontal, this), "Slider1");
    // Long-axis factor from 1 to 5, moved one step per page; its value is not read in this file.
    Slider1->setRange(1, 5);
    Slider1->setValue(1);
    Slider1->setPageStep(1);
    PlaceTwips(Slider1, 5700, 2280, 700, 255);
    Command4 = Bouton(this, "Command4", "Image", 2220, 2640, 700, 330);
    Command7 = Bouton(this, "Command7", "G", 2980, 2640, 500, 330);
    Command5 = Bouton(this, "Command5", "wmf", 3540, 2640, 600, 330);
    Command6 = Bouton(this, "Command6", "Cd", 4200, 2640, 500, 330);

    // Defaults are checked before the toggles are connected, so construction runs no "Tab".
    OptionD[0]->setChecked(true);
    Option2[0]->setChecked(true);
    Option2[2]->setVisible(false);
    Option3[0]->setChecked(true);
    Option1[2]->setChecked(true);

    // The option clicks run "Tab" (also when code chooses an option).
    for (QRadioButton* o : {OptionD[0], OptionD[1], OptionD[2], OptionD[3], Option2[0], Option2[1], Option2[2],
                            Option1[1], Option1[2]})
        connect(o, &QRadioButton::toggled, this, [this](bool coche) {
            if (coche) Tab();
        });
    connect(Command1, &QPushButton::clicked, this, &frmExportEllipsoid::Tab);
    connect(Command2, &QPushButton::clicked, this, &frmExportEllipsoid::Transfert);
    connect(Command3, &QPushButton::clicked, this, &frmExportEllipsoid::Copier);
    connect(Command4, &QPushButton::clicked, this, [this] { Image(2); });
    connect(Command7, &QPushButton::clicked, this, [this] { Image(3); });
    connect(Command5, &QPushButton::clicked, this, &frmExportEllipsoid::Wmf);
    connect(Command6, &QPushButton::clicked, this, &frmExportEllipsoid::Cd);
    connect(Check1, &QCheckBox::clicked, this, &frmExportEllipsoid::Vis);
    // Form_Load sets the group to index 4 ("A") before currentIndexChanged is connected, so that
    // first choice does not run GroupeChoisi.
    Form_Load();
    connect(Combo2, &QComboBox::currentIndexChanged, this, &frmExportEllipsoid::GroupeChoisi);
}

void frmExportEllipsoid::Form_Load() {
    AppliqueTextesFenetre(this, "frmExportEllipsoid", app_.anglais());
    Combo2->clear();
    // Thirteen entries; indices 10, 11 and 12 ("HNE", "VNS", "VEW") are the face groups that
    // GroupeChoisi turns into strike and dip.
    Combo2->addItems({"", "1", "2", "3", "A", "B", "C", "XY", "XZ", "YZ", "HNE", "VNS", "VEW"});
    Combo2->setCurrentIndex(4);
}

// Checked OptionD(0), (1), (2) give 1, 2, 3; OptionD(3), or no button checked, gives 4.
int frmExportEllipsoid::codeFormat() const {
    if (OptionD[0]->isChecked()) return 1;
    if (OptionD[1]->isChecked()) return 2;
    if (OptionD[2]->isChecked()) return 3;
    return 4;
}

ChoixExport frmExportEllipsoid::choix() const {
    ChoixExport c;
    // 2 for Option1(2), 1 for Option1(1), 0 when neither is checked.
    c.typeCopie = Option1[2]->isChecked() ? 2 : Option1[1]->isChecked() ? 1 : 0;
    c.typeMoyenne = -1;
    // Index of the checked mean-type button, -1 when none is checked.
    for (int i = 0; i < 3; ++i)
        if (Option2[static_cast<std::size_t>(i)]->isChecked()) c.typeMoyenne = i;
    c.format = -1;
    for (int i = 0; i < 4; ++i)
        if (OptionD[static_cast<std::size_t>(i)]->isChecked()) c.format = i;
    // 1 for "S%", 0 for "1", -1 when neither is checked.
    c.poids = Option3[1]->isChecked() ? 1 : Option3[0]->isChecked() ? 0 : -1;
    c.azimut = S(txtEuler[0]->text());
    c.pendage = S(txtEuler[1]->text());
    c.groupe = S(Combo2->currentText());
    const int i = Combo2->currentIndex();
    // For example, with "A" at index 4 and "XY" typed into the edit field, itemText(4) does not
    // match, so the index is -1.
    c.indexGroupe = i >= 0 && Combo2->itemText(i) == Combo2->currentText() ? i : -1;
    c.legende = S(Text1->text());
    return c;
}

void frmExportEllipsoid::RestaureOptions(const OptionsExport& o) {
    // Strike and dip are written with the application's decimal separator.
    const char sep = app_.SeparateurDecimal();
    txtEuler[0]->setText(QString::fromStdString(TexteNombre(o.ExportAzimut, sep)));
    txtEuler[1]->setText(QString::fromStdString(TexteNombre(o.ExportPendage, sep)));
    // A saved group index outside the list leaves the combo and the angle fields as they are.
    if (o.ExportGroupe >= 0 && o.ExportGroupe < Combo2->count()) {
        Combo2->setCurrentIndex(o.ExportGroupe);
        // The face groups fix strike and dip, also when the index did not change.
        GroupeChoisi(Combo2->currentIndex());
    }
    // Each saved value selects its button only within range; for the copy type only 1 and 2 do.
    // Checking a button runs Tab, which returns at once on a hidden window.
    if (o.ExportFormat >= 0 && o.ExportFormat < 4) OptionD[static_cast<std::size_t>(o.ExportFormat)]->setChecked(true);
    if (o.ExportTypeCopie == 1 || o.ExportTypeCopie == 2)
        Option1[static_cast<std::size_t>(o.ExportTypeCopie)]->setChecked(true);
    if (o.ExportTypeMoyenne >= 0 && o.ExportTypeMoyenne < 3)
        Option2[static_cast<std::size_t>(o.ExportTypeMoyenne)]->setChecked(true);
    if (o.ExportPoids >= 0 && o.ExportPoids < 2) Option3[static_cast<std::size_t>(o.ExportPoids)]->setChecked(true);
    Text1->setText(QString::fromStdString(o.ExportLegende));
}

namespace {

// The results recomputed: tensor, Fourier series, rose. A window that the
// command opens to show them (the tensor and Fourier windows, which the main
// window opens, and the rose window) keeps clear of the export window whose
// command shows it here and of the ellipse grid the same command has just
// shown (placed before it is drawn, so that its figure fits its size). A
// window on the screen already stays where it is, at its size.
void Recalcule(Application& app, QWidget* exportation) {
    // Null when the grid window is not loaded; only a visible grid is kept clear.
    QWidget* grille = app.fenetreChargee("frmTableauElli");
    // The rose window is loaded after the Fourier window, its opener.
    for (QWidget* resultats : {static_cast<QWidget*>(FenetreTenseur(app)), static_cast<QWidget*>(FenetreFourier(app)),
                               static_cast<QWidget*>(FenetreRose(app))}) {
        // Windows not loaded are skipped, and windows already on screen are skipped too, so they
        // keep their place and size.
        if (!resultats || resultats->isVisible()) continue;
        LaisseLibre(resultats, exportation);
        if (grille && grille->isVisible()) LaisseLibre(resultats, grille);
    }
    CalculeTenseurProgramme(app, false);
    if (frmFourier* f = FenetreFourier(app)) f->CalculeResultatsFourier();
    AfficheRoseProgramme(app);
}

}  // namespace

void frmExportEllipsoid::Tab() {
    // Keeps option clicks on a hidden window from preparing or recomputing anything.
    if (!isVisible()) return;
    const std::int32_t compte = PrepareTableauExport(app_, 0, codeFormat(), true);
    if (compte == 0) return;
    // The face count is read back from the label that PrepareTableauExport has just published.
    app_.travail.fourier.NbFaces = app_.spo->lblNbfaces->text().toInt();
    Recalcule(app_, this);
    AuPremierPlan();
}

void frmExportEllipsoid::Transfert() {
    const std::int32_t compte = PrepareTableauExport(app_, 0, codeFormat(), true);
    if (compte == 0) return;
    Recalcule(app_, this);
    AuPremierPlan();
    // The grid's body rows and TableauEllipses are filled only after the results are recomputed
    // and the windows are in front.
    RemplitTableauExport(app_);
}

// The grid first, then this window above it: the two are placed clear of
// each other, and this one, whose command ran, ends on top.
void frmExportEllipsoid::AuPremierPlan() {
    show();
    // The grid is raised first, so this window, raised next, ends above it.
    if (QWidget* grille = app_.fenetreChargee("frmTableauElli"); grille && grille->isVisible()) grille->raise();
    raise();
    activateWindow();
}

bool frmExportEllipsoid::RienTransfere() const {
    // No faces counted means nothing has been transferred, whatever the grid holds.
    if (app_.travail.fourier.NbFaces == 0) return true;
    const auto* g = qobject_cast<const frmTableauElli*>(app_.fenetreChargee("frmTableauElli"));
    if (!g) return true;
    // A transfer names every row; "Tab" empties them all.
    for (int i = 1; i < g->grdTableau->rowCount(); ++i)
        for (int k = 1; k <= 7; ++k)
            if (!g->cellule(i, k).isEmpty()) return false;
    return true;
}

void frmExportEllipsoid::Copier() {
    // Transfers when the grid is empty and checks again, so a preparation that finds no rows
    // copies nothing.
    if (RienTransfere()) {
        Transfert();
        if (RienTransfere()) return;
    }
    CopieTableauExport(app_);
}

void frmExportEllipsoid::Image(int mode) {
    if (PrepareTableauExport(app_, 0, codeFormat(), true) == 0) return;
    RemplitTableauExport(app_);
    // The display image is restored and the gradient-image box unchecked before the intercept map
    // (mode 2 or 3) is drawn, so the ellipses land on that map.
    RestaureAffichage(app_.travail.image);
    app_.spo->chkGradImage->setChecked(false);
    // The service is called only when one is registered.
    if (auto& s = ServicesDesResultats(app_).AfficheCarteIntercepts) s(mode);
    DessineEllipseSurImage(app_);
}

void frmExportEllipsoid::Wmf() {
    if (PrepareTableauExport(app_, 0, codeFormat(), true) == 0) return;
    RemplitTableauExport(app_);
    // The figure is rebuilt on a blank page, and saving is offered only when faces were counted; 5
    // is the drawing list the ellipses go to.
    if (auto& s = ServicesDesResultats(app_).PageBlanche) s();
    if (ModuleImage* m = ModuleImage::de(app_)) m->AfficheVue();
    DessineEllipseSurImage(app_);
    if (app_.travail.fourier.NbFaces != 0 &&
        dialogues().message(app_.texte("enregistrer wmf?", "save wmf?"), IconeMessage::Aucune,
                            BoutonsMessage::OuiNon) == ReponseMessage::Oui)
        EnregistreFigureWmf(app_, 5);
}

void frmExportEllipsoid::Cd() {
    if (RienTransfere()) {
        Transfert();
        if (RienTransfere()) return;
    }
    CopieTableauEllipses(app_);
}

void frmExportEllipsoid::Vis() {
    // Shows or hides the viewer's rectangle as Check1 stands, then AfficheImagette places it over
    // the current row's window.
    if (auto* v = qobject_cast<frmVImage*>(app_.fenetreChargee("frmVImage")))
        v->SelImagette->setVisible(Check1->isChecked());
    AfficheImagette(app_);
}

void frmExportEllipsoid::GroupeChoisi(int index) {
    // "HNE" gives strike 0 and dip 0, "VNS" 0 and 90, "VEW" 90 and 90; any other group leaves the
    // fields as typed.
    if (index == 10) {
        txtEuler[0]->setText("0");
        txtEuler[1]->setText("0");
    } else if (index == 11) {
        txtEuler[0]->setText("0");
        txtEuler[1]->setText("90");
    } else if (index == 12) {
        txtEuler[0]->setText("90");
        txtEuler[1]->setText("90");
    }
}

void frmExportEllipsoid::closeEvent(QCloseEvent* e) {
    // The viewer's selection rectangle goes away with the window.
    if (auto* v = qobject_cast<frmVImage*>(app_.fenetreChargee("frmVImage"))) v->SelImagette->hide();
    e->accept();
}

// Put away by the program (a count unloads it, a new picture, a crop or a
// change of the image hides it): the rectangle of a grid row goes with it.
// A window the user minimises keeps it.
void frmExportEllipsoid::hideEvent(QHideEvent* e) {
    QWidget::hideEvent(e);
    // A spontaneous hide, such as a minimise by the window system, keeps the rectangle.
    if (e->spontaneous()) return;
    if (auto* v = qobject_cast<frmVImage*>(app_.fenetreChargee("frmVImage"))) v->SelImagette->hide();
}
