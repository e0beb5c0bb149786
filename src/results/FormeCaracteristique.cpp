/*
 * Builds and draws the characteristic shape of a 360-value series. ContourForme walks one step per
 * degree, each as long as the value there, keeping running sums in float. It centres the points on
 * their mean and scales them by R over the largest absolute uncentred coordinate.
 * FormeCaracteristique draws these offsets about a centre as a closed figure, records it in the
 * drawing lists and optionally stores the radius at each angle. When the outline cannot be scaled,
 * the radii are zeroed and nothing is drawn.
 */
#include "results/FormeCaracteristique.h"

#include <cmath>

#include "results/ListeDessin.h"
#include "results/RoseDonnees.h"
#include "results/SurfaceDessin.h"

std::vector<std::array<double, 2>> ContourForme(const double* valeurs, double R) {
    const double pi = 4.0 * std::atan(1.0);
    std::array<float, 361> px{}, py{};
    float x = 0, y = 0, sx = 0, sy = 0, m = 0;
    for (int a = 0; a <= 359; ++a) {
        double v = valeurs[a];
        // Point a is the sum of all steps from 0 to a: for equal values the walk turns by one
        // degree each step and traces a near-regular polygon.
        x = static_cast<float>(static_cast<double>(x) + v * std::cos(a * pi / 180.0));
        y = static_cast<float>(static_cast<double>(y) + v * std::sin(a * pi / 180.0));
        px[static_cast<std::size_t>(a)] = x;
        py[static_cast<std::size_t>(a)] = y;
        sx += x;
        sy += y;
        // m is the largest absolute x or y among the uncentred points; it is the divisor of the
        // scale.
        m = std::fmax(m, std::fmax(std::fabs(x), std::fabs(y)));
    }
    std::vector<std::array<double, 2>> r;
    // A zero or non-finite largest coordinate gives no scale: the empty result tells the caller
    // nothing is to be drawn.
    if (!(m > 0.0f) || !std::isfinite(m)) return r;
    sx = sx / 360.0f;
    sy = sy / 360.0f;
    r.reserve(360);
    for (int a = 0; a <= 359; ++a) {
        float ex = px[static_cast<std::size_t>(a)] - sx;
        float ey = py[static_cast<std::size_t>(a)] - sy;
        r.push_back({static_cast<double>(ex) * R / static_cast<double>(m),
                     static_cast<double>(ey) * R / static_cast<double>(m)});
    }
    return r;
}

bool FormeCaracteristique(const double* valeurs, float centreX, float centreY, double R, std::int32_t couleur,
                          SurfaceDessin& cible, ListesDessin& listes, RayonsRoseTable* rayons) {
    std::vector<std::array<double, 2>> d = ContourForme(valeurs, R);
    if (d.empty()) {
        if (rayons)
            for (int a = 0; a <= 359; ++a) (*rayons)[a].Rayon = 0;
        return false;
    }
    double xp = 0, yp = 0;
    // The loop runs to 361, wrapping to angles 0 and 1, so the figure closes back on its first
    // point. It gives the 362 points declared at a = 0.
    for (int a = 0; a <= 361; ++a) {
        int ap = a >= 360 ? a - 360 : a;
        double dx = d[static_cast<std::size_t>(ap)][0];
        double dy = d[static_cast<std::size_t>(ap)][1];
        if (rayons) (*rayons)[ap].Rayon = std::sqrt(dx * dx + dy * dy);
        double x = static_cast<double>(centreX) + dx;
        double y = static_cast<double>(centreY) + dy;
        // The first point starts the line at itself, so the first segment has zero length.
        if (a == 0) { xp = x; yp = y; }
        cible.Ligne(xp, yp, x, y, couleur);
        if (a == 0) listes.AjouteDebutFigure(static_cast<float>(x), static_cast<float>(y), couleur, -1, 362);
        else listes.AjouteLigneVers(static_cast<float>(x), static_cast<float>(y));
        xp = x;
        yp = y;
    }
    return true;
}
