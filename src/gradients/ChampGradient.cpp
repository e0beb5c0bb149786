#include "gradients/ChampGradient.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include "gradients/FenetresMelangees.h"
#include "gradients/Parallele.h"
#include "gradients/ResultatsMemorises.h"
#include "shell/Arrondi.h"
#include "shell/Travail.h"

namespace {

const double Pi = 4.0 * std::atan(1.0);

// Weights of one mask position for the x and y differences.
struct Position {
    int dx, dy;
    int wx, wy;
};

// One term of the window sums over term rows: where the x and y quotients
// are read from the pixel's place, and the sign of each weight (0 for a zero
// weight: the term becomes +0, which leaves the sum unchanged, these sums
// being never -0; times -1 the term is subtracted, exactly).
struct TermeLigne {
    std::ptrdiff_t ox, oy;
    double sx, sy;
};

typedef double Double4 __attribute__((vector_size(32)));

typedef double Double2 __attribute__((vector_size(16)));

// Sums of P pixels side by side in vectors V, each lane adding its terms in
// the mask's order and rounded as a single double would be.
template <typename V, int P>
inline __attribute__((always_inline)) void CorpsChamp(const TermeLigne* t, std::size_t nt, const double* base,
                                                      double* gx, double* gy) {
    constexpr int N = static_cast<int>(sizeof(V) / sizeof(double)), K = P / N;
    V a[K] = {}, b[K] = {};
    for (std::size_t k = 0; k < nt; ++k) {
        const double* px = base + t[k].ox;
        const double* py = base + t[k].oy;
        const double sx = t[k].sx, sy = t[k].sy;  // in every lane
        for (int j = 0; j < K; ++j) {
            V u, v;
            std::memcpy(&u, px + N * j, sizeof u);
            std::memcpy(&v, py + N * j, sizeof v);
            a[j] += u * sx;
            b[j] += v * sy;
        }
    }
    std::memcpy(gx, a, sizeof a);
    std::memcpy(gy, b, sizeof b);
}

// Sixteen pixels: two runs of eight on 128-bit registers, which they fill.
void Sommes16(const TermeLigne* t, std::size_t nt, const double* base, double* gx, double* gy) {
    CorpsChamp<Double2, 8>(t, nt, base, gx, gy);
    CorpsChamp<Double2, 8>(t, nt, base + 8, gx + 8, gy + 8);
}

#if defined(__x86_64__) || defined(__i386__)
// The same operations on 256-bit registers where the processor has them:
// lane by lane the same roundings.
__attribute__((target("avx2"))) void Sommes16Avx2(const TermeLigne* t, std::size_t nt, const double* base,
                                                  double* gx, double* gy) {
    CorpsChamp<Double4, 16>(t, nt, base, gx, gy);
}
#endif

typedef std::int64_t Entier2 __attribute__((vector_size(16)));

// Sums of pixels side by side over a source of only 0 and 255, read straight
// from the picture: s is the top left corner of the first pixel's window, rows
// W apart, Q the quotient 255 |w| / D of each place of the window (rows
// outer). A byte 255 widened with its sign is a lane of all ones, which keeps
// the quotient; a byte 0 leaves +0, which the plain sum adds too (its term
// 0 |w| / D is +0). Each lane adds or takes away its terms in the mask's
// order: left of the centre column adding to the x sum, right of it taking
// away, rows above the centre adding to the y sum, below taking away; a zero
// weight adds nothing, as in the plain sum. Four registers for each sum.

// One row of the window (SY: the sign of its y weights) on 128-bit
// registers, eight pixels.
template <int E, int SY>
inline __attribute__((always_inline)) void LigneBinaire8(const std::uint8_t* r, const double* q, Double2 (&a)[4],
                                                         Double2 (&b)[4]) {
#pragma GCC unroll 11
    for (int dx = 0; dx <= 2 * E; ++dx) {
        const Entier2 qi = reinterpret_cast<Entier2>(Double2{q[dx], q[dx]});
#pragma GCC unroll 4
        for (int j = 0; j < 4; ++j) {
            const std::uint8_t* p = r + dx + 2 * j;
            const Entier2 m = Entier2{static_cast<signed char>(p[0]), static_cast<signed char>(p[1])} & qi;
            const Double2 t = reinterpret_cast<Double2>(m);
            if (dx < E) a[j] += t;
            else if (dx > E) a[j] -= t;
            if (SY > 0) b[j] += t;
            else if (SY < 0) b[j] -= t;
        }
    }
}
template <int E>
void Binaire8(const std::uint8_t* s, std::ptrdiff_t W, const double* Q, double* gx, double* gy) {
    constexpr int C = 2 * E + 1;
    Double2 a[4] = {}, b[4] = {};
    int dy = 0;
    for (; dy < E; ++dy) LigneBinaire8<E, 1>(s + dy * W, Q + dy * C, a, b);
    LigneBinaire8<E, 0>(s + dy * W, Q + dy * C, a, b);
    for (++dy; dy < C; ++dy) LigneBinaire8<E, -1>(s + dy * W, Q + dy * C, a, b);
    for (int j = 0; j < 4; ++j) {
        std::memcpy(gx + 2 * j, &a[j], sizeof a[j]);
        std::memcpy(gy + 2 * j, &b[j], sizeof b[j]);
    }
}
// Sixteen pixels: two runs of eight.
template <int E>
void Binaire16(const std::uint8_t* s, std::ptrdiff_t W, const double* Q, double* gx, double* gy) {
    Binaire8<E>(s, W, Q, gx, gy);
    Binaire8<E>(s + 8, W, Q, gx + 8, gy + 8);
}

#if defined(__x86_64__) || defined(__i386__)
// The same on 256-bit registers, sixteen pixels. Four pixels' terms of one
// row of the window, into one register of each sum:
template <int E, int SY>
__attribute__((target("avx2"), always_inline)) inline void QuatreBinaire(const std::uint8_t* r, const double* q,
                                                                        __m256d& a, __m256d& b) {
#pragma GCC unroll 11
    for (int dx = 0; dx <= 2 * E; ++dx) {
        const __m256d qd = _mm256_set1_pd(q[dx]);
        std::int32_t quatre;
        std::memcpy(&quatre, r + dx, sizeof quatre);
        const __m256d t = _mm256_and_pd(_mm256_castsi256_pd(_mm256_cvtepi8_epi64(_mm_cvtsi32_si128(quatre))), qd);
        if (dx < E) a = _mm256_add_pd(a, t);
        else if (dx > E) a = _mm256_sub_pd(a, t);
        if (SY > 0) b = _mm256_add_pd(b, t);
        else if (SY < 0) b = _mm256_sub_pd(b, t);
    }
}
// A whole row: as LigneBinaire32 below.
template <int E, int SY>
__attribute__((target("avx2"), always_inline)) inline void LigneBinaire16(const std::uint8_t* r, const double* q,
                                                                         __m256d& a0, __m256d& a1, __m256d& a2,
                                                                         __m256d& a3, __m256d& b0, __m256d& b1,
                                                                         __m256d& b2, __m256d& b3) {
    if constexpr (E >= 4) {
        QuatreBinaire<E, SY>(r, q, a0, b0);
        QuatreBinaire<E, SY>(r + 4, q, a1, b1);
        QuatreBinaire<E, SY>(r + 8, q, a2, b2);
        QuatreBinaire<E, SY>(r + 12, q, a3, b3);
    } else {
#pragma GCC unroll 11
        for (int dx = 0; dx <= 2 * E; ++dx) {
            const __m256d qd = _mm256_set1_pd(q[dx]);
            __m256d t[4];
            for (int j = 0; j < 4; ++j) {
                std::int32_t quatre;
                std::memcpy(&quatre, r + dx + 4 * j, sizeof quatre);
                t[j] = _mm256_and_pd(_mm256_castsi256_pd(_mm256_cvtepi8_epi64(_mm_cvtsi32_si128(quatre))), qd);
            }
            if (dx < E) {
                a0 = _mm256_add_pd(a0, t[0]), a1 = _mm256_add_pd(a1, t[1]);
                a2 = _mm256_add_pd(a2, t[2]), a3 = _mm256_add_pd(a3, t[3]);
            } else if (dx > E) {
                a0 = _mm256_sub_pd(a0, t[0]), a1 = _mm256_sub_pd(a1, t[1]);
                a2 = _mm256_sub_pd(a2, t[2]), a3 = _mm256_sub_pd(a3, t[3]);
            }
            if (SY > 0) {
                b0 = _mm256_add_pd(b0, t[0]), b1 = _mm256_add_pd(b1, t[1]);
                b2 = _mm256_add_pd(b2, t[2]), b3 = _mm256_add_pd(b3, t[3]);
            } else if (SY < 0) {
                b0 = _mm256_sub_pd(b0, t[0]), b1 = _mm256_sub_pd(b1, t[1]);
                b2 = _mm256_sub_pd(b2, t[2]), b3 = _mm256_sub_pd(b3, t[3]);
            }
        }
    }
}

template <int E>
__attribute__((target("avx2"))) void Binaire16Avx2(const std::uint8_t* s, std::ptrdiff_t W, const double* Q,
                                                   double* gx, double* gy) {
    constexpr int C = 2 * E + 1;
    __m256d a0 = _mm256_setzero_pd(), a1 = a0, a2 = a0, a3 = a0, b0 = a0, b1 = a0, b2 = a0, b3 = a0;
    int dy = 0;
    for (; dy < E; ++dy) LigneBinaire16<E, 1>(s + dy * W, Q + dy * C, a0, a1, a2, a3, b0, b1, b2, b3);
    LigneBinaire16<E, 0>(s + dy * W, Q + dy * C, a0, a1, a2, a3, b0, b1, b2, b3);
    for (++dy; dy < C; ++dy) LigneBinaire16<E, -1>(s + dy * W, Q + dy * C, a0, a1, a2, a3, b0, b1, b2, b3);
    _mm256_storeu_pd(gx, a0), _mm256_storeu_pd(gx + 4, a1), _mm256_storeu_pd(gx + 8, a2);
    _mm256_storeu_pd(gx + 12, a3);
    _mm256_storeu_pd(gy, b0), _mm256_storeu_pd(gy + 4, b1), _mm256_storeu_pd(gy + 8, b2);
    _mm256_storeu_pd(gy + 12, b3);
}

// The same on 512-bit registers, thirty-two pixels (the widening intrinsic
// starts from an undefined register, which the compiler warns of, as "maybe"
// at lower optimisation). Eight pixels' terms of one row of the window, into
// one register of each sum:
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#if !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
template <int E, int SY>
__attribute__((target("avx512f"), always_inline)) inline void HuitBinaire(const std::uint8_t* r, const double* q,
                                                                         __m512d& a, __m512d& b) {
#pragma GCC unroll 11
    for (int dx = 0; dx <= 2 * E; ++dx) {
        const __m512i qi = _mm512_castpd_si512(_mm512_set1_pd(q[dx]));
        const __m128i huit = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(r + dx));
        const __m512d t = _mm512_castsi512_pd(_mm512_and_si512(_mm512_cvtepi8_epi64(huit), qi));
        if (dx < E) a = _mm512_add_pd(a, t);
        else if (dx > E) a = _mm512_sub_pd(a, t);
        if (SY > 0) b = _mm512_add_pd(b, t);
        else if (SY < 0) b = _mm512_sub_pd(b, t);
    }
}
// A whole row: for the larger masks, eight pixels at a time (the compiler
// keeps the terms of one run in registers); for the smaller ones, the four
// runs place by place. Each lane adds the same terms in the same order
// either way.
template <int E, int SY>
__attribute__((target("avx512f"), always_inline)) inline void LigneBinaire32(const std::uint8_t* r, const double* q,
                                                                            __m512d& a0, __m512d& a1, __m512d& a2,
                                                                            __m512d& a3, __m512d& b0, __m512d& b1,
                                                                            __m512d& b2, __m512d& b3) {
    if constexpr (E >= 4) {
        HuitBinaire<E, SY>(r, q, a0, b0);
        HuitBinaire<E, SY>(r + 8, q, a1, b1);
        HuitBinaire<E, SY>(r + 16, q, a2, b2);
        HuitBinaire<E, SY>(r + 24, q, a3, b3);
    } else {
#pragma GCC unroll 11
        for (int dx = 0; dx <= 2 * E; ++dx) {
            const __m512i qi = _mm512_castpd_si512(_mm512_set1_pd(q[dx]));
            __m512d t[4];
            for (int j = 0; j < 4; ++j) {
                const __m128i huit = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(r + dx + 8 * j));
                t[j] = _mm512_castsi512_pd(_mm512_and_si512(_mm512_cvtepi8_epi64(huit), qi));
            }
            if (dx < E) {
                a0 = _mm512_add_pd(a0, t[0]), a1 = _mm512_add_pd(a1, t[1]);
                a2 = _mm512_add_pd(a2, t[2]), a3 = _mm512_add_pd(a3, t[3]);
            } else if (dx > E) {
                a0 = _mm512_sub_pd(a0, t[0]), a1 = _mm512_sub_pd(a1, t[1]);
                a2 = _mm512_sub_pd(a2, t[2]), a3 = _mm512_sub_pd(a3, t[3]);
            }
            if (SY > 0) {
                b0 = _mm512_add_pd(b0, t[0]), b1 = _mm512_add_pd(b1, t[1]);
                b2 = _mm512_add_pd(b2, t[2]), b3 = _mm512_add_pd(b3, t[3]);
            } else if (SY < 0) {
                b0 = _mm512_sub_pd(b0, t[0]), b1 = _mm512_sub_pd(b1, t[1]);
                b2 = _mm512_sub_pd(b2, t[2]), b3 = _mm512_sub_pd(b3, t[3]);
            }
        }
    }
}
#pragma GCC diagnostic pop
template <int E>
__attribute__((target("avx512f"))) void Binaire32Avx512(const std::uint8_t* s, std::ptrdiff_t W, const double* Q,
                                                        double* gx, double* gy) {
    constexpr int C = 2 * E + 1;
    __m512d a0 = _mm512_setzero_pd(), a1 = a0, a2 = a0, a3 = a0, b0 = a0, b1 = a0, b2 = a0, b3 = a0;
    int dy = 0;
    for (; dy < E; ++dy) LigneBinaire32<E, 1>(s + dy * W, Q + dy * C, a0, a1, a2, a3, b0, b1, b2, b3);
    LigneBinaire32<E, 0>(s + dy * W, Q + dy * C, a0, a1, a2, a3, b0, b1, b2, b3);
    for (++dy; dy < C; ++dy) LigneBinaire32<E, -1>(s + dy * W, Q + dy * C, a0, a1, a2, a3, b0, b1, b2, b3);
    _mm512_storeu_pd(gx, a0), _mm512_storeu_pd(gx + 8, a1), _mm512_storeu_pd(gx + 16, a2);
    _mm512_storeu_pd(gx + 24, a3);
    _mm512_storeu_pd(gy, b0), _mm512_storeu_pd(gy + 8, b1), _mm512_storeu_pd(gy + 16, b2);
    _mm512_storeu_pd(gy + 24, b3);
}
#endif

