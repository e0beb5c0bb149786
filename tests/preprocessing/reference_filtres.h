// The plain, unoptimised forms of the grey filters, contour detection and
// erosion/dilation, kept as the reference the fast forms must match bit for bit.
#pragma once
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "preprocessing/Contours.h"
#include "preprocessing/Densite.h"
#include "preprocessing/FiltresGris.h"

namespace plain {


namespace FiltresGris {

// The grey values of the working image after the conversion, one byte a pixel.
struct PlanGris {
    std::int32_t w = 0, h = 0;
    std::vector<std::uint8_t> v;
    // Returns the start of row y with no bounds check, so callers must keep every row they ask
    // for, including y - T and y + T of a window, inside [0, h).
    const std::uint8_t* ligne(std::int32_t y) const {
        return v.data() + static_cast<std::size_t>(w) * static_cast<std::size_t>(y);
    }
};

// Steps common to the three filters: grey conversion in place, the scratch
// image a copy of it, the filter into the scratch image, the copy back and
// the display. `filtre(plan, debut, fin)` writes rows [debut, fin) of tampon.
template <typename Filtre>
void FiltreGris(ImageStore& im, ImageBGR& tampon, const RappelsCommande& r, std::int32_t y0, std::int32_t y1,
                Filtre&& filtre) {
    // Takes the dimensions before converting: the working image is turned grey in place, and both
    // the grey plane and the scratch copy are built from it.
    const std::int32_t w = im.Largeur, h = im.Hauteur;
    r.progression.Debut(h, "Traitement en niveaux de gris", "Grey level processing");
    PlanGris plan;
    plan.w = w;
    plan.h = h;
    plan.v.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    // Each pixel's grey level goes both into the plane, which the filters read, and back into the
    // working image as an equal-channel pixel.
    for (std::int32_t y = 0; y < h; ++y) {
        r.progression.Avance(y);
        PixelBGR* p = im.ImageTravail.ligne(y);
        std::uint8_t* g = plan.v.data() + static_cast<std::size_t>(w) * static_cast<std::size_t>(y);
        for (std::int32_t x = 0; x < w; ++x) {
            const auto n = static_cast<std::uint8_t>(NiveauGris(p[x]));
            g[x] = n;
            p[x] = PixelBGR{n, n, n};
        }
    }
    // Copied after the grey conversion, so the rows outside [y0, y1) and the edge columns that a
    // filter never writes keep their plain grey value in the result.
    tampon = im.ImageTravail;
    // The filter is called on row ranges [a, b) that ParLignes cuts from [y0, y1). Each filter
    // reads only the plane and writes only rows a to b - 1 of tampon.
    ParLignes(y0, y1, r.progression, 0, [&](std::int32_t a, std::int32_t b) { filtre(plan, a, b); });
    // The filtered scratch image replaces the working image before it is shown.
    im.ImageTravail = tampon;
    AfficheImageTravail(im, r);
    r.progression.Fin();
}

// Writes the same grey value into all three channels.
inline void Ecrit(PixelBGR& p, std::uint8_t v) { p = PixelBGR{v, v, v}; }

// T is the window half-width. PoidsLissage is indexed with a +2 offset, so T = 1 uses the centre
// 3x3 of its 5x5 table. The weighted sum is divided by 24 or 40 through DivisionArrondie.
template <int T>
void Lissage(const PlanGris& g, ImageBGR& tampon, std::int32_t y0, std::int32_t y1) {
    constexpr int diviseur = T == 1 ? 24 : 40;
    for (std::int32_t y = y0; y < y1; ++y) {
        // Holds the 2T + 1 source rows centred on y. Keeping x in [T, w - T) keeps every column of
        // the window inside the row.
        const std::uint8_t* l[2 * T + 1];
        for (int k = 0; k <= 2 * T; ++k) l[k] = g.ligne(y - T + k);
        PixelBGR* o = tampon.ligne(y);
        for (std::int32_t x = T; x < g.w - T; ++x) {
            int s = 0;
            for (int dy = -T; dy <= T; ++dy)
                for (int dx = -T; dx <= T; ++dx) s += PoidsLissage[dy + 2][dx + 2] * l[dy + T][x + dx];
            Ecrit(o[x], static_cast<std::uint8_t>(DivisionArrondie(s, diviseur)));
        }
    }
}

// Median by a histogram of the window slid along the row: rang is the
// position (1-based) of the median in the sorted window, mdn the median and
// sous the number of window values below it.
void Mediane(const PlanGris& g, ImageBGR& tampon, int t, std::int32_t y0, std::int32_t y1) {
    // For t = 1 the window holds 9 values and rang = 5, the fifth smallest. For t = 3 it holds 49
    // values and rang = 25.
    const int cote = 2 * t + 1;
    const int rang = cote * cote / 2 + 1;
    std::array<int, 256> histo{};
    // Seven row pointers are enough for the largest half-width, 3, which FiltreMedianGris clamps
    // to.
    const std::uint8_t* l[7];
    for (std::int32_t y = y0; y < y1; ++y) {
        for (int k = 0; k < cote; ++k) l[k] = g.ligne(y - t + k);
        histo.fill(0);
        // The first window covers columns 0 to cote - 1, so its median belongs to column t.
        for (int k = 0; k < cote; ++k)
            for (int dx = 0; dx < cote; ++dx) ++histo[l[k][dx]];
        // Walks up from 0 until the count up to and including mdn reaches rang. For the window
        // {1,1,2,5,5,5,7,9,9} the walk passes 1 (sous 2) and 2 (sous 3), skips the empty 3 and 4,
        // and stops at mdn = 5 because 3 + 3 >= 5.
        int mdn = 0, sous = 0;
        while (sous + histo[static_cast<std::size_t>(mdn)] < rang) sous += histo[static_cast<std::size_t>(mdn++)];
        PixelBGR* o = tampon.ligne(y);
        Ecrit(o[t], static_cast<std::uint8_t>(mdn));
        // Slides the window one column right. Column x - t - 1 leaves and column x + t enters, and
        // sous is adjusted against the old mdn before mdn is moved.
        for (std::int32_t x = t + 1; x < g.w - t; ++x) {
            const std::int32_t sort = x - t - 1, entre = x + t;
            for (int k = 0; k < cote; ++k) {
                const int a = l[k][sort], b = l[k][entre];
                --histo[static_cast<std::size_t>(a)];
                if (a < mdn) --sous;
                ++histo[static_cast<std::size_t>(b)];
                if (b < mdn) ++sous;
            }
            while (sous >= rang) sous -= histo[static_cast<std::size_t>(--mdn)];
            while (sous + histo[static_cast<std::size_t>(mdn)] < rang) sous += histo[static_cast<std::size_t>(mdn++)];
            // mdn again satisfies sous < rang <= sous + histo[mdn]. The downward loop runs when
            // too many values now lie below it, and the upward loop runs as at the row start.
            Ecrit(o[x], static_cast<std::uint8_t>(mdn));
        }
    }
}

// The 3x3 kernel has -1 at the corners, -2 at the edges and p + 12 at the centre, so its weights
// add up to p and the sum is divided by p. A flat area of 100 gives s = -400 - 800 + 100(p + 12) =
// 100p, which is 100 again. The result is clamped to [0, 255].
void Rehausse(const PlanGris& g, ImageBGR& tampon, std::int64_t p, std::int32_t y0, std::int32_t y1) {
    for (std::int32_t y = y0; y < y1; ++y) {
        const std::uint8_t *a = g.ligne(y - 1), *b = g.ligne(y), *c = g.ligne(y + 1);
        PixelBGR* o = tampon.ligne(y);
        for (std::int32_t x = 1; x < g.w - 1; ++x) {
            const std::int64_t s = -(std::int64_t{a[x - 1]} + a[x + 1] + c[x - 1] + c[x + 1]) -
                                   2 * (std::int64_t{a[x]} + b[x - 1] + b[x + 1] + c[x]) + (p + 12) * b[x];
            const std::int64_t v = DivisionArrondie<std::int64_t>(s, p);
            Ecrit(o[x], static_cast<std::uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v));
        }
    }
}

// The warning carries the rejected value.
std::string TexteErreur(std::int32_t t) { return "erreur t=" + std::to_string(t); }

}  // namespace FiltresGris
using namespace FiltresGris;

