// Replays the fuzzers' seed corpora of the help-archive reader and the
// typed-number reader (and any crash reproducers added to them). The seeds
// have known outcomes; other files need only be read or refused cleanly.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>

#include "shell/ArchiveAide.h"
#include "shell/Arrondi.h"
#include "shell/Saisie.h"

namespace fs = std::filesystem;

namespace {

// Reads the whole file as bytes, zeros included; a file that cannot be opened yields an empty
// string.
std::string Contenu(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// The seed folders sit under fuzz/corpus in the QUARVANE_SOURCE_DIR directory.
fs::path Corpus(const char* nom) { return fs::path(QUARVANE_SOURCE_DIR) / "fuzz" / "corpus" / nom; }

}  // namespace

// Input layout of the archive target: list text, byte 0, data bytes.
TEST(Corpus, ArchiveSeedsGiveTheirOutcome) {
    // Gives the outcome, the number of files written and the number of names refused that one
    // named seed must produce.
    struct Attendu {
        IssueArchive issue;
        int ecrits;
        int refuses;
    };
    const std::map<std::string, Attendu> attendus = {
        {"complete.txt", {IssueArchive::Complet, 2, 0}},
        {"bom_vide.txt", {IssueArchive::Complet, 1, 0}},
        {"nom_refuse.txt", {IssueArchive::Complet, 1, 1}},
        {"incomplete.txt", {IssueArchive::ListeIncomplete, 0, 0}},
        {"tronquee.txt", {IssueArchive::DonneesTronquees, 0, 0}},
        {"ligne_invalide.txt", {IssueArchive::ListeInvalide, 0, 0}},
    };
    std::random_device r;
    const fs::path racine = fs::temp_directory_path() / ("quarvane-corpus-" + std::to_string(r()));
    int vus = 0;
    for (const auto& f : fs::directory_iterator(Corpus("archive"))) {
        const std::string o = Contenu(f.path());
        // The list is the text before the first zero byte. Without one, npos makes substr take the
        // whole input, and the data file is left empty.
        const std::size_t nul = o.find('\0');
        const ListeArchive l = LitListeArchive(std::string_view(o).substr(0, nul));
        // Cleared for each seed so that files left by an earlier seed are not counted.
        fs::remove_all(racine);
        fs::create_directories(racine / "sortie");
        {
            // The enclosing block closes the stream, so the bytes are flushed before
            // DepaqueteArchive reads them.
            std::ofstream d(racine / "donnees.bin", std::ios::binary);
            if (nul != std::string::npos) d << o.substr(nul + 1);
        }
        const BilanArchive b = DepaqueteArchive(l, racine / "donnees.bin", racine / "sortie");
        int ecrits = 0;
        for (const auto& e : fs::directory_iterator(racine / "sortie")) {
            // Whatever the seed, every file written must carry a name that NomArchiveSur accepts.
            EXPECT_TRUE(NomArchiveSur(e.path().filename().string())) << f.path();
            ++ecrits;
        }
        const auto a = attendus.find(f.path().filename().string());
        // Files without a listed outcome only need to get this far without failing.
        if (a == attendus.end()) continue;
        ++vus;
        EXPECT_EQ(b.issue, a->second.issue) << f.path();
        EXPECT_EQ(b.ecrits, a->second.ecrits) << f.path();
        EXPECT_EQ(ecrits, a->second.ecrits) << f.path();
        EXPECT_EQ(static_cast<int>(b.refuses.size()), a->second.refuses) << f.path();
        // The message must be empty exactly when unpacking succeeded.
        EXPECT_EQ(MessageArchive(b).vide(), b.reussi()) << f.path();
    }
    fs::remove_all(racine);
    // Every expected seed must have been seen, so a renamed or deleted seed fails the test.
    EXPECT_EQ(vus, static_cast<int>(attendus.size()));
    // The unpacked bytes of the complete seed are the entries' own.
    fs::create_directories(racine / "sortie");
    const std::string o = Contenu(Corpus("archive") / "complete.txt");
    // The temporary stream is closed, and its bytes flushed, at the end of this statement, before
    // unpacking.
    std::ofstream(racine / "donnees.bin", std::ios::binary) << o.substr(o.find('\0') + 1);
    const BilanArchive b = DepaqueteArchive(LitListeArchive(o.substr(0, o.find('\0'))), racine / "donnees.bin",
                                            racine / "sortie");
    EXPECT_TRUE(b.reussi());
    EXPECT_EQ(Contenu(racine / "sortie" / "index.html"), "<p>a>");
    EXPECT_EQ(Contenu(racine / "sortie" / "img.gif"), "GIF");
    fs::remove_all(racine);
}

// Input layout of the number target: one byte (bit 0: decimal comma), the text.
TEST(Corpus, NumberSeedsGiveTheirValue) {
    struct Attendu {
        bool nombre;
        double valeur;
    };
    const std::map<std::string, Attendu> attendus = {
        {"zero", {true, 0.0}},           {"virgule_exposant", {true, -1500.0}},
        {"blancs", {true, 12.5}},        {"hors_bornes", {false, 0}},
        {"signe_seul", {false, 0}},      {"grand", {true, 2147483647.5}},
        {"lettres", {false, 0}},         {"separateur_etranger", {true, 3.0}},
        {"utf8", {false, 0}},
    };
    int vus = 0;
    for (const auto& f : fs::directory_iterator(Corpus("nombre"))) {
        const std::string o = Contenu(f.path());
        // An empty file has no flag byte and is skipped.
        if (o.empty()) continue;
        // Bit 0 of the first byte picks the decimal separator and the other one becomes the
        // foreign one; bit 1 is passed to FiltreNumerique.
        const char sep = (o[0] & 1) ? ',' : '.';
        const char etranger = sep == '.' ? ',' : '.';
        const std::string texte = o.substr(1);
        double v = -7.0;
        const bool lu = LitNombre(CorrigeDecimale(texte, sep, etranger), sep, v);
        // For any seed, the filter must never make the text longer.
        EXPECT_LE(FiltreNumerique(texte, sep, etranger, (o[0] & 2) != 0).size(), texte.size());
        const auto a = attendus.find(f.path().filename().string());
        if (a == attendus.end()) continue;
        ++vus;
        EXPECT_EQ(lu, a->second.nombre) << f.path();
        if (lu) {
            // The comparison is exact because every expected value, 2147483647.5 included, is
            // representable as a double.
            EXPECT_EQ(v, a->second.valeur) << f.path();
        }
    }
    EXPECT_EQ(vus, static_cast<int>(attendus.size()));
}
