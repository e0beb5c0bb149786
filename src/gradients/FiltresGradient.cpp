#include "gradients/FiltresGradient.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "gradients/Parallele.h"
#include "shell/Arrondi.h"
#include "shell/Travail.h"

namespace {

const double Pi = 4.0 * std::atan(1.0);

// cos²θ, sin²θ and cos θ · sin θ of each direction 0..180; 180 is the same
// direction as 0 and enters with exactly its terms.
struct TermesDirections {
    std::array<double, 181> cc{}, ss{}, cs{};
    TermesDirections() {
        for (int d = 0; d <= 180; ++d) {
            const double th = Pi * (d == 180 ? 0 : d) / 180;
            const double c = std::cos(th), s = std::sin(th);
            cc[d] = c * c;
            ss[d] = s * s;
            cs[d] = c * s;
        }
    }
};
const TermesDirections& Termes() {
    static const TermesDirections t;
    return t;
}

bool Pret(const Travail& t) {
    return t.image.Largeur > 0 && t.image.Hauteur > 0 && t.gradient.Utilisable(t.image.Largeur, t.image.Hauteur);
}

std::string TexteFiltre(int n) { return "Filtrage direction (180) n=" + std::to_string(n); }

// Copies the interior results into one plane, with the bar at each row.
void CopieInterieur(Tableau3D<std::uint8_t>& g, int plan, const Tableau2D<std::uint8_t>& res, std::int32_t W,
                    std::int32_t H, int h, const Progression& progression) {
    for (std::int32_t y = h; y <= H - 1 - h; ++y) {
        progression.Avance(y);
        std::memcpy(&g(h, y, plan), res.ligne(y) + h, static_cast<std::size_t>(W - 2 * h));
    }
}

// Two doubles added and multiplied lane by lane, each lane rounded as a
// single double would be.
typedef double Double2 __attribute__((vector_size(16)));

// Terms of a direction byte: its cos², sin², cos·sin and 1 for 0..180, all
// zero above. Adding a zero term leaves a sum as it was (these sums are never
// -0), so the window sums need no test per pixel.
struct TermesOctet {
    std::array<double, 256> cc{}, ss{}, cs{}, un{};
    TermesOctet() {
        const TermesDirections& T = Termes();
        for (int d = 0; d <= 180; ++d) {
            cc[static_cast<std::size_t>(d)] = T.cc[static_cast<std::size_t>(d)];
            ss[static_cast<std::size_t>(d)] = T.ss[static_cast<std::size_t>(d)];
            cs[static_cast<std::size_t>(d)] = T.cs[static_cast<std::size_t>(d)];
            un[static_cast<std::size_t>(d)] = 1;
        }
    }
};

}  // namespace

double DirectionPrincipale(double a, double b, double c) {
    if (a - b == 0 && c == 0) return DirectionIndefinie;
    double den = a - b;
    if (a == b) den = 0.00000001;
    const double t = std::atan(2 * c / den);
    double O = t / 2;
    const double co = std::cos(O), so = std::sin(O), s2 = std::sin(2 * O);
    const double U = a * (co * co) + b * (so * so) + c * s2;
    const double V = a * (so * so) + b * (co * co) - c * s2;
    if (U < V) O = O + Pi / 2;
    double F = 180 * O / Pi;
    if (F <= 0) F = F + 180;
    if (F >= 180) F = F - 180;
    return F;
}

