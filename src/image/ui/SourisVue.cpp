// The mouse on the viewer: probe, colour pick, object tools, draw tool,
// selection frame and scale bar.
#include <QApplication>
#include <QPainter>

#include "image/Peinture.h"
#include "image/Recoloriage.h"
#include "image/Sonde.h"
#include "image/ui/FenetresOutils.h"
#include "image/ui/ModuleImage.h"
#include "image/ui/OutilsVueQt.h"
#include "image/ui/frmVImage.h"
#include "platform/Dialogues.h"
#include "preprocessing/Objets.h"
#include "shell/Arrondi.h"
#include "shell/ui/Application.h"

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }

// Opaque white in ARGB form. couleurVue always forces the alpha byte to opaque, so a white pixel
// read from the view compares equal.
constexpr QRgb Blanc = 0xFFFFFFFF;

void FondEtiquette(QLabel* l, std::int32_t rgb) {
    // Without auto-fill the label would not paint its Window colour, and the background change
    // would not show.
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, CouleurQt(rgb));
    l->setPalette(p);
}
}  // namespace

QString ModuleImage::texteLabel(double v) const {
    // A single-precision number as text: up to 7 significant digits.
    QString s = QString::number(static_cast<float>(v), 'g', 7);
    // The point is replaced by the application's separator, so with ',' the text becomes "12,5".
    if (app.SeparateurDecimal() != '.') s.replace('.', QChar(app.SeparateurDecimal()));
    return s;
}

// A bit mask of held buttons: left 1, right 2, middle 4. Left and right together give 3.
int ModuleImage::boutonsSouris(Qt::MouseButtons b) const {
    int n = 0;
    if (b & Qt::LeftButton) n |= 1;
    if (b & Qt::RightButton) n |= 2;
    if (b & Qt::MiddleButton) n |= 4;
    return n;
}

PointVue ModuleImage::bornes(QMouseEvent* e, Pixel& p) {
    frmVImage* v = vue();
    const Vue vv = VueCourante(t_);
    const QPointF pos = e->position();
    // The position is limited to the picture area of the view. Only an axis that was corrected
    // overwrites position_, so the drag anchor follows the clamp.
    const PointVue pv = BorneSouris(static_cast<float>(pos.x()), static_cast<float>(pos.y()), v->Picture2->width(),
                                    v->Picture2->height(), vv);
    if (pv.xCorrige) position_.setX(pv.x);
    if (pv.yCorrige) position_.setY(pv.y);
    frmSPO& f = *app.spo;
    // The world labels show view coordinates divided by the zoom; x 45 at zoom 3 shows "15". lblX
    // and lblY show the picture pixel instead.
    f.lblXw->setText(texteLabel(pv.x / vv.Zoom));
    f.lblYw->setText(texteLabel(pv.y / vv.Zoom));
    p = PixelDeVue(pv.x, pv.y, vv);
    f.lblX->setText(QString::number(p.x));
    f.lblY->setText(QString::number(p.y));
    return pv;
}

// Reads the colour shown on the view, not the stored picture. `lue` stays false when there is no
// viewer, its image is null or the point lies outside it, and the alpha byte is forced to opaque.
QRgb ModuleImage::couleurVue(float x, float y, bool& lue) const {
    const frmVImage* v = static_cast<const frmVImage*>(app.fenetreChargee("frmVImage"));
    lue = false;
    if (!v) return 0;
    const QImage& img = v->Picture2->image;
    const int xi = static_cast<int>(x), yi = static_cast<int>(y);
    if (img.isNull() || xi < 0 || yi < 0 || xi >= img.width() || yi >= img.height()) return 0;
    lue = true;
    return img.pixel(xi, yi) | 0xFF000000u;
}

