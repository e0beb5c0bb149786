/*
 * Runs grey-level counting from the main window. The grey controls are read into the counting
 * parameters, and the pixel classification (ComptePixels) is run from them. Its result is mirrored
 * into the phase rows, the mean, the deviation and the grey histogram chart drawn into Picture1.
 * FiltreGris turns mouse positions on the chart into grey levels on a scale of 258 units. A click
 * sets GrisMaxPhase and moves HScroll4 to match, and a click on the mean or threshold label
 * recomputes the statistics when none are shown. InstalleModeGris connects everything once,
 * including a queued handler that refreshes the chart after a count.
 */
#include "counting/ui/ModeGris.h"
#include "results/ui/InstalleResultats.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>

#include "counting/CarteIntercepts.h"
#include "counting/Classification.h"
#include "counting/CopieComptes.h"
#include "image/ui/ModuleImage.h"
#include "platform/Dialogues.h"
#include "platform/Plateforme.h"
#include "shell/Arrondi.h"
#include "shell/ui/Application.h"

namespace {

// Grey level i occupies units i to i + 1, so the 256 levels fill 256 of the 258 units. For
// example, at 516 pixels wide one unit is 2 pixels and grey 100 is drawn over x 200 to 202.
constexpr double LargeurEchelle = 258;  // the chart's user scale: one unit per grey level

// Translates the core's icon kind into the dialog icon. Any value not listed gives no icon.
IconeMessage Icone(IconeTexte i) {
    switch (i) {
    case IconeTexte::Erreur: return IconeMessage::Erreur;
    case IconeTexte::Avertissement: return IconeMessage::Avertissement;
    case IconeTexte::Information: return IconeMessage::Information;
    case IconeTexte::Question: return IconeMessage::Question;
    default: return IconeMessage::Aucune;
    }
}

// A message whose two texts are both empty shows nothing; otherwise the text in the interface
// language is shown.
void Montre(Application& app, const MessageBilingue& m) {
    if (m.fr.empty() && m.en.empty()) return;
    dialogues().message(QString::fromStdString(app.anglais() ? m.en : m.fr), Icone(m.icone));
}

// The grey values of the window into the counting parameters.
void LitControles(Application& app) {
    frmSPO& f = *app.spo;
    ParametresComptage& p = app.travail.comptage.parametres;
    p.ComptageGris = f.mnuCG->isChecked();
    p.CptBrut = f.mnuCptBrut->isChecked();
    p.CptPlus = f.mnuCptPlus->isChecked();
    p.TexteSeuilGris = f.lblSeuilCpt->text().toStdString();
    p.TexteGrisExclu = f.txtGrisExclu->text().toStdString();
    p.Anglais = app.anglais();
    p.SeparateurDecimal = app.SeparateurDecimal();
    p.SeparateurEtranger = app.SeparateurEtranger();
}

}  // namespace

// lblHistoGMode: the share of the chart's histogram at or below GrisMaxPhase.
void MetAJourMode(Application& app) {
    const Travail& t = app.travail;
    // The share is written with the pattern "0%" and the application's decimal separator.
    const double part = PartGrisCumule(t.comptage.gris.HistoGrisCumule, t.comptage.parametres.GrisMaxPhase);
    app.spo->lblHistoGMode->setText(QString::fromStdString(FormatNombre(part, "0%", app.SeparateurDecimal())));
}