bool FiltreIntensites(Travail& t, std::int32_t n, const Progression& progression, int threads) {
    if (!Pret(t) || n < 1) return false;
    const std::int32_t W = t.image.Largeur, H = t.image.Hauteur;
    const int e = (n - 1) / 2;
    Tableau3D<std::uint8_t>& g = t.gradient.Gradient;
    progression.Debut(H, TexteFiltre(e));
    if (W > 2 * e && H > 2 * e) {
        Tableau2D<std::uint8_t> res(W, H);
        const std::uint8_t* force = g.plan(2);
        const std::int64_t L = g.n0();
        const double seuilPoids = static_cast<double>(e) * e;
        // Whole-number sums, exact in any order: a row of windows at a time,
        // one weight of the window over the whole row. 32 bits hold them while
        // 255 times the sum of the weights (below n^3) fits.
        auto sommeLigne = [&](auto zero, std::int32_t y) {
            using Somme = decltype(zero);
            const std::int32_t nx = W - 2 * e;  // local, so the loops below know their length
            thread_local std::vector<Somme> somme, poids;
            somme.assign(static_cast<std::size_t>(nx), 0);
            poids.assign(static_cast<std::size_t>(nx), 0);
            Somme* S = somme.data();
            Somme* P = poids.data();
            for (int dy = -e; dy <= e; ++dy) {
                const std::uint8_t* r = force + (y + dy) * L;
                for (int dx = -e; dx <= e; ++dx) {
                    const Somme w = n - std::abs(dx) - std::abs(dy);
                    const std::uint8_t* v = r + e + dx;
                    for (std::int32_t i = 0; i < nx; ++i) {
                        S[i] += v[i] * w;
                        P[i] += v[i] != 0 ? w : 0;
                    }
                }
            }
            std::uint8_t* o = res.ligne(y) + e;
            for (std::int32_t i = 0; i < nx; ++i)
                o[i] = static_cast<double>(P[i]) >= seuilPoids
                           ? static_cast<std::uint8_t>(Arrondi(static_cast<double>(S[i]) / static_cast<double>(P[i])))
                           : 0;
        };
        const bool court = n <= 160;
        auto ligne = [&](std::int32_t y) {
            if (court) sommeLigne(std::int32_t{0}, y);
            else sommeLigne(std::int64_t{0}, y);
        };
        gradients::ParLignes(e, H - e, threads, static_cast<std::int64_t>(W) * n * n, ligne,
                             [&progression](std::int32_t y) { progression.Avance(y); });
        CopieInterieur(g, 2, res, W, H, e, progression);
    }
    progression.Fin();
    return true;
}

