/*
 * Draws one rose per analysis window over the image. It first sets a scale maximum M, taken from
 * the selection's counts for intercepts and traverses, or from the Fourier series for boundary
 * directions and shape. Window centres are laid on the Cx x Cy grid of the last count, and each
 * window with a positive mean has its series evaluated at 361 directions. A Courbe then strokes
 * that curve and its axes into the display image and records every stroke, scaled by f, after a
 * frame recorded first. For traverses a scale bar follows, and the whole recording is copied to
 * list 5.
 */
#include "results/RosesImage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "image/Peinture.h"
#include "results/FormeCaracteristique.h"
#include "results/Rose.h"
#include "shell/Arrondi.h"

namespace {

const double Pi = 4.0 * std::atan(1.0);
const double Rad = Pi / 180.0;

// numero packs the three channels into one integer, red lowest: CouleurRose {150, 200, 255} gives
// 150 + 51200 + 16711680 = 16763030.
struct Rvb {
    int r, g, b;
    std::int32_t numero() const { return r + 256 * g + 65536 * b; }
};

constexpr Rvb CouleurRose{150, 200, 255};
constexpr Rvb CouleurRoseComplete{250, 220, 250};
constexpr Rvb CouleurPremierAxe{255, 200, 255};
constexpr Rvb CouleurSecondAxe{255, 200, 100};
constexpr std::int32_t Noir = 0;
// Packed like Rvb::numero with all three channels at 255, which gives 16777215, the largest packed
// colour.
constexpr std::int32_t Blanc = 255 + 256 * 255 + 65536 * 255;

// One curve of 362 points stroked into the display image and recorded.
class Courbe {
public:
    // Strokes into the image use unscaled coordinates rounded to pixels, while recorded points are
    // multiplied by f_. The 362 reserved points match the callers' loops a = 0..361, whose last
    // two points repeat directions 0 and 1 so that the curve closes. Call order per curve: Debut,
    // then Point starting at a = 0, then Fin.
    Courbe(ImageStore& image, ListesDessin& listes, float f, int largeur) : im_(image), l_(listes), f_(f), largeur_(largeur) {
        pts_.reserve(362);
    }

    // Strict on the low side and inclusive on the high side: x = 0 counts as outside, x = Largeur
    // as inside.
    bool Dedans(float x, float y) const {
        return x > 0 && x <= static_cast<float>(im_.Largeur) && y > 0 && y <= static_cast<float>(im_.Hauteur);
    }

    // Rule A (regleB false): every point becomes the previous point. Rule B:
    // only a point inside does, so that a curve leaving the image is joined
    // again from its last inside point.
    void Debut(Rvb c, bool regleB) {
        c_ = c;
        regleB_ = regleB;
        pts_.clear();
    }

    // At a == 0 the previous point is the point itself, so the first stroke has zero length. An
    // outside point is neither stroked nor kept; under rule A it still becomes the previous point,
    // so the next inside point is stroked from it.
    void Point(int a, float x, float y) {
        if (a == 0) {
            xp_ = x;
            yp_ = y;
        }
        const bool dedans = Dedans(x, y);
        if (dedans) {
            Trait(xp_, yp_, x, y, c_);
            pts_.push_back({x * f_, y * f_});
        }
        if (dedans || !regleB_) {
            xp_ = x;
            yp_ = y;
        }
    }

    // The curve recorded: one figure of 362 points when it lies wholly inside
    // the image; otherwise the points kept, as an open path that starts at
    // the first of them, so that no point count runs past the curve.
    void Fin() {
        if (pts_.empty()) return;
        // The count is 362 only when no point was dropped, because every kept point passed Dedans.
        const int n = pts_.size() == 362 ? 362 : -1;
        l_.AjouteDebutFigure(pts_[0][0], pts_[0][1], c_.numero(), -1, n);
        for (std::size_t i = 1; i < pts_.size(); ++i) l_.AjouteLigneVers(pts_[i][0], pts_[i][1]);
    }

