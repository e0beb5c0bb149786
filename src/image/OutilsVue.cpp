/*
 * Geometry and decision helpers for the viewer's mouse tools, working on a Vue snapshot and the
 * EtatOutils passed in. PixelDeVue turns a view position into a picture pixel. PlaceForme,
 * BoiteVuePixel and LigneBarreVue go the other way with the same (pixel - VueX0) x Zoom rule. A
 * drag starts with DebutSouris, which fixes the anchor that TraceCadreSelection uses;
 * FinBarreEchelle reads RectangleSelection as the bar's two ends. Dialogs come in as callbacks, so
 * the scale-bar release makes its decisions without opening windows itself.
 */
#include "image/OutilsVue.h"

#include "image/Echelle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "shell/Arrondi.h"

// The box clamp comes first, then the visible-range clamp. Example: box 300 wide, Zoom 2,
// VueLargeur 100, x = 320: the box clamp gives 299, and 299 / 2 > 99, so x becomes 198 with
// xCorrige set.
PointVue BorneSouris(float x, float y, std::int32_t largeurBoite, std::int32_t hauteurBoite, const Vue& vue) {
    PointVue p{x, y, false, false};
    if (p.x >= static_cast<float>(largeurBoite)) p.x = static_cast<float>(largeurBoite - 1);
    if (p.y >= static_cast<float>(hauteurBoite)) p.y = static_cast<float>(hauteurBoite - 1);
    // Only the visible-range clamps set the Corrige flags; the box clamp alone leaves them false.
    if (p.x < 0.0f) {
        p.x = 0.0f;
        p.xCorrige = true;
    } else if (p.x / vue.Zoom > static_cast<float>(vue.VueLargeur - 1)) {
        p.x = static_cast<float>(vue.VueLargeur - 1) * vue.Zoom;
        p.xCorrige = true;
    }
    if (p.y < 0.0f) {
        p.y = 0.0f;
        p.yCorrige = true;
    } else if (p.y / vue.Zoom > static_cast<float>(vue.VueHauteur - 1)) {
        p.y = static_cast<float>(vue.VueHauteur - 1) * vue.Zoom;
        p.yCorrige = true;
    }
    return p;
}

Pixel PixelDeVue(float u, float v, const Vue& vue) {
    Pixel p;
    // The screen pixel under the mouse, then the image pixel it shows: its
    // block at zoom 1 or more, the top left pixel of its block below 1.
    const double z = vue.Zoom;
    // Example: Zoom 0.5, u = 7.9, VueX0 = 10 gives floor(7 / 0.5) + 10 = 24; at Zoom 3 it gives
    // floor(7 / 3) + 10 = 12.
    p.x = static_cast<std::int32_t>(std::floor(std::floor(static_cast<double>(u)) / z)) + vue.VueX0;
    p.y = static_cast<std::int32_t>(std::floor(std::floor(static_cast<double>(v)) / z)) + vue.VueY0;
    // Clamped to the picture even when the view position lies beyond it.
    p.x = std::max(0, std::min(p.x, vue.Largeur - 1));
    p.y = std::max(0, std::min(p.y, vue.Hauteur - 1));
    return p;
}

BoiteVue BoiteVuePixel(std::int32_t x, std::int32_t y, const Vue& vue) {
    BoiteVue b;
    b.gauche = static_cast<float>(x - vue.VueX0) * vue.Zoom;
    b.haut = static_cast<float>(y - vue.VueY0) * vue.Zoom;
    // Example: Zoom 4 and x = VueX0 + 1 give the box from 4 to 7. Below 2 a pixel covers at most
    // one screen pixel, so only a point is drawn.
    if (vue.Zoom >= 2.0f) {
        b.droite = static_cast<float>(x - vue.VueX0 + 1) * vue.Zoom - 1.0f;
        b.bas = static_cast<float>(y - vue.VueY0 + 1) * vue.Zoom - 1.0f;
    } else {
        b.droite = b.gauche;
        b.bas = b.haut;
        b.point = true;
    }
    return b;
}

