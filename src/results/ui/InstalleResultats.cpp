#include "results/ui/InstalleResultats.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <memory>
#include <span>

#include "platform/Plateforme.h"
#include "results/LiaisonResultats.h"
#include "results/Rose.h"
#include "results/ui/frmFourier.h"
#include "results/ui/frmInterceptsOPF.h"
#include "shell/Arrondi.h"
#include "shell/ui/Application.h"

namespace {

std::string Texte(const QString& s) { return s.toStdString(); }

// Line width of the figures: the number of cmbLigne, at least 1.
int EpaisseurLigne(const frmSPO& spo) {
    bool ok = false;
    int v = spo.cmbLigne->currentText().toInt(&ok);
    return ok && v >= 1 ? v : 1;
}

// The scale the figures are written in: the picture's, else the count's, else 1.
double LongueurPixel(const Travail& t) {
    if (t.outils.LongueurPixel > 0) return t.outils.LongueurPixel;
    if (t.comptes.Reglages.LongueurPixel > 0) return t.comptes.Reglages.LongueurPixel;
    return 1.0;
}

}  // namespace

frmFourier* FenetreFourier(Application& app) { return qobject_cast<frmFourier*>(app.fenetre("frmFourier")); }

frmInterceptsOPF* FenetreRose(Application& app) {
    return qobject_cast<frmInterceptsOPF*>(app.fenetre("frmInterceptsOPF"));
}

EntreeFourier LitEntreeFourier(Application& app) {
    Travail& t = app.travail;
    const frmSPO& spo = *app.spo;
    const ReglagesComptes& g = t.comptes.Reglages;
    EntreeFourier e;
    e.Anglais = app.anglais();
    e.SeparateurDecimal = app.SeparateurDecimal();
    e.SeparateurEtranger = app.SeparateurEtranger();
    if (!g.Valides) {
        e.PasAngulaire = 0;  // nothing kept: the engine does nothing
        return e;
    }

    // Parameters and grid of the last count.
    e.PasAngulaire = g.PasAngulaire;
    e.Interligne = g.Interligne;
    e.CFX = g.CFX;
    e.CFY = g.CFY;
    e.NbFenetres = g.NbFenetres;
    e.NbFenetresUtiles = g.NbFenetres;
    // The cellule tables of the classification are those of this count only
    // while they still have its grid (a later classification may redo them).
    const GrilleCellules& grille = t.comptage.grille;
    if (g.NbFenetres > 1 && grille.CFX == g.CFX && grille.CFY == g.CFY && grille.SurfaceCellule.n0() == g.CFX + 1 &&
        grille.SurfaceCellule.n1() == g.CFY + 1) {
        e.SurfaceCellule = &grille.SurfaceCellule;
        e.NumCellule = std::span<const std::int16_t>(grille.NumCellule);
        e.NbFenetresUtiles = grille.NbFenetresUtiles;
    }
    // Export rows by analysis window: the grid of the count.
    e.OptionExport = 2;
    e.NbFacesGrille = g.CFX * g.CFY;

    // Phases: the slots of the count, their boxes as they are now.
    const TablePhases& ph = t.phases;
    e.DernierePhase = std::min(g.DernierePhase, 7);
    e.DernierePhaseComptee = std::min(g.DernierePhaseComptee, 7);
    for (int slot = 0; slot <= e.DernierePhase; ++slot) {
        const int ligne = ph.Table(slot, 0);
        if (ligne < 0 || ligne >= NbLignesPhases) continue;
        const LignePhase& l = ph.Lignes[static_cast<std::size_t>(ligne)];
        e.SlotCoche[static_cast<std::size_t>(slot)] = l.Coche == 1;
        e.SlotActif[static_cast<std::size_t>(slot)] = l.Active;
    }
    e.NbLignesPhaseActives = 0;
    for (const LignePhase& l : ph.Lignes) e.NbLignesPhaseActives += l.Active ? 1 : 0;
    e.IndexMasque = g.PhaseMasque;
    e.TexteMasque = g.PhaseMasque > 0 && g.PhaseMasque <= 8 ? std::string(1, static_cast<char>('A' + g.PhaseMasque - 1))
                                                            : std::string(" ");

    // Counting mode and the captions of its parameters, as the count used them.
    e.ComptageGris = g.ComptageGris;
    e.CptPlus = spo.mnuCptPlus->isChecked();
    e.NVersion = g.VersionN;
    e.Disque = g.Disque;
    e.GrisMaxPhase = t.comptage.parametres.GrisMaxPhase;
    e.GrisExclu = t.comptage.gris.GrisExclu;
    e.TailleFiltre = std::to_string(2 * g.DemiFiltre);
    e.PoidsFiltre.clear();
    for (int i = 0; i < 2 * g.DemiFiltre && i < static_cast<int>(g.PoidsFiltre.size()); ++i) {
        if (i > 0) e.PoidsFiltre += ' ';
        e.PoidsFiltre += std::to_string(g.PoidsFiltre[static_cast<std::size_t>(i)]);
    }
    e.SeuilGris = TexteNombre(g.SeuilComptage, e.SeparateurDecimal);
    e.SeuilPhase = std::to_string(g.Curseur * 5) + "%";

    // Scale and reference frame of the main window.
    e.LongueurPixel = LongueurPixel(t);
    e.Unite = Texte(spo.unité->currentText());
    e.RepereXY = spo.chkXY->isChecked();
    e.TexteXo = Texte(spo.txtXo->text());
    e.TexteYo = Texte(spo.cmbYo->currentText());
    return e;
}

