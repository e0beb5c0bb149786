// The ellipse export in the running program (see ModuleEllipses.h).
#include <algorithm>
#include <optional>
#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

#include "ellipses/DessinEllipses.h"
#include "ellipses/ExportEllipses.h"
#include "ellipses/ui/ModuleEllipses.h"
#include "ellipses/ui/frmExportEllipsoid.h"
#include "ellipses/ui/frmTableauElli.h"
#include "gradients/ui/ModuleGradients.h"
#include "image/ui/ModuleImage.h"
#include "image/ui/frmVImage.h"
#include "platform/Dialogues.h"
#include "platform/Plateforme.h"
#include "results/LiaisonResultats.h"
#include "results/ui/InstalleResultats.h"
#include "results/ui/frmFourier.h"
#include "shell/ui/Application.h"
#include "shell/ui/TextesFenetresQt.h"

namespace {

std::string S(const QString& s) { return s.toStdString(); }
QString Q(const std::string& s) { return QString::fromStdString(s); }

// Height in twips of a caption bar with its borders (the probe window).
constexpr int HauteurVide = 405;

int HauteurEcranTwips() {
    const QScreen* e = QGuiApplication::primaryScreen();
    // In design twips, as the window sizes are.
    return e ? TwipsDePixels(e->geometry().height()) : 14400;
}

int PhasesActives(const frmSPO& f) {
    int n = 0;
    for (const QCheckBox* c : f.chkPhase) n += c->isEnabled() ? 1 : 0;
    return n;
}

// Cellules across and down: the value shown by the grid box + 1.
int Cellules(const ListeChoix* c) {
    bool ok = false;
    const int v = c->currentText().toInt(&ok);
    return ok && v >= 1 ? v + 1 : 2;
}

}  // namespace

frmExportEllipsoid* FenetreExport(Application& app) {
    return qobject_cast<frmExportEllipsoid*>(app.fenetre("frmExportEllipsoid"));
}

frmTableauElli* FenetreGrille(Application& app) {
    return qobject_cast<frmTableauElli*>(app.fenetre("frmTableauElli"));
}

std::int32_t PrepareTableauExport(Application& app, std::int32_t compte, int codeFormat, bool efface) {
    frmExportEllipsoid* x = FenetreExport(app);
    frmTableauElli* g = FenetreGrille(app);
    if (!x || !g) return 0;
    frmSPO& f = *app.spo;
    const ChoixExport c = x->choix();
    compte = NombreLignesExport(c, f.ComboCFX->currentIndex(), f.ComboCFY->currentIndex(), PhasesActives(f), compte);
    app.travail.ellipses.options = CaptureOptionsExport(c, app.SeparateurDecimal());
    f.lblNbfaces->setText(QString::number(compte));
    if (compte <= 0) {
        dialogues().message("?", IconeMessage::Information);
        return 0;
    }

    // Size and place: the right edge on the main window's.
    const int hauteur = HauteurFenetreGrille(HauteurEcranTwips(), HauteurVide, compte);
    const QRect p = f.frameGeometry();

    QTableWidget* t = g->grdTableau;
    t->clearContents();
    t->setRowCount(compte + 1);
    t->setColumnCount(NbColonnesGrille);
    for (int k = 0; k < NbColonnesGrille; ++k) t->setColumnWidth(k, Twips(LargeursColonnesGrille[static_cast<std::size_t>(k)]));
    // Never smaller than what shows the header and a few rows.
    const QSize utile = g->tailleUtile(compte + 1);
    const int largeur = std::max(Twips(LargeurFenetreGrille), utile.width());
    g->resize(largeur, std::max(Twips(hauteur - HauteurVide), utile.height()));
    // Shown already, it stays where the user left it, on the screen and off
    // the controls of the export window whose command fills it; no showing
    // will place it again.
    if (!g->isVisible()) {
        g->move(p.x() + p.width() - largeur, g->y());
    } else {
        GardeDansEcran(g);
        DegageCommandesDe(g, x);
    }
    g->setWindowTitle(app.texte("Tableau", "Table"));
    const LigneGrille entete = EnteteGrilleExport(codeFormat, app.anglais());
    g->ecrit(0, 0, QString());
    for (int k = 1; k < NbColonnesGrille; ++k) g->ecrit(0, k, Q(entete[static_cast<std::size_t>(k)]));
    for (int i = 1; i <= compte; ++i) {
        g->ecrit(i, 0, QString::number(i));
        for (int k = 1; k < NbColonnesGrille; ++k)
            if (efface) g->ecrit(i, k, QString());
    }
    t->setCurrentCell(1, 1);
    g->show();
    // Emptied, the grid no longer shows the ellipses of the phases it was
    // last filled from: it waits for those of the phases ticked now.
    app.MontreeVide("frmTableauElli");
    g->repaint();
    return compte;
}

