// State of the pre-processing subsystem kept between commands.
#pragma once
#include <cstdint>
#include <functional>

#include "shell/Tableau.h"

struct EtatPretraitement {
    // HistoCanaux(byte 0..256, channel 0 red, 1 green, 2 blue): the pixel
    // bytes per channel, owned by the histogram window; the grey-level
    // classification of the count fills entries 0..255.
    Tableau2D<std::int32_t> HistoCanaux{257, 3};
    // Clears the gradient subsystem's direction histogram (all 257 elements);
    // set by that subsystem, empty until it exists.
    std::function<void()> EffaceHistoAngles;
};
