// The dialog that removes small objects and holes: the largest area to
// remove in pixels, and what to remove (holes, objects, or objects then
// holes). "OK" hides the dialog and runs the removal; the typed area and the
// choice stay while the dialog stays loaded.
#pragma once
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include <array>

class Application;

class frmEffacer : public QWidget {
    Q_OBJECT
public:
    explicit frmEffacer(Application& app, QWidget* parent = nullptr);

    QLabel* lblTaille;
    QLineEdit* txt;
    QLabel* Label1;
    std::array<QRadioButton*, 3> Option1;
    QPushButton* cmdEffacer;

    void LangueEffacer(bool anglais);
    // "OK": the removal with the chosen option.
    void Effacer();
    // Runs the removal: mode 0 objects, 1 holes, 2 objects then holes.
    void EffacePetitsObjets(int mode);

private:
    Application& app_;
};
