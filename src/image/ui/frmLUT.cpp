/*
 * Palette window: a strip that paints the 256 PaletteLUT entries as coloured bands, with a button
 * beside it. The strip holds a reference to the same Palettes as the window, so redessine only
 * sets the caption from LegendeLUT and schedules a repaint. Both the button and
 * ChargePaletteFenetre reload the palette before calling redessine.
 */
#include "image/ui/frmLUT.h"

#include <QPainter>

#include "platform/Dialogues.h"
#include "platform/Plateforme.h"

namespace {
class Bande : public QWidget {
public:
    Bande(const Palettes& p, QWidget* parent) : QWidget(parent), p_(p) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter g(this);
        // Each entry gets a fractional width; a strip 384 pixels wide gives 1.5 pixels per entry.
        // Each band is drawn one pixel wider so rounding leaves no gaps.
        const double l = width() / 256.0;
        for (int i = 0; i < 256; ++i)
            g.fillRect(QRectF(i * l, 0, l + 1, height()),
                       QColor(p_.PaletteLUT[i][0], p_.PaletteLUT[i][1], p_.PaletteLUT[i][2]));
    }

private:
    const Palettes& p_;
};
}  // namespace

frmLUT::frmLUT(Palettes& p, QWidget* parent) : QWidget(parent, Qt::Tool), p_(p) {
    setObjectName("frmLUT");
    setFixedSize(Twips(6345), Twips(750));
    Picture1 = new Bande(p, this);
    Picture1->setObjectName("Picture1");
    Picture1->setGeometry(0, 0, Twips(5775), Twips(735));
    Command1 = new QPushButton(this);
    Command1->setObjectName("Command1");
    Command1->setGeometry(Twips(5775), 0, Twips(6345) - Twips(5775), Twips(735));
    connect(Command1, &QPushButton::clicked, this, [this] {
        std::int16_t g = 180, v = 12;
        if (ChargePalette(p_, g, v)) redessine();
    });
    redessine();
}

void frmLUT::redessine() {
    setWindowTitle(QString::fromStdString(p_.LegendeLUT));
    Picture1->update();
}

void ChargePaletteFenetre(Palettes& p, std::int16_t& genre, std::int16_t& variante, frmLUT* lut, Dialogues& dlg) {
    // On failure the window is not redrawn, so it keeps showing the previous palette.
    if (!ChargePalette(p, genre, variante)) {
        dlg.message("ERR LUT");
        return;
    }
    if (lut) lut->redessine();
}
