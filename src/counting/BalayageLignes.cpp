// The lines of one direction: frame families A and B, frame lines, disc
// lines; each line sampled into the profile and handed to the detector.
#include "counting/BalayageInterne.h"

namespace balayage {

#if defined(__SSE2__)
// The classes (bytes or 16-bit levels) at four offsets, taken from the
// register: reading back offsets just stored would wait for the store.
template <typename T>
static inline void LitClasses4(__m128i idx, const T* cl, T* prof) {
    // Each 64-bit half of idx carries two 32-bit offsets, the lower position in its low half. The
    // cast keeps the low offset and the shift by 32 brings down the high one, so lanes 0 to 3 land
    // in prof[0] to prof[3]. The offsets are read as unsigned, so they must be non-negative
    // positions in the class table.
    const std::uint64_t a = static_cast<std::uint64_t>(_mm_cvtsi128_si64(idx));
    const std::uint64_t b = static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(idx, idx)));
    prof[0] = cl[static_cast<std::uint32_t>(a)];
    prof[1] = cl[a >> 32];
    prof[2] = cl[static_cast<std::uint32_t>(b)];
    prof[3] = cl[b >> 32];
}

// These target attributes let the functions below use AVX2 or AVX-512 instructions without
// building the whole file for those processors. They must only be called where g.large64 or
// g.large32 says the processor has them.
#define QUARVANE_AVX512 __attribute__((target("avx2,avx512f,avx512bw,avx512vl")))

#define QUARVANE_AVX2 __attribute__((target("avx2")))

// The classes at eight offsets, taken from the register (reading back the
// offsets just stored would wait for the store).
QUARVANE_AVX2 static inline void LitClasses8(__m256i idx, const std::uint8_t* cl, std::uint8_t* prof) {
    // This is the eight-lane form of LitClasses4: the low 128 bits hold positions 0 to 3 and the
    // high 128 bits hold positions 4 to 7, each as two 64-bit halves of two offsets.
    const __m128i bas = _mm256_castsi256_si128(idx), haut = _mm256_extracti128_si256(idx, 1);
    const std::uint64_t a = static_cast<std::uint64_t>(_mm_cvtsi128_si64(bas));
    const std::uint64_t b = static_cast<std::uint64_t>(_mm_extract_epi64(bas, 1));
    const std::uint64_t c = static_cast<std::uint64_t>(_mm_cvtsi128_si64(haut));
    const std::uint64_t d = static_cast<std::uint64_t>(_mm_extract_epi64(haut, 1));
    prof[0] = cl[static_cast<std::uint32_t>(a)];
    prof[1] = cl[a >> 32];
    prof[2] = cl[static_cast<std::uint32_t>(b)];
    prof[3] = cl[b >> 32];
    prof[4] = cl[static_cast<std::uint32_t>(c)];
    prof[5] = cl[c >> 32];
    prof[6] = cl[static_cast<std::uint32_t>(d)];
    prof[7] = cl[d >> 32];
}

// The classes of the position `Avance` positions ahead are asked for early:
// the first line of a direction to reach a block of classes would otherwise
// wait for it at every block.
constexpr std::int32_t Avance = 256;

// Fast frame lines eight positions at a time, for processors with 64-byte
// vectors (the same arithmetic as the scalar loop: (v + 1.5 * 2^52) - 1.5 * 2^52
// rounds half to even, then truncation). Stops at the first group holding a
// position off the frame; returns the next position to sample.
QUARVANE_AVX512 static std::int32_t EchantillonneA64(const double* ps, const std::int32_t* dec, double xs,
                                                     std::int32_t x0, std::int32_t x1, std::int32_t n,
                                                     const std::uint8_t* cl, std::uint8_t* prof,
                                                     std::int32_t* decs) {
    // Adding and then subtracting magique (1.5 * 2^52) leaves xs + p * s rounded to an integer.
    // The truncating conversion below is then exact.
    const __m512d vxs = _mm512_set1_pd(xs), magique = _mm512_set1_pd(6755399441055744.0);
    const __m256i vx0 = _mm256_set1_epi32(x0), vx1 = _mm256_set1_epi32(x1);
    const __m256i v7 = _mm256_set1_epi32(7), v38 = _mm256_set1_epi32(0x38);
    std::int32_t p = 0;
    // Only whole groups of eight are done here. The caller's SSE2 loop and scalar loop resume at
    // the returned p for the rest.
    for (; p + 7 < n; p += 8) {
        const __m512d a =
            _mm512_sub_pd(_mm512_add_pd(_mm512_add_pd(vxs, _mm512_loadu_pd(ps + p)), magique), magique);
        // The mask 0xFF converts all eight doubles. x0 is added because the rounded value is
        // relative to the frame origin, as in the scalar x0 + ArrondiRapide(...).
        const __m256i x = _mm256_add_epi32(vx0, _mm512_maskz_cvttpd_epi32(0xFF, a));
        // If any lane falls outside [x0, x1], the whole group is left to the scalar tail. The tail
        // then stops at the exact first off-frame position, so the two paths end at the same p.
        if (_mm256_cmpgt_epi32_mask(x, vx1) | _mm256_cmpgt_epi32_mask(vx0, x)) break;
        // This is the x part of the table offset: (x >> 6) * 4096 picks the 64-wide tile, bits 3
        // to 5 of x select one of eight 64-byte blocks, and bits 0 to 2 the byte inside the block.
        // For x = 75: 4096 + 64 + 3 = 4163. The scalar tail and the prefetch use Config::PartieX
        // for the same part, so the two must agree.
        const __m256i px = _mm256_or_si256(_mm256_slli_epi32(_mm256_srli_epi32(x, 6), 12),
                                           _mm256_or_si256(_mm256_slli_epi32(_mm256_and_si256(x, v38), 3),
                                                           _mm256_and_si256(x, v7)));
        const __m256i idx =
            _mm256_add_epi32(px, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dec + p)));
        // decs keeps each position's table offset for the line's later use; it is stored before
        // the classes are read from the same register.
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(decs + p), idx);
        LitClasses8(idx, cl, prof + p);
        // The prefetch position uses the same rounding and frame test as the samples. An off-frame
        // position is skipped because its offset is not a table position.
        if (p + Avance < n) {
            const std::int32_t xa = x0 + ArrondiRapide(xs + ps[p + Avance]);
            if (xa >= x0 && xa <= x1) {
                const std::int64_t o = dec[p + Avance] + Config::PartieX(xa);
                _mm_prefetch(reinterpret_cast<const char*>(cl + o), _MM_HINT_T0);
            }
        }
    }
    // p is the count of positions sampled here, a multiple of eight no greater than n.
    return p;
}

