#include "shell/Chemins.h"

#include <vector>

namespace {
constexpr std::size_t LongueurMaxLegende = 86;
}

void RaccourciChemin(const std::u32string& chemin, std::u32string& court, std::u32string& complet) {
    complet.clear();
    if (chemin.size() < 3) {
        court = chemin;
        return;
    }
    // p: 1-based position of the last "." among positions 3 to the end, 0 when none.
    std::size_t p = 0;
    for (std::size_t i = chemin.size(); i >= 3; --i)
        if (chemin[i - 1] == U'.') { p = i; break; }
    if (p <= LongueurMaxLegende) {
        court = chemin;
        return;
    }
    // Head kept before "...": the drive ("C:") of a drive path, nothing for a
    // path from the root; the pieces are cut from the first separator on.
    std::u32string tete;
    std::size_t debut;  // 0-based index where the pieces start
    char32_t sep;
    if (chemin[0] == U'/') {
        tete.clear();
        debut = 0;
        sep = U'/';
    } else {
        tete = chemin.substr(0, 2);
        debut = 2;
        sep = (chemin.find(U'\\') == std::u32string::npos && chemin.find(U'/') != std::u32string::npos) ? U'/' : U'\\';
    }
    std::size_t fin = std::min(chemin.size(), p + 3);  // positions up to p + 3 (1-based, inclusive)
    // Pieces: each separator starts a new piece; characters before the first
    // separator of the range belong to no piece.
    std::vector<std::u32string> morceaux;
    for (std::size_t i = debut; i < fin; ++i) {
        if (chemin[i] == sep) morceaux.emplace_back(1, sep);
        else if (!morceaux.empty()) morceaux.back().push_back(chemin[i]);
    }
    std::u32string s;
    for (auto it = morceaux.rbegin(); it != morceaux.rend(); ++it)
        if (it->size() + s.size() < LongueurMaxLegende + 1) s = *it + s;
    court = tete;
    court.push_back(sep);
    court += U"...";
    court += s;
    complet = chemin.substr(0, fin);
}
