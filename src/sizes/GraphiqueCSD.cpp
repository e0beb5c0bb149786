/*
 * Draws the graphs of the size-distribution table on a 500 by 300 drawing scale and works out the
 * numbers shown beside them. DessineGraphiqueCSD plots the density column on a ln scale, with an
 * optional count histogram, min/max curves and the least-squares line from AjustementCSD over the
 * lengths A..B. DessineDonneesCSD plots the counts and the cumulative column, and returns the
 * quartile and mean text from StatistiquesCSD. DessineCSDPO maps slot 8 of the chord histograms as
 * grey cells by direction and class. Both table graphs draw nothing unless MaximaCSDDessinables
 * and GraphiqueCSDPossible hold, and both map lengths 0..Lmax onto x 50..450.
 */
#include "sizes/GraphiqueCSD.h"

#include <algorithm>
#include <cmath>

#include "shell/Arrondi.h"
#include "shell/Segment.h"

namespace {

// Packs a colour with red in the low byte, so RGB(255, 0, 0) is 255 and RGB(0, 0, 255) is
// 16711680.
constexpr std::int32_t RGB(int r, int g, int b) { return r + 256 * g + 65536 * b; }
constexpr std::int32_t Noir = 0;

// ln of a maximum as a scale denominator; a maximum of 1 would divide by 0.
double DenominateurLn(double m) {
    const double l = std::log(m);
    return l == 0 ? 1.0 : l;
}

// Label pattern of a length graduation step.
const char* MotifGraduation(double pas) {
    // The pattern has one more decimal than the step's first significant digit needs: a step of
    // 0.05 gets "0.00", and any step of 1 or more gets whole numbers.
    if (pas < 0.0001) return "0.00000";
    if (pas < 0.001) return "0.0000";
    if (pas < 0.01) return "0.000";
    if (pas < 0.1) return "0.00";
    if (pas < 1) return "0.0";
    return "0";
}

void Texte(SurfaceDessin& s, double x, double y, const std::string& t) {
    s.Position(x, y);
    s.Ecrit(t, true);
}

// Tick length: a quarter of the width of "0000", that width as a whole number.
double LongueurTick(SurfaceDessin& s) { return Arrondi(s.LargeurTexte("0000")) / 4.0; }

// Most graduations one scale draws. The step of a scale that would need more
// (a maximum, or an axis typed, so far from 0 that the scale would take
// millions of steps, or never end once adding the step no longer moves the
// value) is taken ten times, a hundred times ... larger, until the scale
// spans its whole range in at most that many graduations. A scale of
// ordinary values keeps its step.
constexpr double MaxGraduations = 10000;

// Needs pas > 0, or the loop never ends. For example, fin 1e12 with pas 1e7 gives 1e5 graduations,
// so the step becomes 1e8 and the scale has 1e4.
double PasBorne(double fin, double pas) {
    while (fin / pas > MaxGraduations) pas *= 10;
    return pas;
}

}  // namespace

// A false result is what keeps PasBorne and the X mapping (a division by Lmax) away from zero,
// infinite and NaN values.
bool GraphiqueCSDPossible(double Lmax, double pas) {
    return Lmax > 0 && pas > 0 && std::isfinite(Lmax) && std::isfinite(pas);
}

bool MaximaCSDDessinables(const EtatCSD& etat) {
    return etat.MaxComptesCSD > 0 && etat.MaxDensiteCSD > 0 && std::isfinite(etat.MaxComptesCSD) &&
           std::isfinite(etat.MaxDensiteCSD);
}

// Fits ln(density) = Ordonnee + Pente·L by least squares over the classes whose centre lies in [A,
// B] and whose density is above 0.
DroiteCSD AjustementCSD(const EtatCSD& etat, double A, double B) {
    DroiteCSD r;
    double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (int j = 1; j <= ClassesCSD; ++j) {
        const double L = etat.T(j, ColL), d = etat.T(j, ColDensite);
        if (L >= A && L <= B && d > 0) {
            const double y = std::log(d);
            n += 1;
            sx += L;
            sy += y;
            sxx += L * L;
            sxy += L * y;
        }
    }
    // D is the negative of the usual n·Σx² − (Σx)², so both numerators are negated to match. With
    // n of 0 or 1 the numerators vanish and the fit is slope 0, intercept 0. Example: points (1,
    // 0) and (2, 1) give D = 9 − 10 = −1, slope 1 and intercept −1.
    double D = sx * sx - n * sxx;
    if (D == 0) D = 0.00001;
    r.n = static_cast<int>(n);
    r.Pente = (sx * sy - n * sxy) / D;
    r.Ordonnee = (sx * sxy - sxx * sy) / D;
    return r;
}

