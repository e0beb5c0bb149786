/*
 * Builds and draws the rose of gradient directions. Direction histograms (HistoAngles for the
 * whole image, one per analysis window) become box sums over the step directions, optionally
 * smoothed by |cos| weights, and are drawn as polylines around (300, 300). The whole-image sums
 * are then reduced to a second-moment tensor whose axes and ellipse are drawn. RoseGradients reads
 * HistoAngles as AfficheGradient left it: its scale starts from entry 256, and it folds bin 180
 * into bin 0.
 */
#include "gradients/RoseGradient.h"

#include <algorithm>
#include <cmath>

#include "results/SurfaceDessin.h"
#include "shell/Arrondi.h"
#include "shell/Travail.h"

namespace {

const double Pi = 4.0 * std::atan(1.0);

std::int32_t Rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }

// θ = 90, r = 100 gives (400, 300), right of the centre.
void Point(double theta, double r, double& x, double& y) {
    const double a = theta * Pi / 180;
    x = 300 + r * std::sin(a);
    y = 300 - r * std::cos(a);
}

std::int32_t CouleurLUT(const Palettes& p, int niveau) {
    const auto& c = p.PaletteLUT[static_cast<std::size_t>(niveau)];
    return Rgb(c[0], c[1], c[2]);
}

}  // namespace

void PointRose(double theta, double r, double& x, double& y) { Point(theta, r, x, y); }

std::optional<double> LitPasRose(const std::string& texte, char separateurDecimal) {
    double p;
    // Text that is no number gives 360, which skips the range check and yields the single
    // direction 0.
    if (!LitNombre(texte, separateurDecimal, p)) return 360.0;
    if (p < 1 || p > 90) return std::nullopt;
    return p;
}

std::vector<double> DirectionsPas(double pas) {
    std::vector<double> b;
    // A zero or negative step would never move d past 179.
    if (!(pas > 0)) return b;
    for (double d = 0; d <= 179; d += pas) b.push_back(d);
    return b;
}

void SommesParPas(const HistoDirections& histo, const std::vector<double>& directions, int P, SommesDirections& R) {
    int lo, hi;
    // P = 5 takes offsets -2..2; P = 4 takes -1..2, one more on the positive side.
    if (P % 2 != 0) {
        hi = (P - 1) / 2;
        lo = -hi;
    } else {
        hi = P / 2;
        lo = 1 - hi;
    }
    for (double b : directions) {
        const int ib = Arrondi(b);
        if (ib < 0 || ib > 255) continue;
        double somme = R[static_cast<std::size_t>(ib)];
        for (int i = lo; i <= hi; ++i) {
            double h = b + i;
            // Offsets wrap because a direction and its opposite are one axis: b = 0, i = -2 reads
            // bin 178.
            if (h < 0) h += 180;
            if (h >= 180) h -= 180;
            const int ih = Arrondi(h);
            // Folded h stays below 180, so bins above 180, where directionless pixels are counted,
            // never enter a sum.
            if (ih >= 0 && ih <= 256) somme += histo[static_cast<std::size_t>(ih)];
        }
        R[static_cast<std::size_t>(ib)] = somme;
    }
}

Tenseur TenseurDirections(const SommesDirections& V, const std::vector<double>& directions, double p) {
    double Sxx = 0, Sxy = 0, Syy = 0;
    for (double b : directions) {
        const int ib = Arrondi(b);
        if (ib < 0 || ib > 255) continue;
        const double v = V[static_cast<std::size_t>(ib)];
        const double a = b * Pi / 180;
        const double c = std::cos(a), s = std::sin(a);
        Sxx += v * v * (c * c);
        Sxy += v * v * s * c;
        Syy += v * v * (s * s);
    }
    // Dividing by 180 / p, about the number of step directions in a half turn, gives a mean per
    // direction; the typed p is used here, not its rounding.
    const double div = 180 / p;
    Sxx /= div;
    Sxy /= div;
    Syy /= div;
    Tenseur t;
    if (Sxx == Syy && Sxy == 0) return t;
    double den = Sxx - Syy;
    // Equal diagonals with a non-zero Sxy give an angle of ±45°; the tiny denominator avoids
    // dividing by zero.
    if (Sxx == Syy) den = 0.00000001;
    double a = 0.5 * std::atan(2 * Sxy / den);
    const double c = std::cos(a), s = std::sin(a), s2 = std::sin(2 * a);
    // L1 and L2 are the tensor's values along a and across it; the swap turns a towards the larger
    // one, so a ends in -45..135.
    double L1 = (c * c) * Sxx + (s * s) * Syy + s2 * Sxy;
    double L2 = (s * s) * Sxx + (c * c) * Syy - s2 * Sxy;
    if (L1 < L2) {
        std::swap(L1, L2);
        a = a + Pi / 2;
    }
    // The floor keeps Q = L1 / L2 finite and the ellipse's √L2 non-zero: a lone direction 0 with
    // sum 2 at p = 5 gives Sxx = 4/36, L2 floored, Q ≈ 11111.
    if (L2 < 0.00001) L2 = 0.00001;
    t.isotrope = false;
    t.a = a * 180 / Pi;
    t.L1 = L1;
    t.L2 = L2;
    t.Q = L1 / L2;
    return t;
}

