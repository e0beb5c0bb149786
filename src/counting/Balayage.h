// The line sweep: families of parallel lines over the frame or its disc at
// every direction, handed line by line to a boundary detector.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "shell/Progression.h"

struct Travail;

// Direction vector of a direction in whole degrees: thousandths rounded up
// except at exact values, as the sweep uses them.
struct VecteurDirection {
    double c = 1, s = 0;
};
VecteurDirection Vecteur(int theta);

// Effects of a count on the window, as callbacks (empty ones do nothing).
struct RappelsComptage {
    // true: the phase buttons take the contrast colours of the live display;
    // false: they get the button face back.
    std::function<void(bool)> boutonsPhases;
    // Redraw the visible part of the display image.
    std::function<void()> afficheVue;
};

struct ParametresBalayage {
    int PasAngulaire = 9;
    int PasCSD = 4;
    int NbThreads = 0;  // 0: every core; the live display always runs on one
    bool DetecteurScalaire = false;  // detectors one position at a time, every window summed (same results)
};

// The forms a count ran, as the workers record them line by line: the bit of
// each width its standard detector took (16, 32, 64 positions at a time; 1
// one position at a time), and the bit of each vector size its frame lines
// were sampled with (16, 32, 64 bytes). 0 where none ran (no standard
// detector in a grey-level count, no frame line in a disc).
struct FormesLancees {
    unsigned detecteur = 0;
    unsigned echantillonnage = 0;
};

struct ResultatBalayage {
    int lignesRefusees = 0;  // lines skipped because their last position left the profile
    int threads = 1;
    FormesLancees formes;
};

// Checks only: 16 makes the standard detector take its 16-position form even
// where the processor has 32-byte vectors; 0 (the default) lets it choose.
void ImposeLargeurDetecteur(int largeur);

// The form the next count takes: the positions its standard detector takes at
// a time (16, 32 or 64: the widest the processor supports, unless imposed
// narrower above), and whether its frame lines use 64-byte vectors.
struct FormeDetecteur {
    int largeur = 16;
    bool vecteurs64 = false;
};
FormeDetecteur FormeDetecteurEnVigueur();

// One whole count over the frame (or the disc when the parameters ask for
// it): clears the tables, sweeps every direction, normalises. The frame,
// kernel and classification must be those of the last AppliqueCadre,
// PrepareFiltre and ComptePixels.
ResultatBalayage CompteIntercepts(Travail& t, const ParametresBalayage& pb, const Progression& progression,
                                  const RappelsComptage& rappels);

// The record of what a count depends on (grid, spacing, step, class width,
// kernel, thresholds, mode and its grey-level options, phase slots, frame,
// scale), taken from the present state: the count makes it when it ends, and
// the work-file reader rebuilds it the same way once it has put the stored
// state back.
struct ReglagesComptes;
ReglagesComptes ReglagesDuComptage(const Travail& t, int pasAngulaire, int pasCSD, double longueurPixel);

// The lines of one direction as the sweep lays them, for checking the
// geometry: nothing is counted.
struct LigneTrace {
    struct Echantillon {
        std::int32_t position, x, y;
    };
    bool disque = false;
    double xs = 0, ys = 0;  // frame: start offsets; disc: foot point
    std::int32_t pd = 0, pf = 0, derniere = 0;
    bool detectee = false;  // handed to a detector
    std::vector<Echantillon> echantillons;
};
std::vector<LigneTrace> TraceDirection(Travail& t, int theta);
struct GeometrieBalayage {
    std::int32_t Q = 0, M = 0, xc = 0, yc = 0;
    std::int64_t R2 = 0;
};
GeometrieBalayage Geometrie(const Travail& t);

// Last position index of a profile for a frame of la x ha pixels.
std::int32_t LongueurProfil(std::int32_t la, std::int32_t ha);
