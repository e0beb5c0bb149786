#include "counting/Balayage.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "shell/Arrondi.h"
#include "shell/Travail.h"

namespace {

// Nearest whole number, halves to even, in the default rounding mode: the same
// result as Arrondi for |v| < 2^51, without a library call in the inner loop.
inline std::int32_t ArrondiRapide(double v) {
    constexpr double magique = 6755399441055744.0;  // 1.5 * 2^52
    return static_cast<std::int32_t>((v + magique) - magique);
}

constexpr int Marge = 16;  // room on either side of a profile, never read in practice

enum class ModeDetecteur { Standard, VersionN };

// What every worker reads and nobody writes during the sweep.
struct Config {
    // picture and classes
    std::int32_t W = 0, H = 0;
    const std::uint8_t* classes = nullptr;  // rows of `pas` bytes, class 0..7 or 8
    std::int64_t pasLigne = 0;              // row stride, chosen to spread rows over the cache sets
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
    int offCentre[2]{};               // centre - p by parity of p
    bool cptBrut = false;
    // cellules
    bool parCellule = false;
    const GrilleCellules* grille = nullptr;
    // output
    double* comptes = nullptr;  // ComptesIntercepts, column theta at comptes + 8661 * theta
    std::uint8_t* carte = nullptr;
    std::int64_t carteLigne = 0, cartePlan = 0;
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
        changements_.reserve(n);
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
    std::int32_t salMin_ = 0, salMax_ = -1;  // written positions of the last line
    std::vector<std::int32_t> changements_;
    std::vector<double> lisse_;
    std::vector<std::int32_t> diff_;
    std::vector<std::int8_t> signe_;
    std::vector<std::uint8_t> inutilisable_;
    Accumulateurs acc_;
    std::vector<LigneTrace::Echantillon> echantillons_;
    int theta_ = 0;
    LigneGeo geo_;