// This is the family B counterpart of EchantillonneA64: x is fixed per position (col holds its
// offset part) and y = y0 + round(ys - p * c) varies. The y part is ((y >> 6) * tiles per row) *
// 4096 plus bits 3 to 5 of y times 512 plus bits 0 to 2 times 8. Together with the x part, each
// 4096-byte tile is an 8 by 8 grid of 64-byte 8 by 8 blocks.
QUARVANE_AVX512 static std::int32_t EchantillonneB64(const double* pc, const std::int32_t* col, double ys,
                                                     std::int32_t y0, std::int32_t y1, std::int32_t n,
                                                     std::int32_t tuilesParLigne, const std::uint8_t* cl,
                                                     std::uint8_t* prof, std::int32_t* decs) {
    const __m512d vys = _mm512_set1_pd(ys), magique = _mm512_set1_pd(6755399441055744.0);
    const __m256i vy0 = _mm256_set1_epi32(y0), vy1 = _mm256_set1_epi32(y1);
    const __m256i v7 = _mm256_set1_epi32(7), v38 = _mm256_set1_epi32(0x38);
    const __m256i vtpl = _mm256_set1_epi32(tuilesParLigne);
    std::int32_t p = 0;
    for (; p + 7 < n; p += 8) {
        const __m512d a =
            _mm512_sub_pd(_mm512_add_pd(_mm512_sub_pd(vys, _mm512_loadu_pd(pc + p)), magique), magique);
        // This is the same rounding as family A, but c is subtracted: along a B line y moves by -c
        // per position.
        const __m256i y = _mm256_add_epi32(vy0, _mm512_maskz_cvttpd_epi32(0xFF, a));
        if (_mm256_cmpgt_epi32_mask(y, vy1) | _mm256_cmpgt_epi32_mask(vy0, y)) break;
        // (y >> 6) * tiles per row, in 16-bit halves (both are below 2^15).
        const __m256i ty = _mm256_madd_epi16(_mm256_srli_epi32(y, 6), vtpl);
        // Worked number: y = 75 with 10 tiles per row gives (1 * 10) << 12 = 40960, plus 8 << 6 =
        // 512, plus 3 << 3 = 24, for 41496, before the column part is added.
        const __m256i py = _mm256_or_si256(_mm256_slli_epi32(ty, 12),
                                           _mm256_or_si256(_mm256_slli_epi32(_mm256_and_si256(y, v38), 6),
                                                           _mm256_slli_epi32(_mm256_and_si256(y, v7), 3)));
        const __m256i idx =
            _mm256_add_epi32(py, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(col + p)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(decs + p), idx);
        LitClasses8(idx, cl, prof + p);
        if (p + Avance < n) {
            // The prefetch offset repeats the vector formula in 64-bit arithmetic, so the multiply
            // by tuilesParLigne cannot wrap.
            const std::int32_t ya = y0 + ArrondiRapide(ys - pc[p + Avance]);
            if (ya >= y0 && ya <= y1) {
                const std::int64_t o = ((static_cast<std::int64_t>(ya >> 6) * tuilesParLigne) << 12) +
                                       (((ya & 0x38) << 6) | ((ya & 7) << 3)) + col[p + Avance];
                _mm_prefetch(reinterpret_cast<const char*>(cl + o), _MM_HINT_T0);
            }
        }
    }
    return p;
}

// The same with 32-byte vectors (processors with AVX2 and no AVX-512): four
// doubles at a time, eight positions per round.
QUARVANE_AVX2 static inline __m256i Arrondis8(__m256d a, __m256d b) {
    // Each argument holds four doubles that are already whole numbers, so truncation is exact. a
    // fills the low 128 bits and b the high, keeping positions p to p + 7 in lane order.
    return _mm256_set_m128i(_mm256_cvttpd_epi32(b), _mm256_cvttpd_epi32(a));
}

