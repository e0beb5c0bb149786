// The object editing commands, the histogram window and the small-object
// dialog in the running program: their menu items on the main window and
// their windows.
#include <QGuiApplication>
#include <QScreen>

#include "counting/ui/ModuleComptage.h"
#include "image/ui/ModuleImage.h"
#include "preprocessing/Objets.h"
#include "preprocessing/ui/frmEffacer.h"
#include "preprocessing/ui/frmHisto.h"
#include "shell/ui/Application.h"

namespace {

// When the counting module is absent, de yields null and nothing is cleared.
void EffaceComptages(Application& app) {
    if (ModuleComptage* m = ModuleComptage::de(app)) m->EffaceComptages();
}

}  // namespace

// Registers factories and language callbacks for the two windows, then wires three menu actions.
// It dereferences app.spo, so the main window must already exist.
void InstalleObjets(Application& app) {
    frmSPO& f = *app.spo;
    app.enregistreFenetre(
        "frmHisto", [&app] { return new frmHisto(app); },
        [](QWidget* w, bool en) { static_cast<frmHisto*>(w)->LangueHisto(en); });
    app.enregistreFenetre(
        "frmEffacer", [&app] { return new frmEffacer(app); },
        [](QWidget* w, bool en) { static_cast<frmEffacer*>(w)->LangueEffacer(en); });

    // The histogram is recomputed before the window is shown, so the chart and the statistics
    // match the current working image. The counts are cleared afterwards.
    QObject::connect(f.mnuSeuilGris, &QAction::triggered, &app, [&app] {
        auto* h = static_cast<frmHisto*>(app.fenetre("frmHisto"));
        h->CalculeHistogramme();
        h->show();
        h->repaint();
        EffaceComptages(app);
    });

    QObject::connect(f.mnuTrous, &QAction::triggered, &app, [&app] {
        QWidget* w = app.fenetre("frmEffacer");
        // Centres the dialog on the primary screen every time it opens. For example, a 1920-wide
        // screen and a 300-wide frame give x = 810. Without a primary screen the dialog keeps its
        // place.
        if (QScreen* s = QGuiApplication::primaryScreen()) {
            const QRect e = s->geometry();
            w->move((e.width() - w->frameGeometry().width()) / 2, (e.height() - w->frameGeometry().height()) / 2);
        }
        w->show();
        w->repaint();
        EffaceComptages(app);
    });

    QObject::connect(f.mnuObjetsCoupés, &QAction::triggered, &app, [&app] {
        Travail& t = app.travail;
        // An empty combo reports -1, which is clamped to 0. The view is redrawn only when the
        // removal reports success, but the counts are cleared either way.
        const int k = app.spo->Combo4->currentIndex();
        if (EffaceObjetsCoupes(t.image, t.phases, k < 0 ? 0 : k, app.progression(PlacementDecompte::SousPrincipale)))
            if (ModuleImage* mi = ModuleImage::de(app)) mi->AfficheVue();
        EffaceComptages(app);
    });
}
