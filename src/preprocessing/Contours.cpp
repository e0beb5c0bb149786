#include "preprocessing/Contours.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Measurement over rows [y0, y1) of the plane v (w values a row); the edge
// strength goes into byte `octet` (0 blue, 1 green, 2 red) of the edge image,
// or into all three when octet < 0. The sums are whole numbers, exact in any
// order; the loop over x carries the whole 5 x 5 window so it runs on vectors.
void Mesure(const Tableau2D<std::uint8_t>& v, std::int32_t w, Tableau2D<PixelBGR>& bords, int octet, std::int32_t y0,
            std::int32_t y1) {
    const std::int32_t n = w - 4;  // columns 2 .. w - 3
    if (n <= 0) return;
    std::vector<std::uint8_t> force(static_cast<std::size_t>(n));
    std::uint8_t* F = force.data();
    for (std::int32_t y = y0; y < y1; ++y) {
        const std::uint8_t* l[5];
        for (int k = 0; k < 5; ++k) l[k] = v.ligne(y - 2 + k);
        for (std::int32_t i = 0; i < n; ++i) {
            int s0 = 0, s1 = 0, s2 = 0, s3 = 0;
            for (int dy = 0; dy < 5; ++dy)
                for (int dx = 0; dx < 5; ++dx) {
                    const int g = l[dy][i + dx];
                    s0 += MasquesContours[0][dy][dx] * g;
                    s1 += MasquesContours[1][dy][dx] * g;
                    s2 += MasquesContours[2][dy][dx] * g;
                    s3 += MasquesContours[3][dy][dx] * g;
                }
            int m = std::max(std::max(std::abs(s0), std::abs(s1)), std::max(std::abs(s2), std::abs(s3)));
            // m / 2 rounded halves to even: an odd m = 2q + 1 goes up when q is odd.
            m = (m + ((m >> 1) & 1)) >> 1;
            F[i] = static_cast<std::uint8_t>(m > 255 ? 255 : m);
        }
        PixelBGR* e = bords.ligne(y) + 2;
        if (octet < 0)
            for (std::int32_t i = 0; i < n; ++i) e[i] = PixelBGR{F[i], F[i], F[i]};
        else if (octet == 0)
            for (std::int32_t i = 0; i < n; ++i) e[i].Bleu = F[i];
        else if (octet == 1)
            for (std::int32_t i = 0; i < n; ++i) e[i].Vert = F[i];
        else
            for (std::int32_t i = 0; i < n; ++i) e[i].Rouge = F[i];
    }
}

}  // namespace


void DetectionContours(ImageStore& im, std::int16_t mode, const RappelsCommande& r) {
    if (im.Largeur == 0 || im.Hauteur == 0) return;
    if (mode != 1 && mode != 3 && mode != -1 && mode != -2) return;
    const std::int32_t w = im.Largeur, h = im.Hauteur;
    Tableau2D<PixelBGR> bords(w, h);
    Tableau2D<std::uint8_t> plan(w, h);

    const std::string m = std::to_string(mode);
    r.progression.Debut(h, "Recherche des contours (" + m + ")", "Boundary detection (" + m + ")");

    // Pass: -1 grey level, else the byte 2 red, 1 green, 0 blue.
    const int canaux[3] = {2, 1, 0};
    const int nbPasses = mode == 3 ? 3 : 1;
    for (int i = 0; i < nbPasses; ++i) {
        const int octet = mode == 3 ? canaux[i] : -1;
        ParLignes(0, h, Progression{}, 0, [&](std::int32_t a, std::int32_t b) {
            for (std::int32_t y = a; y < b; ++y) {
                const PixelBGR* p = im.ImageTravail.ligne(y);
                std::uint8_t* v = plan.ligne(y);
                for (std::int32_t x = 0; x < w; ++x)
                    v[x] = static_cast<std::uint8_t>(octet < 0 ? NiveauGris(p[x])
                                                     : octet == 2 ? p[x].Rouge
                                                     : octet == 1 ? p[x].Vert
                                                                  : p[x].Bleu);
            }
        });
        ParLignes(2, h - 2, r.progression, 0,
                  [&](std::int32_t a, std::int32_t b) { Mesure(plan, w, bords, octet, a, b); });
    }

    ParLignes(0, h, r.progression, 0, [&](std::int32_t a, std::int32_t b) {
      for (std::int32_t y = a; y < b; ++y) {
        PixelBGR* p = im.ImageTravail.ligne(y);
        const PixelBGR* e = bords.ligne(y);
        for (std::int32_t x = 0; x < w; ++x) {
            switch (mode) {
                case 1:
                case 3: p[x] = e[x]; break;
                case -1:
                    p[x] = PixelBGR{Borne255(p[x].Bleu + e[x].Bleu), Borne255(p[x].Vert + e[x].Vert),
                                    Borne255(p[x].Rouge + e[x].Rouge)};
                    break;
                default:
                    p[x] = PixelBGR{Borne255(p[x].Bleu + 255 - e[x].Bleu), Borne255(p[x].Vert + 255 - e[x].Vert),
                                    Borne255(p[x].Rouge + 255 - e[x].Rouge)};
                    break;
            }
        }
      }
    });

    im.ImageAffichee = im.ImageTravail;
    r.AfficheVue();
    r.progression.Fin();
}
