/*
 * Draws one rose of a chosen kind on a drawing target and records each stroke in the drawing lists
 * at the same time, as a figure start followed by line-to points. DessineRose fills an EtatRose
 * with colours, style, cell geometry and the scale maximum, and draws the raw counts and their
 * envelopes. A Rendu then draws every sub-population rose, the selection rose last, with their
 * axes, and DessineRose adds sub-directions, legend, reference axes and scale bar. Radii go
 * through RayonDansCase so they stay inside the cell, and SerieRose evaluates the Fourier series
 * every curve is built from; LectureRose turns a mouse position into a direction and a value.
 */
#include "results/Rose.h"

#include <algorithm>
#include <cmath>

#include "results/FormeCaracteristique.h"
#include "results/LegendeRose.h"
#include "results/ListeDessin.h"
#include "results/SousDirections.h"
#include "results/SurfaceDessin.h"
#include "results/SymbolesTrace.h"
#include "shell/Arrondi.h"

namespace {

const double Pi = 4.0 * std::atan(1.0);
// Colours are packed as red + 256 green + 65536 blue, the same packing CouleursRoseJeu uses.
constexpr std::int32_t GrisComptes = 128 + 256 * 128 + 65536 * 128;
constexpr std::int32_t GrisEnveloppes = 200 + 256 * 200 + 65536 * 200;
constexpr std::int32_t Blanc = 0xFFFFFF;

// Which row is drawn: a phase row of single-window data, a window row, or row 8, the selection;
// non-selection intercept and boundary roses are scaled by FacteurFenetre, and only window rows
// are clipped by Limite.
enum class Population { Phase, Fenetre, Selection };

// One rose, one figure: the rose loop, the shape, the axes of a population.
class Rendu {
public:
    // Holds references only; it writes into the shared EtatRose (ValeursRose, RayonsRose,
    // TableAscii) that DessineRose reads afterwards.
    Rendu(SurfaceDessin& c, ListesDessin& l, const EntreesRose& e, const OptionsRose& o, EtatRose& s)
        : cible(c), listes(l), in(e), opt(o), et(s) {}

    // ValeursRose(0..360) of a row: plain series of direction a + 90, or the weighted one.
    void Serie(const Tableau2D<double>& amp, const Tableau2D<double>& ang, int ligne, bool pondere) {
        // Indices 0 to 360 are written, so ValeursRose must hold at least 361 values.
        for (int a = 0; a <= 360; ++a)
            et.ValeursRose[static_cast<std::size_t>(a)] =
                SerieRose(amp, ang, ligne, (a + 90) * Pi / 180.0, in.OrdreFourier, pondere);
    }

    // The rose loop in colour c. `complete`: the full curve of the boundary
    // directions (radius whatever the sign, no radii kept, no limit).
    void Boucle(std::int32_t c, Population pop, double S, bool complete) {
        // M is never 0 here: DessineRose returns early on a zero count maximum and turns a zero
        // Fourier maximum into 1.
        const double R = et.RayonRose, M = et.MaxRose;
        double xp = 0, yp = 0;
        // 362 points: a = 360 and 361 fold back to slots 0 and 1, closing the curve with a
        // one-degree overlap, which is the 362 given to AjouteDebutFigure.
        for (int a = 0; a <= 361; ++a) {
            int ap = a >= 360 ? a - 360 : a;
            double V = et.ValeursRose[static_cast<std::size_t>(ap)];
            double r;
            // A traverse length exists only for a positive series value; a
            // value near 0 gives a length without bound: only the point drawn
            // is kept inside the cell, the radius kept for the sub-directions
            // is the rose's own.
            if (complete) r = et.RayonDansCase(R * V / M, a * Pi / 180.0);
            else {
                switch (et.TypeRose) {
                    // Example: S = 50, V = 2, M = 100, R = 80 gives 80 x 25 / 100 = 20.
                    case RoseTraversees: r = V > 0 ? R * (S / V) / M : 0.0; break;
                    case RoseBordures: r = V > 0 ? R * V / M : 0.0; break;
                    default: r = R * V / M; break;
                }
                // The unclipped radius is what the sub-directions read; a = 360 and 361 rewrite
                // slots 0 and 1 with the same values.
                et.RayonsRose[ap].Rayon = r;
                r = et.RayonDansCase(r, a * Pi / 180.0);
            }
            double x = et.CentreX + r * std::cos(a * Pi / 180.0);
            double y = et.CentreY + r * std::sin(a * Pi / 180.0);
            // Only window roses are clipped, and never the full boundary curve.
            if (pop == Population::Fenetre && !complete) Limite(x, y);
            // The first segment has zero length, so the target and the recorded figure both start
            // at the first point.
            if (a == 0) { xp = x; yp = y; }
            cible.Ligne(xp, yp, x, y, c);
            if (a == 0) listes.AjouteDebutFigure(static_cast<float>(x), static_cast<float>(y), c, -1, 362);
            else listes.AjouteLigneVers(static_cast<float>(x), static_cast<float>(y));
            xp = x;
            yp = y;
        }
    }

