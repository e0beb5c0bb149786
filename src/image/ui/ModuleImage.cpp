/*
 * Carries out the main window's picture commands and the viewer tools on the shared piece of work
 * t_ (the application's travail). Windows are fetched by name from the application: fenetre where
 * a window is needed, fenetreChargee where a null result makes the command do nothing. Opening and
 * saving go through contexte(), which packs the windows and a set of RappelsImage callbacks; the
 * file code calls these back to update the main window. During an edit, the width box's history
 * (largeurCourante_, largeurPrecedente_, largeurAvant_, largeurEditee_) lets a refused width be
 * put back. The counting services are reached only through the comptage function slots, and each
 * one called here is tested for being set first.
 */
#include "image/ui/ModuleImage.h"

#include <algorithm>
#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>

#include "image/Echelle.h"
#include "image/Recadrage.h"
#include "preprocessing/Objets.h"
#include "image/ui/FenetresOutils.h"
#include "image/ui/OutilsVueQt.h"
#include "image/ui/frmFormat.h"
#include "image/ui/frmImage.h"
#include "image/ui/frmLUT.h"
#include "image/ui/frmVImage.h"
#include "platform/Dialogues.h"
#include "platform/Plateforme.h"
#include "shell/Arrondi.h"
#include "shell/ui/Application.h"
#include "shell/ui/Outils.h"

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }
}  // namespace

// de() searches the application's children for this object name, so the two must stay the same.
ModuleImage::ModuleImage(Application& a) : QObject(&a), app(a), t_(a.travail) { setObjectName("ModuleImage"); }

ModuleImage* ModuleImage::de(Application& a) { return a.findChild<ModuleImage*>("ModuleImage"); }

// These casts rely on each name having been registered in InstalleImage with a factory of the
// matching type.
frmVImage* ModuleImage::vue() { return static_cast<frmVImage*>(app.fenetre("frmVImage")); }
frmImage* ModuleImage::fenetreImage() { return static_cast<frmImage*>(app.fenetre("frmImage")); }
frmFormat* ModuleImage::format() { return static_cast<frmFormat*>(app.fenetre("frmFormat")); }
frmLUT* ModuleImage::lut() { return static_cast<frmLUT*>(app.fenetre("frmLUT")); }
frmDetail* ModuleImage::detail() { return static_cast<frmDetail*>(app.fenetre("frmDetail")); }
frmMessage* ModuleImage::message() { return static_cast<frmMessage*>(app.fenetre("frmMessage")); }

void AfficheCouleursOutils(frmSPO& f, const TablePhases& phases) {
    f.Line1->setCouleur(CouleurQt(phases.CouleurTrait));
    f.Shape8->setCouleurRemplissage(CouleurQt(phases.CouleurPeinture));
    // repaint redraws the swatch at once rather than waiting for a queued update.
    f.Shape8->repaint();
}

// ---- opening and saving ----------------------------------------------------

void ModuleImage::AllumeSeul(int n) {
    // The lamps are the counting state's; the main window shows them.
    for (int i = 0; i < 4; ++i) {
        // Lamp n alone ends up lit, both in the counting state and on screen. An n outside 0..3
        // leaves all four lamps off.
        t_.comptage.voyants.allume[static_cast<std::size_t>(i)] = i == n;
        app.spo->Feu[static_cast<std::size_t>(i)]->allume(i == n);
    }
}

// No result of the former picture stays on the screen, nor its histogram.
void ModuleImage::fenetresResultatsCachees() { app.CacheFenetresResultats(true); }

// Nine slots (0 through 8) are zeroed: surface, intercept counts and deviations for every
// direction, and every traversal class of the histograms.
void ModuleImage::effaceComptesImage() {
    TablesComptage& c = t_.comptes;
    for (int slot = 0; slot <= 8; ++slot) {
        c.SurfacePhases(slot) = 0;
        for (int d = 0; d < NbDirections180; ++d) {
            c.ComptesIntercepts(slot, d) = 0.0;
            c.EcartIntercepts(slot, d) = 0.0;
            for (int k = 0; k < NbClassesTraversee; ++k) c.HistoTraversees(slot, d, k) = 0;
        }
    }
}

