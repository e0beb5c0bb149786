/*
 * Runs the gradient tab's buttons. Each handler reads its settings from the main window (app.spo),
 * computes on the shared work state t_ (app.travail), then refreshes the view and the rose window.
 * Gradient has to succeed before the others do anything. It checks the picture's physical width,
 * sets the pixel scale, counts pixels, computes the field and enables the other buttons. Until a
 * usable field exists, the other handlers return at once through pret(). Each handler that gets
 * past its checks ends with RoseGradients, and other modules find the one instance by object name
 * through de().
 */
#include "gradients/ui/ModuleGradients.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>

#include "counting/Classification.h"
#include "counting/ui/ModuleComptage.h"
#include "gradients/ChampGradient.h"
#include "gradients/FiltresGradient.h"
#include "gradients/ImagesGradient.h"
#include "gradients/ui/frmRose.h"
#include "image/ui/ModuleImage.h"
#include "image/ui/frmLUT.h"
#include "platform/Dialogues.h"
#include "platform/Plateforme.h"
#include "shell/Arrondi.h"
#include "shell/ui/Application.h"

namespace {

// S and Q convert text between Qt and the std::string interfaces of the computation functions.
std::string S(const QString& s) { return s.toStdString(); }
QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// Parented to the Application, which then owns and deletes it. The object name is what de()
// searches for.
ModuleGradients::ModuleGradients(Application& a) : QObject(&a), app(a), t_(a.travail) {
    setObjectName("ModuleGradients");
}

// findChild yields null when no module was installed, so callers must test the result.
ModuleGradients* ModuleGradients::de(Application& a) { return a.findChild<ModuleGradients*>("ModuleGradients"); }

frmRose* ModuleGradients::rose() { return static_cast<frmRose*>(app.fenetre("frmRose")); }

// Needs nonzero dimensions and a field that Utilisable accepts for exactly these dimensions.
bool ModuleGradients::pret() const {
    return t_.image.Largeur != 0 && t_.image.Hauteur != 0 && t_.gradient.Utilisable(t_.image.Largeur, t_.image.Hauteur);
}

// The HScroll1 position is the gradient threshold, shared by the displays, the rose and the zone
// statistics.
double ModuleGradients::seuil() const { return static_cast<double>(app.spo->HScroll1->value()); }

// Always odd: a slider value of 0 gives 3, and 4 gives 11.
int ModuleGradients::fenetreFiltre() const { return 2 * app.spo->Slider1->value() + 3; }

void ModuleGradients::afficheVue() {
    // A gradient image drawn over the picture: the viewer comes to the front.
    if (ModuleImage* mi = ModuleImage::de(app)) {
        mi->AfficheVue();
        mi->MontreDessin();
    }
}

void ModuleGradients::chargePaletteDirections() {
    std::int16_t genre = 180, variante = 12;
    // qobject_cast yields null when the returned window is not a frmLUT.
    frmLUT* lut = qobject_cast<frmLUT*>(app.fenetreChargee("frmLUT"));
    ChargePaletteFenetre(t_.palettes, genre, variante, lut, dialogues());
}

void ModuleGradients::afficheDirections(std::int16_t mode) {
    // The mode passes through unchanged: 0 from the filter and rose buttons, 1 from ImageEtRose.
    // The gradient-image box is checked only when a display was actually made.
    if (AfficheGradient(t_, seuil(), mode, app.progression(PlacementDecompte::SousPrincipale))) {
        app.spo->chkGradImage->setChecked(true);
        afficheVue();
    }
}

// ---- "Gradient" ---------------------------------------------------------------------------

void ModuleGradients::Gradient() {
    frmSPO& f = *app.spo;
    {
        const QString c = app.CorrigeDecimale(f.TextColonnes->text());
        if (c != f.TextColonnes->text()) f.TextColonnes->setText(c);
        f.TextColonnes->repaint();
    }
    const std::int32_t W = t_.image.Largeur, H = t_.image.Hauteur;
    // Without a picture there is no width to divide by: the error shows both dimensions and
    // nothing is computed.
    if (W == 0 || H == 0) {
        dialogues().message(QString("Xmax=%1 Ymax=%2?????????").arg(W).arg(H), IconeMessage::Erreur);
        return;
    }
    // A width typed that cannot be used is refused with its reason, the
    // box's former value back, and the command ends.
    if (ModuleImage* mi = ModuleImage::de(app))
        if (!mi->VerifieLargeur()) return;
    // The picture's width, asked until it is a number it can use; "Annuler"
    // ends the command with nothing changed.
    const QString invite = app.texte("Largeur de l'image en centimètres?", "Image width in centimetres?");
    double largeur = 0;
    // Accepts the box only if it is non-empty, parses with the local separator and passes
    // LargeurImageAcceptable's bounds. As a side effect it writes the parsed value into largeur,
    // which the scale uses once the loop ends.
    auto valide = [&] {
        return !f.TextColonnes->text().isEmpty() && LitNombre(S(f.TextColonnes->text()), app.SeparateurDecimal(), largeur) &&
               LargeurImageAcceptable(largeur, W, app.SeparateurDecimal());
    };
    // Repeats until the box is usable. An answer that parses but is out of bounds shows its reason
    // and leaves the box alone. Any other answer goes into the box: if it still fails, the prompt
    // is shown as an error and the box is cleared.
    while (!valide()) {
        QString reponse;
        if (!dialogues().saisie(invite, "Missing scale", QString(), reponse)) return;
        double v = 0;
        TexteBilingue raison;
        // Only a number outside the bounds gets the specific reason; text that is no number goes
        // on to the box and the general prompt.
        if (LitNombre(S(reponse), app.SeparateurDecimal(), v) && !LargeurImageAcceptable(v, W, app.SeparateurDecimal(), &raison)) {
            dialogues().message(Q(raison.texte(app.anglais())), IconeMessage::Erreur);
            continue;
        }
        f.TextColonnes->setText(reponse);
        if (!valide()) {
            dialogues().message(invite, IconeMessage::Erreur);
            f.TextColonnes->clear();
        } else if (ModuleImage* mi = ModuleImage::de(app)) {
            mi->LargeurAcceptee();
        }
    }
    // Worked example: W = 1000 pixels and a width of 5 give LongueurPixel 0.005, "0.005000", an
    // inverse label of "200.00" and SurfacePixel 0.000025.
    t_.outils.LongueurPixel = largeur / W;
    f.lblEchelle->setText(Q(FormatNombre(t_.outils.LongueurPixel, "0.000000", app.SeparateurDecimal())));
    f.lblEchelleA->setText(Q(FormatNombre(1 / t_.outils.LongueurPixel, "0.00", app.SeparateurDecimal())));
    f.repaint();
    t_.outils.SurfacePixel = t_.outils.LongueurPixel * t_.outils.LongueurPixel;
    {
        const QString c = app.CorrigeDecimale(f.TextColonnes->text());
        if (c != f.TextColonnes->text()) f.TextColonnes->setText(c);
    }

    ModuleComptage* mc = ModuleComptage::de(app);
    if (mc) mc->PrepareFiltre();
    // The mask size, which matches the slider's label: a value of 2 gives 9.
    const auto n = static_cast<std::int16_t>(2 * f.Slider1->value() + 5);
    const double t = seuil();
    chargePaletteDirections();
    f.lblG->setText("1");

    // The frame and, in grey-level mode, the grey levels the field is computed from.
    const bool gris = f.mnuCG->isChecked();
    // With no counting module the frame counts as not applied, so grey-level mode stops at the
    // next line.
    const bool cadre = mc ? mc->AppliqueCadre() : false;
    if (gris && !cadre) return;
    ResultatClassification cl;
    {
        if (mc) mc->LitParametres();
        // Pixels are counted in both modes, but only grey-level mode stops on a count that did not
        // finish.
        cl = ComptePixels(t_, app.progression(PlacementDecompte::SousPrincipale));
        if (mc) mc->AffichePhases();
    }
    if (gris && cl.statut != StatutClassification::Fait) {
        // Without a classification the grey levels would be those of an
        // earlier count: nothing is computed.
        if (!cl.message.vide()) dialogues().message(Q(cl.message.texte(app.anglais())), IconeMessage::Erreur);
        return;
    }

    // The view is refreshed only when the field was computed. The buttons are enabled and the rose
    // redrawn either way.
    if (CalculGradients(t_, n, t, gris, app.progression(PlacementDecompte::SousPrincipale))) afficheVue();
    for (QPushButton* b : {f.Command2, f.Command10, f.Command13, f.Command14, f.Command15}) b->setEnabled(true);
    f.repaint();
    RoseGradients();
}

// ---- the other buttons ----------------------------------------------------------------------

void ModuleGradients::FiltreAnglesBouton() {
    if (!pret()) return;
    FiltreAngles(t_, fenetreFiltre(), app.progression(PlacementDecompte::SousPrincipale));
    app.spo->lblG->setText("1");
    afficheDirections(0);
    RoseGradients();
}

void ModuleGradients::FiltreIntensitesBouton() {
    if (!pret()) return;
    FiltreIntensites(t_, fenetreFiltre(), app.progression(PlacementDecompte::SousPrincipale));
    app.spo->lblG->setText("1");
    afficheDirections(0);
    RoseGradients();
}

void ModuleGradients::FiltreLargeBouton() {
    if (!pret()) return;
    const int r = app.spo->HScroll2->value();
    // A refused radius is reported with its value, but the label, the display and the rose are
    // still refreshed.
    if (FiltreLargeAngles(t_, r, app.progression(PlacementDecompte::SousPrincipale)) == StatutFiltreLarge::RayonRefuse)
        dialogues().message(QString("err. n=%1").arg(r), IconeMessage::Aucune);
    app.spo->lblG->setText("1");
    afficheDirections(0);
    RoseGradients();
}

void ModuleGradients::ImageIntensites() {
    if (!pret()) return;
    // lblG is set to 2 here and to 1 after every direction display.
    app.spo->lblG->setText("2");
    if (AfficheIntensiteGradient(t_, seuil(), app.progression(PlacementDecompte::SousPrincipale))) {
        app.spo->chkGradImage->setChecked(true);
        afficheVue();
    }
    RoseGradients();
}

void ModuleGradients::RoseDirections() {
    if (!pret()) return;
    chargePaletteDirections();
    app.spo->lblG->setText("1");
    afficheDirections(0);
    RoseGradients();
}

void ModuleGradients::ImageEtRose() {
    if (!pret()) return;
    chargePaletteDirections();
    app.spo->lblG->setText("1");
    afficheDirections(1);
    RoseGradients();
}

// ---- rose and zone statistics -----------------------------------------------------------------

void ModuleGradients::RoseGradients() {
    frmSPO& f = *app.spo;
    frmRose* r = rose();
    if (!r) return;
    EntreesRoseGradient e;
    e.seuil = seuil();
    e.texteStep = S(f.txtStepAngle->text());
    e.texteK = S(f.txtK->text());
    e.SeparateurDecimal = app.SeparateurDecimal();
    e.SeparateurEtranger = app.SeparateurEtranger();
    e.positionCFX = f.ComboCFX->currentIndex();
    e.positionCFY = f.ComboCFY->currentIndex();
    e.palette = r->Check1->isChecked();
    // The bar moves over the windows' rows; the progress window is left as
    // the routine before left it.
    Progression p;
    // Only avance is set, so progress goes through app.decompte. The lambda captures this, and p
    // lives only for this call.
    p.avance = [this](int v) { app.decompte->avance(v); };
    // A window about to open takes its place and size first: the rose is
    // drawn to the window's size.
    if (!r->isVisible()) PlaceSansCacher(r, OuvreurDe(r));
    const ResultatRoseGradient res = r->Dessine(t_, e, p);
    // When nothing was drawn, txtK and the window's visibility are left as they were.
    if (!res.dessinee) return;
    // The K text comes back from the drawing and is written only when it differs from the box.
    if (Q(res.texteK) != f.txtK->text()) f.txtK->setText(Q(res.texteK));
    f.txtK->repaint();
    r->show();
}

// Fills the zone settings from the tab, including threshold, step text and separator. Results come
// back through the three reference parameters.
StatutZone ModuleGradients::StatGradientZone(double& direction, double& valeur1, double& valeur2, double x0,
                                             double x1, double y0, double y1) {
    ReglagesZone z;
    z.seuil = seuil();
    z.texteStep = S(app.spo->txtStepAngle->text());
    z.SeparateurDecimal = app.SeparateurDecimal();
    // The global qualifier calls the free function of the same name, not this member.
    return ::StatGradientZone(t_, direction, valeur1, valeur2, x0, x1, y0, y1, z,
                              app.progression(PlacementDecompte::SousPrincipale));
}
