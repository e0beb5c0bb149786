/*
 * Turns the Fourier series of the selection (row 8) into the legend of a rose. The series is
 * evaluated along the direction of its first harmonic and along the perpendicular, and each rose
 * type converts these two values into axes, densities or a ratio. CalculeValeursLegende must run
 * first: LigneLegende and LigneResultat only format its ValeursLegende, and EnteteResultat gives
 * the header that matches LigneResultat's columns. A value that cannot be measured prints as
 * "n/a". TexteAscii writes the rose columns as a 360-row table.
 */
#include "results/LegendeRose.h"

#include <cmath>
#include <charconv>

#include "results/Rose.h"
#include "shell/Arrondi.h"

namespace {

const char* const NonDefini = "n/a";
const char* const Degre = "\xC2\xB0";
const char* const MoinsUn = "-\xC2\xB9";

// A single shift of 180 degrees, so only inputs between -180 and 360 end up in [0, 180]; for
// example -30 gives 150 and 200 gives 20.
double Replie(double angle) {
    if (angle < 0) angle += 180.0;
    else if (angle > 180.0) angle -= 180.0;
    return angle;
}

std::string Format(double v, bool defini, const char* motif, char sep) {
    return defini ? FormatNombre(v, motif, sep) : std::string(NonDefini);
}

std::string Texte(double v, bool defini, char sep) { return defini ? TexteNombre(v, sep) : std::string(NonDefini); }

}  // namespace

ValeursLegende CalculeValeursLegende(const EntreesRose& e, int typeRose, bool chkXY, double angleXo,
                                     const std::string& texteYo) {
    ValeursLegende v;
    const double pi = 4.0 * std::atan(1.0);
    // The angle of harmonic 1 of the selection row fixes the two directions evaluated below: phi1
    // itself and phi1 plus a quarter turn.
    const double phi1 = e.AnglesFourier(8, 1);
    const double kt = e.OrdreFourier;
    v.ValeurDirection = SerieRose(e.AmplitudesFourier, e.AnglesFourier, 8, phi1, kt, false);
    v.ValeurPerpendiculaire = SerieRose(e.AmplitudesFourier, e.AnglesFourier, 8, phi1 + pi / 2.0, kt, false);
    // When both values are zero, only Nulles is set and every other field keeps its default.
    if (v.ValeurDirection == 0 && v.ValeurPerpendiculaire == 0) {
        v.Nulles = true;
        return v;
    }
    double vd = v.ValeurDirection, vp = v.ValeurPerpendiculaire;
    const double L = e.LongueurPixel;
    const double S = e.SurfacePhases[8];
    // A truncated series can fall to 0 or below along an axis: no length,
    // density or ratio is measured there. Such a value is left undefined and
    // its axis has no length.
    const bool dPositive = vd > 0, pPositive = vp > 0;
    switch (typeRose) {
        case RoseTraversees:
            // For traverses each value is inverted against the selection's area, and the
            // perpendicular value gives the first axis; for example S = 1000 and vp = 50 give 20
            // pixels, and with L = 0.5 the axis is 0.5 * 4/pi * 20 ≈ 12.73.
            vd = dPositive ? S / vd : 0.0;
            vp = pPositive ? S / vp : 0.0;
            v.Premiere = L * (4.0 / pi) * vp;
            v.Seconde = L * (4.0 / pi) * vd;
            v.PremiereDefinie = pPositive;
            v.SecondeDefinie = dPositive;
            v.RapportDefini = dPositive && pPositive;
            if (v.RapportDefini) v.RapportAxes = vp / vd;
            break;
        case RoseBordures:
            // With no analysed area the axes stay undefined, and vd and vp keep the raw series
            // values that are stored below.
            if (e.SurfaceAnalysee != 0) {
                vd = vd / e.SurfaceAnalysee;
                vp = vp / e.SurfaceAnalysee;
                v.PremiereDefinie = L != 0 && pPositive;
                v.SecondeDefinie = L != 0 && dPositive;
                if (L != 0) {
                    v.Premiere = vp / L;
                    v.Seconde = vd / L;
                }
            }
            v.RapportDefini = dPositive && pPositive;
            if (v.RapportDefini) v.RapportAxes = vd / vp;
            break;
        case RoseForme:
            // A characteristic-shape rose only reports the ratio; its axes stay undefined.
            v.RapportDefini = dPositive && pPositive;
            if (v.RapportDefini) v.RapportAxes = vd / vp;
            break;
        default:
            v.Premiere = L * vd;
            v.Seconde = L * vp;
            v.PremiereDefinie = dPositive;
            v.SecondeDefinie = pPositive;
            v.RapportDefini = dPositive && pPositive;
            if (v.RapportDefini) v.RapportAxes = vd / vp;
            // Non-positive values are cleared so that the stored converted axes have no length.
            if (!dPositive) vd = 0;
            if (!pPositive) vp = 0;
            break;
    }
    v.DirectionConvertie = vd;
    v.PerpendiculaireConvertie = vp;
    // For example, phi1 = 0.5 rad gives 28.65 + 90 = 118.65 degrees.
    v.AngleRose = Replie((phi1 + pi / 2.0) * 180.0 / pi);
    if (chkXY) {
        // With "+90" the angle is measured from Xo; otherwise it is mirrored. For AngleRose 120
        // and Xo 10 this gives 110 or 70. The second fold catches results beyond a half turn: -200
        // gives -20 and then 160.
        double ax = texteYo == "+90" ? v.AngleRose - angleXo : angleXo + 180.0 - v.AngleRose;
        v.AngleX = Replie(Replie(ax));
    }
    return v;
}

