#include "shell/Arrondi.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

std::int32_t Arrondi(double v) {
    if (std::isnan(v)) return 0;
    double r = std::nearbyint(v);
    if (r >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
    if (r <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(r);
}

std::int64_t Arrondi64(double v) {
    if (std::isnan(v)) return 0;
    double r = std::nearbyint(v);
    // 2^63 is the first double past the range; -2^63 itself is in it.
    if (r >= 9223372036854775808.0) return std::numeric_limits<std::int64_t>::max();
    if (r < -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(r);
}

double PartieEntiere(double v) { return std::floor(v); }

namespace {

// Decimal digits of |v| taken to 15 significant digits: v = 0.d1d2...d15 x 10^exp10.
struct Decimal {
    std::vector<int> chiffres;  // most significant first
    int exp10 = 0;              // position of the decimal point after exp10 digits
    bool negatif = false;
    bool zero = true;
};

// exact: the fewest digits that read back as v (up to 17) instead of 15.
Decimal Decompose(double v, bool exact = false) {
    Decimal d;
    d.negatif = std::signbit(v) && v != 0.0;
    if (v == 0.0 || !std::isfinite(v)) return d;
    // Locale-independent: the program runs under the user's locale.
    char buf[64];
    auto res = exact ? std::to_chars(buf, buf + sizeof buf - 1, std::fabs(v), std::chars_format::scientific)
                     : std::to_chars(buf, buf + sizeof buf - 1, std::fabs(v), std::chars_format::scientific, 14);
    *res.ptr = '\0';
    // form: d.dddddddddddddde[+-]xx
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') d.chiffres.push_back(*p - '0');
    int e = std::atoi(p + 1);
    d.exp10 = e + 1;
    d.zero = false;
    return d;
}

// Rounds to n digits after the point, halves away from zero; returns the
// integer digits and fraction digits as one digit string with the point
// after `entiers` digits.
std::string ChiffresArrondis(const Decimal& d, int n, int& entiers) {
    // Build digits with point after exp10: pad as needed.
    std::vector<int> ch;
    int point;  // number of digits before the point in ch
    if (d.zero) {
        ch.assign(1, 0);
        point = 1;
    } else if (d.exp10 <= 0) {
        ch.assign(static_cast<std::size_t>(1 - d.exp10), 0);  // "0" and leading zeros
        ch.insert(ch.end(), d.chiffres.begin(), d.chiffres.end());
        point = 1;
    } else {
        ch = d.chiffres;
        while (static_cast<int>(ch.size()) < d.exp10) ch.push_back(0);
        point = d.exp10;
    }
    int garde = point + n;  // digits kept
    while (static_cast<int>(ch.size()) < garde + 1) ch.push_back(0);
    bool hausse = ch[static_cast<std::size_t>(garde)] >= 5;
    ch.resize(static_cast<std::size_t>(garde));
    if (hausse) {
        int i = garde - 1;
        while (i >= 0) {
            if (ch[static_cast<std::size_t>(i)] == 9) { ch[static_cast<std::size_t>(i)] = 0; --i; }
            else { ++ch[static_cast<std::size_t>(i)]; break; }
        }
        if (i < 0) { ch.insert(ch.begin(), 1); ++point; }
    }
    // strip leading zeros of the integer part, keep one
    std::size_t debut = 0;
    while (static_cast<int>(debut) < point - 1 && ch[debut] == 0) ++debut;
    std::string s;
    for (std::size_t i = debut; i < ch.size(); ++i) s.push_back(static_cast<char>('0' + ch[i]));
    entiers = point - static_cast<int>(debut);
    return s;
}

bool ToutZero(const std::string& s) {
    for (char c : s) if (c != '0') return false;
    return true;
}

}  // namespace

std::string FormatNombre(double v, const std::string& motif, char separateur) {
    if (std::isnan(v)) return "NaN";
    // Scientific pattern "0.0E+00" and the like.
    std::size_t posE = motif.find_first_of("Ee");
    if (posE != std::string::npos && posE + 1 < motif.size() &&
        (motif[posE + 1] == '+' || motif[posE + 1] == '-')) {
        std::size_t pt = motif.find('.');
        int decimales = 0;
        if (pt != std::string::npos && pt < posE) decimales = static_cast<int>(posE - pt - 1);
        int chiffresExp = static_cast<int>(motif.size() - posE - 2);
        bool signeToujours = motif[posE + 1] == '+';
        Decimal d = Decompose(v);
        int exposant = d.zero ? 0 : d.exp10 - 1;
        Decimal m = d;
        m.exp10 = d.zero ? 0 : 1;
        int entiers = 0;
        std::string ch = ChiffresArrondis(m, decimales, entiers);
        if (entiers > 1) {  // 9.96 -> 10.0: renormalise
            exposant += 1;
            m.exp10 = 0;
            ch = ChiffresArrondis(m, decimales, entiers);
            // m scaled by 1/10 rounds to "1.0" form
            if (entiers != 1) { entiers = 1; }
        }
        std::string s;
        if (d.negatif && !ToutZero(ch)) s.push_back('-');
        s += ch.substr(0, static_cast<std::size_t>(entiers));
        if (decimales > 0) { s.push_back(separateur); s += ch.substr(static_cast<std::size_t>(entiers)); }
        s.push_back(motif[posE]);
        if (exposant < 0) s.push_back('-');
        else if (signeToujours) s.push_back('+');
        std::string e = std::to_string(std::abs(exposant));
        while (static_cast<int>(e.size()) < chiffresExp) e.insert(e.begin(), '0');
        s += e;
        return s;
    }
    bool pourcent = motif.find('%') != std::string::npos;
    std::size_t dernierChiffre = motif.find_last_of("0#");
    std::string suffixe = dernierChiffre == std::string::npos ? std::string() : motif.substr(dernierChiffre + 1);
    std::string corps = dernierChiffre == std::string::npos ? motif : motif.substr(0, dernierChiffre + 1);
    std::size_t pt = corps.find('.');
    int decimales = pt == std::string::npos ? 0 : static_cast<int>(corps.size() - pt - 1);
    int optionnels = 0;  // trailing '#' decimals are dropped when zero
    if (pt != std::string::npos)
        for (std::size_t i = corps.size(); i > pt + 1 && corps[i - 1] == '#'; --i) ++optionnels;
    int minEntiers = 0;
    for (std::size_t i = 0; i < (pt == std::string::npos ? corps.size() : pt); ++i)
        if (corps[i] == '0') ++minEntiers;
    double x = pourcent ? v * 100.0 : v;
    Decimal d = Decompose(x);
    int entiers = 0;
    std::string ch = ChiffresArrondis(d, decimales, entiers);
    std::string partEnt = ch.substr(0, static_cast<std::size_t>(entiers));
    std::string partDec = ch.substr(static_cast<std::size_t>(entiers));
    for (int i = 0; i < optionnels && !partDec.empty() && partDec.back() == '0'; ++i) partDec.pop_back();
    if (partEnt == "0" && minEntiers == 0) partEnt.clear();
    while (static_cast<int>(partEnt.size()) < minEntiers) partEnt.insert(partEnt.begin(), '0');
    std::string s;
    if (d.negatif && !(ToutZero(partEnt) && ToutZero(partDec))) s.push_back('-');
    s += partEnt;
    if (pt != std::string::npos && (!partDec.empty() || optionnels == 0)) {
        s.push_back(separateur);
        s += partDec;
    }
    s += suffixe;
    return s;
}

namespace {

std::string TexteDecimal(const Decimal& d, char separateur) {
    // drop trailing zeros of the significant digits
    std::vector<int> ch = d.chiffres;
    while (ch.size() > 1 && ch.back() == 0) ch.pop_back();
    int exposant = d.exp10 - 1;
    std::string s;
    if (d.negatif) s.push_back('-');
    if (exposant >= 15 || exposant < -4) {
        s.push_back(static_cast<char>('0' + ch[0]));
        if (ch.size() > 1) {
            s.push_back(separateur);
            for (std::size_t i = 1; i < ch.size(); ++i) s.push_back(static_cast<char>('0' + ch[i]));
        }
        s.push_back('E');
        s.push_back(exposant < 0 ? '-' : '+');
        std::string e = std::to_string(std::abs(exposant));
        if (e.size() < 2) e.insert(e.begin(), '0');
        s += e;
        return s;
    }
    if (d.exp10 <= 0) {
        s += "0";
        s.push_back(separateur);
        for (int i = 0; i < -d.exp10; ++i) s.push_back('0');
        for (int c : ch) s.push_back(static_cast<char>('0' + c));
        return s;
    }
    for (int i = 0; i < d.exp10; ++i)
        s.push_back(static_cast<char>('0' + (i < static_cast<int>(ch.size()) ? ch[static_cast<std::size_t>(i)] : 0)));
    if (static_cast<int>(ch.size()) > d.exp10) {
        s.push_back(separateur);
        for (std::size_t i = static_cast<std::size_t>(d.exp10); i < ch.size(); ++i) s.push_back(static_cast<char>('0' + ch[i]));
    }
    return s;
}

}  // namespace

std::string TexteNombre(double v, char separateur) {
    if (std::isnan(v)) return "NaN";
    if (v == 0.0) return "0";
    return TexteDecimal(Decompose(v), separateur);
}

std::string TexteNombreExact(double v, char separateur) {
    if (std::isnan(v)) return "NaN";
    if (v == 0.0 || !std::isfinite(v)) return TexteNombre(v, separateur);
    // The 15 digits when they read back as v, otherwise as many as it takes.
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 14);
    double relu = 0.0;
    std::from_chars(buf, res.ptr, relu, std::chars_format::scientific);
    return TexteDecimal(Decompose(v, relu != v), separateur);
}

std::string CorrigeDecimale(const std::string& texte, char separateurDecimal, char separateurEtranger) {
    std::string s = texte;
    for (char& c : s)
        if (c == separateurEtranger) c = separateurDecimal;
    return s;
}

namespace {
// A typed number: blanks, a sign, digits with at most one separator, an
// exponent, blanks; at least one digit before the exponent. `s` receives it
// in the form from_chars reads; `rang` the decimal exponent of its first
// digit other than 0, exponent included (0 for the units, -1 for the tenths),
// and `nonNul` whether it has one. False for a text of any other form.
bool FormeNombre(const std::string& texte, char separateurDecimal, std::string& s, long long& rang, bool& nonNul) {
    std::size_t i = 0, n = texte.size();
    while (i < n && (texte[i] == ' ' || texte[i] == '\t')) ++i;
    while (n > i && (texte[n - 1] == ' ' || texte[n - 1] == '\t')) --n;
    if (i >= n) return false;
    s.clear();
    rang = 0;
    nonNul = false;
    if (texte[i] == '+' || texte[i] == '-') s.push_back(texte[i++]);
    bool chiffres = false;
    long long entiers = 0;
    for (; i < n && texte[i] >= '0' && texte[i] <= '9'; ++i, ++entiers) {
        s.push_back(texte[i]);
        chiffres = true;
        if (!nonNul && texte[i] != '0') nonNul = true, rang = -entiers;
    }
    if (nonNul) rang += entiers - 1;
    if (i < n && texte[i] == separateurDecimal) {
        s.push_back('.');
        ++i;
        for (long long k = 1; i < n && texte[i] >= '0' && texte[i] <= '9'; ++i, ++k) {
            s.push_back(texte[i]);
            chiffres = true;
            if (!nonNul && texte[i] != '0') nonNul = true, rang = -k;
        }
    }
    if (!chiffres) return false;
    if (i < n && (texte[i] == 'e' || texte[i] == 'E')) {
        std::string e = "e";
        ++i;
        const bool moins = i < n && texte[i] == '-';
        if (i < n && (texte[i] == '+' || texte[i] == '-')) e.push_back(texte[i++]);
        bool ce = false;
        long long exposant = 0;
        for (; i < n && texte[i] >= '0' && texte[i] <= '9'; ++i) {
            e.push_back(texte[i]);
            ce = true;
            if (exposant < 1000000) exposant = exposant * 10 + (texte[i] - '0');
        }
        if (!ce) return false;
        s += e;
        rang += moins ? -exposant : exposant;
    }
    return i == n;
}
}  // namespace

bool LitNombre(const std::string& texte, char separateurDecimal, double& valeur) {
    std::string s;
    long long rang;
    bool nonNul;
    if (!FormeNombre(texte, separateurDecimal, s, rang, nonNul)) return false;
    double v = 0.0;
    auto res = std::from_chars(s.data() + (s[0] == '+' ? 1 : 0), s.data() + s.size(), v);
    if (res.ec != std::errc() || !std::isfinite(v)) return false;
    valeur = v;
    return true;
}

Depassement DepassementNombre(const std::string& texte, char separateurDecimal) {
    double v = 0.0;
    if (LitNombre(texte, separateurDecimal, v)) return Depassement::Aucun;
    std::string s;
    long long rang;
    bool nonNul;
    if (!FormeNombre(texte, separateurDecimal, s, rang, nonNul) || !nonNul) return Depassement::Aucun;
    // Not read for its size alone: beyond 1e308 (its first digit at the
    // tens or above) or below the least double, 5e-324.
    const bool negatif = s[0] == '-';
    if (rang <= 0) return negatif ? Depassement::TropPetitNegatif : Depassement::TropPetit;
    return negatif ? Depassement::TropGrandNegatif : Depassement::TropGrand;
}

bool LitNombreDepasse(const std::string& texte, char separateurDecimal, double& valeur, Depassement* depassement) {
    if (depassement) *depassement = Depassement::Aucun;
    if (LitNombre(texte, separateurDecimal, valeur)) return true;
    const Depassement d = DepassementNombre(texte, separateurDecimal);
    if (depassement) *depassement = d;
    constexpr double infini = std::numeric_limits<double>::infinity();
    switch (d) {
        case Depassement::Aucun: return false;
        case Depassement::TropGrand: valeur = infini; break;
        case Depassement::TropGrandNegatif: valeur = -infini; break;
        case Depassement::TropPetit: valeur = 0.0; break;
        case Depassement::TropPetitNegatif: valeur = -0.0; break;
    }
    return true;
}
