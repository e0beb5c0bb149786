#include "results/ui/InstalleTenseur.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include "image/ui/ModuleImage.h"
#include "platform/Dialogues.h"
#include "platform/Plateforme.h"
#include "results/LiaisonResultats.h"
#include "results/ui/InstalleResultats.h"
#include "results/ui/SurfaceQt.h"
#include "results/ui/frmFourier.h"
#include "results/ui/frmInterceptsOPF.h"
#include "results/ui/frmInterceptsOPFi.h"
#include "shell/ui/Application.h"

namespace {

std::string Texte(const QString& s) { return s.toStdString(); }

// Line width of the figures: the number of cmbLigne, at least 1.
int EpaisseurLigne(const frmSPO& spo) {
    bool ok = false;
    int v = spo.cmbLigne->currentText().toInt(&ok);
    return ok && v >= 1 ? v : 1;
}

// After a drawing over the picture: the viewer redrawn and brought to the front.
void MontreDessinVue(Application& app) {
    if (ModuleImage* m = ModuleImage::de(app)) {
        m->AfficheVue();
        m->MontreDessin();
    }
}

}  // namespace

frmInterceptsOPFi* FenetreTenseur(Application& app) {
    return qobject_cast<frmInterceptsOPFi*>(app.fenetre("frmInterceptsOPFi"));
}

ResultatTenseur CalculeTenseurProgramme(Application& app, bool degage) {
    frmInterceptsOPFi* w = FenetreTenseur(app);
    if (!w) return {};
    const frmSPO& spo = *app.spo;
    const EntreeFourier e = LitEntreeFourier(app);
    if (e.PasAngulaire <= 0) return {};
    // A window about to open takes its place and size first: the figure is
    // drawn to the window's size. On the screen already, it is moved (or
    // made smaller) only off the controls of the window whose command draws.
    if (!w->isVisible()) PlaceSansCacher(w, OuvreurDe(w));
    else if (degage) DegageCommandesDe(w, FenetreDeLaCommande());
    // The figure from the state of the work at each drawing: the window
    // draws it again at each new size it takes.
    const frmInterceptsOPFi::TraceFigure trace = [&app](SurfaceDessin& s, const QRect& salle,
                                                         const Progression& progression) {
        Travail& t = app.travail;
        const frmSPO& spo = *app.spo;
        const EntreeFourier e = LitEntreeFourier(app);
        if (e.PasAngulaire <= 0) return ResultatTenseur{};
        OptionsTenseur o;
        o.EpaisseurLigne = EpaisseurLigne(spo);
        o.NoirEtBlanc = spo.mnuNB->isChecked();
        o.TexteEchelle = Texte(spo.TextEchGr->text());
        o.FichierSPO = Texte(spo.lblFichierSPO->text());
        o.Titre = Texte(spo.txtTitre->text());
        if (auto* rose = qobject_cast<frmInterceptsOPF*>(app.fenetreChargee("frmInterceptsOPF")))
            o.TexteRose = Texte(rose->texte1());
        o.SalleX = salle.x();
        o.SalleY = salle.y();
        o.SalleLargeur = salle.width();
        o.SalleHauteur = salle.height();
        // The phases as sectors: one row per defined phase, as the Fourier
        // series count them.
        const std::int32_t nbFaces = e.OptionExport == 1 ? e.NbLignesPhaseActives : t.fourier.NbFaces;
        return CalculeTenseurTraversees(s, t.dessins, t.comptes, e, nbFaces, t.fourier, t.tenseur, o, progression);
    };
    const ResultatTenseur r = w->Trace(trace, app.travail.dessins, EpaisseurLigne(spo), e.Unite, e.SeparateurDecimal,
                                       app.progression(PlacementDecompte::SousPrincipale));
    // The X direction as the command read it (a foreign separator corrected, "0" for no number).
    if (QString::fromStdString(r.TexteXo) != app.spo->txtXo->text())
        app.spo->txtXo->setText(QString::fromStdString(r.TexteXo));
    if (r.SelectionVide)
        dialogues().message(app.texte(QString::fromStdString(r.MessageFr), QString::fromStdString(r.MessageEn)),
                            IconeMessage::Erreur);
    if (r.Dessinee) {
        w->show();
        w->raise();
        // A result window of other phases goes.
        app.ResultatsSelection({"frmInterceptsOPFi"});
    }
    return r;
}

