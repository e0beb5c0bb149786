// Builds small TIFF files byte by byte for the reader's tests and the fuzz seeds.
#pragma once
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