namespace {

// ComptePixels run from the grey controls: classes, areas, grey statistics and chart.
void ComptePixelsGris(Application& app) {
    LitControles(app);
    Travail& t = app.travail;
    // The message is shown only when at least one of its two texts is set.
    ResultatClassification r = ComptePixels(t, app.progression(PlacementDecompte::SousPrincipale));
    if (r.message.fr.size() || r.message.en.size()) Montre(app, r.message);
    // The phase rows show what the classification wrote.
    frmSPO& f = *app.spo;
    for (int i = 0; i < NbLignesPhases; ++i) {
        f.LabelMode[i]->setText(QString::fromStdString(t.phases.Lignes[i].LabelMode));
        // The blocker keeps toggled from reaching CocheLigne, which would otherwise write the box
        // back into the phase table that the classification has just filled.
        QSignalBlocker b(f.chkPhase[i]);
        f.chkPhase[i]->setChecked(t.phases.Lignes[i].Coche == 1);
    }
    // The statistics and the chart are refreshed only when the classification finished and
    // grey-level counting is on.
    if (r.statut == StatutClassification::Fait && t.comptage.parametres.ComptageGris) AfficheStatistiquesGris(app);
}

// An empty mean label means no statistics have been shown since it was last cleared. The handlers
// below use it to decide whether to classify again.
bool StatistiquesManquantes(Application& app) { return app.spo->lblGrisMoyen->text().isEmpty(); }

// Chart x in its user scale from a mouse position.
double XEchelle(Application& app, double px) {
    // Converts mouse pixels to chart units; a chart of zero width gives 0. For example, at 516
    // pixels wide a mouse at x 200 gives X = 200 × 258 / 516 = 100.
    const int w = app.spo->Picture1->width();
    return w > 0 ? px * LargeurEchelle / w : 0;
}

// Builds the header of the copied table from the window's texts and the image window's title,
// copies the count table to the clipboard as text, then confirms with a plain message. A progress
// display stays open while the text is built.
void Copier(Application& app) {
    frmSPO& f = *app.spo;
    Travail& t = app.travail;
    EnTeteCopie e;
    e.Titre = f.txtTitre->text().toStdString();
    if (QWidget* w = app.fenetreChargee("frmImage")) e.NomImage = w->windowTitle().toStdString();
    e.AngleXo = f.txtXo->text().toStdString();
    e.CoteYo = f.cmbYo->currentText().toStdString();
    e.LargeurPhysique = f.TextColonnes->text().toStdString();
    e.Unite = f.unité->currentText().toStdString();
    e.Anglais = app.anglais();
    e.SeparateurDecimal = app.SeparateurDecimal();
    Progression pr = app.progression(PlacementDecompte::SousPrincipale);
    pr.Debut(179, EtapeCopieFR, EtapeCopieEN);
    const std::string texte = CopieComptesIntercepts(t, e);
    pr.Avance(0);
    pr.Fin();
    CopieTextePressePapiers(QString::fromStdString(texte));
    dialogues().message(app.texte(MessageCopieFR, MessageCopieEN), IconeMessage::Aucune);
}

// Mouse on the chart and clicks on the two labels. The filter keeps the
// watched widgets' addresses itself and looks at the main window only for a
// mouse event: the labels still send events while the main window is being
// destroyed, when its members can no longer be read.
class FiltreGris : public QObject {
public:
    FiltreGris(Application& app, const QObject* graphique, const QObject* gris, const QObject* seuil)
        : QObject(app.spo), app_(app), graphique_(graphique), gris_(gris), seuil_(seuil) {}

protected:
    // Only presses and moves are handled. Every event, handled or not, is passed on to the base
    // filter, so the watched widgets keep their own behaviour.
    bool eventFilter(QObject* o, QEvent* ev) override {
        const QEvent::Type type = ev->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove) return QObject::eventFilter(o, ev);
        if (o == graphique_ && type == QEvent::MouseButtonPress) {
            ClicGraphique(static_cast<QMouseEvent*>(ev)->position().x());
        } else if (o == graphique_) {
            SurvolGraphique(static_cast<QMouseEvent*>(ev)->position().x());
        } else if ((o == gris_ || o == seuil_) && type == QEvent::MouseButtonPress) {
            // A click on either label classifies again only when no statistics are shown, so a
            // click on labels that are already filled does nothing.
            if (StatistiquesManquantes(app_)) ComptePixelsGris(app_);
        }
        return QObject::eventFilter(o, ev);
    }

private:
    Application& app_;
    const QObject* const graphique_;  // compared, never dereferenced
    const QObject* const gris_;
    const QObject* const seuil_;

    // Ignores clicks outside grey levels 0..255 and clicks made before any count has an analysed
    // area. X is rounded to the nearest level, so X = 99.6 gives 100.
    void ClicGraphique(double px) {
        const double X = XEchelle(app_, px);
        Travail& t = app_.travail;
        if (!(X >= 0 && X <= 255) || t.comptes.SurfaceAnalysee <= 0) return;
        const int v = Arrondi(X);
        frmSPO& f = *app_.spo;
        f.lblHistoGmaxPhase->setText(QString::number(v));
        // GrisMaxPhase is also set right below, which covers a click on the level the bar already
        // shows: then the bar does not change and sends no signal.
        f.HScroll4->setValue(v);  // its change handler runs when the value changes
        t.comptage.parametres.GrisMaxPhase = v;
        MetAJourMode(app_);
        DessineHistoGris(app_);
    }

