// The example work files of the Examples menu: each picture is drawn here
// (or, for the photograph of gravel, read from the data folder), opened,
// prepared and counted in the program as a user would, then saved as a work
// file "Ex<n>.itc".
#pragma once
#include <QString>
#include <QStringList>

#include <array>

// Menu items that have a generated example: all of them.
inline constexpr std::array<int, 11> ExemplesFabriques{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

// Writes every generated example into `dossier` (which must exist), reading
// the photographs they are made from in `donnees` (the data folder). Returns
// the failures, one line each; empty when all were written. The running
// process needs a QApplication; the settings of the program are those of the
// environment (the caller points them at a scratch folder).
QStringList FabriqueExemples(const QString& dossier, const QString& donnees);

// One example: true when Ex<n>.itc was written into `dossier`.
bool FabriqueExemple(int n, const QString& dossier, const QString& donnees, QString* erreur = nullptr);