void ModuleImage::effaceGraphiqueGris() {
    frmSPO& f = *app.spo;
    f.Picture1->efface();
    auto& h = t_.comptage.gris.HistoGris;
    std::fill(h.begin(), h.begin() + 256, 0);
    f.lblGrisMoyen->clear();
    f.lblGrisECT->clear();
}

void ModuleImage::resultatsDesactives() {
    frmSPO& f = *app.spo;
    for (QPushButton* b : {f.CmdC2, f.CmdC3, f.CmdInertie, f.CmdC5, f.CmdCSD}) b->setEnabled(false);
}

// A fresh context is built for each command. Its callbacks capture this and the main window by
// reference, so it must not outlive either. nomDialogue points at a member, so the last file name
// is kept from one open or save to the next.
ContexteImage ModuleImage::contexte() {
    ContexteImage ctx(t_, dialogues(), app.anglais());
    frmSPO& f = *app.spo;
    ctx.parent = &f;
    ctx.fenetreImage = fenetreImage();
    ctx.vue = vue();
    ctx.format = format();
    ctx.lut = lut();
    ctx.nomDialogue = &nomDialogueImage_;
    ctx.progression = app.progression(PlacementDecompte::SousPrincipale);
    RappelsImage& r = ctx.rappels;
    // Every recent-file entry of the menu is unchecked.
    r.decocheFichiersRecents = [&f] {
        for (QAction* a : f.mnuF) a->setChecked(false);
    };
    r.allumeSeul = [this](int n) { AllumeSeul(n); };
    r.effaceLibelles = [this, &f] {
        // The work on screen no longer comes from a work file: no label names one.
        f.lblFichierSPO->clear();
        f.lblFichierSPOc->clear();
        f.lblFichierSPOc->setToolTip(QString());
        // The header version goes with its work file.
        f.Label33->clear();
        f.MontreNiveau();
        // The shares belong to the former picture: the rows forget them too,
        // so that no later refresh of the rows shows them again.
        for (LignePhase& l : t_.phases.Lignes) l.LabelMode.clear();
        for (QLabel* l : f.LabelMode) l->clear();
        f.LabelColonnes->clear();
        f.LabelLignes->clear();
        // A new picture is a new piece of work: no title of the former one
        // goes into its copies, results or work file.
        f.txtTitre->clear();
    };
    r.decocheImageGradient = [&f] {
        f.chkGradImage->setChecked(false);
        f.show();
        f.repaint();
    };
    r.cacheFenetresResultats = [this] { fenetresResultatsCachees(); };
    // The full path is shown as the tooltip and a shortened path as the label text.
    r.libellesImage = [this, &f](const QString& chemin, const QString& titre, int largeur, int hauteur) {
        f.LabelNomFichier->setText(chemin);
        f.lblFichierSPO->clear();
        f.lblFichierSPO->setToolTip(QString());
        f.LabelNomImage->setText(titre);
        f.LabelLignes->setText(QString::number(hauteur));
        f.LabelColonnes->setText(QString::number(largeur));
        QString court, complet;
        RaccourciChemin(chemin, court, complet);
        f.lblFichierImage->setText(court);
        f.lblFichierImage->setToolTip(chemin);
        // Its width in pixels is the width in "pxl".
        EchelleImageChangee();
    };
    r.activeCommandes = [&f] {
        for (QPushButton* b : {f.Command5, f.Command6, f.Command11, f.Command12}) b->setEnabled(true);
        f.mnuPrétraitement->setEnabled(true);
        f.mnuPrétraitement->menuAction()->setEnabled(true);
    };
    r.effaceGraphiqueGris = [this] { effaceGraphiqueGris(); };
    r.effaceComptes = [this] { effaceComptesImage(); };
    r.desactiveResultats = [this] { resultatsDesactives(); };
    r.origineVue = [&f] {
        f.lblXw->setText("0");
        f.lblYw->setText("0");
    };
    // The four margin boxes are set to 0 before the analysis frame is applied from them.
    r.appliqueCadre = [this, &f] {
        for (QLineEdit* e : {f.txtLeftImg, f.txtBottomImg, f.txtRightImg, f.txtTopImg}) e->setText("0");
        AppliqueCadreVue();
    };
    // The window counts are forgotten only when counting has provided OublieFenetres.
    r.finOuverture = [this] {
        if (comptage.OublieFenetres) comptage.OublieFenetres();
        app.spo->repaint();
    };
    r.nomFichierEnregistre = [&f](const QString& chemin) { f.LabelNomFichier->setText(chemin); };
    return ctx;
}

