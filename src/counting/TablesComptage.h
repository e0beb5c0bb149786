// Count tables: the result of the last intercept count.
#pragma once
#include <cstdint>

#include "shell/Tableau.h"

constexpr int NbRangsComptage = 8661;  // RangComptage 0..8660
constexpr int NbDirections180 = 180;   // directions 0..179
constexpr int NbClassesTraversee = 129; // length classes 0..128
constexpr int CellulesParClasse = 961;  // at most 31 x 31 cellules

// First index of the cellule n of class k.
constexpr int RangCellule(int k, int n) { return 9 + CellulesParClasse * k + n; }

struct TablesComptage {
    Tableau2D<double> ComptesIntercepts{NbRangsComptage, NbDirections180};  // (rang, theta)
    Tableau2D<std::int32_t> SurfacePhasesT{NbRangsComptage, 1};              // (rang)
    std::int32_t SurfaceAnalysee = 0;
    Tableau3D<std::int32_t> HistoTraversees{9, NbDirections180, NbClassesTraversee};  // (slot, theta, class)
    std::int32_t ClasseMaxTraversee = 0;
    Tableau2D<double> SommeDensites{9, NbDirections180};
    Tableau2D<double> SommeCarresDensites{9, NbDirections180};
    Tableau2D<std::int32_t> LignesParAngle{NbDirections180, 1};
    Tableau2D<double> EcartIntercepts{9, NbDirections180};
    double ComptesMax = 0.0;
    std::int16_t ZoneCirculaire = 0;

    std::int32_t& SurfacePhases(int rang) { return SurfacePhasesT(rang, 0); }
    std::int32_t SurfacePhases(int rang) const { return SurfacePhasesT(rang, 0); }
};
