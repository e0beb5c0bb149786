/*
 * Reads a TIFF header from a byte source, either a memory block or a file, and then loads its
 * pixel rows. LitEnteteTiff walks the first directory and builds an EnteteTiff: a text dump,
 * bilingual messages, strip offsets, a colour map and a code, where only 1 or 3 (bytes per pixel)
 * means the rows can be loaded. ChargeImageTiff accepts only such a header and reads each row from
 * where that header places it into an ImageChargee. OuvreTiff chains the two on a file, then
 * installs the image. It replaces the caller's Palettes only once the image has been installed.
 */
#include <algorithm>
#include <cstring>
#include <new>

#include "image/Tiff.h"

// ---- sources -------------------------------------------------------------------
bool SourceMemoire::lit(std::uint64_t pos, void* dst, std::size_t n) {
    // Written as n > n_ - pos so that pos + n cannot wrap. A read of 0 bytes at pos == n_
    // succeeds, while pos == n_ + 1 fails.
    if (pos > n_ || n > n_ - pos) return false;
    // With n == 0 the copy is skipped, so dst is never touched.
    if (n) std::memcpy(dst, d_ + pos, n);
    return true;
}

// The size is measured once, by seeking to the end. On any failure f_ is left null, and lit then
// refuses every read.
SourceFichier::SourceFichier(const std::string& chemin) {
    f_ = std::fopen(chemin.c_str(), "rb");
    if (!f_) return;
    if (std::fseek(f_, 0, SEEK_END) != 0) {
        std::fclose(f_);
        f_ = nullptr;
        return;
    }
    // ftell gives -1 on error, which would otherwise become a huge size.
    const long t = std::ftell(f_);
    if (t < 0) {
        std::fclose(f_);
        f_ = nullptr;
        return;
    }
    taille_ = static_cast<std::uint64_t>(t);
}

SourceFichier::~SourceFichier() {
    if (f_) std::fclose(f_);
}

bool SourceFichier::lit(std::uint64_t pos, void* dst, std::size_t n) {
    // The same overflow-free range test as the memory source, checked against the size measured
    // when the file was opened.
    if (!f_ || pos > taille_ || n > taille_ - pos) return false;
    // Each read seeks first, because the stream's position is left wherever the previous read
    // ended.
    if (std::fseek(f_, static_cast<long>(pos), SEEK_SET) != 0) return false;
    // A short read counts as a failure, not a partial result.
    return std::fread(dst, 1, n, f_) == n;
}

// ---- numbers -------------------------------------------------------------------------
std::int32_t EntierTiff(std::uint8_t b0, std::uint8_t b1, std::int16_t ordre) {
    // ordre 0 is little-endian ('I'), 1 is big-endian ('M'). The bytes 0x2A 0x00 give 42 with
    // ordre 0 and 10752 with ordre 1. The result is always 0..65535.
    return ordre == 0 ? b0 + 256 * b1 : 256 * b0 + b1;
}

std::uint32_t LongTiff(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3, std::int16_t ordre) {
    // The same byte-order rule for four bytes: 01 00 00 00 gives 1 little-endian and 16777216
    // big-endian.
    if (ordre == 0) return b0 | (std::uint32_t{b1} << 8) | (std::uint32_t{b2} << 16) | (std::uint32_t{b3} << 24);
    return (std::uint32_t{b0} << 24) | (std::uint32_t{b1} << 16) | (std::uint32_t{b2} << 8) | b3;
}

