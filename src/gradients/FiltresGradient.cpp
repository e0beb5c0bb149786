#include "gradients/FiltresGradient.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "gradients/ChampGradient.h"
#include "gradients/FenetresMelangees.h"
#include "gradients/Parallele.h"
#include "gradients/ResultatsMemorises.h"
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

// Extremes of each pixel's window of 2e + 1 rows and columns over row y of a
// plane W wide with rows L apart: column extremes over the rows first
// (bas/haut, W wide), then over the columns (ub/uh, W - 2e wide).
void ExtremesFenetre(const std::uint8_t* P, std::int64_t L, std::size_t W, std::int32_t y, int e,
                     std::uint8_t* __restrict bas, std::uint8_t* __restrict haut, std::uint8_t* __restrict ub,
                     std::uint8_t* __restrict uh) {
    const std::uint8_t* premiere = P + (y - e) * L;
    std::memcpy(bas, premiere, W);
    std::memcpy(haut, premiere, W);
    for (std::int32_t r = y - e + 1; r <= y + e; ++r) {
        const std::uint8_t* __restrict s = P + r * L;
        for (std::size_t x = 0; x < W; ++x) {
            bas[x] = std::min(bas[x], s[x]);
            haut[x] = std::max(haut[x], s[x]);
        }
    }
    const std::size_t nx = W - static_cast<std::size_t>(2 * e);
    std::memcpy(ub, bas, nx);
    std::memcpy(uh, haut, nx);
    for (int k = 1; k <= 2 * e; ++k)
        for (std::size_t i = 0; i < nx; ++i) {
            ub[i] = std::min(ub[i], bas[i + static_cast<std::size_t>(k)]);
            uh[i] = std::max(uh[i], haut[i + static_cast<std::size_t>(k)]);
        }
}

// One term of the direction window sums: where its rows of terms are read
// from the pixel's place, and its weight.
struct TermeFenetre {
    std::ptrdiff_t decalage;
    double poids;
};

typedef double Double4 __attribute__((vector_size(32)));

// The four sums (cos², sin², cos·sin, count) of P pixels side by side over
// rows of terms `plan` apart, in vectors V, each lane adding its weighted
// terms in the window's order and rounded as a single double would be; sum q
// of pixel j goes to sommes[P q + j].
template <typename V, int P>
inline __attribute__((always_inline)) void CorpsAngles(const TermeFenetre* t, std::size_t nt, const double* base,
                                                       std::ptrdiff_t plan, double* sommes) {
    constexpr int N = static_cast<int>(sizeof(V) / sizeof(double)), K = P / N;
    V a[4][K] = {};
    for (std::size_t k = 0; k < nt; ++k) {
        const double w = t[k].poids;  // in every lane
        const double* p = base + t[k].decalage;
        for (int q = 0; q < 4; ++q)
            for (int j = 0; j < K; ++j) {
                V u;
                std::memcpy(&u, p + q * plan + N * j, sizeof u);
                a[q][j] += w * u;
            }
    }
    std::memcpy(sommes, a, sizeof a);
}

// Eight pixels on 128-bit registers, in two runs of four (which fill them).
void SommesAngles8(const TermeFenetre* t, std::size_t nt, const double* base, std::ptrdiff_t plan, double* sommes) {
    alignas(16) double moitie[16];
    for (int h = 0; h < 2; ++h) {
        CorpsAngles<Double2, 4>(t, nt, base + 4 * h, plan, moitie);
        for (int q = 0; q < 4; ++q) std::memcpy(sommes + 8 * q + 4 * h, moitie + 4 * q, 4 * sizeof(double));
    }
}

#if defined(__x86_64__) || defined(__i386__)
// The same operations on 256-bit registers where the processor has them:
// lane by lane the same roundings.
__attribute__((target("avx2"))) void SommesAngles8Avx2(const TermeFenetre* t, std::size_t nt, const double* base,
                                                       std::ptrdiff_t plan, double* sommes) {
    CorpsAngles<Double4, 8>(t, nt, base, plan, sommes);
}

// Sixteen pixels on 512-bit registers.
typedef double Double8 __attribute__((vector_size(64)));
__attribute__((target("avx512f"))) void SommesAngles16Avx512(const TermeFenetre* t, std::size_t nt,
                                                             const double* base, std::ptrdiff_t plan,
                                                             double* sommes) {
    CorpsAngles<Double8, 16>(t, nt, base, plan, sommes);
}
#endif

