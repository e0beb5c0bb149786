// Plugs the phase rows, the counting parameters, the analysis frame, the
// cellule grid and the "Comptage" button into the program.
#include <QEvent>
#include <QMouseEvent>

#include "counting/ui/ModuleComptage.h"
#include "image/ui/ModuleImage.h"
#include "shell/ui/Application.h"

namespace {

// Mouse-down on a "<" button of a phase row: left defines, right clears.
class FiltreBoutonPhase : public QObject {
public:
    // Keeps the module and the row index the button belongs to. Given a parent at construction,
    // the filter is deleted by Qt together with that parent.
    FiltreBoutonPhase(ModuleComptage& m, int i, QObject* parent) : QObject(parent), m_(m), i_(i) {}

protected:
    // Acts on mouse presses only and passes every event on through the base filter, so the button
    // still receives its own press after BoutonPhase has run.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonPress)
            m_.BoutonPhase(i_, static_cast<QMouseEvent*>(e)->button());
        return QObject::eventFilter(o, e);
    }

private:
    ModuleComptage& m_;
    int i_;
};

}  // namespace

// Creates the counting module with the application as its Qt parent and connects the main window's
// counting controls to it. Every handler is connected with the module as context, so the
// connections end when the module is destroyed.
void InstalleComptage(Application& app) {
    auto* m = new ModuleComptage(app);
    frmSPO& f = *app.spo;

    // ---- phase rows ----
    for (int i = 0; i < 8; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // Set by the user or by code, the value runs the click handling.
        QObject::connect(f.chkPhase[k], &QCheckBox::toggled, m, [m, i](bool c) { m->CocheLigne(i, c); });
        // Each of the eight "<" buttons gets its own filter, owned by the module.
        f.cmdPhase[k]->installEventFilter(new FiltreBoutonPhase(*m, i, m));
        QObject::connect(f.cmdPhaseC[k], &QPushButton::clicked, m, [m, i] { m->ClicCouleurPhase(i); });
        QObject::connect(f.txtPhase[k], &QLineEdit::textChanged, m, [m, i](const QString& s) { m->NomPhase(i, s); });
    }
    QObject::connect(f.Combo4, &ListeChoix::clic, m, &ModuleComptage::ChoixMasque);
    QObject::connect(f.Command11, &QPushButton::clicked, m, &ModuleComptage::Couleur);

    // ---- parameters ----
    QObject::connect(f.ComboC1, &ListeChoix::clic, m, &ModuleComptage::ChoixNoyau);
    // The caption is connected both to value changes and to handle drags, so it follows the handle
    // while it moves. A second call on the same value only rewrites the label.
    QObject::connect(f.Slider2, &QSlider::valueChanged, m, &ModuleComptage::ChangeCurseur);
    QObject::connect(f.Slider2, &QSlider::sliderMoved, m, &ModuleComptage::ChangeCurseur);
    // The class width box and the four margin boxes below go through the application's numeric
    // input filter, with different second arguments.
    app.filtreNumerique(f.txtPasCSD, true);
    for (int i = 0; i < 4; ++i)
        QObject::connect(f.OptTrame[static_cast<std::size_t>(i)], &QRadioButton::clicked, m,
                         [m, i] { m->ChoixAffichage(i); });

    // ---- frame ----
    for (QLineEdit* b : {f.txtLeftImg, f.txtTopImg, f.txtRightImg, f.txtBottomImg}) app.filtreNumerique(b, false);
    // AppliqueCadre reports success as a bool, and a button click has no use for it, so the lambda
    // discards it.
    QObject::connect(f.CmdC4, &QPushButton::clicked, m, [m] { m->AppliqueCadre(); });
    QObject::connect(f.Command1, &QPushButton::clicked, m, &ModuleComptage::CadreMaximum);
    QObject::connect(f.chkDisque, &QCheckBox::toggled, m, &ModuleComptage::ChoixDisque);

    // ---- grid ----
    QObject::connect(f.ComboCFX, &ListeChoix::clic, m, [m] { m->ChangeGrille(true); });
    QObject::connect(f.ComboCFY, &ListeChoix::clic, m, [m] { m->ChangeGrille(false); });

    // ---- the count ----
    QObject::connect(f.CmdC1, &QPushButton::clicked, m, &ModuleComptage::Comptage);

    // ---- what the viewer module asks of counting ----
    if (ModuleImage* mi = ModuleImage::de(app)) {
        Travail& t = app.travail;
        LiensComptage& l = mi->comptage;
        l.EffaceComptages = [m] { m->EffaceComptages(); };
        // Runs the frame on the counting side, then copies the resulting frame into the caller's
        // structure. It returns true even when the image was too small for the frame.
        l.AppliqueCadre = [m, &t](CadreAnalyse& c) {
            m->AppliqueCadreSeul();
            c = t.comptage.cadre;
            return true;
        };
        l.MetAJourPhases = [m] { m->MetAJourPhases(); };
        l.DefinitPhase = [m](int r, PixelBGR c) { m->DefinitPhase(r, c); };
        // Forgets the cellule windows by zeroing both the window count and the count of usable
        // windows.
        l.OublieFenetres = [&t] { t.comptage.grille.NbFenetres = t.comptage.grille.NbFenetresUtiles = 0; };
        l.NbFenetres = [&t] { return static_cast<int>(t.comptage.grille.NbFenetres); };
        // An index outside the column table gives 0 instead of reading out of range. CelluleY
        // below does the same for rows.
        l.CelluleX = [&t](int c) {
            const auto& v = t.comptage.grille.CelluleX;
            return c >= 0 && static_cast<std::size_t>(c) < v.size() ? v[static_cast<std::size_t>(c)] : 0;
        };
        l.CelluleY = [&t](int e) {
            const auto& v = t.comptage.grille.CelluleY;
            return e >= 0 && static_cast<std::size_t>(e) < v.size() ? v[static_cast<std::size_t>(e)] : 0;
        };
        l.CouleurChoisie = [m](std::int32_t v) { m->CouleurChoisie(v); };
    }

    // Fills the phase rows once from the phase table, before any handler has run.
    m->AffichePhases();
}
