// Inside of the line sweep, shared by its parts: the configuration every
// worker reads, and the worker that lays the lines of one direction
// (BalayageLignes.cpp) and hands each to a boundary detector
// (DetecteurStandard.cpp, DetecteurN.cpp, DetecteurGris.cpp). Balayage.cpp
// builds the configuration and shares the directions out between threads.
#pragma once
#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <thread>
#include <type_traits>
#include <vector>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

#include "counting/Balayage.h"
#include "shell/Arrondi.h"
#include "shell/Travail.h"

namespace balayage {

// Nearest whole number, halves to even, in the default rounding mode: the same
// result as Arrondi for |v| < 2^51, without a library call in the inner loop.
inline std::int32_t ArrondiRapide(double v) {
    constexpr double magique = 6755399441055744.0;  // 1.5 * 2^52
    return static_cast<std::int32_t>((v + magique) - magique);
}

constexpr int Marge = 160;  // room on either side of a profile for the wide loads past its ends

// Runs f(first, end) over consecutive bands of [0, n) on up to `threads` threads.
template <typename F>
void EnBandes(std::int64_t n, int threads, F f) {
    if (threads <= 1 || n < 4096) {
        f(std::int64_t{0}, n);
        return;
    }
    std::vector<std::thread> fils;
    const std::int64_t pas = (n + threads - 1) / threads;
    for (int i = 1; i < threads; ++i) {
        const std::int64_t a = std::min(n, i * pas), b = std::min(n, (i + 1) * pas);
        if (a < b) fils.emplace_back([=] { f(a, b); });
    }
    f(std::int64_t{0}, std::min(n, pas));
    for (auto& t : fils) t.join();
}

inline int ThreadsDemandes(int demande) {
    int n = demande > 0 ? demande : static_cast<int>(std::thread::hardware_concurrency());
    return std::max(1, n);
}

// First q of [a, b) where the monotone predicate holds (b when none).
template <typename F>
std::int32_t Bissection(std::int32_t a, std::int32_t b, F vrai) {
    while (a < b) {
        const std::int32_t m = a + (b - a) / 2;
        if (vrai(m)) b = m;
        else a = m + 1;
    }
    return a;
}

enum class ModeDetecteur { Standard, VersionN, Gris };

// What every worker reads and nobody writes during the sweep.
struct Config {
    // picture and classes
    std::int32_t W = 0, H = 0;
    const std::uint8_t* classes = nullptr;  // rows of `pas` bytes, class 0..7 or 8
    const std::uint16_t* classes16 = nullptr;  // grey-level counting: grey 0..255 or 256, same tiles
    // Classes and marks are stored in tiles of 64 x 64 pixels (one 4 KB page
    // of classes each), and a tile in blocks of 8 x 8 (one 64-byte cache line
    // of classes, one 64-bit word of marks), rows of blocks one after the
    // other: a line in any direction then meets a new page every 64 samples
    // and a new cache line every 8 or so, and the next lines of its direction
    // read the same ones.
    std::int64_t tuilesParLigne = 0;
    std::int64_t PartieY(std::int32_t y) const {
        return ((y >> 6) * tuilesParLigne << 12) | ((y & 0x38) << 6) | ((y & 7) << 3);
    }
    static std::int64_t PartieX(std::int32_t x) {
        return (static_cast<std::int64_t>(x >> 6) << 12) | ((x & 0x38) << 3) | (x & 7);
    }
    std::int64_t Tuile(std::int32_t x, std::int32_t y) const { return PartieY(y) + PartieX(x); }
    // frame
    std::int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0, LA = 0, HA = 0;
    std::int32_t sx0 = 0, sy0 = 0, sx1 = 0, sy1 = 0;  // shrunk area
    bool disque = false;
    std::int32_t xc = 0, yc = 0;
    std::int64_t R2 = 0;
    // profile
    int h = 5;
    std::int32_t Q = 0, M = 0;
    // detector
    ModeDetecteur mode = ModeDetecteur::Standard;
    int dpc = -1;         // last counted slot
    int masque = -1;      // class of the mask phase, -1 for none
    int I = 4;            // line spacing
    int pasCSD = 4;
    int pas = 9;
    double SF = 27, deuxSF = 54, u = 0;
    int poids[10]{};
    std::vector<double> scoreLUT[2];  // by centre value and window bits
    std::vector<std::uint8_t> ge;     // (centre value << 2h | window bits): score >= SeuilFiltre
    std::vector<std::uint8_t> geParite[2];  // by parity of p and window bits (centre read from the bits)
    int seuilS[2] = {0, 0};           // by centre value: smallest window sum S with score >= SeuilFiltre
    int offCentre[2]{};               // centre - p by parity of p
    bool cptBrut = false;
    bool cptPlus = false;   // grey: only rises make edges, boundaries alternately open and close chords
    int grisExclu = -1;     // grey: excluded level, -1 for none
    const PixelBGR* travail = nullptr;  // working image (grey: green of a boundary point)
    std::int64_t travailLigne = 0;
    bool tuilesCompactes = false;  // tile offsets fit 32 bits and tile rows 15 bits (fast frame lines)
    std::vector<std::int32_t> classeLongueur;  // class of each chord length 0..Q + 1
    bool scalaire = false;  // one position at a time (the reference the wide form is checked against)
    int largeur = 16;       // positions the standard detector takes at a time: 16, 32 or 64 (by the processor)
    bool large64 = false;   // the processor has 64-byte vectors (AVX-512 F, BW, VL): the frame lines use them
    bool large32 = false;   // else 32-byte vectors (AVX2), as the 32-position detector
    // cellules
    bool parCellule = false;
    const GrilleCellules* grille = nullptr;
    // output
    double* comptes = nullptr;  // ComptesIntercepts, column theta at comptes + 8661 * theta
    // Crossing marks: one bit per pixel, at the bit of the pixel's tile
    // offset, one plane per slot (cartePlan bits). Each worker marks a map of
    // its own (nbCartes maps, cartes + i * carteMots), merged into the
    // intercept map at the end; workers beyond nbCartes share a map and set
    // their bits atomically.
    std::uint64_t* cartes = nullptr;
    std::int64_t cartePlan = 0;
    std::int64_t carteMots = 0;
    int nbCartes = 1;
    // live display
    int affichage = 0;
    PixelBGR* tampon = nullptr;
    std::int64_t tamponLigne = 0;
    std::array<PixelBGR, 9> couleurs{};
    PixelBGR couleurIntercept{};
};

// Geometry of the line being handed to a detector: pixel of a position.
struct LigneGeo {
    bool disque = false;
    double xs = 0, ys = 0;  // frame: start offsets
    double Fx = 0, Fy = 0;  // disc: foot point
    double c = 1, s = 0;
};

// Per-direction accumulators, flushed into the tables at the end of each
// direction (each direction belongs to one worker, so the sums keep the order
// of a one-thread run).
struct Accumulateurs {
    double comptes[9]{};
    double densites[9]{};
    double carres[9]{};
    std::int32_t lignes = 0;
    std::int32_t histo[9][NbClassesTraversee]{};
};

class Travailleur {
public:
    // Worker `id` of `nb` marks map id % cfg.nbCartes.
    Travailleur(const Config& cfg, int id = 0, int nb = 1)
        : cfg_(cfg),
          marques_(cfg.cartes + static_cast<std::int64_t>(id % cfg.nbCartes) * cfg.carteMots),
          partage_(nb > cfg.nbCartes) {
        const std::size_t n = static_cast<std::size_t>(cfg.Q) + 1 + 2 * Marge;
        profilTampon_.assign(n, 8);
        prof_ = profilTampon_.data() + Marge;
        if (cfg.mode == ModeDetecteur::Gris) {
            profil16Tampon_.assign(n, 0);
            prof16_ = profil16Tampon_.data() + Marge;
        }
        changements_.assign(n + 64, 0);
        decalages_.assign(n, 0);
        produitA_.assign(n, 0);
        produitB_.assign(n, 0);
        decalageA_.assign(n, 0);
        colonneB_.assign(n, 0);
        lisse_.assign(n, 0.0);
        diff_.assign(n, 0);
        signe_.assign(n, 0);
        inutilisable_.assign(n, 0);
    }