// An empty image returns at once, with no warning and no progress. A size outside [1, 2] is warned
// about and clamped, and only rows [t, h - t) are filtered.
void LisseImageGris(ImageStore& im, ImageBGR& tampon, std::int32_t t, const RappelsCommande& r) {
    if (im.Largeur == 0 || im.Hauteur == 0) return;
    if (t < 1) {
        r.Avertit(TexteErreur(t));
        t = 1;
    } else if (t > 2) {
        r.Avertit(TexteErreur(t));
        t = 2;
    }
    FiltreGris(im, tampon, r, t, im.Hauteur - t, [&tampon, t](const PlanGris& g, std::int32_t a, std::int32_t b) {
        if (t == 1) Lissage<1>(g, tampon, a, b);
        else Lissage<2>(g, tampon, a, b);
    });
}

// The size is clamped to [1, 3], the limit of the row-pointer array in Mediane.
void FiltreMedianGris(ImageStore& im, ImageBGR& tampon, std::int32_t t, const RappelsCommande& r) {
    if (im.Largeur == 0 || im.Hauteur == 0) return;
    if (t < 1) {
        r.Avertit(TexteErreur(t));
        t = 1;
    } else if (t > 3) {
        r.Avertit(TexteErreur(t));
        t = 3;
    }
    FiltreGris(im, tampon, r, t, im.Hauteur - t, [&tampon, t, w = im.Largeur](const PlanGris& g, std::int32_t a,
                                                                           std::int32_t b) {
        // An image narrower than the window leaves every row unfiltered, so the result is just the
        // grey conversion.
        if (w >= 2 * t + 1) Mediane(g, tampon, t, a, b);
    });
}

