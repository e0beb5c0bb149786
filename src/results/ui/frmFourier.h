// The Fourier results window: rose kind and options, the order of the series,
// the count diagram, the counting parameters, the stereological values and the
// buttons that paint maps and roses over the image. Nearly every control runs
// the recompute cycle: the results engine, then the rose.
#pragma once
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QWidget>
#include <array>
#include <functional>

#include "results/DiagrammeComptages.h"
#include "results/Fourier.h"
#include "shell/Travail.h"

// The picture box of the count diagram: a kept image, mouse reported to the window.
class ImageDiagramme : public QWidget {
    Q_OBJECT
public:
    explicit ImageDiagramme(QWidget* parent);
    QImage image;
    void ajusteImage();
signals:
    void souris(int bouton, double x, double y, bool appui);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void resizeEvent(QResizeEvent*) override;
};

class frmFourier : public QWidget {
    Q_OBJECT
public:
    explicit frmFourier(Travail& travail, QWidget* parent = nullptr);

    // ---- connections made by the owner of the main window -------------------
    // The parameters of the last count and the main-window controls; the window
    // adds its own (chkFNR) before each run.
    std::function<EntreeFourier()> lireEntree;
    // Line width, grey mode and the drawing-list recorder of the count diagram.
    std::function<void(EntreeDiagramme&)> completeDiagramme;
    // AfficheRose (the rose window); nothing until connected.
    std::function<void()> afficheRose;
    // AfficheCarteIntercepts(mode), RestaureAffichage, unchecking frmSPO.chkGradImage,
    // DessineRosesSurImage, PageBlanche, AfficheVue, EnregistreFigureWmf(n).
    std::function<void(int)> afficheCarte;
    std::function<void()> restaureAffichage, decocheGradient, dessineRosesSurImage, pageBlanche, afficheVue;
    std::function<void(int)> enregistreFigureWmf;
    // RemplitDirectionsCSD after each complete run.
    std::function<void()> remplitDirectionsCSD;
    // After each complete run: the results now show the phases checked for it.
    std::function<void()> resultatsCalcules;
    // txtXo of the main window as corrected by the run.
    std::function<void(const QString&)> ecritTexteXo;
    // CopieFenetrePressePapiers(frmFourier); default: the window's picture on the clipboard.
    std::function<void()> copieFenetre;
    // Unload of the rose window with this one.
    std::function<void()> fermeRose;
    // Page cell 1 of the printed page: header and results sheet.
    std::function<void(SurfaceDessin&, double, double)> feuilleResultats;

    // ---- entry points -------------------------------------------------------
    // The "Fourier" button of the main window: when counts exist, the engine then the rose.
    void AfficheFourier();
    // One engine run and its display (the window is shown when the run completes).
    void CalculeResultatsFourier();
    // The engine then the rose.
    void CycleRecalcul();
    // Texts of both languages.
    void LangueFourier(bool anglais);
    // The count diagram on any target (page cells 1..6, printer 11..16).
    void DessineSpectreFourier(SurfaceDessin& cible, std::int16_t& CasePage);

    // ---- controls (member and objectName are the same) ----------------------
    std::array<QRadioButton*, 4> Option1{};
    std::array<QRadioButton*, 2> Option2{};
    QCheckBox *chkComptes, *chkSigma, *Check1, *Check2, *Check3, *Check4, *chkFNR, *chkLegende, *chkDisplay,
        *chkEchelleImage;
    QSlider* SliderA;
    QLabel* Label29;
    QLineEdit* txtKT;
    QPushButton *Command1, *Command2, *Command3, *Command4, *Command5, *Command6, *Command7, *Command8, *Command9,
        *Command10, *Command11, *Command12;
    ImageDiagramme* Picture1;
    QLabel* lblCurseur;
    QPlainTextEdit* txtAnisotropie;
    QLabel *lblSymetrie, *lblFontImpression;
    QGroupBox* Frame2;
    QFrame* Shape4;
    // Values.
    QLabel *lblPasComptage, *lblDelta, *lblPhases, *lblMasque;
    std::array<QLabel*, 4> lblFiltre{};
    QLabel *lblEchelle, *lblEchelle2, *lblAw, *lblF, *lblL, *lblCo, *lblD, *lblPC, *lblDC, *lblNL, *lblNA;
    QLabel *lblPsi, *lblPsiPi, *lblR, *lblK, *lblRe, *lblAngleX, *lblAngleY, *Label27;
    std::array<QLabel*, 6> lblL12{};
    std::array<QLabel*, 4> lblInertie{};
    // The label array légende: 0 and 21 are captions (legende0, legende21);
    // the other items in use are the symbols beside the values they name, the
    // same in both languages. Each keeps its caption as designed in the
    // property "legende" and its design face in "police" (the Symbol face's
    // letters are shown as the Greek letters it draws).
    std::array<QLabel*, 28> legende{};
    // Static captions.
    QLabel *lblInertieTitre, *legende0, *legende21, *Label1, *Label23, *Label17, *Label18, *Label19, *Label3, *Label4,
        *Label21, *Label6, *Label7, *Label22, *Label8, *Label24, *Label20, *label30, *Label25, *Label9, *Label16,
        *Label14, *Label15, *Label10, *Label5, *Label11, *Label13, *Label2, *Label28, *Label26;

    bool anglais() const { return anglais_; }

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;
    void mousePressEvent(QMouseEvent*) override;
    void closeEvent(QCloseEvent*) override;

private:
    void creeSymboles();
    void afficheParametres(const LibellesFourier& l);
    void afficheValeurs(const LibellesFourier& l);
    void appliqueDisposition();
    void sourisDiagramme(int bouton, double x, double y, bool appui);
    void pasOrdre(double delta);
    void toucheOrdre(int touche);
    void message(const std::string& fr, const std::string& en);

    Travail& travail_;
    // The sheet that holds every control, as large as the window; it scrolls
    // where the window had to open shorter than it (a short screen).
    QWidget* feuille_ = nullptr;
    bool anglais_ = false;
    EntreeFourier derniereEntree_;
};
