#include "preprocessing/FiltresGris.h"

#include <array>
#include <string>
#include <vector>

namespace {

// The grey values of the working image after the conversion, one byte a pixel.
struct PlanGris {
    std::int32_t w = 0, h = 0;
    std::vector<std::uint8_t> v;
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
    const std::int32_t w = im.Largeur, h = im.Hauteur;
    r.progression.Debut(h, "Traitement en niveaux de gris", "Grey level processing");
    PlanGris plan;
    plan.w = w;
    plan.h = h;
    plan.v.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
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
    tampon = im.ImageTravail;
    ParLignes(y0, y1, r.progression, 0, [&](std::int32_t a, std::int32_t b) { filtre(plan, a, b); });
    im.ImageTravail = tampon;
    AfficheImageTravail(im, r);
    r.progression.Fin();
}

inline void Ecrit(PixelBGR& p, std::uint8_t v) { p = PixelBGR{v, v, v}; }

template <int T>
void Lissage(const PlanGris& g, ImageBGR& tampon, std::int32_t y0, std::int32_t y1) {
    constexpr int diviseur = T == 1 ? 24 : 40;
    for (std::int32_t y = y0; y < y1; ++y) {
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
    const int cote = 2 * t + 1;
    const int rang = cote * cote / 2 + 1;
    std::array<int, 256> histo{};
    const std::uint8_t* l[7];
    for (std::int32_t y = y0; y < y1; ++y) {
        for (int k = 0; k < cote; ++k) l[k] = g.ligne(y - t + k);
        histo.fill(0);
        for (int k = 0; k < cote; ++k)
            for (int dx = 0; dx < cote; ++dx) ++histo[l[k][dx]];
        int mdn = 0, sous = 0;
        while (sous + histo[static_cast<std::size_t>(mdn)] < rang) sous += histo[static_cast<std::size_t>(mdn++)];
        PixelBGR* o = tampon.ligne(y);
        Ecrit(o[t], static_cast<std::uint8_t>(mdn));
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
            Ecrit(o[x], static_cast<std::uint8_t>(mdn));
        }
    }
}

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

std::string TexteErreur(std::int32_t t) { return "erreur t=" + std::to_string(t); }

}  // namespace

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
        if (w >= 2 * t + 1) Mediane(g, tampon, t, a, b);
    });
}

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
