// The example work files of the Examples menu whose pictures are synthetic:
// each picture is drawn here, opened, prepared and counted in the program as
// a user would, then saved as a work file "Ex<n>.itc".
#pragma once
#include <QString>
#include <QStringList>

#include <array>

// Menu items that have a generated example.
inline constexpr std::array<int, 6> ExemplesFabriques{0, 1, 2, 3, 8, 10};

// Writes every generated example into `dossier` (which must exist). Returns
// the failures, one line each; empty when all were written. The running
// process needs a QApplication; the settings of the program are those of the
// environment (the caller points them at a scratch folder).
QStringList FabriqueExemples(const QString& dossier);

// One example: true when Ex<n>.itc was written into `dossier`.
bool FabriqueExemple(int n, const QString& dossier, QString* erreur = nullptr);
