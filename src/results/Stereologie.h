// Stereological values of the selection from the mean count, the order-2 term
// of its Fourier series, the scale and the analysed area; their labels and
// lines 5 to 22 of the results text.
#pragma once
#include <string>

#include "results/Fourier.h"

// An angle alpha (degrees) in the reference frame of the image: X axis at Xo,
// Y axis 90 degrees after it ("+90") or before it; folded into [0, 180].
double AngleRepereImage(double alpha, double Xo, bool yPlus90);

// Reads txtXo as the image-frame command does: the separator corrected, "0"
// when not a number. Returns the text to write back and sets Xo.
std::string LitXo(const EntreeFourier& e, double& Xo);

// Values, labels and text lines 5 to 22. S: analysed pixels outside the mask;
// A: pixels of the selection.
void CalculeStereologie(const EntreeFourier& e, ResultatsFourier& r, double S, double A, std::string& texte);
