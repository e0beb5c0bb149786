// Number conversions of the old platform.
#pragma once
#include <cstdint>
#include <string>

// Conversion of a double to a whole number: nearest, halves to even
// (2.5 -> 2, 3.5 -> 4). Values out of range are clamped.
std::int32_t Arrondi(double v);
std::int64_t Arrondi64(double v);

// A sum of 32-bit counts, taken in 64 bits, stored back in 32: kept within
// their range. Counts read from a file may be any 32-bit value.
inline std::int32_t Sature32(std::int64_t v) {
    return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : static_cast<std::int32_t>(v);
}

// Integer part toward minus infinity (Int) and toward zero (Fix).
double PartieEntiere(double v);

// Fixed display patterns ("0", "0.0", "0.00", "0.000", "0.000000", "0%",
// "0.00°", "0.0E+00", "0.00000", ...): halves away from zero, the given
// decimal separator. The value is first taken to 15 significant digits, as
// the old formatter did, so 2.675 shows as "2.68".
std::string FormatNombre(double v, const std::string& motif, char separateur = '.');

// A double as text without pattern: shortest form of at most 15 significant
// digits, exponent form ("1E-05") for very large or very small magnitudes.
std::string TexteNombre(double v, char separateur = '.');
// The same form with as many digits (up to 17) as it takes to read back as v:
// a value that 15 digits would show as another (a width a step beyond a bound
// shown as the bound itself).
std::string TexteNombreExact(double v, char separateur = '.');

// Replaces the foreign separator by the local one in a typed number.
std::string CorrigeDecimale(const std::string& texte, char separateurDecimal, char separateurEtranger);

// Parses a typed number the way the old Val/CDbl pair was used after
// CorrigeDecimale: returns false when the text is not a number.
bool LitNombre(const std::string& texte, char separateurDecimal, double& valeur);
// A text written as a number (the form LitNombre reads) that a double cannot
// hold: its magnitude beyond the range of a double (TropGrand, or
// TropGrandNegatif below 0), or a number other than 0 too close to 0 to be
// told from it (TropPetit, TropPetitNegatif below 0). Aucun for any other
// text: a number in range, 0 however written, or no number.
enum class Depassement { Aucun, TropGrand, TropGrandNegatif, TropPetit, TropPetitNegatif };
Depassement DepassementNombre(const std::string& texte, char separateurDecimal);
// LitNombre, a number a double cannot hold read as the nearest value it can:
// an infinity of its sign beyond the range, a 0 of its sign too close to 0;
// `depassement` (when given) says which, Aucun for a number read as it is.
bool LitNombreDepasse(const std::string& texte, char separateurDecimal, double& valeur,
                      Depassement* depassement = nullptr);
