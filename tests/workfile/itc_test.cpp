// Work file: round trip, every header level, run coding, truncations and
// hostile values, the recent-file rule.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iomanip>
#include <limits>
#include <sstream>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "counting/BornesReglages.h"
#include "counting/Parametres.h"
#include "shell/FichierTemporaire.h"
#include "workfile/FichiersRecents.h"
#include "workfile/SessionItc.h"

namespace {

std::string Ecrit(const SessionItc& s) {
    std::ostringstream o;
    EcritSessionItc(o, s);
    return o.str();
}

ResultatLectureItc Lit(const std::string& octets, SessionItc& s, std::int32_t w = 0, std::int32_t h = 0) {
    return LitSessionItc(reinterpret_cast<const std::uint8_t*>(octets.data()), octets.size(), s, {}, w, h);
}

// A whole piece of work: picture with phases, gradient, counts of P slots,
// a cellule grid, map and settings.
SessionItc Complete(int W = 7, int H = 5, int P = 3, int pas = 9, int icfx = 1, int icfy = 1, bool gris = false) {
    SessionItc s;
    s.VersionN = 1;
    s.AvecImage = true;
    s.ImageGris = gris;
    s.TitreImage = TexteFixeItc("mon image", 32);
    s.CheminImage = TexteFixeItc("/data/roche.tif", 256);
    s.Largeur = W;
    s.Hauteur = H;
    s.Echelle = 12.5;
    s.Titre = "titre";
    s.Phases[0] = {"quartz", 255};
    s.Phases[1] = {"feldspath", 65280};
    s.Phases[2] = {"mica", 16711680};
    for (int i = 3; i < 8; ++i) s.Phases[static_cast<std::size_t>(i)] = {"", BlancItc};
    PrepareImageChargee(s.Image, W, H, false);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // The last column repeats the one before it: the file does not keep it.
            const int xs = std::min(x, W - 2);
            const int k = (xs / 2 + y) % 4;
            s.Image.Pixels(x, y) = k == 0 ? PixelBGR{0, 0, 255} : k == 1 ? PixelBGR{0, 255, 0} : k == 2 ? PixelBGR{255, 0, 0} : PixelBGR{7, 8, 9};
            if (gris) { auto g = static_cast<std::uint8_t>((xs * 30 + y) % 256); s.Image.Pixels(x, y) = {g, g, g}; }
        }
    s.AvecGradient = true;
    s.CurseurGradient = 2;
    s.Gradient.redim(W, H, 3);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            s.Gradient(x, y, 1) = static_cast<std::uint8_t>((std::min(x, W - 2) * 7 + y) % 183);
            s.Gradient(x, y, 2) = static_cast<std::uint8_t>(std::min(x, W - 2) / 3 * 40);
        }
    s.Marges = {1, 2, 3, 0.5};
    s.AxeXY = 1;
    s.Xo = 12.25;
    s.IndexYo = 1;
    s.AvecComptes = true;
    s.DernierePhase = static_cast<std::int16_t>(P - 1);
    for (int k = 0; k < P; ++k) s.SurfacePhases.push_back(100 + k);
    s.AvecZone = true;
    s.ZoneCirculaire = 1;
    s.PasAngulaire = static_cast<std::int16_t>(pas);
    s.Interligne = 3;
    s.SurfaceAnalysee = 1000;
    s.IndexNoyau = 1;
    s.PasCSD = 4;
    s.ClasseMaxTraversee = 17;
    s.Comptes.redim(P, 180);
    s.Ecarts.redim(P, 180);
    s.SommeCarres.redim(P, 180);
    s.Histo.redim(P, 180, 129);
    for (int d = 0; d < 180; d += pas) {
        s.LignesParAngle[static_cast<std::size_t>(d)] = 40 + d;
        for (int k = 0; k < P; ++k) {
            s.Comptes(k, d) = 0.1 * d + k;
            s.Ecarts(k, d) = 1.0 / (d + 3);
            s.SommeCarres(k, d) = d * 1e-7;
            for (int c = 0; c < 129; ++c) s.Histo(k, d, c) = (c * 13 + d + k) % 50;
        }
    }
    s.FinTrouve = true;
    s.Unite = -2;
    s.IndexMasque = 0;
    s.SeuilComptage = gris ? 120.5 : 0;
    if (gris) {
        s.GrisMoyen = 99.25;
        s.GrisECT = 3.5;
        for (int i = 0; i < 257; ++i) s.HistoGris[static_cast<std::size_t>(i)] = i * 3;
    }
    s.AvecCurseur2 = true;
    s.Curseur2 = 7;
    s.IndexCFX = icfx;
    s.IndexCFY = icfy;
    if (icfx > 0 || icfy > 0) {
        const int n = (s.CFX() + 1) * (s.CFY() + 1);
        for (int k = 0; k < P; ++k)
            for (int j = 0; j < n; ++j) {
                CelluleItc c;
                c.Rang = RangCelluleItc(k, j);
                for (int d = 0; d < 180; ++d) c.Comptes[static_cast<std::size_t>(d)] = k * 1000 + j + d * 0.5;
                c.Surface = 10 * j + k;
                s.Cellules.push_back(c);
            }
        for (int j = 0; j < n; ++j) s.SurfaceCellule.push_back(j + 1);
        for (int j = 0; j < s.CFX() * s.CFY(); ++j) s.SurfaceFenetres.push_back(j * 2.5);
    }
    s.GrisExclu = 12;
    s.AvecCarte = true;
    s.Carte.redim(CalculeLargeurAlignee(W), H, 9);
    for (int k = 0; k < P; ++k)
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) s.Carte(x, y, k) = ((std::min(x, W - 2) + y + k) % 3) == 0;
    s.Ech = 2;
    s.EchGr = 0.2;
    s.GrisExcluPlus1 = 13;
    s.GrisMaxInverse = 55;
    s.Csd = {1, 1, 2, 0.5, 3.5};
    s.Detecteurs = 11;
    s.AvecExport = true;
    s.Export = {30, 60, 2, 1, 1, 0, 1, TexteFixeItc("leg", 32)};
    s.OrdreFourier = 8;
    return s;
}

void AttendEgal(const SessionItc& a, const SessionItc& b) {
    EXPECT_EQ(a.VersionN, b.VersionN);
    EXPECT_EQ(a.ImageGris, b.ImageGris);
    EXPECT_EQ(a.TitreImage, b.TitreImage);
    EXPECT_EQ(a.CheminImage, b.CheminImage);
    EXPECT_EQ(a.Largeur, b.Largeur);
    EXPECT_EQ(a.Echelle, b.Echelle);
    EXPECT_EQ(TexteLuItc(b.Titre, false), "titre");
    for (int i = 0; i < 8; ++i) EXPECT_EQ(a.Phases[static_cast<std::size_t>(i)].Couleur, b.Phases[static_cast<std::size_t>(i)].Couleur);
    EXPECT_TRUE(a.Image.Pixels == b.Image.Pixels);
    EXPECT_TRUE(a.Gradient == b.Gradient);
    EXPECT_EQ(a.Marges, b.Marges);
    EXPECT_EQ(a.SurfacePhases, b.SurfacePhases);
    EXPECT_EQ(a.LignesParAngle, b.LignesParAngle);
    EXPECT_TRUE(a.Comptes == b.Comptes);
    EXPECT_TRUE(a.Ecarts == b.Ecarts);
    EXPECT_TRUE(a.SommeCarres == b.SommeCarres);
    EXPECT_TRUE(a.Histo == b.Histo);
    EXPECT_EQ(a.Cellules.size(), b.Cellules.size());
    for (std::size_t i = 0; i < std::min(a.Cellules.size(), b.Cellules.size()); ++i) {
        EXPECT_EQ(a.Cellules[i].Rang, b.Cellules[i].Rang);
        EXPECT_EQ(a.Cellules[i].Comptes, b.Cellules[i].Comptes);
        EXPECT_EQ(a.Cellules[i].Surface, b.Cellules[i].Surface);
    }
    EXPECT_TRUE(a.Carte == b.Carte);
    EXPECT_EQ(a.GrisExclu, b.GrisExclu);
    EXPECT_EQ(a.Csd.TypeCSD, b.Csd.TypeCSD);
    EXPECT_EQ(a.Csd.ClasseMax, b.Csd.ClasseMax);
    EXPECT_EQ(a.Export.Groupe, b.Export.Groupe);
    EXPECT_EQ(a.Export.Legende, b.Export.Legende);
    EXPECT_EQ(a.SurfaceCellule, b.SurfaceCellule);
    EXPECT_EQ(a.SurfaceFenetres, b.SurfaceFenetres);
    EXPECT_EQ(a.OrdreFourier, b.OrdreFourier);
    EXPECT_EQ(a.Curseur2, b.Curseur2);
    EXPECT_EQ(a.Detecteurs, b.Detecteurs);
}

}  // namespace

TEST(Itc, AllerRetourComplet) {
    for (bool gris : {false, true}) {
        const SessionItc a = Complete(7, 5, 3, 9, 1, 1, gris);
        const std::string octets = Ecrit(a);
        SessionItc b;
        const auto r = Lit(octets, b);
        ASSERT_TRUE(r.ok) << r.message.en;
        EXPECT_EQ(b.Niveau, 53);
        AttendEgal(a, b);
        // Phase of each pixel: the row of its colour, 8 for none.
        if (!gris) {
            EXPECT_EQ(b.Image.Phases(0, 0), 0);
            EXPECT_EQ(b.Image.Phases(2, 0), 1);
            EXPECT_EQ(b.Image.Phases(4, 0), 2);
            EXPECT_EQ(b.Image.Phases(0, 3), 8);
        }
        EXPECT_EQ(Ecrit(b), octets);  // bit-exact
    }
}