// Inverts the X mapping in whole steps of the 400-unit plot width. A click at x = 250 with Lmax 10
// gives k = 200 and a length of 5; clicks left of the frame give 0 and clicks right of it give
// Lmax.
double LongueurClicCSD(double x, double Lmax) {
    std::int32_t k = Arrondi(x - 50);
    if (k < 0) k = 0;
    if (k > 400) k = 400;
    return k * Lmax / 400;
}

SortieGraphiqueCSD DessineGraphiqueCSD(SurfaceDessin& s, const EtatCSD& etat, const EntreeGraphiqueCSD& e) {
    SortieGraphiqueCSD r;
    // Finite maxima also bound the scales below (the ln scale counts up to ln
    // of the density maximum).
    if (!MaximaCSDDessinables(etat)) return r;
    if (!GraphiqueCSDPossible(e.Lmax, e.Pas)) return r;
    r.dessine = true;
    const double Lmax = e.Lmax, A = e.A, B = e.B;
    const double maxC = etat.MaxComptesCSD, maxD = etat.MaxDensiteCSD;
    const double lnMaxD = DenominateurLn(maxD);
    const char sep = e.SeparateurDecimal;
    auto X = [&](double L) { return 50 + 400 * L / Lmax; };
    // Densities below 1 sit on the baseline; 1 sits on the baseline too, since ln 1 = 0, and maxD
    // reaches the top at y 5.
    auto Y = [&](double d) { return d >= 1 ? 275 - 270 * std::log(d) / lnMaxD : 275.0; };

    s.EpaisseurTrait(e.EpaisseurTrait);
    s.Police(6, false);
    s.CouleurTrait(Noir);
    s.Efface();
    s.Echelle(0, 0, 500, 300);
    const double t = LongueurTick(s);

    s.Ligne(50, 275, 450, 275, Noir);
    s.Ligne(50, 275, 50, 5, Noir);
    s.Ligne(450, 275, 450, 5, Noir);

    if (e.Histo) {
        // Bar width is one class width converted to the image unit, and each bar is centred on its
        // class centre.
        const double w = etat.PasCSD * e.LongueurPixel;
        const double lnMaxC = DenominateurLn(maxC);
        s.Remplissage(1, s.LitCouleurRemplissage());
        for (int j = 1; j <= ClassesCSD; ++j) {
            const double L = etat.T(j, ColL);
            if (L > Lmax) continue;
            const double c = etat.T(j, ColCompte);
            double h;
            if (!e.HistoLog) {
                h = 270 * c / maxC;
            } else {
                // In log mode a count below 1 is mapped onto 1..1.1, so it gets a small height of
                // at least 0 and never a negative logarithm.
                const double v = c >= 1 ? c : 0.1 * c + 1;
                h = 270 * std::log(v) / lnMaxC;
            }
            s.Rectangle(X(L - w / 2), 275, X(L + w / 2), 275 - h, RGB(245, 145, 245), false);
        }
        if (!e.HistoLog) {
            double pas;
            // The step grows with the count maximum. For example, maxC = 230 gives a step of 50
            // and ticks 0, 50 … 200.
            if (maxC < 10) pas = 1;
            else if (maxC < 50) pas = 5;
            else if (maxC < 100) pas = 10;
            else if (maxC < 500) pas = 50;
            else if (maxC < 1000) pas = 100;
            else if (maxC < 10000) pas = 1000;
            else if (maxC < 100000) pas = 10000;
            else if (maxC < 1000000) pas = 100000;
            else if (maxC < 10000000) pas = 1000000;
            else pas = 10000000;
            pas = PasBorne(maxC, pas);
            for (double v = 0; v < maxC; v += pas) {
                const double y = 275 - 270 * v / maxC;
                s.Ligne(450, y, 455, y, Noir);
                Texte(s, 456, y, FormatNombre(v, "0.0E+00", sep));
            }
        } else {
            // Ticks fall at 1..10 times each decade and labels only at 1 and 5 times it. The inner
            // break stops once the next tick would reach maxC, so maxC = 230 ends at 200.
            for (double p = 1; p < maxC; p *= 10) {
                for (int j = 1; j <= 10; ++j) {
                    const double v = j * p;
                    const double y = 275 - 270 * std::log(v) / lnMaxC;
                    s.Ligne(450, y, 450 + t, y, Noir);
                    if (j == 1 || j == 5) Texte(s, 450 + 2 * t, y, FormatNombre(v, "0.0E+00", sep));
                    if ((j + 1) * p >= maxC) break;
                }
            }
        }
    }

    // Length graduation and the unit after the last label.
    const double S = PasBorne(Lmax, e.Pas);
    const char* motif = MotifGraduation(S);
    for (double x = 0; x <= Lmax; x += S) {
        s.Ligne(X(x), 275, X(x), 275 + t, Noir);
        Texte(s, X(x), 280 + t, FormatNombre(x, motif, sep));
    }
    s.Ecrit(e.Unite + " ", true);

    s.Remplissage(0, s.LitCouleurRemplissage());

    // The min and max density curves join consecutive classes up to Lmax and use the same ln
    // mapping as the density curve.
    if (e.MinMax) {
        for (int col : {ColDensMin, ColDensMax}) {
            bool premier = true;
            double px = 0, py = 0;
            for (int j = 1; j <= ClassesCSD; ++j) {
                const double L = etat.T(j, ColL);
                if (L > Lmax) continue;
                const double x = X(L), y = Y(etat.T(j, col));
                if (!premier) s.Ligne(px, py, x, y, RGB(200, 200, 200));
                premier = false;
                px = x;
                py = y;
            }
        }
    }

    if (e.Courbe) {
        bool premier = true;
        double px = 0, py = 0;
        for (int j = 1; j <= ClassesCSD; ++j) {
            const double L = etat.T(j, ColL);
            if (L > Lmax) continue;
            const double x = X(L), y = Y(etat.T(j, ColDensite));
            if (!premier) s.Ligne(px, py, x, y, RGB(200, 100, 200));
            premier = false;
            px = x;
            py = y;
        }
        // Circles mark only the classes with a density of at least 1. Their fill is green inside
        // the fit range [A, B] and pale pink outside it.
        for (int j = 1; j <= ClassesCSD; ++j) {
            const double L = etat.T(j, ColL), d = etat.T(j, ColDensite);
            if (L > Lmax || d < 1) continue;
            s.Remplissage(0, A <= L && L <= B ? RGB(0, 255, 0) : RGB(250, 200, 200));
            s.Cercle(X(L), Y(d), 2.0 * e.EpaisseurTrait, RGB(255, 0, 255));
        }
    }

    // Density scale (decades) and ln scale (red) on the left axis.
    for (double v = 0.1; v < maxD; v *= 10) {
        // The first decade tick, 0.1, has a negative logarithm, so it falls below the baseline.
        // Labels are right-aligned two tick lengths left of the axis.
        const double y = 275 - 270 * std::log(v) / lnMaxD;
        s.Ligne(50 - t, y, 50, y, Noir);
        const std::string l = FormatNombre(v, "0e+00", sep);
        Texte(s, 50 - 2 * t - s.LargeurTexte(l), y, l);
    }
    s.CouleurTrait(RGB(255, 0, 0));
    // Integer ln values run from 0 up to below ln maxD; maxD = 1000 gives 0..6, with 0 labelled
    // "ln".
    for (double v = 0; v < std::log(maxD); v += 1) {
        const double y = 275 - 270 * v / lnMaxD;
        s.Ligne(50 + t, y, 50, y, RGB(255, 0, 0));
        Texte(s, 50 + t, y, v == 0 ? std::string("ln") : FormatNombre(v, "0", sep));
    }
    s.CouleurTrait(Noir);

    if (e.Cordes) {
        const DroiteCSD d = AjustementCSD(etat, A, B);
        r.droite = d;
        const double m = d.Pente, b = d.Ordonnee;
        // The line starts at L = 0, at height ln density = b, and ends where it crosses the length
        // axis, L = −b/m. When that crossing lies far enough left to map to x ≤ 0, the line ends
        // at Lmax instead.
        if (m != 0 && e.Courbe) {
            const double x1 = 50, y1 = 275 - 270 * b / lnMaxD;
            double x2 = 50 + 400 * (-b / m) / Lmax, y2 = 275;
            if (x2 <= 0) {
                x2 = 450;
                y2 = 275 - 270 * (b + m * Lmax) / lnMaxD;
            }
            if (x1 >= 0 && x1 < 65000 && x2 >= 0 && x2 < 65000) {
                // Only the part inside the plot frame is drawn.
                double a1 = x1, b1 = y1, a2 = x2, b2 = y2;
                if (CoupeAuCadre(a1, b1, a2, b2, 50, 5, 450, 275)) s.Ligne(a1, b1, a2, b2, RGB(255, 0, 255));
                // droiteTracee is set once the end points are in range, whether or not any part
                // survives the clipping to the frame.
                r.droiteTracee = true;
            }
        }
        if (e.NoLog) {
            r.lblNoI = FormatNombre(b, "0.00", sep);
            r.lblPenteI = FormatNombre(m, "0.00", sep);
        } else {
            // With a log display the intercept is shown as exp(b), the fitted density at L = 0.
            r.lblNoI = FormatNombre(std::exp(b), "0.00E+00", sep);
            r.lblPenteI = FormatNombre(m, "0.00E+00", sep);
        }
    }
    return r;
}

