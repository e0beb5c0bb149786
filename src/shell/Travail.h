// The piece of work: all state shared between the subsystems, one member per
// owning subsystem. Created by the shell and passed by reference.
#pragma once
#include "counting/TablesComptage.h"
#include "gradients/EtatGradient.h"
#include "image/ImageStore.h"
#include "image/Palettes.h"
#include "image/TablePhases.h"
#include "image/Vue.h"

struct Travail {
    ImageStore image;
    TablePhases phases;
    TablesComptage comptes;
    Palettes palettes;      // PaletteLUT, PaletteTiff, PaletteBGR
    EtatVue vue;            // Zoom, VueX0, VueY0, ... of the viewer
    EtatGradient gradient;  // Gradient, GradientCalcule
};