    // Window roses larger than the scale are cut: at 0 .. 4R in the rose
    // window, at the edges of the cell in a page cell.
    void Limite(double& x, double& y) const {
        double x0 = 0, y0 = 0, x1 = 4 * et.RayonRose, y1 = 4 * et.RayonRose;
        // A room (Salle) or a page cell replaces the 0 .. 4R box with the cell rectangle around
        // the centre.
        if (et.CasePage != 0 || et.Salle) {
            x0 = et.CentreX - et.LargeurCase / 2.0;
            y0 = et.CentreY - et.HauteurCase / 2.0;
            x1 = x0 + et.LargeurCase;
            y1 = y0 + et.HauteurCase;
        }
        // Example: R = 100 in the rose window without a room gives the box 0..400; a point at
        // (450, -10) becomes (400, 0).
        x = std::clamp(x, x0, x1);
        y = std::clamp(y, y0, y1);
    }

    // One population: series, factor, full curve, rose or shape, ASCII column.
    void Rose(const Tableau2D<double>& amp, const Tableau2D<double>& ang, int ligne, Population pop, double S,
              std::int32_t couleurRose) {
        const int k = et.TypeRose;
        // The weighted series is used from RoseBordures on, for the boundary and shape kinds.
        Serie(amp, ang, ligne, k >= RoseBordures);
        // Example: CFX = 3, CFY = 1 gives FacteurFenetre 2, doubling the phase and window rows of
        // intercept and boundary roses.
        if (pop != Population::Selection && (k == RoseIntercepts || k == RoseBordures))
            for (auto& v : et.ValeursRose) v *= et.FacteurFenetre;
        // The full curve goes first, under the rose, in colour 3 for the selection and 7 for the
        // others.
        if (k == RoseBordures && !opt.PositifSeul)
            Boucle(et.CouleursRose[pop == Population::Selection ? 3 : 7], pop, S, true);
        // The shape draws itself and fills RayonsRose in place of Boucle.
        if (k == RoseForme)
            FormeCaracteristique(et.ValeursRose.data(), et.CentreX, et.CentreY, et.RayonRose, couleurRose, cible,
                                 listes, &et.RayonsRose);
        else Boucle(couleurRose, pop, S, false);
        // One ASCII column per population, except the shapes of the windows.
        if (pop != Population::Fenetre || k != RoseForme)
            et.TableAscii.emplace_back(et.ValeursRose.begin(), et.ValeursRose.end());
    }

    bool AxesDemandes() const { return et.TypeRose != RoseBordures || opt.AxesBordures; }

    // Long axis along phi1 + 90 degrees on screen (half-length L1), short axis
    // along phi1 (half-length 1.1 L2).
    // An axis without length (its value is no measurement) is not drawn; a
    // long one stops at the edge of the cell.
    void Axes(double phi1, double L1, double L2, std::int32_t cLong, std::int32_t cCourt, bool selection) {
        // u is turned by 180 degrees for the selection, which draws the same segment from its
        // other end.
        double t = phi1 + Pi / 2.0;
        double u = selection ? phi1 + Pi : phi1;
        double h = 1.1 * L2;
        if (L1 > 0) {
            L1 = et.RayonDansCase(L1, t);
            TraceSegment(cible, listes, et.CentreX - L1 * std::cos(t), et.CentreY - L1 * std::sin(t),
                         et.CentreX + L1 * std::cos(t), et.CentreY + L1 * std::sin(t), cLong);
        }
        if (h > 0) {
            h = et.RayonDansCase(h, u);
            TraceSegment(cible, listes, et.CentreX - h * std::cos(u), et.CentreY - h * std::sin(u),
                         et.CentreX + h * std::cos(u), et.CentreY + h * std::sin(u), cCourt);
        }
    }

