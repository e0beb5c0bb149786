// The main window: menus, the tab control SSTab1 (image, intercepts, frame and
// gradients), the status lamps Feu and every control of the three tabs, each a
// public member named as the control and with that name as objectName()
// (a control of an array as "Name(i)", e.g. "Feu(0)", "chkPhase(3)").
//
// The window defines the controls only. The subsystems connect their handlers
// to these members' signals from their own ui files (see Application.h);
// choice lists are ListeChoix, whose clic() signal is their click handling.
#pragma once
#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QTabWidget>

#include <array>
#include <functional>

#include "platform/Controles.h"

class frmSPO : public QMainWindow {
    Q_OBJECT
public:
    explicit frmSPO(QWidget* parent = nullptr);

    // Language flag: the check mark of mnuEnglish (checked = English).
    bool anglais() const { return mnuEnglish->isChecked(); }
    // Sets every fixed text of the window in the given language; the current
    // tab stays current.
    void LangueSPO(bool anglais);
    // The header version of the work file read (Label33) lies inside the
    // work-file path's box: it shows only where it hides none of the path's
    // text. Called whenever either text changes.
    void MontreNiveau();

    // Called by closing the window (close box or "&Quitter"): the shutdown.
    std::function<void()> surFermeture;

    // ---- window level ----
    QTabWidget* SSTab1;
    QWidget* onglet[3];  // pages of SSTab1
    Forme* Shape6;
    std::array<Forme*, 4> Feu;
    Forme* Shape1;
    Forme* Shape2;

    // ---- tab 0 "Image" ----
    QLabel *Label23, *lblFichierImage, *LabelNomImage, *LabelNomFichier, *Label27, *lblFichierSPOc, *Label33,
        *lblFichierSPO, *Label11;
    QLineEdit* txtTitre;
    QPushButton *Command3, *Command8, *Command7, *Command4, *Command17, *Command12;
    QLabel *Label2, *LabelColonnes, *Label1, *LabelLignes, *Label13;
    QLineEdit* TextColonnes;
    QLabel* Label22;
    ListeChoix* unité;
    QLineEdit* TextEch;
    QPushButton* Command16;
    std::array<QRadioButton*, 4> Option2;
    QLabel *lblEchelleA, *Label26, *lblEchelle, *Label7, *Label8, *Label9, *Label21, *Label20, *Label19;
    QLabel *lblX, *lblY, *lblIr, *lblIv, *lblIb, *lblXw, *lblYw, *lblR, *lblV, *lblB, *Label30, *Label31;
    Forme* Shape8;
    Trait* Line1;
    QPushButton* Command11;
    QLabel* Label3;
    ListeChoix* Combo2;
    Trait* Line3;
    QLabel *lblP, *lblPcouleur, *Label12;
    QPushButton *Command9, *Command6;
    ListeChoix* Combo1;
    QPushButton* Command5;
    QLineEdit* txtDétail;

    // ---- tab 1 "Intercepts" ----
    QLabel *Label6, *Label16, *Label4;
    std::array<QCheckBox*, 8> chkPhase;
    std::array<QLineEdit*, 8> txtPhase;
    std::array<QPushButton*, 8> cmdPhaseC;
    std::array<QPushButton*, 8> cmdPhase;
    std::array<QLabel*, 8> LabelMode;
    std::array<QLabel*, 8> LabelObjets;
    ListeChoix* Combo4;
    QLineEdit* txtGrisExclu;
    QLabel* LabelC4;
    QPushButton* CmdCSD;
    QLineEdit* txtPasCSD;
    QLabel* Label5;
    ListeChoix *ComboCFX, *ComboCFY;
    QPushButton* CmdC1;
    QFrame* FrameC;
    std::array<QRadioButton*, 4> OptTrame;
    QPushButton *CmdC2, *CmdInertie, *CmdC5, *CmdC3;
    QGroupBox* Frame5;
    QCheckBox* chkXY;
    QLineEdit* txtXo;
    QLabel* Label15;
    ListeChoix* cmbYo;
    QLabel* LabelC1;
    std::array<QLabel*, 28> légende{};  // only (26) and (27) exist
    ListeChoix* Combo3;
    QCheckBox* chkDisque;
    QLabel* LabelC2;
    ListeChoix* ComboC3;
    QCheckBox* Check1;
    QLabel* LabelC3;
    ListeChoix* ComboC1;
    QLabel* lblFiltre;
    QSlider* Slider2;
    QLabel *Label37, *lblUnité;
    QLineEdit* TextEchGr;
    QLabel* LabelC5;
    ListeChoix* cmbLigne;
    Trait* Line2;
    QLabel* lblNbfaces;
    QGroupBox* Frame1;
    QLabel *Label34, *lblGrisMoyen, *Label35, *lblGrisECT;
    QPushButton* Command19;
    QLabel *Label36, *lblSeuilCpt;
    QScrollBar *HScroll3, *HScroll4;
    BoiteImage* Picture1;
    Trait* Line4;
    QLabel *lblHistoG, *lblHistoGMode, *lblHistoGmaxPhase;