// This is the AVX2 form of EchantillonneA64. It does two four-double roundings per group of eight
// and returns the same p as the AVX-512 form would for the same line.
QUARVANE_AVX2 static std::int32_t EchantillonneA32(const double* ps, const std::int32_t* dec, double xs,
                                                   std::int32_t x0, std::int32_t x1, std::int32_t n,
                                                   const std::uint8_t* cl, std::uint8_t* prof, std::int32_t* decs) {
    const __m256d vxs = _mm256_set1_pd(xs), magique = _mm256_set1_pd(6755399441055744.0);
    const __m256i vx0 = _mm256_set1_epi32(x0), vx1 = _mm256_set1_epi32(x1);
    const __m256i v7 = _mm256_set1_epi32(7), v38 = _mm256_set1_epi32(0x38);
    std::int32_t p = 0;
    for (; p + 7 < n; p += 8) {
        const __m256d a = _mm256_sub_pd(_mm256_add_pd(_mm256_add_pd(vxs, _mm256_loadu_pd(ps + p)), magique), magique);
        const __m256d b =
            _mm256_sub_pd(_mm256_add_pd(_mm256_add_pd(vxs, _mm256_loadu_pd(ps + p + 4)), magique), magique);
        const __m256i x = _mm256_add_epi32(vx0, Arrondis8(a, b));
        // Without AVX-512 compare masks, the two comparisons are merged and the byte movemask is
        // non-zero as soon as any lane is out of range.
        if (_mm256_movemask_epi8(_mm256_or_si256(_mm256_cmpgt_epi32(x, vx1), _mm256_cmpgt_epi32(vx0, x)))) break;
        const __m256i px = _mm256_or_si256(_mm256_slli_epi32(_mm256_srli_epi32(x, 6), 12),
                                           _mm256_or_si256(_mm256_slli_epi32(_mm256_and_si256(x, v38), 3),
                                                           _mm256_and_si256(x, v7)));
        const __m256i idx =
            _mm256_add_epi32(px, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dec + p)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(decs + p), idx);
        LitClasses8(idx, cl, prof + p);
        if (p + Avance < n) {
            const std::int32_t xa = x0 + ArrondiRapide(xs + ps[p + Avance]);
            if (xa >= x0 && xa <= x1) {
                const std::int64_t o = dec[p + Avance] + Config::PartieX(xa);
                _mm_prefetch(reinterpret_cast<const char*>(cl + o), _MM_HINT_T0);
            }
        }
    }
    return p;
}

// This is the AVX2 form of EchantillonneB64, with the same y-part layout, the same madd trick and
// the same stop rule.
QUARVANE_AVX2 static std::int32_t EchantillonneB32(const double* pc, const std::int32_t* col, double ys,
                                                   std::int32_t y0, std::int32_t y1, std::int32_t n,
                                                   std::int32_t tuilesParLigne, const std::uint8_t* cl,
                                                   std::uint8_t* prof, std::int32_t* decs) {
    const __m256d vys = _mm256_set1_pd(ys), magique = _mm256_set1_pd(6755399441055744.0);
    const __m256i vy0 = _mm256_set1_epi32(y0), vy1 = _mm256_set1_epi32(y1);
    const __m256i v7 = _mm256_set1_epi32(7), v38 = _mm256_set1_epi32(0x38);
    const __m256i vtpl = _mm256_set1_epi32(tuilesParLigne);
    std::int32_t p = 0;
    for (; p + 7 < n; p += 8) {
        const __m256d a = _mm256_sub_pd(_mm256_add_pd(_mm256_sub_pd(vys, _mm256_loadu_pd(pc + p)), magique), magique);
        const __m256d b =
            _mm256_sub_pd(_mm256_add_pd(_mm256_sub_pd(vys, _mm256_loadu_pd(pc + p + 4)), magique), magique);
        const __m256i y = _mm256_add_epi32(vy0, Arrondis8(a, b));
        if (_mm256_movemask_epi8(_mm256_or_si256(_mm256_cmpgt_epi32(y, vy1), _mm256_cmpgt_epi32(vy0, y)))) break;
        // (y >> 6) * tiles per row, in 16-bit halves (both are below 2^15).
        const __m256i ty = _mm256_madd_epi16(_mm256_srli_epi32(y, 6), vtpl);
        const __m256i py = _mm256_or_si256(_mm256_slli_epi32(ty, 12),
                                           _mm256_or_si256(_mm256_slli_epi32(_mm256_and_si256(y, v38), 6),
                                                           _mm256_slli_epi32(_mm256_and_si256(y, v7), 3)));
        const __m256i idx =
            _mm256_add_epi32(py, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(col + p)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(decs + p), idx);
        LitClasses8(idx, cl, prof + p);
        if (p + Avance < n) {
            const std::int32_t ya = y0 + ArrondiRapide(ys - pc[p + Avance]);
            if (ya >= y0 && ya <= y1) {
                const std::int64_t o = ((static_cast<std::int64_t>(ya >> 6) * tuilesParLigne) << 12) +
                                       (((ya & 0x38) << 6) | ((ya & 7) << 3)) + col[p + Avance];
                _mm_prefetch(reinterpret_cast<const char*>(cl + o), _MM_HINT_T0);
            }
        }
    }
    return p;
}
#endif

