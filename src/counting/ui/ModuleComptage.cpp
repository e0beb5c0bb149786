/*
 * Connects the main window's counting controls to the counting core. Controls are read into
 * ParametresComptage and handed to the core functions (PrepareFiltre, AppliqueCadre, Comptage,
 * ChangeGrille, EffaceComptages); the texts the core corrected are written back and its bilingual
 * messages shown. The phase rows are redrawn from TablePhases, and bloque_ stops the row handlers
 * from writing these changes back. A count checks the typed values on a copy, makes sure the width
 * and margins exist, and asks before clearing existing counts. It then hides or unloads the result
 * windows and calls the core in a loop, asking for a scale or a margin and retrying until it ends.
 * The frame goes through the viewer module when one exists, which comes back to AppliqueCadreSeul;
 * cadreOk_ carries the result back.
 */
#include "counting/ui/ModuleComptage.h"

#include <QLabel>
#include <QPushButton>

#include "counting/Cadre.h"
#include "counting/Parametres.h"
#include "image/ui/ModuleImage.h"
#include "image/ui/OutilsVueQt.h"
#include "image/ui/frmVImage.h"
#include "platform/Dialogues.h"
#include "shell/Arrondi.h"
#include "shell/Saisie.h"
#include "shell/ui/Application.h"
#include "shell/ui/Outils.h"

namespace {

// Conversions between Qt strings and standard strings used throughout this file.
QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }


// The same icon mapping as the grey-mode file; Aucune, and any value the switch does not list,
// give no icon.
IconeMessage Icone(IconeTexte i) {
    switch (i) {
        case IconeTexte::Erreur: return IconeMessage::Erreur;
        case IconeTexte::Avertissement: return IconeMessage::Avertissement;
        case IconeTexte::Information: return IconeMessage::Information;
        case IconeTexte::Question: return IconeMessage::Question;
        case IconeTexte::Aucune: break;
    }
    return IconeMessage::Aucune;
}

// Labels of the Fourier window that a new count makes stale.
const char* const LabelsFourier[] = {
    "lblDelta", "lblPasComptage", "lblPhases", "lblEchelle", "lblEchelle2", "lblAw",   "lblF",
    "lblL",     "lblCo",          "lblD",      "lblPC",      "lblDC",       "lblNL",   "lblNA",
    "lblPsi",   "lblPsiPi",       "lblR",      "lblK",       "lblRe",       "lblAngleX", "lblAngleY",
};

}  // namespace

// Replaces the button's whole stylesheet: the background is the given colour, the border grey, and
// disabled text grey.
void CouleurFondBouton(QPushButton* b, std::int32_t couleur) {
    b->setStyleSheet(QString("QPushButton{background-color:%1;border:1px solid #808080;}"
                             "QPushButton:disabled{color:#808080;}")
                         .arg(CouleurQt(couleur).name()));
}

// Saves each phase button's own stylesheet so that boutonsPhases(false) can put it back after a
// count has coloured the buttons.
ModuleComptage::ModuleComptage(Application& a) : QObject(&a), app(a), t_(a.travail) {
    setObjectName("ModuleComptage");
    for (int i = 0; i < 8; ++i) styleBoutonsPhases_[i] = app.spo->cmdPhase[i]->styleSheet();
}

// Finds the module by the object name set in the constructor; this gives null when
// InstalleComptage has not run.
ModuleComptage* ModuleComptage::de(Application& a) { return a.findChild<ModuleComptage*>("ModuleComptage"); }

QString ModuleComptage::texte(const MessageBilingue& m) const { return Q(m.texte(app.anglais())); }

// An empty message shows nothing; otherwise the text in the interface language is shown with an OK
// button.
void ModuleComptage::montre(const MessageBilingue& m) {
    if (m.vide()) return;
    dialogues().message(texte(m), Icone(m.icone), BoutonsMessage::OK);
}

// Null when the image view window is not loaded.
frmVImage* ModuleComptage::vue() const { return qobject_cast<frmVImage*>(app.fenetreChargee("frmVImage")); }

