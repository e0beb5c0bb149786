/*
 * Checks, per file kind, that the byte structure reaches the pixel count its header promises.
 * VerifiePixelsComplets picks the kind from the leading bytes and hands the source to one checker,
 * which walks the format with a Lecteur that buffers one block and can skip ahead without reading.
 * A checker returns a refusal when the data cannot hold the picture or runs out first. It returns
 * an empty message both for a whole file and for structures it leaves to the platform loader.
 */
#include "image/PixelsComplets.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

// Sequential reads through a source, a block at a time.
class Lecteur {
public:
    Lecteur(SourceOctets& s, std::uint64_t pos) : s_(s), pos_(pos) {}
    std::uint64_t position() const { return pos_; }
    bool fin() const { return pos_ >= s_.taille(); }
    // One byte; false at the end of the source.
    bool octet(std::uint8_t& b) {
        // The block is reloaded from pos_ whenever pos_ falls outside it, as after place or saute;
        // a failed read reports the end.
        if (pos_ < debut_ || pos_ >= debut_ + bloc_.size()) {
            if (pos_ >= s_.taille()) return false;
            const std::uint64_t n = std::min<std::uint64_t>(TailleBloc, s_.taille() - pos_);
            bloc_.resize(static_cast<std::size_t>(n));
            if (!s_.lit(pos_, bloc_.data(), bloc_.size())) return false;
            debut_ = pos_;
        }
        b = bloc_[static_cast<std::size_t>(pos_ - debut_)];
        ++pos_;
        return true;
    }
    void place(std::uint64_t pos) { pos_ = pos; }
    bool saute(std::uint64_t n) {
        // The remainder uses pos_ clamped to the size, so a position past the end gives 0 instead
        // of wrapping; an overlong skip parks at the end and fails.
        if (n > s_.taille() - std::min(pos_, s_.taille())) {
            pos_ = s_.taille();
            return false;
        }
        pos_ += n;
        return true;
    }

private:
    static constexpr std::uint64_t TailleBloc = 1u << 16;
    SourceOctets& s_;
    std::uint64_t pos_;
    std::uint64_t debut_ = 0;
    std::vector<std::uint8_t> bloc_;
};

// Little-endian fields; Le32 joins two 16-bit halves.
std::uint32_t Le16(const std::uint8_t* p) { return p[0] | (std::uint32_t{p[1]} << 8); }
std::uint32_t Le32(const std::uint8_t* p) { return Le16(p) | (Le16(p + 2) << 16); }

MessageBilingue Incomplet() { return MessagePixelsIncomplets(); }

// ---- BMP -------------------------------------------------------------------------
MessageBilingue VerifieBmp(SourceOctets& src) {
    const std::uint64_t taille = src.taille();
    std::uint8_t h[34] = {};
    if (!src.lit(0, h, std::min<std::uint64_t>(sizeof h, taille))) return {};
    // 26 bytes reach the core header's bit count at offset 24.
    if (taille < 26) return Incomplet();
    const std::uint64_t offset = Le32(h + 10);
    const std::uint32_t tailleEntete = Le32(h + 14);
    std::int64_t largeur, hauteur;
    std::uint32_t bits, compression = 0;
    // A 12-byte core header has unsigned 16-bit sizes; larger headers have signed 32-bit sizes,
    // and carry a compression field from 20 bytes on.
    if (tailleEntete == 12) {
        largeur = Le16(h + 18);
        hauteur = Le16(h + 20);
        bits = Le16(h + 24);
    } else if (tailleEntete >= 16) {
        if (taille < 34) return Incomplet();
        largeur = static_cast<std::int32_t>(Le32(h + 18));
        hauteur = static_cast<std::int32_t>(Le32(h + 22));
        bits = Le16(h + 28);
        compression = tailleEntete >= 20 ? Le32(h + 30) : 0;
    } else {
        return {};  // a header the loader will judge
    }
    if (offset >= taille)
        return {"Image BMP endommagée : ses pixels commenceraient après la fin du fichier.",
                "Damaged BMP picture: its pixel data would start past the end of the file."};
    // A negative height or width only flips the row order, so the magnitudes are what is checked.
    largeur = std::llabs(largeur);
    hauteur = std::llabs(hauteur);
    if (compression == 0 || compression == 3 || compression == 6) {
        // Uncompressed rows, each padded to four bytes.
        const std::uint64_t ligne = ((static_cast<std::uint64_t>(largeur) * bits + 31) / 32) * 4;
        // ligne x hauteur <= taille - offset, without overflow.
        const std::uint64_t h64 = static_cast<std::uint64_t>(hauteur);
        // Example: 10 pixels at 24 bits give (240 + 31) / 32 * 4 = 32 bytes per row, so 100 rows
        // need 3200 bytes after the offset; height 0 needs none.
        return h64 > 0 && ligne > (taille - offset) / h64 ? Incomplet() : MessageBilingue{};
    }
    if ((compression == 1 && bits == 8) || (compression == 2 && bits == 4)) {
        // Run-length rows: the stream must reach its end mark or its last row.
        Lecteur l(src, offset);
        std::int64_t x = 0, y = 0;
        const bool rle8 = compression == 1;
        for (;;) {
            if (y >= hauteur) return {};
            std::uint8_t a, b;
            if (!l.octet(a) || !l.octet(b)) break;
            // A count byte above zero is an encoded run of that many pixels in colour b.
            if (a > 0) {
                x += a;
                continue;
            }
            if (b == 0) {
                x = 0;
                ++y;
            } else if (b == 1) {
                return {};
            } else if (b == 2) {
                std::uint8_t dx, dy;
                if (!l.octet(dx) || !l.octet(dy)) break;
                x += dx;
                y += dy;
            } else {
                // An absolute run of b pixels takes b bytes in RLE8 or half of b rounded up in
                // RLE4, then is padded to even: b = 5 in RLE4 gives 3, then 4.
                std::uint64_t n = rle8 ? b : (b + 1u) / 2;
                n += n & 1;  // runs are padded to two bytes
                if (!l.saute(n)) break;
                x += b;
            }
        }
        // A stream that ends without its end mark passes only when it stopped on the last row with
        // that row filled.
        const bool derniereLigneFaite = y == hauteur - 1 && x >= largeur;
        return derniereLigneFaite ? MessageBilingue{} : Incomplet();
    }
    return {};
}