namespace {

const char* const CRLF = "\r\n";

// The name and type label printed in the dump for a known tag. The label comes from this table,
// not from the type stored in the file.
struct InfoTag {
    int tag;
    const char* nom;
    const char* type;
};

// Used only for the dump text, looked up by ChercheTag. Parsing decisions go by the numeric tag.
const InfoTag Tags[] = {
    {254, "NewSubfileType", "LONG"},        {255, "SubfileType", "SHORT"},
    {256, "ImageWidth", "SHORT"},           {257, "ImageLength", "SHORT"},
    {258, "BitsPerSample", "SHORT"},        {259, "Compression", "SHORT"},
    {262, "PhotometricInterpretation", "SHORT"}, {263, "Threshholding", "SHORT"},
    {264, "CellWidth", "SHORT"},            {265, "CellLength", "SHORT"},
    {266, "FillOrder", "SHORT"},            {269, "DocumentName", "ASCII"},
    {270, "ImageDescription", "ASCII"},     {271, "Make", "ASCII"},
    {272, "Model", "ASCII"},                {273, "StripOffsets", "SHORT"},
    {274, "Orientation", "SHORT"},          {277, "SamplesPerPixel", "SHORT"},
    {278, "RowsPerStrip", "SHORT"},         {279, "StripByteCounts", "LONG"},
    {280, "MinSampleValue", "SHORT"},       {281, "MaxSampleValue", "SHORT"},
    {282, "XResolution", "RATIONAL"},       {283, "YResolution", "RATIONAL"},
    {284, "PlanarConfiguration", "SHORT"},  {285, "PageName", "ASCII"},
    {286, "XPosition", "RATIONAL"},         {287, "YPosition", "RATIONAL"},
    {288, "FreeOffsets", "LONG"},           {289, "FreeByteCounts", "LONG"},
    {290, "GrayResponseUnit", "SHORT"},     {291, "GrayResponseCurve", "SHORT"},
    {292, "T4Options", "LONG"},             {293, "T6Options", "LONG"},
    {296, "ResolutionUnit", "SHORT"},       {297, "PageNumber", "SHORT"},
    {301, "TransferFunction", "SHORT"},     {305, "Software", "ASCII"},
    {306, "DateTime", "ASCII"},             {315, "Artist", "ASCII"},
    {316, "HostComputer", "ASCII"},         {317, "Predictor", "SHORT"},
    {318, "WhitePoint", "RATIONAL"},        {319, "PrimaryChromaticities", "RATIONAL"},
    {320, "ColorMap", "SHORT"},             {321, "HalftoneHints", "SHORT"},
    {322, "TileWidth", "SHORT"},            {323, "TileLength", "SHORT"},
    {324, "TileOffsets", "LONG"},           {325, "TileByteCounts", "SHORT"},
    {332, "InkSet", "SHORT"},               {333, "InkNames", "ASCII"},
    {334, "NumberOfInks", "SHORT"},         {336, "DotRange", "BYTE"},
    {337, "TargetPrinter", "ASCII"},        {338, "ExtraSamples", "BYTE"},
    {339, "SampleFormat", "SHORT"},         {340, "SMinSampleValue", "Any"},
    {341, "SMaxSampleValue", "Any"},        {342, "TransferRange", "SHORT"},
};

// Linear search. A null result makes the dump show "?" for the name.
const InfoTag* ChercheTag(int tag) {
    for (const auto& t : Tags)
        if (t.tag == tag) return &t;
    return nullptr;
}

// No leading zero: 0x0A gives "A", 0x2A gives "2A".
std::string Hex(std::uint8_t b) {
    static const char* chiffres = "0123456789ABCDEF";
    std::string s;
    if (b >= 16) s += chiffres[b >> 4];
    s += chiffres[b & 15];
    return s;
}

// Bytes of one value of a field type; 0 for a type the reader does not know.
std::uint32_t TailleType(int type) {
    // A size of 0 makes an entry never count as inline, and Valeur then decodes it as 0.
    switch (type) {
        case 1: case 2: case 6: case 7: return 1;
        case 3: case 8: return 2;
        case 4: case 9: case 11: return 4;
        case 5: case 10: case 12: return 8;
        default: return 0;
    }
}

// The only types accepted for the key tags. Any other type on those tags marks the header
// malformed.
bool TypeEntier(int type) { return type == 1 || type == 3 || type == 4; }

// Decodes one value by its byte size. 8-byte types and unknown types give 0, and a 2-byte value is
// always read unsigned.
std::uint32_t Valeur(const std::uint8_t* p, int type, std::int16_t ordre) {
    switch (TailleType(type)) {
        case 1: return p[0];
        case 2: return static_cast<std::uint32_t>(EntierTiff(p[0], p[1], ordre));
        case 4: return LongTiff(p[0], p[1], p[2], p[3], ordre);
        default: return 0;
    }
}

MessageBilingue MessageEndommage() {
    return {"Fichier TIFF endommagé ou tronqué : une valeur pointe hors du fichier.",
            "Damaged or truncated TIFF file: a value points outside the file."};
}

MessageBilingue MessageOrganisation(const std::string& fr, const std::string& en) {
    return {"Organisation TIFF non prise en charge : " + fr + ".", "Unsupported TIFF layout: " + en + "."};
}

// Cap on the strip offsets read from a single entry. An entry with more offsets is treated as
// damaged.
constexpr std::uint32_t MaxBandes = 65536;

}  // namespace