std::string StatistiquesCSD(const EtatCSD& etat, bool anglais, char sep) {
    // Row 1 of the cumulative column holds the total count, so F is the share of counts in class i
    // and above.
    const double N = etat.T(1, ColCumul);
    std::string t = "Quartiles\t";
    int stade = 0;
    if (N > 0) {
        for (int i = 1; i <= ClassesCSD; ++i) {
            const double F = etat.T(i, ColCumul) / N;
            const double seuil = stade == 0 ? 0.75 : stade == 1 ? 0.5 : 0.25;
            // Each class advances at most one stage: thresholds 0.75, 0.5, 0.25 in turn.
            // Cumulative counts 100, 80, 60, 40, 20 give the lengths of classes 3, 4 and 5.
            if (stade < 3 && F <= seuil) {
                ++stade;
                t += FormatNombre(etat.T(i, ColL), "0.000", sep) + "\t";
            }
        }
    }
    double sxl = 0, sx = 0;
    for (int i = 1; i <= ClassesCSD; ++i) {
        sxl += etat.T(i, ColL) * etat.T(i, ColCompte);
        sx += etat.T(i, ColCompte);
    }
    // The mean is count-weighted over the class centres and is 0 when no class has a count.
    const double moyenne = sx > 0 ? sxl / sx : 0.0;
    t += "\t";
    t += anglais ? "mean" : "moy";
    t += "\t" + FormatNombre(moyenne, "0.000", sep) + "\t";
    return t;
}

