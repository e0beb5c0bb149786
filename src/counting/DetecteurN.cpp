// The "N version" boundary detector.
#include "counting/BalayageInterne.h"

namespace balayage {

// "N version": differences of the smoothed indicator; a stretch where the
// difference reaches the threshold is one boundary, placed at its middle. A
// chord runs from an entry into the slot to the next exit and measures the
// run of the slot's samples it crosses, counted in positions.
void Travailleur::DetecteN(std::int32_t pd, std::int32_t pf) {
    const Config& g = cfg_;
    const int h = g.h;
    // The samples of the line (a disc line holds no phase past its own).
    const std::int32_t lo = pd - h, hi = pf + h;
    const int m = g.masque;
    const bool avecMasque = m >= 0;
    // Positions of the range that belong to the mask phase ("9999" marks).
    for (std::int32_t q = pd - h + 1; q <= pf + h; ++q)
        inutilisable_[q + Marge] = avecMasque && q >= pd && q <= pf && prof_[q] == m;
    auto marque = [&](std::int32_t q) { return inutilisable_[q + Marge] != 0; };
    double* s = lisse_.data() + Marge;
    std::int32_t* D = diff_.data() + Marge;
    std::int8_t* G = signe_.data() + Marge;
    constexpr std::int32_t Inutile = 9999;

    for (int k = 0; k <= g.dpc; ++k) {
        std::int32_t total = 0;
        bool ouverte = false;
        std::int32_t debut = 0, fin = AucuneFin;  // the open chord's first sample; the last chord's last
        std::int32_t l = 0;
        auto objet = [&](std::int32_t q) { return prof_[q] == k; };
        for (std::int32_t p = pd; p <= pf; ++p) {
            bool inutil = false;
            if (!avecMasque) {
                std::int32_t somme = 0;
                for (int i = 0; i < 2 * h; ++i) somme += g.poids[i] * (prof_[p - h + 1 + i] == k);
                s[p] = static_cast<double>(somme) * 512 / g.deuxSF;
            } else {
                std::int32_t somme = 0, poids = 0;
                for (int i = 0; i < 2 * h; ++i) {
                    const std::int32_t q = p - h + 1 + i;
                    if (marque(q)) {
                        inutil = true;
                        continue;
                    }
                    somme += g.poids[i] * (prof_[q] == k);
                    poids += g.poids[i];
                }
                s[p] = poids > 0 ? static_cast<double>(somme) * 512 / poids : 0.0;
            }
            const double avant = p == pd ? s[pd] : s[p - 1];
            if (inutil) {
                D[p] = Inutile;
                G[p] = 0;
            } else {
                D[p] = Arrondi(std::fabs(s[p] - avant));
                G[p] = s[p] > avant ? 1 : -1;
            }
        }
        for (std::int32_t p = pd + 1; p <= pf; ++p) {
            const std::int32_t d = D[p], dAvant = D[p - 1];
            const bool ouvrant = dAvant < g.u && g.u <= d && d != Inutile;
            const bool fermant = !ouvrant && d < g.u && g.u <= dAvant && dAvant != Inutile;
            if (!ouvrant && !fermant) continue;
            std::int32_t x, y;
            Pixel(p, x, y);
            total += g.I;
            AjouteCellule(x, y, k);
            if (g.cptBrut) Marque(x, y, k);
            if (ouvrant) {
                l = p;
                continue;
            }
            if (l > 0) {
                std::int32_t xl, yl;
                Pixel(l, xl, yl);
                const double Bx = (xl + x) / 2.0, By = (yl + y) / 2.0;
                const std::int32_t bx = Arrondi(Bx), by = Arrondi(By);
                if (!g.cptBrut) Marque(bx, by, k);
                Peint(bx, by, g.couleurs[k]);
                // The direction of the boundary is read inside its own stretch,
                // at its first and last positions (p is already past it, where
                // the profile may have levelled off); a stretch that turns
                // within itself opens and closes nothing. The boundary lies at
                // the position (l + p) / 2, and the chord keeps to the samples
                // between its two boundaries: a boundary half-way between two
                // samples gives the inner one, so an entry looks for the slot's
                // run from the upper of the two on, an exit from the lower one
                // back.
                const std::int8_t gDebut = G[l], gFin = G[p - 1];
                if (gDebut == 1 && gFin == 1 && !ouverte) {
                    debut = DebutObjet((l + p + 1) >> 1, fin, lo, std::min(hi, p - 1 + h), objet);
                    ouverte = true;
                } else if (gDebut == -1 && gFin == -1) {
                    const std::int32_t q = (l + p) >> 1;
                    if (ouverte) {
                        Peint(bx, by, g.couleurIntercept);
                        fin = FinObjet(q, debut, hi, objet);
                        AjouteCorde(k, fin - debut + 1);
                        ouverte = false;
                    } else {
                        fin = FinSansObjet(q, hi, objet);
                    }
                }
                l = 0;
            }
        }
        const std::int32_t n = pf - pd;
        if (n > 0) FinLigne(k, total, n);
    }
}

}  // namespace balayage