    // A segment drawn and recorded only when its end point lies inside.
    void Axe(float x1, float y1, float x2, float y2, Rvb c) {
        // Only the end point is tested; the start point may lie outside the image.
        if (!Dedans(x2, y2)) return;
        Trait(x1, y1, x2, y2, c);
        l_.AjouteDebutFigure(x1 * f_, y1 * f_, c.numero(), -1, -1);
        l_.AjouteLigneVers(x2 * f_, y2 * f_);
    }

private:
    void Trait(float x1, float y1, float x2, float y2, Rvb c) {
        // The stroke width is largeur_, the cmbLigne list index handed to TraceTraitEpais.
        TraceTraitEpais(im_, Arrondi(x1), Arrondi(y1), Arrondi(x2), Arrondi(y2), c.r, c.g, c.b, largeur_);
    }

    ImageStore& im_;
    ListesDessin& l_;
    float f_;
    int largeur_;
    Rvb c_{0, 0, 0};
    bool regleB_ = false;
    float xp_ = 0, yp_ = 0;
    std::vector<std::array<float, 2>> pts_;
};

}  // namespace

// With plusieurs, "s" goes after "Rose", and after both words of the shape title. A kind outside
// 0..3 gives an empty title.
std::string TitreRosesImage(int typeRose, bool plusieurs, bool anglais) {
    const std::string s = plusieurs ? "s" : "";
    switch (typeRose) {
        case 0: return "Rose" + s + (anglais ? " of intercepts" : " des intercepts");
        case 1: return "Rose" + s + (anglais ? " of traverses" : " des travers\xC3\xA9" "es");
        case 2: return "Rose" + s + (anglais ? " of boundary directions" : " des directions de bordures");
        case 3: return anglais ? "Characteristic shape" + s : "Forme" + s + " caract\xC3\xA9ristique" + s;
        default: return std::string();
    }
}

