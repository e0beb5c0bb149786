/*
 * Turns the direction counts of the checked phases into the Fourier results shown in the
 * anisotropy window. CalculeResultatsFourier rejects an angular step that does not divide 180,
 * then reads and bounds the order and sums the checked phases into the selection slot. It adds
 * window counts from the cell grid and sweeps the directions, collecting order-0 sums and traverse
 * moments. From these it computes the inertia ellipse, the Fourier series with optional FNR filter
 * and dominant symmetry, stereology, and sub-population ellipses. Each step writes into the shared
 * TablesComptage and ResultatsFourier, so the steps keep their order. r.Issue records where the
 * run stopped.
 */
#include "results/Fourier.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "results/EllipseInertieL.h"
#include "results/EllipsesSousPopulations.h"
#include "results/Stereologie.h"
#include "results/TexteResultats.h"
#include "counting/BornesReglages.h"
#include "shell/Arrondi.h"

namespace {

const double Pi = 4.0 * std::atan(1.0);

// Phase slots run from 0 to this value; -1 leaves every phase loop empty.
int DernierSlot(const EntreeFourier& e) { return std::clamp(e.DernierePhase, -1, 7); }

// Cellule number of (col, row) in the grid of the last count.
int NumeroCellule(const EntreeFourier& e, int col, int row) {
    // When a cell-number table is given, its rows are LargeurTableCellules wide and an index past
    // its end gives -1. Otherwise cells are numbered row by row across nx columns: with CFX = 3,
    // cell (1, 2) is 1 + 4 * 2 = 9.
    if (!e.NumCellule.empty()) {
        std::size_t i = static_cast<std::size_t>(col + LargeurTableCellules * row);
        if (i >= e.NumCellule.size()) return -1;
        return e.NumCellule[i];
    }
    return col + (e.CFX + 1) * row;
}

std::int32_t SurfaceCelluleSure(const EntreeFourier& e, int col, int row) {
    const Tableau2D<std::int32_t>* t = e.SurfaceCellule;
    // Outside the area table, or without one, a cell adds no area.
    if (!t || col < 0 || row < 0 || col >= t->n0() || row >= t->n1()) return 0;
    return (*t)(col, row);
}

}  // namespace

// Step 5: counts and areas of each analysis window summed from its four cellules.
void CumuleFenetres(const TablesComptage& comptes, const EntreeFourier& e, ResultatsFourier& r) {
    const int nx = e.CFX + 1, ny = e.CFY + 1;
    // The grid kept with the count; a grid that cannot come from a count adds nothing.
    if (e.CFX < 1 || e.CFY < 1 || nx * ny > CellulesParClasse) return;
    const int dernier = DernierSlot(e);
    int w = 0;
    // Windows are the overlapping 2 x 2 blocks of neighbouring cells, numbered row by row: a 3 x 3
    // grid gives 4 windows, one for each top-left cell from (0, 0) to (1, 1).
    for (int row = 0; row <= ny - 2; ++row) {
        for (int col = 0; col <= nx - 2; ++col) {
            if (w >= NbSousPopulations) return;
            if (e.NbFenetres > 1)
                r.SurfaceFenetres[static_cast<std::size_t>(w)] =
                    static_cast<double>(SurfaceCelluleSure(e, col, row)) + SurfaceCelluleSure(e, col + 1, row) +
                    SurfaceCelluleSure(e, col, row + 1) + SurfaceCelluleSure(e, col + 1, row + 1);
            for (int slot = 0; slot <= dernier; ++slot) {
                if (!e.SlotCoche[static_cast<std::size_t>(slot)]) continue;
                int n[4] = {NumeroCellule(e, col, row), NumeroCellule(e, col + 1, row),
                            NumeroCellule(e, col, row + 1), NumeroCellule(e, col + 1, row + 1)};
                bool valide = true;
                for (int c : n) valide = valide && c >= 0 && c < CellulesParClasse;
                // A slot is left out of the window when any of its four cell numbers falls outside
                // 0..CellulesParClasse - 1.
                if (!valide) continue;
                int c1 = RangCellule(slot, n[0]), c2 = RangCellule(slot, n[1]);
                int c3 = RangCellule(slot, n[2]), c4 = RangCellule(slot, n[3]);
                // These sums add onto the window tables, so the caller must clear them first; step
                // 4 of CalculeResultatsFourier does so.
                r.SurfacePhasesFenetres[static_cast<std::size_t>(w)] +=
                    static_cast<double>(comptes.SurfacePhases(c1)) + comptes.SurfacePhases(c2) +
                    comptes.SurfacePhases(c3) + comptes.SurfacePhases(c4);
                for (int a = 0; a < NbDirections180; ++a)
                    r.ComptesFenetres(w, a) += comptes.ComptesIntercepts(c1, a) + comptes.ComptesIntercepts(c2, a) +
                                               comptes.ComptesIntercepts(c3, a) + comptes.ComptesIntercepts(c4, a);
            }
            ++w;
        }
    }
}

