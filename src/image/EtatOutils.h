// State of the viewer tools: painting state, the selection rectangle, the scale of the picture and the overlay outlines kept in
// picture coordinates.
#pragma once
#include <array>
#include <cstdint>

// One outline on the picture, in picture pixels.
struct FormeImage {
    double gauche = 0.0, haut = 0.0, largeur = 0.0, hauteur = 0.0;
};

// The four overlay outlines of the viewer: 0 RectangleMesure, 1 CadreObjetW
// (the frame), 2 CadreObjet (the inner zone), 3 DisqueMesure (the disc or its
// rectangle). Kept in picture pixels so that every redraw places them again at
// the current scroll position and zoom.
using FormesMesure = std::array<FormeImage, 4>;
enum IndexForme { FormeRectangleMesure = 0, FormeCadreObjetW = 1, FormeCadreObjet = 2, FormeDisqueMesure = 3 };

struct EtatOutils {
    // Painting (stroke of the draw tool).
    std::int32_t PinceauX = 0;
    std::int32_t PinceauY = 0;
    std::int32_t CouleurPinceau = 0;
    // The colour picked last (CouleurCourante) belongs to the phase table:
    // TablePhases::CouleurCourante, passed to the tools that read or set it.

    // Last mouse-down pixel, or the dragged frame (left, top, width, height),
    // or the scale bar's end point in elements 2 and 3.
    std::array<std::int32_t, 4> RectangleSelection{0, 0, 0, 0};
    // Mouse-down pixel of the current frame drag: the fixed corner.
    std::int32_t AncreX = 0;
    std::int32_t AncreY = 0;

    // Scale: length of one pixel in the chosen unit, and its square.
    double LongueurPixel = 1.0;
    double SurfacePixel = 1.0;

    FormesMesure Formes{};
};