void ModuleImage::sourisEnfoncee(QMouseEvent* e) {
    // With no picture, presses, moves and releases do nothing.
    if (t_.image.Largeur <= 0 || t_.image.Hauteur <= 0) return;
    frmSPO& f = *app.spo;
    frmVImage* v = vue();
    Pixel p;
    const PointVue pv = bornes(e, p);
    // The clamped press point becomes the stroke's start for the draw tool and the previous point
    // for the brush in sourisDeplacee.
    position_ = QPointF(pv.x, pv.y);
    bool lue = false;
    const QRgb col = couleurVue(pv.x, pv.y, lue);
    if (lue) f.Shape2->setCouleurRemplissage(QColor(col));
    if (QWidget* m = app.fenetreChargee("frmMessage")) m->hide();
    DebutSouris(t_.outils, p);
    // Any button other than left or right counts as 4.
    const int bouton = e->button() == Qt::LeftButton ? 1 : e->button() == Qt::RightButton ? 2 : 4;
    const Outil o = outil();
    const Vue vv = VueCourante(t_);
    switch (ActionMouseDown(o, bouton)) {
        case ActionDown::PrendCouleurEtCompte: {
            if (lue && col != Blanc) {
                t_.phases.CouleurTrait = CouleurRGBQt(QColor(col));
                const ResultatSondePixel s = SondePixel(t_.image, t_.outils, t_.phases.CouleurCourante, p.x, p.y);
                f.lblIr->setText(QString::number(s.R));
                f.lblIv->setText(QString::number(s.G));
                f.lblIb->setText(QString::number(s.B));
            }
            if (lue) t_.phases.CouleurPeinture = CouleurRGBQt(QColor(col));
            AfficheCouleursOutils(f, t_.phases);
            const int onglet = f.SSTab1->currentIndex();
            // Tabs 0 and 1 measure the object under the pointer and show its pixel count when one
            // is found.
            if (onglet == 0 || onglet == 1) {
                const ResultatObjet r = MesureObjet(t_.image, p.x, p.y, t_.outils.RectangleSelection, app.anglais(),
                                                    app.progression(PlacementDecompte::SousPrincipale));
                if (r.objet) {
                    frmMessage* m = message();
                    m->Label1->setText(Q(TexteNbPixels(r.pixels)));
                    m->show();
                }
            }
            break;
        }
        case ActionDown::PeintObjet: {
            const PixelBGR c = CouleurPeintObjet(o == Outil::Peindre, t_.phases.CouleurPeinture);
            QImage& img = v->Picture2->image;
            const QColor qc(c.Rouge, c.Vert, c.Bleu);
            QPainter peintre;
            // The view's image is painted directly only when the viewer is visible and has an
            // image. Each pixel that PeintObjet changes is mirrored there as a zoomed box through
            // the callback.
            const bool dessine = v->isVisible() && !img.isNull();
            if (dessine) peintre.begin(&img);
            QApplication::setOverrideCursor(Qt::WaitCursor);
            const ResultatObjet r = ::PeintObjet(t_.image, p.x, p.y, c, true, [&](std::int32_t x, std::int32_t y) {
                if (dessine) DessinePixelVue(peintre, BoiteVuePixel(x, y, vv), qc);
            });
            QApplication::restoreOverrideCursor();
            if (dessine) peintre.end();
            // Lamp 1 is lit only if an object was actually painted; the view is refreshed either
            // way.
            if (r.objet) AllumeSeul(1);
            v->Picture2->update();
            break;
        }
        case ActionDown::PinceauCrayon:
            MetCurseur(CurseurVue::Crayon);
            // The pencil brush uses the trace colour, and the eraser uses Shape1's fill colour.
            t_.outils.CouleurPinceau = t_.phases.CouleurTrait;
            break;
        case ActionDown::PinceauGomme:
            MetCurseur(CurseurVue::EffacerObjet);
            t_.outils.CouleurPinceau = CouleurRGBQt(f.Shape1->couleurRemplissage());
            break;
        case ActionDown::LargeurSeule:
        case ActionDown::Rien: break;
    }
}

