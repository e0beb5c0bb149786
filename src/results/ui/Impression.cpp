/*
 * Previews and prints the results page, and saves a figure as a metafile. ImprimeResultats brings
 * the results up to date with CycleRecalcul, draws the page into the frmPage picture through a
 * SurfaceQt and shows it. On confirmation it draws the same page again onto the printer.
 * DessinePageResultats gathers the diagram inputs, the rose inputs and the options from the
 * Fourier and rose windows for each target. LitValeursFeuille copies the Fourier window's label
 * texts into the results sheet, a hook that ConnecteImpressionFourier installs; InstalleImpression
 * registers the page window, the metafile service and the button and menu connections.
 */
#include "results/ui/Impression.h"

#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>

#include "platform/Dialogues.h"
#include "platform/Imprimante.h"
#include "platform/Plateforme.h"
#include "results/LiaisonResultats.h"
#include "results/Metafichier.h"
#include "results/PageResultats.h"
#include "results/ui/InstalleResultats.h"
#include "results/ui/SurfaceQt.h"
#include "results/ui/frmFourier.h"
#include "results/ui/frmInterceptsOPF.h"
#include "shell/TextesSPO.h"
#include "shell/ui/Application.h"

namespace {

// Twips to pixels at 15 twips a pixel, adding 7 before the integer division: 10710 gives 10717 /
// 15 = 714.
int Tw(int twips) { return (twips + 7) / 15; }
std::string Texte(const QString& s) { return s.toStdString(); }
const QString PolicePage = QStringLiteral("Times New Roman");

}  // namespace

// ---- the preview page -------------------------------------------------------------

frmPage::frmPage(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("frmPage");
    setWindowTitle("Page");
    // The page is 714 x 992 pixels, and the picture below is made at that same size.
    setFixedSize(Tw(10710), Tw(14880));
    image = QImage(size(), QImage::Format_RGB32);
    // Taller than a laptop screen: it opens smaller beside the main window,
    // the page drawn whole to that size.
    DefinitReductible(this, false);
    // The picture must exist before Efface fills it white and asks for a repaint.
    Efface();
}

void frmPage::Efface() {
    image.fill(Qt::white);
    update();
}

void frmPage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // At the page's own size the picture is copied pixel for pixel, with no scaling.
    if (image.size() == size()) {
        p.drawImage(0, 0, image);
        return;
    }
    // A window smaller than the page shows it whole, scaled down, its
    // proportions kept, white beside it.
    p.fillRect(rect(), Qt::white);
    // For example, a 500 x 600 window shows the 714 x 992 page at about 431 x 600, limited by the
    // height.
    const QSize taille = image.size().scaled(size(), Qt::KeepAspectRatio);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRect(QPoint(0, 0), taille), image);
}

// qobject_cast gives null when the window is not a frmPage, and every caller here checks for that.
frmPage* FenetrePage(Application& app) { return qobject_cast<frmPage*>(app.fenetre("frmPage")); }

// ---- results sheet ----------------------------------------------------------------

