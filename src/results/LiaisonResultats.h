// The joints between the results engine, the rose renderer and the drawing
// lists: the rose reads the tables of the last Fourier run (linked, not
// copied), and the count diagram records into the drawing lists.
#pragma once
#include <string>

#include "counting/TablesComptage.h"
#include "results/DiagrammeComptages.h"
#include "results/Fourier.h"
#include "results/ListeDessin.h"
#include "results/RoseDonnees.h"

struct Travail;

// The part of a run's input that belongs to the last count: its parameters,
// its cellule grid (never the grid boxes as they stand: the cellule tables are
// used only while they still have the count's grid), its phase slots with the
// boxes of their rows as they are now, its mask and the captions of its
// kernel and thresholds, and the scale. PasAngulaire stays 0 when no count is
// kept. The caller adds the language, separators and main-window controls.
void RemplitEntreeComptage(EntreeFourier& e, const Travail& t);
// The scale the results are written in: the picture's, else the count's, else 1.
double LongueurPixelResultats(const Travail& t);

// Fills `e` from the results of the last run and the count tables. The four
// Fourier tables of `e` are linked to those of `r`, which must outlive every
// drawing made from `e`; the counts, areas and window areas are copied (a few
// hundred values). `longueurPixel` is the scale the figures are written in.
void LieEntreesRose(EntreesRose& e, const ResultatsFourier& r, const TablesComptage& comptes, double longueurPixel);

// The count diagram recorded into drawing list 0, kept as list `numero`
// (3, the count diagram) at the end.
class EnregistrementListes : public EnregistrementDiagramme {
public:
    explicit EnregistrementListes(ListesDessin& listes, int numero = ListeDiagramme)
        : listes_(listes), numero_(numero) {}
    void NouvelleListe() override;
    void AjouteDebutFigure(double x, double y, std::int32_t couleurTrait, std::int32_t couleurFond,
                           int nbPoints) override;
    void AjouteLigneVers(double x, double y) override;
    void AjouteTexte(double x, double y, const std::string& texte) override;
    void TailleFigure(double largeur, double hauteur) override;
    void ConserveListe(int numero, double facteur) override;

private:
    ListesDessin& listes_;
    int numero_;
};
