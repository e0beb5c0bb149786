// The "Comptage" command and the reset of the count results.
#pragma once
#include <string>

#include "counting/Balayage.h"
#include "shell/MessageBilingue.h"
#include "shell/Progression.h"

struct Travail;

enum class StatutComptage {
    Termine,          // counts exist; show `message` ("Ready ..."), switch to the "Intercepts" tab
    Refuse,           // `message` shown, nothing cleared
    DemandeEchelle,   // ask for the picture width (title "Missing scale", prompt `message`), then call again
    DemandeMarge,     // ask for the margin `marge` (title "Cadre", prompt `message`), then call again
    Interrompu        // a classification failure, after `message`: no count was made
};

struct ResultatComptage {
    StatutComptage statut = StatutComptage::Termine;
    MessageBilingue message;
    int marge = -1;
    // Scale of the count (Termine): length of a pixel and its two captions.
    double LongueurPixel = 0, SurfacePixel = 0;
    std::string TexteEchelle, TexteEchelleInverse;  // "0.000000" and "0.00" patterns
    int lignesRefusees = 0;    // when > 0, show AvertissementPosition once
    MessageBilingue avertissementClassification;  // e.g. no counted phase, shown before `message`
    int threads = 1;
    FormesLancees formes;  // what the sweep ran (checks)
};

// Question asked before a count replaces existing counts (lamp 3 lit).
MessageBilingue QuestionEffacerComptes();
// After an OK to that question: orange lamp lit, the green ones out.
void ConfirmeNouveauComptage(Travail& t);
// " Erreur la position d'analyse est supérieure à la taille de la ligne"
MessageBilingue AvertissementPosition();

// One whole count from the parameters in t.comptage.parametres (filled by the
// window): checks every typed value before anything is cleared, applies the
// frame, classifies, sweeps, normalises, enables the result buttons and lights
// the lamps. The window first asks QuestionEffacerComptes when lamp 3 is lit,
// hides the stale result windows, then calls this, and acts on the status.
ResultatComptage Comptage(Travail& t, const Progression& progression, const RappelsComptage& rappels);

// Clears the count results after a change of the working image: phase slots,
// dispersion and maximum zeroed, result buttons disabled, red lamp alone.
// The window also hides the rose, Fourier and tensor windows.
void EffaceComptages(Travail& t);

// A click on a cellule combo: the disc box state, and the red lamp alone.
// Returns whether the disc box is enabled (false: unchecked and disabled).
bool ChangeGrille(Travail& t, int indexCombo);
