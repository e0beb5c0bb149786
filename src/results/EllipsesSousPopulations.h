// One ellipse per sub-population from its Fourier series: long axis along
// psi, axes (4/pi) times the mean traverse lengths along and across it.
#pragma once
#include "results/Fourier.h"

// Fills EllipsesFourier rows 1.. for the selection, the phases or the windows.
void RemplitEllipsesFourier(const TablesComptage& comptes, const EntreeFourier& e, ResultatsFourier& r);
