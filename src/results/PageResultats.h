// The printed results page: one sheet of 2 columns x 3 rows, the count
// diagram with the page header and the results sheet in cell 1 (the sheet
// fills the right half of the top row), the roses of intercepts, traverses,
// boundary directions and the characteristic shape in cells 3 to 6. One
// routine draws it on the preview page and on the printer; the printer style
// (cells 11 to 16) draws thicker lines in the print font.
#pragma once
#include "results/DiagrammeComptages.h"
#include "results/Fourier.h"
#include "results/RoseDonnees.h"
#include "shell/Progression.h"

class SurfaceDessin;
struct ListesDessin;

struct ResultatPage {
    SortieDiagramme Diagramme;  // the order box as the diagram read it back
    int RosesAB0 = 0;           // roses stopped by "a=b=0" (the caller shows the message)
    int RosesDessinees = 0;
};

// Draws the page: DessineSpectreFourier(cible, 1 or 11), then DessineRose of
// kinds 0, 1, 2, 3 in cells 3, 4, 5, 6 (or 13 .. 16), each with a fresh cell
// number. The roses use the order the diagram leaves in `r`. Lists 1 and 3
// keep the last rose and the diagram drawn.
ResultatPage DessinePageResultats(SurfaceDessin& cible, bool imprimante, const EntreeDiagramme& diagramme,
                                  ResultatsFourier& r, ListesDessin& listes, EntreesRose roses,
                                  const OptionsRose& options, const Progression& progression = {});
