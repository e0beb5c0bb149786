#include "shell/Saisie.h"

#include "shell/Arrondi.h"

char32_t SeparateurEtrangerPour(char32_t separateurDecimal) {
    return separateurDecimal != U'.' ? U'.' : U',';
}

bool EstNombreSaisi(const std::u32string& texte, char32_t separateurDecimal) {
    // Any character outside ASCII other than the separator makes it no number.
    std::string s;
    s.reserve(texte.size());
    for (char32_t c : texte) {
        if (c == separateurDecimal) s.push_back('\x01');
        else if (c < 0x80 && c != 0x01) s.push_back(static_cast<char>(c));
        else return false;
    }
    double v = 0.0;
    return LitNombre(s, '\x01', v);
}

std::u32string FiltreNumerique(const std::u32string& texte, char32_t separateurDecimal,
                               char32_t separateurEtranger, bool signeAccepte) {
    if (texte.empty()) return texte;
    std::u32string t = texte;
    if (t.back() == separateurEtranger) {
        t.pop_back();
        t.push_back(separateurDecimal);
    }
    if (!EstNombreSaisi(t, separateurDecimal)) {
        bool exception = signeAccepte && t.size() == 1 &&
                         (t[0] == U'-' || t[0] == U'+' || t[0] == separateurDecimal);
        if (!exception) t = texte.substr(0, texte.size() - 1);
    }
    return t;
}

std::optional<std::string> TexteNoyau(const std::string& taille) {
    if (taille == "10") return std::string("1 3 6 8 9 9 8 6 3 1");
    if (taille == "8") return std::string("1 3 5 6 6 5 3 1");
    if (taille == "6") return std::string("1 3 4 4 3 1");
    return std::nullopt;
}
