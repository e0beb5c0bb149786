#include "counting/Balayage.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "shell/Arrondi.h"
#include "shell/Travail.h"

namespace {

// Nearest whole number, halves to even, in the default rounding mode: the same
// result as Arrondi for |v| < 2^51, without a library call in the inner loop.
inline std::int32_t ArrondiRapide(double v) {
    constexpr double magique = 6755399441055744.0;  // 1.5 * 2^52
    return static_cast<std::int32_t>((v + magique) - magique);
}

constexpr int Marge = 48;  // room on either side of a profile for the wide loads past its ends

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

int ThreadsDemandes(int demande) {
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
}  // room on either side of a profile, never read in practice

enum class ModeDetecteur { Standard, VersionN, Gris };

// What every worker reads and nobody writes during the sweep.
struct Config {
    // picture and classes
    std::int32_t W = 0, H = 0;
    const std::uint8_t* classes = nullptr;  // rows of `pas` bytes, class 0..7 or 8
    const std::uint16_t* classes16 = nullptr;  // grey-level counting: grey 0..255 or 256, same tiles
    // Classes and map are stored in tiles of 64 x 64 bytes (one 4 KB page
    // each): a steep line then meets a new page every 64 samples, not every
    // sample, which keeps the address translations and cache lines it needs few.
    std::int64_t tuilesParLigne = 0;
    std::int64_t PartieY(std::int32_t y) const { return ((y >> 6) * tuilesParLigne << 12) | ((y & 63) << 6); }
    static std::int64_t PartieX(std::int32_t x) { return (static_cast<std::int64_t>(x >> 6) << 12) | (x & 63); }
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
    // cellules
    bool parCellule = false;
    const GrilleCellules* grille = nullptr;
    // output
    double* comptes = nullptr;  // ComptesIntercepts, column theta at comptes + 8661 * theta
    std::uint8_t* carte = nullptr;
    std::int64_t cartePlan = 0;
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
    explicit Travailleur(const Config& cfg) : cfg_(cfg) {
        const std::size_t n = static_cast<std::size_t>(cfg.Q) + 1 + 2 * Marge;
        profilTampon_.assign(n, 8);
        prof_ = profilTampon_.data() + Marge;
        if (cfg.mode == ModeDetecteur::Gris) {
            profil16Tampon_.assign(n, 0);
            prof16_ = profil16Tampon_.data() + Marge;
        }
        changements_.assign(n + 64, 0);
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
    std::vector<LigneTrace>* trace = nullptr;  // when set: record lines, call no detector

    void Direction(int theta);
    // Adds this direction's sums into the tables (its column of every table).
    void Verse(TablesComptage& t) const;

private:
    const Config& cfg_;
    std::vector<std::uint8_t> profilTampon_;
    std::uint8_t* prof_ = nullptr;
    // Grey-level counting: row 0 of the profile holds the grey level 0..255 or
    // 256, which needs 16 bits; the work rows are lisse_, diff_ and signe_.
    std::vector<std::uint16_t> profil16Tampon_;
    std::uint16_t* prof16_ = nullptr;
    std::int32_t salMin_ = 0, salMax_ = -1;  // written positions of the last line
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
    void DetecteN(std::int32_t pd, std::int32_t pf);
    void DetecteGris(std::int32_t pd, std::int32_t pf, std::int32_t rognage);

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
    void Marque(std::int32_t x, std::int32_t y, int k) {
        std::atomic_ref<std::uint8_t>(cfg_.carte[cfg_.Tuile(x, y) + cfg_.cartePlan * k])
            .store(1, std::memory_order_relaxed);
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
                               : ClasseTraversee(static_cast<double>(longueur), cfg_.pasCSD);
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

void Travailleur::Direction(int theta) {
    if (cfg_.mode == ModeDetecteur::Gris) DirectionT<std::uint16_t>(theta);
    else DirectionT<std::uint8_t>(theta);
}

template <typename T>
void Travailleur::DirectionT(int theta) {
    theta_ = theta;
    acc_ = Accumulateurs{};
    const VecteurDirection v = Vecteur(theta);
    const double c = v.c, s = v.s;
    geo_.c = c;
    geo_.s = s;
    const int I = cfg_.I;
    if (!cfg_.disque) {
        geo_.disque = false;
        const bool rapide = cfg_.affichage != 1 && trace == nullptr && cfg_.tuilesCompactes;
        if (rapide) PrepareFamilles();
        // Family A.
        for (std::int64_t j = 0;; ++j) {
            const double dj = static_cast<double>(j * I);
            double xs, ys;
            if (theta <= 89) {
                ys = cfg_.HA - 3;
                xs = 1 + dj / c;
            } else {
                ys = 1;
                xs = c < 0 ? 1 - dj / c : 1 + dj / c;
            }
            if (Arrondi(xs) > cfg_.LA - 1) break;
            if (rapide) LigneA<T>(xs);
            else LigneCadre<T>(xs, ys);
        }
        // Family B (none when s = 0).
        if (s != 0) {
            for (std::int64_t j = 1;; ++j) {
                const double dj = static_cast<double>(j * I);
                const double ys = theta <= 89 ? (cfg_.HA - 3) - dj / s : 1 + dj / s;
                const std::int32_t r = Arrondi(ys);
                if (r < 0 || r > cfg_.HA - 1) break;
                if (rapide) LigneB<T>(ys);
                else LigneCadre<T>(1, ys);
            }
        }
    } else {
        geo_.disque = true;
        for (std::int64_t d = 0; d * d < cfg_.R2; d += I) {
            const double dd = static_cast<double>(d);
            LigneDisque<T>(cfg_.xc + dd * c, cfg_.yc + dd * s, d * d);
            if (d > 0) LigneDisque<T>(cfg_.xc - dd * c, cfg_.yc - dd * s, d * d);
        }
    }
}

void Travailleur::Verse(TablesComptage& t) const {
    const int theta = theta_;
    for (int k = 0; k <= cfg_.dpc && k < 9; ++k) {
        t.ComptesIntercepts(k, theta) += acc_.comptes[k];
        t.SommeDensites(k, theta) += acc_.densites[k];
        t.SommeCarresDensites(k, theta) += acc_.carres[k];
        for (int c = 0; c < NbClassesTraversee; ++c) t.HistoTraversees(k, theta, c) += acc_.histo[k][c];
    }
    t.LignesParAngle(theta, 0) += acc_.lignes;
}

void Travailleur::PrepareFamilles() {
    const Config& g = cfg_;
    const double c = geo_.c, s = geo_.s;
    const double ysA = theta_ <= 89 ? g.HA - 3 : 1;
    const double xsB = 1;
    longueurA_ = longueurB_ = g.Q + 1;
    aLo_ = bLo_ = 0;
    aHi_ = bHi_ = -1;
    bool aVu = false, bVu = false;
    for (std::int32_t p = 0; p <= g.Q; ++p) {
        const double dp = p;
        produitA_[p] = dp * s;
        produitB_[p] = dp * c;
        if (p < longueurA_) {
            const std::int32_t y = g.y0 + ArrondiRapide(ysA - produitB_[p]);
            if (y < g.y0 || y > g.y1) {
                longueurA_ = p;
            } else {
                decalageA_[p] = static_cast<std::int32_t>(g.PartieY(y));
                if (y >= g.sy0 && y <= g.sy1) {
                    if (!aVu) aLo_ = p;
                    aVu = true;
                    aHi_ = p;
                }
            }
        }
        if (p < longueurB_) {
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
    const std::int32_t x0 = g.x0, x1 = g.x1, sx0 = g.sx0, sx1 = g.sx1;
    const std::int32_t n = longueurA_;
    std::int32_t p = 0;
#if defined(__SSE2__)
    {
        const __m128d vxs = _mm_set1_pd(xs), magique = _mm_set1_pd(6755399441055744.0);
        const __m128i vx0 = _mm_set1_epi32(x0), vx1 = _mm_set1_epi32(x1), v63 = _mm_set1_epi32(63);
        alignas(16) std::int32_t idx[4];
        for (; p + 3 < n; p += 4) {
            const __m128d a = _mm_sub_pd(_mm_add_pd(_mm_add_pd(vxs, _mm_loadu_pd(ps + p)), magique), magique);
            const __m128d b = _mm_sub_pd(_mm_add_pd(_mm_add_pd(vxs, _mm_loadu_pd(ps + p + 2)), magique), magique);
            const __m128i x = _mm_add_epi32(vx0, _mm_unpacklo_epi64(_mm_cvttpd_epi32(a), _mm_cvttpd_epi32(b)));
            if (_mm_movemask_epi8(_mm_or_si128(_mm_cmpgt_epi32(x, vx1), _mm_cmplt_epi32(x, vx0)))) break;
            const __m128i px = _mm_or_si128(_mm_slli_epi32(_mm_srli_epi32(x, 6), 12), _mm_and_si128(x, v63));
            _mm_store_si128(reinterpret_cast<__m128i*>(idx),
                            _mm_add_epi32(px, _mm_loadu_si128(reinterpret_cast<const __m128i*>(dec + p))));
            prof[p] = cl[idx[0]];
            prof[p + 1] = cl[idx[1]];
            prof[p + 2] = cl[idx[2]];
            prof[p + 3] = cl[idx[3]];
        }
    }
#endif
    for (; p < n; ++p) {
        const std::int32_t x = x0 + ArrondiRapide(xs + ps[p]);
        if (x < x0 || x > x1) break;
        prof[p] = cl[dec[p] + Config::PartieX(x)];
    }
    // x is monotone along the line: the shrunk band is found by bisection.
    auto xDe = [&](std::int32_t q) { return x0 + ArrondiRapide(xs + ps[q]); };
    std::int32_t lo = Bissection(0, p, [&](std::int32_t q) { return xDe(q) >= sx0; });
    std::int32_t hi = Bissection(0, p, [&](std::int32_t q) { return xDe(q) > sx1; }) - 1;
    if (lo >= p) lo = n;
    salMin_ = 0;
    salMax_ = -1;
    // The shrunk area: x band and y band together (both are runs of positions).
    const std::int32_t pd = std::max(lo, aLo_), pf = std::min(hi, aHi_);
    if (pd <= pf) Fin(pd, pf, p - 1);
}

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
    const std::int32_t y0 = g.y0, y1 = g.y1, sy0 = g.sy0, sy1 = g.sy1;
    const std::int32_t n = longueurB_;
    std::int32_t p = 0;
#if defined(__SSE2__)
    {
        const __m128d vys = _mm_set1_pd(ys), magique = _mm_set1_pd(6755399441055744.0);
        const __m128i vy0 = _mm_set1_epi32(y0), vy1 = _mm_set1_epi32(y1), v63 = _mm_set1_epi32(63);
        const __m128i vtpl = _mm_set1_epi32(static_cast<std::int32_t>(g.tuilesParLigne));
        alignas(16) std::int32_t idx[4];
        for (; p + 3 < n; p += 4) {
            const __m128d a = _mm_sub_pd(_mm_add_pd(_mm_sub_pd(vys, _mm_loadu_pd(pc + p)), magique), magique);
            const __m128d b = _mm_sub_pd(_mm_add_pd(_mm_sub_pd(vys, _mm_loadu_pd(pc + p + 2)), magique), magique);
            const __m128i y = _mm_add_epi32(vy0, _mm_unpacklo_epi64(_mm_cvttpd_epi32(a), _mm_cvttpd_epi32(b)));
            if (_mm_movemask_epi8(_mm_or_si128(_mm_cmpgt_epi32(y, vy1), _mm_cmplt_epi32(y, vy0)))) break;
            // (y >> 6) * tiles per row, in 16-bit halves (both are below 2^15).
            const __m128i ty = _mm_madd_epi16(_mm_srli_epi32(y, 6), vtpl);
            const __m128i py = _mm_add_epi32(_mm_slli_epi32(ty, 12), _mm_slli_epi32(_mm_and_si128(y, v63), 6));
            _mm_store_si128(reinterpret_cast<__m128i*>(idx),
                            _mm_add_epi32(py, _mm_loadu_si128(reinterpret_cast<const __m128i*>(col + p))));
            prof[p] = cl[idx[0]];
            prof[p + 1] = cl[idx[1]];
            prof[p + 2] = cl[idx[2]];
            prof[p + 3] = cl[idx[3]];
        }
    }
#endif
    for (; p < n; ++p) {
        const std::int32_t y = y0 + ArrondiRapide(ys - pc[p]);
        if (y < y0 || y > y1) break;
        prof[p] = cl[g.PartieY(y) + col[p]];
    }
    // y is monotone along the line (up or down with the sign of c).
    auto yDe = [&](std::int32_t q) { return y0 + ArrondiRapide(ys - pc[q]); };
    std::int32_t lo, hi;
    if (geo_.c > 0) {  // y decreases
        lo = Bissection(0, p, [&](std::int32_t q) { return yDe(q) <= sy1; });
        hi = Bissection(0, p, [&](std::int32_t q) { return yDe(q) < sy0; }) - 1;
    } else {
        lo = Bissection(0, p, [&](std::int32_t q) { return yDe(q) >= sy0; });
        hi = Bissection(0, p, [&](std::int32_t q) { return yDe(q) > sy1; }) - 1;
    }
    if (lo >= p) lo = n;
    salMin_ = 0;
    salMax_ = -1;
    const std::int32_t pd = std::max(lo, bLo_), pf = std::min(hi, bHi_);
    if (pd <= pf) Fin(pd, pf, p - 1);
}

template <typename T>
void Travailleur::LigneCadre(double xs, double ys) {
    Nettoie<T>();
    geo_.xs = xs;
    geo_.ys = ys;
    const double c = geo_.c, s = geo_.s;
    const Config& g = cfg_;
    std::int32_t pd = g.Q, pf = 0;
    std::int32_t p = 0;
    // Locals: the byte stores below may alias anything, so nothing is re-read.
    T* const prof = Prof<T>();
    const T* const cl = Classes<T>();
    const std::int32_t x0 = g.x0, y0 = g.y0, x1 = g.x1, y1 = g.y1, Q = g.Q;
    const std::int32_t sx0 = g.sx0, sx1 = g.sx1, sy0 = g.sy0, sy1 = g.sy1;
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
        lt.detectee = pf - pd > 2 && !(p - 1 > g.Q - g.h || p - 1 < g.h);
        trace->push_back(std::move(lt));
        return;
    }
    if (pf - pd > 2) Appelle(pd, pf, p - 1);
}

template <typename T>
void Travailleur::LigneDisque(double Fx, double Fy, std::int64_t d2) {
    Nettoie<T>();
    geo_.Fx = Fx;
    geo_.Fy = Fy;
    const double c = geo_.c, s = geo_.s;
    const Config& g = cfg_;
    const std::int64_t interieur = g.R2 - static_cast<std::int64_t>(g.h) * g.h;
    std::int32_t pd = g.M, pf = g.M;
    std::int32_t derniere = g.M;
    const bool trame = g.affichage == 1;
    auto echantillon = [&](std::int32_t pos, std::int32_t x, std::int32_t y, std::int64_t k) {
        derniere = pos;
        // Pixels off the picture are skipped, on either side.
        if (x < 0 || y < 0 || x >= g.W || y >= g.H) return;
        if (trace) echantillons_.push_back({pos, x, y});
        const T cl = Classes<T>()[g.Tuile(x, y)];
        Prof<T>()[pos] = cl;
        if (trame) g.tampon[x + g.tamponLigne * y] = CouleurTrame<T>(cl);
        if (d2 + k * k < interieur) {
            if (pos < pd) pd = pos;
            if (pos > pf) pf = pos;
        }
    };
    if (trace) echantillons_.clear();
    std::int64_t kAvant = -1, kArriere = 0;
    for (std::int64_t k = 0; d2 + k * k < g.R2; ++k) {
        const std::int32_t pos = g.M + static_cast<std::int32_t>(k);
        if (pos > g.Q) break;
        const double dk = static_cast<double>(k);
        echantillon(pos, ArrondiRapide(Fx + dk * s), ArrondiRapide(Fy - dk * c), k);
        kAvant = k;
    }
    for (std::int64_t k = 1; d2 + k * k < g.R2; ++k) {
        const std::int32_t pos = g.M - static_cast<std::int32_t>(k);
        if (pos < 0) break;
        const double dk = static_cast<double>(k);
        echantillon(pos, ArrondiRapide(Fx - dk * s), ArrondiRapide(Fy + dk * c), k);
        kArriere = k;
    }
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
        lt.detectee = pf - pd > 2 && !(derniere > g.Q - g.h || derniere < g.h);
        trace->push_back(std::move(lt));
        return;
    }
    if (pf - pd > 2) Appelle(pd, pf, derniere);
}

void Travailleur::Appelle(std::int32_t pd, std::int32_t pf, std::int32_t derniere) {
    if (derniere > cfg_.Q - cfg_.h || derniere < cfg_.h) {
        ++lignesRefusees;
        return;
    }
    if (cfg_.mode == ModeDetecteur::Standard) DetecteStandard(pd, pf);
    else if (cfg_.mode == ModeDetecteur::VersionN) DetecteN(pd, pf);
    else DetecteGris(pd, pf, geo_.disque ? 1 : 0);  // a disc line scans one position less at each end
}

// Standard detector. A crossing is a position where "score >= SeuilFiltre"
// changes between the previous position and this one, neither being masked;
// the comparison is read from a table by window bits and centre value, so the
// positions are scanned without branches, 64 at a time.
void Travailleur::DetecteStandard(std::int32_t pd, std::int32_t pf) {
#if defined(__SSE2__)
    if (!cfg_.scalaire) {
        if (cfg_.masque >= 0) DetecteStandard16<true>(pd, pf);
        else DetecteStandard16<false>(pd, pf);
        return;
    }
#endif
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

    struct Etat {
        std::int32_t total = 0;
        bool ouverte = false;
        std::int32_t debutCorde = 0;
        unsigned gPrec = 0, mPrec = 0;
    };
    Etat etats[8];
    // Start state: the window of pd with the centre c0.
    for (int k = 0; k < nk; ++k) {
        int S = 0;
        bool masque = AvecMasque && prof[c0] == m;
        for (int i = 0; i < n2; ++i) {
            const std::uint8_t cl = prof[pd - h + 1 + i];
            S += g.poids[i] * (cl == k);
            masque = masque || (AvecMasque && cl == m);
        }
        etats[k].gPrec = S >= g.seuilS[prof[c0] == k ? 1 : 0];
        etats[k].mPrec = masque;
    }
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
            Etat& e = etats[k];
            const unsigned gAvant = ((gq << 1) | e.gPrec) & 0xFFFFu;
            const unsigned mAvant = ((mq << 1) | e.mPrec) & 0xFFFFu;
            unsigned croise = (gq ^ gAvant) & ~mq & ~mAvant & valide;
            while (croise) {
                const int i = __builtin_ctz(croise);
                croise &= croise - 1;
                const std::int32_t q = base + i;
                std::int32_t x, y;
                Pixel(q, x, y);
                e.total += g.I;
                AjouteCellule(x, y, k);
                Marque(x, y, k);
                Peint(x, y, g.couleurs[k]);
                if ((gq >> i) & 1u) {
                    e.ouverte = true;
                    e.debutCorde = q;
                } else if (e.ouverte) {
                    AjouteCorde(k, q - e.debutCorde);
                    e.ouverte = false;
                }
            }
            e.gPrec = (gq >> 15) & 1u;
            e.mPrec = (mq >> 15) & 1u;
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
        std::int32_t debutCorde = 0;
        auto croisement = [&](std::int32_t q, bool montant) {
            std::int32_t x, y;
            Pixel(q, x, y);
            total += g.I;
            AjouteCellule(x, y, k);
            Marque(x, y, k);
            Peint(x, y, g.couleurs[k]);
            if (montant) {
                ouverte = true;
                debutCorde = q;
            } else if (ouverte) {
                AjouteCorde(k, q - debutCorde);
                ouverte = false;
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

// "N version": differences of the smoothed indicator; a stretch where the
// difference reaches the threshold is one boundary, placed at its middle.
void Travailleur::DetecteN(std::int32_t pd, std::int32_t pf) {
    const Config& g = cfg_;
    const int h = g.h;
    const int m = g.masque;
    const bool avecMasque = m >= 0;
    // Positions of the range that belong to the mask phase ("9999" marks).
    for (std::int32_t q = pd - h + 1; q <= pf + h; ++q)
        inutilisable_[q + Marge] = avecMasque && q >= pd && q <= pf && prof_[q] == m;
    auto marque = [&](std::int32_t q) { return inutilisable_[q + Marge] != 0; };
    double* s = lisse_.data() + Marge;
    std::int32_t* D = diff_.data() + Marge;
    std::int8_t* G = signe_.data() + Marge;
    constexpr std::int32_t Inutile = 9999;

    for (int k = 0; k <= g.dpc; ++k) {
        std::int32_t total = 0;
        bool ouverte = false;
        double Sx = 0, Sy = 0;
        std::int32_t l = 0;
        for (std::int32_t p = pd; p <= pf; ++p) {
            bool inutil = false;
            if (!avecMasque) {
                std::int32_t somme = 0;
                for (int i = 0; i < 2 * h; ++i) somme += g.poids[i] * (prof_[p - h + 1 + i] == k);
                s[p] = static_cast<double>(somme) * 512 / g.deuxSF;
            } else {
                std::int32_t somme = 0, poids = 0;
                for (int i = 0; i < 2 * h; ++i) {
                    const std::int32_t q = p - h + 1 + i;
                    if (marque(q)) {
                        inutil = true;
                        continue;
                    }
                    somme += g.poids[i] * (prof_[q] == k);
                    poids += g.poids[i];
                }
                s[p] = poids > 0 ? static_cast<double>(somme) * 512 / poids : 0.0;
            }
            const double avant = p == pd ? s[pd] : s[p - 1];
            if (inutil) {
                D[p] = Inutile;
                G[p] = 0;
            } else {
                D[p] = Arrondi(std::fabs(s[p] - avant));
                G[p] = s[p] > avant ? 1 : -1;
            }
        }
        for (std::int32_t p = pd + 1; p <= pf; ++p) {
            const std::int32_t d = D[p], dAvant = D[p - 1];
            const bool ouvrant = dAvant < g.u && g.u <= d && d != Inutile;
            const bool fermant = !ouvrant && d < g.u && g.u <= dAvant && dAvant != Inutile;
            if (!ouvrant && !fermant) continue;
            std::int32_t x, y;
            Pixel(p, x, y);
            total += g.I;
            AjouteCellule(x, y, k);
            if (g.cptBrut) Marque(x, y, k);
            if (ouvrant) {
                l = p;
                continue;
            }
            if (l > 0) {
                std::int32_t xl, yl;
                Pixel(l, xl, yl);
                const double Bx = (xl + x) / 2.0, By = (yl + y) / 2.0;
                const std::int32_t bx = Arrondi(Bx), by = Arrondi(By);
                if (!g.cptBrut) Marque(bx, by, k);
                Peint(bx, by, g.couleurs[k]);
                if (G[l] == 1 && G[p] == 1 && !ouverte) {
                    ouverte = true;
                    Sx = Bx;
                    Sy = By;
                } else if (G[l] == -1 && G[p] == -1 && ouverte) {
                    Peint(bx, by, g.couleurIntercept);
                    const double dx = Bx - Sx, dy = By - Sy;
                    const std::int64_t lg = (dx == 0 && dy == 0) ? 0 : Arrondi(std::sqrt(dx * dx + dy * dy));
                    AjouteCorde(k, lg);
                    ouverte = false;
                }
                l = 0;
            }
        }
        const std::int32_t n = pf - pd;
        if (n > 0) FinLigne(k, total, n);
    }
}

// Grey-level detector: the grey level smoothed by the kernel, its rounded
// differences and their signs; a stretch where the difference reaches the
// threshold is one boundary, placed at its middle (or, with "plus", at its
// opening edge). Everything goes to slot 0.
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
            if (G[o] == -1 && G[p] == -1 && !ouverte) {
                // The grey level falls through the boundary: into a darker object.
                ouverte = true;
                Sx = Bx;
                Sy = By;
            } else if (G[o] == 1 && G[p] == 1 && ouverte) {
                Peint(mx, my, g.couleurIntercept);
                const double dx = Bx - Sx, dy = By - Sy;
                const std::int64_t lg = (dx == 0 && dy == 0) ? 0 : Arrondi(std::sqrt(dx * dx + dy * dy));
                AjouteCorde(0, lg);
                ouverte = false;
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

}  // namespace

VecteurDirection Vecteur(int theta) {
    const double pi = 4 * std::atan(1.0);
    const double a = theta * pi / 180;
    VecteurDirection v;
    v.c = Arrondi(std::cos(a) * 1000 + 0.5) / 1000.0;
    v.s = Arrondi(std::sin(a) * 1000 + 0.5) / 1000.0;
    return v;
}

std::int32_t LongueurProfil(std::int32_t la, std::int32_t ha) {
    const double a = la - 2.0, b = ha - 2.0;
    return Arrondi(std::sqrt(a * a + b * b) + 200);
}

namespace {
void FaitConfig(Travail& t, const ParametresBalayage& pb, std::vector<std::uint8_t>& classes,
                std::vector<std::uint16_t>& classes16, std::vector<std::uint8_t>& carte, Config& cfg) {
    ImageStore& im = t.image;
    EtatComptage& e = t.comptage;
    TablesComptage& tc = t.comptes;
    TablePhases& ph = t.phases;
    ParametresComptage& p = e.parametres;
    const CadreAnalyse& cadre = e.cadre;
    const bool disque = p.Disque;
    const int affichage = p.AffichageDirect;
    const std::int32_t Q = LongueurProfil(cadre.LargeurAnalyse, cadre.HauteurAnalyse);
    cfg.W = im.Largeur;
    cfg.H = im.Hauteur;
    cfg.tuilesParLigne = (cfg.W + 63) / 64;
    const std::int64_t tailleTuiles = cfg.tuilesParLigne * ((cfg.H + 63) / 64) * 4096;
    cfg.tuilesCompactes = tailleTuiles < (std::int64_t{1} << 31) && (cfg.H >> 6) < (1 << 15) &&
                          cfg.tuilesParLigne < (1 << 15);
    const bool gris = p.ComptageGris;
    if (!gris) {
        classes.assign(static_cast<std::size_t>(tailleTuiles), 8);
        std::uint8_t* const tuiles = classes.data();
        EnBandes(cfg.H, ThreadsDemandes(pb.NbThreads), [&](std::int64_t debut, std::int64_t fin) {
            for (std::int64_t y = debut; y < fin; ++y) {
                const std::int32_t* src = im.PhasePixel.ligne(y);
                const std::int64_t py = cfg.PartieY(static_cast<std::int32_t>(y));
                for (std::int32_t x = 0; x < cfg.W; ++x)
                    tuiles[py + Config::PartieX(x)] =
                        (src[x] >= 0 && src[x] <= 7) ? static_cast<std::uint8_t>(src[x]) : 8;
            }
        });
        cfg.classes = classes.data();
    } else {
        // Grey levels 0..255, and 256 outside the frame or at the excluded level.
        classes16.assign(static_cast<std::size_t>(tailleTuiles), 256);
        std::uint16_t* const tuiles = classes16.data();
        EnBandes(cfg.H, ThreadsDemandes(pb.NbThreads), [&](std::int64_t debut, std::int64_t fin) {
            for (std::int64_t y = debut; y < fin; ++y) {
                const std::int32_t* src = im.PhasePixel.ligne(y);
                const std::int64_t py = cfg.PartieY(static_cast<std::int32_t>(y));
                for (std::int32_t x = 0; x < cfg.W; ++x)
                    tuiles[py + Config::PartieX(x)] =
                        (src[x] >= 0 && src[x] <= 255) ? static_cast<std::uint16_t>(src[x]) : 256;
            }
        });
        cfg.classes16 = classes16.data();
    }
    const int h = e.filtre.DemiFiltre;
    cfg.h = h;
    cfg.x0 = cadre.MargeGauche + 1;
    cfg.y0 = cadre.MargeHaut + 1;
    cfg.x1 = cadre.MargeGauche + cadre.LargeurAnalyse - 1;
    cfg.y1 = cadre.MargeHaut + cadre.HauteurAnalyse - 1;
    cfg.LA = cadre.LargeurAnalyse;
    cfg.HA = cadre.HauteurAnalyse;
    cfg.sx0 = cfg.x0 + 1 + h;
    cfg.sx1 = cfg.x1 - 1 - h;
    cfg.sy0 = cfg.y0 + 1 + h;
    cfg.sy1 = cfg.y1 - 1 - h;
    cfg.disque = disque;
    cfg.xc = Arrondi((2.0 * cadre.MargeGauche + cadre.LargeurAnalyse) / 2 - 1);
    cfg.yc = Arrondi((2.0 * cadre.MargeHaut + cadre.HauteurAnalyse) / 2 - 1);
    {
        const double m = std::min(cadre.LargeurAnalyse - 2, cadre.HauteurAnalyse - 2);
        cfg.R2 = Arrondi(std::pow(m / 2, 2));
    }
    cfg.Q = Q;
    cfg.M = Arrondi(Q / 2.0);
    cfg.mode = gris ? ModeDetecteur::Gris : p.VersionN ? ModeDetecteur::VersionN : ModeDetecteur::Standard;
    // Grey-level counting fills slot 0 alone, whatever the phase rows.
    cfg.dpc = gris ? 0 : ph.DernierePhaseComptee;
    cfg.masque = !gris && ph.PhaseMasque >= 1 ? ph.PhaseMasque - 1 : -1;
    cfg.I = e.filtre.Interligne;
    cfg.pasCSD = pb.PasCSD;
    cfg.pas = pb.PasAngulaire;
    cfg.SF = e.filtre.SeuilFiltre;
    cfg.deuxSF = 2 * e.filtre.SeuilFiltre;
    cfg.u = e.filtre.FacteurFiltre * e.filtre.SeuilComptage;
    for (int i = 0; i < 10; ++i) cfg.poids[i] = e.filtre.PoidsFiltre[i];
    {
        const int n2 = 2 * h;
        for (int v = 0; v < 2; ++v) cfg.scoreLUT[v].assign(std::size_t{1} << n2, 0.0);
        for (unsigned b = 0; b < (1u << n2); ++b) {
            int uns = 0, zeros = 0;
            for (int i = 0; i < n2; ++i) ((b >> i) & 1 ? uns : zeros) += cfg.poids[i];
            cfg.scoreLUT[1][b] = uns;
            cfg.scoreLUT[0][b] = 2 * cfg.SF - zeros;
        }
        cfg.ge.assign(std::size_t{2} << n2, 0);
        for (int v = 0; v < 2; ++v)
            for (unsigned b = 0; b < (1u << n2); ++b)
                cfg.ge[(static_cast<std::size_t>(v) << n2) | b] = cfg.scoreLUT[v][b] >= cfg.SF;
        cfg.offCentre[0] = Arrondi(0 + h / 2.0);
        cfg.offCentre[1] = Arrondi(1 + h / 2.0) - 1;
        // The score grows with the window sum S (the weight of the slot's
        // positions): with the centre in the slot it is S, otherwise
        // 2 SeuilFiltre - (total weight - S).
        int totalPoids = 0;
        for (int i = 0; i < n2; ++i) totalPoids += cfg.poids[i];
        for (int v = 0; v < 2; ++v) {
            cfg.seuilS[v] = totalPoids + 1;
            for (int S = totalPoids; S >= 0; --S) {
                const double score = v ? static_cast<double>(S) : 2 * cfg.SF - (totalPoids - S);
                if (score >= cfg.SF) cfg.seuilS[v] = S;
            }
        }
        for (int par = 0; par < 2; ++par) {
            cfg.geParite[par].assign(std::size_t{1} << n2, 0);
            const int bit = cfg.offCentre[par] + h - 1;
            for (unsigned b = 0; b < (1u << n2); ++b)
                cfg.geParite[par][b] = cfg.ge[(static_cast<std::size_t>((b >> bit) & 1u) << n2) | b];
        }
    }
    cfg.cptBrut = p.CptBrut;
    cfg.cptPlus = p.CptPlus;
    cfg.grisExclu = e.gris.GrisExclu;
    cfg.travail = im.ImageTravail.data();
    cfg.travailLigne = im.ImageTravail.n0();
    cfg.scalaire = pb.DetecteurScalaire;
    cfg.classeLongueur.resize(static_cast<std::size_t>(cfg.Q) + 2);
    for (std::size_t l = 0; l < cfg.classeLongueur.size(); ++l)
        cfg.classeLongueur[l] = ClasseTraversee(static_cast<double>(l), std::max(1, cfg.pasCSD));
    cfg.parCellule = e.grille.NbFenetres > 1;
    cfg.grille = &e.grille;
    cfg.comptes = tc.ComptesIntercepts.data();
    // The sweep marks a private tiled map, copied into the intercept map at the end.
    cfg.cartePlan = tailleTuiles;
    carte.assign(static_cast<std::size_t>(cfg.cartePlan) * static_cast<std::size_t>(std::max(cfg.dpc + 1, 1)), 0);
    cfg.carte = carte.data();
    cfg.affichage = affichage;
    if (affichage != 0) {
        cfg.tamponLigne = im.LargeurAlignee;
    }
    for (int i = 0; i < 9; ++i) cfg.couleurs[i] = ph.CouleursAffichage[i];
    cfg.couleurIntercept = e.CouleurIntercept;

}
}  // namespace

GeometrieBalayage Geometrie(const Travail& t) {
    const CadreAnalyse& cadre = t.comptage.cadre;
    GeometrieBalayage g;
    g.Q = LongueurProfil(cadre.LargeurAnalyse, cadre.HauteurAnalyse);
    g.M = Arrondi(g.Q / 2.0);
    g.xc = Arrondi((2.0 * cadre.MargeGauche + cadre.LargeurAnalyse) / 2 - 1);
    g.yc = Arrondi((2.0 * cadre.MargeHaut + cadre.HauteurAnalyse) / 2 - 1);
    const double m = std::min(cadre.LargeurAnalyse - 2, cadre.HauteurAnalyse - 2);
    g.R2 = Arrondi(std::pow(m / 2, 2));
    return g;
}

std::vector<LigneTrace> TraceDirection(Travail& t, int theta) {
    ParametresBalayage pb;
    std::vector<std::uint8_t> classes, carte;
    std::vector<std::uint16_t> classes16;
    Config cfg;
    FaitConfig(t, pb, classes, classes16, carte, cfg);
    cfg.affichage = 0;
    std::vector<LigneTrace> lignes;
    Travailleur w(cfg);
    w.trace = &lignes;
    w.Direction(theta);
    return lignes;
}

ResultatBalayage CompteIntercepts(Travail& t, const ParametresBalayage& pb, const Progression& progression,
                                  const RappelsComptage& rappels) {
    ResultatBalayage res;
    ImageStore& im = t.image;
    EtatComptage& e = t.comptage;
    TablesComptage& tc = t.comptes;
    TablePhases& ph = t.phases;
    ParametresComptage& p = e.parametres;
    const bool anglais = p.Anglais;
    const bool disque = p.Disque;
    const int affichage = p.AffichageDirect;
    const int cfx = e.grille.CFX, cfy = e.grille.CFY;

    tc.ZoneCirculaire = disque ? 1 : 0;
    progression.Debut(179, anglais ? "Prep. mem. Intercepts" : "Prép. mem. comptage des intercepts");
    if (affichage != 0) {
        tc.ImageTampon.redim(im.Largeur, im.Hauteur);
        if (rappels.boutonsPhases) rappels.boutonsPhases(true);
    }
    progression.Debut(179, anglais ? "Prep. Intercepts" : "Prép. comptage des intercepts");
    PrepareFiltre(p, e.filtre);
    tc.ClasseMaxTraversee = 0;
    if (im.CarteIntercepts.n0() == im.LargeurAlignee && im.CarteIntercepts.n1() == im.Hauteur &&
        im.CarteIntercepts.n2() == 9) {
        std::uint8_t* const d = im.CarteIntercepts.data();
        EnBandes(static_cast<std::int64_t>(im.CarteIntercepts.size()), ThreadsDemandes(pb.NbThreads),
                 [&](std::int64_t a, std::int64_t b) { std::fill(d + a, d + b, std::uint8_t{0}); });
    } else {
        im.CarteIntercepts.redim(im.LargeurAlignee, im.Hauteur, 9);
    }
    progression.Debut(179, anglais ? "Counting Intercepts" : "Comptage des intercepts");

    e.PasAngulaire = pb.PasAngulaire;
    e.Interligne = e.filtre.Interligne;
    e.PasCSD = pb.PasCSD;
    tc.EffaceAvantComptage();
    if (affichage == 2 || affichage == 3) tc.ImageTampon = im.ImageTravail;

    // Configuration shared by the workers. The tiled classes and map are kept
    // between counts, so that a new count does not fault in fresh pages.
    std::vector<std::uint8_t>& classes = e.TamponClasses;
    std::vector<std::uint8_t>& carte = e.TamponCarte;
    Config cfg;
    FaitConfig(t, pb, classes, e.TamponGris, carte, cfg);
    std::vector<int> directions;
    for (int theta = 0; theta <= 179; theta += pb.PasAngulaire) directions.push_back(theta);

    int nbThreads = pb.NbThreads > 0 ? pb.NbThreads : static_cast<int>(std::thread::hardware_concurrency());
    if (nbThreads < 1) nbThreads = 1;
    if (affichage != 0) nbThreads = 1;
    nbThreads = std::min<int>(nbThreads, static_cast<int>(directions.size()));
    res.threads = nbThreads;

    if (nbThreads == 1) {
        Travailleur w(cfg);
        for (int theta : directions) {
            if (affichage == 1 || affichage == 2) {
                tc.ImageTampon = im.ImageTravail;
            }
            if (affichage != 0) cfg.tampon = tc.ImageTampon.data();
            progression.Avance(theta);
            w.Direction(theta);
            w.Verse(tc);
            if (affichage != 0) {
                im.ImageAffichee = tc.ImageTampon;
                if (rappels.afficheVue) rappels.afficheVue();
            }
        }
        tc.ClasseMaxTraversee = w.classeMax;
        res.lignesRefusees = w.lignesRefusees;
    } else {
        std::atomic<std::size_t> suivante{0};
        std::atomic<int> faites{0};
        std::vector<std::int32_t> classeMax(static_cast<std::size_t>(nbThreads), 0);
        std::vector<int> refusees(static_cast<std::size_t>(nbThreads), 0);
        auto travail = [&](int id, bool principal) {
            Travailleur w(cfg);
            for (;;) {
                const std::size_t i = suivante.fetch_add(1);
                if (i >= directions.size()) break;
                w.Direction(directions[i]);
                w.Verse(tc);
                const int n = faites.fetch_add(1) + 1;
                if (principal) progression.Avance(std::min(179, n * pb.PasAngulaire));
            }
            classeMax[static_cast<std::size_t>(id)] = w.classeMax;
            refusees[static_cast<std::size_t>(id)] = w.lignesRefusees;
        };
        std::vector<std::thread> fils;
        for (int i = 1; i < nbThreads; ++i) fils.emplace_back(travail, i, false);
        travail(0, true);
        for (auto& f : fils) f.join();
        tc.ClasseMaxTraversee = *std::max_element(classeMax.begin(), classeMax.end());
        for (int r : refusees) res.lignesRefusees += r;
    }

    // The marks into the intercept map.
    for (int k = 0; k <= cfg.dpc; ++k)
        EnBandes(cfg.H, ThreadsDemandes(pb.NbThreads), [&](std::int64_t debut, std::int64_t fin) {
            for (std::int64_t y = debut; y < fin; ++y) {
                const std::uint8_t* src = carte.data() + cfg.cartePlan * k + cfg.PartieY(static_cast<std::int32_t>(y));
                std::uint8_t* dst = &im.CarteIntercepts(0, y, k);
                for (std::int32_t x = 0; x < cfg.W; x += 64)
                    std::copy(src + Config::PartieX(x), src + Config::PartieX(x) + std::min(64, cfg.W - x), dst + x);
            }
        });

    // Normalisation.
    const int diviseur = (p.VersionN && !p.ComptageGris) ? 4 : 2;
    // Grey-level counting fills the cellules of slot 0 even when no phase row is counted.
    const int dernierCellules = p.ComptageGris ? std::max(0, static_cast<int>(ph.DernierePhaseComptee))
                                               : ph.DernierePhaseComptee;
    tc.Normalise(pb.PasAngulaire, dernierCellules, ph.DernierePhase, (cfx + 1) * (cfy + 1), diviseur);

    if (affichage != 0) {
        if (affichage != 3) im.ImageAffichee = im.ImageTravail;
        if (rappels.afficheVue) rappels.afficheVue();
        tc.ImageTampon.redim(1, 1);
        if (rappels.boutonsPhases) rappels.boutonsPhases(false);
    }
    progression.Fin();

    tc.Reglages = ReglagesDuComptage(t, pb.PasAngulaire, pb.PasCSD, tc.Reglages.LongueurPixel);
    return res;
}
