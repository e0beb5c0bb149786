// Cropping the picture to the analysis frame: the four margins are cut off,
// the per-pixel arrays take the remaining size, the physical width is
// rescaled so that one pixel keeps its length, and the count results go.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "counting/TablesComptage.h"
#include "image/ImageStore.h"
#include "image/TexteBilingue.h"
#include "shell/Progression.h"

struct EntreeRecadrage {
    std::string TextColonnes;                 // physical width of the picture
    std::array<std::string, 4> marges;        // txtLeftImg, txtTopImg, txtRightImg, txtBottomImg
};

// Input box: (invite, titre, réponse) -> false when cancelled.
using SaisieTexte = std::function<bool(const std::string&, const std::string&, std::string&)>;

struct ResultatRecadrage {
    bool fait = false;            // the picture was cropped
    TexteBilingue message;        // refusal to show (not empty when refused for a reason)
    // Box texts to write back, also after a refusal (the typed values as
    // corrected); after a crop the margins read "0".
    std::string TextColonnes;
    std::array<std::string, 4> marges;
    // Margins applied, left, top, right, bottom.
    std::array<std::int32_t, 4> margesAppliquees{0, 0, 0, 0};
    // After a crop the gradient field no longer lines up with the picture:
    // the caller sets GradientCalcule to False.
    bool gradientPerime = false;
};

// Crops the picture. Non-numeric width or margins are asked again in input
// boxes ("Scale :" / "Echelle :" titled "Image"; "Left :" ... titled "Cadre");
// cancelling a box abandons the crop with everything as it was. Margins that
// leave no row or no column are refused with a message. On success the image
// store holds the cropped picture (ImageAffichee a copy of ImageTravail,
// CarteIntercepts cleared, NbObjets 0) and the count tables are cleared as a
// crop clears them; the caller then redraws the viewer, applies the frame
// (margins 0), disables the result buttons, hides the result windows, clears
// the grey histogram, lights the orange lamp and runs EffaceComptages.
ResultatRecadrage RecadreImage(ImageStore& image, TablesComptage& comptes, const EntreeRecadrage& entree,
                               bool anglais, char separateurDecimal, char separateurEtranger,
                               const SaisieTexte& saisie, const Progression& progression = {});
