/*
 * Wires the Fourier results window and the rose window into the application. Factories registered
 * with app.enregistreFenetre build each window when it is first needed and fill its callback
 * members with lambdas that capture the Application, and the CmdC2 button shows the Fourier
 * window. The input of a results run and the rose options are read fresh from the main window's
 * controls and the kept count at each call, never stored. Services of other modules sit in one
 * ServicesResultats, held by a named child object of the application so that modules installed
 * later can fill it. Each call site tests the std::function and does nothing when it is empty.
 */
#include "results/ui/InstalleResultats.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <memory>

#include "platform/Plateforme.h"
#include "results/LiaisonResultats.h"
#include "results/Rose.h"
#include "results/ui/Impression.h"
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
    // A text that is not a number, or is 0 or negative, gives 1: "" or "0" give 1, "3" gives 3.
    return ok && v >= 1 ? v : 1;
}


// Holder of the services, one per application.
class PorteServices : public QObject {
public:
    // The object name is the key ServicesDesResultats searches for; with another name each call
    // would create a new holder, and services filled earlier would be lost.
    explicit PorteServices(QObject* parent) : QObject(parent) { setObjectName(QStringLiteral("ServicesResultats")); }
    ServicesResultats services;
};

}  // namespace

ServicesResultats& ServicesDesResultats(Application& app) {
    // Only direct children of app are searched. The static_cast relies on every direct child with
    // this name being a PorteServices.
    auto* p = static_cast<PorteServices*>(
        app.findChild<QObject*>(QStringLiteral("ServicesResultats"), Qt::FindDirectChildrenOnly));
    // The first call creates the holder as a child of app, so it lives as long as the application
    // and later calls find the same services.
    if (!p) p = new PorteServices(&app);
    return p->services;
}

// qobject_cast gives null when the window is not registered or has another type, and the callers
// test for it.
frmFourier* FenetreFourier(Application& app) { return qobject_cast<frmFourier*>(app.fenetre("frmFourier")); }

frmInterceptsOPF* FenetreRose(Application& app) {
    return qobject_cast<frmInterceptsOPF*>(app.fenetre("frmInterceptsOPF"));
}

EntreeFourier LitEntreeFourier(Application& app) {
    const frmSPO& spo = *app.spo;
    EntreeFourier e;
    e.Anglais = app.anglais();
    e.SeparateurDecimal = app.SeparateurDecimal();
    e.SeparateurEtranger = app.SeparateurEtranger();
    // The parameters and grid come from the work's kept count, not from the grid boxes as they
    // stand.
    RemplitEntreeComptage(e, app.travail);
    e.Unite = Texte(spo.unité->currentText());
    e.RepereXY = spo.chkXY->isChecked();
    e.TexteXo = Texte(spo.txtXo->text());
    e.TexteYo = Texte(spo.cmbYo->currentText());
    // CompleteEntree runs after every other field is set, so a later module sees the whole input
    // and can change any of it.
    if (auto& completer = ServicesDesResultats(app).CompleteEntree) completer(e);
    return e;
}

