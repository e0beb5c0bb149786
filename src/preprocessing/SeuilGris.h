// The histogram window's operations on the image: a threshold through the
// grey window [lower, upper] (either way round) or a linear stretch of it,
// and the false-colour view of the working image in the display image.
#pragma once
#include <cstdint>
#include <functional>

#include "image/ImageStore.h"
#include "image/Palettes.h"
#include "shell/Progression.h"

// mode 1: grey inside the window black, outside white; -1: inside white,
// outside black; 0: stretch (below black, above white, between
// round(255 (g - lower) / (upper - lower)), halves to even; with
// lower = upper the pixels at that level become black). The bounds are taken
// in order. Rewrites ImageTravail and copies it into ImageAffichee; the
// caller redraws the view and recomputes the histogram. False without an
// image.
bool SeuilleImageBornes(ImageStore& image, int mode, int borne1, int borne2,
                        const Progression& progression = {});

// Loads palette kind 5 (false colours) or 0 (grey ramp) into PaletteLUT,
// clears the gradient's direction histogram through effaceHistoAngles, then
// (with an image) makes ImageAffichee the working image seen through the
// palette by its green byte. ImageTravail is not changed; the caller redraws
// the view and the palette window.
void AfficheFaussesCouleurs(ImageStore& image, Palettes& palettes, bool faussesCouleurs,
                            const std::function<void()>& effaceHistoAngles,
                            const Progression& progression = {});
