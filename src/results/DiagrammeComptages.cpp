/*
 * Draws the log-amplitude spectrum of the Fourier series on a drawing surface and, when a recorder
 * is given, copies every line and text into it. DessineSpectreFourier sets the scale, pen and
 * font, then collects log10 amplitudes of the selection and of the phase or window
 * sub-populations. It takes the vertical range from the highest of these and places the frame on
 * the whole surface or on one cell of a two-by-three page. It then draws scales, axes, curves and
 * the order marker. Reading txtKT here can change r.OrdreFourier, and the text to show back is
 * returned in SortieDiagramme.
 */
#include "results/DiagrammeComptages.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "shell/Arrondi.h"

namespace {

constexpr std::int32_t Noir = 0;
// Packs a colour with red in the low byte, then green, then blue: Rgb(0, 0, 255) is 255 * 65536.
std::int32_t Rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }

}  // namespace

double Log10(double v) {
    // A zero amplitude is plotted at level 0, the C = 1 line, rather than at minus infinity.
    if (v == 0) return 0;
    // An amplitude beyond a double's range (counts that overflowed) stands
    // at the level of the largest double: the vertical scale, one mark per
    // decade up to the highest level, stays a few hundred marks long.
    if (v > std::numeric_limits<double>::max()) v = std::numeric_limits<double>::max();
    return std::log(v) / std::log(10.0);
}