    void AxesSousPopulation(const Tableau2D<double>& amp, const Tableau2D<double>& ang, int ligne, Population pop,
                            double S) {
        if (!AxesDemandes()) return;
        // Series direction theta is drawn at screen angle theta - 90, so vd, read at phi1, sizes
        // the long axis along phi1 + 90, and vp the short axis along phi1.
        const double phi1 = ang(ligne, 1);
        double vd = SerieRose(amp, ang, ligne, phi1, in.OrdreFourier, false);
        double vp = SerieRose(amp, ang, ligne, phi1 + Pi / 2.0, in.OrdreFourier, false);
        // Only a positive series value measures something along an axis.
        vd = vd > 0 ? (et.TypeRose == RoseTraversees ? S / vd : vd) : 0.0;
        vp = vp > 0 ? (et.TypeRose == RoseTraversees ? S / vp : vp) : 0.0;
        // Boundary and shape axes keep the full rose radius; intercept and traverse axes are
        // scaled by their values, window intercepts also by FacteurFenetre to match their rose.
        double L1 = et.RayonRose, L2 = et.RayonRose;
        if (et.TypeRose == RoseIntercepts || et.TypeRose == RoseTraversees) {
            if (pop == Population::Fenetre && et.TypeRose == RoseIntercepts) {
                L1 = et.RayonRose * vd * et.FacteurFenetre / et.MaxRose;
                L2 = et.RayonRose * vp * et.FacteurFenetre / et.MaxRose;
            } else {
                L1 = et.RayonRose * vd / et.MaxRose;
                L2 = et.RayonRose * vp / et.MaxRose;
            }
        }
        Axes(phi1, L1, L2, et.CouleursRose[4], et.CouleursRose[5], false);
    }

