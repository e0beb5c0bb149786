#include "workfile/ui/FichierTravail.h"
#include "workfile/FichiersRecents.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QSignalBlocker>

#include <array>
#include <map>
#include <optional>

#include "counting/BornesReglages.h"
#include "counting/Classification.h"
#include "counting/ui/ModeGris.h"
#include "counting/ui/ModuleComptage.h"
#include "ellipses/ui/ModuleEllipses.h"
#include "ellipses/ui/frmExportEllipsoid.h"
#include "image/Echelle.h"
#include "image/ui/frmLUT.h"
#include "image/ui/ModuleImage.h"
#include "image/ui/frmImage.h"
#include "image/ui/frmVImage.h"
#include "platform/Dialogues.h"
#include "shell/Arrondi.h"
#include "shell/ui/Application.h"
#include "results/ui/InstalleResultats.h"
#include "results/ui/frmFourier.h"
#include "shell/ui/Application.h"
#include "shell/ui/Outils.h"
#include "sizes/ui/FenetresCSD.h"
#include "sizes/ui/ModuleCSD.h"

namespace {

IconeMessage Icone(IconeTexte i) {
    switch (i) {
        case IconeTexte::Erreur: return IconeMessage::Erreur;
        case IconeTexte::Avertissement: return IconeMessage::Avertissement;
        case IconeTexte::Information: return IconeMessage::Information;
        case IconeTexte::Question: return IconeMessage::Question;
        default: return IconeMessage::Aucune;
    }
}

void Montre(Application& app, const MessageBilingue& m) {
    dialogues().message(QString::fromStdString(m.texte(app.anglais())), Icone(m.icone));
}

// Texts of the file are 8-bit (Latin-1 stands for the old code page).
std::string Octets(const QString& t) { return t.toLatin1().toStdString(); }
QString Texte(const std::string& t) { return QString::fromLatin1(t.data(), static_cast<qsizetype>(t.size())); }

double Nombre(Application& app, const QString& t) {
    double v = 0;
    if (!LitNombre(Octets(app.CorrigeDecimale(t)), app.SeparateurDecimal(), v)) v = 0;
    return v;
}
// A number of the work shown in a box or a label, which a save reads again:
// in as many digits as it takes to read back as itself (15 but for values a
// file may hold that 15 digits would change).
QString TexteDe(Application& app, double v) {
    return QString::fromStdString(TexteNombreExact(v, app.SeparateurDecimal()));
}

// The outlines of the viewer that belong to the former piece of work.
void CacheFormesVue(Application& app, bool toutes) {
    ModuleImage* mi = ModuleImage::de(app);
    frmVImage* v = mi ? qobject_cast<frmVImage*>(app.fenetreChargee("frmVImage")) : nullptr;
    if (!v) return;
    for (FormeVue* forme : {v->CadreObjet, v->CadreObjetW})
        if (forme) forme->hide();
    if (toutes)
        for (FormeVue* forme : {v->DisqueMesure, v->CadreFenetre})
            if (forme) forme->hide();
}

// Size-distribution settings into the table window (loaded, hidden, when
// needed): its unit, "H H² cm" and the class bounds. The window is hidden
// during a read, so its handlers only note the change.
void RestaureCsd(Application& app, const ReglagesCsdItc& r) {
    app.travail.csd.OptionHcm = r.OptionHcm;
    app.travail.csd.TypeCSD = r.TypeCSD;
    frmTabCSD* f = FenetreTabCSD(app);
    if (!f) return;
    const int u = IndexUniteCsdItc(r.Unite);
    if (u >= 0 && u < f->unité->count()) f->unité->choisir(u);
    f->chkHcm->setChecked(r.OptionHcm == 1);
    f->txtClassMinI->setText(TexteDe(app, r.ClasseMin));
    f->txtClassMaxI->setText(TexteDe(app, r.ClasseMax));
}

ReglagesCsdItc LitCsd(Application& app) {
    ReglagesCsdItc r;
    r.OptionHcm = app.travail.csd.OptionHcm;
    r.TypeCSD = app.travail.csd.TypeCSD;
    // A save shows no window: a table window not loaded (never opened, or
    // closed) is not loaded for it, and gives its design values: the unit
    // "cm", "H H² cm" checked, no class bounds.
    frmTabCSD* f = qobject_cast<frmTabCSD*>(app.fenetreChargee("frmTabCSD"));
    if (!f) {
        r.Unite = 0;
        r.OptionHcm = 1;
        r.ClasseMin = 0;
        r.ClasseMax = 0;
        return r;
    }
    if (f->unité->currentIndex() >= 0) r.Unite = f->unité->currentIndex() - 2;
    r.ClasseMin = Nombre(app, f->txtClassMinI->text());
    r.ClasseMax = Nombre(app, f->txtClassMaxI->text());
    // "H H² cm" as the box shows it (the reader ticks the box from this
    // value): before any size distribution was computed the flag still
    // holds its start value, not the box's.
    r.OptionHcm = f->chkHcm->isChecked() ? 1 : 0;
    return r;
}

// The export settings into the export window, hidden so that its option
// handlers do nothing; NbFaces follows the copy type and the stored grid.
void RestaureExport(Application& app) {
    Travail& t = app.travail;
    frmSPO& f = *app.spo;
    frmExportEllipsoid* e = FenetreExport(app);
    if (!e) return;
    e->hide();
    e->RestaureOptions(t.ellipses.options);
    if (e->Option1[2]->isChecked()) {
        t.fourier.NbFaces = (std::max(0, f.ComboCFY->currentIndex()) + 1) * (std::max(0, f.ComboCFX->currentIndex()) + 1);
    } else if (e->Option1[1]->isChecked()) {
        int n = 0;
        for (QCheckBox* c : f.chkPhase)
            if (c->isEnabled()) ++n;
        t.fourier.NbFaces = n;
    }
    e->hide();
    f.lblNbfaces->setText(QString::number(t.fourier.NbFaces));
}

void AllumeVoyant(Application& app, int seul) {
    for (int i = 0; i < 4; ++i) {
        app.travail.comptage.voyants.allume[static_cast<std::size_t>(i)] = i == seul;
        app.spo->Feu[static_cast<std::size_t>(i)]->allume(i == seul);
    }
}

ListeFichiersRecents LitRecents(frmSPO& f) {
    ListeFichiersRecents l;
    for (int k = 0; k < 11; ++k)
        l[static_cast<std::size_t>(k)] = {f.mnuF[k]->text().toStdString(), f.mnuF[k]->isVisible(), f.mnuF[k]->isChecked()};
    return l;
}
void EcritRecents(frmSPO& f, const ListeFichiersRecents& l) {
    for (int k = 0; k < 11; ++k) {
        f.mnuF[k]->setText(QString::fromStdString(l[static_cast<std::size_t>(k)].Chemin));
        f.mnuF[k]->setVisible(l[static_cast<std::size_t>(k)].Visible);
        f.mnuF[k]->setChecked(l[static_cast<std::size_t>(k)].Coche);
    }
}
void Enregistre(frmSPO& f, const QString& nom) {
    ListeFichiersRecents l = LitRecents(f);
    EnregistreRecent(l, nom.toStdString());
    EcritRecents(f, l);
}

// The picture's name the main window shows, without the blanks a work file
// pads it with.
QString NomImage(frmSPO& f) {
    QString n = f.LabelNomImage->text();
    while (n.endsWith(' ')) n.chop(1);
    return n;
}

const char* const FiltreFR = "Intercepts (*.itc);;Tout fichier (*)";
const char* const FiltreEN = "Intercepts (*.itc);;Any file (*)";

// The piece of work and the controls into a session.
bool Prepare(Application& app, SessionItc& s) {
    Travail& t = app.travail;
    frmSPO& f = *app.spo;
    if (f.ComboCFX->currentText().isEmpty()) f.ComboCFX->setEditText("1");
    if (f.ComboCFY->currentText().isEmpty()) f.ComboCFY->setEditText("1");
    if (t.comptes.SurfacePhases(0) == 0) {
        Montre(app, {"Il n'a pas de calcul d'OPF a enregistrer", "There is no SPO work to save", IconeTexte::Information});
        return false;
    }
    const std::int32_t W = t.image.Largeur, H = t.image.Hauteur;
    s.VersionN = f.Check1->isChecked() ? 1 : 0;
    s.AvecImage = W > 0 && H > 0;
    s.ImageGris = f.mnuCG->isChecked();
    s.Largeur = W;
    s.Hauteur = H;
    // The picture's name as the main window shows it, so that the work read
    // back names its picture (the hidden picture window's caption, which
    // names the picture opened, is "Image" until a picture is opened).
    const QString nomImage = NomImage(f);
    if (!nomImage.isEmpty()) s.TitreImage = Octets(nomImage);
    else if (frmImage* fi = ModuleImage::de(app) ? ModuleImage::de(app)->fenetreImage() : nullptr)
        s.TitreImage = Octets(fi->windowTitle().isEmpty() ? QString("Image") : fi->windowTitle());
    else s.TitreImage = "Image";
    s.CheminImage = Octets(f.LabelNomFichier->text());
    // The picture's width as the count takes it: a width typed and not
    // confirmed is put in force when it can be used, otherwise the box shows
    // the width in force again (ModuleImage::LargeurPourEnregistrer).
    if (ModuleImage* mi = ModuleImage::de(app)) mi->LargeurPourEnregistrer();
    // In "pxl" the width is the picture's, whatever the box holds (as the
    // reader gives it).
    s.Echelle = f.unité->currentIndex() == UnitePxl ? static_cast<double>(W) : Nombre(app, f.TextColonnes->text());
    s.Titre = Octets(f.txtTitre->text());
    for (int i = 0; i < 8; ++i) {
        s.Phases[static_cast<std::size_t>(i)].Nom = Octets(f.txtPhase[static_cast<std::size_t>(i)]->text());
        s.Phases[static_cast<std::size_t>(i)].Couleur = CouleurRGB(t.phases.CouleursPhases[static_cast<std::size_t>(i)]);
    }
    if (s.AvecImage) {
        s.Image.Largeur = W;
        s.Image.Hauteur = H;
        s.Image.Pixels = t.image.ImageTravail;
        if (t.gradient.Utilisable(W, H)) {
            s.AvecGradient = true;
            s.CurseurGradient = f.Slider1->value();
            s.Gradient = t.gradient.Gradient;
        }
        s.Carte = t.image.CarteIntercepts;
    }
    // The frame in force (as last applied, which the viewer outlines): a
    // margin typed and not applied is not part of the work, and the boxes
    // show again what is saved.
    const CadreAnalyse& cadre = t.comptage.cadre;
    if (s.AvecImage && cadre.MargeGauche + cadre.LargeurAnalyse + cadre.MargeDroite == W &&
        cadre.MargeHaut + cadre.HauteurAnalyse + cadre.MargeBas == H) {
        s.Marges = {static_cast<double>(cadre.MargeHaut), static_cast<double>(cadre.MargeBas),
                    static_cast<double>(cadre.MargeGauche), static_cast<double>(cadre.MargeDroite)};
        QLineEdit* boites[4] = {f.txtTopImg, f.txtBottomImg, f.txtLeftImg, f.txtRightImg};
        for (int i = 0; i < 4; ++i) {
            const QString m = QString::number(static_cast<int>(s.Marges[static_cast<std::size_t>(i)]));
            if (boites[i]->text() != m) boites[i]->setText(m);
        }
    } else {
        s.Marges = {Nombre(app, f.txtTopImg->text()), Nombre(app, f.txtBottomImg->text()),
                    Nombre(app, f.txtLeftImg->text()), Nombre(app, f.txtRightImg->text())};
    }
    s.AxeXY = f.chkXY->isChecked() ? 1 : 0;
    s.Xo = Nombre(app, f.txtXo->text());
    s.IndexYo = f.cmbYo->currentIndex();
    s.AvecComptes = true;
    const int P = std::clamp<int>(t.phases.DernierePhase, 0, 8) + 1;
    s.DernierePhase = static_cast<std::int16_t>(P - 1);
    for (int k = 0; k < P; ++k) s.SurfacePhases.push_back(t.comptes.SurfacePhases(k));
    const ReglagesComptes& rg = t.comptes.Reglages;
    s.ZoneCirculaire = t.comptes.ZoneCirculaire;
    s.PasAngulaire = static_cast<std::int16_t>(rg.Valides ? rg.PasAngulaire : t.comptage.PasAngulaire);
    s.Interligne = static_cast<std::int16_t>(rg.Valides ? rg.Interligne : t.comptage.Interligne);
    s.SurfaceAnalysee = t.comptes.SurfaceAnalysee;
    if (f.ComboC1->currentIndex() < 0 && f.ComboC1->count() > 0) f.ComboC1->choisir(0);
    // The kernel the counts were made with (a typed text other than "8" and
    // "10" is the six-tap kernel), as the reader shows it again.
    s.IndexNoyau = rg.Valides ? IndexNoyauDuDemiFiltre(rg.DemiFiltre)
                              : IndexNoyauDuTexte(f.ComboC1->currentText().trimmed().toStdString());
    s.PasCSD = std::max(1, t.comptage.PasCSD);
    f.txtPasCSD->setText(QString::number(static_cast<int>(s.PasCSD)));
    s.ClasseMaxTraversee = t.comptes.ClasseMaxTraversee;
    s.Comptes.redim(P, 180);
    s.Ecarts.redim(P, 180);
    s.SommeCarres.redim(P, 180);
    s.Histo.redim(P, 180, 129);
    for (int d = 0; d < 180; ++d) {
        s.LignesParAngle[static_cast<std::size_t>(d)] = t.comptes.LignesParAngle(d, 0);
        for (int k = 0; k < P; ++k) {
            s.Comptes(k, d) = t.comptes.ComptesIntercepts(k, d);
            s.Ecarts(k, d) = t.comptes.EcartIntercepts(k, d);
            s.SommeCarres(k, d) = t.comptes.SommeCarresDensites(k, d);
            for (int c = 0; c < 129; ++c) s.Histo(k, d, c) = t.comptes.HistoTraversees(k, d, c);
        }
    }
    s.Unite = f.unité->currentIndex() - 2;
    s.IndexMasque = std::max(0, f.Combo4->currentIndex());
    const TablesGris& g = t.comptage.gris;
    if (s.ImageGris) {
        s.SeuilComptage = t.comptage.filtre.SeuilComptage;
        s.GrisMoyen = Nombre(app, f.lblGrisMoyen->text());
        s.GrisECT = Nombre(app, f.lblGrisECT->text());
        s.HistoGris = g.HistoGris;
    }
    s.Curseur2 = f.Slider2->value();
    // The grid the counts were made with (a typed number of windows is not
    // the list's index).
    if (rg.Valides && GrilleValide(rg.CFX, rg.CFY)) {
        s.IndexCFX = rg.CFX - 1;
        s.IndexCFY = rg.CFY - 1;
    } else {
        s.IndexCFX = std::max(0, f.ComboCFX->currentIndex());
        s.IndexCFY = std::max(0, f.ComboCFY->currentIndex());
    }
    const GrilleCellules& gr = t.comptage.grille;
    if (s.IndexCFX > 0 || s.IndexCFY > 0) {
        const int cx = s.CFX() + 1, cy = s.CFY() + 1;
        // Cellule (c, r) is cellule c + cx r of the grid; the cellule tables
        // are the count's while they have its grid.
        const bool tablesDuComptage = gr.CFX == s.CFX() && gr.CFY == s.CFY();
        for (int k = 0; k < P; ++k)
            for (int r = 0; r < cy; ++r)
                for (int c = 0; c < cx; ++c) {
                    CelluleItc ce;
                    ce.Rang = RangCellule(k, c + cx * r);
                    for (int d = 0; d < 180; ++d) ce.Comptes[static_cast<std::size_t>(d)] = t.comptes.ComptesIntercepts(ce.Rang, d);
                    ce.Surface = t.comptes.SurfacePhases(ce.Rang);
                    s.Cellules.push_back(ce);
                }
        for (int r = 0; r < cy; ++r)
            for (int c = 0; c < cx; ++c)
                s.SurfaceCellule.push_back(tablesDuComptage && c < gr.SurfaceCellule.n0() && r < gr.SurfaceCellule.n1()
                                               ? gr.SurfaceCellule(c, r)
                                               : 0);
        // The analysed pixels of each window as the results sum them from
        // its four cellules (they are the results' only after a "Fourier").
        const auto cellule = [&](int c, int r) { return s.SurfaceCellule[static_cast<std::size_t>(c + cx * r)]; };
        for (int r = 0; r < cy - 1; ++r)
            for (int c = 0; c < cx - 1; ++c)
                s.SurfaceFenetres.push_back(static_cast<double>(cellule(c, r)) + cellule(c + 1, r) + cellule(c, r + 1) +
                                            cellule(c + 1, r + 1));
    }
    s.GrisExclu = g.GrisExclu;
    s.Ech = Nombre(app, f.TextEch->text());
    s.EchGr = Nombre(app, f.TextEchGr->text());
    // A grey-level count is saved with the upper grey level and the detector
    // options it was made with, which the reader gives back to the count.
    const bool comptageGris = rg.Valides && rg.ComptageGris;
    s.GrisMaxInverse = 255 - (comptageGris ? rg.GrisMaxPhase : t.comptage.parametres.GrisMaxPhase);
    LiensFichierTravail& liens = LiensTravail(app);
    if (liens.litCsd) s.Csd = liens.litCsd();
    s.Detecteurs = comptageGris ? (rg.CptBrut ? 1 : 0) + (rg.CptPlus ? 10 : 0)
                                : (f.mnuCptBrut->isChecked() ? 1 : 0) + (f.mnuCptPlus->isChecked() ? 10 : 0);
    if (liens.litExport) s.Export = liens.litExport();
    // The order the roses of these counts use, at most the number of their
    // directions: "Fourier" on the work read back keeps it. The work saved
    // takes it as "Fourier" would.
    const double ordre = OrdreFourierBorne(t.fourier.OrdreFourier, 180.0 / s.PasAngulaire);
    s.OrdreFourier = Arrondi(ordre);
    if (ordre != t.fourier.OrdreFourier) {
        t.fourier.OrdreFourier = ordre;
        if (frmFourier* ff = FenetreFourier(app)) ff->txtKT->setText(TexteDe(app, ordre));
    }
    return true;
}

// A whole session installed into the piece of work and the controls.
void Installe(Application& app, SessionItc& s) {
    Travail& t = app.travail;
    frmSPO& f = *app.spo;
    ModuleComptage* mc = ModuleComptage::de(app);
    ModuleImage* mi = ModuleImage::de(app);
    t.gradient.GradientCalcule = 0;
    t.image.NbObjets = 0;
    if (s.VersionN >= 0) f.Check1->setChecked(s.VersionN == 1);
    f.Label33->setText(QString::number(s.Niveau));
    if (s.AvecImage) {
        f.mnuCG->setChecked(s.ImageGris);
        // The title and the path come back padded with blanks to their
        // stored length (so that a second save writes the same bytes).
        const QString titre = Texte(TexteFixeItc(TexteLuItc(s.TitreImage, true), 32));
        bool coupe = false;
        const std::string chemin = TexteLuItc(s.CheminImage, true, &coupe);
        if (mi && mi->fenetreImage()) mi->fenetreImage()->setWindowTitle(titre);
        f.LabelNomImage->setText(titre);
        f.LabelNomFichier->setText(Texte(TexteFixeItc(chemin, 256)));
        if (coupe && chemin.size() >= 3) t.image.ExtensionImage = chemin.substr(chemin.size() - 3);
        f.LabelColonnes->setText(QString::number(s.Largeur));
        f.LabelLignes->setText(QString::number(s.Hauteur));
        const double e = s.Echelle > 0 ? s.Echelle : 0;
        f.TextColonnes->setText(e > 0 ? TexteDe(app, e) : QString());
        const double lp = e / s.Largeur;
        t.outils.LongueurPixel = lp;
        t.outils.SurfacePixel = lp * lp;
        f.lblEchelle->setText(QString::fromStdString(FormatNombre(lp, "0.000000", app.SeparateurDecimal())));
        f.lblEchelleA->setText(lp > 0 ? QString::fromStdString(FormatNombre(1 / lp, "0.00", app.SeparateurDecimal())) : QString());
        f.txtTitre->setText(Texte(TexteLuItc(s.Titre, false)));
        int derniere = t.phases.DernierePhaseComptee;
        for (int i = 0; i < 8; ++i) {
            const auto& ph = s.Phases[static_cast<std::size_t>(i)];
            LignePhase& l = t.phases.Lignes[static_cast<std::size_t>(i)];
            l.Nom = TexteLuItc(ph.Nom, false);
            l.CouleurBouton = ph.Couleur;
            t.phases.Table(i, 0) = i;
            if (ph.Couleur == BlancItc) {
                l.Active = false;
                t.phases.CouleursPhases[static_cast<std::size_t>(i)] = {255, 255, 255};
            } else {
                const PixelBGR c = DecomposeCouleur(ph.Couleur);
                l.Active = true;
                l.Coche = 1;
                t.phases.CouleursPhases[static_cast<std::size_t>(i)] = c;
                l.InfoBulle = std::to_string(c.Rouge) + " " + std::to_string(c.Vert) + " " + std::to_string(c.Bleu);
                derniere = i;
            }
        }
        t.phases.DernierePhaseComptee = static_cast<std::int16_t>(derniere);
        t.phases.DernierePhase = static_cast<std::int16_t>(derniere);
        MessageBilingue raison;
        ImageChargee c = std::move(s.Image);
        c.AvecPhases = !s.ImageGris;
        if (!c.AvecPhases) c.Phases.release();
        InstalleImage(t.image, std::move(c), &raison);
        if (s.AvecCarte) t.image.CarteIntercepts = std::move(s.Carte);
        if (s.AvecGradient) {
            t.gradient.Gradient = std::move(s.Gradient);
            t.gradient.GradientCalcule = -1;
            f.Slider1->setValue(s.CurseurGradient);
            for (QPushButton* b : {f.Command2, f.Command10, f.Command13, f.Command14, f.Command15}) b->setEnabled(true);
        }
        for (QPushButton* b : {f.Command5, f.Command6, f.Command11, f.Command12}) b->setEnabled(true);
        f.txtTopImg->setText(TexteDe(app, s.Marges[0]));
        f.txtBottomImg->setText(TexteDe(app, s.Marges[1]));
        f.txtLeftImg->setText(TexteDe(app, s.Marges[2]));
        f.txtRightImg->setText(TexteDe(app, s.Marges[3]));
        f.chkXY->setChecked(s.AxeXY == 1);
        f.txtXo->setText(TexteDe(app, s.Xo));
        if (f.cmbYo->count() > 1) f.cmbYo->choisir(s.IndexYo >= 1 ? 1 : 0);
        if (mc) mc->AffichePhases();
    } else if (s.AvecCarte) {
        t.image.CarteIntercepts = std::move(s.Carte);
    }
    // Counts.
    TablesComptage& tc = t.comptes;
    for (int r = 0; r < NbRangsComptage; ++r) tc.SurfacePhases(r) = 0;
    tc.ComptesIntercepts.clear();
    tc.LignesParAngle.clear();
    tc.EcartIntercepts.clear();
    tc.SommeCarresDensites.clear();
    tc.HistoTraversees.clear();
    const int P = s.DernierePhase + 1;
    t.phases.DernierePhase = s.DernierePhase;
    for (int k = 0; k < P; ++k) tc.SurfacePhases(k) = s.SurfacePhases[static_cast<std::size_t>(k)];
    if (s.AvecZone) {
        tc.ZoneCirculaire = s.ZoneCirculaire;
        f.chkDisque->setChecked(s.ZoneCirculaire == 1);
    }
    t.comptage.PasAngulaire = s.PasAngulaire;
    f.Combo3->setEditText(QString::number(s.PasAngulaire));
    const int idxPas = f.Combo3->findText(QString::number(s.PasAngulaire));
    if (idxPas >= 0) f.Combo3->setCurrentIndex(idxPas);
    t.comptage.Interligne = std::min<int>(s.Interligne, InterligneMax);
    if (f.ComboC3->count() >= t.comptage.Interligne) f.ComboC3->setCurrentIndex(t.comptage.Interligne - 1);
    tc.SurfaceAnalysee = s.SurfaceAnalysee;
    for (int m = 0; m < 8; ++m) {
        if (m < P) {
            // The same share, rounded once, as the count shows.
            t.phases.Lignes[static_cast<std::size_t>(m)].LabelMode =
                TexteLabelMode(s.SurfacePhases[static_cast<std::size_t>(m)], s.SurfaceAnalysee);
        } else {
            t.phases.Lignes[static_cast<std::size_t>(m)].LabelMode.clear();
        }
        f.LabelMode[static_cast<std::size_t>(m)]->setText(
            QString::fromStdString(t.phases.Lignes[static_cast<std::size_t>(m)].LabelMode));
    }
    {
        // In 64 bits: the file's areas may be any 32-bit value.
        std::int64_t somme = tc.SurfacePhases(8);
        for (int m = 0; m < std::min(P, 8); ++m) somme += tc.SurfacePhases(m);
        tc.SurfacePhases(8) = Sature32(somme);
    }
    const int noyau = Arrondi(std::max(0.0, s.IndexNoyau));
    if (noyau < f.ComboC1->count()) f.ComboC1->choisir(noyau);
    if (s.Niveau >= 49) {
        t.comptage.PasCSD = std::max(1, Arrondi(std::max(0.0, s.PasCSD)));
        f.txtPasCSD->setText(QString::number(t.comptage.PasCSD));
        if (frmTabCSD* tab = FenetreTabCSD(app)) tab->lblPas->setText(QString::number(t.comptage.PasCSD));
    }
    // An older file has no chord classes: none, whatever the work before held.
    tc.ClasseMaxTraversee = s.Niveau >= 49 ? s.ClasseMaxTraversee : 0;
    tc.ComptesMax = 0;
    for (int d = 0; d <= 179; d += s.PasAngulaire) {
        tc.LignesParAngle(d, 0) = s.LignesParAngle[static_cast<std::size_t>(d)];
        for (int k = 0; k < P; ++k) {
            tc.ComptesIntercepts(k, d) = s.Comptes(k, d);
            tc.EcartIntercepts(k, d) = s.Ecarts(k, d);
            tc.SommeCarresDensites(k, d) = s.SommeCarres(k, d);
            if (s.Niveau >= 49)
                for (int c = 0; c < 129; ++c) tc.HistoTraversees(k, d, c) = s.Histo(k, d, c);
            tc.ComptesMax = std::max(tc.ComptesMax, s.Comptes(k, d));
        }
    }
    // Unit, mask, mode, kernel threshold.
    const int unite = IndexUniteItc(s.Niveau, s.Unite);
    // As a user's choice: the unit labels follow, and in "pxl" a pixel is 1 pxl
    // whatever width the file holds.
    if (unite >= 0 && unite < f.unité->count()) f.unité->choisir(unite);
    // The mode first: its switch to phase counting drops the mask choice,
    // which the file then gives back.
    const bool gris = s.SeuilComptage > 0;
    ChoisitModeGris(app, gris);
    if (s.IndexMasque < f.Combo4->count()) f.Combo4->choisir(s.IndexMasque);
    if (gris) {
        t.comptage.filtre.SeuilComptage = s.SeuilComptage;
        // The threshold shown as the file holds it. Its change handler would
        // classify the picture when the grey statistics are missing (a
        // picture opened before), in the frame of the work open before: a
        // read classifies nothing and keeps the file's areas.
        {
            const QSignalBlocker b(f.HScroll3);
            f.HScroll3->setValue(Arrondi(s.SeuilComptage));
        }
        const int seuil = f.HScroll3->value();
        f.lblSeuilCpt->setText(QString::number(seuil));
        t.comptage.parametres.TexteSeuilGris = std::to_string(seuil);
        f.lblGrisMoyen->setText(TexteDe(app, s.GrisMoyen));
        f.lblGrisECT->setText(TexteDe(app, s.GrisECT));
        t.comptage.gris.HistoGris = s.HistoGris;
        CumuleHistoGris(s.HistoGris, t.comptage.gris.HistoGrisCumule);
    }
    f.Slider2->setValue(s.Curseur2);
    // Cellule grid.
    for (int r = 9; r < NbRangsComptage; ++r) {
        tc.SurfacePhases(r) = 0;
        for (int d = 0; d < 180; ++d) tc.ComptesIntercepts(r, d) = 0;
    }
    if (f.ComboCFX->count() > s.IndexCFX) f.ComboCFX->choisir(s.IndexCFX);
    if (f.ComboCFY->count() > s.IndexCFY) f.ComboCFY->choisir(s.IndexCFY);
    PrepareGrille(t.comptage.grille, t.image.Largeur, t.image.Hauteur, s.CFX(), s.CFY());
    t.comptage.grille.NbFenetres = static_cast<std::int16_t>(s.CFX() * s.CFY());
    t.comptage.grille.NbFenetresUtiles = t.comptage.grille.NbFenetres;
    for (const CelluleItc& c : s.Cellules) {
        for (int d = 0; d < 180; ++d) tc.ComptesIntercepts(c.Rang, d) = c.Comptes[static_cast<std::size_t>(d)];
        tc.SurfacePhases(c.Rang) = c.Surface;
    }
    t.comptage.gris.GrisExclu = s.GrisExclu;
    // The box shows field 34; the level of field 39 (level 48 on) does not change it again.
    f.txtGrisExclu->setText(s.GrisExcluTexte >= 0 ? QString::number(s.GrisExcluTexte) : QString());
    if (s.Niveau >= 48) {
        f.TextEch->setText(s.Ech > 0 ? TexteDe(app, s.Ech) : QString("1"));
        f.TextEchGr->setText(s.EchGr > 0 ? TexteDe(app, s.EchGr) : TexteDe(app, 0.1));
        t.comptage.parametres.GrisMaxPhase = Arrondi(255 - s.GrisMaxInverse);
        // Without its change handler either (it would classify the picture
        // as the threshold's would): the upper grey level as the scroll bar
        // holds it, whatever it stood at before.
        {
            const QSignalBlocker b(f.HScroll4);
            f.HScroll4->setValue(t.comptage.parametres.GrisMaxPhase);
        }
        if (tc.SurfaceAnalysee != 0) t.comptage.parametres.GrisMaxPhase = f.HScroll4->value();
        f.lblHistoGmaxPhase->setText(QString::number(t.comptage.parametres.GrisMaxPhase));
        if (tc.SurfaceAnalysee != 0) MetAJourMode(app);
        f.mnuCptBrut->setChecked(s.Detecteurs == 1 || s.Detecteurs == 11);
        f.mnuCptPlus->setChecked(s.Detecteurs >= 10);
        // The stored count's record takes them below, as its other settings.
        t.comptage.parametres.CptBrut = f.mnuCptBrut->isChecked();
        t.comptage.parametres.CptPlus = f.mnuCptPlus->isChecked();
        LiensFichierTravail& liens = LiensTravail(app);
        if (liens.ecritCsd) liens.ecritCsd(s.Csd);
        ExportItc e = s.Export;
        e.Legende = TexteLuItc(e.Legende, false);
        if (liens.ecritExport) liens.ecritExport(e);
    }
    RestaureExport(app);
    // Cellule and window areas, Fourier order.
    GrilleCellules& g = t.comptage.grille;
    if (s.Niveau >= 52 && !s.SurfaceCellule.empty()) {
        for (int r = 0; r <= s.CFY(); ++r)
            for (int c = 0; c <= s.CFX(); ++c) g.SurfaceCellule(c, r) = s.SurfaceCellule[static_cast<std::size_t>(r * (s.CFX() + 1) + c)];
        t.fourier.SurfaceFenetres.assign(s.SurfaceFenetres.begin(), s.SurfaceFenetres.end());
    } else if (s.Niveau < 52) {
        const std::int32_t W = t.image.Largeur, H = t.image.Hauteur;
        for (int r = 0; r <= s.CFY(); ++r)
            for (int c = 0; c <= s.CFX(); ++c)
                g.SurfaceCellule(c, r) = Arrondi((static_cast<double>(H) / (s.CFY() + 1)) * (static_cast<double>(W) / (s.CFX() + 1)));
        t.fourier.SurfaceFenetres.assign(static_cast<std::size_t>(s.CFX() * s.CFY()),
                                         (2.0 * W / (s.CFX() + 1)) * (2.0 * H / (s.CFY() + 1)));
    }
    if (t.fourier.SurfaceFenetres.size() < static_cast<std::size_t>(NbSousPopulations))
        t.fourier.SurfaceFenetres.resize(static_cast<std::size_t>(NbSousPopulations), 0.0);
    // The order read (6 from a version that keeps none) is the one the
    // Fourier window shows, whatever its box held before.
    t.fourier.OrdreFourier = s.OrdreFourier;
    if (frmFourier* ff = FenetreFourier(app)) ff->txtKT->setText(QString::number(s.OrdreFourier));
    tc.Reglages = ReglagesDuComptage(t, s.PasAngulaire, t.comptage.PasCSD, t.outils.LongueurPixel);
    tc.Reglages.DernierePhase = s.DernierePhase;
    RemplitDirectionsCSD(app);
    // Result buttons and lamps.
    t.comptage.boutons = {true, true, true, true, true};
    for (QPushButton* b : {f.CmdC2, f.CmdC3, f.CmdInertie, f.CmdC5, f.CmdCSD}) b->setEnabled(true);
    AllumeVoyant(app, 3);
    DessineHistoGris(app);
    if (mc) {
        mc->MetAJourPhases();
        mc->AppliqueCadre();
    }
    // What the stored count depends on, rebuilt as the count builds it; the
    // tables keep the file's number of phase slots.
    tc.Reglages = ReglagesDuComptage(t, s.PasAngulaire, t.comptage.PasCSD, t.outils.LongueurPixel);
    tc.Reglages.DernierePhase = s.DernierePhase;
    if (s.AvecImage && mi && mi->vue()) {
        frmVImage* v = mi->vue();
        v->OuvreVue(f.LabelNomImage->text(), mi->fenetreImage());
        v->AjusteVue();
    }
    if (mi) mi->AfficheVue();
    if (t.gradient.GradientCalcule) {
        std::int16_t genre = 180, variante = 12;
        ChargePaletteFenetre(t.palettes, genre, variante, qobject_cast<frmLUT*>(app.fenetreChargee("frmLUT")),
                             dialogues());
    }
}

void FinOuverture(Application& app, bool exemple) {
    frmSPO& f = *app.spo;
    QString court, complet;
    RaccourciChemin(f.lblFichierSPO->text(), court, complet);
    f.lblFichierSPOc->setText(court);
    f.lblFichierSPOc->setToolTip(complet);
    f.MontreNiveau();
    // The image path is kept padded with blanks; they are not shown.
    QString image = f.LabelNomFichier->text();
    while (image.endsWith(' ')) image.chop(1);
    RaccourciChemin(image, court, complet);
    f.lblFichierImage->setText(court);
    f.lblFichierImage->setToolTip(complet);
    if (QWidget* w = app.fenetreChargee("frmTabCSD")) w->hide();
    if (QWidget* w = app.fenetreChargee("frmCSD")) w->hide();
    CacheFormesVue(app, true);
    if (!exemple)
        if (ModuleImage* mi = ModuleImage::de(app))
            if (mi->vue()) mi->vue()->setWindowTitle(f.LabelNomFichier->text());
    f.show();
    f.SSTab1->setCurrentIndex(1);
    dialogues().message(app.texte("Prêt : cliquer sur Fourier ou Tenseur pour afficher les résultats",
                                  "Ready : Click on Fourier or Tensor to display results"));
    app.decompte->hide();
}

// "OK" to a warning of what the save will not keep.
bool EnregistrerQuandMeme(const QString& avertissement) {
    return dialogues().message(avertissement, IconeMessage::Avertissement, BoutonsMessage::OKAnnuler) ==
           ReponseMessage::OK;
}

// Before a save: what the file would not give back as the work shows it is
// said, and the user may stop. A phase in white (the file's mark of an
// undefined row) is offered a near-white colour, in the picture and in its
// row, so that it is kept; texts the file would cut or drop are named.
// False when the user cancels.
bool AccepteLesPertes(Application& app) {
    Travail& t = app.travail;
    frmSPO& f = *app.spo;
    const PixelBGR blanc{255, 255, 255};
    // The white phases kept in a near-white, recoloured once every question
    // is answered, so that a later "Annuler" leaves the work as it was.
    std::vector<int> blanches;
    std::optional<PixelBGR> presqueBlanche;
    // A grey-level work keeps its picture as grey levels, not the phase
    // colours: a picture in colour comes back grey.
    if (f.mnuCG->isChecked() && ImageEnCouleurItc(t.image)) {
        const QString q = app.texte(
            "En comptage en niveaux de gris, le fichier ITC garde l'image en niveaux de gris : ses couleurs ne "
            "seront pas relues.\n\nEnregistrer quand même ?",
            "With grey-level counting the ITC file keeps the picture as grey levels: its colours will not read "
            "back.\n\nSave anyway?");
        if (!EnregistrerQuandMeme(q)) return false;
    }
    if (!f.mnuCG->isChecked()) {
        std::vector<PixelBGR> prises;
        for (int i = 0; i < NbLignesPhases; ++i) {
            const LignePhase& l = t.phases.Lignes[static_cast<std::size_t>(i)];
            if (!l.Active) continue;
            const PixelBGR c = t.phases.CouleursPhases[static_cast<std::size_t>(i)];
            if (c == blanc) blanches.push_back(i);
            else prises.push_back(c);
        }
        if (!blanches.empty()) {
            std::string lettres;
            for (int i : blanches) {
                if (!lettres.empty()) lettres += ", ";
                lettres += static_cast<char>('A' + i);
            }
            const bool une = blanches.size() == 1;
            const std::string fr = (une ? "La phase " + lettres + " est blanche" : "Les phases " + lettres + " sont blanches") +
                                   " : le fichier ITC réserve le blanc aux phases non définies, " +
                                   (une ? "elle serait perdue" : "elles seraient perdues") + " à l'enregistrement.";
            const std::string en = (une ? "Phase " + lettres + " is white" : "Phases " + lettres + " are white") +
                                   ": an ITC file keeps white for undefined phases, so " +
                                   (une ? "it" : "they") + " would be lost on saving.";
            PixelBGR presque;
            if (CouleurPresqueBlancheItc(t.image, prises, presque)) {
                const std::string rvb = std::to_string(presque.Rouge) + ", " + std::to_string(presque.Vert) + ", " +
                                        std::to_string(presque.Bleu);
                const QString q = app.texte(
                    QString::fromStdString(fr + "\n\nOui : les pixels blancs de l'image et la phase deviennent presque "
                                                "blancs (" + rvb + "), puis le travail est enregistré.\nNon : enregistrer "
                                                "sans la phase " + lettres + ".\nAnnuler : ne rien enregistrer."),
                    QString::fromStdString(en + "\n\nYes: the white pixels of the picture and the phase become "
                                                "near-white (" + rvb + "), then the work is saved.\nNo: save without "
                                                "phase " + lettres + ".\nCancel: save nothing."));
                const ReponseMessage r = dialogues().message(q, IconeMessage::Avertissement, BoutonsMessage::OuiNonAnnuler);
                if (r == ReponseMessage::Annuler) return false;
                if (r == ReponseMessage::Oui) presqueBlanche = presque;
            } else {
                const QString q = app.texte(QString::fromStdString(fr + "\n\nEnregistrer sans cette phase ?"),
                                            QString::fromStdString(en + "\n\nSave without it?"));
                if (!EnregistrerQuandMeme(q)) return false;
            }
        }
    }
    // A picture kept in colour loses its last column, which reads back as a
    // copy of the one before (one pixel wide: its only one, read back black;
    // the counts saved do not change).
    if (!f.mnuCG->isChecked() && DerniereColonnePerdueItc(t.image)) {
        const QString q =
            t.image.Largeur == 1
                ? app.texte("Le fichier ITC ne garde pas l'unique colonne de l'image : relue, elle sera noire (les "
                            "comptes enregistrés ne changent pas).\n\nEnregistrer quand même ?",
                            "An ITC file does not keep the only column of the picture: read back, it is black (the "
                            "counts saved do not change).\n\nSave anyway?")
                : app.texte("Le fichier ITC ne garde pas la dernière colonne de l'image : relue, elle reprendra les "
                            "couleurs de l'avant-dernière (les comptes enregistrés ne changent pas).\n\nEnregistrer "
                            "quand même ?",
                            "An ITC file does not keep the last column of the picture: read back, it takes the colours "
                            "of the column before it (the counts saved do not change).\n\nSave anyway?");
        if (!EnregistrerQuandMeme(q)) return false;
    }
    // Names, title and picture path the file would cut, drop or change (its
    // texts are 8-bit: a letter beyond them would come back as "?").
    const auto relu = [](const QString& t, std::size_t n) {
        const std::string o = Octets(t);
        return Texte(o) == t && TexteReluItc(o, n);
    };
    QStringList textes;
    for (int i = 0; i < NbLignesPhases; ++i) {
        const QString nom = f.txtPhase[static_cast<std::size_t>(i)]->text();
        if (!relu(nom, 32))
            textes << app.texte("phase %1 : « %2 »", "phase %1: \"%2\"").arg(QChar('A' + i)).arg(nom);
    }
    if (!relu(f.txtTitre->text(), 128))
        textes << app.texte("titre : « %1 »", "title: \"%1\"").arg(f.txtTitre->text());
    {
        // Read back whole unless longer than its field or cut at three blanks.
        const QString nom = NomImage(f);
        const std::string o = Octets(nom);
        if (Texte(o) != nom || o.size() > 32 || nom.contains("   "))
            textes << app.texte("nom de l'image : « %1 »", "name of the picture: \"%1\"").arg(nom);
    }
    {
        const QString chemin = f.LabelNomFichier->text();
        const std::string o = Octets(chemin);
        if (Texte(o) != chemin || o.size() > 256)
            textes << app.texte("chemin de l'image : « %1 »", "path of the picture: \"%1\"").arg(chemin);
    }
    if (!textes.isEmpty()) {
        const QString q = app.texte("Ces textes ne seront pas relus tels quels du fichier ITC (un nom de phase y tient "
                                    "en 29 caractères, le titre en 125, le nom de l'image en 32, son chemin en 256, sans suite de trois "
                                    "blancs ni caractère autre que ceux des langues d'Europe occidentale) :\n",
                                    "These texts will not read back as they are from the ITC file (a phase name "
                                    "holds 29 characters there, the title 125, the picture's name 32, its path 256, with no run of "
                                    "three blanks and no character beyond those of Western European languages):\n") +
                          textes.join("\n") + app.texte("\n\nEnregistrer quand même ?", "\n\nSave anyway?");
        if (!EnregistrerQuandMeme(q)) return false;
    }
    if (presqueBlanche) {
        const PixelBGR presque = *presqueBlanche;
        RemplaceBlancItc(t.image, presque);
        for (int i : blanches) {
            const std::size_t u = static_cast<std::size_t>(i);
            LignePhase& l = t.phases.Lignes[u];
            t.phases.CouleursPhases[u] = presque;
            t.phases.CouleursAffichage[u] = CouleurContraste(presque);
            l.CouleurBouton = CouleurRGB(presque);
            l.InfoBulle = std::to_string(presque.Rouge) + " " + std::to_string(presque.Vert) + " " +
                          std::to_string(presque.Bleu);
            for (int k = 0; k < 9; ++k)
                if (t.phases.Table(k, 0) == i) t.phases.Table(k, 1) = CouleurRGB(presque);
        }
        if (ModuleComptage* mc = ModuleComptage::de(app)) mc->AffichePhases();
        if (ModuleImage* mi = ModuleImage::de(app)) mi->AfficheVue();
    }
    return true;
}

}  // namespace