// Grey mode samples 16-bit levels and the other detectors sample byte classes. The whole direction
// is then run by the template for that width.
void Travailleur::Direction(int theta) {
    if (cfg_.mode == ModeDetecteur::Gris) DirectionT<std::uint16_t>(theta);
    else DirectionT<std::uint8_t>(theta);
}

template <typename T>
void Travailleur::DirectionT(int theta) {
    // The accumulators are reset for each direction. Verse later adds them to the tables under
    // theta_, so Verse must follow DirectionT for the same direction.
    theta_ = theta;
    acc_ = Accumulateurs{};
    const VecteurDirection v = Vecteur(theta);
    const double c = v.c, s = v.s;
    geo_.c = c;
    geo_.s = s;
    const int I = cfg_.I;
    if (!cfg_.disque) {
        geo_.disque = false;
        // The precomputed-family path needs no display raster, no trace and compact tiles.
        // Otherwise every line goes through LigneCadre, which recomputes every pixel.
        const bool rapide = cfg_.affichage != 1 && trace == nullptr && cfg_.tuilesCompactes;
        if (rapide) PrepareFamilles();
        // Family A.
        for (std::int64_t j = 0;; ++j) {
            const double dj = static_cast<double>(j * I);
            double xs, ys;
            // Up to 89 degrees A lines start on row HA - 3; beyond that they start on row 1.
            // PrepareFamilles uses the same choice for ysA.
            if (theta <= 89) {
                ys = cfg_.HA - 3;
                xs = 1 + dj / c;
            } else {
                ys = 1;
                // When c is negative, -dj / c keeps xs growing, so the break test below still ends
                // the family.
                xs = c < 0 ? 1 - dj / c : 1 + dj / c;
            }
            // A lines stop once their start column rounds past LA - 1.
            if (Arrondi(xs) > cfg_.LA - 1) break;
            if (rapide) LigneA<T>(xs);
            else LigneCadre<T>(xs, ys);
        }
        // Family B (none when s = 0).
        if (s != 0) {
            // j starts at 1 because j = 0 would give the start point (1, ysA), which is family A's
            // first line.
            for (std::int64_t j = 1;; ++j) {
                const double dj = static_cast<double>(j * I);
                // B lines start on column 1 and step dj / s along y, downward from HA - 3 up to 89
                // degrees and upward from 1 beyond. They stop once the rounded start row leaves
                // [0, HA - 1].
                const double ys = theta <= 89 ? (cfg_.HA - 3) - dj / s : 1 + dj / s;
                const std::int32_t r = Arrondi(ys);
                if (r < 0 || r > cfg_.HA - 1) break;
                if (rapide) LigneB<T>(ys);
                else LigneCadre<T>(1, ys);
            }
        }
    } else {
        geo_.disque = true;
        // Disc lines are offset d from the centre along the normal (c, s), with d = 0, I, 2I and
        // so on while d^2 < R2. Each d > 0 gives two lines, one on each side; d = 0 gives one.
        for (std::int64_t d = 0; d * d < cfg_.R2; d += I) {
            const double dd = static_cast<double>(d);
            LigneDisque<T>(cfg_.xc + dd * c, cfg_.yc + dd * s, d * d);
            if (d > 0) LigneDisque<T>(cfg_.xc - dd * c, cfg_.yc - dd * s, d * d);
        }
    }
    // The standard detector's wide forms leave the highest class of the
    // direction to be read from its histogram.
    classeMax = std::max(classeMax, ClasseMaxDirection());
}

// Adds one direction's accumulators into the shared tables at column theta_. The table cells are
// summed, so several workers can each pour into the same tables.
void Travailleur::Verse(TablesComptage& t) const {
    const int theta = theta_;
    // Rows run from 0 to dpc but never past 8, whatever dpc holds.
    for (int k = 0; k <= cfg_.dpc && k < 9; ++k) {
        t.ComptesIntercepts(k, theta) += acc_.comptes[k];
        t.SommeDensites(k, theta) += acc_.densites[k];
        t.SommeCarresDensites(k, theta) += acc_.carres[k];
        for (int c = 0; c < NbClassesTraversee; ++c) t.HistoTraversees(k, theta, c) += acc_.histo[k][c];
    }
    // Lines are counted once per direction, in column 0.
    t.LignesParAngle(theta, 0) += acc_.lignes;
}

