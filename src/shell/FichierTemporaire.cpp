/*
 * Writes a file by filling a temporary file beside it and renaming it over the target, so the
 * target keeps its old content until the new one is complete. EcritFichierParTemporaire checks the
 * target, creates the temporary file through CreeFichierTemporaire and hands the caller's content
 * callback a writer backed by the buffered SortieFichier. It then flushes, syncs, closes and
 * renames. The new file's permissions come from the existing target, or else from the process
 * mask, read from /proc or, failing that, from a forked child. Temporary names get a random suffix
 * unless SuffixesFichiersTemporaires has installed a generator, which all later calls then share.
 */
#include "shell/FichierTemporaire.h"

#include <cerrno>
#include <random>
#include <string_view>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Empty until SuffixesFichiersTemporaires sets it, and an empty one means random suffixes.
std::function<std::string()>& Suffixes() {
    static std::function<std::string()> f;
    return f;
}

// Six letters or digits at random.
std::string SuffixeAuHasard() {
    static const char lettres[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    // One generator per thread, so threads never share its state; the process id in the high bits
    // makes seeds of different processes differ even when random_device gives them the same value.
    static thread_local std::mt19937_64 g{std::random_device{}() ^ (static_cast<std::uint64_t>(::getpid()) << 32)};
    std::string s(6, 'A');
    for (char& c : s) c = lettres[g() % (sizeof lettres - 1)];
    return s;
}

// The mask from the "Umask:" line of /proc/self/status, which the system
// keeps for each process; false when the file or the line cannot be read.
bool MasqueDuSysteme(mode_t& masque) {
    const int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    // The line is near the top of a file of a few kilobytes.
    char tampon[16384];
    std::size_t n = 0;
    while (n < sizeof tampon) {
        const ssize_t lu = ::read(fd, tampon + n, sizeof tampon - n);
        if (lu < 0 && errno == EINTR) continue;
        if (lu <= 0) break;
        n += static_cast<std::size_t>(lu);
    }
    ::close(fd);
    const std::string_view texte(tampon, n), cle = "Umask:";
    // The key counts only at the very start of the text or right after a newline, so only a line
    // that begins with Umask: is taken.
    std::size_t i = texte.rfind(cle, 0) == 0 ? 0 : texte.find("\nUmask:");
    if (i == std::string_view::npos) return false;
    i += texte[i] == '\n' ? cle.size() + 1 : cle.size();
    while (i < texte.size() && (texte[i] == ' ' || texte[i] == '\t')) ++i;
    mode_t m = 0;
    std::size_t chiffres = 0;
    for (; i < texte.size() && texte[i] >= '0' && texte[i] <= '7'; ++i, ++chiffres) {
        m = static_cast<mode_t>(m * 8 + static_cast<mode_t>(texte[i] - '0'));
        // Stops once the value passes 0777, so a long run of digits cannot overflow mode_t.
        if (m > 0777) return false;
    }
    // Refuses a line with no octal digit, or with anything but the end of line after the digits
    // (for example 0022x).
    if (chiffres == 0 || (i < texte.size() && texte[i] != '\n')) return false;
    masque = m;
    return true;
}

}  // namespace

// The put area covers the whole 1 MiB buffer, so write is called only when it fills or on sync.
SortieFichier::SortieFichier(int fd) : fd_(fd), tampon_(std::size_t{1} << 20) {
    setp(tampon_.data(), tampon_.data() + tampon_.size());
}

SortieFichier::int_type SortieFichier::overflow(int_type c) {
    // A full buffer is written out first; on failure eof makes sputn stop short, so the caller
    // sees fewer bytes than asked.
    if (!vide()) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

int SortieFichier::sync() { return vide() ? 0 : -1; }

bool SortieFichier::vide() {
    // Once a write has failed, the error sticks and no further bytes reach the file.
    if (erreur_) return false;
    for (const char* d = pbase(); d < pptr();) {
        const ssize_t n = ::write(fd_, d, static_cast<std::size_t>(pptr() - d));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write that returns 0 sets no errno, so EIO keeps erreur_ non-zero.
            erreur_ = n < 0 ? errno : EIO;
            return false;
        }
        d += n;
    }
    setp(tampon_.data(), tampon_.data() + tampon_.size());
    return true;
}