namespace {

int FenetresUtiles(const EntreeFourier& e) { return std::clamp(e.NbFenetresUtiles, 0, NbSousPopulations); }

}  // namespace

std::string TexteIndisponible(bool anglais) { return anglais ? "n/a" : "n.d."; }

double PlieRadians(double a) {
    for (int i = 0; i < 2; ++i) {
        // Up to two corrections by pi bring a value from about -2 pi to 3 pi into [0, pi]: -3.5
        // becomes -0.36, then 2.78.
        if (a < 0) a += Pi;
        if (a > Pi) a -= Pi;
    }
    return a;
}

double PlieDegres(double a) {
    for (int i = 0; i < 2; ++i) {
        // Same folding in degrees: 390 becomes 210, then 30.
        if (a < 0) a += 180.0;
        if (a > 180.0) a -= 180.0;
    }
    return a;
}

std::string LettresPhasesCochees(const EntreeFourier& e) {
    std::string s;
    int dernier = std::clamp(e.DernierePhaseComptee, -1, 7);
    // Only slots both checked and active, up to the last phase counted, are listed, each letter
    // followed by a space: slots 0 and 2 give "A C ".
    for (int i = 0; i <= dernier; ++i)
        if (e.SlotCoche[static_cast<std::size_t>(i)] && e.SlotActif[static_cast<std::size_t>(i)]) {
            s.push_back(static_cast<char>('A' + i));
            s.push_back(' ');
        }
    return s;
}

std::int32_t CumulePhasesCochees(TablesComptage& comptes, const EntreeFourier& e) {
    // The selection slot is cleared first, so repeated calls do not add onto an earlier sum.
    comptes.SurfacePhases(SlotSelection) = 0;
    for (int a = 0; a < NbDirections180; ++a) {
        comptes.ComptesIntercepts(SlotSelection, a) = 0.0;
        comptes.EcartIntercepts(SlotSelection, a) = 0.0;
        for (int c = 0; c < NbClassesTraversee; ++c) comptes.HistoTraversees(SlotSelection, a, c) = 0;
    }
    const int dernier = DernierSlot(e);
    int nbCoches = 0, seul = -1;
    std::int64_t surface = 0;
    for (int slot = 0; slot <= dernier; ++slot) {
        if (!e.SlotCoche[static_cast<std::size_t>(slot)]) continue;
        ++nbCoches;
        seul = slot;
        for (int a = 0; a < NbDirections180; ++a) {
            // Intercept counts are summed; the histogram sums pass through Sature32 on an int64,
            // as the area does below.
            comptes.ComptesIntercepts(SlotSelection, a) += comptes.ComptesIntercepts(slot, a);
            // The chord histogram of the selection is the sum of its phases'.
            for (int c = 0; c < NbClassesTraversee; ++c)
                comptes.HistoTraversees(SlotSelection, a, c) = Sature32(
                    static_cast<std::int64_t>(comptes.HistoTraversees(SlotSelection, a, c)) + comptes.HistoTraversees(slot, a, c));
        }
        surface += comptes.SurfacePhases(slot);
    }
    // The dispersion of one phase is that of the selection when it is the only
    // phase checked; a sum of phases has no dispersion of its own here (0, no envelope).
    if (nbCoches == 1)
        for (int a = 0; a < NbDirections180; ++a)
            comptes.EcartIntercepts(SlotSelection, a) = comptes.EcartIntercepts(seul, a);
    comptes.SurfacePhases(SlotSelection) = Sature32(surface);
    // The area returned is the one kept in the selection slot; 0 stops the run as an empty
    // selection.
    return comptes.SurfacePhases(SlotSelection);
}

