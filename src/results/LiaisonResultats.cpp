#include "results/LiaisonResultats.h"

#include <algorithm>

void LieEntreesRose(EntreesRose& e, const ResultatsFourier& r, const TablesComptage& comptes, double longueurPixel) {
    e.AmplitudesFourier.lie(r.AmplitudesFourier);
    e.AnglesFourier.lie(r.AnglesFourier);
    e.AmplitudesFenetres.lie(r.AmplitudesFenetres);
    e.AnglesFenetres.lie(r.AnglesFenetres);
    e.OrdreFourier = r.OrdreFourier;
    e.NbDirections = r.NbDirections;
    e.PasAngulaire = r.NbDirections > 0 ? static_cast<int>(180.0 / r.NbDirections + 0.5) : 0;
    for (int a = 0; a < NbDirections180; ++a) {
        e.ComptesSelection[static_cast<std::size_t>(a)] = comptes.ComptesIntercepts(SlotSelection, a);
        e.EcartSelection[static_cast<std::size_t>(a)] = comptes.EcartIntercepts(SlotSelection, a);
    }
    for (int k = 0; k <= SlotSelection; ++k) e.SurfacePhases[static_cast<std::size_t>(k)] = comptes.SurfacePhases(k);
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
    if (numero_ >= 0 && numero_ < 6)
        listes_.TailleFigures[static_cast<std::size_t>(numero_)] = {static_cast<float>(largeur),
                                                                    static_cast<float>(hauteur)};
}

void EnregistrementListes::ConserveListe(int numero, double facteur) {
    // The copy rule scales list 3 by 1.3 itself; the diagram asks for exactly that.
    (void)facteur;
    listes_.CopieListe(numero);
}
