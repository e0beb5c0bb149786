/*
 * Fills the Fourier engine's input from the last count, links the rose's input to the tables of a
 * finished run, and adapts the drawing lists to the count diagram's recording calls.
 * RemplitEntreeComptage reads the count's settings, grid and phase table from Travail.
 * LieEntreesRose reads a ResultatsFourier and the count tables. Both take their scale from
 * LongueurPixelResultats. EnregistrementListes forwards each recording call to one shared
 * ListesDessin, narrowing coordinates from double to float, and keeps list 0 under its number when
 * the diagram asks it to.
 */
#include "results/LiaisonResultats.h"

#include <algorithm>

#include "shell/Arrondi.h"
#include "shell/Travail.h"

double LongueurPixelResultats(const Travail& t) {
    // Each scale is used only when positive, so a zero or negative picture scale falls through to
    // the count's, then to 1; the result is therefore always positive.
    if (t.outils.LongueurPixel > 0) return t.outils.LongueurPixel;
    if (t.comptes.Reglages.LongueurPixel > 0) return t.comptes.Reglages.LongueurPixel;
    return 1.0;
}

void RemplitEntreeComptage(EntreeFourier& e, const Travail& t) {
    const ReglagesComptes& g = t.comptes.Reglages;
    if (!g.Valides) {
        // A zero PasAngulaire marks the entry as empty; every other field keeps whatever `e`
        // already held.
        e.PasAngulaire = 0;  // nothing kept: the engine does nothing
        return;
    }
    e.PasAngulaire = g.PasAngulaire;
    e.Interligne = g.Interligne;
    e.CFX = g.CFX;
    e.CFY = g.CFY;
    e.NbFenetres = g.NbFenetres;
    e.NbFenetresUtiles = g.NbFenetres;
    e.SurfaceCellule = nullptr;
    e.NumCellule = {};
    // The classification rebuilds the cellule tables; they belong to this
    // count only while they still have its grid.
    const GrilleCellules& grille = t.comptage.grille;
    // Example: with CFX = 4 and CFY = 3 the surface table must be 5 by 4. A single window, or any
    // size mismatch, leaves SurfaceCellule null and NumCellule empty.
    if (g.NbFenetres > 1 && grille.CFX == g.CFX && grille.CFY == g.CFY && grille.SurfaceCellule.n0() == g.CFX + 1 &&
        grille.SurfaceCellule.n1() == g.CFY + 1) {
        e.SurfaceCellule = &grille.SurfaceCellule;
        e.NumCellule = std::span<const std::int16_t>(grille.NumCellule);
    }
    // Export rows by analysis window: the grid of the count.
    e.OptionExport = 2;
    e.NbFacesGrille = g.CFX * g.CFY;

    // Phase slots of the count; a slot belongs to the selection while the box
    // of its row is checked.
    const TablePhases& ph = t.phases;
    // The cap at 7 limits the loop below to slots 0..7, which keeps it inside the slot arrays.
    e.DernierePhase = std::min(g.DernierePhase, 7);
    e.DernierePhaseComptee = std::min(g.DernierePhaseComptee, 7);
    e.SlotCoche.fill(false);
    e.SlotActif.fill(false);
    for (int slot = 0; slot <= e.DernierePhase; ++slot) {
        const int ligne = ph.Table(slot, 0);
        // A slot that points outside the rows stays unchecked and inactive, as set by the two
        // fills above.
        if (ligne < 0 || ligne >= NbLignesPhases) continue;
        const LignePhase& l = ph.Lignes[static_cast<std::size_t>(ligne)];
        e.SlotCoche[static_cast<std::size_t>(slot)] = l.Coche == 1;
        e.SlotActif[static_cast<std::size_t>(slot)] = l.Active;
    }
    e.NbLignesPhaseActives = 0;
    // Every row of the phase table is counted here, not only the rows that a slot points to.
    for (const LignePhase& l : ph.Lignes) e.NbLignesPhaseActives += l.Active ? 1 : 0;
    e.IndexMasque = g.PhaseMasque;
    // Mask 1..8 gives the letters A..H; for example, 3 gives "C". Any other value gives one space.
    e.TexteMasque = g.PhaseMasque > 0 && g.PhaseMasque <= 8
                        ? std::string(1, static_cast<char>('A' + g.PhaseMasque - 1))
                        : std::string(" ");

    // Counting mode and the captions of its kernel and thresholds.
    e.ComptageGris = g.ComptageGris;
    e.NVersion = g.VersionN;
    e.Disque = g.Disque;
    e.CptPlus = g.CptPlus;
    e.GrisMaxPhase = g.GrisMaxPhase;
    e.GrisExclu = t.comptage.gris.GrisExclu;
    // Example: DemiFiltre 2 gives "4" and up to four weights joined by spaces. The list stops
    // early when PoidsFiltre holds fewer.
    e.TailleFiltre = std::to_string(2 * g.DemiFiltre);
    e.PoidsFiltre.clear();
    for (int i = 0; i < 2 * g.DemiFiltre && i < static_cast<int>(g.PoidsFiltre.size()); ++i) {
        if (i > 0) e.PoidsFiltre += ' ';
        e.PoidsFiltre += std::to_string(g.PoidsFiltre[static_cast<std::size_t>(i)]);
    }
    // Uses the decimal separator that `e` holds at this point.
    e.SeuilGris = TexteNombre(g.SeuilComptage, e.SeparateurDecimal);
    // Curseur is read in steps of 5 percent: 7 gives "35%".
    e.SeuilPhase = std::to_string(g.Curseur * 5) + "%";
    e.LongueurPixel = LongueurPixelResultats(t);
}