bool FiltreAngles(Travail& t, std::int32_t n, const Progression& progression, int threads) {
    if (!Pret(t) || n < 1) return false;
    const std::int32_t W = t.image.Largeur, H = t.image.Hauteur;
    const int e = (n - 1) / 2;
    Tableau3D<std::uint8_t>& g = t.gradient.Gradient;
    progression.Debut(H, TexteFiltre(0));
    if (W > 2 * e && H > 2 * e) {
        static const TermesOctet T;
        Tableau2D<std::uint8_t> res(W, H);
        const std::uint8_t* dir = g.plan(1);
        const std::int64_t L = g.n0();
        // Each pixel's sums take the window's terms in the same order (rows
        // outer, columns inner) as one pixel at a time would; four pixels are
        // summed side by side so that their additions overlap.
        // A window of one byte k everywhere gives the same sums, and so the
        // same result, wherever it lies: computed once for each k met.
        std::array<std::int16_t, 256> uniforme;
        uniforme.fill(-1);
        auto resultat = [](double sa, double sb, double sc, double sw) -> std::uint8_t {
            if (sw == 0) return DirectionSansDonnee;
            const double F = DirectionPrincipale(sa / sw, sb / sw, sc / sw);
            return F > 180 ? DirectionIndefinie : static_cast<std::uint8_t>(Arrondi(F));
        };
        for (int k = 0; k < 256; ++k) {
            double sa = 0, sb = 0, sc = 0, sw = 0;
            for (int dy = -e; dy <= e; ++dy)
                for (int dx = -e; dx <= e; ++dx) {
                    const double w = n - std::abs(dx) - std::abs(dy);
                    sa += w * T.cc[static_cast<std::size_t>(k)];
                    sb += w * T.ss[static_cast<std::size_t>(k)];
                    sc += w * T.cs[static_cast<std::size_t>(k)];
                    sw += w * T.un[static_cast<std::size_t>(k)];
                }
            uniforme[static_cast<std::size_t>(k)] = resultat(sa, sb, sc, sw);
        }
        // Each pixel's sums take the window's terms in the same order (rows
        // outer, columns inner) as one pixel at a time would; four pixels are
        // summed side by side so that their additions overlap.
        auto ligne = [&](std::int32_t y) {
            thread_local std::vector<std::uint8_t> bas, haut, ubas, uhaut;
            thread_local std::vector<std::int32_t> restants;
            const std::size_t Wz = static_cast<std::size_t>(W);
            const std::size_t nx = static_cast<std::size_t>(W - 2 * e);
            // Smallest and largest byte of each pixel's window.
            bas.assign(dir + (y - e) * L, dir + (y - e) * L + W);
            haut = bas;
            std::uint8_t* B = bas.data();
            std::uint8_t* Hh = haut.data();
            for (std::int32_t r = y - e + 1; r <= y + e; ++r) {
                const std::uint8_t* s = dir + r * L;
                for (std::size_t x = 0; x < Wz; ++x) {
                    B[x] = std::min(B[x], s[x]);
                    Hh[x] = std::max(Hh[x], s[x]);
                }
            }
            ubas.assign(bas.begin(), bas.begin() + static_cast<std::ptrdiff_t>(nx));
            uhaut.assign(haut.begin(), haut.begin() + static_cast<std::ptrdiff_t>(nx));
            std::uint8_t* UB = ubas.data();
            std::uint8_t* UH = uhaut.data();
            for (int k = 1; k <= 2 * e; ++k)
                for (std::size_t i = 0; i < nx; ++i) {
                    UB[i] = std::min(UB[i], B[i + static_cast<std::size_t>(k)]);
                    UH[i] = std::max(UH[i], Hh[i + static_cast<std::size_t>(k)]);
                }
            std::uint8_t* o = res.ligne(y) + e;
            restants.clear();
            for (std::size_t i = 0; i < nx; ++i) {
                if (UB[i] == UH[i]) o[i] = static_cast<std::uint8_t>(uniforme[UB[i]]);
                else restants.push_back(static_cast<std::int32_t>(i));
            }
            const std::size_t nr = restants.size();
            const std::int32_t* R = restants.data();
            const std::uint8_t* centre = dir + y * L + e;
            std::size_t j = 0;
            for (; j + 4 <= nr; j += 4) {
                // Lanes: the first two pixels in the first pair, the next two in the second.
                const std::int32_t i0 = R[j], i1 = R[j + 1], i2 = R[j + 2], i3 = R[j + 3];
                Double2 sa0{}, sb0{}, sc0{}, sw0{}, sa1{}, sb1{}, sc1{}, sw1{};
                for (int dy = -e; dy <= e; ++dy) {
                    const std::uint8_t* r = centre + dy * L;
                    for (int dx = -e; dx <= e; ++dx) {
                        const double p = n - std::abs(dx) - std::abs(dy);
                        const Double2 w{p, p};
                        const std::uint8_t k0 = r[i0 + dx], k1 = r[i1 + dx], k2 = r[i2 + dx], k3 = r[i3 + dx];
                        sa0 += w * Double2{T.cc[k0], T.cc[k1]};
                        sb0 += w * Double2{T.ss[k0], T.ss[k1]};
                        sc0 += w * Double2{T.cs[k0], T.cs[k1]};
                        sw0 += w * Double2{T.un[k0], T.un[k1]};
                        sa1 += w * Double2{T.cc[k2], T.cc[k3]};
                        sb1 += w * Double2{T.ss[k2], T.ss[k3]};
                        sc1 += w * Double2{T.cs[k2], T.cs[k3]};
                        sw1 += w * Double2{T.un[k2], T.un[k3]};
                    }
                }
                o[i0] = resultat(sa0[0], sb0[0], sc0[0], sw0[0]);
                o[i1] = resultat(sa0[1], sb0[1], sc0[1], sw0[1]);
                o[i2] = resultat(sa1[0], sb1[0], sc1[0], sw1[0]);
                o[i3] = resultat(sa1[1], sb1[1], sc1[1], sw1[1]);
            }
            for (; j < nr; ++j) {
                const std::int32_t i = R[j];
                double sa = 0, sb = 0, sc = 0, sw = 0;
                for (int dy = -e; dy <= e; ++dy) {
                    const std::uint8_t* r = centre + dy * L + i;
                    for (int dx = -e; dx <= e; ++dx) {
                        const double w = n - std::abs(dx) - std::abs(dy);
                        const std::uint8_t k = r[dx];
                        sa += w * T.cc[k];
                        sb += w * T.ss[k];
                        sc += w * T.cs[k];
                        sw += w * T.un[k];
                    }
                }
                o[i] = resultat(sa, sb, sc, sw);
            }
        };
        gradients::ParLignes(e, H - e, threads, static_cast<std::int64_t>(W) * n * n, ligne,
                             [&progression](std::int32_t y) { progression.Avance(y); });
        CopieInterieur(g, 1, res, W, H, e, progression);
    }
    progression.Fin();
    return true;
}