// A colour picture saved for grey-level counting: each pixel comes back as
// the whole number nearest to (R + G + B) / 3, a sum one short of a multiple
// of three rounding up.
TEST(Itc, GrisDUneImageEnCouleurs) {
    const int W = 24, H = 10;
    SessionItc a = Complete(W, H, 1, 45, 0, 0, true);
    const PixelBGR bords[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {255, 255, 255}, {254, 255, 255}, {255, 254, 254}};
    int versLeHaut = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            PixelBGR p{static_cast<std::uint8_t>(7 * x + 29 * y), static_cast<std::uint8_t>(53 * x + 3 * y + 11),
                       static_cast<std::uint8_t>(200 - 5 * x - 13 * y)};
            if (y == 0 && x < 6) p = bords[x];
            a.Image.Pixels(x, y) = p;
            versLeHaut += (p.Rouge + p.Vert + p.Bleu) % 3 == 2;
        }
    ASSERT_GT(versLeHaut, W * H / 4);
    SessionItc b;
    const auto r = Lit(Ecrit(a), b);
    ASSERT_TRUE(r.ok) << r.message.en;
    EXPECT_TRUE(b.ImageGris);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const PixelBGR p = a.Image.Pixels(x, y);
            const auto g = static_cast<std::uint8_t>((p.Rouge + p.Vert + p.Bleu + 1) / 3);
            EXPECT_EQ(b.Image.Pixels(x, y), (PixelBGR{g, g, g})) << x << ", " << y;
        }
    EXPECT_EQ(b.Image.Pixels(1, 0), (PixelBGR{0, 0, 0}));
    EXPECT_EQ(b.Image.Pixels(2, 0), (PixelBGR{1, 1, 1}));
    EXPECT_EQ(b.Image.Pixels(4, 0), (PixelBGR{255, 255, 255}));
    EXPECT_EQ(b.Image.Pixels(5, 0), (PixelBGR{254, 254, 254}));
}

TEST(Itc, TaillesDesChamps) {
    // Without image: header, "Intercepts", 2 + P*4, 3 x 2, 4, 3 x 8 + 4, records, "Fin", ...
    SessionItc s = Complete(7, 5, 3, 9, 0, 0);
    s.AvecImage = false;
    s.Largeur = s.Hauteur = 0;
    const std::size_t debut = 32 + 32 + 2 + 3 * 4 + 6 + 4 + 8 + 8 + 4;
    const std::size_t fin = 4 + 4 + 8 + 4 + 8 + (32 + 4) + 32 + 3 * 8 + 32 + 8 + 4 + (8 + 16) + 4 + (32 + 16 + 10 + 32) + 4;
    EXPECT_EQ(Ecrit(s).size(), debut + 20 * 1624 + 32 + fin);  // 20 records of 1624 bytes
    // A 2 x 2 window grid: P x 9 cellules, nine areas and four window areas.
    SessionItc g = s;
    g.IndexCFX = g.IndexCFY = 1;
    EXPECT_EQ(Ecrit(g).size(), Ecrit(s).size() + 3 * 9 * 1444 + 9 * 4 + 4 * 8);
}

TEST(Itc, CodageParPlages) {
    // One colour across 640 columns: a single run of 639.
    SessionItc s = Complete(640, 1, 1, 45, 0, 0);
    for (int x = 0; x < 640; ++x) s.Image.Pixels(x, 0) = {1, 2, 3};
    std::string o = Ecrit(s);
    const std::size_t image = 32 + 32 + 32 + 256 + 8 + 8 + 128 + 8 * 36;
    std::int32_t n;
    std::memcpy(&n, o.data() + image + 3, 4);
    EXPECT_EQ(n, 639);
    EXPECT_EQ(std::string(o.data() + image + 7, 10), "Gradient 1");
    // A picture one pixel wide stores no run; a last column that differs reads as the one before it.
    for (int w : {1, 2, 3}) {
        SessionItc a = Complete(w == 1 ? 1 : w, 3, 1, 45, 0, 0);
        for (int y = 0; y < 3; ++y) a.Image.Pixels(w - 1, y) = {200, 201, 202};
        SessionItc b;
        ASSERT_TRUE(Lit(Ecrit(a), b).ok) << w;
        for (int y = 0; y < 3; ++y)
            EXPECT_EQ(b.Image.Pixels(w - 1, y), w == 1 ? PixelBGR{} : a.Image.Pixels(w - 2, y)) << w;
    }
}

TEST(Itc, EnTetes) {
    const struct { const char* t; int niveau; int n; } cas[] = {
        {"SPO intercepts", 41, -1}, {"SPO intercepts 3", 43, -1}, {"SPO intercepts 5", 45, -1},
        {"SPO intercepts 61", 46, 1}, {"SPO intercepts 6", 46, 0}, {"SPO intercepts 901", 50, 1},
        {"SPO intercepts 930", 53, 0}, {"SPO intercepts 931", 53, 1}, {"SPO intercepts 2", 0, 0},
        {"spo intercepts 930", 0, 0}, {" SPO intercepts 930", 0, 0}};
    for (const auto& c : cas) {
        int n = 0;
        EXPECT_EQ(NiveauEnTeteItc(c.t, &n), c.niveau) << c.t;
        if (c.niveau) { EXPECT_EQ(n, c.n) << c.t; }
    }
    SessionItc s;
    const auto r = Lit(TexteFixeItc("GIF89a", 32) + std::string(100, '\0'), s);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.pasUnFichier);
    EXPECT_EQ(r.message.en, "This is not an Intercepts file");
    EXPECT_EQ(r.entete, TexteFixeItc("GIF89a", 32));
}

// A file too short for a header is incomplete only when it begins as a work
// file; any other file is not a work file, whatever its length.
TEST(Itc, PasUnFichierQuelleQueSoitSaLongueur) {
    const struct {
        std::string octets;
        bool pasUnFichier;
    } cas[] = {{"Notes prises en terrain\n", true},
               {"Notes prises en terrain, puis recopiees au propre le soir meme.\n", true},
               {"SPO intercepts 2", true},
               {std::string("SPO\0", 4), true},
               {"", true},
               {"S", false},
               {"SPO inter", false},
               {"SPO intercepts 93", false},
               {"SPO intercepts 930   ", false},
               {TexteFixeItc("SPO intercepts 931", 32), false}};
    for (const auto& c : cas) {
        SessionItc s;
        const auto r = Lit(c.octets, s);
        EXPECT_FALSE(r.ok) << c.octets;
        EXPECT_EQ(r.pasUnFichier, c.pasUnFichier) << c.octets;
        EXPECT_EQ(r.message.en.rfind(c.pasUnFichier ? "This is not an Intercepts file" : "The work file is incomplete", 0),
                  0u)
            << c.octets << ": " << r.message.en;
    }
}

// What a save warns about from the picture alone: colours a grey-level file
// loses (any pixel whose three levels differ), and the last column a colour
// file loses (a picture one pixel wide loses its only one, which reads back
// black).
TEST(Itc, PertesDeLImage) {
    const PixelBGR gris{90, 90, 90}, noir{0, 0, 0};
    const struct {
        const char* nom;
        int W;
        PixelBGR fond;
        PixelBGR autre;  // at (W - 1, 1)
        bool couleur, colonne;
    } cas[] = {{"gris", 3, gris, gris, false, false},
               {"bleus (rouge = vert)", 3, gris, {200, 90, 90}, true, true},
               {"rouge", 3, gris, {90, 90, 200}, true, true},
               {"vert", 3, gris, {90, 200, 90}, true, true},
               {"derniere colonne", 3, gris, {10, 10, 10}, false, true},
               {"une colonne", 1, gris, gris, false, true},
               {"une colonne noire", 1, noir, noir, false, false}};
    for (const auto& c : cas) {
        ImageChargee ic;
        ASSERT_TRUE(PrepareImageChargee(ic, c.W, 2, false));
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < c.W; ++x) ic.Pixels(x, y) = c.fond;
        ic.Pixels(c.W - 1, 1) = c.autre;
        ImageStore image;
        ASSERT_TRUE(InstalleImage(image, std::move(ic)));
        EXPECT_EQ(ImageEnCouleurItc(image), c.couleur) << c.nom;
        EXPECT_EQ(DerniereColonnePerdueItc(image), c.colonne) << c.nom;
    }
}

TEST(Itc, RegleDesTextes) {
    EXPECT_EQ(TexteLuItc(TexteFixeItc("phase A", 32), false), "phase A");
    EXPECT_EQ(TexteLuItc(std::string(32, 'x'), false), "");
    EXPECT_EQ(TexteLuItc(std::string(32, ' '), false), "");
    EXPECT_EQ(TexteLuItc(std::string(32, ' '), true), std::string(32, ' '));
    EXPECT_EQ(TexteLuItc("a   b" + std::string(27, ' '), false), "a");
    EXPECT_EQ(TexteFixeItc(std::string(40, 'y'), 32), std::string(32, 'y'));
    EXPECT_EQ(std::string(CommentaireItc).size(), 32u);
}

