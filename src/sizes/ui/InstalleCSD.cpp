/*
 * Ties the size-distribution windows to the work. It reads the table window's controls into an
 * EntreeCSD, runs the class computation and writes its results back into the grid and labels. It
 * draws the density graph, the raw view or the length-by-direction map onto the windows' kept
 * pictures. Each drawing is a lambda stored as the window's redessine, so a resized window draws
 * again from the current state with the options captured when the command ran. Table handlers
 * either recompute and redraw, only redraw, or turn "mise à jour" red until the next computation.
 * InstalleCSD registers the three window factories and hooks the main window's CSD button and the
 * Fourier window's direction list.
 */
#include <QApplication>
#include <QTableWidgetItem>

#include "platform/Dialogues.h"
#include "platform/Plateforme.h"
#include "results/LiaisonResultats.h"
#include "results/ui/InstalleResultats.h"
#include "results/ui/SurfaceQt.h"
#include "results/ui/frmFourier.h"
#include "shell/Arrondi.h"
#include "shell/ui/Application.h"
#include "shell/ui/TextesFenetresQt.h"
#include "sizes/CSD.h"
#include "sizes/GraphiqueCSD.h"
#include "sizes/ui/FenetresCSD.h"
#include "sizes/ui/ModuleCSD.h"

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

// Design heights of the table, collapsed and expanded, passed to hauteurRepliee and
// hauteurDepliee, which take 405 off them.
constexpr int HauteurRepliee = 3255, HauteurDepliee = 7935;
const QString FlecheBas = QString::fromUtf8("↓"), FlecheHaut = QString::fromUtf8("↑");

double Nombre(Application& app, const QString& texte) { return NombreBoite(S(texte), app.SeparateurDecimal()); }

// Only whether the text reads as a number with the application's decimal separator; the value is
// thrown away.
bool EstNombre(Application& app, const QString& texte) {
    double v = 0;
    return LitNombre(S(texte), app.SeparateurDecimal(), v);
}

// qobject_cast yields null both when nothing is returned and when the window has another type, so
// callers test once.
frmTabCSD* TabChargee(Application& app) { return qobject_cast<frmTabCSD*>(app.fenetreChargee("frmTabCSD")); }

// ---- computation -------------------------------------------------------------------

EntreeCSD LitEntree(Application& app, frmTabCSD& f) {
    // Gathers every input so the computation reads no widgets: counting settings, both unit lists,
    // the chosen option, filter texts, fit bounds as raw text and the surface shown on the table.
    // Each of the 8 slots also gets its phase row with that phase's check and name.
    Travail& t = app.travail;
    const ReglagesComptes& g = t.comptes.Reglages;
    const frmSPO& spo = *app.spo;
    EntreeCSD e;
    e.ComptageGris = g.ComptageGris;
    e.IndexMasque = g.PhaseMasque;
    e.UniteImage = spo.unité->currentIndex();
    e.UniteTable = f.unité->currentIndex();
    // Stays -1 when no density button is checked.
    e.Option = -1;
    for (int i = 0; i < 4; ++i)
        if (f.Option1[static_cast<std::size_t>(i)]->isChecked()) e.Option = i;
    e.Hcm = f.chkHcm->isChecked();
    e.QuatreSurPi = f.chk4surPI->isChecked();
    e.Filtre = f.CheckD2->isChecked();
    for (std::size_t i = 0; i < 3; ++i) e.TextesFiltre[i] = S(f.txtFiltre[i]->text());
    e.TexteDirection = S(f.ComboD2->currentText());
    e.TexteClassMin = S(f.txtClassMinI->text());
    e.TexteClassMax = S(f.txtClassMaxI->text());
    // The surface is read back from the label text, i.e. what OuvreTableauCSD last wrote there.
    e.SurfaceLue = Nombre(app, f.lblSurface->text());
    e.LongueurPixel = LongueurPixelResultats(t);
    e.PasCSD = t.csd.PasCSD;
    e.PasAngulaire = g.PasAngulaire;
    e.DernierePhaseComptee = g.DernierePhaseComptee;
    for (int k = 0; k < 8; ++k) {
        SlotCSD& s = e.Slots[static_cast<std::size_t>(k)];
        const int ligne = t.phases.Table(k, 0);
        s.ligne = ligne;
        // A row outside 0..7 leaves the slot's check and name at their defaults and keeps the
        // indexes into chkPhase and txtPhase in range.
        if (ligne >= 0 && ligne < 8) {
            s.coche = spo.chkPhase[static_cast<std::size_t>(ligne)]->isChecked();
            s.nom = S(spo.txtPhase[static_cast<std::size_t>(ligne)]->text());
        }
    }
    e.Anglais = app.anglais();
    e.SeparateurDecimal = app.SeparateurDecimal();
    return e;
}

