// Smoothing of the gradient field in place: the strengths averaged over a
// weighted square window, the directions replaced by the principal direction
// of the orientation tensor of a weighted square window or of a disc. Every
// result is computed from the unfiltered values; the border band of the
// filter's half width keeps its values. Each expects a usable field.
#pragma once
#include <cstdint>

#include "shell/Progression.h"

struct Travail;

// Principal direction, in degrees (0 <= F < 180), of the tensor of mean terms
// a (cos²), b (sin²) and c (cos·sin); 181 when the tensor is isotropic.
double DirectionPrincipale(double a, double b, double c);

// Window n (3, 5, 7 or 9), weights n - |dx| - |dy|: plane 2 becomes the
// weighted mean of the non-zero strengths when their weights reach e².
bool FiltreIntensites(Travail& t, std::int32_t n, const Progression& progression, int threads = 0);
// Window n as above: plane 1 becomes the rounded principal direction of the
// weighted tensor (182 without a usable neighbour, 181 when isotropic).
bool FiltreAngles(Travail& t, std::int32_t n, const Progression& progression, int threads = 0);

enum class StatutFiltreLarge { Fait, RayonRefuse, PasDeChamp };
// Disc of radius r (1..32), unweighted sums sliding along each row; fewer
// than 4 usable pixels give 182; a result of 180 becomes 0. A radius outside
// 1..32 changes nothing (the caller shows "err. n=" and the radius).
StatutFiltreLarge FiltreLargeAngles(Travail& t, std::int32_t r, const Progression& progression, int threads = 0);
