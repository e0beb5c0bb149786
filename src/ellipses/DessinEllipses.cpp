/*
 * Stamps the rows of the ellipse table onto the display image and records the same figure in the
 * drawing lists: the page rectangle, outlines and axes, and an optional scale bar with its label.
 * Recorded coordinates are scaled so that no side exceeds 1200. Each kept row goes through the
 * same coordinates twice: as thick strokes in the image, and as scaled figures in the list. The
 * title comes from the type code of row 1. RectangleFenetreAnalyse turns an export row number back
 * into its analysis window.
 */
#include "ellipses/DessinEllipses.h"

#include <algorithm>
#include <cmath>

#include "ellipses/EtatEllipses.h"
#include "ellipses/ExportEllipses.h"
#include "image/Peinture.h"
#include "shell/Arrondi.h"

namespace {

// Packs a colour as red + 256 green + 65536 blue; e.g. RGB(0, 200, 255) is 0 + 51200 + 16711680 =
// 16762880.
constexpr std::int32_t RGB(int r, int g, int b) { return r + 256 * g + 65536 * b; }

}  // namespace

std::string TitreEllipses(double type, std::int32_t NbFaces, bool anglais) {
    const std::string s = NbFaces > 1 ? "s" : "";
    // Type 1 titles tensor rows and type 2 Fourier rows; any other code, such as the 3 of gradient
    // rows or the 0 of an empty table, gives an empty title.
    if (type == 1) return anglais ? "Inertia tensor" + s : "Moment" + s + " d'inertie";
    if (type == 2) return anglais ? "Fourier serie" + s : "Série" + s + " de Fourier";
    return {};
}

