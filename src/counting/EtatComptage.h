// State of the counting subsystem kept between commands: kernel, frame,
// cellule grid, grey-level tables, the lamps and the result buttons.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "counting/Cadre.h"
#include "counting/Parametres.h"
#include "counting/TablesComptage.h"
#include "image/ImageStore.h"
#include "shell/Tableau.h"


struct GrilleCellules {
    int CFX = 1, CFY = 1;               // grid of (CFX + 1) x (CFY + 1) cellules
    std::int16_t NbFenetres = 0;
    std::int16_t NbFenetresUtiles = 0;
    std::vector<std::int32_t> CelluleX;  // per image column
    std::vector<std::int32_t> CelluleY;  // per image row
    Tableau2D<std::int32_t> SurfaceCellule;  // (0..CFX, 0..CFY)
    std::array<std::int16_t, 8661> NumCellule{};

    int Cellule(std::int32_t x, std::int32_t y) const {
        return NumCellule[CelluleX[x] + LargeurTableCellules * CelluleY[y]];
    }
};

struct TablesGris {
    std::array<std::int32_t, 257> HistoGris{};
    std::array<std::int32_t, 257> HistoGrisCumule{};
    std::int32_t GrisExclu = -1;
    double GrisMoyen = 0, GrisEcartType = 0;    // over the classified pixels
};

// Lamps of the main window: 0 red, 1 orange, 2 and 3 green.
struct Voyants {
    std::array<bool, 4> allume{true, false, false, false};
};

// Result buttons "Fourier", "Copier", "Tenseur", "Imprimer", "CSD".
struct BoutonsResultats {
    bool Fourier = false, Copier = false, Tenseur = false, Imprimer = false, CSD = false;
};

struct EtatComptage {
    ParametresComptage parametres;   // last values read from the window
    Filtre filtre;
    CadreAnalyse cadre;
    GrilleCellules grille;
    TablesGris gris;
    Voyants voyants;
    BoutonsResultats boutons;
    PixelBGR CouleurIntercept{100, 100, 255};
    int PasAngulaire = 9;
    int Interligne = 4;
    int PasCSD = 4;
    // Scratch of the sweep (tiled classes and intercept marks), kept between counts.
    std::vector<std::uint8_t> TamponClasses;
    std::vector<std::uint64_t> TamponCarte;  // crossing marks, one bit per pixel and slot, per worker
    std::vector<std::uint16_t> TamponGris;  // grey-level counting: tiled grey levels
    // Disc of the last classification.
    std::int32_t CentreX = 0, CentreY = 0, RayonDisqueCarre = 0;
};
