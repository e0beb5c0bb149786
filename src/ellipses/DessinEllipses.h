// The ellipses of the export table over the picture: thick lines stamped into
// the display image and the same figure, with a page rectangle, a scale bar
// and a title, recorded as drawing list 5 for the metafile.
#pragma once
#include <cstdint>
#include <string>

#include "image/ImageStore.h"
#include "results/ListeDessin.h"
#include "shell/Progression.h"
#include "shell/Tableau.h"

struct OptionsDessinEllipses {
    bool contour = true;        // export window's Check2: outline and short axis
    int facteurAxe = 1;         // Slider1: factor of the drawn long axis
    int indexLargeur = 0;       // list position of the main window's cmbLigne
    bool anglais = false;
    std::string texteEchGr;     // TextEchGr: not empty when a scale bar is wanted
    std::string texteEch;       // TextEch: length of the bar in the unit
    std::string unite;          // unité as shown
    double LongueurPixel = 1;
    char SeparateurDecimal = '.';
};

struct ResultatDessinEllipses {
    bool aucuneLigne = false;   // NbFaces 0: "Nbfaces=0", nothing drawn
    std::string titre;
    int lignesDessinees = 0;
};

// Title of the figure by the 2-D average type of row 1 (1 tensor, 2 Fourier).
std::string TitreEllipses(double type, std::int32_t NbFaces, bool anglais);

// DessineEllipseSurImage: rows 1..NbFaces of the table whose flag, a and b
// are above 0. The caller shows the display image afterwards.
ResultatDessinEllipses DessineEllipseSurImage(ImageStore& image, ListesDessin& listes,
                                              const Tableau2D<double>& tableau, std::int32_t NbFaces,
                                              const OptionsDessinEllipses& o, const Progression& progression = {});

// Selection rectangle of export row `numero`: the analysis window of that
// number in picture pixels; false when no window has it.
struct RectangleImage {
    double x = 0, y = 0, largeur = 0, hauteur = 0;
};
bool RectangleFenetreAnalyse(int numero, double W, double H, int nx, int ny, RectangleImage& r);