    SurfaceDessin& cible;
    ListesDessin& listes;
    const EntreesRose& in;
    const OptionsRose& opt;
    EtatRose& et;
};

// Raw counts or an envelope of the selection over a = 0, step .. step + 360.
// `courbe`: 0 counts, 1 upper, -1 lower. Points without a value (a traverse
// envelope where the count minus its dispersion is 0) are left out, the
// curve being cut there.
struct PointCompte { double x, y; bool valide; };

std::vector<PointCompte> PointsComptes(const EntreesRose& e, const EtatRose& et, int courbe) {
    std::vector<PointCompte> pts;
    const int pas = e.PasAngulaire;
    const double S = e.SurfacePhases[8];
    for (int a = 0; a <= pas + 360; a += pas) {
        // The counts repeat every 180 degrees. Example: step 10 runs a = 0 .. 370, 38 points; a =
        // 190 and a = 370 both read slot 10.
        int ap = a >= 360 ? a - 360 : (a >= 180 ? a - 180 : a);
        double C = e.ComptesSelection[static_cast<std::size_t>(ap)];
        double E = e.EcartSelection[static_cast<std::size_t>(ap)];
        double q = C + courbe * E;
        double v;
        bool valide = true;
        // For traverses the radius is S / (count + courbe x dispersion); a zero count gives a
        // valid 0, a zero sum an invalid point.
        if (et.TypeRose == RoseIntercepts) v = q;
        else if (C == 0) v = 0;
        else if (q == 0) { v = 0; valide = false; }
        else v = S / q;
        // Direction a is drawn at screen angle a + 90 degrees.
        double t = (a + 90) * Pi / 180.0;
        double r = et.RayonDansCase(et.RayonRose * v / et.MaxRose, t);
        pts.push_back({et.CentreX + r * std::cos(t), et.CentreY + r * std::sin(t), valide});
    }
    return pts;
}

// A closed polyline drawn in `couleurTrace` and recorded in `couleurListe`,
// as one figure of all its points, or one figure per run of valid points.
void TracePolygone(SurfaceDessin& cible, ListesDessin& listes, const std::vector<PointCompte>& pts,
                   std::int32_t couleurTrace, std::int32_t couleurListe, std::int32_t nbPoints) {
    // All valid: one figure of nbPoints. Otherwise each run of two or more valid points is its own
    // figure and a lone valid point is dropped; valid, valid, invalid, valid, invalid, then three
    // valid gives figures of 2 and 3.
    bool toutValide = std::all_of(pts.begin(), pts.end(), [](const PointCompte& p) { return p.valide; });
    std::size_t i = 0;
    while (i < pts.size()) {
        if (!pts[i].valide) { ++i; continue; }
        std::size_t j = i;
        while (j < pts.size() && pts[j].valide) ++j;
        if (j - i >= 2 || toutValide) {
            std::int32_t n = toutValide ? nbPoints : static_cast<std::int32_t>(j - i);
            for (std::size_t k = i; k < j; ++k) {
                const PointCompte& p = pts[k];
                // The first point of a run draws a zero-length segment so the target and the
                // recorded figure start together.
                const PointCompte& q = k == i ? p : pts[k - 1];
                cible.Ligne(q.x, q.y, p.x, p.y, couleurTrace);
                if (k == i) listes.AjouteDebutFigure(static_cast<float>(p.x), static_cast<float>(p.y), couleurListe, -1, n);
                else listes.AjouteLigneVers(static_cast<float>(p.x), static_cast<float>(p.y));
            }
        }
        i = j;
    }
}

void ComptesEtEnveloppes(SurfaceDessin& cible, ListesDessin& listes, const EntreesRose& e, const OptionsRose& o,
                         const EtatRose& et) {
    // Only kinds below RoseBordures, with the counts box checked and a positive angular step.
    if (!o.chkComptes || et.TypeRose >= RoseBordures || e.PasAngulaire <= 0) return;
    // One point per step plus the two closing ones at a >= 360: a step of 10 gives 38, as
    // PointsComptes yields.
    const std::int32_t nb = Arrondi(360.0 / e.PasAngulaire + 2);
    // Raw counts appear only in the rose window, as radii from the centre or as a polygon drawn
    // grey but recorded in colour 3; the envelopes go in every cell.
    if (et.CasePage == 0) {
        auto pts = PointsComptes(e, et, 0);
        if (o.ComptesEnRayons) {
            for (const auto& p : pts) TraceSegment(cible, listes, et.CentreX, et.CentreY, p.x, p.y, GrisComptes);
        } else {
            TracePolygone(cible, listes, pts, GrisComptes, et.CouleursRose[3], nb);
        }
    }
    if (o.chkSigma) {
        TracePolygone(cible, listes, PointsComptes(e, et, 1), GrisEnveloppes, GrisEnveloppes, nb);
        TracePolygone(cible, listes, PointsComptes(e, et, -1), GrisEnveloppes, GrisEnveloppes, nb);
    }
}

void AxesXY(SurfaceDessin& cible, ListesDessin& listes, const EtatRose& et) {
    // The X axis crosses the centre both ways at AngleXo - 90 on screen, 1.1 rose radii on each
    // side, with symbol 3 at its positive end; the Y axis runs out from the centre only.
    const double r = 1.1 * et.RayonRose;
    const double t = (et.AngleXo - 90.0) * Pi / 180.0;
    const double xm = et.CentreX - r * std::cos(t), ym = et.CentreY - r * std::sin(t);
    const double xp = et.CentreX + r * std::cos(t), yp = et.CentreY + r * std::sin(t);
    // The symbol is drawn in line style 0, the axes in style 2, and style 0 is restored at the
    // end.
    cible.StyleTrait(0);
    DessineSymbole(3, cible, listes, xp, yp, 2, et.CouleursRose[8], Blanc, 1.0f);
    cible.StyleTrait(2);
    TraceSegment(cible, listes, xm, ym, xp, yp, et.CouleursRose[8]);
    const double u = (et.AngleYo - 90.0) * Pi / 180.0;
    TraceSegment(cible, listes, et.CentreX, et.CentreY, et.CentreX + r * std::cos(u), et.CentreY + r * std::sin(u),
                 et.CouleursRose[8]);
    cible.StyleTrait(0);
}

void BarreEchelle(SurfaceDessin& cible, ListesDessin& listes, const EntreesRose& e, const OptionsRose& o,
                  const EtatRose& et) {
    double longueur = 0;
    std::string t = CorrigeDecimale(o.TexteEchelle, o.SeparateurDecimal, o.SeparateurEtranger);
    // An unreadable length draws no bar; so does a non-positive pixel length or a zero scale
    // maximum.
    if (!LitNombre(t, o.SeparateurDecimal, longueur)) return;
    if (!(e.LongueurPixel > 0) || !(et.MaxRose != 0)) return;
    // Example: R = 100, MaxRose = 50, LongueurPixel = 0.5, length 10 gives u = 4 and a bar 10 x 4
    // / 0.5 = 80 wide, cut at the cell's right edge.
    const double u = 2.0 * et.RayonRose / et.MaxRose;
    const double h = o.HauteurOFenetreRose >= 0 ? o.HauteurOFenetreRose : cible.HauteurTexte("O");
    // The bar sits at the bottom left of its cell (the whole target in the rose window).
    double gauche = 0, haut = 0, droite = cible.LargeurEchelle();
    if (et.CasePage != 0) {
        gauche = et.CentreX - et.LargeurCase / 2.0;
        haut = et.CentreY - et.HauteurCase / 2.0;
        droite = gauche + et.LargeurCase;
    }
    // In the whole target the bar stays at its bottom, whatever room the figure took.
    const double bas = et.CasePage != 0 ? et.HauteurCase : cible.HauteurEchelle();
    // The bar is h high with its bottom 0.5 h above the cell bottom: h = 12 in a cell from 100 to
    // 300 gives y1 = 282, y2 = 294.
    const double x1 = gauche + 5, y1 = haut + bas - 1.5 * h, y2 = y1 + h;
    double x2 = x1 + longueur * u / e.LongueurPixel;
    if (x2 > droite) x2 = droite;
    cible.Rectangle(x1, y1, x2, y2, 0, false);
    // Recorded as a closed figure of 5 points, the first corner repeated at the end.
    listes.AjouteDebutFigure(static_cast<float>(x1), static_cast<float>(y1), 0, Blanc, 5);
    listes.AjouteLigneVers(static_cast<float>(x1), static_cast<float>(y2));
    listes.AjouteLigneVers(static_cast<float>(x2), static_cast<float>(y2));
    listes.AjouteLigneVers(static_cast<float>(x2), static_cast<float>(y1));
    listes.AjouteLigneVers(static_cast<float>(x1), static_cast<float>(y1));
    TraceTexte(cible, listes, x2 + cible.HauteurTexte("O") / 3.0, y1, o.TexteEchelle + " " + o.Unite);
}

}  // namespace

