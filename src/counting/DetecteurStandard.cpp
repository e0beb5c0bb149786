// The standard boundary detector, wide (64 positions at a time) and one
// position at a time.
#include "counting/BalayageInterne.h"

namespace balayage {

// Standard detector. A crossing is a position where "score >= SeuilFiltre"
// changes between the previous position and this one, neither being masked;
// the comparison is read from a table by window bits and centre value, so the
// positions are scanned without branches, 64 at a time.
void Travailleur::DetecteStandard(std::int32_t pd, std::int32_t pf) {
#if defined(__SSE2__)
    if (!cfg_.scalaire) {
        if (cfg_.largeur == 64 && cfg_.h >= 3 && cfg_.h <= 5) {
            formes.detecteur |= 64;
            const bool m = cfg_.masque >= 0;
            if (cfg_.h == 5) m ? DetecteStandard64<true, 5>(pd, pf) : DetecteStandard64<false, 5>(pd, pf);
            else if (cfg_.h == 4) m ? DetecteStandard64<true, 4>(pd, pf) : DetecteStandard64<false, 4>(pd, pf);
            else m ? DetecteStandard64<true, 3>(pd, pf) : DetecteStandard64<false, 3>(pd, pf);
            return;
        }
        if (cfg_.largeur == 32) {
            formes.detecteur |= 32;
            if (cfg_.masque >= 0) DetecteStandard32<true>(pd, pf);
            else DetecteStandard32<false>(pd, pf);
            return;
        }
        formes.detecteur |= 16;
        if (cfg_.masque >= 0) DetecteStandard16<true>(pd, pf);
        else DetecteStandard16<false>(pd, pf);
        return;
    }
#endif
    formes.detecteur |= 1;
    if (cfg_.masque >= 0) DetecteStandardT<true>(pd, pf);
    else DetecteStandardT<false>(pd, pf);
}

#if defined(__SSE2__)
// The same detector, sixteen positions at a time: the window sum S of the
// slot's weights is formed in byte lanes, "score >= SeuilFiltre" is S >= T
// with T by centre value (the score grows with S), and the masked state is
// the OR of the window's mask indicators.
template <bool AvecMasque>
void Travailleur::DetecteStandard16(std::int32_t pd, std::int32_t pf) {
    const Config& g = cfg_;
    const int h = g.h, n2 = 2 * h;
    const std::uint8_t* const prof = prof_;
    const std::int32_t c0 = Arrondi(pd - (h + 1) / 2.0);
    const std::int32_t n = pf - pd + 2;
    const int m = g.masque;
    const int nk = g.dpc + 1;
    const __m128i vm = _mm_set1_epi8(static_cast<char>(m));
    __m128i poids[10];
    for (int i = 0; i < n2; ++i) poids[i] = _mm_set1_epi8(static_cast<char>(g.poids[i]));
    const __m128i T0 = _mm_set1_epi8(static_cast<char>(g.seuilS[0]));
    const __m128i T1 = _mm_set1_epi8(static_cast<char>(g.seuilS[1]));
    // Lanes of even and odd positions, for a chunk starting at an even position.
    const __m128i pair = _mm_set1_epi16(0x00FF);
    auto charge = [&](std::int32_t q) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(prof + q)); };

    EtatSlot etats[8];
    EtatsDeDepart<AvecMasque>(pd, c0, etats);
    PrepareCroisements(16);
    __m128i taps[10];
    for (std::int32_t base = pd; base <= pf; base += 16) {
        // A chunk whose windows hold the same classes as the previous
        // position's window (no change of class within base - h .. base + 15 + h)
        // has no crossing and leaves the state as it is.
        if (base != pd) {
            const std::int32_t a0 = base - h;
            const unsigned pareil =
                static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(charge(a0), charge(a0 - 1)),
                                                                      _mm_cmpeq_epi8(charge(a0 + 16), charge(a0 + 15)))));
            if (pareil == 0xFFFFu) continue;
        }
        for (int i = 0; i < n2; ++i) taps[i] = charge(base - h + 1 + i);
        const int decal = base & 1;
        const __m128i centreA = charge(base + g.offCentre[decal]);      // lanes base, base + 2, ...
        const __m128i centreB = charge(base + g.offCentre[decal ^ 1]);  // lanes base + 1, ...
        unsigned mq = 0;
        if (AvecMasque) {
            __m128i M = _mm_setzero_si128();
            for (int i = 0; i < n2; ++i) M = _mm_or_si128(M, _mm_cmpeq_epi8(taps[i], vm));
            mq = static_cast<unsigned>(_mm_movemask_epi8(M));
        }
        const int nb = std::min<std::int32_t>(16, pf - base + 1);
        const unsigned valide = nb == 16 ? 0xFFFFu : ((1u << nb) - 1u);
        for (int k = 0; k < nk; ++k) {
            const __m128i vk = _mm_set1_epi8(static_cast<char>(k));
            __m128i S = _mm_setzero_si128();
            for (int i = 0; i < n2; ++i) S = _mm_add_epi8(S, _mm_and_si128(_mm_cmpeq_epi8(taps[i], vk), poids[i]));
            const __m128i v = _mm_or_si128(_mm_and_si128(_mm_cmpeq_epi8(centreA, vk), pair),
                                           _mm_andnot_si128(pair, _mm_cmpeq_epi8(centreB, vk)));
            const __m128i T = _mm_or_si128(_mm_and_si128(v, T1), _mm_andnot_si128(v, T0));
            const unsigned gq = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(S, T), S)));
            EtatSlot& e = etats[k];
            const unsigned gAvant = ((gq << 1) | static_cast<unsigned>(e.gPrec)) & 0xFFFFu;
            const unsigned mAvant = ((mq << 1) | static_cast<unsigned>(e.mPrec)) & 0xFFFFu;
            const unsigned croise = (gq ^ gAvant) & ~mq & ~mAvant & valide;
            if (croise) {
                // The phase bits of the chunk and of the positions just before
                // and after: the lanes of the taps of offsets h - 1, h - 2, h in the slot.
                phase_ = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(taps[h - 1], vk)));
                precedent_ = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(taps[h - 2], vk)));
                suivant_ = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(taps[h], vk)));
                CroisementsCorps<false>(e, k, base, croise, gq);
            }
            e.gPrec = (gq >> 15) & 1u;
            e.mPrec = (mq >> 15) & 1u;
        }
    }
    for (int k = 0; k < nk; ++k) FinLigne(k, etats[k].total, n);
}
#endif