using FonctionBinaire = void (*)(const std::uint8_t*, std::ptrdiff_t, const double*, double*, double*);

// Extremes of each pixel's window of 2e + 1 rows and columns over one row of
// a picture W wide: column extremes over the rows first (haut/bas, W wide),
// then over the columns (ub/uh, W - 2e wide).
void ExtremesFenetre(const std::uint8_t* S, std::size_t W, std::int32_t y, int e, std::uint8_t* __restrict bas,
                     std::uint8_t* __restrict haut, std::uint8_t* __restrict ub, std::uint8_t* __restrict uh) {
    const std::uint8_t* premiere = S + static_cast<std::size_t>(y - e) * W;
    std::memcpy(bas, premiere, W);
    std::memcpy(haut, premiere, W);
    for (std::int32_t r = y - e + 1; r <= y + e; ++r) {
        const std::uint8_t* __restrict s = S + static_cast<std::size_t>(r) * W;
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

// What a pixel's derivative pair leaves in the planes: its rounded
// direction and strength, or 181 and 0.
struct SortieChamp {
    std::uint8_t d = DirectionIndefinie, f = 0;
};
// Pairs met already, by their exact bits (DirectionDepuisDerivees is a pure
// function): the pairs of a phase picture's boundaries come back again and
// again. A pass is one field, whose threshold the results hold.
struct PaireConnue {
    std::uint64_t x, y;  // the bits of gx and gy
    SortieChamp o;
    bool MemeCle(const PaireConnue& a) const { return x == a.x && y == a.y; }
    std::uint64_t Hache() const { return (x * 0x9E3779B97F4A7C15ull) ^ (y * 0xC2B2AE3D27D4EB4Full); }
};
using TableChamp = gradients::TableResultats<PaireConnue, 16>;
gradients::ReserveTables<TableChamp> reserveChamp;

// One row of terms: for each of n source bytes, its nq quotients (entries of
// `parOctet`, nqp apart by byte) into nq rows `plan` apart.
void RemplitTermes(const double* parOctet, std::size_t nq, std::size_t nqp, const std::uint8_t* s, std::ptrdiff_t n,
                   double* d, std::ptrdiff_t plan) {
    for (std::ptrdiff_t c = 0; c < n; ++c) {
        const double* t = parOctet + s[c] * nqp;
        for (std::size_t q = 0; q < nq; ++q) d[static_cast<std::ptrdiff_t>(q) * plan + c] = t[q];
    }
}

#if defined(__x86_64__) || defined(__i386__)
// The same copy four bytes at a time, four quotients of each turned into four
// runs of four (nqp a multiple of 4).
__attribute__((target("avx2"))) void RemplitTermesAvx2(const double* parOctet, std::size_t nq, std::size_t nqp,
                                                       const std::uint8_t* s, std::ptrdiff_t n, double* d,
                                                       std::ptrdiff_t plan) {
    std::ptrdiff_t c = 0;
    for (; c + 4 <= n; c += 4) {
        const double* t0 = parOctet + s[c] * nqp;
        const double* t1 = parOctet + s[c + 1] * nqp;
        const double* t2 = parOctet + s[c + 2] * nqp;
        const double* t3 = parOctet + s[c + 3] * nqp;
        for (std::size_t q = 0; q < nq; q += 4) {
            const __m256d r0 = _mm256_loadu_pd(t0 + q), r1 = _mm256_loadu_pd(t1 + q);
            const __m256d r2 = _mm256_loadu_pd(t2 + q), r3 = _mm256_loadu_pd(t3 + q);
            const __m256d u0 = _mm256_unpacklo_pd(r0, r1), u1 = _mm256_unpackhi_pd(r0, r1);
            const __m256d u2 = _mm256_unpacklo_pd(r2, r3), u3 = _mm256_unpackhi_pd(r2, r3);
            const __m256d v[4] = {_mm256_permute2f128_pd(u0, u2, 0x20), _mm256_permute2f128_pd(u1, u3, 0x20),
                                  _mm256_permute2f128_pd(u0, u2, 0x31), _mm256_permute2f128_pd(u1, u3, 0x31)};
            for (std::size_t k = 0; k < 4 && q + k < nq; ++k)
                _mm256_storeu_pd(d + static_cast<std::ptrdiff_t>(q + k) * plan + c, v[k]);
        }
    }
    RemplitTermes(parOctet, nq, nqp, s + c, n - c, d + c, plan);
}
#endif

using FonctionTermes = void (*)(const double*, std::size_t, std::size_t, const std::uint8_t*, std::ptrdiff_t, double*,
                                std::ptrdiff_t);

using FonctionSommes = void (*)(const TermeLigne*, std::size_t, const double*, double*, double*);

std::atomic<int> largeurMax{0};

FonctionSommes ChoixSommes() {
#if defined(__x86_64__) || defined(__i386__)
    if (LargeurPermise(256) && __builtin_cpu_supports("avx2")) return Sommes16Avx2;
#endif
    return Sommes16;
}

// The kernel for sources of 0 and 255 of half size e, and the number of
// pixels it sums at once.
struct NoyauBinaire {
    FonctionBinaire f = nullptr;
    int pixels = 16;
};
template <int E>
NoyauBinaire ChoixBinaire() {
#if defined(__x86_64__) || defined(__i386__)
    if (LargeurPermise(512) && __builtin_cpu_supports("avx512f")) return {Binaire32Avx512<E>, 32};
    if (LargeurPermise(256) && __builtin_cpu_supports("avx2")) return {Binaire16Avx2<E>, 16};
#endif
    return {Binaire16<E>, 16};
}
NoyauBinaire ChoixBinaire(int e) {
    switch (e) {
        case 2: return ChoixBinaire<2>();
        case 3: return ChoixBinaire<3>();
        case 4: return ChoixBinaire<4>();
        case 5: return ChoixBinaire<5>();
        default: return {};
    }
}

}  // namespace

void LimiteLargeurSommes(int bits) { largeurMax = bits; }
bool LargeurPermise(int bits) {
    const int limite = largeurMax;
    return limite == 0 || bits <= limite;
}

bool ConstruitMasques(int n, MasquesGradient& m) {
    double diviseur;
    switch (n) {
        case 5: diviseur = 138.2; break;
        case 7: diviseur = 491.5; break;
        case 9: diviseur = 1280; break;
        case 11: diviseur = 2764.8; break;
        default: return false;
    }
    m.n = n;
    m.e = (n - 1) / 2;
    m.diviseur = diviseur;
    const int e = m.e, c = 2 * e + 1;
    auto s = [e](int t) { return t < 0 ? e + 1 - std::abs(t) : t == 0 ? 0 : -(e + 1 - std::abs(t)); };
    auto x = [e, &s](int dx, int dy) { return (e + 1 - std::abs(dy)) * s(dx); };
    m.X.assign(static_cast<std::size_t>(c * c), 0.0);
    m.Y.assign(static_cast<std::size_t>(c * c), 0.0);
    for (int dy = -e; dy <= e; ++dy)
        for (int dx = -e; dx <= e; ++dx) {
            const std::size_t i = static_cast<std::size_t>((dy + e) * c + dx + e);
            m.X[i] = x(dx, dy);
            m.Y[i] = x(dy, dx);
        }
    return true;
}

DirectionForce DirectionDepuisDerivees(double gx, double gy) {
    DirectionForce r;
    const double gxx = gx * gx, gyy = gy * gy, gxy = gx * gy;
    if (gxx - gyy == 0 && gxy == 0) return r;  // no gradient
    double denominateur = gxx - gyy;
    if (gxx == gyy) denominateur = 0.00000001;
    double a = 0.5 * std::atan(2 * gxy / denominateur);
    const double c = std::cos(a), sn = std::sin(a), s2 = std::sin(2 * a);
    double U = gxx * (c * c) + gyy * (sn * sn) + gxy * s2;
    double V = gxx * (sn * sn) + gyy * (c * c) - gxy * s2;
    if (U < V) {
        std::swap(U, V);
        a = a + Pi / 2;
    }
    double s = V >= 0.00001 ? 32 * std::log(1 + U / V) : 32 * std::log(1 + U);
    double d;
    if (s > 0) {
        d = 180 * a / Pi;
        if (d <= 0) d = d + 180;
        if (d > 180) d = d - 180;
    } else {
        d = DirectionForce::DirectionIndefinieD;
        s = 0;
    }
    if (d == 180) d = 0;
    r.d = d;
    r.s = s;
    return r;
}

void ChampDepuisSource(const std::uint8_t* S, std::int32_t W, std::int32_t H, const MasquesGradient& m, double seuil,
                       std::uint8_t* direction, std::uint8_t* force, const Progression& progression, int threads) {
    const std::size_t taille = static_cast<std::size_t>(W) * static_cast<std::size_t>(H);
    std::fill(direction, direction + taille, DirectionIndefinie);
    std::fill(force, force + taille, std::uint8_t{0});
    const int e = m.e;
    if (W <= 2 * e || H <= 2 * e) return;

    // Every term S * w / D, looked up by |w| and S: the same division, once.
    int wmax = 0;
    for (double w : m.X) wmax = std::max(wmax, static_cast<int>(std::abs(w)));
    std::vector<double> quotients(static_cast<std::size_t>(wmax + 1) * 256);
    for (int w = 0; w <= wmax; ++w)
        for (int v = 0; v < 256; ++v)
            quotients[static_cast<std::size_t>(w) * 256 + v] = (static_cast<double>(v) * w) / m.diviseur;
    // Positions in summing order, rows of the mask outer.
    std::vector<Position> positions;
    for (int dy = -e; dy <= e; ++dy)
        for (int dx = -e; dx <= e; ++dx)
            positions.push_back({dx, dy, static_cast<int>(m.x(dx, dy)), static_cast<int>(m.y(dx, dy))});

    const std::int32_t x0 = e, x1 = W - 1 - e;  // interior columns
    const std::size_t nx = static_cast<std::size_t>(x1 - x0 + 1);
    // A window of one value v everywhere gives the same sums, and so the same
    // direction and strength, wherever it lies: computed once for each v.
    struct Uniforme {
        bool garde = false;
        SortieChamp o;
    };
    std::array<Uniforme, 256> uniformes{};
    const std::uint64_t passe = reserveChamp.NouvellePasse();
    // A derivative pair as a key (its bits).
    auto paire = [](double gx, double gy, PaireConnue& k) {
        k.x = std::bit_cast<std::uint64_t>(gx);
        k.y = std::bit_cast<std::uint64_t>(gy);
        k.o = SortieChamp{};
    };
    // The output of a derivative pair k whose slot in the table is `place`.
    auto sortie = [seuil](TableChamp& table, PaireConnue* place, const PaireConnue& k) {
        if ((k.x << 1) == 0 && (k.y << 1) == 0) return SortieChamp{};  // gx == 0 && gy == 0
        return table
            .Donne(place, k,
                   [seuil](PaireConnue& e) {
                       const DirectionForce r =
                           DirectionDepuisDerivees(std::bit_cast<double>(e.x), std::bit_cast<double>(e.y));
                       e.o = SortieChamp{};
                       if (r.s >= seuil && r.d <= 180) {
                           e.o.d = static_cast<std::uint8_t>(Arrondi(r.d));
                           e.o.f = static_cast<std::uint8_t>(Arrondi(std::min(r.s, 255.0)));
                       }
                   })
            .o;
    };
    {
        gradients::ReserveTables<TableChamp>::Pret table(reserveChamp, passe);
        for (int v = 0; v < 256; ++v) {
            double sx = 0, sy = 0;
            for (const Position& p : positions) {
                const std::size_t o = static_cast<std::size_t>(v);
                const double qx = quotients[static_cast<std::size_t>(std::abs(p.wx)) * 256 + o];
                const double qy = quotients[static_cast<std::size_t>(std::abs(p.wy)) * 256 + o];
                if (p.wx > 0) sx += qx;
                else if (p.wx < 0) sx -= qx;
                if (p.wy > 0) sy += qy;
                else if (p.wy < 0) sy -= qy;
            }
            Uniforme& u = uniformes[static_cast<std::size_t>(v)];
            PaireConnue k;
            paire(sx, sy, k);
            u.o = sortie(*table, table->Emplacement(k), k);
            u.garde = u.o.d != DirectionIndefinie || u.o.f != 0;
        }
    }
    bool uniformesGardes = false;
    for (const Uniforme& u : uniformes) uniformesGardes |= u.garde;
    // Term rows: for a band of rows and a tile of columns, the quotient
    // S * |w| / D of every source pixel for every weight magnitude, so that
    // the window sums read whole runs of terms instead of looking each up.
    constexpr std::int32_t BH = 32, TW = 64;  // band height, tile width (a multiple of 32)
    std::vector<int> magnitudes, rang(static_cast<std::size_t>(wmax + 1), -1);
    for (const Position& p : positions)
        for (int w : {std::abs(p.wx), std::abs(p.wy)})
            if (w != 0 && rang[static_cast<std::size_t>(w)] < 0) {
                rang[static_cast<std::size_t>(w)] = static_cast<int>(magnitudes.size());
                magnitudes.push_back(w);
            }
    const std::ptrdiff_t pas = TW + 2 * e, lignesR = BH + 2 * e;
    const std::ptrdiff_t plan = pas * lignesR;
    std::vector<TermeLigne> termesLignes;
    for (const Position& p : positions) {
        if (p.wx == 0 && p.wy == 0) continue;
        const std::ptrdiff_t place = (p.dy + e) * pas + (p.dx + e);
        const std::ptrdiff_t ox = p.wx != 0 ? rang[static_cast<std::size_t>(std::abs(p.wx))] * plan + place : 0;
        const std::ptrdiff_t oy = p.wy != 0 ? rang[static_cast<std::size_t>(std::abs(p.wy))] * plan + place : 0;
        termesLignes.push_back({p.wx != 0 ? ox : oy, p.wy != 0 ? oy : ox, p.wx > 0 ? 1.0 : p.wx < 0 ? -1.0 : 0.0,
                                p.wy > 0 ? 1.0 : p.wy < 0 ? -1.0 : 0.0});
    }
    // The same quotients by source byte, all magnitudes of a byte together.
    // (nqp entries a byte: a multiple of 4, the last ones zero).
    const std::size_t nq = magnitudes.size(), nqp = (nq + 3) / 4 * 4;
    std::vector<double> parOctet(256 * nqp, 0.0);
    for (std::size_t v = 0; v < 256; ++v)
        for (std::size_t q = 0; q < nq; ++q)
            parOctet[v * nqp + q] = quotients[static_cast<std::size_t>(magnitudes[q]) * 256 + v];
    const FonctionSommes sommes16 = ChoixSommes();
    NoyauBinaire noyau = ChoixBinaire(e);
    for (const Position& p : positions)
        if (p.wx != 0 && p.wy != 0 && std::abs(p.wx) != std::abs(p.wy)) noyau = {};
    // The quotient 255 |w| / D of each place of the window, rows outer (the
    // x and y weights of a place have the same magnitude where neither is 0).
    std::vector<double> Qbinaire;
    for (const Position& p : positions)
        Qbinaire.push_back(quotients[static_cast<std::size_t>(std::max(std::abs(p.wx), std::abs(p.wy))) * 256 + 255]);
    FonctionTermes remplit = RemplitTermes;
#if defined(__x86_64__) || defined(__i386__)
    if (LargeurPermise(256) && __builtin_cpu_supports("avx2")) remplit = RemplitTermesAvx2;
#endif
    const std::int32_t lignesInterieures = H - 2 * e;
    const std::int32_t bandes = (lignesInterieures + BH - 1) / BH;
    auto bande = [&](std::int32_t b) {
        thread_local std::vector<std::uint8_t> bas, haut, ubas, uhaut;
        thread_local std::vector<double> R;
        gradients::ReserveTables<TableChamp>::Pret memoire(reserveChamp, passe);
        const std::size_t Wz = static_cast<std::size_t>(W);
        const std::int32_t y0 = e + b * BH, y1 = std::min(y0 + BH, H - e);
        // Smallest and largest value of each pixel's window, row by row of
        // the band: column extremes over the window's rows, then over its
        // columns.
        ubas.resize(static_cast<std::size_t>(BH) * nx);
        uhaut.resize(static_cast<std::size_t>(BH) * nx);
        bas.resize(Wz);
        haut.resize(Wz);
        for (std::int32_t y = y0; y < y1; ++y)
            ExtremesFenetre(S, Wz, y, e, bas.data(), haut.data(), ubas.data() + static_cast<std::size_t>(y - y0) * nx,
                            uhaut.data() + static_cast<std::size_t>(y - y0) * nx);
        // Rows of only 0 and 255 (phase pictures) are summed straight from
        // the picture.
        bool binaire = noyau.f != nullptr;
        for (std::int32_t r = y0 - e; r < y1 + e && binaire; ++r) {
            const std::uint8_t* s = S + static_cast<std::size_t>(r) * Wz;
            std::uint8_t autre = 0;
            for (std::size_t x = 0; x < Wz; ++x) autre |= static_cast<std::uint8_t>(s[x] + 1) > 1;
            binaire = autre == 0;
        }
        if (!binaire) R.resize(static_cast<std::size_t>(plan) * magnitudes.size());
        for (std::size_t i0 = 0; i0 < nx; i0 += TW) {
            const std::size_t i1 = std::min(nx, i0 + TW);
            bool melange = false;
            for (std::int32_t y = y0; y < y1 && !melange; ++y) {
                const std::uint8_t* UB = ubas.data() + static_cast<std::size_t>(y - y0) * nx;
                const std::uint8_t* UH = uhaut.data() + static_cast<std::size_t>(y - y0) * nx;
                for (std::size_t i = i0; i < i1; ++i) melange |= UB[i] != UH[i];
            }
            if (melange && !binaire) {
                // Source columns i0 .. i0 + pas - 1 of rows y0 - e .. y1 - 1 + e;
                // columns past the picture read zero terms (their sums are
                // not used).
                const std::ptrdiff_t dans = std::min<std::ptrdiff_t>(pas, static_cast<std::ptrdiff_t>(Wz - i0));
                for (std::int32_t r = y0 - e; r < y1 + e; ++r) {
                    double* d = R.data() + (r - (y0 - e)) * pas;
                    const std::uint8_t* s = S + static_cast<std::size_t>(r) * Wz + i0;
                    remplit(parOctet.data(), nq, nqp, s, dans, d, plan);
                    for (std::size_t q = 0; q < nq; ++q)
                        for (std::ptrdiff_t c = dans; c < pas; ++c) d[static_cast<std::ptrdiff_t>(q) * plan + c] = 0;
                }
            }
            const std::size_t G = binaire ? static_cast<std::size_t>(noyau.pixels) : 16;
            for (std::int32_t y = y0; y < y1; ++y) {
                const std::uint8_t* UB = ubas.data() + static_cast<std::size_t>(y - y0) * nx;
                const std::uint8_t* UH = uhaut.data() + static_cast<std::size_t>(y - y0) * nx;
                std::uint8_t* dir = direction + static_cast<std::size_t>(y) * W + x0;
                std::uint8_t* fo = force + static_cast<std::size_t>(y) * W + x0;
                for (std::size_t c0 = i0; c0 < i1; c0 += G) {
                    const std::size_t c1 = std::min(i1, c0 + G);
                    const std::uint32_t melanges = gradients::Melanges(UB + c0, UH + c0, c1 - c0);
                    if (melanges != 0) {
                        alignas(64) double gx[32], gy[32];
                        if (!binaire) {
                            sommes16(termesLignes.data(), termesLignes.size(),
                                     R.data() + (y - y0) * pas + static_cast<std::ptrdiff_t>(c0 - i0), gx, gy);
                        } else {
                            // The window of interior pixel c starts at source
                            // column c. Past the picture's last columns, the
                            // last group reads a copy padded with zeros.
                            const std::uint8_t* coin = S + static_cast<std::size_t>(y - e) * Wz + c0;
                            if (c0 + G <= nx) {
                                noyau.f(coin, W, Qbinaire.data(), gx, gy);
                            } else {
                                constexpr std::size_t Large = 32 + 10;
                                std::uint8_t copie[11 * Large] = {};
                                const std::size_t dans = Wz - c0;
                                for (int r = 0; r < m.n; ++r)
                                    std::memcpy(copie + static_cast<std::size_t>(r) * Large, coin + r * Wz, dans);
                                noyau.f(copie, static_cast<std::ptrdiff_t>(Large), Qbinaire.data(), gx, gy);
                            }
                        }
                        // The table's slots asked for first, then read.
                        PaireConnue* places[32];
                        PaireConnue cles[32];
                        for (std::uint32_t b = melanges; b != 0; b &= b - 1) {
                            const int l = __builtin_ctz(b);
                            paire(gx[l], gy[l], cles[l]);
                            places[l] = memoire->Emplacement(cles[l]);
                        }
                        for (std::uint32_t b = melanges; b != 0; b &= b - 1) {
                            const int l = __builtin_ctz(b);
                            const SortieChamp o = sortie(*memoire, places[l], cles[l]);
                            dir[c0 + static_cast<std::size_t>(l)] = o.d;
                            fo[c0 + static_cast<std::size_t>(l)] = o.f;
                        }
                    }
                    // Windows of one value: only those whose result is kept
                    // write (the planes hold 181 and 0 already).
                    if (uniformesGardes) {
                        const std::uint32_t tous = c1 - c0 == 32 ? ~0u : (1u << (c1 - c0)) - 1;
                        for (std::uint32_t b = ~melanges & tous; b != 0; b &= b - 1) {
                            const std::size_t i = c0 + static_cast<std::size_t>(__builtin_ctz(b));
                            const Uniforme& u = uniformes[UB[i]];
                            if (u.garde) {
                                dir[i] = u.o.d;
                                fo[i] = u.o.f;
                            }
                        }
                    }
                }
            }
        }
    };
    gradients::ParLignes(0, bandes, threads, static_cast<std::int64_t>(W) * m.n * m.n * BH, bande,
                         [&progression, e](std::int32_t b) { progression.Avance(e + b * BH); });
}

bool CalculGradients(Travail& t, std::int16_t n, double seuil, bool modeGris, const Progression& progression,
                     int threads) {
    ImageStore& im = t.image;
    const std::int32_t W = im.Largeur, H = im.Hauteur;
    if (W <= 0 || H <= 0) return false;
    MasquesGradient m;
    if (!ConstruitMasques(n, m)) return false;
    if (im.ImageTravail.n0() < W || im.ImageTravail.n1() < H) return false;
    if (modeGris && (im.PhasePixel.n0() < W || im.PhasePixel.n1() < H)) return false;

    EtatGradient& g = t.gradient;
    g.HistoAngles.fill(0);

    // The field and the scratch image are allocated anew at the picture's
    // size; the storage of the previous ones is reused (their contents are
    // all rewritten below).
    Tableau2D<std::uint8_t> S(W, H);  // from the block reserve: no fresh pages on a second run
    Tableau3D<std::uint8_t> champ = std::move(g.Gradient);
    champ.redim(W, H, 3);
    ImageBGR tampon = std::move(t.comptes.ImageTampon);
    tampon.redim(W, H);

    progression.Debut(H, "Prép. Gradient", "Prep. Gradient");
    const PixelBGR blanc{255, 255, 255};
    const TablePhases& ph = t.phases;
    const int derniere = std::min<int>(ph.DernierePhase, static_cast<int>(ph.CouleursPhases.size()) - 1);
    auto source = [&](std::int32_t y) {
        std::uint8_t* s = S.ligne(y);
        if (modeGris) {
            const std::int32_t* c = im.PhasePixel.ligne(y);
            for (std::int32_t x = 0; x < W; ++x) {
                s[x] = c[x] <= 255 && c[x] >= 0 ? static_cast<std::uint8_t>(255 - c[x]) : 0;
            }
        } else {
            const PixelBGR* p = im.ImageTravail.ligne(y);
            for (std::int32_t x = 0; x < W; ++x) {
                std::uint8_t v = 0;
                for (int k = 0; k <= derniere; ++k)
                    if (p[x] == ph.CouleursPhases[static_cast<std::size_t>(k)]) {
                        v = 255;
                        break;
                    }
                s[x] = v;
            }
        }
    };
    gradients::ParLignes(0, H, threads, W, source, [&progression](std::int32_t y) { progression.Avance(y); });

    progression.Debut(H, "Texture (" + std::to_string(n) + ")");
    ChampDepuisSource(S.data(), W, H, m, seuil, champ.plan(1), champ.plan(2), progression, threads);

    // The direction image and the histogram of the kept directions: the
    // colour of each direction byte, white for the bytes above 180; counts
    // in four histograms (long runs of one byte do not wait on one counter).
    const auto& lut = t.palettes.PaletteLUT;
    std::array<PixelBGR, 256> couleurs;
    couleurs.fill(blanc);
    for (int d = 0; d <= 180; ++d) {
        const auto& c = lut[static_cast<std::size_t>(d)];
        couleurs[static_cast<std::size_t>(d)] =
            PixelBGR{static_cast<std::uint8_t>(c[2]), static_cast<std::uint8_t>(c[1]), static_cast<std::uint8_t>(c[0])};
    }
    std::array<std::array<std::int32_t, 256>, 4> comptes{};
    const std::uint8_t* dir = champ.plan(1);
    for (std::int32_t y = 0; y < H; ++y) {
        PixelBGR* tp = tampon.ligne(y);
        const std::uint8_t* d = dir + static_cast<std::size_t>(y) * W;
        std::int32_t x = 0;
        for (; x + 4 <= W; x += 4) {
            tp[x] = couleurs[d[x]];
            tp[x + 1] = couleurs[d[x + 1]];
            tp[x + 2] = couleurs[d[x + 2]];
            tp[x + 3] = couleurs[d[x + 3]];
            ++comptes[0][d[x]];
            ++comptes[1][d[x + 1]];
            ++comptes[2][d[x + 2]];
            ++comptes[3][d[x + 3]];
        }
        for (; x < W; ++x) {
            tp[x] = couleurs[d[x]];
            ++comptes[0][d[x]];
        }
    }
    for (int d = 0; d <= 180; ++d)
        for (const auto& c : comptes) g.HistoAngles[static_cast<std::size_t>(d)] += c[static_cast<std::size_t>(d)];

    g.Gradient = std::move(champ);
    g.GradientCalcule = -1;
    im.ImageAffichee = tampon;
    t.comptes.ImageTampon = std::move(tampon);
    g.HistoAngles[256] = *std::max_element(g.HistoAngles.begin(), g.HistoAngles.begin() + 256);
    progression.Fin();
    return true;
}
