/*
 * Computes an equivalent ellipse from the second moments of the mean traverse lengths S /
 * C(theta). It then draws the tensor figure: spokes of the selection's rose, one ellipse per
 * sub-population, the selection's ellipse, a legend, an optional scale bar and the image axes.
 * Each element goes both to the target and to the drawing lists, and the recording is copied into
 * list 2 at the end. CalculeTenseurTraversees rebuilds slot 8 and the window sums before any
 * moments are taken. LitTenseur later reads the counts kept in the returned result.
 */
#include "results/Tenseur.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "results/SurfaceDessin.h"
#include "results/SymbolesTrace.h"
#include "results/TexteResultats.h"
#include "shell/Arrondi.h"

namespace {

const double Pi = 4.0 * std::atan(1.0);

// Colours are packed as red + 256 green + 65536 blue; e.g. Rvb(50, 150, 0) = 50 + 38400 = 38450.
constexpr std::int32_t Rvb(int r, int g, int b) { return r + 256 * g + 65536 * b; }

constexpr std::int32_t CouleurRayons = Rvb(128, 128, 128);
constexpr std::int32_t CouleurLegende = Rvb(50, 150, 0);
constexpr std::int32_t CouleurAxesEcran = Rvb(128, 100, 128);
constexpr std::int32_t CouleurAxesListe = Rvb(100, 100, 150);
constexpr std::int32_t Noir = 0;
constexpr std::int32_t Blanc = Rvb(255, 255, 255);

// Ellipse, short axis, long axis.
struct CouleursEllipse {
    std::int32_t ellipse, court, long_;
};

// In black-and-white mode the colours become greys, with a light short axis so that it stays
// distinct from the black ellipse and long axis.
CouleursEllipse CouleursSelection(bool nb) {
    return nb ? CouleursEllipse{Rvb(0, 0, 0), Rvb(200, 200, 200), Rvb(0, 0, 0)}
              : CouleursEllipse{Rvb(0, 190, 0), Rvb(255, 0, 255), Rvb(255, 0, 0)};
}

CouleursEllipse CouleursSousPopulation(bool nb) {
    return nb ? CouleursEllipse{Rvb(150, 150, 150), Rvb(128, 128, 128), Rvb(100, 100, 100)}
              : CouleursEllipse{Rvb(128, 255, 128), Rvb(255, 200, 255), Rvb(255, 200, 100)};
}

// The figure of one call: centre, radius and scale of the rose.
struct Figure {
    SurfaceDessin& cible;
    ListesDessin& listes;
    // MaxRose starts at 1, so the divisions by it are defined before step 6 sets the real value.
    double CentreX = 0, CentreY = 0, RayonRose = 0, MaxRose = 1;

    // The point at distance r in count direction theta (degrees), as Singles.
    void Point(double r, double thetaDeg, float& x, float& y) const {
        // Count direction 0 points along screen angle +90 degrees, which is downwards in pixel
        // scale where y grows down; e.g. theta 90 gives 180 degrees, pointing left.
        const double a = (thetaDeg + 90.0) * Pi / 180.0;
        x = static_cast<float>(CentreX + r * std::cos(a));
        y = static_cast<float>(CentreY + r * std::sin(a));
    }

