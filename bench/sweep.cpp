// Speed of one count: a 4096 x 4096 phase picture of elongated grains,
// 180 directions, line spacing 1, live display hidden.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <thread>

#include "ImageCarree.h"
#include "counting/Balayage.h"
#include "counting/Cadre.h"
#include "counting/Classification.h"
#include "counting/Comptage.h"
#include "shell/Travail.h"

namespace {

// Built once and never freed; seed 12345 gives the same 30000 ellipses on each run, shared by both
// benches.
Travail& Image() {
    static Travail* t = [] {
        auto* w = new Travail;
        const int N = 4096;
        ImageStore& im = w->image;
        ImageCarree(im, N, AvecCarte);
        const PixelBGR noir{0, 0, 0};
        // Elongated grains: ellipses of semi-axes 10..40 by 4..12, long axes near 30 degrees.
        std::mt19937 alea(12345);
        std::uniform_real_distribution<double> u(0, 1);
        for (int g = 0; g < 30000; ++g) {
            const double cx = u(alea) * N, cy = u(alea) * N;
            // Semi-axes a of 10..40 and b of 4..12, long axis at 30 degrees plus or minus 10.
            const double a = 10 + 30 * u(alea), b = 4 + 8 * u(alea);
            const double ang = (30 + 20 * (u(alea) - 0.5)) * M_PI / 180;
            const double ca = std::cos(ang), sa = std::sin(ang);
            // Since b never exceeds a, a square of half-side a + 1 holds the ellipse at any angle.
            const int r = static_cast<int>(a) + 1;
            for (int y = std::max(0, int(cy) - r); y <= std::min(N - 1, int(cy) + r); ++y)
                for (int x = std::max(0, int(cx) - r); x <= std::min(N - 1, int(cx) + r); ++x) {
                    const double dx = x - cx, dy = y - cy;
                    // p runs along the long axis and q across it, each scaled by its semi-axis; a
                    // pixel is inside when p² + q² <= 1.
                    const double p = (dx * ca + dy * sa) / a, q = (-dx * sa + dy * ca) / b;
                    if (p * p + q * q <= 1) im.ImageTravail(x, y) = noir;
                }
        }
        // Phases A black and B white, both counted.
        w->phases.CouleurCourante = {CouleurRGB(255, 255, 255), 255, 255, 255};
        w->phases.DefinitLigne(1);
        ParametresComptage& p = w->comptage.parametres;
        p.IndexInterligne = 0;
        p.TextePasAngulaire = "1";
        p.TexteEchelle = "10";
        return w;
    }();
    return *t;
}

void Comptage180(benchmark::State& state) {
    Travail& t = Image();
    t.comptage.parametres.NbThreads = static_cast<int>(state.range(0));
    // A step of 0 or less becomes 1: the count's direction loop needs a positive step.
    const int pas = state.range(1) > 0 ? static_cast<int>(state.range(1)) : 1;
    t.comptage.parametres.TextePasAngulaire = std::to_string(pas);
    std::int64_t echantillons = 0;
    for (auto _ : state) {
        ResultatComptage r = Comptage(t, Progression{}, RappelsComptage{});
        if (r.statut != StatutComptage::Termine) state.SkipWithError("count failed");
        benchmark::DoNotOptimize(t.comptes.ComptesMax);
    }
    // Samples: about one per analysed pixel and direction.
    for (int th = 0; th < 180; ++th) echantillons += t.comptes.LignesParAngle(th, 0);
    // Samples per count are the direction count times the pixels: step 10 gives 18 x 16,777,216,
    // about 302 million. kIsRate with kInvert turns the rate into time per sample.
    const double parComptage = (180.0 / pas) * 4096 * 4096;
    state.counters["ns_par_echantillon"] = benchmark::Counter(
        parComptage * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["threads"] = static_cast<double>(t.comptage.parametres.NbThreads);
    double croisements = 0;
    for (int th = 0; th < 180; ++th)
        for (int k = 0; k < 2; ++k) croisements += t.comptes.ComptesIntercepts(k, th) * 2;
    state.counters["croisements_par_echantillon"] = croisements / ((180.0 / pas) * 4096 * 4096);
    (void)echantillons;
}

// The same picture in grey-level counting (black and white: grey steps of 255).
void ComptageGris(benchmark::State& state) {
    Travail& t = Image();
    ParametresComptage& p = t.comptage.parametres;
    p.NbThreads = static_cast<int>(state.range(0));
    const int pas = static_cast<int>(state.range(1));
    p.TextePasAngulaire = std::to_string(pas);
    // Set for this bench only and cleared afterwards, as Comptage180 shares the same state.
    p.ComptageGris = true;
    for (auto _ : state) {
        ResultatComptage r = Comptage(t, Progression{}, RappelsComptage{});
        if (r.statut != StatutComptage::Termine) state.SkipWithError("count failed");
        benchmark::DoNotOptimize(t.comptes.ComptesMax);
    }
    p.ComptageGris = false;
    state.counters["ns_par_echantillon"] = benchmark::Counter(
        (180.0 / pas) * 4096 * 4096 * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

// Arguments: threads, angular step (1: the 180 directions of the target).
BENCHMARK(Comptage180)
    ->Args({1, 1})
    ->Args({static_cast<int>(std::max(1u, std::thread::hardware_concurrency())), 1})
    ->Args({1, 10})
    ->Args({1, 180})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

// Each case runs a single count.
BENCHMARK(ComptageGris)
    ->Args({1, 10})
    ->Args({static_cast<int>(std::max(1u, std::thread::hardware_concurrency())), 10})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

BENCHMARK_MAIN();