// The resulting code is -2 when refused or damaged, 0 when the directory is too large, -1 when the
// depth is not 8 bits, and -3, -4 or -5 for the compressions flagged below. Otherwise it is 1 or
// 3, the bytes per pixel. Every early return keeps the dump built so far.
EnteteTiff LitEnteteTiff(SourceOctets& src, const std::string& chemin,
                         const std::array<std::int32_t, 769>& paletteCourante) {
    EnteteTiff e;
    // Starts from the colour map in force, so a file without a valid map leaves it as it was.
    e.PaletteTiff = paletteCourante;
    std::string& d = e.Dump;
    d = chemin + CRLF;
    e.MontreDump = true;
    // Any read beyond the file ends parsing here: code -2, no pixel size, and the damage message.
    auto endommage = [&]() -> EnteteTiff& {
        e.code = -2;
        e.TiffOctetsParPixel = 0;
        e.Messages.push_back(MessageEndommage());
        return e;
    };

    // Up to three sample depths are kept, but only bits[0] decides readability.
    std::uint32_t bits[3] = {0, 0, 0};
    // The values assumed when a tag is absent: no compression (1), one sample, one plane.
    std::uint32_t compression = 1;
    std::uint32_t photometrique = 0;
    std::uint32_t echantillons = 1;
    std::uint32_t plans = 1;
    // Separate flags so that an absent width or height is told apart from a stored 0.
    bool largeurLue = false, hauteurLue = false;
    std::uint32_t largeur = 0, hauteur = 0;
    bool tuiles = false;
    // Both flags are only recorded during the loop. They are acted on after the compression
    // checks.
    bool entreeMalFormee = false;
    bool paletteMalFormee = false;

    std::uint8_t h[8];
    if (!src.lit(0, h, 2)) return endommage();
    d += Hex(h[0]) + " " + Hex(h[1]) + "\t";
    std::int16_t ordre = -1;
    // With any other first byte, ordre stays -1 and the directory is never read. bits[0] stays 0,
    // so the header ends with code -1.
    if (h[0] == 'I') ordre = 0;
    else if (h[0] == 'M') ordre = 1;
    else h[0] = '?';
    d += "Type: ";
    d += static_cast<char>(h[0]);
    d += CRLF;

    if (ordre >= 0) {
        // Bytes 2..3 are the version, and 4..7 the offset of the first directory.
        if (!src.lit(2, h + 2, 6)) return endommage();
        char v[16];
        // Printed with at least two digits, so a version of 42 shows as "42" and 7 as "07".
        std::snprintf(v, sizeof v, "%02d", EntierTiff(h[2], h[3], ordre));
        d += Hex(h[2]) + " " + Hex(h[3]) + "\tversion: " + v + CRLF;
        const std::uint32_t ifd = LongTiff(h[4], h[5], h[6], h[7], ordre);
        d += Hex(h[4]) + " " + Hex(h[5]) + " " + Hex(h[6]) + " " + Hex(h[7]) + "\t";
        d += "début: " + std::to_string(ifd) + CRLF;
        std::uint8_t nb[2];
        // The directory starts with its entry count, followed by the 12-byte entries.
        if (!src.lit(ifd, nb, 2)) return endommage();
        const int n = EntierTiff(nb[0], nb[1], ordre);
        d += Hex(nb[0]) + " " + Hex(nb[1]) + "\tn: " + std::to_string(n) + CRLF;
        // A large directory is refused with code 0, not treated as damage.
        if (n > 100) {
            // Refused unread; the user is told why, the tag window stays hidden.
            e.code = 0;
            e.MontreDump = false;
            e.Messages.push_back(
                {"Fichier TIFF non lu : son répertoire compte " + std::to_string(n) +
                     " entrées, le lecteur en accepte 100 au plus.",
                 "TIFF file not read: its directory holds " + std::to_string(n) +
                     " entries, the reader accepts at most 100."});
            return e;
        }
        // Set again only by a colour map entry that is not a single inline value.
        e.TiffAvecPalette = false;
        for (int k = 0; k < n; ++k) {
            std::uint8_t b[12];
            // Entry k lies at ifd + 2 + 12k, computed in 64 bits. With ifd 0xFFFFFFF0 and k 1 the
            // sum does not wrap; it simply lies past the end and the file counts as damaged.
            if (!src.lit(std::uint64_t{ifd} + 2 + 12 * static_cast<std::uint64_t>(k), b, 12)) return endommage();
            const int tag = EntierTiff(b[0], b[1], ordre);
            const InfoTag* info = ChercheTag(tag);
            // Tags outside 254..1000 are shown as 0 in the dump.
            d += "[" + std::to_string(tag >= 254 && tag <= 1000 ? tag : 0) + "]\t";
            d += std::string(info ? info->nom : "?") + "\t" + (info ? info->type : "ASCII") + "\t";
            const int type = EntierTiff(b[2], b[3], ordre);
            const std::uint32_t nombre = LongTiff(b[4], b[5], b[6], b[7], ordre);
            // The number printed after "offset:" is the value count of the entry.
            d += "\tnt: " + std::to_string(type) + " offset: " + std::to_string(nombre) + "\t";
            const std::uint32_t taille = TailleType(type);
            // The values sit in the entry itself when count times size is at most 4. For example,
            // two SHORTs (4 bytes) fit and three (6 bytes) do not. A RATIONAL or unknown type
            // never fits, and neither does a count of 0.
            const bool enLigne = taille > 0 && nombre >= 1 && std::uint64_t{nombre} * taille <= 4;
            // The tags whose values drive the reading. Each must have an integer type and at least
            // one value.
            const bool cle = tag == 256 || tag == 257 || tag == 258 || tag == 259 || tag == 262 || tag == 273 ||
                             tag == 277 || tag == 278 || tag == 284;
            if (cle && (!TypeEntier(type) || nombre == 0)) entreeMalFormee = true;
            // Any tile tag marks the image as tiled, and it is refused later.
            if (tag == 322 || tag == 323 || tag == 324 || tag == 325) tuiles = true;

            // A single value that fits is decoded directly from the entry's value bytes.
            if (nombre == 1 && enLigne) {
                const std::uint32_t valeur = Valeur(b + 8, type, ordre);
                if (TypeEntier(type)) {
                    switch (tag) {
                        // Only integer types update the fields. Other types are just printed.
                        case 256: largeur = valeur; largeurLue = true; d += " ImageWidth="; break;
                        case 257: hauteur = valeur; hauteurLue = true; d += " ImageLength="; break;
                        case 258: bits[0] = valeur; break;
                        case 259: compression = valeur; break;
                        case 262: photometrique = valeur; break;
                        // A single strip offset replaces any earlier list.
                        case 273: e.OffsetsBandes.assign(1, valeur); break;
                        case 277: echantillons = valeur; break;
                        case 278: e.LignesParBande = valeur; break;
                        case 284: plans = valeur; break;
                        default: break;
                    }
                }
                // A colour map needs 768 values, so a single one marks it malformed.
                if (tag == 320) paletteMalFormee = true;
                d += std::to_string(valeur);
            } else {
                // A count other than 1, or values that do not fit inline, including a count of 0
                // or an unknown type.
                if (tag == 320) e.TiffAvecPalette = true;
                // Values: inline when they fit the four value bytes, else at the offset.
                std::uint64_t position = 0;
                if (enLigne) {
                    for (std::uint32_t i = 0; i < nombre; ++i) {
                        if (i) d += " ";
                        d += std::to_string(Valeur(b + 8 + i * taille, type, ordre));
                    }
                } else {
                    // The value bytes hold the offset of the data in the file.
                    position = LongTiff(b[8], b[9], b[10], b[11], ordre);
                    d += std::to_string(position) + " : ";
                    if (tag == 320) d += std::string(CRLF) + "OffsetPalette=" + std::to_string(position) + CRLF;
                }
                // Only the entries the reader uses are read; each is checked
                // against the file's length first.
                std::vector<std::uint8_t> valeurs;
                // Reads at most max values. Inline values are copied from the entry bytes;
                // otherwise they are read from position.
                auto litValeurs = [&](std::uint32_t max) -> bool {
                    const std::uint32_t lus = std::min(nombre, max);
                    if (enLigne) {
                        valeurs.assign(b + 8, b + 8 + lus * taille);
                        return true;
                    }
                    // The whole entry must lie in the file, even where surplus values are skipped.
                    if (position + std::uint64_t{nombre} * taille > src.taille()) return false;
                    // Only the first lus values are kept, taille bytes each.
                    valeurs.resize(std::size_t{lus} * taille);
                    return src.lit(position, valeurs.data(), valeurs.size());
                };
                // Up to three depths. The loop stops at the values actually read, so a count of 2
                // fills only bits[0] and bits[1].
                if (tag == 258 && TypeEntier(type)) {
                    if (!litValeurs(3)) return endommage();
                    for (std::size_t i = 0; i * taille < valeurs.size(); ++i)
                        bits[i] = Valeur(valeurs.data() + i * taille, type, ordre);
                } else if (tag == 273 && TypeEntier(type) && nombre >= 1) {
                    // Refused before reading, so the strip list never holds more than MaxBandes
                    // offsets.
                    if (nombre > MaxBandes) return endommage();
                    if (!litValeurs(MaxBandes)) return endommage();
                    // The new list replaces any earlier single offset.
                    e.OffsetsBandes.clear();
                    for (std::size_t i = 0; i * taille < valeurs.size(); ++i)
                        e.OffsetsBandes.push_back(Valeur(valeurs.data() + i * taille, type, ordre));
                } else if (tag == 320) {
                    // The map must be exactly 768 SHORTs, in three blocks of 256: red, then green,
                    // then blue.
                    if (type != 3 || nombre != 768) {
                        paletteMalFormee = true;
                    } else {
                        if (!litValeurs(768)) return endommage();
                        // 16-bit colours: the 8-bit colour is the high byte.
                        long somme = 0;
                        for (int i = 0; i < 768; ++i) {
                            // The high byte is kept: 0xFF00 gives 255, and 0x80FF gives 128.
                            const int v = EntierTiff(valeurs[2 * i], valeurs[2 * i + 1], ordre) >> 8;
                            e.PaletteTiff[i] = v;
                            somme += v;
                        }
                        // The dump shows every 32nd colour, which makes eight rows of red, green
                        // and blue.
                        for (int i = 0; i < 256; i += 32)
                            d += std::to_string(e.PaletteTiff[i]) + " " + std::to_string(e.PaletteTiff[256 + i]) +
                                 " " + std::to_string(e.PaletteTiff[512 + i]) + CRLF;
                        // A map that is all zeros is replaced by a grey ramp, where entry i is i
                        // in each block.
                        if (somme == 0) {
                            for (int i = 0; i < 256; ++i)
                                e.PaletteTiff[i] = e.PaletteTiff[256 + i] = e.PaletteTiff[512 + i] = i;
                            d += std::string("palette = 0 0 0 ?") + CRLF;
                        }
                        // Set only when the map was really read. OuvreTiff relies on it before
                        // using the map.
                        e.PaletteLue = true;
                    }
                }
            }
            d += CRLF;
        }
    }

    // Sample depth, then compression: a file can show both messages.
    if (bits[0] == 8) {
        e.TiffOctetsParPixel = photometrique == 2 ? 3 : 1;
        e.code = static_cast<std::int16_t>(e.TiffOctetsParPixel);
    } else {
        // Any other depth is reported and the code becomes -1.
        e.Messages.push_back({"Lecture sans palette (256 niveaux de gris) ", "Reading without lut (256 grey levels)"});
        e.code = -1;
        e.TiffOctetsParPixel = 0;
    }
    // These codes override the depth result. For example, a 16-bit LZW file shows both messages
    // and ends with code -3.
    if (compression == 5) {
        e.Messages.push_back({"Compression LZW ...", "Compression LZW ..."});
        e.code = -3;
    } else if (compression >= 2 && compression <= 4) {
        e.Messages.push_back({"Compression CCITT ...", "Compression CCITT ..."});
        e.code = -4;
    } else if (compression == 32773) {
        e.Messages.push_back({"-> 256 niveaux de gris / grey levels", "-> 256 niveaux de gris / grey levels"});
        e.code = -5;
    }
    // A negative code always leaves no pixel size.
    if (e.code < 0) e.TiffOctetsParPixel = 0;
    // The first strip, or 0 when no strip offset was read.
    e.TiffOffsetImage = e.OffsetsBandes.empty() ? 0 : e.OffsetsBandes[0];

    // What the rows need before they can be read safely.
    if (e.code == 1 || e.code == 3) {
        // Turns a readable header into -2 with a reason. The checks below run in order, and only
        // the first failing one is reported.
        auto refuse = [&](MessageBilingue m) {
            e.code = -2;
            e.TiffOctetsParPixel = 0;
            e.Messages.push_back(std::move(m));
        };
        MessageBilingue raison;
        const std::uint32_t opp = static_cast<std::uint32_t>(e.TiffOctetsParPixel);
        // Compression codes not flagged above, such as 6, still reach this point and are refused.
        if (compression != 1) {
            refuse({"Compression TIFF non prise en charge (code " + std::to_string(compression) + ").",
                    "Unsupported TIFF compression (code " + std::to_string(compression) + ")."});
        } else if (entreeMalFormee) {
            refuse({"Fichier TIFF mal formé : une entrée de l'en-tête a un type ou un nombre de valeurs invalide.",
                    "Malformed TIFF file: a header entry has an invalid type or number of values."});
        } else if (tuiles || e.OffsetsBandes.empty()) {
            refuse(MessageOrganisation("image en tuiles ou sans bandes", "tiled image or no strips"));
        } else if (echantillons != opp || (opp == 3 && plans != 1)) {
            refuse(MessageOrganisation("échantillons par pixel ou plans séparés",
                                       "samples per pixel or separate planes"));
        } else if (paletteMalFormee) {
            refuse({"Fichier TIFF mal formé : palette de couleurs invalide.",
                    "Malformed TIFF file: invalid colour map."});
        } else if (!largeurLue || !hauteurLue || !TailleImageAcceptable(largeur, hauteur, &raison)) {
            if (raison.vide())
                raison = {"Image TIFF sans largeur ou hauteur.", "TIFF image without width or height."};
            refuse(raison);
        } else {
            // The bytes of one row, in 64 bits so that width times 3 cannot wrap.
            const std::uint64_t ligne = std::uint64_t{largeur} * opp;
            const std::uint64_t fin = src.taille();
            bool ok = true;
            const std::uint32_t rps = e.LignesParBande;
            // The number of strips, rounded up: a height of 100 with 30 rows per strip gives 4.
            // Zero rows per strip counts as one strip.
            const std::uint64_t nbBandes = rps ? (std::uint64_t{hauteur} + rps - 1) / rps : 1;
            // Strips are checked one by one only with at least two offsets, a non-zero row count
            // and enough offsets. Otherwise the rows are taken as one block from the first offset.
            // ChargeImageTiff uses the same rule.
            if (e.OffsetsBandes.size() >= 2 && rps && e.OffsetsBandes.size() >= nbBandes) {
                for (std::uint64_t i = 0; i < nbBandes && ok; ++i) {
                    // The last strip may be shorter: 100 - 3*30 leaves 10 rows.
                    const std::uint64_t lignes = std::min<std::uint64_t>(rps, hauteur - i * rps);
                    ok = e.OffsetsBandes[i] + lignes * ligne <= fin;
                }
            } else {
                // All rows are contiguous from TiffOffsetImage.
                ok = e.TiffOffsetImage + std::uint64_t{hauteur} * ligne <= fin;
            }
            if (!ok) refuse({"Fichier TIFF tronqué : il se termine avant la dernière ligne de l'image.",
                             "Truncated TIFF file: it ends before the last row of the image."});
        }
    }
    // Clamped so that the conversion to int32 stays positive. The size is kept even for a refused
    // header.
    if (largeurLue) e.Largeur = static_cast<std::int32_t>(std::min<std::uint32_t>(largeur, 0x7fffffff));
    if (hauteurLue) e.Hauteur = static_cast<std::int32_t>(std::min<std::uint32_t>(hauteur, 0x7fffffff));

    // The summary is written only for a header that can be loaded.
    if (e.code == 1 || e.code == 3) {
        d += CRLF + std::to_string(e.TiffOctetsParPixel) + (e.TiffOctetsParPixel == 1 ? " canal de " : " canaux de ") +
             std::to_string(e.Hauteur) + " lignes et " + std::to_string(e.Largeur) + " colonnes" + CRLF;
        d += "BitsPerSample: ";
        // Prints one depth for each byte per pixel, so one or three.
        for (int i = 0; i < e.TiffOctetsParPixel; ++i) d += std::to_string(bits[i]) + " ";
        d += CRLF;
    }
    return e;
}