double EtatRose::RayonDansCase(double r, double t) const {
    if (!(LargeurCase > 0) || !(HauteurCase > 0)) return r;  // no cell laid out: no limit
    // The radius is cut at whichever cell edge its direction meets first, keeping its sign.
    // Example: cell 200 x 120, r = 150 at 45 degrees: 106 > 100 gives 141.4, then 100 > 60 gives
    // 60 / 0.707 = 84.9.
    double c = std::fabs(std::cos(t)), s = std::fabs(std::sin(t));
    const double l = std::fabs(r);
    double limite = l;
    if (c * limite > LargeurCase / 2.0) limite = LargeurCase / 2.0 / c;
    if (s * limite > HauteurCase / 2.0) limite = HauteurCase / 2.0 / s;
    if (limite == l) return r;
    return r < 0 ? -limite : limite;
}

// Grey set for black-and-white pages. In this file index 0 is the selection rose, 1 and 2 its
// axes, 3 its full curve and counts, 4 and 5 sub-population axes, 6 their roses, 7 their full
// curves, 8 the X/Y axes.
std::array<std::int32_t, 10> CouleursRoseJeu(bool gris) {
    auto rgb = [](int r, int g, int b) { return static_cast<std::int32_t>(r + 256 * g + 65536 * b); };
    if (gris)
        return {rgb(0, 0, 0),       rgb(200, 200, 200), rgb(0, 0, 0),       rgb(150, 150, 150), rgb(128, 128, 128),
                rgb(100, 100, 100), rgb(100, 100, 100), rgb(100, 100, 100), rgb(128, 128, 128), rgb(175, 175, 175)};
    return {rgb(0, 0, 255),     rgb(255, 0, 255),   rgb(255, 0, 0),     rgb(230, 180, 230), rgb(255, 200, 255),
            rgb(255, 200, 100), rgb(150, 200, 255), rgb(250, 220, 250), rgb(128, 100, 128), rgb(128, 128, 255)};
}

std::string TitreRose(int typeRose, bool anglais) {
    switch (typeRose) {
        case RoseIntercepts: return anglais ? "Rose of intercepts" : "Rose des intercepts";
        // The literal is split after the escape because 'e' is a hex digit and would otherwise be
        // read into it.
        case RoseTraversees: return anglais ? "Rose of traverses" : "Rose des travers\xC3\xA9" "es";
        case RoseBordures: return anglais ? "Rose of boundary directions" : "Rose des directions de bordures";
        // RoseForme and any other value get the shape title.
        default: return anglais ? "Characteristic shape" : "Forme caract\xC3\xA9ristique";
    }
}

double SerieRose(const Tableau2D<double>& amp, const Tableau2D<double>& ang, int ligne, double theta, double KT,
                 bool pondere) {
    if (ligne < 0 || ligne >= amp.n0() || ligne >= ang.n0()) return 0.0;
    double v = amp(ligne, 0);
    // Harmonics up to KT / 2, truncated, and no further than the tables have columns: KT = 8 with
    // 5 columns gives 4, KT = 7 gives 3.
    const int kmax = static_cast<int>(std::min<double>(KT / 2.0, static_cast<double>(std::min(amp.n1(), ang.n1()) - 1)));
    for (int k = 1; k <= kmax; ++k) {
        // Each term repeats every 180 degrees of theta; the weighted form multiplies harmonic k by
        // 1 - 4k^2, -3 for k = 1 and -15 for k = 2.
        const double c = std::cos(2.0 * k * (theta - ang(ligne, k)));
        v += pondere ? (1.0 - 4.0 * k * k) * amp(ligne, k) * c : amp(ligne, k) * c;
    }
    return v;
}