int CreeFichierTemporaire(const std::filesystem::path& dossier, std::filesystem::path& nom) {
    // Because of O_EXCL, a name already taken fails with EEXIST; only that error leads to a new
    // name, up to 100 tries, and any other error returns at once with errno set.
    for (int essai = 0; essai < 100; ++essai) {
        const std::function<std::string()>& f = Suffixes();
        nom = dossier / (".quarvane-" + (f ? f() : SuffixeAuHasard()));
        const int fd = ::open(nom.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

mode_t MasqueParUnProcessusFils() {
    // The mask can only be read by setting it; the child's is its own, so no
    // thread of this process ever sees it changed.
    int tube[2];
    if (::pipe2(tube, O_CLOEXEC) != 0) return 077;
    const pid_t fils = ::fork();
    if (fils < 0) {
        ::close(tube[0]);
        ::close(tube[1]);
        return 077;
    }
    if (fils == 0) {
        // Calls that are safe in the child of a process with threads only.
        const mode_t m = ::umask(0);
        ::_exit(::write(tube[1], &m, sizeof m) == static_cast<ssize_t>(sizeof m) ? 0 : 1);
    }
    ::close(tube[1]);
    mode_t m = 0;
    std::size_t recu = 0;
    while (recu < sizeof m) {
        const ssize_t lu = ::read(tube[0], reinterpret_cast<char*>(&m) + recu, sizeof m - recu);
        if (lu < 0 && errno == EINTR) continue;
        if (lu <= 0) break;
        recu += static_cast<std::size_t>(lu);
    }
    ::close(tube[0]);
    int etat = 0;
    while (::waitpid(fils, &etat, 0) < 0 && errno == EINTR) {
    }
    // 077 is the fallback when the pipe, the fork or the read fails, so a new file gets 0666 &
    // ~077 = 0600.
    return recu == sizeof m ? m & 0777 : 077;
}

mode_t ModeNouveauFichier() {
    mode_t masque = 0;
    if (!MasqueDuSysteme(masque)) masque = MasqueParUnProcessusFils();
    // With a mask of 022 this gives 0644.
    return 0666 & ~masque;
}

bool FichierEnLectureSeule(const char* chemin, const struct stat& etat) {
    // Read-only when no write bit is set, or when the bits allow writing but this process may not
    // write.
    return (etat.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(chemin, W_OK) != 0;
}

MessageBilingue RaisonEcriture(int erreur) {
    if (erreur == ErreurLectureSeule)
        return {"Le fichier est en lecture seule : il n'a pas été remplacé.",
                "The file is read-only: it was not replaced.", IconeTexte::Aucune};
    const std::string systeme = std::generic_category().message(erreur);
    return {systeme, systeme, IconeTexte::Aucune};
}

void SuffixesFichiersTemporaires(std::function<std::string()> suivant) { Suffixes() = std::move(suivant); }

// While this object lives, SIGXFSZ is ignored, so a write beyond the file size limit fails with
// EFBIG instead of ending the process; the previous action is restored only if this one was
// installed.
SansSignalTailleFichier::SansSignalTailleFichier() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    pose_ = ::sigaction(SIGXFSZ, &ignore, &avant_) == 0;
}

SansSignalTailleFichier::~SansSignalTailleFichier() {
    if (pose_) ::sigaction(SIGXFSZ, &avant_, nullptr);
}

int EcritFichierParTemporaire(const std::string& chemin, const std::function<bool(const EcrivainOctets&)>& contenu,
                              EtapeEcriture* etape) {
    namespace fs = std::filesystem;
    const auto arret = [etape](EtapeEcriture e, int erreur) {
        if (etape) *etape = e;
        return erreur;
    };
    const auto refus = [&](int erreur) { return arret(EtapeEcriture::Creation, erreur); };
    if (chemin.empty()) return refus(ENOENT);
    const SansSignalTailleFichier sansSignal;
    std::error_code ec;
    const fs::path cible = fs::absolute(fs::path(chemin), ec);
    if (ec) return refus(ec.value());
    struct stat avant {};
    const bool existe = ::stat(cible.c_str(), &avant) == 0;
    if (!existe && errno != ENOENT) return refus(errno);
    if (existe && S_ISDIR(avant.st_mode)) return refus(EISDIR);
    // Checked before any temporary file exists, so a protected target causes nothing to be
    // created.
    if (existe && FichierEnLectureSeule(cible.c_str(), avant)) return refus(ErreurLectureSeule);

    fs::path temp;
    // Made in the target's own folder, so the rename stays within one file system.
    int fd = CreeFichierTemporaire(cible.parent_path(), temp);
    if (fd < 0) return refus(errno);
    // Whatever happens from here, the temporary file does not outlive the call.
    struct Nettoyage {
        int& fd;
        fs::path& temp;
        // Holds fd and temp by reference: setting fd to -1 after close and clearing temp after the
        // rename keep it from closing twice or deleting the new file.
        ~Nettoyage() {
            if (fd >= 0) ::close(fd);
            std::error_code e;
            if (!temp.empty()) fs::remove(temp, e);
        }
    } nettoyage{fd, temp};

    // An existing target's permission, setuid, setgid and sticky bits carry over.
    const mode_t mode = existe ? avant.st_mode & 07777 : ModeNouveauFichier();
    if (::fchmod(fd, mode) != 0) return refus(errno);
    SortieFichier sortie(fd);
    const bool complet = contenu([&sortie](const std::uint8_t* d, std::size_t n) {
        return sortie.sputn(reinterpret_cast<const char*>(d), static_cast<std::streamsize>(n)) ==
               static_cast<std::streamsize>(n);
    });
    if (sortie.pubsync() != 0 || !complet)
        return arret(EtapeEcriture::Ecriture, sortie.erreur() ? sortie.erreur() : EIO);
    if (::fsync(fd) != 0) return arret(EtapeEcriture::Ecriture, errno);
    const int fermeture = ::close(fd);
    fd = -1;
    if (fermeture != 0) return arret(EtapeEcriture::Ecriture, errno);
    // The rename replaces the target in one step, so readers see either the old file or the new
    // one.
    if (::rename(temp.c_str(), cible.c_str()) != 0) return arret(EtapeEcriture::Remplacement, errno);
    temp.clear();
    return 0;
}