ResultatDessinEllipses DessineEllipseSurImage(ImageStore& image, ListesDessin& listes,
                                              const Tableau2D<double>& tableau, std::int32_t NbFaces,
                                              const OptionsDessinEllipses& o, const Progression& progression) {
    ResultatDessinEllipses res;
    // With no rows, nothing is drawn or recorded, and the caller learns it from aucuneLigne.
    if (NbFaces <= 0) {
        res.aucuneLigne = true;
        return res;
    }
    const std::string n = std::to_string(NbFaces);
    progression.Debut(NbFaces, "Dessin des " + n + " ellipses", "Drawing the " + n + " ellipses");

    // Rows the table holds (a grid shown again without a fill may count more).
    const std::int32_t lignes = std::min<std::int32_t>(
        NbFaces, tableau.n0() > 0 ? static_cast<std::int32_t>(tableau.n0() - 1) : 0);
    // Row 0 of the table is unused, so the table holds n0 - 1 rows and NbFaces is capped to that;
    // the type is read only when row 1 and its column exist.
    const double type = lignes >= 1 && tableau.n1() > ColType ? tableau(1, ColType) : 0.0;
    res.titre = TitreEllipses(type, NbFaces, o.anglais);

    listes.NouvelEnregistrement(-1, 0, 0);
    const double W = image.Largeur, H = image.Hauteur;
    // Only the recorded figure is scaled: a 2400 x 1800 picture gives e = 0.5 and a recorded size
    // of 1200 x 900, while the strokes in the image stay at full size.
    const float e = (W <= 1200 && H <= 1200) ? 1.0f : static_cast<float>(1200.0 / std::max(W, H));
    listes.TailleFigures[ListeSurImage] = {static_cast<float>(e * W), static_cast<float>(e * H)};

    // Page rectangle, recorded first so that the rest lies on it.
    listes.AjouteDebutFigure(0, 0, 0, RGB(255, 255, 255), 5);
    listes.AjouteLigneVers(static_cast<float>(e * (W - 1)), 0);
    listes.AjouteLigneVers(static_cast<float>(e * (W - 1)), static_cast<float>(e * (H - 1)));
    listes.AjouteLigneVers(0, static_cast<float>(e * (H - 1)));
    listes.AjouteLigneVers(0, 0);

    const double pi = 4.0 * std::atan(1.0);
    const int largeur = o.indexLargeur;
    // trait stamps at rounded pixel coordinates with the chosen line width; segment also records
    // the same line, scaled by e, as a figure of its own.
    auto trait = [&](float x1, float y1, float x2, float y2, int r, int g, int b) {
        TraceTraitEpais(image, Arrondi(x1), Arrondi(y1), Arrondi(x2), Arrondi(y2), r, g, b, largeur);
    };
    auto segment = [&](float x1, float y1, float x2, float y2, int r, int g, int b) {
        trait(x1, y1, x2, y2, r, g, b);
        listes.AjouteDebutFigure(e * x1, e * y1, RGB(r, g, b), -1, -1);
        listes.AjouteLigneVers(e * x2, e * y2);
    };

    for (std::int32_t i = 1; i <= NbFaces; ++i) {
        progression.Avance(i);
        // Rows past the table or failing the test below still advance the progress, so it always
        // reaches NbFaces.
        if (i > lignes) continue;
        if (!(tableau(i, ColDrapeau) > 0 && tableau(i, ColA) > 0 && tableau(i, ColB) > 0)) continue;
        ++res.lignesDessinees;
        const float xc = static_cast<float>(tableau(i, ColXC));
        const float yc = static_cast<float>(tableau(i, ColYC));
        const double a = tableau(i, ColA), b = tableau(i, ColB);
        // theta is the direction of the long axis, and phi, 90 degrees further, that of the short
        // axis.
        const double theta = (tableau(i, ColAngle2) + 90.0) * pi / 180.0;
        const double phi = (tableau(i, ColAngle2) + 180.0) * pi / 180.0;
        if (o.contour) {
            float px = 0, py = 0;
            // Steps of 2 degrees from 0 to 362 give 182 points, the count passed with the first
            // point; starting px, py on the first point makes the first stroke a single dot.
            for (int t = 0; t <= 362; t += 2) {
                const double tr = t * pi / 180.0;
                const double ct = std::cos(tr) / a, st = std::sin(tr) / b;
                // This is the polar radius of an ellipse with semi-axes a and b, measured from
                // theta: it is a at t = 0 and b at t = 90.
                const double r = std::pow(1.0 / (ct * ct + st * st), 0.5);
                const float x = static_cast<float>(xc + r * std::cos(tr + theta));
                const float y = static_cast<float>(yc + r * std::sin(tr + theta));
                if (t == 0) {
                    px = x;
                    py = y;
                }
                trait(px, py, x, y, 0, 200, 255);
                if (t == 0)
                    listes.AjouteDebutFigure(e * x, e * y, RGB(0, 200, 255), -1, 182);
                else
                    listes.AjouteLigneVers(e * x, e * y);
                px = x;
                py = y;
            }
            // The short axis is 2b long through the centre, drawn only together with the outline.
            segment(static_cast<float>(xc - b * std::cos(phi)), static_cast<float>(yc - b * std::sin(phi)),
                    static_cast<float>(xc + b * std::cos(phi)), static_cast<float>(yc + b * std::sin(phi)), 100,
                    100, 255);
        }
        // The long axis is drawn at facteurAxe times its length, whether or not the outline is
        // drawn.
        const double A = o.facteurAxe * a;
        segment(static_cast<float>(xc - A * std::cos(theta)), static_cast<float>(yc - A * std::sin(theta)),
                static_cast<float>(xc + A * std::cos(theta)), static_cast<float>(yc + A * std::sin(theta)), 255, 150,
                0);
    }

    // Scale bar: its length and label from TextEch; skipped when that is not
    // a number or the scale is 0.
    double longueur = 0;
    if (!o.texteEchGr.empty() && LitNombre(o.texteEch, o.SeparateurDecimal, longueur) && o.LongueurPixel != 0) {
        // L is the bar length in pixels plus its 8-pixel left offset: 100 units at LongueurPixel
        // 0.5 gives L = 208, so the bar runs from x 8 to 208 and the label starts at 224.
        const double L = longueur / o.LongueurPixel + 8;
        listes.AjouteDebutFigure(8 * e, 8 * e, 0, RGB(255, 255, 255), 5);
        listes.AjouteLigneVers(8 * e, 16 * e);
        listes.AjouteLigneVers(static_cast<float>(e * L), 16 * e);
        listes.AjouteLigneVers(static_cast<float>(e * L), 8 * e);
        listes.AjouteLigneVers(8 * e, 8 * e);
        listes.AjouteTexte(static_cast<float>(e * (L + 16)), 8 * e, o.texteEch + " " + o.unite + " " + res.titre);
    }

    listes.CopieListe(ListeSurImage);
    progression.Fin();
    return res;
}

bool RectangleFenetreAnalyse(int numero, double W, double H, int nx, int ny, RectangleImage& r) {
    const std::vector<FenetreAnalyse> f = FenetresAnalyse(W, H, nx, ny);
    // numero counts from 1 in the row-by-row order of FenetresAnalyse.
    if (numero < 1 || static_cast<std::size_t>(numero) > f.size()) return false;
    const FenetreAnalyse& w = f[static_cast<std::size_t>(numero - 1)];
    // Each window spans two cells each way: with W = 100 and nx = 4 it is 50 wide.
    r = {w.x0, w.y0, 2 * W / nx, 2 * H / ny};
    return true;
}
