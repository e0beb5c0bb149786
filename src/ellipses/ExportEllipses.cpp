/*
 * Builds the sub-area ellipse export: its row count, the settings captured from the export window,
 * the numeric table kept in EtatEllipses, the text grid shown for it, and two tab-separated texts
 * made from them. RemplitTableauExport fills the table and the grid in passes. It names every row,
 * then fills either one row per phase or one row per analysis window, and for gradient averages it
 * writes the window statistics into the grid alone. Analysis windows cover 2 x 2 grid cells and
 * step one cell at a time. FenetresAnalyse fixes their order, and row numbers, bounds and
 * RectangleFenetreAnalyse all follow it. Angles pass through AngleRepereXY to be expressed against
 * the X reference.
 */
#include "ellipses/ExportEllipses.h"

#include <algorithm>
#include <cmath>

#include "shell/Arrondi.h"

std::int32_t NombreLignesExport(const ChoixExport& c, int indexCFX, int indexCFY, int phasesActives,
                                std::int32_t compte) {
    // For a window copy the count is the product of the two grid combo positions, each plus one;
    // for a phase copy it is the active phases; otherwise it is the count passed in.
    if (c.typeCopie == 2) return (indexCFY + 1) * (indexCFX + 1);
    if (c.typeCopie == 1) return phasesActives;
    return compte;
}

namespace {

double NombreOuZero(const std::string& texte, char separateur) {
    double v = 0;
    // Text that does not read as a number gives 0, so a blank strike or dip is saved as 0.
    return LitNombre(texte, separateur, v) ? v : 0.0;
}

}  // namespace

OptionsExport CaptureOptionsExport(const ChoixExport& c, char separateurDecimal) {
    OptionsExport o;
    // Copy types other than 1 and 2 are stored as 0, and negative positions of the other choices
    // become 0; the group position is kept as given.
    o.ExportTypeCopie = static_cast<std::int16_t>(c.typeCopie == 1 || c.typeCopie == 2 ? c.typeCopie : 0);
    o.ExportAzimut = NombreOuZero(c.azimut, separateurDecimal);
    o.ExportPendage = NombreOuZero(c.pendage, separateurDecimal);
    o.ExportGroupe = static_cast<std::int16_t>(c.indexGroupe);
    o.ExportFormat = static_cast<std::int16_t>(std::max(c.format, 0));
    o.ExportTypeMoyenne = static_cast<std::int16_t>(std::max(c.typeMoyenne, 0));
    o.ExportPoids = static_cast<std::int16_t>(std::max(c.poids, 0));
    o.ExportLegende = c.legende;
    return o;
}

// Column 0 stays empty; columns 5 and 6 name the two values of format codes 1 to 4, and both stay
// empty for any other code.
LigneGrille EnteteGrilleExport(int codeFormat, bool anglais) {
    LigneGrille l;
    auto t = [anglais](const char* fr, const char* en) { return std::string(anglais ? en : fr); };
    l[1] = t("n°", "#");
    l[2] = t("azimut", "strike");
    l[3] = t("pendage", "dip");
    l[4] = t("pitch", "rake");
    switch (codeFormat) {
        case 1:
            l[5] = t("axe long", "long axis");
            l[6] = t("axe court", "short axis");
            break;
        case 2: l[5] = t("rapport forme", "shape ratio"); l[6] = t("surface", "area"); break;
        case 3: l[5] = t("rapport forme", "shape ratio"); l[6] = t("densité", "density"); break;
        case 4: l[5] = t("rapport forme", "shape ratio"); l[6] = ""; break;
        default: break;
    }
    l[7] = t("poids", "weight");
    l[8] = "xc";
    l[9] = "yc";
    return l;
}

// The height is the empty window plus 241 per row (header included) plus 60, unless that reaches
// the screen height less 3000, in which case it is that limit less 512. E.g. an empty height of
// 1000 and 10 rows give 1000 + 2651 + 60 = 3711, which is kept on a 9000 screen (limit 6000). The
// result is clamped to 0..2^30.
int HauteurFenetreGrille(double hauteurEcran, int hauteurVide, std::int32_t compte) {
    const std::int64_t L = Arrondi64(hauteurEcran - 3000.0);
    const std::int64_t H = static_cast<std::int64_t>(hauteurVide) + 241 * (static_cast<std::int64_t>(compte) + 1) + 60;
    const std::int64_t h = H < L ? H : L - 512;
    return static_cast<int>(std::clamp<std::int64_t>(h, 0, 1 << 30));
}

