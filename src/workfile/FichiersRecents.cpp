/*
 * Keeps the recent work-file menu list: recording a name either ticks the item that already has
 * that caption or puts the name in front of the others; also builds example paths.
 */
#include "workfile/FichiersRecents.h"

void DecocheRecents(ListeFichiersRecents& l) {
    for (auto& e : l) e.Coche = false;
}

void EnregistreRecent(ListeFichiersRecents& l, const std::string& nom) {
    DecocheRecents(l);
    for (auto& e : l)
        if (e.Chemin == nom) {
            e.Coche = true;
            return;
        }
    // Copying from the end downward moves each caption down by exactly one place without
    // overwriting the next; the eleventh caption is dropped.
    for (std::size_t i = l.size() - 1; i >= 1; --i) l[i].Chemin = l[i - 1].Chemin;
    for (std::size_t i = l.size() - 1; i >= 1; --i)
        if (!l[i].Chemin.empty()) l[i].Visible = true;
    l[0].Chemin = nom;
    l[0].Visible = true;
    l[0].Coche = true;
}

std::string CheminExemple(const std::string& dossier, int n) {
    std::string d = dossier;
    if (!d.empty() && d.back() == '/') d.pop_back();
    return d + "/Ex" + std::to_string(n) + ".itc";
}
