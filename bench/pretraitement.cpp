// The heaviest pre-processing filters on a 4000 x 4000 picture: the 5 x 5
// median, the 5 x 5 smoothing, the contour detection (grey and per channel)
// and the erosion.
#include <benchmark/benchmark.h>

#include <random>

#include "ImageCarree.h"
#include "preprocessing/Contours.h"
#include "preprocessing/Densite.h"
#include "preprocessing/FiltresGris.h"

// Blocks 37 wide and 23 high alternate between 0 and 120, plus noise 0..99 from seed 1, so v runs
// 0..219 and the channels are v, v / 2 and 255 - v.
static ImageStore Image(std::int32_t n) {
    ImageStore s;
    ImageCarree(s, n, AvecAffichee);
    std::mt19937 g(1);
    for (std::int32_t y = 0; y < n; ++y)
        for (std::int32_t x = 0; x < n; ++x) {
            const auto v = static_cast<std::uint8_t>(((x / 37 + y / 23) % 2) * 120 + g() % 100);
            s.ImageTravail(x, y) = PixelBGR{v, static_cast<std::uint8_t>(v / 2), static_cast<std::uint8_t>(255 - v)};
        }
    return s;
}

static void BM_MedianeGris(benchmark::State& st) {
    const ImageStore base = Image(4000);
    ImageBGR tampon;
    {
        ImageStore s = base;  // a command run before: its work planes are ready for this one
        FiltreMedianGris(s, tampon, static_cast<std::int32_t>(st.range(0)), {});
    }
    for (auto _ : st) {
        st.PauseTiming();
        // The filter writes into the store, so each iteration starts from an untimed copy of the
        // same picture.
        ImageStore s = base;
        st.ResumeTiming();
        FiltreMedianGris(s, tampon, static_cast<std::int32_t>(st.range(0)), {});
    }
}
BENCHMARK(BM_MedianeGris)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_LissageGris(benchmark::State& st) {
    const ImageStore base = Image(4000);
    ImageBGR tampon;
    {
        ImageStore s = base;
        LisseImageGris(s, tampon, 2, {});
    }
    for (auto _ : st) {
        st.PauseTiming();
        ImageStore s = base;
        st.ResumeTiming();
        LisseImageGris(s, tampon, 2, {});
    }
}
BENCHMARK(BM_LissageGris)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_Contours(benchmark::State& st) {
    const ImageStore base = Image(4000);
    {
        ImageStore s = base;
        // The warm-up run uses the same argument as the timed runs.
        DetectionContours(s, static_cast<std::int16_t>(st.range(0)), {});
    }
    for (auto _ : st) {
        st.PauseTiming();
        ImageStore s = base;
        st.ResumeTiming();
        DetectionContours(s, static_cast<std::int16_t>(st.range(0)), {});
    }
}
BENCHMARK(BM_Contours)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_Erosion(benchmark::State& st) {
    // Red is 255 - v, so pixels with v below 127 become black: a two-level picture for the
    // erosion.
    ImageStore base = Image(4000);
    for (std::int32_t y = 0; y < 4000; ++y)
        for (std::int32_t x = 0; x < 4000; ++x)
            base.ImageTravail(x, y) = base.ImageTravail(x, y).Rouge > 128 ? PixelBGR{0, 0, 0} : PixelBGR{255, 255, 255};
    PhasesErosion p;
    // A single phase, number 0.
    p.DernierePhase = 0;
    {
        ImageStore s = base;
        ErosionDilatation(s, 0, 2, p, {});
    }
    for (auto _ : st) {
        st.PauseTiming();
        ImageStore s = base;
        st.ResumeTiming();
        ErosionDilatation(s, 0, 2, p, {});
    }
}
BENCHMARK(BM_Erosion)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
