/*
 * Applies the number-box rule to typed text, both as UTF-32 and as bytes: a foreign separator
 * typed last is swapped for the local one, and the result is read with LitNombre. A text that does
 * not read as a number loses its last typed character, unless a lone sign or separator is allowed
 * while typing.
 */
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
        // The local separator becomes byte 0x01 so that LitNombre gets plain ASCII; a real 0x01 is
        // refused so it cannot pass for the separator. For example, "1,5" with ',' reaches
        // LitNombre as the bytes 1, 0x01, 5.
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

namespace {
// The text less its last character (a whole UTF-8 sequence).
std::string SansDernier(const std::string& t) {
    if (t.empty()) return t;
    std::size_t n = t.size() - 1;
    while (n > 0 && (static_cast<unsigned char>(t[n]) & 0xC0) == 0x80) --n;
    return t.substr(0, n);
}
}  // namespace

std::string FiltreNumerique(const std::string& texte, char separateurDecimal, char separateurEtranger,
                            bool signeSeul) {
    if (texte.empty()) return texte;
    std::string t = texte;
    if (t.back() == separateurEtranger) t = SansDernier(texte) + separateurDecimal;
    double v;
    const bool seul = signeSeul && (t == "-" || t == "+" || t == std::string(1, separateurDecimal));
    if (!LitNombre(t, separateurDecimal, v) && !seul) t = SansDernier(texte);
    return t;
}
