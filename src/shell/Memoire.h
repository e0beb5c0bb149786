// Storage of the large planes (pictures, maps, work planes). Fresh memory
// costs far more to touch the first time than to rewrite, so large blocks come
// from the system on huge pages, and a block given back is kept for the next
// request of the same size (a picture opened again, a filter run again)
// instead of being returned at once. Small blocks go through the ordinary heap.
#pragma once
#include <cstddef>

namespace memoire {

// A block of at least `octets` bytes, aligned to 64 bytes; all zero when
// `zero`, otherwise of unspecified contents. Throws std::bad_alloc.
void* Alloue(std::size_t octets, bool zero);
// Gives back a block of Alloue(octets, ...); p may be null.
void Libere(void* p, std::size_t octets) noexcept;
// Asks for huge pages over the whole 2 MiB pages inside [p, p + octets) of a
// block not yet touched (any large heap block), so that its first touch costs
// one fault per 2 MiB instead of one per 4 KiB.
void ConseillePagesLarges(void* p, std::size_t octets) noexcept;
// Sets [p, p + octets) to zero without touching the pages of it that were
// never written (they read as zero already, and touching one costs a fresh
// page): a page is zeroed only when it is in memory or swapped out and holds
// a non-zero byte. Where the system cannot tell which pages were written,
// every page is checked.
void EffaceSaufVierges(void* p, std::size_t octets) noexcept;
// Returns every kept block to the system.
void VideReserve() noexcept;

}  // namespace memoire
