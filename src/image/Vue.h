// The viewer's state and the arithmetic of the view: which part of the
// display image is shown, at which zoom, and how the window is laid out. The
// window (image/ui/frmVImage) applies what these functions compute.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "image/ImageStore.h"

struct EtatVue {
    float Zoom = 1.0f;               // 0.25, 0.5, 1, 2 or 4
    std::int32_t VueX0 = 0;          // first image column shown
    std::int32_t VueY0 = 0;          // first image row shown
    std::int32_t VueLargeur = 0;     // width in image pixels of the part shown
    std::int32_t VueHauteur = 0;     // height in image pixels of the part shown
    std::int16_t VueAffichee = -1;   // True (-1) once the view has been drawn
    // The selection rectangle and the overlay outlines (in picture pixels)
    // are kept with the viewer tools: EtatOutils::RectangleSelection, ::Formes.
};

// Zoom for the positions 0..4 of the zoom list ("/4", "/2", "x1", "x2", "x4");
// any other position keeps the current one.
float ZoomDePosition(int position, float actuel);

// Screen pixels of n image pixels at zoom: n x zoom, a part of a block
// counting as a whole pixel below zoom 1 (33 columns at zoom 0.5 take 17).
std::int32_t TailleZoomee(std::int32_t n, float zoom);

// The screen pixels of a window of img (top left (x0, y0), w x h image
// pixels) drawn at zoom: at zoom 1 or more each pixel becomes a zoom x zoom
// block; below 1 each block of 1/zoom x 1/zoom pixels (the last one of an odd
// size cut short) becomes the one screen pixel of its top left pixel (no
// averaging), so screen column j shows column x0 + j / zoom. sortie holds
// sw x sh pixels (TailleZoomee of w and h), top row first. The window is cut
// at the picture's last row and column.
void FenetreZoom(const ImageBGR& img, std::int32_t largeur, std::int32_t hauteur, float zoom, std::int32_t x0,
                 std::int32_t y0, std::int32_t w, std::int32_t h, std::vector<PixelBGR>& sortie, std::int32_t& sw,
                 std::int32_t& sh);

// Steps of the redraw before the drawing: false when nothing is to be drawn;
// otherwise w x h is the size of the view picture (from the view size before
// it is limited), then VueX0/VueY0 are raised to 0 and VueLargeur/VueHauteur
// limited to the picture.
bool PrepareAfficheVue(EtatVue& v, std::int32_t largeur, std::int32_t hauteur, std::int32_t& w, std::int32_t& h);

// The layout of the viewer for the current zoom and client size.
struct EntreeMiseEnPage {
    std::int32_t clientL = 0, clientH = 0;       // client area in pixels
    std::int32_t barreVLargeur = 0;              // width of the vertical scroll bar
    std::int32_t barreHHauteur = 0;              // height of the horizontal scroll bar
    std::int32_t imageVueL = 0, imageVueH = 0;   // current size of the view picture (the bars' large steps)
    bool minimisee = false;
};

struct MiseEnPage {
    bool faite = false;                  // false: nothing laid out (no picture, minimized)
    bool barreV = false, barreH = false, coin = false;
    std::int32_t imageGauche = 0, imageHaut = 0;
    std::int32_t maxH = 0, pasH = 0, maxV = 0, pasV = 0;
    // Places of the bars and the corner button.
    std::int32_t barreVGauche = 0, barreVHauteur = 0;
    std::int32_t barreHHaut = 0, barreHLargeur = 0;
    std::int32_t coinGauche = 0, coinHaut = 0;
};

// VueAffichee becomes False; the view size follows the client area; returns
// the bars, the picture's place and the bars' ranges. The caller applies them,
// then redraws.
MiseEnPage CalculeAjusteVue(EtatVue& v, std::int32_t largeur, std::int32_t hauteur, const EntreeMiseEnPage& e);