RectVue PlaceForme(const FormeImage& f, const Vue& vue) {
    const double z = vue.Zoom;
    // Doubles keep fractional positions at zoom values that are not whole.
    return RectVue{(f.gauche - vue.VueX0) * z, (f.haut - vue.VueY0) * z, f.largeur * z, f.hauteur * z};
}

FormesMesure FormesDuCadre(const CadreAnalyse& cadre) {
    auto forme = [](const RectangleVue& r) {
        return FormeImage{static_cast<double>(r.gauche), static_cast<double>(r.haut), static_cast<double>(r.largeur),
                          static_cast<double>(r.hauteur)};
    };
    // The value-initialised array leaves the RectangleMesure entry at zero.
    FormesMesure f{};
    f[FormeCadreObjetW] = forme(cadre.CadreObjetW);
    f[FormeCadreObjet] = forme(cadre.CadreObjet);
    f[FormeDisqueMesure] = forme(cadre.DisqueMesure);
    return f;
}

EffetOutil EffetChoixOutil(Outil outil) {
    EffetOutil e;
    // Effacer, Peindre and BarreEchelle keep the default hidden pen line and visible swatch.
    switch (outil) {
        case Outil::Dessiner:
            e.line1Visible = true;
            e.shape8Visible = false;
            e.pointeur = PointeurOutil::Crayon;
            break;
        case Outil::Effacer:
            e.pointeur = PointeurOutil::EffacerObjet;
            break;
        case Outil::Peindre:
        case Outil::BarreEchelle:
            e.pointeur = PointeurOutil::Selection;
            break;
    }
    return e;
}

SegmentVue LigneBarreVue(const std::array<std::int32_t, 4>& rect, const Vue& vue) {
    const double z = vue.Zoom;
    // Same mapping as PlaceForme, applied to both ends of the bar.
    return SegmentVue{(static_cast<double>(rect[0]) - vue.VueX0) * z, (static_cast<double>(rect[1]) - vue.VueY0) * z,
                      (static_cast<double>(rect[2]) - vue.VueX0) * z, (static_cast<double>(rect[3]) - vue.VueY0) * z};
}

void DebutSouris(EtatOutils& etat, Pixel p) {
    etat.RectangleSelection[0] = p.x;
    etat.RectangleSelection[1] = p.y;
    etat.AncreX = p.x;
    etat.AncreY = p.y;
}

// Example: anchor (50, 40) and mouse (20, 70) give r = {20, 40, 30, 30}, whatever the drag
// direction.
CadreTrace TraceCadreSelection(EtatOutils& etat, std::int32_t c, std::int32_t e, const Vue& vue) {
    auto& r = etat.RectangleSelection;
    r[0] = std::min(etat.AncreX, c);
    r[1] = std::min(etat.AncreY, e);
    r[2] = std::abs(c - etat.AncreX);
    r[3] = std::abs(e - etat.AncreY);
    // The width and height are clamped on their own, so a frame near the edge can still reach
    // beyond the picture.
    r[2] = std::max(0, std::min(r[2], vue.Largeur - 1));
    r[3] = std::max(0, std::min(r[3], vue.Hauteur - 1));
    CadreTrace t;
    // The bound is inclusive of Largeur and Hauteur; a corner outside it leaves place false and
    // rect at zero.
    if (r[0] >= 0 && r[0] <= vue.Largeur && r[1] >= 0 && r[1] <= vue.Hauteur) {
        t.place = true;
        t.rect = PlaceForme(FormeImage{static_cast<double>(r[0]), static_cast<double>(r[1]),
                                       static_cast<double>(r[2]), static_cast<double>(r[3])},
                            vue);
    }
    return t;
}