ResultatRosesImage DessineRosesSurImage(ImageStore& image, ListesDessin& listes, const TablesComptage& comptes,
                                        ResultatsFourier& r, int PasAngulaire, double LongueurPixel,
                                        const OptionsRosesImage& o, const Progression& progression) {
    ResultatRosesImage res;
    // Starts as the input text, so every early return hands txtXo back unchanged.
    res.TexteXo = o.TexteXo;
    // 1.
    if (!o.FourierVisible) return res;
    const int genre = o.TypeRose;
    // 2. Title.
    if (genre < 0 || genre > 3) {
        // Returned before progression.Debut, so no Fin is owed.
        res.Issue = IssueRosesImage::SansType;
        return res;
    }
    res.Titre = TitreRosesImage(genre, r.NbFenetres > 1, o.Anglais);
    // 3.
    progression.Debut(100, (o.Anglais ? "Drawing " : "Dessine ") + res.Titre);

    // Grid of the last count: Cx x Cy cellules, a window being 2 x 2 of them.
    const double Cx = r.CFX + 1, Cy = r.CFY + 1;
    // The window count in 2 x 2 cell units: CFX = 3, CFY = 1 gives Cx = 4, Cy = 2 and a factor of
    // 2.
    const double FacteurFenetre = Cx * Cy / 4.0;
    const int W = image.Largeur, H = image.Hauteur;
    // The size of one grid cell along the image's longer side, e.g. H = 800, W = 1000, Cx = 4
    // gives 250.
    const double o_ = H >= W ? H / Cy : W / Cx;
    // Scales list coordinates so that the longer side is at most 1200: W = 2400, H = 1800 gives f
    // = 0.5.
    const float f = (W <= 1200 && H <= 1200) ? 1.0f : static_cast<float>(1200.0 / std::max(W, H));
    res.f = f;
    const float Wf = static_cast<float>(W) * f, Hf = static_cast<float>(H) * f;

    // 4. A new recording with the frame of the image.
    listes.NouvelEnregistrement(-1, 0, 0);
    // The frame is five points, a closed rectangle from (0, 0) to (W - 1, H - 1), recorded before
    // any rose.
    listes.AjouteDebutFigure(0, 0, Noir, Blanc, 5);
    listes.AjouteLigneVers(static_cast<float>(W - 1) * f, 0);
    listes.AjouteLigneVers(static_cast<float>(W - 1) * f, static_cast<float>(H - 1) * f);
    listes.AjouteLigneVers(0, static_cast<float>(H - 1) * f);
    listes.AjouteLigneVers(0, 0);

    // 5.
    double xo = 0;
    // Only the text outcome is kept: a txtXo that is not a number is handed back as "0".
    if (!LitNombre(CorrigeDecimale(o.TexteXo, o.SeparateurDecimal, o.SeparateurEtranger), o.SeparateurDecimal, xo))
        res.TexteXo.assign(1, '0');

    const double KT = r.OrdreFourier;
    // Boundary directions and shape use the weighted series.
    const bool pondere = genre >= 2;
    // The window loops never run past NbSousPopulations, nor below 0.
    const int utiles = std::clamp(r.NbFenetresUtiles, 0, NbSousPopulations);
    auto serie = [&](const Tableau2D<double>& amp, const Tableau2D<double>& ang, int ligne, double psi, bool p) {
        return SerieRose(amp, ang, ligne, psi, KT, p);
    };

    // 6. Scale maximum.
    double M = 0;
    // Reads slot 8 at 0, PasAngulaire, 2·PasAngulaire ... up to 179. For traverses M is the
    // largest area per count, e.g. 10000 pixels over 50 intercepts gives 200. With PasAngulaire 0
    // or less the loop does not run, M stays 0 and EchelleNulle is returned.
    if (genre <= 1) {
        for (int d = 0; PasAngulaire > 0 && d <= 179; d += PasAngulaire) {
            const double c = comptes.ComptesIntercepts(SlotSelection, d);
            if (genre == 0) M = std::max(M, c);
            else M = std::max(M, c != 0 ? comptes.SurfacePhases(SlotSelection) / c : 0.0);
        }
        if (M == 0) {
            // Closes the progress opened at step 3.
            progression.Fin();
            res.Issue = IssueRosesImage::EchelleNulle;
            return res;
        }
    } else {
        // Window maxima count only with several windows and "roses / maximum". The boundary kind
        // also takes v·FacteurFenetre, the height its window curves are drawn at. The selection's
        // series is then always included; the quarter turn (a + 90) matches the drawing loop.
        if (o.RosesMaximum && r.NbFenetres > 1)
            for (int w = 0; w < utiles; ++w) {
                if (!(r.AmplitudesFenetres(w, 0) > 0)) continue;
                for (int a = 0; a <= 360; ++a) {
                    const double v = serie(r.AmplitudesFenetres, r.AnglesFenetres, w, (a + 90) * Rad, true);
                    M = std::max(M, v);
                    if (genre == 2) M = std::max(M, FacteurFenetre * v);
                }
            }
        for (int a = 0; a <= 360; ++a)
            M = std::max(M, serie(r.AmplitudesFourier, r.AnglesFourier, SlotSelection, (a + 90) * Rad, true));
    }
    res.M = M;

    // 7. Scale: the radius at which the value M is drawn.
    const int n = o.FacteurAxe;
    // By default M is drawn at 0.4 of a grid cell, e.g. 100 pixels for o_ = 250. Traverses with
    // the image scale get S = M, so S/M = 1 and a radius equals its traverse length in pixels.
    // Boundary and shape with the image scale are divided by the axis factor: n = 2 gives 50.
    double S = 0.4 * o_;
    if (genre == 1 && o.EchelleImage) S = M;
    if (genre >= 2 && o.EchelleImage && n > 0) S = 0.4 * o_ / n;
    res.S = S;
    // The boundary-direction rose has no scale when every value is 0.
    const bool echelle = M > 0;

    // 9.
    // One window: its rose is that of the checked phases together, so its
    // area is theirs (whatever the export rows hold).
    if (r.NbFenetres == 1) r.SurfacePhasesFenetres[0] = comptes.SurfacePhases(SlotSelection);

    // 11. Window centres, row by row, from the grid.
    std::vector<std::array<float, 2>> centres;
    // Window starts step by one cell and each centre lies one cell further in. The last start
    // leaves room for a full 2 x 2 window: W = 1000, Cx = 4 gives starts 0, 250, 500 and centres
    // 250, 500, 750. Collection stops at utiles centres.
    if (r.NbFenetres >= 1) {
        const double px = W / Cx, py = H / Cy;
        const double limX = W - 2.0 * W / Cx + 1, limY = H - 2.0 * H / Cy + 1;
        for (float y0 = 0; y0 <= limY && centres.size() < static_cast<std::size_t>(utiles); y0 = static_cast<float>(y0 + py))
            for (float x0 = 0; x0 <= limX && centres.size() < static_cast<std::size_t>(utiles); x0 = static_cast<float>(x0 + px))
                centres.push_back({static_cast<float>(x0 + px), static_cast<float>(y0 + py)});
    }

    // One Courbe and one value table serve every window; each curve refills them from Debut or
    // from a = 0.
    Courbe courbe(image, listes, f, o.IndexLargeur);
    std::array<double, 361> R{};
    if (r.NbFenetres >= 1)
        for (int w = 0; w < utiles; ++w) {
            // 10.
            if (!(r.AmplitudesFenetres(w, 0) > 0)) continue;
            progression.Avance(w * 100 / utiles);
            // A window with no grid centre is skipped without being counted.
            if (static_cast<std::size_t>(w) >= centres.size()) continue;
            const double cx = centres[static_cast<std::size_t>(w)][0], cy = centres[static_cast<std::size_t>(w)][1];
            // 12. The series of the window.
            for (int a = 0; a <= 360; ++a)
                R[static_cast<std::size_t>(a)] = serie(r.AmplitudesFenetres, r.AnglesFenetres, w, (a + 90) * Rad, pondere);
            // Intercepts and boundary directions are scaled by the window factor; traverses and
            // shape use the raw series.
            if (genre == 0 || genre == 2)
                for (double& v : R) v *= FacteurFenetre;
            // The window's phase area, read only by the traverse radius and the traverse axes.
            const double Sw = r.SurfacePhasesFenetres[static_cast<std::size_t>(w)];
            // 13. The full boundary-direction rose, negative part included.
            if (genre == 2 && !o.PositifSeul && !o.AxesBordures && echelle) {
                courbe.Debut(CouleurRoseComplete, false);
                for (int a = 0; a <= 361; ++a) {
                    const double rr = S * R[static_cast<std::size_t>(a % 360)] / M;
                    courbe.Point(a, static_cast<float>(cx + rr * std::cos(a * Rad)),
                                 static_cast<float>(cy + rr * std::sin(a * Rad)));
                }
                courbe.Fin();
            }
            if (genre == 3) {
                // 14. The characteristic shape.
                std::vector<std::array<double, 2>> d = ContourForme(R.data(), S);
                if (!d.empty()) {
                    courbe.Debut(CouleurRose, false);
                    for (int a = 0; a <= 361; ++a) {
                        const auto& p = d[static_cast<std::size_t>(a % 360)];
                        courbe.Point(a, static_cast<float>(cx + p[0]), static_cast<float>(cy + p[1]));
                    }
                    courbe.Fin();
                }
            } else if (echelle) {
                // 15. The rose.
                courbe.Debut(CouleurRose, true);
                for (int a = 0; a <= 361; ++a) {
                    const double v = R[static_cast<std::size_t>(a % 360)];
                    double rr;
                    if (genre == 0) rr = S * v / M;
                    else if (genre == 1) rr = v > 0 ? (2.0 / Pi) * (Sw / v) * S / M : 0.0;
                    else rr = v > 0 ? S * v / M : 0.0;
                    courbe.Point(a, static_cast<float>(cx + rr * std::cos(a * Rad)),
                                 static_cast<float>(cy + rr * std::sin(a * Rad)));
                }
                courbe.Fin();
            }
            ++res.RosesDessinees;
            // 16. Axes.
            if (n > 0 && (genre != 2 || o.AxesBordures)) {
                // The second axis lies along the first harmonic's angle, and the first axis a
                // quarter turn from it. Each axis's length comes from the unweighted series along
                // the other axis. For boundary directions and shape both lengths stay S, and both
                // axes are drawn whatever the series gives. Boundary axes appear only with Check3.
                const double psiA = r.AnglesFenetres(w, 1) + Pi / 2.0, psiB = r.AnglesFenetres(w, 1);
                double VA = serie(r.AmplitudesFenetres, r.AnglesFenetres, w, psiA, false);
                double VB = serie(r.AmplitudesFenetres, r.AnglesFenetres, w, psiB, false);
                // Only a positive series value measures something along an
                // axis; an axis without that measure is not drawn.
                const bool mesureA = VA > 0, mesureB = VB > 0;
                if (genre == 1) {
                    // For traverses a positive value becomes the mean traverse length Sw / V.
                    if (mesureA) VA = Sw / VA;
                    if (mesureB) VB = Sw / VB;
                }
                double r1 = S, r2 = S;
                if (genre == 0) {
                    r1 = FacteurFenetre * VB * S / M;
                    r2 = FacteurFenetre * VA * S / M;
                } else if (genre == 1) {
                    r1 = S * VB / M;
                    r2 = S * VA / M;
                }
                if (genre > 1 || mesureB)
                    courbe.Axe(static_cast<float>(cx - r1 * std::cos(psiA)), static_cast<float>(cy - r1 * std::sin(psiA)),
                               static_cast<float>(cx + r1 * std::cos(psiA)), static_cast<float>(cy + r1 * std::sin(psiA)),
                               CouleurPremierAxe);
                // The second axis is stretched by the slider: n = 2, r2 = 50 gives a half-length
                // of 110.
                const double h = 1.1 * n * r2;
                if (genre > 1 || mesureA)
                    courbe.Axe(static_cast<float>(cx - h * std::cos(psiB)), static_cast<float>(cy - h * std::sin(psiB)),
                               static_cast<float>(cx + h * std::cos(psiB)), static_cast<float>(cy + h * std::sin(psiB)),
                               CouleurSecondAxe);
            }
        }

    // 17. Scale bar of the traverse roses, recorded only.
    double L = 0;
    // The bar exists for traverses only, and only in the list, not in the image. Its length in
    // pixels is L / LongueurPixel times the radius scale S/M: L = 10, LongueurPixel = 0.5, S/M =
    // 0.5 ends it at 8 + 10 = 18. The text starts 16 pixels further on.
    if (genre == 1 && !o.TexteEchelle.empty() && LongueurPixel > 0 &&
        LitNombre(CorrigeDecimale(o.TexteEchelle, o.SeparateurDecimal, o.SeparateurEtranger), o.SeparateurDecimal, L)) {
        const double x2 = 8 + L * (S / M) / LongueurPixel;
        listes.AjouteDebutFigure(8 * f, 8 * f, Noir, Blanc, 5);
        listes.AjouteLigneVers(8 * f, 16 * f);
        listes.AjouteLigneVers(static_cast<float>(x2 * f), 16 * f);
        listes.AjouteLigneVers(static_cast<float>(x2 * f), 8 * f);
        listes.AjouteLigneVers(8 * f, 8 * f);
        listes.AjouteTexte(static_cast<float>((x2 + 16) * f), 8 * f, o.TexteEchelle + " " + o.Unite + " " + res.Titre);
    }

    // 18. Kept as list 5 with its size.
    listes.CopieListe(ListeSurImage);
    listes.TailleFigures[ListeSurImage] = {Wf, Hf};
    progression.Fin();
    res.Issue = IssueRosesImage::Dessinees;
    return res;
}
