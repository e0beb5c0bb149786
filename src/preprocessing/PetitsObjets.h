// Removal of small objects and holes in a thresholded working image: phase A
// regions of at most N pixels become background, background holes of at most
// N pixels become phase A, or both (objects first). Regions are 4-connected
// and are found with the front fill over labels written into PhasePixel.
#pragma once
#include <cstdint>
#include <string>

#include "image/ImageStore.h"
#include "image/TablePhases.h"
#include "shell/Progression.h"

// Labels left in PhasePixel.
namespace EtiquettePetitsObjets {
constexpr std::int32_t Objet = 0;
constexpr std::int32_t Fond = 255;
constexpr std::int32_t Masque = 32;
constexpr std::int32_t ObjetAtteint = 1;
constexpr std::int32_t ObjetPetit = 250;
constexpr std::int32_t FondAtteint = 254;
constexpr std::int32_t TrouPetit = 5;
}  // namespace EtiquettePetitsObjets

// Modes: 0 objects only, 1 holes only, 2 objects then holes; any other value
// acts as 0.
enum ModePetitsObjets : int { ObjetsSeuls = 0, TrousSeuls = 1, ObjetsEtTrous = 2 };

// N from the dialog's text (after the decimal correction): the nearest whole
// number (halves to even), a negative one giving 0. False when the text is
// not a number.
bool LitTaillePetitsObjets(const std::string& texte, char separateurDecimal, char separateurEtranger,
                           std::int64_t& n);

// The whole image is rewritten: pixels of any colour but A and the mask, and
// the one-pixel frame ring, become white (or phase A where a hole was filled).
// indexMasque: index of the mask list (0 none, k row k - 1). ImageAffichee
// receives a copy of ImageTravail; the caller redraws the view. Returns false
// (nothing changed) without an image.
bool EffacePetitsObjets(ImageStore& image, TablePhases& phases, int indexMasque, int mode, std::int64_t n,
                        const Progression& progression = {});
