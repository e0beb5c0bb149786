// The size distribution in the running program: the "CSD" button, the table
// window's handlers, the graph and map windows, joined to the chord histograms
// and the settings kept with the last count.
#pragma once

class Application;
class frmTabCSD;
class frmCSD;
class frmCSDPO;

// Registers frmTabCSD, frmCSD and frmCSDPO, connects the "CSD" button and
// fills the direction hook of the Fourier window.
void InstalleCSD(Application& app);

// The windows, loaded (hidden) when needed.
frmTabCSD* FenetreTabCSD(Application& app);
frmCSD* FenetreCSD(Application& app);
frmCSDPO* FenetreCSDPO(Application& app);

// Opening of the size distribution (the "CSD" button after hiding the table window).
void OuvreTableauCSD(Application& app);
// The direction list: "mean" and the directions of the last count's angular step.
void RemplitDirectionsCSD(Application& app);
// The table computation from the table window's options.
void CalculeCSD(Application& app);
// Recompute (the table then the view) and redraw (the view chosen by ComboD1).
void RecalculeCSD(Application& app);
void RedessineCSD(Application& app);
void DessineGraphiqueCSD(Application& app);
void DessineDonneesCSD(Application& app);
// Copy of the table to the clipboard (header shown first).
void CopieTableauCSD(Application& app);
// Length-by-direction map.
void DessineCSDPO(Application& app);
