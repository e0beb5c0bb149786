/*
 * Checks and derives the picture's scale. Typed widths and resolutions are parsed, bounded and
 * turned into a pixel length and area, with a bilingual reason when refused. It also maps
 * tab-control keys and clicks and the "cacher" button to effect records. None of these functions
 * changes state: each returns a record that the caller applies, such as through AppliqueEchelle.
 * EntreeLargeurImage and the dpi branch of ChoixUnite keep the same width bounds: more than a
 * millionth of the unit per pixel, and at most LargeurImageMax.
 */
#include "image/Echelle.h"

#include <algorithm>
#include <limits>

#include "shell/Arrondi.h"
#include "shell/Saisie.h"

namespace {
const TexteBilingue kLargeurInvalide{"La largeur de l'image doit être un nombre positif : l'échelle est inchangée.",
                                     "The width of the image must be a positive number: the scale is unchanged."};
const TexteBilingue kDpiInvalide{"La résolution doit être un nombre positif : l'échelle est inchangée.",
                                 "The resolution must be a positive number: the scale is unchanged."};
const TexteBilingue kLargeurTropGrande{
    "La largeur de l'image doit être au plus 1000000 dans l'unité choisie : l'échelle est inchangée.",
    "The width of the image must be at most 1000000 in the chosen unit: the scale is unchanged."};
}  // namespace

// The least width of a picture: 2000 pixels give 0.002.
double LargeurImageMin(std::int32_t largeurPixels) { return largeurPixels / 1e6; }

bool LitLargeurImage(const std::string& texte, char sep, double& valeur) {
    Depassement d = Depassement::Aucun;
    double v = 0.0;
    // Text that is no number returns false and leaves valeur untouched.
    if (!LitNombreDepasse(texte, sep, v, &d)) return false;
    constexpr double plusPetit = std::numeric_limits<double>::denorm_min();
    // An underflowed value becomes the least denormal of its sign. A positive one is then refused
    // as below the minimum, not as zero, and a negative one as not positive.
    if (d == Depassement::TropPetit) v = plusPetit;
    else if (d == Depassement::TropPetitNegatif) v = -plusPetit;
    valeur = v;
    return true;
}

bool LargeurImageAcceptable(double w, std::int32_t largeurPixels, char sep, TexteBilingue* raison) {
    // Written negated so that NaN is refused here, along with zero and negatives.
    if (!(w > 0.0)) {
        if (raison) *raison = kLargeurInvalide;
        return false;
    }
    // The negated form also refuses an infinite width.
    if (!(w <= LargeurImageMax)) {
        if (raison) *raison = kLargeurTropGrande;
        return false;
    }
    const double min = LargeurImageMin(largeurPixels);
    // Worked example: 3000 pixels need at least 0.003, so a width of 0.001 is refused with "0.003"
    // in the message.
    if (w < min) {
        if (raison) {
            const std::string m = TexteNombre(min, sep);
            *raison = {"La largeur de l'image doit être au moins " + m +
                           " dans l'unité choisie (un millionième de l'unité par pixel) : l'échelle est inchangée.",
                       "The width of the image must be at least " + m +
                           " in the chosen unit (a millionth of the unit per pixel): the scale is unchanged."};
        }
        return false;
    }
    return true;
}

std::string FiltreSaisieNombre(const std::string& texte, char sepDec, char sepEtr) {
    return FiltreNumerique(texte, sepDec, sepEtr, true);
}

ResultatEchelle EntreeLargeurImage(const std::string& texte, std::int32_t largeur, char sepDec) {
    ResultatEchelle r;
    // Without a picture the result is unchanged and has no message.
    if (largeur <= 0) return r;
    double w = 0.0;
    if (!LitLargeurImage(texte, sepDec, w)) {
        r.message = kLargeurInvalide;
        return r;
    }
    if (!LargeurImageAcceptable(w, largeur, sepDec, &r.message)) return r;
    r.change = true;
    // Worked example: a width of 5 over 2000 pixels gives 0.0025, shown as "0.002500". lblEchelleA
    // stays empty, which means unchanged.
    r.LongueurPixel = w / largeur;
    r.SurfacePixel = r.LongueurPixel * r.LongueurPixel;
    r.lblEchelle = FormatNombre(r.LongueurPixel, "0.000000", sepDec);
    return r;
}

LabelsUnite TextesUnite(const std::string& unite) { return {unite, unite, unite + "-¹"}; }

ResultatEchelle EchelleImageNouvelle(int indexUnite, std::int32_t largeur) {
    ResultatEchelle r;
    // Any other unit returns change false, so the physical width carries over to the new picture.
    if (indexUnite != UnitePxl) return r;
    r.change = true;
    r.TextColonnes = std::to_string(largeur);
    r.LongueurPixel = 1.0;
    r.SurfacePixel = 1.0;
    r.lblEchelle = "1";
    r.lblEchelleA = "1";
    return r;
}

