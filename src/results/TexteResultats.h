// Counting-parameter labels of the Fourier window and the tab-separated
// results text (lines ended by CR LF, one TAB between fields).
#pragma once
#include <initializer_list>
#include <string>

#include "results/Fourier.h"

// Appends one line of fields separated by TAB and ended by CR LF.
void AjouteLigne(std::string& texte, std::initializer_list<std::string> champs);
// A number as the results text writes it (general conversion, 15 digits);
// a value that cannot be computed gives an empty field.
std::string ChampNombre(double v, char separateur);
// Fixed pattern for a label; a value that cannot be computed gives the
// "not available" text, never NaN or an infinity.
std::string FormatValeur(double v, const std::string& motif, const EntreeFourier& e);

// Parameter labels and lines 1 to 4 of the results text.
void AfficheParametresComptage(const EntreeFourier& e, LibellesFourier& l, std::string& texte);