// A lines of one direction all start on the same row ysA, so their y at position p depends only on
// p. B lines all start at column 1, so their x depends only on p. The per-position products, the
// fixed half of each table offset, the run length inside the frame and the run inside the shrunk
// band are therefore computed once here. geo_.c, geo_.s and theta_ must already be set, and LigneA
// and LigneB read what this leaves.
void Travailleur::PrepareFamilles() {
    const Config& g = cfg_;
    const double c = geo_.c, s = geo_.s;
    const double ysA = theta_ <= 89 ? g.HA - 3 : 1;
    const double xsB = 1;
    // Lengths start at Q + 1 and are cut at the first position leaving the frame. The band runs
    // start empty (lo 0, hi -1), so a family with no band position gives pd > pf later.
    longueurA_ = longueurB_ = g.Q + 1;
    aLo_ = bLo_ = 0;
    aHi_ = bHi_ = -1;
    bool aVu = false, bVu = false;
    for (std::int32_t p = 0; p <= g.Q; ++p) {
        const double dp = p;
        produitA_[p] = dp * s;
        produitB_[p] = dp * c;
        if (p < longueurA_) {
            // produitB_ (p * c) drives y for A lines, and produitA_ (p * s) drives x for B lines.
            const std::int32_t y = g.y0 + ArrondiRapide(ysA - produitB_[p]);
            if (y < g.y0 || y > g.y1) {
                // After this, p < longueurA_ fails for every later position, so the length is the
                // first off-frame position.
                longueurA_ = p;
            } else {
                decalageA_[p] = static_cast<std::int32_t>(g.PartieY(y));
                if (y >= g.sy0 && y <= g.sy1) {
                    // The first in-band position fixes aLo_ and each later one moves aHi_. This is
                    // one run as long as y is monotone along the line.
                    if (!aVu) aLo_ = p;
                    aVu = true;
                    aHi_ = p;
                }
            }
        }
        if (p < longueurB_) {
            // This is the B counterpart: x = x0 + round(1 + p * s) with the column offset stored
            // per position.
            const std::int32_t x = g.x0 + ArrondiRapide(xsB + produitA_[p]);
            if (x < g.x0 || x > g.x1) {
                longueurB_ = p;
            } else {
                colonneB_[p] = static_cast<std::int32_t>(Config::PartieX(x));
                if (x >= g.sx0 && x <= g.sx1) {
                    if (!bVu) bLo_ = p;
                    bVu = true;
                    bHi_ = p;
                }
            }
        }
    }
}

