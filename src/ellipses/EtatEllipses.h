// State of the sub-area ellipse export: the export settings last captured
// from the export window and the numeric ellipse table, one row of 26 numbers
// per export row. The number of export rows, NbFaces, is the one the Fourier
// results keep (Travail::fourier.NbFaces): the tensor and the rose read it
// there too.
#pragma once
#include <cstdint>
#include <string>

#include "shell/Tableau.h"

// The export settings, saved with the work file in this order.
struct OptionsExport {
    double ExportAzimut = 0;            // strike of the face, degrees (txtEuler(0))
    double ExportPendage = 0;           // dip of the face, degrees (txtEuler(1))
    std::int16_t ExportGroupe = 4;      // Combo2 index: 4 = "A"
    std::int16_t ExportFormat = 0;      // OptionD index: 0 axes, 1 ratio+area, 2 ratio+density, 3 ratio
    std::int16_t ExportTypeCopie = 2;   // Option1 index: 2 windows, 1 phases, 0 none
    std::int16_t ExportTypeMoyenne = 0; // Option2 index: 0 tensor, 1 Fourier ellipse, 2 gradient
    std::int16_t ExportPoids = 0;       // Option3 index: 0 weight "1", 1 weight "S%"
    std::string ExportLegende;          // Text1

    bool operator==(const OptionsExport&) const = default;
};

// Columns of one row of the ellipse table (LigneEllipse).
enum ColonneEllipse : int {
    ColDrapeau = 0, ColS = 2, ColAngle2 = 3, ColSR = 4, ColA = 5, ColB = 6, ColType = 7,
    ColX1 = 15, ColX2 = 16, ColY1 = 17, ColY2 = 18, ColXC = 19, ColYC = 20,
    ColAE = 21, ColBE = 22, ColAngleXI = 23, ColNX = 24, ColNY = 25,
};
constexpr int NbColonnesEllipse = 26;

struct EtatEllipses {
    OptionsExport options;
    // TableauEllipses(row, column): rows 1..n (row 0 unused), columns 0..25.
    // Reallocated, all zero, by every fill; no rows before the first.
    Tableau2D<double> TableauEllipses;

    std::int32_t NbLignesTableau() const {
        return TableauEllipses.n0() > 0 ? static_cast<std::int32_t>(TableauEllipses.n0() - 1) : 0;
    }
};
