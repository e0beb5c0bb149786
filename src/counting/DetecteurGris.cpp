// The grey-level boundary detector.
#include "counting/BalayageInterne.h"

namespace balayage {

// Grey-level detector: the grey level smoothed by the kernel, its rounded
// differences and their signs; a stretch where the difference reaches the
// threshold is one boundary, placed at its middle (or, with "plus", at its
// opening edge). Everything goes to slot 0.
void Travailleur::DetecteGris(std::int32_t pd, std::int32_t pf, std::int32_t rognage) {
    const Config& g = cfg_;
    const int h = g.h, n2 = 2 * h;
    const std::uint16_t* const prof = prof16_;
    double* const s = lisse_.data() + Marge;
    std::int32_t* const D = diff_.data() + Marge;
    std::int8_t* const G = signe_.data() + Marge;
    constexpr std::int32_t Inutile = 9999;
    constexpr std::uint16_t Exclu = 256;
    const bool exclu = g.grisExclu >= 0;

    // Smoothed grey, difference and sign of every position of the range. A
    // window holding the same values as the previous position's (no change of
    // grey within p - h .. p + h) has the same sum: the same smoothed value,
    // difference 0 and sign -1 (or unusable again); it is not summed again.
    std::int32_t changements = 0;  // q in p - h + 1 .. p + h with a grey unlike q - 1's
    for (std::int32_t q = pd - h + 1; q <= pd + h; ++q) changements += prof[q] != prof[q - 1];
    for (std::int32_t p = pd; p <= pf; ++p) {
        if (p > pd && !g.scalaire) {
            changements += static_cast<std::int32_t>(prof[p + h] != prof[p + h - 1]) -
                           static_cast<std::int32_t>(prof[p - h] != prof[p - h - 1]);
            if (changements == 0) {
                s[p] = s[p - 1];
                const bool inutil = D[p - 1] == Inutile;
                D[p] = inutil ? Inutile : 0;
                G[p] = inutil ? 0 : -1;
                continue;
            }
        }
        const std::uint16_t* const w = prof + (p - h + 1);
        bool inutil = false;
        if (!exclu) {
            std::int32_t somme = 0;
            for (int i = 0; i < n2; ++i) somme += g.poids[i] * w[i];
            s[p] = static_cast<double>(somme) / g.deuxSF;
        } else {
            std::int32_t somme = 0, poids = 0;
            for (int i = 0; i < n2; ++i) {
                if (w[i] == Exclu) {
                    inutil = true;
                    continue;
                }
                somme += g.poids[i] * w[i];
                poids += g.poids[i];
            }
            s[p] = poids > 0 ? static_cast<double>(somme) / poids : 0.0;
        }
        const double avant = p == pd ? s[pd] : s[p - 1];
        if (inutil) {
            D[p] = Inutile;
            G[p] = 0;
        } else {
            const double ecart = s[p] - avant;
            if (g.cptPlus) D[p] = s[p] > avant ? ArrondiRapide(ecart) : 0;
            else D[p] = ArrondiRapide(std::fabs(ecart));
            G[p] = s[p] > avant ? 1 : -1;
        }
    }

    // Edge scan.
    const double u = g.u;
    std::int32_t total = 0, o = 0;
    bool ouverte = false;
    double Sx = 0, Sy = 0;
    const std::int32_t debut = pd + 1 + rognage, fin = pf - rognage;
    for (std::int32_t p = debut; p <= fin; ++p) {
        const std::int32_t d = D[p], dAvant = D[p - 1];
        const bool ouvrant = dAvant < u && u <= d && d != Inutile;
        const bool fermant = !ouvrant && d < u && u <= dAvant && dAvant != Inutile;
        if (!ouvrant && !fermant) continue;
        std::int32_t x, y;
        Pixel(p, x, y);
        total += g.I;
        AjouteCellule(x, y, 0);
        if (g.cptBrut) Marque(x, y, 0);
        if (ouvrant) {
            o = p;
            continue;
        }
        if (o <= 0) continue;
        std::int32_t xo, yo;
        Pixel(o, xo, yo);
        if (!g.cptPlus) {
            const double Bx = (xo + x) / 2.0, By = (yo + y) / 2.0;
            const std::int32_t mx = Arrondi(Bx), my = Arrondi(By);
            if (!g.cptBrut && mx >= 0 && mx < g.W && my >= 0 && my < g.H) {
                if (exclu && g.travail[mx + g.travailLigne * my].Vert == g.grisExclu) {
                    // Withdrawn: each edge gives back what it added to its own cellule.
                    G[p] = 0;
                    G[o] = 0;
                    total -= 2 * g.I;
                    AjouteCellule(xo, yo, 0, -g.I);
                    AjouteCellule(x, y, 0, -g.I);
                } else {
                    Marque(mx, my, 0);
                    Peint(mx, my, g.couleurs[0]);
                }
            }
            // The direction of the boundary is read inside its own stretch, at
            // its first and last positions (p is already past it, where the
            // grey may have levelled off); a stretch that turns within itself,
            // or a withdrawn boundary (signs 0), opens and closes nothing.
            const std::int8_t gDebut = G[o], gFin = G[p - 1];
            if (gDebut == -1 && gFin == -1 && !ouverte) {
                // The grey level falls through the boundary: into a darker object.
                ouverte = true;
                Sx = Bx;
                Sy = By;
            } else if (gDebut == 1 && gFin == 1 && ouverte) {
                Peint(mx, my, g.couleurIntercept);
                const double dx = Bx - Sx, dy = By - Sy;
                const std::int64_t lg = (dx == 0 && dy == 0) ? 0 : Arrondi(std::sqrt(dx * dx + dy * dy));
                AjouteCorde(0, lg);
                ouverte = false;
            }
        } else {
            if (!g.cptBrut) Marque(xo, yo, 0);
            Peint(xo, yo, g.couleurs[0]);
            if (ouverte) {
                Peint(xo, yo, g.couleurIntercept);
                const double dx = xo - Sx, dy = yo - Sy;
                const std::int64_t lg = (dx == 0 && dy == 0) ? 0 : Arrondi(std::sqrt(dx * dx + dy * dy));
                AjouteCorde(0, lg);
                ouverte = false;
            } else {
                ouverte = true;
                Sx = xo;
                Sy = yo;
            }
        }
        o = 0;
    }
    const std::int32_t n = fin - debut + 1;
    if (n >= 1) FinLigne(0, total, n);
}

}  // namespace balayage