void SerieFourier(const double* c, std::int64_t pas, int PasAngulaire, double N, Tableau2D<double>& amplitudes,
                  Tableau2D<double>& angles, std::int64_t rang) {
    // The order-0 entry must already hold the sum of the counts over the sweep; dividing by N
    // makes it the mean count per direction.
    amplitudes(rang, 0) = amplitudes(rang, 0) / N;
    angles(rang, 0) = 0.0;
    // Harmonics run from 1 to N / 2 - 1 and stay inside the table: N = 36 gives k = 1..17.
    for (int k = 1; k <= N / 2 - 1 && k < NbHarmoniques; ++k) {
        double sc = 0.0, ss = 0.0;
        for (int a = 0; a <= 179; a += PasAngulaire) {
            double x = 2.0 * k * a * Pi / 180.0;
            // The counts of one slot are read with stride pas, so the same code reads a column of
            // a table laid out slot-first.
            double v = c[pas * a];
            sc += v * std::cos(x);
            ss += v * std::sin(x);
        }
        double ak = (2.0 / N) * sc, bk = (2.0 / N) * ss;
        if (ak * ak + bk * bk > 0) {
            amplitudes(rang, k) = std::sqrt(ak * ak + bk * bk);
            double phi;
            // The quadrant cases make cos(2k (theta - phi)) largest at theta = phi, as atan2(bk,
            // ak) / 2k would.
            if (ak > 0)
                phi = std::atan(bk / ak) / (2.0 * k);
            else if (ak < 0)
                phi = (std::atan(bk / ak) + Pi) / (2.0 * k);
            else  // a_k exactly 0: the term is b_k sin(2k theta), largest at a quarter period
                phi = (bk > 0 ? Pi / 2.0 : -Pi / 2.0) / (2.0 * k);
            angles(rang, k) = phi;
        } else {
            amplitudes(rang, k) = 0.0;
            angles(rang, k) = 0.0;
        }
    }
}

void FiltreFNR(Tableau2D<double>& amplitudes, double N) {
    for (int k = 1; k <= N / 2 - 1 && k < NbHarmoniques; ++k)
        if (!(amplitudes(SlotSelection, k) >= 2.0)) amplitudes(SlotSelection, k) = 0.0;
}

std::string SymetrieDominante(const Tableau2D<double>& amplitudes, double N, bool anglais) {
    std::string legende;
    int best = 1;
    const double c0 = amplitudes(SlotSelection, 0);
    for (int k = 2; k <= N / 2 - 1 && k < NbHarmoniques; ++k) {
        double ak = amplitudes(SlotSelection, k);
        // Order 1 is the starting reference: a harmonic from 2 up replaces it only when larger
        // than the best so far and above 1% of the mean count. If none does, the caption stays
        // empty.
        if (ak > amplitudes(SlotSelection, best) && ak > c0 / 100.0) {
            best = k;
            // For k = 3 the caption reads "C6 symmetry 3" in English.
            legende = "C" + std::to_string(2 * k) + (anglais ? " symmetry " : " symétrie ") + std::to_string(k);
        }
    }
    return legende;
}