void Calcule(Application& app, frmTabCSD& f) {
    EntreeCSD e = LitEntree(app, f);
    // Marked up to date before computing, so even a computation that stops clears the red state.
    f.marqueAJour(true);
    // The global function does the computation; this file's CalculeCSD(Application&) only wraps
    // Calcule.
    SortieCSD s = ::CalculeCSD(e, app.travail.csd, app.travail.comptes);
    // A table that stays is not taken off the screen and put back within one
    // command (the window manager would then frame it again, late or never):
    // only a computation that stops leaves it hidden.
    if (!s.montre) f.hide();
    // The two header cells and columns 1 and 2 are written whatever the outcome.
    f.cellule(0, 6, Q(s.Entete6));
    f.cellule(0, 7, Q(s.Entete7));
    for (int j = 1; j <= ClassesCSD; ++j) {
        f.cellule(j, 1, Q(s.Col1[static_cast<std::size_t>(j)]));
        f.cellule(j, 2, Q(s.Col2[static_cast<std::size_t>(j)]));
    }
    // Each optional result touches its control only when it is set; unset ones leave the window as
    // it was.
    if (s.MasqueVisible) f.lblMask->setVisible(*s.MasqueVisible);
    // Messages are shown in the current language before the outcome is tested, so a stopped
    // computation still reports why.
    for (const MessageBilingue& m : s.messages) dialogues().message(Q(m.texte(app.anglais())), IconeMessage::Erreur);
    // Every later step applies only to a computation that finished.
    if (s.fin != SortieCSD::Fin::Fait) return;
    if (s.Frame2Visible) f.Frame2->setVisible(*s.Frame2Visible);
    if (s.lblAPhases) f.lblAPhases->setText(Q(*s.lblAPhases));
    if (s.lblModeA) f.lblModeA->setText(Q(*s.lblModeA));
    if (s.lblHintercepts) f.lblHintercepts->setText(Q(*s.lblHintercepts));
    if (s.lblHinterceptscm) f.lblHinterceptscm->setText(Q(*s.lblHinterceptscm));
    if (s.TexteDirection) {
        // A direction not yet in the list is added before it is selected, so setCurrentText always
        // finds it.
        if (f.ComboD2->findText(Q(*s.TexteDirection)) < 0) f.ComboD2->addItem(Q(*s.TexteDirection));
        f.ComboD2->setCurrentText(Q(*s.TexteDirection));
    }
    // Columns 3 to 7 come from the five value arrays, only when the computation produced values.
    if (s.valeurs)
        for (int j = 1; j <= ClassesCSD; ++j)
            for (int c = 0; c < 5; ++c)
                f.cellule(j, 3 + c, Q(s.Col3a7[static_cast<std::size_t>(c)][static_cast<std::size_t>(j)]));
    if (s.txtClassMinI) f.txtClassMinI->setText(Q(*s.txtClassMinI));
    if (s.txtClassMaxI) f.txtClassMaxI->setText(Q(*s.txtClassMaxI));
    if (s.montre) f.show();
    // The table holds the checked phases' chords; a result window of other
    // phases goes, the graphs drawn from a former table with it.
    app.ResultatsSelection({"frmTabCSD"});
}

// ---- drawings -------------------------------------------------------------------------

// Checks a number box of the graph: the corrected text, then an input box
// until the text is a number. False when the user answers "Annuler": the
// drawing ends with the box as it was.
bool BoiteVerifiee(Application& app, QLineEdit* b, const char* fr, const char* en, const char* titre, double& valeur) {
    // The corrected text is written back before the test, and repainted so the user sees it behind
    // any input dialog.
    b->setText(app.CorrigeDecimale(b->text()));
    b->repaint();
    // Asks again as long as the answer is still not a number; only "Annuler" leaves the loop
    // early.
    while (!EstNombre(app, b->text())) {
        QString reponse;
        if (!dialogues().saisie(app.texte(fr, en), titre, QString(), reponse)) return false;
        b->setText(reponse);
    }
    valeur = Nombre(app, b->text());
    return true;
}