LiensFichierTravail& LiensTravail(Application& app) {
    static std::map<Application*, LiensFichierTravail> liens;
    return liens[&app];
}

bool SauveSessionItc(Application& app, const QString& chemin) {
    SessionItc s;
    if (!Prepare(app, s)) return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    MessageBilingue erreur;
    const bool ok = SauveFichierItc(chemin.toStdString(), s, app.progression(PlacementDecompte::Centre), &erreur);
    QApplication::restoreOverrideCursor();
    if (!ok) Montre(app, erreur);
    return ok;
}

bool ChargeSessionItc(Application& app, const QString& chemin) {
    // The whole file is read and checked first: a file that cannot be read
    // changes nothing of the current work (picture, counts, lamps, buttons,
    // windows); only the message says why.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    SessionItc s;
    const auto r = LitFichierItc(chemin.toStdString(), s, app.progression(PlacementDecompte::Centre),
                                 app.travail.image.Largeur, app.travail.image.Hauteur);
    QApplication::restoreOverrideCursor();
    if (!r.ok) {
        // One clear message; the file's first bytes mean nothing to the user.
        Montre(app, r.message);
        return false;
    }
    // The result windows are put away while a file is read.
    app.CacheFenetresResultats(true);
    AllumeVoyant(app, 0);
    // The frame is applied several times while the work is installed: a
    // picture too small for its kernel is said once, for the frame in force.
    ModuleComptage* mc = ModuleComptage::de(app);
    if (mc) mc->RetientMessageCadre();
    Installe(app, s);
    if (mc) mc->DitMessageCadreRetenu();
    // Read in pixels: the stored width was none a user could type.
    if (s.UniteDpi) Montre(app, MessageUniteDpiItc());
    else if (s.EchelleEnPixels) Montre(app, MessageEchelleEnPixelsItc(s.EchelleFichier, s.Largeur, app.SeparateurDecimal()));
    if (s.CadreEntier) Montre(app, MessageCadreEntierItc());
    if (s.NonNombres) Montre(app, MessageNonNombresItc(s.NonNombres, app.SeparateurDecimal()));
    return true;
}

