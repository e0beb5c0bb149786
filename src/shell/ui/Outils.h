// Shared helpers of the windows: typed numbers, number boxes, path captions.
#pragma once
#include <QLineEdit>
#include <QString>

// Replaces every foreign separator by the local one.
QString CorrigeDecimale(const QString& texte, char separateurDecimal, char separateurEtranger);

// Applies the number-box rule once to the box's text (see FiltreNumerique).
void AppliqueFiltreNumerique(QLineEdit* boite, char separateurDecimal, char separateurEtranger, bool signeAccepte);
// Applies it on every change of the box's text.
void InstalleFiltreNumerique(QLineEdit* boite, char separateurDecimal, char separateurEtranger, bool signeAccepte);

// Caption and tool tip of a path label.
void RaccourciChemin(const QString& chemin, QString& court, QString& complet);