void ModuleComptage::afficheVue() {
    if (frmVImage* v = vue()) {
        v->AfficheVue();
        // The live display is painted at once, inside the count.
        v->Picture2->repaint();
    }
}

// cacheFenetre only hides a window and keeps it loaded. decharge below also deletes it, so later
// lookups by name no longer find it and it is built anew.
void ModuleComptage::cacheFenetre(const char* nom) {
    if (QWidget* w = app.fenetreChargee(nom)) w->hide();
}

void ModuleComptage::decharge(const char* nom) {
    if (QWidget* w = app.fenetreChargee(nom)) {
        w->hide();
        delete w;
    }
}

// Clears the listed labels and the six indexed labels of each family, found by names such as
// "lblFiltre(0)" to "lblFiltre(5)". Labels that are absent are skipped.
void ModuleComptage::videFourier() {
    QWidget* w = app.fenetreChargee("frmFourier");
    if (!w) return;
    for (const char* n : LabelsFourier)
        if (auto* l = w->findChild<QLabel*>(n)) l->clear();
    for (const char* racine : {"lblFiltre", "lblL12", "lblInertie"})
        for (int i = 0; i < 6; ++i)
            if (auto* l = w->findChild<QLabel*>(QString("%1(%2)").arg(racine).arg(i))) l->clear();
}

// ---- lamps and result buttons ----------------------------------------------------

void ModuleComptage::AfficheVoyants() {
    // Lights the four lamps from the stored state. LitVoyants copies them back the other way, and
    // Comptage does that before it looks at lamp 3.
    for (int i = 0; i < 4; ++i) app.spo->Feu[i]->allume(t_.comptage.voyants.allume[i]);
    app.spo->update();
}

void ModuleComptage::LitVoyants() {
    for (int i = 0; i < 4; ++i) t_.comptage.voyants.allume[i] = app.spo->Feu[i]->estAllume();
}

// Each result button is enabled from its flag in the stored button state.
void ModuleComptage::AfficheBoutons() {
    const BoutonsResultats& b = t_.comptage.boutons;
    frmSPO& f = *app.spo;
    f.CmdC2->setEnabled(b.Fourier);
    f.CmdC3->setEnabled(b.Copier);
    f.CmdInertie->setEnabled(b.Tenseur);
    f.CmdC5->setEnabled(b.Imprimer);
    f.CmdCSD->setEnabled(b.CSD);
}

// ---- phase rows ---------------------------------------------------------------------

void ModuleComptage::AffichePhases() {
    // bloque_ stays set while the widgets are rewritten. Otherwise setChecked, setText and
    // setCurrentIndex would run CocheLigne, NomPhase and ChoixMasque, write the table back and
    // call this function recursively.
    frmSPO& f = *app.spo;
    const TablePhases& ph = t_.phases;
    bloque_ = true;
    for (int i = 0; i < NbLignesPhases; ++i) {
        const LignePhase& l = ph.Lignes[i];
        f.chkPhase[i]->setEnabled(l.Active);
        f.chkPhase[i]->setVisible(l.Visible);
        f.chkPhase[i]->setChecked(l.Coche == 1);
        const QString nom = Q(l.Nom);
        // The name is set only when it differs, so an unchanged box sends no textChanged.
        if (f.txtPhase[i]->text() != nom) f.txtPhase[i]->setText(nom);
        CouleurFondBouton(f.cmdPhaseC[i], l.CouleurBouton);
        f.cmdPhaseC[i]->setToolTip(Q(l.InfoBulle));
        f.LabelMode[i]->setText(Q(l.LabelMode));
        f.LabelObjets[i]->setText(Q(l.LabelObjets));
    }
    if (f.Combo4->currentIndex() != ph.IndexMasque) f.Combo4->setCurrentIndex(ph.IndexMasque);
    bloque_ = false;
}

bool ModuleComptage::MetAJourPhases() {
    // The image counts as present only when both dimensions are non-zero. The error appears only
    // when an image is present and no phase could be updated.
    const bool image = t_.image.Largeur != 0 && t_.image.Hauteur != 0;
    const bool ok = t_.phases.MetAJourPhases(image);
    AffichePhases();
    app.spo->update();
    if (image && !ok) montre({MessageAucunePhaseFR, MessageAucunePhaseEN, IconeTexte::Erreur});
    return ok;
}