void ModuleImage::Ouvrir() {
    ContexteImage ctx = contexte();
    OuvreImage(ctx);
}

void ModuleImage::EnregistrerRVB() {
    ContexteImage ctx = contexte();
    EnregistreImageRVB(ctx);
}

void ModuleImage::EnregistrerPalette() {
    ContexteImage ctx = contexte();
    frmSPO& f = *app.spo;
    SourcePalette source;
    // planDirection is true only when lblG reads exactly "1".
    source.imageGradient = f.chkGradImage->isChecked();
    source.planDirection = f.lblG->text() == "1";
    source.gradient = &t_.gradient;
    // The phase colours of slots 0..DernierePhase (a swatch can show another
    // colour until the table is refreshed).
    for (int i = 0; i <= t_.phases.DernierePhase && i < NbLignesPhases; ++i)
        source.couleursPhases.push_back(t_.phases.CouleursPhases[static_cast<std::size_t>(i)]);
    // couleursPhases holds DernierePhase + 1 colours, for example 4 when DernierePhase is 3. It
    // holds none when DernierePhase is negative, and never more than NbLignesPhases.
    EnregistreImagePalette(ctx, source);
}

// ---- the view as a whole -----------------------------------------------------

void ModuleImage::AfficheVue() {
    // A viewer not yet created is left alone rather than built just to be redrawn.
    if (frmVImage* v = static_cast<frmVImage*>(app.fenetreChargee("frmVImage"))) v->AfficheVue();
}

void ModuleImage::MontreDessin() {
    auto* v = static_cast<frmVImage*>(app.fenetreChargee("frmVImage"));
    // Nothing happens without a viewer or without a picture of positive width and height.
    if (!v || t_.image.Largeur <= 0 || t_.image.Hauteur <= 0) return;
    // The window whose command drew: its controls stay in reach.
    QWidget* cliquee = FenetreDeLaCommande();
    // Only the minimized flag is cleared; a maximized or full-screen state is kept.
    if (v->isMinimized()) v->setWindowState(v->windowState() & ~Qt::WindowMinimized);
    if (v->isVisible()) DegageCommandesDe(v, cliquee);
    v->show();
    v->raise();
    v->activateWindow();
}

// Returns false, leaving Formes and the view unchanged, when counting has not provided
// AppliqueCadre or it applied nothing.
bool ModuleImage::AppliqueCadreVue() {
    CadreAnalyse c;
    // Counting: AppliqueCadre (the analysis frame) belongs to the counting subsystem.
    if (!comptage.AppliqueCadre || !comptage.AppliqueCadre(c)) return false;
    // The outlines are kept in picture pixels; every redraw places them.
    t_.outils.Formes = FormesDuCadre(c);
    AfficheVue();
    return true;
}

// The combo's current index is passed as the zoom level.
void ModuleImage::Zoom() { vue()->ChangeZoom(app.spo->Combo1->currentIndex()); }