// Window sums met already, by their exact bits: windows of a phase
// picture's boundaries come back again and again. The result depends on the
// sums only. The weight sum is a whole number, kept on 32 bits.
struct SommesConnues {
    std::uint64_t a, b, c;  // the bits of the cos², sin² and cos·sin sums
    std::uint32_t w;        // the sum of the weights
    std::uint8_t v;         // the result
    bool MemeCle(const SommesConnues& o) const { return a == o.a && b == o.b && c == o.c && w == o.w; }
    std::uint64_t Hache() const {
        return (a * 0x9E3779B97F4A7C15ull) ^ (b * 0xC2B2AE3D27D4EB4Full) ^ (c * 0x165667B19E3779F9ull) ^
               (w * 0xD6E8FEB86659FD93ull);
    }
};
static_assert(sizeof(SommesConnues) == 32);  // two to a cache line
using TableAngles = gradients::TableResultats<SommesConnues, 17>;
gradients::ReserveTables<TableAngles> reserveAngles;

// The direction of the mean terms of four window sums (sw not 0).
std::uint8_t Direction(double sa, double sb, double sc, double sw) {
    const double F = DirectionPrincipale(sa / sw, sb / sw, sc / sw);
    return F > 180 ? DirectionIndefinie : static_cast<std::uint8_t>(Arrondi(F));
}

// Whether sums whose weight sum is sw can be kept in the table: a whole
// number below 2^32 (the weights are whole numbers).
bool Memorisable(double sw) {
    return sw < 4294967296.0 && static_cast<double>(static_cast<std::uint32_t>(sw)) == sw;
}

// The key of four sums, written field by field (a whole-struct copy through
// memory would wait on the stores of its parts).
void Cle(double sa, double sb, double sc, double sw, SommesConnues& k) {
    k.a = std::bit_cast<std::uint64_t>(sa);
    k.b = std::bit_cast<std::uint64_t>(sb);
    k.c = std::bit_cast<std::uint64_t>(sc);
    k.w = static_cast<std::uint32_t>(sw);
    k.v = 0;
}

// The direction of the sums of key k, whose slot is s.
std::uint8_t Resultat(TableAngles& table, SommesConnues* s, const SommesConnues& k) {
    return table
        .Donne(s, k,
               [](SommesConnues& e) {
                   e.v = Direction(std::bit_cast<double>(e.a), std::bit_cast<double>(e.b), std::bit_cast<double>(e.c),
                                   e.w);
               })
        .v;
}

using FonctionAngles = void (*)(const TermeFenetre*, std::size_t, const double*, std::ptrdiff_t, double*);

