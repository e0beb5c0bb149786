// The export window: data format, face orientation, 2-D mean type, weight,
// group, copy type and legend for the sibling program Tolvenar, and the
// buttons that prepare, fill, copy and draw the export table.
#pragma once
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QWidget>
#include <array>

#include "ellipses/ExportEllipses.h"

class Application;

class frmExportEllipsoid : public QWidget {
    Q_OBJECT
public:
    explicit frmExportEllipsoid(Application& app, QWidget* parent = nullptr);

    // The settings as the controls stand.
    ChoixExport choix() const;
    // Data format code of the chosen OptionD (1..4).
    int codeFormat() const;
    // Puts saved settings back into the controls (the option handlers run:
    // on a hidden window they do nothing).
    void RestaureOptions(const OptionsExport& o);

    QGroupBox *Frame1, *Frame2, *Frame3, *Frame4, *Frame5;
    std::array<QRadioButton*, 4> OptionD{};
    std::array<QRadioButton*, 3> Option2{};
    std::array<QRadioButton*, 2> Option3{};
    std::array<QRadioButton*, 3> Option1{};  // (1) and (2) only
    std::array<QLineEdit*, 3> txtEuler{};
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7;
    QComboBox* Combo2;
    QLineEdit* Text1;
    QCheckBox *Check1, *Check2;
    QSlider* Slider1;
    QPushButton *Command1, *Command2, *Command3, *Command4, *Command5, *Command6, *Command7;

    // Button handlers (also run by the option clicks).
    void Tab();
    void Transfert();
    void Copier();
    void Image(int mode);  // "Image" 2, "G" 3
    void Wmf();
    void Cd();
    void Vis();
    void GroupeChoisi(int index);

protected:
    void closeEvent(QCloseEvent*) override;
    void hideEvent(QHideEvent*) override;

private:
    Application& app_;
    void Form_Load();
    // Shown, with the ellipse grid, in front of the windows the command has
    // just shown or drawn, and made the active window.
    void AuPremierPlan();
    // True while the ellipse grid holds nothing transferred: no grid yet, no
    // row, or rows that "Tab" emptied. "Copier" and "Cd" transfer first.
    bool RienTransfere() const;
};