SortieDonneesCSD DessineDonneesCSD(SurfaceDessin& s, const EtatCSD& etat, const EntreeDonneesCSD& e) {
    SortieDonneesCSD r;
    if (!MaximaCSDDessinables(etat)) return r;
    if (!GraphiqueCSDPossible(e.Lmax, e.Pas)) return r;
    r.dessine = true;
    const double Lmax = e.Lmax, Lpas = PasBorne(e.Lmax, e.Pas);
    const double M = etat.MaxComptesCSD;
    const double N = etat.T(1, ColCumul);
    const char sep = e.SeparateurDecimal;
    auto X = [&](double L) { return 50 + 400 * L / Lmax; };
    auto Yc = [&](double v) {
        // The 10·v + 1 keeps a count of 0 on the baseline and finite in log mode; a count of M
        // reaches y 75.
        return e.Log ? 275 - 200 * std::log(10 * v + 1) / std::log(10 * M + 1) : 275 - 200 * v / M;
    };
    // The cumulative scale needs a total above 0.
    const double Nd = N > 0 ? N : 1.0;
    auto Yn = [&](double v) {
        return e.Log ? 275 - 200 * std::log(10 * v + 1) / std::log(10 * Nd + 1) : 275 - 200 * v / Nd;
    };

    s.Efface();
    s.Echelle(0, 0, 500, 300);
    s.EpaisseurTrait(1);
    s.CouleurTrait(Noir);

    s.Ligne(50, 275, 450, 275, Noir);
    s.Ligne(50, 275, 50, 75, Noir);
    s.Ligne(450, 275, 450, 75, Noir);

    const float Mf = static_cast<float>(M);
    if (!e.Log) {
        double pas;
        if (M < 10) pas = 1;
        else if (M < 50) pas = 5;
        else if (M < 100) pas = 10;
        else if (M < 500) pas = 50;
        else if (M < 1000) pas = 100;
        else if (M < 10000) pas = 1000;
        else pas = 10000;
        pas = PasBorne(Mf, pas);
        for (double v = 0; v < Mf; v += pas) {
            const double y = Yc(v);
            s.Ligne(455, y, 450, y, Noir);
            Texte(s, 456, y, FormatNombre(v, "0", sep));
        }
    } else {
        // Log ticks are 0, then 1, 10, 100 … below the count maximum; 0 is placed on the baseline
        // directly.
        for (double v = 0; v < Mf; v = v == 0 ? 1 : v * 10) {
            const double y = v == 0 ? 275.0 : Yc(v);
            s.Ligne(455, y, 450, y, Noir);
            Texte(s, 456, y, FormatNombre(v, "0", sep));
        }
    }

    const char* motif = MotifGraduation(Lpas);
    const std::string unite = " " + e.Unite;
    bool uniteEcrite = false;
    for (double v = 0; v <= Lmax; v += Lpas) {
        s.Ligne(X(v), 275, X(v), 280, Noir);
        Texte(s, X(v), 285, FormatNombre(v, motif, sep));
        // Only a label within half a step of Lmax gets the unit. The flag tells, after the loop,
        // whether the last label drawn got it, so the unit is written exactly once, after the last
        // label.
        uniteEcrite = false;
        if (v >= Lmax - Lpas / 2) {
            s.Ecrit(unite, true);
            uniteEcrite = true;
        }
    }
    if (!uniteEcrite) s.Ecrit(unite, true);

    s.Remplissage(1, s.LitCouleurRemplissage());
    const double h = etat.PasCSD * e.LongueurPixel / 2;
    for (int i = 1; i <= ClassesCSD; ++i) {
        const double L = etat.T(i, ColL);
        if (L > Lmax) continue;
        const double x1 = X(L - h), x2 = X(L + h);
        // In log mode, classes with no cumulative count, meaning nothing at or above them, are
        // drawn flat on the baseline.
        const bool aplati = e.Log && !(etat.T(i, ColCumul) > 0);
        const double yMin = aplati ? 275.0 : Yc(etat.T(i, ColMin));
        const double yMax = aplati ? 275.0 : Yc(etat.T(i, ColMax));
        const double yCompte = aplati ? 275.0 : Yc(etat.T(i, ColCompte));
        s.Rectangle(x1, yMin, x2, yMax, RGB(180, 180, 180), false);
        s.Rectangle(x1, 275, x2, yCompte, RGB(255, 0, 255), false);
    }
    s.Remplissage(0, s.LitCouleurRemplissage());

    if (N > 0) {
        if (!e.Log) {
            double pas, w;
            // The step and a label offset w grow with the total, so wider labels start further
            // left of the axis.
            if (N < 10) { pas = 1; w = 3; }
            else if (N < 50) { pas = 10; w = 3; }
            else if (N < 100) { pas = 20; w = 6; }
            else if (N < 500) { pas = 100; w = 6; }
            else if (N < 1000) { pas = 200; w = 10; }
            else if (N < 10000) { pas = 1000; w = 10; }
            else { pas = 10000; w = 12; }
            pas = PasBorne(N, pas);
            for (double v = 0; v < N; v += pas) {
                const double y = Yn(v);
                s.Ligne(45, y, 50, y, Noir);
                Texte(s, 37 - w, y, FormatNombre(v, "0", sep));
            }
        } else {
            int k = 0;
            // Ticks are 0, 10, 100 … below the total. Each decade k moves its label 5 units
            // further left.
            for (double v = 0; v < N; v = v == 0 ? 10 : v * 10, ++k) {
                const double y = v > 0 ? 275 - 200 * std::log(v) / DenominateurLn(N) : 275.0;
                s.Ligne(45, y, 50, y, Noir);
                Texte(s, 37 - 5 * k, y, FormatNombre(v, "0", sep));
            }
        }

        bool premier = true;
        double px = 0, py = 0;
        for (int i = 1; i <= ClassesCSD; ++i) {
            const double L = etat.T(i, ColL);
            if (L > Lmax) continue;
            const double x = X(L), y = Yn(etat.T(i, ColCumul));
            if (!premier) s.Ligne(px, py, x, y, RGB(50, 50, 200));
            premier = false;
            px = x;
            py = y;
        }
    }

    r.statistiques = StatistiquesCSD(etat, e.Anglais, sep);
    return r;
}