ResultatRose DessineRose(SurfaceDessin& cible, ListesDessin& listes, const EntreesRose& e, const OptionsRose& o,
                         int typeRose, int casePage, const Progression& prog) {
    ResultatRose res;
    EtatRose et;
    et.TypeRose = typeRose;
    // 1. Title, window factor.
    res.Titre = TitreRose(typeRose, o.Anglais);
    // Example: CFX = CFY = 1 gives 1; CFX = 3, CFY = 1 gives 2.
    et.FacteurFenetre = (o.CFX + 1) * (o.CFY + 1) / 4.0;
    // 2. Progress.
    prog.Debut(100, (o.Anglais ? "Drawing " : "Dessine ") + res.Titre);
    // 3. Colours, decided on the cell number received.
    et.CouleursRose = CouleursRoseJeu(casePage > 0 && o.NoirEtBlanc);
    // 4. New recording.
    listes.NouvelEnregistrement(ListeEnregistrement, 0, 0);
    // 5. Style.
    int cp = casePage;
    // Cells from 10 on are the printer style: three times the line width, an 8.25 font and the
    // cell number less 10, so 13 draws cell 3.
    if (cp < 10) {
        cible.EpaisseurTrait(o.EpaisseurLigne);
        cible.Police(9, false);
    } else {
        cible.EpaisseurTrait(3 * o.EpaisseurLigne);
        cible.Police(8.25, false);
        cp -= 10;
    }
    // Cells 7 to 9, 17 upward and negatives all become cell 1.
    if (cp < 0 || cp > 6) cp = 1;  // any other value behaves as cell 1
    et.CasePage = cp;
    // A line is the height of "0000" times 12 / 9.
    et.HauteurLigne = Arrondi(cible.HauteurTexte("0000") * 12.0 / 9.0);
    // 6. X/Y frame.
    res.TexteXo = CorrigeDecimale(o.TexteXo, o.SeparateurDecimal, o.SeparateurEtranger);
    double xo = 0;
    if (!LitNombre(res.TexteXo, o.SeparateurDecimal, xo)) { res.TexteXo = "0"; xo = 0; }
    if (o.chkXY) {
        double yo = 90;
        LitNombre(CorrigeDecimale(o.TexteYo, o.SeparateurDecimal, o.SeparateurEtranger), o.SeparateurDecimal, yo);
        et.AngleXo = xo;
        // The Y direction is kept relative to the X origin.
        et.AngleYo = yo + xo;
    }
    // 7. Pixels; the figure's size.
    cible.EchellePixels();
    const double W = cible.LargeurEchelle(), H = cible.HauteurEchelle();
    listes.TailleFigures[ListeRose] = {static_cast<float>(W), static_cast<float>(H)};
    // 8. Geometry.
    if (cp == 0) {
        et.Salle = o.SalleLargeur > 0 && o.SalleHauteur > 0;
        const double x0 = et.Salle ? o.SalleX : 0, y0 = et.Salle ? o.SalleY : 0;
        const double Ws = et.Salle ? o.SalleLargeur : W, Hs = et.Salle ? o.SalleHauteur : H;
        et.LargeurCase = static_cast<float>(Ws);
        et.HauteurCase = static_cast<float>(Hs);
        et.CentreX = static_cast<float>(x0 + Ws / 2);
        et.CentreY = static_cast<float>(y0 + Hs / 2);
        et.OrigineX = 8;
        et.OrigineY = 8;
        et.RayonRose = 0.75 * std::min(Ws / 2, Hs / 2);
        cible.Efface();
        res.CentreX = et.CentreX;
        res.CentreY = et.CentreY;
    } else {
        // Two cells per row: cell 4 is column 1, row 1, centred at (3W/4, H/2); the radius is 0.55
        // of the smaller of W/4 and H/6.
        const int colonne = (cp - 1) % 2, rangee = (cp - 1) / 2;
        et.LargeurCase = static_cast<float>(W / 2);
        et.HauteurCase = static_cast<float>(H / 3);
        et.CentreX = static_cast<float>(colonne * (W / 2) + W / 4);
        et.CentreY = static_cast<float>(rangee * H / 3 + H / 6);
        et.OrigineX = static_cast<float>(colonne * (W / 2) + W / 20);
        et.OrigineY = static_cast<float>(rangee * H / 3 + H / 20);
        et.RayonRose = 0.55 * std::min(W / 4, H / 6);
    }
    // Every return goes through fin, so the progress Debut is always paired with Fin and MaxRose
    // reaches the result.
    auto fin = [&]() {
        res.MaxRose = et.MaxRose;
        prog.Fin();
        return res;
    };
    // 9. Scale maximum of the counts.
    if (typeRose == RoseIntercepts || typeRose == RoseTraversees) {
        const double S = e.SurfacePhases[8];
        // The scan covers the first 180 degrees at the angular step, as the counts repeat beyond;
        // traverse values are S / count, 0 for no count.
        for (int a = 0; e.PasAngulaire > 0 && a <= 179; a += e.PasAngulaire) {
            double C = e.ComptesSelection[static_cast<std::size_t>(a)];
            double v = typeRose == RoseIntercepts ? C : (C == 0 ? 0.0 : S / C);
            et.MaxRose = std::max(et.MaxRose, v);
        }
        // With no count nothing more is drawn, the list is not copied and Dessinee stays false.
        if (et.MaxRose == 0) return fin();
    }
    // 10. Raw counts and envelopes.
    ComptesEtEnveloppes(cible, listes, e, o, et);

    Rendu rendu(cible, listes, e, o, et);
    if (o.FourierVisible) {
        // 11.1 Scale maximum of the boundary-direction roses.
        if (typeRose >= RoseBordures) {
            // Boundary and shape roses take the largest weighted series value of the selection
            // and, with RosesMaximum and several windows, of each used window with a positive
            // mean; boundary windows also count times FacteurFenetre, as they are drawn scaled.
            et.MaxRose = 0;
            if (o.RosesMaximum && e.NbFenetres > 1) {
                for (int w = 0; w < e.NbFenetresUtiles && w < e.AmplitudesFenetres.n0(); ++w) {
                    if (!(e.AmplitudesFenetres(w, 0) > 0)) continue;
                    for (int a = 0; a <= 360; ++a) {
                        double v = SerieRose(e.AmplitudesFenetres, e.AnglesFenetres, w, (a + 90) * Pi / 180.0,
                                             e.OrdreFourier, true);
                        et.MaxRose = std::max(et.MaxRose, v);
                        if (typeRose == RoseBordures) et.MaxRose = std::max(et.MaxRose, v * et.FacteurFenetre);
                    }
                }
            }
            for (int a = 0; a <= 360; ++a)
                et.MaxRose = std::max(et.MaxRose, SerieRose(e.AmplitudesFourier, e.AnglesFourier, 8,
                                                             (a + 90) * Pi / 180.0, e.OrdreFourier, true));
            // A zero maximum becomes 1 so R V / M stays finite.
            if (et.MaxRose == 0) et.MaxRose = 1;
        }
        // 11.2 Sub-populations.
        if (e.NbFaces > 1) {
            if (e.NbFenetres == 1) {
                // Single window: phase rows 0 to DernierePhase, never past 7, row 8 being the
                // selection.
                for (int s = 0; s <= e.DernierePhase && s < 8; ++s) {
                    double S = e.SurfacePhases[static_cast<std::size_t>(s)];
                    rendu.Rose(e.AmplitudesFourier, e.AnglesFourier, s, Population::Phase, S, et.CouleursRose[6]);
                    rendu.AxesSousPopulation(e.AmplitudesFourier, e.AnglesFourier, s, Population::Phase, S);
                }
            } else if (e.NbFenetres > 1) {
                const int n = std::min<std::int64_t>(e.NbFenetresUtiles, e.AmplitudesFenetres.n0());
                for (int w = 0; w < n; ++w) {
                    if (!(e.AmplitudesFenetres(w, 0) > 0)) continue;
                    // Example: window 5 of 20 shows 25%.
                    prog.Avance(Arrondi(w * 100.0 / e.NbFenetresUtiles));
                    double S = static_cast<std::size_t>(w) < e.SurfacePhasesFenetres.size()
                                   ? e.SurfacePhasesFenetres[static_cast<std::size_t>(w)]
                                   : 0.0;
                    rendu.Rose(e.AmplitudesFenetres, e.AnglesFenetres, w, Population::Fenetre, S, et.CouleursRose[6]);
                    rendu.AxesSousPopulation(e.AmplitudesFenetres, e.AnglesFenetres, w, Population::Fenetre, S);
                }
            }
        }
        // 11.3 The selection.
        prog.Avance(100);
        // Drawn last, over the sub-populations, so RayonsRose holds the selection's radii when the
        // sub-directions read them.
        rendu.Rose(e.AmplitudesFourier, e.AnglesFourier, 8, Population::Selection, e.SurfacePhases[8],
                   et.CouleursRose[0]);
        // 11.4 Sub-directions.
        if (o.SousDirections && typeRose != RoseForme)
            res.EtiquettesSousDirections = DessineSousDirections(et, cible, listes, o.chkLegende);
        // 11.5 Page title.
        if (cp > 0) TraceTexte(cible, listes, et.OrigineX, et.OrigineY - 2.25 * et.HauteurLigne, res.Titre);
        // 11.6 Legend line and axes of the selection.
        ValeursLegende v = CalculeValeursLegende(e, typeRose, o.chkXY, et.AngleXo, o.TexteYo);
        res.ValeurDirection = v.ValeurDirection;
        res.ValeurPerpendiculaire = v.ValeurPerpendiculaire;
        // With a=b=0 the rose stops after its curves: no legend, axes, scale bar or copied list,
        // and Dessinee stays false.
        if (v.Nulles) {
            res.MessageAB0 = true;
            return fin();
        }
        res.PremiereValeur = v.Premiere;
        res.SecondeValeur = v.Seconde;
        res.RapportDefini = v.RapportDefini;
        res.RapportAxes = v.RapportAxes;
        res.AngleRose = v.AngleRose;
        res.AngleX = v.AngleX;
        res.LigneLegende = LigneLegende(v, typeRose, cp == 0 ? o.LettresPhases : std::string(), o.Unite, o.chkXY,
                                        o.SeparateurDecimal);
        // The legend goes 0.25 line heights above the origin in the window, 1.5 in a page cell.
        cible.Position(et.OrigineX, et.OrigineY - (cp == 0 ? 0.25 : 1.5) * et.HauteurLigne);
        if (o.chkLegende) {
            cible.Ecrit(res.LigneLegende);
            // Recorded at the y the target reports after writing.
            listes.AjouteTexte(et.OrigineX, static_cast<float>(cible.PositionY()), res.LigneLegende);
        }
        if (rendu.AxesDemandes()) {
            double L1 = et.RayonRose, L2 = et.RayonRose;
            if (typeRose == RoseIntercepts || typeRose == RoseTraversees) {
                L1 = et.RayonRose * v.DirectionConvertie / et.MaxRose;
                L2 = et.RayonRose * v.PerpendiculaireConvertie / et.MaxRose;
            }
            // Column 1 of row 8 is the selection's first-harmonic angle.
            rendu.Axes(e.AnglesFourier(8, 1), L1, L2, et.CouleursRose[1], et.CouleursRose[2], true);
        }
        res.LigneResultat = LigneResultat(v, typeRose, o.FichierSPO, o.Titre, e.OrdreFourier, o.LettresPhases,
                                          o.SeparateurDecimal);
        res.Text1 = std::string(o.Anglais ? "File\tTitle" : "Fichier\tTitre") + EnteteResultat(typeRose, o.Unite) +
                    res.LigneResultat;
        // 11.7 Reference axes.
        if (o.chkXY) AxesXY(cible, listes, et);
        // 11.8 Text boxes of the rose window.
        if (cp == 0) {
            res.Text2 = o.RosesAscii ? TexteAscii(res.Titre, et.TableAscii, o.SeparateurDecimal)
                                     : std::string(TexteAsciiNonCoche());
            res.TextesEcrits = true;
        }
    }
    // 12. Scale bar.
    if ((typeRose == RoseIntercepts || typeRose == RoseTraversees) && !o.TexteEchelle.empty())
        BarreEchelle(cible, listes, e, o, et);
    // 13. Keep the figure.
    listes.CopieListe(ListeRose);
    res.Dessinee = true;
    return fin();
}

