// The picture commands and the viewer tools in the running program: the
// main window's picture, zoom, scale, tab and crop controls and the mouse on
// the viewer, connected by InstalleImage (src/image/ui/InstalleImage.cpp).
//
// Other subsystems reach it with ModuleImage::de(app) and call:
//   AppliqueCadreVue()  apply the analysis frame and keep its outlines on the
//                       viewer in picture coordinates
//   AfficheVue()        redraw the viewer after a change of ImageAffichee
//   MontreDessin()      bring the viewer to the front after a command drew
//                       on the picture
//   AllumeSeul(n)       lamp n alone lit
// What it needs of the counting subsystem goes through `comptage`.
#pragma once
#include <QMouseEvent>
#include <QObject>
#include <QColor>
#include <QPointF>
#include <QString>

#include <functional>

#include "counting/Cadre.h"
#include "image/Echelle.h"
#include "image/OutilsVue.h"
#include "image/ui/OuvertureImage.h"

class Application;
class frmSPO;
struct TablePhases;
class frmDetail;
class frmMessage;


// Services of the counting subsystem (counts, frame, phase table, windows).
struct LiensComptage {
    // Counts zeroed, result buttons disabled, result windows hidden, red lamp.
    std::function<void()> EffaceComptages;
    // Reads and validates the four margin boxes and applies the analysis
    // frame, giving it with its outlines in picture pixels; false when
    // nothing was applied.
    std::function<bool(CadreAnalyse&)> AppliqueCadre;
    // Compacts the phase rows and rebuilds the phase tables.
    std::function<void()> MetAJourPhases;
    // Row r defined with colour c, enabled and checked (CouleursPhases too),
    // and the rows shown again. The phase table itself (DernierePhase, the
    // swatch colours) is read from the piece of work.
    std::function<void(int r, PixelBGR c)> DefinitPhase;
    // NbFenetres and NbFenetresUtiles set to 0; NbFenetres read.
    std::function<void()> OublieFenetres;
    std::function<int()> NbFenetres;
    // Cellule column of picture column c, cellule row of picture row e.
    std::function<int(int c)> CelluleX;
    std::function<int(int e)> CelluleY;
    // Picking a colour for the phase table (its CouleurCourante, and
    // CouleurTrait or CouleurPeinture by the tool chosen).
    std::function<void(std::int32_t couleur)> CouleurChoisie;
};

class ModuleImage : public QObject {
    Q_OBJECT
public:
    explicit ModuleImage(Application& app);
    static ModuleImage* de(Application& app);

    Application& app;
    LiensComptage comptage;

    frmVImage* vue();
    frmImage* fenetreImage();
    frmFormat* format();
    frmLUT* lut();
    frmDetail* detail();
    frmMessage* message();
    ContexteImage contexte();

    // ---- commands of the main window ----
    void Ouvrir();
    void EnregistrerRVB();
    void EnregistrerPalette();
    void Zoom();          // Combo1 click and "zoom"
    void Reafficher();    // "réafficher"
    void CopierVue();     // "Copier l'image"
    void Detail();        // "detail"
    void AfficheEchelle();  // "v"
    void Cacher();        // "cacher"
    void Recadrer();      // "Recadrage de l'image"
    void ChoisitOutil(int i);
    Outil outil() const;
    void EntreeLargeur();  // Enter in TextColonnes
    // The width box as typed: a number that cannot be used is said, the box
    // gets back the value it held before it was edited, and false is
    // returned; a missing number (empty box) is left to the count's question.
    bool VerifieLargeur();
    // The width box at a save, which writes the width in force: a width
    // typed and not confirmed is put in force as Enter does when it can be
    // used; otherwise the box gets back the width in force (a number out of
    // the bounds says why, as the count does).
    void LargeurPourEnregistrer();
    // The value now in the box is the one to come back to.
    void LargeurAcceptee();
    void LargeurEditee(const QString& texte);   // textEdited of the box
    void LargeurChangee(const QString& texte);  // textChanged of the box
    void ChoixUnite();     // unité click
    // A picture has come in (opened or cropped): with "pxl" the scale follows its width.
    void EchelleImageChangee();
    void OngletEnfonce();
    void OngletRelache();
    void OngletTouche(int codeTouche, Qt::KeyboardModifiers mod);

    // ---- shared with other subsystems ----
    bool AppliqueCadreVue();
    void AfficheVue();
    // A command drew on the picture: the viewer, with a picture open, is
    // shown, brought to the front and activated, so the drawing is seen and
    // not left under the windows whose buttons drew it.
    void MontreDessin();
    void AllumeSeul(int n);
    void AfficheDetail(std::int32_t c, std::int32_t e);

    // ---- mouse on the viewer ----
    void sourisEnfoncee(QMouseEvent* e);
    void sourisDeplacee(QMouseEvent* e);
    void sourisRelachee(QMouseEvent* e);

    // The cursor shown on the view.
    CurseurVue curseur() const { return curseur_; }
    void MetCurseur(CurseurVue c);

private:
    Travail& t_;
    QString nomDialogueImage_;  // the file name the picture dialogs share
    QPointF position_;  // the view's current drawing position
    CurseurVue curseur_ = CurseurVue::Selection;
    int dernierUnite_ = 2;
    // The width box's value before the user's edit, and whether an edit is
    // under way.
    QString largeurAvant_;
    bool largeurEditee_ = false;
    QString largeurCourante_, largeurPrecedente_;  // the last two texts the box held
    int uniteAvantDpi_ = 2;

    QString texteLabel(double v) const;
    int boutonsSouris(Qt::MouseButtons b) const;
    PointVue bornes(QMouseEvent* e, Pixel& p);
    QRgb couleurVue(float x, float y, bool& lue) const;
    void fenetresResultatsCachees();
    void effaceComptesImage();
    // The grey-level chart of the main window and HistoGris(0..255) it draws
    // (element 256, the chart's scale, stays), with the mean and deviation labels.
    void effaceGraphiqueGris();
    void resultatsDesactives();
    void appliqueEchelle(const ResultatEchelle& r);
    void remetLargeur();
    void recolorie();
    void appliqueCadreSelection();
};

// The drawing colour line Line1 and the paint swatch Shape8 of the main window
// show the phase table's CouleurTrait and CouleurPeinture, which the tools read.
void AfficheCouleursOutils(frmSPO& f, const TablePhases& phases);