// p is the divisor of Rehausse and must be positive. A non-positive p is reported with 0 rather
// than its own value and becomes 1.
void RehausseContoursGris(ImageStore& im, ImageBGR& tampon, std::int32_t p, const RappelsCommande& r) {
    if (im.Largeur == 0 || im.Hauteur == 0) return;
    if (p <= 0) {
        r.Avertit(TexteErreur(0));
        p = 1;
    }
    FiltreGris(im, tampon, r, 1, im.Hauteur - 1, [&tampon, p](const PlanGris& g, std::int32_t a, std::int32_t b) {
        Rehausse(g, tampon, p, a, b);
    });
}


namespace Contours {

// The +2 offsets move a window offset in [-2, 2] to the centre of the 5x5 mask m.
constexpr int Poids(int m, int dx, int dy) { return MasquesContours[m][dy + 2][dx + 2]; }

// Edge strength from the four sums: the largest |S| / 2, 255 above 255, the
// half rounded to even. The sums are whole numbers, so this equals the
// rounding of the largest halved sum.
inline std::uint8_t Force(int s0, int s1, int s2, int s3) {
    // For the sums 300, -700, 10 and 0, m is 700, which is at least 510, so the result is 255. The
    // limit is 510 because that is the smallest m whose half is 255.
    int m = std::abs(s0);
    if (std::abs(s1) > m) m = std::abs(s1);
    if (std::abs(s2) > m) m = std::abs(s2);
    if (std::abs(s3) > m) m = std::abs(s3);
    if (m >= 510) return 255;
    return static_cast<std::uint8_t>(DivisionArrondie(m, 2));
}

// Measurement over rows [y0, y1) of the plane v (w values a row); the edge
// strength goes into byte `octet` (0 blue, 1 green, 2 red) of the edge image,
// or into all three when octet < 0.
void Mesure(const std::vector<std::uint8_t>& v, std::int32_t w, std::vector<PixelBGR>& bords, int octet,
            std::int32_t y0, std::int32_t y1) {
    // Needs rows y - 2 to y + 2, so y0 must be at least 2 and y1 at most h - 2, as
    // DetectionContours passes. Columns run from 2 to w - 3, and the two-pixel frame of bords is
    // never written.
    for (std::int32_t y = y0; y < y1; ++y) {
        const std::uint8_t* l[5];
        for (int k = 0; k < 5; ++k) l[k] = v.data() + static_cast<std::size_t>(w) * static_cast<std::size_t>(y - 2 + k);
        PixelBGR* e = bords.data() + static_cast<std::size_t>(w) * static_cast<std::size_t>(y);
        for (std::int32_t x = 2; x <= w - 3; ++x) {
            int s0 = 0, s1 = 0, s2 = 0, s3 = 0;
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx) {
                    const int g = l[dy + 2][x + dx];
                    s0 += Poids(0, dx, dy) * g;
                    s1 += Poids(1, dx, dy) * g;
                    s2 += Poids(2, dx, dy) * g;
                    s3 += Poids(3, dx, dy) * g;
                }
            const std::uint8_t f = Force(s0, s1, s2, s3);
            // A negative octet fills the whole pixel. Otherwise one channel is written, so the
            // three passes of mode 3 build the three channels of the same edge image.
            if (octet < 0) e[x] = PixelBGR{f, f, f};
            else if (octet == 0) e[x].Bleu = f;
            else if (octet == 1) e[x].Vert = f;
            else e[x].Rouge = f;
        }
    }
}

}  // namespace Contours
using namespace Contours;


