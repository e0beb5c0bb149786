/*
 * Recolours an image through 256-entry lookup tables indexed by a byte of each pixel.
 * SeuilleImageBornes builds its table once from the bounds and mode, rewrites ImageTravail in
 * place row by row through NiveauGris, then copies the result into ImageAffichee.
 * AfficheFaussesCouleurs loads a palette, turns its entries into BGR pixels, and fills
 * ImageAffichee from ImageTravail by each pixel's green byte, leaving ImageTravail unchanged. Both
 * report progress per row through the Progression they are given.
 */
#include "preprocessing/SeuilGris.h"

#include <algorithm>

#include "preprocessing/Histogramme.h"
#include "shell/Arrondi.h"

bool SeuilleImageBornes(ImageStore& image, int mode, int borne1, int borne2, const Progression& progression) {
    const std::int32_t W = image.Largeur, H = image.Hauteur;
    if (W <= 0 || H <= 0) return false;
    const PixelBGR noir{0, 0, 0}, blanc{255, 255, 255};
    // Only the sign of mode is tested, so any positive mode behaves like 1 and any negative one
    // like -1.
    const PixelBGR dedans = mode < 0 ? blanc : noir;
    const PixelBGR dehors = mode < 0 ? noir : blanc;
    // The bounds are put in order, so borne1 = 200 and borne2 = 50 give the window [50, 200].
    const int bas = std::min(borne1, borne2), haut = std::max(borne1, borne2);

    // The 256 answers, one per grey level.
    std::array<PixelBGR, 256> table{};
    for (int g = 0; g < 256; ++g) {
        PixelBGR& p = table[static_cast<std::size_t>(g)];
        if (mode != 0) {
            p = (bas <= g && g <= haut) ? dedans : dehors;
        } else if (g < bas) {
            p = noir;
        } else if (g > haut) {
            p = blanc;
        } else {
            // Stretch example: bas = 50, haut = 150, g = 100 gives 255 * 50 / 100 = 127.5, rounded
            // by Arrondi. Equal bounds skip the division, and that single level becomes black.
            const std::uint8_t v =
                haut == bas ? 0 : static_cast<std::uint8_t>(Arrondi(255.0 * (g - bas) / (haut - bas)));
            p = PixelBGR{v, v, v};
        }
    }

    progression.Debut(H, "Lecture et seuillage de l'image", "Read and threshold image");
    for (std::int32_t y = 0; y < H; ++y) {
        progression.Avance(y);
        PixelBGR* pix = image.ImageTravail.ligne(y);
        // Each pixel is replaced by its table entry, so no arithmetic is done per pixel, and only
        // ImageTravail changes until the copy below.
        for (std::int32_t x = 0; x < W; ++x) pix[x] = table[static_cast<std::size_t>(NiveauGris(pix[x]))];
    }
    progression.Debut(H, "Affiche image", "Display image");
    image.ImageAffichee = image.ImageTravail;
    progression.Avance(0);
    progression.Fin();
    return true;
}

void AfficheFaussesCouleurs(ImageStore& image, Palettes& palettes, bool faussesCouleurs,
                            const std::function<void()>& effaceHistoAngles, const Progression& progression) {
    // Kind 5 is the false-colour palette and kind 0 the grey ramp, always with variant 0.
    std::int16_t genre = faussesCouleurs ? 5 : 0, variante = 0;
    ChargePalette(palettes, genre, variante);
    // The palette load and the callback come before the image check, so they happen even when
    // there is no image.
    if (effaceHistoAngles) effaceHistoAngles();
    const std::int32_t W = image.Largeur, H = image.Hauteur;
    if (W <= 0 || H <= 0) return;
    progression.Debut(H, "Affiche l'image en fausses couleurs", "Display image with Look-up Table");
    std::array<PixelBGR, 256> table{};
    for (int i = 0; i < 256; ++i) {
        // PaletteLUT entries are read as red, green, blue and stored in reverse order to match
        // PixelBGR.
        const auto& c = palettes.PaletteLUT[static_cast<std::size_t>(i)];
        table[static_cast<std::size_t>(i)] = PixelBGR{static_cast<std::uint8_t>(c[2]), static_cast<std::uint8_t>(c[1]),
                                                      static_cast<std::uint8_t>(c[0])};
    }
    // The copy gives ImageAffichee the size and rows of the working image, and then every pixel in
    // it is overwritten.
    image.ImageAffichee = image.ImageTravail;
    for (std::int32_t y = 0; y < H; ++y) {
        progression.Avance(y);
        const PixelBGR* src = image.ImageTravail.ligne(y);
        PixelBGR* dst = image.ImageAffichee.ligne(y);
        // Only the green byte picks the colour, so a colour pixel is shown by its green channel
        // alone.
        for (std::int32_t x = 0; x < W; ++x) dst[x] = table[src[x].Vert];
    }
    progression.Avance(0);
    progression.Fin();
}
