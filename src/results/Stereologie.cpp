/*
 * Computes the stereological values of the selection from its Fourier series and the pixel length.
 * These are area and density values, the long-axis direction, intercept densities and traverse
 * lengths along both axes, shape ratios and, optionally, angles in the image frame. Numbers go to
 * r.valeurs, formatted labels to r.libelles, and result lines are appended to texte. A value that
 * cannot be computed is NaN and shows as the unavailable text.
 */
#include "results/Stereologie.h"

#include <cmath>

#include "results/TexteResultats.h"
#include "shell/Arrondi.h"

namespace {

const double Pi = 4.0 * std::atan(1.0);

// A formatted value followed by its unit; the unit is dropped when the value
// cannot be computed.
std::string Valeur(double v, const std::string& motif, const std::string& suite, const EntreeFourier& e) {
    // NaN or infinity shows as the unavailable text, without its unit.
    if (!std::isfinite(v)) return TexteIndisponible(e.Anglais);
    return FormatNombre(v, motif, e.SeparateurDecimal) + suite;
}

}  // namespace

double AngleRepereImage(double alpha, double Xo, bool yPlus90) {
    // With Yo at +90 the angle is measured from Xo; otherwise it is mirrored. With alpha = 120 and
    // Xo = 10 that gives 110, or 10 + 180 - 120 = 70.
    double ax = yPlus90 ? alpha - Xo : Xo + 180.0 - alpha;
    return PlieDegres(ax);
}

std::string LitXo(const EntreeFourier& e, double& Xo) {
    std::string t = CorrigeDecimale(e.TexteXo, e.SeparateurDecimal, e.SeparateurEtranger);
    double v = 0;
    // Text that is not a number is handed back as "0", with Xo = 0.
    if (!LitNombre(t, e.SeparateurDecimal, v)) {
        t = "0";
        v = 0;
    }
    Xo = v;
    return t;
}

