/*
 * Cleans a two-colour image in two ways. DensiteLocale turns each non-white pixel of an inner band
 * into a 0/1 mask entry and black. DensiteLignes then sets each pixel to white or couleurA from
 * the weighted mask count around it. ErosionDilatation first labels every pixel in PhasePixel from
 * the phase colours. Erosion then rebuilds a membership plane each pass, while dilation runs a
 * flood over the labels whose temporary marks are turned back into colours after each pass.
 */
#include "preprocessing/Densite.h"

#include <cmath>
#include <string>
#include <vector>

#include "shell/Arrondi.h"

namespace {

// Density pass over rows [y0, y1) for the half-size T.
template <int T>
void DensiteLignes(ImageStore& im, const std::vector<std::uint8_t>& masque, PixelBGR a, std::int32_t y0,
                   std::int32_t y1) {
    // Half the sum of the weights used: the centre nine of PoidsDensite add to 24, all twenty-five
    // to 40. Example for T = 1: the centre and its four edge neighbours give 4 + 4 × 3 = 16 > 12,
    // so couleurA; the four corners alone give 8 < 12, so white.
    constexpr int d = T == 1 ? 12 : 20;
    const std::int64_t w = im.Largeur;
    for (std::int32_t y = y0; y < y1; ++y) {
        const std::uint8_t* m[2 * T + 1];
        // These are rows y - T .. y + T of the mask, so y must stay within T .. h - T - 1. The
        // mask is only read, so rows can be written on separate threads.
        for (int k = 0; k <= 2 * T; ++k) m[k] = masque.data() + w * (y - T + k);
        PixelBGR* p = im.ImageTravail.ligne(y);
        for (std::int32_t x = T; x < im.Largeur - T; ++x) {
            int n = 0;
            for (int dy = -T; dy <= T; ++dy)
                for (int dx = -T; dx <= T; ++dx) n += m[dy + T][x + dx] * PoidsDensite[dy + 2][dx + 2];
            if (n < d) p[x] = PixelBlanc;
            else if (n > d) p[x] = a;
        }
    }
}

// Erosion passes by counting neighbours. Only phase-A pixels (label -1)
// inside the image are judged, and the ring of the image is never phase A
// after the labelling, so whether a pixel erodes depends on its neighbours'
// labels at the start of the pass alone: it turns white when fewer than 8
// (odd passes) or 4 (even passes) of them are phase A. Rows of one pass read
// the membership plane of the pass before and can run on several threads.
void ErosionParVoisins(ImageStore& im, std::int32_t passes, PixelBGR a, const RappelsCommande& r) {
    const std::int32_t w = im.Largeur, h = im.Hauteur;
    Tableau2D<std::uint8_t> dans(w, h);  // 1 where the label is -1 (phase A)
    for (std::int32_t passe = 1; passe <= passes; ++passe) {
        // Odd passes judge with all eight neighbours and even passes with the four edge
        // neighbours.
        const bool huit = (passe % 2) == 1;
        const std::string texte = std::string("Erosion (") + std::to_string(passe) + ") connexité " + (huit ? "8" : "4");
        r.progression.Debut(h, texte, texte);
        // The plane is refreshed before the pass, so a pixel turned white earlier in the same pass
        // still counts as phase A for its neighbours, whatever the row order or thread.
        ParLignes(0, h, Progression{}, 0, [&](std::int32_t y0, std::int32_t y1) {
            for (std::int32_t y = y0; y < y1; ++y) {
                const std::int32_t* l = im.PhasePixel.ligne(y);
                std::uint8_t* d = dans.ligne(y);
                for (std::int32_t x = 0; x < w; ++x) d[x] = l[x] == -1;
            }
        });
        ParLignes(1, h - 1, r.progression, 0, [&](std::int32_t y0, std::int32_t y1) {
            for (std::int32_t y = y0; y < y1; ++y) {
                const std::uint8_t *n = dans.ligne(y - 1), *c = dans.ligne(y), *s = dans.ligne(y + 1);
                PixelBGR* p = im.ImageTravail.ligne(y);
                std::int32_t* l = im.PhasePixel.ligne(y);
                for (std::int32_t x = 1; x <= w - 2; ++x) {
                    if (!c[x]) continue;
                    const int croix = n[x] + s[x] + c[x - 1] + c[x + 1];
                    // With eight neighbours a pixel survives only when all eight are phase A; with
                    // four, only when all four edge neighbours are.
                    const bool bord = huit ? croix + n[x - 1] + n[x + 1] + s[x - 1] + s[x + 1] < 8 : croix < 4;
                    if (bord) {
                        p[x] = PixelBlanc;
                        l[x] = LabelFond;
                    } else {
                        p[x] = a;
                    }
                }
            }
        });
        r.progression.Debut(h, "Mise à jour de l'image", "Update image");
        AfficheImageTravail(im, r);
    }
}

}  // namespace