    std::int32_t classeMax = 0;
    int lignesRefusees = 0;
    FormesLancees formes;  // recorded once a line, outside the scans
    std::vector<LigneTrace>* trace = nullptr;  // when set: record lines, call no detector

    void Direction(int theta);
    // Adds this direction's sums into the tables (its column of every table).
    void Verse(TablesComptage& t) const;

private:
    const Config& cfg_;
    std::uint64_t* const marques_;
    const bool partage_;
    std::vector<std::uint8_t> profilTampon_;
    std::uint8_t* prof_ = nullptr;
    // Grey-level counting: row 0 of the profile holds the grey level 0..255 or
    // 256, which needs 16 bits; the work rows are lisse_, diff_ and signe_.
    std::vector<std::uint16_t> profil16Tampon_;
    std::uint16_t* prof16_ = nullptr;
    std::int32_t salMin_ = 0, salMax_ = -1;  // written positions of the last line
    // Tile offset of the pixel of each position, kept by the sampling of the
    // fast frame lines (decalagesConnus_); other lines compute it again.
    std::vector<std::int32_t> decalages_;
    bool decalagesConnus_ = false;
    std::vector<std::int32_t> changements_;
    std::vector<double> lisse_;
    std::vector<std::int32_t> diff_;
    std::vector<std::int8_t> signe_;
    std::vector<std::uint8_t> inutilisable_;
    Accumulateurs acc_;
    std::vector<LigneTrace::Echantillon> echantillons_;
    // Family tables of the current direction.
    std::vector<double> produitA_, produitB_;       // p * s and p * c
    std::vector<std::int32_t> decalageA_;             // tile offset of row y(p), family A
    std::vector<std::int32_t> colonneB_;              // x(p), family B
    std::int32_t longueurA_ = 0, longueurB_ = 0;      // positions before the fixed coordinate leaves
    std::int32_t aLo_ = 0, aHi_ = -1, bLo_ = 0, bHi_ = -1;  // positions of the shrunk band
    int theta_ = 0;
    LigneGeo geo_;