    // Traces the ellipse in polar form, rho = 1 / sqrt((cos t / aP)^2 + (sin t / bP)^2), rotated
    // by phi + 90 degrees and scaled by RayonRose / MaxRose like the spokes.
    void Ellipse(double phi, double aP, double bP, const CouleursEllipse& c) {
        double xp = 0, yp = 0;
        // td runs 0, 2, ..., 362, which gives 182 points; the last one passes the start, so the
        // outline closes, and 182 is the count recorded at td 0.
        for (int td = 0; td <= 362; td += 2) {
            const double t = td * Pi / 180.0;
            const double u = std::cos(t) / aP, v = std::sin(t) / bP;
            const double rho = 1.0 / std::sqrt(u * u + v * v);
            const double psi = t + phi + Pi / 2.0;
            const float x = static_cast<float>(CentreX + rho * std::cos(psi) * RayonRose / MaxRose);
            const float y = static_cast<float>(CentreY + rho * std::sin(psi) * RayonRose / MaxRose);
            // At the first point the previous point is the point itself, so the first Ligne has
            // zero length but sets the current position.
            if (td == 0) {
                xp = x;
                yp = y;
            }
            cible.Ligne(xp, yp, x, y, c.ellipse);
            if (td == 0) listes.AjouteDebutFigure(x, y, c.ellipse, -1, 182);
            else listes.AjouteLigneVers(x, y);
            xp = x;
            yp = y;
        }
        // Radius bP lies at angle phi and aP at phi + 90 degrees, so the short axis is drawn at
        // phi and the long axis at right angles to it, at 1.1 times aP so that it reaches past the
        // outline.
        Axe(phi, RayonRose * bP / MaxRose, c.court);
        Axe(phi + Pi / 2.0, 1.1 * RayonRose * aP / MaxRose, c.long_);
    }

    // A segment through the centre at screen angle `angle`, half length h.
    void Axe(double angle, double h, std::int32_t couleur) {
        const float x1 = static_cast<float>(CentreX - h * std::cos(angle));
        const float y1 = static_cast<float>(CentreY - h * std::sin(angle));
        const float x2 = static_cast<float>(CentreX + h * std::cos(angle));
        const float y2 = static_cast<float>(CentreY + h * std::sin(angle));
        TraceSegment(cible, listes, x1, y1, x2, y2, couleur);
    }
};

}  // namespace

std::string TitreTenseur(bool anglais) {
    return anglais ? "Rose of traverses inertia" : "Inertie des Roses de travers\xC3\xA9" "es";
}

EllipseTenseur TenseurRoseTraversees(double S, const double* C, std::int64_t pas, int PasAngulaire,
                                     double LongueurPixel, const std::function<double()>& aleatoire,
                                     bool selection) {
    EllipseTenseur r;
    // 1. Sums over the counted directions.
    double Lm = 0, Sxx = 0, Sxy = 0, Syy = 0;
    double L = 0;  // traverse length of the last direction with a count
    for (int theta = 0; theta <= 179; theta += PasAngulaire) {
        const double t = Pi * theta / 180.0;
        // C is strided: direction theta lies pas * theta values on, so the same routine can read
        // one column of a table whose first dimension is pas.
        const double c = C[pas * theta];
        if (c != 0) L = S / c;
        const double ct = std::cos(t), st = std::sin(t);
        Lm += L;
        Sxx += L * L * (ct * ct);
        Sxy += L * L * ct * st;
        Syy += L * L * (st * st);
    }
    // 2. Mean over the directions.
    Lm = Lm * PasAngulaire / 180.0;
    Sxx = Sxx * PasAngulaire / 180.0;
    Sxy = Sxy * PasAngulaire / 180.0;
    Syy = Syy * PasAngulaire / 180.0;
    r.Lm = Lm;
    r.Sxx = Sxx;
    r.Sxy = Sxy;
    r.Syy = Syy;

    double a, b;
    // Only exact equality counts here; a nearly isotropic rose goes through the
    // principal-direction branch.
    if (Sxx - Syy == 0 && Sxy == 0) {
        // 3. Isotropic rose: any direction.
        r.Isotrope = true;
        // Without a generator u is 0, so the direction is 1 degree.
        const double u = aleatoire ? aleatoire() : 0.0;
        r.AngleDeg = u * 180.0 + 1.0;
        r.Phi = r.AngleDeg * Pi / 180.0;
        if (!selection) return r;  // no axes for a sub-population
        a = 1.0;
        b = 1.0;
    } else {
        // 4. Principal direction.
        const double d = Sxx - Syy != 0 ? Sxx - Syy : 0.00001;
        const double v = 2.0 * Sxy / d;
        // atan halved gives phi in (-45, 45) degrees, and the moment along phi may be the smaller
        // one; step 6 handles that case.
        double phi = std::atan(v) / 2.0;
        // 5. Principal moments.
        const double c = std::cos(phi), s = std::sin(phi), s2 = std::sin(2.0 * phi);
        double I1 = c * c * Sxx + s * s * Syy + s2 * Sxy;
        double I2 = s * s * Sxx + c * c * Syy - s2 * Sxy;
        // 6. The long axis first.
        if (I1 < I2) {
            std::swap(I1, I2);
            // A quarter turn makes phi the direction of the larger moment, now I1.
            phi = phi + Pi / 2.0;
        }
        // 7.
        if (I2 <= 0) I2 = 1e-7;
        // 8. Degrees in 0..180.
        double deg = phi * 180.0 / Pi;
        // phi lies in (-45, 135) degrees here; a negative value gains 180, e.g. -30 becomes 150,
        // so AngleDeg ends in [0, 180).
        if (deg < 0) deg = deg + 180.0;
        r.AngleDeg = deg;
        r.Phi = deg * Pi / 180.0;
        // 9. Axes.
        a = std::sqrt(2.0 * std::pow(I1, 1.5) / std::sqrt(I2));
        b = std::sqrt(2.0 * std::pow(I2, 1.5) / std::sqrt(I1));
        if (b == 0) b = 1e-6;
    }
    r.a = a;
    r.b = b;
    // 10. Ratio and normalisation to the mean traverse length.
    r.RapportAxes = a / b;
    // Both axes take the same factor k, so aPrime / bPrime stays equal to RapportAxes.
    const double k = std::sqrt((a + b) / (2.0 * Lm));
    r.aPrime = k * a;
    r.bPrime = k * b;
    // 11. Axes in the unit of the scale.
    r.A = (4.0 / Pi) * r.aPrime * LongueurPixel;
    r.B = (4.0 / Pi) * r.bPrime * LongueurPixel;
    return r;
}