void LieEntreesRose(EntreesRose& e, const ResultatsFourier& r, const TablesComptage& comptes, double longueurPixel) {
    e.AmplitudesFourier.lie(r.AmplitudesFourier);
    e.AnglesFourier.lie(r.AnglesFourier);
    e.AmplitudesFenetres.lie(r.AmplitudesFenetres);
    e.AnglesFenetres.lie(r.AnglesFenetres);
    e.OrdreFourier = r.OrdreFourier;
    e.NbDirections = r.NbDirections;
    // Rounded step in degrees: 36 directions give 5, and 7 directions give 25.71 + 0.5, which
    // truncates to 26. No directions give 0.
    e.PasAngulaire = r.NbDirections > 0 ? static_cast<int>(180.0 / r.NbDirections + 0.5) : 0;
    for (int a = 0; a < NbDirections180; ++a) {
        e.ComptesSelection[static_cast<std::size_t>(a)] = comptes.ComptesIntercepts(SlotSelection, a);
        e.EcartSelection[static_cast<std::size_t>(a)] = comptes.EcartIntercepts(SlotSelection, a);
    }
    for (int k = 0; k <= SlotSelection; ++k) e.SurfacePhases[static_cast<std::size_t>(k)] = comptes.SurfacePhases(k);
    // At least one window area is copied, even when NbFenetresUtiles is 0. r.SurfacePhasesFenetres
    // must hold that many values.
    const std::size_t n = static_cast<std::size_t>(std::clamp(r.NbFenetresUtiles, 1, NbSousPopulations));
    e.SurfacePhasesFenetres.assign(r.SurfacePhasesFenetres.begin(),
                                   r.SurfacePhasesFenetres.begin() + static_cast<std::ptrdiff_t>(n));
    e.SurfaceAnalysee = comptes.SurfaceAnalysee;
    e.DernierePhase = r.DernierePhase;
    e.NbFenetres = r.NbFenetres;
    e.NbFenetresUtiles = r.NbFenetresUtiles;
    e.NbFaces = r.NbFaces;
    e.LongueurPixel = longueurPixel;
}

// List number -1 sets no surface size here; TailleFigure sets it later, under numero_.
void EnregistrementListes::NouvelleListe() { listes_.NouvelEnregistrement(-1, 0, 0); }

void EnregistrementListes::AjouteDebutFigure(double x, double y, std::int32_t couleurTrait, std::int32_t couleurFond,
                                             int nbPoints) {
    listes_.AjouteDebutFigure(static_cast<float>(x), static_cast<float>(y), couleurTrait, couleurFond, nbPoints);
}

void EnregistrementListes::AjouteLigneVers(double x, double y) {
    listes_.AjouteLigneVers(static_cast<float>(x), static_cast<float>(y));
}

void EnregistrementListes::AjouteTexte(double x, double y, const std::string& texte) {
    listes_.AjouteTexte(static_cast<float>(x), static_cast<float>(y), texte);
}

void EnregistrementListes::TailleFigure(double largeur, double hauteur) {
    // Only lists 0..5 have a size entry; any other number changes nothing.
    if (numero_ >= 0 && numero_ < 6)
        listes_.TailleFigures[static_cast<std::size_t>(numero_)] = {static_cast<float>(largeur),
                                                                    static_cast<float>(hauteur)};
}

void EnregistrementListes::ConserveListe(int numero, double facteur) {
    // The copy rule scales list 3 by 1.3 itself; the diagram asks for exactly that.
    (void)facteur;
    // CopieListe takes list 0 as it stands and ignores the factor.
    listes_.CopieListe(numero);
}