// The table stores the check as 1 or 0. Changes made while rows are being redrawn are ignored.
void ModuleComptage::CocheLigne(int i, bool coche) {
    if (bloque_) return;
    t_.phases.CocheLigne(i, coche ? 1 : 0);
    AffichePhases();
}

void ModuleComptage::ChoixMasque() {
    if (bloque_) return;
    const int k = app.spo->Combo4->currentIndex();
    // An index outside 0..NbLignesPhases, including -1 for no selection, falls back to 0, the
    // no-mask entry.
    t_.phases.ChoisitMasque(k < 0 || k > NbLignesPhases ? 0 : k);
    AffichePhases();
}

// Buttons other than left and right do nothing and cause no redraw.
void ModuleComptage::BoutonPhase(int i, Qt::MouseButton b) {
    TablePhases& ph = t_.phases;
    if (b == Qt::LeftButton) {
        // The swatch takes the drawing colour (the hidden line's), the phase
        // the colour picked last.
        ph.DefinitLigne(i);
    } else if (b == Qt::RightButton) {
        ph.EffaceLigne(i);
    } else {
        return;
    }
    AffichePhases();
}

// The row's swatch colour becomes the current colour, and the tool colours are redrawn.
void ModuleComptage::ClicCouleurPhase(int i) {
    t_.phases.PrendCouleurBouton(i);
    AfficheCouleursOutils(*app.spo, t_.phases);
}

// The colour dialog opens on the current colour; when it is cancelled nothing changes.
void ModuleComptage::Couleur() {
    int v = t_.phases.CouleurCourante[0];
    if (!dialogues().choisirCouleurTitre(v, app.texte("Couleur image", "Color Image"))) return;
    CouleurChoisie(v);
}

void ModuleComptage::CouleurChoisie(std::int32_t v) {
    frmSPO& f = *app.spo;
    t_.phases.ChoisitCouleur(v, f.Option2[0]->isChecked());
    AfficheCouleursOutils(f, t_.phases);
}

// Rows outside the table are ignored. The viewer reaches this through its DefinitPhase link with a
// picked pixel colour.
void ModuleComptage::DefinitPhase(int r, PixelBGR c) {
    if (r < 0 || r >= NbLignesPhases) return;
    t_.phases.DefinitLigneCouleur(r, c);
    AffichePhases();
}

// Only typing by the user is stored; names written by AffichePhases are blocked.
void ModuleComptage::NomPhase(int i, const QString& nom) {
    if (bloque_) return;
    t_.phases.Lignes[i].Nom = S(nom);
}

// Covers rows 0..DernierePhase, capped at the number of rows. Each button is repainted at once
// because the count runs without the event loop.
void ModuleComptage::boutonsPhases(bool couleurs) {
    frmSPO& f = *app.spo;
    for (int i = 0; i <= t_.phases.DernierePhase && i < NbLignesPhases; ++i) {
        if (couleurs) {
            const PixelBGR& c = t_.phases.CouleursAffichage[i];
            CouleurFondBouton(f.cmdPhase[i], CouleurRGB(c.Rouge, c.Vert, c.Bleu));
        } else {
            f.cmdPhase[i]->setStyleSheet(styleBoutonsPhases_[i]);
        }
        f.cmdPhase[i]->repaint();
    }
}

// ---- parameters ------------------------------------------------------------------------