void ModuleImage::sourisDeplacee(QMouseEvent* e) {
    if (t_.image.Largeur <= 0 || t_.image.Hauteur <= 0) return;
    frmSPO& f = *app.spo;
    frmVImage* v = vue();
    Pixel p;
    const PointVue pv = bornes(e, p);
    const Vue vv = VueCourante(t_);
    // Cell numbers are shown only with at least two counting windows and both cell callbacks set;
    // otherwise the labels read "Xi" and "Yi".
    const int nb = comptage.NbFenetres ? comptage.NbFenetres() : 0;
    if (nb < 2 || !comptage.CelluleX || !comptage.CelluleY) {
        f.Label8->setText("Xi");
        f.Label9->setText("Yi");
    } else {
        f.Label8->setText("X" + QString::number(comptage.CelluleX(p.x)));
        f.Label9->setText("Y" + QString::number(comptage.CelluleY(p.y)));
    }
    // The brush's previous pixel comes from the last stored view position, before this move
    // updates it.
    const Pixel precedent = PixelDeVue(static_cast<float>(position_.x()), static_cast<float>(position_.y()), vv);
    t_.outils.PinceauX = precedent.x;
    t_.outils.PinceauY = precedent.y;
    bool lue = false;
    const QRgb col = couleurVue(pv.x, pv.y, lue);
    // Off the displayed image, the probe, the tools and the magnifier are all skipped for this
    // move.
    if (!lue) return;
    f.Shape2->setCouleurRemplissage(QColor(col));
    f.lblR->setText(QString::number(qRed(col)));
    f.lblV->setText(QString::number(qGreen(col)));
    f.lblB->setText(QString::number(qBlue(col)));

    std::array<LigneSonde, 8> lignes{};
    for (int i = 0; i < 8; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        lignes[k].definie = f.chkPhase[k]->isEnabled();
        lignes[k].couleurBouton = t_.phases.Lignes[k].CouleurBouton;
    }
    const EtatGradient& g = t_.gradient;
    LectureGradient lecture = [&g](std::int32_t c, std::int32_t el) -> std::optional<std::pair<std::int32_t, std::int32_t>> {
        // No reading when no gradient is computed, when the pixel is outside its first two
        // dimensions, or when it has fewer than three planes; otherwise planes 1 and 2 are
        // returned.
        if (!g.GradientCalcule || c >= g.Gradient.n0() || el >= g.Gradient.n1() || g.Gradient.n2() < 3) return std::nullopt;
        return std::make_pair(std::int32_t{g.Gradient(c, el, 1)}, std::int32_t{g.Gradient(c, el, 2)});
    };
    const ResultatSurvol s = SondeSurvol(t_.image, p.x, p.y, f.mnuCG->isChecked(), lignes, lecture);
    f.lblIr->setText(QString::number(s.R));
    f.lblIv->setText(QString::number(s.G));
    f.lblIb->setText(QString::number(s.B));
    // Grey 0..255 maps across the chart's width: grey 128 on a 512-pixel chart puts the marker at
    // 256.
    const int xg = Arrondi(s.gris * f.Picture1->width() / 256.0);
    f.Line4->place(QPoint(xg, f.Line4->debut().y()), QPoint(xg, f.Line4->fin().y()));
    f.lblP->setText(Q(s.lblP));
    FondEtiquette(f.lblPcouleur, s.lblPcouleur);
    if (s.gradient) {
        f.lblGradAngle->setText(QString::number(s.gradAngle));
        f.lblGradI->setText(QString::number(s.gradForce));
    }
    // The frame and the bar line are hidden on every move and shown again only by the dragging
    // branches below, so they appear only while a button is held.
    v->CadreFenetre->hide();
    v->Line3->hide();

    const int boutons = boutonsSouris(e->buttons());
    // Left wins over right, and a middle button alone gives 0, which no branch below handles.
    const int bouton = (boutons & 1) ? 1 : (boutons & 2) ? 2 : 0;
    const Outil o = outil();
    const int onglet = f.SSTab1->currentIndex();
    if (o == Outil::Dessiner && (onglet == 0 || onglet == 1) && bouton != 0) {
        const bool gauche = bouton == 1;
        MetCurseur(gauche ? CurseurVue::Crayon : CurseurVue::EffacerObjet);
        t_.outils.CouleurPinceau = gauche ? t_.phases.CouleurTrait : CouleurRGBQt(f.Shape1->couleurRemplissage());
        QImage& img = v->Picture2->image;
        const bool dessine = v->isVisible() && !img.isNull();
        QPainter peintre;
        if (dessine) peintre.begin(&img);
        const ResultatTrait r = PeintTrait(t_.image, t_.outils, t_.phases.CouleurCourante, p.x, p.y, gauche ? 1 : 0, f.Combo2->currentIndex(),
                                           [&](std::int32_t x, std::int32_t y) {
                                               if (dessine)
                                                   DessinePixelVue(peintre, BoiteVuePixel(x, y, vv),
                                                                   CouleurQt(t_.outils.CouleurPinceau));
                                           });
        // Besides the pixel boxes, a one-pixel line joins the previous view position to the
        // current one, and that position then moves here.
        if (dessine) {
            // The stroke on the view, from the current drawing position.
            peintre.setPen(QPen(CouleurQt(t_.outils.CouleurPinceau), 1));
            peintre.drawLine(position_, QPointF(pv.x, pv.y));
            peintre.end();
        }
        position_ = QPointF(pv.x, pv.y);
        for (const std::string& m : r.erreurs) dialogues().message(Q(m), IconeMessage::Erreur);
        if (r.peint) AllumeSeul(1);
        v->Picture2->update();
    } else if ((o == Outil::Peindre || o == Outil::Effacer) && bouton == 1) {
        // The frame is shown even when the trace does not place it, which keeps its previous
        // geometry. The +1 makes it cover the last pixel.
        const CadreTrace c = TraceCadreSelection(t_.outils, p.x, p.y, vv);
        if (c.place)
            v->CadreFenetre->setGeometry(Arrondi(c.rect.gauche), Arrondi(c.rect.haut), Arrondi(c.rect.largeur) + 1,
                                         Arrondi(c.rect.hauteur) + 1);
        v->CadreFenetre->show();
    } else if (o == Outil::BarreEchelle && bouton == 1) {
        // The bar's end follows the pointer in corners 2 and 3 of the selection rectangle.
        t_.outils.RectangleSelection[2] = p.x;
        t_.outils.RectangleSelection[3] = p.y;
        const SegmentVue s = LigneBarreVue(t_.outils.RectangleSelection, vv);
        // The box is normalised and grown by 1 on the top-left and 2 on the bottom-right so the
        // end points fit. The ends are then given relative to the widget's own corner.
        const QRectF r = QRectF(QPointF(s.x1, s.y1), QPointF(s.x2, s.y2)).normalized().adjusted(-1, -1, 2, 2);
        v->Line3->setGeometry(r.toAlignedRect());
        const QPointF o0 = v->Line3->geometry().topLeft();
        v->Line3->debut = QPointF(s.x1, s.y1) - o0;
        v->Line3->fin = QPointF(s.x2, s.y2) - o0;
        v->Line3->avecPoints = true;
        v->Line3->show();
        v->Line3->update();
    }
    AfficheDetail(p.x, p.y);
}

