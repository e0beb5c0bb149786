// Object fill over a large picture: one region covering most of it.
#include <benchmark/benchmark.h>

#include "../tests/commun/Images.h"
#include "image/Peinture.h"
#include "preprocessing/Objets.h"

static ImageStore Image(std::int32_t l, std::int32_t h) {
    ImageStore s = ImageUnie(l, h, Noir);
    // Black with a white grid every 64 pixels, gaps let the fill through.
    for (std::int32_t y = 0; y < h; ++y)
        for (std::int32_t x = 0; x < l; ++x)
            if ((x % 64 == 0 && y % 64 != 32) || (y % 64 == 0 && x % 64 != 32))
                s.ImageTravail(x, y) = PixelBGR{255, 255, 255};
    return s;
}

static void BM_PeintObjet(benchmark::State& st) {
    const auto n = static_cast<std::int32_t>(st.range(0));
    ImageStore base = Image(n, n);
    bool rouge = false;
    for (auto _ : st) {
        rouge = !rouge;
        ResultatObjet r = PeintObjet(base, 1, 1, rouge ? PixelBGR{0, 0, 255} : PixelBGR{0, 0, 0}, false);
        benchmark::DoNotOptimize(r.pixels);
        st.counters["pixels"] = static_cast<double>(r.pixels);
    }
}
BENCHMARK(BM_PeintObjet)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

// The measuring click over the same region, and a paint drawn on the view.
static void BM_MesureObjet(benchmark::State& st) {
    const auto n = static_cast<std::int32_t>(st.range(0));
    ImageStore base = Image(n, n);
    std::array<std::int32_t, 4> rect{};
    for (auto _ : st) {
        ResultatObjet r = MesureObjet(base, 1, 1, rect, true);
        benchmark::DoNotOptimize(r.pixels);
        st.counters["pixels"] = static_cast<double>(r.pixels);
    }
}
BENCHMARK(BM_MesureObjet)->Arg(4000)->Unit(benchmark::kMillisecond);

static void BM_PeintObjetDessine(benchmark::State& st) {
    const auto n = static_cast<std::int32_t>(st.range(0));
    ImageStore base = Image(n, n);
    bool rouge = false;
    std::int64_t traces = 0;
    for (auto _ : st) {
        rouge = !rouge;
        ResultatObjet r = PeintObjet(base, 1, 1, rouge ? PixelBGR{0, 0, 255} : PixelBGR{0, 0, 0}, true,
                                     [&](std::int32_t, std::int32_t) { ++traces; });
        benchmark::DoNotOptimize(r.pixels);
        benchmark::DoNotOptimize(traces);
    }
}
BENCHMARK(BM_PeintObjetDessine)->Arg(4000)->Unit(benchmark::kMillisecond);

// A region of short runs: black noise (two pixels in three) on white, whose
// black pixels form one large branching region with many holes.
static void BM_PeintObjetBruit(benchmark::State& st) {
    const auto n = static_cast<std::int32_t>(st.range(0));
    ImageStore base = ImageUnie(n, n, Noir);
    std::uint32_t g = 12345;
    for (std::int32_t y = 0; y < n; ++y)
        for (std::int32_t x = 0; x < n; ++x) {
            g = g * 1664525u + 1013904223u;
            if ((g >> 24) % 3 == 0) base.ImageTravail(x, y) = PixelBGR{255, 255, 255};
        }
    std::int32_t x0 = 0;
    while (base.ImageTravail(x0, 0) == PixelBGR{255, 255, 255}) ++x0;
    bool rouge = false;
    for (auto _ : st) {
        rouge = !rouge;
        ResultatObjet r = PeintObjet(base, x0, 0, rouge ? PixelBGR{0, 0, 255} : PixelBGR{0, 0, 0}, false);
        benchmark::DoNotOptimize(r.pixels);
        st.counters["pixels"] = static_cast<double>(r.pixels);
    }
}
BENCHMARK(BM_PeintObjetBruit)->Arg(4000)->Unit(benchmark::kMillisecond);

// A comb: a top row and teeth one pixel wide down to the bottom, one column
// in two, so every row below the first holds n / 2 runs of one pixel.
static void BM_PeintObjetPeigne(benchmark::State& st) {
    const auto n = static_cast<std::int32_t>(st.range(0));
    ImageStore base = ImageUnie(n, n, Noir);
    for (std::int32_t y = 1; y < n; ++y)
        for (std::int32_t x = 1; x < n; x += 2) base.ImageTravail(x, y) = PixelBGR{255, 255, 255};
    bool rouge = false;
    for (auto _ : st) {
        rouge = !rouge;
        ResultatObjet r = PeintObjet(base, 0, 0, rouge ? PixelBGR{0, 0, 255} : PixelBGR{0, 0, 0}, false);
        benchmark::DoNotOptimize(r.pixels);
        st.counters["pixels"] = static_cast<double>(r.pixels);
    }
}
BENCHMARK(BM_PeintObjetPeigne)->Arg(4000)->Unit(benchmark::kMillisecond);

static void BM_TraceTraitEpais(benchmark::State& st) {
    ImageStore im = Image(4000, 4000);
    for (auto _ : st) TraceTraitEpais(im, 0, 0, 3999, 3999, 255, 0, 0, 4);
}
BENCHMARK(BM_TraceTraitEpais)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