// Files of the older levels, written field by field from the layout.
namespace {
struct Fabrique {
    std::ostringstream o;
    void i16(std::int16_t v) { o.write(reinterpret_cast<char*>(&v), 2); }
    void i32(std::int32_t v) { o.write(reinterpret_cast<char*>(&v), 4); }
    void dbl(double v) { o.write(reinterpret_cast<char*>(&v), 8); }
    void txt(const std::string& t, std::size_t n) { o << TexteFixeItc(t, n); }
};

// Level niv, picture 4 x 2 of one colour, P = 2, step 45, optional legacy code / grid.
std::string Ancien(const char* entete, int niv, int grille = 0, bool finApresSeuil = false) {
    Fabrique f;
    const int W = 4, H = 3, P = 2;
    f.txt(entete, 32);
    f.txt("Image", 32);
    f.txt("titre", 32);
    f.txt("/a/b.bmp", 256);
    f.i32(W);
    f.i32(H);
    f.dbl(8);
    f.txt("T", 128);
    for (int i = 0; i < 8; ++i) { f.txt(i < 2 ? "ph" : "", 32); f.i32(i < 2 ? 255 * (i + 1) : BlancItc); }
    for (int y = 0; y < H; ++y) { f.o.write("\x01\x02\x03", 3); f.i32(W - 1); }
    if (niv >= 44) f.txt("Gradient 0", 32);
    for (int i = 0; i < 4; ++i) f.dbl(i);
    f.i32(0); f.dbl(0); f.i32(0);
    f.txt("Intercepts", 32);
    f.i16(P - 1);
    f.i32(5); f.i32(6);
    if (niv >= 43) f.i16(1);
    f.i16(45); f.i16(4); f.i32(8); f.dbl(2); f.dbl(3);
    if (niv >= 49) f.i32(9);
    for (int d = 0; d < 180; d += 45) {
        f.i32(d + 1);
        for (int k = 0; k < P; ++k) {
            f.dbl(d + k); f.dbl(0.5); f.dbl(0.25);
            if (niv >= 49) for (int c = 0; c < 129; ++c) f.i32(c);
        }
    }
    f.txt("Fin", 32);
    if (niv >= 44) { f.i32(niv >= 46 ? -2 : 2); f.i32(12); }
    if (niv >= 46) {
        f.dbl(0);
        if (finApresSeuil) return f.o.str();
        f.i32(4);
    }
    if (niv >= 50) {
        f.i32(grille); f.i32(0);
        if (grille > 0) {
            const int n = (grille + 2) * 2 + (niv == 50 ? 1 : 0);
            for (int k = 0; k < P; ++k) for (int m = 0; m < n; ++m) { for (int d = 0; d < 180; ++d) f.dbl(m); f.i32(m); }
        }
    } else if (niv >= 47) {
        f.i32(grille);
        if (grille == 1)
            for (int k = 0; k < P; ++k) { for (int d = 0; d < 180; ++d) for (int j = 0; j < 9; ++j) f.dbl(j + d); for (int j = 0; j < 9; ++j) f.i32(j); }
    }
    if (niv < 48) { f.txt("    Gris", 32); f.i32(77); }
    else { f.txt("    GrisExclu", 32); f.i32(5); }
    if (niv >= 48) {
        f.txt("    Carte des intercepts", 32); f.i32(0);
        for (int k = 0; k < P; ++k) for (int y = 0; y < H; ++y) { f.o.put(1); f.i32(W - 1); }
        f.dbl(1); f.dbl(0.1); f.dbl(6); f.txt(CommentaireItc, 32); f.dbl(5); f.i32(0);
        if (niv >= 53) { f.i32(1); f.i32(2); f.dbl(1); f.dbl(2); }
        f.i32(10);
        f.txt("autre", 32);
    }
    if (niv >= 52) {
        if (grille > 0) { for (int i = 0; i < (grille + 2) * 2; ++i) f.i32(i); for (int i = 0; i < grille + 1; ++i) f.dbl(i); }
        f.i32(0);
    }
    f.o << "bytes after the end";
    return f.o.str();
}
}  // namespace

TEST(Itc, ToutesLesVersions) {
    const struct { const char* t; int niv; } cas[] = {
        {"SPO intercepts", 41}, {"SPO intercepts 3", 43}, {"SPO intercepts 4", 44}, {"SPO intercepts 5", 45},
        {"SPO intercepts 61", 46}, {"SPO intercepts 7", 47}, {"SPO intercepts 81", 48}, {"SPO intercepts 9", 49},
        {"SPO intercepts 90", 50}, {"SPO intercepts 910", 51}, {"SPO intercepts 920", 52}, {"SPO intercepts 930", 53}};
    for (const auto& c : cas) {
        SessionItc s;
        const auto r = Lit(Ancien(c.t, c.niv), s);
        ASSERT_TRUE(r.ok) << c.t << ": " << r.message.en;
        EXPECT_EQ(s.Niveau, c.niv);
        EXPECT_EQ(s.Image.Pixels(3, 1), (PixelBGR{1, 2, 3})) << c.t;
        EXPECT_EQ(s.Comptes(1, 135), 136) << c.t;
        EXPECT_EQ(s.LignesParAngle[135], 136);
        EXPECT_EQ(s.AvecZone, c.niv >= 43);
        EXPECT_EQ(s.Unite, 2 - (c.niv >= 46 ? 4 : 0));  // level 41: "cm" as index 2; 46 on: -2
        EXPECT_EQ(s.IndexMasque, c.niv >= 44 ? 8 : 0);  // 12 read back as 8
        EXPECT_EQ(s.Curseur2, c.niv >= 46 ? 4 : 10);
        EXPECT_EQ(s.ClasseMaxTraversee, c.niv >= 49 ? 9 : 0);
        EXPECT_EQ(s.GrisExclu, c.niv >= 48 ? 5 : -1);
        EXPECT_EQ(s.AvecCarte, c.niv >= 48);
        if (c.niv >= 48) { EXPECT_EQ(s.Carte(3, 1, 1), 1); }
        EXPECT_EQ(s.Csd.TypeCSD, c.niv >= 53 ? 2 : 1);
        EXPECT_FALSE(s.AvecExport);
        EXPECT_EQ(s.Export.Groupe, 4);
        EXPECT_EQ(s.OrdreFourier, 6);
    }
}

TEST(Itc, GrillesAnciennes) {
    SessionItc s;
    // Level 47, code 1: 3 x 3 cellules per phase, numbered row by row.
    ASSERT_TRUE(Lit(Ancien("SPO intercepts 7", 47, 1), s).ok);
    EXPECT_EQ(s.CFX(), 2);
    EXPECT_EQ(s.CFY(), 2);
    ASSERT_EQ(s.Cellules.size(), 18u);
    EXPECT_EQ(s.Cellules[13].Rang, RangCelluleItc(1, 4));
    EXPECT_EQ(s.Cellules[13].Comptes[10], 14);
    EXPECT_EQ(s.Cellules[13].Surface, 4);
    // Level 50: one record more per phase than cellules.
    ASSERT_TRUE(Lit(Ancien("SPO intercepts 90", 50, 1), s).ok);
    EXPECT_EQ(s.Cellules.size(), 2u * 7);
    EXPECT_EQ(s.Cellules[7].Rang, RangCelluleItc(1, 0));
    // Level 52 with a 2 x 1 grid: six cellule areas and two window areas.
    ASSERT_TRUE(Lit(Ancien("SPO intercepts 920", 52, 1), s).ok);
    EXPECT_EQ(s.SurfaceCellule.size(), 6u);
    EXPECT_EQ(s.SurfaceFenetres.size(), 2u);
}

TEST(Itc, FichierTronque) {
    const SessionItc source = Complete(5, 3, 1, 45, 1, 0);
    const std::string complet = Ecrit(source);
    // The one length accepted: the end just before the kernel threshold (field 31).
    const std::size_t fin31 = complet.find("Fin\x20") + 32 + 4 + 4 + 8;
    for (std::size_t n = 0; n < complet.size(); ++n) {
        SessionItc s;
        const auto r = Lit(complet.substr(0, n), s);
        if (n == fin31) continue;
        ASSERT_FALSE(r.ok) << n;
        EXPECT_FALSE(r.message.fr.empty());
        EXPECT_FALSE(r.message.en.empty());
        EXPECT_EQ(s.Largeur, 0);
    }
    // The old files may end just before the kernel threshold: it is then 10.
    SessionItc s;
    const auto r = Lit(Ancien("SPO intercepts 6", 46, 0, true), s);
    ASSERT_TRUE(r.ok) << r.message.en;
    EXPECT_EQ(s.Curseur2, 10);
    EXPECT_EQ(s.GrisExclu, -1);
}

TEST(Itc, ValeursHostiles) {
    const std::string bon = Ecrit(Complete(5, 3, 1, 45, 0, 0));
    const std::size_t image = 32 + 32 + 32 + 256;  // offset of Largeur
    const std::size_t pixels = image + 8 + 8 + 128 + 8 * 36;
    const auto modifie = [&](std::size_t pos, const void* v, std::size_t n) {
        std::string o = bon;
        std::memcpy(o.data() + pos, v, n);
        return o;
    };
    const std::int32_t grand = 1 << 30, zero = 0, moins = -3, six = 6;
    const std::string cas[] = {
        modifie(image, &grand, 4), modifie(image + 4, &zero, 4), modifie(image, &moins, 4),
        modifie(pixels + 3, &zero, 4), modifie(pixels + 3, &moins, 4), modifie(pixels + 3, &six, 4)};
    for (const auto& o : cas) {
        SessionItc s;
        const auto r = Lit(o, s);
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.message.en.empty());
    }
    // Step, interline, last phase out of range.
    const auto comptes = bon.find("Intercepts");
    const std::int16_t sept = 7, neuf = 9, nul = 0;
    for (auto [pos, v] : {std::pair{comptes + 32 + 2 + 4 + 2, sept}, std::pair{comptes + 32 + 2 + 4 + 4, nul},
                          std::pair{comptes + 32, neuf}}) {
        SessionItc s;
        EXPECT_FALSE(Lit(modifie(pos, &v, 2), s).ok) << pos;
    }
}