    // ---- tab 2 "Cadre" ----
    QFrame *Frame2, *Frame3;
    QGroupBox* Frame4;
    QSlider* Slider1;
    QLabel* lblTailleMasque;
    QPushButton* cmdGrad5;
    QLabel* lblG;
    QPushButton* cmdLUT;
    QScrollBar* HScroll1;
    QLabel* lblRmin;
    QPushButton* Command2;
    QLabel *Label17, *lblGradAngle;
    QPushButton *Command10, *Command13, *Command15;
    QLabel *Label18, *lblGradI;
    QPushButton* Command18;
    QLineEdit* txtStepAngle;
    QLabel* LabelB2;
    QLineEdit* txtK;
    QPushButton* Command14;
    QScrollBar* HScroll2;
    QLabel* lblLargeFiltre;
    QCheckBox* chkGradImage;
    QLineEdit *txtLeftImg, *txtTopImg;
    Forme *Shape10, *Shape12;
    QLabel* Label25;
    QLineEdit *txtRightImg, *txtBottomImg;
    QPushButton *CmdC4, *Command1, *CmdC6;

    // ---- menus ----
    QMenu* mnuFichier;
    QAction *mnuOuvrir, *mnuEnregistrer, *mnuEnregistrerPal, *mnuFilebar0, *mnuOuvrirSPO, *mnuEnregistrerSPO,
        *mnuFilebar1;
    std::array<QAction*, 11> mnuF;  // mnuF0 ... mnuF10
    QAction *mnuFilebar2, *mnuImprimante, *mnuNB, *mnuQuitter;
    QMenu* mnuPrétraitement;
    QAction* mnuInversion;
    QMenu* mnuCanaux;
    QAction *mnuCGris, *mnuCRouge, *mnuCVert, *mnuCBleu;
    QMenu* mnuIndices;
    QAction *mnuIndiceR, *mnuIndiceV, *mnuIndiceB;
    QAction* mnuSeuilGris;
    QMenu* mnuSeuillage;
    QAction *mnuSeuilNB, *mnuSeuilR, *mnuSeuilV, *mnuSeuilB;
    QMenu* mnuTexture;
    QAction *mnuContours, *mnuContoursRVB, *mnuIContours, *mnuContoursPhase;
    QMenu* mnuFiltrageGris;
    QAction *mnuFiltre3x3, *mnuFiltre5x5, *mnuReh5, *mnuReh10, *mnuMed3x3, *mnuMed5x5;
    QMenu* mnuFiltrage;
    QAction *mnuDensité3, *mnuDensité5, *mnuTrous, *mnuObjetsCoupés;
    QAction *mnuErosion, *mnuDilatation;
    QMenu* mnuExemples;
    std::array<QAction*, 11> mnuEx;  // mnuEx0 ... mnuEx10
    QMenu* mnuOptions;
    QAction *mnuEnglish, *mnuFrançais, *mnuVide, *mnuCG, *mnuCptBrut, *mnuCptPlus;
    QMenu* mnuAide;
    QAction *mnuMenu, *mnuCommencer, *mnuContact;

    // Finds a control, menu or menu item of this window by its name.
    QObject* controle(const QString& nom) const;

protected:
    void closeEvent(QCloseEvent* e) override;
};