LectureSouris LectureRose(double x, double y, double xo, double yo, const EntreesRose& e, int typeRose,
                          const std::string& unite, char sep) {
    LectureSouris l;
    // On the vertical through the centre the direction is 0 (the limit of the formula).
    double d = x == xo ? 0.0 : (std::atan((y - yo) / (x - xo)) + Pi / 2.0) * 180.0 / Pi;
    int dr = Arrondi(d);
    // 180 folds to 0 as the series repeats every 180 degrees, so n runs 0 to 179; the direction
    // shown keeps dr.
    int n = dr == 180 ? 0 : dr;
    l.DirectionLue = n;
    double v = SerieRose(e.AmplitudesFourier, e.AnglesFourier, 8, n * Pi / 180.0, e.OrdreFourier, false);
    // A series value of 0 or below measures no length in that direction.
    if ((typeRose == RoseIntercepts || typeRose == RoseTraversees) && !(v > 0)) {
        l.Valeur = "n/a";
    } else if (typeRose == RoseIntercepts) {
        l.Valeur = FormatNombre(v * e.LongueurPixel, "0.000", sep) + " " + unite;
    } else if (typeRose == RoseTraversees) {
        // Traverses: S over the value, times 4 / pi and the pixel length; other kinds leave Valeur
        // as constructed.
        v = e.SurfacePhases[8] / v;
        l.Valeur = FormatNombre(v * 4.0 / Pi * e.LongueurPixel, "0.000", sep) + " " + unite;
    }
    l.Direction = FormatNombre(dr, "0\xC2\xB0", sep);
    return l;
}
