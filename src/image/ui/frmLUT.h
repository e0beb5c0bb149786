// The palette window: a strip of the 256 colours of PaletteLUT; its button
// builds the direction palette.
#pragma once
#include <QPushButton>
#include <QWidget>

#include "image/Palettes.h"

class Dialogues;

class frmLUT : public QWidget {
    Q_OBJECT
public:
    explicit frmLUT(Palettes& p, QWidget* parent = nullptr);
    QWidget* Picture1 = nullptr;
    QPushButton* Command1 = nullptr;
    // Caption and strip from the palette in force (after ChargePalette).
    void redessine();

private:
    Palettes& p_;
};

// ChargePalette with its window: "ERR LUT" for an unknown kind, else the
// window's caption and strip are redrawn (lut may be null). dlg: the dialogs
// in force (dialogues()).
void ChargePaletteFenetre(Palettes& p, std::int16_t& genre, std::int16_t& variante, frmLUT* lut, Dialogues& dlg);