int EpaisseurLigne(Application& app) {
    bool ok = false;
    // The main window's line-width list; a text that is not a number, or a width below 1, gives 1.
    const int v = app.spo->cmbLigne->currentText().toInt(&ok);
    return ok && v >= 1 ? v : 1;
}

// A graph shown already is placed again when its table, which may have
// grown, now lies under it (its size, perhaps the user's, is kept otherwise).
void GardeGrapheLibre(frmCSD& g, const frmTabCSD& f) {
    // Moved only when both windows are visible and their frames overlap.
    if (g.isVisible() && f.isVisible() && g.frameGeometry().intersects(f.frameGeometry()))
        PlaceSansCacher(&g, OuvreurDe(&g));
}

void Graphique(Application& app, frmTabCSD& f) {
    const EtatCSD& etat = app.travail.csd;
    // A table with nothing to scale returns silently, before any box is checked.
    if (!MaximaCSDDessinables(etat)) return;
    EntreeGraphiqueCSD e;
    // The boxes are checked in order; an "Annuler" on one stops before the later boxes and before
    // the graph window is fetched.
    if (!BoiteVerifiee(app, f.txtLmax, "L max :", "Max L :", "CSD", e.Lmax) ||
        !BoiteVerifiee(app, f.txtLpas, "Graduation :", "Graduation :", "CSD", e.Pas) ||
        !BoiteVerifiee(app, f.txtClassMinI, "Classe L min :", "Min L class :", "CSD intercepts", e.A) ||
        !BoiteVerifiee(app, f.txtClassMaxI, "Classe L max :", "Max L class :", "CSD intercepts", e.B))
        return;
    auto* g = FenetreCSD(app);
    // The graph view uses the whole picture, so the raw view's statistics strip goes.
    g->txtStatCSD->hide();
    // Checked after the boxes hold numbers: zero, negative or non-finite values get a message and
    // draw nothing.
    if (!GraphiqueCSDPossible(e.Lmax, e.Pas)) {
        dialogues().message(app.texte("L max et la graduation doivent être supérieurs à 0",
                                      "Max L and graduation must be above 0"),
                            IconeMessage::Erreur);
        return;
    }
    e.Histo = f.chkHisto->isChecked();
    e.HistoLog = f.CheckD1->isChecked();
    e.MinMax = f.CheckD4->isChecked();
    e.Courbe = f.chkCourbeI->isChecked();
    e.NoLog = f.chkNoLog->isChecked();
    e.EpaisseurTrait = EpaisseurLigne(app);
    e.Unite = S(app.spo->unité->currentText());
    e.Cordes = CordesComptees(app.travail.comptes);
    e.LongueurPixel = LongueurPixelResultats(app.travail);
    e.SeparateurDecimal = app.SeparateurDecimal();
    // Drawn to the window's size, and again at each new size.
    auto trace = [&app, g, e] {
        SurfaceQt s(&g->image);
        s.CouleurFond(0xFFFFFF);
        return ::DessineGraphiqueCSD(s, app.travail.csd, e);
    };
    GardeGrapheLibre(*g, f);
    g->show();
    // The picture is resized after show, so it matches the size the window actually has on screen.
    g->ajusteImage();
    // Only this first draw updates the fit labels; the stored redessine drops its result, so a
    // resize never changes them.
    const SortieGraphiqueCSD r = trace();
    g->redessine = [trace] { trace(); };
    if (r.lblNoI) f.lblNoI->setText(Q(*r.lblNoI));
    if (r.lblPenteI) f.lblPenteI->setText(Q(*r.lblPenteI));
    g->update();
    g->show();
    app.ResultatsSelection({"frmCSD"}, app.SelectionDe("frmTabCSD"));
}