// Expects a header from LitEnteteTiff. Any code other than 1 or 3 is refused with the damage
// message. On failure c is left empty and raison, if given, explains why.
bool ChargeImageTiff(SourceOctets& src, const EnteteTiff& e, const std::array<PixelBGR, 256>& paletteBGR,
                     bool anglais, ImageChargee& c, MessageBilingue* raison, const Progression& prog) {
    if (e.code != 1 && e.code != 3) {
        if (raison) *raison = MessageEndommage();
        return false;
    }
    // The first progress stage covers only preparation. It is restarted with the load title once
    // memory is obtained.
    prog.Debut(e.Hauteur, "initialisation");
    const int opp = e.TiffOctetsParPixel;
    bool ok = PrepareImageChargee(c, e.Largeur, e.Hauteur, opp == 1, raison);
    std::vector<std::uint8_t> tiffLigne;
    if (ok) {
        try {
            // The row buffer is the only allocation here, and running out of memory becomes a
            // message instead of an exception.
            tiffLigne.assign(static_cast<std::size_t>(opp) * static_cast<std::size_t>(e.Largeur), 0);
        } catch (const std::bad_alloc&) {
            ok = false;
            if (raison) *raison = {"Mémoire insuffisante pour charger cette image.", "Not enough memory to load this image."};
        }
    }
    if (ok) {
        prog.Debut(e.Hauteur, anglais ? "Load and format TIFF image" : "Charge et formate l'image TIFF");
        const std::uint64_t ligne = tiffLigne.size();
        const std::uint32_t rps = e.LignesParBande;
        // The same strip rule as in the header check, so each row is read where its range was
        // verified.
        const bool parBande = e.OffsetsBandes.size() >= 2 && rps &&
                              e.OffsetsBandes.size() >= (std::uint64_t{static_cast<std::uint32_t>(e.Hauteur)} + rps - 1) / rps;
        for (std::int32_t y = 0; y < e.Hauteur && ok; ++y) {
            prog.Avance(y);
            const std::uint64_t pos =
                parBande ? e.OffsetsBandes[static_cast<std::uint32_t>(y) / rps] + (static_cast<std::uint32_t>(y) % rps) * ligne
                         : e.TiffOffsetImage + static_cast<std::uint64_t>(y) * ligne;
            // A read can still fail here, for example if the file shrank after the header was
            // read.
            if (!src.lit(pos, tiffLigne.data(), tiffLigne.size())) {
                ok = false;
                if (raison)
                    *raison = {"Fichier TIFF tronqué : il se termine avant la dernière ligne de l'image.",
                               "Truncated TIFF file: it ends before the last row of the image."};
                break;
            }
            PixelBGR* px = c.Pixels.ligne(y);
            const std::uint8_t* t = tiffLigne.data();
            if (opp == 1) {
                std::int32_t* ph = c.Phases.ligne(y);
                for (std::int32_t x = 0; x < e.Largeur; ++x) {
                    // A one-byte pixel keeps its raw value in Phases and is shown through the
                    // palette.
                    ph[x] = t[x];
                    px[x] = paletteBGR[t[x]];
                }
            } else {
                for (std::int32_t x = 0; x < e.Largeur; ++x) {
                    // Three-byte pixels are taken in red, green, blue order.
                    px[x].Rouge = t[3 * x];
                    px[x].Vert = t[3 * x + 1];
                    px[x].Bleu = t[3 * x + 2];
                }
            }
        }
    }
    // Progress is ended on both success and failure.
    prog.Fin();
    // A failed load leaves no half-filled image behind.
    if (!ok) c = ImageChargee{};
    return ok;
}