// ---- GIF -------------------------------------------------------------------------
// Counts the pixels the first picture's LZW data gives, without keeping them.
MessageBilingue VerifieGif(SourceOctets& src) {
    Lecteur l(src, 6);
    std::uint8_t ecran[7];
    for (auto& b : ecran)
        if (!l.octet(b)) return Incomplet();
    // The global colour table holds 3 << (n + 1) bytes, 768 for n = 7; a failed skip surfaces as a
    // failed read just after.
    if (ecran[4] & 0x80) l.saute(3u << ((ecran[4] & 7) + 1));
    auto sautSousBlocs = [&]() -> bool {
        for (;;) {
            std::uint8_t n;
            if (!l.octet(n)) return false;
            if (n == 0) return true;
            if (!l.saute(n)) return false;
        }
    };
    for (;;) {
        std::uint8_t genre;
        if (!l.octet(genre)) return Incomplet();
        // Extensions are skipped (label, then sub-blocks) until the first image descriptor.
        if (genre == 0x21) {
            std::uint8_t etiquette;
            if (!l.octet(etiquette) || !sautSousBlocs()) return Incomplet();
        } else if (genre == 0x2C) {
            break;
        } else {
            return {};  // the trailer before any picture, or bytes the loader will judge
        }
    }
    std::uint8_t d[9];
    for (auto& b : d)
        if (!l.octet(b)) return Incomplet();
    // Width and height of the first frame from its descriptor; a local colour table follows when
    // its flag is set.
    const std::uint64_t pixels = std::uint64_t{Le16(d + 4)} * Le16(d + 6);
    if (d[8] & 0x80) l.saute(3u << ((d[8] & 7) + 1));
    std::uint8_t tailleMin;
    if (!l.octet(tailleMin)) return Incomplet();
    if (tailleMin < 1 || tailleMin > 11) return {};

    // The data sub-blocks, read as one stream of codes, low bits first.
    std::uint32_t resteBloc = 0;
    bool finDonnees = false;
    // Joins the data sub-blocks into one byte stream; a zero-length block or the source end stops
    // it for good through finDonnees.
    auto octetDonnees = [&](std::uint8_t& b) -> bool {
        while (resteBloc == 0) {
            std::uint8_t n;
            if (finDonnees || !l.octet(n) || n == 0) {
                finDonnees = true;
                return false;
            }
            resteBloc = n;
        }
        --resteBloc;
        if (!l.octet(b)) {
            finDonnees = true;
            return false;
        }
        return true;
    };
    // With tailleMin 2: clear code 4, end code 5, first free code 6, codes 3 bits wide.
    const std::uint32_t effacement = 1u << tailleMin, finCode = effacement + 1;
    std::array<std::uint32_t, 4096> longueur{};  // length of each code's string
    for (std::uint32_t i = 0; i < effacement; ++i) longueur[i] = 1;
    std::uint32_t taille = tailleMin + 1, suivant = finCode + 1;
    std::int64_t precedent = -1;
    std::uint32_t tampon = 0, bitsTampon = 0;
    std::uint64_t compte = 0;
    while (compte < pixels) {
        while (bitsTampon < taille) {
            std::uint8_t b;
            if (!octetDonnees(b)) return Incomplet();
            tampon |= std::uint32_t{b} << bitsTampon;
            bitsTampon += 8;
        }
        const std::uint32_t code = tampon & ((1u << taille) - 1);
        tampon >>= taille;
        bitsTampon -= taille;
        if (code == effacement) {
            taille = tailleMin + 1;
            suivant = finCode + 1;
            precedent = -1;
            continue;
        }
        if (code == finCode) break;
        std::uint32_t n;
        // After a clear the first code must be a root, giving a string of length 1.
        if (precedent < 0) {
            if (code > effacement) break;  // damaged stream
            n = 1;
        } else if (code < suivant) {
            n = longueur[code];
        } else if (code == suivant) {
            n = longueur[static_cast<std::size_t>(precedent)] + 1;
        } else {
            break;  // damaged stream
        }
        // Each later code adds an entry one longer than the previous string, up to 4096 entries;
        // widths grow, capped at 12 bits: with tailleMin 2, defining code 7 makes suivant 8 and
        // codes 4 bits wide.
        if (precedent >= 0 && suivant < 4096) {
            longueur[suivant] = longueur[static_cast<std::size_t>(precedent)] + 1;
            ++suivant;
            if (suivant == (1u << taille) && taille < 12) ++taille;
        }
        compte += n;
        precedent = code;
    }
    // An end code or a damaged code stops the count; the file passes if the count already reached
    // width times height.
    return compte >= pixels ? MessageBilingue{} : Incomplet();
}

