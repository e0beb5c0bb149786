#include "preprocessing/Objets.h"

#include <cstring>
#include <string>

namespace {

bool DansImage(const ImageStore& im, std::int32_t x, std::int32_t y) {
    return x >= 0 && y >= 0 && x < im.Largeur && y < im.Hauteur;
}

inline std::uint8_t* Octets(PixelBGR* p) { return reinterpret_cast<std::uint8_t*>(p); }
inline const std::uint8_t* Octets(const PixelBGR* p) { return reinterpret_cast<const std::uint8_t*>(p); }

inline bool Egal(const PixelBGR* p, PixelBGR s) {
    return p->Bleu == s.Bleu && p->Vert == s.Vert && p->Rouge == s.Rouge;
}

// Sixteen pixels of one colour as bytes, for whole-block compares and writes.
struct Motif {
    PixelBGR pixels[16];
    std::uint64_t mots[3];  // the first eight pixels as three words
    bool uni;               // the three bytes are equal
    explicit Motif(PixelBGR c) : uni(c.Bleu == c.Vert && c.Vert == c.Rouge) {
        for (PixelBGR& m : pixels) m = c;
        std::memcpy(mots, pixels, sizeof mots);
    }
};

// Number of pixels of the motif's colour at the start of the n pixels from p.
std::int64_t PixelsEgaux(const PixelBGR* p, std::int64_t n, const Motif& m) {
    std::int64_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t w[3];
        std::memcpy(w, p + i, sizeof w);
        for (int k = 0; k < 3; ++k)
            if (const std::uint64_t d = w[k] ^ m.mots[k]) {
                // Little-endian: the first differing byte is the lowest one.
                const int octet = 8 * k + __builtin_ctzll(d) / 8;
                return i + octet / 3;
            }
    }
    const PixelBGR c = m.pixels[0];
    while (i < n && Egal(p + i, c)) ++i;
    return i;
}

// Writes the motif's colour into the n pixels from p.
void Peint(PixelBGR* p, std::int64_t n, const Motif& m) {
    if (m.uni) {
        std::memset(Octets(p), m.pixels[0].Bleu, static_cast<std::size_t>(n) * 3);
        return;
    }
    if (n < 16) {
        for (; n > 0; --n) *p++ = m.pixels[0];
        return;
    }
    // Whole blocks of sixteen pixels, the last one ending at the run's end.
    for (std::int64_t i = 0; i + 16 < n; i += 16) std::memcpy(p + i, m.pixels, sizeof m.pixels);
    std::memcpy(p + n - 16, m.pixels, sizeof m.pixels);
}

typedef std::int32_t Entiers4 __attribute__((vector_size(16)));

// Class 16777215 for the n entries from c.
void ClasseBlanche(std::int32_t* c, std::int64_t n) {
    if (n < 4) {
        for (; n > 0; --n) *c++ = BlancRGB;
        return;
    }
    const Entiers4 b = {BlancRGB, BlancRGB, BlancRGB, BlancRGB};
    for (std::int64_t i = 0; i + 4 < n; i += 4) std::memcpy(c + i, &b, sizeof b);
    std::memcpy(c + n - 4, &b, sizeof b);
}

const Motif MotifMarqueur(CouleurMarqueur);

// Calls peint(v, ua, ub) for each run ua..ub of marker pixels in the box,
// rows top to bottom, runs left to right.
template <typename PeintRun>
void ParcourtMarqueurs(ImageBGR& img, const BoiteObjet& b, PeintRun&& peint) {
    for (std::int32_t v = b.haut; v <= b.bas; ++v) {
        PixelBGR* ligne = img.ligne(v);
        const std::uint8_t* q = Octets(ligne + b.gauche);
        const std::uint8_t* const fin = Octets(ligne + b.droite + 1);
        while (q < fin) {
            q = static_cast<const std::uint8_t*>(std::memchr(q, 254, static_cast<std::size_t>(fin - q)));
            if (!q) break;
            const auto u = static_cast<std::int32_t>((q - Octets(ligne)) / 3);
            const auto n = static_cast<std::int32_t>(PixelsEgaux(ligne + u, b.droite + 1 - u, MotifMarqueur));
            if (n > 0) peint(v, u, u + n - 1);
            q = Octets(ligne + u + (n > 0 ? n : 1));
        }
    }
}

