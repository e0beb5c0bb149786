// Shortening of long file paths for the caption and tool tip of a path label.
#pragma once
#include <string>

// Caption (court) and tool tip (complet) of a path label. A path whose last
// "." (searched from the third character on) stands at position 86 or before
// is shown whole with an empty tool tip. A longer one is shown as its head
// (drive "C:" of a drive path, nothing for a path from the root "/"), the
// separator and "...", then the trailing folders that fit in 86 characters;
// the tool tip is then the path up to three characters after that ".".
// Positions count characters (code points), not bytes.
void RaccourciChemin(const std::u32string& chemin, std::u32string& court, std::u32string& complet);