void ModuleComptage::LitParametres() {
    // Reads every counting control into the parameters. CptPlus is not read here; it follows
    // mnuCptPlus through its toggled handler.
    frmSPO& f = *app.spo;
    ParametresComptage& p = t_.comptage.parametres;
    p.TexteNoyau = S(f.ComboC1->currentText());
    p.Curseur = f.Slider2->value();
    // With no selection the index is 3, which is a line spacing of 4.
    p.IndexInterligne = f.ComboC3->currentIndex() < 0 ? 3 : f.ComboC3->currentIndex();
    p.TextePasAngulaire = S(f.Combo3->currentText().trimmed());
    p.TextePasCSD = S(f.txtPasCSD->text());
    p.TexteSeuilGris = S(f.lblSeuilCpt->text());
    p.TexteCFX = S(f.ComboCFX->currentText().trimmed());
    p.TexteCFY = S(f.ComboCFY->currentText().trimmed());
    p.TextesMarges = {S(f.txtLeftImg->text()), S(f.txtTopImg->text()), S(f.txtRightImg->text()),
                      S(f.txtBottomImg->text())};
    p.TexteEchelle = S(f.TextColonnes->text());
    p.TexteGrisExclu = S(f.txtGrisExclu->text());
    p.GrisMaxPhase = f.HScroll4->value();
    p.ComptageGris = f.mnuCG->isChecked();
    p.VersionN = f.Check1->isChecked();
    p.Disque = f.chkDisque->isChecked();
    p.AffichageDirect = 0;
    // The last checked display button wins; with none checked the display stays hidden (0).
    for (int i = 0; i < 4; ++i)
        if (f.OptTrame[i]->isChecked()) p.AffichageDirect = i;
    p.CptBrut = f.mnuCptBrut->isChecked();
    p.SeparateurDecimal = app.SeparateurDecimal();
    p.SeparateurEtranger = app.SeparateurEtranger();
    p.Anglais = app.anglais();
}

// The texts the core corrected go back into their boxes.
void ModuleComptage::ecritParametres() {
    frmSPO& f = *app.spo;
    const ParametresComptage& p = t_.comptage.parametres;
    // A box is written only when its text differs, which avoids change signals. Widgets that are
    // neither line edits nor labels are left alone.
    auto ecrit = [](QWidget* w, const std::string& s) {
        const QString q = Q(s);
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            if (e->text() != q) e->setText(q);
        } else if (auto* l = qobject_cast<QLabel*>(w)) {
            if (l->text() != q) l->setText(q);
        }
    };
    QLineEdit* marges[4] = {f.txtLeftImg, f.txtTopImg, f.txtRightImg, f.txtBottomImg};
    for (int i = 0; i < 4; ++i) ecrit(marges[i], p.TextesMarges[i]);
    ecrit(f.txtPasCSD, p.TextePasCSD);
    ecrit(f.lblSeuilCpt, p.TexteSeuilGris);
    ecrit(f.txtGrisExclu, p.TexteGrisExclu);
    ecrit(f.TextColonnes, p.TexteEchelle);
    if (f.chkDisque->isChecked() && !p.Disque) {
        // The count itself dropped the disc (a grid is chosen): no frame
        // handling in the middle of the count.
        const bool b = f.chkDisque->blockSignals(true);
        f.chkDisque->setChecked(false);
        f.chkDisque->blockSignals(b);
    }
}

// Reads the controls and derives the kernel and thresholds. The threshold label is rewritten
// because in grey counting a non-numeric text has become "50".
void ModuleComptage::PrepareFiltre() {
    LitParametres();
    ::PrepareFiltre(t_.comptage.parametres, t_.comptage.filtre);
    app.spo->lblSeuilCpt->setText(Q(t_.comptage.parametres.TexteSeuilGris));
}

void ModuleComptage::ChoixNoyau() {
    // The caption changes only for the kernel texts TexteNoyau knows.
    if (auto n = TexteNoyau(S(app.spo->ComboC1->currentText()))) app.spo->lblFiltre->setText(Q(*n));
}

void ModuleComptage::ChangeCurseur() {
    // For example, the slider at 10 gives "50%".
    const int v = app.spo->Slider2->value();
    app.spo->Label37->setText(Q(TexteCurseur(v)));
}

// ---- frame ---------------------------------------------------------------------------------

bool ModuleComptage::demandeMarge(int i) {
    // The margin index follows the order left, top, right, bottom. The answer is written into the
    // box unchecked and the caller reads it again.
    frmSPO& f = *app.spo;
    QLineEdit* marges[4] = {f.txtLeftImg, f.txtTopImg, f.txtRightImg, f.txtBottomImg};
    QString reponse;
    // "Annuler" leaves the box as it was and ends the command.
    if (!dialogues().saisie(texte(InviteMarge(i)), app.texte("Cadre", "Frame"), QString(), reponse)) return false;
    marges[i]->setText(reponse);
    return true;
}

