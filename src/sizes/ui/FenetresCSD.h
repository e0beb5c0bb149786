// Windows of the size distribution: the table window frmTabCSD (options and
// class grid), the graph window frmCSD (graph or raw view, statistics strip)
// and the length-by-direction map frmCSDPO. The windows hold controls and a
// kept picture; the handlers live in InstalleCSD.cpp.
#pragma once
#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QWidget>
#include <array>
#include <functional>

#include "platform/Controles.h"

// A window whose client area is a kept picture (persistent drawing).
class FenetreImageCSD : public QWidget {
    Q_OBJECT
public:
    explicit FenetreImageCSD(QWidget* parent = nullptr);
    QImage image;
    // The picture at the window's size, white where it is new.
    void ajusteImage();
    // Draws the last figure again on the picture (set by the command that
    // drew it): a window given another size shows its figure at that size.
    std::function<void()> redessine;
signals:
    void souris(int bouton, double x, double y);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
};

class frmCSD : public FenetreImageCSD {
    Q_OBJECT
public:
    explicit frmCSD(QWidget* parent = nullptr);
    QTextEdit* txtStatCSD;
};

class frmCSDPO : public FenetreImageCSD {
    Q_OBJECT
public:
    explicit frmCSDPO(QWidget* parent = nullptr);
};

class frmTabCSD : public QWidget {
    Q_OBJECT
public:
    explicit frmTabCSD(QWidget* parent = nullptr);

    std::array<QRadioButton*, 4> Option1{};
    QCheckBox *chk4surPI, *chkHcm, *CheckD2, *chkPenteI, *chkHisto, *CheckD1, *CheckD4, *chkCourbeI, *chkNoLog;
    ListeChoix *unité, *ComboD2, *ComboD1;
    std::array<QLineEdit*, 3> txtFiltre{};
    QLineEdit *txtClassMinI, *txtClassMaxI, *txtLmax, *txtLpas;
    QPushButton *CmdD2, *CmdD1, *CmdD4, *Command3, *Command1;
    QPushButton* CmdD3;  // "Ajuster": carries its texts only, no handler is bound to it
    QLabel *lblAPhases, *lblSurfimage, *lblSurface, *lblMask, *lblSurfaceCm, *lblModeA, *lblCmPxl, *lblPas, *lblPasCm,
        *lblNoI, *lblPenteI, *lblHintercepts, *lblHinterceptscm;
    QLabel *LabelD1, *LabelD7, *LabelD3, *LabelD8, *LabelD2, *Label8, *LabelD10, *Label2, *Label5, *LabelD9, *LabelD4,
        *Label1, *LabelD21, *LabelD20, *Label7, *Label3, *Label4, *Label9, *Label6, *LabelD17, *LabelD19, *LabelD18,
        *LabelD11, *LabelD12;
    QGroupBox* Frame2;
    QTableWidget* tabCSD;

    // Back colour of "mise à jour": true yellow (up to date), false red.
    void marqueAJour(bool aJour);
    bool aJour() const { return aJour_; }

    // Sizes of the window: its width is held (6570 twips, or what the
    // controls need); collapsed it shows the controls and the grid's header
    // and first five rows, expanded more rows (each at least its design
    // height).
    int largeurTenue() const;
    int hauteurRepliee(int hauteurDessin) const;
    int hauteurDepliee(int hauteurDessin) const;
    // Texts of the main window's unit on the labels that show it.
    void uniteImage(const QString& unite);
    // Grid cell text (created when missing) and its colour.
    void cellule(int ligne, int colonne, const QString& texte);
    QString texteCellule(int ligne, int colonne) const;

    std::function<void()> surFermeture;  // unload handler

protected:
    void resizeEvent(QResizeEvent*) override;
    void closeEvent(QCloseEvent*) override;

private:
    bool aJour_ = true;
    QWidget* haut_ = nullptr;
    // Height of the grid showing its header and `lignes` rows.
    int hauteurGrille(int lignes) const;
};