// The darkest grey goes to the largest count: with lambda = ln 100, a count of 10 gives 255 − 125
// = 130, and 100 gives 5. A count of 1 gives white, like an empty cell.
int GrisCSDPO(double c, double lambda) {
    if (c < 1) return 255;
    // Every count being 1 leaves no scale: such cells take the darkest grey.
    if (lambda == 0) return 5;
    return Arrondi(255 - 250 * std::log(c) / lambda);
}

CarteCSDPO DessineCSDPO(SurfaceDessin& s, const TablesComptage& comptes, int a, int p) {
    CarteCSDPO r;
    bool corde = false;
    s.Efface();
    for (int d = 0; d <= 179; ++d)
        for (int k = 0; k <= 128; ++k) {
            // The scan finds M, the highest class with a chord in any direction, and Lambda, the
            // largest ln count; both scale the map.
            const double c = comptes.HistoTraversees(8, d, k);
            if (c > 0) {
                corde = true;
                if (k > r.M) r.M = k;
                const double l = std::log(c);
                if (l > r.Lambda) r.Lambda = l;
            }
        }
    s.Echelle(0, 0, 500, 300);
    s.EpaisseurTrait(1);
    s.CouleurTrait(Noir);
    // The class axis is a length axis from 0 to (M + 1) p: class k, which
    // holds the lengths k p + 1 .. (k + 1) p, spans k p to (k + 1) p, the
    // first class from 0 to p.
    const int M = r.M;
    // The cells come first and stop at the class axis (the cells of
    // direction 0 cover 0 to half a step), so that the axes, their ticks and
    // the labels below the class axis are drawn over white at every step.
    // Without any chord there is no cell.
    if (a > 0 && corde) {
        // a must be above 0 for the direction loop to advance. Each cell spans one of the M + 1
        // class columns and a directions centred on d.
        for (int k = 0; k <= M; ++k)
            for (int d = 0; d <= 179; d += a) {
                const int g = GrisCSDPO(comptes.HistoTraversees(8, d, k), r.Lambda);
                s.Rectangle(50 + 400.0 * k / (M + 1), std::min(260.0, 260 - 200 * (d - a / 2.0) / 180),
                            50 + 400.0 * (k + 1) / (M + 1), 260 - 200 * (d + a / 2.0) / 180, RGB(g, g, g), true);
            }
    }
    s.Ligne(50, 260, 450, 260, Noir);
    s.Ligne(50, 260, 50, 60, Noir);
    // Direction ticks run every 30° from 0 at the class axis to 180 at the top.
    for (int th = 0; th <= 180; th += 30) {
        const double y = 260 - 200.0 * th / 180;
        s.Ligne(45, y, 50, y, Noir);
        Texte(s, 20, y, FormatNombre(th, "0") + "°");
    }
    // Class ticks run every 16 classes and are labelled with the length k·p; M = 63 and p = 4 give
    // labels 0, 64, 128, 192 and 256.
    for (int k = 0; k <= M + 1; k += 16) {
        const double x = 50 + 400.0 * k / (M + 1);
        s.Ligne(x, 260, x, 265, Noir);
        Texte(s, x, 265, FormatNombre(static_cast<double>(p) * k, "0"));
    }
    return r;
}
