// Count tables: the result of the last intercept count, with the settings the
// count was made with, so that later results never mix new settings with old
// tables.
#pragma once
#include <array>
#include <cstdint>

#include "image/ImageStore.h"
#include "shell/Tableau.h"

constexpr int NbRangsComptage = 8661;  // RangComptage 0..8660
constexpr int NbDirections180 = 180;   // directions 0..179
constexpr int NbClassesTraversee = 129; // length classes 0..128
constexpr int CellulesParClasse = 961;  // at most 31 x 31 cellules
constexpr int LargeurTableCellules = 32;  // NumCellule is indexed column + 32 * row

// First index of the cellule n of class k.
constexpr int RangCellule(int k, int n) { return 9 + CellulesParClasse * k + n; }

// Class of a chord of whole length l pixels for the class width w = pasCSD
// (>= 1): class c holds the w lengths c w + 1 .. (c + 1) w, so that every
// class gathers as many lengths; a length of 0 or less goes to class 0 and
// every class above 127 becomes 128.
int ClasseTraversee(std::int64_t l, int pasCSD);

// What a count depends on, recorded by the count itself.
struct ReglagesComptes {
    bool Valides = false;          // a count has filled the tables
    int CFX = 1, CFY = 1;          // cellule grid (CFX + 1) x (CFY + 1)
    int NbFenetres = 1;
    int Interligne = 4;
    int PasAngulaire = 9;
    int PasCSD = 4;
    int DemiFiltre = 5;
    std::array<std::int16_t, 10> PoidsFiltre{};
    double SeuilFiltre = 0, SeuilComptage = 0;
    int Curseur = 10;
    int DiviseurComptes = 2;
    bool VersionN = false;
    bool ComptageGris = false;
    int GrisMaxPhase = 255;        // grey-level counting: upper grey level of the object phase
    bool CptBrut = false;          // grey-level options "without edge detection centering"
    bool CptPlus = false;          // and "dark edges of one grey phase"
    bool Disque = false;
    int DernierePhaseComptee = -1;
    int DernierePhase = -1;
    int PhaseMasque = 0;
    std::int32_t LargeurImage = 0, HauteurImage = 0;
    std::int32_t MargeGauche = 0, MargeHaut = 0, LargeurAnalyse = 0, HauteurAnalyse = 0;
    double LongueurPixel = 0;
};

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
    // Scratch picture shared with pre-processing and gradients; the live
    // display of a count paints into it.
    ImageBGR ImageTampon;
    ReglagesComptes Reglages;

    std::int32_t& SurfacePhases(int rang) { return SurfacePhasesT(rang, 0); }
    std::int32_t SurfacePhases(int rang) const { return SurfacePhasesT(rang, 0); }

    // Clearing at the start of a count (the intercept map is cleared by the
    // sweep, which owns its size).
    void EffaceAvantComptage();
    // Normalisation at the end of a count made at the line spacing interligne.
    void Normalise(int pasAngulaire, int dernierePhaseComptee, int dernierePhase, int nbCellules, int diviseur,
                   int interligne);
};
