/*
 * Checks the TIFF reader and writer on files built in memory and saved in a temporary folder. It
 * covers integer decoding, header parsing with its codes and bilingual messages, the text dump,
 * and loading pixels into ImageStore and Palettes, where a refused file must leave both exactly as
 * they were. The writer side covers file sizes and reading back, gradient planes, replacing an
 * existing file without leaving temporary names behind, and, when the libtiff tools are installed,
 * checks by those tools.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "TiffFabrique.h"
#include "gradients/EtatGradient.h"
#include "image/Tiff.h"

namespace fs = std::filesystem;

namespace {

// Its folder name joins the process id and the object's address, so two Dossier objects alive at
// the same time get different folders. The destructor removes the folder with everything in it.
struct Dossier {
    fs::path p;
    Dossier() {
        p = fs::temp_directory_path() / ("quarvane_tiff_" + std::to_string(::getpid()) + "_" +
                                         std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        fs::create_directories(p);
    }
    ~Dossier() { fs::remove_all(p); }
    std::string ecrit(const std::string& nom, const std::vector<std::uint8_t>& o) const {
        const std::string c = (p / nom).string();
        // The ofstream is a temporary destroyed at the end of this statement, so the file is
        // flushed and closed before its path is returned.
        std::ofstream(c, std::ios::binary).write(reinterpret_cast<const char*>(o.data()), static_cast<std::streamsize>(o.size()));
        return c;
    }
};

// The names in a folder, in order: a save leaves no temporary file behind.
std::set<std::string> Noms(const fs::path& d) {
    std::set<std::string> n;
    for (const auto& e : fs::directory_iterator(d)) n.insert(e.path().filename().string());
    return n;
}

std::vector<std::uint8_t> Lit(const std::string& c) {
    std::ifstream f(c, std::ios::binary);
    // Reads the whole file as bytes. A file that cannot be opened gives an empty vector.
    return {std::istreambuf_iterator<char>(f), {}};
}

EnteteTiff Entete(const std::vector<std::uint8_t>& o) {
    SourceMemoire m(o.data(), o.size());
    Palettes p;
    // Parses only the header, from memory, with a fresh palette. The name "x.tif" is what the dump
    // prints first.
    return LitEnteteTiff(m, "x.tif", p.PaletteTiff);
}

// The file with directory entry k (little-endian, directory at 8) given
// another field type, count and value.
std::vector<std::uint8_t> Remplace(std::vector<std::uint8_t> o, int k, int type, std::uint32_t nombre,
                                   std::uint32_t valeur) {
    // Entry k starts 10 + 12k bytes in: an 8-byte file header and a 2-byte entry count come before
    // it. Each 12-byte entry holds tag (2 bytes), type (2), count (4) and value (4), written low
    // byte first here.
    std::uint8_t* e = o.data() + 10 + 12 * k;
    e[2] = static_cast<std::uint8_t>(type);
    e[3] = 0;
    for (int i = 0; i < 4; ++i) {
        e[4 + i] = static_cast<std::uint8_t>(nombre >> (8 * i));
        e[8 + i] = static_cast<std::uint8_t>(valeur >> (8 * i));
    }
    return o;
}

std::vector<std::uint8_t> Rampe(int n) {
    std::vector<std::uint8_t> v(n);
    // Byte i is i * 7 + 1 truncated to 8 bits, so neighbouring bytes differ. For example, index 5
    // gives 36.
    for (int i = 0; i < n; ++i) v[i] = static_cast<std::uint8_t>(i * 7 + 1);
    return v;
}

}  // namespace

// The last argument picks the byte order. With 0 the first byte is the lowest, so (0, 0, 0, 3) is
// 3 << 24 = 50331648. With 1 the first byte is the highest. For 16 bits, (1, 2) is 1 + 2 * 256 =
// 513 or 1 * 256 + 2 = 258. The full 32-bit value 0xffffffff comes back unclipped.
TEST(LongTiff, ValeurEntiereSansPlafond) {
    EXPECT_EQ(LongTiff(0, 0, 0, 3, 0), 50331648u);
    EXPECT_EQ(LongTiff(0xff, 0xff, 0xff, 0xff, 1), 0xffffffffu);
    EXPECT_EQ(LongTiff(1, 2, 3, 4, 1), 0x01020304u);
    EXPECT_EQ(EntierTiff(1, 2, 0), 513);
    EXPECT_EQ(EntierTiff(1, 2, 1), 258);
}

TEST(LitEnteteTiff, CodesEtMessages) {
    const std::string lut = "Reading without lut (256 grey levels)";
    const std::string malforme = "Malformed TIFF file: a header entry has an invalid type or number of values.";
    struct Cas {
        const char* nom;
        std::vector<std::uint8_t> o;
        int code;
        std::vector<std::string> messages;
    };
    // Six bytes fill both a 3 x 2 grey picture and a 2 x 1 RGB one. The "truncated rows" case
    // gives only 5 bytes for 6 pixels.
    auto grey = Rampe(6);
    const std::vector<Cas> cas = {
        {"RGB II", TiffSimple(2, 1, 3, grey), 3, {}},
        {"grey MM", TiffSimple(3, 2, 1, grey, true), 1, {}},
        {"16 bits", TiffSimple(3, 1, 1, grey, false, 16), -1, {lut}},
        {"LZW", TiffSimple(3, 2, 1, grey, false, 8, 5), -3, {"Compression LZW ..."}},
        {"LZW 16 bits", TiffSimple(3, 1, 1, grey, false, 16, 5), -3, {lut, "Compression LZW ..."}},
        {"CCITT", TiffSimple(3, 2, 1, grey, false, 8, 3), -4, {"Compression CCITT ..."}},
        {"PackBits", TiffSimple(3, 2, 1, grey, false, 8, 32773), -5, {"-> 256 niveaux de gris / grey levels"}},
        {"JPEG", TiffSimple(3, 2, 1, grey, false, 8, 7), -2, {"Unsupported TIFF compression (code 7)."}},
        {"Deflate", TiffSimple(3, 2, 1, grey, false, 8, 8), -2, {"Unsupported TIFF compression (code 8)."}},
        {"unknown order", {'X', 'X', 0, 0, 0, 0, 0, 0}, -1, {lut}},
        {"zero width", TiffSimple(0, 2, 1, {}), -2, {"Empty image: width and height must be at least 1 pixel."}},
        {"too wide", TiffSimple(40000, 1, 1, {}), -2,
         {"Image too large: at most 30000 pixels a side and 1 GiB of memory for the image."}},
        {"truncated rows", TiffSimple(3, 2, 1, Rampe(5)), -2,
         {"Truncated TIFF file: it ends before the last row of the image."}},
        {"IFD past the end", {'I', 'I', 42, 0, 0xff, 0, 0, 0}, -2,
         {"Damaged or truncated TIFF file: a value points outside the file."}},
        {"header only", {'I'}, -2, {"Damaged or truncated TIFF file: a value points outside the file."}},
        {"width as text", Remplace(TiffSimple(3, 2, 1, grey), 0, 2, 1, 3), -2, {malforme}},
        {"height as rational", Remplace(TiffSimple(3, 2, 1, grey), 1, 5, 1, 2), -2, {malforme}},
        {"no strip offset value", Remplace(TiffSimple(3, 2, 1, grey), 5, 4, 0, 122), -2, {malforme}},
    };
    // In every case the code, the English messages in order, and the offer of a dump are all
    // checked.
    for (const auto& c : cas) {
        const EnteteTiff e = Entete(c.o);
        EXPECT_EQ(e.code, c.code) << c.nom;
        std::vector<std::string> en;
        for (auto& m : e.Messages) en.push_back(m.en);
        EXPECT_EQ(en, c.messages) << c.nom;
        EXPECT_TRUE(e.MontreDump) << c.nom;
    }
    // The French texts of the depth message and of a refusal.
    const EnteteTiff e = Entete(TiffSimple(3, 1, 1, grey, false, 16));
    EXPECT_EQ(e.Messages[0].fr, "Lecture sans palette (256 niveaux de gris) ");
}

TEST(LitEnteteTiff, CentEntreesLuesCentUneRefusees) {
    for (int n : {100, 101}) {
        // Five real entries: width 2, height 1, 8 bits, photometric 1 and a strip offset. Filler
        // entries with tag 305 make up the count.
        std::vector<EntreeFab> e = {{256, 3, 1, 2}, {257, 3, 1, 1}, {258, 3, 1, 8}, {262, 3, 1, 1}, {273, 4, 1, 0}};
        while (static_cast<int>(e.size()) < n) e.push_back({305, 2, 1, 0});
        TiffFab f;
        const std::uint32_t fin = f.entete(e);
        // point the strip at the two bytes after the directory
        f.octets[10 + 4 * 12 + 8] = static_cast<std::uint8_t>(fin & 0xff);
        f.octets[10 + 4 * 12 + 9] = static_cast<std::uint8_t>(fin >> 8);
        f.b(1);
        f.b(2);
        const EnteteTiff h = Entete(f.octets);
        // 100 entries read as a grey file (code 1). 101 are refused with code 0, one bilingual
        // message and no dump.
        if (n == 100) {
            EXPECT_EQ(h.code, 1);
        } else {
            EXPECT_EQ(h.code, 0);
            ASSERT_EQ(h.Messages.size(), 1u);
            EXPECT_EQ(h.Messages[0].en, "TIFF file not read: its directory holds 101 entries, the reader accepts at most 100.");
            EXPECT_EQ(h.Messages[0].fr,
                      "Fichier TIFF non lu : son répertoire compte 101 entrées, le lecteur en accepte 100 au plus.");
            EXPECT_FALSE(h.MontreDump);
        }
    }
}

TEST(LitEnteteTiff, DumpDuDebut) {
    const EnteteTiff e = Entete(TiffSimple(640, 1, 1, std::vector<std::uint8_t>(640)));
    // The dump starts with the file name, then one line each for the byte order, the version 42,
    // the directory offset 8 and the entry count 9. Lines end with CR LF.
    const std::string debut = "x.tif\r\n49 49\tType: I\r\n2A 0\tversion: 42\r\n8 0 0 0\tdébut: 8\r\n9 0\tn: 9\r\n";
    EXPECT_EQ(e.Dump.substr(0, debut.size()), debut);
    EXPECT_NE(e.Dump.find("[256]\tImageWidth\tSHORT\t\tnt: 3 offset: 1\t ImageWidth=640\r\n"), std::string::npos);
    EXPECT_NE(e.Dump.find("1 canal de 1 lignes et 640 colonnes\r\nBitsPerSample: 8 \r\n"), std::string::npos);
}

TEST(ChargeImageTiff, PixelsRVBGrisEtPalette) {
    Dossier d;
    // RGB: red, green, blue bytes per pixel, rows top first.
    {
        ImageStore s;
        Palettes p;
        auto r = OuvreTiff(d.ecrit("rgb.tif", TiffSimple(2, 2, 3, Rampe(12))), s, p);
        ASSERT_TRUE(r.charge);
        EXPECT_EQ(r.entete.code, 3);
        // Pixel (1, 1) of a 2 x 2 RGB picture is bytes 9, 10 and 11: red 64, green 71, blue 78.
        // PixelBGR stores blue first.
        EXPECT_EQ(s.ImageAffichee(1, 1), (PixelBGR{static_cast<std::uint8_t>(11 * 7 + 1), 10 * 7 + 1, 9 * 7 + 1}));
        EXPECT_EQ(s.ImageTravail, s.ImageAffichee);
        // An RGB file leaves the phase map all zeros.
        for (std::size_t i = 0; i < s.PhasePixel.size(); ++i) ASSERT_EQ(s.PhasePixel.data()[i], 0);
    }
    // Big-endian grey: indices into PhasePixel, shown through the grey ramp.
    {
        ImageStore s;
        Palettes p;
        auto r = OuvreTiff(d.ecrit("mm.tif", TiffSimple(3, 2, 1, Rampe(6), true)), s, p);
        ASSERT_TRUE(r.charge);
        EXPECT_EQ(r.entete.code, 1);
        // Grey bytes go to PhasePixel. Pixel (2, 1) is byte 5, which gives 36, and it is displayed
        // through the grey ramp as {36, 36, 36}.
        EXPECT_EQ(s.PhasePixel(2, 1), 5 * 7 + 1);
        EXPECT_EQ(s.ImageAffichee(2, 1), (PixelBGR{36, 36, 36}));
    }
    // Palette file, both byte orders and both ways of writing a 16-bit colour
    // (c * 257 and c * 256): the 8-bit colour comes back every time.
    for (bool mm : {false, true})
        for (int facteur : {257, 256}) {
            TiffFab f(mm);
            // Nine entries end at 10 + 12 * 9 + 4 = 122, which counts the 4-byte next-directory
            // offset. The colour map of 768 SHORT values sits there, and the strip starts 1536
            // bytes later.
            const std::uint32_t finDir = 10 + 12 * 9 + 4;
            f.entete({{256, 3, 1, 2}, {257, 3, 1, 1}, {258, 3, 1, 8}, {259, 3, 1, 1}, {262, 3, 1, 3},
                      {273, 4, 1, finDir + 1536}, {277, 3, 1, 1}, {278, 4, 1, 1}, {320, 3, 768, finDir}});
            for (int c = 0; c < 3; ++c)
                for (int i = 0; i < 256; ++i) f.p16(static_cast<std::uint32_t>(((i + 50 * c) & 255) * facteur));
            f.b(3);
            f.b(200);
            ImageStore s;
            Palettes p;
            auto r = OuvreTiff(d.ecrit("pal.tif", f.octets), s, p);
            ASSERT_TRUE(r.charge) << mm << facteur;
            EXPECT_EQ(p.PaletteTiff[256 + 7], 57);
            // Pixel 200 is red 200, green 250 and blue (200 + 100) & 255 = 44. Index 3 gives BGR
            // {103, 53, 3}.
            EXPECT_EQ(s.ImageAffichee(1, 0), (PixelBGR{44, 250, 200})) << mm << facteur;  // 200, 250, 300&255
            EXPECT_EQ(s.PhasePixel(0, 0), 3);
            EXPECT_EQ(p.PaletteLUT[200][2], 44);
            EXPECT_EQ(p.PaletteBGR[3], (PixelBGR{103, 53, 3}));
            // A grey file read next is shown through the same map.
            auto r2 = OuvreTiff(d.ecrit("g.tif", TiffSimple(1, 1, 1, {3})), s, p);
            ASSERT_TRUE(r2.charge);
            // The grey byte 3 is displayed through the map kept from the palette file.
            EXPECT_EQ(s.ImageAffichee(0, 0), (PixelBGR{103, 53, 3}));
        }
}

TEST(ChargeImageTiff, ValeursEnLigneEtBandesSepareesParLesRegles) {
    // StripOffsets with two SHORT values sits inline; the strips are apart.
    TiffFab f;
    // Eight entries end at 10 + 12 * 8 + 4 = 110.
    const std::uint32_t fin = 10 + 12 * 8 + 4;
    f.entete({{256, 3, 1, 2}, {257, 3, 1, 2}, {258, 3, 1, 8}, {262, 3, 1, 1},
              {273, 3, 2, 0}, {277, 3, 1, 1}, {278, 3, 1, 1}, {279, 3, 2, 0}});
    // inline values: first strip at fin + 4, second at fin
    f.octets[10 + 4 * 12 + 8] = static_cast<std::uint8_t>(fin + 4);
    f.octets[10 + 4 * 12 + 10] = static_cast<std::uint8_t>(fin);
    // The byte counts were left at 0, yet each one-pixel-high row is still read whole from its own
    // offset.
    f.b(21); f.b(22); f.b(0); f.b(0); f.b(11); f.b(12);
    Dossier d;
    ImageStore s;
    Palettes p;
    auto r = OuvreTiff(d.ecrit("s.tif", f.octets), s, p);
    ASSERT_TRUE(r.charge) << r.entete.Dump;
    EXPECT_EQ(s.PhasePixel(0, 0), 11);
    EXPECT_EQ(s.PhasePixel(1, 0), 12);
    EXPECT_EQ(s.PhasePixel(0, 1), 21);
    EXPECT_EQ(s.PhasePixel(1, 1), 22);
}

TEST(ChargeImageTiff, DerniereBandeCourteEnFinDeFichier) {
    // The last strip holds fewer rows than the others and its bytes are the
    // file's last: every row is read from its strip. One byte fewer, and the
    // header refuses the file before anything is read or changed.
    struct Cas {
        int largeur, hauteur, spp, lignesParBande;
    } cas[] = {{3, 5, 1, 2}, {3, 5, 3, 3}, {3, 7, 3, 3}, {4, 7, 3, 2}};
    Dossier d;
    auto verifie = [&](const Cas& c) {
        const std::string ici = std::to_string(c.largeur) + "x" + std::to_string(c.hauteur) + " spp " +
                                std::to_string(c.spp) + ", " + std::to_string(c.lignesParBande) + " rows a strip";
        const std::vector<std::uint8_t> pixels = Rampe(c.largeur * c.hauteur * c.spp);
        const std::vector<std::uint8_t> o = TiffBandes(c.largeur, c.hauteur, c.spp, c.lignesParBande, pixels);
        // Rows in the last strip: (h - 1) % rowsPerStrip + 1. For 3 x 5, one sample, 2 rows a
        // strip, that is 4 % 2 + 1 = 1 row of 3 bytes, against 6 bytes for a full strip. The next
        // assertion confirms those bytes end the file.
        const std::size_t derniere =
            static_cast<std::size_t>((c.hauteur - 1) % c.lignesParBande + 1) * c.largeur * c.spp;
        ASSERT_LT(derniere, static_cast<std::size_t>(c.lignesParBande * c.largeur * c.spp)) << ici;
        ASSERT_TRUE(std::equal(o.end() - static_cast<std::ptrdiff_t>(derniere), o.end(),
                               pixels.end() - static_cast<std::ptrdiff_t>(derniere))) << ici;

        ImageStore s;
        Palettes p;
        const ResultatLectureTiff r = OuvreTiff(d.ecrit("bandes.tif", o), s, p);
        ASSERT_TRUE(r.charge) << ici << ": " << (r.entete.Messages.empty() ? r.erreur.en : r.entete.Messages[0].en);
        // The number of strips is the height divided by rows per strip, rounded up: 5 rows at 2 a
        // strip make 3 strips.
        const int bandes = (c.hauteur + c.lignesParBande - 1) / c.lignesParBande;
        ASSERT_EQ(r.entete.OffsetsBandes.size(), static_cast<std::size_t>(bandes));
        ASSERT_EQ(s.Largeur, c.largeur);
        ASSERT_EQ(s.Hauteur, c.hauteur);
        for (int y = 0; y < c.hauteur; ++y)
            for (int x = 0; x < c.largeur; ++x) {
                const std::uint8_t* v = pixels.data() + (y * c.largeur + x) * c.spp;
                // One sample a pixel fills PhasePixel. Three samples are stored reversed as blue,
                // green, red.
                if (c.spp == 1) EXPECT_EQ(s.PhasePixel(x, y), v[0]) << ici << " at " << x << ", " << y;
                else EXPECT_EQ(s.ImageTravail(x, y), (PixelBGR{v[2], v[1], v[0]})) << ici << " at " << x << ", " << y;
            }

        // Copies taken before the shortened file, so the refusal can be shown to change nothing.
        const ImageStore avant = s;
        const Palettes pavant = p;
        const ResultatLectureTiff court =
            OuvreTiff(d.ecrit("court.tif", std::vector<std::uint8_t>(o.begin(), o.end() - 1)), s, p);
        EXPECT_FALSE(court.charge) << ici;
        EXPECT_EQ(court.entete.code, -2) << ici;
        ASSERT_EQ(court.entete.Messages.size(), 1u) << ici;
        EXPECT_EQ(court.entete.Messages[0].en, "Truncated TIFF file: it ends before the last row of the image.");
        EXPECT_EQ(court.entete.Messages[0].fr,
                  "Fichier TIFF tronqué : il se termine avant la dernière ligne de l'image.");
        EXPECT_EQ(s.Largeur, avant.Largeur);
        EXPECT_EQ(s.Hauteur, avant.Hauteur);
        EXPECT_EQ(s.ImageAffichee, avant.ImageAffichee);
        EXPECT_EQ(s.ImageTravail, avant.ImageTravail);
        EXPECT_EQ(s.PhasePixel, avant.PhasePixel);
        EXPECT_EQ(p.PaletteTiff, pavant.PaletteTiff);
        EXPECT_EQ(p.PaletteBGR, pavant.PaletteBGR);
    };
    for (const Cas& c : cas) verifie(c);
}

TEST(ChargeImageTiff, FichierRefuseLaisseLImageEtLesPalettesIntactes) {
    Dossier d;
    ImageStore s;
    Palettes p;
    ASSERT_TRUE(OuvreTiff(d.ecrit("a.tif", TiffSimple(3, 2, 3, Rampe(18))), s, p).charge);
    // State changed after loading, so the comparison also proves that a refused file does not
    // reinstall or reset the store.
    s.PhasePixel(1, 1) = 4;
    s.CarteIntercepts(0, 0, 2) = 1;
    const ImageStore avant = s;
    const Palettes pavant = p;
    // a palette file whose rows are cut short, then a file of another size refused by its compression
    TiffFab f;
    const std::uint32_t finDir = 10 + 12 * 8 + 4;
    // A 50 x 40 palette picture whose strip holds one byte.
    f.entete({{256, 3, 1, 50}, {257, 3, 1, 40}, {258, 3, 1, 8}, {262, 3, 1, 3}, {273, 4, 1, finDir + 1536},
              {277, 3, 1, 1}, {278, 4, 1, 40}, {320, 3, 768, finDir}});
    for (int i = 0; i < 768; ++i) f.p16(0xffff);
    f.b(1);
    // Three refusals in turn: rows cut short, compression 8, and 16 bits a sample. Each leaves
    // every array and palette equal to the saved copies.
    for (const auto& o : {f.octets, TiffSimple(5, 5, 1, Rampe(25), false, 8, 8), TiffSimple(5, 5, 1, Rampe(25), false, 16)}) {
        auto r = OuvreTiff(d.ecrit("b.tif", o), s, p);
        EXPECT_FALSE(r.charge);
        EXPECT_EQ(s.Largeur, avant.Largeur);
        EXPECT_EQ(s.Hauteur, avant.Hauteur);
        EXPECT_EQ(s.LargeurAlignee, avant.LargeurAlignee);
        EXPECT_EQ(s.ImageAffichee, avant.ImageAffichee);
        EXPECT_EQ(s.ImageTravail, avant.ImageTravail);
        EXPECT_EQ(s.PhasePixel, avant.PhasePixel);
        EXPECT_EQ(s.CarteIntercepts, avant.CarteIntercepts);
        EXPECT_EQ(p.PaletteTiff, pavant.PaletteTiff);
        EXPECT_EQ(p.PaletteLUT, pavant.PaletteLUT);
        EXPECT_EQ(p.PaletteBGR, pavant.PaletteBGR);
    }
    // A path with no file behind it is not loaded either.
    EXPECT_FALSE(OuvreTiff((d.p / "absent.tif").string(), s, p).charge);
}

// ---- writer -----------------------------------------------------------------------------
namespace {

ImageStore Image3x2() {
    ImageStore s;
    ImageChargee c;
    PrepareImageChargee(c, 3, 2, false);
    // Blue 10x + y, green 100 + x, red 200 + y, so every pixel differs. The phase values include
    // 8, 256 and -1, which the palette file writes as 255 (see the test below).
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            c.Pixels(x, y) = PixelBGR{static_cast<std::uint8_t>(10 * x + y), static_cast<std::uint8_t>(100 + x),
                                      static_cast<std::uint8_t>(200 + y)};
    InstalleImage(s, std::move(c));
    s.PhasePixel(0, 0) = 0;
    s.PhasePixel(1, 0) = 7;
    s.PhasePixel(2, 0) = 8;
    s.PhasePixel(0, 1) = 2;
    s.PhasePixel(1, 1) = 256;
    s.PhasePixel(2, 1) = -1;
    return s;
}

SourcePalette Phases() {
    SourcePalette sp;
    // Three phase colours. Phase row 0 has red 10, green 20 and blue 30.
    sp.couleursPhases = {PixelBGR{30, 20, 10}, PixelBGR{60, 50, 40}, PixelBGR{90, 80, 70}};
    return sp;
}

std::string Commande(const std::string& cmd, int* rc = nullptr) {
    std::string sortie;
    // Standard error is merged into the output. If popen fails, the result is empty and rc is left
    // untouched. Otherwise rc receives pclose's status.
    FILE* f = ::popen((cmd + " 2>&1").c_str(), "r");
    if (!f) return sortie;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) sortie.append(buf, n);
    const int r = ::pclose(f);
    if (rc) *rc = r;
    return sortie;
}

bool OutilPresent(const char* outil) {
    // The shell's command -v succeeds only when the tool is found on the path.
    return std::system((std::string("command -v ") + outil + " >/dev/null 2>&1").c_str()) == 0;
}

// The bytes of the first strip as libtiff decodes them ("tiffinfo -d").
std::vector<int> OctetsSelonTiffinfo(const std::string& sortie) {
    std::vector<int> v;
    // Every whitespace-separated word after "Strip 0:" is read as a hexadecimal byte. Output
    // without that marker gives an empty vector.
    const auto p = sortie.find("Strip 0:");
    if (p == std::string::npos) return v;
    std::istringstream in(sortie.substr(p + 8));
    std::string mot;
    while (in >> mot) v.push_back(std::stoi(mot, nullptr, 16));
    return v;
}

}  // namespace

TEST(EnregistreTiff, TaillesEtRelecture) {
    Dossier d;
    ImageStore s = Image3x2();
    Palettes p;
    const std::string rgb = (d.p / "rgb.tif").string(), pal = (d.p / "pal.tif").string();
    MessageBilingue m;
    ASSERT_TRUE(EnregistreTiff(-1, rgb, s, p, false, {}, &m)) << m.en;
    ASSERT_TRUE(EnregistreTiff(10, pal, s, p, false, Phases(), &m)) << m.en;
    const auto o = Lit(rgb);
    // 3 x 2 RGB pixels are 18 bytes at the end of a 182-byte file, so the strip starts at 164 and
    // its first byte is the red 200 of pixel (0, 0).
    EXPECT_EQ(o.size(), 182u);
    EXPECT_EQ(o[164], 200);  // red of (0, 0)
    EXPECT_EQ(Lit(pal).size(), 1712u);
    // Only the two targets remain: each save leaves no temporary name behind.
    EXPECT_EQ(Noms(d.p), (std::set<std::string>{"pal.tif", "rgb.tif"}));

    ImageStore r;
    Palettes pr;
    auto a = OuvreTiff(rgb, r, pr);
    ASSERT_TRUE(a.charge);
    EXPECT_EQ(a.entete.code, 3);
    EXPECT_EQ(r.ImageAffichee, s.ImageAffichee);
    auto b = OuvreTiff(pal, r, pr);
    ASSERT_TRUE(b.charge);
    EXPECT_EQ(b.entete.code, 1);
    EXPECT_EQ(r.Largeur, 3);
    EXPECT_EQ(r.Hauteur, 2);
    // With first argument 10, phase values 0, 7 and 2 are written as they are, while 8, 256 and -1
    // become 255.
    const int attendu[2][3] = {{0, 7, 255}, {2, 255, 255}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(r.PhasePixel(x, y), attendu[y][x]);
    for (int i = 0; i < 256; ++i)
        for (int c = 0; c < 3; ++c) ASSERT_EQ(pr.PaletteTiff[256 * c + i], p.PaletteLUT[i][c]);
    EXPECT_EQ(pr.PaletteTiff[0], 10);   // phase row 0 red
    EXPECT_EQ(pr.PaletteTiff[512 + 2], 90);
    EXPECT_EQ(pr.PaletteTiff[100], 100);  // the grey ramp above the phases
}

TEST(EnregistreTiff, PlanDuGradientAvecLaPaletteGrise) {
    Dossier d;
    ImageStore s = Image3x2();
    EtatGradient g;
    g.Gradient.redim(3, 2, 3);
    g.Gradient(1, 1, 2) = 77;
    g.Gradient(1, 1, 1) = 181;
    Palettes p;
    SourcePalette sp;
    sp.imageGradient = true;
    sp.planDirection = false;
    sp.gradient = &g;
    const std::string c = (d.p / "g.tif").string();
    ASSERT_TRUE(EnregistreTiff(10, c, s, p, false, sp));
    // The strip is the last 6 bytes of the 1712-byte file, from 1706, and pixel (1, 1) is its
    // fifth byte. With planDirection false, plane 2 (77) is written and the map is grey.
    EXPECT_EQ(Lit(c)[1706 + 4], 77);
    EXPECT_EQ(p.PaletteLUT[77][1], 77);
    sp.planDirection = true;
    ASSERT_TRUE(EnregistreTiff(10, c, s, p, false, sp));
    // With planDirection true, plane 1 (181) is written. Map entry 15 then has green 166, as in
    // palette kind 180, variant 12.
    EXPECT_EQ(Lit(c)[1706 + 4], 181);
    EXPECT_EQ(p.PaletteLUT[15][1], 166);
}

TEST(EnregistreTiff, RemplaceUnFichierPlusLongEtNeDetruitRienEnCasDEchec) {
    Dossier d;
    ImageStore s = Image3x2();
    Palettes p;
    const std::string c = d.ecrit("long.tif", std::vector<std::uint8_t>(5000, 1));
    ASSERT_EQ(::chmod(c.c_str(), 0600), 0);
    ASSERT_TRUE(EnregistreTiff(-1, c, s, p, false, {}));
    // The 5000-byte file is replaced whole by the 182-byte image, with no old tail left, and its
    // 0600 permissions are kept.
    EXPECT_EQ(Lit(c).size(), 182u);
    struct stat apres {};
    ASSERT_EQ(::stat(c.c_str(), &apres), 0);
    EXPECT_EQ(apres.st_mode & 07777, 0600u);  // the permissions of the file replaced
    // A write that fails part way (the file-size limit, which binds root as
    // well): the save fails, says so, and the existing file stays whole.
    const std::string ancien = d.ecrit("x.tif", {1, 2, 3});
    rlimit avant{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &avant), 0);
    // SIGXFSZ is ignored, so going past the 100-byte file-size limit makes the write fail instead
    // of ending the process. Both the limit and the handler are restored right after the save.
    const auto signalAvant = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limite = avant;
    limite.rlim_cur = 100;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limite), 0);
    MessageBilingue m;
    const bool ok = EnregistreTiff(-1, ancien, s, p, false, {}, &m);
    ::setrlimit(RLIMIT_FSIZE, &avant);
    std::signal(SIGXFSZ, signalAvant);
    EXPECT_FALSE(ok);
    // The message starts with the target path, followed by the reason.
    EXPECT_EQ(m.en.rfind("Cannot save the TIFF image " + ancien + ": ", 0), 0u) << m.en;
    EXPECT_EQ(Lit(ancien), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(Noms(d.p), (std::set<std::string>{"long.tif", "x.tif"}));
    // A target that is a folder: the rename fails, nothing is left behind.
    fs::create_directories(d.p / "dossier.tif");
    // A folder with the target's name cannot be replaced. The save fails and the folder stays.
    EXPECT_FALSE(EnregistreTiff(-1, (d.p / "dossier.tif").string(), s, p, false, {}));
    EXPECT_TRUE(fs::is_directory(d.p / "dossier.tif"));
    EXPECT_EQ(Noms(d.p), (std::set<std::string>{"dossier.tif", "long.tif", "x.tif"}));
}

TEST(EnregistreTiff, GrandeLargeurEnLONG) {
    ImageStore s;
    ImageChargee c;
    // 70000 is past the size cap, so the entry is checked on the bytes alone.
    s.Largeur = 70000;
    s.Hauteur = 1;
    // 70000 rounded up to a multiple of 32 is 70016, the row width of the displayed image.
    s.ImageAffichee.redim(70016, 1);
    Palettes p;
    std::vector<std::uint8_t> o;
    // OctetsTiff passes each block of bytes to the callback, which appends it here. Returning true
    // lets the writing go on.
    ASSERT_TRUE(OctetsTiff(-1, s, p, {}, [&](const std::uint8_t* d, std::size_t n) { o.insert(o.end(), d, d + n); return true; }));
    // entry 2 (ImageWidth): tag 256, type LONG, count 1, value 70000
    const std::uint8_t* e = o.data() + 10 + 2 * 12;
    EXPECT_EQ(e[0] | e[1] << 8, 256);
    // 70000 does not fit a 16-bit SHORT, so the width is written as type 4 (LONG).
    EXPECT_EQ(e[2] | e[3] << 8, 4);
    EXPECT_EQ(LongTiff(e[8], e[9], e[10], e[11], 0), 70000u);
}

TEST(EnregistreTiff, LibtiffLitNosFichiers) {
    if (!OutilPresent("tiffinfo") || !OutilPresent("tiffdump") || !OutilPresent("tiff2rgba")) {
        // Missing tools skip the test, except when CI is set, where they are required.
        if (std::getenv("CI")) FAIL() << "libtiff-tools (tiffinfo, tiffdump, tiff2rgba) missing on a CI machine";
        GTEST_SKIP() << "libtiff-tools absent";
    }
    Dossier d;
    ImageStore s = Image3x2();
    Palettes p;
    const std::string rgb = (d.p / "rgb.tif").string(), pal = (d.p / "pal.tif").string();
    ASSERT_TRUE(EnregistreTiff(-1, rgb, s, p, false, {}));
    ASSERT_TRUE(EnregistreTiff(10, pal, s, p, false, Phases()));
    for (const auto& f : {rgb, pal}) {
        int rc = -1;
        const std::string dump = Commande("tiffdump " + f, &rc);
        EXPECT_EQ(rc, 0) << dump;
        // Searching for "arning" catches both "Warning" and "warning".
        EXPECT_EQ(dump.find("arning"), std::string::npos) << dump;
    }
    int rc = -1;
    std::string info = Commande("tiffinfo -d " + rgb, &rc);
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(info.find("arning"), std::string::npos) << info;
    std::vector<int> attendu;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            const PixelBGR px = s.ImageAffichee(x, y);
            attendu.insert(attendu.end(), {px.Rouge, px.Vert, px.Bleu});
        }
    // libtiff must decode the RGB strip as red, green, blue for each pixel, row by row.
    EXPECT_EQ(OctetsSelonTiffinfo(info), attendu) << info;

    info = Commande("tiffinfo -d -c " + pal, &rc);
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(info.find("arning"), std::string::npos) << info;
    // The palette file's indices are read back as 0, 7, 255 and 2, 255, 255.
    EXPECT_EQ(OctetsSelonTiffinfo(info), (std::vector<int>{0, 7, 255, 2, 255, 255})) << info;
    // libtiff's colour map: entry 0 is phase row 0's colour, 16-bit.
    EXPECT_NE(info.find("0:  2570  5140  7710"), std::string::npos) << info;

    // libtiff's own conversion to RGBA through the colour map.
    {
        const std::string rgba = (d.p / "rgba.tif").string();
        Commande("tiff2rgba -c none " + pal + " " + rgba, &rc);
        ASSERT_EQ(rc, 0);
        info = Commande("tiffinfo -d " + rgba, &rc);
        const auto v = OctetsSelonTiffinfo(info);
        ASSERT_GE(v.size(), 24u) << info;
        EXPECT_EQ((std::vector<int>{v[0], v[1], v[2]}), (std::vector<int>{10, 20, 30}));      // class 0
        // RGBA output has 4 bytes a pixel, so v[12] starts pixel 3, which is (0, 1) with phase 2,
        // coloured {70, 80, 90}.
        EXPECT_EQ((std::vector<int>{v[12], v[13], v[14]}), (std::vector<int>{70, 80, 90}));    // (0,1) class 2
    }
}