// Fills the 4-connected region of the seed (x, y) by runs along rows.
// `dedans(v, u)` tells whether pixel (u, v), inside the image, belongs to the
// region and is not yet marked; `fin(v, u)` is the first column from u on
// (at most the width) where dedans is false; `marque(v, ua, ub)` marks the
// run ua..ub of row v, after which dedans is false there. The seed must be
// dedans. Each run of the region is marked once: a run found from a row is
// looked at in the rows beyond it, and where it sticks out past the run it
// came from, in that row again.
template <typename Dedans, typename Fin, typename Marque>
void RemplitParSegments(std::int32_t hauteur, std::int32_t x, std::int32_t y, std::vector<SegmentRemplissage>& pile,
                        Dedans&& dedans, Fin&& fin, Marque&& marque) {
    pile.clear();
    pile.push_back({x, x, y, 1});
    pile.push_back({x, x, y - 1, -1});
    while (!pile.empty()) {
        const SegmentRemplissage s = pile.back();
        pile.pop_back();
        if (s.y < 0 || s.y >= hauteur) continue;
        const std::int32_t v = s.y, dy = s.dy, x2 = s.x2;
        std::int32_t x1 = s.x1, debut = s.x1;
        if (dedans(v, debut)) {
            while (debut > 0 && dedans(v, debut - 1)) --debut;
            if (debut < x1) pile.push_back({debut, x1 - 1, v - dy, -dy});
        }
        while (x1 <= x2) {
            x1 = fin(v, x1);
            if (x1 > debut) {
                marque(v, debut, x1 - 1);
                pile.push_back({debut, x1 - 1, v + dy, dy});
                if (x1 - 1 > x2) pile.push_back({x2 + 1, x1 - 1, v - dy, -dy});
            }
            ++x1;
            while (x1 < x2 && !dedans(v, x1)) ++x1;
            debut = x1;
        }
    }
}

void CompteRun(ResultatObjet& r, std::int32_t v, std::int32_t ua, std::int32_t ub) {
    r.pixels += ub - ua + 1;
    if (ua < r.boite.gauche) r.boite.gauche = ua;
    if (ub > r.boite.droite) r.boite.droite = ub;
    if (v < r.boite.haut) r.boite.haut = v;
    if (v > r.boite.bas) r.boite.bas = v;
}

// Fills the region of the seed's colour S and returns its pixel count and
// bounding box. How reached pixels are marked:
// - `peinture` given (it must differ from S): they take that colour at once in
//   ImageTravail and class 16777215 in PhasePixel;
// - S is the marker colour: in `vus` (one byte per pixel, rows of Largeur),
//   and `parVus` tells the caller so;
// - otherwise with the marker colour in ImageTravail.
ResultatObjet RemplitRegion(ImageStore& im, std::int32_t x, std::int32_t y, FrontsRemplissage& f,
                            std::vector<std::uint8_t>& vus, bool& parVus, const PixelBGR* peinture = nullptr) {
    ResultatObjet r;
    parVus = false;
    ImageBGR& img = im.ImageTravail;
    const PixelBGR s = img.ligne(y)[x];
    r.objet = true;
    r.pixels = 0;
    r.boite = {x, y, x, y};
    const std::int32_t W = im.Largeur, H = im.Hauteur;
    const Motif motifS(s);
    auto egal = [&img, s](std::int32_t v, std::int32_t u) { return Egal(img.ligne(v) + u, s); };
    auto fin = [&img, &motifS, W](std::int32_t v, std::int32_t u) {
        return u + static_cast<std::int32_t>(PixelsEgaux(img.ligne(v) + u, W - u, motifS));
    };
    if (peinture) {
        const Motif c(*peinture);
        RemplitParSegments(H, x, y, f.segments, egal, fin, [&](std::int32_t v, std::int32_t ua, std::int32_t ub) {
            Peint(img.ligne(v) + ua, ub - ua + 1, c);
            ClasseBlanche(im.PhasePixel.ligne(v) + ua, ub - ua + 1);
            CompteRun(r, v, ua, ub);
        });
        return r;
    }
    if (s == CouleurMarqueur) {
        parVus = true;
        const std::size_t larg = static_cast<std::size_t>(W);
        vus.assign(larg * static_cast<std::size_t>(H), 0);
        auto rang = [larg](std::int32_t v, std::int32_t u) {
            return static_cast<std::size_t>(v) * larg + static_cast<std::size_t>(u);
        };
        auto dedans = [&](std::int32_t v, std::int32_t u) { return !vus[rang(v, u)] && egal(v, u); };
        RemplitParSegments(
            H, x, y, f.segments, dedans,
            [&](std::int32_t v, std::int32_t u) {
                while (u < W && dedans(v, u)) ++u;
                return u;
            },
            [&](std::int32_t v, std::int32_t ua, std::int32_t ub) {
                std::memset(&vus[rang(v, ua)], 1, static_cast<std::size_t>(ub - ua + 1));
                CompteRun(r, v, ua, ub);
            });
        return r;
    }
    RemplitParSegments(H, x, y, f.segments, egal, fin, [&](std::int32_t v, std::int32_t ua, std::int32_t ub) {
        Peint(img.ligne(v) + ua, ub - ua + 1, MotifMarqueur);
        CompteRun(r, v, ua, ub);
    });
    return r;
}

}  // namespace

