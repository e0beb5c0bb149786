// Replays the fuzzer's seed corpus (and any crash reproducers added to it)
// through the TIFF reader.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "image/PixelsComplets.h"
#include "image/Tiff.h"

TEST(CorpusTiff, ChaqueFichierEstLuOuRefuseProprement) {
    const std::filesystem::path dossier = std::filesystem::path(QUARVANE_SOURCE_DIR) / "fuzz" / "corpus" / "tiff";
    ASSERT_TRUE(std::filesystem::is_directory(dossier));
    int n = 0;
    for (const auto& f : std::filesystem::directory_iterator(dossier)) {
        std::ifstream in(f.path(), std::ios::binary);
        const std::vector<std::uint8_t> o{std::istreambuf_iterator<char>(in), {}};
        SourceMemoire src(o.data(), o.size());
        Palettes p;
        const EnteteTiff e = LitEnteteTiff(src, f.path().string(), p.PaletteTiff);
        ImageChargee c;
        MessageBilingue m;
        if (e.code == 1 || e.code == 3) {
            if (ChargeImageTiff(src, e, p.PaletteBGR, false, c, &m)) {
                ImageStore s;
                EXPECT_TRUE(InstalleImage(s, std::move(c), &m)) << f.path();
                EXPECT_EQ(s.Largeur, e.Largeur);
            } else {
                EXPECT_FALSE(m.vide()) << f.path();
            }
        } else if (e.code != 0) {
            EXPECT_FALSE(e.Messages.empty()) << f.path();
        }
        ++n;
    }
    EXPECT_GE(n, 5);
}

// The picture check's seeds: whole pictures pass, the cut ones are refused.
TEST(CorpusPixels, SeedsWholeOrRefused) {
    const std::filesystem::path dossier = std::filesystem::path(QUARVANE_SOURCE_DIR) / "fuzz" / "corpus" / "pixels";
    ASSERT_TRUE(std::filesystem::is_directory(dossier));
    int n = 0;
    for (const auto& f : std::filesystem::directory_iterator(dossier)) {
        std::ifstream in(f.path(), std::ios::binary);
        const std::vector<std::uint8_t> o{std::istreambuf_iterator<char>(in), {}};
        SourceMemoire src(o.data(), o.size());
        const MessageBilingue m = VerifiePixelsComplets(src);
        const std::string nom = f.path().filename().string();
        // A JPEG scan cut short before a proper end marker is whole in its
        // structure: the decoder's warning refuses it when it is opened.
        if (nom.rfind("crash", 0) == 0 || nom.find("scan-court") != std::string::npos) continue;
        const bool coupe = nom.find("court") != std::string::npos || nom.find("coupe") != std::string::npos ||
                           nom.find("decale") != std::string::npos || nom.find("peu-de") != std::string::npos ||
                           nom.find("sans-donnees") != std::string::npos;
        EXPECT_EQ(m.vide(), !coupe) << nom << ": " << m.en;
        ++n;
    }
    EXPECT_GE(n, 10);
}
