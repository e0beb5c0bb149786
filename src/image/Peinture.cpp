/*
 * Draws brush strokes by chaining the header templates: ParcourtSegment yields the stamp points of
 * a segment, and PoseEmpreinte turns each point into in-bounds footprint pixels for the writing
 * callback. PeintTrait keeps the pen position in EtatOutils, so successive calls join one point to
 * the next, and it writes both picture arrays; TraceTraitEpais writes only the displayed one.
 */
#include "image/Peinture.h"

#include <string>

namespace {
// Clamps a component into a byte: -5 gives 0, 300 gives 255, 128 stays.
std::uint8_t Octet(std::int32_t c) { return static_cast<std::uint8_t>(c < 0 ? 0 : (c > 255 ? 255 : c)); }
}  // namespace

ResultatTrait PeintTrait(ImageStore& image, EtatOutils& etat, const std::array<std::int32_t, 4>& couleurCourante,
                         std::int32_t x, std::int32_t y, int mode, int indexLargeur, const std::function<void(std::int32_t, std::int32_t)>& dessinePixel) {
    ResultatTrait r;
    if (etat.CouleurPinceau < 0) {
        r.erreurs.push_back("erreur lecture pixel mémoire : " + std::to_string(etat.CouleurPinceau));
        etat.CouleurPinceau = 16777215;
        r.erreurs.push_back("erreur lecture pixel mémoire : " + std::to_string(etat.CouleurPinceau));
    }
    // The components go in blue, green, red order, so {_, 200, 10, 300} paints blue 255, green 10,
    // red 200.
    const PixelBGR couleur = mode == 1 ? PixelBGR{Octet(couleurCourante[3]), Octet(couleurCourante[2]),
                                                  Octet(couleurCourante[1])}
                                       : PixelBGR{255, 255, 255};
    if (image.Largeur > 0 && image.Hauteur > 0) {
        ImageBGR& travail = image.ImageTravail;
        ImageBGR& affichee = image.ImageAffichee;
        ParcourtSegment(etat.PinceauX, etat.PinceauY, x, y, [&](std::int32_t v, std::int32_t w) {
            PoseEmpreinte(v, w, indexLargeur, image.Largeur, image.Hauteur, [&](std::int32_t px, std::int32_t py) {
                travail.ligne(py)[px] = couleur;
                affichee.ligne(py)[px] = couleur;
                r.peint = true;
                if (dessinePixel) dessinePixel(px, py);
            });
        });
    }
    // Updated even with no picture, so the next stroke starts here; this end point itself is
    // stamped only by that next segment.
    etat.PinceauX = x;
    etat.PinceauY = y;
    return r;
}

void TraceTraitEpais(ImageStore& image, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                     std::int32_t rouge, std::int32_t vert, std::int32_t bleu, int indexLargeur) {
    if (image.Largeur <= 0 || image.Hauteur <= 0) return;
    const PixelBGR couleur{Octet(bleu), Octet(vert), Octet(rouge)};
    ImageBGR& affichee = image.ImageAffichee;
    ParcourtSegment(x1, y1, x2, y2, [&](std::int32_t v, std::int32_t w) {
        PoseEmpreinte(v, w, indexLargeur, image.Largeur, image.Hauteur,
                      [&](std::int32_t px, std::int32_t py) { affichee.ligne(py)[px] = couleur; });
    });
}