void DensiteLocale(ImageStore& im, std::int16_t t, PixelBGR couleurA, const RappelsCommande& r) {
    if (im.Largeur == 0 || im.Hauteur == 0) return;
    if (t != 1 && t != 2) return;
    const PixelBGR a = couleurA;
    const std::int32_t w = im.Largeur, h = im.Hauteur;
    // One byte a pixel, and zero outside the band that the next loop fills, so the window sees the
    // border as background.
    std::vector<std::uint8_t> masque(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);

    // The range 2h covers the reading over 0 .. h - 1 and then the density from h on.
    r.progression.Debut(2 * h, "Lecture de l'image avec binarisation (0,1)", "Read and binarized image (0,1)");
    for (std::int32_t y = 0; y < h; ++y) {
        r.progression.Avance(y);
        // Rows 0, 1, h - 2 and h - 1 keep their colour and a zero mask. Avance runs first, so the
        // bar still moves over them.
        if (y < 2 || y > h - 3) continue;
        PixelBGR* p = im.ImageTravail.ligne(y);
        std::uint8_t* m = masque.data() + static_cast<std::size_t>(w) * static_cast<std::size_t>(y);
        for (std::int32_t x = 2; x <= w - 3; ++x) {
            if (!(p[x] == PixelBlanc)) {
                m[x] = 1;
                p[x] = PixelBGR{0, 0, 0};
            }
        }
    }

    r.progression.Debut(2 * h, "Calcul des densités locales", "Calculates locale densities");
    r.progression.Avance(h);
    // The rows keep the whole window inside the image: 1 .. h - 2 for 3 × 3 and 2 .. h - 3 for 5 ×
    // 5.
    if (t == 1)
        ParLignes(1, h - 1, r.progression, h,
                  [&](std::int32_t a0, std::int32_t a1) { DensiteLignes<1>(im, masque, a, a0, a1); });
    else
        ParLignes(2, h - 2, r.progression, h,
                  [&](std::int32_t a0, std::int32_t a1) { DensiteLignes<2>(im, masque, a, a0, a1); });

    AfficheImageTravail(im, r);
    r.progression.Fin();
}

bool LitNombrePassages(const std::string& texte, char separateurDecimal, char separateurEtranger,
                       std::int32_t& passes) {
    double v = 0;
    if (!LitNombre(CorrigeDecimale(texte, separateurDecimal, separateurEtranger), separateurDecimal, v)) return false;
    if (!std::isfinite(v)) return false;
    // In the default rounding mode, nearbyint rounds halves to even: 2.5 gives 2 and 3.5 gives 4.
    const double n = std::nearbyint(v);
    if (n < -32768.0 || n > 32767.0) return false;
    passes = static_cast<std::int32_t>(n);
    return true;
}