// The viewer is titled with the file name label and redrawn after RestaureAffichage on the
// picture. The gradient box is unchecked, since what is shown is the picture again.
void ModuleImage::Reafficher() {
    frmVImage* v = vue();
    v->setWindowTitle(app.spo->LabelNomFichier->text());
    RestaureAffichage(t_.image);
    app.spo->chkGradImage->setChecked(false);
    v->AfficheVue();
    v->show();
}

void ModuleImage::CopierVue() {
    if (frmVImage* v = static_cast<frmVImage*>(app.fenetreChargee("frmVImage")))
        v->CopieVue(app.anglais(), dialogues(), app.SeparateurDecimal());
}

// detail() may create the magnifier; each call toggles whether it is shown.
void ModuleImage::Detail() {
    frmDetail* d = detail();
    if (d->isVisible()) d->hide();
    else d->show();
}

// c and e are a picture column and row. The half-size text is corrected for the decimal separator,
// then checked by DemiTailleDetail against the picture size. A refusal stops silently. A warning
// is shown but the drawing still goes ahead. The box is rewritten only when the accepted text
// differs.
void ModuleImage::AfficheDetail(std::int32_t c, std::int32_t e) {
    frmDetail* d = static_cast<frmDetail*>(app.fenetreChargee("frmDetail"));
    if (!d || !d->isVisible()) return;
    frmSPO& f = *app.spo;
    f.txtDétail->setText(app.CorrigeDecimale(f.txtDétail->text()));
    const DemiTaille m = DemiTailleDetail(S(f.txtDétail->text()), t_.image.Largeur, t_.image.Hauteur,
                                          app.SeparateurDecimal(), app.SeparateurEtranger());
    if (!m.accepte) return;
    if (!m.avertissement.empty()) dialogues().message(Q(m.avertissement), IconeMessage::Avertissement);
    if (Q(m.texte) != f.txtDétail->text()) f.txtDétail->setText(Q(m.texte));
    d->dessine(t_.image, c, e, m.c);
}

void ModuleImage::AfficheEchelle() {
    frmVImage* v = static_cast<frmVImage*>(app.fenetreChargee("frmVImage"));
    if (!v || !v->isVisible()) return;
    frmSPO& f = *app.spo;
    const QFontMetricsF fm(v->Picture2->font());
    // The width of "O" and the line height of the viewer's font give GeometrieBarreEchelle its
    // text sizes, and the callback measures any other string.
    const BarreEchelle b = GeometrieBarreEchelle(
        S(app.CorrigeDecimale(f.TextEch->text())), S(f.unité->currentText()), t_.vue.Zoom, t_.outils.LongueurPixel,
        fm.horizontalAdvance("O"), fm.height(),
        [&fm](const std::string& s) { return fm.horizontalAdvance(Q(s)); }, app.SeparateurDecimal());
    if (!b.refus.vide()) {
        dialogues().message(Q(b.refus.texte(app.anglais())), IconeMessage::Erreur);
        return;
    }
    // The bar is painted into the viewer's image itself, so it stays until that image is redrawn.
    if (b.dessine && !v->Picture2->image.isNull()) {
        QImage& img = v->Picture2->image;
        const int x0 = static_cast<int>(b.x0);
        // The background is sampled at row 5 of column x0. If x0 is negative, past the right edge,
        // or the image has 5 rows or fewer, white is used instead.
        const QColor fond = (x0 >= 0 && x0 < img.width() && 5 < img.height()) ? QColor(img.pixel(x0, 5)) : QColor(Qt::white);
        QPainter p(&img);
        p.setFont(v->Picture2->font());
        DessineBarreEchelle(p, b, fond);
    }
    // The view is updated and brought forward even when no bar was drawn.
    v->Picture2->update();
    MontreDessin();
}