void Donnees(Application& app, frmTabCSD& f) {
    const EtatCSD& etat = app.travail.csd;
    if (!MaximaCSDDessinables(etat)) return;
    EntreeDonneesCSD e;
    // Unlike the graph, the boxes are read as they stand, with no correction and no input dialog.
    e.Lmax = Nombre(app, f.txtLmax->text());
    e.Pas = Nombre(app, f.txtLpas->text());
    // Without a positive axis and step nothing can be drawn.
    if (!GraphiqueCSDPossible(e.Lmax, e.Pas)) return;
    e.Log = f.CheckD1->isChecked();
    e.Unite = S(app.spo->unité->currentText());
    e.Anglais = app.anglais();
    e.LongueurPixel = LongueurPixelResultats(app.travail);
    e.SeparateurDecimal = app.SeparateurDecimal();
    auto* g = FenetreCSD(app);
    auto trace = [&app, g, e] {
        SurfaceQt s(&g->image);
        s.CouleurFond(0xFFFFFF);
        return ::DessineDonneesCSD(s, app.travail.csd, e);
    };
    GardeGrapheLibre(*g, f);
    g->show();
    g->ajusteImage();
    const SortieDonneesCSD r = trace();
    g->redessine = [trace] { trace(); };
    g->txtStatCSD->setPlainText(Q(r.statistiques));
    g->txtStatCSD->show();
    g->update();
    g->show();
    app.ResultatsSelection({"frmCSD"}, app.SelectionDe("frmTabCSD"));
}

void Redessine(Application& app, frmTabCSD& f) {
    // The "Data" entry selects the raw view; any other text draws the graph.
    if (f.ComboD1->currentText() == "Data")
        Donnees(app, f);
    else
        Graphique(app, f);
}

void Recalcule(Application& app, frmTabCSD& f) {
    Calcule(app, f);
    Redessine(app, f);
}

// Option button i chosen by code: its click runs when it changes.
void ClicOption(frmTabCSD& f, int i) {
    if (i != 3) f.chk4surPI->setChecked(false);
}

void ChoisitOption(frmTabCSD& f, int i) {
    QRadioButton* b = f.Option1[static_cast<std::size_t>(i)];
    // Returns when the button is already checked, so the × 4/π box is cleared only on a real
    // change. setChecked emits no clicked signal, so ClicOption is called directly.
    if (b->isChecked()) return;
    b->setChecked(true);
    ClicOption(f, i);
}

// ---- the table window ----------------------------------------------------------------