ResultatTenseur CalculeTenseurTraversees(SurfaceDessin& cible, ListesDessin& listes, TablesComptage& comptes,
                                         const EntreeFourier& e, std::int32_t NbFaces, ResultatsFourier& fenetres,
                                         ResultatsTenseur& t, const OptionsTenseur& o,
                                         const Progression& progression) {
    ResultatTenseur r;
    const bool en = e.Anglais;
    const char sep = e.SeparateurDecimal;
    const int pas = e.PasAngulaire;
    r.Titre = TitreTenseur(en);
    // A pixel length of 0 or below falls back to 1, so values stay in pixels and the divisions in
    // the scale bar and the read-out remain defined.
    r.LongueurPixel = e.LongueurPixel > 0 ? e.LongueurPixel : 1.0;
    r.TexteXo = e.TexteXo;
    // Nothing counted: nothing to draw.
    if (pas <= 0 || 180 % pas != 0) return r;

    // 1. Opening.
    progression.Debut(100, (en ? "Drawing " : "Dessine ") + r.Titre);
    cible.EpaisseurTrait(o.EpaisseurLigne);
    cible.Police(9, false);
    const CouleursEllipse cSel = CouleursSelection(o.NoirEtBlanc);
    const CouleursEllipse cSous = CouleursSousPopulation(o.NoirEtBlanc);

    // 2. Every row cleared.
    t.EllipsesTenseur.clear();

    // 3. X reference of the image.
    r.TexteXo = CorrigeDecimale(e.TexteXo, sep, e.SeparateurEtranger);
    double xo = 0;
    // An unreadable Xo becomes 0, and the text written back reads "0".
    if (!LitNombre(r.TexteXo, sep, xo)) {
        r.TexteXo = "0";
        xo = 0;
    }
    double AngleXo = 0, AngleYo = 90;
    if (e.RepereXY) {
        double yo = 90;
        LitNombre(CorrigeDecimale(e.TexteYo, sep, e.SeparateurEtranger), sep, yo);
        AngleXo = xo;
        // The Y axis angle is measured from the X axis, e.g. Xo 30 and yo 90 give AngleYo 120.
        AngleYo = yo + AngleXo;
    }

    // 4. Window and scale. The size of list 2 is set with its copy, so that
    // the list and its size always describe the same figure.
    cible.Efface();
    // Starts a new recording after the clear; everything added below goes into it until CopieListe
    // at the end.
    listes.NouvelEnregistrement(-1, 0, 0);
    cible.EchellePixels();
    // In pixel scale these are the target's size, also stored as the size of list 2 at the end.
    const double W = cible.LargeurEchelle(), H = cible.HauteurEchelle();
    Figure f{cible, listes};
    if (o.SalleLargeur > 0 && o.SalleHauteur > 0) {
        f.CentreX = o.SalleX + o.SalleLargeur / 2;
        f.CentreY = o.SalleY + o.SalleHauteur / 2;
        // The rose takes 0.75 of the smaller half side, e.g. a 400 x 300 room gives a radius of
        // 112.5, which leaves room for the image axes at 1.1 times the radius.
        f.RayonRose = 0.75 * std::min(o.SalleLargeur / 2, o.SalleHauteur / 2);
    } else {
        f.CentreX = W / 2;
        f.CentreY = H / 2;
        f.RayonRose = 0.75 * std::min(f.CentreX, f.CentreY);
    }
    r.CentreX = f.CentreX;
    r.CentreY = f.CentreY;
    r.RayonRose = f.RayonRose;

    // 5. The selection: the checked phases summed into slot 8, then the windows.
    const int dernier = std::clamp(e.DernierePhase, -1, 7);
    std::int64_t surface = 0;
    // Slot 8 is zeroed before summing so that a repeated call does not add onto the previous one.
    for (int a = 0; a < NbDirections180; ++a) comptes.ComptesIntercepts(SlotSelection, a) = 0.0;
    std::fill(fenetres.SurfacePhasesFenetres.begin(), fenetres.SurfacePhasesFenetres.end(), 0.0);
    std::fill(fenetres.SurfaceFenetres.begin(), fenetres.SurfaceFenetres.end(), 0.0);
    fenetres.ComptesFenetres.clear();
    for (int slot = 0; slot <= dernier; ++slot) {
        if (!e.SlotCoche[static_cast<std::size_t>(slot)]) continue;
        for (int a = 0; a < NbDirections180; ++a)
            comptes.ComptesIntercepts(SlotSelection, a) += comptes.ComptesIntercepts(slot, a);
        surface += comptes.SurfacePhases(slot);
    }
    comptes.SurfacePhases(SlotSelection) = Sature32(surface);
    const double S8 = comptes.SurfacePhases(SlotSelection);
    // An empty selection stops here with the letters of the checked phases, e.g. slots 0 and 2
    // give "A C"; the target has already been cleared, and nothing more is drawn.
    if (S8 == 0) {
        std::string lettres;
        for (int slot = 0; slot <= dernier; ++slot)
            if (e.SlotCoche[static_cast<std::size_t>(slot)]) {
                if (!lettres.empty()) lettres += " ";
                lettres.push_back(static_cast<char>('A' + slot));
            }
        r.SelectionVide = true;
        r.MessageFr = "la phase " + (lettres.empty() ? std::string("(aucune)") : lettres) +
                      " est vide : recalculez les intercepts";
        r.MessageEn = "phase " + (lettres.empty() ? std::string("(none)") : lettres) + " is empty : run intercepts again";
        progression.Fin();
        return r;
    }
    // Reached only with a non-empty selection, after the window tables were cleared above.
    CumuleFenetres(comptes, e, fenetres);
    for (int a = 0; a < NbDirections180; ++a)
        r.ComptesSelection[static_cast<std::size_t>(a)] = comptes.ComptesIntercepts(SlotSelection, a);
    r.SurfaceSelection = S8;

    // 6. Scale of the rose: the longest mean traverse of the selection.
    double MaxRose = 0;
    // Only multiples of the step enter the scale, and a zero count gives 0 here rather than the
    // previous length used by TenseurRoseTraversees.
    for (int a = 0; a <= 179; a += pas) {
        const double c = comptes.ComptesIntercepts(SlotSelection, a);
        const double L8 = c != 0 ? S8 / c : 0.0;
        MaxRose = std::max(MaxRose, L8);
    }
    // With no counted direction the call returns before the spokes, leaving Dessinee false.
    if (MaxRose == 0) {
        progression.Fin();
        return r;
    }
    f.MaxRose = MaxRose;
    r.MaxRose = MaxRose;

    // 7. Rose of traverses of the selection, spokes every step up to 360.
    for (int theta = 0; theta <= 360; theta += pas) {
        // Directions 0..360 fold onto the 180 count directions, e.g. 200 reads 20 and 360 reads 0,
        // so each spoke has its opposite and the rose is symmetric.
        const int d = theta >= 360 ? theta - 360 : (theta >= 180 ? theta - 180 : theta);
        const double c = comptes.ComptesIntercepts(SlotSelection, d);
        // The longest mean traverse reaches RayonRose, and the others are drawn in proportion.
        const double rr = c != 0 ? (S8 / c) * f.RayonRose / MaxRose : 0.0;
        float x, y;
        f.Point(rr, theta, x, y);
        TraceSegment(cible, listes, static_cast<float>(f.CentreX), static_cast<float>(f.CentreY), x, y,
                     CouleurRayons);
    }

    std::function<double()> aleatoire = e.Aleatoire;
    if (!aleatoire) {
        // Fallback generator: each draw reseeds minstd_rand from the kept seed and stores its
        // first output as the next seed, so the directions repeat for the same starting seed.
        aleatoire = [&t]() {
            std::minstd_rand g(t.GraineAleatoire);
            t.GraineAleatoire = static_cast<std::uint32_t>(g());
            return std::uniform_real_distribution<double>(0.0, 1.0)(g);
        };
    }
    // Fills columns 1 to 3 of a row; column 4, the pixels, is written separately.
    auto ligne = [&t](int row, const EllipseTenseur& el) {
        t.EllipsesTenseur(row, 1) = el.AngleDeg;
        t.EllipsesTenseur(row, 2) = el.A;
        t.EllipsesTenseur(row, 3) = el.B;
    };

    // 8. Sub-populations: each phase, or each analysis window.
    if (NbFaces > 1) {
        // Column 4 is set first, so an empty sub-population keeps only its pixel count of 0, and
        // an isotropic one keeps only its direction and draws no ellipse.
        auto sousPopulation = [&](int row, double S, const double* C, std::int64_t foulee) {
            t.EllipsesTenseur(row, 4) = S;
            if (S == 0) return;  // columns 1..3 stay 0, nothing drawn
            EllipseTenseur el = TenseurRoseTraversees(S, C, foulee, pas, r.LongueurPixel, aleatoire, false);
            if (el.Isotrope) {
                t.EllipsesTenseur(row, 1) = el.AngleDeg;
                return;
            }
            ligne(row, el);
            f.Ellipse(el.Phi, el.aPrime, el.bPrime, cSous);
        };
        if (e.SousPopulationsPhases()) {
            // Row k + 1 for phase k, since row 0 is not used; each phase is a column of the counts
            // table, read with the table's first dimension as stride.
            for (int k = 0; k <= dernier; ++k)
                sousPopulation(k + 1, comptes.SurfacePhases(k), comptes.ComptesIntercepts.data() + k,
                               comptes.ComptesIntercepts.n0());
        } else if (e.NbFenetres > 1) {
            // Clamped so that row w + 1 stays below NbSousPopulations.
            const int utiles = std::clamp(e.NbFenetresUtiles, 0, NbSousPopulations - 1);
            for (int w = 0; w < utiles; ++w) {
                // Integer progress, e.g. window 3 of 8 gives 37.
                progression.Avance(w * 100 / utiles);
                sousPopulation(w + 1, fenetres.SurfacePhasesFenetres[static_cast<std::size_t>(w)],
                               fenetres.ComptesFenetres.data() + w, fenetres.ComptesFenetres.n0());
            }
        }
    }

    // 9. The selection.
    if (NbFaces == 1) t.EllipsesTenseur(1, 4) = S8;
    // The selection's ellipse is drawn last, over the sub-populations; row 1 takes its values only
    // with a single export row, because otherwise row 1 belongs to the first sub-population.
    const EllipseTenseur sel =
        TenseurRoseTraversees(S8, comptes.ComptesIntercepts.data() + SlotSelection, comptes.ComptesIntercepts.n0(), pas,
                              r.LongueurPixel, aleatoire, true);
    if (NbFaces == 1) ligne(1, sel);
    f.Ellipse(sel.Phi, sel.aPrime, sel.bPrime, cSel);
    r.Selection = sel;

    // 10. Legend.
    const std::string unite = e.Unite;
    std::string texte = std::string(en ? "inertia : " : "inertie : ") + " a=" + FormatNombre(sel.A, "0.0000", sep) +
                        " " + unite + "  b=" + FormatNombre(sel.B, "0.0000", sep) + " " + unite +
                        "  R=" + FormatNombre(sel.RapportAxes, "0.000", sep) + " , " +
                        FormatNombre(sel.AngleDeg, "0.00\xC2\xB0", sep);
    if (e.RepereXY) {
        // With "+90" the angle runs onward from X; otherwise it runs the other way, e.g. AngleDeg
        // 50 with Xo 30 gives 20 or 160 before folding.
        double ax = e.TexteYo == "+90" ? sel.AngleDeg - AngleXo : AngleXo + 180.0 - sel.AngleDeg;
        r.AngleX = PlieDegres(ax);
        texte += " , angle X : " + FormatNombre(r.AngleX, "0.00\xC2\xB0", sep);
    }
    cible.CouleurTrait(CouleurLegende);
    cible.Position(8, 8);
    cible.Ecrit(texte);
    // The legend is added to the lists at the same position as on the target, as every element is,
    // so list 2 reproduces the screen.
    listes.AjouteTexte(8, 8, texte);
    cible.CouleurTrait(Noir);
    r.Legende = texte;

    // Result line, after the rose window's lines.
    AjouteLigne(r.LigneResultat, {o.FichierSPO, o.Titre, en ? "inertia" : "inertie", r.TexteXo,
                                  ChampNombre(sel.A, sep), ChampNombre(sel.B, sep), ChampNombre(sel.RapportAxes, sep),
                                  ChampNombre(sel.AngleDeg, sep), ChampNombre(r.AngleX, sep)});
    // Text1 appends the inertia line after the rose window's lines.
    r.Text1 = o.TexteRose + r.LigneResultat;

    // Scale bar at the bottom left.
    double V = 0;
    if (!o.TexteEchelle.empty() &&
        LitNombre(CorrigeDecimale(o.TexteEchelle, sep, e.SeparateurEtranger), sep, V)) {
        const double h = o.HauteurO >= 0 ? o.HauteurO : cible.HauteurTexte("O");
        const float x1 = 5;
        const float y1 = static_cast<float>(H - 1.5 * h);
        const float y2 = static_cast<float>(y1 + h);
        // The bar starts 5 pixels from the left; its length converts V from the scale unit to
        // pixels and applies twice the rose factor RayonRose / MaxRose.
        const float x2 = static_cast<float>(5 + V / r.LongueurPixel * 2 * f.RayonRose / MaxRose);
        cible.Rectangle(x1, y1, x2, y2, Noir, false);
        // 5 points: the start and the four corners, the last one closing the box.
        listes.AjouteDebutFigure(x1, y1, Noir, Blanc, 5);
        listes.AjouteLigneVers(x1, y2);
        listes.AjouteLigneVers(x2, y2);
        listes.AjouteLigneVers(x2, y1);
        listes.AjouteLigneVers(x1, y1);
        const float xTexte = static_cast<float>(x2 + h / 3.0);
        r.EchelleTexte = o.TexteEchelle + " " + unite;
        TraceTexte(cible, listes, xTexte, y1, r.EchelleTexte);
        r.EchelleDessinee = true;
        r.EchelleX1 = x1;
        r.EchelleY1 = y1;
        r.EchelleX2 = x2;
        r.EchelleY2 = y2;
        r.EchelleTexteX = xTexte;
    }

    // Reference axes of the image.
    if (e.RepereXY) {
        // The X axis spans the rose on both sides at 1.1 times its radius, with a circle marker at
        // its positive end; the Y axis runs from the centre only.
        const double d = 1.1 * f.RayonRose;
        const double al = (AngleXo - 90.0) * Pi / 180.0;
        const float e1x = static_cast<float>(f.CentreX - d * std::cos(al));
        const float e1y = static_cast<float>(f.CentreY - d * std::sin(al));
        const float e2x = static_cast<float>(f.CentreX + d * std::cos(al));
        const float e2y = static_cast<float>(f.CentreY + d * std::sin(al));
        cible.StyleTrait(0);
        // Drawn while the style is solid, so the marker circle is not dotted.
        DessineSymbole(3, cible, listes, e2x, e2y, 2, CouleurAxesListe, Blanc, 1.0f);
        // Style 2 dots both axis lines; solid is restored afterwards.
        cible.StyleTrait(2);
        cible.Ligne(e1x, e1y, e2x, e2y, CouleurAxesEcran);
        listes.AjouteDebutFigure(e1x, e1y, CouleurAxesListe, -1, -1);
        listes.AjouteLigneVers(e2x, e2y);
        const double be = (AngleYo - 90.0) * Pi / 180.0;
        const float yx = static_cast<float>(f.CentreX + d * std::cos(be));
        const float yy = static_cast<float>(f.CentreY + d * std::sin(be));
        cible.Ligne(f.CentreX, f.CentreY, yx, yy, CouleurAxesEcran);
        listes.AjouteDebutFigure(static_cast<float>(f.CentreX), static_cast<float>(f.CentreY), CouleurAxesListe, -1, -1);
        listes.AjouteLigneVers(yx, yy);
        cible.StyleTrait(0);
    }

    // Closing: the recording kept as list 2 with its size.
    listes.CopieListe(ListeTenseur);
    listes.TailleFigures[ListeTenseur] = {static_cast<float>(W), static_cast<float>(H)};
    progression.Fin();
    r.Dessinee = true;
    return r;
}

LectureTenseur LitTenseur(double x, double y, double xo, double yo, const ResultatTenseur& r, const std::string& unite,
                          char separateur) {
    LectureTenseur l;
    // On the vertical through the centre the direction tends to 0.
    double d = 0;
    // atan of the slope plus 90 degrees maps the pointer to 0..180; a pointer left or right of the
    // centre reads 90 either way, as the rose is symmetric.
    if (x != xo) d = (std::atan((y - yo) / (x - xo)) + Pi / 2.0) * 180.0 / Pi;
    int n = Arrondi(d);
    // Rounding can give 180, which is direction 0 again; any value outside 0..179 also reads 0.
    if (n == 180 || n < 0 || n > 179) n = 0;
    l.DirectionLue = n;
    const double c = r.ComptesSelection[static_cast<std::size_t>(n)];
    if (c != 0)
        l.Valeur = FormatNombre(r.SurfaceSelection / c * 4.0 / Pi * r.LongueurPixel, "0.000", separateur) + " " + unite;
    l.Direction = FormatNombre(n, "0\xC2\xB0", separateur);
    return l;
}
