#include "preprocessing/Objets.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

bool DansImage(const ImageStore& im, std::int32_t x, std::int32_t y) {
    return x >= 0 && y >= 0 && x < im.Largeur && y < im.Hauteur;
}

inline std::uint8_t* Octets(PixelBGR* p) { return reinterpret_cast<std::uint8_t*>(p); }

inline bool Egal(const PixelBGR* p, PixelBGR s) {
    return p->Bleu == s.Bleu && p->Vert == s.Vert && p->Rouge == s.Rouge;
}

// A colour as blue + 256 green + 65536 red, compared without branches.
inline std::uint32_t Code(PixelBGR c) {
    return c.Bleu | static_cast<std::uint32_t>(c.Vert) << 8 | static_cast<std::uint32_t>(c.Rouge) << 16;
}
inline bool EgalCode(const PixelBGR* p, std::uint32_t code) {
    std::uint16_t bv;
    std::memcpy(&bv, p, 2);
    return (bv | static_cast<std::uint32_t>(p->Rouge) << 16) == code;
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
void PeintLong(PixelBGR* p, std::int64_t n, const Motif& m) {
    if (m.uni) {
        std::memset(Octets(p), m.pixels[0].Bleu, static_cast<std::size_t>(n) * 3);
        return;
    }
    // Whole blocks of sixteen pixels, the last one ending at the run's end.
    for (std::int64_t i = 0; i + 16 < n; i += 16) std::memcpy(p + i, m.pixels, sizeof m.pixels);
    std::memcpy(p + n - 16, m.pixels, sizeof m.pixels);
}

inline void Peint(PixelBGR* p, std::int64_t n, const Motif& m) {
    if (n >= 16) return PeintLong(p, n, m);
    for (; n > 0; --n) *p++ = m.pixels[0];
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

// Fills the 4-connected region of the seed (x, y) by runs along rows. The
// access `a` gives a handle on row v, `a.ligne(v)`, and on it:
// `a.dedans(l, u)` tells whether pixel u, inside the image, belongs to the
// region and is not yet marked; `a.fin(l, u)` is the first column from u on
// (at most the width) where dedans is false; `a.marque(v, l, ua, ub)` marks
// the run ua..ub, after which dedans is false there. The seed must be
// dedans. Each run of the region is marked once: the stretch of a row next to
// a marked run is looked at for further runs, on the run's far side and,
// where the run sticks out past the stretch it was found from, on its near
// side. Stretches are looked at in waves (all those found in one wave make
// the next), which keeps neighbouring rows together in the cache; the region
// marked does not depend on the order.
template <typename Acces>
void RemplitParSegments(std::int32_t hauteur, std::int32_t x, std::int32_t y, FrontsRemplissage& f, Acces& a) {
    std::vector<SegmentRemplissage>& courant = f.segments;
    std::vector<SegmentRemplissage>& suivant = f.segmentsSuivants;
    // A stretch on the near side, in the row looked at a wave before, is kept
    // only when it holds a pixel of the region now, and from that pixel on:
    // pixels only ever leave the region (by being marked), so what it lacks
    // now it would lack later too. Many such stretches are empty.
    auto renvoie = [&](std::int32_t xa, std::int32_t xb, std::int32_t v, std::int32_t dy) {
        if (v < 0 || v >= hauteur) return;
        const auto l = a.ligne(v);
        for (std::int32_t u = xa; u <= xb; ++u)
            if (a.dedans(l, u)) {
                suivant.push_back({u, xb, v, dy});
                return;
            }
    };
    courant.clear();
    suivant.clear();
    courant.push_back({x, x, y, 1});
    courant.push_back({x, x, y - 1, -1});
    while (!courant.empty()) {
        for (const SegmentRemplissage s : courant) {
            if (s.y < 0 || s.y >= hauteur) continue;
            const std::int32_t v = s.y, dy = s.dy, x2 = s.x2;
            const auto l = a.ligne(v);
            std::int32_t x1 = s.x1, debut = s.x1;
            if (a.dedans(l, debut)) {
                while (debut > 0 && a.dedans(l, debut - 1)) --debut;
                if (debut < x1) renvoie(debut, x1 - 1, v - dy, -dy);
            }
            while (x1 <= x2) {
                x1 = a.fin(l, x1);
                if (x1 > debut) {
                    a.marque(v, l, debut, x1 - 1);
                    suivant.push_back({debut, x1 - 1, v + dy, dy});
                    if (x1 - 1 > x2) renvoie(x2 + 1, x1 - 1, v - dy, -dy);
                }
                ++x1;
                while (x1 < x2 && !a.dedans(l, x1)) ++x1;
                debut = x1;
            }
        }
        std::swap(courant, suivant);
        suivant.clear();
    }
}

// Adds a marked run to the count and the box. The box is the smallest one
// holding the region, which is also what growing it pixel by pixel in any
// order of 4-neighbours gives (one side moved at a time).
void CompteRun(ResultatObjet& r, std::int32_t v, std::int32_t ua, std::int32_t ub) {
    r.pixels += ub - ua + 1;
    if (ua < r.boite.gauche) r.boite.gauche = ua;
    if (ub > r.boite.droite) r.boite.droite = ub;
    if (v < r.boite.haut) r.boite.haut = v;
    if (v > r.boite.bas) r.boite.bas = v;
}

// Number of bytes 1 at the start of the n bytes from p.
std::int64_t OctetsUn(const std::uint8_t* p, std::int64_t n) {
    constexpr std::uint64_t Uns = 0x0101010101010101ull;
    std::int64_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, p + i, sizeof w);
        // Little-endian: the first byte that differs is the lowest one.
        if (const std::uint64_t d = w ^ Uns) return i + __builtin_ctzll(d) / 8;
    }
    while (i < n && p[i] == 1) ++i;
    return i;
}