// The first of the four checked Option1 buttons wins; with none checked, -1 goes on to AfficheRose
// as the rose kind.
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
    // LettresPhasesCochees takes a whole LitEntreeFourier, so building the rose options also runs
    // CompleteEntree.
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
    // With either window not loaded, a default ResultatRose comes back and nothing is drawn.
    if (!f || !rose) return {};
    Travail& t = app.travail;
    EntreesRose e;
    // The rose input is bound to the last Fourier run and the kept count, with the pixel length of
    // the results.
    LieEntreesRose(e, t.fourier, t.comptes, LongueurPixelResultats(t));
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
            DefinitOuvreur(f, app.spo);
            f->lireEntree = [&app] { return LitEntreeFourier(app); };
            // Line width and black-and-white are read at each diagram run, so a change in the main
            // window applies to the next drawing.
            f->completeDiagramme = [&app, enregistrement](EntreeDiagramme& d) {
                d.EpaisseurLigne = EpaisseurLigne(*app.spo);
                d.NoirEtBlanc = app.spo->mnuNB->isChecked();
                d.enregistrement = enregistrement.get();
            };
            f->afficheRose = [&app] { AfficheRoseProgramme(app); };
            // The rose is drawn from these results: both show their phases,
            // and a result window of other phases goes.
            f->resultatsCalcules = [&app] { app.ResultatsSelection({"frmFourier", "frmInterceptsOPF"}); };
            f->ecritTexteXo = [&app](const QString& t) {
                // The main window's field is written only when the text differs.
                if (t != app.spo->txtXo->text()) app.spo->txtXo->setText(t);
            };
            f->copieFenetre = [f] { CopieFenetrePressePapiers(f); };
            f->fermeRose = [&app] {
                if (QWidget* r = app.fenetreChargee("frmInterceptsOPF")) r->close();
            };
            f->afficheCarte = [&app](int mode) {
                if (auto& s = ServicesDesResultats(app).AfficheCarteIntercepts) s(mode);
            };
            f->pageBlanche = [&app] {
                if (auto& s = ServicesDesResultats(app).PageBlanche) s();
            };
            f->enregistreFigureWmf = [&app](int n) {
                if (auto& s = ServicesDesResultats(app).EnregistreFigureWmf) s(n);
            };
            // The size-distribution directions stay unset.
            ConnecteImpressionFourier(app, *f);  // results sheet, metafiles
            // The language is set and the window's own callbacks are in place before the
            // ChargementFourier hooks of later modules run, so those hooks may replace any of
            // them.
            f->LangueFourier(app.anglais());
            for (auto& charge : ServicesDesResultats(app).ChargementFourier) charge(*f);
            return f;
        },
        [](QWidget* w, bool en) { static_cast<frmFourier*>(w)->LangueFourier(en); });

    app.enregistreFenetre(
        "frmInterceptsOPF",
        [&app] {
            auto* r = new frmInterceptsOPF;
            // The opener is the Fourier window only when it is already loaded; fenetreChargee does
            // not load it.
            DefinitOuvreur(r, app.fenetreChargee("frmFourier"));
            r->cycleRecalcul = [&app] {
                if (frmFourier* f = FenetreFourier(app)) f->CycleRecalcul();
            };
            // ComptesMax is read at each call, so the rose window sees the latest count.
            r->comptesMax = [&app] { return app.travail.comptes.ComptesMax; };
            // ">>Ellipsoid": the export window, through the ellipse module when it is installed.
            r->ouvreExportEllipsoid = [&app, r] {
                // The export window keeps clear of the rose window that shows it.
                LaisseLibre(app.fenetre("frmExportEllipsoid"), r);
                // With the service installed it sets mean type 1 (Fourier ellipse) and returns;
                // without it the export window is only shown and raised.
                if (auto& s = ServicesDesResultats(app).OuvreExportEllipsoid) return s(1);
                if (QWidget* w = app.fenetre("frmExportEllipsoid")) {
                    w->show();
                    w->raise();
                }
            };
            r->afficheCarteIntercepts = [&app](int mode) {
                if (auto& s = ServicesDesResultats(app).AfficheCarteIntercepts) s(mode);
            };
            r->enregistreFigureWmf = [&app](int n) {
                if (auto& s = ServicesDesResultats(app).EnregistreFigureWmf) s(n);
            };
            r->LangueInterceptsOPF(app.anglais());
            for (auto& charge : ServicesDesResultats(app).ChargementRose) charge(*r);
            return r;
        },
        [](QWidget* w, bool en) { static_cast<frmInterceptsOPF*>(w)->LangueInterceptsOPF(en); });

    QObject::connect(app.spo->CmdC2, &QPushButton::clicked, &app, [&app] {
        frmFourier* f = FenetreFourier(app);
        if (!f) return;
        // The visibility is taken before AfficheFourier, which may show the window. Only a window
        // that was already up is moved off the main window's controls; a window shown by this
        // click is only raised. If AfficheFourier leaves it hidden, nothing more is done.
        const bool deja = f->isVisible();
        f->AfficheFourier();
        // Shown already, perhaps under other windows: it comes up, off the
        // main window's controls (its sheet scrolls when made smaller).
        if (f->isVisible()) {
            if (deja) DegageCommandesDe(f, app.spo);
            f->raise();
            f->activateWindow();
        }
    });
}