bool ModuleComptage::AppliqueCadre() {
    // The viewer module places the outlines and comes back here for the frame.
    if (ModuleImage* mi = ModuleImage::de(app)) {
        cadreOk_ = false;
        mi->AppliqueCadreVue();
        return cadreOk_;
    }
    return AppliqueCadreSeul();
}

bool ModuleComptage::AppliqueCadreSeul() {
    frmSPO& f = *app.spo;
    // The kernel is derived first because the frame depends on the current half-width DemiFiltre.
    PrepareFiltre();
    EtatComptage& e = t_.comptage;
    QLineEdit* marges[4] = {f.txtLeftImg, f.txtTopImg, f.txtRightImg, f.txtBottomImg};
    for (QLineEdit* b : marges) {
        // Each margin's decimal separator is corrected and the box repainted at once.
        const QString c = app.CorrigeDecimale(b->text());
        if (c != b->text()) b->setText(c);
        b->repaint();
    }
    ResultatCadre r;
    // The parameters are read again on each pass because demandeMarge has written a new margin
    // text. Only a non-numeric margin causes a retry; a cancelled question returns false and
    // clears both flags.
    for (;;) {
        LitParametres();
        r = ::AppliqueCadre(t_.image.Largeur, t_.image.Hauteur, e.filtre.DemiFiltre, e.parametres.Disque,
                            e.parametres, e.cadre);
        if (r.statut != StatutCadre::MargeNonNumerique) break;
        if (!demandeMarge(r.margeAInterroger)) {
            cadreOk_ = false;
            imageTropPetite_ = false;
            return false;
        }
    }
    ecritParametres();
    f.update();
    if (frmVImage* v = vue()) {
        const CadreAnalyse& c = e.cadre;
        // The outline takes the frame's shape, and its thickness is scaled by the zoom with a
        // minimum of 1 pixel. For example, a thickness of 3 at zoom 0.25 rounds 0.75 to 1.
        v->DisqueMesure->genre = c.DisqueCercle ? FormeVue::Genre::Cercle : FormeVue::Genre::Rectangle;
        v->DisqueMesure->epaisseur = std::max(1, Arrondi(c.EpaisseurDisque * t_.vue.Zoom));
        v->DisqueMesure->update();
    }
    // Only ImageTropPetite counts as a failure; every other status accepts the frame.
    cadreOk_ = r.statut != StatutCadre::ImageTropPetite;
    imageTropPetite_ = !cadreOk_;
    // While the message is retained, the warning waits for DitMessageCadreRetenu.
    if (!cadreOk_ && !messageCadreRetenu_) montre(MessageImageTropPetite(e.filtre.DemiFiltre));
    return cadreOk_;
}

// Call this before a series of frame applications and DitMessageCadreRetenu after it. The
// too-small warning then appears at most once, and only if the last application failed.
void ModuleComptage::RetientMessageCadre() {
    messageCadreRetenu_ = true;
    imageTropPetite_ = false;
}

void ModuleComptage::DitMessageCadreRetenu() {
    messageCadreRetenu_ = false;
    if (imageTropPetite_) montre(MessageImageTropPetite(t_.comptage.filtre.DemiFiltre));
}

void ModuleComptage::CadreMaximum() {
    frmSPO& f = *app.spo;
    // Setting all four margins to 0 before applying gives the largest frame.
    for (QLineEdit* b : {f.txtLeftImg, f.txtBottomImg, f.txtRightImg, f.txtTopImg}) b->setText("0");
    AppliqueCadre();
}

// Acts only while the image view is visible; otherwise the choice is simply used by the next
// frame.
void ModuleComptage::ChoixDisque() {
    frmVImage* v = vue();
    if (!v || !v->isVisible()) return;
    AppliqueCadre();
    v->DisqueMesure->show();
    v->update();
}

void ModuleComptage::ChoixAffichage(int i) {
    // The frame outline is shown for every live display mode except hidden (0).
    if (frmVImage* v = vue()) v->DisqueMesure->setVisible(i != 0);
}