frmTabCSD* CreeTabCSD(Application& app) {
    auto* f = new frmTabCSD();
    // Deleted on close, so the next opening builds a new window through the registered factory.
    f->setAttribute(Qt::WA_DeleteOnClose);
    auto recalcule = [&app, f] { Recalcule(app, *f); };
    auto redessine = [&app, f] { Redessine(app, *f); };
    // Only a visible table turns red, so settings changed while it loads hidden do not mark it
    // stale.
    auto perime = [f] {
        if (f->isVisible()) f->marqueAJour(false);
    };
    QObject::connect(f->CmdD2, &QPushButton::clicked, f, recalcule);
    QObject::connect(f->CheckD2, &QCheckBox::clicked, f, recalcule);
    QObject::connect(f->chkNoLog, &QCheckBox::clicked, f, recalcule);
    QObject::connect(f->ComboD2, &ListeChoix::clic, f, recalcule);
    for (QLineEdit* b : {f->txtLmax, f->txtLpas, f->txtClassMinI, f->txtClassMaxI, f->txtFiltre[0], f->txtFiltre[1],
                         f->txtFiltre[2]}) {
        // Each number box gets the application's numeric filter, and Enter in any of them
        // recomputes.
        app.filtreNumerique(b);
        QObject::connect(b, &QLineEdit::returnPressed, f, recalcule);
    }
    // Display switches only redraw; the class table stays as computed.
    QObject::connect(f->CheckD1, &QCheckBox::clicked, f, redessine);
    QObject::connect(f->CheckD4, &QCheckBox::clicked, f, redessine);
    QObject::connect(f->chkCourbeI, &QCheckBox::clicked, f, redessine);
    // The log switch is visible exactly when +Histo is checked.
    QObject::connect(f->chkHisto, &QCheckBox::clicked, f, [&app, f] {
        Redessine(app, *f);
        f->CheckD1->setVisible(f->chkHisto->isChecked());
    });
    QObject::connect(f->ComboD1, &ListeChoix::clic, f, [&app, f] {
        if (f->ComboD1->currentText() != "Data") {
            f->CheckD1->setVisible(f->chkHisto->isChecked());
            Graphique(app, *f);
        } else {
            // The raw view always offers the log switch, whatever +Histo says.
            f->CheckD1->setVisible(true);
            Donnees(app, *f);
        }
    });
    QObject::connect(f->chk4surPI, &QCheckBox::toggled, f, perime);
    QObject::connect(f->chkHcm, &QCheckBox::toggled, f, perime);
    QObject::connect(f->unité, &ListeChoix::clic, f, perime);
    for (int i = 0; i < 4; ++i)
        QObject::connect(f->Option1[static_cast<std::size_t>(i)], &QRadioButton::clicked, f, [&app, f, i] {
            ClicOption(*f, i);
            f->marqueAJour(false);
            // Stored in the state so OuvreTableauCSD can restore the option next time the table
            // opens.
            app.travail.csd.TypeCSD = i;
        });
    QObject::connect(f->CmdD1, &QPushButton::clicked, f, [&app] { CopieTableauCSD(app); });
    QObject::connect(f->CmdD4, &QPushButton::clicked, f, [&app] { CopieFenetrePressePapiers(FenetreCSD(app)); });
    QObject::connect(f->Command3, &QPushButton::clicked, f, [&app] { DessineCSDPO(app); });
    QObject::connect(f->Command1, &QPushButton::clicked, f, [f] {
        // Any height below the expanded one counts as collapsed, so a window the user shrank by
        // hand expands on the next click.
        if (f->height() < f->hauteurDepliee(HauteurDepliee)) {
            f->resize(f->largeurTenue(), f->hauteurDepliee(HauteurDepliee));
            f->Command1->setText(FlecheHaut);
        } else {
            f->resize(f->largeurTenue(), f->hauteurRepliee(HauteurRepliee));
            f->Command1->setText(FlecheBas);
        }
    });
    // The graph window goes with the table.
    f->surFermeture = [&app] {
        if (QWidget* g = app.fenetreChargee("frmCSD")) {
            g->close();
            delete g;
        }
    };

    // Load.
    f->move(Twips(20), Twips(20));
    f->resize(f->largeurTenue(), f->hauteurRepliee(HauteurRepliee));
    f->Command1->setText(FlecheBas);
    f->uniteImage(app.spo->unité->currentText());
    for (const char* u : {"µm", "mm", "cm", "dm", "m", "hm", "km"}) f->unité->addItem(QString::fromUtf8(u));
    // Index 2 of the unit list, "cm".
    f->unité->choisir(2);
    f->ComboD1->addItem("CSD");
    f->ComboD1->addItem("Data");
    f->ComboD1->setCurrentIndex(0);
    f->CheckD1->setVisible(f->chkHisto->isChecked());
    // The graph asked for by the load is drawn only into a graph window on
    // the screen: a table loaded hidden (by a work file being read, or
    // before it opens) brings up no graph of the work before.
    if (QWidget* g = app.fenetreChargee("frmCSD"); g && g->isVisible()) Graphique(app, *f);
    // The texts of the language in force (a reloaded window would otherwise
    // show its French design texts).
    AppliqueTextesFenetre(f, "frmTabCSD", app.anglais());
    return f;
}

}  // namespace

// Each accessor is null when the application returns nothing or a window of another type.
frmTabCSD* FenetreTabCSD(Application& app) { return qobject_cast<frmTabCSD*>(app.fenetre("frmTabCSD")); }
frmCSD* FenetreCSD(Application& app) { return qobject_cast<frmCSD*>(app.fenetre("frmCSD")); }
frmCSDPO* FenetreCSDPO(Application& app) { return qobject_cast<frmCSDPO*>(app.fenetre("frmCSDPO")); }

// These entry points do nothing when no table window is returned.
void CalculeCSD(Application& app) {
    if (auto* f = FenetreTabCSD(app)) Calcule(app, *f);
}
void RecalculeCSD(Application& app) {
    if (auto* f = FenetreTabCSD(app)) Recalcule(app, *f);
}
void RedessineCSD(Application& app) {
    if (auto* f = FenetreTabCSD(app)) Redessine(app, *f);
}
void DessineGraphiqueCSD(Application& app) {
    if (auto* f = FenetreTabCSD(app)) Graphique(app, *f);
}
void DessineDonneesCSD(Application& app) {
    if (auto* f = FenetreTabCSD(app)) Donnees(app, *f);
}