// A count or an area cannot be below 0: a file holding one (the largest
// negative value included) is damaged, refused with the message naming the
// table it would fill, and nothing of it is kept. 0 and the largest values
// are read.
TEST(Itc, ComptesNegatifs) {
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    const std::int32_t min = std::numeric_limits<std::int32_t>::min(), max = std::numeric_limits<std::int32_t>::max();
    const auto refuse = [](const ResultatLectureItc& r, const SessionItc& s, const std::string& champ,
                           const std::string& cas) {
        EXPECT_FALSE(r.ok) << cas;
        EXPECT_EQ(r.message.en, "The work file is damaged: " + champ + " out of range.") << cas;
        EXPECT_EQ(r.message.fr, "Le fichier de travail est endommagé : " + champ + " hors des limites.") << cas;
        EXPECT_EQ(s.Largeur, 0) << cas;
        EXPECT_FALSE(s.AvecComptes) << cas;
    };
    // Level 53, a grey-level count on a grid of 2 x 2 windows.
    const struct {
        const char* champ;
        bool entier;
        std::function<void(SessionItc&, double)> met;
    } champs[] = {
        {"SurfacePhases", true, [](SessionItc& s, double v) { s.SurfacePhases[2] = static_cast<std::int32_t>(v); }},
        {"LignesParAngle", true, [](SessionItc& s, double v) { s.LignesParAngle[171] = static_cast<std::int32_t>(v); }},
        {"ComptesIntercepts", false, [](SessionItc& s, double v) { s.Comptes(2, 0) = v; }},
        {"HistoTraversees", true, [](SessionItc& s, double v) { s.Histo(1, 90, 128) = static_cast<std::int32_t>(v); }},
        {"HistoGris", true, [](SessionItc& s, double v) { s.HistoGris[256] = static_cast<std::int32_t>(v); }},
        {"ComptesIntercepts", false, [](SessionItc& s, double v) { s.Cellules[11].Comptes[179] = v; }},
        {"SurfacePhases", true, [](SessionItc& s, double v) { s.Cellules[5].Surface = static_cast<std::int32_t>(v); }},
        {"SurfaceCellule", true, [](SessionItc& s, double v) { s.SurfaceCellule[8] = static_cast<std::int32_t>(v); }},
        {"SurfaceFenetres", false, [](SessionItc& s, double v) { s.SurfaceFenetres[3] = v; }},
    };
    for (const auto& c : champs) {
        const std::vector<double> refuses =
            c.entier ? std::vector<double>{-1, min} : std::vector<double>{-1, min, -inf, -4.9e-324, nan};
        const std::vector<double> lus = c.entier ? std::vector<double>{0, max} : std::vector<double>{0, -0.0, inf};
        for (const double v : refuses) {
            std::ostringstream cas_;
            cas_ << c.champ << " " << std::setprecision(17) << v;
            const std::string cas = cas_.str();
            SessionItc a = Complete(7, 5, 3, 9, 1, 1, true);
            c.met(a, v);
            SessionItc s;
            refuse(Lit(Ecrit(a), s), s, c.champ, cas);
        }
        for (const double v : lus) {
            SessionItc a = Complete(7, 5, 3, 9, 1, 1, true);
            c.met(a, v);
            SessionItc s;
            const auto r = Lit(Ecrit(a), s);
            EXPECT_TRUE(r.ok) << c.champ << " " << v << ": " << r.message.en;
        }
    }
    // The cellule records of the older levels: 47 (all the cellules' counts
    // of a direction in turn, then their areas) and 50 (one record per
    // cellule and one more).
    const std::string ancien47 = Ancien("SPO intercepts 7", 47, 1), ancien50 = Ancien("SPO intercepts 90", 50, 1);
    const std::size_t cellules47 = ancien47.find(TexteFixeItc("Fin", 32)) + 32 + 4 + 4 + 8 + 4 + 4;
    const std::size_t cellules50 = ancien50.find(TexteFixeItc("Fin", 32)) + 32 + 4 + 4 + 8 + 4 + 4 + 4;
    const double moinsUn = -1;
    const struct {
        const std::string& octets;
        std::size_t pos;
        const void* v;
        std::size_t n;
        const char* champ;
    } anciens[] = {
        {ancien47, cellules47 + 8 * 17, &moinsUn, 8, "ComptesIntercepts"},
        {ancien47, cellules47 + 180 * 9 * 8 + 4 * 8, &min, 4, "SurfacePhases"},
        {ancien50, cellules50 + 8 * 3, &moinsUn, 8, "ComptesIntercepts"},
        {ancien50, cellules50 + 1444 * 6 + 180 * 8, &min, 4, "SurfacePhases"},
    };
    for (const auto& c : anciens) {
        SessionItc s;
        ASSERT_TRUE(Lit(c.octets, s).ok);
        std::string o = c.octets;
        std::memcpy(o.data() + c.pos, c.v, c.n);
        refuse(Lit(o, s), s, c.champ, std::to_string(c.pos));
    }
}

// A picture width no typed width could be (a pixel under a millionth of the
// unit, above 1000000 units, not a positive number): the work is read whole,
// in pixels (unit "pxl", the width the picture's width in pixels). The
// bounds themselves are kept as they are.
TEST(Itc, LargeurHorsLimites) {
    const std::size_t largeur = 32 + 32 + 32 + 256 + 8;  // offset of field 7
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    // Level 53 (unit "µm" stored as -2), level 45 (the index itself, "cm"),
    // level 41 (no unit field: "cm").
    const struct {
        std::string octets;
        std::int32_t unite, pxl;
    } niveaux[] = {{Ecrit(Complete(5, 3, 1, 45, 0, 0)), -2, 5},
                   {Ancien("SPO intercepts 5", 45), 2, 7},
                   {Ancien("SPO intercepts", 41), 2, 7}};
    for (const auto& n : niveaux) {
        std::int32_t w = 0;
        std::memcpy(&w, n.octets.data() + largeur - 8, 4);
        const double min = w / 1e6;  // the least width of a picture w pixels wide
        const struct {
            double lue;
            bool gardee;
        } cas[] = {{12.5, true},     {min, true},      {1e6, true},   {std::nextafter(min, 0.0), false},
                   {4.9e-324, false}, {1e-78, false},  {nan, false},  {inf, false},
                   {-inf, false},     {0.0, false},    {-1.0, false}, {std::nextafter(1e6, inf), false}};
        for (const auto& c : cas) {
            std::string o = n.octets;
            std::memcpy(o.data() + largeur, &c.lue, 8);
            SessionItc s;
            const auto r = Lit(o, s);
            ASSERT_TRUE(r.ok) << c.lue << ": " << r.message.en;
            EXPECT_EQ(s.Echelle, c.gardee ? c.lue : s.Largeur) << c.lue;
            EXPECT_EQ(s.Unite, c.gardee ? n.unite : n.pxl) << c.lue;
            // The stored width is kept to be named (NaN as it was).
            EXPECT_EQ(s.EchelleEnPixels, !c.gardee) << c.lue;
            if (!c.gardee) { EXPECT_EQ(std::memcmp(&s.EchelleFichier, &c.lue, 8), 0) << c.lue; }
        }
    }
    // A file already in pixels: its width is the picture's, with nothing to say.
    std::string o = Ecrit(Complete(5, 3, 1, 45, 0, 0));
    const double petite = 1e-78;
    const std::int32_t pxl = 5;
    std::memcpy(o.data() + largeur, &petite, 8);
    std::memcpy(o.data() + o.find(TexteFixeItc("Fin", 32)) + 32, &pxl, 4);
    SessionItc s;
    ASSERT_TRUE(Lit(o, s).ok);
    EXPECT_EQ(s.Echelle, 5);
    EXPECT_EQ(s.Unite, pxl);
    EXPECT_FALSE(s.EchelleEnPixels);
    // What the user reads names the stored width and the bounds.
    const MessageBilingue m = MessageEchelleEnPixelsItc(-inf, 5, ',');
    EXPECT_EQ(m.en, "The width of the image in this work file is -∞: a width must be at least 5E-06 in its unit (a "
                    "millionth of the unit per pixel) and at most 1000000. The file's scale is not used: the lengths "
                    "are in pixels (unit \"pxl\").");
    EXPECT_EQ(m.fr, "La largeur de l'image dans ce fichier de travail est -∞ : une largeur doit être au moins 5E-06 "
                    "dans son unité (un millionième de l'unité par pixel) et au plus 1000000. L'échelle du fichier "
                    "n'est pas utilisée : les longueurs sont en pixels (unité « pxl »).");
    EXPECT_EQ(MessageEchelleEnPixelsItc(1.5e-7, 400, ',').en.rfind("The width of the image in this work file is "
                                                                   "1,5E-07: a width must be at least 0,0004 in",
                                                                   0),
              0u);
    // A width one step beyond a bound is named in the digits that tell it
    // from the bound.
    EXPECT_EQ(MessageEchelleEnPixelsItc(std::nextafter(0.0006, 0.0), 600, ',').en.rfind(
                  "The width of the image in this work file is 0,0005999999999999998: a width must be at least 0,0006 in",
                  0),
              0u);
    EXPECT_EQ(MessageEchelleEnPixelsItc(std::nextafter(1e6, inf), 600, '.').fr.rfind(
                  "La largeur de l'image dans ce fichier de travail est 1000000.0000000001 : une largeur doit être au "
                  "moins 0.0006 dans son unité (un millionième de l'unité par pixel) et au plus 1000000.",
                  0),
              0u);
}