std::vector<FenetreRose> FenetresRose(std::int32_t W, std::int32_t H, int positionCFX, int positionCFY) {
    std::vector<FenetreRose> f;
    // Cells are W / nx by H / ny. Each window spans 2 x 2 cells and starts on every cell corner
    // where it fits, the +1 absorbing rounding drift. nx = 4 on W = 400 gives x0 = 0, 100, 200; nx
    // = 1 (list position -1) gives no window once W exceeds 1.
    const int nx = positionCFX + 2, ny = positionCFY + 2;
    if (W <= 0 || H <= 0 || nx < 1 || ny < 1) return f;
    const double cw = static_cast<double>(W) / nx, ch = static_cast<double>(H) / ny;
    for (double y0 = 0; y0 <= H - 2 * ch + 1; y0 += ch)
        for (double x0 = 0; x0 <= W - 2 * cw + 1; x0 += cw) f.push_back({x0, y0, cw, ch});
    return f;
}

void HistogrammeFenetre(const Travail& t, const FenetreRose& f, double seuil, HistoDirections& h,
                        const Progression& progression) {
    h.fill(0);
    const std::int32_t W = t.image.Largeur, H = t.image.Hauteur;
    const Tableau3D<std::uint8_t>& g = t.gradient.Gradient;
    // Columns read by the window, rounded once; positions that round past the
    // picture's last column or row are left out.
    std::vector<std::int32_t> colonnes;
    // Positions run from x0 to x0 + 2cw - 1 one pixel apart, so windows of adjacent cells share a
    // whole cell.
    for (double x = f.x0; x <= f.x0 + 2 * f.cw - 1; x += 1) {
        const std::int32_t c = Arrondi(x);
        if (c >= 0 && c < W) colonnes.push_back(c);
    }
    for (double y = f.y0; y <= f.y0 + 2 * f.ch - 1; y += 1) {
        progression.Avance(static_cast<int>(static_cast<float>(y)));
        const std::int32_t l = Arrondi(y);
        if (l < 0 || l >= H) continue;
        for (std::int32_t c : colonnes)
            if (g(c, l, 2) >= seuil) ++h[g(c, l, 1)];
    }
    // Direction 180 is the same axis as 0.
    h[0] += h[180];
    h[180] = 0;
}

