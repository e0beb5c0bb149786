// The check that a run-length BMP holds every row: a stream may stop right
// after the last row's last run (no end-of-line or end-of-bitmap mark), and
// is whole then; one run or one pixel fewer, and it is cut.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "image/PixelsComplets.h"

namespace {

void Ajoute32(std::vector<std::uint8_t>& o, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) o.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// A run-length BMP (compression 1 with 8 bits, 2 with 4 bits) of l x h
// pixels and a 256-colour map, holding the pixel stream `flux`.
std::vector<std::uint8_t> BmpRle(int l, int h, int bits, const std::vector<std::uint8_t>& flux) {
    const std::uint32_t offset = 14 + 40 + 1024;
    std::vector<std::uint8_t> o = {'B', 'M'};
    Ajoute32(o, offset + static_cast<std::uint32_t>(flux.size()));
    Ajoute32(o, 0);
    Ajoute32(o, offset);
    Ajoute32(o, 40);
    Ajoute32(o, static_cast<std::uint32_t>(l));
    Ajoute32(o, static_cast<std::uint32_t>(h));
    Ajoute32(o, 1 | static_cast<std::uint32_t>(bits) << 16);  // planes, bits per pixel
    for (std::uint32_t v : {bits == 8 ? 1u : 2u, static_cast<std::uint32_t>(flux.size()), 2835u, 2835u, 256u, 0u})
        Ajoute32(o, v);
    for (std::uint32_t i = 0; i < 256; ++i) Ajoute32(o, i * 0x010101u);
    o.insert(o.end(), flux.begin(), flux.end());
    return o;
}

std::vector<std::uint8_t> operator+(std::vector<std::uint8_t> a, const std::vector<std::uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<std::uint8_t> SansFin(std::vector<std::uint8_t> v, std::size_t n) {
    v.resize(v.size() - n);
    return v;
}

}  // namespace

TEST(VerifiePixelsComplets, FluxRleEntierJusquAuDernierRunEtCoupeRefuse) {
    // 6 x 3 pixels (or 5 x 3, the last run of each row then one pixel past
    // the width): each row three encoded runs of 2 pixels, rows parted by
    // end-of-line marks.
    const std::vector<std::uint8_t> ligne = {2, 10, 2, 20, 2, 30}, finLigne = {0, 0}, finImage = {0, 1};
    const auto deuxLignes = ligne + finLigne + ligne + finLigne;
    const auto entier = deuxLignes + ligne;
    auto unPixelDeMoins = entier;
    unPixelDeMoins[unPixelDeMoins.size() - 2] = 1;
    // The last row in absolute mode: a 0, the number of pixels, one byte each
    // (an even number: no padding byte).
    const std::vector<std::uint8_t> absolue = {0, 6, 1, 2, 3, 4, 5, 6};
    // A middle row of 3 pixels in absolute mode (padded to 4 bytes), then a
    // run of 3.
    const std::vector<std::uint8_t> mixte = {0, 3, 1, 2, 3, 0, 3, 40};
    // 4 bits: the same encoded runs; absolute mode holds two pixels a byte,
    // padded to two bytes (6 pixels: 3 bytes and 1 of padding).
    const std::vector<std::uint8_t> absolue4 = {0, 6, 0x12, 0x34, 0x56, 0};
    struct Cas {
        const char* nom;
        int largeur, bits;
        std::vector<std::uint8_t> flux;
        bool entier;
    } cas[] = {
        {"ends after the last run", 6, 8, entier, true},
        {"end-of-line after the last row", 6, 8, entier + finLigne, true},
        {"end-of-bitmap after the last row", 6, 8, entier + finLigne + finImage, true},
        {"end-of-bitmap ends the last row", 6, 8, entier + finImage, true},
        {"last row in absolute mode", 6, 8, deuxLignes + absolue, true},
        {"padded absolute run in a middle row", 6, 8, ligne + finLigne + mixte + finLigne + ligne, true},
        {"last run past the width", 5, 8, entier, true},
        {"one run short", 6, 8, SansFin(entier, 2), false},
        {"last run one pixel short", 6, 8, unPixelDeMoins, false},
        {"absolute run cut", 6, 8, SansFin(deuxLignes + absolue, 1), false},
        {"last row missing", 6, 8, deuxLignes, false},
        {"last row missing, no end-of-line", 6, 8, SansFin(deuxLignes, 2), false},
        {"4 bits, ends after the last run", 6, 4, entier, true},
        {"4 bits, last row in absolute mode", 6, 4, deuxLignes + absolue4, true},
        {"4 bits, one run short", 6, 4, SansFin(entier, 2), false},
        {"4 bits, last run one pixel short", 6, 4, unPixelDeMoins, false},
    };
    for (const Cas& c : cas) {
        const std::vector<std::uint8_t> o = BmpRle(c.largeur, 3, c.bits, c.flux);
        SourceMemoire src(o.data(), o.size());
        const MessageBilingue m = VerifiePixelsComplets(src);
        if (c.entier) EXPECT_TRUE(m.vide()) << c.nom << ": " << m.en;
        else EXPECT_EQ(m, MessagePixelsIncomplets()) << c.nom;
    }
}