ActionDown ActionMouseDown(Outil outil, int bouton) {
    switch (outil) {
        case Outil::Peindre:
        case Outil::Effacer:
            // Button 1 picks a colour and button 2 paints; other buttons do nothing for the object
            // tools.
            if (bouton == 1) return ActionDown::PrendCouleurEtCompte;
            if (bouton == 2) return ActionDown::PeintObjet;
            return ActionDown::Rien;
        case Outil::Dessiner:
            if (bouton == 1) return ActionDown::PinceauCrayon;
            if (bouton == 2) return ActionDown::PinceauGomme;
            // With the draw tool, any other button still returns an action.
            return ActionDown::LargeurSeule;
        case Outil::BarreEchelle:
            return ActionDown::Rien;
    }
    // Reached only for an Outil value outside the enum.
    return ActionDown::Rien;
}

TexteBilingue QuestionCadreSelection(Outil outil, const std::array<std::int32_t, 4>& rect) {
    // Also empty for Dessiner and BarreEchelle, whatever the size.
    if (rect[2] <= 4 || rect[3] <= 4) return {};
    if (outil == Outil::Peindre)
        return {"changer la couleur des objets (creer une nouvelle phase)?",
                "change object color (define a new phase)?"};
    if (outil == Outil::Effacer) return {"effacer les objets?", "erase objects?"};
    return {};
}

// rect is changed in place. Example: largeur 640, hauteur 480, rect {10, 20, 100, 50} gives
// margins {10, 20, 530, 410}.
std::array<std::int32_t, 4> MargesDuCadreSelection(std::array<std::int32_t, 4>& rect, std::int32_t largeur,
                                                   std::int32_t hauteur) {
    if (rect[0] < 0) rect[0] = 0;
    if (rect[1] < 0) rect[1] = 0;
    return {rect[0], rect[1], largeur - rect[0] - rect[2], hauteur - rect[1] - rect[3]};
}

// The y axis points down, so the angle runs clockwise: dx 0, dy < 0 gives 0; dx > 0, dy 0 gives
// 90; dx 0, dy > 0 gives 180; dx < 0, dy 0 gives 270; dx 1, dy -1 gives 45.
double AngleBarre(std::int32_t dx, std::int32_t dy) {
    const double pi = std::numbers::pi;
    double a;
    if (dx > 0) a = pi / 2 + std::atan(static_cast<double>(dy) / dx);
    else if (dx < 0) a = 3 * pi / 2 + std::atan(static_cast<double>(dy) / dx);
    else a = dy > 0 ? pi : 0.0;
    return a * 180.0 / pi;
}

double LongueurBarre(std::int32_t dx, std::int32_t dy) {
    const double ddx = dx, ddy = dy;
    // Example: dx 1, dy 1 gives 1.41421 -> 141 -> 1.41.
    return std::nearbyint(std::sqrt(ddx * ddx + ddy * ddy) * 100.0) / 100.0;
}

// Keeps about three significant digits: 0.123456 gives 0.123 and 0.0123456 gives 0.0123.
double ArrondiLargeur(double w) {
    if (w > 0.1) return std::nearbyint(w * 1e3) / 1e3;
    if (w > 0.01) return std::nearbyint(w * 1e4) / 1e4;
    if (w > 0.001) return std::nearbyint(w * 1e5) / 1e5;
    if (w > 0.0001) return std::nearbyint(w * 1e6) / 1e6;
    return w;
}