void RemplitDirectionsCSD(Application& app) {
    const int pas = app.travail.comptes.Reglages.PasAngulaire;
    // A zero or negative angular step leaves the direction list untouched.
    if (pas <= 0) return;
    frmTabCSD* f = FenetreTabCSD(app);
    if (!f) return;
    f->ComboD2->setEnabled(true);
    f->ComboD2->clear();
    for (const std::string& d : DirectionsCSD(pas)) f->ComboD2->addItem(Q(d));
    f->ComboD2->setCurrentIndex(0);
}

void OuvreTableauCSD(Application& app) {
    Travail& t = app.travail;
    frmTabCSD* f = FenetreTabCSD(app);
    if (!f) return;
    const char sep = app.SeparateurDecimal();
    const double lp = LongueurPixelResultats(t);
    EtatCSD& etat = t.csd;
    // The class width of the count that made the histograms.
    etat.PasCSD = std::max(1, t.comptes.Reglages.PasCSD);
    f->lblPas->setText(QString::number(etat.PasCSD));
    // The class width converted to the image unit: pixels times the length of one pixel.
    f->lblPasCm->setText(Q(FormatNombre(etat.PasCSD * lp, "0.000", sep)));
    // Restores the saved density type; a type outside 0..3 leaves the buttons as they are.
    if (etat.TypeCSD >= 0 && etat.TypeCSD <= 3) ChoisitOption(*f, etat.TypeCSD);

    QTableWidget* g = f->tabCSD;
    // clear() also drops the title items, so sizes and every title are set again here.
    g->clear();
    g->setColumnCount(10);
    g->setRowCount(129);
    g->setColumnWidth(0, Twips(500));
    for (int c = 1; c < 10; ++c) g->setColumnWidth(c, Twips(700));
    f->cellule(0, 0, app.texte(QString::fromUtf8("n°"), "#"));
    EffaceTableauCSD(etat);
    f->cellule(0, 1, "L pxl");
    f->cellule(0, 2, "L " + app.spo->unité->currentText());
    f->cellule(0, 3, "min");
    f->cellule(0, 4, "intercpts");
    f->cellule(0, 5, "max");
    const char* entetes[4][2] = {{"Nl", "Log Nl"}, {"Na(Nl)", "Log Na*"}, {"Nv(Nl)", "Log Nv*"}, {"Nl", "Log Nl"}};
    // Starts at "brut"; the loop from 2 down to 0 leaves the lowest checked index among Nl, Na and
    // Nv. "brut" gets the same titles as Nl.
    int option = 3;
    for (int i = 2; i >= 0; --i)
        if (f->Option1[static_cast<std::size_t>(i)]->isChecked()) option = i;
    f->cellule(0, 6, entetes[option][0]);
    f->cellule(0, 7, entetes[option][1]);
    const QColor gris(128, 128, 128), magenta(255, 0, 255);
    for (int j = 1; j <= ClassesCSD; ++j) {
        f->cellule(j, 0, QString::number(j));
        // Columns 3 to 5 start at 0, the intercept column in magenta and min and max in grey.
        for (int c = 3; c <= 5; ++c) {
            f->cellule(j, c, "0");
            g->item(j, c)->setForeground(c == 4 ? magenta : gris);
        }
    }
    // Shown before computing; Calcule hides the table again if the computation stops.
    f->show();

    f->lblCmPxl->setText(Q(FormatNombre(lp, "0.000000", sep)));
    f->lblAPhases->setText(QString());
    f->lblSurface->setText(QString::number(t.comptes.SurfaceAnalysee));
    // Widened before multiplying: 50000 × 50000 is 2.5e9, above the range of a 32-bit int.
    f->lblSurfimage->setText(QString::number(static_cast<qint64>(t.image.Largeur) * t.image.Hauteur));
    // Pixel count times the area of one pixel, e.g. 10000 pixels at 0.01 give 1.
    etat.SurfaceCm = t.comptes.SurfaceAnalysee * (lp * lp);
    f->lblSurfaceCm->setText(Q(FormatNombre(etat.SurfaceCm, "0.00", sep)));
    f->uniteImage(app.spo->unité->currentText());

    Calcule(app, *f);
    // The table opens on its header and five rows of classes at least, its
    // controls filled (their height is known only now), and before the graph
    // is placed beside it.
    if (f->height() < f->hauteurRepliee(HauteurRepliee)) {
        f->resize(f->largeurTenue(), f->hauteurRepliee(HauteurRepliee));
        if (f->isVisible()) PlaceSansCacher(f, OuvreurDe(f));
    }

    // Without any density above 0 the axis boxes keep their texts and nothing is drawn.
    if (etat.MaxDensiteCSD > 0) {
        const AxeCSD a = AjusteAxeCSD(etat);
        f->txtLmax->setText(Q(TexteNombre(a.Lmax, sep)));
        f->txtLpas->setText(Q(TexteNombre(a.Pas, sep)));
        Redessine(app, *f);
    }
}