// ---- JPEG ------------------------------------------------------------------------
// Walks the markers to the end-of-image marker; the entropy-coded data after a
// start of scan is skipped byte by byte (0xFF is followed there only by a stuffed
// 0, a restart marker or the next marker).
MessageBilingue VerifieJpeg(SourceOctets& src) {
    Lecteur l(src, 2);
    bool image = false;
    for (;;) {
        std::uint8_t b;
        // Running out before any frame header leaves the file to the loader; after one it is
        // incomplete.
        if (!l.octet(b)) return image ? Incomplet() : MessageBilingue{};
        if (b != 0xFF) return {};  // not where a marker should be: the loader judges
        std::uint8_t m;
        do {
            if (!l.octet(m)) return image ? Incomplet() : MessageBilingue{};
        } while (m == 0xFF);
        if (m == 0xD9) return {};
        // Restart markers and TEM stand alone, with no length field.
        if (m == 0x01 || (m >= 0xD0 && m <= 0xD7)) continue;
        std::uint8_t t[2];
        if (!l.octet(t[0]) || !l.octet(t[1])) return image ? Incomplet() : MessageBilingue{};
        const std::uint32_t longueur = (std::uint32_t{t[0]} << 8) | t[1];
        if (longueur < 2) return {};
        if (!l.saute(longueur - 2)) return image || m == 0xDA ? Incomplet() : MessageBilingue{};
        // Frame headers C0 to CF, except DHT (C4), JPG (C8) and DAC (CC), which share that range.
        if ((m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC)) image = true;
        if (m != 0xDA) continue;
        if (!image) return {};
        // Entropy-coded data up to the next marker.
        for (;;) {
            if (!l.octet(b)) return Incomplet();
            if (b != 0xFF) continue;
            std::uint8_t suivant;
            do {
                if (!l.octet(suivant)) return Incomplet();
            } while (suivant == 0xFF);
            if (suivant == 0x00 || (suivant >= 0xD0 && suivant <= 0xD7)) continue;
            if (suivant == 0xD9) return {};
            // Another marker (tables or the next scan of a progressive file):
            // read again from its 0xFF.
            l.place(l.position() - 2);
            break;
        }
    }
}

}  // namespace

MessageBilingue MessagePixelsIncomplets() {
    return {"Image incomplète : les données de ses pixels s'arrêtent avant la fin de l'image.",
            "Incomplete picture: its pixel data stops before the end of the picture."};
}

MessageBilingue VerifiePixelsComplets(SourceOctets& src) {
    std::uint8_t m[6] = {};
    const std::uint64_t n = std::min<std::uint64_t>(6, src.taille());
    // Fewer than two bytes, or a failed read, leaves the file to the loader.
    if (n < 2 || !src.lit(0, m, n)) return {};
    if (m[0] == 'B' && m[1] == 'M') return VerifieBmp(src);
    if (n == 6 && m[0] == 'G' && m[1] == 'I' && m[2] == 'F' && m[3] == '8' && (m[4] == '7' || m[4] == '9') &&
        m[5] == 'a')
        return VerifieGif(src);
    if (m[0] == 0xFF && m[1] == 0xD8) return VerifieJpeg(src);
    return {};
}