void EnregistreFichierItc(Application& app) {
    Travail& t = app.travail;
    frmSPO& f = *app.spo;
    if (t.image.Largeur == 0 || t.image.Hauteur == 0) return;
    QString nom = f.lblFichierSPO->text();
    if (nom.size() < 2) {
        const QString image = f.LabelNomFichier->text().trimmed();
        nom = image.size() >= 4 ? image.left(image.size() - 4) + ".itc" : QString("travail.itc");
    }
    QString choisi = dialogues().enregistrerFichier(app.texte("Enregistrement du fichier ITC", "Save ITC"),
                                                    app.texte(FiltreFR, FiltreEN), nom);
    if (choisi.isEmpty()) return;
    if (QFileInfo(choisi).suffix().isEmpty()) choisi += ".itc";
    // What the file would not give back is said before anything is written
    // (and, a file name chosen, before the work is changed).
    if (t.comptes.SurfacePhases(0) != 0 && !AccepteLesPertes(app)) return;
    if (!SauveSessionItc(app, choisi)) return;
    f.lblFichierSPO->setText(choisi);
    Enregistre(f, choisi);
}

void OuvreFichierItc(Application& app, int source) {
    frmSPO& f = *app.spo;
    std::array<bool, 11> coches{};
    for (std::size_t k = 0; k < coches.size(); ++k) coches[k] = f.mnuF[k]->isChecked();
    for (QAction* a : f.mnuF) a->setChecked(false);
    QString chemin;
    if (source == 0) {
        f.mnuF[0]->setChecked(true);
        chemin = dialogues().ouvrirFichier(app.texte("Ouverture ITC", "Open ITC"), app.texte(FiltreFR, FiltreEN));
        if (chemin.isEmpty()) return;
    } else if (source >= 1 && source <= 11) {
        QAction* a = f.mnuF[static_cast<std::size_t>(source - 1)];
        a->setChecked(true);
        chemin = a->text();
        if (!QFileInfo(chemin).isFile()) {
            dialogues().message("?" + chemin, IconeMessage::Erreur);
            a->setText("?");
            return;
        }
    } else {
        chemin = app.ligneCommande();
    }
    // A refused file leaves the work as it was, the recent list's check
    // marks and the viewer's outlines included; a read one replaces it.
    if (!ChargeSessionItc(app, chemin)) {
        for (std::size_t k = 0; k < coches.size(); ++k) f.mnuF[k]->setChecked(coches[k]);
        return;
    }
    CacheFormesVue(app, false);
    f.chkGradImage->setChecked(false);
    f.lblFichierSPO->setText(chemin);
    if (source == 0 || source == -1) Enregistre(f, chemin);
    AllumeVoyant(app, 3);
    FinOuverture(app, false);
}

