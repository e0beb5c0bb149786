// State of the pre-processing subsystem kept between commands.
#pragma once
#include <cstdint>

#include "shell/Tableau.h"

struct EtatPretraitement {
    // HistoCanaux(byte 0..256, channel 0 red, 1 green, 2 blue): the pixel
    // bytes per channel, owned by the histogram window; the grey-level
    // classification of the count fills entries 0..255.
    Tableau2D<std::int32_t> HistoCanaux{257, 3};
    // The operation the passes dialog runs: 0 erosion, 1 dilation.
    std::int16_t ModeErosionDilatation = 0;
};