// Clears the marks of the runs of f.runs in the plane f.vus (rows of `larg`
// bytes) when it goes, unless `fait` says they are cleared already.
struct EffaceMarques {
    FrontsRemplissage& f;
    std::size_t larg;
    bool fait = false;
    ~EffaceMarques() {
        if (fait) return;
        for (const SegmentRemplissage& g : f.runs)
            std::memset(f.vus.data() + static_cast<std::size_t>(g.y) * larg + static_cast<std::size_t>(g.x1), 0,
                        static_cast<std::size_t>(g.x2 - g.x1 + 1));
    }
};

// Fills the region of the seed's colour S and returns its pixel count and
// bounding box. How reached pixels are marked:
// - `peinture` given (it must differ from S): they take that colour at once in
//   ImageTravail and class 16777215 in PhasePixel;
// - otherwise in the plane f.vus, which is zero again on return unless
//   `laisseMarques` (the caller then clears it); the runs are kept in f.runs.
ResultatObjet RemplitRegion(ImageStore& im, std::int32_t x, std::int32_t y, FrontsRemplissage& f,
                            const PixelBGR* peinture = nullptr, bool laisseMarques = false) {
    ResultatObjet r;
    ImageBGR& img = im.ImageTravail;
    const PixelBGR s = img.ligne(y)[x];
    r.objet = true;
    r.pixels = 0;
    r.boite = {x, y, x, y};
    f.runs.clear();
    const std::int32_t W = im.Largeur, H = im.Hauteur;
    // The region's pixels in ImageTravail; each form below adds how it marks
    // a run.
    struct Region {
        ImageBGR& img;
        std::uint32_t code;
        Motif motif;
        std::int32_t largeur;
        PixelBGR* ligne(std::int32_t v) const { return img.ligne(v); }
        bool dedans(PixelBGR* l, std::int32_t u) const { return EgalCode(l + u, code); }
        std::int32_t fin(PixelBGR* l, std::int32_t u) const {
            // Runs of one or two pixels are common in thin or noisy regions.
            if (u >= largeur || !dedans(l, u)) return u;
            if (u + 1 >= largeur || !dedans(l, u + 1)) return u + 1;
            return u + 2 + static_cast<std::int32_t>(PixelsEgaux(l + u + 2, largeur - u - 2, motif));
        }
    };
    const Region base{img, Code(s), Motif(s), W};
    if (peinture) {
        struct : Region {
            Motif c;
            ImageStore* im;
            ResultatObjet* r;
            void marque(std::int32_t v, PixelBGR* l, std::int32_t ua, std::int32_t ub) const {
                Peint(l + ua, ub - ua + 1, c);
                ClasseBlanche(im->PhasePixel.ligne(v) + ua, ub - ua + 1);
                CompteRun(*r, v, ua, ub);
            }
        } a{base, Motif(*peinture), &im, &r};
        RemplitParSegments(H, x, y, f, a);
        return r;
    }
    // The plane is zero between fills, so it only has to grow; a row of it is
    // Largeur bytes.
    const std::size_t larg = static_cast<std::size_t>(W);
    const std::size_t taille = larg * static_cast<std::size_t>(H);
    if (f.vus.size() < taille) f.vus.resize(taille, 0);
    std::uint8_t* const vus = f.vus.data();
    // The reached runs are unmarked on the way out, whatever happens (an
    // exception included, when the caller keeps the marks).
    EffaceMarques efface{f, larg};

    struct Ligne {
        PixelBGR* p;
        std::uint8_t* vu;
    };
    struct {
        const Region& i;
        std::uint8_t* vus;
        std::size_t larg;
        ResultatObjet* r;
        std::vector<SegmentRemplissage>* runs;
        Ligne ligne(std::int32_t v) const { return {i.ligne(v), vus + static_cast<std::size_t>(v) * larg}; }
        bool dedans(const Ligne& l, std::int32_t u) const { return !l.vu[u] && i.dedans(l.p, u); }
        std::int32_t fin(const Ligne& l, std::int32_t u) const {
            // The end of the colour run, or the first reached pixel before it.
            const std::int32_t e = i.fin(l.p, u);
            if (e <= u) return u;
            const void* q = std::memchr(l.vu + u, 1, static_cast<std::size_t>(e - u));
            return q ? static_cast<std::int32_t>(static_cast<const std::uint8_t*>(q) - l.vu) : e;
        }
        void marque(std::int32_t v, const Ligne& l, std::int32_t ua, std::int32_t ub) const {
            runs->push_back({ua, ub, v, 0});
            std::memset(l.vu + ua, 1, static_cast<std::size_t>(ub - ua + 1));
            CompteRun(*r, v, ua, ub);
        }
    } a{base, vus, larg, &r, &f.runs};
    RemplitParSegments(H, x, y, f, a);
    efface.fait = laisseMarques;
    return r;
}