#if defined(__SSE2__)
// The same detector thirty-two positions at a time, for processors with
// 32-byte vectors (chosen at run time; the same results).
#define QUARVANE_AVX2 __attribute__((target("avx2,popcnt,lzcnt,bmi,bmi2")))

QUARVANE_AVX2 static inline __m256i Charge32(const std::uint8_t* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

template <bool AvecMasque>
QUARVANE_AVX2 void Travailleur::DetecteStandard32(std::int32_t pd, std::int32_t pf) {
    const Config& g = cfg_;
    const int h = g.h, n2 = 2 * h;
    const std::uint8_t* const prof = prof_;
    const std::int32_t c0 = Arrondi(pd - (h + 1) / 2.0);
    const std::int32_t n = pf - pd + 2;
    const int m = g.masque;
    const int nk = g.dpc + 1;
    const __m256i vm = _mm256_set1_epi8(static_cast<char>(m));
    __m256i poids[10];
    for (int i = 0; i < n2; ++i) poids[i] = _mm256_set1_epi8(static_cast<char>(g.poids[i]));
    const __m256i T0 = _mm256_set1_epi8(static_cast<char>(g.seuilS[0]));
    const __m256i T1 = _mm256_set1_epi8(static_cast<char>(g.seuilS[1]));
    const __m256i pair = _mm256_set1_epi16(0x00FF);

    EtatSlot etats[8];
    EtatsDeDepart<AvecMasque>(pd, c0, etats);
    PrepareCroisements(32);
    __m256i taps[10];
    for (std::int32_t base = pd; base <= pf; base += 32) {
        if (base != pd) {
            // Windows of base .. base + 31 span base - h .. base + 31 + h: no
            // change of class from base - h - 1 on means no crossing.
            const std::int32_t a0 = base - h;
            const __m256i e0 = _mm256_cmpeq_epi8(Charge32(prof + a0), Charge32(prof + a0 - 1));
            const __m256i e1 = _mm256_cmpeq_epi8(Charge32(prof + a0 + 32), Charge32(prof + a0 + 31));
            if (static_cast<unsigned>(_mm256_movemask_epi8(_mm256_and_si256(e0, e1))) == 0xFFFFFFFFu) continue;
        }
        for (int i = 0; i < n2; ++i) taps[i] = Charge32(prof + base - h + 1 + i);
        const int decal = base & 1;
        const __m256i centreA = Charge32(prof + base + g.offCentre[decal]);
        const __m256i centreB = Charge32(prof + base + g.offCentre[decal ^ 1]);
        unsigned mq = 0;
        if (AvecMasque) {
            __m256i M = _mm256_setzero_si256();
            for (int i = 0; i < n2; ++i) M = _mm256_or_si256(M, _mm256_cmpeq_epi8(taps[i], vm));
            mq = static_cast<unsigned>(_mm256_movemask_epi8(M));
        }
        const int nb = std::min<std::int32_t>(32, pf - base + 1);
        const unsigned valide = nb == 32 ? 0xFFFFFFFFu : ((1u << nb) - 1u);
        for (int k = 0; k < nk; ++k) {
            const __m256i vk = _mm256_set1_epi8(static_cast<char>(k));
            __m256i S = _mm256_setzero_si256();
            for (int i = 0; i < n2; ++i)
                S = _mm256_add_epi8(S, _mm256_and_si256(_mm256_cmpeq_epi8(taps[i], vk), poids[i]));
            const __m256i v = _mm256_or_si256(_mm256_and_si256(_mm256_cmpeq_epi8(centreA, vk), pair),
                                              _mm256_andnot_si256(pair, _mm256_cmpeq_epi8(centreB, vk)));
            const __m256i T = _mm256_or_si256(_mm256_and_si256(v, T1), _mm256_andnot_si256(v, T0));
            const unsigned gq =
                static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_max_epu8(S, T), S)));
            EtatSlot& e = etats[k];
            const unsigned gAvant = (gq << 1) | static_cast<unsigned>(e.gPrec);
            const unsigned mAvant = (mq << 1) | static_cast<unsigned>(e.mPrec);
            const unsigned croise = (gq ^ gAvant) & ~mq & ~mAvant & valide;
            if (croise) {
                // The phase bits of the chunk and of the positions just before
                // and after: the lanes of the taps of offsets h - 1, h - 2, h in the slot.
                phase_ = static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(taps[h - 1], vk)));
                precedent_ = static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(taps[h - 2], vk)));
                suivant_ = static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(taps[h], vk)));
                CroisementsCorps<true>(e, k, base, croise, gq);
            }
            e.gPrec = (gq >> 31) & 1u;
            e.mPrec = (mq >> 31) & 1u;
        }
    }
    for (int k = 0; k < nk; ++k) FinLigne(k, etats[k].total, n);
}

