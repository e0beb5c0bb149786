// The recent work-file list: the eleven items mnuF0 (newest) to mnuF10 of the
// file menu, each a caption (a full path, empty while unused), a visible flag
// and a check mark on the item of the current work file.
#pragma once
#include <array>
#include <string>

struct EntreeRecente {
    std::string Chemin;
    bool Visible = false;
    bool Coche = false;
};

using ListeFichiersRecents = std::array<EntreeRecente, 11>;

// Records a name as the current work file: an item of the same caption (exact
// comparison, letter case counts) is ticked and nothing moves; otherwise the
// captions shift down by one (the last is lost), the non-empty ones are made
// visible and mnuF0 takes the name, visible and ticked.
void EnregistreRecent(ListeFichiersRecents& l, const std::string& nom);

// Removes every check mark.
void DecocheRecents(ListeFichiersRecents& l);

// Path of example n beside the program: dossier + "/Ex" + n + ".itc".
std::string CheminExemple(const std::string& dossier, int n);
