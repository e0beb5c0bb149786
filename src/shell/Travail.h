// The piece of work: all state shared between the subsystems, one member per
// owning subsystem. Created by the shell and passed by reference.
#pragma once
#include "counting/EtatComptage.h"
#include "counting/TablesComptage.h"
#include "image/EtatOutils.h"
#include "gradients/EtatGradient.h"
#include "image/ImageStore.h"
#include "image/Palettes.h"
#include "image/TablePhases.h"
#include "results/Fourier.h"
#include "results/ListeDessin.h"
#include "results/Tenseur.h"
#include "shell/EtatShell.h"
#include "image/Vue.h"
#include "preprocessing/EtatPretraitement.h"
#include "sizes/CSD.h"
#include "ellipses/EtatEllipses.h"

struct Travail {
    EtatShell shell;
    ImageStore image;
    TablePhases phases;
    TablesComptage comptes;
    EtatOutils outils;
    ResultatsFourier fourier;
    ListesDessin dessins;  // drawing lists 0..5 of the result figures
    ResultatsTenseur tenseur;  // EllipsesTenseur of the inertia tensor
    Palettes palettes;      // PaletteLUT, PaletteTiff, PaletteBGR
    EtatVue vue;            // Zoom, VueX0, VueY0, ... of the viewer
    EtatGradient gradient;  // Gradient, GradientCalcule
    EtatComptage comptage;
    EtatPretraitement pretraitement;  // HistoCanaux, ModeErosionDilatation
    EtatCSD csd;            // TableauCSD, TypeCSD, OptionHcm, maxima, HMoyen, SurfaceCm
    EtatEllipses ellipses;  // OptionsExport, TableauEllipses (NbFaces: fourier.NbFaces)
};