ResultatRosesImage DessineRosesSurImageProgramme(Application& app) {
    frmFourier* f = qobject_cast<frmFourier*>(app.fenetreChargee("frmFourier"));
    if (!f) return {};
    Travail& t = app.travail;
    const frmSPO& spo = *app.spo;
    OptionsRosesImage o;
    o.FourierVisible = f->isVisible();
    o.TypeRose = TypeRoseChoisi(*f);
    o.PositifSeul = f->Check2->isChecked();
    o.AxesBordures = f->Check3->isChecked();
    o.RosesMaximum = f->Check4->isChecked();
    o.EchelleImage = f->chkEchelleImage->isChecked();
    o.FacteurAxe = f->SliderA->value();
    o.IndexLargeur = spo.cmbLigne->currentIndex();
    o.TexteEchelle = Texte(spo.TextEchGr->text());
    o.Unite = Texte(spo.unité->currentText());
    o.TexteXo = Texte(spo.txtXo->text());
    o.Anglais = app.anglais();
    o.SeparateurDecimal = app.SeparateurDecimal();
    o.SeparateurEtranger = app.SeparateurEtranger();
    const int pas = t.comptes.Reglages.Valides ? t.comptes.Reglages.PasAngulaire : 0;
    ResultatRosesImage r = DessineRosesSurImage(t.image, t.dessins, t.comptes, t.fourier, pas,
                                                LongueurPixelResultats(t), o,
                                                app.progression(PlacementDecompte::SousPrincipale));
    switch (r.Issue) {
        case IssueRosesImage::Rien: break;
        case IssueRosesImage::SansType: dialogues().message(QStringLiteral("????"), IconeMessage::Avertissement); break;
        case IssueRosesImage::EchelleNulle:
        case IssueRosesImage::Dessinees:
            if (QString::fromStdString(r.TexteXo) != app.spo->txtXo->text())
                app.spo->txtXo->setText(QString::fromStdString(r.TexteXo));
            if (r.Issue == IssueRosesImage::Dessinees) MontreDessinVue(app);
            break;
    }
    return r;
}

void InstalleTenseur(Application& app) {
    app.enregistreFenetre(
        "frmInterceptsOPFi",
        [&app] {
            auto* w = new frmInterceptsOPFi;
            DefinitOuvreur(w, app.spo);
            w->redessine = [&app] { return CalculeTenseurProgramme(app).Dessinee; };
            w->enregistreFigureWmf = [&app](int n) {
                if (auto& s = ServicesDesResultats(app).EnregistreFigureWmf) s(n);
            };
            w->afficheCarteIntercepts = [&app](int mode) {
                if (auto& s = ServicesDesResultats(app).AfficheCarteIntercepts) s(mode);
            };
            // ">>Ellipsoid": the export window with the 2-D mean "tenseur".
            w->ouvreExportEllipsoid = [&app, w] {
                // The export window keeps clear of the tensor window that shows it.
                LaisseLibre(app.fenetre("frmExportEllipsoid"), w);
                if (auto& s = ServicesDesResultats(app).OuvreExportEllipsoid) return s(0);
                if (QWidget* x = app.fenetre("frmExportEllipsoid")) {
                    x->show();
                    x->raise();
                }
            };
            w->copieFenetre = [w] { CopieFenetrePressePapiers(w); };
            w->LangueInterceptsOPFi(app.anglais());
            return w;
        },
        [](QWidget* w, bool en) { static_cast<frmInterceptsOPFi*>(w)->LangueInterceptsOPFi(en); });

    QObject::connect(app.spo->CmdInertie, &QPushButton::clicked, &app, [&app] {
        if (app.travail.comptes.ComptesMax > 0) CalculeTenseurProgramme(app);
    });

    // The buttons of the Fourier window that paint roses over the picture.
    ServicesDesResultats(app).ChargementFourier.push_back([&app](frmFourier& f) {
        f.dessineRosesSurImage = [&app] { DessineRosesSurImageProgramme(app); };
        f.restaureAffichage = [&app] { RestaureAffichage(app.travail.image); };
        f.decocheGradient = [&app] { app.spo->chkGradImage->setChecked(false); };
        // The blank page of "wmf", under the roses drawn next.
        f.afficheVue = [&app] { MontreDessinVue(app); };
    });
}
