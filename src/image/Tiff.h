// TIFF files: the reader of uncompressed 8-bit pictures (grey, palette, RGB),
// with the readable dump of its first directory for the tag window, and the
// writer of 24-bit and palette files.
//
// Reading is done in full before anything changes: LitEnteteTiff parses and
// checks the header against the file's length, ChargeImageTiff reads the rows
// into an ImageChargee, and OuvreTiff chains both and installs the picture
// and its colour map only when everything succeeded.
#pragma once
#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "image/ImageStore.h"
#include "shell/MessageBilingue.h"
#include "image/Palettes.h"
#include "shell/Progression.h"

struct EtatGradient;

// ---- byte sources ----------------------------------------------------------
class SourceOctets {
public:
    virtual ~SourceOctets() = default;
    virtual std::uint64_t taille() const = 0;
    // Reads n bytes at pos; false when they are not all in the source.
    virtual bool lit(std::uint64_t pos, void* dst, std::size_t n) = 0;
};

class SourceMemoire : public SourceOctets {
public:
    SourceMemoire(const std::uint8_t* d, std::size_t n) : d_(d), n_(n) {}
    std::uint64_t taille() const override { return n_; }
    bool lit(std::uint64_t pos, void* dst, std::size_t n) override;

private:
    const std::uint8_t* d_;
    std::size_t n_;
};

class SourceFichier : public SourceOctets {
public:
    explicit SourceFichier(const std::string& chemin);
    ~SourceFichier() override;
    SourceFichier(const SourceFichier&) = delete;
    SourceFichier& operator=(const SourceFichier&) = delete;
    bool ouvert() const { return f_ != nullptr; }
    std::uint64_t taille() const override { return taille_; }
    bool lit(std::uint64_t pos, void* dst, std::size_t n) override;

private:
    std::FILE* f_ = nullptr;
    std::uint64_t taille_ = 0;
};

// ---- numbers in the file's byte order (ordre 0 "II", otherwise "MM") ---------
std::int32_t EntierTiff(std::uint8_t b0, std::uint8_t b1, std::int16_t ordre);
// The whole unsigned 32-bit value.
std::uint32_t LongTiff(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3, std::int16_t ordre);

// ---- reader ------------------------------------------------------------------
// Codes of LitEnteteTiff: 3 RGB accepted, 1 one byte per pixel accepted,
// 0 more than 100 directory entries (its message, dump not shown), -1 sample
// depth not 8 or unknown byte order, -3 LZW, -4 CCITT, -5 PackBits, -2 a file
// refused for being damaged, truncated, too large or of a layout the reader
// does not understand (its message says which).
struct EnteteTiff {
    std::int16_t code = 0;
    std::int32_t Largeur = 0;
    std::int32_t Hauteur = 0;
    std::int32_t TiffOctetsParPixel = 0;
    std::uint32_t TiffOffsetImage = 0;
    bool TiffAvecPalette = false;
    bool PaletteLue = false;                    // a valid colour map was read into PaletteTiff
    std::array<std::int32_t, 769> PaletteTiff{};  // the map to keep when the picture is installed
    std::vector<std::uint32_t> OffsetsBandes;     // StripOffsets
    std::uint32_t LignesParBande = 0;             // RowsPerStrip (0: absent)
    std::string Dump;                             // text of the tag window, CRLF line ends
    bool MontreDump = false;
    std::vector<MessageBilingue> Messages;        // warning boxes, in order
};

// Parses the header and the first directory. paletteCourante is the colour map
// in force (kept unless the file has its own).
EnteteTiff LitEnteteTiff(SourceOctets& src, const std::string& chemin,
                         const std::array<std::int32_t, 769>& paletteCourante);

// Reads the rows of an accepted file into c. paletteBGR: the map through which
// one-byte pixels are shown (the caller passes the file's own map when it has
// one). False with the message when the rows cannot be read.
bool ChargeImageTiff(SourceOctets& src, const EnteteTiff& e, const std::array<PixelBGR, 256>& paletteBGR, bool anglais,
                     ImageChargee& c, MessageBilingue* raison, const Progression& prog = {});

struct ResultatLectureTiff {
    EnteteTiff entete;
    bool charge = false;   // the picture was installed
    MessageBilingue erreur;  // why the rows were not loaded (after an accepting header)
};

// The whole opening of a TIFF file into the store: header, rows, then the
// image allocation and the colour maps, all or nothing. ExtensionImage is
// left to the caller.
ResultatLectureTiff OuvreTiff(const std::string& chemin, ImageStore& s, Palettes& p, bool anglais = false,
                              const Progression& prog = {});

// ---- writer --------------------------------------------------------------------
// What the palette writer writes: the phase classes (with the colours of the
// defined phase rows 0..DernierePhase), or a gradient plane on display.
struct SourcePalette {
    bool imageGradient = false;  // the gradient-image check box is checked
    bool planDirection = true;   // the gradient label reads "1": plane 1, else plane 2
    const EtatGradient* gradient = nullptr;
    std::vector<PixelBGR> couleursPhases;  // rows 0..DernierePhase
};

// Writes chemin as an uncompressed little-endian TIFF: mode < 0 the display
// image in RGB, otherwise one byte per pixel with a colour map. The bytes go
// to a temporary file beside chemin that replaces it only when everything was
// written, so a failed save never harms an existing file. False, with the
// message, on any failure. PaletteLUT is left as prepared for the colour map.
bool EnregistreTiff(std::int16_t mode, const std::string& chemin, const ImageStore& s, Palettes& p, bool anglais,
                    const SourcePalette& sp, MessageBilingue* raison = nullptr, const Progression& prog = {});

// The bytes of that file, for tests and for the writer.
bool OctetsTiff(std::int16_t mode, const ImageStore& s, Palettes& p, const SourcePalette& sp,
                const std::function<bool(const std::uint8_t*, std::size_t)>& ecrit, const Progression& prog = {});
