// Work files in the running program: the open and save commands, the recent
// list, the examples menu and the command line, connected by
// InstalleFichierTravail (called from InstalleModules).
//
// Size-distribution and export settings travel through two pairs of hooks,
// filled by their owners; until then the file keeps the values last read.
#pragma once
#include <QString>

#include <functional>

#include "workfile/SessionItc.h"

class Application;

struct LiensFichierTravail {
    std::function<ReglagesCsdItc()> litCsd;
    std::function<void(const ReglagesCsdItc&)> ecritCsd;
    std::function<ExportItc()> litExport;
    std::function<void(const ExportItc&)> ecritExport;
};
LiensFichierTravail& LiensTravail(Application& app);

void InstalleFichierTravail(Application& app);

// The commands (also reachable from tests).
void EnregistreFichierItc(Application& app);          // mnuEnregistrerSPO, Command8
void OuvreFichierItc(Application& app, int source);   // 0 dialog, 1..11 recent item, -1 command line
void ChargeExemple(Application& app, int n);
// Path of example n beside the program, and the examples menu's items
// enabled when their file is there.
QString CheminFichierExemple(Application& app, int n);
void ActiveExemples(Application& app);
// The reader on the running program: true when the file was read whole and
// installed; on false the piece of work is as it was and the message shown.
bool ChargeSessionItc(Application& app, const QString& chemin);
// The writer: false (message shown) when there is no count or the file could
// not be written.
bool SauveSessionItc(Application& app, const QString& chemin);
