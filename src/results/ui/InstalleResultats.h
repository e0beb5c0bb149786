// The results in the running program: the "Fourier" button of the main
// window, the Fourier results window and the rose window, joined to the count
// kept with the last count, to the main window's controls and to the drawing
// lists.
#pragma once
#include <functional>
#include <vector>

#include "results/Fourier.h"
#include "results/RoseDonnees.h"

class Application;
class frmFourier;
class frmInterceptsOPF;

// Registers frmFourier and frmInterceptsOPF and connects the "Fourier" button.
void InstalleResultats(Application& app);

// Services of other modules that the results windows call, filled by those
// modules' Installe functions (an empty one: the button does nothing), and
// connections that a later module adds to each results window as it is
// loaded (run after the window's own).
struct ServicesResultats {
    std::function<void(int mode)> AfficheCarteIntercepts;  // intercept-map overlay of the last count
    std::function<void()> PageBlanche;                      // white display image, shown
    std::function<void(int numero)> EnregistreFigureWmf;    // metafile of drawing list `numero`
    // ">>Ellipsoid": the export window's 2-D mean type set (0 tensor, 1 Fourier
    // ellipse) as by a click on that option, then the window shown, not modal.
    // Empty: the export window is only shown.
    std::function<void(int typeMoyenne)> OuvreExportEllipsoid;
    // Completes what a run of the results reads with the settings of a later
    // module's window (the export window's copy type).
    std::function<void(EntreeFourier&)> CompleteEntree;
    std::vector<std::function<void(frmFourier&)>> ChargementFourier;
    std::vector<std::function<void(frmInterceptsOPF&)>> ChargementRose;
};
ServicesResultats& ServicesDesResultats(Application& app);

// The windows, loaded (hidden) when needed.
frmFourier* FenetreFourier(Application& app);
frmInterceptsOPF* FenetreRose(Application& app);

// What one run of the results reads: the parameters and the cellule grid kept
// with the last count (never the grid boxes as they stand), the phase rows and
// the main window's scale, reference frame and language. PasAngulaire is 0
// when no count is kept.
EntreeFourier LitEntreeFourier(Application& app);

// The rose options read from the Fourier window and the main window.
OptionsRose LitOptionsRose(Application& app, const frmFourier& f);

// Index of the selected rose kind on the Fourier window, -1 when none is.
int TypeRoseChoisi(const frmFourier& f);

// AfficheRose: the rose of the chosen kind in the rose window, from the last
// Fourier run; the corrected txtXo goes back to the main window.
ResultatRose AfficheRoseProgramme(Application& app);
