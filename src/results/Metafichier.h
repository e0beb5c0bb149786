// Windows metafiles of the result figures: a drawing list replayed into the
// records of a standard disk metafile (18-byte header, no placeable header,
// 16-bit records, logical coordinates, end-of-file record), written by our
// own byte writer.
//
// The replay: the window extent keeps the aspect ratio of the figure's
// surface and always spans (350 x 48)^2 square units; a recorded point is
// written at the nearest integers (halves to even) to s X and s Y, s = 1 for
// list 0 and 0.5 for lists 1 to 5. A figure of k records becomes one
// polyline (no fill) or one filled polygon of its first k - 1 points, drawn
// with a solid pen 32 units wide; an open path a pen 30 wide, a move and one
// line per line-to record; a text one TextOut of its Windows-1252 bytes.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "shell/MessageBilingue.h"

struct ListesDessin;

// An error of the writing, with the number and text the user is shown.
struct ErreurWmf {
    int numero = 0;
    std::string description;
};

// The records of one metafile, built in memory.
class EcrivainWmf {
public:
    EcrivainWmf();

    void EtendueFenetre(std::int16_t x, std::int16_t y);  // SetWindowExt
    // Objects take the lowest free slot of the object table; the slot is returned.
    int CreeStylo(std::int16_t largeur, std::uint32_t couleur);  // solid pen
    // Solid brush; a colour of -1 gives a hollow brush (nothing filled).
    int CreePinceau(std::int32_t couleur);
    void Selectionne(int objet);
    void Supprime(int objet);  // frees the slot
    void DeplaceVers(std::int16_t x, std::int16_t y);
    void LigneVers(std::int16_t x, std::int16_t y);
    void Polyligne(const std::vector<std::int16_t>& xy);  // x0, y0, x1, y1, ...
    void Polygone(const std::vector<std::int16_t>& xy);
    void Texte(std::int16_t x, std::int16_t y, const std::string& octets);  // TextOut, bytes as given

    // Appends the end-of-file record and returns the whole file (header first).
    std::vector<std::uint8_t> Termine();

private:
    void Debut(std::uint16_t fonction, std::size_t motsParametres);
    void Mot(std::uint16_t v);
    void Mot(std::int16_t v) { Mot(static_cast<std::uint16_t>(v)); }
    void Double(std::uint32_t v);
    int Place();

    std::vector<std::uint8_t> corps_;
    std::vector<bool> objets_;
    std::size_t maxObjets_ = 0;
    std::uint32_t maxEnregistrement_ = 0;
};

// Text of the drawing lists (UTF-8) in the Windows Latin code page (1252);
// a character that page lacks becomes '?'.
std::string TexteAnsi(const std::string& utf8);

// Builds the metafile of drawing list `numero`. On failure (list number
// outside 0..5, list never filled, figure size zero or never set, a figure
// running past the end of the list, a text that does not exist) returns
// false with the error to show.
//
// Values beyond the file's signed 16-bit fields (the extent of a figure more
// than about 3.8 times wider than high, coordinates of large figures in list
// 0) are not cut: the extent, every coordinate and the pen widths are then
// scaled down by one common factor, so the picture stays the same.
bool ConstruitMetafichier(const ListesDessin& listes, int numero, std::vector<std::uint8_t>& octets,
                          ErreurWmf& erreur);

enum class IssueWmf {
    Enregistre,          // the file holds the complete metafile
    ErreurEcriture,      // "Error " n " saving file." (nothing written)
    CreationImpossible,  // "Error creating the metafile." + path (the target refused, or not replaced)
    FermetureImpossible  // "Error closing the metafile." (the bytes not all written to disk)
};

struct ResultatWmf {
    IssueWmf issue = IssueWmf::Enregistre;
    ErreurWmf erreur;  // ErreurEcriture
    int systeme = 0;   // CreationImpossible, FermetureImpossible: the system's error number, ErreurLectureSeule
                       // for a read-only file, 0 when none
};

// Writes list `numero` to `chemin`: the metafile is built first, then written
// as every save of the program writes a file (EcritFichierParTemporaire): to
// a fresh temporary file beside the target, flushed to disk and renamed over
// it only when complete, so an error never leaves a partial file nor harms
// the file that was there. A read-only file, or a folder, is not replaced; a
// replaced file keeps its permissions.
ResultatWmf EnregistreMetafichier(const ListesDessin& listes, int numero, const std::string& chemin);

// The message of a failed save (empty on success), `chemin` as the user chose
// it: the headline, then the system's reason when there is one, or for a
// read-only file the sentence every save gives it.
MessageBilingue MessageMetafichier(const ResultatWmf& r, const std::string& chemin);
