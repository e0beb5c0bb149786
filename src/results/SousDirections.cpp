/*
 * Finds the large local maxima of the rose radii and draws them. MaximaSousDirections pads the
 * radius table, builds slopes and marks the retained maxima in Marque. DessineSousDirections then
 * reads those marks to draw one line and one numbered label per maximum.
 */
#include "results/SousDirections.h"

#include <algorithm>
#include <cmath>

#include "results/ListeDessin.h"
#include "results/SurfaceDessin.h"

std::vector<int> MaximaSousDirections(RayonsRoseTable& r) {
    // Clearing first matters: a Marque left over from an earlier call would be drawn again.
    for (int a = -2; a <= 361; ++a) { r[a].Pente = 0; r[a].Marque = 0; }
    r[-2].Rayon = r[358].Rayon;
    r[-1].Rayon = r[359].Rayon;
    r[360].Rayon = r[0].Rayon;
    r[361].Rayon = r[1].Rayon;
    double rmax = 0, somme = 0;
    for (int a = 0; a <= 179; ++a) {
        // The slope spans four degrees, e.g. radius 3 at a + 2 and 5 at a - 2 gives -2.
        r[a].Pente = r[a + 2].Rayon - r[a - 2].Rayon;
        rmax = std::max(rmax, r[a].Rayon);
        if (r[a].Rayon > 0) somme += r[a].Rayon;
    }
    const double moyenne = somme / 180.0;
    // These copies let the neighbour tests at a = 0 and a = 179 read a slope.
    r[-1].Pente = r[179].Pente;
    r[180].Pente = r[0].Pente;

    std::vector<int> retenus;
    int n = 0;
    for (int a = 0; a <= 179; ++a) {
        // A maximum is where the slope turns from positive to non-positive, either at a or between
        // a and a + 1. It is retained when above the mean of the positive radii and above 25 % of
        // the largest: rmax = 40 needs more than 10.
        bool maximum = (r[a].Pente <= 0 && r[a].Rayon >= r[a - 1].Rayon && r[a - 1].Pente > 0) ||
                       (r[a].Pente > 0 && r[a + 1].Pente <= 0 && r[a].Rayon >= r[a + 1].Rayon);
        if (!maximum) continue;
        // rmax is 0 only when no radius is positive; nothing can then exceed the mean.
        if (r[a].Rayon > moyenne && rmax > 0 && 100.0 * r[a].Rayon / rmax > 25.0) {
            ++n;
            r[a].Marque = r[a].Rayon;
            retenus.push_back(a);
        }
        // Stops after the 21st retained maximum.
        if (n > 20) break;
    }
    return retenus;
}

std::string EtiquetteSousDirection(int n, int a) {
    // Screen angle plus a quarter turn, folded into 0..179: a = 100 reads "(n) 10°".
    int d = a + 90;
    if (d > 179) d -= 180;
    return "(" + std::to_string(n) + ") " + std::to_string(d) + "\xC2\xB0";
}

std::vector<std::string> DessineSousDirections(EtatRose& e, SurfaceDessin& cible, ListesDessin& listes,
                                               bool legende) {
    std::vector<std::string> etiquettes;
    MaximaSousDirections(e.RayonsRose);
    const double pi = 4.0 * std::atan(1.0);
    int n = 0;
    for (int a = 0; a <= 179; ++a) {
        double m = e.RayonsRose[a].Marque;
        if (!(m > 0)) continue;
        ++n;
        double r = e.RayonsRose[a].Rayon;
        double c = std::cos(a * pi / 180.0), s = std::sin(a * pi / 180.0);
        // The line stops at the edge of the cell.
        const double h = e.RayonDansCase(1.1 * r, a * pi / 180.0);
        TraceSegment(cible, listes, e.CentreX - h * c, e.CentreY - h * s, e.CentreX + h * c, e.CentreY + h * s,
                     e.CouleursRose[9]);
        std::string t = EtiquetteSousDirection(n, a);
        etiquettes.push_back(t);
        // Labels are stacked one line each below the origin. They are returned even when the
        // legend is off.
        if (legende)
            TraceTexte(cible, listes, e.OrigineX, e.OrigineY + 0.75 * e.HauteurLigne + n * e.HauteurLigne, t);
    }
    return etiquettes;
}
