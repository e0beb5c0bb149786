// The plain window filters of the gradient field, kept as the reference the
// fast forms must match bit for bit.
#pragma once
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "gradients/FiltresGradient.h"
#include "gradients/Parallele.h"
#include "shell/Arrondi.h"
#include "shell/Travail.h"

namespace plain {
namespace filtres {

// π, taken as 4·atan(1).
const double Pi = 4.0 * std::atan(1.0);

// cos²θ, sin²θ and cos θ · sin θ of each direction 0..180; 180 is the same
// direction as 0 and enters with exactly its terms.
struct TermesDirections {
    std::array<double, 181> cc{}, ss{}, cs{};
    TermesDirections() {
        for (int d = 0; d <= 180; ++d) {
            // Direction 180 uses angle 0, so its three terms equal those of direction 0 exactly
            // rather than up to the rounding of π.
            const double th = Pi * (d == 180 ? 0 : d) / 180;
            const double c = std::cos(th), s = std::sin(th);
            cc[d] = c * c;
            ss[d] = s * s;
            cs[d] = c * s;
        }
    }
};
const TermesDirections& Termes() {
    // The table is built once, on the first call; C++ makes that initialisation thread-safe.
    static const TermesDirections t;
    return t;
}

bool Pret(const Travail& t) {
    // Both filters return false when the field is not usable for the image's size.
    return t.image.Largeur > 0 && t.image.Hauteur > 0 && t.gradient.Utilisable(t.image.Largeur, t.image.Hauteur);
}

// FiltreIntensites passes e here and FiltreAngles passes 0.
std::string TexteFiltre(int n) { return "Filtrage direction (180) n=" + std::to_string(n); }

// Copies the interior results into one plane, with the bar at each row.
void CopieInterieur(Tableau3D<std::uint8_t>& g, int plan, const std::vector<std::uint8_t>& res, std::int32_t W,
                    std::int32_t H, int h, const Progression& progression) {
    // Only rows and columns h..size−1−h are replaced, so the border of the plane keeps its values;
    // progress runs over the rows a second time.
    for (std::int32_t y = h; y <= H - 1 - h; ++y) {
        progression.Avance(y);
        for (std::int32_t x = h; x <= W - 1 - h; ++x)
            g(x, y, plan) = res[static_cast<std::size_t>(y) * W + x];
    }
}

}  // namespace
using namespace filtres;
// Averages the strength plane over the window with weights n−|dx|−|dy| and ignores zero strengths.
// For n = 5 (e = 2) the centre weighs 5 and a corner 1, so a pixel whose only nonzero neighbour is
// a corner has total weight 1, below e² = 4, and gets 0. The sums are integers, so their order
// cannot change the result.
bool FiltreIntensites(Travail& t, std::int32_t n, const Progression& progression, int threads) {
    // An n below 1 is refused.
    if (!Pret(t) || n < 1) return false;
    const std::int32_t W = t.image.Largeur, H = t.image.Hauteur;
    const int e = (n - 1) / 2;
    Tableau3D<std::uint8_t>& g = t.gradient.Gradient;
    progression.Debut(H, TexteFiltre(e));
    if (W > 2 * e && H > 2 * e) {
        // Results go to a separate buffer so that each window reads unfiltered neighbours; writing
        // in place would mix filtered values into later windows.
        std::vector<std::uint8_t> res(static_cast<std::size_t>(W) * H);
        const std::uint8_t* force = g.plan(2);
        const std::int64_t L = g.n0();
        const double seuilPoids = static_cast<double>(e) * e;
        auto ligne = [&](std::int32_t y) {
            for (std::int32_t x = e; x <= W - 1 - e; ++x) {
                std::int64_t somme = 0, poids = 0;
                for (int dy = -e; dy <= e; ++dy) {
                    // Rows are addressed as (y+dy)·L + x.
                    const std::uint8_t* r = force + (y + dy) * L + x;
                    for (int dx = -e; dx <= e; ++dx) {
                        const int v = r[dx];
                        if (v == 0) continue;
                        const int w = n - std::abs(dx) - std::abs(dy);
                        somme += static_cast<std::int64_t>(v) * w;
                        poids += w;
                    }
                }
                res[static_cast<std::size_t>(y) * W + x] =
                    poids >= seuilPoids
                        ? static_cast<std::uint8_t>(Arrondi(static_cast<double>(somme) / static_cast<double>(poids)))
                        : 0;
            }
        };
        gradients::ParLignes(e, H - e, threads, static_cast<std::int64_t>(W) * n * n, ligne,
                             [&progression](std::int32_t y) { progression.Avance(y); });
        // Plane 2 holds strength and plane 1 holds direction.
        CopieInterieur(g, 2, res, W, H, e, progression);
    }
    progression.Fin();
    return true;
}
// Averages directions over the same window through cos²θ, sin²θ and cosθ·sinθ, so that 1 and 179
// average near 0 rather than 90. Values above 180 carry no direction and are skipped. The double
// sums follow dy outer and dx inner, the order the fast form must repeat.
bool FiltreAngles(Travail& t, std::int32_t n, const Progression& progression, int threads) {
    if (!Pret(t) || n < 1) return false;
    const std::int32_t W = t.image.Largeur, H = t.image.Hauteur;
    const int e = (n - 1) / 2;
    Tableau3D<std::uint8_t>& g = t.gradient.Gradient;
    progression.Debut(H, TexteFiltre(0));
    if (W > 2 * e && H > 2 * e) {
        const TermesDirections& T = Termes();
        std::vector<std::uint8_t> res(static_cast<std::size_t>(W) * H);
        const std::uint8_t* dir = g.plan(1);
        const std::int64_t L = g.n0();
        auto ligne = [&](std::int32_t y) {
            for (std::int32_t x = e; x <= W - 1 - e; ++x) {
                double sa = 0, sb = 0, sc = 0, sw = 0;
                for (int dy = -e; dy <= e; ++dy) {
                    const std::uint8_t* r = dir + (y + dy) * L + x;
                    for (int dx = -e; dx <= e; ++dx) {
                        const int d = r[dx];
                        if (d > 180) continue;
                        const double w = n - std::abs(dx) - std::abs(dy);
                        sa += w * T.cc[d];
                        sb += w * T.ss[d];
                        sc += w * T.cs[d];
                        sw += w;
                    }
                }
                std::uint8_t v;
                // When no pixel in the window has a direction, the result is DirectionSansDonnee.
                if (sw == 0) {
                    v = DirectionSansDonnee;
                } else {
                    const double F = DirectionPrincipale(sa / sw, sb / sw, sc / sw);
                    // DirectionPrincipale returns more than 180 when the averaged terms have no
                    // principal axis (for example, 0.5, 0.5, 0 gives 181), and that pixel becomes
                    // DirectionIndefinie.
                    v = F > 180 ? DirectionIndefinie : static_cast<std::uint8_t>(Arrondi(F));
                }
                res[static_cast<std::size_t>(y) * W + x] = v;
            }
        };
        gradients::ParLignes(e, H - e, threads, static_cast<std::int64_t>(W) * n * n, ligne,
                             [&progression](std::int32_t y) { progression.Avance(y); });
        CopieInterieur(g, 1, res, W, H, e, progression);
    }
    progression.Fin();
    return true;
}
}  // namespace plain
