// The counting subsystem in the running program: the phase rows of the main
// window, the counting parameters, the analysis frame, the cellule grid, the
// "Comptage" button and the reset of the counts, connected by
// InstalleComptage (src/counting/ui/InstalleComptage.cpp).
//
// Other subsystems reach it with ModuleComptage::de(app) and call:
//   EffaceComptages()   counts cleared, result buttons disabled, result
//                       windows hidden, red lamp alone
//   AppliqueCadre()     reads the margin boxes (asking for a margin that is no
//                       number), applies the frame and shows the corrected
//                       margins; false when the picture is too small
//   MetAJourPhases()    compacts the phase rows, rebuilds the phase tables and
//                       shows the rows again
//   AffichePhases()     shows the phase rows of t.phases on the main window
//                       (after a change made to the table outside the window)
//   PrepareFiltre()     kernel and thresholds from the controls
//   LitParametres()     every counting control into t.comptage.parametres
#pragma once
#include <QObject>
#include <QString>

#include <array>

#include "counting/Comptage.h"
#include "image/ImageStore.h"

class Application;
class QPushButton;
class QWidget;
class frmVImage;

class ModuleComptage : public QObject {
    Q_OBJECT
public:
    explicit ModuleComptage(Application& app);
    static ModuleComptage* de(Application& app);

    Application& app;

    // ---- shared with other subsystems ----
    void EffaceComptages();
    bool AppliqueCadre();
    // The frame alone, without placing the outlines (the viewer module's
    // AppliqueCadreVue calls it through its links).
    bool AppliqueCadreSeul();
    bool MetAJourPhases();
    void AffichePhases();
    void PrepareFiltre();
    void LitParametres();
    // While a work file is installed the frame is applied several times: the
    // message of a picture too small for the kernel is held back, then said
    // once when the frame last applied was too small.
    void RetientMessageCadre();
    void DitMessageCadreRetenu();

    // ---- handlers of the main window ----
    void Comptage();                   // CmdC1 "Comptage"
    void ChangeGrille(bool colonnes);  // ComboCFX / ComboCFY click
    void ChoixNoyau();                 // ComboC1 click
    void ChangeCurseur();              // Slider2
    void ChoixAffichage(int i);        // OptTrame(i) click
    void ChoixDisque();                // chkDisque click
    void CadreMaximum();               // "maximum"
    void CocheLigne(int i, bool coche);          // chkPhase(i) value set
    void ChoixMasque();                          // Combo4 click
    void BoutonPhase(int i, Qt::MouseButton b);  // mouse down on "<" of row i
    void ClicCouleurPhase(int i);                // swatch of row i
    void Couleur();                              // "Couleur" of the picture tab
    void NomPhase(int i, const QString& nom);    // txtPhase(i) edited

    // Lamps and result buttons of the main window from t.comptage, and the
    // lamps read back (other commands light them directly).
    void AfficheVoyants();
    void LitVoyants();
    void AfficheBoutons();

    // Row r defined with the colour c (recolouring of a selection).
    void DefinitPhase(int r, PixelBGR c);
    // A colour picked for the phase table: the current colour, and the
    // drawing line or the paint swatch by the tool chosen.
    void CouleurChoisie(std::int32_t v);

private:
    Travail& t_;
    bool bloque_ = false;  // rows being written from the table
    bool cadreOk_ = true;
    bool messageCadreRetenu_ = false;  // RetientMessageCadre in force
    bool imageTropPetite_ = false;     // the frame last applied was too small for the kernel
    std::array<QString, 8> styleBoutonsPhases_;

    QString texte(const MessageBilingue& m) const;
    void montre(const MessageBilingue& m);
    void ecritParametres();
    frmVImage* vue() const;
    void afficheVue();
    void boutonsPhases(bool couleurs);
    void cacheFenetre(const char* nom);
    void decharge(const char* nom);
    void videFourier();
    // The questions for a missing width or margin: false on "Annuler",
    // which ends the command with nothing changed.
    bool demandeEchelle(const MessageBilingue& invite);
    bool demandeMarge(int i);
    // The width and the four margins of a count, checked and asked for
    // before anything changes; false when the command is to end.
    bool largeurEtMarges();
};

// Background of a plain button (swatches): the colour as red + 256 green + 65536 blue.
void CouleurFondBouton(QPushButton* b, std::int32_t couleur);
