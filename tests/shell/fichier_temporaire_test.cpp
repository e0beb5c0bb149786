#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>

#include <fcntl.h>
#include <grp.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "commun/Utilisateur.h"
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

namespace {

// Runs `essai` in a child process as the ordinary user 65534 (group 65534,
// no other group); what it returns, or why it did not end.
std::string CommeUtilisateur(const std::function<std::string()>& test) { return essai::CommeUtilisateur(65534, test); }

std::string Octal(mode_t m) {
    char t[8];
    std::snprintf(t, sizeof t, "%04o", static_cast<unsigned>(m));
    return t;
}

// The read-only rule, mode by mode: refused (true) or replaced, for the
// administrator, who may write any file whose mode grants a write bit to
// anyone, and for an ordinary user over a file of their own, a file of
// another user in their group, and a file of another user and group, each
// in a folder of the user's own (where the replacing rename would succeed).
struct CasLectureSeule {
    mode_t mode;
    bool administrateur, proprietaire, groupe, autres;
};
constexpr CasLectureSeule CasLecturesSeules[] = {
    {0444, true, true, true, true},    {0400, true, true, true, true},     {0040, true, true, true, true},
    {0004, true, true, true, true},    {0555, true, true, true, true},     {0000, true, true, true, true},
    {0644, false, false, true, true},  {0600, false, false, true, true},   {0200, false, false, true, true},
    {0464, false, true, false, true},  {0066, false, true, false, false},  {0020, false, true, false, true},
    {0002, false, true, true, false},  {0666, false, false, false, false},
};

// Writes "n" over f: "" when the answer is the one expected (the refusal at
// the first step, or a success), otherwise what differs.
std::string EssaieRemplacer(const fs::path& f, bool refuse) {
    EtapeEcriture etape = EtapeEcriture::Remplacement;
    const int r = EcritFichierParTemporaire(
        f.string(), [](const EcrivainOctets& ecrit) { return ecrit(reinterpret_cast<const std::uint8_t*>("n"), 1); },
        &etape);
    if (r != (refuse ? ErreurLectureSeule : 0) || (refuse && etape != EtapeEcriture::Creation))
        return f.filename().string() + ": answered " + std::to_string(r) + ", step " +
               std::to_string(static_cast<int>(etape)) + "\n";
    return {};
}

}  // namespace

// A file whose mode grants no write permission at all is refused, whoever
// runs the test (the administrator too, whom the system would let write):
// the old file stays byte for byte with its mode, nothing is left beside it.
// Any write bit, the owner's or not, lets a file the user may write be
// replaced, its mode kept; an ordinary user is refused a file the system
// does not let them write, even where the folder would let them replace it.
TEST(EcritFichierParTemporaire, FichierEnLectureSeuleRefuse) {
    Dossier d;
    ASSERT_FALSE(d.p.empty());
    const bool administrateur = ::geteuid() == 0;
    const fs::path f = d.p / "f";
    for (const auto& c : CasLecturesSeules) {
        const bool refuse = administrateur ? c.administrateur : c.proprietaire;
        {
            std::ofstream(f, std::ios::binary | std::ios::trunc) << "ancien";
        }
        ASSERT_EQ(::chmod(f.c_str(), c.mode), 0);
        EXPECT_EQ(EssaieRemplacer(f, refuse), "") << Octal(c.mode);
        EXPECT_EQ(Mode(f), c.mode) << Octal(c.mode);
        EXPECT_EQ(Contenu(f), refuse ? "ancien" : "n") << Octal(c.mode);
        EXPECT_EQ(std::distance(fs::directory_iterator(d.p), fs::directory_iterator()), 1) << Octal(c.mode);
        ::chmod(f.c_str(), 0600);
    }
    const MessageBilingue lectureSeule = RaisonEcriture(ErreurLectureSeule);
    EXPECT_EQ(lectureSeule.fr, "Le fichier est en lecture seule : il n'a pas été remplacé.");
    EXPECT_EQ(lectureSeule.en, "The file is read-only: it was not replaced.");
    if (!administrateur) return;

    // The ordinary user, in a child process: files of the user's own (o), of
    // user 65533 in the user's group (g), of user and group 65533 (a).
    ASSERT_EQ(::chmod(d.p.c_str(), 0755), 0);
    const fs::path u = d.p / "u";
    ASSERT_TRUE(fs::create_directory(u));
    ASSERT_EQ(::chown(u.c_str(), 65534, 65534), 0);
    const struct {
        char nom;
        uid_t uid;
        gid_t gid;
        bool CasLectureSeule::*refuse;
    } proprietaires[] = {{'o', 65534, 65534, &CasLectureSeule::proprietaire},
                         {'g', 65533, 65534, &CasLectureSeule::groupe},
                         {'a', 65533, 65533, &CasLectureSeule::autres}};
    const auto nom = [](char p, mode_t m) { return std::string(1, p) + Octal(m); };
    for (const auto& c : CasLecturesSeules)
        for (const auto& p : proprietaires) {
            const fs::path g = u / nom(p.nom, c.mode);
            {
                std::ofstream(g, std::ios::binary) << "ancien";
            }
            ASSERT_EQ(::chown(g.c_str(), p.uid, p.gid), 0);
            ASSERT_EQ(::chmod(g.c_str(), c.mode), 0);
        }
    const std::string fautes = CommeUtilisateur([&] {
        std::string r;
        for (const auto& c : CasLecturesSeules)
            for (const auto& p : proprietaires) r += EssaieRemplacer(u / nom(p.nom, c.mode), c.*p.refuse);
        return r;
    });
    EXPECT_EQ(fautes, "");
    std::size_t fichiers = 0;
    for (const auto& c : CasLecturesSeules)
        for (const auto& p : proprietaires) {
            const fs::path g = u / nom(p.nom, c.mode);
            const bool refuse = c.*p.refuse;
            EXPECT_EQ(Mode(g), c.mode) << g;
            EXPECT_EQ(Contenu(g), refuse ? "ancien" : "n") << g;
            ++fichiers;
        }
    EXPECT_EQ(static_cast<std::size_t>(std::distance(fs::directory_iterator(u), fs::directory_iterator())), fichiers);
}
