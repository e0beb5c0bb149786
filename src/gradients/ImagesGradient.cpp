/*
 * Paints the display image from the gradient field, directions (plane 1) through the palette or
 * strengths (plane 2) as grey. Both painters first check through Pret that the picture, the field
 * and the working image agree in size. They draw a pixel only when its direction is 0..180 and its
 * strength reaches the threshold. Only the direction painter copies the working image afresh and
 * rebuilds HistoAngles, whose entry 256 then holds the highest bin count.
 */
#include "gradients/ImagesGradient.h"

#include <algorithm>

#include "shell/Arrondi.h"
#include "shell/Travail.h"

namespace {

// Every loop below reads the field and the working image at each x < Largeur, y < Hauteur; on
// false nothing is touched.
bool Pret(const Travail& t) {
    const ImageStore& im = t.image;
    return im.Largeur > 0 && im.Hauteur > 0 && t.gradient.Utilisable(im.Largeur, im.Hauteur) &&
           im.ImageTravail.n0() >= im.Largeur && im.ImageTravail.n1() >= im.Hauteur;
}

}  // namespace

bool AfficheGradient(Travail& t, double seuil, std::int16_t mode, const Progression& progression) {
    if (!Pret(t)) return false;
    ImageStore& im = t.image;
    EtatGradient& g = t.gradient;
    const std::int32_t W = im.Largeur, H = im.Hauteur;
    g.HistoAngles.fill(0);
    progression.Debut(H, "Affiche Gradient", "Display Gradient");
    im.ImageAffichee = im.ImageTravail;
    const auto& lut = t.palettes.PaletteLUT;
    const PixelBGR blanc{255, 255, 255};
    for (std::int32_t y = 0; y < H; ++y) {
        progression.Avance(y);
        PixelBGR* a = im.ImageAffichee.ligne(y);
        const PixelBGR* w = im.ImageTravail.ligne(y);
        for (std::int32_t x = 0; x < W; ++x) {
            const std::uint8_t d = g.Gradient(x, y, 1);
            // Values above 180, such as the filters' 181 and 182, are neither drawn nor counted.
            const bool dessine = d <= 180 && g.Gradient(x, y, 2) >= seuil;
            if (mode == 0) {
                if (dessine) {
                    const auto& c = lut[d];
                    // Palette entries are red, green, blue, while PixelBGR takes blue first.
                    a[x] = PixelBGR{static_cast<std::uint8_t>(c[2]), static_cast<std::uint8_t>(c[1]),
                                    static_cast<std::uint8_t>(c[0])};
                } else {
                    a[x] = blanc;
                }
            } else if (dessine) {
                const auto& c = lut[d];
                // Rounded 2:1 blend: palette 255 over picture 0 gives (510 + 0) / 3 = 170.
                auto melange = [](int p, int v) { return static_cast<std::uint8_t>(Arrondi((2.0 * p + v) / 3.0)); };
                a[x] = PixelBGR{melange(c[2], w[x].Bleu), melange(c[1], w[x].Vert), melange(c[0], w[x].Rouge)};
            }
            if (dessine) ++g.HistoAngles[d];
        }
    }
    // RoseGradients starts its scale M from this entry.
    g.HistoAngles[256] = *std::max_element(g.HistoAngles.begin(), g.HistoAngles.begin() + 256);
    progression.Fin();
    return true;
}

bool AfficheIntensiteGradient(Travail& t, double seuil, const Progression& progression) {
    if (!Pret(t)) return false;
    ImageStore& im = t.image;
    const EtatGradient& g = t.gradient;
    const std::int32_t W = im.Largeur, H = im.Hauteur;
    // The display image is written in place; one too small for the picture
    // (never after a picture was opened) is first rebuilt from the working one.
    if (im.ImageAffichee.n0() < W || im.ImageAffichee.n1() < H) im.ImageAffichee = im.ImageTravail;
    progression.Debut(H, "Affiche Gradient", "Display Gradient");
    for (std::int32_t y = 0; y < H; ++y) {
        progression.Avance(y);
        PixelBGR* a = im.ImageAffichee.ligne(y);
        for (std::int32_t x = 0; x < W; ++x) {
            const std::uint8_t d = g.Gradient(x, y, 1);
            const std::uint8_t s = g.Gradient(x, y, 2);
            // Every pixel of the picture area is rewritten, so nothing drawn there before
            // survives.
            a[x] = d <= 180 && s >= seuil ? PixelBGR{s, s, s} : PixelBGR{0, 0, 0};
        }
    }
    progression.Fin();
    return true;
}
