// Rows of a picture shared out between threads. Each row is computed by one
// thread only and from values that no thread writes, so the results are the
// same whatever the number of threads.
#pragma once
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

namespace gradients {

inline int NombreThreads(int demande) {
    const int n = demande > 0 ? demande : static_cast<int>(std::thread::hardware_concurrency());
    return std::max(1, n);
}

// Runs f(y) for y in [debut, fin), rows handed out one at a time to the
// threads; avance(y) is called from the calling thread only, with the first
// row not yet handed out.
template <typename F, typename A>
void ParLignes(std::int32_t debut, std::int32_t fin, int threads, std::int64_t pixelsParLigne, F f, A avance) {
    if (fin <= debut) return;
    threads = NombreThreads(threads);
    // Small pictures stay on one thread.
    if (static_cast<std::int64_t>(fin - debut) * pixelsParLigne < 65536) threads = 1;
    threads = std::min<int>(threads, fin - debut);
    if (threads == 1) {
        for (std::int32_t y = debut; y < fin; ++y) {
            avance(y);
            f(y);
        }
        return;
    }
    std::atomic<std::int32_t> suivante{debut};
    auto travaille = [&] {
        for (std::int32_t y = suivante.fetch_add(1); y < fin; y = suivante.fetch_add(1)) f(y);
    };
    std::vector<std::thread> fils;
    for (int i = 1; i < threads; ++i) fils.emplace_back(travaille);
    for (std::int32_t y = suivante.fetch_add(1); y < fin; y = suivante.fetch_add(1)) {
        avance(y);
        f(y);
    }
    for (auto& t : fils) t.join();
}

}  // namespace gradients
