// Grey-level counting on the main window: the mode switch mnuCG and its two
// options, the grey-level frame Frame1 (threshold, upper grey level of the
// object phase, grey histogram chart, mean and deviation, "H"), the count
// table copy button CmdC3 and the intercept map overlay.
#pragma once

class Application;

// Connects the handlers (called once from InstalleModules).
void InstalleModeGris(Application& app);

// The intercept map over the picture, for the map buttons of the result
// windows: -1 the working image again, 0 crossings alone, 1 phases and
// crossings, 2 phases, 3 phases as grey classes. Checks chkGradImage and
// redraws the viewer.
void AfficheCarteIntercepts(Application& app, int mode);

// Sets the mode as the mnuCG click does (true: grey-level counting); for
// restoring a piece of work.
void ChoisitModeGris(Application& app, bool gris);

// Redraws the grey histogram chart from HistoGris and GrisMaxPhase.
void DessineHistoGris(Application& app);

// Shows the grey mean and deviation and redraws the chart after a
// classification in grey-level counting.
void AfficheStatistiquesGris(Application& app);

// lblHistoGMode: the share of the chart's histogram at or below GrisMaxPhase.
void MetAJourMode(Application& app);
