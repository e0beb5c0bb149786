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

// A caption as the menu shows it: each "&" that marks the access key dropped,
// "&&" shown as "&".
std::string LegendeAffichee(const char* legende);

// Messages of "Imprimer": no printer is set up (the one way to print is then
// a PDF file, chosen with the printer menu, whose captions it quotes); the
// printer in force refused the page.
std::string MessageSansImprimante(bool anglais);
std::string MessageImpressionRefusee(bool anglais);

// Caption of the main window and of its third tab.
const char* LegendeFenetreSPO(bool anglais);
const char* LegendeOngletCadre(bool anglais);

inline const char* Texte(const TexteControle& t, bool anglais) { return anglais ? t.anglais : t.francais; }