int TypeRoseChoisi(const frmFourier& f) {
    for (int i = 0; i < 4; ++i)
        if (f.Option1[static_cast<std::size_t>(i)]->isChecked()) return i;
    return -1;
}

OptionsRose LitOptionsRose(Application& app, const frmFourier& f) {
    const frmSPO& spo = *app.spo;
    const ReglagesComptes& g = app.travail.comptes.Reglages;
    OptionsRose o;
    o.Anglais = app.anglais();
    o.EpaisseurLigne = EpaisseurLigne(spo);
    o.NoirEtBlanc = spo.mnuNB->isChecked();
    o.Unite = Texte(spo.unité->currentText());
    o.CFX = g.CFX;
    o.CFY = g.CFY;
    o.chkXY = spo.chkXY->isChecked();
    o.TexteXo = Texte(spo.txtXo->text());
    o.TexteYo = Texte(spo.cmbYo->currentText());
    o.TexteEchelle = Texte(spo.TextEchGr->text());
    o.FichierSPO = Texte(spo.lblFichierSPO->text());
    o.Titre = Texte(spo.txtTitre->text());
    o.LettresPhases = LettresPhasesCochees(LitEntreeFourier(app));
    o.SeparateurDecimal = app.SeparateurDecimal();
    o.SeparateurEtranger = app.SeparateurEtranger();
    o.FourierVisible = f.isVisible();
    o.chkComptes = f.chkComptes->isChecked();
    o.ComptesEnRayons = f.Option2[0]->isChecked();
    o.chkSigma = f.chkSigma->isChecked();
    o.SousDirections = f.Check1->isChecked();
    o.PositifSeul = f.Check2->isChecked();
    o.AxesBordures = f.Check3->isChecked();
    o.RosesMaximum = f.Check4->isChecked();
    o.chkLegende = f.chkLegende->isChecked();
    return o;
}

ResultatRose AfficheRoseProgramme(Application& app) {
    frmFourier* f = FenetreFourier(app);
    frmInterceptsOPF* rose = FenetreRose(app);
    if (!f || !rose) return {};
    Travail& t = app.travail;
    EntreesRose e;
    LieEntreesRose(e, t.fourier, t.comptes, LongueurPixel(t));
    ResultatRose r = AfficheRose(*rose, t.dessins, e, LitOptionsRose(app, *f), TypeRoseChoisi(*f),
                                 app.progression(PlacementDecompte::SousPrincipale));
    // The X direction as the drawing read it (a foreign separator corrected, "0" for no number).
    if (!r.TexteXo.empty() && QString::fromStdString(r.TexteXo) != app.spo->txtXo->text())
        app.spo->txtXo->setText(QString::fromStdString(r.TexteXo));
    return r;
}

void InstalleResultats(Application& app) {
    // The count diagram records into drawing list 0 and keeps list 3.
    auto enregistrement = std::make_shared<EnregistrementListes>(app.travail.dessins, ListeDiagramme);

    app.enregistreFenetre(
        "frmFourier",
        [&app, enregistrement] {
            auto* f = new frmFourier(app.travail);
            f->lireEntree = [&app] { return LitEntreeFourier(app); };
            f->completeDiagramme = [&app, enregistrement](EntreeDiagramme& d) {
                d.EpaisseurLigne = EpaisseurLigne(*app.spo);
                d.NoirEtBlanc = app.spo->mnuNB->isChecked();
                d.enregistrement = enregistrement.get();
            };
            f->afficheRose = [&app] { AfficheRoseProgramme(app); };
            f->ecritTexteXo = [&app](const QString& t) {
                if (t != app.spo->txtXo->text()) app.spo->txtXo->setText(t);
            };
            f->copieFenetre = [f] { CopieFenetrePressePapiers(f); };
            f->fermeRose = [&app] {
                if (QWidget* r = app.fenetreChargee("frmInterceptsOPF")) r->close();
            };
            // Later work: intercept map (afficheCarte), roses over the image
            // (restaureAffichage, decocheGradient, dessineRosesSurImage,
            // pageBlanche, afficheVue), metafiles (enregistreFigureWmf), the
            // size-distribution directions and the printed page stay unset.
            f->LangueFourier(app.anglais());
            return f;
        },
        [](QWidget* w, bool en) { static_cast<frmFourier*>(w)->LangueFourier(en); });

    app.enregistreFenetre(
        "frmInterceptsOPF",
        [&app] {
            auto* r = new frmInterceptsOPF;
            r->cycleRecalcul = [&app] {
                if (frmFourier* f = FenetreFourier(app)) f->CycleRecalcul();
            };
            r->comptesMax = [&app] { return app.travail.comptes.ComptesMax; };
            // ">>Ellipsoid": the export window of a later issue, empty until then.
            r->ouvreExportEllipsoid = [&app] {
                if (QWidget* w = app.fenetre("frmExportEllipsoid")) {
                    w->show();
                    w->raise();
                }
            };
            // Metafiles and the intercept map come with later work.
            r->LangueInterceptsOPF(app.anglais());
            return r;
        },
        [](QWidget* w, bool en) { static_cast<frmInterceptsOPF*>(w)->LangueInterceptsOPF(en); });

    QObject::connect(app.spo->CmdC2, &QPushButton::clicked, &app, [&app] {
        if (frmFourier* f = FenetreFourier(app)) f->AfficheFourier();
    });
}
