// Opening a 4096 x 4096 RGB TIFF file: the header, the rows and the image
// allocation, into a store that already holds a picture of that size (a
// picture opened again) and into an empty one.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>

#include "ImageCarree.h"
#include "image/Palettes.h"
#include "image/Tiff.h"

namespace {

const std::string& Fichier() {
    static const std::string chemin = [] {
        const std::string c = "/tmp/quarvane_bench_4096.tif";
        ImageStore s;
        ImageCarree(s, 4096, AvecAffichee);
        std::mt19937 g(3);
        for (std::int32_t y = 0; y < 4096; ++y)
            for (std::int32_t x = 0; x < 4096; ++x) {
                const auto v = static_cast<std::uint8_t>(g());
                s.ImageAffichee(x, y) = PixelBGR{v, static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y)};
            }
        Palettes p;
        if (!EnregistreTiff(-1, c, s, p, false, SourcePalette{})) std::abort();
        return c;
    }();
    return chemin;
}

void BM_OuvreTiff(benchmark::State& st) {
    const std::string& c = Fichier();
    ImageStore s;
    Palettes p;
    const bool vide = st.range(0) == 0;
    if (!vide && !OuvreTiff(c, s, p).charge) st.SkipWithError("open failed");
    for (auto _ : st) {
        if (vide) {
            st.PauseTiming();
            s = ImageStore{};
            st.ResumeTiming();
        }
        if (!OuvreTiff(c, s, p).charge) st.SkipWithError("open failed");
        benchmark::DoNotOptimize(s.ImageTravail.data());
    }
}
// Argument: 1 the store holds a picture already, 0 it is empty.
BENCHMARK(BM_OuvreTiff)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