void ModuleImage::sourisRelachee(QMouseEvent* e) {
    if (t_.image.Largeur <= 0 || t_.image.Hauteur <= 0) return;
    frmSPO& f = *app.spo;
    frmVImage* v = vue();
    const bool gauche = e->button() == Qt::LeftButton;
    const Outil o = outil();
    // The scale bar ends only if its line is visible, which means the left button was dragged with
    // this tool.
    if (gauche && v->Line3->isVisible() && o == Outil::BarreEchelle) {
        v->Line3->hide();
        const ResultatBarre r =
            FinBarreEchelle(t_.outils, t_.image.Largeur, f.unité->currentText().toStdString(), app.anglais(),
                            app.SeparateurDecimal(), app.SeparateurEtranger(), DialoguesBarreQt(dialogues()));
        if (r.echelleChangee) {
            f.TextColonnes->setText(Q(r.TextColonnes));
            f.lblEchelle->setText(Q(r.lblEchelle));
        }
        if (r.angleConfirme) {
            f.txtXo->setText(Q(r.txtXo));
            f.chkXY->setChecked(true);
            if (r.cmbYo >= 0) f.cmbYo->choisir(r.cmbYo);
        }
        // Whatever the dialogs answered, the tool returns to 0 after the bar.
        ChoisitOutil(0);
    }
    if (gauche && v->CadreFenetre->isVisible()) {
        const int onglet = f.SSTab1->currentIndex();
        if (onglet == 0 || onglet == 1) {
            // An empty question means there is nothing to do, and the frame stays on the view. OK
            // recolours and redisplays; cancel hides the frame.
            const TexteBilingue q = QuestionCadreSelection(outil(), t_.outils.RectangleSelection);
            if (!q.vide()) {
                if (dialogues().message(Q(q.texte(app.anglais())), IconeMessage::Aucune, BoutonsMessage::OKAnnuler) ==
                    ReponseMessage::OK) {
                    recolorie();
                    v->setWindowTitle(f.LabelNomFichier->text());
                    RestaureAffichage(t_.image);
                    f.chkGradImage->setChecked(false);
                    v->AfficheVue();
                    v->show();
                } else {
                    v->CadreFenetre->hide();
                }
            }
        } else if (onglet == 2) {
            appliqueCadreSelection();
        }
    }
    // After any release the draw tool gets its pencil cursor back, even if the eraser was used.
    if (outil() == Outil::Dessiner) MetCurseur(CurseurVue::Crayon);
}

