// Classification of the pixels before a count: per-pixel classes, analysed
// area, phase and cellule areas, grey-level histogram.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "shell/MessageBilingue.h"
#include "shell/Progression.h"

struct Travail;

enum class StatutClassification { Fait, AucuneImage, AucunePhase, GrilleInvalide, SurfaceVide };

struct ResultatClassification {
    StatutClassification statut = StatutClassification::Fait;
    MessageBilingue message;  // to show when not empty
    bool phasesIncompletes = false;  // MetAJourPhases found no counted row (its message is in message)
};

// Fills the cellule tables for a W x H picture and the grid (cfx + 1) x (cfy + 1).
struct GrilleCellules;
void PrepareGrille(GrilleCellules& g, std::int32_t W, std::int32_t H, int cfx, int cfy);

// Classifies every pixel and counts the areas, from the frame and kernel of
// the last AppliqueCadre / PrepareFiltre and the parameters of t.comptage.
ResultatClassification ComptePixels(Travail& t, const Progression& progression);

// A phase's share of the analysed area as its row shows it: the whole number
// nearest to 100 x surface / surfaceAnalysee (halves to even), then "%". The
// count and the work-file reader both write it.
std::string TexteLabelMode(std::int32_t surface, std::int32_t surfaceAnalysee);

// Share (0 to 1) of the grey-level histogram at or below grey level m. The
// histogram counts the classified pixels of the outer window, a larger set
// than the analysed zone, so its own total is the denominator; 0 for an
// empty histogram.
double PartGrisCumule(const std::array<std::int32_t, 257>& cumule, int m);

// cumule(m) := histo(0) + ... + histo(m) for m = 0 to 255, each sum taken in
// 64 bits and kept within the 32-bit range (Sature32): the counts of a work
// file may be any 32-bit value.
void CumuleHistoGris(const std::array<std::int32_t, 257>& histo, std::array<std::int32_t, 257>& cumule);
