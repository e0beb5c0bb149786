// The count diagram: log10 of the amplitude of every order M = 2k of the
// Fourier series against M, for the selection and its sub-populations, with a
// marker at the order the roses use. It is also where the order typed in
// txtKT becomes OrdreFourier (made even).
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "results/Fourier.h"
#include "results/SurfaceDessin.h"

// Where the figure is recorded while it is drawn (drawing list 0, then kept as
// list 3). Connected by the owner of the drawing lists; null records nothing.
class EnregistrementDiagramme {
public:
    virtual ~EnregistrementDiagramme() = default;
    // List 0 emptied, a new list started.
    virtual void NouvelleListe() = 0;
    virtual void AjouteDebutFigure(double x, double y, std::int32_t couleurTrait, std::int32_t couleurFond,
                                   int nbPoints) = 0;
    virtual void AjouteLigneVers(double x, double y) = 0;
    virtual void AjouteTexte(double x, double y, const std::string& texte) = 0;
    // Size of the target in pixels (TailleFigures(3)).
    virtual void TailleFigure(double largeur, double hauteur) = 0;
    // List 0 copied into list 3 with X and Y multiplied by `facteur` (when it holds a record).
    virtual void ConserveListe(int numero, double facteur) = 0;
};

struct EntreeDiagramme {
    int EpaisseurLigne = 1;        // frmSPO.cmbLigne
    bool NoirEtBlanc = false;      // frmSPO.mnuNB
    std::string TexteKT = "6";     // frmFourier.txtKT
    char SeparateurDecimal = '.';
    double TaillePoliceEcran = 8.25;
    double TaillePoliceImpression = 8.25;
    EnregistrementDiagramme* enregistrement = nullptr;
    // Page cell 1: the page header and the results sheet (tw, th of the diagram).
    std::function<void(SurfaceDessin&, double tw, double th)> feuilleResultats;
};

struct SortieDiagramme {
    bool TexteKTChange = false;
    std::string TexteKT;
};

double Log10(double v);

// Draws the diagram; CasePage 10 or more is reduced by 10 in the caller's variable.
SortieDiagramme DessineSpectreFourier(SurfaceDessin& cible, std::int16_t& CasePage, const EntreeDiagramme& e,
                                      ResultatsFourier& r);