void ModuleImage::appliqueCadreSelection() {
    frmSPO& f = *app.spo;
    const std::array<std::int32_t, 4> m =
        MargesDuCadreSelection(t_.outils.RectangleSelection, t_.image.Largeur, t_.image.Hauteur);
    if (f.SSTab1->currentIndex() != 2) return;
    f.txtLeftImg->setText(QString::number(m[0]));
    f.txtTopImg->setText(QString::number(m[1]));
    f.txtRightImg->setText(QString::number(m[2]));
    f.txtBottomImg->setText(QString::number(m[3]));
    // Repainting first shows the new margin texts before the frame is applied to the view.
    f.repaint();
    AppliqueCadreVue();
}

// Builds the callback table that RecolorieSelection uses to reach the phase table, the dialogs and
// the view. The last argument says whether the paint tool, rather than the eraser, is active.
void ModuleImage::recolorie() {
    frmSPO& f = *app.spo;
    const bool en = app.anglais();
    AppelsRecoloriage a;
    a.masqueChoisi = [&f] { return f.Combo4->currentIndex() > 0; };
    a.annuleMasque = [&f] { f.Combo4->choisir(0); };
    // Counting: MetAJourPhases belongs to the phase table.
    a.metAJourPhases = comptage.MetAJourPhases;
    a.dernierePhase = [this] { return static_cast<int>(t_.phases.DernierePhase); };
    a.couleursDefinies = [this] {
        std::vector<std::int32_t> c;
        // Both DernierePhase and NbLignesPhases bound the list, so a last phase beyond the table
        // stops at its last row.
        for (int i = 0; i <= t_.phases.DernierePhase && i < NbLignesPhases; ++i)
            c.push_back(t_.phases.Lignes[static_cast<std::size_t>(i)].CouleurBouton);
        return c;
    };
    a.feuOrange = [this] { AllumeSeul(1); };
    a.choisirCouleur = [this](const std::string& titre, std::int32_t& v) {
        // The titled colour dialog of the phase rows, from the colour picked last.
        int c = t_.phases.CouleurCourante[0];
        // The dialog starts from CouleurCourante[0]; a cancel returns false and leaves `v`
        // unchanged.
        if (!dialogues().choisirCouleurTitre(c, Q(titre))) return false;
        v = c;
        return true;
    };
    a.couleurShape8 = [this, &f](std::int32_t v) {
        t_.phases.CouleurPeinture = v;
        AfficheCouleursOutils(f, t_.phases);
    };
    a.erreur = [](const std::string& m) { dialogues().message(Q(m), IconeMessage::Erreur); };
    a.information = [](const std::string& m) { dialogues().message(Q(m)); };
    a.okAnnuler = [](const std::string& m) {
        return dialogues().message(Q(m), IconeMessage::Aucune, BoutonsMessage::OKAnnuler) == ReponseMessage::OK;
    };
    a.reaffiche = [this, en] { vue()->ReafficheImage(1, app.progression(PlacementDecompte::Centre), en); };
    a.definitLigne = [this](int r, PixelBGR c) {
        // Counting shows the phase rows again after the table defines row r.
        if (comptage.DefinitPhase) comptage.DefinitPhase(r, c);
        else if (r >= 0 && r < NbLignesPhases) t_.phases.DefinitLigneCouleur(r, c);
    };
    a.finAffichage = [this, &f] {
        // After recolouring, the selection frame is hidden and the view and form are refreshed.
        vue()->CadreFenetre->hide();
        AfficheVue();
        f.repaint();
    };
    RecolorieSelection(t_.image, t_.outils, t_.phases.CouleurCourante, outil() == Outil::Peindre, en, a,
                       app.progression(PlacementDecompte::SousPrincipale));
}