std::string TexteNbPixels(std::int64_t n) { return std::to_string(n) + " pixels"; }

ResultatObjet MesureObjet(ImageStore& image, std::int32_t x, std::int32_t y,
                          std::array<std::int32_t, 4>& rectangleSelection, bool anglais,
                          const Progression& progression) {
    rectangleSelection[0] = x;
    rectangleSelection[1] = y;
    progression.Debut(2, anglais ? "Read (threshold) image" : "Lecture (seuillage) de l'image");
    ResultatObjet r;
    if (DansImage(image, x, y) && !(image.ImageTravail.ligne(y)[x] == CouleurBlanche)) {
        progression.Debut(2, anglais ? "Select object" : "Sélection de l'objet");
        progression.Avance(1);
        const PixelBGR s = image.ImageTravail.ligne(y)[x];
        FrontsRemplissage f;
        std::vector<std::uint8_t> vus;
        bool parVus = false;
        r = RemplitRegion(image, x, y, f, vus, parVus);
        progression.Avance(2);
        // Every marker pixel in the box gets the region's colour back, those
        // that had the marker colour before the fill included.
        if (!parVus) {
            const Motif motifS(s);
            ParcourtMarqueurs(image.ImageTravail, r.boite, [&](std::int32_t v, std::int32_t ua, std::int32_t ub) {
                Peint(image.ImageTravail.ligne(v) + ua, ub - ua + 1, motifS);
            });
        }
    }
    progression.Avance(0);
    progression.Fin();
    return r;
}

ResultatObjet PeintObjet(ImageStore& image, std::int32_t x, std::int32_t y, PixelBGR couleur, bool dessine,
                         const std::function<void(std::int32_t, std::int32_t)>& dessinePixel,
                         FrontsRemplissage* fronts) {
    ResultatObjet r;
    if (!DansImage(image, x, y) || image.ImageTravail.ligne(y)[x] == CouleurBlanche) return r;
    FrontsRemplissage local;
    FrontsRemplissage& f = fronts ? *fronts : local;
    std::vector<std::uint8_t> vus;
    bool parVus = false;
    const PixelBGR s = image.ImageTravail.ligne(y)[x];
    const bool trace = dessine && static_cast<bool>(dessinePixel);
    ImageBGR& img = image.ImageTravail;
    // Every pixel of the region takes the colour, and so does every pixel of
    // the box that had the marker colour before (unless the region itself is
    // of the marker colour); the view draws them row by row.
    const Motif motifC(couleur);
    auto peintRun = [&](std::int32_t v, std::int32_t ua, std::int32_t ub) {
        Peint(img.ligne(v) + ua, ub - ua + 1, motifC);
        ClasseBlanche(image.PhasePixel.ligne(v) + ua, ub - ua + 1);
        if (trace)
            for (std::int32_t u = ua; u <= ub; ++u) dessinePixel(u, v);
    };
    if (!trace && !(couleur == s)) {
        // The region is painted as it is filled.
        r = RemplitRegion(image, x, y, f, vus, parVus, &couleur);
        if (!(s == CouleurMarqueur)) ParcourtMarqueurs(img, r.boite, peintRun);
    } else {
        r = RemplitRegion(image, x, y, f, vus, parVus);
        if (parVus) {
            const std::size_t larg = static_cast<std::size_t>(image.Largeur);
            for (std::int32_t v = r.boite.haut; v <= r.boite.bas; ++v) {
                const std::uint8_t* vu = vus.data() + static_cast<std::size_t>(v) * larg;
                for (std::int32_t u = r.boite.gauche; u <= r.boite.droite; ++u)
                    if (vu[u]) peintRun(v, u, u);
            }
        } else {
            ParcourtMarqueurs(img, r.boite, peintRun);
        }
    }
    if (dessine) image.ImageAffichee = image.ImageTravail;
    return r;
}

