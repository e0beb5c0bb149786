// The metafile writer: records of a replayed drawing list, read back byte by
// byte, the extent and its 16-bit limit, the errors, the file written only
// when complete, and the independent reader (wmf2svg) on our files.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "results/ListeDessin.h"
#include "results/Metafichier.h"
#include "shell/FichierTemporaire.h"

namespace {

struct Enreg {
    std::uint16_t fonction;
    std::vector<std::int16_t> p;  // parameters as 16-bit words
};

std::uint16_t Mot(const std::vector<std::uint8_t>& o, std::size_t i) {
    return static_cast<std::uint16_t>(o[i] | (o[i + 1] << 8));
}

// Reads the records back, checking the header and every size on the way.
std::vector<Enreg> Lit(const std::vector<std::uint8_t>& o) {
    std::vector<Enreg> r;
    EXPECT_GE(o.size(), 18u);
    EXPECT_EQ(Mot(o, 0), 1);
    EXPECT_EQ(Mot(o, 2), 9);
    EXPECT_EQ(Mot(o, 4), 0x0300);
    const std::uint32_t mots = Mot(o, 6) | (static_cast<std::uint32_t>(Mot(o, 8)) << 16);
    EXPECT_EQ(mots * 2u, o.size());
    const std::uint32_t maxRec = Mot(o, 12) | (static_cast<std::uint32_t>(Mot(o, 14)) << 16);
    std::uint32_t plusGrand = 0;
    std::size_t i = 18;
    while (i + 6 <= o.size()) {
        const std::uint32_t taille = Mot(o, i) | (static_cast<std::uint32_t>(Mot(o, i + 2)) << 16);
        Enreg e{Mot(o, i + 4), {}};
        for (std::size_t k = 3; k < taille; ++k) e.p.push_back(static_cast<std::int16_t>(Mot(o, i + 2 * k)));
        plusGrand = std::max(plusGrand, taille);
        r.push_back(e);
        i += 2 * taille;
        if (e.fonction == 0) break;
    }
    EXPECT_EQ(i, o.size());
    EXPECT_EQ(plusGrand, maxRec);
    EXPECT_FALSE(r.empty());
    if (!r.empty()) {
        EXPECT_EQ(r.back().fonction, 0);
    }
    return r;
}

std::vector<Enreg> Genre(const std::vector<Enreg>& r, std::uint16_t f) {
    std::vector<Enreg> s;
    for (auto& e : r)
        if (e.fonction == f) s.push_back(e);
    return s;
}

constexpr std::uint16_t Ext = 0x020C, Stylo = 0x02FA, Pinceau = 0x02FC, Select = 0x012D, Suppr = 0x01F0,
                        MoveTo = 0x0214, LineTo = 0x0213, Polyline = 0x0325, Polygon = 0x0324, TextOut = 0x0521;

void Record(ListeDessin& l, float x, float y, std::int32_t ct, std::int32_t cf, std::int16_t n) {
    l.X.push_back(x);
    l.Y.push_back(y);
    l.CouleurTrait.push_back(ct);
    l.CouleurFond.push_back(cf);
    l.NbPoints.push_back(n);
}

std::vector<std::uint8_t> Construit(const ListesDessin& L, int n) {
    std::vector<std::uint8_t> o;
    ErreurWmf e;
    EXPECT_TRUE(ConstruitMetafichier(L, n, o, e)) << e.numero << " " << e.description;
    return o;
}

}  // namespace

TEST(Metafichier, SegmentSeulDuRose) {
    // Records (100, 100, 0, -1, -1) and (200, 100, -1, -1, -1) in list 1 of a 500 x 500 figure.
    ListesDessin L;
    L.TailleFigures[1] = {500, 500};
    Record(L.Listes[1], 100, 100, 0, -1, -1);
    Record(L.Listes[1], 200, 100, -1, -1, -1);
    auto r = Lit(Construit(L, 1));
    ASSERT_EQ(r.size(), 7u);
    EXPECT_EQ(r[0].fonction, Ext);
    EXPECT_EQ(r[0].p, (std::vector<std::int16_t>{16800, 16800}));
    EXPECT_EQ(r[1].fonction, Stylo);
    EXPECT_EQ(r[1].p, (std::vector<std::int16_t>{0, 30, 0, 0, 0}));  // solid, width 30, black
    EXPECT_EQ(r[2].fonction, Select);
    EXPECT_EQ(r[2].p, (std::vector<std::int16_t>{0}));
    EXPECT_EQ(r[3].fonction, MoveTo);
    EXPECT_EQ(r[3].p, (std::vector<std::int16_t>{50, 50}));  // y, x
    EXPECT_EQ(r[4].fonction, LineTo);
    EXPECT_EQ(r[4].p, (std::vector<std::int16_t>{50, 100}));
    EXPECT_EQ(r[5].fonction, Suppr);  // the last pen
    EXPECT_EQ(r[5].p, (std::vector<std::int16_t>{0}));
    EXPECT_EQ(r[6].fonction, 0);  // no brush for an open path; end of file
}