// The waves of a fill whose caller keeps none: kept for the next fill, so a
// fill of a large region of short runs does not take fresh memory each time;
// given back when one exceeds 16 MB.
class FrontsReserve {
public:
    explicit FrontsReserve(FrontsRemplissage* fronts) : f_(fronts ? *fronts : reserve()), propre_(fronts != nullptr) {}
    ~FrontsReserve() {
        if (propre_) return;
        for (auto* v : {&f_.segments, &f_.segmentsSuivants, &f_.runs})
            if (v->capacity() > (std::size_t{1} << 20)) std::vector<SegmentRemplissage>().swap(*v);
    }
    FrontsReserve(const FrontsReserve&) = delete;
    FrontsReserve& operator=(const FrontsReserve&) = delete;
    FrontsRemplissage& operator*() { return f_; }

private:
    static FrontsRemplissage& reserve() {
        static thread_local FrontsRemplissage f;
        return f;
    }
    FrontsRemplissage& f_;
    bool propre_;
};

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
        FrontsReserve f(nullptr);
        r = RemplitRegion(image, x, y, *f);
        progression.Avance(2);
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
    FrontsReserve reserve(fronts);
    FrontsRemplissage& f = *reserve;
    const PixelBGR s = image.ImageTravail.ligne(y)[x];
    const bool trace = dessine && static_cast<bool>(dessinePixel);
    if (trace) {
        // The region is marked, then painted and drawn row by row as the view
        // shows it, its marks cleared on the way.
        r = RemplitRegion(image, x, y, f, nullptr, true);
        const std::size_t larg = static_cast<std::size_t>(image.Largeur);
        EffaceMarques efface{f, larg};
        const Motif motifC(couleur);
        ImageBGR& img = image.ImageTravail;
        for (std::int32_t v = r.boite.haut; v <= r.boite.bas; ++v) {
            std::uint8_t* vu = f.vus.data() + static_cast<std::size_t>(v) * larg;
            std::int32_t u = r.boite.gauche;
            while (u <= r.boite.droite) {
                const void* q = std::memchr(vu + u, 1, static_cast<std::size_t>(r.boite.droite + 1 - u));
                if (!q) break;
                const auto ua = static_cast<std::int32_t>(static_cast<const std::uint8_t*>(q) - vu);
                const std::int32_t ub = ua + static_cast<std::int32_t>(OctetsUn(vu + ua, r.boite.droite + 1 - ua)) - 1;
                std::memset(vu + ua, 0, static_cast<std::size_t>(ub - ua + 1));
                Peint(img.ligne(v) + ua, ub - ua + 1, motifC);
                ClasseBlanche(image.PhasePixel.ligne(v) + ua, ub - ua + 1);
                for (std::int32_t k = ua; k <= ub; ++k) dessinePixel(k, v);
                u = ub + 1;
            }
        }
        efface.fait = true;
    } else if (!(couleur == s)) {
        // The region is painted as it is filled.
        r = RemplitRegion(image, x, y, f, &couleur);
    } else {
        // The region keeps its colour; its pixels are recoloured all the same.
        r = RemplitRegion(image, x, y, f);
        for (const SegmentRemplissage& g : f.runs)
            ClasseBlanche(image.PhasePixel.ligne(g.y) + g.x1, g.x2 - g.x1 + 1);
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
