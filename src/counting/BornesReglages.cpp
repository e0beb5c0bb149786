/*
 * Implements the text and number helpers declared with the setting bounds: the valid steps as one
 * text, the mapping between kernel texts, list indexes and half lengths, the reading of a typed
 * window count, and the clamping of a Fourier order, first to its own range and then to the number
 * of directions.
 */
#include "counting/BornesReglages.h"

#include <algorithm>
#include <cmath>

#include "shell/Arrondi.h"

std::string TextePasAngulairesValides(const std::string& et) {
    std::string t;
    for (std::size_t i = 0; i < PasAngulairesValides.size(); ++i) {
        // Each step but the first is preceded by a comma, and the last by `et` between spaces,
        // giving "…, 90 or 180".
        if (i > 0) t += i + 1 == PasAngulairesValides.size() ? " " + et + " " : ", ";
        t += std::to_string(PasAngulairesValides[i]);
    }
    return t;
}

int IndexNoyauDuTexte(const std::string& texte) {
    if (texte == "10") return 2;
    if (texte == "8") return 1;
    return 0;
}

int DemiFiltreDeLIndex(int index) { return index == 2 ? 5 : index == 1 ? 4 : 3; }

int IndexNoyauDuDemiFiltre(int demiFiltre) { return demiFiltre == 5 ? 2 : demiFiltre == 4 ? 1 : 0; }

bool LitFenetresParCote(const std::string& texte, char separateurDecimal, char separateurEtranger, int& n) {
    double v;
    // Refused: a text that reads as no number, a fraction such as 2.5, or a value outside 1 to 30.
    if (!LitNombre(CorrigeDecimale(texte, separateurDecimal, separateurEtranger), separateurDecimal, v) ||
        v != std::floor(v) || v < 1 || v > FenetresParCoteMax)
        return false;
    n = static_cast<int>(v);
    return true;
}

double OrdreFourierPermis(double ordre) {
    // NaN is no order: the least one.
    if (std::isnan(ordre)) return OrdreFourierMin;
    std::int32_t n = Arrondi(ordre);
    n -= n % 2;  // an odd order goes down to the even one below it (toward 0)
    return std::clamp(n, OrdreFourierMin, OrdreFourierMax);
}

double OrdreFourierBorne(double ordre, double N) {
    const double o = OrdreFourierPermis(ordre);
    // N itself, less 1 when odd; never below the least order.
    const double n = N >= 0 ? std::min(N, static_cast<double>(OrdreFourierMax)) : 0.0;  // NaN: 0
    // Example: N = 9 gives 9, lowered to 8; N = 1 gives 0, raised to 2, so the bound is at least 2
    // even when N is smaller.
    std::int32_t max = static_cast<std::int32_t>(n);
    max -= max % 2;
    max = std::max(max, OrdreFourierMin);
    return std::min(o, static_cast<double>(max));
}