// A unit "dpi" (no length, never saved) reads in pixels whatever its width,
// at every level that stores a unit.
TEST(Itc, UniteDpi) {
    const std::size_t largeur = 32 + 32 + 32 + 256 + 8;  // offset of field 7
    const struct {
        std::string octets;
        std::int32_t dpi, pxl;
    } niveaux[] = {{Ecrit(Complete(5, 3, 1, 45, 0, 0)), 6, 5}, {Ancien("SPO intercepts 5", 45), 8, 7}};
    for (const auto& n : niveaux)
        for (const double w : {2.0, 1e-78}) {
            std::string o = n.octets;
            std::memcpy(o.data() + largeur, &w, 8);
            std::memcpy(o.data() + o.find(TexteFixeItc("Fin", 32)) + 32, &n.dpi, 4);
            SessionItc s;
            const auto r = Lit(o, s);
            ASSERT_TRUE(r.ok) << r.message.en;
            EXPECT_TRUE(s.UniteDpi);
            EXPECT_FALSE(s.EchelleEnPixels);  // one message: the unit's
            EXPECT_EQ(s.Unite, n.pxl);
            EXPECT_EQ(s.Echelle, s.Largeur);
        }
}

// A unit outside its list (fields 28 and 42) marks a damaged file.
TEST(Itc, UniteHorsDeSaListe) {
    const std::string bon = Ecrit(Complete(5, 3, 1, 45, 0, 0));
    const std::size_t unite = bon.find(TexteFixeItc("Fin", 32)) + 32;
    const std::size_t csd = bon.find(CommentaireItc) + 32 + 8;
    const std::string ancien = Ancien("SPO intercepts 5", 45);
    const std::size_t uniteAncien = ancien.find(TexteFixeItc("Fin", 32)) + 32;
    const std::int32_t max = std::numeric_limits<std::int32_t>::max(), min = std::numeric_limits<std::int32_t>::min();
    const struct {
        const std::string& octets;
        std::size_t pos;
        std::int32_t v;
        bool lu;
    } cas[] = {{bon, unite, -2, true},      {bon, unite, 6, true},         {bon, unite, -3, false},
               {bon, unite, 7, false},      {bon, unite, max, false},      {bon, unite, min, false},
               {bon, csd, -2, true},        {bon, csd, 4, true},           {bon, csd, 5, false},
               {bon, csd, -3, false},       {bon, csd, max, false},        {ancien, uniteAncien, 0, true},
               {ancien, uniteAncien, 8, true}, {ancien, uniteAncien, 9, false}, {ancien, uniteAncien, -1, false}};
    for (const auto& c : cas) {
        std::string o = c.octets;
        std::memcpy(o.data() + c.pos, &c.v, 4);
        SessionItc s;
        const auto r = Lit(o, s);
        EXPECT_EQ(r.ok, c.lu) << c.pos << ": " << c.v;
        if (!c.lu) {
            EXPECT_EQ(r.message.en.rfind("The work file is damaged", 0), 0u) << r.message.en;
            EXPECT_EQ(r.message.fr.rfind("Le fichier de travail est endommagé", 0), 0u) << r.message.fr;
        }
    }
}

// A folder of this test's own, removed at the end (two builds may run the
// tests at once).
struct DossierTemporaire {
    std::filesystem::path chemin;
    DossierTemporaire() {
        std::string modele = (std::filesystem::temp_directory_path() / "itc_test.XXXXXX").string();
        if (::mkdtemp(modele.data())) chemin = modele;
    }
    ~DossierTemporaire() {
        std::error_code ec;
        std::filesystem::permissions(chemin, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(chemin, ec);
    }
};

TEST(Itc, FichierSurDisque) {
    namespace fs = std::filesystem;
    DossierTemporaire dossier;
    ASSERT_FALSE(dossier.chemin.empty());
    const fs::path d = dossier.chemin;
    const fs::path f = d / "a.itc";
    MessageBilingue m;
    const SessionItc a = Complete();
    // New files take 0666 less the user's mask, file after file.
    struct Masque {
        mode_t avant = ::umask(007);
        ~Masque() { ::umask(avant); }
    } masque;
    const fs::perms nouveau =
        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::group_write;
    ASSERT_TRUE(SauveFichierItc(f.string(), a, {}, &m));
    EXPECT_EQ(std::distance(fs::directory_iterator(d), fs::directory_iterator()), 1);  // no temporary left
    EXPECT_EQ(fs::status(f).permissions(), nouveau);
    SessionItc b;
    ASSERT_TRUE(LitFichierItc(f.string(), b).ok);
    AttendEgal(a, b);
    // A replaced file keeps its permissions.
    fs::permissions(f, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(SauveFichierItc(f.string(), Complete(9), {}, &m));
    EXPECT_EQ(fs::status(f).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(LitFichierItc(f.string(), b).ok);
    EXPECT_EQ(b.Largeur, 9);

    // Refused, the old file whole: a read-only file, a folder; a file that
    // cannot be created says why in the system's words (a folder that does
    // not exist, a parent that is a file, a name longer than a folder entry,
    // a folder where nothing can be created, even by the administrator);
    // nothing left behind.
    const std::string ancien = [&] {
        std::ifstream e(f, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(e)), std::istreambuf_iterator<char>());
    }();
    fs::permissions(f, fs::perms::owner_read | fs::perms::group_read);
    fs::create_directory(d / "dossier.itc");
    const std::string creer = "The work file cannot be created.";
    const std::string creerFr = "Impossible de créer le fichier de travail.";
    // What the system says to a file created in /sys (no permission, or a
    // file system mounted read-only); 0 where it could be created.
    const int erreurSys = [] {
        const int fd = ::open("/sys/quarvane-essai.itc", O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd < 0) return errno;
        ::close(fd);
        ::unlink("/sys/quarvane-essai.itc");
        return 0;
    }();
    const struct {
        fs::path cible;
        std::string en, fr;  // each message begins so
        int erreur;          // the system's reason that follows, 0: none
    } refus[] = {{f, "The file is read-only", "Le fichier est en lecture seule", 0},
                 {d / "dossier.itc", "This name is that of a folder", "Ce nom est celui d'un dossier", 0},
                 {d / "absent" / "b.itc", creer, creerFr, ENOENT},
                 {f / "b.itc", creer, creerFr, ENOTDIR},
                 {d / (std::string(252, 'n') + ".itc"), creer, creerFr, ENAMETOOLONG},
                 {"/sys/quarvane.itc", creer, creerFr, erreurSys},
                 {fs::path(), "No file name: the work file was not saved.",
                  "Aucun nom de fichier : le fichier de travail n'a pas été enregistré.", 0}};
    for (const auto& r : refus) {
        if (r.cible == "/sys/quarvane.itc" && erreurSys == 0) continue;
        m = {};
        EXPECT_FALSE(SauveFichierItc(r.cible.string(), a, {}, &m)) << r.cible;
        EXPECT_EQ(m.en.rfind(r.en, 0), 0u) << m.en;
        EXPECT_EQ(m.fr.rfind(r.fr, 0), 0u) << m.fr;
        if (r.erreur) {
            const std::string raison = std::strerror(r.erreur);
            EXPECT_NE(m.en.find(raison), std::string::npos) << m.en;
            EXPECT_NE(m.fr.find("Le système répond : " + raison), std::string::npos) << m.fr;
        }
    }
    EXPECT_EQ(fs::status(f).permissions(), fs::perms::owner_read | fs::perms::group_read);
    std::ifstream e(f, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(e)), std::istreambuf_iterator<char>()), ancien);
    EXPECT_EQ(std::distance(fs::directory_iterator(d), fs::directory_iterator()), 2);
    // The longest name a folder holds (255 bytes) is saved and read back.
    const fs::path long255 = d / (std::string(251, 'l') + ".itc");
    ASSERT_EQ(long255.filename().string().size(), 255u);
    m = {};
    ASSERT_TRUE(SauveFichierItc(long255.string(), a, {}, &m)) << m.en;
    EXPECT_EQ(fs::status(long255).permissions(), nouveau);
    ASSERT_TRUE(LitFichierItc(long255.string(), b).ok);
    AttendEgal(a, b);
    EXPECT_EQ(std::distance(fs::directory_iterator(d), fs::directory_iterator()), 3);
    // A read-only folder (the administrator writes anywhere: not tried then).
    if (::geteuid() != 0) {
        fs::create_directory(d / "ferme");
        fs::permissions(d / "ferme", fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_FALSE(SauveFichierItc((d / "ferme" / "c.itc").string(), a, {}, &m));
        EXPECT_NE(m.en.find(std::strerror(EACCES)), std::string::npos) << m.en;
        EXPECT_TRUE(fs::is_empty(d / "ferme"));
    }
}

// The whole content of a file ("" when there is none).
std::string Contenu(const std::filesystem::path& f) {
    std::ifstream e(f, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(e)), std::istreambuf_iterator<char>());
}