    void Nettoie() {
        if (salMax_ >= salMin_)
            std::fill(prof_ + salMin_, prof_ + salMax_ + 1, static_cast<std::uint8_t>(8));
        salMin_ = 0;
        salMax_ = -1;
    }
    void LigneCadre(double xs, double ys);
    void LigneDisque(double Fx, double Fy, std::int64_t d2);
    void Appelle(std::int32_t pd, std::int32_t pf, std::int32_t derniere);
    void DetecteStandard(std::int32_t pd, std::int32_t pf);
    void DetecteN(std::int32_t pd, std::int32_t pf);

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
        std::atomic_ref<std::uint8_t>(cfg_.carte[x + cfg_.carteLigne * y + cfg_.cartePlan * k])
            .store(1, std::memory_order_relaxed);
    }
    void Peint(std::int32_t x, std::int32_t y, PixelBGR couleur) {
        if (cfg_.affichage >= 2) cfg_.tampon[x + cfg_.tamponLigne * y] = couleur;
    }
    void AjouteCellule(std::int32_t x, std::int32_t y, int k) {
        if (cfg_.parCellule)
            cfg_.comptes[static_cast<std::int64_t>(NbRangsComptage) * theta_ + RangCellule(k, cfg_.grille->Cellule(x, y))] +=
                cfg_.I;
    }
    void AjouteCorde(int k, double longueur) {
        const int classe = ClasseTraversee(longueur, cfg_.pasCSD);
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
    theta_ = theta;
    acc_ = Accumulateurs{};
    const VecteurDirection v = Vecteur(theta);
    const double c = v.c, s = v.s;
    geo_.c = c;
    geo_.s = s;
    const int I = cfg_.I;
    if (!cfg_.disque) {
        geo_.disque = false;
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
            LigneCadre(xs, ys);
        }
        // Family B (none when s = 0).
        if (s != 0) {
            for (std::int64_t j = 1;; ++j) {
                const double dj = static_cast<double>(j * I);
                const double ys = theta <= 89 ? (cfg_.HA - 3) - dj / s : 1 + dj / s;
                const std::int32_t r = Arrondi(ys);
                if (r < 0 || r > cfg_.HA - 1) break;
                LigneCadre(1, ys);
            }
        }
    } else {
        geo_.disque = true;
        for (std::int64_t d = 0; d * d < cfg_.R2; d += I) {
            const double dd = static_cast<double>(d);
            LigneDisque(cfg_.xc + dd * c, cfg_.yc + dd * s, d * d);
            if (d > 0) LigneDisque(cfg_.xc - dd * c, cfg_.yc - dd * s, d * d);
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

void Travailleur::LigneCadre(double xs, double ys) {
    Nettoie();
    geo_.xs = xs;
    geo_.ys = ys;
    const double c = geo_.c, s = geo_.s;
    const Config& g = cfg_;
    std::int32_t pd = g.Q, pf = 0;
    std::int32_t p = 0;
    // Locals: the byte stores below may alias anything, so nothing is re-read.
    std::uint8_t* const prof = prof_;
    const std::uint8_t* const cl = g.classes;
    const std::int64_t pas = g.pasLigne;
    const std::int32_t x0 = g.x0, y0 = g.y0, x1 = g.x1, y1 = g.y1, Q = g.Q;
    const std::int32_t sx0 = g.sx0, sx1 = g.sx1, sy0 = g.sy0, sy1 = g.sy1;
    if (g.affichage == 1) {
        for (; p <= Q; ++p) {
            const double dp = p;
            const std::int32_t x = x0 + ArrondiRapide(xs + dp * s);
            const std::int32_t y = y0 + ArrondiRapide(ys - dp * c);
            if (x < x0 || x > x1 || y < y0 || y > y1) break;
            const std::uint8_t k = cl[y * pas + x];
            prof[p] = k;
            g.tampon[x + g.tamponLigne * y] = k < 8 ? g.couleurs[k] : PixelBGR{180, 180, 180};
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
            prof[p] = cl[y * pas + x];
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

void Travailleur::LigneDisque(double Fx, double Fy, std::int64_t d2) {
    Nettoie();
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
        const std::uint8_t cl = g.classes[static_cast<std::int64_t>(y) * g.pasLigne + x];
        prof_[pos] = cl;
        if (trame) g.tampon[x + g.tamponLigne * y] = cl < 8 ? g.couleurs[cl] : PixelBGR{180, 180, 180};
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
    else DetecteN(pd, pf);
}

// Standard detector. The score of a position depends only on the classes of
// its window, so it can change only near a change of class along the line:
// positions whose window and predecessor's window hold one class are skipped,
// which changes no result.
void Travailleur::DetecteStandard(std::int32_t pd, std::int32_t pf) {
    const Config& g = cfg_;
    const int h = g.h, n2 = 2 * h;
    // Changes of class at t (prof[t] != prof[t - 1]) for t in pd - h + 1 .. pf + h.
    changements_.clear();
    for (std::int32_t t = pd - h + 1; t <= pf + h; ++t)
        if (prof_[t] != prof_[t - 1]) changements_.push_back(t);
    const std::int32_t n = pf - pd + 2;
    const double SF = g.SF;
    const double* lut0 = g.scoreLUT[0].data();
    const double* lut1 = g.scoreLUT[1].data();
    const std::int32_t c0 = Arrondi(pd - (h + 1) / 2.0);
    const int m = g.masque;

    for (int k = 0; k <= g.dpc; ++k) {
        std::int32_t total = 0;
        bool ouverte = false;
        std::int32_t debutCorde = 0;
        auto bits = [&](std::int32_t p, unsigned& b, unsigned& bm) {
            b = 0;
            bm = 0;
            for (int i = 0; i < n2; ++i) {
                const std::uint8_t cl = prof_[p - h + 1 + i];
                b |= static_cast<unsigned>(cl == k) << i;
                bm |= static_cast<unsigned>(cl == m) << i;
            }
        };
        auto score = [&](unsigned b, int v) { return v ? lut1[b] : lut0[b]; };

        std::size_t ic = 0;
        std::int32_t p = pd;
        while (p <= pf) {
            // Next position whose window [p - h, p + h] holds a change.
            while (ic < changements_.size() && changements_[ic] + h - 1 < p) ++ic;
            if (ic == changements_.size()) break;
            std::int32_t debut = std::max(p, changements_[ic] - h);
            if (debut > pf) break;
            // Run of positions to evaluate: extend while changes keep it alive.
            std::int32_t fin = std::min(pf, changements_[ic] + h - 1);
            std::size_t jc = ic + 1;
            while (jc < changements_.size() && changements_[jc] - h <= fin + 1) {
                fin = std::min(pf, std::max(fin, changements_[jc] + h - 1));
                ++jc;
            }
            // State of the previous position.
            unsigned b, bm;
            double prec;
            bool precMasque;
            if (debut == pd) {
                bits(pd, b, bm);
                const int v = prof_[c0] == k;
                prec = score(b, v);
                precMasque = m >= 0 && (bm != 0 || prof_[c0] == m);
            } else {
                bits(debut - 1, b, bm);
                const std::int32_t cp = debut - 1 + g.offCentre[(debut - 1) & 1];
                prec = score(b, prof_[cp] == k);
                precMasque = m >= 0 && bm != 0;
                // Window of debut.
                const std::uint8_t neuf = prof_[debut + h];
                b = (b >> 1) | (static_cast<unsigned>(neuf == k) << (n2 - 1));
                bm = (bm >> 1) | (static_cast<unsigned>(neuf == m) << (n2 - 1));
            }
            for (std::int32_t q = debut; q <= fin; ++q) {
                if (q > debut) {
                    const std::uint8_t neuf = prof_[q + h];
                    b = (b >> 1) | (static_cast<unsigned>(neuf == k) << (n2 - 1));
                    bm = (bm >> 1) | (static_cast<unsigned>(neuf == m) << (n2 - 1));
                }
                const std::int32_t centre = q + g.offCentre[q & 1];
                const double sc = score(b, prof_[centre] == k);
                const bool masque = m >= 0 && bm != 0;
                const bool montant = prec < SF && SF <= sc;
                const bool descendant = sc < SF && SF <= prec;
                if ((montant || descendant) && !masque && !precMasque) {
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
                }
                prec = sc;
                precMasque = masque;
            }
            p = fin + 1;
        }
        FinLigne(k, total, n);
    }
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
                    const double lg = (dx == 0 && dy == 0) ? 0.0 : static_cast<double>(Arrondi(std::sqrt(dx * dx + dy * dy)));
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
                std::vector<std::uint8_t>& carte, Config& cfg) {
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
    // Row stride: a whole number of cache lines, odd, so that the rows a steep
    // line visits do not all fall in the same cache sets.
    cfg.pasLigne = (cfg.W + 63) / 64;
    if (cfg.pasLigne % 2 == 0) ++cfg.pasLigne;
    cfg.pasLigne *= 64;
    classes.assign(static_cast<std::size_t>(cfg.pasLigne) * cfg.H + 64, 8);
    for (std::int32_t y = 0; y < cfg.H; ++y) {
        const std::int32_t* src = im.PhasePixel.ligne(y);
        std::uint8_t* dst = classes.data() + static_cast<std::size_t>(y) * cfg.pasLigne;
        for (std::int32_t x = 0; x < cfg.W; ++x) dst[x] = (src[x] >= 0 && src[x] <= 7) ? static_cast<std::uint8_t>(src[x]) : 8;
    }
    cfg.classes = classes.data();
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
    cfg.mode = p.VersionN ? ModeDetecteur::VersionN : ModeDetecteur::Standard;
    cfg.dpc = ph.DernierePhaseComptee;
    cfg.masque = ph.PhaseMasque >= 1 ? ph.PhaseMasque - 1 : -1;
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
        cfg.offCentre[0] = Arrondi(0 + h / 2.0);
        cfg.offCentre[1] = Arrondi(1 + h / 2.0) - 1;
    }
    cfg.cptBrut = p.CptBrut;
    cfg.parCellule = e.grille.NbFenetres > 1;
    cfg.grille = &e.grille;
    cfg.comptes = tc.ComptesIntercepts.data();
    // The sweep marks a private map whose row stride is an odd number of cache
    // lines (the picture's stride, a power of two on common sizes, would make
    // the rows a line crosses compete for the same cache sets); it is copied
    // into the intercept map at the end.
    cfg.carteLigne = cfg.pasLigne;
    cfg.cartePlan = cfg.pasLigne * cfg.H;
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
    Config cfg;
    FaitConfig(t, pb, classes, carte, cfg);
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
    const CadreAnalyse& cadre = e.cadre;
    im.CarteIntercepts.redim(im.LargeurAlignee, im.Hauteur, 9);
    progression.Debut(179, anglais ? "Counting Intercepts" : "Comptage des intercepts");

    e.PasAngulaire = pb.PasAngulaire;
    e.Interligne = e.filtre.Interligne;
    e.PasCSD = pb.PasCSD;
    tc.EffaceAvantComptage();
    if (affichage == 2 || affichage == 3) tc.ImageTampon = im.ImageTravail;

    // Configuration shared by the workers.
    std::vector<std::uint8_t> classes, carte;
    Config cfg;
    FaitConfig(t, pb, classes, carte, cfg);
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
        for (std::int32_t y = 0; y < cfg.H; ++y) {
            const std::uint8_t* src = carte.data() + cfg.cartePlan * k + cfg.carteLigne * y;
            std::uint8_t* dst = &im.CarteIntercepts(0, y, k);
            std::copy(src, src + cfg.W, dst);
        }
    carte = std::vector<std::uint8_t>();

    // Normalisation.
    const int diviseur = (p.VersionN && !p.ComptageGris) ? 4 : 2;
    tc.Normalise(pb.PasAngulaire, ph.DernierePhaseComptee, ph.DernierePhase, (cfx + 1) * (cfy + 1), diviseur);

    if (affichage != 0) {
        if (affichage != 3) im.ImageAffichee = im.ImageTravail;
        if (rappels.afficheVue) rappels.afficheVue();
        tc.ImageTampon.redim(1, 1);
        if (rappels.boutonsPhases) rappels.boutonsPhases(false);
    }
    progression.Fin();

    ReglagesComptes& r = tc.Reglages;
    r.Valides = true;
    r.CFX = cfx;
    r.CFY = cfy;
    r.NbFenetres = e.grille.NbFenetres;
    r.Interligne = e.filtre.Interligne;
    r.PasAngulaire = pb.PasAngulaire;
    r.PasCSD = pb.PasCSD;
    r.DemiFiltre = e.filtre.DemiFiltre;
    r.PoidsFiltre = e.filtre.PoidsFiltre;
    r.SeuilFiltre = e.filtre.SeuilFiltre;
    r.SeuilComptage = e.filtre.SeuilComptage;
    r.Curseur = p.Curseur;
    r.DiviseurComptes = diviseur;
    r.VersionN = p.VersionN;
    r.ComptageGris = p.ComptageGris;
    r.Disque = disque;
    r.DernierePhaseComptee = ph.DernierePhaseComptee;
    r.DernierePhase = ph.DernierePhase;
    r.PhaseMasque = ph.PhaseMasque;
    r.LargeurImage = im.Largeur;
    r.HauteurImage = im.Hauteur;
    r.MargeGauche = cadre.MargeGauche;
    r.MargeHaut = cadre.MargeHaut;
    r.LargeurAnalyse = cadre.LargeurAnalyse;
    r.HauteurAnalyse = cadre.HauteurAnalyse;
    return res;
}
