/*
 * Computes the ellipse of inertia of the traverse rose of the selection and writes it to labels
 * and to the results text. MomentsTraversees::Ajoute is called once per counted direction during
 * the sweep and builds second moments of the mean traverse length L. EllipseInertie turns these
 * sums into means over the N directions and finds the principal axes. In the isotropic case it
 * returns a circle instead. AfficheEllipseInertie reads the stored angle and axes from
 * ResultatsFourier and formats them with the pixel length and unit.
 */
#include "results/EllipseInertieL.h"

#include <cmath>

#include "results/Stereologie.h"
#include "results/TexteResultats.h"
#include "shell/Arrondi.h"

namespace {
const double Pi = 4.0 * std::atan(1.0);
}

void MomentsTraversees::Ajoute(int a, double c, double aire) {
    // The direction is turned to radians; each direction adds L to Lsum and L squared times cos²,
    // cos·sin and sin² to the three moments.
    const double t = Pi * a / 180.0;
    // A direction without intercepts repeats the length of the one before it.
    if (c != 0) L = aire / c;
    const double ct = std::cos(t), st = std::sin(t);
    Lsum += L;
    Ixx += L * L * (ct * ct);
    Ixy += L * L * ct * st;
    Iyy += L * L * (st * st);
}

std::array<double, 3> EllipseInertie(MomentsTraversees m, int PasAngulaire, const std::function<double()>& aleatoire) {
    // Scaling by PasAngulaire / 180 = 1 / N turns the sums into means: a 5 degree step divides
    // each sum by 36.
    const double moyenne = PasAngulaire / 180.0;
    m.Lsum *= moyenne;
    m.Ixx *= moyenne;
    m.Ixy *= moyenne;
    m.Iyy *= moyenne;
    double angle = 0, a = 0, b = 0;
    if (m.Ixx - m.Iyy != 0 || m.Ixy != 0) {
        // When Ixx equals Iyy a tiny denominator stands in, so the arctangent goes near plus or
        // minus 90 degrees and th near plus or minus 45 degrees.
        double v = (m.Ixx - m.Iyy != 0) ? 2.0 * m.Ixy / (m.Ixx - m.Iyy) : 2.0 * m.Ixy / 1e-6;
        double th = std::atan(v) / 2.0;
        const double c = std::cos(th), s = std::sin(th), s2 = std::sin(2.0 * th);
        double I1 = c * c * m.Ixx + s * s * m.Iyy + s2 * m.Ixy;
        double I2 = s * s * m.Ixx + c * c * m.Iyy - s2 * m.Ixy;
        // I1 must be the larger moment; swapping turns the axis a quarter turn so that th follows
        // the long axis.
        if (I1 < I2) {
            std::swap(I1, I2);
            th = th + Pi / 2.0;
        }
        if (I2 <= 0) I2 = 1e-7;
        // The angle is folded once into [0, 180] degrees.
        angle = th * 180.0 / Pi;
        if (angle > 180) angle -= 180;
        if (angle < 0) angle += 180;
        if (I1 > 0 && I2 > 0) {
            double ap = std::sqrt(2.0 * std::pow(I1, 1.5) / std::pow(I2, 0.5));
            double bp = std::sqrt(2.0 * std::pow(I2, 1.5) / std::pow(I1, 0.5));
            // Both axes are scaled by the same factor g, built from their sum and from Lsum; the
            // ratio a / b is unchanged.
            double g = std::sqrt((ap + bp) / (2.0 * m.Lsum));
            a = ap * g;
            b = bp * g;
        }
        // b is kept non-zero because a / b is shown as the anisotropy ratio.
        if (b == 0) b = 1e-6;
    } else {
        // Isotropic rose: no direction stands out; a circle of the mean traverse length.
        angle = (aleatoire ? aleatoire() : 0.0) * 180.0 + 1.0;
        a = m.Lsum;
        b = m.Lsum;
        if (b == 0) b = 1e-6;
    }
    return {angle, a, b};
}

void AfficheEllipseInertie(const EntreeFourier& e, ResultatsFourier& r, double Xo, std::string& texte) {
    const char sep = e.SeparateurDecimal;
    const double P = e.LongueurPixel;
    const double a = r.EllipseInertieL[1], b = r.EllipseInertieL[2], ang = r.EllipseInertieL[0];
    // The ellipse angle is turned into the image frame: with RepereXY set, the X origin Xo is
    // used, otherwise 0; "+90" in the Y box selects the other Y convention.
    const double thX = AngleRepereImage(ang, e.RepereXY ? Xo : 0.0, e.TexteYo == "+90");
    auto val = [&](double v, const std::string& motif, const std::string& suite) {
        // A value that is not finite shows as "n/a" in English and "n.d." in French, instead of a
        // number.
        return std::isfinite(v) ? FormatNombre(v, motif, sep) + suite : TexteIndisponible(e.Anglais);
    };
    // Axes are given as (4 / pi) times their length in pixels, times the pixel length, with the
    // unit.
    r.libelles.lblInertie[1] = val((4.0 / Pi) * a * P, "0.000", " " + e.Unite);
    r.libelles.lblInertie[2] = val((4.0 / Pi) * b * P, "0.000", " " + e.Unite);
    r.libelles.lblInertie[0] = val(a / b, "0.000", "");
    r.libelles.lblInertie[3] = val(thX, "0.00°", "");

    // Six lines follow the stereology ones: a blank line, a header, the two axes, the ratio, the
    // raw angle and the angle in the image frame.
    AjouteLigne(texte, {""});
    AjouteLigne(texte, {e.Anglais ? "L Inertia" : "Inertie L", "a", "b"});
    AjouteLigne(texte, {"L*4/pi", ChampNombre((4.0 / Pi) * a * P, sep), ChampNombre((4.0 / Pi) * b * P, sep)});
    AjouteLigne(texte, {"R", ChampNombre(a / b, sep)});
    AjouteLigne(texte, {"psi", ChampNombre(ang, sep)});
    AjouteLigne(texte, {"psiX", ChampNombre(thX, sep)});
}
