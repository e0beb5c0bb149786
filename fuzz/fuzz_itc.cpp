// libFuzzer target: the work-file reader on arbitrary bytes.
#include <cstddef>
#include <cstdint>

#include "workfile/SessionItc.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SessionItc s;
    LitSessionItc(data, size, s, {}, 40, 30);
    return 0;
}