void CopieTableauCSD(Application& app) {
    const frmSPO& spo = *app.spo;
    const CopieCSD c = TexteCopieCSD(app.travail.csd, S(spo.LabelNomFichier->text()), S(spo.txtTitre->text()),
                                     S(spo.unité->currentText()), app.SeparateurDecimal());
    // The header is shown in a message first; the table text then goes to the clipboard.
    dialogues().message(Q(c.entete), IconeMessage::Aucune, BoutonsMessage::OK);
    CopieTextePressePapiers(Q(c.texte));
}

void DessineCSDPO(Application& app) {
    frmCSDPO* w = FenetreCSDPO(app);
    if (!w) return;
    const ReglagesComptes& g = app.travail.comptes.Reglages;
    // The two steps are fixed when the command runs, while the counts are read from the work at
    // each redraw.
    auto trace = [&app, w, pasAngulaire = g.PasAngulaire, pasCSD = g.PasCSD] {
        SurfaceQt s(&w->image);
        s.CouleurFond(0xFFFFFF);
        ::DessineCSDPO(s, app.travail.comptes, pasAngulaire, pasCSD);
    };
    w->show();
    w->ajusteImage();
    trace();
    w->redessine = trace;
    w->update();
    w->show();
    app.ResultatsSelection({"frmCSDPO"}, app.SelectionDe("frmTabCSD"));
}

void InstalleCSD(Application& app) {
    app.enregistreFenetre(
        "frmTabCSD",
        [&app] {
            frmTabCSD* f = CreeTabCSD(app);
            // The table opens from the main window.
            DefinitOuvreur(f, app.spo);
            return f;
        },
        TextesParTable("frmTabCSD"));
    app.enregistreFenetre("frmCSD", [&app] {
        auto* g = new frmCSD();
        g->setAttribute(Qt::WA_DeleteOnClose);
        // Both picture windows take the table as their opener, whether or not one is loaded.
        DefinitOuvreur(g, app.fenetreChargee("frmTabCSD"));
        QObject::connect(g, &frmCSD::souris, g, [&app](int bouton, double x, double) {
            frmTabCSD* f = TabChargee(app);
            if (!f) return;
            // A click means nothing while the axis length is not a number.
            if (!EstNombre(app, f->txtLmax->text())) return;
            const double L = LongueurClicCSD(x, Nombre(app, f->txtLmax->text()));
            // With chkPenteI unchecked a click sets no bound but still redraws.
            if (f->chkPenteI->isChecked()) {
                const QString texte = Q(FormatNombre(L, "0.000", app.SeparateurDecimal()));
                // Left click sets the lower bound and right click the upper; any other button sets
                // neither.
                if (bouton == 1) f->txtClassMinI->setText(texte);
                else if (bouton == 2) f->txtClassMaxI->setText(texte);
            }
            f->update();
            Redessine(app, *f);
        });
        return g;
    });
    app.enregistreFenetre("frmCSDPO", [&app] {
        auto* w = new frmCSDPO();
        w->setAttribute(Qt::WA_DeleteOnClose);
        DefinitOuvreur(w, app.fenetreChargee("frmTabCSD"));
        return w;
    });
    QObject::connect(app.spo->CmdCSD, &QPushButton::clicked, &app, [&app] {
        // A table on the screen stays there (moved off the main window's
        // controls only when it hides them) and comes to the front.
        if (frmTabCSD* f = TabChargee(app); f && f->isVisible()) {
            DegageCommandesDe(f, app.spo);
            f->raise();
        }
        OuvreTableauCSD(app);
    });
    // Every Fourier window that loads gets a callback that refills this table's direction list.
    ServicesDesResultats(app).ChargementFourier.push_back(
        [&app](frmFourier& f) { f.remplitDirectionsCSD = [&app] { RemplitDirectionsCSD(app); }; });
}
