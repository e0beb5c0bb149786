// Small-object removal, cut-object removal and the grey histogram over a
// 4000 x 4000 picture holding many small discs and a few large ones.
#include <benchmark/benchmark.h>

#include "ImageCarree.h"
#include "preprocessing/Histogramme.h"
#include "preprocessing/Objets.h"
#include "preprocessing/PetitsObjets.h"

// Small discs are centred at 8 mod 16 with squared radius at most 4, large ones at 200 mod 400
// with 1600 = 40²: at 4000 pixels that is 250 x 250 small discs and 10 x 10 large.
static ImageStore Image(std::int32_t n) {
    ImageStore s;
    ImageCarree(s, n, AvecAffichee);
    // Black (phase A) discs on white: radius 2 every 16 pixels, radius 40
    // every 400 pixels.
    for (std::int32_t y = 0; y < n; ++y)
        for (std::int32_t x = 0; x < n; ++x) {
            const int dx = x % 16 - 8, dy = y % 16 - 8, Dx = x % 400 - 200, Dy = y % 400 - 200;
            const bool noir = dx * dx + dy * dy <= 4 || Dx * Dx + Dy * Dy <= 1600;
            s.ImageTravail(x, y) = noir ? PixelBGR{0, 0, 0} : PixelBGR{255, 255, 255};
        }
    return s;
}

static void BM_EffacePetitsObjets(benchmark::State& st) {
    const ImageStore base = Image(4000);
    TablePhases ph;
    for (auto _ : st) {
        st.PauseTiming();
        // The removal changes the picture, so each iteration starts from an untimed copy of the
        // same discs.
        ImageStore im = base;
        st.ResumeTiming();
        EffacePetitsObjets(im, ph, 0, ObjetsEtTrous, 16);
        benchmark::DoNotOptimize(im.ImageTravail.data());
    }
}
BENCHMARK(BM_EffacePetitsObjets)->Unit(benchmark::kMillisecond);

static void BM_EffaceObjetsCoupes(benchmark::State& st) {
    const ImageStore base = Image(4000);
    TablePhases ph;
    for (auto _ : st) {
        st.PauseTiming();
        ImageStore im = base;
        st.ResumeTiming();
        // Same untimed copy as above: the cut-object removal also works in place.
        EffaceObjetsCoupes(im, ph, 0);
        benchmark::DoNotOptimize(im.ImageTravail.data());
    }
}
BENCHMARK(BM_EffaceObjetsCoupes)->Unit(benchmark::kMillisecond);

static void BM_CalculeHistogramme(benchmark::State& st) {
    const ImageStore im = Image(4000);
    HistogrammeGris h{};
    // The histogram only reads the picture, so no copy is taken.
    for (auto _ : st) benchmark::DoNotOptimize(CalculeHistogramme(im, h).moyenne);
}
BENCHMARK(BM_CalculeHistogramme)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