StatutFiltreLarge FiltreLargeAngles(Travail& t, std::int32_t r, const Progression& progression, int threads) {
    if (r < 1 || r > 32) return StatutFiltreLarge::RayonRefuse;
    if (!Pret(t)) return StatutFiltreLarge::PasDeChamp;
    const std::int32_t W = t.image.Largeur, H = t.image.Hauteur;
    Tableau3D<std::uint8_t>& g = t.gradient.Gradient;
    progression.Debut(H, TexteFiltre(r));
    if (W > 2 * r && H > 2 * r) {
        const TermesDirections& T = Termes();
        Tableau2D<std::uint8_t> res(W, H);
        const std::uint8_t* dir = g.plan(1);
        const std::int64_t L = g.n0();
        // Half width R(dy) of each row of the disc dx² + dy² <= r².
        std::vector<int> demi(static_cast<std::size_t>(2 * r + 1));
        for (int dy = -r; dy <= r; ++dy) {
            int R = 0;
            while ((R + 1) * (R + 1) + dy * dy <= r * r) ++R;
            demi[static_cast<std::size_t>(dy + r)] = R;
        }
        auto ligne = [&](std::int32_t y) {
            double sa = 0, sb = 0, sc = 0;
            int nb = 0;
            auto ajoute = [&](std::int32_t x, std::int32_t yy) {
                const int d = dir[yy * L + x];
                if (d > 180) return;
                sa += T.cc[d];
                sb += T.ss[d];
                sc += T.cs[d];
                ++nb;
            };
            auto retire = [&](std::int32_t x, std::int32_t yy) {
                const int d = dir[yy * L + x];
                if (d > 180) return;
                sa -= T.cc[d];
                sb -= T.ss[d];
                sc -= T.cs[d];
                --nb;
            };
            for (std::int32_t x = r; x <= W - 1 - r; ++x) {
                if (x == r) {
                    for (int dy = -r; dy <= r; ++dy) {
                        const int R = demi[static_cast<std::size_t>(dy + r)];
                        for (int dx = -R; dx <= R; ++dx) ajoute(x + dx, y + dy);
                    }
                } else {
                    for (int dy = -r; dy <= r; ++dy) {
                        const int R = demi[static_cast<std::size_t>(dy + r)];
                        retire(x - R - 1, y + dy);
                        ajoute(x + R, y + dy);
                    }
                }
                std::uint8_t v;
                if (nb < 4) {
                    v = DirectionSansDonnee;
                } else {
                    const double F = DirectionPrincipale(sa / nb, sb / nb, sc / nb);
                    v = F > 180 ? DirectionIndefinie : static_cast<std::uint8_t>(Arrondi(F));
                    if (v == 180) v = 0;
                }
                res(x, y) = v;
            }
        };
        gradients::ParLignes(r, H - r, threads, static_cast<std::int64_t>(W) * 4 * r, ligne,
                             [&progression](std::int32_t y) { progression.Avance(y); });
        CopieInterieur(g, 1, res, W, H, r, progression);
    }
    progression.Fin();
    return StatutFiltreLarge::Fait;
}
