// Pictures of the gradient field in the display image: the directions
// through PaletteLUT (on white, or blended over the working image) and the
// strengths as grey levels on black. A pixel is drawn when it has a direction
// (0..180) and its strength reaches the threshold. The working image and the
// field are never changed. Both expect a picture and a usable field (false,
// nothing changed, otherwise); the caller ticks the gradient-image box and
// redraws the view.
#pragma once
#include <cstdint>

#include "shell/Progression.h"

struct Travail;

// Mode 0: the direction image on white; any other mode: 2/3 palette colour
// and 1/3 working image on drawn pixels, the working image elsewhere.
// Rebuilds HistoAngles from the drawn pixels.
bool AfficheGradient(Travail& t, double seuil, std::int16_t mode, const Progression& progression);

// The strength image, written over the display image in place; HistoAngles
// is left as it is.
bool AfficheIntensiteGradient(Travail& t, double seuil, const Progression& progression);
