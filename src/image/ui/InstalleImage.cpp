// Plugs the picture commands, the viewer and its tools into the program.
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTabBar>

#include "image/ui/FenetresOutils.h"
#include "image/ui/ModuleImage.h"
#include "image/ui/frmFormat.h"
#include "image/ui/frmImage.h"
#include "image/ui/frmLUT.h"
#include "image/ui/frmVImage.h"
#include "platform/Dialogues.h"
#include "shell/ui/Application.h"

namespace {

// Mouse and keys of the tab control: press, release and the key chord.
class FiltreOnglets : public QObject {
public:
    // The filter keeps a reference to the module, so the module must outlive it. InstalleImage
    // makes the module its Qt parent, so the filter is destroyed with the module.
    FiltreOnglets(ModuleImage& m, QObject* parent) : QObject(parent), m_(m) {}

protected:
    // Only two events act: a mouse release calls OngletRelache, and the release of Shift or
    // Control calls OngletTouche. Every event, handled or not, still goes on to the base filter,
    // which lets it through, so the tab control keeps its own behaviour.
    bool eventFilter(QObject* o, QEvent* e) override {
        switch (e->type()) {
            case QEvent::MouseButtonRelease: m_.OngletRelache(); break;
            case QEvent::KeyRelease: {
                auto* k = static_cast<QKeyEvent*>(e);
                // Shift gives 16 and Control gives 17; every other key gives 0 and is dropped.
                // OngletTouche tests these two codes to clear the released key's own bit from the
                // modifier state.
                const int code = k->key() == Qt::Key_Shift ? 16 : k->key() == Qt::Key_Control ? 17 : 0;
                if (code) m_.OngletTouche(code, k->modifiers());
                break;
            }
            default: break;
        }
        return QObject::eventFilter(o, e);
    }

private:
    ModuleImage& m_;
};

}  // namespace

