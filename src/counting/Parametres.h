// Counting parameters: the values the window reads from its controls, and the
// kernel and thresholds derived from them.
#pragma once
#include "shell/Saisie.h"
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "shell/MessageBilingue.h"

// Everything a count reads from the main window, as plain values.
struct ParametresComptage {
    std::string TexteNoyau = "10";          // kernel size list: "6", "8" or "10"
    int Curseur = 10;                       // kernel threshold slider, 2..10
    int IndexInterligne = 3;                // line spacing list index (spacing = index + 1)
    std::string TextePasAngulaire = "9";    // angular step list (typed text allowed)
    std::string TextePasCSD = "4";          // chord-length class width box
    std::string TexteSeuilGris = "50";      // grey detection threshold label
    std::string TexteCFX = "1";             // cellule grid columns - 1
    std::string TexteCFY = "1";             // cellule grid rows - 1
    std::array<std::string, 4> TextesMarges{"0", "0", "0", "0"};  // left, top, right, bottom
    std::string TexteEchelle;               // picture width in the chosen unit
    std::string TexteGrisExclu;             // excluded grey level, empty for none
    int GrisMaxPhase = 255;                 // grey levels up to this one form phase 0 (1..255)
    bool ComptageGris = false;              // grey-level counting menu checked
    bool VersionN = false;                  // "N version"
    bool Disque = false;                    // "Surface circulaire"
    int AffichageDirect = 0;                // live display: 0 hidden, 1 lines, 2 pixels, 3 accumulated
    bool CptBrut = false;                   // "without edge detection centering"
    bool CptPlus = false;                   // "dark edges of one grey phase"
    char SeparateurDecimal = '.';
    char SeparateurEtranger = ',';
    bool Anglais = false;                   // language flag of the interface
    int NbThreads = 0;                      // sweep threads, 0 = every core (hidden display only)
    bool DetecteurScalaire = false;         // checks only: the standard detector position by position
};

// Kernel and thresholds; the weights past 2h keep older values, as the
// kernel array of the old program did.
struct Filtre {
    std::array<std::int16_t, 10> PoidsFiltre{1, 3, 6, 8, 9, 9, 8, 6, 3, 1};
    int DemiFiltre = 5;
    double FacteurFiltre = 1.0 / 6;
    double SeuilFiltre = 27;
    double SeuilComptage = 250;
    int Interligne = 4;
};

// Derives the kernel, thresholds and line spacing from the parameters. In grey
// counting a threshold text that is no number gives 50 and the text "50".
void PrepareFiltre(ParametresComptage& p, Filtre& f);

// The values a count takes from the typed boxes, once they have been checked.
struct ValeursSaisies {
    int PasAngulaire = 9;
    int PasCSD = 4;
    int CFX = 1;
    int CFY = 1;
};

// Checks the typed parameters of a count (angular step, class width, cellule
// grid) before anything is cleared. An empty class width becomes "10", one
// below 1 becomes "1" (the texts are written back). Returns the message to show
// when a value cannot be used.
std::optional<MessageBilingue> LitValeursSaisies(ParametresComptage& p, ValeursSaisies& v);

// The message refusing a cellule grid that is not 1 to 30 windows a side.
MessageBilingue MessageGrilleInvalide();

// Reads a typed number after replacing the foreign separator; false when the
// text is not a number.
bool LitTexteNombre(const std::string& texte, const ParametresComptage& p, double& valeur);

// Caption of the kernel label for a kernel list text: the weights for "6",
// "8" and "10"; nothing (caption unchanged) for any other text.
std::optional<std::string> TexteNoyau(const std::string& texteListe);

// Caption of the slider label: v x 0.05 with the pattern "0%" ("50%" at 10).
std::string TexteCurseur(int v);

