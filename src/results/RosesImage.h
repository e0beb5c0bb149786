// Roses over the image: one rose per analysis window of the last count, each
// centred on its window, drawn as thick strokes into the display image, so
// that the user sees how the orientation varies across the picture. The same
// figure, with a frame and (traverses) a scale bar, is recorded as drawing
// list 5 in image coordinates, scaled down to at most 1200 pixels.
#pragma once
#include <cstdint>
#include <string>

#include "counting/TablesComptage.h"
#include "image/ImageStore.h"
#include "results/Fourier.h"
#include "results/ListeDessin.h"
#include "shell/Progression.h"

// Controls the drawing reads, taken from the Fourier window and the main window.
struct OptionsRosesImage {
    bool FourierVisible = true;  // nothing at all while the Fourier window is hidden
    int TypeRose = -1;           // Option1: 0 intercepts, 1 traverses, 2 boundary directions, 3 shape; -1 none
    bool PositifSeul = false;    // Check2 "+"
    bool AxesBordures = false;   // Check3
    bool RosesMaximum = false;   // Check4 "roses / maximum"
    bool EchelleImage = false;   // chkEchelleImage
    int FacteurAxe = 1;          // SliderA, 1..5
    int IndexLargeur = 0;        // cmbLigne list index: the stroke footprint
    std::string TexteEchelle;    // TextEchGr; empty: no scale bar
    std::string Unite = "pxl";
    std::string TexteXo = "0";   // txtXo
    bool Anglais = false;
    char SeparateurDecimal = '.';
    char SeparateurEtranger = ',';
};

enum class IssueRosesImage {
    Rien,           // Fourier window hidden: nothing happened
    SansType,       // no rose kind selected: "????" (exclamation icon) to be shown
    EchelleNulle,   // intercepts or traverses with no count: nothing drawn, list 5 unchanged
    Dessinees,      // drawn (maybe no window at all) and kept as list 5; the view is to be redrawn
};

struct ResultatRosesImage {
    IssueRosesImage Issue = IssueRosesImage::Rien;
    std::string Titre;
    std::string TexteXo;   // txtXo as it must now read ("0" when it held no number)
    double M = 0, S = 0;   // scale maximum and the radius given to it
    double f = 1;          // list scale
    int RosesDessinees = 0;
};

// Title of the figure: "Roses des intercepts", "Characteristic shapes", ...
std::string TitreRosesImage(int typeRose, bool plusieurs, bool anglais);

// DessineRosesSurImage. Reads the results of the last Fourier run `r` (its
// grid is that of the last count: window centres and the window factor come
// from it) and slot 8 of the count tables; writes strokes into
// image.ImageAffichee only, drawing lists 0 and 5 and TailleFigures(5), and
// SurfacePhasesFenetres(0) with one window. The caller redraws the view and
// writes TexteXo back when the issue is Dessinees.
ResultatRosesImage DessineRosesSurImage(ImageStore& image, ListesDessin& listes, const TablesComptage& comptes,
                                        ResultatsFourier& r, int PasAngulaire, double LongueurPixel,
                                        const OptionsRosesImage& o, const Progression& progression = {});
