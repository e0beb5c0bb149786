#include "gradients/ChampGradient.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>

#include "gradients/Parallele.h"
#include "shell/Arrondi.h"
#include "shell/Travail.h"

namespace {

const double Pi = 4.0 * std::atan(1.0);

// Weights of one mask position for the x and y differences.
struct Position {
    int dx, dy;
    int wx, wy;
};

}  // namespace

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
    // Positions in summing order, rows of the mask outer; zero weights add
    // nothing and are left out.
    std::vector<Position> positions;
    for (int dy = -e; dy <= e; ++dy)
        for (int dx = -e; dx <= e; ++dx)
            positions.push_back({dx, dy, static_cast<int>(m.x(dx, dy)), static_cast<int>(m.y(dx, dy))});

    const std::int32_t x0 = e, x1 = W - 1 - e;  // interior columns
    const std::size_t nx = static_cast<std::size_t>(x1 - x0 + 1);
    // The terms of every position, rows of the mask outer, as signed tables
    // (S * |w| / D, negated for a negative weight: adding it is subtracting
    // the quotient). A zero weight reads a table of zeros: adding +0 leaves a
    // sum unchanged, and these sums are never -0.
    std::vector<double> signes(static_cast<std::size_t>(2 * wmax + 1) * 256);
    for (int w = -wmax; w <= wmax; ++w)
        for (int v = 0; v < 256; ++v) {
            const double q = quotients[static_cast<std::size_t>(std::abs(w)) * 256 + v];
            signes[static_cast<std::size_t>(w + wmax) * 256 + v] = w < 0 ? -q : q;
        }
    struct Terme {
        std::int32_t decalage;  // offset of the source byte from the pixel's
        const double* tx;       // signed x term by S
        const double* ty;       // signed y term by S
    };
    std::vector<Terme> termes;
    for (const Position& p : positions) {
        if (p.wx == 0 && p.wy == 0) continue;
        termes.push_back({p.dy * W + p.dx, signes.data() + static_cast<std::size_t>(p.wx + wmax) * 256,
                          signes.data() + static_cast<std::size_t>(p.wy + wmax) * 256});
    }
    // A window of one value v everywhere gives the same sums, and so the same
    // direction and strength, wherever it lies: computed once for each v.
    struct Uniforme {
        bool garde = false;
        std::uint8_t d = DirectionIndefinie, s = 0;
    };
    std::array<Uniforme, 256> uniformes{};
    auto sortie = [seuil](double gx, double gy, std::uint8_t& d, std::uint8_t& f) {
        if (gx == 0 && gy == 0) return;
        const DirectionForce r = DirectionDepuisDerivees(gx, gy);
        if (r.s >= seuil && r.d <= 180) {
            d = static_cast<std::uint8_t>(Arrondi(r.d));
            f = static_cast<std::uint8_t>(Arrondi(std::min(r.s, 255.0)));
        }
    };
    for (int v = 0; v < 256; ++v) {
        double sx = 0, sy = 0;
        for (const Terme& t : termes) {
            sx += t.tx[v];
            sy += t.ty[v];
        }
        Uniforme& u = uniformes[static_cast<std::size_t>(v)];
        sortie(sx, sy, u.d, u.s);
        u.garde = u.d != DirectionIndefinie || u.s != 0;
    }
    // Sums of eight pixels at once, each lane rounded as a single double
    // would be and each pixel adding its terms in the mask's order.
    typedef double Double8 __attribute__((vector_size(64)));
    const int w2 = 2 * e;
    auto ligne = [&](std::int32_t y) {
        thread_local std::vector<std::uint8_t> bas, haut, ubas, uhaut;
        thread_local std::vector<std::int32_t> restants;
        const std::size_t Wz = static_cast<std::size_t>(W);
        // Smallest and largest value of each pixel's window: column extremes
        // over the window's rows, then over its columns.
        bas.assign(S + static_cast<std::size_t>(y - e) * Wz, S + static_cast<std::size_t>(y - e + 1) * Wz);
        haut = bas;
        std::uint8_t* B = bas.data();
        std::uint8_t* Hh = haut.data();
        for (std::int32_t r = y - e + 1; r <= y + e; ++r) {
            const std::uint8_t* s = S + static_cast<std::size_t>(r) * Wz;
            for (std::size_t x = 0; x < Wz; ++x) {
                B[x] = std::min(B[x], s[x]);
                Hh[x] = std::max(Hh[x], s[x]);
            }
        }
        ubas.assign(bas.begin(), bas.begin() + static_cast<std::ptrdiff_t>(nx));
        uhaut.assign(haut.begin(), haut.begin() + static_cast<std::ptrdiff_t>(nx));
        std::uint8_t* UB = ubas.data();
        std::uint8_t* UH = uhaut.data();
        for (int k = 1; k <= w2; ++k)
            for (std::size_t i = 0; i < nx; ++i) {
                UB[i] = std::min(UB[i], B[i + static_cast<std::size_t>(k)]);
                UH[i] = std::max(UH[i], Hh[i + static_cast<std::size_t>(k)]);
            }
        const std::uint8_t* centre = S + static_cast<std::size_t>(y) * W + x0;
        std::uint8_t* dir = direction + static_cast<std::size_t>(y) * W + x0;
        std::uint8_t* fo = force + static_cast<std::size_t>(y) * W + x0;
        restants.clear();
        for (std::size_t i = 0; i < nx; ++i) {
            if (UB[i] == UH[i]) {
                const Uniforme& u = uniformes[UB[i]];
                if (u.garde) {
                    dir[i] = u.d;
                    fo[i] = u.s;
                }
            } else {
                restants.push_back(static_cast<std::int32_t>(i));
            }
        }
        const std::size_t nr = restants.size();
        const std::int32_t* R = restants.data();
        std::size_t j = 0;
        for (; j + 8 <= nr; j += 8) {
            const std::uint8_t* c[8];
            for (int k = 0; k < 8; ++k) c[k] = centre + R[j + static_cast<std::size_t>(k)];
            Double8 a{}, b{};
            for (const Terme& t : termes) {
                const std::int32_t d = t.decalage;
                const unsigned v0 = c[0][d], v1 = c[1][d], v2 = c[2][d], v3 = c[3][d];
                const unsigned v4 = c[4][d], v5 = c[5][d], v6 = c[6][d], v7 = c[7][d];
                a += Double8{t.tx[v0], t.tx[v1], t.tx[v2], t.tx[v3], t.tx[v4], t.tx[v5], t.tx[v6], t.tx[v7]};
                b += Double8{t.ty[v0], t.ty[v1], t.ty[v2], t.ty[v3], t.ty[v4], t.ty[v5], t.ty[v6], t.ty[v7]};
            }
            for (int k = 0; k < 8; ++k) {
                const std::size_t i = static_cast<std::size_t>(R[j + static_cast<std::size_t>(k)]);
                sortie(a[k], b[k], dir[i], fo[i]);
            }
        }
        for (; j < nr; ++j) {
            const std::size_t i = static_cast<std::size_t>(R[j]);
            double sx = 0, sy = 0;
            for (const Terme& t : termes) {
                const unsigned v = centre[static_cast<std::ptrdiff_t>(i) + t.decalage];
                sx += t.tx[v];
                sy += t.ty[v];
            }
            sortie(sx, sy, dir[i], fo[i]);
        }
    };
    gradients::ParLignes(e, H - e, threads, W * static_cast<std::int64_t>(m.n) * m.n, ligne,
                         [&progression](std::int32_t y) { progression.Avance(y); });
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
        PixelBGR* tp = tampon.ligne(y);
        std::uint8_t* s = S.ligne(y);
        if (modeGris) {
            const std::int32_t* c = im.PhasePixel.ligne(y);
            for (std::int32_t x = 0; x < W; ++x) {
                tp[x] = blanc;
                s[x] = c[x] <= 255 && c[x] >= 0 ? static_cast<std::uint8_t>(255 - c[x]) : 0;
            }
        } else {
            const PixelBGR* p = im.ImageTravail.ligne(y);
            for (std::int32_t x = 0; x < W; ++x) {
                tp[x] = blanc;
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

    // The direction image and the histogram of the kept directions.
    const auto& lut = t.palettes.PaletteLUT;
    const std::uint8_t* dir = champ.plan(1);
    for (std::int32_t y = 0; y < H; ++y) {
        PixelBGR* tp = tampon.ligne(y);
        const std::uint8_t* d = dir + static_cast<std::size_t>(y) * W;
        for (std::int32_t x = 0; x < W; ++x) {
            if (d[x] > 180) continue;
            const auto& c = lut[d[x]];
            tp[x] = PixelBGR{static_cast<std::uint8_t>(c[2]), static_cast<std::uint8_t>(c[1]),
                             static_cast<std::uint8_t>(c[0])};
            ++g.HistoAngles[d[x]];
        }
    }

    g.Gradient = std::move(champ);
    g.GradientCalcule = -1;
    im.ImageAffichee = tampon;
    t.comptes.ImageTampon = std::move(tampon);
    g.HistoAngles[256] = *std::max_element(g.HistoAngles.begin(), g.HistoAngles.begin() + 256);
    progression.Fin();
    return true;
}
