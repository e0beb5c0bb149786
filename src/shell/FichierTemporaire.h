// Files written whole or not at all: the bytes go to a temporary file of a
// short name of its own beside the target, which replaces the target only
// once complete. Used by the work-file save, the picture saves and the
// metafile export; all of them refuse a read-only file by the same rule
// (FichierEnLectureSeule), whoever runs the program.
#pragma once
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <streambuf>
#include <string>
#include <vector>

#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>

#include "shell/MessageBilingue.h"

// A new file ".quarvane-XXXXXX" (six letters or digits) in the folder, open
// for reading and writing with the permissions 0600, created by this call
// alone: a file of that name already there is never opened. The name is as
// short whatever the name of the file it stands in for, so that a name as
// long as a folder entry allows can be saved. -1 with errno when none could
// be created (EEXIST once 100 names were all taken).
int CreeFichierTemporaire(const std::filesystem::path& dossier, std::filesystem::path& nom);

// The permissions a new file gets from the user's mask (0666 less the mask).
// The mask is read without being changed, even for a moment: another thread
// creating a file meanwhile gets the mask in force.
mode_t ModeNouveauFichier();

// The user's mask as a child process finds it (the child sets its own mask,
// not this process's); 077 when no child can be started. What
// ModeNouveauFichier uses where the system does not show the mask in
// /proc/self/status.
mode_t MasqueParUnProcessusFils();

// For tests: the six characters after ".quarvane-" of each name tried, in
// order (at random when not set, or set empty).
void SuffixesFichiersTemporaires(std::function<std::string()> suivant);

// While it lives, a file growing past the process's size limit makes the
// write fail (EFBIG) instead of ending the program.
class SansSignalTailleFichier {
public:
    SansSignalTailleFichier();
    ~SansSignalTailleFichier();
    SansSignalTailleFichier(const SansSignalTailleFichier&) = delete;
    SansSignalTailleFichier& operator=(const SansSignalTailleFichier&) = delete;

private:
    struct sigaction avant_ {};
    bool pose_ = false;
};

// Output to an open file, in blocks of 1 MiB; the first error of the system
// is kept (erreur) and nothing more is written after it.
class SortieFichier : public std::streambuf {
public:
    explicit SortieFichier(int fd);
    int erreur() const { return erreur_; }

protected:
    int_type overflow(int_type c) override;
    int sync() override;

private:
    bool vide();
    int fd_;
    int erreur_ = 0;
    std::vector<char> tampon_;
};

// Writes bytes to the file; false once a write failed (nothing more is
// written after that).
using EcrivainOctets = std::function<bool(const std::uint8_t*, std::size_t)>;

// A file that a save does not replace, `etat` being what stat() gave for
// chemin: one whose mode grants no write permission at all (refused even to
// the administrator, whom the system lets write anywhere), or one this user
// may not write to.
bool FichierEnLectureSeule(const char* chemin, const struct stat& etat);

// What EcritFichierParTemporaire answers for a file FichierEnLectureSeule
// refuses; never a system error number.
inline constexpr int ErreurLectureSeule = -1;

// Why a write failed, in French and in English: for ErreurLectureSeule the
// sentence every save gives a read-only file ("Le fichier est en lecture
// seule : il n'a pas été remplacé."), otherwise the system's text of the
// error number (the same in both).
MessageBilingue RaisonEcriture(int erreur);

// Where EcritFichierParTemporaire stopped.
enum class EtapeEcriture {
    Creation,     // nothing written: the target refused, no temporary file made
    Ecriture,     // the bytes not all written, flushed to disk or closed
    Remplacement  // the complete file not renamed over the target
};

// Writes the file chemin whole or not at all: `contenu` gives its bytes to
// the writer it receives and answers whether it gave them all; they go to a
// temporary file beside chemin (CreeFichierTemporaire), flushed to disk and
// renamed over chemin once complete. A replaced file keeps its permissions, a
// new one gets those the user's mask leaves; a folder (EISDIR) or a read-only
// file (ErreurLectureSeule) is not replaced. 0 on success; otherwise the
// system's error number (EIO when `contenu` gave up without a failed write)
// or ErreurLectureSeule, the former file, if any, is left as it was and no
// temporary file is left (also when `contenu` throws, which goes on to the
// caller); `etape`, when given, is then set to where it stopped.
int EcritFichierParTemporaire(const std::string& chemin, const std::function<bool(const EcrivainOctets&)>& contenu,
                              EtapeEcriture* etape = nullptr);
