#include "counting/Parametres.h"

#include <cmath>
#include <limits>

#include "counting/BornesReglages.h"
#include "shell/Arrondi.h"

bool LitTexteNombre(const std::string& texte, const ParametresComptage& p, double& valeur) {
    std::string t = CorrigeDecimale(texte, p.SeparateurDecimal, p.SeparateurEtranger);
    return LitNombre(t, p.SeparateurDecimal, valeur);
}

namespace {
// As LitTexteNombre, a number beyond the range of a double read as an
// infinity of its sign: such a number is too large, not no number. A number
// just below 0 too close to it for a double reads as 0 (as -0.3 rounds to
// it); one just above 0 is left unread (false), unless `tropPetit` is given:
// it then reads as 0 and *tropPetit says it is a number, only too small.
bool LitTexteOuDepassement(const std::string& texte, const ParametresComptage& p, double& valeur,
                           bool* tropPetit = nullptr) {
    if (tropPetit) *tropPetit = false;
    Depassement d = Depassement::Aucun;
    double v = 0.0;
    if (!LitNombreDepasse(CorrigeDecimale(texte, p.SeparateurDecimal, p.SeparateurEtranger), p.SeparateurDecimal, v,
                          &d))
        return false;
    const bool petit = d == Depassement::TropPetit;
    if (petit && !tropPetit) return false;
    if (tropPetit) *tropPetit = petit;
    valeur = v;
    return true;
}
}  // namespace

void PrepareFiltre(ParametresComptage& p, Filtre& f) {
    f.Interligne = p.IndexInterligne + 1;
    const int h = DemiFiltreDeLIndex(IndexNoyauDuTexte(p.TexteNoyau));
    if (h == 5) {
        static const std::int16_t w[10] = {1, 3, 6, 8, 9, 9, 8, 6, 3, 1};
        for (int i = 0; i < 10; ++i) f.PoidsFiltre[i] = w[i];
    } else if (h == 4) {
        static const std::int16_t w[8] = {1, 3, 5, 6, 6, 5, 3, 1};
        for (int i = 0; i < 8; ++i) f.PoidsFiltre[i] = w[i];
    } else {
        static const std::int16_t w[6] = {1, 3, 4, 4, 3, 1};
        for (int i = 0; i < 6; ++i) f.PoidsFiltre[i] = w[i];
    }
    f.DemiFiltre = h;
    f.FacteurFiltre = 1.0 / (h + 1);
    double somme = 0;
    for (int i = 0; i < h; ++i) somme += f.PoidsFiltre[i];
    // The weight sum times the slider, then tenths: 15 at 4 gives exactly 6.
    f.SeuilFiltre = somme * p.Curseur / 10;
    if (p.ComptageGris) {
        double v;
        if (LitTexteNombre(p.TexteSeuilGris, p, v)) {
            f.SeuilComptage = v;
        } else {
            f.SeuilComptage = 50;
            p.TexteSeuilGris = "50";
        }
    } else {
        f.SeuilComptage = static_cast<double>(p.Curseur) / 10 * 250;
    }
}

std::optional<MessageBilingue> LitValeursSaisies(ParametresComptage& p, ValeursSaisies& v) {
    double x;
    bool tropPetit = false;
    if (!LitTexteOuDepassement(p.TextePasAngulaire, p, x, &tropPetit))
        return MessageBilingue{"Le pas angulaire \"" + p.TextePasAngulaire + "\" n'est pas un nombre.",
                               "The angular step \"" + p.TextePasAngulaire + "\" is not a number.",
                               IconeTexte::Erreur};
    // A number other than 0 too close to 0 to be held is a number, only too small.
    if (tropPetit)
        return MessageBilingue{"Le pas angulaire \"" + p.TextePasAngulaire + "\" est trop petit : au moins 1.",
                               "The angular step \"" + p.TextePasAngulaire + "\" is too small: at least 1.",
                               IconeTexte::Erreur};
    // Rounded, a number beyond the 32-bit range stops at its end.
    int pas = Arrondi(x);
    if (pas > 180)
        return MessageBilingue{"Le pas angulaire \"" + p.TextePasAngulaire + "\" est trop grand : au plus 180.",
                               "The angular step \"" + p.TextePasAngulaire + "\" is too large: at most 180.",
                               IconeTexte::Erreur};
    if (!PasAngulaireValide(pas))
        return MessageBilingue{"Le pas angulaire doit être un diviseur entier de 180 (" +
                                   TextePasAngulairesValides("ou") + ").",
                               "The angular step must be a whole divisor of 180 (" + TextePasAngulairesValides("or") +
                                   ").",
                               IconeTexte::Erreur};

    int cfx, cfy;
    if (!LitFenetresParCote(p.TexteCFX, p.SeparateurDecimal, p.SeparateurEtranger, cfx) ||
        !LitFenetresParCote(p.TexteCFY, p.SeparateurDecimal, p.SeparateurEtranger, cfy))
        return MessageGrilleInvalide();

    int pasCSD;
    if (p.TextePasCSD.empty()) {
        pasCSD = 10;
    } else {
        double y;
        // A width with a fraction would silently change the classes: refused.
        if (!LitTexteOuDepassement(p.TextePasCSD, p, y) || (std::isfinite(y) && y != std::floor(y)))
            return MessageBilingue{"La largeur de classe \"" + p.TextePasCSD + "\" n'est pas un nombre entier.",
                                   "The class width \"" + p.TextePasCSD + "\" is not a whole number.",
                                   IconeTexte::Erreur};
        // A whole number beyond the 32-bit range is a whole number, only too large.
        if (y > 2147483647.0)
            return MessageBilingue{"La largeur de classe \"" + p.TextePasCSD + "\" est trop grande : au plus 2147483647.",
                                   "The class width \"" + p.TextePasCSD + "\" is too large: at most 2147483647.",
                                   IconeTexte::Erreur};
        // Below 1 (however far): the width becomes 1 just below.
        pasCSD = y < 1.0 ? 0 : Arrondi(y);
    }
    // Nothing failed: the boxes may now be rewritten.
    if (p.TextePasCSD.empty()) p.TextePasCSD = "10";
    if (pasCSD < 1) {
        pasCSD = 1;
        p.TextePasCSD = "1";
    }
    v.PasAngulaire = pas;
    v.PasCSD = pasCSD;
    v.CFX = cfx;
    v.CFY = cfy;
    return std::nullopt;
}

MessageBilingue MessageGrilleInvalide() {
    return {"La grille des fenêtres d'analyse doit compter de 1 à " + std::to_string(FenetresParCoteMax) +
                " cellules par côté.",
            "The grid of analysis windows must have 1 to " + std::to_string(FenetresParCoteMax) +
                " cellules on each side.",
            IconeTexte::Erreur};
}

std::optional<std::string> TexteNoyau(const std::string& t) {
    if (t == "10") return std::string("1 3 6 8 9 9 8 6 3 1");
    if (t == "8") return std::string("1 3 5 6 6 5 3 1");
    if (t == "6") return std::string("1 3 4 4 3 1");
    return std::nullopt;
}

std::string TexteCurseur(int v) { return FormatNombre(v * 0.05, "0%"); }