// Names of the folder's temporary files left behind, one a line.
std::string Temporaires(const std::filesystem::path& d) {
    std::string t;
    for (const auto& e : std::filesystem::directory_iterator(d))
        if (e.path().filename().string().rfind(".quarvane-", 0) == 0) t += e.path().filename().string() + "\n";
    return t;
}

// A save that meets the process's file-size limit fails in the system's
// words (the French message in French), the program goes on, the former
// file stays whole and no temporary file is left. Run in a child process,
// the limit its own.
TEST(ItcDeathTest, LimiteDeTailleDeFichier) {
    namespace fs = std::filesystem;
    DossierTemporaire dossier;
    ASSERT_FALSE(dossier.chemin.empty());
    const fs::path f = dossier.chemin / "a.itc";
    { std::ofstream(f, std::ios::binary) << "ancien"; }
    const SessionItc a = Complete();
    ASSERT_GT(Ecrit(a).size(), 3 * 4096u);
    const auto enfant = [&] {
        const rlimit limite{4096, 4096};
        if (::setrlimit(RLIMIT_FSIZE, &limite) != 0) std::_Exit(2);
        MessageBilingue m;
        std::string fautes;
        if (SauveFichierItc(f.string(), a, {}, &m)) fautes += "saved\n";
        const std::string raison = std::strerror(EFBIG) + std::string(".\n") + f.string();
        if (m.en != "Error while writing the work file.\nThe system says: " + raison) fautes += m.en + "\n";
        if (m.fr != "Erreur d'écriture du fichier de travail.\nLe système répond : " + raison) fautes += m.fr + "\n";
        if (Contenu(f) != "ancien") fautes += "former file changed\n";
        fautes += Temporaires(dossier.chemin);
        std::fputs(fautes.c_str(), stderr);
        std::_Exit(fautes.empty() ? 0 : 1);
    };
    EXPECT_EXIT(enfant(), ::testing::ExitedWithCode(0), "");
}

// A file the user can write in a folder where nothing can be created (the
// save goes through a new file beside it) names the folder. Run in a child
// process, as an ordinary user when the tests run as the administrator
// (whom permissions do not stop).
TEST(ItcDeathTest, DossierNonInscriptible) {
    namespace fs = std::filesystem;
    DossierTemporaire dossier;
    ASSERT_FALSE(dossier.chemin.empty());
    const fs::path d = dossier.chemin / "ferme", f = d / "w.itc";
    fs::permissions(dossier.chemin, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                        fs::perms::others_read | fs::perms::others_exec);
    fs::create_directory(d);
    { std::ofstream(f, std::ios::binary) << "ancien"; }
    fs::permissions(f, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                           fs::perms::group_write | fs::perms::others_read | fs::perms::others_write);
    fs::permissions(d, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                           fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    const SessionItc a = Complete();
    const auto enfant = [&] {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) std::_Exit(2);
        MessageBilingue m;
        std::string fautes;
        if (SauveFichierItc(f.string(), a, {}, &m)) fautes += "saved\n";
        const std::string raison = std::strerror(EACCES) + std::string(".\n") + f.string();
        if (m.en != "The folder of the work file cannot be written: the file was not replaced.\nThe system says: " +
                        raison)
            fautes += m.en + "\n";
        if (m.fr != "Le dossier du fichier de travail ne peut pas être écrit : le fichier n'a pas été remplacé.\n"
                    "Le système répond : " + raison)
            fautes += m.fr + "\n";
        if (Contenu(f) != "ancien") fautes += "file changed\n";
        std::fputs(fautes.c_str(), stderr);
        std::_Exit(fautes.empty() ? 0 : 1);
    };
    EXPECT_EXIT(enfant(), ::testing::ExitedWithCode(0), "");
}

// A file of the user's own bearing the name the save would give its
// temporary file is never opened: the save takes the next name.
TEST(Itc, TemporaireDejaPris) {
    namespace fs = std::filesystem;
    DossierTemporaire dossier;
    ASSERT_FALSE(dossier.chemin.empty());
    const fs::path d = dossier.chemin, pris = d / ".quarvane-AAAAAA";
    { std::ofstream(pris, std::ios::binary) << "à moi"; }
    int essais = 0;
    SuffixesFichiersTemporaires([&] { return ++essais == 1 ? "AAAAAA" : "BBBBBB"; });
    const SessionItc a = Complete();
    MessageBilingue m;
    const bool ok = SauveFichierItc((d / "a.itc").string(), a, {}, &m);
    SuffixesFichiersTemporaires({});
    ASSERT_TRUE(ok) << m.en;
    EXPECT_EQ(essais, 2);
    EXPECT_EQ(Contenu(pris), "à moi");
    SessionItc b;
    ASSERT_TRUE(LitFichierItc((d / "a.itc").string(), b).ok);
    AttendEgal(a, b);
    EXPECT_EQ(Temporaires(d), ".quarvane-AAAAAA\n");
}

// A temporary file that cannot be made in a folder that can be written (every
// name it could take is taken; its path would pass the system's limit on a
// path, while the work file's does not) is said as such, with the system's
// reason, for a new file and for one to replace alike: the folder is not
// blamed, the former file stays whole.
TEST(Itc, TemporaireImpossibleDansUnDossierInscriptible) {
    namespace fs = std::filesystem;
    const SessionItc a = Complete();
    for (const bool pris : {true, false})
        for (const bool existe : {true, false}) {
            DossierTemporaire dossier;
            ASSERT_FALSE(dossier.chemin.empty());
            fs::path d = dossier.chemin;
            int raison = EEXIST;
            if (pris) {
                std::ofstream(d / ".quarvane-AAAAAA", std::ios::binary) << "à moi";
                SuffixesFichiersTemporaires([] { return "AAAAAA"; });
            } else {
                // A folder path of 4085 bytes: "/a.itc" ends 6 bytes later,
                // within the 4095 a path may hold; "/.quarvane-XXXXXX" does not.
                raison = ENAMETOOLONG;
                const std::size_t longueur = 4085;
                std::string c = d.string();
                ASSERT_LT(c.size() + 3, longueur);
                while (c.size() < longueur) {
                    // Pieces of at most 200 bytes, none left empty after its "/".
                    const std::size_t reste = longueur - c.size() - 1;
                    c += "/" + std::string(reste <= 200 ? reste : reste == 201 ? 100 : 200, 'd');
                }
                ASSERT_EQ(c.size(), longueur);
                d = c;
                fs::create_directories(d);
                ASSERT_TRUE(fs::is_directory(d));
            }
            const fs::path f = d / "a.itc";
            if (existe) std::ofstream(f, std::ios::binary) << "ancien";
            MessageBilingue m;
            const bool ok = SauveFichierItc(f.string(), a, {}, &m);
            SuffixesFichiersTemporaires({});
            const std::string cas = std::string(pris ? "every name taken" : "path near the limit") +
                                    (existe ? ", file replaced" : ", new file");
            EXPECT_FALSE(ok) << cas;
            const std::string systeme = std::strerror(raison) + std::string(".\n") + f.string();
            EXPECT_EQ(m.en,
                      "The temporary file of the save cannot be created beside the work file: the work file was "
                      "not saved.\nThe system says: " + systeme)
                << cas;
            EXPECT_EQ(m.fr,
                      "Le fichier temporaire de l'enregistrement ne peut pas être créé à côté du fichier de travail "
                      ": le fichier de travail n'a pas été enregistré.\nLe système répond : " + systeme)
                << cas;
            EXPECT_EQ(Contenu(f), existe ? "ancien" : "") << cas;
            EXPECT_EQ(Temporaires(d), pris ? ".quarvane-AAAAAA\n" : "") << cas;
        }
}

// Values read back as the reader's rules give them: no defined phase row
// (-1), an unknown excluded-level marker (the box stays empty while field 39
// sets the level).
TEST(Itc, CasLimites) {
    SessionItc a = Complete(5, 3, 0, 45, 0, 0);
    ASSERT_EQ(a.DernierePhase, -1);
    SessionItc b;
    auto r = Lit(Ecrit(a), b);
    ASSERT_TRUE(r.ok) << r.message.en;
    EXPECT_EQ(b.DernierePhase, -1);
    EXPECT_TRUE(b.SurfacePhases.empty());
    EXPECT_EQ(Ecrit(b), Ecrit(a));

    std::string o = Ecrit(Complete());
    const std::size_t p = o.find(TexteFixeItc("GrisExclu", 32));
    ASSERT_NE(p, std::string::npos);
    o = o.substr(0, p) + TexteFixeItc("inconnu", 32) + o.substr(p + 36);
    r = Lit(o, b);
    ASSERT_TRUE(r.ok) << r.message.en;
    EXPECT_EQ(b.GrisExcluTexte, -1);
    EXPECT_EQ(b.GrisExclu, 12);
}

