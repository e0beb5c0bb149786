// libFuzzer target: the typed-number reader and the number boxes' filter on
// arbitrary text, then the number read shown through the display patterns.
// The first byte chooses the decimal separator.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "shell/Arrondi.h"
#include "shell/Saisie.h"

// Bit 0 of the first byte picks the separator and bit 1 is passed to both filters; the rest is the
// text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const char sep = (data[0] & 1) ? ',' : '.';
    const char etranger = sep == '.' ? ',' : '.';
    const std::string texte(reinterpret_cast<const char*>(data + 1), size - 1);

    const std::string corrige = CorrigeDecimale(texte, sep, etranger);
    double v = 0.0;
    if (LitNombre(corrige, sep, v)) {
        // Any number read must be finite; abort makes the fuzzer report the input.
        if (!std::isfinite(v)) std::abort();
        Arrondi(v);
        Arrondi64(v);
        PartieEntiere(v);
        static const char* const motifs[] = {"0", "0.0", "0.00", "0.000", "0.000000", "0%", "0.00°", "0.0E+00",
                                             "0.00000"};
        for (const char* m : motifs) FormatNombre(v, m, sep);
        TexteNombre(v, sep);
    }
    const std::string f = FiltreNumerique(texte, sep, etranger, (data[0] & 2) != 0);
    // The filter may only remove characters, never lengthen the text.
    if (f.size() > texte.size()) std::abort();

    std::u32string large;
    // Each byte becomes a code point 0..255, so the wide overloads see the same text.
    for (unsigned char c : texte) large.push_back(c);
    EstNombreSaisi(large, static_cast<char32_t>(sep));
    const std::u32string g = FiltreNumerique(large, static_cast<char32_t>(sep), static_cast<char32_t>(etranger),
                                             (data[0] & 2) != 0);
    if (g.size() > large.size()) std::abort();
    return 0;
}
