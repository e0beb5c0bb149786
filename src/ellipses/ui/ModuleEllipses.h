// The ellipse export in the running program: the export window, the grid
// window, and the procedures their buttons run (preparation, fill, copies,
// drawing over the picture), registered by InstalleEllipses.
//
// Other subsystems call:
//   OuvreExportEllipsoid(app, type)   ">>Ellipsoid": 2-D mean type chosen, window shown
//   FenetreExport(app)                the export window (loaded, hidden, when needed);
//                                     RestaureOptions puts saved settings back
//   FenetreGrille(app)                the grid window
#pragma once
#include <cstdint>

class Application;
class frmExportEllipsoid;
class frmTableauElli;

void InstalleEllipses(Application& app);

frmExportEllipsoid* FenetreExport(Application& app);
frmTableauElli* FenetreGrille(Application& app);

// PrepareTableauExport: settings captured, row count published in
// frmSPO.lblNbfaces, grid window laid out with its header and numbered empty
// rows and shown. Returns the count (0: "?" shown, grid untouched).
std::int32_t PrepareTableauExport(Application& app, std::int32_t compte, int codeFormat, bool efface);
// RemplitTableauExport: the grid's body rows and TableauEllipses.
void RemplitTableauExport(Application& app);
// CopieTableauExport: columns 1..7 of the grid on the clipboard for Tolvenar.
void CopieTableauExport(Application& app);
// CopieTableauEllipses: the geometry table on the clipboard.
void CopieTableauEllipses(Application& app);
// DessineEllipseSurImage: the ellipses over the display image, drawing list 5.
void DessineEllipseSurImage(Application& app);
// AfficheImagette: the viewer's selection rectangle over the analysis window
// of the grid's current row.
void AfficheImagette(Application& app);
// ">>Ellipsoid" of the rose windows: Option2(type) chosen (its click runs
// "Tab" on a visible window), the window shown.
void OuvreExportEllipsoid(Application& app, int typeMoyenne);