std::string LigneLegende(const ValeursLegende& v, int typeRose, const std::string& prefixe, const std::string& unite,
                         bool chkXY, char sep) {
    std::string s = prefixe;
    // The ending shared by every legend line: the axis ratio and the rose angle.
    const std::string fin = "  R=" + Format(v.RapportAxes, v.RapportDefini, "0.000", sep) + " , " +
                            FormatNombre(v.AngleRose, std::string("0.00") + Degre, sep);
    if (typeRose == RoseIntercepts || typeRose == RoseTraversees) {
        s += " a=" + Format(v.Premiere, v.PremiereDefinie, "0.0000", sep) + " " + unite + "  b=" +
             Format(v.Seconde, v.SecondeDefinie, "0.0000", sep) + " " + unite + fin;
    } else if (typeRose == RoseBordures) {
        s += " Nla=" + Format(v.Premiere, v.PremiereDefinie, "0.000", sep) + " " + unite + MoinsUn + " Nlb=" +
             Format(v.Seconde, v.SecondeDefinie, "0.000", sep) + " " + unite + MoinsUn + fin;
    } else {
        s += fin;
    }
    if (chkXY) s += " , angle X: " + FormatNombre(v.AngleX, std::string("0.00") + Degre, sep);
    return s;
}

std::string EnteteResultat(int typeRose, const std::string& unite) {
    if (typeRose == RoseBordures)
        return "\t " + unite + MoinsUn + "\tphase\tNla\tNlb\tR\tangle\tang.X\r\n";
    return "\t " + unite + "\tphase\ta\tb\tR\tangle\tang.X\r\n";
}

std::string LigneResultat(const ValeursLegende& v, int typeRose, const std::string& fichier, const std::string& titre,
                          double ordreFourier, const std::string& lettres, char sep) {
    // Only intercept and traverse roses produce a results row; other types return an empty string.
    if (typeRose != RoseIntercepts && typeRose != RoseTraversees) return std::string();
    return fichier + "\t" + titre + "\t" + TexteNombre(ordreFourier, sep) + "\t" + lettres + "\t" +
           Texte(v.Premiere, v.PremiereDefinie, sep) + "\t" + Texte(v.Seconde, v.SecondeDefinie, sep) + "\t" +
           Texte(v.RapportAxes, v.RapportDefini, sep) + "\t" + TexteNombre(v.AngleRose, sep) + "\t" +
           TexteNombre(v.AngleX, sep) + "\r\n";
}

std::string TexteNombreSimple(float v, char sep) {
    if (!std::isfinite(v)) return NonDefini;
    // Seven significant digits, then the shortest form of that decimal.
    char buf[48];
    // Six digits after the point in scientific form give seven significant digits. Reading them
    // back into a double drops the float's binary tail (0.1f is 0.100000001490116...) before
    // TexteNombre writes the value.
    auto fin = std::to_chars(buf, buf + sizeof buf, static_cast<double>(v), std::chars_format::scientific, 6).ptr;
    double d = 0;
    std::from_chars(buf, fin, d);
    return TexteNombre(d, sep);
}

std::string TexteAscii(const std::string& titre, const std::vector<std::vector<float>>& colonnes, char sep) {
    std::string s = titre + "\r\n";
    s.reserve(s.size() + 360 * (6 + 12 * colonnes.size()));
    // One row per degree; each column must hold at least 360 values, indexed by the degree.
    for (int a = 0; a <= 359; ++a) {
        s += std::to_string(a);
        for (const auto& c : colonnes) {
            s += '\t';
            s += TexteNombreSimple(c[static_cast<std::size_t>(a)], sep);
        }
        s += "\r\n";
    }
    return s;
}