double AngleRepereXY(double theta, bool repereXY, double Xo, const std::string& texteYo) {
    if (!repereXY) return theta;
    // With the Y reference "+90", the angle is measured forwards from Xo; otherwise it is measured
    // backwards from Xo + 180. E.g. theta 10 and Xo 90 give -80 or 260.
    double phi = texteYo == "+90" ? theta - Xo : Xo + 180.0 - theta;
    // Two folding passes bring any value from -360 to 540 into 0..180: -80 becomes 100 and 260
    // becomes 80.
    for (int i = 0; i < 2; ++i) {
        if (phi < 0)
            phi += 180.0;
        else if (phi > 180.0)
            phi -= 180.0;
    }
    if (phi > 360.0) phi -= 360.0;
    return phi;
}

std::vector<FenetreAnalyse> FenetresAnalyse(double W, double H, int nx, int ny) {
    std::vector<FenetreAnalyse> f;
    // An empty grid or picture gives no windows.
    if (nx < 1 || ny < 1 || W <= 0 || H <= 0) return f;
    const double cw = W / nx, ch = H / ny;
    // A window starting at y0 fits while y0 + 2ch - 1 <= H. With a side of 100 and a grid of 4,
    // starts 0, 25 and 50 pass and 75 fails, giving 3 x 3 = 9 windows. A grid of 2 gives one
    // window per side, and a grid of 1 gives none for a side longer than 1 pixel.
    const double limY = H - (2.0 * ch - 1.0);
    const double limX = W - (2.0 * cw - 1.0);
    int ligne = 0;
    // The starts accumulate floating steps of ch and cw; ligne and colonne are the 0-based cell
    // indices of the window corner.
    for (double y0 = 0; y0 <= limY; y0 += ch, ++ligne) {
        int colonne = 0;
        for (double x0 = 0; x0 <= limX; x0 += cw, ++colonne) f.push_back({x0, y0, colonne, ligne});
    }
    return f;
}

namespace {

struct Ellipse2D {
    // theta and phi are angles in degrees, a and b the axes, r = a / b, s the area fraction, A the
    // area and D its inverse.
    double theta = 0, a = 0, b = 0, r = 0, s = 0, A = 0, D = 0, phi = 0;
};

// Columns 4..9 of a body row (and 7, the weight).
void CellulesFormat(LigneGrille& l, int codeFormat, const Ellipse2D& e, bool poidsSurface, double xc, double yc,
                    char sep) {
    // Column 4 takes the angle in the chosen reference; columns 5 and 6 follow the format code as
    // EnteteGrilleExport names them.
    l[4] = FormatNombre(e.phi, "0.000", sep);
    switch (codeFormat) {
        case 1:
            l[5] = FormatNombre(e.a, "0.000000", sep);
            l[6] = FormatNombre(e.b, "0.000000", sep);
            break;
        case 2:
            l[5] = FormatNombre(e.r, "0.000000", sep);
            l[6] = FormatNombre(e.A, "0.000000", sep);
            break;
        case 3:
            l[5] = FormatNombre(e.r, "0.000000", sep);
            l[6] = FormatNombre(e.D, "0.000000", sep);
            break;
        default:
            l[5] = FormatNombre(e.r, "0.000000", sep);
            l[6].clear();
            break;
    }
    // A weight of S% shows the area fraction as a percentage with one decimal, e.g. s = 0.1234
    // gives 12.3.
    l[7] = poidsSurface ? FormatNombre(100.0 * e.s, "0.0", sep) : std::string("1");
    l[8] = FormatNombre(xc, "0.00", sep);
    l[9] = FormatNombre(yc, "0.00", sep);
}

// The ellipse of table row `n` of the chosen source; `diviseur` the pixels
// the area fraction is taken of.
Ellipse2D EllipseDeLigne(const EntreeRemplissage& e, int n, double diviseur, bool repere, double Xo) {
    Ellipse2D r;
    const Tableau2D<double>* T = e.EllipsesTenseur;
    // A missing tensor table, a row out of range or a row of 0 pixels gives an ellipse of zeros,
    // angle included.
    if (!T || n < 1 || n >= T->n0()) return r;
    const double pixels = (*T)(n, 4);
    if (pixels == 0) return r;
    // The pixel count of column 4 always comes from the tensor table. The angle and axes come from
    // the Fourier table for type 1, from the tensor for any type but 1 and 2, and from no table
    // for the gradient, which leaves them 0.
    const Tableau2D<double>* source = nullptr;
    if (e.choix.typeMoyenne == 1)
        source = e.EllipsesFourier;
    else if (e.choix.typeMoyenne != 2)
        source = T;
    if (source && n < source->n0()) {
        r.theta = (*source)(n, 1);
        r.a = (*source)(n, 2);
        r.b = (*source)(n, 3);
        r.r = r.b != 0 ? r.a / r.b : 0.0;
        // The area fraction divides the source row's pixels by the divisor: 500 pixels over 10000
        // give s = 0.05, and a divisor of 0 gives 0.
        r.s = diviseur != 0 ? (*source)(n, 4) / diviseur : 0.0;
    }
    r.A = e.SurfacePixel * pixels;
    // The density is the inverse of the area, and a zero area gives density 0.
    r.D = r.A > 0 ? 1.0 / r.A : 0.0;
    r.phi = AngleRepereXY(r.theta, repere, Xo, e.texteYo);
    return r;
}

// This type code is stored in ColType and read by TitreEllipses: 1 for the tensor (and any unknown
// value), 2 for Fourier, 3 for the gradient.
int CodeType(int typeMoyenne) { return typeMoyenne == 1 ? 2 : typeMoyenne == 2 ? 3 : 1; }

}  // namespace