// The same detector sixty-four positions at a time, for processors with
// 64-byte vectors and byte masks (chosen at run time; the same results). The
// comparisons give bit masks directly, and a window weight is added only in
// the lanes whose class is the slot's.
#define QUARVANE_AVX512 __attribute__((target("avx2,avx512f,avx512bw,popcnt,lzcnt,bmi,bmi2")))

QUARVANE_AVX512 static inline __m512i Charge64(const std::uint8_t* p) {
    return _mm512_loadu_si512(reinterpret_cast<const void*>(p));
}

template <bool AvecMasque, int h>
QUARVANE_AVX512 void Travailleur::DetecteStandard64(std::int32_t pd, std::int32_t pf) {
    const Config& g = cfg_;
    constexpr int n2 = 2 * h;
    const std::uint8_t* const prof = prof_;
    const std::int32_t c0 = Arrondi(pd - (h + 1) / 2.0);
    const std::int32_t n = pf - pd + 2;
    const int m = g.masque;
    const int nk = g.dpc + 1;
    const __m512i vm = _mm512_set1_epi8(static_cast<char>(m));
    __m512i poids[10];
    for (int i = 0; i < n2; ++i) poids[i] = _mm512_set1_epi8(static_cast<char>(g.poids[i]));
    const __m512i T0 = _mm512_set1_epi8(static_cast<char>(g.seuilS[0]));
    const __m512i T1 = _mm512_set1_epi8(static_cast<char>(g.seuilS[1]));
    constexpr std::uint64_t pair = 0x5555555555555555ull;  // lanes of even offsets from the chunk's start

    EtatSlot etats[8];
    EtatsDeDepart<AvecMasque>(pd, c0, etats);
    PrepareCroisements(64);
    __m512i taps[10];
    for (std::int32_t base = pd; base <= pf; base += 64) {
        if (base != pd) {
            // Windows of base .. base + 63 span base - h .. base + 63 + h: no
            // change of class from base - h - 1 on means no crossing.
            const std::int32_t a0 = base - h;
            const __mmask64 e0 = _mm512_cmpneq_epi8_mask(Charge64(prof + a0), Charge64(prof + a0 - 1));
            const __mmask64 e1 = _mm512_cmpneq_epi8_mask(Charge64(prof + a0 + 64), Charge64(prof + a0 + 63));
            if ((e0 | e1) == 0) continue;
        }
#pragma GCC unroll 10
        for (int i = 0; i < n2; ++i) taps[i] = Charge64(prof + base - h + 1 + i);
        const int decal = base & 1;
        const __m512i centreA = Charge64(prof + base + g.offCentre[decal]);
        const __m512i centreB = Charge64(prof + base + g.offCentre[decal ^ 1]);
        std::uint64_t mq = 0;
        if (AvecMasque) {
            for (int i = 0; i < n2; ++i) mq |= _mm512_cmpeq_epi8_mask(taps[i], vm);
        }
        const int nb = std::min<std::int32_t>(64, pf - base + 1);
        const std::uint64_t valide = nb == 64 ? ~std::uint64_t{0} : ((std::uint64_t{1} << nb) - 1u);
        for (int k = 0; k < nk; ++k) {
            const __m512i vk = _mm512_set1_epi8(static_cast<char>(k));
            // Two partial sums (even and odd taps) keep the chains of additions short.
            __m512i S0 = _mm512_setzero_si512(), S1 = _mm512_setzero_si512();
#pragma GCC unroll 5
            for (int i = 0; i < n2; i += 2) {
                S0 = _mm512_mask_add_epi8(S0, _mm512_cmpeq_epi8_mask(taps[i], vk), S0, poids[i]);
                S1 = _mm512_mask_add_epi8(S1, _mm512_cmpeq_epi8_mask(taps[i + 1], vk), S1, poids[i + 1]);
            }
            const __m512i S = _mm512_add_epi8(S0, S1);
            const __mmask64 v =
                (_mm512_cmpeq_epi8_mask(centreA, vk) & pair) | (_mm512_cmpeq_epi8_mask(centreB, vk) & ~pair);
            const __m512i T = _mm512_mask_blend_epi8(v, T0, T1);
            const std::uint64_t gq = _mm512_cmpge_epu8_mask(S, T);
            EtatSlot& e = etats[k];
            const std::uint64_t gAvant = (gq << 1) | e.gPrec;
            const std::uint64_t mAvant = (mq << 1) | e.mPrec;
            const std::uint64_t croise = (gq ^ gAvant) & ~mq & ~mAvant & valide;
            if (croise) {
                // The phase bits of the chunk and of the positions just before
                // and after: the lanes of the taps of offsets h - 1, h - 2, h in the slot.
                phase_ = _mm512_cmpeq_epi8_mask(taps[h - 1], vk);
                precedent_ = _mm512_cmpeq_epi8_mask(taps[h - 2], vk);
                suivant_ = _mm512_cmpeq_epi8_mask(taps[h], vk);
                CroisementsCorps<true>(e, k, base, croise, gq);
            }
            e.gPrec = gq >> 63;
            e.mPrec = mq >> 63;
        }
    }
    for (int k = 0; k < nk; ++k) FinLigne(k, etats[k].total, n);
}
#endif