ResultatRoseGradient RoseGradients(Travail& t, const EntreesRoseGradient& e, SurfaceDessin& s,
                                   const Progression& progression) {
    ResultatRoseGradient r;
    const std::optional<double> pas = LitPasRose(e.texteStep, e.SeparateurDecimal);
    // A refused step returns before anything is drawn or HistoAngles is folded.
    if (!pas) return r;
    const double p = *pas;
    r.dessinee = true;
    r.p = p;
    r.texteK = CorrigeDecimale(e.texteK, e.SeparateurDecimal, e.SeparateurEtranger);
    double k = 0;
    // Unreadable smoothing text counts as 0, which turns smoothing off.
    if (!LitNombre(r.texteK, e.SeparateurDecimal, k)) k = 0;
    r.k = k;
    // Directions and box width use the rounded step, while the tensor's divisor uses the typed
    // one: p = 7.4 boxes 7 directions around 0, 7, ..., 175.
    const int sp = Arrondi(p);
    const int P = sp;
    const std::vector<double> directions = DirectionsPas(sp);

    s.Efface();
    s.Echelle(0, 0, 600, 600);

    // Window histograms.
    const std::int32_t W = t.image.Largeur, H = t.image.Hauteur;
    // Without a usable field there are no windows, but the whole-image rose is still drawn from
    // HistoAngles.
    const bool champ = t.gradient.Utilisable(W, H);
    std::vector<FenetreRose> fenetres = champ ? FenetresRose(W, H, e.positionCFX, e.positionCFY)
                                              : std::vector<FenetreRose>{};
    r.nbFenetres = static_cast<int>(fenetres.size());
    std::vector<SommesDirections> Rw(fenetres.size(), SommesDirections{});
    {
        HistoDirections h;
        for (std::size_t w = 0; w < fenetres.size(); ++w) {
            HistogrammeFenetre(t, fenetres[w], e.seuil, h, progression);
            SommesParPas(h, directions, P, Rw[w]);
        }
    }
    auto& HA = t.gradient.HistoAngles;
    // Folding twice is harmless because bin 180 is zero after the first time.
    HA[0] += HA[180];
    HA[180] = 0;

    SommesDirections& Rg = r.Rg;
    Rg.fill(0);
    SommesParPas(HA, directions, P, Rg);
    // One scale M serves the whole-image rose and its ellipse: the largest of HistoAngles' top
    // count and every whole-image and window box sum.
    double M = HA[256];
    for (double b : directions) {
        const std::size_t ib = static_cast<std::size_t>(Arrondi(b));
        if (Rg[ib] > M) M = Rg[ib];
        for (const auto& R : Rw)
            if (R[ib] > M) M = R[ib];
    }
    r.M = M;

    // Smoothed roses.
    std::vector<std::array<double, 361>> Sw(fenetres.size(), std::array<double, 361>{});
    std::array<double, 361> Sg{};
    double Ms = 0;
    if (k > 0) {
        // The weights exp(k |cos| - 1) share the factor exp(k - 1), which the
        // drawing divides out again (every smoothed radius is S / Ms). A large
        // k would overflow it (infinite sums, then no drawable point), so past
        // KLissageDirect the weights are taken without it: exp(k (|cos| - 1)),
        // at most 1, the same radii for any k.
        const bool sansFacteur = k > KLissageDirect;
        for (double b : directions) {
            const std::size_t ib = static_cast<std::size_t>(Arrondi(b));
            for (int j = 0; j <= 360; ++j) {
                // |cos| weighs b and b + 180 alike; at k = 60 a sum counts with exp(59) at its own
                // angle and exp(-1) at 90° off.
                const double c = std::fabs(std::cos((b - j) * Pi / 180));
                const double poids = sansFacteur ? std::exp(k * (c - 1)) : std::exp(k * c - 1);
                for (std::size_t w = 0; w < fenetres.size(); ++w) Sw[w][static_cast<std::size_t>(j)] += poids * Rw[w][ib];
                Sg[static_cast<std::size_t>(j)] += poids * Rg[ib];
            }
        }
        for (int j = 0; j <= 360; ++j) {
            // Ms is shared by all smoothed roses and stays 0 when k <= 0, which leaves them
            // undrawn.
            Ms = std::max(Ms, Sg[static_cast<std::size_t>(j)]);
            for (const auto& S : Sw) Ms = std::max(Ms, S[static_cast<std::size_t>(j)]);
        }
    }
    r.Ms = Ms;

    // Palette ring.
    double x1, y1, x2, y2;
    s.EpaisseurTrait(5);
    for (int i = 0; i < 360; ++i) {
        Point(i, 263, x1, y1);
        Point(i, 269, x2, y2);
        // The ring runs a full turn with each colour twice, since i and i + 180 are one axis.
        s.Ligne(x1, y1, x2, y2, CouleurLUT(t.palettes, i % 180));
    }
    s.EpaisseurTrait(1);
    // With no counted pixel, only the ring is drawn, the lines keep their defaults and no labels
    // are written.
    if (M <= 0) return r;

    // Whole-image rose.
    {
        const double f = 255 / M;
        double px, py;
        Point(0, Rg[0] * f, px, py);
        for (int d = 0; d <= 360; d += sp) {
            // Directions past 180 reuse the opposite's sum: with step 5, d = 185 reads Rg[5] and d
            // = 360 closes the curve on Rg[0].
            const int c = d >= 360 ? d - 360 : d >= 180 ? d - 180 : d;
            Point(d, Rg[static_cast<std::size_t>(c)] * f, x2, y2);
            s.Ligne(px, py, x2, y2, e.palette ? CouleurLUT(t.palettes, c) : 0);
            px = x2;
            py = y2;
        }
    }
    // Smoothed roses: left out while their scale does not exist (Ms = 0).
    auto courbe = [&](const std::array<double, 361>& S, std::int32_t couleur) {
        const double f = 255 / Ms;
        double px, py;
        Point(0, S[0] * f, px, py);
        for (int j = 1; j <= 360; ++j) {
            Point(j, S[static_cast<std::size_t>(j)] * f, x2, y2);
            s.Ligne(px, py, x2, y2, couleur);
            px = x2;
            py = y2;
        }
    };
    if (Ms > 0) {
        for (const auto& S : Sw) courbe(S, Rgb(120, 150, 250));
        courbe(Sg, Rgb(0, 0, 255));
    }
    // Window axes; an isotropic window has none.
    for (const auto& R : Rw) {
        const Tenseur tw = TenseurDirections(R, directions, p);
        r.tenseursFenetres.push_back(tw);
        if (tw.isotrope) continue;
        Point(tw.a, 255, x1, y1);
        Point(tw.a + 180, 255, x2, y2);
        // Orange principal axis and light-blue cross axis, each a full diameter of radius 255.
        s.Ligne(x1, y1, x2, y2, Rgb(255, 200, 0));
        Point(tw.a + 90, 255, x1, y1);
        Point(tw.a + 270, 255, x2, y2);
        s.Ligne(x1, y1, x2, y2, Rgb(100, 200, 255));
    }
    // Whole-image tensor: principal axes, ellipse and labels. An isotropic
    // rose keeps the lines on the axes and shows no direction.
    const Tenseur tg = TenseurDirections(Rg, directions, p);
    r.tenseur = tg;
    r.labels = true;
    if (tg.isotrope) {
        r.lblA.clear();
        r.lblR = FormatNombre(1.0, "0.000", e.SeparateurDecimal);
        r.lblRR = r.lblR;
        return r;
    }
    // The line controls move onto the principal axes, replacing the default vertical and
    // horizontal diameters.
    Point(tg.a, 255, r.Line1.x1, r.Line1.y1);
    Point(tg.a + 180, 255, r.Line1.x2, r.Line1.y2);
    Point(tg.a + 90, 255, r.Line2.x1, r.Line2.y1);
    Point(tg.a + 270, 255, r.Line2.x2, r.Line2.y2);
    r.Line2.couleur = Rgb(0, 128, 0);
    {
        // The radius is √A along a and √B across, so the axis ratio is L1 / L2 = Q: L1 = 4, L2 = 1
        // give A = 16, B = 1, radii 4 and 1.
        const double A = 2 * std::pow(tg.L1, 1.5) / std::sqrt(tg.L2);
        const double B = 2 * std::pow(tg.L2, 1.5) / std::sqrt(tg.L1);
        auto rayon = [A, B](double theta) {
            const double a = theta * Pi / 180;
            const double c = std::cos(a), sn = std::sin(a);
            return 1 / std::sqrt(c * c / A + sn * sn / B);
        };
        const double f = 255 / M;
        for (int j = 0; j < 360; ++j) {
            Point(tg.a + j, f * rayon(j), x1, y1);
            Point(tg.a + j + 1, f * rayon(j + 1), x2, y2);
            s.Ligne(x1, y1, x2, y2, Rgb(255, 0, 0));
        }
    }
    r.lblA = FormatNombre(tg.a, "0.0°", e.SeparateurDecimal);
    r.lblR = FormatNombre(tg.Q, "0.000", e.SeparateurDecimal);
    r.lblRR = tg.Q > 0 ? FormatNombre(std::sqrt(tg.Q), "0.000", e.SeparateurDecimal) : std::string();
    return r;
}
