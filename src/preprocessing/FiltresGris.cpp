#include "preprocessing/FiltresGris.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The grey values of the working image after the conversion, one byte a pixel.
struct PlanGris {
    std::int32_t w = 0, h = 0;
    Tableau2D<std::uint8_t> v;
    const std::uint8_t* ligne(std::int32_t y) const { return v.ligne(y); }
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
    plan.v.redim(w, h);
    ParLignes(0, h, r.progression, 0, [&](std::int32_t a, std::int32_t b) {
        for (std::int32_t y = a; y < b; ++y) {
            PixelBGR* p = im.ImageTravail.ligne(y);
            std::uint8_t* g = plan.v.ligne(y);
            for (std::int32_t x = 0; x < w; ++x) {
                const auto n = static_cast<std::uint8_t>(NiveauGris(p[x]));
                g[x] = n;
                p[x] = PixelBGR{n, n, n};
            }
        }
    });
    tampon = im.ImageTravail;
    ParLignes(y0, y1, r.progression, 0, [&](std::int32_t a, std::int32_t b) { filtre(plan, a, b); });
    im.ImageTravail = tampon;
    AfficheImageTravail(im, r);
    r.progression.Fin();
}

inline void Ecrit(PixelBGR& p, std::uint8_t v) { p = PixelBGR{v, v, v}; }

// Grey bytes of a row into pixels.
inline void EcritLigne(PixelBGR* o, const std::uint8_t* v, std::int32_t n) {
    for (std::int32_t x = 0; x < n; ++x) Ecrit(o[x], v[x]);
}

// Weighted sums in whole numbers (exact in any order), then the rounded
// quotient from a table of every possible sum.
template <int T>
void Lissage(const PlanGris& g, ImageBGR& tampon, std::int32_t y0, std::int32_t y1) {
    constexpr int diviseur = T == 1 ? 24 : 40;
    static const std::array<std::uint8_t, 255 * diviseur + 1> quotient = [] {
        std::array<std::uint8_t, 255 * diviseur + 1> q{};
        for (int s = 0; s <= 255 * diviseur; ++s) q[static_cast<std::size_t>(s)] = static_cast<std::uint8_t>(DivisionArrondie(s, diviseur));
        return q;
    }();
    const std::int32_t n = g.w - 2 * T;
    if (n <= 0) return;
    std::vector<std::uint16_t> somme(static_cast<std::size_t>(n));
    std::vector<std::uint8_t> sortie(static_cast<std::size_t>(n));
    std::uint16_t* S = somme.data();
    for (std::int32_t y = y0; y < y1; ++y) {
        std::fill(somme.begin(), somme.end(), std::uint16_t{0});
        for (int dy = -T; dy <= T; ++dy) {
            const std::uint8_t* l = g.ligne(y + dy);
            for (int dx = -T; dx <= T; ++dx) {
                const auto poids = static_cast<std::uint16_t>(PoidsLissage[dy + 2][dx + 2]);
                if (poids == 0) continue;
                const std::uint8_t* src = l + T + dx;
                for (std::int32_t i = 0; i < n; ++i) S[i] = static_cast<std::uint16_t>(S[i] + poids * src[i]);
            }
        }
        for (std::int32_t i = 0; i < n; ++i) sortie[static_cast<std::size_t>(i)] = quotient[S[i]];
        EcritLigne(tampon.ligne(y) + T, sortie.data(), n);
    }
}

// Median by a histogram of the window slid along the row: rang is the
// position (1-based) of the median in the sorted window, mdn the median and
// sous the number of window values below it. Used for rows too short for the
// sorting network.
void MedianeHistogramme(const PlanGris& g, ImageBGR& tampon, int t, std::int32_t y0, std::int32_t y1) {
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

// Sixteen bytes compared lane by lane.
typedef std::uint8_t Octets16 __attribute__((vector_size(16)));

// A sorting network that leaves the median of cote^2 values in one place:
// Batcher's odd-even merge sort over the next power of two (the extra inputs
// zero, so they sort first), keeping only the comparators the median depends on.
struct Reseau {
    int entrees = 0;  // power of two
    int sortie = 0;   // where the median ends
    std::vector<std::pair<std::uint8_t, std::uint8_t>> comparateurs;

    explicit Reseau(int cote) {
        const int n = cote * cote;
        entrees = 1;
        while (entrees < n) entrees *= 2;
        sortie = n / 2 + (entrees - n);
        std::vector<std::pair<int, int>> tous;
        for (int p = 1; p < entrees; p *= 2)
            for (int k = p; k >= 1; k /= 2)
                for (int j = k % p; j + k < entrees; j += 2 * k)
                    for (int i = 0; i < std::min(k, entrees - j - k); ++i)
                        if ((i + j) / (2 * p) == (i + j + k) / (2 * p)) tous.emplace_back(i + j, i + j + k);
        std::vector<bool> utile(static_cast<std::size_t>(entrees), false);
        utile[static_cast<std::size_t>(sortie)] = true;
        std::vector<std::pair<std::uint8_t, std::uint8_t>> garde;
        for (auto it = tous.rbegin(); it != tous.rend(); ++it) {
            auto [a, b] = *it;
            if (!utile[static_cast<std::size_t>(a)] && !utile[static_cast<std::size_t>(b)]) continue;
            utile[static_cast<std::size_t>(a)] = utile[static_cast<std::size_t>(b)] = true;
            garde.emplace_back(static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b));
        }
        comparateurs.assign(garde.rbegin(), garde.rend());
    }
};

const Reseau& ReseauMediane(int t) {
    static const Reseau r1(3), r2(5), r3(7);
    return t == 1 ? r1 : t == 2 ? r2 : r3;
}

// Median of (2t + 1)^2 values, sixteen pixels at a time through the network.
void Mediane(const PlanGris& g, ImageBGR& tampon, int t, std::int32_t y0, std::int32_t y1) {
    const int cote = 2 * t + 1;
    const std::int32_t n = g.w - 2 * t;  // pixels of a row that get a median
    if (n < 16) {
        MedianeHistogramme(g, tampon, t, y0, y1);
        return;
    }
    const Reseau& reseau = ReseauMediane(t);
    Octets16 v[64];
    std::uint8_t m[16];
    for (std::int32_t y = y0; y < y1; ++y) {
        const std::uint8_t* l[7];
        for (int k = 0; k < cote; ++k) l[k] = g.ligne(y - t + k);
        PixelBGR* o = tampon.ligne(y);
        for (std::int32_t i = 0; i < n; i += 16) {
            const std::int32_t x = std::min(i, n - 16);  // the last block overlaps the one before
            int k = 0;
            for (int dy = 0; dy < cote; ++dy)
                for (int dx = 0; dx < cote; ++dx) std::memcpy(&v[k++], l[dy] + x + dx, 16);
            for (; k < reseau.entrees; ++k) v[k] = Octets16{};
            for (const auto& [a, b] : reseau.comparateurs) {
                const Octets16 p = v[a], q = v[b];
                v[a] = p < q ? p : q;
                v[b] = p < q ? q : p;
            }
            std::memcpy(m, &v[reseau.sortie], 16);
            EcritLigne(o + t + x, m, 16);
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
