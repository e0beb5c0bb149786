#include "gradients/ChampGradient.h"

#include <algorithm>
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
    // Lists of the positions with a non-zero x weight and with a non-zero y
    // weight, in summing order: each pixel adds its terms in that order.
    struct Terme {
        std::int32_t decalage;  // offset of the source byte from the pixel's
        const double* table;    // S * |w| / D by S
        bool negatif;
    };
    std::vector<Terme> termesX, termesY;
    for (const Position& p : positions) {
        const std::int32_t d = p.dy * W + p.dx;
        if (p.wx != 0) termesX.push_back({d, quotients.data() + static_cast<std::size_t>(std::abs(p.wx)) * 256, p.wx < 0});
        if (p.wy != 0) termesY.push_back({d, quotients.data() + static_cast<std::size_t>(std::abs(p.wy)) * 256, p.wy < 0});
    }
    // Sums of four pixels side by side, two lanes to a vector, each lane
    // rounded as a single double would be.
    typedef double Double2 __attribute__((vector_size(16)));
    auto somme4 = [](const std::vector<Terme>& termes, const std::uint8_t* c, Double2& a, Double2& b) {
        a = Double2{};
        b = Double2{};
        for (const Terme& t : termes) {
            const std::uint8_t* q = c + t.decalage;
            const Double2 u{t.table[q[0]], t.table[q[1]]}, v{t.table[q[2]], t.table[q[3]]};
            if (t.negatif) {
                a -= u;
                b -= v;
            } else {
                a += u;
                b += v;
            }
        }
    };
    auto ligne = [&](std::int32_t y) {
        thread_local std::vector<double> gx, gy;
        gx.assign(nx, 0.0);
        gy.assign(nx, 0.0);
        double* GX = gx.data();
        double* GY = gy.data();
        const std::uint8_t* centre = S + static_cast<std::size_t>(y) * W + x0;
        std::size_t i = 0;
        for (; i + 4 <= nx; i += 4) {
            Double2 a, b;
            somme4(termesX, centre + i, a, b);
            GX[i] = a[0]; GX[i + 1] = a[1]; GX[i + 2] = b[0]; GX[i + 3] = b[1];
            somme4(termesY, centre + i, a, b);
            GY[i] = a[0]; GY[i + 1] = a[1]; GY[i + 2] = b[0]; GY[i + 3] = b[1];
        }
        for (; i < nx; ++i) {
            double sx = 0, sy = 0;
            for (const Terme& t : termesX) {
                const double v = t.table[centre[i + t.decalage]];
                if (t.negatif) sx -= v;
                else sx += v;
            }
            for (const Terme& t : termesY) {
                const double v = t.table[centre[i + t.decalage]];
                if (t.negatif) sy -= v;
                else sy += v;
            }
            GX[i] = sx;
            GY[i] = sy;
        }
        std::uint8_t* dir = direction + static_cast<std::size_t>(y) * W + x0;
        std::uint8_t* fo = force + static_cast<std::size_t>(y) * W + x0;
        for (std::size_t i = 0; i < nx; ++i) {
            if (GX[i] == 0 && GY[i] == 0) continue;
            const DirectionForce r = DirectionDepuisDerivees(GX[i], GY[i]);
            if (r.s >= seuil && r.d <= 180) {
                dir[i] = static_cast<std::uint8_t>(Arrondi(r.d));
                fo[i] = static_cast<std::uint8_t>(Arrondi(std::min(r.s, 255.0)));
            }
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