double EvalueSerieFourier(const Tableau2D<double>& amplitudes, const Tableau2D<double>& angles, std::int64_t rang,
                          double theta, double KT, GenreSerie genre) {
    double v = amplitudes(rang, 0);
    // Harmonics up to KT / 2 are summed: KT = 6 uses k = 1, 2 and 3.
    for (int k = 1; k <= KT / 2 && k < NbHarmoniques; ++k) {
        double ak = amplitudes(rang, k), phi = angles(rang, k);
        if (genre == GenreSerie::Intercepts)
            v += ak * std::cos(2.0 * k * (theta - phi));
        else
            v += (1.0 - 4.0 * k * k) * ak * std::cos(2.0 * k * (theta + Pi / 2.0 - phi));
    }
    return v;
}

double BorneOrdre(double ordre, double N) { return OrdreFourierBorne(ordre, N); }

bool LitOrdreFourier(const std::string& texteKT, char separateur, double& ordre, std::string& texte) {
    double v = 0;
    if (!LitNombre(texteKT, separateur, v)) {
        // Not usable as an order: keep the one in force and show it again.
        texte = TexteNombre(ordre, separateur);
        // Unreadable text always counts as a change, so the box is rewritten with the order in
        // force.
        return true;
    }
    // Only an order a work file keeps: whole, even, from 2 (an odd one goes
    // down to the even one below it); the box shows it as it is used.
    ordre = OrdreFourierPermis(v);
    texte = TexteNombre(ordre, separateur);
    // True when the box must be rewritten: per the rule above, "7" is read as order 6, shown as
    // "6" and reported as changed.
    return texte != texteKT;
}

std::string FiltreTexteOrdre(const std::string& texte, char separateurDecimal, char separateurEtranger) {
    std::size_t n = texte.size();
    if (n == 0) return texte;
    std::string t = texte;
    // A separator typed in the other convention at the end is replaced by the local one.
    if (t.back() == separateurEtranger) t = t.substr(0, n - 1) + separateurDecimal;
    double v;
    // A lone sign or separator is still being typed: the box lets it stand only
    // when it can start a number, as the numeric boxes do.
    if (!LitNombre(t, separateurDecimal, v)) t = texte.substr(0, n - 1);
    return t;
}

LectureDiagramme LitDiagramme(const ResultatsFourier& r, double x, double W, char separateur) {
    LectureDiagramme l;
    const double N = r.NbDirections;
    // Uses the full-page frame of the diagram: the axis starts at 0.1 W and is 0.8 W long.
    const double x0 = 0.1 * W;
    if (N <= 0 || W <= 0) return l;
    if (!(x >= 0 && x <= x0 + 0.8 * W)) return l;
    l.dedans = true;
    const double d = 0.8 * W / N;
    std::int32_t e = Arrondi((x - x0) / d + 0.5);
    int h = e / 2;  // toward zero
    // A point inside the frame but left of the axis is inside but not valid.
    if (h < 0) return l;
    if (h >= NbHarmoniques) h = NbHarmoniques - 1;
    l.valide = true;
    l.M = 2 * h;
    l.texte = "C " + std::to_string(l.M) + " = " + FormatNombre(r.AmplitudesFourier(SlotSelection, h), "0.000", separateur);
    if (l.M > 0) {
        // The direction is the order's phase plus a quarter turn, folded into [0, 180] degrees;
        // order 0 has no direction.
        double ang = PlieRadians(r.AnglesFourier(SlotSelection, h) + Pi / 2.0) * 180.0 / Pi;
        l.texte += " @ " + FormatNombre(ang, "0.00°", separateur);
    }
    return l;
}

