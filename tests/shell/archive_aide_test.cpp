/*
 * Exercises the help-archive code end to end: ListeFichiers writes a count line and then one
 * "size, name length, path" line per matched file, LitListeArchive parses that text,
 * PaqueteArchive joins the listed files into one data file with a zero byte after each, and
 * DepaqueteArchive writes the entries into a target folder and reports a BilanArchive. Each test
 * works inside a Dossier, which is a temporary folder removed at its end, and checks both the
 * reported outcome and the files on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "shell/ArchiveAide.h"

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

// A fresh folder of this test under the temporary folder.
struct Dossier {
    fs::path racine;
    Dossier() {
        std::random_device r;
        racine = fs::temp_directory_path() / ("quarvane-archive-" + std::to_string(r()));
        fs::create_directories(racine);
    }
    ~Dossier() {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        fs::remove_all(racine, ec);
    }
};

// Binary mode and an explicit length write every byte as given, embedded zeros included, after
// truncating any existing file.
void Ecrit(const fs::path& p, const std::string& octets) {
    std::ofstream f(p, std::ios::binary);
    f.write(octets.data(), static_cast<std::streamsize>(octets.size()));
}

std::string Lit(const fs::path& p) {
    std::string s;
    EXPECT_TRUE(LitFichier(p, s, 1u << 20)) << p;
    return s;
}

// Ends the folder with "/" because the listing shows the folder text joined directly to the file
// name, as in Dossier_(source) + "a.htm".
std::string Dossier_(const fs::path& p) { return p.string() + "/"; }

}  // namespace

// Three files of 10, 0 and 5 bytes: listed, packed into 18 bytes with a zero
// after each file, and unpacked into another folder byte for byte.
TEST(ArchiveAide, ListPackAndUnpackThreeFiles) {
    Dossier d;
    const fs::path source = d.racine / "source", cible = d.racine / "html";
    fs::create_directories(source);
    fs::create_directories(cible);
    // c has five bytes, one of them above 0x7f, so packing and unpacking are checked byte for byte
    // rather than as text.
    const std::string a = "0123456789", c = "\x01\x02\x03\x04\xff"s;
    Ecrit(source / "a.htm", a);
    Ecrit(source / "b.htm", "");
    Ecrit(source / "c.jpg", c);
    // The next three entries must stay out of every listing: notes.txt matches none of the
    // patterns, .cache.htm is hidden and dossier.htm is a folder.
    Ecrit(source / "notes.txt", "not matched");
    Ecrit(source / ".cache.htm", "hidden");
    fs::create_directories(source / "dossier.htm");

    int compte = -1;
    const std::string texte = ListeFichiers(Dossier_(source), "*.gif", compte);  // matches nothing
    EXPECT_EQ(compte, 0);
    EXPECT_EQ(texte, "0\r\n");

    const std::string liste = ListeFichiers(Dossier_(source), "*.HTM", compte) + "";
    EXPECT_EQ(compte, 2);  // letters of either case, folders and hidden files left out
    // "?.*" needs exactly one character before the dot, so it matches a.htm, b.htm and c.jpg.
    // a.htm gives "10\t5\t" for its 10 bytes and its 5-character name.
    const std::string tout = ListeFichiers(Dossier_(source), "?.*", compte);
    ASSERT_EQ(compte, 3);
    EXPECT_EQ(tout, "3\r\n10\t5\t" + Dossier_(source) + "a.htm\r\n0\t5\t" + Dossier_(source) + "b.htm\r\n5\t5\t" +
                        Dossier_(source) + "c.jpg\r\n");

    const ListeArchive l = LitListeArchive(tout + "\r\n\r\n");
    ASSERT_TRUE(l.complete());
    EXPECT_EQ(l.entrees[1].nom, "b.htm");

    const fs::path donnees = d.racine / "listeweb.bin";
    BilanArchive b = PaqueteArchive(l, donnees);
    ASSERT_TRUE(b.reussi());
    const std::string octets = Lit(donnees);
    // 18 = (10 + 1) + (0 + 1) + (5 + 1): each file's bytes plus its trailing zero, with the empty
    // file adding only the zero.
    ASSERT_EQ(octets.size(), 18u);
    EXPECT_EQ(octets, a + "\0"s + "\0"s + c + "\0"s);

    Ecrit(cible / "b.htm", "an older page to be replaced");
    int avances = 0;
    b = DepaqueteArchive(l, donnees, cible, [&](int k) { EXPECT_EQ(k, ++avances); });
    ASSERT_TRUE(b.reussi()) << MessageArchive(b).en;
    EXPECT_EQ(b.ecrits, 3);
    EXPECT_EQ(avances, 3);
    EXPECT_EQ(Lit(cible / "a.htm"), a);
    EXPECT_EQ(Lit(cible / "b.htm"), "");
    EXPECT_EQ(Lit(cible / "c.jpg"), c);
    // No temporary file is left behind.
    int n = 0;
    // Only regular files are counted, so 3 means the old b.htm was replaced rather than kept
    // beside a copy, and that no temporary file remains.
    for (const auto& e : fs::directory_iterator(cible)) n += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(n, 3);
}

// The name is the end of the recorded path, so an archive built elsewhere
// (even with another system's separators) unpacks into the target folder.
TEST(ArchiveAide, NameIsTheEndOfTheRecordedPath) {
    const ListeArchive l = LitListeArchive(
        "3\r\n4\t12\tC:\\aide\\HowToStart.htm\r\n2\t13\t/srv/web/Commencer.htm\r\n1\t7\t/x/été.png\r\n\r\n\r\n");
    ASSERT_TRUE(l.complete());
    EXPECT_EQ(l.entrees[0].nom, "wToStart.htm");  // the last 12 characters
    EXPECT_EQ(l.entrees[1].nom, "Commencer.htm");
    EXPECT_EQ(l.entrees[2].nom, "été.png");  // characters, not bytes
    EXPECT_EQ(l.entrees[0].taille, 4);
}

// Lists that cannot be trusted are refused before anything is written; names
// that would leave the target folder are refused one by one.
TEST(ArchiveAide, HostileOrDamagedListsAndData) {
    struct Cas {
        const char* titre;
        std::string liste;
        std::string donnees;
        IssueArchive issue;
        int ecrits;
        int refuses;
    };
    // Five bytes plus the zero separator make the packed form of one 5-byte entry.
    const std::string d5 = "abcde\0"s;
    // Worked cases: 4294967301 is 2^32 + 5 and is refused rather than read as 5. Two 5-byte
    // entries need 12 data bytes but get 11, so nothing is written. "/w/../../x" cut to 8
    // characters gives "/../../x" and "..\..\x" cut to 5 gives "\..\x"; both are refused while the
    // next entry is still written.
    const Cas cas[] = {
        {"count not a number", "deux\r\n", d5, IssueArchive::ListeInvalide, 0, 0},
        {"negative count", "-1\r\n", "", IssueArchive::ListeInvalide, 0, 0},
        {"count beyond 16 bits", "40000\r\n", "", IssueArchive::ListeInvalide, 0, 0},
        {"negative size", "1\r\n-5\t1\t/a\r\n", d5, IssueArchive::ListeInvalide, 0, 0},
        {"size beyond 32 bits", "1\r\n4294967301\t1\t/a\r\n", d5, IssueArchive::ListeInvalide, 0, 0},
        {"missing field", "1\r\n5\t/a\r\n", d5, IssueArchive::ListeInvalide, 0, 0},
        {"fewer entries than the count", "2\r\n5\t1\t/a\r\n\r\n\r\n", d5 + d5, IssueArchive::ListeIncomplete, 0, 0},
        {"data shorter than the sizes", "2\r\n5\t1\t/a\r\n5\t1\t/b\r\n", d5 + "abcde", IssueArchive::DonneesTronquees, 0, 0},
        {"huge size, small data", "1\r\n2147483646\t1\t/a\r\n", d5, IssueArchive::DonneesTronquees, 0, 0},
        {"parent folder", "2\r\n5\t2\t/..\r\n5\t1\t/b\r\n", d5 + d5, IssueArchive::Complet, 1, 1},
        {"name with a folder part", "2\r\n5\t8\t/w/../../x\r\n5\t1\t/b\r\n", d5 + d5, IssueArchive::Complet, 1, 1},
        {"absolute name", "1\r\n5\t20\t/etc/quarvane-absent\r\n", d5, IssueArchive::Complet, 0, 1},
        {"backslash name", "1\r\n5\t5\t..\\..\\x\r\n", d5, IssueArchive::Complet, 0, 1},
        {"empty name", "1\r\n5\t0\t/a\r\n", d5, IssueArchive::Complet, 0, 1},
        {"LF line ends and trailing text", "1\n5\t1\t/a\ngarbage\n", d5, IssueArchive::Complet, 1, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.titre);
        Dossier d;
        const fs::path cible = d.racine / "html";
        fs::create_directories(cible);
        Ecrit(d.racine / "l.txt", c.liste);
        Ecrit(d.racine / "l.bin", c.donnees);
        BilanArchive lecture;
        const ListeArchive l = LitListeFichier(d.racine / "l.txt", lecture);
        const BilanArchive b = DepaqueteArchive(l, d.racine / "l.bin", cible);
        EXPECT_EQ(b.issue, c.issue);
        EXPECT_EQ(b.ecrits, c.ecrits);
        EXPECT_EQ(static_cast<int>(b.refuses.size()), c.refuses);
        // For failing cases, reading the list file succeeds only when the fault lies in the data,
        // that is DonneesTronquees.
        if (c.issue != IssueArchive::Complet) {
            EXPECT_EQ(lecture.issue == IssueArchive::Complet, c.issue == IssueArchive::DonneesTronquees);
        }
        if (!b.reussi()) {
            EXPECT_FALSE(MessageArchive(b).fr.empty());
        }
        // Nothing outside the target folder: the test folder holds only the
        // archive and the target.
        int dehors = 0;
        for (const auto& e : fs::recursive_directory_iterator(d.racine)) {
            const fs::path rel = fs::relative(e.path(), d.racine);
            // rel.begin() is the first path component, so anything under html counts as inside the
            // target and any other path is a stray file.
            if (rel != "l.txt" && rel != "l.bin" && rel != "html" && rel.begin()->string() != "html") ++dehors;
        }
        EXPECT_EQ(dehors, 0);
        EXPECT_FALSE(fs::exists("/etc/quarvane-absent"));
        int dedans = 0;
        for (const auto& e : fs::directory_iterator(cible)) dedans += e.is_regular_file() ? 1 : 0;
        EXPECT_EQ(dedans, c.ecrits);  // and no temporary file left
    }
}

TEST(ArchiveAide, MissingFilesAndFolder) {
    Dossier d;
    BilanArchive b;
    ListeArchive l = LitListeFichier(d.racine / "absent.txt", b);
    EXPECT_EQ(b.issue, IssueArchive::ListeAbsente);
    EXPECT_NE(MessageArchive(b).en.find("absent.txt"), std::string::npos);

    l = LitListeArchive("1\r\n3\t1\t/a\r\n");
    EXPECT_EQ(DepaqueteArchive(l, d.racine / "absent.bin", d.racine).issue, IssueArchive::DonneesAbsentes);
    // Both the data file and the html folder are missing here and the folder is reported, so the
    // target folder is checked before the data file.
    EXPECT_EQ(DepaqueteArchive(l, d.racine / "absent.bin", d.racine / "html").issue, IssueArchive::DossierAbsent);

    // Packing a listed file that is missing leaves the old data file as it was.
    Ecrit(d.racine / "old.bin", "old");
    l = LitListeArchive("1\r\n3\t1\t" + (d.racine / "x").string() + "\r\n");
    // x does not exist yet, so packing fails with SourceIllisible and old.bin keeps its three
    // bytes.
    EXPECT_EQ(PaqueteArchive(l, d.racine / "old.bin").issue, IssueArchive::SourceIllisible);
    EXPECT_EQ(Lit(d.racine / "old.bin"), "old");

    // A listed file shorter than its recorded size is padded with zeros.
    Ecrit(d.racine / "x", "ab");
    ASSERT_TRUE(PaqueteArchive(l, d.racine / "old.bin").reussi());
    // "ab" is padded to the recorded 3 bytes and then followed by the separator zero, 4 bytes in
    // all.
    EXPECT_EQ(Lit(d.racine / "old.bin"), "ab\0\0"s);
}

TEST(ArchiveAide, SafeNames) {
    for (const char* n : {"a.htm", "Commencer.htm", "été.png", "..a", "a..", "-x"}) EXPECT_TRUE(NomArchiveSur(n)) << n;
    for (const char* n : {"", ".", "..", "a/b", "/a", "a\\b", "C:x"}) EXPECT_FALSE(NomArchiveSur(n)) << n;
    // The s suffix keeps the embedded zero, which a plain char pointer would cut off after "a".
    EXPECT_FALSE(NomArchiveSur("a\0b"s));
}
