// The intercept map over the picture: the crossings of the last count, the
// phases, or both, painted into the display image (never into the working
// image or the count tables).
#pragma once
#include "shell/Progression.h"

struct Travail;

// Modes: -1 the working image again, 0 crossings alone, 1 phases and
// crossings, 2 phases, 3 phases as grey classes; above 3 acts as 3, below -1
// paints nothing. Only the counted slots whose phase row is checked are shown
// (the last shown slot wins at a pixel). In grey-level counting the crossings
// are a green tint and modes 2 and 3 show the working image. The caller then
// checks chkGradImage and redraws the viewer.
void PeintCarteIntercepts(Travail& t, int mode, bool comptageGris, const Progression& progression);

inline const char* EtapeCarteFR = "Affiche la carte des intercepts";
inline const char* EtapeCarteEN = "Display intercepts map";
