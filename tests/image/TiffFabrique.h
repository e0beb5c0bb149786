// Builds small TIFF files byte by byte for the reader's tests and the fuzz seeds.
#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

struct EntreeFab {
    int tag;
    int type;
    std::uint32_t nombre;
    std::uint32_t valeur;  // value (inline) or offset
};

class TiffFab {
public:
    explicit TiffFab(bool mm = false) : mm_(mm) {}
    std::vector<std::uint8_t> octets;

    void p16(std::uint32_t v) {
        if (mm_) { b(v >> 8); b(v); } else { b(v); b(v >> 8); }
    }
    void p32(std::uint32_t v) {
        if (mm_) { p16(v >> 16); p16(v & 0xffff); } else { p16(v & 0xffff); p16(v >> 16); }
    }
    void b(std::uint32_t v) { octets.push_back(static_cast<std::uint8_t>(v & 0xff)); }

    // Header and directory at offset 8; returns the offset just after the directory.
    std::uint32_t entete(const std::vector<EntreeFab>& entrees) {
        octets.clear();
        b(mm_ ? 'M' : 'I');
        b(mm_ ? 'M' : 'I');
        p16(42);
        p32(8);
        p16(static_cast<std::uint32_t>(entrees.size()));
        for (const auto& e : entrees) {
            p16(static_cast<std::uint32_t>(e.tag));
            p16(static_cast<std::uint32_t>(e.type));
            p32(e.nombre);
            if (e.type == 3 && e.nombre == 1) { p16(e.valeur); p16(0); }
            else if (e.type == 1 && e.nombre == 1) { b(e.valeur); b(0); b(0); b(0); }
            else p32(e.valeur);
        }
        p32(0);
        return static_cast<std::uint32_t>(octets.size());
    }

private:
    bool mm_;
};

// A plain uncompressed 8-bit file: spp 1 (grey, photometric 1) or 3 (RGB),
// pixel bytes given, one strip right after the directory (and the
// BitsPerSample values for RGB). bits: the sample depth written;
// compression: the Compression value.
inline std::vector<std::uint8_t> TiffSimple(int largeur, int hauteur, int spp, const std::vector<std::uint8_t>& pixels,
                                            bool mm = false, int bits = 8, int compression = 1) {
    TiffFab f(mm);
    const int n = 9;
    const std::uint32_t finDir = 10 + 12 * n + 4;
    const std::uint32_t bps = finDir;
    const std::uint32_t debut = spp == 3 ? finDir + 6 : finDir;
    std::vector<EntreeFab> e = {
        {256, 3, 1, static_cast<std::uint32_t>(largeur)},
        {257, 3, 1, static_cast<std::uint32_t>(hauteur)},
        spp == 3 ? EntreeFab{258, 3, 3, bps} : EntreeFab{258, 3, 1, static_cast<std::uint32_t>(bits)},
        {259, 3, 1, static_cast<std::uint32_t>(compression)},
        {262, 3, 1, spp == 3 ? 2u : 1u},
        {273, 4, 1, debut},
        {277, 3, 1, static_cast<std::uint32_t>(spp)},
        {278, 4, 1, static_cast<std::uint32_t>(hauteur)},
        {279, 4, 1, static_cast<std::uint32_t>(pixels.size())},
    };
    f.entete(e);
    if (spp == 3) for (int i = 0; i < 3; ++i) f.p16(static_cast<std::uint32_t>(bits));
    f.octets.insert(f.octets.end(), pixels.begin(), pixels.end());
    return f.octets;
}

// The same picture in strips of `lignesParBande` rows (the last one shorter
// when the height is no multiple of it): the BitsPerSample values for RGB,
// then the StripOffsets and StripByteCounts arrays (LONG), then the strips in
// order, two filler bytes after each but the last, which ends the file.
inline std::vector<std::uint8_t> TiffBandes(int largeur, int hauteur, int spp, int lignesParBande,
                                            const std::vector<std::uint8_t>& pixels) {
    TiffFab f;
    const int n = 9;
    const std::uint32_t nb = static_cast<std::uint32_t>((hauteur + lignesParBande - 1) / lignesParBande);
    const std::uint32_t ligne = static_cast<std::uint32_t>(largeur * spp);
    const std::uint32_t bps = 10 + 12 * n + 4;
    const std::uint32_t offsets = spp == 3 ? bps + 6 : bps;
    const std::uint32_t comptes = offsets + 4 * nb;
    const std::uint32_t debut = comptes + 4 * nb;
    f.entete({
        {256, 3, 1, static_cast<std::uint32_t>(largeur)},
        {257, 3, 1, static_cast<std::uint32_t>(hauteur)},
        spp == 3 ? EntreeFab{258, 3, 3, bps} : EntreeFab{258, 3, 1, 8},
        {259, 3, 1, 1},
        {262, 3, 1, spp == 3 ? 2u : 1u},
        {273, 4, nb, nb == 1 ? debut : offsets},
        {277, 3, 1, static_cast<std::uint32_t>(spp)},
        {278, 4, 1, static_cast<std::uint32_t>(lignesParBande)},
        {279, 4, nb, nb == 1 ? static_cast<std::uint32_t>(pixels.size()) : comptes},
    });
    if (spp == 3) for (int i = 0; i < 3; ++i) f.p16(8);
    auto lignes = [&](std::uint32_t i) {
        return std::min<std::uint32_t>(static_cast<std::uint32_t>(lignesParBande),
                                       static_cast<std::uint32_t>(hauteur) - i * lignesParBande);
    };
    const std::uint32_t pas = lignesParBande * ligne + 2;
    if (nb > 1) {
        for (std::uint32_t i = 0; i < nb; ++i) f.p32(debut + i * pas);
        for (std::uint32_t i = 0; i < nb; ++i) f.p32(lignes(i) * ligne);
    }
    for (std::uint32_t i = 0; i < nb; ++i) {
        const auto a = pixels.begin() + static_cast<std::ptrdiff_t>(i * lignesParBande * ligne);
        f.octets.insert(f.octets.end(), a, a + static_cast<std::ptrdiff_t>(lignes(i) * ligne));
        if (i + 1 < nb) f.octets.insert(f.octets.end(), 2, 0xEE);
    }
    return f.octets;
}
