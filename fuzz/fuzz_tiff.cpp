// libFuzzer target: the TIFF reader on arbitrary bytes, header then rows then
// installation in an image store. No input may crash it, hang it or allocate
// past the picture size cap.
#include <cstddef>
#include <cstdint>

#include "image/Tiff.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SourceMemoire src(data, size);
    static Palettes palettes;
    EnteteTiff e = LitEnteteTiff(src, "fuzz.tif", palettes.PaletteTiff);
    if (e.code != 1 && e.code != 3) return 0;
    ImageChargee c;
    MessageBilingue m;
    if (!ChargeImageTiff(src, e, palettes.PaletteBGR, false, c, &m)) return 0;
    ImageStore s;
    InstalleImage(s, std::move(c), &m);
    return 0;
}
