// Each subsystem plugs its handlers and windows into the application here:
// declare its Installe function and call it below (one line each).
#include "shell/ui/Application.h"

void InstalleImage(Application& app);
void InstalleComptage(Application& app);
void InstalleResultats(Application& app);
void InstalleModeGris(Application& app);
void InstalleTenseur(Application& app);
void InstalleGradients(Application& app);
void InstalleImpression(Application& app);
void InstalleAide(Application& app);
void InstalleObjets(Application& app);
void InstallePretraitement(Application& app);
void InstalleCSD(Application& app);
void InstalleEllipses(Application& app);
void InstalleFichierTravail(Application& app);

void InstalleModules(Application& app) {
    InstalleImage(app);
    InstalleComptage(app);
    InstalleResultats(app);
    InstalleModeGris(app);
    InstalleTenseur(app);
    InstalleGradients(app);
    InstalleImpression(app);
    InstalleAide(app);
    InstalleObjets(app);
    InstallePretraitement(app);
    InstalleCSD(app);
    InstalleEllipses(app);
    InstalleFichierTravail(app);
}