// ---- grid ----------------------------------------------------------------------------------

void ModuleComptage::ChangeGrille(bool colonnes) {
    frmSPO& f = *app.spo;
    ListeChoix* c = colonnes ? f.ComboCFX : f.ComboCFY;
    // The core reports whether a disc is still possible with this grid. When it is not, the disc
    // is unchecked, which runs ChoixDisque, and then disabled. The result windows are unloaded and
    // the lamps redrawn.
    const bool disque = ::ChangeGrille(t_, c->currentIndex());
    if (!disque) f.chkDisque->setChecked(false);
    f.chkDisque->setEnabled(disque);
    for (const char* n : {"frmFourier", "frmInterceptsOPF", "frmInterceptsOPFi", "frmExportEllipsoid",
                          "frmTableauElli"})
        decharge(n);
    AfficheVoyants();
}

// ---- reset ---------------------------------------------------------------------------------

void ModuleComptage::EffaceComptages() {
    ::EffaceComptages(t_);
    // After the core has cleared the counts, the buttons, result windows and lamps are redrawn to
    // match.
    AfficheBoutons();
    app.CacheFenetresResultats(false);
    AfficheVoyants();
}

// ---- the count -----------------------------------------------------------------------------

bool ModuleComptage::demandeEchelle(const MessageBilingue& invite) {
    // Asks until the width is acceptable or the question is cancelled. An unreadable answer
    // repeats the question as an error, and an unacceptable one shows the reason. The accepted
    // text goes into TextColonnes and the viewer module is told.
    frmSPO& f = *app.spo;
    const QString q = texte(invite);
    for (;;) {
        QString reponse;
        if (!dialogues().saisie(q, "Missing scale", QString(), reponse)) return false;
        reponse = app.CorrigeDecimale(reponse.trimmed());
        double v;
        if (!LitLargeurImage(S(reponse), app.SeparateurDecimal(), v)) {
            dialogues().message(q, IconeMessage::Erreur, BoutonsMessage::OK);
            continue;
        }
        TexteBilingue raison;
        if (!LargeurImageAcceptable(v, t_.image.Largeur, app.SeparateurDecimal(), &raison)) {
            montre({raison.fr, raison.en, IconeTexte::Erreur});
            continue;
        }
        f.TextColonnes->setText(reponse);
        if (ModuleImage* mi = ModuleImage::de(app)) mi->LargeurAcceptee();
        return true;
    }
}

bool ModuleComptage::largeurEtMarges() {
    frmSPO& f = *app.spo;
    if (t_.image.Largeur == 0 || t_.image.Hauteur == 0) return true;  // the count says why
    if (ModuleImage* mi = ModuleImage::de(app))
        if (!mi->VerifieLargeur()) return false;
    for (;;) {
        double v;
        // The loop ends as soon as the box holds a readable and acceptable width; otherwise the
        // width is asked for.
        if (LitLargeurImage(S(app.CorrigeDecimale(f.TextColonnes->text())), app.SeparateurDecimal(), v) &&
            LargeurImageAcceptable(v, t_.image.Largeur, app.SeparateurDecimal()))
            break;
        if (!demandeEchelle({"Largeur de l'image en centimètres?", "Image width in centimetres?", IconeTexte::Question}))
            return false;
    }
    QLineEdit* marges[4] = {f.txtLeftImg, f.txtTopImg, f.txtRightImg, f.txtBottomImg};
    // Each margin in turn is asked for until it reads as a number; cancelling any question ends
    // the command.
    for (int i = 0; i < 4; ++i)
        for (;;) {
            double v;
            if (LitNombre(S(app.CorrigeDecimale(marges[i]->text())), app.SeparateurDecimal(), v)) break;
            if (!demandeMarge(i)) return false;
        }
    return true;
}

