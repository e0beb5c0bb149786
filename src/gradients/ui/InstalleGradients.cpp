// The gradient tab in the running program.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>

#include "gradients/ui/ModuleGradients.h"
#include "gradients/ui/frmRose.h"
#include "shell/ui/Application.h"

// Builds the gradient module, owned by app as its QObject parent, and registers the rose window
// with its language hook. Then each tab button is wired to a module handler, and the labels and
// number boxes to their rules.
void InstalleGradients(Application& app) {
    auto* m = new ModuleGradients(app);
    frmSPO& f = *app.spo;

    // The second lambda casts blindly, so only frmRose widgets may be registered under this name.
    app.enregistreFenetre("frmRose", [] { return new frmRose; },
                          [](QWidget* w, bool anglais) { static_cast<frmRose*>(w)->Langue(anglais); });

    QObject::connect(f.cmdGrad5, &QPushButton::clicked, m, &ModuleGradients::Gradient);
    QObject::connect(f.Command10, &QPushButton::clicked, m, &ModuleGradients::FiltreAnglesBouton);
    QObject::connect(f.Command15, &QPushButton::clicked, m, &ModuleGradients::FiltreIntensitesBouton);
    QObject::connect(f.Command14, &QPushButton::clicked, m, &ModuleGradients::FiltreLargeBouton);
    QObject::connect(f.Command13, &QPushButton::clicked, m, &ModuleGradients::ImageIntensites);
    QObject::connect(f.Command18, &QPushButton::clicked, m, &ModuleGradients::RoseDirections);
    QObject::connect(f.Command2, &QPushButton::clicked, m, &ModuleGradients::ImageEtRose);

    // Labels that follow their controls.
    QObject::connect(f.HScroll1, &QScrollBar::valueChanged, f.lblRmin, [&f](int v) { f.lblRmin->setText(QString::number(v)); });
    // The label is the context object, so the connection ends when it is destroyed. f refers to
    // the main window, which must outlive it.
    QObject::connect(f.HScroll2, &QScrollBar::valueChanged, f.lblLargeFiltre,
                     [&f](int v) { f.lblLargeFiltre->setText(QString::number(v)); });
    QObject::connect(f.Slider1, &QSlider::valueChanged, f.lblTailleMasque, [&f](int v) {
        // The mask size shown is odd and grows by 2 per step: a value of 0 shows 5, and 3 shows
        // 11.
        f.lblTailleMasque->setText(QString::number(2 * v + 5));
        f.lblTailleMasque->repaint();
    });

    // The step and smoothing boxes take numbers only.
    app.filtreNumerique(f.txtK);
    app.filtreNumerique(f.txtStepAngle);
}
