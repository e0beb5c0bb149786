// Gradient statistics of one rectangle of the picture for the export of
// sub-area ellipses: the direction histogram of the pixels whose strength
// reaches the threshold, its box sums over the rose's step directions and the
// principal direction and values of their tensor.
#pragma once
#include <string>

#include "shell/Progression.h"

struct Travail;

enum class StatutZone {
    Fait,          // direction, value1 and value2 written
    Isotrope,      // direction 181, values unchanged
    AucunPixel,    // no pixel reached the threshold: direction 0, values 0.00001 (a circle)
    PasRefuse,     // step outside 1..90: nothing changed, no progress window
    PasDeChamp,    // no picture or no computed field: nothing changed
};

struct ReglagesZone {
    double seuil = 128;           // frmSPO.HScroll1
    std::string texteStep = "5";  // frmSPO.txtStepAngle
    char SeparateurDecimal = '.';
};

// The rectangle covers rows ⟨y0⟩ .. ⟨y1 - 1⟩ and columns ⟨x0⟩ .. ⟨x1 - 1⟩ (⟨⟩
// rounded, halves to even), kept inside the picture. direction is in degrees
// (-45..135), value1 >= value2 >= 0.00001 in the ordinary case. The progress
// text reads "Prép. Gradient " / "Prep. Gradient " and the threshold.
StatutZone StatGradientZone(const Travail& t, double& direction, double& valeur1, double& valeur2, double x0,
                            double x1, double y0, double y1, const ReglagesZone& reglages,
                            const Progression& progression);
