// The rose renderer: one rose of a chosen kind, over a whole target (the rose
// window) or into one cell of a page of 2 x 3 cells, recorded as drawing list 1.
#pragma once
#include <cstdint>
#include <string>

#include "results/RoseDonnees.h"
#include "shell/Progression.h"

class SurfaceDessin;
struct ListesDessin;

// Draws the rose of kind `typeRose` (0 intercepts, 1 traverses, 2 boundary
// directions, 3 characteristic shape) on `cible`. `casePage`: 0 the whole
// target; 1..6 a page cell (odd left, even right, 1-2 top, 3-4 middle, 5-6
// bottom); 11..16 the same cells in the printer style. The target is left in
// pixel scale. Returns the texts and values of the figure; nothing is shown
// to the user here (a "a=b=0" stop is reported in the result).
ResultatRose DessineRose(SurfaceDessin& cible, ListesDessin& listes, const EntreesRose& e, const OptionsRose& o,
                         int typeRose, int casePage, const Progression& progression = {});

// Value of the series of row `ligne` at direction theta (radians), terms
// k = 1 .. KT/2; weighted by (1 - 4k^2) when `pondere` (boundary directions:
// the caller passes the direction to which it adds the quarter turn itself).
double SerieRose(const Tableau2D<double>& amplitudes, const Tableau2D<double>& angles, int ligne, double theta,
                 double KT, bool pondere);

// Read-out under the mouse in the rose window: the rose value (empty for the
// boundary-direction and shape kinds) and the direction "0°" .. "180°".
struct LectureSouris {
    std::string Valeur;
    std::string Direction;
    int DirectionLue = 0;  // the direction at which the value is read, 0..179
};
LectureSouris LectureRose(double x, double y, double xo, double yo, const EntreesRose& e, int typeRose,
                          const std::string& unite, char separateur);