    // The profile and class picture of the mode: bytes (phase classes 0..8)
    // or 16-bit values (grey levels 0..256).
    template <typename T>
    T* Prof() const {
        if constexpr (sizeof(T) == 1) return prof_;
        else return prof16_;
    }
    template <typename T>
    const T* Classes() const {
        if constexpr (sizeof(T) == 1) return cfg_.classes;
        else return cfg_.classes16;
    }
    // Value of an empty position: no phase, or grey 0 (a line starts from zeros).
    template <typename T>
    static constexpr T Vide() {
        return static_cast<T>(sizeof(T) == 1 ? 8 : 0);
    }
    // Colour of a sampled pixel in the "Lines" live display.
    template <typename T>
    PixelBGR CouleurTrame(T k) const {
        if constexpr (sizeof(T) == 1) return k < 8 ? cfg_.couleurs[k] : PixelBGR{180, 180, 180};
        else return cfg_.couleurs[0];
    }
    template <typename T>
    void Nettoie() {
        if (salMax_ >= salMin_) std::fill(Prof<T>() + salMin_, Prof<T>() + salMax_ + 1, Vide<T>());
        salMin_ = 0;
        salMax_ = -1;
    }
    template <typename T>
    void DirectionT(int theta);
    template <typename T>
    void LigneCadre(double xs, double ys);
    // Fast frame lines: one coordinate is the same for every line of a family
    // (family A keeps ys, family B keeps xs = 1), read from tables made once
    // per direction; the other is computed by the same expression.
    void PrepareFamilles();
    template <typename T>
    void LigneA(double xs);
    template <typename T>
    void LigneB(double ys);
    void Fin(std::int32_t pd, std::int32_t pf, std::int32_t derniere) {
        if (pf - pd > 2) Appelle(pd, pf, derniere);
    }
    template <typename T>
    void LigneDisque(double Fx, double Fy, std::int64_t d2);
    void Appelle(std::int32_t pd, std::int32_t pf, std::int32_t derniere);
    void DetecteStandard(std::int32_t pd, std::int32_t pf);
    template <bool AvecMasque>
    void DetecteStandardT(std::int32_t pd, std::int32_t pf);
    std::int32_t Changements(std::int32_t a, std::int32_t b);
    template <bool AvecMasque>
    void DetecteStandard16(std::int32_t pd, std::int32_t pf);
#if defined(__SSE2__)
    template <bool AvecMasque>
    __attribute__((target("avx2,popcnt,lzcnt,bmi,bmi2"))) void DetecteStandard32(std::int32_t pd, std::int32_t pf);
    template <bool AvecMasque, int h>
    __attribute__((target("avx2,avx512f,avx512bw,popcnt,lzcnt,bmi,bmi2"))) void DetecteStandard64(std::int32_t pd,
                                                                                             std::int32_t pf);
#endif
    void DetecteN(std::int32_t pd, std::int32_t pf);
    void DetecteGris(std::int32_t pd, std::int32_t pf, std::int32_t rognage);