ValeursFeuille LitValeursFeuille(const Application& app, const frmFourier& f) {
    ValeursFeuille v;
    v.FichierSPOc = Texte(app.spo->lblFichierSPOc->text());
    v.FichierImage = Texte(app.spo->lblFichierImage->text());
    v.Phases = Texte(f.lblPhases->text());
    // The four filter fields are kept in the order the window's labels hold them.
    for (std::size_t i = 0; i < 4; ++i) v.Filtre[i] = Texte(f.lblFiltre[i]->text());
    v.Aw = Texte(f.lblAw->text());
    v.PasComptage = Texte(f.lblPasComptage->text());
    v.F = Texte(f.lblF->text());
    v.Delta = Texte(f.lblDelta->text());
    v.Co = Texte(f.lblCo->text());
    v.D = Texte(f.lblD->text());
    v.NL = Texte(f.lblNL->text());
    v.L = Texte(f.lblL->text());
    v.DC = Texte(f.lblDC->text());
    v.PC = Texte(f.lblPC->text());
    v.R = Texte(f.lblR->text());
    v.K = Texte(f.lblK->text());
    v.Psi = Texte(f.lblPsi->text());
    v.PsiPi = Texte(f.lblPsiPi->text());
    v.Re = Texte(f.lblRe->text());
    v.AngleX = Texte(f.lblAngleX->text());
    v.AngleY = Texte(f.lblAngleY->text());
    for (std::size_t i = 0; i < 6; ++i) v.L12[i] = Texte(f.lblL12[i]->text());
    v.Echelle = Texte(f.lblEchelle->text());
    v.Echelle2 = Texte(f.lblEchelle2->text());
    v.Frame2 = Texte(f.Frame2->title());
    v.Label9 = Texte(f.Label9->text());
    v.Label16 = Texte(f.Label16->text());
    // The symbols as the window shows them: caption as designed, face, size, slant.
    for (std::size_t i = 0; i < f.legende.size(); ++i) {
        const QLabel* l = f.legende[i];
        // Null entries and indices 0 and 21 are skipped, so those symbols keep their default
        // SymboleFeuille.
        if (!l || i == 0 || i == 21) continue;
        SymboleFeuille& s = v.Legendes[i];
        s.Affiche = Texte(l->text());
        const QVariant legende = l->property("legende"), police = l->property("police");
        // The "legende", "police" and "taille" properties, when set, override the caption, face
        // and size; otherwise the shown text and the label's actual font are used.
        s.Legende = legende.isValid() ? Texte(legende.toString()) : s.Affiche;
        s.Police = police.isValid() ? Texte(police.toString()) : Texte(l->font().family());
        const QVariant taille = l->property("taille");
        s.Taille = taille.isValid() ? taille.toDouble() : l->font().pointSizeF();
        s.Italique = l->font().italic();
    }
    return v;
}

// ---- metafiles --------------------------------------------------------------------

void EnregistreFigureWmf(Application& app, int numero) {
    const bool en = app.anglais();
    const QString titre = en ? QStringLiteral("Save Metafile") : QString::fromUtf8("Enregistrement d'un fichier wmf");
    const QString filtre = en ? QStringLiteral("Metafile (*.wmf)|*.wmf|Any file (*.*)|*.*")
                              : QString::fromUtf8("Méta fichier (*.wmf)|*.wmf|Tout fichier (*.*)|*.*");
    QString chemin = dialogues().enregistrerFichier(titre, filtre, QString());
    // An empty path from the save dialog means the user cancelled.
    if (chemin.isEmpty()) return;  // cancelled
    // The default extension, asked about like any name the dialog would have warned of.
    if (QFileInfo(chemin).suffix().isEmpty()) {
        chemin += ".wmf";
        // Answering No returns without writing anything.
        if (QFileInfo::exists(chemin) &&
            dialogues().message(en ? chemin + " already exists.\nDo you want to replace it?"
                                   : chemin + QString::fromUtf8(" existe déjà.\nVoulez-vous le remplacer ?"),
                                IconeMessage::Avertissement, BoutonsMessage::OuiNon) != ReponseMessage::Oui)
            return;
    }
    const ResultatWmf r =
        EnregistreMetafichier(app.travail.dessins, numero, QFile::encodeName(chemin).toStdString());
    const MessageBilingue m = MessageMetafichier(r, chemin.toStdString());
    // Only a non-empty outcome is shown, in the current language.
    if (!m.vide()) dialogues().message(QString::fromStdString(m.texte(en)), IconeMessage::Avertissement);
}

// ---- the page ---------------------------------------------------------------------

void DessinePageResultats(Application& app, SurfaceDessin& cible, bool imprimante) {
    frmFourier* f = FenetreFourier(app);
    // Without the Fourier window there are no inputs, and nothing is drawn.
    if (!f) return;
    Travail& t = app.travail;
    EntreeDiagramme d;
    d.TexteKT = Texte(f->txtKT->text());
    d.SeparateurDecimal = app.SeparateurDecimal();
    d.feuilleResultats = f->feuilleResultats;
    // The optional hook fills whatever remains of the diagram's input.
    if (f->completeDiagramme) f->completeDiagramme(d);
    EntreesRose e;
    LieEntreesRose(e, t.fourier, t.comptes, LongueurPixelResultats(t));
    OptionsRose o = LitOptionsRose(app, *f);
    // The scale bar is measured in the rose window's font on every target.
    if (frmInterceptsOPF* rose = FenetreRose(app)) o.HauteurOFenetreRose = rose->hauteurO();
    ResultatPage r = DessinePageResultats(cible, imprimante, d, t.fourier, t.dessins, e, o,
                                          app.progression(PlacementDecompte::SousPrincipale));
    // The KT text is written back only when the drawing changed it, so the next drawing starts
    // from it.
    if (r.Diagramme.TexteKTChange) f->txtKT->setText(QString::fromStdString(r.Diagramme.TexteKT));
    // One modal message is shown for each rose with a = b = 0, one after the other.
    for (int i = 0; i < r.RosesAB0; ++i) dialogues().message(QStringLiteral("a=b=0"));
}

