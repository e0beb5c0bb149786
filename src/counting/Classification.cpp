/*
 * Classifies every pixel of the working image and counts the results in the analysis zone, either
 * by exact phase colour or by grey level. PrepareGrille maps each pixel column and row to a
 * cellule. ComptePixels then checks the grid and phases, splits the rows among threads with
 * separate counters, and adds the counters together. From these it fills the surfaces, the cellule
 * areas, the grey histograms and the share label of each phase row. TexteLabelMode,
 * CumuleHistoGris and PartGrisCumule turn these counts into percentages and cumulative shares.
 */
#include "counting/Classification.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "counting/BornesReglages.h"
#include "counting/Parametres.h"
#include "shell/Arrondi.h"
#include "shell/Travail.h"

void PrepareGrille(GrilleCellules& g, std::int32_t W, std::int32_t H, int cfx, int cfy) {
    g.CFX = cfx;
    g.CFY = cfy;
    // A cellule is at least one pixel wide, and the pixels past the last full
    // cellule belong to the last one, so that no index leaves the grid.
    const std::int32_t cw = std::max(1, Arrondi(static_cast<double>(W) / (cfx + 1)));
    const std::int32_t ch = std::max(1, Arrondi(static_cast<double>(H) / (cfy + 1)));
    g.CelluleX.assign(static_cast<std::size_t>(W), 0);
    g.CelluleY.assign(static_cast<std::size_t>(H), 0);
    for (std::int32_t x = 0; x < W; ++x) g.CelluleX[x] = std::min(x / cw, cfx);
    for (std::int32_t y = 0; y < H; ++y) g.CelluleY[y] = std::min(y / ch, cfy);
    g.SurfaceCellule.redim(cfx + 1, cfy + 1);
    g.NumCellule.fill(0);
    // Numbers run row by row over cfx + 1 columns and are stored with the fixed stride
    // LargeurTableCellules: with cfx = 3, column 1 of row 2 holds 9.
    for (int r = 0; r <= cfy; ++r)
        for (int c = 0; c <= cfx; ++c)
            g.NumCellule[c + LargeurTableCellules * r] = static_cast<std::int16_t>(c + (cfx + 1) * r);
}