TEST(Metafichier, EtendueGardeLesProportions) {
    struct Cas {
        float w, h;
        std::int16_t ex, ey;
    } cas[] = {{500, 500, 16800, 16800}, {600, 400, 20576, 13717}, {1200, 900, 19399, 14549}};
    for (const Cas& c : cas) {
        ListesDessin L;
        L.TailleFigures[2] = {c.w, c.h};
        Record(L.Listes[2], 0, 0, 0, -1, -1);
        auto r = Lit(Construit(L, 2));
        EXPECT_EQ(r[0].p, (std::vector<std::int16_t>{c.ey, c.ex})) << c.w << " x " << c.h;
    }
}

TEST(Metafichier, RectangleBlancEnPolygoneDeQuatreSommets) {
    // The calls of the drawing-list example: a white-filled rectangle with a black outline and one text.
    ListesDessin L;
    L.NouvelEnregistrement(5, 100, 50);
    L.AjouteDebutFigure(0, 0, 0, 16777215, 5);
    L.AjouteLigneVers(100, 0);
    L.AjouteLigneVers(100, 50);
    L.AjouteLigneVers(0, 50);
    L.AjouteLigneVers(0, 0);
    L.AjouteTexte(10, 10, "a");
    L.CopieListe(5);
    auto r = Lit(Construit(L, 5));
    auto pinceaux = Genre(r, Pinceau);
    ASSERT_EQ(pinceaux.size(), 1u);
    EXPECT_EQ(pinceaux[0].p, (std::vector<std::int16_t>{0, -1, 0x00FF, 0}));  // solid white
    auto stylos = Genre(r, Stylo);
    ASSERT_EQ(stylos.size(), 1u);
    EXPECT_EQ(stylos[0].p[1], 32);
    auto poly = Genre(r, Polygon);
    ASSERT_EQ(poly.size(), 1u);
    EXPECT_EQ(poly[0].p, (std::vector<std::int16_t>{4, 0, 0, 2400, 0, 2400, 1200, 0, 1200}));
    EXPECT_TRUE(Genre(r, Polyline).empty());
    EXPECT_EQ(Genre(r, MoveTo)[0].p, (std::vector<std::int16_t>{0, 0}));
    // The text at (240, 240), one byte padded to a word.
    auto t = Genre(r, TextOut);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].p, (std::vector<std::int16_t>{1, 'a', 240, 240}));
    // Brush and pen take slots 0 and 1, both deleted at the end.
    auto s = Genre(r, Select);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].p[0], 0);
    EXPECT_EQ(s[1].p[0], 1);
    EXPECT_EQ(Genre(r, Suppr).size(), 2u);
}

TEST(Metafichier, FigureDeDixNeufPointsEnPolyligneDeDixHuit) {
    ListesDessin L;
    L.TailleFigures[1] = {400, 400};
    Record(L.Listes[1], 1000, 0, 255, -1, 19);
    for (int k = 1; k <= 18; ++k) Record(L.Listes[1], 1000.0f + 10 * k, 2.0f * k, -1, -1, -1);
    Record(L.Listes[1], 7, 9, -1, -1, -1);  // after the figure: an ordinary line-to
    auto r = Lit(Construit(L, 1));
    auto pl = Genre(r, Polyline);
    ASSERT_EQ(pl.size(), 1u);
    ASSERT_EQ(pl[0].p.size(), 1u + 36u);
    EXPECT_EQ(pl[0].p[0], 18);
    EXPECT_EQ(pl[0].p[1], 500);  // first point, halved
    EXPECT_EQ(pl[0].p[35], 585);  // 18th point: record 18 (k = 17), x = 1170 / 2
    EXPECT_EQ(pl[0].p[36], 17);
    // The hollow brush of an unfilled figure, the red pen of width 32.
    auto pin = Genre(r, Pinceau);
    ASSERT_EQ(pin.size(), 1u);
    EXPECT_EQ(pin[0].p[0], 1);
    EXPECT_EQ(Genre(r, Stylo)[0].p, (std::vector<std::int16_t>{0, 32, 0, 255, 0}));
    // The 19th record is consumed; the next one is a line-to of its own.
    auto lt = Genre(r, LineTo);
    ASSERT_EQ(lt.size(), 1u);
    EXPECT_EQ(lt[0].p, (std::vector<std::int16_t>{4, 4}));  // 4.5 and 3.5 to even
}