// Only modes 1, 3, -1 and -2 do anything. Any other mode, like an empty image, returns without
// progress or display.
void DetectionContours(ImageStore& im, std::int16_t mode, const RappelsCommande& r) {
    if (im.Largeur == 0 || im.Hauteur == 0) return;
    if (mode != 1 && mode != 3 && mode != -1 && mode != -2) return;
    const std::int32_t w = im.Largeur, h = im.Hauteur;
    const std::size_t n = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    // Zero-initialised, so the unmeasured two-pixel frame counts as edge strength 0 in every mode.
    std::vector<PixelBGR> bords(n, PixelBGR{0, 0, 0});
    std::vector<std::uint8_t> plan(n);

    const std::string m = std::to_string(mode);
    r.progression.Debut(h, "Recherche des contours (" + m + ")", "Boundary detection (" + m + ")");

    // Pass: -1 grey level, else the byte 2 red, 1 green, 0 blue.
    const int canaux[3] = {2, 1, 0};
    // Mode 3 runs one pass for each channel, in the order red, green, blue, each measuring that
    // channel alone. The other modes run a single pass on the grey level.
    const int nbPasses = mode == 3 ? 3 : 1;
    for (int i = 0; i < nbPasses; ++i) {
        const int octet = mode == 3 ? canaux[i] : -1;
        for (std::int32_t y = 0; y < h; ++y) {
            const PixelBGR* p = im.ImageTravail.ligne(y);
            std::uint8_t* v = plan.data() + static_cast<std::size_t>(w) * static_cast<std::size_t>(y);
            for (std::int32_t x = 0; x < w; ++x)
                v[x] = static_cast<std::uint8_t>(octet < 0 ? NiveauGris(p[x])
                                                 : octet == 2 ? p[x].Rouge
                                                 : octet == 1 ? p[x].Vert
                                                              : p[x].Bleu);
        }
        ParLignes(2, h - 2, r.progression, 0,
                  [&](std::int32_t a, std::int32_t b) { Mesure(plan, w, bords, octet, a, b); });
    }

    // Modes 1 and 3 replace each pixel with its edge strength, and mode -1 adds the strength to
    // the picture. -2 adds 255 minus the strength, so the unmeasured frame gets 255 added.
    for (std::int32_t y = 0; y < h; ++y) {
        r.progression.Avance(y);
        PixelBGR* p = im.ImageTravail.ligne(y);
        const PixelBGR* e = bords.data() + static_cast<std::size_t>(w) * static_cast<std::size_t>(y);
        for (std::int32_t x = 0; x < w; ++x) {
            switch (mode) {
                case 1:
                case 3: p[x] = e[x]; break;
                case -1:
                    p[x] = PixelBGR{Borne255(p[x].Bleu + e[x].Bleu), Borne255(p[x].Vert + e[x].Vert),
                                    Borne255(p[x].Rouge + e[x].Rouge)};
                    break;
                // Reached only by -2, since the check at the top has already rejected every other
                // mode.
                default:
                    p[x] = PixelBGR{Borne255(p[x].Bleu + 255 - e[x].Bleu), Borne255(p[x].Vert + 255 - e[x].Vert),
                                    Borne255(p[x].Rouge + 255 - e[x].Rouge)};
                    break;
            }
        }
    }

    // The result is copied to the display directly rather than through AfficheImageTravail.
    im.ImageAffichee = im.ImageTravail;
    r.AfficheVue();
    r.progression.Fin();
}
// Mode 0 erodes and mode 1 dilates; any other mode returns. The target region is phase A (label
// -1) for erosion and the background (LabelFond) for dilation.
void ErosionDilatation(ImageStore& im, std::int16_t mode, std::int32_t passes, const PhasesErosion& phases,
                       const RappelsCommande& r) {
    if (im.Largeur == 0 || im.Hauteur == 0) return;
    if (mode != 0 && mode != 1) return;
    const std::int32_t w = im.Largeur, h = im.Hauteur;
    const PixelBGR a = phases.CouleursPhases[0];
    const bool erosion = mode == 0;
    // After each pass, marked region pixels keep garde and labelGarde, while region pixels on the
    // region's edge take change and labelChange. Erosion thus whitens the edge of phase A, and
    // dilation paints background pixels next to anything else in colour a.
    const std::int32_t cible = erosion ? -1 : LabelFond;
    const std::int32_t marque = erosion ? LabelMarqueErosion : LabelMarqueDilatation;
    const PixelBGR garde = erosion ? a : PixelBlanc;
    const std::int32_t labelGarde = erosion ? -1 : LabelFond;
    const PixelBGR change = erosion ? PixelBlanc : a;
    const std::int32_t labelChange = erosion ? LabelFond : -1;

    ImageBGR& img = im.ImageTravail;
    Tableau2D<std::int32_t>& lab = im.PhasePixel;

    r.progression.Debut(h, "Lecture (seuillage) de l'image", "Read (threshold) image");
    // Labels colours 0 to at most 8 as -(k + 1). When two phases share a colour, the higher k
    // wins.
    const int dernier = std::min<int>(phases.DernierePhase, 8);
    for (std::int32_t y = 0; y < h; ++y) {
        r.progression.Avance(y);
        PixelBGR* p = img.ligne(y);
        std::int32_t* l = lab.ligne(y);
        for (std::int32_t x = 0; x < w; ++x) {
            l[x] = LabelFond;
            // The image frame is forced white and labelled background, so phase A never touches
            // the image edge.
            if (x == 0 || x == w - 1 || y == 0 || y == h - 1) {
                p[x] = PixelBlanc;
                continue;
            }
            for (int k = 0; k <= dernier; ++k)
                if (p[x] == phases.CouleursPhases[static_cast<std::size_t>(k)]) l[x] = -(k + 1);
        }
    }

    r.progression.Debut(h, erosion ? "Erosion" : "Dilatation", erosion ? "Erosion" : "Dilation");

    // The generation lists grow when a generation is longer than 2 (w + h), so
    // that every pixel is judged by its real neighbours.
    const std::size_t capacite = 2 * (static_cast<std::size_t>(w) + static_cast<std::size_t>(h));
    // xc and yc hold the current generation of a flood, and xs and ys the next.
    std::vector<std::int32_t> xc, yc, xs, ys;
    xc.reserve(capacite); yc.reserve(capacite); xs.reserve(capacite); ys.reserve(capacite);
    // The directions are E, NE, N, NW, W, SW, S, SE with y growing downward. A step of 2 keeps
    // only the even indices, which are E, N, W and S.
    static constexpr int DX[8] = {1, 1, 0, -1, -1, -1, 0, 1};
    static constexpr int DY[8] = {0, -1, -1, -1, 0, 1, 1, 1};
    const std::int64_t pas = lab.n0();  // row length of PhasePixel
    std::int32_t* const L = lab.data();

    for (std::int32_t passe = 1; passe <= passes; ++passe) {
        // Passes alternate between 8-connectivity on odd passes and 4-connectivity on even ones.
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
                // Already-marked pixels are started again, because a flood drops the neighbours
                // queued by an interior pixel. Those neighbours stay marked but unjudged until the
                // scan reaches them.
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
                        // s counts the in-image neighbours that belonged to the region when the
                        // pass began: still the target, marked, or already made LabelBordure.
                        // Neighbours outside the image are skipped, so they lower s.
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
                        // A pixel with fewer than nb region neighbours touches something else and
                        // becomes LabelBordure. Its newly marked neighbours stay queued, so the
                        // flood follows the region's edge, while an interior pixel's additions are
                        // cut back to avant.
                        if (s < nb) {
                            L[px + pas * py] = LabelBordure;
                        } else {
                            xs.resize(avant);
                            ys.resize(avant);
                        }
                    }
                    // The next generation becomes the current one, and the loop ends when a
                    // generation queues nothing.
                    std::swap(xc, xs);
                    std::swap(yc, ys);
                    xs.clear();
                    ys.clear();
                }
            }
        }

        // Marked pixels keep their side and LabelBordure pixels switch side, so each pass peels
        // one layer of pixels from the region's edge.
        r.progression.Debut(h, "Mise à jour de l'image", "Update image");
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
        // The picture is shown after every pass, not only at the end.
        AfficheImageTravail(im, r);
    }
    // Fin is called once for all the stages begun above.
    r.progression.Fin();
}
}  // namespace plain
