// Rows of a picture shared out between threads. Each row is computed by one
// thread only and from values that no thread writes, so the results are the
// same whatever the number of threads. The caller's progress is reported
// between bands of rows, from the calling thread.
#pragma once
#include <algorithm>
#include <cstdint>
#include <thread>
#include <vector>

namespace gradients {

inline int NombreThreads(int demande) {
    const int n = demande > 0 ? demande : static_cast<int>(std::thread::hardware_concurrency());
    return std::max(1, n);
}

// Runs f(y) for y in [debut, fin) and avance(y) before each band of rows.
template <typename F, typename A>
void ParLignes(std::int32_t debut, std::int32_t fin, int threads, std::int64_t pixelsParLigne, F f, A avance) {
    if (fin <= debut) return;
    threads = NombreThreads(threads);
    // Small pictures stay on one thread; bands are large enough to pay for
    // starting the threads and small enough for the bar to move.
    if (static_cast<std::int64_t>(fin - debut) * pixelsParLigne < 65536) threads = 1;
    const std::int32_t bande = std::max<std::int32_t>(threads * 4, (fin - debut + 31) / 32);
    for (std::int32_t a = debut; a < fin; a += bande) {
        const std::int32_t b = std::min(fin, a + bande);
        avance(a);
        if (threads == 1) {
            for (std::int32_t y = a; y < b; ++y) f(y);
            continue;
        }
        std::vector<std::thread> fils;
        const int n = std::min<int>(threads, b - a);
        for (int i = 1; i < n; ++i)
            fils.emplace_back([=, &f] {
                for (std::int32_t y = a + i; y < b; y += n) f(y);
            });
        for (std::int32_t y = a; y < b; y += n) f(y);
        for (auto& t : fils) t.join();
    }
}

}  // namespace gradients
