#include "shell/FichierTemporaire.h"

#include <cerrno>
#include <random>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::function<std::string()>& Suffixes() {
    static std::function<std::string()> f;
    return f;
}

// Six letters or digits at random.
std::string SuffixeAuHasard() {
    static const char lettres[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static thread_local std::mt19937_64 g{std::random_device{}() ^ (static_cast<std::uint64_t>(::getpid()) << 32)};
    std::string s(6, 'A');
    for (char& c : s) c = lettres[g() % (sizeof lettres - 1)];
    return s;
}

}  // namespace

SortieFichier::SortieFichier(int fd) : fd_(fd), tampon_(std::size_t{1} << 20) {
    setp(tampon_.data(), tampon_.data() + tampon_.size());
}

SortieFichier::int_type SortieFichier::overflow(int_type c) {
    if (!vide()) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

int SortieFichier::sync() { return vide() ? 0 : -1; }

bool SortieFichier::vide() {
    if (erreur_) return false;
    for (const char* d = pbase(); d < pptr();) {
        const ssize_t n = ::write(fd_, d, static_cast<std::size_t>(pptr() - d));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            erreur_ = n < 0 ? errno : EIO;
            return false;
        }
        d += n;
    }
    setp(tampon_.data(), tampon_.data() + tampon_.size());
    return true;
}

int CreeFichierTemporaire(const std::filesystem::path& dossier, std::filesystem::path& nom) {
    for (int essai = 0; essai < 100; ++essai) {
        const std::function<std::string()>& f = Suffixes();
        nom = dossier / (".quarvane-" + (f ? f() : SuffixeAuHasard()));
        const int fd = ::open(nom.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

mode_t ModeNouveauFichier() {
    const mode_t masque = ::umask(0);
    ::umask(masque);
    return 0666 & ~masque;
}

void SuffixesFichiersTemporaires(std::function<std::string()> suivant) { Suffixes() = std::move(suivant); }

SansSignalTailleFichier::SansSignalTailleFichier() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    pose_ = ::sigaction(SIGXFSZ, &ignore, &avant_) == 0;
}

SansSignalTailleFichier::~SansSignalTailleFichier() {
    if (pose_) ::sigaction(SIGXFSZ, &avant_, nullptr);
}

int EcritFichierParTemporaire(const std::string& chemin, const std::function<bool(const EcrivainOctets&)>& contenu) {
    namespace fs = std::filesystem;
    if (chemin.empty()) return ENOENT;
    const SansSignalTailleFichier sansSignal;
    std::error_code ec;
    const fs::path cible = fs::absolute(fs::path(chemin), ec);
    if (ec) return ec.value();
    struct stat avant {};
    const bool existe = ::stat(cible.c_str(), &avant) == 0;
    if (!existe && errno != ENOENT) return errno;
    if (existe && S_ISDIR(avant.st_mode)) return EISDIR;
    if (existe && ::access(cible.c_str(), W_OK) != 0) return errno;

    fs::path temp;
    int fd = CreeFichierTemporaire(cible.parent_path(), temp);
    if (fd < 0) return errno;
    // Whatever happens from here, the temporary file does not outlive the call.
    struct Nettoyage {
        int& fd;
        fs::path& temp;
        ~Nettoyage() {
            if (fd >= 0) ::close(fd);
            std::error_code e;
            if (!temp.empty()) fs::remove(temp, e);
        }
    } nettoyage{fd, temp};

    const mode_t mode = existe ? avant.st_mode & 07777 : ModeNouveauFichier();
    if (::fchmod(fd, mode) != 0) return errno;
    SortieFichier sortie(fd);
    const bool complet = contenu([&sortie](const std::uint8_t* d, std::size_t n) {
        return sortie.sputn(reinterpret_cast<const char*>(d), static_cast<std::streamsize>(n)) ==
               static_cast<std::streamsize>(n);
    });
    if (sortie.pubsync() != 0 || !complet) return sortie.erreur() ? sortie.erreur() : EIO;
    if (::fsync(fd) != 0) return errno;
    const int fermeture = ::close(fd);
    fd = -1;
    if (fermeture != 0) return errno;
    if (::rename(temp.c_str(), cible.c_str()) != 0) return errno;
    temp.clear();
    return 0;
}
