// The help archive: a list file (text) and a data file (bytes) that carry the
// HTML help pages and their pictures.
//
// List file, lines ended by CR LF (a lone LF is accepted too):
//   line 1       N, the number of files (0 to 32767)
//   lines 2..N+1 size in bytes <TAB> length of the name in characters <TAB>
//                full path at listing time (the name is its last characters)
//   then two empty lines; anything after the Nth entry is ignored.
// Data file: the entries in the order of the list, each its bytes followed by
// one byte 0, without header or separator.
//
// Both are outside bytes: every count, size and offset is checked against the
// files before it is trusted, an entry's name must be a plain file name (no
// folder part, no "." or "..", nothing absolute), and each file is written to
// a temporary file in the target folder and renamed over its final name.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/MessageBilingue.h"

// Names of the two pairs, in the folder of the executable.
inline constexpr const char* ListeInstallation = "listewebi.txt";
inline constexpr const char* DonneesInstallation = "listewebi.bin";
inline constexpr const char* ListeMaintenance = "listeweb.txt";
inline constexpr const char* DonneesMaintenance = "listeweb.bin";
inline constexpr const char* DossierAide = "html";

struct EntreeArchive {
    std::int32_t taille = 0;       // bytes of the file
    std::int16_t longueurNom = 0;  // characters of its name
    std::string chemin;            // full path at listing time (UTF-8)
    std::string nom;               // the last longueurNom characters of chemin
};

struct ListeArchive {
    bool lue = false;               // the first line held a valid count
    std::int16_t nombre = 0;        // N of the first line
    std::vector<EntreeArchive> entrees;  // the entries read, at most N
    int ligneInvalide = 0;          // line number (1-based) that stopped the reading, 0 if none
    bool complete() const { return lue && static_cast<int>(entrees.size()) == nombre; }
};

// Reads a list text. Reading stops at the end of the text, after N entries,
// or at the first line that is not an entry (ligneInvalide).
ListeArchive LitListeArchive(std::string_view texte);

// Reads a whole file into `contenu`; false when it cannot be read or is
// larger than `tailleMax` bytes.
bool LitFichier(const std::filesystem::path& chemin, std::string& contenu, std::uintmax_t tailleMax);

// A name that stays inside the target folder: not empty, not "." or "..",
// no "/" or "\\", no NUL, no drive colon.
bool NomArchiveSur(std::string_view nom);

// Number of characters (code points) of a UTF-8 text, and its last n characters.
int NombreCaracteres(std::string_view utf8);
std::string DerniersCaracteres(std::string_view utf8, int n);

enum class IssueArchive {
    Complet,           // every entry written (refused names apart)
    ListeAbsente,      // the list file is missing or unreadable
    ListeInvalide,     // its first line is not a count, or an entry line is malformed
    ListeIncomplete,   // fewer entries than its count
    DonneesAbsentes,   // the data file is missing or unreadable
    DonneesTronquees,  // the data file is shorter than the entries say
    DossierAbsent,     // the target folder does not exist
    EcritureImpossible, // a file could not be written into the target folder
    SourceIllisible,   // a listed file to pack is missing or unreadable
};

struct BilanArchive {
    IssueArchive issue = IssueArchive::Complet;
    int ecrits = 0;                      // files written
    std::vector<std::string> refuses;    // names refused (their bytes skipped)
    std::string detail;                  // the file or name concerned
    int attendus = 0, lus = 0;           // ListeIncomplete: the count and the entries read
    int ligne = 0;                       // ListeInvalide: the line
    bool reussi() const { return issue == IssueArchive::Complet && refuses.empty(); }
};

// The message for a bilan that is not a plain success (empty for a success).
MessageBilingue MessageArchive(const BilanArchive& bilan);

// The list read from a file: issue ListeAbsente, ListeInvalide or
// ListeIncomplete in `bilan` when it cannot be used whole.
ListeArchive LitListeFichier(const std::filesystem::path& chemin, BilanArchive& bilan);

// Checks the list against the data file (every entry's size + 1 bytes must lie
// inside it) and then unpacks every entry into `dossier`, which must exist.
// Nothing is written when the check fails. `avance(k)` is called before entry
// k (1-based) is written.
BilanArchive DepaqueteArchive(const ListeArchive& liste, const std::filesystem::path& donnees,
                              const std::filesystem::path& dossier, const std::function<void(int)>& avance = {});

// Packs the listed files into `donnees` (replaced only on success): for each
// entry, the first `taille` bytes of the file at its full path (bytes 0 where
// the file is shorter) followed by one byte 0.
BilanArchive PaqueteArchive(const ListeArchive& liste, const std::filesystem::path& donnees,
                            const std::function<void(int)>& avance = {});

// Lists the ordinary files of `dossier` (a folder path ending with a
// separator) whose names match `motif` ("*" and "?" wildcards, letters of
// either case), hidden files apart, sorted by name. Returns the listing text:
// the count, CR LF, then one line per file "size TAB name length TAB
// folder+name CR LF". At most 32767 files are listed; files of 2 GiB or more
// are left out.
std::string ListeFichiers(const std::string& dossier, const std::string& motif, int& compte);

// Writes a text to a file through a temporary file and a rename.
bool EcritFichierAtomique(const std::filesystem::path& chemin, std::string_view contenu);