void ModuleImage::Cacher() {
    frmSPO& f = *app.spo;
    frmVImage* v = static_cast<frmVImage*>(app.fenetreChargee("frmVImage"));
    // EffetBoutonCacher chooses the action from the title text, whether a picture is open, the
    // gradient box, and whether the viewer is on screen.
    const EffetCacher e = EffetBoutonCacher(S(f.txtTitre->text()), t_.image.Largeur > 0 && t_.image.Hauteur > 0,
                                            f.chkGradImage->isChecked(), v && v->isVisible());
    if (e.montreFrmImage) fenetreImage()->show();
    // Opening the search window ends the command before any action on the viewer.
    if (e.ouvreRecherche) {
        if (QWidget* w = app.fenetre("frmSearch")) w->show();
        return;
    }
    switch (e.action) {
        case ActionCacher::CacheVue: v->hide(); break;
        case ActionCacher::RestaureVue: Reafficher(); break;
        case ActionCacher::PasImage:
            dialogues().message(Q(e.message.texte(app.anglais())), IconeMessage::Information);
            break;
        case ActionCacher::Aucune: break;
    }
}

// ---- cropping ----------------------------------------------------------------

void ModuleImage::Recadrer() {
    // Without a picture, the button only clears the count results.
    frmSPO& f = *app.spo;
    const bool image = t_.image.Largeur > 0 && t_.image.Hauteur > 0;
    if (!image) {
        // Counting: EffaceComptages clears the count results.
        if (comptage.EffaceComptages) comptage.EffaceComptages();
        return;
    }
    // The width and the four margins go in as typed text. RecadreImage returns the texts to show
    // back, in the order left, top, right, bottom.
    EntreeRecadrage entree;
    // In "pxl" the width is the picture's width in pixels, whatever the box holds.
    entree.TextColonnes = f.unité->currentIndex() == UnitePxl ? std::to_string(t_.image.Largeur)
                                                             : S(f.TextColonnes->text());
    entree.marges = {S(f.txtLeftImg->text()), S(f.txtTopImg->text()), S(f.txtRightImg->text()),
                     S(f.txtBottomImg->text())};
    const bool en = app.anglais();
    // Returns false, with reponse untouched, when the input dialog is cancelled.
    SaisieTexte saisie = [](const std::string& invite, const std::string& titre, std::string& reponse) {
        QString r;
        if (!dialogues().saisie(Q(invite), Q(titre), QString(), r)) return false;
        reponse = S(r);
        return true;
    };
    ResultatRecadrage r;
    {
        // The wait cursor covers only the crop itself. Its restore must stay paired with this set,
        // or the override would stack.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        r = RecadreImage(t_.image, t_.comptes, entree, en, app.SeparateurDecimal(), app.SeparateurEtranger(), saisie,
                         app.progression(PlacementDecompte::SousPrincipale));
        QApplication::restoreOverrideCursor();
    }
    // The boxes are rewritten from the result whether or not the crop was carried out.
    f.TextColonnes->setText(Q(r.TextColonnes));
    f.txtLeftImg->setText(Q(r.marges[0]));
    f.txtTopImg->setText(Q(r.marges[1]));
    f.txtRightImg->setText(Q(r.marges[2]));
    f.txtBottomImg->setText(Q(r.marges[3]));
    if (!r.fait) {
        // A refused or abandoned crop leaves the picture and its results as they were.
        if (!r.message.vide()) dialogues().message(Q(r.message.texte(en)), IconeMessage::Avertissement);
        return;
    }
    // A crop that makes the gradient out of date marks it as not computed, so it has to be
    // computed again.
    if (r.gradientPerime) t_.gradient.GradientCalcule = 0;
    EchelleImageChangee();
    // The picture window is hidden only if it already exists.
    if (QWidget* w = app.fenetreChargee("frmImage")) w->hide();
    f.LabelColonnes->setText(QString::number(t_.image.Largeur));
    f.LabelLignes->setText(QString::number(t_.image.Hauteur));
    f.repaint();
    frmVImage* v = vue();
    v->CadreObjet->hide();
    v->CadreObjetW->hide();
    t_.vue.VueAffichee = -1;
    v->AjusteVue();
    v->AjusteVue();
    effaceGraphiqueGris();
    resultatsDesactives();
    f.show();
    v->OuvreVue(f.LabelNomImage->text(), fenetreImage());
    v->AjusteVue();
    v->show();
    f.show();
    fenetresResultatsCachees();
    // The margins are reset to 0 so that the analysis frame is taken again on the cropped picture.
    for (QLineEdit* e : {f.txtLeftImg, f.txtTopImg, f.txtRightImg, f.txtBottomImg}) e->setText("0");
    AppliqueCadreVue();
    v->show();
    AllumeSeul(1);
    // Counting: EffaceComptages clears the count results.
    if (comptage.EffaceComptages) comptage.EffaceComptages();
}

