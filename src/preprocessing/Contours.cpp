#include "preprocessing/Contours.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int Poids(int m, int dx, int dy) { return MasquesContours[m][dy + 2][dx + 2]; }

// Edge strength from the four sums: the largest |S| / 2, 255 above 255, the
// half rounded to even. The sums are whole numbers, so this equals the
// rounding of the largest halved sum.
inline std::uint8_t Force(int s0, int s1, int s2, int s3) {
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
            if (octet < 0) e[x] = PixelBGR{f, f, f};
            else if (octet == 0) e[x].Bleu = f;
            else if (octet == 1) e[x].Vert = f;
            else e[x].Rouge = f;
        }
    }
}

}  // namespace


void DetectionContours(ImageStore& im, std::int16_t mode, const RappelsCommande& r) {
    if (im.Largeur == 0 || im.Hauteur == 0) return;
    if (mode != 1 && mode != 3 && mode != -1 && mode != -2) return;
    const std::int32_t w = im.Largeur, h = im.Hauteur;
    const std::size_t n = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    std::vector<PixelBGR> bords(n, PixelBGR{0, 0, 0});
    std::vector<std::uint8_t> plan(n);

    const std::string m = std::to_string(mode);
    r.progression.Debut(h, "Recherche des contours (" + m + ")", "Boundary detection (" + m + ")");

    // Pass: -1 grey level, else the byte 2 red, 1 green, 0 blue.
    const int canaux[3] = {2, 1, 0};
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
                default:
                    p[x] = PixelBGR{Borne255(p[x].Bleu + 255 - e[x].Bleu), Borne255(p[x].Vert + 255 - e[x].Vert),
                                    Borne255(p[x].Rouge + 255 - e[x].Rouge)};
                    break;
            }
        }
    }

    im.ImageAffichee = im.ImageTravail;
    r.AfficheVue();
    r.progression.Fin();
}