ResultatRemplissage RemplitTableauExport(const EntreeRemplissage& e, std::int32_t NbFaces, EtatEllipses& etat) {
    ResultatRemplissage res;
    // Both texts come back unchanged when there is nothing to fill.
    res.texteEuler2 = e.texteEuler2;
    res.texteXo = e.texteXo;
    // A preparation that found no row leaves nothing to fill.
    if (NbFaces < 1) return res;
    res.fait = true;
    const char sep = e.SeparateurDecimal;
    const int nx = std::max(e.nx, 1), ny = std::max(e.ny, 1);
    const double cw = static_cast<double>(e.Largeur) / nx;
    const double ch = static_cast<double>(e.Hauteur) / ny;
    Tableau2D<double>& T = etat.TableauEllipses;
    // Row 0 is unused, hence NbFaces + 1 rows. Rows that no pass reaches keep flag 0, and
    // DessineEllipseSurImage skips them.
    T.redim(static_cast<std::int64_t>(NbFaces) + 1, NbColonnesEllipse);

    // X reference of the main window.
    res.texteXo = CorrigeDecimale(e.texteXo, e.SeparateurDecimal, e.SeparateurEtranger);
    double xo = 0;
    // An X reference that does not read as a number is both shown and used as 0.
    if (!LitNombre(res.texteXo, sep, xo)) {
        res.texteXo = "0";
        xo = 0;
    }
    const bool repere = e.repereXY;
    const double Xo = repere ? xo : 0.0;
    // Xo is used only with the XY reference, and it is then returned as the text of the second
    // Euler box.
    if (repere) res.texteEuler2 = TexteNombre(Xo, sep);

    const ChoixExport& c = e.choix;
    const std::string& L = c.legende;
    const std::string& G = c.groupe;
    const bool poidsS = c.poidsSurface();
    const int format = c.codeFormat();
    const int type = CodeType(c.typeMoyenne);

    // Pass 1: names and face.
    res.lignes.assign(static_cast<std::size_t>(NbFaces) + 1, LigneGrille{});
    // A single row takes the legend and the group. Phase rows take the phase name (only with a
    // legend, and for the first 8 rows) and the group. Window rows take the legend, the row number
    // and the group, e.g. legend ech, group A and row 3 give ech_3_A.
    for (std::int32_t i = 1; i <= NbFaces; ++i) {
        LigneGrille& l = res.lignes[static_cast<std::size_t>(i)];
        l[0] = std::to_string(i);
        std::string nom;
        if (NbFaces == 1) {
            nom = L;
            if (!G.empty()) nom += "_" + G;
        } else if (e.NbFenetres == 1 || c.typeCopie == 1) {
            // Phase rows, whatever the grid of the count.
            if (!L.empty() && i - 1 < 8) nom = e.nomsPhases[static_cast<std::size_t>(i - 1)] + "_";
            nom += G;
        } else {
            if (!L.empty()) nom = L + "_";
            nom += std::to_string(i);
            if (!G.empty()) nom += "_" + G;
        }
        l[1] = nom;
        // Strike and dip are copied as typed, not as the numbers captured.
        l[2] = c.azimut;
        l[3] = c.pendage;
        // This is a placeholder weight; CellulesFormat replaces it on each row that pass 2 or 3
        // fills.
        l[7] = poidsS ? "0" : "1";
    }

    if (c.typeCopie == 1) {
        // Pass 2: one row per defined phase, the bounds of the whole picture.
        const double xc = static_cast<double>(e.Largeur) / 2.0, yc = static_cast<double>(e.Hauteur) / 2.0;
        // Phase rows run from 1 to DernierePhase + 1, capped to NbFaces; their divisor is the
        // whole analysed surface.
        for (int k = 0; k <= e.DernierePhase && k + 1 <= NbFaces; ++k) {
            const int n = k + 1;
            const Ellipse2D el = EllipseDeLigne(e, n, static_cast<double>(e.SurfaceAnalysee), repere, Xo);
            T(n, ColDrapeau) = 1;
            T(n, ColS) = el.s;
            T(n, ColAngle2) = el.theta;
            T(n, ColSR) = el.r;
            // ColA and ColB divide the axes by LongueurPixel, the same scale the scale bar divides
            // by, while ColAE and ColBE keep them as read; a LongueurPixel of 0 gives 0.
            T(n, ColA) = e.LongueurPixel != 0 ? el.a / e.LongueurPixel : 0.0;
            T(n, ColB) = e.LongueurPixel != 0 ? el.b / e.LongueurPixel : 0.0;
            T(n, ColType) = type;
            T(n, ColX1) = 0;
            T(n, ColX2) = static_cast<double>(e.Largeur) - 1;
            T(n, ColY1) = 0;
            T(n, ColY2) = static_cast<double>(e.Hauteur) - 1;
            T(n, ColXC) = xc;
            T(n, ColYC) = yc;
            T(n, ColAE) = el.a;
            T(n, ColBE) = el.b;
            T(n, ColAngleXI) = el.phi;
            CellulesFormat(res.lignes[static_cast<std::size_t>(n)], format, el, poidsS, xc, yc, sep);
        }
    } else if (c.typeCopie == 2) {
        // Pass 3: one row per analysis window.
        const std::vector<FenetreAnalyse> fenetres =
            FenetresAnalyse(static_cast<double>(e.Largeur), static_cast<double>(e.Hauteur), nx, ny);
        for (std::int32_t n = 1; n <= NbFaces; ++n) {
            // A single window uses the analysed surface; several windows use each window's own
            // surface, and a missing entry gives divisor 0, so s and the S% weight become 0.
            double diviseur = static_cast<double>(e.SurfaceAnalysee);
            if (e.NbFenetres != 1)
                diviseur = e.SurfaceFenetres && static_cast<std::size_t>(n - 1) < e.SurfaceFenetres->size()
                               ? (*e.SurfaceFenetres)[static_cast<std::size_t>(n - 1)]
                               : 0.0;
            const Ellipse2D el = EllipseDeLigne(e, n, diviseur, repere, Xo);
            T(n, ColDrapeau) = 1;
            T(n, ColS) = el.s;
            T(n, ColAngle2) = el.theta;
            T(n, ColSR) = el.r;
            T(n, ColA) = e.LongueurPixel != 0 ? el.a / e.LongueurPixel : 0.0;
            T(n, ColB) = e.LongueurPixel != 0 ? el.b / e.LongueurPixel : 0.0;
            T(n, ColType) = type;
            T(n, ColAE) = el.a;
            T(n, ColBE) = el.b;
            T(n, ColAngleXI) = el.phi;
            double xc = 0, yc = 0;
            // Bounds span the window's two cells, and the centre lies one cell in from the corner;
            // rows beyond the windows keep bounds and centre at 0.
            if (static_cast<std::size_t>(n - 1) < fenetres.size()) {
                const FenetreAnalyse& f = fenetres[static_cast<std::size_t>(n - 1)];
                T(n, ColX1) = f.x0;
                T(n, ColX2) = f.x0 + 2 * cw;
                T(n, ColY1) = f.y0;
                T(n, ColY2) = f.y0 + 2 * ch;
                xc = f.x0 + cw;
                yc = f.y0 + ch;
                T(n, ColXC) = xc;
                T(n, ColYC) = yc;
                // Column and row indices stay 0-based in the table.
                T(n, ColNX) = f.colonne;
                T(n, ColNY) = f.ligne;
            }
            CellulesFormat(res.lignes[static_cast<std::size_t>(n)], format, el, poidsS, xc, yc, sep);
        }

        // Pass 4: the gradient statistics of each window, into the grid only.
        if (c.typeMoyenne == 2) {
            double direction = 0, v1 = 0, v2 = 0;
            std::int32_t n = 0;
            for (const FenetreAnalyse& f : fenetres) {
                ++n;
                if (n > NbFaces) break;
                // statGradient fills the direction and two values for the window bounds; without
                // it, every row shows 0.
                if (e.statGradient) e.statGradient(direction, v1, v2, f.x0, f.x0 + 2 * cw, f.y0, f.y0 + 2 * ch);
                const double phi = AngleRepereXY(direction, repere, Xo, e.texteYo);
                LigneGrille& l = res.lignes[static_cast<std::size_t>(n)];
                std::string nom;
                if (!L.empty()) nom = L + "_";
                // Windows are named by their 1-based column and row, e.g. [2,1] for the second
                // window of the first row.
                nom += "[" + std::to_string(f.colonne + 1) + "," + std::to_string(f.ligne + 1) + "]";
                if (!G.empty()) nom += std::to_string(n) + G;
                l[1] = nom;
                l[4] = FormatNombre(phi, "0.000", sep);
                if (format <= 3) {
                    l[5] = FormatNombre(v1, "0.000000", sep);
                    l[6] = FormatNombre(v2, "0.000000", sep);
                } else {
                    // Shape ratio alone: the ratio of the principal values.
                    l[5] = FormatNombre(v2 != 0 ? v1 / v2 : 0.0, "0.000000", sep);
                    l[6].clear();
                }
                // A weight of S% has no area fraction here, so it shows 0.
                l[7] = poidsS ? "0" : "1";
                l[8] = FormatNombre(f.x0 + cw, "0.00", sep);
                l[9] = FormatNombre(f.y0 + ch, "0.00", sep);
            }
        }
    }
    return res;
}