// ---- tools, scale and tabs ------------------------------------------------------

Outil ModuleImage::outil() const {
    // The first checked radio button gives the tool, by its index cast to Outil, so the order of
    // Option2 must match the enum. With none checked, the tool is Peindre.
    for (int i = 0; i < 4; ++i)
        if (app.spo->Option2[static_cast<std::size_t>(i)]->isChecked()) return static_cast<Outil>(i);
    return Outil::Peindre;
}

void ModuleImage::MetCurseur(CurseurVue c) {
    // The cursor is recorded even with no viewer, so curseur() reports it before the viewer
    // exists.
    curseur_ = c;
    frmVImage* v = static_cast<frmVImage*>(app.fenetreChargee("frmVImage"));
    if (!v) return;
    Qt::CursorShape forme = Qt::ArrowCursor;
    switch (c) {
        case CurseurVue::Selection: forme = Qt::PointingHandCursor; break;
        case CurseurVue::EffacerObjet: forme = Qt::ForbiddenCursor; break;
        case CurseurVue::Crayon: forme = Qt::CrossCursor; break;
        case CurseurVue::Croix: forme = Qt::SizeAllCursor; break;
    }
    v->Picture2->setCursor(forme);
}

void ModuleImage::ChoisitOutil(int i) {
    // Indexes outside 0..3 are ignored.
    if (i < 0 || i > 3) return;
    frmSPO& f = *app.spo;
    f.Option2[static_cast<std::size_t>(i)]->setChecked(true);
    const EffetOutil e = EffetChoixOutil(static_cast<Outil>(i));
    f.Line1->setVisible(e.line1Visible);
    f.Shape8->setVisible(e.shape8Visible);
    // Any pointer other than Crayon or EffacerObjet gives the selection cursor.
    MetCurseur(e.pointeur == PointeurOutil::Crayon        ? CurseurVue::Crayon
               : e.pointeur == PointeurOutil::EffacerObjet ? CurseurVue::EffacerObjet
                                                           : CurseurVue::Selection);
    if (frmVImage* v = static_cast<frmVImage*>(app.fenetreChargee("frmVImage"))) v->Picture2->update();
}

// The message is shown even when nothing changed. The scale and its texts are applied only on a
// change, and an empty text leaves its label as it is. The unit is chosen whenever indexUnite is 0
// or more.
void ModuleImage::appliqueEchelle(const ResultatEchelle& r) {
    frmSPO& f = *app.spo;
    if (!r.message.vide()) dialogues().message(Q(r.message.texte(app.anglais())), IconeMessage::Erreur);
    if (r.change) {
        AppliqueEchelle(t_.outils, r);
        if (!r.TextColonnes.empty()) f.TextColonnes->setText(Q(r.TextColonnes));
        if (!r.lblEchelle.empty()) f.lblEchelle->setText(Q(r.lblEchelle));
        if (!r.lblEchelleA.empty()) f.lblEchelleA->setText(Q(r.lblEchelleA));
    }
    if (r.indexUnite >= 0) f.unité->choisir(r.indexUnite);
}