// Success sets r.charge. Otherwise r holds the header's messages or the reason in r.erreur.
ResultatLectureTiff OuvreTiff(const std::string& chemin, ImageStore& s, Palettes& p, bool anglais,
                              const Progression& prog) {
    ResultatLectureTiff r;
    SourceFichier f(chemin);
    // A file that cannot be opened gives code -2, with the dump holding only the path.
    if (!f.ouvert()) {
        r.entete.code = -2;
        r.entete.Dump = chemin + CRLF;
        r.entete.Messages.push_back({"Impossible d'ouvrir le fichier " + chemin, "Cannot open the file " + chemin});
        return r;
    }
    r.entete = LitEnteteTiff(f, chemin, p.PaletteTiff);
    const EnteteTiff& e = r.entete;
    // A header that cannot be loaded is returned with its messages, and nothing is read.
    if (e.code != 1 && e.code != 3) return r;

    // The colour map through which one-byte pixels are shown: the file's own,
    // or the one in force.
    Palettes nouvelles = p;
    // Changes go to a copy, so p is untouched if the load or the install fails.
    if (e.PaletteLue) nouvelles.PaletteTiff = e.PaletteTiff;
    // The file's map is applied only to one-byte images that have a colour map entry that was
    // read.
    const bool avecCarte = e.TiffOctetsParPixel == 1 && e.TiffAvecPalette && e.PaletteLue;
    if (avecCarte) {
        PaletteBGRDepuisTiff(nouvelles);
        std::int16_t genre = 1000, variante = 15;
        ChargePalette(nouvelles, genre, variante);
    }
    ImageChargee c;
    // Loading errors go to r.erreur.
    if (!ChargeImageTiff(f, e, nouvelles.PaletteBGR, anglais, c, &r.erreur, prog)) return r;
    if (!InstalleImage(s, std::move(c), &r.erreur)) return r;
    // The palettes are committed only after the image has been installed.
    p = nouvelles;
    r.charge = true;
    return r;
}