// Samples one family A line from the tables PrepareFamilles built: x = x0 + round(xs + p * s),
// added to the stored y offset, gives each table offset. The offsets go to decs and the classes to
// the profile. Then the in-band run along x is intersected with the run along y (aLo_ to aHi_),
// and Fin is called with the last sampled position. The widest vector loop the processor allows
// goes first, then SSE2 four at a time, then scalar.
template <typename T>
void Travailleur::LigneA(double xs) {
    // Positions past the end keep older samples: a frame line's detector
    // reads only its own samples (it runs h + 1 positions past its range).
    geo_.xs = xs;
    geo_.ys = theta_ <= 89 ? cfg_.HA - 3 : 1;
    const Config& g = cfg_;
    T* const prof = Prof<T>();
    const T* const cl = Classes<T>();
    const double* const ps = produitA_.data();
    const std::int32_t* const dec = decalageA_.data();
    std::int32_t* const decs = decalages_.data();
    // decs is filled for every sampled position of this line; LigneCadre and LigneDisque clear
    // this flag because they do not fill it.
    decalagesConnus_ = true;
    const std::int32_t x0 = g.x0, x1 = g.x1, sx0 = g.sx0, sx1 = g.sx1;
    const std::int32_t n = longueurA_;
    std::int32_t p = 0;
#if defined(__SSE2__)
    // The AVX loops read byte classes only; 16-bit levels start with the SSE2 loop.
    // formes.echantillonnage gathers, as bits, the widths used.
    if constexpr (sizeof(T) == 1) {
        if (g.large64) p = EchantillonneA64(ps, dec, xs, x0, x1, n, cl, prof, decs);
        else if (g.large32) p = EchantillonneA32(ps, dec, xs, x0, x1, n, cl, prof, decs);
        formes.echantillonnage |= g.large64 ? 64u : g.large32 ? 32u : 16u;
    }
    {
        const __m128d vxs = _mm_set1_pd(xs), magique = _mm_set1_pd(6755399441055744.0);
        const __m128i vx0 = _mm_set1_epi32(x0), vx1 = _mm_set1_epi32(x1);
        const __m128i v7 = _mm_set1_epi32(7), v38 = _mm_set1_epi32(0x38);
        // This loop resumes where the wide loop stopped, four positions per round, with the same
        // rounding, the same stop rule and the same offset layout.
        for (; p + 3 < n; p += 4) {
            const __m128d a = _mm_sub_pd(_mm_add_pd(_mm_add_pd(vxs, _mm_loadu_pd(ps + p)), magique), magique);
            const __m128d b = _mm_sub_pd(_mm_add_pd(_mm_add_pd(vxs, _mm_loadu_pd(ps + p + 2)), magique), magique);
            const __m128i x = _mm_add_epi32(vx0, _mm_unpacklo_epi64(_mm_cvttpd_epi32(a), _mm_cvttpd_epi32(b)));
            // Any lane out of the frame hands the group to the scalar loop, which stops at the
            // exact first such position.
            if (_mm_movemask_epi8(_mm_or_si128(_mm_cmpgt_epi32(x, vx1), _mm_cmplt_epi32(x, vx0)))) break;
            const __m128i px = _mm_or_si128(
                _mm_slli_epi32(_mm_srli_epi32(x, 6), 12),
                _mm_or_si128(_mm_slli_epi32(_mm_and_si128(x, v38), 3), _mm_and_si128(x, v7)));
            const __m128i idx = _mm_add_epi32(px, _mm_loadu_si128(reinterpret_cast<const __m128i*>(dec + p)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(decs + p), idx);
            LitClasses4(idx, cl, prof + p);
        }
    }
#endif
    // Afterwards p is the number of positions sampled, at most n. It is smaller only when x leaves
    // [x0, x1] before the y-based length.
    for (; p < n; ++p) {
        const std::int32_t x = x0 + ArrondiRapide(xs + ps[p]);
        if (x < x0 || x > x1) break;
        decs[p] = dec[p] + static_cast<std::int32_t>(Config::PartieX(x));
        prof[p] = cl[decs[p]];
    }
    // x is monotone along the line: the shrunk band is found by bisection.
    auto xDe = [&](std::int32_t q) { return x0 + ArrondiRapide(xs + ps[q]); };
    // lo is the first sampled position with x >= sx0; hi is one before the first with x > sx1,
    // which is the last with x <= sx1.
    std::int32_t lo = Bissection(0, p, [&](std::int32_t q) { return xDe(q) >= sx0; });
    std::int32_t hi = Bissection(0, p, [&](std::int32_t q) { return xDe(q) > sx1; }) - 1;
    // When no sampled position reaches sx0, lo is pushed to n so the run below is empty.
    if (lo >= p) lo = n;
    // Fast lines leave this range empty (max below min). LigneCadre and LigneDisque set it to the
    // span they sampled after Nettoie.
    salMin_ = 0;
    salMax_ = -1;
    // The shrunk area: x band and y band together (both are runs of positions).
    const std::int32_t pd = std::max(lo, aLo_), pf = std::min(hi, aHi_);
    // The last sampled position, p - 1, is passed as the line's end.
    if (pd <= pf) Fin(pd, pf, p - 1);
}

// This is the family B counterpart of LigneA. The column offset per position comes from colonneB_,
// y = y0 + round(ys - p * c) gives the row part, and the band along y is intersected with bLo_ to
// bHi_.
template <typename T>
void Travailleur::LigneB(double ys) {
    // Positions past the end keep older samples: a frame line's detector
    // reads only its own samples (it runs h + 1 positions past its range).
    geo_.xs = 1;
    geo_.ys = ys;
    const Config& g = cfg_;
    T* const prof = Prof<T>();
    const T* const cl = Classes<T>();
    const double* const pc = produitB_.data();
    const std::int32_t* const col = colonneB_.data();
    std::int32_t* const decs = decalages_.data();
    decalagesConnus_ = true;
    const std::int32_t y0 = g.y0, y1 = g.y1, sy0 = g.sy0, sy1 = g.sy1;
    const std::int32_t n = longueurB_;
    std::int32_t p = 0;
#if defined(__SSE2__)
    // As for A lines, the AVX loops are only for byte classes; tiles per row is passed for the y
    // multiply.
    if constexpr (sizeof(T) == 1) {
        const std::int32_t tpl = static_cast<std::int32_t>(g.tuilesParLigne);
        if (g.large64) p = EchantillonneB64(pc, col, ys, y0, y1, n, tpl, cl, prof, decs);
        else if (g.large32) p = EchantillonneB32(pc, col, ys, y0, y1, n, tpl, cl, prof, decs);
        formes.echantillonnage |= g.large64 ? 64u : g.large32 ? 32u : 16u;
    }
    {
        const __m128d vys = _mm_set1_pd(ys), magique = _mm_set1_pd(6755399441055744.0);
        const __m128i vy0 = _mm_set1_epi32(y0), vy1 = _mm_set1_epi32(y1);
        const __m128i v7 = _mm_set1_epi32(7), v38 = _mm_set1_epi32(0x38);
        const __m128i vtpl = _mm_set1_epi32(static_cast<std::int32_t>(g.tuilesParLigne));
        for (; p + 3 < n; p += 4) {
            const __m128d a = _mm_sub_pd(_mm_add_pd(_mm_sub_pd(vys, _mm_loadu_pd(pc + p)), magique), magique);
            const __m128d b = _mm_sub_pd(_mm_add_pd(_mm_sub_pd(vys, _mm_loadu_pd(pc + p + 2)), magique), magique);
            const __m128i y = _mm_add_epi32(vy0, _mm_unpacklo_epi64(_mm_cvttpd_epi32(a), _mm_cvttpd_epi32(b)));
            if (_mm_movemask_epi8(_mm_or_si128(_mm_cmpgt_epi32(y, vy1), _mm_cmplt_epi32(y, vy0)))) break;
            // (y >> 6) * tiles per row, in 16-bit halves (both are below 2^15).
            const __m128i ty = _mm_madd_epi16(_mm_srli_epi32(y, 6), vtpl);
            const __m128i py = _mm_or_si128(
                _mm_slli_epi32(ty, 12),
                _mm_or_si128(_mm_slli_epi32(_mm_and_si128(y, v38), 6), _mm_slli_epi32(_mm_and_si128(y, v7), 3)));
            const __m128i idx = _mm_add_epi32(py, _mm_loadu_si128(reinterpret_cast<const __m128i*>(col + p)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(decs + p), idx);
            LitClasses4(idx, cl, prof + p);
        }
    }
#endif
    for (; p < n; ++p) {
        const std::int32_t y = y0 + ArrondiRapide(ys - pc[p]);
        if (y < y0 || y > y1) break;
        decs[p] = static_cast<std::int32_t>(g.PartieY(y)) + col[p];
        prof[p] = cl[decs[p]];
    }
    // y is monotone along the line (up or down with the sign of c).
    auto yDe = [&](std::int32_t q) { return y0 + ArrondiRapide(ys - pc[q]); };
    std::int32_t lo, hi;
    // y moves by -c per position. With c > 0, y falls, so the band starts at the first y <= sy1
    // and ends before the first y < sy0. Otherwise it rises and the tests are those of LigneA.
    if (geo_.c > 0) {  // y decreases
        lo = Bissection(0, p, [&](std::int32_t q) { return yDe(q) <= sy1; });
        hi = Bissection(0, p, [&](std::int32_t q) { return yDe(q) < sy0; }) - 1;
    } else {
        lo = Bissection(0, p, [&](std::int32_t q) { return yDe(q) >= sy0; });
        hi = Bissection(0, p, [&](std::int32_t q) { return yDe(q) > sy1; }) - 1;
    }
    // When no sampled position enters the band, lo is pushed to n so that pd > pf and Fin is not
    // called.
    if (lo >= p) lo = n;
    salMin_ = 0;
    salMax_ = -1;
    const std::int32_t pd = std::max(lo, bLo_), pf = std::min(hi, bHi_);
    if (pd <= pf) Fin(pd, pf, p - 1);
}

// This is the general path for frame lines. Each position's pixel is rounded from xs + p * s and
// ys - p * c, and sampling stops at the first one outside the frame. It tracks the first and last
// positions inside the shrunk frame, then either records a trace or hands the line to Appelle.
template <typename T>
void Travailleur::LigneCadre(double xs, double ys) {
    // The profile is cleared first because this path, unlike LigneA and LigneB, is followed by
    // detectors that may read past the sampled span.
    Nettoie<T>();
    decalagesConnus_ = false;
    geo_.xs = xs;
    geo_.ys = ys;
    const double c = geo_.c, s = geo_.s;
    const Config& g = cfg_;
    // pd starts at Q and pf at 0. If no position is in the band, pf - pd = -Q and the line is not
    // detected.
    std::int32_t pd = g.Q, pf = 0;
    std::int32_t p = 0;
    // Locals: the byte stores below may alias anything, so nothing is re-read.
    T* const prof = Prof<T>();
    const T* const cl = Classes<T>();
    const std::int32_t x0 = g.x0, y0 = g.y0, x1 = g.x1, y1 = g.y1, Q = g.Q;
    const std::int32_t sx0 = g.sx0, sx1 = g.sx1, sy0 = g.sy0, sy1 = g.sy1;
    // The display branch also paints each sample into the raster. The other branch replaces the
    // band test's jumps with selects.
    if (g.affichage == 1) {
        for (; p <= Q; ++p) {
            const double dp = p;
            const std::int32_t x = x0 + ArrondiRapide(xs + dp * s);
            const std::int32_t y = y0 + ArrondiRapide(ys - dp * c);
            if (x < x0 || x > x1 || y < y0 || y > y1) break;
            const T k = cl[g.Tuile(x, y)];
            prof[p] = k;
            g.tampon[x + g.tamponLigne * y] = CouleurTrame<T>(k);
            if (x >= sx0 && x <= sx1 && y >= sy0 && y <= sy1) {
                if (p < pd) pd = p;
                pf = p;
            }
        }
    } else {
        for (; p <= Q; ++p) {
            const double dp = p;
            const std::int32_t x = x0 + ArrondiRapide(xs + dp * s);
            const std::int32_t y = y0 + ArrondiRapide(ys - dp * c);
            if (x < x0 || x > x1 || y < y0 || y > y1) break;
            prof[p] = cl[g.Tuile(x, y)];
            const bool dedans = x >= sx0 && x <= sx1 && y >= sy0 && y <= sy1;
            pd = (dedans && p < pd) ? p : pd;
            pf = dedans ? p : pf;
        }
    }
    salMin_ = 0;
    // The span written this time, 0 to p - 1, is recorded.
    salMax_ = p - 1;
    if (trace) {
        LigneTrace lt;
        lt.xs = xs;
        lt.ys = ys;
        lt.pd = pd;
        lt.pf = pf;
        lt.derniere = p - 1;
        for (std::int32_t q = 0; q < p; ++q) {
            std::int32_t x, y;
            Pixel(q, x, y);
            lt.echantillons.push_back({q, x, y});
        }
        // The trace records whether the line would be detected, using the same two tests as below
        // and in Appelle. For h = 5 and Q = 100, the last position must lie in 5 to 95. Traced
        // lines are never run through a detector.
        lt.detectee = pf - pd > 2 && !(p - 1 > g.Q - g.h || p - 1 < g.h);
        trace->push_back(std::move(lt));
        return;
    }
    // At least four positions (pf - pd > 2) inside the band are needed.
    if (pf - pd > 2) Appelle(pd, pf, p - 1);
}

// Samples one disc line whose foot on the normal through the centre is (Fx, Fy), with d2 its
// squared offset. Position M is the foot; forward steps k go to M + k and backward steps to M - k,
// while d2 + k^2 < R2 keeps them in the disc and the profile bounds allow. Positions with d2 + k^2
// below R2 - h^2 form the detection run.
template <typename T>
void Travailleur::LigneDisque(double Fx, double Fy, std::int64_t d2) {
    Nettoie<T>();
    decalagesConnus_ = false;
    geo_.Fx = Fx;
    geo_.Fy = Fy;
    const double c = geo_.c, s = geo_.s;
    const Config& g = cfg_;
    // interieur is the squared radius shrunk by h. For R2 = 100 and h = 5 it is 75, and with d2 =
    // 36 the run covers k <= 6, positions M - 6 to M + 6.
    const std::int64_t interieur = g.R2 - static_cast<std::int64_t>(g.h) * g.h;
    // pd, pf and derniere start at M, so a line with no inner sample gives pf - pd = 0 and no
    // detection.
    std::int32_t pd = g.M, pf = g.M;
    std::int32_t derniere = g.M;
    const bool trame = g.affichage == 1;
    // derniere is set even for skipped pixels. After both loops it is the backward end M -
    // kArriere when the backward run took any step, otherwise the forward end.
    auto echantillon = [&](std::int32_t pos, std::int32_t x, std::int32_t y, std::int64_t k) {
        derniere = pos;
        // Pixels off the picture are skipped, on either side.
        if (x < 0 || y < 0 || x >= g.W || y >= g.H) return;
        if (trace) echantillons_.push_back({pos, x, y});
        const T cl = Classes<T>()[g.Tuile(x, y)];
        Prof<T>()[pos] = cl;
        if (trame) g.tampon[x + g.tamponLigne * y] = CouleurTrame<T>(cl);
        // k >= 0 along both runs, so the inner positions form one span around M.
        if (d2 + k * k < interieur) {
            if (pos < pd) pd = pos;
            if (pos > pf) pf = pos;
        }
    };
    if (trace) echantillons_.clear();
    // kAvant starts at -1 so the max below keeps salMax_ at M or beyond.
    std::int64_t kAvant = -1, kArriere = 0;
    // Forward steps go along (s, -c), as on frame lines.
    for (std::int64_t k = 0; d2 + k * k < g.R2; ++k) {
        const std::int32_t pos = g.M + static_cast<std::int32_t>(k);
        if (pos > g.Q) break;
        const double dk = static_cast<double>(k);
        echantillon(pos, ArrondiRapide(Fx + dk * s), ArrondiRapide(Fy - dk * c), k);
        kAvant = k;
    }
    // k starts at 1 because position M was sampled by the forward loop.
    for (std::int64_t k = 1; d2 + k * k < g.R2; ++k) {
        const std::int32_t pos = g.M - static_cast<std::int32_t>(k);
        if (pos < 0) break;
        const double dk = static_cast<double>(k);
        echantillon(pos, ArrondiRapide(Fx - dk * s), ArrondiRapide(Fy + dk * c), k);
        kArriere = k;
    }
    // The recorded span covers every position both loops reached, including pixels skipped as off
    // the picture.
    salMin_ = g.M - static_cast<std::int32_t>(kArriere);
    salMax_ = g.M + static_cast<std::int32_t>(std::max<std::int64_t>(kAvant, 0));
    if (trace) {
        LigneTrace lt;
        lt.disque = true;
        lt.xs = Fx;
        lt.ys = Fy;
        lt.pd = pd;
        lt.pf = pf;
        lt.derniere = derniere;
        lt.echantillons = echantillons_;
        // This uses the same detection test as Appelle, with derniere as the line's end.
        lt.detectee = pf - pd > 2 && !(derniere > g.Q - g.h || derniere < g.h);
        trace->push_back(std::move(lt));
        return;
    }
    // A disc line needs at least four inner positions, like a frame line.
    if (pf - pd > 2) Appelle(pd, pf, derniere);
}

// Runs the detector chosen by mode on positions pd to pf. A line whose last sampled position lies
// within h of either end of the profile (below h or above Q - h) is counted in lignesRefusees and
// not run.
void Travailleur::Appelle(std::int32_t pd, std::int32_t pf, std::int32_t derniere) {
    if (derniere > cfg_.Q - cfg_.h || derniere < cfg_.h) {
        ++lignesRefusees;
        return;
    }
    if (cfg_.mode == ModeDetecteur::Standard) DetecteStandard(pd, pf);
    else if (cfg_.mode == ModeDetecteur::VersionN) DetecteN(pd, pf);
    else DetecteGris(pd, pf, geo_.disque ? 1 : 0);  // a disc line scans one position less at each end
}

}  // namespace balayage
