// Speed of the gradient analysis on a 4000 x 4000 phase picture of
// scattered discs: the field with each mask size, the three filters and the
// direction image, on one thread and on all of them.
#include <benchmark/benchmark.h>

#include <random>

#include "ImageCarree.h"
#include "gradients/ChampGradient.h"
#include "gradients/FiltresGradient.h"
#include "gradients/ImagesGradient.h"
#include "gradients/RoseGradient.h"
#include "image/Palettes.h"
#include "shell/Travail.h"

namespace {

// Side of the picture; it also scales SetItemsProcessed, so the field's rate is per pixel.
constexpr int N = 4000;

// Built once on first call and never freed, so every bench in the process shares one state. Seed 7
// gives the same 6000 discs of radius 4..30 on each run.
Travail& Image() {
    static Travail* t = [] {
        auto* w = new Travail;
        ImageStore& im = w->image;
        ImageCarree(im, N, 0);
        std::mt19937 g(7);
        std::uniform_int_distribution<int> pos(0, N - 1), rayon(4, 30);
        for (int k = 0; k < 6000; ++k) {
            const int cx = pos(g), cy = pos(g), r = rayon(g);
            // The box is clamped to the picture, so discs near the edge are cut; a point turns
            // black when its squared distance is at most r².
            for (int y = std::max(0, cy - r); y <= std::min(N - 1, cy + r); ++y)
                for (int x = std::max(0, cx - r); x <= std::min(N - 1, cx + r); ++x)
                    if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) im.ImageTravail(x, y) = PixelBGR{0, 0, 0};
        }
        // A single phase, number 0, coloured black like the discs.
        w->phases.DernierePhase = 0;
        w->phases.CouleursPhases[0] = PixelBGR{0, 0, 0};
        std::int16_t genre = 180, variante = 12;
        ChargePalette(w->palettes, genre, variante);
        // A first field with mask 5, so the filters and the direction image have a gradient before
        // any bench runs.
        CalculGradients(*w, 5, 0, false, {});
        return w;
    }();
    return *t;
}

void BM_Champ(benchmark::State& state) {
    Travail& t = Image();
    const auto n = static_cast<std::int16_t>(state.range(0));
    const int threads = static_cast<int>(state.range(1));
    // The first argument is the mask size, the second the thread count handed to CalculGradients.
    for (auto _ : state) CalculGradients(t, n, 0, false, {}, threads);
    state.SetItemsProcessed(state.iterations() * N * N);
}
BENCHMARK(BM_Champ)->Args({5, 1})->Args({5, 0})->Args({11, 1})->Args({11, 0})->Unit(benchmark::kMillisecond);

void BM_FiltreAngles(benchmark::State& state) {
    Travail& t = Image();
    // The filter rewrites the gradient in place; the copy is put back outside the timing so each
    // iteration filters the same input.
    const auto sauve = t.gradient.Gradient;
    for (auto _ : state) {
        FiltreAngles(t, static_cast<int>(state.range(0)), {}, static_cast<int>(state.range(1)));
        state.PauseTiming();
        t.gradient.Gradient = sauve;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FiltreAngles)->Args({9, 1})->Args({9, 0})->Unit(benchmark::kMillisecond);

void BM_FiltreIntensites(benchmark::State& state) {
    Travail& t = Image();
    const auto sauve = t.gradient.Gradient;
    for (auto _ : state) {
        FiltreIntensites(t, 9, {}, static_cast<int>(state.range(0)));
        state.PauseTiming();
        t.gradient.Gradient = sauve;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FiltreIntensites)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_FiltreLargeAngles(benchmark::State& state) {
    Travail& t = Image();
    const auto sauve = t.gradient.Gradient;
    for (auto _ : state) {
        FiltreLargeAngles(t, static_cast<int>(state.range(0)), {}, static_cast<int>(state.range(1)));
        state.PauseTiming();
        t.gradient.Gradient = sauve;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FiltreLargeAngles)->Args({32, 1})->Args({32, 0})->Unit(benchmark::kMillisecond);

void BM_ImageDirections(benchmark::State& state) {
    Travail& t = Image();
    // The gradient is not restored here, unlike in the filter benches.
    for (auto _ : state) AfficheGradient(t, 0, 1, {});
}
BENCHMARK(BM_ImageDirections)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
