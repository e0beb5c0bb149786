// The gradient tab of the main window in the running program: the "Gradient"
// button, the filters, the direction and strength images, the rose window
// frmRose and the labels of the tab, connected by InstalleGradients
// (src/gradients/ui/InstalleGradients.cpp).
//
// Other subsystems reach it with ModuleGradients::de(app) and call:
//   RoseGradients()      redraws the rose of gradient directions
//   StatGradientZone()   gradient statistics of one rectangle of the picture
//                        (threshold and step read from the gradient tab)
#pragma once
#include <QObject>

#include "gradients/StatGradientZone.h"

class Application;
class frmRose;

class ModuleGradients : public QObject {
    Q_OBJECT
public:
    explicit ModuleGradients(Application& app);
    static ModuleGradients* de(Application& app);

    Application& app;
    frmRose* rose();

    // ---- handlers of the gradient tab ----
    void Gradient();            // cmdGrad5 "Gradient"
    void FiltreAnglesBouton();  // Command10 "Filtrage des  angles"
    void FiltreIntensitesBouton();  // Command15 "Filtrage des Intensités"
    void FiltreLargeBouton();   // Command14 "Filtrage Large des angles"
    void ImageIntensites();     // Command13 "Image des intensités"
    void RoseDirections();      // Command18 "Rose des directions"
    void ImageEtRose();         // Command2 "Image && Rose des directions"

    // ---- shared ----
    void RoseGradients();
    StatutZone StatGradientZone(double& direction, double& valeur1, double& valeur2, double x0, double x1,
                                double y0, double y1);

private:
    Travail& t_;
    bool pret() const;  // a picture and a computed field
    double seuil() const;
    int fenetreFiltre() const;
    void chargePaletteDirections();
    void afficheDirections(std::int16_t mode);
    void afficheVue();
};