// Every value the count and the Fourier window take from the windows is one
// a work file gives back: each step the count accepts (the whole divisors of
// 180, those typed beyond the list included), each grid of 1 to 30 windows a
// side on the smallest pictures the count accepts (12 pixels: four half
// six-tap kernels), the kernel of each text, each order the window gives at
// each step; read back whole and written again to the same bytes.
TEST(Itc, ReglagesDesFenetresRelus) {
    const auto allerRetour = [](const SessionItc& a, const std::string& cas) {
        const std::string octets = Ecrit(a);
        SessionItc b;
        const auto r = Lit(octets, b);
        ASSERT_TRUE(r.ok) << cas << ": " << r.message.fr;
        EXPECT_EQ(b.PasAngulaire, a.PasAngulaire) << cas;
        EXPECT_EQ(b.CFX(), a.CFX()) << cas;
        EXPECT_EQ(b.CFY(), a.CFY()) << cas;
        AttendEgal(a, b);
        EXPECT_EQ(Ecrit(b), octets) << cas;
    };
    int pasAcceptes = 0;
    for (int pas = -1; pas <= 200; ++pas) {
        ParametresComptage p;
        p.TextePasAngulaire = std::to_string(pas);
        ValeursSaisies v;
        if (LitValeursSaisies(p, v)) continue;
        ++pasAcceptes;
        allerRetour(Complete(7, 5, 2, v.PasAngulaire, 0, 0), "step " + std::to_string(pas));
    }
    EXPECT_EQ(pasAcceptes, 18);
    // Grids about the pictures' sizes (cellules of one pixel and more, or
    // more cellules than pixels) and at the list's ends.
    for (auto [W, H] : {std::pair{12, 12}, std::pair{20, 12}, std::pair{12, 20}})
        for (int cfx : {1, 2, 5, 10, 11, 12, 13, 18, 19, 20, 21, 29, 30})
            for (int cfy : {1, cfx, 30}) {
                ParametresComptage p;
                p.TexteCFX = std::to_string(cfx);
                p.TexteCFY = std::to_string(cfy);
                ValeursSaisies v;
                ASSERT_FALSE(LitValeursSaisies(p, v));
                allerRetour(Complete(W, H, 1, 45, v.CFX - 1, v.CFY - 1),
                            "grid " + std::to_string(cfx) + " x " + std::to_string(cfy) + " on " + std::to_string(W) +
                                " x " + std::to_string(H));
            }
    // The kernel a text gives is the kernel of the index saved, and its list
    // text gives it again.
    for (const char* texte : {"6", "8", "10", "7", "", "08", "abc"}) {
        ParametresComptage p;
        p.TexteNoyau = texte;
        Filtre f;
        PrepareFiltre(p, f);
        SessionItc a = Complete(7, 5, 1, 9, 0, 0);
        a.IndexNoyau = IndexNoyauDuDemiFiltre(f.DemiFiltre);
        SessionItc b;
        ASSERT_TRUE(Lit(Ecrit(a), b).ok) << texte;
        const int index = static_cast<int>(b.IndexNoyau);
        EXPECT_EQ(DemiFiltreDeLIndex(index), f.DemiFiltre) << texte;
        ParametresComptage relu;
        relu.TexteNoyau = TextesNoyau[static_cast<std::size_t>(index)];
        Filtre g;
        PrepareFiltre(relu, g);
        EXPECT_EQ(g.PoidsFiltre, f.PoidsFiltre) << texte;
    }
    // Each order the window gives (typed, stepped, bounded by the directions)
    // reads back as itself, never as the 0 that stands for 6, and "Fourier"
    // on the work read back keeps it.
    for (int pas : PasAngulairesValides) {
        const double N = 180.0 / pas;
        for (double ordre : {-10.0, 0.0, 1.0, 2.0, 3.0, 5.5, 6.6, 44.0, 45.0, 90.0, 179.0, 180.0, 1e9}) {
            const double donne = OrdreFourierBorne(OrdreFourierPermis(ordre), N);
            SessionItc a = Complete(7, 5, 1, pas, 0, 0);
            a.OrdreFourier = static_cast<std::int32_t>(donne);
            ASSERT_EQ(a.OrdreFourier, donne);
            SessionItc b;
            ASSERT_TRUE(Lit(Ecrit(a), b).ok);
            EXPECT_EQ(b.OrdreFourier, donne) << "step " << pas << ", order " << ordre;
            EXPECT_EQ(OrdreFourierBorne(b.OrdreFourier, N), donne) << "step " << pas << ", order " << ordre;
        }
    }
}

// Frame margins that are not all numbers (field 12): the file is read, its
// frame the whole picture (all four margins 0); numbers are kept as they are.
TEST(Itc, MargesNonNombres) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    for (int i = 0; i < 4; ++i)
        for (double v : {nan, inf, -inf, 1e300, -7.0}) {
            SessionItc a = Complete();
            a.Marges[static_cast<std::size_t>(i)] = v;
            SessionItc b;
            const auto r = Lit(Ecrit(a), b);
            ASSERT_TRUE(r.ok) << r.message.en;
            EXPECT_EQ(b.CadreEntier, !std::isfinite(v)) << i << " " << v;
            if (std::isfinite(v)) {
                EXPECT_EQ(b.Marges, a.Marges);
            } else {
                EXPECT_EQ(b.Marges, (std::array<double, 4>{0, 0, 0, 0}));
            }
        }
}

// Every number a work file stores, given infinities, NaN, -0, the largest
// magnitudes and a value of 17 digits: the reader refuses the file, reads the
// value by its field's rule (the whole picture for a margin, pixels for a
// width, a value a window shows as text that is no number as its default,
// with a flag) or takes it as it is; a file written from what it read reads
// back to the same bytes.
TEST(Itc, NombresLimites) {
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    const double valeurs[] = {inf, -inf, nan, -0.0, 1e308, -1e308, std::numeric_limits<double>::max(), 0.1 + 0.2};
    const auto memes = [](double a, double b) { return std::memcmp(&a, &b, 8) == 0; };
    enum class Regle { Gardee, Texte, Marge, Largeur, Seuil, RefusSauf };
    const struct {
        const char* champ;
        std::function<double&(SessionItc&)> valeur;
        Regle regle;
        double defaut = 0;                            // Texte: the default
        unsigned drapeau = 0;                         // Texte: its flag
        std::function<bool(double)> lue = nullptr;    // RefusSauf: the values read
    } champs[] = {
        {"7", [](SessionItc& s) -> double& { return s.Echelle; }, Regle::Largeur},
        {"12", [](SessionItc& s) -> double& { return s.Marges[2]; }, Regle::Marge},
        {"14", [](SessionItc& s) -> double& { return s.Xo; }, Regle::Texte, 0, NonNombreXo},
        {"23", [](SessionItc& s) -> double& { return s.IndexNoyau; }, Regle::RefusSauf, 0, 0,
         [](double v) { return v < 2.5; }},
        {"24", [](SessionItc& s) -> double& { return s.PasCSD; }, Regle::RefusSauf, 0, 0,
         [](double v) { return !std::isnan(v); }},
        {"26 counts", [](SessionItc& s) -> double& { return s.Comptes(1, 18); }, Regle::RefusSauf, 0, 0,
         [](double v) { return v >= 0; }},
        {"26 deviations", [](SessionItc& s) -> double& { return s.Ecarts(2, 171); }, Regle::Gardee},
        {"26 squares", [](SessionItc& s) -> double& { return s.SommeCarres(0, 0); }, Regle::Gardee},
        {"30 threshold", [](SessionItc& s) -> double& { return s.SeuilComptage; }, Regle::Seuil},
        {"30 mean", [](SessionItc& s) -> double& { return s.GrisMoyen; }, Regle::Texte, 0, NonNombreGrisMoyen},
        {"30 deviation", [](SessionItc& s) -> double& { return s.GrisECT; }, Regle::Texte, 0, NonNombreGrisECT},
        {"33", [](SessionItc& s) -> double& { return s.Cellules[5].Comptes[179]; }, Regle::RefusSauf, 0, 0,
         [](double v) { return v >= 0; }},
        {"37", [](SessionItc& s) -> double& { return s.Ech; }, Regle::Texte, 1, NonNombreEch},
        {"38", [](SessionItc& s) -> double& { return s.EchGr; }, Regle::Texte, 0.1, NonNombreEchGr},
        {"39", [](SessionItc& s) -> double& { return s.GrisExcluPlus1; }, Regle::RefusSauf, 0, 0,
         [](double v) { return std::nearbyint(v - 1) >= -1 && std::nearbyint(v - 1) <= 255; }},
        {"41", [](SessionItc& s) -> double& { return s.GrisMaxInverse; }, Regle::RefusSauf, 0, 0,
         [](double v) { return std::nearbyint(255 - v) >= 0 && std::nearbyint(255 - v) <= 255; }},
        {"43 min", [](SessionItc& s) -> double& { return s.Csd.ClasseMin; }, Regle::Texte, 0, NonNombreClasseMin},
        {"43 max", [](SessionItc& s) -> double& { return s.Csd.ClasseMax; }, Regle::Texte, 0, NonNombreClasseMax},
        {"45 strike", [](SessionItc& s) -> double& { return s.Export.Azimut; }, Regle::Gardee},
        {"45 dip", [](SessionItc& s) -> double& { return s.Export.Pendage; }, Regle::Gardee},
        {"47", [](SessionItc& s) -> double& { return s.SurfaceFenetres[3]; }, Regle::RefusSauf, 0, 0,
         [](double v) { return v >= 0; }},
    };
    for (const auto& c : champs)
        for (const double v : valeurs) {
            std::ostringstream cas_;
            cas_ << "field " << c.champ << ", " << std::setprecision(17) << v;
            const std::string cas = cas_.str();
            SessionItc a = Complete(7, 5, 3, 9, 1, 1, true);
            c.valeur(a) = v;
            std::string octets = Ecrit(a);
            // The writer writes field 39 from the excluded level: it is put in the bytes.
            if (std::string(c.champ) == "39") std::memcpy(octets.data() + octets.find(CommentaireItc) - 8, &v, 8);
            SessionItc b;
            const auto r = Lit(octets, b);
            const bool lue = c.regle != Regle::RefusSauf || c.lue(v);
            ASSERT_EQ(r.ok, lue) << cas << ": " << r.message.en;
            if (!lue) continue;
            const double relue = c.valeur(b);
            switch (c.regle) {
                case Regle::Texte:
                    if (std::isfinite(v)) {
                        EXPECT_TRUE(memes(relue, v)) << cas << ": " << relue;
                        EXPECT_EQ(b.NonNombres, 0u) << cas;
                    } else {
                        EXPECT_TRUE(memes(relue, c.defaut)) << cas << ": " << relue;
                        EXPECT_EQ(b.NonNombres, c.drapeau) << cas;
                    }
                    break;
                case Regle::Marge:
                    EXPECT_EQ(b.CadreEntier, !std::isfinite(v)) << cas;
                    EXPECT_TRUE(memes(relue, std::isfinite(v) ? v : 0.0)) << cas << ": " << relue;
                    break;
                case Regle::Largeur:
                    EXPECT_EQ(b.EchelleEnPixels, !(v > 0 && v <= 1e6)) << cas;
                    EXPECT_TRUE(memes(relue, v > 0 && v <= 1e6 ? v : 7.0)) << cas << ": " << relue;
                    break;
                case Regle::Seuil:
                    // Not above 0: phase counting, no grey block.
                    EXPECT_TRUE(memes(relue, v > 0 ? v : 0.0)) << cas << ": " << relue;
                    EXPECT_EQ(b.GrisMoyen, v > 0 ? a.GrisMoyen : 0.0) << cas;
                    break;
                case Regle::Gardee:
                case Regle::RefusSauf:
                    EXPECT_TRUE(memes(relue, v)) << cas << ": " << relue;
                    break;
            }
            if (c.regle != Regle::Texte) {
                EXPECT_EQ(b.NonNombres, 0u) << cas;
            }
            // What was read, written and read again, gives the same bytes.
            const std::string une = Ecrit(b);
            SessionItc d;
            ASSERT_TRUE(Lit(une, d).ok) << cas;
            EXPECT_EQ(Ecrit(d), une) << cas;
        }
    // The message names each value with the default it takes, in the
    // session's decimal notation.
    EXPECT_EQ(MessageNonNombresItc(NonNombreXo | NonNombreEchGr | NonNombreClasseMax, ',').fr,
              "Des valeurs de ce fichier de travail ne sont pas des nombres ; elles prennent leur valeur par défaut : "
              "direction de l'axe X (0), longueur de la barre d'échelle des roses (0,1), classe L max (0).");
    EXPECT_EQ(MessageNonNombresItc(NonNombreEch | NonNombreGrisMoyen | NonNombreGrisECT | NonNombreClasseMin, '.').en,
              "Some values in this work file are not numbers; they take their default value: length of the scale bar "
              "(1), mean grey (0), standard deviation of the greys (0), min L class (0).");
}

