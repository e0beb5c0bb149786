/*
 * Recolours the whole picture. Each command returns at once when the image has no width or height.
 * Otherwise it rewrites every pixel of the working image through PixelParPixel, which reports
 * progress row by row and then copies the working image to the display image and redraws.
 * PageBlanche instead whitens the display image directly and leaves the working image untouched.
 */
#include "preprocessing/Couleurs.h"

#include <algorithm>
#include <string>

namespace {

bool SansImage(const ImageStore& im) { return im.Largeur == 0 || im.Hauteur == 0; }

// The frame around a pixel rule on the working image: progress by row, then
// the display image receives the result and the view is redrawn.
template <typename Regle>
void PixelParPixel(ImageStore& im, const RappelsCommande& r, const std::string& fr, const std::string& en,
                   Regle regle) {
    // Single-threaded; the progress value is the row about to be processed.
    r.progression.Debut(im.Hauteur, fr, en);
    for (std::int32_t y = 0; y < im.Hauteur; ++y) {
        r.progression.Avance(y);
        PixelBGR* p = im.ImageTravail.ligne(y);
        for (std::int32_t x = 0; x < im.Largeur; ++x) regle(p[x]);
    }
    AfficheImageTravail(im, r);
    r.progression.Fin();
}

}  // namespace

// Only ImageAffichee turns white, so the next command that copies ImageTravail to the display
// brings the old picture back.
void PageBlanche(ImageStore& im, const RappelsCommande& r) {
    if (SansImage(im)) return;
    r.progression.Debut(im.Hauteur, "Page blanche", "White image");
    for (std::int32_t y = 0; y < im.Hauteur; ++y) {
        r.progression.Avance(y);
        PixelBGR* p = im.ImageAffichee.ligne(y);
        std::fill(p, p + im.Largeur, PixelBlanc);
    }
    // The progress is restarted without a Fin in between, and the same call to Fin closes both
    // phases.
    r.progression.Debut(im.Hauteur, "Affiche image", "Display image");
    r.AfficheVue();
    r.progression.Fin();
}

void InverseImage(ImageStore& im, const RappelsCommande& r) {
    if (SansImage(im)) return;
    PixelParPixel(im, r, "Lecture et inversion de l'image", "Read and inverses image", [](PixelBGR& p) {
        p.Rouge = static_cast<std::uint8_t>(255 - p.Rouge);
        p.Vert = static_cast<std::uint8_t>(255 - p.Vert);
        p.Bleu = static_cast<std::uint8_t>(255 - p.Bleu);
    });
}

// Codes 1, 2 and 3 keep pure red, green or blue: the chosen channel above 200 and the other two
// below 100. Example: (R 210, G 90, B 50) with code 1 becomes colour A. Any other code turns every
// pixel white.
void SeuilCouleur(ImageStore& im, std::int16_t code, PixelBGR couleurA, const RappelsCommande& r) {
    if (SansImage(im)) return;
    const PixelBGR a = couleurA;
    PixelParPixel(im, r, "Lecture et seuillage de l'image", "Read and threshold image", [a, code](PixelBGR& p) {
        bool pur = false;
        switch (code) {
            case 1: pur = p.Rouge > 200 && p.Vert < 100 && p.Bleu < 100; break;
            case 2: pur = p.Vert > 200 && p.Rouge < 100 && p.Bleu < 100; break;
            case 3: pur = p.Bleu > 200 && p.Rouge < 100 && p.Vert < 100; break;
            default: break;
        }
        p = pur ? a : PixelBlanc;
    });
}

// Example: with seuil 240, (200, 230, 250) has grey (680 + 1) / 3 = 227, below 240, so it becomes
// colour A; pure white, grey 255, stays white.
void SeuilNoirBlanc(ImageStore& im, std::int32_t seuil, PixelBGR couleurA, const RappelsCommande& r) {
    if (SansImage(im)) return;
    const PixelBGR a = couleurA;
    PixelParPixel(im, r, "Lecture et seuillage de l'image", "Read and threshold image",
                  [a, seuil](PixelBGR& p) { p = NiveauGris(p) < seuil ? a : PixelBlanc; });
}

// Codes 0 to 3 give grey or one channel. Codes -1 to -3 give a channel minus the smallest of the
// three. Example: (R 200, G 120, B 80) with code -1 gives 120, with code -2 gives 40. An unknown
// code blackens every pixel.
void ConvertitCanal(ImageStore& im, std::int32_t code, const RappelsCommande& r) {
    if (SansImage(im)) return;
    const std::string texte = "Conversion " + std::to_string(code);
    PixelParPixel(im, r, texte, texte, [code](PixelBGR& p) {
        const int m = std::min({p.Rouge, p.Vert, p.Bleu});
        int v = 0;
        switch (code) {
            case 0: v = NiveauGris(p); break;
            case 1: v = p.Rouge; break;
            case 2: v = p.Vert; break;
            case 3: v = p.Bleu; break;
            case -1: v = p.Rouge - m; break;
            case -2: v = p.Vert - m; break;
            case -3: v = p.Bleu - m; break;
            default: v = 0; break;
        }
        const std::uint8_t b = Borne255(v);
        p = PixelBGR{b, b, b};
    });
}
