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

int DepassementNombre(const std::string& texte, char sep) {
    double v = 0.0;
    if (LitNombre(texte, sep, v)) return 0;
    std::size_t i = 0, n = texte.size();
    while (i < n && (texte[i] == ' ' || texte[i] == '\t')) ++i;
    while (n > i && (texte[n - 1] == ' ' || texte[n - 1] == '\t')) --n;
    bool negatif = false;
    if (i < n && (texte[i] == '+' || texte[i] == '-')) negatif = texte[i++] == '-';
    // Decimal exponent of the first digit that is not 0, counted from the
    // separator (0 for the units, -1 for the tenths).
    long long chiffre = 0;
    bool nonNul = false, chiffres = false;
    long long entiers = 0;
    for (; i < n && texte[i] >= '0' && texte[i] <= '9'; ++i, ++entiers) {
        chiffres = true;
        if (!nonNul && texte[i] != '0') nonNul = true, chiffre = -entiers;
    }
    if (nonNul) chiffre += entiers - 1;
    if (i < n && texte[i] == sep) {
        ++i;
        for (long long k = 1; i < n && texte[i] >= '0' && texte[i] <= '9'; ++i, ++k) {
            chiffres = true;
            if (!nonNul && texte[i] != '0') nonNul = true, chiffre = -k;
        }
    }
    if (!chiffres) return 0;
    long long exposant = 0;
    if (i < n && (texte[i] == 'e' || texte[i] == 'E')) {
        ++i;
        bool moins = false;
        if (i < n && (texte[i] == '+' || texte[i] == '-')) moins = texte[i++] == '-';
        bool ce = false;
        for (; i < n && texte[i] >= '0' && texte[i] <= '9'; ++i) {
            ce = true;
            if (exposant < 1000000) exposant = exposant * 10 + (texte[i] - '0');
        }
        if (!ce) return 0;
        if (moins) exposant = -exposant;
    }
    if (i != n || !nonNul) return 0;
    // Read as no number only for its size: beyond 1e308 or below 1e-307.
    if (chiffre + exposant <= 0) return 0;
    return negatif ? -1 : 1;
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
