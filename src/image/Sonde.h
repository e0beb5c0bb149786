// Read-only aids around the viewer: the probe of the pixel under the mouse,
// the magnifier and the scale bar drawn on the view.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "image/EtatOutils.h"
#include "image/ImageStore.h"
#include "image/TexteBilingue.h"

// Probe position (picture pixels, possibly fractional) brought to a pixel
// of the picture: rounded, then limited to 0..Largeur-1 and 0..Hauteur-1.
struct PixelSonde {
    std::int32_t c = 0, e = 0;
};
PixelSonde BornePixelSonde(double x, double y, std::int32_t largeur, std::int32_t hauteur);

// A phase row as the probe sees it: defined (check box enabled) and the back
// colour of its swatch (red + 256*green + 65536*blue).
struct LigneSonde {
    bool definie = false;
    std::int32_t couleurBouton = 0;
};

struct ResultatSurvol {
    std::int32_t c = 0, e = 0;
    std::int32_t R = 0, G = 0, B = 0;       // lblIr, lblIv, lblIb
    std::int32_t gris = 0;                  // x of the marker line in the grey histogram
    std::string lblP = " ";                 // phase letter, intercept-map value, or " "
    std::int32_t lblPcouleur = 16777215;    // back colour of lblPcouleur
    bool gradient = false;                  // lblGradAngle and lblGradI to be written
    std::int32_t gradAngle = 0, gradForce = 0;
};

// Reads the gradient (direction 0..179, 181 or 182; strength 0..255) of pixel
// (c, e); empty when no gradient has been computed for the picture.
using LectureGradient = std::function<std::optional<std::pair<std::int32_t, std::int32_t>>(std::int32_t, std::int32_t)>;

// Probe of a mouse move. modeGris: grey-level counting chosen.
// No picture: returns the defaults.
ResultatSurvol SondeSurvol(const ImageStore& image, double x, double y, bool modeGris,
                           const std::array<LigneSonde, 8>& lignes, const LectureGradient& gradient = {});

// Probe of a mouse-down: the pixel's bytes, which also become the pen colour
// (CouleurPinceau) and the picked colour (couleurCourante, the phase table's
// CouleurCourante).
struct ResultatSondePixel {
    std::int32_t c = 0, e = 0;
    std::int32_t R = 0, G = 0, B = 0;
};
ResultatSondePixel SondePixel(const ImageStore& image, EtatOutils& etat, std::array<std::int32_t, 4>& couleurCourante,
                              double x, double y);

// Magnifier half-size from the text of txtDétail (after CorrigeDecimale):
// a number that rounds to 1 or more is taken (limited to the picture's larger
// side: beyond it only grey rings would be added); 0 or less gives the
// message "trop petit - too small: " + text, the text "1" and 1; a text that
// is not a number refuses the redraw (accepte false).
struct DemiTaille {
    bool accepte = false;
    std::int32_t c = 0;
    std::string texte;          // the text to write back into the box
    std::string avertissement;  // the warning box to show, if any
};
DemiTaille DemiTailleDetail(const std::string& texte, std::int32_t largeur, std::int32_t hauteur,
                            char separateurDecimal, char separateurEtranger);

// The magnifier around (x, y) with half-size c: calls cellule(j + c, i + c,
// colour) for each row offset i and column offset j in -c..c (row by row),
// the colour being ImageAffichee(x + j, y + i) as red + 256*green + 65536*blue,
// or grey (128, 128, 128) outside the picture. Returns the complementary colour
// of the centre pixel (outline and "x y" label) and the label.
struct Detail {
    std::int32_t inverse = 0;
    std::string etiquette;
};
Detail AfficheDetail(const ImageStore& image, std::int32_t x, std::int32_t y, std::int32_t c,
                     const std::function<void(std::int32_t, std::int32_t, std::int32_t)>& cellule);

// Scale bar on the view. tw, th: size of "O" in the view's font; the label's
// width is asked of largeurTexte. Empty TextEch: nothing drawn (dessine
// false, refus empty). No scale (LongueurPixel <= 0) or a TextEch that is not
// a positive number: refused with a message, nothing drawn.
struct BarreEchelle {
    bool dessine = false;
    TexteBilingue refus;
    double x0 = 0, x1 = 0, haut = 5, bas = 0;
    std::string etiquette;
    double gaucheEtiquette = 0;
};
BarreEchelle GeometrieBarreEchelle(const std::string& textEch, const std::string& unite, float zoom,
                                   double longueurPixel, double tw, double th,
                                   const std::function<double(const std::string&)>& largeurTexte,
                                   char separateurDecimal);
// Complement of the colour under the bar's corner.
std::int32_t CouleurInverse(std::int32_t couleur);
