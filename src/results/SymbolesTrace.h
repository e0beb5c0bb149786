// Small marker symbols centred on a point of a result figure, drawn on any
// target and recorded in drawing list 0.
#pragma once
#include <cstdint>

class SurfaceDessin;
struct ListesDessin;

// Code 3: a circle of radius `taille` about (x, y) in the line colour, filled
// with `couleurFond` (-1: no fill), line width 1.5 x `epaisseur`, then a dot
// of width `epaisseur` at the centre. Records a figure of 19 points: (x + s, y)
// and the outline every 20 degrees up to 360. The target's fill style, fill
// colour, line colour and width are the same after the call as before.
// Other codes draw nothing.
void DessineSymbole(double code, SurfaceDessin& cible, ListesDessin& listes, double x, double y, double taille,
                    std::int32_t couleurTrait, std::int32_t couleurFond, float epaisseur);