void ModuleImage::EntreeLargeur() {
    frmSPO& f = *app.spo;
    bool nombre = false;
    // Enter does nothing unless LabelColonnes holds an integer, which the picture callbacks set to
    // the picture width.
    f.LabelColonnes->text().toInt(&nombre);
    if (!nombre) return;
    const ResultatEchelle r =
        EntreeLargeurImage(S(app.CorrigeDecimale(f.TextColonnes->text())), t_.image.Largeur, app.SeparateurDecimal());
    appliqueEchelle(r);
    // A refused value does not stay in the box.
    if (r.change) LargeurAcceptee();
    else remetLargeur();
}

bool ModuleImage::VerifieLargeur() {
    frmSPO& f = *app.spo;
    double w = 0;
    // Text that cannot be read as a width returns true and leaves the box as typed, for the count
    // to ask about.
    if (!LitLargeurImage(S(app.CorrigeDecimale(f.TextColonnes->text())), app.SeparateurDecimal(), w)) return true;
    TexteBilingue raison;
    if (LargeurImageAcceptable(w, t_.image.Largeur, app.SeparateurDecimal(), &raison)) {
        LargeurAcceptee();
        return true;
    }
    dialogues().message(Q(raison.texte(app.anglais())), IconeMessage::Erreur);
    remetLargeur();
    return false;
}

void ModuleImage::LargeurPourEnregistrer() {
    if (!largeurEditee_) return;  // the box shows the width in force
    frmSPO& f = *app.spo;
    double w = 0;
    bool enVigueur = false;
    // In "pxl" a pixel is 1 pxl: a width typed there is not in force.
    if (f.unité->currentIndex() != UnitePxl &&
        LitLargeurImage(S(app.CorrigeDecimale(f.TextColonnes->text())), app.SeparateurDecimal(), w)) {
        TexteBilingue raison;
        if (LargeurImageAcceptable(w, t_.image.Largeur, app.SeparateurDecimal(), &raison)) {
            EntreeLargeur();
            // EntreeLargeur ends the edit only when the scale changed, so enVigueur tells whether
            // the typed width was taken.
            enVigueur = !largeurEditee_;
        } else {
            dialogues().message(Q(raison.texte(app.anglais())), IconeMessage::Erreur);
        }
    }
    if (!enVigueur) remetLargeur();
    // Both scale labels show the scale saved, as after a count.
    const double lp = t_.outils.LongueurPixel;
    f.lblEchelle->setText(Q(FormatNombre(lp, "0.000000", app.SeparateurDecimal())));
    // lblEchelleA gets 1 / lp, for example 2 for lp 0.5. It is left as it is when lp is 0 or less.
    if (lp > 0) f.lblEchelleA->setText(Q(FormatNombre(1 / lp, "0.00", app.SeparateurDecimal())));
}

void ModuleImage::LargeurAcceptee() { largeurEditee_ = false; }

void ModuleImage::remetLargeur() {
    frmSPO& f = *app.spo;
    // Only an edit under way is undone. setText sends textChanged, which updates the history.
    if (largeurEditee_) {
        largeurEditee_ = false;
        f.TextColonnes->setText(largeurAvant_);
    }
}

void ModuleImage::LargeurEditee(const QString& texte) {
    if (largeurEditee_) return;
    // Only the first signal of an edit records the text before it; later keystrokes return early.
    largeurEditee_ = true;
    // Whichever of the two signals comes first, the text before the edit is
    // the last one the box held that differs from the edited one.
    largeurAvant_ = texte == largeurCourante_ ? largeurPrecedente_ : largeurCourante_;
}

void ModuleImage::LargeurChangee(const QString& texte) {
    largeurPrecedente_ = largeurCourante_;
    largeurCourante_ = texte;
}