void ErosionDilatation(ImageStore& im, std::int16_t mode, std::int32_t passes, const PhasesErosion& phases,
                       const RappelsCommande& r) {
    if (im.Largeur == 0 || im.Hauteur == 0) return;
    if (mode != 0 && mode != 1) return;
    const std::int32_t w = im.Largeur, h = im.Hauteur;
    const PixelBGR a = phases.CouleursPhases[0];
    const bool erosion = mode == 0;
    // The mode fixes the roles. cible is the label a pass examines and marque the temporary label
    // of examined pixels. garde/labelGarde is what a marked pixel becomes, and change/labelChange
    // is what a LabelBordure pixel becomes.
    const std::int32_t cible = erosion ? -1 : LabelFond;
    const std::int32_t marque = erosion ? LabelMarqueErosion : LabelMarqueDilatation;
    const PixelBGR garde = erosion ? a : PixelBlanc;
    const std::int32_t labelGarde = erosion ? -1 : LabelFond;
    const PixelBGR change = erosion ? PixelBlanc : a;
    const std::int32_t labelChange = erosion ? LabelFond : -1;

    ImageBGR& img = im.ImageTravail;
    Tableau2D<std::int32_t>& lab = im.PhasePixel;

    r.progression.Debut(h, "Lecture (seuillage) de l'image", "Read (threshold) image");
    // The cap at 8 keeps the index within the nine colours. With DernierePhase -1 the loop does
    // not run and every pixel stays background.
    const int dernier = std::min<int>(phases.DernierePhase, 8);
    ParLignes(0, h, r.progression, 0, [&](std::int32_t y0, std::int32_t y1) {
        for (std::int32_t y = y0; y < y1; ++y) {
            PixelBGR* p = img.ligne(y);
            std::int32_t* l = lab.ligne(y);
            for (std::int32_t x = 0; x < w; ++x) {
                l[x] = LabelFond;
                if (x == 0 || x == w - 1 || y == 0 || y == h - 1) {
                    p[x] = PixelBlanc;
                    continue;
                }
                // Phases are tried in order and the last match wins, so when two phases share a
                // colour the higher index gets the pixel.
                for (int k = 0; k <= dernier; ++k)
                    if (p[x] == phases.CouleursPhases[static_cast<std::size_t>(k)]) l[x] = -(k + 1);
            }
        }
    });

    r.progression.Debut(h, erosion ? "Erosion" : "Dilatation", erosion ? "Erosion" : "Dilation");
    if (erosion) {
        ErosionParVoisins(im, passes, a, r);
        r.progression.Fin();
        return;
    }

    // The generation lists grow when a generation is longer than 2 (w + h), so
    // that every pixel is judged by its real neighbours.
    const std::size_t capacite = 2 * (static_cast<std::size_t>(w) + static_cast<std::size_t>(h));
    std::vector<std::int32_t> xc, yc, xs, ys;
    xc.reserve(capacite); yc.reserve(capacite); xs.reserve(capacite); ys.reserve(capacite);
    static constexpr int DX[8] = {1, 1, 0, -1, -1, -1, 0, 1};
    static constexpr int DY[8] = {0, -1, -1, -1, 0, 1, 1, 1};
    const std::int64_t pas = lab.n0();  // row length of PhasePixel
    std::int32_t* const L = lab.data();

    for (std::int32_t passe = 1; passe <= passes; ++passe) {
        const bool huit = (passe % 2) == 1;
        const int nb = huit ? 8 : 4;
        const int saut = huit ? 1 : 2;
        const std::string texte = std::string(erosion ? "Erosion (" : "Dilatation (") + std::to_string(passe) +
                                  ") connexité " + (huit ? "8" : "4");
        r.progression.Debut(h, texte, texte);

        for (std::int32_t y = 1; y <= h - 2; ++y) {
            r.progression.Avance(y);
            for (std::int32_t x = 1; x <= w - 2; ++x) {
                std::int32_t& l0 = L[x + pas * y];
                // Marked pixels are seeded again, because a flood drops from its next generation
                // the neighbours of non-border pixels. A verdict depends only on which neighbours
                // lie in the image with label cible, marque or LabelBordure, and no step of the
                // pass moves a label out of that set, so judging twice gives the same answer.
                if (l0 != cible && l0 != marque) continue;
                l0 = marque;
                xc.assign(1, x);
                yc.assign(1, y);
                xs.clear();
                ys.clear();
                while (!xc.empty()) {
                    for (std::size_t i = 0; i < xc.size(); ++i) {
                        const std::int32_t px = xc[i], py = yc[i];
                        const std::size_t avant = xs.size();
                        int s = 0;
                        for (int k = 0; k < 8; k += saut) {
                            const std::int32_t qx = px + DX[k], qy = py + DY[k];
                            if (qx < 0 || qy < 0 || qx >= w || qy >= h) continue;
                            std::int32_t& lq = L[qx + pas * qy];
                            if (lq == cible) {
                                lq = marque;
                                xs.push_back(qx);
                                ys.push_back(qy);
                                ++s;
                            } else if (lq == marque || lq == LabelBordure) {
                                ++s;
                            }
                        }
                        // A border pixel keeps its newly marked neighbours in the next generation,
                        // so the flood follows the border. An interior pixel's neighbours are cut
                        // back to avant.
                        if (s < nb) {
                            L[px + pas * py] = LabelBordure;
                        } else {
                            xs.resize(avant);
                            ys.resize(avant);
                        }
                    }
                    std::swap(xc, xs);
                    std::swap(yc, ys);
                    xs.clear();
                    ys.clear();
                }
            }
        }

        r.progression.Debut(h, "Mise à jour de l'image", "Update image");
        // Every marque and LabelBordure label is replaced here, so the next pass starts from plain
        // labels.
        for (std::int32_t y = 0; y < h; ++y) {
            r.progression.Avance(y);
            PixelBGR* p = img.ligne(y);
            std::int32_t* l = lab.ligne(y);
            for (std::int32_t x = 0; x < w; ++x) {
                if (l[x] == marque) {
                    p[x] = garde;
                    l[x] = labelGarde;
                } else if (l[x] == LabelBordure) {
                    p[x] = change;
                    l[x] = labelChange;
                }
            }
        }
        AfficheImageTravail(im, r);
    }
    r.progression.Fin();
}