// One ModuleImage is created for the application. The window factories and their language setters
// are registered by name. The main window's controls are then connected to the module's commands.
void InstalleImage(Application& app) {
    // The constructor parents the module to the application and names it "ModuleImage", which is
    // how ModuleImage::de finds it later.
    auto* m = new ModuleImage(app);
    Travail& t = app.travail;
    frmSPO& f = *app.spo;

    // ---- windows ----
    app.enregistreFenetre("frmVImage", [&t, m, &app] {
        auto* v = new frmVImage(t);
        // The main window's controls stay free: where the centred view would
        // cover them it goes beside, smaller if the screen has no room.
        DefinitOuvreur(v, app.spo);
        DefinitReductible(v, false);
        // With tracking on, mouse moves reach the view even with no button held, not only during a
        // drag.
        v->Picture2->setMouseTracking(true);
        QObject::connect(v->Picture2, &VueImage::sourisEnfoncee, m, &ModuleImage::sourisEnfoncee);
        QObject::connect(v->Picture2, &VueImage::sourisDeplacee, m, &ModuleImage::sourisDeplacee);
        QObject::connect(v->Picture2, &VueImage::sourisRelachee, m, &ModuleImage::sourisRelachee);
        return v;
    }, [](QWidget* w, bool anglais) { static_cast<frmVImage*>(w)->patienter->Langue(anglais); });
    // No window is built for frmPatienter: its factory returns the viewer's patienter child
    // through vue(), which asks the application for the viewer window.
    app.enregistreFenetre("frmPatienter", [m] { return m->vue()->patienter; },
                          [](QWidget* w, bool anglais) { static_cast<frmPatienter*>(w)->Langue(anglais); });
    app.enregistreFenetre("frmImage", [] { return new frmImage; });
    app.enregistreFenetre(
        "frmFormat", [] { return new frmFormat; },
        [](QWidget* w, bool en) { w->setWindowTitle(en ? "TIFF Format" : "Format TIFF"); });
    app.enregistreFenetre("frmLUT", [&t] { return new frmLUT(t.palettes); });
    app.enregistreFenetre(
        "frmDetail", [] { return new frmDetail; },
        [](QWidget* w, bool en) { static_cast<frmDetail*>(w)->LangueDetail(en); });
    app.enregistreFenetre(
        "frmMessage", [] { return new frmMessage; },
        [](QWidget* w, bool en) { static_cast<frmMessage*>(w)->LangueMessage(en); });

    // ---- opening and saving ----
    QObject::connect(f.mnuOuvrir, &QAction::triggered, m, &ModuleImage::Ouvrir);
    QObject::connect(f.Command7, &QPushButton::clicked, m, &ModuleImage::Ouvrir);
    QObject::connect(f.mnuEnregistrer, &QAction::triggered, m, &ModuleImage::EnregistrerRVB);
    QObject::connect(f.mnuEnregistrerPal, &QAction::triggered, m, &ModuleImage::EnregistrerPalette);
    // The LUT window is redrawn each time before it is shown.
    QObject::connect(f.cmdLUT, &QPushButton::clicked, m, [m] {
        frmLUT* l = m->lut();
        l->redessine();
        l->show();
    });

    // ---- the view ----
    QObject::connect(f.Combo1, &ListeChoix::clic, m, &ModuleImage::Zoom);
    QObject::connect(f.Command6, &QPushButton::clicked, m, &ModuleImage::Zoom);
    QObject::connect(f.Command17, &QPushButton::clicked, m, &ModuleImage::Reafficher);
    QObject::connect(f.Command9, &QPushButton::clicked, m, &ModuleImage::CopierVue);
    QObject::connect(f.Command5, &QPushButton::clicked, m, &ModuleImage::Detail);
    QObject::connect(f.Command16, &QPushButton::clicked, m, &ModuleImage::AfficheEchelle);
    QObject::connect(f.Command4, &QPushButton::clicked, m, &ModuleImage::Cacher);
    QObject::connect(f.CmdC6, &QPushButton::clicked, m, &ModuleImage::Recadrer);

    // ---- tools ----
    for (int i = 0; i < 4; ++i)
        QObject::connect(f.Option2[static_cast<std::size_t>(i)], &QRadioButton::clicked, m,
                         [m, i] { m->ChoisitOutil(i); });
    // The combo text is read as an integer. Text that does not parse leaves the line width
    // unchanged.
    QObject::connect(f.Combo2, &ListeChoix::clic, m, [&f] {
        bool ok = false;
        const int l = f.Combo2->currentText().toInt(&ok);
        if (ok) f.Line3->setLargeur(l);
    });

    // ---- scale, units and number boxes ----
    for (QLineEdit* b : {f.TextColonnes, f.TextEch, f.TextEchGr, f.txtXo, f.txtDétail}) app.filtreNumerique(b, true);
    // Any edit clears the scale label, since it no longer matches the width being typed.
    QObject::connect(f.TextColonnes, &QLineEdit::textEdited, m, [&f] { f.lblEchelle->clear(); });
    QObject::connect(f.TextColonnes, &QLineEdit::returnPressed, m, &ModuleImage::EntreeLargeur);
    // LargeurEditee and LargeurChangee keep the box's text history so that a refused width can be
    // put back. The edited and changed signals may reach them in either order.
    QObject::connect(f.TextColonnes, &QLineEdit::textEdited, m, &ModuleImage::LargeurEditee);
    QObject::connect(f.TextColonnes, &QLineEdit::textChanged, m, &ModuleImage::LargeurChangee);
    // This seeds the history with the box's starting text, so the first edit already has a value
    // to return to.
    m->LargeurChangee(f.TextColonnes->text());
    QObject::connect(f.unité, &ListeChoix::clic, m, &ModuleImage::ChoixUnite);

    // ---- tabs ----
    auto* filtre = new FiltreOnglets(*m, m);
    f.SSTab1->tabBar()->installEventFilter(filtre);
    f.SSTab1->installEventFilter(filtre);
    // tabBarClicked comes on the mouse press. The index is set before OngletEnfonce so that it
    // reads the pressed tab. An index of -1 (no tab under the mouse) keeps the current tab.
    QObject::connect(f.SSTab1->tabBar(), &QTabBar::tabBarClicked, m, [m, &f](int index) {
        // Mouse-down on the tab control: the tab it shows from now on.
        if (index >= 0) f.SSTab1->setCurrentIndex(index);
        m->OngletEnfonce();
    });
}
