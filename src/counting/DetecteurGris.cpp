// The grey-level boundary detector.
#include "counting/BalayageInterne.h"

namespace balayage {

// Grey-level detector: the grey level smoothed by the kernel, its rounded
// differences and their signs; a stretch where the difference reaches the
// threshold is one boundary, placed at its middle (or, with "plus", at its
// opening edge). Everything goes to slot 0. A chord runs from an edge into a
// darker object to the next edge out of it and measures the run of the
// object's samples it crosses, counted in positions; at either end the
// object's samples are those darker than the middle of the grey levels that
// end's edge lies between. With "plus" a chord runs from one rising edge to
// the next and is the distance between them.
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
    // The open chord's first sample, where the last chord of the line ended,
    // and the grey level the object's samples lie below at the edge being
    // read. The walks keep to the line's own samples (past its ends a disc
    // line holds grey 0).
    std::int32_t debutCorde = 0, finCorde = AucuneFin;
    double sombre = 0;
    auto objet = [&](std::int32_t q) { return prof[q] < sombre; };
    std::int32_t lo = pd - h, hi = pf + h;
    if (geo_.disque) {
        lo = std::max(lo, salMin_);
        hi = std::min(hi, salMax_);
    }
    // The middle of the grey levels an edge stretch o .. p - 1 lies between,
    // as a grey level (without an excluded level the smoothed grey is the
    // weighted mean times the total weight over 2 x SeuilFiltre).
    std::int32_t poidsTotal = 0;
    for (int i = 0; i < n2; ++i) poidsTotal += g.poids[i];
    const double echelle = exclu ? 1.0 : g.deuxSF / poidsTotal;
    auto milieu = [&](std::int32_t a, std::int32_t b) { return (s[a - 1] + s[b - 1]) / 2 * echelle; };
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
            // or a withdrawn boundary (signs 0), opens and closes nothing. The
            // boundary lies at the position (o + p) / 2, and the chord keeps to
            // the samples between its two boundaries: a boundary half-way
            // between two samples gives the inner one, so an entry looks for
            // the object's run from the upper of the two on, an exit from the
            // lower one back.
            const std::int8_t gDebut = G[o], gFin = G[p - 1];
            if (gDebut == -1 && gFin == -1 && !ouverte) {
                // The grey level falls through the boundary: into a darker object.
                sombre = milieu(o, p);
                debutCorde = DebutObjet((o + p + 1) >> 1, finCorde, lo, std::min(hi, p - 1 + h), objet);
                ouverte = true;
            } else if (gDebut == 1 && gFin == 1) {
                const std::int32_t q = (o + p) >> 1;
                sombre = milieu(o, p);
                if (ouverte) {
                    Peint(mx, my, g.couleurIntercept);
                    finCorde = FinObjet(q, debutCorde, hi, objet);
                    AjouteCorde(0, finCorde - debutCorde + 1);
                    ouverte = false;
                } else {
                    finCorde = FinSansObjet(q, hi, objet);
                }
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