void ImprimeResultats(Application& app) {
    // With no count there is nothing to print, and neither the preview nor the question appears.
    if (!(app.travail.comptes.ComptesMax > 0)) return;
    frmFourier* f = FenetreFourier(app);
    frmPage* page = FenetrePage(app);
    if (!f || !page) return;
    // The results, the Fourier window and the rose window brought up to date.
    f->CycleRecalcul();

    page->Efface();
    {
        SurfaceQt s(&page->image, PolicePage);
        s.Police(9, false);
        DessinePageResultats(app, s, false);
    }
    page->show();
    page->raise();
    page->update();

    // The preview stays on screen while the question is asked.
    if (dialogues().message(app.texte("Impression?", "Print?"), IconeMessage::Aucune, BoutonsMessage::OKAnnuler) ==
        ReponseMessage::OK) {
        if (!imprimanteInstallee()) {
            // Nothing was begun: the printer menu is the way out.
            dialogues().message(QString::fromStdString(MessageSansImprimante(app.anglais())), IconeMessage::Avertissement);
        } else {
            bool imprime = false;
            if (imprimantePrete()) {
                SurfaceQt s(&imprimante(), PolicePage);
                // A surface that is not active could not begin painting on the printer, which
                // counts as a refused job.
                if (s.actif()) {
                    s.Police(9, false);
                    DessinePageResultats(app, s, true);
                    imprime = true;
                }
            }  // the end of the painter ends the document: the page goes to the printer
            // A refused job must not leave the printer busy for the next one.
            if (!imprime) {
                retablitImprimante();
                dialogues().message(QString::fromStdString(MessageImpressionRefusee(app.anglais())),
                                    IconeMessage::Avertissement);
            }
        }
    }
    // The page is cleared and hidden after the question, whatever the answer.
    page->Efface();
    page->hide();
}

// ---- connections --------------------------------------------------------------------

void ConnecteImpressionFourier(Application& app, frmFourier& f) {
    frmFourier* fp = &f;
    // The lambda keeps references to the application and the window, and it reads the labels at
    // each call. Both must outlive the hook.
    f.feuilleResultats = [&app, fp](SurfaceDessin& cible, double tw, double th) {
        EcritFeuilleResultats(cible, app.travail.dessins, tw, th, LitValeursFeuille(app, *fp));
    };
}

void InstalleImpression(Application& app) {
    // The page window is only created when it is first asked for.
    app.enregistreFenetre("frmPage", [] { return new frmPage; });
    ServicesDesResultats(app).EnregistreFigureWmf = [&app](int n) { EnregistreFigureWmf(app, n); };
    frmSPO& spo = *app.spo;

    // The button runs the whole sequence: recalculation, preview, question and printing.
    QObject::connect(spo.CmdC5, &QPushButton::clicked, &app, [&app] { ImprimeResultats(app); });

    QObject::connect(spo.mnuImprimante, &QAction::triggered, &app, [] {
        const IssueDialogueImprimante r = montreDialogueImprimante();
        // Only the Erreur outcome is reported; other outcomes of the dialog pass silently.
        if (r.genre == IssueDialogueImprimante::Erreur)
            dialogues().message(QString("Error %1 selecting printer.\n%2").arg(r.numero).arg(r.description));
    });

    // The sample line shows the chosen width at once.
    QObject::connect(spo.cmbLigne, &ListeChoix::clic, &app, [&app] {
        bool ok = false;
        const int v = app.spo->cmbLigne->currentText().toInt(&ok);
        // Text that is not a number is ignored, and the sample line keeps its width.
        if (ok) app.spo->Line2->setLargeur(v);
    });
}
