// Per-pixel colour commands of the working image: a white page on the display
// image, inversion, pure-colour and grey thresholds (phase-A colour on white)
// and the conversion to one grey channel or one colour index.
//
// Each returns at once without an image, runs the progress window row by row,
// then leaves ImageAffichee a copy of ImageTravail and redraws the view
// (PageBlanche: a white display image over an untouched working image).
#pragma once
#include <cstdint>

#include "image/ImageStore.h"
#include "preprocessing/Commandes.h"

// Display image white over the whole picture, already shown; ImageTravail untouched.
void PageBlanche(ImageStore& image, const RappelsCommande& r);

// R, G, B := 255 - R, 255 - G, 255 - B.
void InverseImage(ImageStore& image, const RappelsCommande& r);

// The pixel becomes couleurA when its colour is of the pure class of code
// (1 red, 2 green, 3 blue: that byte > 200, the two others < 100), else white.
void SeuilCouleur(ImageStore& image, std::int16_t code, PixelBGR couleurA, const RappelsCommande& r);

// The pixel becomes couleurA when its grey level is below seuil, else white.
void SeuilNoirBlanc(ImageStore& image, std::int32_t seuil, PixelBGR couleurA, const RappelsCommande& r);

// All three bytes := v, clamped to 0..255: code 0 grey level, 1 R, 2 G, 3 B,
// -1 R - min, -2 G - min, -3 B - min (min the smallest of R, G, B).
void ConvertitCanal(ImageStore& image, std::int32_t code, const RappelsCommande& r);