void RemplitTableauExport(Application& app) {
    frmExportEllipsoid* x = FenetreExport(app);
    frmTableauElli* g = FenetreGrille(app);
    if (!x || !g) return;
    frmSPO& f = *app.spo;
    Travail& t = app.travail;
    EntreeRemplissage e;
    e.choix = x->choix();
    e.nx = Cellules(f.ComboCFX);
    e.ny = Cellules(f.ComboCFY);
    e.repereXY = f.chkXY->isChecked();
    e.texteXo = S(f.txtXo->text());
    e.texteYo = S(f.cmbYo->currentText());
    e.texteEuler2 = S(x->txtEuler[2]->text());
    for (int k = 0; k < 8; ++k) e.nomsPhases[static_cast<std::size_t>(k)] = S(f.txtPhase[static_cast<std::size_t>(k)]->text());
    e.NbFenetres = t.comptes.Reglages.Valides ? t.comptes.Reglages.NbFenetres : 1;
    e.SurfaceAnalysee = t.comptes.SurfaceAnalysee;
    e.LongueurPixel = LongueurPixelResultats(t);
    e.SurfacePixel = e.LongueurPixel * e.LongueurPixel;
    e.Largeur = t.image.Largeur;
    e.Hauteur = t.image.Hauteur;
    e.DernierePhase = t.phases.DernierePhase;
    e.EllipsesTenseur = &t.tenseur.EllipsesTenseur;
    e.EllipsesFourier = &t.fourier.EllipsesFourier;
    e.SurfaceFenetres = &t.fourier.SurfaceFenetres;
    e.SeparateurDecimal = app.SeparateurDecimal();
    e.SeparateurEtranger = app.SeparateurEtranger();
    if (e.choix.typeMoyenne == 2)
        e.statGradient = [&app](double& d, double& v1, double& v2, double x0, double x1, double y0, double y1) {
            ModuleGradients* m = ModuleGradients::de(app);
            return m ? m->StatGradientZone(d, v1, v2, x0, x1, y0, y1) : StatutZone::PasDeChamp;
        };

    const std::int32_t NbFaces = std::max(g->grdTableau->rowCount() - 1, 0);
    t.fourier.NbFaces = NbFaces;
    const ResultatRemplissage r = ::RemplitTableauExport(e, NbFaces, t.ellipses);
    if (Q(r.texteXo) != f.txtXo->text()) f.txtXo->setText(Q(r.texteXo));
    f.txtXo->repaint();
    if (Q(r.texteEuler2) != x->txtEuler[2]->text()) x->txtEuler[2]->setText(Q(r.texteEuler2));
    if (!r.fait) return;
    for (std::int32_t i = 1; i <= NbFaces; ++i)
        for (int k = 0; k < NbColonnesGrille; ++k)
            g->ecrit(i, k, Q(r.lignes[static_cast<std::size_t>(i)][static_cast<std::size_t>(k)]));
    if (auto* v = qobject_cast<frmVImage*>(app.fenetreChargee("frmVImage"))) v->CadreObjetW->hide();
    // The grid shows the phases of the ellipses it was filled from.
    const quint32 selection = e.choix.typeMoyenne == 0   ? app.SelectionDe("frmInterceptsOPFi")
                              : e.choix.typeMoyenne == 1 ? app.SelectionDe("frmFourier")
                                                         : app.SelectionPhases();
    app.ResultatsSelection({"frmTableauElli"}, selection);
}

namespace {

// Text handed to the clipboard with the progress window centred and the
// closing message.
void CopieAvecProgression(Application& app, std::int32_t n, const QString& texte, const char* fr, const char* en,
                          const char* finFr, const char* finEn) {
    Progression p = app.progression(PlacementDecompte::Centre);
    p.Debut(n, std::string(fr) + std::to_string(n) + finFr, std::string(en) + std::to_string(n) + finEn);
    CopieTextePressePapiers(texte);
    dialogues().message(app.texte(QString::fromUtf8("Les données sont dans le presse papier"), "Data in clipboard"),
                        IconeMessage::Aucune, BoutonsMessage::OK);
    p.Fin();
}

}  // namespace

