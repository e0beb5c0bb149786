// Which pixels of a run have a window holding more than one value, from the
// smallest and largest value of each pixel's window.
#pragma once
#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace gradients {

// Bit i set where bas[i] != haut[i], for the n <= 32 pixels of a run.
inline std::uint32_t Melanges(const std::uint8_t* bas, const std::uint8_t* haut, std::size_t n) {
    std::uint32_t m = 0;
    std::size_t i = 0;
#if defined(__SSE2__)
    for (; i + 16 <= n; i += 16) {
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bas + i));
        const __m128i h = _mm_loadu_si128(reinterpret_cast<const __m128i*>(haut + i));
        const std::uint32_t egaux = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(b, h)));
        m |= (~egaux & 0xFFFFu) << i;
    }
#endif
    for (; i < n; ++i) m |= static_cast<std::uint32_t>(bas[i] != haut[i]) << i;
    return m;
}

}  // namespace gradients