    // While the mouse moves over the chart, the label shows the unrounded level (pattern "0") and
    // the pixel count of the rounded level. Line4 is moved to the mouse's x and keeps the y of
    // both of its ends.
    void SurvolGraphique(double px) {
        const double X = XEchelle(app_, px);
        if (!(X >= 0 && X <= 255)) return;
        frmSPO& f = *app_.spo;
        const int i = Arrondi(X);
        f.lblHistoG->setText(QString::fromStdString(FormatNombre(X, "0", app_.SeparateurDecimal())) + " : " +
                             QString::number(app_.travail.comptage.gris.HistoGris[i]));
        const int x = static_cast<int>(px);
        f.Line4->place(QPoint(x, f.Line4->debut().y()), QPoint(x, f.Line4->fin().y()));
    }
};

}  // namespace

// HistoGris[256] sets the vertical scale, so a bar as tall as S fills the chart's height. When S
// is 0 or less the function returns before clearing, and the old chart stays. For example, with a
// height of 100, S = 1000 and a level holding 250 pixels, the bar runs from y 75 to 100 in that
// level's own grey.
void DessineHistoGris(Application& app) {
    const Travail& t = app.travail;
    const TablesGris& g = t.comptage.gris;
    const double S = g.HistoGris[256];
    if (S <= 0) return;
    BoiteImage* b = app.spo->Picture1;
    b->efface();
    QImage& im = b->image();
    const double kx = im.width() / LargeurEchelle, ky = im.height() / S;
    QPainter p(&im);
    p.setPen(Qt::NoPen);
    const int m = t.comptage.parametres.GrisMaxPhase;
    // The orange line over the full height, then the bars standing on the bottom edge.
    p.fillRect(QRectF(m * kx, 0, 1, im.height()), QColor(255, 200, 0));
    for (int i = 0; i <= 255; ++i) {
        // The top is clamped at 0, so a level holding more than S pixels is drawn at full height.
        const double haut = std::max(0.0, S - g.HistoGris[i]);
        // Levels with no pixels draw nothing.
        if (g.HistoGris[i] <= 0) continue;
        const QRectF r(QPointF(i * kx, haut * ky), QPointF((i + 1) * kx, S * ky));
        p.fillRect(r, QColor(i, i, i));
    }
    p.end();
    b->update();
}

// Writes the mean and the standard deviation with one decimal, then redraws the chart.
void AfficheStatistiquesGris(Application& app) {
    const TablesGris& g = app.travail.comptage.gris;
    const char sep = app.SeparateurDecimal();
    app.spo->lblGrisMoyen->setText(QString::fromStdString(FormatNombre(g.GrisMoyen, "0.0", sep)));
    app.spo->lblGrisECT->setText(QString::fromStdString(FormatNombre(g.GrisEcartType, "0.0", sep)));
    DessineHistoGris(app);
}

// The menu check is set with its signals blocked. Grey mode forces Check1 (the N version) on and
// locks it, shows Frame1 and hides the mask list. Leaving grey mode unlocks Check1 with its value
// kept and resets the mask to none through the list's own click handling. Both ways the live
// display returns to hidden, and the kernel slider is shown only outside grey mode.
void ChoisitModeGris(Application& app, bool gris) {
    frmSPO& f = *app.spo;
    {
        QSignalBlocker b(f.mnuCG);
        f.mnuCG->setChecked(gris);
    }
    if (gris) {
        f.Check1->setChecked(true);
        f.Check1->setEnabled(false);
        f.Frame1->setVisible(true);
        f.Combo4->setVisible(false);
    } else {
        f.Check1->setEnabled(true);  // its value is kept
        f.Frame1->setVisible(false);
        f.Combo4->setVisible(true);
        f.Combo4->choisir(0);  // no mask phase, with its click handling
    }
    f.OptTrame[0]->setChecked(true);
    f.Slider2->setVisible(!gris);
    f.Label37->setVisible(!gris);
    ParametresComptage& p = app.travail.comptage.parametres;
    p.ComptageGris = gris;
    p.AffichageDirect = 0;
    // Read after the change above, so VersionN is always true in grey mode.
    p.VersionN = f.Check1->isChecked();
}

