// The inertia tensor and the roses over the image in the running program: the
// "Tenseur" button of the main window, the tensor window frmInterceptsOPFi,
// and the buttons of the Fourier results window that paint roses over the
// picture.
#pragma once
#include "results/RosesImage.h"
#include "results/Tenseur.h"

class Application;
class frmInterceptsOPFi;

// Registers frmInterceptsOPFi, connects "Tenseur" and fills the roses-over-
// the-image connections of frmFourier.
void InstalleTenseur(Application& app);

// The tensor window, loaded (hidden) when needed.
frmInterceptsOPFi* FenetreTenseur(Application& app);

// CalculeTenseurTraversees(frmInterceptsOPFi): the tensor of the last count
// drawn in the tensor window, which is shown when the figure is complete;
// EllipsesTenseur (app.travail.tenseur) filled for the ellipse export with the
// NbFaces of the last results run (app.travail.fourier.NbFaces); the empty-
// selection message shown here. Nothing when no count is kept. A window
// about to open is placed first; one on the screen already moves off the
// controls of the window whose command draws, unless `degage` is false (the
// export window's commands leave it where it is).
ResultatTenseur CalculeTenseurProgramme(Application& app, bool degage = true);

// DessineRosesSurImage: the roses of the last Fourier run over the display
// image, the view redrawn, drawing list 5 kept.
ResultatRosesImage DessineRosesSurImageProgramme(Application& app);
