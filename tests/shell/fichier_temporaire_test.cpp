#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "shell/FichierTemporaire.h"

namespace {

namespace fs = std::filesystem;

// A folder of this test's own, removed at the end.
struct Dossier {
    fs::path p;
    Dossier() {
        std::string modele = (fs::temp_directory_path() / "fichier_temporaire_test.XXXXXX").string();
        if (::mkdtemp(modele.data())) p = modele;
    }
    ~Dossier() {
        std::error_code ec;
        fs::remove_all(p, ec);
    }
};

// The process's mask set to m while it lives.
struct Masque {
    mode_t avant;
    explicit Masque(mode_t m) : avant(::umask(m)) {}
    ~Masque() { ::umask(avant); }
};

// The mask in force, read by setting it back at once (this test runs alone).
mode_t MasqueEnForce() {
    const mode_t m = ::umask(0);
    ::umask(m);
    return m;
}

mode_t Mode(const fs::path& f) {
    struct stat s {};
    return ::stat(f.c_str(), &s) == 0 ? s.st_mode & 07777 : 01;
}

std::string Contenu(const fs::path& f) {
    std::ifstream e(f, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(e), {});
}

int Ecrit(const fs::path& f, const std::string& octets) {
    return EcritFichierParTemporaire(f.string(), [&](const EcrivainOctets& ecrit) {
        return ecrit(reinterpret_cast<const std::uint8_t*>(octets.data()), octets.size());
    });
}

}  // namespace

// A new file gets 0666 less the user's mask, save after save (the mask is
// left as it was); a replaced file keeps its own permissions, whatever the
// mask.
TEST(EcritFichierParTemporaire, PermissionsDUnFichierNouveauOuRemplace) {
    Dossier d;
    ASSERT_FALSE(d.p.empty());
    for (const mode_t masque : {mode_t{022}, mode_t{027}, mode_t{077}, mode_t{0}}) {
        const Masque m(masque);
        EXPECT_EQ(ModeNouveauFichier(), 0666 & ~masque);
        EXPECT_EQ(MasqueParUnProcessusFils(), masque);
        for (const char* nom : {"a", "b"}) {
            const fs::path f = d.p / (nom + std::to_string(masque));
            ASSERT_EQ(Ecrit(f, "nouveau"), 0);
            EXPECT_EQ(Mode(f), 0666 & ~masque) << f;
            EXPECT_EQ(MasqueEnForce(), masque) << f;
        }
        for (const mode_t avant : {mode_t{0600}, mode_t{0640}, mode_t{0604}, mode_t{0666}}) {
            const fs::path f = d.p / ("r" + std::to_string(masque));
            ASSERT_EQ(Ecrit(f, "ancien"), 0);
            ASSERT_EQ(::chmod(f.c_str(), avant), 0);
            ASSERT_EQ(Ecrit(f, "remplacé"), 0);
            EXPECT_EQ(Mode(f), avant) << f << " mask " << masque;
            EXPECT_EQ(Contenu(f), "remplacé");
        }
    }
}

// The mask is read without being set, even for a moment: a file another
// thread creates meanwhile always gets the mask in force.
TEST(EcritFichierParTemporaire, LeMasqueLuNeChangeJamais) {
    Dossier d;
    ASSERT_FALSE(d.p.empty());
    const Masque m(022);
    std::atomic<bool> fin{false};
    std::atomic<int> creations{0}, fautes{0};
    std::thread createur([&] {
        const fs::path f = d.p / "f";
        while (!fin.load()) {
            const int fd = ::open(f.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd < 0) break;
            struct stat s {};
            if (::fstat(fd, &s) != 0 || (s.st_mode & 0777) != 0644) ++fautes;
            ::close(fd);
            ::unlink(f.c_str());
            ++creations;
        }
    });
    for (int i = 0; i < 20000 && fautes.load() == 0; ++i) ModeNouveauFichier();
    fin = true;
    createur.join();
    EXPECT_GT(creations.load(), 0);
    EXPECT_EQ(fautes.load(), 0) << "files created with the mask cleared, of " << creations.load();
}

// A file whose mode grants no write permission at all is refused, whoever
// runs the test (the administrator too, whom the system would let write):
// the old file stays byte for byte with its mode, nothing is left beside it.
// Any write bit lets a file the user may write be replaced, its mode kept.
TEST(EcritFichierParTemporaire, FichierEnLectureSeuleRefuse) {
    Dossier d;
    ASSERT_FALSE(d.p.empty());
    const fs::path f = d.p / "f";
    const struct {
        mode_t mode;
        bool refuse;
    } cas[] = {{0444, true},  {0400, true},  {0040, true},  {0004, true}, {0555, true},
               {0000, true},  {0644, false}, {0600, false}, {0200, false}};
    for (const auto& c : cas) {
        {
            std::ofstream(f, std::ios::binary | std::ios::trunc) << "ancien";
        }
        ASSERT_EQ(::chmod(f.c_str(), c.mode), 0);
        EtapeEcriture etape = EtapeEcriture::Remplacement;
        const auto nouveau = [](const EcrivainOctets& ecrit) {
            return ecrit(reinterpret_cast<const std::uint8_t*>("n"), 1);
        };
        const int r = EcritFichierParTemporaire(f.string(), nouveau, &etape);
        EXPECT_EQ(r, c.refuse ? ErreurLectureSeule : 0) << std::oct << c.mode;
        if (c.refuse) {
            EXPECT_EQ(etape, EtapeEcriture::Creation) << std::oct << c.mode;
        }
        EXPECT_EQ(Mode(f), c.mode) << std::oct << c.mode;
        EXPECT_EQ(Contenu(f), c.refuse ? "ancien" : "n") << std::oct << c.mode;
        EXPECT_EQ(std::distance(fs::directory_iterator(d.p), fs::directory_iterator()), 1) << std::oct << c.mode;
        ::chmod(f.c_str(), 0600);
    }
    const MessageBilingue lectureSeule = RaisonEcriture(ErreurLectureSeule);
    EXPECT_EQ(lectureSeule.fr, "Le fichier est en lecture seule : il n'a pas été remplacé.");
    EXPECT_EQ(lectureSeule.en, "The file is read-only: it was not replaced.");
}
