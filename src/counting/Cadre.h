// The analysis frame: four margins, the analysed size, and the outlines the
// viewer draws.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "shell/MessageBilingue.h"
#include "counting/Parametres.h"

struct RectangleVue {
    std::int32_t gauche = 0, haut = 0, largeur = 0, hauteur = 0;
};

struct CadreAnalyse {
    std::int32_t MargeGauche = 0;
    std::int32_t MargeHaut = 0;
    std::int32_t MargeDroite = 0;
    std::int32_t MargeBas = 0;
    std::int32_t LargeurAnalyse = 0;
    std::int32_t HauteurAnalyse = 0;
    // Outlines in image pixels (the viewer scales them): the frame, the inner
    // zone where crossings are counted, and the disc or its bounding rectangle.
    RectangleVue CadreObjetW, CadreObjet, DisqueMesure;
    std::int32_t EpaisseurDisque = 0;  // in image pixels (times the zoom on the view)
    bool DisqueCercle = false;
};

enum class StatutCadre {
    Applique,        // frame applied
    MargeNonNumerique,  // a margin text is no number: ask for it (index in margeAInterroger)
    ImageTropPetite  // picture narrower or lower than 4h: frame set to the whole picture, counting refused
};

struct ResultatCadre {
    StatutCadre statut = StatutCadre::Applique;
    int margeAInterroger = -1;  // 0 left, 1 top, 2 right, 3 bottom
};

// Prompts of the margin input boxes (title "Cadre"), by box: French, English.
MessageBilingue InviteMarge(int index);

// Applies the frame of the four margin texts (already passed through the
// decimal correction by this call) to a picture of W x H pixels with the half
// kernel h. The texts are rewritten with the corrected margins. When a text is
// no number nothing changes and the caller asks for it, then calls again.
ResultatCadre AppliqueCadre(std::int32_t W, std::int32_t H, int h, bool disque, ParametresComptage& p,
                            CadreAnalyse& cadre);

// The message refusing a picture too small for the kernel.
MessageBilingue MessageImageTropPetite(int h);
