#include "shell/Memoire.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

namespace memoire {
namespace {

constexpr std::size_t Grand = std::size_t{1} << 20;       // from here on, blocks of the system
constexpr std::size_t Page = std::size_t{2} << 20;        // a huge page
constexpr std::size_t ReserveMax = std::size_t{768} << 20;  // bytes kept at most
constexpr std::size_t BlocsMax = 12;

std::size_t Arrondi(std::size_t octets) { return (octets + Page - 1) / Page * Page; }

using Bloc = std::pair<void*, std::size_t>;

struct Reserve {
    std::mutex verrou;
    std::vector<Bloc> blocs;  // oldest first, never more than BlocsMax
    std::size_t octets = 0;
    Reserve() { blocs.reserve(BlocsMax); }
};

// Blocks to unmap once the lock is released.
struct Rendus {
    std::array<Bloc, BlocsMax + 1> b{};
    std::size_t n = 0;
    void ajoute(Bloc x) { b[n++] = x; }
    ~Rendus() {
        for (std::size_t i = 0; i < n; ++i) munmap(b[i].first, b[i].second);
    }
};

Reserve& LaReserve() {
    static Reserve* r = new Reserve;  // never destroyed: blocks may come back during exit
    return *r;
}

void* Carte(std::size_t taille) {
    // Over-map by one huge page so the block can start on a huge-page boundary.
    void* brut = mmap(nullptr, taille + Page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (brut == MAP_FAILED) return nullptr;
    const auto a = reinterpret_cast<std::uintptr_t>(brut);
    const std::uintptr_t debut = (a + Page - 1) / Page * Page;
    if (debut > a) munmap(brut, debut - a);
    const std::uintptr_t fin = a + taille + Page;
    if (fin > debut + taille) munmap(reinterpret_cast<void*>(debut + taille), fin - (debut + taille));
#ifdef MADV_HUGEPAGE
    madvise(reinterpret_cast<void*>(debut), taille, MADV_HUGEPAGE);
#endif
    return reinterpret_cast<void*>(debut);
}

}  // namespace

void* Alloue(std::size_t octets, bool zero) {
    if (octets == 0) octets = 1;
    if (octets > (static_cast<std::size_t>(-1) >> 2)) throw std::bad_alloc();
    if (octets < Grand) {
        void* p = std::aligned_alloc(64, (octets + 63) / 64 * 64);
        if (!p) throw std::bad_alloc();
        if (zero) std::memset(p, 0, octets);
        return p;
    }
    const std::size_t taille = Arrondi(octets);
    {
        Reserve& r = LaReserve();
        std::lock_guard<std::mutex> g(r.verrou);
        for (std::size_t i = r.blocs.size(); i-- > 0;)
            if (r.blocs[i].second == taille) {
                void* p = r.blocs[i].first;
                r.blocs.erase(r.blocs.begin() + static_cast<std::ptrdiff_t>(i));
                r.octets -= taille;
                if (zero) std::memset(p, 0, octets);
                return p;
            }
    }
    void* p = Carte(taille);
    if (!p) {
        // Short of address space or memory: give the kept blocks back and retry.
        VideReserve();
        p = Carte(taille);
        if (!p) throw std::bad_alloc();
    }
    return p;  // fresh anonymous pages read as zero
}

void Libere(void* p, std::size_t octets) noexcept {
    if (!p) return;
    if (octets == 0) octets = 1;
    if (octets < Grand) {
        std::free(p);
        return;
    }
    const std::size_t taille = Arrondi(octets);
    Reserve& r = LaReserve();
    Rendus rendus;
    std::lock_guard<std::mutex> g(r.verrou);
    if (taille > ReserveMax) {
        rendus.ajoute({p, taille});
        return;
    }
    while (!r.blocs.empty() && (r.octets + taille > ReserveMax || r.blocs.size() >= BlocsMax)) {
        rendus.ajoute(r.blocs.front());
        r.octets -= r.blocs.front().second;
        r.blocs.erase(r.blocs.begin());
    }
    r.blocs.emplace_back(p, taille);  // within the reserved capacity: no allocation
    r.octets += taille;
}

void ConseillePagesLarges(void* p, std::size_t octets) noexcept {
#ifdef MADV_HUGEPAGE
    const auto a = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t debut = (a + Page - 1) / Page * Page, fin = (a + octets) / Page * Page;
    if (fin > debut) madvise(reinterpret_cast<void*>(debut), fin - debut, MADV_HUGEPAGE);
#else
    (void)p;
    (void)octets;
#endif
}

namespace {

// Zeroes [q, q + n) when it holds a non-zero byte.
void EffaceSiNonNul(std::uint8_t* q, std::size_t n) {
    std::uint64_t ou = 0;
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t v;
        std::memcpy(&v, q + i, 8);
        ou |= v;
    }
    for (; i < n; ++i) ou |= q[i];
    if (ou) std::memset(q, 0, n);
}

}  // namespace

void EffaceSaufVierges(void* p, std::size_t octets) noexcept {
    auto* d = static_cast<std::uint8_t*>(p);
    const long taillePage = sysconf(_SC_PAGESIZE);
    const std::size_t page = taillePage > 0 ? static_cast<std::size_t>(taillePage) : 4096;
    // /proc/self/pagemap holds 8 bytes per page of the address space: bit 63
    // the page is in memory, bit 62 it is swapped out; neither: never written.
    const int f = octets >= Grand ? open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC) : -1;
    if (f < 0) {
        EffaceSiNonNul(d, octets);
        return;
    }
    const auto debut = reinterpret_cast<std::uintptr_t>(d);
    std::uintptr_t a = debut;
    const std::uintptr_t fin = debut + octets;
    constexpr std::size_t Lot = 512;
    std::uint64_t entrees[Lot];
    while (a < fin) {
        const std::uintptr_t premiere = a / page;
        const std::uintptr_t derniere = (fin - 1) / page;
        const std::size_t nb = static_cast<std::size_t>(std::min<std::uintptr_t>(Lot, derniere - premiere + 1));
        const ssize_t lus = pread(f, entrees, nb * 8, static_cast<off_t>(premiere * 8));
        if (lus != static_cast<ssize_t>(nb * 8)) {
            EffaceSiNonNul(reinterpret_cast<std::uint8_t*>(a), fin - a);  // cannot tell: check everything left
            break;
        }
        for (std::size_t i = 0; i < nb; ++i) {
            const std::uintptr_t pd = std::max(a, (premiere + i) * page);
            const std::uintptr_t pf = std::min(fin, (premiere + i + 1) * page);
            if (entrees[i] & ((std::uint64_t{1} << 63) | (std::uint64_t{1} << 62)))
                EffaceSiNonNul(reinterpret_cast<std::uint8_t*>(pd), pf - pd);
        }
        a = (premiere + nb) * page;
    }
    close(f);
}

void VideReserve() noexcept {
    Reserve& r = LaReserve();
    Rendus rendus;
    std::lock_guard<std::mutex> g(r.verrou);
    for (const Bloc& b : r.blocs) rendus.ajoute(b);
    r.blocs.clear();
    r.octets = 0;
}

}  // namespace memoire