void ModuleImage::ChoixUnite() {
    frmSPO& f = *app.spo;
    const int index = f.unité->currentIndex();
    // dernierUnite_ is updated before the call, so avant is the unit chosen before this click.
    const int avant = dernierUnite_;
    dernierUnite_ = index;
    const LabelsUnite l = TextesUnite(S(f.unité->currentText()));
    f.lblUnité->setText(Q(l.lblUnite));
    f.Label7->setText(Q(l.Label7));
    f.Label26->setText(Q(l.Label26));
    auto saisieDpi = [](const std::string& invite, const std::string& titre, const std::string& defaut,
                        std::string& reponse) {
        QString r;
        if (!dialogues().saisie(Q(invite), Q(titre), Q(defaut), r)) return false;
        reponse = S(r);
        return true;
    };
    // When the previous unit was dpi, cm is passed as the unit to convert from.
    const ResultatEchelle r = ::ChoixUnite(index, avant == UniteDpi ? UniteCm : avant, t_.image.Largeur,
                                           S(app.CorrigeDecimale(f.TextColonnes->text())), app.anglais(),
                                           app.SeparateurDecimal(), saisieDpi);
    appliqueEchelle(r);
}

void ModuleImage::EchelleImageChangee() {
    const ResultatEchelle r = EchelleImageNouvelle(app.spo->unité->currentIndex(), t_.image.Largeur);
    appliqueEchelle(r);
    // When the scale followed the new picture, the box's value becomes the one to return to.
    if (r.change) LargeurAcceptee();
}

void ModuleImage::OngletEnfonce() {
    // Pressing a tab may uncheck the gradient box, as DecocheGradImage decides for the tab now
    // current.
    if (DecocheGradImage(static_cast<Onglet>(app.spo->SSTab1->currentIndex()))) app.spo->chkGradImage->setChecked(false);
}

void ModuleImage::OngletRelache() {
    frmSPO& f = *app.spo;
    // Without a picture, releasing the mouse on the tabs changes nothing on the viewer.
    if (t_.image.Largeur > 0 && t_.image.Hauteur > 0) {
        const Onglet onglet = static_cast<Onglet>(f.SSTab1->currentIndex());
        const EffetOnglet e = EffetOngletMouseUp(onglet, outil(), f.OptTrame[0]->isChecked());
        frmVImage* v = vue();
        if (e.appliqueCadre) AppliqueCadreVue();
        v->CadreObjet->setVisible(e.cadresVisibles);
        v->CadreObjetW->setVisible(e.cadresVisibles);
        v->DisqueMesure->setVisible(e.disqueVisible);
        // Going back to the first tool goes through ChoisitOutil, which also sets the radio, the
        // swatch and the cursor. MetCurseur then sets the cursor the tab asks for.
        if (e.choisirPeindre) ChoisitOutil(0);
        MetCurseur(e.curseur);
        f.Shape8->setVisible(e.shape8Visible);
        if (e.cacheCadreFenetre) v->CadreFenetre->hide();
    }
    // The help window (another subsystem) shows the page of the tab when it is open.
}

void ModuleImage::OngletTouche(int codeTouche, Qt::KeyboardModifiers mod) {
    // Shift gives bit 1, Control bit 2 and Alt bit 4. Example: releasing Shift while Control is
    // held gives 2, even if Shift still shows as held in the modifiers.
    int etat = 0;
    if (mod & Qt::ShiftModifier) etat |= 1;
    if (mod & Qt::ControlModifier) etat |= 2;
    if (mod & Qt::AltModifier) etat |= 4;
    // The released key itself no longer counts as held.
    if (codeTouche == 16) etat &= ~1;
    if (codeTouche == 17) etat &= ~2;
    const AccordOnglet a = AccordTouche(codeTouche, etat);
    if (a == AccordOnglet::Rien) return;
    frmSPO& f = *app.spo;
    // Frame3 is hidden for DecouvreGradient; for any other chord it is shown and raised.
    const bool decouvre = a == AccordOnglet::DecouvreGradient;
    f.Frame3->setVisible(!decouvre);
    if (!decouvre) f.Frame3->raise();
    // Naming a control of the export window loads it (hidden), as the old forms did.
    if (QWidget* w = app.fenetre("frmExportEllipsoid"))
        if (QWidget* o = w->findChild<QWidget*>("Option2(2)")) o->setVisible(decouvre);
}