void CopieTableauExport(Application& app) {
    frmTableauElli* g = FenetreGrille(app);
    if (!g) return;
    const std::int32_t N = std::max(g->grdTableau->rowCount() - 1, 0);
    app.travail.fourier.NbFaces = N;
    if (N == 0) return;
    std::vector<LigneGrille> lignes(static_cast<std::size_t>(N) + 1);
    for (std::int32_t i = 1; i <= N; ++i)
        for (int k = 0; k < NbColonnesGrille; ++k)
            lignes[static_cast<std::size_t>(i)][static_cast<std::size_t>(k)] = S(g->cellule(i, k));
    CopieAvecProgression(app, N, Q(TexteExportTolvenar(lignes)), "Copie de ", "Copy ", " lignes", " lines");
}

void CopieTableauEllipses(Application& app) {
    frmTableauElli* g = FenetreGrille(app);
    if (!g) return;
    const std::int32_t N = std::max(g->grdTableau->rowCount() - 1, 0);
    app.travail.fourier.NbFaces = N;
    if (N == 0) return;
    const std::string texte = TexteGeometrieEllipses(app.travail.ellipses.TableauEllipses, N, app.SeparateurDecimal());
    CopieAvecProgression(app, N, Q(texte), "Copie de ", "Copy ", " lignes", " lines");
}

void DessineEllipseSurImage(Application& app) {
    frmSPO& f = *app.spo;
    Travail& t = app.travail;
    frmExportEllipsoid* x = FenetreExport(app);
    OptionsDessinEllipses o;
    if (x) {
        o.contour = x->Check2->isChecked();
        o.facteurAxe = x->Slider1->value();
    }
    o.indexLargeur = f.cmbLigne->currentIndex();
    o.anglais = app.anglais();
    o.texteEchGr = S(f.TextEchGr->text());
    o.texteEch = S(f.TextEch->text());
    o.unite = S(f.unité->currentText());
    o.LongueurPixel = LongueurPixelResultats(t);
    o.SeparateurDecimal = app.SeparateurDecimal();
    const ResultatDessinEllipses r = ::DessineEllipseSurImage(t.image, t.dessins, t.ellipses.TableauEllipses,
                                                              t.fourier.NbFaces, o,
                                                              app.progression(PlacementDecompte::Inchangee));
    if (r.aucuneLigne) {
        dialogues().message("Nbfaces=0", IconeMessage::Erreur);
        return;
    }
    if (ModuleImage* m = ModuleImage::de(app)) {
        m->AfficheVue();
        m->MontreDessin();
    }
}

void AfficheImagette(Application& app) {
    auto* v = qobject_cast<frmVImage*>(app.fenetreChargee("frmVImage"));
    if (!v) return;
    int numero = 1;
    if (auto* g = qobject_cast<frmTableauElli*>(app.fenetreChargee("frmTableauElli")))
        if (g->isVisible()) numero = g->grdTableau->currentRow();
    const Travail& t = app.travail;
    RectangleImage r;
    if (!RectangleFenetreAnalyse(numero, t.image.Largeur, t.image.Hauteur, Cellules(app.spo->ComboCFX),
                                 Cellules(app.spo->ComboCFY), r))
        return;
    const double z = t.vue.Zoom;
    v->SelImagette->setGeometry(static_cast<int>((r.x - t.vue.VueX0) * z), static_cast<int>((r.y - t.vue.VueY0) * z),
                                static_cast<int>(r.largeur * z), static_cast<int>(r.hauteur * z));
}