// The kernel and the number of pixels it sums at once.
struct NoyauAngles {
    FonctionAngles f;
    int pixels;
};
NoyauAngles ChoixAngles() {
#if defined(__x86_64__) || defined(__i386__)
    if (LargeurPermise(512) && __builtin_cpu_supports("avx512f")) return {SommesAngles16Avx512, 16};
    if (LargeurPermise(256) && __builtin_cpu_supports("avx2")) return {SommesAngles8Avx2, 8};
#endif
    return {SommesAngles8, 8};
}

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
        // Whole-number sums, exact in any order, taken apart: the weight
        // n - |dx| - |dy| makes a window's sum (n - |dy|) times the row sums
        // less the row sums weighted by |dx|, summed over the window's rows.
        // The row sums of a band of rows are made once. 32 bits hold every
        // partial sum while 255 times n^3 fits.
        constexpr std::int32_t BH = 32;
        const std::size_t nx = static_cast<std::size_t>(W - 2 * e);
        const std::int32_t bandes = (H - 2 * e + BH - 1) / BH;
        auto sommeBande = [&](auto zero, std::int32_t b) {
            using Somme = decltype(zero);
            const std::int32_t y0 = e + b * BH, y1 = std::min(y0 + BH, H - e);
            const std::size_t lignes = static_cast<std::size_t>(y1 - y0 + 2 * e);
            // Per source row: sum of the values, of |dx| times them, count of
            // the non-zero ones and of |dx| for them, over each window's row.
            thread_local std::vector<Somme> h0, h1, c0, c1, somme, poids;
            h0.assign(lignes * nx, 0);
            h1.assign(lignes * nx, 0);
            c0.assign(lignes * nx, 0);
            c1.assign(lignes * nx, 0);
            for (std::size_t l = 0; l < lignes; ++l) {
                const std::uint8_t* r = force + (y0 - e + static_cast<std::int32_t>(l)) * L;
                Somme* __restrict A = h0.data() + l * nx;
                Somme* __restrict B = h1.data() + l * nx;
                Somme* __restrict C = c0.data() + l * nx;
                Somme* __restrict D = c1.data() + l * nx;
                for (int dx = -e; dx <= e; ++dx) {
                    const Somme k = std::abs(dx);
                    const std::uint8_t* __restrict v = r + e + dx;
                    for (std::size_t i = 0; i < nx; ++i) {
                        const Somme x = v[i];
                        const Somme nz = x != 0 ? 1 : 0;
                        A[i] += x;
                        B[i] += k * x;
                        C[i] += nz;
                        D[i] += k * nz;
                    }
                }
            }
            somme.resize(nx);
            poids.resize(nx);
            for (std::int32_t y = y0; y < y1; ++y) {
                Somme* __restrict S = somme.data();
                Somme* __restrict P = poids.data();
                std::fill(S, S + nx, Somme{0});
                std::fill(P, P + nx, Somme{0});
                for (int dy = -e; dy <= e; ++dy) {
                    const std::size_t l = static_cast<std::size_t>(y + dy - (y0 - e));
                    const Somme f = n - std::abs(dy);
                    const Somme* __restrict A = h0.data() + l * nx;
                    const Somme* __restrict B = h1.data() + l * nx;
                    const Somme* __restrict C = c0.data() + l * nx;
                    const Somme* __restrict D = c1.data() + l * nx;
                    for (std::size_t i = 0; i < nx; ++i) {
                        S[i] += f * A[i] - B[i];
                        P[i] += f * C[i] - D[i];
                    }
                }
                std::uint8_t* o = res.ligne(y) + e;
                for (std::size_t i = 0; i < nx; ++i)
                    o[i] = static_cast<double>(P[i]) >= seuilPoids
                               ? static_cast<std::uint8_t>(
                                     Arrondi(static_cast<double>(S[i]) / static_cast<double>(P[i])))
                               : 0;
            }
        };
        const bool court = n <= 160;
        auto bande = [&](std::int32_t b) {
            if (court) sommeBande(std::int32_t{0}, b);
            else sommeBande(std::int64_t{0}, b);
        };
        gradients::ParLignes(0, bandes, threads, static_cast<std::int64_t>(W) * n * n * BH, bande,
                             [&progression, e](std::int32_t b) { progression.Avance(e + b * BH); });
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
        // A window of one byte k everywhere gives the same sums, and so the
        // same result, wherever it lies: computed once for each k.
        std::array<std::int16_t, 256> uniforme;
        uniforme.fill(-1);
        const std::uint64_t passe = reserveAngles.NouvellePasse();
        auto resultat = [](TableAngles& table, double sa, double sb, double sc, double sw) -> std::uint8_t {
            if (sw == 0) return DirectionSansDonnee;
            if (!Memorisable(sw)) return Direction(sa, sb, sc, sw);
            SommesConnues k;
            Cle(sa, sb, sc, sw, k);
            return Resultat(table, table.Emplacement(k), k);
        };
        {
            gradients::ReserveTables<TableAngles>::Pret table(reserveAngles, passe);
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
                uniforme[static_cast<std::size_t>(k)] = resultat(*table, sa, sb, sc, sw);
            }
        }
        // Rows of terms: for a band of rows and a tile of columns, the four
        // terms of every direction byte, so that the window sums read whole
        // runs of terms; each pixel's sums take the window's terms in the same
        // order (rows outer, columns inner) as one pixel at a time would.
        constexpr std::int32_t BH = 32, TW = 64;  // band height, tile width (a multiple of 16)
        const std::ptrdiff_t pas = TW + 2 * e, lignesR = BH + 2 * e;
        const std::ptrdiff_t plan = pas * lignesR;
        std::vector<TermeFenetre> termes;
        for (int dy = -e; dy <= e; ++dy)
            for (int dx = -e; dx <= e; ++dx)
                termes.push_back({(dy + e) * pas + (dx + e), static_cast<double>(n - std::abs(dx) - std::abs(dy))});
        const NoyauAngles noyau = ChoixAngles();
        const std::size_t G = static_cast<std::size_t>(noyau.pixels);
        const std::size_t nx = static_cast<std::size_t>(W - 2 * e);
        const std::int32_t bandes = (H - 2 * e + BH - 1) / BH;
        auto bande = [&](std::int32_t b) {
            thread_local std::vector<std::uint8_t> bas, haut, ubas, uhaut;
            thread_local std::vector<double> R;
            gradients::ReserveTables<TableAngles>::Pret memoire(reserveAngles, passe);
            const std::size_t Wz = static_cast<std::size_t>(W);
            const std::int32_t y0 = e + b * BH, y1 = std::min(y0 + BH, H - e);
            bas.resize(Wz);
            haut.resize(Wz);
            ubas.resize(static_cast<std::size_t>(BH) * nx);
            uhaut.resize(static_cast<std::size_t>(BH) * nx);
            for (std::int32_t y = y0; y < y1; ++y)
                ExtremesFenetre(dir, L, Wz, y, e, bas.data(), haut.data(),
                                ubas.data() + static_cast<std::size_t>(y - y0) * nx,
                                uhaut.data() + static_cast<std::size_t>(y - y0) * nx);
            R.resize(static_cast<std::size_t>(plan) * 4);
            for (std::size_t i0 = 0; i0 < nx; i0 += TW) {
                const std::size_t i1 = std::min(nx, i0 + TW);
                bool melange = false;
                for (std::int32_t y = y0; y < y1 && !melange; ++y) {
                    const std::uint8_t* UB = ubas.data() + static_cast<std::size_t>(y - y0) * nx;
                    const std::uint8_t* UH = uhaut.data() + static_cast<std::size_t>(y - y0) * nx;
                    for (std::size_t i = i0; i < i1; ++i) melange |= UB[i] != UH[i];
                }
                if (melange) {
                    // Columns i0 .. i0 + pas - 1 of rows y0 - e .. y1 - 1 + e;
                    // columns past the picture read zero terms, whose sums
                    // are not used.
                    const std::ptrdiff_t dans = std::min<std::ptrdiff_t>(pas, static_cast<std::ptrdiff_t>(Wz - i0));
                    for (std::int32_t r = y0 - e; r < y1 + e; ++r) {
                        const std::uint8_t* s = dir + r * L + static_cast<std::ptrdiff_t>(i0);
                        double* d = R.data() + (r - (y0 - e)) * pas;
                        for (std::ptrdiff_t c = 0; c < pas; ++c) {
                            const std::uint8_t k = c < dans ? s[c] : std::uint8_t{255};
                            d[c] = T.cc[k];
                            d[plan + c] = T.ss[k];
                            d[2 * plan + c] = T.cs[k];
                            d[3 * plan + c] = T.un[k];
                        }
                    }
                }
                for (std::int32_t y = y0; y < y1; ++y) {
                    const std::uint8_t* UB = ubas.data() + static_cast<std::size_t>(y - y0) * nx;
                    const std::uint8_t* UH = uhaut.data() + static_cast<std::size_t>(y - y0) * nx;
                    std::uint8_t* o = res.ligne(y) + e;
                    for (std::size_t c0 = i0; c0 < i1; c0 += G) {
                        const std::size_t c1 = std::min(i1, c0 + G);
                        for (std::size_t i = c0; i < c1; ++i) o[i] = static_cast<std::uint8_t>(uniforme[UB[i]]);
                        const std::uint32_t melanges = gradients::Melanges(UB + c0, UH + c0, c1 - c0);
                        if (melanges == 0) continue;
                        alignas(64) double sommes[64];
                        noyau.f(termes.data(), termes.size(),
                                R.data() + (y - y0) * pas + static_cast<std::ptrdiff_t>(c0 - i0), plan, sommes);
                        // The table's slots asked for first, then read.
                        SommesConnues cles[16];
                        SommesConnues* places[16];
                        for (std::uint32_t b = melanges; b != 0; b &= b - 1) {
                            const int l = __builtin_ctz(b);
                            const double sw = sommes[3 * G + static_cast<std::size_t>(l)];
                            if (sw != 0 && Memorisable(sw)) {
                                Cle(sommes[l], sommes[G + static_cast<std::size_t>(l)],
                                    sommes[2 * G + static_cast<std::size_t>(l)], sw, cles[l]);
                                places[l] = memoire->Emplacement(cles[l]);
                            }
                        }
                        for (std::uint32_t b = melanges; b != 0; b &= b - 1) {
                            const std::size_t l = static_cast<std::size_t>(__builtin_ctz(b));
                            const double sw = sommes[3 * G + l];
                            o[c0 + l] = sw == 0 ? DirectionSansDonnee
                                        : Memorisable(sw)
                                            ? Resultat(*memoire, places[l], cles[l])
                                            : Direction(sommes[l], sommes[G + l], sommes[2 * G + l], sw);
                        }
                    }
                }
            }
        };
        gradients::ParLignes(0, bandes, threads, static_cast<std::int64_t>(W) * n * n * BH, bande,
                             [&progression, e](std::int32_t b) { progression.Avance(e + b * BH); });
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
