// Phase table A..H (rows of the main window) and the tables rebuilt from it.
#pragma once
#include <array>
#include <cstdint>
#include <string>

struct TablePhases {
    // Filled by the phase-table code.
};
