// The pre-processing menu of the main window in the running program, connected
// by InstallePretraitement. Other subsystems call:
//   PageBlancheProgramme(app)   white display image over the whole picture,
//                               shown; the working image and counts untouched
//                               (the "wmf" buttons draw their figures on it)
//   RappelsPretraitement(app)   progress window, view redraw and message box
//                               for a command of the core
#pragma once
#include "image/ImageStore.h"
#include "preprocessing/Commandes.h"

class Application;

void InstallePretraitement(Application& app);

RappelsCommande RappelsPretraitement(Application& app);
void PageBlancheProgramme(Application& app);