ResultatBarre FinBarreEchelle(EtatOutils& etat, std::int32_t largeurPixels, const std::string& unite,
                              bool anglais, char sepDec, char sepEtr, const DialoguesBarre& d) {
    ResultatBarre r;
    const auto& rect = etat.RectangleSelection;
    // Elements 0, 1 are the mouse-down pixel and 2, 3 the bar's end point.
    const std::int32_t dx = rect[2] - rect[0], dy = rect[3] - rect[1];
    const double a = AngleBarre(dx, dy);
    const double L = LongueurBarre(dx, dy);
    const std::string texteL = TexteNombre(L, sepDec);
    const std::string titre = anglais ? "Image scaling" : "Mise à l'échelle de l'image ";
    const std::string question = anglais ? "Conversion of " + texteL + " pixels in " + unite + " ?"
                                         : "Conversion des " + texteL + " pixels en " + unite + " ?";
    // A missing callback counts as Cancel, so the scale is left alone.
    if (d.okAnnuler && d.okAnnuler(question, titre)) {
        const std::string invite = anglais ? "Width in " + unite + " of " + texteL + " pixels ?"
                                           : "Largeur en " + unite + " des " + texteL + " pixels ?";
        std::string reponse;
        const bool ok = d.saisie && d.saisie(invite, titre, reponse);
        if (ok && !reponse.empty()) {
            const std::string texte = CorrigeDecimale(reponse, sepDec, sepEtr);
            double valeur = 0.0;
            const bool nombre = LitNombre(texte, sepDec, valeur);
            // The length and width checks come before the number check, so a zero-length bar is
            // reported even when the answer is valid.
            if (L <= 0.0 || largeurPixels <= 0) {
                if (d.erreur)
                    d.erreur(anglais ? "The scale bar has no length: the scale is unchanged."
                                     : "La barre d'échelle n'a pas de longueur : l'échelle est inchangée.");
            } else if (!nombre || !(valeur > 0.0)) {
                if (d.erreur)
                    d.erreur(anglais ? "The width must be a positive number: the scale is unchanged."
                                     : "La largeur doit être un nombre positif : l'échelle est inchangée.");
            } else {
                // Units per bar pixel times the picture width. Example: a 200-pixel bar given as
                // 50 on a 1000-pixel picture gives w = 250, and LongueurPixel becomes 0.25.
                const double w = ArrondiLargeur(valeur / L * largeurPixels);
                TexteBilingue raison;
                // A further check on w and the picture width may refuse, with its own message
                // shown in the chosen language.
                if (w > 0.0 && !LargeurImageAcceptable(w, largeurPixels, sepDec, &raison)) {
                    if (d.erreur) d.erreur(raison.texte(anglais));
                } else if (w > 0.0) {
                    r.echelleChangee = true;
                    r.TextColonnes = TexteNombre(w, sepDec);
                    r.LongueurPixel = w / largeurPixels;
                    r.lblEchelle = TexteNombre(r.LongueurPixel, sepDec);
                    etat.LongueurPixel = r.LongueurPixel;
                    etat.SurfacePixel = r.LongueurPixel * r.LongueurPixel;
                } else if (d.erreur) {
                    d.erreur(anglais ? "The width must be a positive number: the scale is unchanged."
                                     : "La largeur doit être un nombre positif : l'échelle est inchangée.");
                }
            }
        }
    }
    // The orientation is asked whatever happened to the scale.
    const std::int32_t angle = Arrondi(a);
    const std::string qAngle = anglais ? "Confirm angle of X : " + std::to_string(angle) + "° ?"
                                       : "Confirmer l'angle de X : " + std::to_string(angle) + "° ?";
    const std::string tAngle = anglais ? "Image orientation (angle of X)" : "Orientation de l'image (angle de l'axe X)";
    if (d.ouiNon && d.ouiNon(qAngle, tAngle)) {
        r.angleConfirme = true;
        r.txtXo = std::to_string(angle);
        const std::string qY = anglais ? "Y is on the right of X (X+90)? (no if it is on the left X-90)"
                                       : "Y est à droite de X (X+90) ? (non s'il est à gauche X-90)";
        const std::string tY = anglais ? "Image orientation (angle of X and direction of rotation toward Y)"
                                       : "Orientation de l'image (angle de l'axe X et sens de rotation vers Y)";
        // Without the callback the answer is -1. Yes maps to 0 ("+90"), No to 1 ("-90"), and
        // Cancel leaves cmbYo unchanged.
        const int rep = d.ouiNonAnnuler ? d.ouiNonAnnuler(qY, tY) : -1;
        if (rep == 1) r.cmbYo = 0;
        else if (rep == 0) r.cmbYo = 1;
    }
    return r;
}