MasqueObjets PrendMasque(TablePhases& phases, int indexMasque) {
    MasqueObjets m;
    if (indexMasque > 0 && indexMasque <= NbLignesPhases) {
        phases.DernierePhase = static_cast<std::int16_t>(indexMasque - 1);
        m.actif = true;
        m.couleur = phases.CouleursPhases[static_cast<std::size_t>(indexMasque - 1)];
    }
    return m;
}

bool EffaceObjetsCoupes(ImageStore& image, TablePhases& phases, int indexMasque, const Progression& progression) {
    const std::int32_t W = image.Largeur, H = image.Hauteur;
    if (W <= 0 || H <= 0) return false;
    const MasqueObjets masque = PrendMasque(phases, indexMasque);
    const PixelBGR A = phases.CouleursPhases[0];
    const PixelBGR M = masque.couleur;
    const PixelBGR noir{0, 0, 0};
    ImageBGR& img = image.ImageTravail;

    progression.Debut(3 * H, "Lecture (seuillage) de l'image", "Read (threshold) image");
    for (std::int32_t y = 0; y < H; ++y) {
        progression.Avance(y);
        PixelBGR* ligne = img.ligne(y);
        const bool bordLigne = y == 0 || y == H - 1;
        for (std::int32_t x = 0; x < W; ++x) {
            if (bordLigne || x == 0 || x == W - 1) ligne[x] = noir;
            else if (ligne[x] == A || (masque.actif && ligne[x] == M)) ligne[x] = noir;
            else ligne[x] = CouleurBlanche;
        }
    }

    // Everything black reached from the frame is marked by a red byte of 1.
    progression.Debut(3 * H, "Recherche des objets coupés", "Looking for cut objects");
    FrontsRemplissage f;
    auto prend = [&img](std::int32_t u, std::int32_t v) {
        PixelBGR& p = img.ligne(v)[u];
        if (p.Rouge != 0) return false;
        p.Rouge = 1;
        return true;
    };
    for (std::int32_t y = 0; y < H; ++y) {
        progression.Avance(H + y + 1);
        PixelBGR* ligne = img.ligne(y);
        const bool bordLigne = y == 0 || y == H - 1;
        for (std::int32_t x = 0; x < W; x += (bordLigne || x == W - 1) ? 1 : W - 1) {
            if (ligne[x].Rouge != 0) continue;
            ligne[x].Rouge = 1;
            RemplissageFront(W, H, x, y, f, prend);
        }
    }

    progression.Debut(3 * H, "Efface les objets sélectionnés", "Delete selection of object");
    const PixelBGR coupe = masque.actif ? M : CouleurBlanche;
    for (std::int32_t y = 0; y < H; ++y) {
        progression.Avance(2 * H + y);
        PixelBGR* ligne = img.ligne(y);
        for (std::int32_t x = 0; x < W; ++x) {
            if (ligne[x].Rouge == 1) ligne[x] = coupe;
            else if (ligne[x].Rouge == 0) ligne[x] = A;
        }
    }
    image.ImageAffichee = image.ImageTravail;
    progression.Avance(0);
    progression.Fin();
    return true;
}
