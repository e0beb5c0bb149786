/*
 * Turns a probe position on the viewer into picture readings: the clamped pixel, its bytes, and
 * either the matching phase letter or the intercept-map value, plus the gradient when one can be
 * read. LitPixelSonde is the first step of both the hover probe and the mouse-down probe, and it
 * leaves their defaults when no picture is loaded. Only the mouse-down probe writes back, into the
 * pen colour and the picked colour. The magnifier and scale-bar functions only compute cells,
 * colours and geometry, and leave the drawing to the callbacks they are given.
 */
#include "image/Sonde.h"

#include <algorithm>

#include "shell/Arrondi.h"

PixelSonde BornePixelSonde(double x, double y, std::int32_t largeur, std::int32_t hauteur) {
    PixelSonde p;
    // The value is rounded, then clamped with min before max, so a width of 0 still gives 0. For
    // example, x = 812.7 in a picture 800 wide ends as column 799.
    p.c = std::max(0, std::min(Arrondi(x), largeur - 1));
    p.e = std::max(0, std::min(Arrondi(y), hauteur - 1));
    return p;
}

namespace {
// The probed pixel (clamped) and its bytes in ImageTravail; false without a picture.
template <typename Resultat>
bool LitPixelSonde(const ImageStore& image, double x, double y, Resultat& r) {
    if (image.Largeur <= 0 || image.Hauteur <= 0) return false;
    const PixelSonde p = BornePixelSonde(x, y, image.Largeur, image.Hauteur);
    r.c = p.c;
    r.e = p.e;
    const PixelBGR px = image.ImageTravail(p.c, p.e);
    r.R = px.Rouge;
    r.G = px.Vert;
    r.B = px.Bleu;
    return true;
}
}  // namespace

ResultatSurvol SondeSurvol(const ImageStore& image, double x, double y, bool modeGris,
                           const std::array<LigneSonde, 8>& lignes, const LectureGradient& gradient) {
    ResultatSurvol r;
    if (!LitPixelSonde(image, x, y, r)) return r;
    const PixelSonde p{r.c, r.e};
    // Plain mean of the three bytes, rounded: (10, 20, 31) gives 61 / 3 ≈ 20.3, so 20.
    r.gris = Arrondi(static_cast<double>(r.R + r.G + r.B) / 3.0);
    const std::int32_t rgb = CouleurRGB(r.R, r.G, r.B);
    if (modeGris) {
        r.lblP = image.CarteIntercepts.vide() ? std::string("0")
                                              : std::to_string(image.CarteIntercepts(p.c, p.e, 0));
        r.lblPcouleur = rgb;
    } else {
        // Each defined row whose swatch equals the pixel colour overwrites the label, so the
        // highest matching letter wins. With no match, the label stays " " on white.
        for (int i = 0; i < 8; ++i) {
            if (lignes[static_cast<std::size_t>(i)].definie && lignes[static_cast<std::size_t>(i)].couleurBouton == rgb) {
                r.lblP = std::string(1, static_cast<char>('A' + i));
                r.lblPcouleur = rgb;
            }
        }
    }
    if (gradient) {
        // The gradient is reported only when a reader was passed and it returns a value for this
        // pixel.
        if (auto g = gradient(p.c, p.e)) {
            r.gradient = true;
            r.gradAngle = g->first;
            r.gradForce = g->second;
        }
    }
    return r;
}

ResultatSondePixel SondePixel(const ImageStore& image, EtatOutils& etat, std::array<std::int32_t, 4>& couleurCourante,
                              double x, double y) {
    ResultatSondePixel r;
    if (!LitPixelSonde(image, x, y, r)) return r;
    const std::int32_t rgb = CouleurRGB(r.R, r.G, r.B);
    etat.CouleurPinceau = rgb;
    couleurCourante = {rgb, r.R, r.G, r.B};
    return r;
}

DemiTaille DemiTailleDetail(const std::string& texte, std::int32_t largeur, std::int32_t hauteur, char sepDec,
                            char sepEtr) {
    DemiTaille d;
    d.texte = CorrigeDecimale(texte, sepDec, sepEtr);
    double v = 0.0;
    // A number a double cannot hold reads as the nearest it can: too close to
    // 0 it reads as 0 (too small), beyond the range as the largest half-size.
    if (!LitNombreDepasse(d.texte, sepDec, v)) return d;  // refused: the view stays as it is
    const std::int32_t n = Arrondi(v);
    d.accepte = true;
    // Half-sizes past the larger side are cut to it: 900 in a 640 by 480 picture gives 640. The 1
    // keeps the cap positive.
    if (n > 0) {
        d.c = std::min(n, std::max({largeur, hauteur, std::int32_t{1}}));
    } else {
        d.avertissement = "trop petit - too small: " + d.texte;
        d.texte = "1";
        d.c = 1;
    }
    return d;
}