template <bool AvecMasque>
void Travailleur::DetecteStandardT(std::int32_t pd, std::int32_t pf) {
    const Config& g = cfg_;
    const int h = g.h, n2 = 2 * h;
    const unsigned haut = static_cast<unsigned>(n2 - 1);
    const std::uint8_t* const ge = g.ge.data();
    const std::uint8_t* const prof = prof_;
    const int cb[2] = {g.offCentre[0] + h - 1, g.offCentre[1] + h - 1};
    const std::uint8_t* const geP[2] = {g.geParite[0].data(), g.geParite[1].data()};
    const std::int32_t c0 = Arrondi(pd - (h + 1) / 2.0);
    const std::int32_t n = pf - pd + 2;
    const int m = g.masque;

    // The score of a position depends only on the classes of its window
    // (p - h + 1 .. p + h), so "score >= SeuilFiltre" and the masked state
    // can change from p - 1 to p only when a class changes within p - h .. p + h.
    // The other positions are skipped; this changes no result.
    const std::int32_t nc = Changements(pd - h + 1, pf + h);
    const std::int32_t* const ch = changements_.data();

    for (int k = 0; k <= g.dpc; ++k) {
        std::int32_t total = 0;
        bool ouverte = false;
        std::int32_t debutCorde = 0, finCorde = AucuneFin;
        auto croisement = [&](std::int32_t q, bool montant) {
            std::int32_t x, y;
            Pixel(q, x, y);
            total += g.I;
            AjouteCellule(x, y, k);
            Marque(x, y, k);
            Peint(x, y, g.couleurs[k]);
            if (montant) {
                ouverte = true;
                debutCorde = DebutCorde(k, q, finCorde);
            } else if (ouverte) {
                finCorde = FinCorde(k, q, debutCorde);
                AjouteCorde(k, finCorde - debutCorde + 1);
                ouverte = false;
            } else {
                finCorde = FinSansCorde(k, q);
            }
        };
        auto fenetre = [&](std::int32_t q, unsigned& b, unsigned& bm) {
            b = 0;
            bm = 0;
            for (int i = 0; i < n2; ++i) {
                const std::uint8_t cl = prof[q - h + 1 + i];
                b |= static_cast<unsigned>(cl == k) << i;
                if (AvecMasque) bm |= static_cast<unsigned>(cl == m) << i;
            }
        };
        std::int32_t ic = 0;
        std::int32_t p = pd;
        while (p <= pf) {
            while (ic < nc && ch[ic] + h - 1 < p) ++ic;
            if (ic == nc) break;
            const std::int32_t debut = std::max(p, ch[ic] - h);
            if (debut > pf) break;
            std::int32_t fin = std::min(pf, ch[ic] + h - 1);
            std::int32_t jc = ic + 1;
            while (jc < nc && ch[jc] - h <= fin + 1) {
                fin = std::min(pf, std::max(fin, ch[jc] + h - 1));
                ++jc;
            }
            unsigned b, bm, gPrec, mPrec;
            std::int32_t q = debut;
            if (debut == pd) {
                fenetre(pd, b, bm);
                gPrec = ge[(static_cast<unsigned>(prof[c0] == k) << n2) | b];
                mPrec = AvecMasque ? static_cast<unsigned>(bm != 0 || prof[c0] == m) : 0u;
                const unsigned v = (b >> cb[pd & 1]) & 1u;
                const unsigned gq = ge[(v << n2) | b];
                const unsigned mq = AvecMasque ? static_cast<unsigned>(bm != 0) : 0u;
                if ((gq ^ gPrec) & ~mq & ~mPrec & 1u) croisement(pd, gq != 0);
                gPrec = gq;
                mPrec = mq;
                ++q;
            } else {
                fenetre(debut - 1, b, bm);
                const unsigned v = (b >> cb[(debut - 1) & 1]) & 1u;
                gPrec = ge[(v << n2) | b];
                mPrec = AvecMasque ? static_cast<unsigned>(bm != 0) : 0u;
            }
            for (std::int32_t base = q; base <= fin; base += 64) {
                const std::int32_t bout = std::min(fin, base + 63);
                std::uint64_t croise = 0, monte = 0;
                for (std::int32_t r = base; r <= bout; ++r) {
                    const std::uint8_t neuf = prof[r + h];
                    b = (b >> 1) | (static_cast<unsigned>(neuf == k) << haut);
                    if (AvecMasque) bm = (bm >> 1) | (static_cast<unsigned>(neuf == m) << haut);
                    const unsigned gq = geP[r & 1][b];
                    const unsigned mq = AvecMasque ? static_cast<unsigned>(bm != 0) : 0u;
                    const unsigned f = (gq ^ gPrec) & ~mq & ~mPrec & 1u;
                    croise |= static_cast<std::uint64_t>(f) << (r - base);
                    monte |= static_cast<std::uint64_t>(gq) << (r - base);
                    gPrec = gq;
                    mPrec = mq;
                }
                while (croise) {
                    const int i = __builtin_ctzll(croise);
                    croise &= croise - 1;
                    croisement(base + i, ((monte >> i) & 1u) != 0);
                }
            }
            p = fin + 1;
            ic = jc;
        }
        FinLigne(k, total, n);
    }
}

// Positions t of a .. b where the class changes (prof[t] != prof[t - 1]).
std::int32_t Travailleur::Changements(std::int32_t a, std::int32_t b) {
    std::int32_t* out = changements_.data();
    std::int32_t n = 0;
    const std::uint8_t* const prof = prof_;
    std::int32_t t = a;
#if defined(__SSE2__)
    for (; t + 15 <= b; t += 16) {
        const __m128i v1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(prof + t));
        const __m128i v0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(prof + t - 1));
        unsigned masque = ~static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v1, v0))) & 0xFFFFu;
        while (masque) {
            out[n++] = t + __builtin_ctz(masque);
            masque &= masque - 1;
        }
    }
#endif
    for (; t <= b; ++t) {
        out[n] = t;
        n += prof[t] != prof[t - 1];
    }
    return n;
}

}  // namespace balayage