    // State of a slot along a line in the wide standard detectors.
    struct EtatSlot {
        std::int32_t total = 0;
        bool ouverte = false;
        // The last chord ended before the next chunk to scan and the open one
        // started before it (or at its first sample, in the phase): true
        // after every chunk the edge rule followed, worked out after the
        // others.
        bool libre = true;
        std::int32_t debutCorde = 0;
        std::uint64_t gPrec = 0, mPrec = 0;
        std::int32_t finCorde = AucuneFin;
    };
    static constexpr std::int32_t AucuneFin = -(1 << 30);

    // A chord of the standard detector is as long as the run of phase samples
    // it crosses: the crossings themselves fall next to the run or inside it,
    // as the kernel and the threshold place them. It begins at the first
    // sample of the run holding the rising crossing q, or of the first run
    // after q when q lies outside the phase, never within the run where the
    // last chord of the line ended (`fin`). The runs are found in the profile
    // (positions outside the line's samples hold no phase); the search ahead
    // stops at the window's reach.
    std::int32_t DebutCorde(int k, std::int32_t q, std::int32_t fin) const {
        const std::uint8_t* const prof = prof_;
        std::int32_t a;
        if (prof[q] == k) {
            a = q;
            while (prof[a - 1] == k) --a;
        } else {
            a = q + 1;
        }
        if (a <= fin) a = fin + 1;
        const std::int32_t bout = a + cfg_.h;
        for (std::int32_t b = a; b <= bout; ++b)
            if (prof[b] == k) return b;
        return a;
    }
    // It ends at the last sample of the run holding the falling crossing q,
    // or of the last run before q (not before the chord's start a) when q
    // lies outside the phase.
    std::int32_t FinCorde(int k, std::int32_t q, std::int32_t a) const {
        const std::uint8_t* const prof = prof_;
        std::int32_t e = q;
        if (prof[q] != k) {
            e = q - 1;
            while (e >= a && prof[e] != k) --e;
            if (e >= a) return e;
        }
        if (e < a) {  // no phase sample from a to q: the chord is the run at a
            e = a;
            if (prof[e] != k) return e;
        }
        while (prof[e + 1] == k) ++e;
        return e;
    }
    // Where a falling crossing q leaves the phase when no chord is open.
    std::int32_t FinSansCorde(int k, std::int32_t q) const {
        if (prof_[q] != k) return q - 1;
        std::int32_t e = q;
        while (prof_[e + 1] == k) ++e;
        return e;
    }
    // The edge detectors ("N version", grey levels) measure a chord as the
    // standard detector does, over the run of the object's samples it
    // crosses, found from the two boundaries they resolved: `objet(q)` tells
    // whether position q is a sample of the object, and every walk keeps
    // within lo .. hi, the samples of the line the detector may read. The chord
    // begins at the first sample of the run holding the entry boundary's
    // position q (its first sample not before the boundary), or of the first
    // run after q up to `bout` (the last position the windows of the
    // boundary's stretch reach), never within the run where the last chord of
    // the line ended (`fin`); at the first position allowed when no sample
    // lies there.
    template <typename F>
    static std::int32_t DebutObjet(std::int32_t q, std::int32_t fin, std::int32_t lo, std::int32_t bout, F objet) {
        std::int32_t a = q;
        if (objet(q))
            while (a > lo && objet(a - 1)) --a;
        if (a <= fin) a = fin + 1;
        for (std::int32_t b = a; b <= bout; ++b)
            if (objet(b)) return b;
        return a;
    }
    // It ends at the last sample of the run holding the exit boundary's
    // position q (its last sample not past the boundary), or of the last run
    // before q that is not before the chord's start a; at the end of the run
    // at a (or at a) when no sample lies from a to q.
    template <typename F>
    static std::int32_t FinObjet(std::int32_t q, std::int32_t a, std::int32_t hi, F objet) {
        std::int32_t e = q;
        if (q < a || !objet(q)) {
            e = q - 1;
            while (e > a && !objet(e)) --e;
            if (e < a) e = a;
        }
        while (e < hi && objet(e + 1)) ++e;
        return e;
    }
    // Where an exit at q leaves the object when no chord is open.
    template <typename F>
    static std::int32_t FinSansObjet(std::int32_t q, std::int32_t hi, F objet) {
        if (!objet(q)) return q - 1;
        while (q < hi && objet(q + 1)) ++q;
        return q;
    }
    // Phase bits of slot k at positions q .. q + 63 (bit 0: q).
    std::uint64_t Phase64(int k, std::int32_t q) const {
        const std::uint8_t* const prof = prof_ + q;
        std::uint64_t b = 0;
#if defined(__SSE2__)
        const __m128i vk = _mm_set1_epi8(static_cast<char>(k));
        for (int j = 0; j < 4; ++j) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(prof + 16 * j));
            b |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, vk))))
                 << (16 * j);
        }
