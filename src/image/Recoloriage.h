// Recolouring the objects under a selection frame: with the paint tool into
// a colour chosen in the colour dialog (then offered as a new phase), with
// the erase tool into white.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "image/EtatOutils.h"
#include "image/ImageStore.h"
#include "shell/Progression.h"

// What the recolouring needs of the phase table and of the windows.
struct AppelsRecoloriage {
    // Mask chosen (Combo4 index > 0)? and clearing it (index 0, all rows visible).
    std::function<bool()> masqueChoisi;
    std::function<void()> annuleMasque;
    // MetAJourPhases.
    std::function<void()> metAJourPhases;
    // DernierePhase after the last refresh (-1 none).
    std::function<int()> dernierePhase;
    // Swatch colours of the defined rows 0..DernierePhase.
    std::function<std::vector<std::int32_t>()> couleursDefinies;
    // Orange lamp alone.
    std::function<void()> feuOrange;
    // Colour dialog titled "Color Image" / "Couleur image": false when cancelled.
    std::function<bool(const std::string& titre, std::int32_t& couleur)> choisirCouleur;
    // Shape8 fill colour.
    std::function<void(std::int32_t)> couleurShape8;
    // Error box / plain box / OK-Cancel box (true on OK).
    std::function<void(const std::string&)> erreur;
    std::function<void(const std::string&)> information;
    std::function<bool(const std::string&)> okAnnuler;
    // ReafficheImage(1).
    std::function<void()> reaffiche;
    // Row r defined with the colour, its check box enabled and checked;
    // DernierePhase = r.
    std::function<void(int r, PixelBGR couleur)> definitLigne;
    // Hides CadreFenetre, redraws the view (AfficheVue), refreshes the main window.
    std::function<void()> finAffichage;
};

struct ResultatRecoloriage {
    bool recolorie = false;    // the walk ran
    int objets = 0;            // objects recoloured (fills started)
    char lettreOfferte = 0;    // letter of the new phase offered, 0 when none
    bool phaseAjoutee = false;
};

// RecolorieSelection: with the paint tool the chosen colour becomes
// couleurCourante (the phase table's CouleurCourante). Walks RectangleSelection (left, top, width, height,
// bounds included; pixels outside the picture skipped), recolouring each
// object met with PeintObjet (image only). Every object under the frame is
// recoloured whatever its phase.
ResultatRecoloriage RecolorieSelection(ImageStore& image, const EtatOutils& etat,
                                       std::array<std::int32_t, 4>& couleurCourante, bool outilPeindre, bool anglais,
                                       const AppelsRecoloriage& appels, const Progression& progression = {});