Detail AfficheDetail(const ImageStore& image, std::int32_t x, std::int32_t y, std::int32_t c,
                     const std::function<void(std::int32_t, std::int32_t, std::int32_t)>& cellule) {
    Detail d;
    const std::int32_t gris = CouleurRGB(128, 128, 128);
    // 64-bit offsets keep x + j from overflowing. Anything off the picture, negative coordinates
    // included, shows as mid grey.
    auto couleur = [&](std::int64_t px, std::int64_t py) {
        if (px < 0 || py < 0 || px >= image.Largeur || py >= image.Hauteur) return gris;
        const PixelBGR p = image.ImageAffichee(px, py);
        return CouleurRGB(p.Rouge, p.Vert, p.Bleu);
    };
    if (cellule) {
        // Rows are the outer loop and columns the inner one. Cell coordinates run 0..2c, with the
        // centre at (c, c). Without a callback no cell is reported, but the colour and the label
        // are still computed.
        for (std::int64_t i = -c; i <= c; ++i)
            for (std::int64_t j = -c; j <= c; ++j)
                cellule(static_cast<std::int32_t>(c + j), static_cast<std::int32_t>(c + i), couleur(x + j, y + i));
    }
    // Subtracting from 0xFFFFFF never borrows between bytes, so each byte is complemented:
    // 0x102030 becomes 0xEFDFCF.
    d.inverse = 16777215 - couleur(x, y);
    d.etiquette = std::to_string(x) + " " + std::to_string(y);
    return d;
}

std::int32_t CouleurInverse(std::int32_t couleur) {
    const std::int32_t r = couleur & 255, g = (couleur >> 8) & 255, b = (couleur >> 16) & 255;
    return CouleurRGB(255 - r, 255 - g, 255 - b);
}

BarreEchelle GeometrieBarreEchelle(const std::string& textEch, const std::string& unite, float zoom,
                                   double longueurPixel, double tw, double th,
                                   const std::function<double(const std::string&)>& largeurTexte, char sepDec) {
    BarreEchelle b;
    if (textEch.empty()) return b;
    double longueur = 0.0;
    // This is checked before the text is read, so a missing scale takes precedence over a bad
    // length. The negated test also refuses NaN.
    if (!(longueurPixel > 0.0)) {
        b.refus = {"Aucune échelle n'est définie : la barre d'échelle n'est pas tracée.",
                   "No scale is set: the scale bar is not drawn."};
        return b;
    }
    // A length a double cannot hold is a number, only too small or too large.
    // Below 0 such a length reads as -0 or -infinity, which no bar has.
    Depassement hors = Depassement::Aucun;
    const bool lue = LitNombreDepasse(textEch, sepDec, longueur, &hors);
    if (hors == Depassement::TropPetit) {
        b.refus = {"La longueur de la barre d'échelle est trop petite.", "The length of the scale bar is too small."};
        return b;
    }
    if (hors == Depassement::TropGrand) {
        b.refus = {"La longueur de la barre d'échelle est trop grande.", "The length of the scale bar is too large."};
        return b;
    }
    if (!lue || !(longueur > 0.0)) {
        b.refus = {"La longueur de la barre d'échelle doit être un nombre positif.",
                   "The length of the scale bar must be a positive number."};
        return b;
    }
    b.dessine = true;
    b.x0 = tw / 3 + 5;
    b.haut = 5;
    b.bas = th + 5;
    // Length in scale units, times zoom, divided by units per pixel gives view pixels: 50 units at
    // zoom 2 with 0.5 units per pixel is 200 pixels.
    b.x1 = b.x0 + longueur * zoom / longueurPixel;
    b.etiquette = textEch + " " + unite;
    const double lt = largeurTexte ? largeurTexte(b.etiquette) : 0.0;
    // Centres the label over the bar: a 200-pixel bar and a 40-pixel label put it 80 pixels after
    // x0. With no measuring callback it starts at the bar's middle.
    b.gaucheEtiquette = b.x0 + (b.x1 - b.x0 - lt) / 2;
    return b;
}
