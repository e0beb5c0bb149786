// The window of the rose of gradient directions: a white persistent drawing
// on a 600 x 600 user scale, the mean direction and degree of orientation
// labels, the "palette" box and the two axis lines.
#pragma once
#include <QImage>
#include <QWidget>

#include "gradients/RoseGradient.h"

class QCheckBox;
class QLabel;
struct Progression;

class frmRose : public QWidget {
    Q_OBJECT
public:
    explicit frmRose(QWidget* parent = nullptr);
    // The captions of the two labels in French or English.
    void Langue(bool anglais);

    QLabel *Label1, *lblA, *Label2, *lblR, *lblRR;
    QCheckBox* Check1;

    // Clears the window and draws the rose; false (nothing changed) when the
    // step is refused. Labels are written only when the rose has counts.
    ResultatRoseGradient Dessine(Travail& t, const EntreesRoseGradient& e, const Progression& progression);

    const QImage& Image() const { return image_; }
    const TraitRose& Line1() const { return line1_; }
    const TraitRose& Line2() const { return line2_; }

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    QImage image_;
    TraitRose line1_{300, 45, 300, 555, 255};
    TraitRose line2_{555, 300, 45, 300, 128 * 256};
};
