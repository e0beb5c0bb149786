// Sub-directions: the local maxima of the selection's rose that are large
// enough, drawn as lines through the centre and listed as numbered labels.
#pragma once
#include <string>
#include <vector>

#include "results/RoseDonnees.h"

class SurfaceDessin;
struct ListesDessin;

// Finds the retained maxima from `Rayon`(0..359) (wrapping the radii and
// slopes, writing `Pente` and `Marque`); returns their screen angles 0..179
// in increasing order (at most 21).
std::vector<int> MaximaSousDirections(RayonsRoseTable& rayons);

// Label of the n-th retained line at screen angle a: "(3) 135°".
std::string EtiquetteSousDirection(int n, int a);

// The whole stage: lines in CouleursRose(9), labels when `legende`. Returns the labels.
std::vector<std::string> DessineSousDirections(EtatRose& etat, SurfaceDessin& cible, ListesDessin& listes,
                                               bool legende);