ResultatEchelle ChoixUnite(int indexUnite, int uniteAvant, std::int32_t largeur, const std::string& textColonnes,
                           bool anglais, char sepDec,
                           const std::function<bool(const std::string&, const std::string&, const std::string&,
                                                    std::string&)>& saisieDpi) {
    if (indexUnite == UnitePxl) return EchelleImageNouvelle(indexUnite, largeur);
    ResultatEchelle r;
    // Units other than pxl and dpi return an empty result: no scale change, and the unit index
    // stays -1.
    if (indexUnite != UniteDpi) return r;
    std::string reponse;
    // A missing callback counts as a cancelled box.
    const bool ok = saisieDpi && saisieDpi(anglais ? "Dot per inch ?" : "Points par pouce ?", "DPI", textColonnes,
                                           reponse);
    double d = 0.0;
    if (!ok) {
        r.indexUnite = uniteAvant;  // cancelled: nothing changes
        return r;
    }
    // The negated test also refuses NaN.
    if (!LitLargeurImage(reponse, sepDec, d) || !(d > 0.0)) {
        r.message = kDpiInvalide;
        r.indexUnite = uniteAvant;
        return r;
    }
    // The width it gives is bound as a typed one: from a millionth of a
    // centimetre a pixel to 1000000 cm. The message gives these ends in dots
    // per inch, and each end as it reads there is accepted (the width it
    // gives, a rounding away from the bound, is then taken at the bound).
    const double dMin = static_cast<double>(largeur) * 2.54 / LargeurImageMax;
    const double dMax = 2.54 * LargeurImageMax;
    const std::string min = TexteNombre(dMin, sepDec), max = TexteNombre(dMax, sepDec);
    double lueMin = dMin, lueMax = dMax;
    LitNombre(min, sepDec, lueMin);
    LitNombre(max, sepDec, lueMax);
    // The picture width is checked only after the question, so without a picture the answer is
    // always refused with this message.
    if (largeur <= 0 || !(d >= lueMin && d <= lueMax)) {
        r.message = {"La résolution doit être de " + min + " à " + max + " points par pouce : l'échelle est inchangée.",
                     "The resolution must be from " + min + " to " + max +
                         " dots per inch: the scale is unchanged."};
        r.indexUnite = uniteAvant;
        return r;
    }
    // Worked example: 1000 pixels at 254 dpi give a width of 10 and a pixel length of 0.01, and
    // the inverse label is "100.00". The clamp pulls an accepted boundary answer back inside the
    // bounds.
    const double w =
        std::clamp(static_cast<double>(largeur) * 2.54 / d, LargeurImageMin(largeur), LargeurImageMax);
    r.change = true;
    r.LongueurPixel = 2.54 / d;
    r.lblEchelle = FormatNombre(r.LongueurPixel, "0.000000", sepDec);
    r.lblEchelleA = FormatNombre(1.0 / r.LongueurPixel, "0.00", sepDec);
    r.SurfacePixel = r.LongueurPixel * r.LongueurPixel;
    r.TextColonnes = TexteNombre(w, sepDec);
    // The width is now in centimetres, so the combo moves to cm.
    r.indexUnite = UniteCm;
    return r;
}

AccordOnglet AccordTouche(int codeTouche, int etatShift) {
    // Only these two exact pairs make a chord. Any other key code or shift state, including
    // combined states, gives Rien.
    if (codeTouche == 16 && etatShift == 2) return AccordOnglet::DecouvreGradient;
    if (codeTouche == 17 && etatShift == 1) return AccordOnglet::CouvreGradient;
    return AccordOnglet::Rien;
}

EffetOnglet EffetOngletMouseUp(Onglet onglet, Outil outil, bool liveCache) {
    EffetOnglet e;
    switch (onglet) {
        // The frame tab returns here, so the tool and liveCache have no effect on it.
        case Onglet::Cadre:
            e.appliqueCadre = true;
            e.cadresVisibles = true;
            e.disqueVisible = false;
            e.choisirPeindre = true;
            e.curseur = CurseurVue::Croix;
            e.shape8Visible = true;
            return e;
        case Onglet::Intercepts:
            e.disqueVisible = !liveCache;
            break;
        case Onglet::Image:
            break;
    }
    // The Intercepts and Image tabs take their cursor from the tool in force.
    if (outil == Outil::Peindre) {
        e.curseur = CurseurVue::Selection;
        e.shape8Visible = true;
    } else if (outil == Outil::Effacer) {
        e.curseur = CurseurVue::EffacerObjet;
        e.shape8Visible = true;
    } else {
        e.curseur = CurseurVue::Crayon;
        e.shape8Visible = false;
    }
    return e;
}

EffetCacher EffetBoutonCacher(const std::string& titre, bool imageOuverte, bool gradImageCochee, bool vueVisible) {
    EffetCacher e;
    // This only sets a flag; the rest of the checks still run.
    if (titre == "ZK" || titre == "zk") e.montreFrmImage = true;
    // Returns before the picture check, so it works with no picture open.
    if (titre == "vuq") {
        e.ouvreRecherche = true;
        return e;
    }
    if (!imageOuverte) {
        e.action = ActionCacher::PasImage;
        e.message = {"Pas d'image en mémoire", "No image in memory"};
        return e;
    }
    // The view is hidden only while it is visible and the gradient-image box is clear; otherwise
    // it is restored.
    e.action = (!gradImageCochee && vueVisible) ? ActionCacher::CacheVue : ActionCacher::RestaureVue;
    return e;
}