TEST(Recents, RegleDEnregistrement) {
    ListeFichiersRecents l;
    for (int i = 0; i < 12; ++i) EnregistreRecent(l, "/f" + std::to_string(i));
    EXPECT_EQ(l[0].Chemin, "/f11");
    EXPECT_EQ(l[10].Chemin, "/f1");  // /f0 dropped
    EXPECT_TRUE(l[0].Coche && l[10].Visible);
    // An equal caption is ticked; nothing moves.
    EnregistreRecent(l, "/f8");
    EXPECT_TRUE(l[3].Coche);
    EXPECT_FALSE(l[0].Coche);
    EXPECT_EQ(l[0].Chemin, "/f11");
    // Another letter case is a new name.
    EnregistreRecent(l, "/F8");
    EXPECT_EQ(l[0].Chemin, "/F8");
    EXPECT_EQ(l[4].Chemin, "/f8");
    EXPECT_EQ(CheminExemple("/opt/q/", 10), "/opt/q/Ex10.itc");
}

// Writes the fuzzer's seed corpus when QUARVANE_ECRIT_CORPUS is set, and
// replays the corpus (seeds and any reproducers added to it).
TEST(Itc, Corpus) {
    namespace fs = std::filesystem;
    const fs::path dossier = fs::path(QUARVANE_SOURCE_DIR) / "fuzz" / "corpus" / "itc";
    if (std::getenv("QUARVANE_ECRIT_CORPUS")) {
        fs::create_directories(dossier);
        const auto ecrit = [&](const char* nom, const std::string& o) {
            std::ofstream(dossier / nom, std::ios::binary) << o;
        };
        ecrit("complet53.itc", Ecrit(Complete(6, 4, 2, 45, 1, 0)));
        ecrit("gris53.itc", Ecrit(Complete(5, 3, 1, 45, 0, 0, true)));
        ecrit("niveau41.itc", Ancien("SPO intercepts", 41));
        ecrit("niveau47.itc", Ancien("SPO intercepts 7", 47, 1));
        ecrit("niveau48.itc", Ancien("SPO intercepts 81", 48));
        ecrit("niveau49.itc", Ancien("SPO intercepts 9", 49));
        ecrit("niveau50.itc", Ancien("SPO intercepts 90", 50, 1));
        // Hostile values: widths read in pixels, a unit refused.
        const std::string bon = Ecrit(Complete(6, 4, 2, 45, 1, 0));
        const auto change = [&](std::size_t pos, const void* v, std::size_t n) {
            std::string o = bon;
            std::memcpy(o.data() + pos, v, n);
            return o;
        };
        const std::size_t largeur = 32 + 32 + 32 + 256 + 8;
        const double denormale = 4.9e-324, minuscule = 1e-78, nan = std::numeric_limits<double>::quiet_NaN();
        const std::int32_t max = std::numeric_limits<std::int32_t>::max();
        ecrit("largeur-denormale.itc", change(largeur, &denormale, 8));
        ecrit("largeur-1e-78.itc", change(largeur, &minuscule, 8));
        ecrit("largeur-nan.itc", change(largeur, &nan, 8));
        // A frame margin (field 12) that is no number: read with the whole picture as the frame.
        SessionItc margeNan = Complete(6, 4, 2, 45, 1, 0);
        margeNan.Marges[2] = nan;
        ecrit("marge-nan.itc", Ecrit(margeNan));
        // Values shown as text that are no numbers: read as their defaults.
        SessionItc infinis = Complete(6, 4, 2, 45, 1, 0);
        infinis.Xo = -std::numeric_limits<double>::infinity();
        infinis.Ech = std::numeric_limits<double>::infinity();
        infinis.EchGr = nan;
        ecrit("valeurs-infinies.itc", Ecrit(infinis));
        // Phase areas and grey counts at the largest value: read, their sums
        // kept within 32 bits by the windows.
        SessionItc surfaces = Complete(6, 4, 2, 45, 1, 0);
        surfaces.SurfacePhases = {max, max};
        ecrit("surfaces-max.itc", Ecrit(surfaces));
        SessionItc gris = Complete(5, 3, 1, 45, 0, 0, true);
        gris.HistoGris[0] = gris.HistoGris[1] = max;
        ecrit("gris-max.itc", Ecrit(gris));
        ecrit("refus-unite-max.itc", change(bon.find(TexteFixeItc("Fin", 32)) + 32, &max, 4));
        ecrit("refus-unite-csd-max.itc", change(bon.find(CommentaireItc) + 32 + 8, &max, 4));
        // Counts and areas below 0: damaged files.
        const auto negatif = [&](const char* nom, bool grisN, const std::function<void(SessionItc&)>& change_) {
            SessionItc n = Complete(6, 4, 2, 45, 1, 0, grisN);
            change_(n);
            ecrit(nom, Ecrit(n));
        };
        const std::int32_t min = std::numeric_limits<std::int32_t>::min();
        negatif("refus-surface-phase-negative.itc", false, [](SessionItc& n) { n.SurfacePhases[1] = -1; });
        negatif("refus-lignes-min.itc", false, [&](SessionItc& n) { n.LignesParAngle[90] = min; });
        negatif("refus-comptes-negatifs.itc", false, [](SessionItc& n) { n.Comptes(0, 45) = -1; });
        negatif("refus-classe-min.itc", false, [&](SessionItc& n) { n.Histo(1, 135, 3) = min; });
        negatif("refus-gris-negatif.itc", true, [](SessionItc& n) { n.HistoGris[200] = -1; });
        negatif("refus-cellule-negative.itc", false, [](SessionItc& n) { n.Cellules[7].Surface = -1; });
        negatif("refus-surface-cellule-min.itc", false, [&](SessionItc& n) { n.SurfaceCellule[4] = min; });
    }
    int n = 0;
    for (const auto& e : fs::directory_iterator(dossier)) {
        std::ifstream f(e.path(), std::ios::binary);
        const std::string o((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        SessionItc s;
        const auto r = Lit(o, s, 40, 30);
        // A reproducer ("crash-*") must only be read without a fault; a
        // seed named "refus-*" is a file the reader refuses.
        const std::string nom = e.path().filename().string();
        if (nom.find("crash") == std::string::npos) {
            EXPECT_EQ(r.ok, nom.rfind("refus", 0) != 0) << e.path() << ": " << r.message.en;
        }
        ++n;
    }
    EXPECT_GE(n, 5);
}