#else
        for (int j = 0; j < 64; ++j) b |= static_cast<std::uint64_t>(prof[j] == k) << j;
#endif
        return b;
    }
    // Each slot's state before the first position pd of the wide standard
    // detectors: that of the window of pd with the centre c0.
    template <bool AvecMasque>
    void EtatsDeDepart(std::int32_t pd, std::int32_t c0, EtatSlot* etats) const {
        const Config& g = cfg_;
        for (int k = 0; k <= g.dpc; ++k) {
            int S = 0;
            bool masque = AvecMasque && prof_[c0] == g.masque;
            for (int i = 0; i < 2 * g.h; ++i) {
                const std::uint8_t cl = prof_[pd - g.h + 1 + i];
                S += g.poids[i] * (cl == k);
                masque = masque || (AvecMasque && cl == g.masque);
            }
            etats[k].gPrec = S >= g.seuilS[prof_[c0] == k ? 1 : 0];
            etats[k].mPrec = masque;
        }
    }
    // What the crossings of one line share, set once per line.
    struct LigneCroisements {
        bool marqueSeule = false;  // a mark only, at the tile offset the sampling kept
        std::uint64_t* marques = nullptr;
        std::int64_t motsPlan = 0;  // words of one slot's plane of marks
        const std::int32_t* decalages = nullptr;
        const std::int32_t* classes = nullptr;
        std::uint32_t plusLongue = 0;
        std::int32_t I = 0;
        int h = 0;
        int largeur = 64;  // positions of a chunk
    };
    LigneCroisements lc_;
    // The phase bits of the chunk of the slot whose crossings are being
    // followed (bit i: position base + i), and those of the positions just
    // before and just after each (bit i: base + i - 1, base + i + 1).
    std::uint64_t phase_ = 0, precedent_ = 0, suivant_ = 0;
    void PrepareCroisements(int largeur) {
        const Config& g = cfg_;
        lc_.largeur = largeur;
        lc_.marqueSeule = decalagesConnus_ && !g.parCellule && g.affichage < 2 && !partage_;
        lc_.marques = marques_;
        lc_.motsPlan = g.cartePlan >> 6;
        lc_.decalages = decalages_.data();
        lc_.classes = g.classeLongueur.data();
        // Chords are at most Q positions long (within one line): the table has them all.
        lc_.plusLongue = static_cast<std::uint32_t>(g.classeLongueur.size()) - 1;
        lc_.I = g.I;
        lc_.h = g.h;
    }
    // The mark of a crossing of slot k at q = base + i: on most lines a bit
    // at the tile offset the sampling kept (plan and dec those of slot k and
    // base), on the others with its cellule and live display.
    __attribute__((always_inline)) void Marque(std::uint64_t* plan, const std::int32_t* dec, std::int32_t q, int i,
                                               int k) {
        if (lc_.marqueSeule) {
            const std::int32_t o = dec[i];
            plan[o >> 6] |= std::uint64_t{1} << (o & 63);
        } else {
            Croisement(q, k);
        }
    }
    // A chord as DebutCorde, FinCorde and FinSansCorde find it, for the few
    // crossings the bit scans leave.
    struct Corde {
        std::int32_t debut, fin, ouverte;
    };
    __attribute__((noinline, cold)) Corde CroisementParProfil(int k, std::int32_t q, std::int32_t montant, Corde c) {
        if (montant) {
            c.debut = DebutCorde(k, q, c.fin);
            c.ouverte = 1;
        } else if (c.ouverte) {
            c.fin = FinCorde(k, q, c.debut);
            const std::int64_t longueur = std::int64_t{c.fin} - c.debut + 1;
            acc_.histo[k][lc_.classes[std::clamp<std::int64_t>(longueur, 0, lc_.plusLongue)]] += lc_.I;
            c.ouverte = 0;
        } else {
            c.fin = FinSansCorde(k, q);
        }
        return c;
    }
    // x when c is 1, y when c is 0, without a branch (the compiler would
    // rather branch, and these choices follow no pattern).
    __attribute__((always_inline)) static std::int32_t Choix(std::int32_t c, std::int32_t x, std::int32_t y) {
#if defined(__x86_64__)
        __asm__("testl %2, %2\n\tcmovnel %1, %0" : "+r"(y) : "r"(x), "r"(c) : "cc");
        return y;
#else
        return y ^ ((x ^ y) & -c);
#endif
    }
    // Leading and trailing zeros of a 64-bit word (64 for 0), with the
    // processor's own instructions when it has them.
    template <bool Bmi>
    __attribute__((always_inline)) static int ZerosHaut(std::uint64_t x) {
#if defined(__x86_64__)
        if constexpr (Bmi) {
            std::uint64_t n;
            __asm__("lzcntq %1, %0" : "=r"(n) : "r"(x) : "cc");
            return static_cast<int>(n);
        }
#endif
        return std::countl_zero(x);
    }
    template <bool Bmi>
    __attribute__((always_inline)) static int ZerosBas(std::uint64_t x) {
#if defined(__x86_64__)
        if constexpr (Bmi) {
            std::uint64_t n;
            __asm__("tzcntq %1, %0" : "=r"(n) : "r"(x) : "cc");
            return static_cast<int>(n);
        }
#endif
        return std::countr_zero(x);
    }
    // The 64 bits from bit i of the 128-bit word haut:bas (0 <= i < 64).
    __attribute__((always_inline)) static std::uint64_t Decale(std::uint64_t bas, std::uint64_t haut, int i) {
#if defined(__x86_64__)
        __asm__("shrdq %%cl, %1, %0" : "+r"(bas) : "r"(haut), "c"(i) : "cc");
        return bas;
#else
        return (bas >> i) | ((haut << 1) << (63 - i));
#endif
    }
    // The crossings of slot k in the chunk at base (bit i of `croise`:
    // position base + i; rising where `gq` has the bit), in the order of the
    // line, with the phase bits in phase_, precedent_ and suivant_: a rise
    // opens a chord, a fall closes the open one (a fall leaves none open).
    // The chords are kept without branches (rises and falls come in no
    // order a processor can foresee): at every crossing the start a rise
    // would give and the end a fall would give are both at hand and the one
    // the crossing asks for is kept, and a chord's class is read at every
    // crossing but counted only when one closes.
    //
    // Nearly all crossings lie at a run's edge, and a chord then begins or
    // ends next to them: a rise at the sample just before a run starts it
    // at q + 1, a rise at a run's first sample at q; a fall at the sample
    // just after a run ends it at q - 1, a fall at a run's last sample at q
    // (as DebutCorde, FinCorde and FinSansCorde give when the last chord
    // ended before q and the open one started before it). A chunk whose
    // crossings all lie at such edges, the slot's state `libre`, is followed
    // by that rule alone; the others by bit scans of the phase bits around
    // them (CroisementsPhase).
    template <bool Bmi>
    __attribute__((always_inline)) void CroisementsCorps(EtatSlot& e, int k, std::int32_t base, std::uint64_t croise,
                                                         std::uint64_t gq) {
        const LigneCroisements& lc = lc_;
        const std::uint64_t phase = phase_;
        e.total += lc.I * std::popcount(croise);
        // A rise in the phase and a fall outside it lie at an edge when the
        // phase changes between q - 1 and q, the others when it changes
        // between q and q + 1.
        const std::uint64_t changeAvant = precedent_ ^ phase, changeApres = suivant_ ^ phase;
        const std::uint64_t bordAvant = ~(gq ^ phase);
        const std::uint64_t bord = changeApres ^ ((changeApres ^ changeAvant) & bordAvant);
        if (__builtin_expect(((croise & ~bord) != 0) | !e.libre, 0)) {
            CroisementsPhase<Bmi>(e, k, base, croise, gq);
            return;
        }
        std::uint64_t* const plan = lc.marques + lc.motsPlan * k;
        const std::int32_t* const dec = lc.decalages + base;
        std::int32_t* const histo = acc_.histo[k];
        const std::int32_t* const classes = lc.classes;
        const std::uint32_t plusLongue = lc.plusLongue;
        const std::int32_t I = lc.I;
        std::int32_t debut = e.debutCorde, fin = e.finCorde, ouverte = e.ouverte;
        // The loop once for lines that mark a bit only, once for the others.
        auto boucle = [&](auto marqueSeule) __attribute__((always_inline)) {
            while (croise) {
                const int i = std::countr_zero(croise);
                croise &= croise - 1;
                const std::int32_t q = base + i;
                if constexpr (marqueSeule) {
                    const std::int32_t o = dec[i];
                    plan[o >> 6] |= std::uint64_t{1} << (o & 63);
                } else {
                    Croisement(q, k);
                }
                const std::int32_t montant = static_cast<std::int32_t>((gq >> i) & 1u);
                const std::int32_t dedans = static_cast<std::int32_t>((phase >> i) & 1u);
                const std::int32_t ferme = ouverte & (montant ^ 1);
                // A closing chord runs from debut to q - 1 + dedans.
                const std::int32_t classe =
                    classes[std::min(static_cast<std::uint32_t>(q + dedans - debut), plusLongue)] & -ferme;
                histo[classe] += I & -ferme;
                debut = Choix(montant, q + 1 - dedans, debut);
                fin = Choix(montant, fin, q - 1 + dedans);
                ouverte = montant;
            }
        };
        if (lc.marqueSeule) boucle(std::true_type{});
        else boucle(std::false_type{});
        e.finCorde = fin;
        e.debutCorde = debut;
        e.ouverte = ouverte != 0;
    }
    // The crossings of slot k in the chunk at base by bit scans, the phase
    // bits of the 64 positions before the chunk, of its 64 and of the 64
    // after them at hand. With B the last position before q and F the first
    // after it on the other side of the phase boundary from q: a rise starts
    // the chord at B + 1 (the first sample of q's run) when q is a phase
    // sample, else at F, or at q + 1 when F lies past q + 1 + h; a fall ends
    // it at F - 1 (the last sample of q's run) when q is a phase sample,
    // else at B (the end of the run before q) when a chord is open, else at
    // q - 1 (DebutCorde, FinCorde, FinSansCorde). The crossings where the
    // last chord's end or start lies in the way (a rise before the end of
    // the run the last chord ended in, a fall before the chord's start) or a
    // run reaches past the words are rare; they are followed in the profile
    // itself.
    template <bool Bmi>
    __attribute__((noinline)) void CroisementsPhase(EtatSlot& e, int k, std::int32_t base, std::uint64_t croise,
                                                    std::uint64_t gq) {
        const LigneCroisements& lc = lc_;
        const std::uint64_t avant = Phase64(k, base - 64), phase = Phase64(k, base), suite = Phase64(k, base + 64);
        std::uint64_t* const plan = lc.marques + lc.motsPlan * k;
        const std::int32_t* const dec = lc.decalages + base;
        std::int32_t* const histo = acc_.histo[k];
        const int h = lc.h;
        std::int32_t debut = e.debutCorde, fin = e.finCorde, ouverte = e.ouverte;
        while (croise) {
            const int i = std::countr_zero(croise);
            croise &= croise - 1;
            const std::int32_t q = base + i;
            Marque(plan, dec, q, i, k);
            const std::int32_t montant = static_cast<std::int32_t>((gq >> i) & 1u);
            // Phase bits of q .. q + 63 (bit 0: q) and of q - 64 .. q - 1 (bit
            // 63: q - 1), turned over when q is a phase sample.
            const std::uint64_t devant = Decale(phase, suite, i);
            const std::int32_t dedans = static_cast<std::int32_t>(devant & 1u);
            const std::uint64_t tous = std::uint64_t{0} - (devant & 1u);
            const std::uint64_t autreAvant = Decale(avant, phase, i) ^ tous;
            // B (q - 65 when none of the 64 before q) and F (q + 64 when none after).
            const std::int32_t B = q - 1 - ZerosHaut<Bmi>(autreAvant);
            const std::int32_t F = q + ZerosBas<Bmi>(devant ^ tous);
            const std::int32_t debutMontee = Choix(dedans, B + 1, Choix(F - q > h + 1, q + 1, F));
            const std::int32_t finDescente = Choix(dedans, F - 1, Choix(ouverte, B, q - 1));
            // The rare cases: the last chord's end at or after the run a rise
            // starts the chord in (DebutCorde then starts it past that end), a
            // chord open from past a fall's run or past q, or a run reaching
            // past the words.
            const std::int32_t douteMontee = debutMontee <= std::max(fin, q - 64);
            const std::int32_t douteDescente =
                (std::min(finDescente, q) < std::max(Choix(ouverte, debut, q - 64), q - 64)) | (finDescente > q + 62);
            if (Choix(montant, douteMontee, douteDescente) != 0) {
                const Corde c = CroisementParProfil(k, q, montant, Corde{debut, fin, ouverte});
                debut = c.debut;
                fin = c.fin;
                ouverte = c.ouverte;
                continue;
            }
            const std::int32_t ferme = ouverte & (montant ^ 1);
            fin = Choix(montant, fin, finDescente);
            const std::uint32_t longueur =
                std::min(static_cast<std::uint32_t>((fin - debut + 1) & -ferme), lc.plusLongue);
            histo[lc.classes[longueur]] += lc.I & -ferme;
            debut = Choix(montant, debutMontee, debut);
            ouverte = montant;
        }
        e.debutCorde = debut;
        e.finCorde = fin;
        e.ouverte = ouverte != 0;
        const std::int32_t suivant = base + lc.largeur;
        e.libre = fin < suivant && (ouverte == 0 || debut < suivant);
    }
    // The highest class that received a chord in this direction.
    std::int32_t ClasseMaxDirection() const {
        std::int32_t c = 0;
        for (int k = 0; k < 9; ++k)
            for (int j = NbClassesTraversee - 1; j > c; --j)
                if (acc_.histo[k][j] != 0) {
                    c = j;
                    break;
                }
        return c;
    }

    void Pixel(std::int32_t pos, std::int32_t& x, std::int32_t& y) const {
        if (!geo_.disque) {
            const double p = pos;
            x = cfg_.x0 + ArrondiRapide(geo_.xs + p * geo_.s);
            y = cfg_.y0 + ArrondiRapide(geo_.ys - p * geo_.c);
        } else if (pos >= cfg_.M) {
            const double k = pos - cfg_.M;
            x = ArrondiRapide(geo_.Fx + k * geo_.s);
            y = ArrondiRapide(geo_.Fy - k * geo_.c);
        } else {
            const double k = cfg_.M - pos;
            x = ArrondiRapide(geo_.Fx - k * geo_.s);
            y = ArrondiRapide(geo_.Fy + k * geo_.c);
        }
    }
    void MarqueDecalage(std::int64_t decalage, int k) {
        std::uint64_t& mot = marques_[((cfg_.cartePlan * k + decalage) >> 6)];
        const std::uint64_t bit = std::uint64_t{1} << (decalage & 63);
        if (partage_) std::atomic_ref<std::uint64_t>(mot).fetch_or(bit, std::memory_order_relaxed);
        else mot |= bit;
    }
    void Marque(std::int32_t x, std::int32_t y, int k) { MarqueDecalage(cfg_.Tuile(x, y), k); }
    // A crossing of slot k at position q: its mark, cellule and live display.
    __attribute__((noinline)) void Croisement(std::int32_t q, int k) {
        std::int32_t x, y;
        if (decalagesConnus_) {
            MarqueDecalage(decalages_[static_cast<std::size_t>(q)], k);
            if (!cfg_.parCellule && cfg_.affichage < 2) return;
            Pixel(q, x, y);
        } else {
            Pixel(q, x, y);
            Marque(x, y, k);
        }
        AjouteCellule(x, y, k);
        Peint(x, y, cfg_.couleurs[k]);
    }
    void Peint(std::int32_t x, std::int32_t y, PixelBGR couleur) {
        if (cfg_.affichage >= 2) cfg_.tampon[x + cfg_.tamponLigne * y] = couleur;
    }
    void AjouteCellule(std::int32_t x, std::int32_t y, int k, std::int32_t poids) {
        if (cfg_.parCellule)
            cfg_.comptes[static_cast<std::int64_t>(NbRangsComptage) * theta_ + RangCellule(k, cfg_.grille->Cellule(x, y))] +=
                poids;
    }
    void AjouteCellule(std::int32_t x, std::int32_t y, int k) { AjouteCellule(x, y, k, cfg_.I); }
    // Chord lengths are whole numbers of positions (or rounded distances).
    void AjouteCorde(int k, std::int64_t longueur) {
        const int classe = longueur >= 0 && longueur < static_cast<std::int64_t>(cfg_.classeLongueur.size())
                               ? cfg_.classeLongueur[static_cast<std::size_t>(longueur)]
                               : ClasseTraversee(longueur, cfg_.pasCSD);
        acc_.histo[k][classe] += cfg_.I;
        if (classe > classeMax) classeMax = classe;
    }
    void FinLigne(int k, std::int32_t total, std::int32_t n) {
        if (k == 0) acc_.lignes += cfg_.I;
        acc_.comptes[k] += total;
        const double d = static_cast<double>(total) / n;
        acc_.densites[k] += d;
        acc_.carres[k] += d * d;
    }
};

}  // namespace balayage