SortieDiagramme DessineSpectreFourier(SurfaceDessin& cible, std::int16_t& CasePage, const EntreeDiagramme& e,
                                      ResultatsFourier& r) {
    SortieDiagramme sortie;
    EnregistrementDiagramme* rec = e.enregistrement;
    const double N = r.NbDirections;
    // With no direction counted nothing is drawn, CasePage is left as it is and the returned
    // output asks for no text change.
    if (N <= 0) return sortie;

    // 1. Grid of the last count.
    const int nx = r.CFX + 1, ny = r.CFY + 1;

    // 2. Recording.
    if (rec) rec->NouvelleListe();

    // 3. Scale.
    cible.EchellePixels();
    const double W = cible.LargeurEchelle(), H = cible.HauteurEchelle();
    if (rec) rec->TailleFigure(W, H);

    // 4. Pen and font.
    if (CasePage < 10) {
        cible.Efface();
        cible.EpaisseurTrait(e.EpaisseurLigne);
        cible.Police(e.TaillePoliceEcran, false);
    } else {
        cible.EpaisseurTrait(2 * e.EpaisseurLigne);
        cible.Police(e.TaillePoliceImpression, false);
        CasePage = static_cast<std::int16_t>(CasePage - 10);
    }
    // Grey tones replace the colours only in page cells (CasePage above 0) when black and white is
    // chosen; the full-page view keeps its colours.
    const bool gris = CasePage > 0 && e.NoirEtBlanc;

    // 5. Text metrics.
    const double tw = Arrondi(cible.LargeurTexte("0000"));
    const double th = Arrondi(1.1 * cible.HauteurTexte("0000"));

    // 6. Log values.
    const int kmax = std::min(static_cast<int>(std::floor(N / 2)), NbHarmoniques - 1);
    double top = 0;
    std::vector<double> Ls(NbHarmoniques, 0.0);
    for (int k = 0; k <= kmax; ++k) {
        double a = r.AmplitudesFourier(SlotSelection, k);
        // A non-positive amplitude is plotted at Log10(0.1), near -1, the bottom of the scale.
        Ls[static_cast<std::size_t>(k)] = a > 0 ? Log10(a) : Log10(0.1);
        top = std::max(top, Ls[static_cast<std::size_t>(k)]);
    }
    const bool phases = r.NbFaces > 1 && r.NbFenetres == 1;
    const bool fenetres = r.NbFaces > 1 && r.NbFenetres > 1;
    int nbCourbes = 0;
    // Phases give one curve per phase slot up to the last one, at most 8; windows give one per
    // usable window, at most NbSousPopulations.
    if (phases) nbCourbes = std::clamp(r.DernierePhase + 1, 0, 8);
    if (fenetres) nbCourbes = std::clamp(r.NbFenetresUtiles, 0, NbSousPopulations);
    std::vector<double> Lp(static_cast<std::size_t>(nbCourbes) * NbHarmoniques, 0.0);
    auto lp = [&](int i, int k) -> double& { return Lp[static_cast<std::size_t>(i) * NbHarmoniques + static_cast<std::size_t>(k)]; };
    if (phases)
        for (int i = 0; i < nbCourbes; ++i)
            for (int k = 0; k <= kmax; ++k) {
                double a = r.AmplitudesFourier(i, k);
                lp(i, k) = a > 0 ? Log10(a) : -1.0;
                top = std::max(top, lp(i, k));
            }
    if (fenetres)
        for (int w = 0; w < nbCourbes; ++w) {
            // A window whose order-0 amplitude is not positive is skipped, and its row keeps the
            // 0.0 it was created with.
            if (!(r.AmplitudesFenetres(w, 0) > 0)) continue;
            for (int k = 0; k <= kmax; ++k) {
                double a = r.AmplitudesFenetres(w, k);
                // A window sums four of the nx * ny cells, so its amplitudes are scaled by nx * ny
                // / 4 to stand beside the counts of the whole grid.
                lp(w, k) = a > 0 ? Log10(nx * ny / 4.0 * a) : -1.0;
                top = std::max(top, lp(w, k));
            }
        }

    // 7. Vertical range.
    const double Ymax = Arrondi(top) + 1;
    const double Ymin = Arrondi(Log10(0.1));
    const double R = Ymax - Ymin;
    r.YmaxDiagramme = Ymax;

    // 8. Frame.
    double Wc, Hc, x0, y0, lx, ly;
    if (CasePage == 0) {
        Wc = W; Hc = H;
        x0 = 0.1 * Wc; y0 = 0.9 * Hc; lx = 0.8 * Wc; ly = -0.85 * Hc;
    } else {
        // Page cells form two columns by three rows: even cells take the right half, cells 3 and 4
        // the middle row, 5 and 6 the bottom row. Cell 4, for example, starts at x0 = 0.1 W + W /
        // 2 and y0 = 0.8 H / 3 + H / 3.
        Wc = W / 2; Hc = H / 3;
        x0 = 0.2 * Wc; y0 = 0.8 * Hc; lx = 0.7 * Wc; ly = -0.6 * Hc;
        if (CasePage % 2 == 0) x0 += W / 2;
        if (CasePage == 3 || CasePage == 4) y0 += H / 3;
        if (CasePage == 5 || CasePage == 6) y0 += 2 * H / 3;
    }
    // One horizontal unit per order M, so M = 0..N fills lx.
    const double dx = lx / N;
    // Maps Ymin to the axis at y0 and Ymax to y0 + ly; ly is negative, so higher levels go up the
    // surface.
    auto yL = [&](double L) { return y0 + (L - Ymin) * ly / R; };
    auto xM = [&](double M) { return x0 + M * dx; };

    auto texte = [&](double x, double y, const std::string& t) {
        cible.Position(x, y);
        cible.Ecrit(t, true);
        if (rec) rec->AjouteTexte(x, y, t);
    };
    auto ligne = [&](double x1, double y1, double x2, double y2, std::int32_t c) {
        cible.Ligne(x1, y1, x2, y2, c);
        if (rec) {
            rec->AjouteDebutFigure(x1, y1, c, -1, -1);
            rec->AjouteLigneVers(x2, y2);
        }
    };

    // 9. Vertical scale.
    for (double L = Ymin; L <= R - 2; L += 1) {
        std::string lab = std::to_string(Arrondi(std::pow(10.0, L) - 0.1));
        texte(x0 - tw / 2 - cible.LargeurTexte(lab), yL(L) - th / 2, lab);
        ligne(x0 - tw / 3.333, yL(L), x0, yL(L), Noir);
    }

    // 10. Horizontal axis.
    ligne(x0, y0, x0 + lx, y0, Noir);
    texte(x0 + lx + tw / 2, y0, "  M");

    // 11. Horizontal scale.
    const int s = N > 30 ? 2 : 1;
    // Every tick keeps its place; where the labels would run together (fine
    // angular steps), only every few ticks carries one.
    const double largeurLabel =
        cible.LargeurTexte(std::to_string(2 * static_cast<int>(N / 2))) + cible.LargeurTexte("0") / 2;
    int pasLabel = s;
    while (pasLabel * 2 * dx < largeurLabel && pasLabel < N) pasLabel += s;
    for (int k = 0; k <= N / 2; k += s) {
        // Tick k stands at order M = 2k.
        double xk = x0 + 2 * k * dx;
        ligne(xk, y0, xk, y0 + th / 2, Noir);
        if (k % pasLabel != 0) continue;
        std::string lab = std::to_string(2 * k);
        texte(xk - cible.LargeurTexte(lab) / 2, y0 + th / 2 + th / 3, lab);
    }

    // 12. Vertical axis.
    ligne(x0, y0, x0, y0 + ly, Noir);
    texte(x0 - 3 * tw / 2, y0 + ly - th, "C(M)");

    // 13. Reference level C = 1.
    ligne(x0, yL(0), x0 + lx, yL(0), Rgb(200, 200, 200));

    // 16. One curve.
    auto courbe = [&](const std::function<double(int)>& L, std::int32_t c) {
        // The figure is declared with kmax + 2 points. These are the start at M = 0, one point for
        // each k from 1 to kmax, and a final repeat of the last point. The k = 0 segment has zero
        // length and is not recorded.
        double xp = xM(0), yp = yL(L(0));
        if (rec) rec->AjouteDebutFigure(xp, yp, c, -1, kmax + 2);
        for (int k = 0; k <= kmax; ++k) {
            double x = xM(2 * k), y = yL(L(k));
            cible.Ligne(xp, yp, x, y, c);
            if (rec && k > 0) rec->AjouteLigneVers(x, y);
            xp = x;
            yp = y;
        }
        if (rec) rec->AjouteLigneVers(xp, yp);
    };

    // 14. Sub-populations, 15. the selection.
    const std::int32_t cSous = gris ? Rgb(100, 100, 100) : Rgb(150, 200, 255);
    // Sub-populations are drawn first so that the selection's curve lies over them.
    for (int i = 0; i < nbCourbes; ++i) courbe([&](int k) { return lp(i, k); }, cSous);
    courbe([&](int k) { return Ls[static_cast<std::size_t>(k)]; }, gris ? Noir : Rgb(0, 0, 255));

    // 17. The order of the roses, from txtKT.
    std::string t;
    // A changed order text goes back to the caller, who puts it in the box.
    if (LitOrdreFourier(e.TexteKT, e.SeparateurDecimal, r.OrdreFourier, t)) {
        sortie.TexteKTChange = true;
        sortie.TexteKT = t;
    }
    // The marker stands at M = OrdreFourier, as read or kept by LitOrdreFourier just above.
    const double xKT = x0 + r.OrdreFourier * dx;
    ligne(xKT, y0, xKT, y0 + ly, gris ? Noir : Rgb(255, 0, 0));

    // 18. Page cell 1: header and results sheet.
    if (CasePage == 1 && e.feuilleResultats) e.feuilleResultats(cible, tw, th);

    // 19. Print font.
    cible.Police(e.TaillePoliceImpression, false);

    // 20. Kept as figure 3.
    if (rec) rec->ConserveListe(3, 1.3);
    // The print font is left in force for whatever the caller draws next.
    return sortie;
}