// Paints the intercept map into the working image for the given mode. It then checks chkGradImage
// so the viewer shows that image, and redraws the viewer when the viewer module is installed.
void AfficheCarteIntercepts(Application& app, int mode) {
    frmSPO& f = *app.spo;
    PeintCarteIntercepts(app.travail, mode, f.mnuCG->isChecked(), app.progression(PlacementDecompte::SousPrincipale));
    f.chkGradImage->setChecked(true);
    if (ModuleImage* m = ModuleImage::de(app)) {
        m->AfficheVue();
        m->MontreDessin();
    }
}

void InstalleModeGris(Application& app) {
    frmSPO& f = *app.spo;
    Application* a = &app;
    // triggered is emitted for user activation, not for setChecked, so ChoisitModeGris setting the
    // check does not call itself back.
    QObject::connect(f.mnuCG, &QAction::triggered, [a](bool coche) { ChoisitModeGris(*a, coche); });
    ServicesDesResultats(app).AfficheCarteIntercepts = [a](int mode) { AfficheCarteIntercepts(*a, mode); };
    QObject::connect(f.mnuCptBrut, &QAction::toggled,
                     [a](bool c) { a->travail.comptage.parametres.CptBrut = c; });
    QObject::connect(f.mnuCptPlus, &QAction::toggled,
                     [a](bool c) { a->travail.comptage.parametres.CptPlus = c; });
    // The label and the parameter text always take the new threshold together. The statistics are
    // recomputed only when none are shown.
    QObject::connect(f.HScroll3, &QScrollBar::valueChanged, [a](int v) {
        a->spo->lblSeuilCpt->setText(QString::number(v));
        a->travail.comptage.parametres.TexteSeuilGris = std::to_string(v);
        if (StatistiquesManquantes(*a)) ComptePixelsGris(*a);
    });
    // Nothing happens before a count has an analysed area. The label is written before and again
    // after the optional classification, so it ends showing v. GrisMaxPhase then takes v, and the
    // share label follows.
    QObject::connect(f.HScroll4, &QScrollBar::valueChanged, [a](int v) {
        Travail& t = a->travail;
        if (t.comptes.SurfaceAnalysee == 0) return;
        a->spo->lblHistoGmaxPhase->setText(QString::number(v));
        if (StatistiquesManquantes(*a)) ComptePixelsGris(*a);
        a->spo->lblHistoGmaxPhase->setText(QString::number(v));
        t.comptage.parametres.GrisMaxPhase = v;
        MetAJourMode(*a);
    });
    QObject::connect(f.Command19, &QPushButton::clicked, [a] { ComptePixelsGris(*a); });
    // The excluded grey box is filtered to numbers, and each edit is mirrored into the parameters
    // at once.
    app.filtreNumerique(f.txtGrisExclu);
    QObject::connect(f.txtGrisExclu, &QLineEdit::textChanged,
                     [a](const QString& s) { a->travail.comptage.parametres.TexteGrisExclu = s.toStdString(); });
    QObject::connect(f.CmdC3, &QPushButton::clicked, [a] { Copier(*a); });
    // After a count in grey-level counting (once the count's own handler has
    // run), the grey statistics and the chart follow the new classification.
    QObject::connect(
        f.CmdC1, &QPushButton::clicked, &app,
        [a] {
            // Queued, so the refresh runs from the event loop after the count's direct click
            // handler has returned. It acts only when the menu is checked and the tables come from
            // a valid count made in grey-level counting.
            if (a->spo->mnuCG->isChecked() && a->travail.comptes.Reglages.Valides &&
                a->travail.comptes.Reglages.ComptageGris)
                AfficheStatistiquesGris(*a);
        },
        Qt::QueuedConnection);
    // The filter is parented to the main window and keeps the three widgets only as addresses.
    // Mouse tracking is turned on so that moves reach it with no button held.
    auto* filtre = new FiltreGris(app, f.Picture1, f.lblGrisMoyen, f.lblSeuilCpt);
    f.Picture1->setMouseTracking(true);
    f.Picture1->installEventFilter(filtre);
    f.lblGrisMoyen->installEventFilter(filtre);
    f.lblSeuilCpt->installEventFilter(filtre);
}
