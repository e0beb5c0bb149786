// The histogram window: the grey-level histogram of the whole working image
// with its mean and deviation, two grey bounds set with the mouse (left
// button lower, right button upper), the count at the level under the mouse
// and the fraction of pixels between the bounds; its buttons threshold or
// stretch the image through the bounds and show it in false colours.
//
// The chart is drawn into a persistent picture covering the window, in units
// of 285 x 220 (origin top left) whatever the window's size.
#pragma once
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <array>

#include "platform/Controles.h"

class Application;

class frmHisto : public QWidget {
    Q_OBJECT
public:
    explicit frmHisto(Application& app, QWidget* parent = nullptr);

    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *Label9, *Label10, *Label11;
    QLabel *LabelS1, *LabelS2;
    QPushButton *Command1, *Command2, *Command3, *Command4, *Command5;
    std::array<QCheckBox*, 4> Check1;
    QCheckBox *Check2, *Check3;
    Trait *Line1, *Line2;

    void LangueHisto(bool anglais);

    // Histogram, mean and deviation of ImageTravail; both bounds back to 0;
    // the chart redrawn. Nothing without an image.
    void CalculeHistogramme();
    // The whole chart redrawn and the window shown.
    void DessineHistogramme();
    void AfficheCompteNiveau(int niveau);
    void AffichePourcentageBornes();
    // Threshold (1, -1) or stretch (0) through the bounds; the histogram of
    // the new image follows.
    void SeuilleImageBornes(int mode);
    void AfficheFaussesCouleurs();

    // The persistent chart picture, and chart units to window pixels.
    const QImage& dessin() const { return dessin_; }
    QPointF pointFenetre(double x, double y) const;
    double xGraphique(double xPixel) const;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    Application& app_;
    QImage dessin_;

    void bouton(int mode);
    void prendBorne(QLabel* label, Trait* ligne, int niveau);
    void placeLigne(Trait* ligne, int niveau);
    int borne(const QLabel* label) const;
};
