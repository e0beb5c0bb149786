// Fixed texts of the other windows in French and English: for each window,
// the captions and tool tips that its text procedure sets, control by control,
// in the order in which they are set. A control is named as in its window (a
// control of an array as "Name(i)"); the empty name stands for the window's
// own caption. Texts not listed keep the window's design text in both
// languages.
#pragma once
#include <string>
#include <string_view>
#include <vector>

enum class ProprieteTexte { Legende, Infobulle };

struct LigneTexte {
    const char* controle;  // "" = the window's caption
    ProprieteTexte propriete;
    const char* francais;
    const char* anglais;

    const char* texte(bool anglais) const { return anglais ? this->anglais : francais; }
};

struct TableTextes {
    const char* fenetre;    // "frmFourier"
    const char* procedure;  // "LangueFourier"
    std::vector<LigneTexte> textes;
};

// Every window that has a text table, in the order of the language switch
// (frmExportEllipsoid, which only its load handler sets, last).
const std::vector<TableTextes>& TablesTextes();
// The table of one window; nullptr when the window has none.
const TableTextes* TableTextesDe(std::string_view fenetre);