std::string TexteExportTolvenar(const std::vector<LigneGrille>& grille) {
    std::string t;
    // Rows start at 1 and only columns 1 to 7 are written: the row number and the centre columns 8
    // and 9 are left out. Cells are separated by tabs, and each row ends with CRLF.
    for (std::size_t i = 1; i < grille.size(); ++i) {
        for (int c = 1; c <= 7; ++c) {
            t += grille[i][static_cast<std::size_t>(c)];
            t += c < 7 ? "\t" : "\r\n";
        }
    }
    return t;
}

std::string TexteGeometrieEllipses(const Tableau2D<double>& tableau, std::int32_t nbLignes, char separateur) {
    static const char* const etiquettes[16] = {"s",  "angle2", "sr", "a",  "b",       "x1", "x2", "y1",
                                               "y2", "xc",     "yc", "ae", "be", "anglexi", "#x", "#y"};
    // This is the table column of each label; the flag (0) and the type (7) are not written.
    static const int colonnes[16] = {2, 3, 4, 5, 6, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25};
    std::string t;
    for (int k = 0; k < 16; ++k) {
        t += etiquettes[k];
        t += k < 15 ? "\t" : "\r\n";
    }
    // The count is capped to the rows the table holds, so asking for more rows than the last fill
    // made prints only those it has.
    const std::int32_t n = std::min<std::int32_t>(
        nbLignes, tableau.n0() > 0 ? static_cast<std::int32_t>(tableau.n0() - 1) : 0);
    for (std::int32_t i = 1; i <= n; ++i) {
        for (int k = 0; k < 16; ++k) {
            t += TexteNombre(tableau(i, colonnes[k]), separateur);
            t += k < 15 ? "\t" : "\r\n";
        }
    }
    return t;
}