namespace {

// The controls of a window (a user clicks or types into them), each as the
// part of it the window shows, on the screen.
QList<QRect> CommandesSurEcran(const QWidget* w) {
    QList<QRect> r;
    if (!w || !w->isVisible()) return r;
    for (const QWidget* c : w->findChildren<QWidget*>())
        if (!c->isWindow() && c->isVisibleTo(w) &&
            (qobject_cast<const QAbstractButton*>(c) || qobject_cast<const QLineEdit*>(c) ||
             qobject_cast<const QComboBox*>(c) || qobject_cast<const QAbstractSlider*>(c) ||
             qobject_cast<const QAbstractSpinBox*>(c)))
            r << (QRect(c->mapToGlobal(QPoint(0, 0)), c->size()) & w->geometry());
    return r;
}

// The export window still over the controls of the window whose command
// shows it (the screen had no room clear of the controls of every window):
// put, as near as it can be, where it hides none of them, nor those of the
// main window where it can.
void HorsDesCommandesDe(QWidget* x, const QWidget* cliquee, const QWidget* principale) {
    const QList<QRect> siennes = CommandesSurEcran(cliquee);
    const QMargins m = MargesCadre(x);
    const QRect cadre(x->geometry().topLeft() - QPoint(m.left(), m.top()), x->size().grownBy(m));
    auto libre = [](const QRect& r, const QList<QRect>& commandes) {
        return std::none_of(commandes.begin(), commandes.end(), [&r](const QRect& c) { return c.intersects(r); });
    };
    if (libre(cadre, siennes)) return;
    const QRect zone = x->screen()->availableGeometry();
    QList<int> xs{cadre.left(), zone.left(), zone.right() + 1 - cadre.width()};
    QList<int> ys{cadre.top(), zone.top(), zone.bottom() + 1 - cadre.height()};
    for (const QRect& c : siennes) {
        xs << c.right() + 1 << c.left() - cadre.width();
        ys << c.bottom() + 1 << c.top() - cadre.height();
    }
    for (const QList<QRect>& evitees : {siennes + CommandesSurEcran(principale), siennes}) {
        std::optional<QPoint> meilleur;
        qint64 distance = 0;
        for (int cx : xs)
            for (int cy : ys) {
                const QRect r(QPoint(cx, cy), cadre.size());
                if (!zone.contains(r) || !libre(r, evitees)) continue;
                const qint64 dx = cx - cadre.left(), dy = cy - cadre.top();
                if (!meilleur || dx * dx + dy * dy < distance) {
                    meilleur = r.topLeft();
                    distance = dx * dx + dy * dy;
                }
            }
        if (meilleur) {
            PlaceCadre(x, *meilleur);
            return;
        }
    }
}

}  // namespace

void OuvreExportEllipsoid(Application& app, int typeMoyenne) {
    frmExportEllipsoid* x = FenetreExport(app);
    if (!x) return;
    if (typeMoyenne >= 0 && typeMoyenne < 3) x->Option2[static_cast<std::size_t>(typeMoyenne)]->setChecked(true);
    x->show();
    // Off the controls of the rose or tensor window whose ">>Ellipsoid"
    // shows it: opening, it is placed clear of that window where the screen
    // has room (LaisseLibre), else where it hides least of it; on the screen
    // already, it moves as any window a command brings forward; and then,
    // with no room clear of every window's controls, off that window's.
    QWidget* cliquee = app.fenetreChargee(typeMoyenne == 1 ? "frmInterceptsOPF" : "frmInterceptsOPFi");
    DegageCommandesDe(x, cliquee);
    HorsDesCommandesDe(x, cliquee, app.spo);
    x->raise();
}

void InstalleEllipses(Application& app) {
    app.enregistreFenetre("frmExportEllipsoid", [&app] {
        // Opened by the ">>Ellipsoid" of the rose and of the tensor windows,
        // which it keeps clear of (LaisseLibre), and clear of the main window.
        auto* x = new frmExportEllipsoid(app);
        DefinitOuvreur(x, app.spo);
        return x;
    });
    app.enregistreFenetre("frmTableauElli", [&app] {
        auto* g = new frmTableauElli(app);
        DefinitOuvreur(g, app.fenetreChargee("frmExportEllipsoid"));
        return g;
    });
    ServicesDesResultats(app).OuvreExportEllipsoid = [&app](int type) { OuvreExportEllipsoid(app, type); };

    // The results (Fourier series and tensor alike) count their export rows
    // by the copy type of the export window; the Fourier run publishes that
    // number on the main window.
    ServicesDesResultats(app).CompleteEntree = [&app](EntreeFourier& e) {
        if (auto* x = qobject_cast<frmExportEllipsoid*>(app.fenetreChargee("frmExportEllipsoid")))
            e.OptionExport = x->Option1[2]->isChecked() ? 2 : x->Option1[1]->isChecked() ? 1 : 0;
    };
    ServicesDesResultats(app).ChargementFourier.push_back([&app](frmFourier& f) {
        auto lire = f.lireEntree;
        f.lireEntree = [&app, lire] {
            EntreeFourier e = lire ? lire() : EntreeFourier{};
            if (e.PasAngulaire > 0) {
                const int n = e.OptionExport == 2   ? e.NbFacesGrille
                              : e.OptionExport == 1 ? e.NbLignesPhaseActives
                                                    : app.travail.fourier.NbFaces;
                app.spo->lblNbfaces->setText(QString::number(n));
            }
            return e;
        };
    });
}
