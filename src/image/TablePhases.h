// Phase table A..H (rows of the main window) and the tables rebuilt from it.
// The rows mirror the controls of one phase row (check box, name, swatch,
// labels); the window shows them and forwards its events to the methods below,
// which reproduce the click handling that setting a control by code runs.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "image/ImageStore.h"

struct LignePhase {
    bool Active = false;          // check box enabled: the row has a colour
    int Coche = 0;                // check value: 1 counted, 0 not
    bool Visible = true;          // false: this row is the mask phase
    std::string Nom;              // txtPhase
    std::int32_t CouleurBouton = 0xFFFFFF;  // swatch BackColor, red + 256 green + 65536 blue
    std::string InfoBulle;        // swatch tool tip "r g b"
    std::string LabelMode;        // area share written by the classification
    std::string LabelObjets;      // travels with its row
};

constexpr int NbLignesPhases = 8;

struct TablePhases {
    TablePhases();

    std::array<LignePhase, NbLignesPhases> Lignes;
    // Index of the mask choice list: 0 no mask, k row k - 1.
    int IndexMasque = 0;

    std::array<PixelBGR, 9> CouleursPhases{};
    std::array<PixelBGR, 9> CouleursAffichage{};
    // (slot 0..8, column 0..3): row index, colour, 0, 0.
    std::array<std::array<std::int32_t, 4>, 9> TablePhasesT{};
    std::int16_t DernierePhaseComptee = 0;
    std::int16_t DernierePhase = 0;
    std::int32_t PhaseMasque = 0;
    // (0) colour as red + 256 green + 65536 blue, (1) red, (2) green, (3) blue.
    std::array<std::int32_t, 4> CouleurCourante{0, 0, 0, 0};
    std::int32_t CouleurTrait = 0;      // the hidden line's colour (drawing colour)
    std::int32_t CouleurPeinture = 0;   // the paint swatch of the object tools

    std::int32_t& Table(int slot, int colonne) { return TablePhasesT[slot][colonne]; }
    std::int32_t Table(int slot, int colonne) const { return TablePhasesT[slot][colonne]; }

    // Compacts the rows (defined first, the mask row last) and rebuilds the
    // tables. Does nothing without an image. Returns false when no row is
    // counted (the caller shows MessageAucunePhase and goes on).
    bool MetAJourPhases(bool imagePresente);

    // Row events, with the click handling of the old controls.
    void CocheLigne(int i, int valeur);           // chkPhase value set (user or code)
    void ChoisitMasque(int index);                // mask list index set
    void DefinitLigne(int i);                     // left button on "<"
    void EffaceLigne(int i);                      // right button on "<"
    // Row i defined in colour c, its check box enabled and checked (the new
    // phase of a recolouring).
    void DefinitLigneCouleur(int i, PixelBGR c);
    void ChoisitCouleur(std::int32_t v, bool outilPeindre);  // result of the colour dialog
    // Swatch click: the paint colour takes the swatch's colour.
    void PrendCouleurBouton(int i) { CouleurPeinture = Lignes[i].CouleurBouton; }
};

// The picked colour (CouleurCourante) of a colour number v: (v, red, green,
// blue), the components split as DecomposeCouleur does.
std::array<std::int32_t, 4> CouleurCouranteDe(std::int32_t v);

// Contrast colour of a phase colour for drawings over the image.
PixelBGR CouleurContraste(PixelBGR c);
inline std::int32_t CouleurRGB(PixelBGR p) { return CouleurRGB(p.Rouge, p.Vert, p.Bleu); }

// "please select a valid color" / "commencez par choisir une couleur".
extern const char* const MessageAucunePhaseFR;
extern const char* const MessageAucunePhaseEN;