QString CheminFichierExemple(Application& app, int n) {
    const QString dossier = QFileInfo(app.cheminExecutable().isEmpty() ? QCoreApplication::applicationFilePath()
                                                                         : app.cheminExecutable()).absolutePath();
    return QString::fromStdString(CheminExemple(dossier.toStdString(), n));
}

void ActiveExemples(Application& app) {
    for (int k = 0; k < 11; ++k)
        app.spo->mnuEx[static_cast<std::size_t>(k)]->setEnabled(QFileInfo(CheminFichierExemple(app, k)).isFile());
}

void ChargeExemple(Application& app, int n) {
    if (n < 0) return;
    frmSPO& f = *app.spo;
    const QString chemin = CheminFichierExemple(app, n);
    if (!ChargeSessionItc(app, chemin)) return;
    f.chkGradImage->setChecked(false);
    f.lblFichierSPO->setText(chemin);
    for (QAction* a : f.mnuF) a->setChecked(false);
    FinOuverture(app, true);
}

void InstalleFichierTravail(Application& app) {
    frmSPO& f = *app.spo;
    Application* a = &app;
    app.OuvreFichierItc = [a](int source) { OuvreFichierItc(*a, source); };
    app.OuvreFichierRecent = [a](int k) {
        OuvreFichierItc(*a, k + 1);
        if (ModuleImage* mi = ModuleImage::de(*a)) mi->AfficheVue();
    };
    // Size-distribution and export settings from their owners' state, unless
    // their windows provide richer hooks.
    LiensFichierTravail& liens = LiensTravail(app);
    if (!liens.litCsd)
        liens.litCsd = [a] { return LitCsd(*a); };
    if (!liens.ecritCsd)
        liens.ecritCsd = [a](const ReglagesCsdItc& r) { RestaureCsd(*a, r); };
    if (!liens.litExport)
        liens.litExport = [a] {
            const OptionsExport& o = a->travail.ellipses.options;
            return ExportItc{o.ExportAzimut, o.ExportPendage, o.ExportGroupe, o.ExportFormat, o.ExportTypeCopie,
                             o.ExportTypeMoyenne, o.ExportPoids, o.ExportLegende};
        };
    if (!liens.ecritExport)
        liens.ecritExport = [a](const ExportItc& e) {
            a->travail.ellipses.options = {e.Azimut, e.Pendage, e.Groupe, e.Format, e.TypeCopie, e.TypeMoyenne,
                                           e.Poids, e.Legende};
        };
    f.mnuOuvrirSPO->setShortcut(QKeySequence("Ctrl+O"));
    f.mnuEnregistrerSPO->setShortcut(QKeySequence("Ctrl+S"));
    QObject::connect(f.mnuOuvrirSPO, &QAction::triggered, &app, [a] { OuvreFichierItc(*a, 0); });
    QObject::connect(f.Command3, &QPushButton::clicked, &app, [a] { OuvreFichierItc(*a, 0); });
    QObject::connect(f.mnuEnregistrerSPO, &QAction::triggered, &app, [a] { EnregistreFichierItc(*a); });
    QObject::connect(f.Command8, &QPushButton::clicked, &app, [a] { EnregistreFichierItc(*a); });
    for (int k = 0; k < 11; ++k)
        QObject::connect(f.mnuEx[static_cast<std::size_t>(k)], &QAction::triggered, &app, [a, k] { ChargeExemple(*a, k); });
    // An example whose file is not beside the program cannot be chosen.
    ActiveExemples(app);
    QObject::connect(f.mnuExemples, &QMenu::aboutToShow, &app, [a] { ActiveExemples(*a); });
}
