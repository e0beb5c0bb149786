// The characteristic shape: walking through the directions and adding one
// boundary step per degree, each as long as the boundary-direction rose's
// value there, draws a closed outline; centred on the mean of its points and
// scaled so that its largest uncentred coordinate maps to the rose radius.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

class SurfaceDessin;
struct ListesDessin;
struct RayonsRoseTable;

// Offsets (dx, dy) from the rose centre of the outline at screen angles
// 0..359, for `valeurs` (a = 0..359) and radius R. Empty when the series is 0
// at every angle: the outline has no scale and nothing is to be drawn.
std::vector<std::array<double, 2>> ContourForme(const double* valeurs, double R);

// Draws the outline about (centreX, centreY) in `couleur` and records it as a
// figure of 362 points; writes the radii at every screen angle into `rayons`
// (when given). Returns false, drawing nothing, when the outline is empty.
bool FormeCaracteristique(const double* valeurs, float centreX, float centreY, double R, std::int32_t couleur,
                          SurfaceDessin& cible, ListesDessin& listes, RayonsRoseTable* rayons);