ResultatClassification ComptePixels(Travail& t, const Progression& progression) {
    ResultatClassification res;
    ImageStore& im = t.image;
    EtatComptage& e = t.comptage;
    TablesComptage& tc = t.comptes;
    TablePhases& ph = t.phases;
    const ParametresComptage& p = e.parametres;
    const bool anglais = p.Anglais;
    // With no picture nothing is touched, not even the centre and radius below.
    if (im.Largeur == 0 || im.Hauteur == 0) {
        res.statut = StatutClassification::AucuneImage;
        return res;
    }
    const std::int32_t W = im.Largeur, H = im.Hauteur;
    const int h = e.filtre.DemiFiltre;
    const CadreAnalyse& c = e.cadre;
    const std::int32_t x0 = c.MargeGauche + 1, x1 = c.MargeGauche + c.LargeurAnalyse - 1;
    const std::int32_t y0 = c.MargeHaut + 1, y1 = c.MargeHaut + c.HauteurAnalyse - 1;
    // The disc's centre and squared radius come from the frame less its one-pixel border, and they
    // are stored in the state even when the count stops later.
    const std::int32_t xc = Arrondi((x0 + x1) / 2.0 - 1), yc = Arrondi((y0 + y1) / 2.0 - 1);
    const double m = std::min(c.LargeurAnalyse - 2, c.HauteurAnalyse - 2);
    const std::int32_t R2 = Arrondi(std::pow(m / 2, 2));
    e.CentreX = xc;
    e.CentreY = yc;
    e.RayonDisqueCarre = R2;

    int cfx, cfy;
    if (!LitFenetresParCote(p.TexteCFX, p.SeparateurDecimal, p.SeparateurEtranger, cfx) ||
        !LitFenetresParCote(p.TexteCFY, p.SeparateurDecimal, p.SeparateurEtranger, cfy) ||
        !GrilleSurImage(W, H, cfx, cfy)) {
        res.statut = StatutClassification::GrilleInvalide;
        res.message = MessageGrilleInvalide();
        return res;
    }

    for (int i = 0; i < NbLignesPhases; ++i) {
        // Each active row is checked except the mask row, which IndexMasque counts from 1.
        bool coche = ph.Lignes[i].Active && i != ph.IndexMasque - 1;
        ph.CocheLigne(i, coche ? 1 : 0);
    }
    // An incomplete phase update only sets the flag and the message; counting stops only when no
    // phase is left.
    if (!ph.MetAJourPhases(true)) {
        res.phasesIncompletes = true;
        res.message = {MessageAucunePhaseFR, MessageAucunePhaseEN, IconeTexte::Erreur};
    }
    if (ph.DernierePhase < 0) {
        res.statut = StatutClassification::AucunePhase;
        res.message = {MessageAucunePhaseFR, MessageAucunePhaseEN, IconeTexte::Erreur};
        return res;
    }

    TablesGris& gr = e.gris;
    Tableau2D<std::int32_t>& canaux = t.pretraitement.HistoCanaux;  // the histogram window's
    // -1 matches no grey, so no pixel is excluded when the text is no number; that text is then
    // emptied.
    gr.GrisExclu = -1;
    {
        double v;
        if (LitNombre(CorrigeDecimale(p.TexteGrisExclu, p.SeparateurDecimal, p.SeparateurEtranger),
                      p.SeparateurDecimal, v))
            gr.GrisExclu = std::clamp(Arrondi(v), 0, 255);
        else
            e.parametres.TexteGrisExclu.clear();
    }

    progression.Debut(H, anglais ? "Counting pixels (No)" : "Comptage des pixels (No)");
    tc.SurfaceAnalysee = 0;

    GrilleCellules& g = e.grille;
    // A 1 × 1 grid counts only the whole zone, and the cellule tables are not prepared.
    const bool grille = !(cfx == 1 && cfy == 1);
    if (!grille) {
        for (int k = 0; k <= ph.DernierePhase; ++k) tc.SurfacePhases(k) = 0;
        g.NbFenetres = g.NbFenetresUtiles = 1;
        g.CFX = cfx;
        g.CFY = cfy;
    } else {
        g.NbFenetres = g.NbFenetresUtiles = static_cast<std::int16_t>(cfx * cfy);
        PrepareGrille(g, W, H, cfx, cfy);
        tc.SurfacePhasesT.clear();
    }

    if (p.ComptageGris) {
        // These are zeroed because the threads' totals are later added onto them.
        for (int i = 0; i < 256; ++i) gr.HistoGris[i] = 0;
        for (int ch = 0; ch < 3; ++ch)
            for (int i = 0; i < 256; ++i) canaux(i, ch) = 0;
    }

    const bool disque = p.Disque;
    // A pixel is in the disc when its squared distance from the centre is below R2 - h²: a
    // 100-pixel side with h = 3 gives 2500 - 9 = 2491.
    const std::int64_t limiteDisque = static_cast<std::int64_t>(R2) - static_cast<std::int64_t>(h) * h;
    auto analyse = [&](std::int32_t x, std::int32_t y) {
        if (disque) {
            std::int64_t dx = x - xc, dy = y - yc;
            return limiteDisque > dx * dx + dy * dy;
        }
        // Outside disc mode, the zone is the frame border less a further h + 1 pixels on every
        // side.
        return x0 + h + 1 <= x && x <= x1 - h - 1 && y0 + h + 1 <= y && y <= y1 - h - 1;
    };

    // Colours of the phase rows, packed, compared in order (the last match wins).
    const int dp = ph.DernierePhase;
    std::array<std::uint32_t, 8> couleurs{};
    for (int k = 0; k <= dp && k < 8; ++k) {
        const PixelBGR& cp = ph.CouleursPhases[k];
        // Blue, green and red are packed into 24 bits so that a single comparison checks a whole
        // colour.
        couleurs[k] = cp.Bleu | (cp.Vert << 8) | (static_cast<std::uint32_t>(cp.Rouge) << 16);
    }
    // Counters of one thread: whole numbers (the grey sums too, below 2^53),
    // so adding the threads' counters in any order gives the one-thread result.
    struct Compteurs {
        std::vector<std::int32_t> surfaces, cellules;
        std::int32_t surfaceAnalysee = 0;
        std::array<std::int32_t, 256> histo{};
        std::array<std::array<std::int32_t, 256>, 3> canaux{};
        double sommeG = 0, sommeG2 = 0;
        std::int64_t nG = 0;
    };
    const std::int64_t largeurCellules = g.SurfaceCellule.n0();
    auto lignes = [&](std::int32_t ya, std::int32_t yb, Compteurs& n) {
        for (std::int32_t y = ya; y < yb; ++y) {
            std::int32_t* classes = im.PhasePixel.ligne(y);
            const PixelBGR* pix = im.ImageTravail.ligne(y);
            const bool ligneDedans = y >= y0 && y <= y1;
            for (std::int32_t x = 0; x < W; ++x) {
                const bool dedans = ligneDedans && x >= x0 && x <= x1;
                if (!p.ComptageGris) {
                    // Class 8 marks a pixel outside the frame border or of no phase colour; it is
                    // still counted in slot 8 when it lies in the zone.
                    std::int32_t classe = 8;
                    if (dedans) {
                        const std::uint32_t v = pix[x].Bleu | (pix[x].Vert << 8) |
                                                (static_cast<std::uint32_t>(pix[x].Rouge) << 16);
                        // Searching from the last row down and stopping at the first match makes
                        // the highest-numbered row win when two rows share a colour.
                        for (int k = dp; k >= 0; --k)
                            if (couleurs[k] == v) {
                                classe = k;
                                break;
                            }
                    }
                    classes[x] = classe;
                    if (dedans && analyse(x, y)) {
                        ++n.surfaces[static_cast<std::size_t>(classe)];
                        ++n.surfaceAnalysee;
                        if (grille) {
                            ++n.surfaces[static_cast<std::size_t>(RangCellule(classe, g.Cellule(x, y)))];
                            ++n.cellules[static_cast<std::size_t>(g.CelluleX[x] + largeurCellules * g.CelluleY[y])];
                        }
                    }
                } else {
                    // 256 marks a pixel outside the frame border or of the excluded grey; such a
                    // pixel reaches no histogram.
                    classes[x] = 256;
                    if (!dedans) continue;
                    // The histograms take every pixel inside the frame border, while the surfaces
                    // take only those of the zone; slot 0 counts greys up to GrisMaxPhase.
                    const int gris = Arrondi((pix[x].Rouge + pix[x].Vert + pix[x].Bleu) / 3.0);
                    if (gris == gr.GrisExclu) continue;
                    ++n.histo[static_cast<std::size_t>(gris)];
                    ++n.canaux[0][pix[x].Rouge];
                    ++n.canaux[1][pix[x].Vert];
                    ++n.canaux[2][pix[x].Bleu];
                    classes[x] = gris;
                    n.sommeG += gris;
                    n.sommeG2 += static_cast<double>(gris) * gris;
                    ++n.nG;
                    if (analyse(x, y)) {
                        ++n.surfaceAnalysee;
                        if (gris <= p.GrisMaxPhase) ++n.surfaces[0];
                        if (grille) {
                            if (gris <= p.GrisMaxPhase)
                                ++n.surfaces[static_cast<std::size_t>(RangCellule(0, g.Cellule(x, y)))];
                            ++n.cellules[static_cast<std::size_t>(g.CelluleX[x] + largeurCellules * g.CelluleY[y])];
                        }
                    }
                }
            }
        }
    };

    // Rows handed out in bands to several threads; the calling thread reports
    // the progress at each band it takes.
    int fils = p.NbThreads > 0 ? p.NbThreads : static_cast<int>(std::thread::hardware_concurrency());
    // At most one thread per 64 rows and at least one: a 200-row picture uses at most 3 threads,
    // whatever NbThreads asks.
    fils = std::max(1, std::min(fils, H / 64));
    std::vector<Compteurs> compteurs(static_cast<std::size_t>(fils));
    for (Compteurs& c : compteurs) {
        c.surfaces.assign(tc.SurfacePhasesT.size(), 0);
        c.cellules.assign(g.SurfaceCellule.size(), 0);
    }
    constexpr std::int32_t Bande = 64;
    std::atomic<std::int32_t> suivante{0};
    auto travaille = [&](int id) {
        // Each fetch_add hands out the next band of 64 rows, and a thread stops once its band
        // starts past the last row. Bands hold distinct rows, so each thread writes only its own
        // PhasePixel rows.
        for (std::int32_t ya = suivante.fetch_add(Bande); ya < H; ya = suivante.fetch_add(Bande)) {
            if (id == 0) progression.Avance(ya);
            lignes(ya, std::min(H, ya + Bande), compteurs[static_cast<std::size_t>(id)]);
        }
    };
    std::vector<std::thread> autres;
    for (int i = 1; i < fils; ++i) autres.emplace_back(travaille, i);
    // The calling thread works too, as thread 0, and joins the others before their counters are
    // added.
    travaille(0);
    for (auto& th : autres) th.join();

    double sommeG = 0, sommeG2 = 0;
    std::int64_t nG = 0;
    for (const Compteurs& c : compteurs) {
        std::int32_t* surfaces = tc.SurfacePhasesT.data();
        for (std::size_t i = 0; i < c.surfaces.size(); ++i) surfaces[i] += c.surfaces[i];
        std::int32_t* cellules = g.SurfaceCellule.data();
        for (std::size_t i = 0; i < c.cellules.size(); ++i) cellules[i] += c.cellules[i];
        tc.SurfaceAnalysee += c.surfaceAnalysee;
        if (p.ComptageGris) {
            for (int i = 0; i < 256; ++i) {
                gr.HistoGris[i] += c.histo[static_cast<std::size_t>(i)];
                for (int ch = 0; ch < 3; ++ch) canaux(i, ch) += c.canaux[static_cast<std::size_t>(ch)][static_cast<std::size_t>(i)];
            }
            sommeG += c.sommeG;
            sommeG2 += c.sommeG2;
            nG += c.nG;
        }
    }

    if (p.ComptageGris) {
        // Mean and deviation over the classified pixels.
        gr.GrisMoyen = nG > 0 ? sommeG / nG : 0;
        // The variance is the mean square less the squared mean, kept from going below 0: greys 10
        // and 20 give mean 15, variance 250 - 225 = 25 and deviation 5.
        gr.GrisEcartType = nG > 0 ? std::sqrt(std::max(0.0, sommeG2 / nG - gr.GrisMoyen * gr.GrisMoyen)) : 0;
        gr.HistoGrisCumule[0] = gr.HistoGris[0];
        for (int i = 1; i < 256; ++i) gr.HistoGrisCumule[i] = gr.HistoGrisCumule[i - 1] + gr.HistoGris[i];
        std::int32_t S = 0;
        // Slot 256 takes the highest count among greys 1 to 254, falling back on grey 0 and then
        // on grey 255 when those are all empty.
        for (int i = 1; i <= 254; ++i) S = std::max(S, gr.HistoGris[i]);
        if (S == 0) S = gr.HistoGris[0];
        if (S == 0) S = gr.HistoGris[255];
        gr.HistoGris[256] = S;
    }

    if (tc.SurfaceAnalysee == 0) {
        res.statut = StatutClassification::SurfaceVide;
        res.message = {"err. prog.???", "err. prog.???", IconeTexte::Erreur};
        progression.Fin();
        return res;
    }

    // Slot 8 is rewritten as the sum of the phase slots, which replaces the count of unmatched
    // pixels.
    tc.SurfacePhases(8) = 0;
    const int derniere = ph.DernierePhase;
    for (int i = 0; i <= derniere; ++i) {
        ph.Lignes[i].LabelMode = TexteLabelMode(tc.SurfacePhases(i), tc.SurfaceAnalysee);
        tc.SurfacePhases(8) += tc.SurfacePhases(i);
    }
    for (int i = derniere + 1; i < NbLignesPhases; ++i) ph.Lignes[i].LabelMode.clear();
    progression.Fin();
    return res;
}

std::string TexteLabelMode(std::int32_t surface, std::int32_t surfaceAnalysee) {
    // An empty zone gives an empty label rather than a division by zero.
    if (surfaceAnalysee == 0) return {};
    // One rounding of the share (halves to even).
    return std::to_string(Arrondi(100.0 * surface / surfaceAnalysee)) + "%";
}

void CumuleHistoGris(const std::array<std::int32_t, 257>& histo, std::array<std::int32_t, 257>& cumule) {
    // The running total is kept in 64 bits and saturated into each 32-bit entry; entry 256 is left
    // as it is.
    std::int64_t somme = 0;
    for (std::size_t m = 0; m < 256; ++m) {
        somme += histo[m];
        cumule[m] = Sature32(somme);
    }
}

double PartGrisCumule(const std::array<std::int32_t, 257>& cumule, int m) {
    const std::int32_t total = cumule[255];
    // The result is the share of pixels up to grey m, with m clamped to 0 to 255: 300 of 1200
    // gives 0.25, and an empty histogram gives 0.
    if (total <= 0) return 0.0;
    const std::int32_t c = cumule[static_cast<std::size_t>(std::clamp(m, 0, 255))];
    return std::clamp(static_cast<double>(c) / total, 0.0, 1.0);
}
