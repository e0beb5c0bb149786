// Plugs the pre-processing menu into the program: each item runs its command
// on the working image, and the items that change the picture's phases clear
// the counts. The histogram, small-object and cut-object items are connected
// with their own windows.
#include "preprocessing/ui/InstallePretraitement.h"
#include "results/ui/InstalleResultats.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>

#include "counting/ui/ModuleComptage.h"
#include "image/ui/ModuleImage.h"
#include "platform/Dialogues.h"
#include "preprocessing/Contours.h"
#include "preprocessing/Couleurs.h"
#include "preprocessing/Densite.h"
#include "preprocessing/FiltresGris.h"
#include "preprocessing/ui/frmPassages.h"
#include "results/ui/frmFourier.h"
#include "shell/ui/Application.h"

namespace {

PixelBGR CouleurPhaseA(Application& app) { return app.travail.phases.CouleursPhases[0]; }

void EffaceComptages(Application& app) {
    if (ModuleComptage* m = ModuleComptage::de(app)) m->EffaceComptages();
}

frmPassages* Passages(Application& app) { return qobject_cast<frmPassages*>(app.fenetre("frmPassages")); }

// "OK" of the passes dialog: the operation chosen last, then the dialog hidden.
void PassagesOK(Application& app, frmPassages& f) {
    std::int32_t n = 0;
    if (!LitNombrePassages(f.TextPassage->text().toStdString(), app.SeparateurDecimal(), app.SeparateurEtranger(),
                           n)) {
        dialogues().message(app.texte("Nombre de passages incorrect : un nombre entier de -32768 à 32767 est attendu.",
                                      "Invalid number of passes: a whole number from -32768 to 32767 is expected."),
                            IconeMessage::Avertissement);
        return;
    }
    Travail& t = app.travail;
    PhasesErosion p;
    for (std::size_t k = 0; k < p.CouleursPhases.size(); ++k) p.CouleursPhases[k] = t.phases.CouleursPhases[k];
    p.DernierePhase = t.phases.DernierePhase;
    const std::int16_t mode = t.pretraitement.ModeErosionDilatation;
    ErosionDilatation(t.image, mode, n, p, RappelsPretraitement(app));
    f.hide();
}

// The command of one menu item, by the item's entry in the menu table.
void Execute(Application& app, const ItemMenu& item) {
    Travail& t = app.travail;
    const std::string c = item.commande;
    const std::int32_t code = item.code;  // a fresh copy for each run
    const RappelsCommande r = RappelsPretraitement(app);
    if (c == "InverseImage") {
        InverseImage(t.image, r);
        r.AfficheVue();
    } else if (c == "ConvertitCanal") {
        ConvertitCanal(t.image, code, r);
    } else if (c == "SeuilNoirBlanc") {
        SeuilNoirBlanc(t.image, code, CouleurPhaseA(app), r);
    } else if (c == "SeuilCouleur") {
        SeuilCouleur(t.image, static_cast<std::int16_t>(code), CouleurPhaseA(app), r);
    } else if (c == "DetectionContours") {
        DetectionContours(t.image, static_cast<std::int16_t>(code), r);
    } else if (c == "LisseImageGris") {
        LisseImageGris(t.image, t.comptes.ImageTampon, code, r);
    } else if (c == "RehausseContoursGris") {
        RehausseContoursGris(t.image, t.comptes.ImageTampon, code, r);
    } else if (c == "FiltreMedianGris") {
        FiltreMedianGris(t.image, t.comptes.ImageTampon, code, r);
    } else if (c == "DensiteLocale") {
        DensiteLocale(t.image, static_cast<std::int16_t>(code), CouleurPhaseA(app), r);
    } else if (c == "frmPassages") {
        t.pretraitement.ModeErosionDilatation = static_cast<std::int16_t>(code);
        if (frmPassages* f = Passages(app)) {
            f->show();
            f->raise();
        }
    } else {
        return;
    }
    if (item.efface != Effacement::Non) EffaceComptages(app);
}

// The command names this module runs; the other items belong to the windows
// of the histogram, the small objects and the cut objects.
bool CommandeDIci(const std::string& c) {
    return c == "InverseImage" || c == "ConvertitCanal" || c == "SeuilNoirBlanc" || c == "SeuilCouleur" ||
           c == "DetectionContours" || c == "LisseImageGris" || c == "RehausseContoursGris" ||
           c == "FiltreMedianGris" || c == "DensiteLocale" || c == "frmPassages";
}


}  // namespace

RappelsCommande RappelsPretraitement(Application& app) {
    RappelsCommande r;
    r.progression = app.progression(PlacementDecompte::SousPrincipale);
    r.afficheVue = [&app] {
        if (ModuleImage* m = ModuleImage::de(app)) m->AfficheVue();
    };
    r.avertit = [](const std::string& texte) {
        dialogues().message(QString::fromStdString(texte), IconeMessage::Avertissement);
    };
    return r;
}

void PageBlancheProgramme(Application& app) { PageBlanche(app.travail.image, RappelsPretraitement(app)); }

void InstallePretraitement(Application& app) {
    app.enregistreFenetre("frmPassages", [&app] {
        auto* f = new frmPassages(app.spo);
        QObject::connect(f->Command1, &QPushButton::clicked, f, [&app, f] { PassagesOK(app, *f); });
        return f;
    });

    for (const ItemMenu& item : ItemsPretraitement()) {
        if (!CommandeDIci(item.commande)) continue;
        QAction* a = app.spo->findChild<QAction*>(QString::fromUtf8(item.nom));
        if (!a) continue;
        const ItemMenu* i = &item;
        QObject::connect(a, &QAction::triggered, &app, [&app, i] { Execute(app, *i); });
    }

    ServicesDesResultats(app).PageBlanche = [&app] { PageBlancheProgramme(app); };
}
