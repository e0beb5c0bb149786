// Whether a BMP, GIF or JPEG file holds all the pixels its header announces.
// The platform's picture loader fills what is missing with whatever it has and
// reports success; this check reads the file's own structure first, so that a
// file cut short is refused instead of opening as a whole picture.
#pragma once
#include "image/Tiff.h"
#include "shell/MessageBilingue.h"

// The refusal for a file whose pixel data stops early (or cannot hold its
// pixels), empty when the file looks whole or is of another kind (left to the
// loader). The kind is found from the first bytes, not from the name.
MessageBilingue VerifiePixelsComplets(SourceOctets& src);

// The message of a JPEG file whose decoder reported a premature end.
MessageBilingue MessagePixelsIncomplets();
