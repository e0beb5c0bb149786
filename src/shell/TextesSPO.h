// Fixed texts of the main window in French and English. Controls are named as
// in the window (a control of an array as "Name(i)").
#pragma once
#include <string>
#include <vector>

struct TexteControle {
    const char* controle;
    const char* francais;
    const char* anglais;
};

const std::vector<TexteControle>& TextesMenusSPO();       // menu captions
const std::vector<TexteControle>& TextesLegendesSPO();    // buttons, labels, frames, options, check boxes
const std::vector<TexteControle>& InfobullesSPO();        // tool tips (the phase buttons apart)

// Tool tip of the phase button of row i (0 to 7, letters "A" to "H").
std::string InfobullePhase(int i, bool anglais);

// Caption of the main window and of its third tab.
const char* LegendeFenetreSPO(bool anglais);
const char* LegendeOngletCadre(bool anglais);

inline const char* Texte(const TexteControle& t, bool anglais) { return anglais ? t.anglais : t.francais; }