TEST(Metafichier, ListeZeroSansFacteurEtObjetsRemplaces) {
    ListesDessin L;
    L.TailleFigures[0] = {100, 100};
    Record(L.Listes[0], 101, 33, 0, -1, -1);
    Record(L.Listes[0], 201, 35, -1, -1, -1);
    Record(L.Listes[0], 5, 5, 65280, -1, -1);
    Record(L.Listes[0], 6, 6, -1, -1, -1);
    auto r = Lit(Construit(L, 0));
    EXPECT_EQ(Genre(r, MoveTo)[0].p, (std::vector<std::int16_t>{33, 101}));
    EXPECT_EQ(Genre(r, LineTo)[0].p, (std::vector<std::int16_t>{35, 201}));
    // Second pen takes slot 1, then the first (slot 0) is deleted; at the end slot 1.
    std::vector<std::uint16_t> suite;
    for (auto& e : r)
        if (e.fonction == Select || e.fonction == Suppr) suite.push_back(static_cast<std::uint16_t>(e.fonction * 10 + e.p[0]));
    EXPECT_EQ(suite, (std::vector<std::uint16_t>{Select * 10 + 0, Select * 10 + 1, Suppr * 10 + 0, Suppr * 10 + 1}));
}

TEST(Metafichier, ErreursDeLecture) {
    ListesDessin L;
    L.TailleFigures[1] = {100, 100};
    Record(L.Listes[1], 0, 0, 0, -1, 3);  // a figure of 3 records with 2 in the list
    Record(L.Listes[1], 1, 1, -1, -1, -1);
    L.TailleFigures[3] = {0, 100};
    Record(L.Listes[3], 0, 0, 0, -1, -1);
    L.TailleFigures[5] = {100, 100};
    Record(L.Listes[5], 0, 0, -4, -1, -1);  // text 3 of none
    Record(L.Listes[2], 0, 0, 0, -1, -1);    // size never set
    struct Cas {
        int liste, numero;
    } cas[] = {{-1, 9}, {6, 9}, {4, 9}, {1, 9}, {3, 11}, {5, 9}, {2, 6}};
    for (const Cas& c : cas) {
        std::vector<std::uint8_t> o;
        ErreurWmf e;
        EXPECT_FALSE(ConstruitMetafichier(L, c.liste, o, e)) << c.liste;
        EXPECT_EQ(e.numero, c.numero) << c.liste;
        EXPECT_FALSE(e.description.empty());
    }
}

TEST(Metafichier, AuDelaDeSeizeBitsToutEstReduitEnsemble) {
    // A figure 9.3 times wider than high (the compact count diagram): the
    // extent would need 51 234 units.
    ListesDessin L;
    L.TailleFigures[3] = {930, 100};
    Record(L.Listes[3], 0, 0, 0, -1, -1);
    Record(L.Listes[3], 930 * 31.2f, 100 * 31.2f, -1, -1, -1);
    auto r = Lit(Construit(L, 3));
    const double ex = r[0].p[1], ey = r[0].p[0];
    EXPECT_EQ(ex, 32767);
    EXPECT_NEAR(ex / ey, 9.3, 0.01);
    const auto lt = Genre(r, LineTo)[0].p;
    // The point keeps its place relative to the extent.
    const double f = 32767.0 / (350.0 * static_cast<float>(std::sqrt(9.3)) * 48);
    EXPECT_NEAR(lt[1], 930 * 31.2 / 2 * f, 1);
    EXPECT_NEAR(lt[0], 100 * 31.2 / 2 * f, 1);
    EXPECT_EQ(Genre(r, Stylo)[0].p[1], 19);  // 30 units shrunk alike
}

