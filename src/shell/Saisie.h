// Typed numbers and small choices of the start-up that need no window.
#pragma once
#include <optional>
#include <string>

// The other decimal separator: "." when the locale's one is not ".", else ",".
char32_t SeparateurEtrangerPour(char32_t separateurDecimal);

// Number test of the number boxes: a number written with the locale's
// separator (sign, digits, separator, digits, exponent), blanks around allowed.
bool EstNombreSaisi(const std::u32string& texte, char32_t separateurDecimal);

// The rule every number box applies on each change of its text: a foreign
// separator typed at the end becomes the local one; a text that is then not a
// number loses its last character (wherever the caret was). Boxes for signed
// or partly typed values (signeAccepte) keep a lone "-", "+" or separator.
std::u32string FiltreNumerique(const std::u32string& texte, char32_t separateurDecimal,
                               char32_t separateurEtranger, bool signeAccepte);

// French is chosen only for the language identifier 1036.
constexpr int IdentifiantFrancais = 1036;
constexpr int IdentifiantAnglais = 1033;
inline bool LangueAnglaiseAuDemarrage(int identifiantLangue) { return identifiantLangue != IdentifiantFrancais; }

// A stored recent entry is used only when longer than 3 characters.
inline bool EntreeRecenteValide(const std::u32string& valeur) { return valeur.size() > 3; }

// Filter run on every change of a number box: a foreign separator typed last
// becomes the local one; a text that is then no number loses its last
// character. With `signeSeul`, a lone "-", "+" or separator stays while typing.
std::string FiltreNumerique(const std::string& texte, char separateurDecimal, char separateurEtranger,
                            bool signeSeul);
