// State the pre-processing keeps across commands (a member of Travail).
#pragma once
#include <cstdint>

struct EtatPretraitement {
    // The operation the passes dialog runs: 0 erosion, 1 dilation.
    std::int16_t ModeErosionDilatation = 0;
};
