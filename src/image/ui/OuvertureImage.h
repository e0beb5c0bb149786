// The picture commands of the main window, written as functions that the
// main window calls from its handlers:
//   OuvreImage(ctx)              mnuOuvrir "&Ouvrir une image" and Command7
//   EnregistreImageRVB(ctx)      mnuEnregistrer "&Enregistrer une image RVB"
//   EnregistreImagePalette(ctx, source)  mnuEnregistrerPal "&Enregistrer une
//                                image avec Palette"; source says whether the
//                                phase classes (with the colours of phase rows
//                                0..DernierePhase) or a gradient plane is written.
// Everything that belongs to the image store is done here (dialogs, reading,
// allocation, viewer, tag window, palettes, gradient flag); what belongs to the
// main window or to other subsystems is asked through RappelsImage, whose
// empty members are skipped. A picture that cannot be read or is refused
// leaves the current picture, its counts and the labels as they were.
//
// ctx.dialogues: pass dialogues(). ctx.anglais: the check mark of mnuEnglish.
#pragma once
#include <QString>
#include <functional>

#include "image/Tiff.h"
#include "shell/Progression.h"
#include "shell/Travail.h"

class Dialogues;
class QWidget;
class frmImage;
class frmVImage;
class frmFormat;
class frmLUT;

struct RappelsImage {
    // Check marks of the recent work-file entries mnuF0..mnuF10 removed.
    std::function<void()> decocheFichiersRecents;
    // Lamps: lamp n lit (0 red, 1 orange), the other three put out.
    std::function<void(int n)> allumeSeul;
    // The labels of the previous work emptied: lblFichierSPO, LabelMode(0..7),
    // LabelColonnes, LabelLignes, and the title box txtTitre.
    std::function<void()> effaceLibelles;
    // frmSPO.chkGradImage cleared (GradientCalcule is set False here).
    std::function<void()> decocheImageGradient;
    // Result windows hidden (Application::FenetresResultats) and frmHisto.
    std::function<void()> cacheFenetresResultats;
    // Labels of the new picture: LabelNomFichier = chemin, lblFichierSPO empty,
    // LabelNomImage = titre, LabelLignes = hauteur, LabelColonnes = largeur,
    // lblFichierImage = RaccourciChemin(chemin) with the full path as tool tip.
    std::function<void(const QString& chemin, const QString& titre, int largeur, int hauteur)> libellesImage;
    // Command5, Command6, Command11, Command12 and mnuPrétraitement enabled.
    std::function<void()> activeCommandes;
    // The grey-level chart cleared: Picture1, HistoGris(0..255), lblGrisMoyen, lblGrisECT.
    std::function<void()> effaceGraphiqueGris;
    // Counts of the previous picture cleared: SurfacePhases(0..8),
    // ComptesIntercepts and EcartIntercepts of slots 0..8, HistoTraversees.
    std::function<void()> effaceComptes;
    // CmdC2, CmdC3, CmdInertie, CmdC5 and CmdCSD disabled.
    std::function<void()> desactiveResultats;
    // lblXw and lblYw show "0".
    std::function<void()> origineVue;
    // txtLeftImg, txtBottomImg, txtRightImg, txtTopImg = "0", then AppliqueCadre.
    std::function<void()> appliqueCadre;
    // End of every opening (also a cancelled one): NbFenetres = 0, NbFenetresUtiles = 0.
    std::function<void()> finOuverture;
    // LabelNomFichier = chemin after a palette save.
    std::function<void(const QString& chemin)> nomFichierEnregistre;
};

struct ContexteImage {
    ContexteImage(Travail& t, Dialogues& d, bool en = false) : travail(t), dialogues(d), anglais(en) {}
    Travail& travail;
    Dialogues& dialogues;
    bool anglais = false;
    QWidget* parent = nullptr;
    frmImage* fenetreImage = nullptr;  // the hidden picture window
    frmVImage* vue = nullptr;          // the viewer
    frmFormat* format = nullptr;       // the TIFF tag window
    frmLUT* lut = nullptr;             // the palette window
    // The file name the picture dialogs share: the open dialog starts with it,
    // every dialog leaves its answer there (the save dialogs start empty).
    QString* nomDialogue = nullptr;
    Progression progression;
    RappelsImage rappels;
};

void OuvreImage(ContexteImage& ctx);
void EnregistreImageRVB(ContexteImage& ctx);
void EnregistreImagePalette(ContexteImage& ctx, const SourcePalette& source);

// Filter index of the open dialog for the stored extension: 2 "tif", 1 "bmp",
// 3 "gif", 4 "jpg" (exact comparison), otherwise 1.
int IndexFiltreOuverture(const std::string& extension);
// The dialogs' filters, in Qt's form ("a (*.x);;b (*.y)").
QString FiltreOuverture(bool anglais);
QString FiltreEnregistrementRVB(bool anglais);
QString FiltreEnregistrementPalette(bool anglais);
