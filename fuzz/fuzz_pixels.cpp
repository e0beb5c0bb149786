// libFuzzer target: the check that a BMP, GIF or JPEG file holds all its
// pixels, on arbitrary bytes.
#include <cstddef>
#include <cstdint>

#include "image/PixelsComplets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SourceMemoire src(data, size);
    VerifiePixelsComplets(src);
    return 0;
}
