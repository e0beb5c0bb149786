// Replays the fuzzer's seed corpus (and any crash reproducers added to it)
// through the TIFF reader.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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