void ModuleComptage::Comptage() {
    frmSPO& f = *app.spo;
    EtatComptage& e = t_.comptage;

    // Typed values that cannot be used are refused before anything changes,
    // the lamps and the question included.
    LitParametres();
    {
        // The check runs on a copy, so corrections written by LitValeursSaisies, such as an empty
        // class width becoming "10", never reach the stored parameters here.
        ParametresComptage essai = e.parametres;
        ValeursSaisies vs;
        if (auto m = LitValeursSaisies(essai, vs)) {
            montre(*m);
            return;
        }
    }
    // The width and the margins, asked now when missing: "Annuler" ends the
    // command before anything changed.
    if (!largeurEtMarges()) return;

    LitVoyants();
    // A lit lamp 3 means counts already exist. Only OK goes on: it confirms the new count and
    // redraws the lamps.
    if (e.voyants.allume[3]) {
        if (dialogues().message(texte(QuestionEffacerComptes()), IconeMessage::Aucune, BoutonsMessage::OKAnnuler) !=
            ReponseMessage::OK)
            return;
        ConfirmeNouveauComptage(t_);
        AfficheVoyants();
        // The count runs without the event loop: the box just answered must
        // not stay on the screen meanwhile.
        f.repaint();
    }

    {
        const QString c = app.CorrigeDecimale(f.TextColonnes->text());
        if (c != f.TextColonnes->text()) f.TextColonnes->setText(c);
        f.TextColonnes->repaint();
    }

    // Result windows are hidden, or unloaded for the ellipsoid export and table, and the Fourier
    // labels are cleared before the new count.
    cacheFenetre("frmTabCSD");
    cacheFenetre("frmCSD");
    cacheFenetre("frmCSDPO");
    videFourier();
    cacheFenetre("frmFourier");
    cacheFenetre("frmInterceptsOPF");
    cacheFenetre("frmInterceptsOPFi");
    decharge("frmExportEllipsoid");
    decharge("frmTableauElli");
    // None of them shows a result any more, of any phases.
    app.OublieSelections();

    // The core uses these callbacks to colour the phase buttons and to paint the live display
    // while it runs.
    RappelsComptage rappels;
    rappels.boutonsPhases = [this](bool c) { boutonsPhases(c); };
    rappels.afficheVue = [this] { afficheVue(); };
    const Progression progression = app.progression(PlacementDecompte::SousPrincipale);

    ResultatComptage r;
    // The controls are read again on each pass, because an answered scale or margin question
    // changes the texts before the core is retried. A cancelled question turns the result into a
    // refusal with an empty message, so nothing is shown.
    for (;;) {
        LitParametres();
        r = ::Comptage(t_, progression, rappels);
        ecritParametres();
        if (r.statut == StatutComptage::DemandeEchelle) {
            if (demandeEchelle(r.message)) continue;
            r.statut = StatutComptage::Refuse;
            r.message = {};
        }
        if (r.statut == StatutComptage::DemandeMarge) {
            if (demandeMarge(r.marge)) continue;
            r.statut = StatutComptage::Refuse;
            r.message = {};
        }
        break;
    }
    AffichePhases();
    f.update();

    // On any status other than Termine the message is shown and the progress display closed.
    if (r.statut != StatutComptage::Termine) {
        montre(r.message);
        progression.Fin();
        return;
    }

    // The pixel length and area of the finished count are handed to the measuring tools.
    t_.outils.LongueurPixel = r.LongueurPixel;
    t_.outils.SurfacePixel = r.SurfacePixel;
    f.lblEchelle->setText(Q(r.TexteEchelle));
    f.lblEchelleA->setText(Q(r.TexteEchelleInverse));
    montre(r.avertissementClassification);
    // Shown only when the count refused at least one line.
    if (r.lignesRefusees > 0) montre(AvertissementPosition());

    // The outlines follow the frame the count applied.
    if (ModuleImage* mi = ModuleImage::de(app)) mi->AppliqueCadreVue();
    // After the outlines are placed, both object frames of the view are hidden.
    if (frmVImage* v = vue()) {
        v->CadreObjet->hide();
        v->CadreObjetW->hide();
    }
    AfficheBoutons();
    AfficheVoyants();
    f.show();
    f.update();
    // The window shows its second tab, then the count's final message.
    f.SSTab1->setCurrentIndex(1);
    montre(r.message);
    progression.Fin();
}