TEST(Metafichier, TextesEnPageLatineWindows) {
    EXPECT_EQ(TexteAnsi("Aw"), "Aw");
    EXPECT_EQ(TexteAnsi("\xC6\x92 \xC3\xA9\xC2\xB0"), "\x83 \xE9\xB0");  // florin, e acute, degree
    EXPECT_EQ(TexteAnsi("\xE2\x82\xAC"), "\x80");                       // euro
    EXPECT_EQ(TexteAnsi("\xCF\x88"), "?");                              // psi is not in the page
    EXPECT_EQ(TexteAnsi("a\xFF" "b"), "a?b");                             // broken UTF-8
}

namespace {

std::string Dossier() {
    auto d = std::filesystem::temp_directory_path() / "quarvane_wmf_test";
    std::filesystem::remove_all(d);
    std::filesystem::create_directories(d);
    return d.string();
}

std::string Contenu(const std::string& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

ListesDessin FigureRose() {
    ListesDessin L;
    L.NouvelEnregistrement(1, 400, 300);
    L.AjouteDebutFigure(0, 0, 0, 16777215, 5);
    L.AjouteLigneVers(400, 0);
    L.AjouteLigneVers(400, 300);
    L.AjouteLigneVers(0, 300);
    L.AjouteLigneVers(0, 0);
    L.AjouteDebutFigure(50, 150, 255, -1, -1);
    L.AjouteLigneVers(350, 150);
    L.AjouteTexte(20, 20, "Traversées Aw");
    L.CopieListe(1);
    return L;
}

}  // namespace

TEST(Metafichier, FichierEcritEntierOuPasDuTout) {
    const std::string d = Dossier();
    const std::string chemin = d + "/figure.wmf";
    {
        std::ofstream f(chemin);
        f << "ancien";
    }
    ListesDessin L = FigureRose();
    // An error leaves the old file as it was and no temporary file.
    ResultatWmf r = EnregistreMetafichier(L, 4, chemin);
    EXPECT_EQ(r.issue, IssueWmf::ErreurEcriture);
    EXPECT_EQ(r.erreur.numero, 9);
    EXPECT_EQ(Contenu(chemin), "ancien");
    // Success replaces it with the whole metafile.
    r = EnregistreMetafichier(L, 1, chemin);
    EXPECT_EQ(r.issue, IssueWmf::Enregistre);
    std::vector<std::uint8_t> attendu;
    ErreurWmf e;
    ASSERT_TRUE(ConstruitMetafichier(L, 1, attendu, e));
    const std::string c = Contenu(chemin);
    EXPECT_EQ(std::vector<std::uint8_t>(c.begin(), c.end()), attendu);
    int fichiers = 0;
    for (auto& x : std::filesystem::directory_iterator(d)) {
        (void)x;
        ++fichiers;
    }
    EXPECT_EQ(fichiers, 1);
    // A folder that does not exist: the metafile cannot be created.
    r = EnregistreMetafichier(L, 1, d + "/absent/figure.wmf");
    EXPECT_EQ(r.issue, IssueWmf::CreationImpossible);
    // A name as long as a folder entry allows (255 bytes) is saved too, and
    // leaves nothing else beside it.
    const std::string longue = d + "/" + std::string(251, 'f') + ".wmf";
    r = EnregistreMetafichier(L, 1, longue);
    EXPECT_EQ(r.issue, IssueWmf::Enregistre);
    const std::string cl = Contenu(longue);
    EXPECT_EQ(std::vector<std::uint8_t>(cl.begin(), cl.end()), attendu);
    fichiers = 0;
    for (auto& x : std::filesystem::directory_iterator(d)) {
        (void)x;
        ++fichiers;
    }
    EXPECT_EQ(fichiers, 2);
}

mode_t Mode(const std::string& f) {
    struct stat s {};
    return ::stat(f.c_str(), &s) == 0 ? s.st_mode & 07777 : 01;
}

std::set<std::string> Noms(const std::string& d) {
    std::set<std::string> n;
    for (const auto& e : std::filesystem::directory_iterator(d)) n.insert(e.path().filename().string());
    return n;
}

// What differs from a save refused for the system's reason `erreur` (or as a
// read-only file), one line each ("" when nothing does).
std::string Refus(const ResultatWmf& r, const std::string& chemin, IssueWmf issue, int erreur) {
    const std::string titre =
        issue == IssueWmf::CreationImpossible ? "Error creating the metafile." + chemin : "Error closing the metafile.";
    const bool lectureSeule = erreur == ErreurLectureSeule;
    const std::string systeme = lectureSeule ? std::string() : std::strerror(erreur) + std::string(".");
    const std::string raison = lectureSeule ? "The file is read-only: it was not replaced." : systeme;
    const std::string raisonFr =
        lectureSeule ? "Le fichier est en lecture seule : il n'a pas été remplacé." : systeme;
    const MessageBilingue m = MessageMetafichier(r, chemin);
    std::string fautes;
    if (r.issue != issue) fautes += "issue " + std::to_string(static_cast<int>(r.issue)) + "\n";
    if (r.systeme != erreur) fautes += "system error " + std::to_string(r.systeme) + "\n";
    const std::string dit = lectureSeule ? "\n" : "\nThe system says: ", ditFr = lectureSeule ? "\n" : "\nLe système répond : ";
    if (m.en != titre + dit + raison) fautes += "shown: " + m.en + "\n";
    if (m.fr != titre + ditFr + raisonFr) fautes += "shown: " + m.fr + "\n";
    return fautes;
}

// As every save: a new file takes the permissions the user's mask leaves,
// a replaced one keeps its own; a target that cannot be written names the
// system's reason and leaves the folder as it was.
TEST(Metafichier, EnregistreCommeLesAutresFichiers) {
    const std::string d = Dossier();
    const ListesDessin L = FigureRose();
    std::vector<std::uint8_t> attendu;
    ErreurWmf e;
    ASSERT_TRUE(ConstruitMetafichier(L, 1, attendu, e));
    const std::string octets(attendu.begin(), attendu.end());
    const mode_t masque = ::umask(027);
    const std::string nouveau = d + "/nouveau.wmf", remplace = d + "/remplace.wmf";
    EXPECT_EQ(EnregistreMetafichier(L, 1, nouveau).issue, IssueWmf::Enregistre);
    { std::ofstream(remplace) << "ancien"; }
    ::chmod(remplace.c_str(), 0600);
    EXPECT_EQ(EnregistreMetafichier(L, 1, remplace).issue, IssueWmf::Enregistre);
    ::umask(masque);
    EXPECT_EQ(Mode(nouveau), 0640u);
    EXPECT_EQ(Mode(remplace), 0600u);
    EXPECT_EQ(Contenu(remplace), octets);
    EXPECT_TRUE(MessageMetafichier({}, remplace).vide());

    std::filesystem::create_directory(d + "/dossier.wmf");
    const struct {
        std::string chemin;
        int erreur;
    } refus[] = {{d + "/absent/figure.wmf", ENOENT},
                 {remplace + "/figure.wmf", ENOTDIR},
                 {d + "/" + std::string(252, 'n') + ".wmf", ENAMETOOLONG},
                 {d + "/dossier.wmf", EISDIR}};
    for (const auto& c : refus)
        EXPECT_EQ(Refus(EnregistreMetafichier(L, 1, c.chemin), c.chemin, IssueWmf::CreationImpossible, c.erreur), "")
            << c.chemin;
    EXPECT_EQ(Noms(d), (std::set<std::string>{"dossier.wmf", "nouveau.wmf", "remplace.wmf"}));
    EXPECT_EQ(Contenu(remplace), octets);
}

// A disk that fills up (the process's file-size limit, which binds the
// administrator too) stops the save in the system's words; the former file
// stays whole, no temporary file is left. In a child process, the limit its
// own.
TEST(MetafichierDeathTest, DisquePlein) {
    const std::string d = Dossier(), chemin = d + "/plein.wmf";
    { std::ofstream(chemin) << "ancien"; }
    const ListesDessin L = FigureRose();
    const auto enfant = [&] {
        rlimit avant{};
        if (::getrlimit(RLIMIT_FSIZE, &avant) != 0) std::_Exit(2);
        rlimit limite = avant;
        limite.rlim_cur = 16;
        if (::setrlimit(RLIMIT_FSIZE, &limite) != 0) std::_Exit(2);
        const std::string fautes =
            Refus(EnregistreMetafichier(L, 1, chemin), chemin, IssueWmf::FermetureImpossible, EFBIG);
        ::setrlimit(RLIMIT_FSIZE, &avant);  // for what the child says
        std::fputs(fautes.c_str(), stderr);
        std::_Exit(fautes.empty() ? 0 : 1);
    };
    EXPECT_EXIT(enfant(), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(Contenu(chemin), "ancien");
    EXPECT_EQ(Noms(d), std::set<std::string>{"plein.wmf"});
}

// A user without write permission: a read-only file of the user's own and
// another user's file in the user's folder are refused as read-only files, a
// new file in a read-only folder in the system's words; all are left as they
// were. In a
// child process, as an ordinary user when the tests run as the
// administrator (whom permissions do not stop); another user's file is only
// made then.
TEST(MetafichierDeathTest, UtilisateurSansDroitDEcriture) {
    namespace fs = std::filesystem;
    const std::string base = Dossier(), d = base + "/u";
    const bool administrateur = ::geteuid() == 0;
    fs::create_directory(d);
    fs::create_directory(d + "/ferme");
    const std::string propre = d + "/propre.wmf", autrui = d + "/autrui.wmf", ferme = d + "/ferme/nouveau.wmf";
    { std::ofstream(propre) << "ancien"; }
    std::vector<std::string> cibles{propre, ferme};
    if (administrateur) {
        { std::ofstream(autrui) << "ancien"; }
        ::chmod(autrui.c_str(), 0644);
        cibles.push_back(autrui);
        ASSERT_EQ(::chown(d.c_str(), 65534, 65534), 0);
        ASSERT_EQ(::chown(propre.c_str(), 65534, 65534), 0);
        ASSERT_EQ(::chown((d + "/ferme").c_str(), 65534, 65534), 0);
    }
    ::chmod(base.c_str(), 0755);
    ::chmod(d.c_str(), 0755);
    ::chmod(propre.c_str(), 0444);
    ::chmod((d + "/ferme").c_str(), 0555);
    const ListesDessin L = FigureRose();
    const auto enfant = [&] {
        if (administrateur && (::setgid(65534) != 0 || ::setuid(65534) != 0)) std::_Exit(2);
        std::string fautes;
        for (const std::string& c : cibles)
            fautes += Refus(EnregistreMetafichier(L, 1, c), c, IssueWmf::CreationImpossible,
                            c == ferme ? EACCES : ErreurLectureSeule);
        std::fputs(fautes.c_str(), stderr);
        std::_Exit(fautes.empty() ? 0 : 1);
    };
    EXPECT_EXIT(enfant(), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(Contenu(propre), "ancien");
    EXPECT_EQ(Mode(propre), 0444u);
    if (administrateur) {
        EXPECT_EQ(Contenu(autrui), "ancien");
    }
    std::set<std::string> noms{"ferme", "propre.wmf"};
    if (administrateur) noms.insert("autrui.wmf");
    EXPECT_EQ(Noms(d), noms);
    EXPECT_TRUE(fs::is_empty(d + "/ferme"));
    ::chmod((d + "/ferme").c_str(), 0755);
}

TEST(Metafichier, LecteurIndependant) {
    if (std::system("command -v wmf2svg > /dev/null 2>&1") != 0) {
        if (std::getenv("CI")) FAIL() << "wmf2svg missing on a CI machine";
        GTEST_SKIP() << "wmf2svg absent";
    }
    const std::string d = Dossier();
    const std::string chemin = d + "/rose.wmf", svg = d + "/rose.svg";
    ListesDessin L = FigureRose();
    ASSERT_EQ(EnregistreMetafichier(L, 1, chemin).issue, IssueWmf::Enregistre);
    const std::string commande = "wmf2svg -o '" + svg + "' '" + chemin + "' > /dev/null 2>&1";
    ASSERT_EQ(std::system(commande.c_str()), 0);
    const std::string s = Contenu(svg);
    EXPECT_NE(s.find("<svg"), std::string::npos);
    EXPECT_NE(s.find("Travers"), std::string::npos);  // the text, é transcoded by the reader
    EXPECT_NE(s.find("Aw"), std::string::npos);
    EXPECT_NE(s.find("<polygon"), std::string::npos);
    // The red segment.
    EXPECT_NE(s.find("<line"), std::string::npos);
}