void CalculeResultatsFourier(TablesComptage& comptes, const EntreeFourier& e, ResultatsFourier& r) {
    // 0. Nothing counted.
    if (e.PasAngulaire <= 0 || 180 % e.PasAngulaire != 0) {
        r.Issue = IssueFourier::RienCompte;
        return;
    }
    r.TexteKTChange = false;
    r.MessageFr.clear();
    r.MessageEn.clear();

    // 1. Number of export rows.
    if (e.OptionExport == 2)
        r.NbFaces = e.NbFacesGrille;
    else if (e.OptionExport == 1)
        r.NbFaces = e.NbLignesPhaseActives;

    // 2. Directions and order: the order the box shows, for every result of
    // the run.
    const double N = 180.0 / e.PasAngulaire;
    r.NbDirections = N;
    if (e.TexteKT) {
        std::string t;
        if (LitOrdreFourier(*e.TexteKT, e.SeparateurDecimal, r.OrdreFourier, t)) {
            r.TexteKT = t;
            r.TexteKTChange = true;
        }
    }
    // At most N (N - 1 when N is odd), and never below the least order.
    if (const double borne = OrdreFourierBorne(r.OrdreFourier, N); borne != r.OrdreFourier) {
        r.OrdreFourier = borne;
        r.TexteKT = TexteNombre(r.OrdreFourier, e.SeparateurDecimal);
        r.TexteKTChange = true;
    }

    // 3. Counting parameters and the first lines of the text.
    r.libelles = LibellesFourier{};
    r.valeurs = ValeursStereo{};
    r.TexteResultatsFourier.clear();
    AfficheParametresComptage(e, r.libelles, r.TexteResultatsFourier);

    // 4. The selection (slot 8) and the cleared tables.
    r.EllipsesFourier.clear();
    std::fill(r.SurfacePhasesFenetres.begin(), r.SurfacePhasesFenetres.end(), 0.0);
    std::fill(r.SurfaceFenetres.begin(), r.SurfaceFenetres.end(), 0.0);
    r.ComptesFenetres.clear();
    // The window tables must be cleared before CumuleFenetres, which adds onto them.
    if (CumulePhasesCochees(comptes, e) == 0) {
        std::string lettres;
        const int dernier = DernierSlot(e);
        for (int slot = 0; slot <= dernier; ++slot)
            if (e.SlotCoche[static_cast<std::size_t>(slot)]) {
                if (!lettres.empty()) lettres += " ";
                lettres.push_back(static_cast<char>('A' + slot));
            }
        // The message names the checked letters, or "(aucune)" / "(none)" when none is checked.
        std::string fr = lettres.empty() ? "(aucune)" : lettres, en = lettres.empty() ? "(none)" : lettres;
        r.MessageFr = "la phase " + fr + " est vide : recalculez les intercepts";
        r.MessageEn = "phase " + en + " is empty : run intercepts again";
        r.Issue = IssueFourier::SelectionVide;
        return;
    }

    // 5. Analysis windows, from the grid of the last count.
    CumuleFenetres(comptes, e, r);

    // 6. Analysed area outside the mask.
    double S = comptes.SurfaceAnalysee;
    // Outside grey counting, a mask index of 1..8 takes the area of phase slot IndexMasque - 1 out
    // of the analysed area.
    if (!e.ComptageGris && e.IndexMasque > 0 && e.IndexMasque <= 8)
        S = static_cast<double>(comptes.SurfaceAnalysee) - comptes.SurfacePhases(e.IndexMasque - 1);

    // 7. Clearing.
    const int dernier = DernierSlot(e);
    const int utiles = FenetresUtiles(e);
    r.AmplitudesFourier.clear();
    r.AnglesFourier.clear();
    // At least row 0 is cleared, since a single window keeps its counts and order-0 sum in row 0.
    if (e.NbFenetres > 0)
        for (int k = 0; k < NbHarmoniques; ++k)
            for (int w = 0; w < std::max(utiles, 1); ++w) {
                r.AmplitudesFenetres(w, k) = 0.0;
                r.AnglesFenetres(w, k) = 0.0;
            }

    // 8. Direction sweep.
    MomentsTraversees m;
    const double A = comptes.SurfacePhases(SlotSelection);
    for (int a = 0; a <= 179; a += e.PasAngulaire) {
        // Only order 0 is built during the sweep: these sums are what SerieFourier later divides
        // by N.
        r.AmplitudesFourier(SlotSelection, 0) += comptes.ComptesIntercepts(SlotSelection, a);
        for (int slot = 0; slot <= dernier; ++slot) r.AmplitudesFourier(slot, 0) += comptes.ComptesIntercepts(slot, a);
        if (e.NbFenetres < 2) {
            // With fewer than two windows, row 0 of the window counts is a copy of the selection's
            // counts.
            r.ComptesFenetres(0, a) = comptes.ComptesIntercepts(SlotSelection, a);
            r.AmplitudesFenetres(0, 0) += r.ComptesFenetres(0, a);
        } else {
            for (int w = 0; w < utiles; ++w) r.AmplitudesFenetres(w, 0) += r.ComptesFenetres(w, a);
        }
        // Each direction adds to the traverse moments with the selection's total area.
        m.Ajoute(a, comptes.ComptesIntercepts(SlotSelection, a), A);
    }

    // 9. No intercept in the selection: silent stop.
    if (r.AmplitudesFourier(SlotSelection, 0) == 0) {
        r.Issue = IssueFourier::SansIntercept;
        return;
    }
    r.CFX = e.CFX;
    r.CFY = e.CFY;
    r.NbFenetres = e.NbFenetres;
    r.NbFenetresUtiles = utiles;
    r.DernierePhase = dernier;

    // 10. Inertia ellipse of the traverse rose.
    std::function<double()> rnd = e.Aleatoire;
    if (!rnd) {
        // The default generator is seeded from r.GraineAleatoire, and the seed is replaced by its
        // first output. A run draws from a new seed each time, and the same stored seed gives the
        // same draw.
        rnd = [&r]() {
            std::minstd_rand g(r.GraineAleatoire);
            r.GraineAleatoire = static_cast<std::uint32_t>(g());
            return std::uniform_real_distribution<double>(0.0, 1.0)(g);
        };
    }
    r.EllipseInertieL = EllipseInertie(m, e.PasAngulaire, rnd);

    // 11. Series of the selection, FNR filter, dominant symmetry; then phases and windows.
    SerieFourier(comptes.ComptesIntercepts.data() + SlotSelection, comptes.ComptesIntercepts.n0(), e.PasAngulaire, N,
                 r.AmplitudesFourier, r.AnglesFourier, SlotSelection);
    if (e.FNR) FiltreFNR(r.AmplitudesFourier, N);
    r.libelles.lblSymetrie = SymetrieDominante(r.AmplitudesFourier, N, e.Anglais);
    // Phase and window series are computed only when there are export rows, matching the condition
    // under which RemplitEllipsesFourier writes them.
    if (r.NbFaces >= 1) {
        for (int slot = 0; slot <= dernier; ++slot)
            SerieFourier(comptes.ComptesIntercepts.data() + slot, comptes.ComptesIntercepts.n0(), e.PasAngulaire, N,
                         r.AmplitudesFourier, r.AnglesFourier, slot);
        if (e.NbFenetres > 0)
            for (int w = 0; w < utiles; ++w)
                SerieFourier(r.ComptesFenetres.data() + w, r.ComptesFenetres.n0(), e.PasAngulaire, N,
                             r.AmplitudesFenetres, r.AnglesFenetres, w);
    }

    // 12. Stereology and the rest of the text.
    CalculeStereologie(e, r, S, A, r.TexteResultatsFourier);
    // AfficheEllipseInertie takes r.valeurs.Xo as it stands after CalculeStereologie, which is
    // handed r, and writes its lines after the stereology ones.
    AfficheEllipseInertie(e, r, r.valeurs.Xo, r.TexteResultatsFourier);

    // 13. Sub-population ellipses.
    RemplitEllipsesFourier(comptes, e, r);

    // 14. What the window shows.
    r.txtAnisotropie = r.TexteResultatsFourier;
    r.Issue = IssueFourier::Complet;
}