// P is the length per pixel, so pixel areas are multiplied by P² and pixel lengths by P. A / S is
// the fraction shown as f.
void CalculeStereologie(const EntreeFourier& e, ResultatsFourier& r, double S, double A, std::string& texte) {
    ValeursStereo& v = r.valeurs;
    LibellesFourier& l = r.libelles;
    const char sep = e.SeparateurDecimal;
    const std::string& u = e.Unite;
    const double P = e.LongueurPixel;
    const double P2 = P * P;
    const double C0 = r.AmplitudesFourier(SlotSelection, 0);
    const double A1 = r.AmplitudesFourier(SlotSelection, 1);
    const double phi1 = r.AnglesFourier(SlotSelection, 1);
    const double KT = r.OrdreFourier;
    v.S = S;
    v.A = A;
    v.P = P;
    v.C0 = C0;

    // 1. Scale and area values.
    v.Aw = S * P2;
    v.f = A / S;
    // Equals A·P / C0, e.g. A = 5000, C0 = 50, P = 0.5 gives 50. With C0 = 0 the result is not
    // finite and its label reads unavailable.
    v.L = A * P2 / (P * C0);
    v.D = P * C0;
    v.LAw = Pi * C0 * P;
    v.roAw = Pi * C0 * P / (S * P2);
    v.NL = P * C0 / (S * P2);
    v.NA = C0 / (S * P2);
    l.lblEchelle = Valeur(P, "0.00000", " " + u + " / pixel", e);
    l.lblEchelle2 = Valeur(1.0 / P, "0.0", " " + std::string(" pixels / ") + u, e);
    l.lblAw = Valeur(v.Aw, "0.0", " " + u + "²", e);
    l.lblF = Valeur(v.f, "0.0%", e.ComptageGris ? " Aw" : "", e);
    // Packed colour: red alone for grey counts, red and blue otherwise.
    l.CouleurF = e.ComptageGris ? 255 : 255 + 65536 * 255;
    l.lblL = Valeur(v.L, "0.000", " " + u, e);
    l.lblCo = Valeur(C0, "0.0", "", e);
    l.lblD = Valeur(v.D, "0.000", " " + u, e);
    l.lblPC = Valeur(v.LAw, "0.000", " " + u, e);
    l.lblDC = Valeur(v.roAw, "0.000", " " + u + "-¹", e);
    l.lblNL = Valeur(v.NL, "0.000", " " + u + "-¹", e);
    l.lblNA = Valeur(v.NA, "0.000", " " + u + "-²", e);

    // 2. Long-axis direction and its normal.
    double psi = PlieRadians(Pi / 2.0 + phi1);
    v.psi = psi * 180.0 / Pi;
    v.phi1Plie = PlieRadians(phi1) * 180.0 / Pi;
    l.lblPsi = FormatNombre(v.psi, "0.00°", sep);
    l.lblPsiPi = FormatNombre(v.phi1Plie, "0.00°", sep);

    // 3. The intercept rose along the long and the short axis.
    v.Ra = EvalueSerieFourier(r.AmplitudesFourier, r.AnglesFourier, SlotSelection, Pi / 2.0 + phi1, KT,
                              GenreSerie::Intercepts);
    v.Rb = EvalueSerieFourier(r.AmplitudesFourier, r.AnglesFourier, SlotSelection, phi1, KT, GenreSerie::Intercepts);
    // A truncated series can fall to 0 or below along an axis (a strongly
    // anisotropic count with few harmonics): no intercept density nor traverse
    // length is measured along that axis, and no ratio built on them.
    const double nd = std::nan("");
    v.LaDisponible = v.Ra > 0 && std::isfinite(A / v.Ra);
    v.LbDisponible = v.Rb > 0 && std::isfinite(A / v.Rb);
    v.NLa = v.LaDisponible ? v.Ra / S / P : nd;
    v.NLb = v.LbDisponible ? v.Rb / S / P : nd;
    // La and Lb stay in pixels; the labels and text lines multiply them by P, and by 4/π for the
    // third row.
    v.La = v.LaDisponible ? A / v.Ra : nd;
    v.Lb = v.LbDisponible ? A / v.Rb : nd;
    l.lblL12[4] = Valeur(v.NLa, "0.000", " " + u + "-¹", e);
    l.lblL12[5] = Valeur(v.NLb, "0.000", " " + u + "-¹", e);
    l.lblL12[0] = Valeur(P * v.La, "0.000", " " + u, e);
    l.lblL12[1] = Valeur(P * v.Lb, "0.000", " " + u, e);
    l.lblL12[2] = Valeur((4.0 / Pi) * v.La * P, "0.000", " " + u, e);
    l.lblL12[3] = Valeur((4.0 / Pi) * v.Lb * P, "0.000", " " + u, e);

    // 4. Shape values.
    v.RDisponible = v.LaDisponible && v.LbDisponible && v.Lb != 0;
    // R = 2 gives K = (4 - 1) / (4 + 1) = 0.6.
    v.R = v.RDisponible ? v.La / v.Lb : nd;
    v.K = v.RDisponible ? (v.R * v.R - 1.0) / (v.R * v.R + 1.0) : nd;
    l.lblR = Valeur(v.R, "0.000", "", e);
    l.lblK = Valeur(v.K, "0.000", "", e);
    if (C0 != A1) {
        // C0 = 10, A1 = 4 gives 14 / 6 ≈ 2.333; equal values take the "1/0" branch instead.
        v.Rc = (C0 + A1) / (C0 - A1);
        v.RcInfini = false;
        // A first harmonic larger than the mean gives a negative ratio: no value.
        if (!(v.Rc > 0)) v.Rc = nd;
        l.lblRe = Valeur(v.Rc, "0.000", "", e);
    } else {
        v.RcInfini = true;
        l.lblRe = "1/0";
    }

    // 5. Angles in the reference frame of the image.
    if (e.RepereXY) {
        // Only this branch parses txtXo; "+90" in Yo selects the unmirrored formula.
        r.TexteXo = LitXo(e, v.Xo);
        bool plus90 = e.TexteYo == "+90";
        v.psiX = AngleRepereImage(v.psi, v.Xo, plus90);
        v.phi1X = AngleRepereImage(v.phi1Plie, v.Xo, plus90);
        l.lblAngleX = FormatNombre(v.psiX, "0.00°", sep);
        l.lblAngleY = FormatNombre(v.phi1X, "0.00°", sep);
        l.Label27Visible = true;
    } else {
        // Without the X/Y frame txtXo passes through unchanged and the angle labels are emptied.
        r.TexteXo = e.TexteXo;
        v.Xo = 0;
        l.lblAngleX.clear();
        l.lblAngleY.clear();
        l.Label27Visible = false;
    }

    // Lines 5 to 22 of the results text.
    AjouteLigne(texte, {ChampNombre(P, sep), u, " / pixel"});
    AjouteLigne(texte, {" Aw", ChampNombre(v.Aw, sep)});
    AjouteLigne(texte, {" f", ChampNombre(v.f, sep)});
    AjouteLigne(texte, {" L", ChampNombre(v.L, sep)});
    AjouteLigne(texte, {" Co", ChampNombre(C0, sep)});
    AjouteLigne(texte, {" D", ChampNombre(v.D, sep)});
    AjouteLigne(texte, {" LAw", ChampNombre(v.LAw, sep)});
    AjouteLigne(texte, {" roAw", ChampNombre(v.roAw, sep)});
    AjouteLigne(texte, {" NL", ChampNombre(v.NL, sep)});
    AjouteLigne(texte, {" NA", ChampNombre(v.NA, sep)});
    AjouteLigne(texte, {" ", "a", "b"});
    AjouteLigne(texte, {"NL", ChampNombre(v.NLa, sep), ChampNombre(v.NLb, sep)});
    AjouteLigne(texte, {"L", ChampNombre(P * v.La, sep), ChampNombre(P * v.Lb, sep)});
    AjouteLigne(texte, {"L*4/pi", ChampNombre((4.0 / Pi) * v.La * P, sep), ChampNombre((4.0 / Pi) * v.Lb * P, sep)});
    AjouteLigne(texte, {"R", ChampNombre(v.R, sep)});
    AjouteLigne(texte, {"psi", ChampNombre(v.psi, sep)});
    AjouteLigne(texte, {"K", ChampNombre(v.K, sep)});
    if (e.RepereXY)
        AjouteLigne(texte, {"psiX", ChampNombre(v.psiX, sep)});
    else
        AjouteLigne(texte, {""});
}
