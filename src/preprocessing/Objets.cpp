#include "preprocessing/Objets.h"

#include <string>

namespace {

bool DansImage(const ImageStore& im, std::int32_t x, std::int32_t y) {
    return x >= 0 && y >= 0 && x < im.Largeur && y < im.Hauteur;
}

void EtendBoite(BoiteObjet& b, std::int32_t u, std::int32_t v) {
    if (u < b.gauche) b.gauche = u;
    else if (v < b.haut) b.haut = v;
    else if (u > b.droite) b.droite = u;
    else if (v > b.bas) b.bas = v;
}

// Fills the region of the seed's colour. Reached pixels are marked with the
// marker colour in ImageTravail; a region whose own colour is the marker
// colour is marked in `vus` instead (one byte per pixel, rows of Largeur),
// and `parVus` tells the caller so.
ResultatObjet RemplitRegion(ImageStore& im, std::int32_t x, std::int32_t y, FrontsRemplissage& f,
                            std::vector<std::uint8_t>& vus, bool& parVus) {
    ResultatObjet r;
    parVus = false;
    ImageBGR& img = im.ImageTravail;
    const PixelBGR s = img.ligne(y)[x];
    r.objet = true;
    r.pixels = 1;
    r.boite = {x, y, x, y};
    if (s == CouleurMarqueur) {
        parVus = true;
        const std::size_t larg = static_cast<std::size_t>(im.Largeur);
        vus.assign(larg * static_cast<std::size_t>(im.Hauteur), 0);
        vus[static_cast<std::size_t>(y) * larg + static_cast<std::size_t>(x)] = 1;
        RemplissageFront(im.Largeur, im.Hauteur, x, y, f, [&](std::int32_t u, std::int32_t v) {
            std::uint8_t& vu = vus[static_cast<std::size_t>(v) * larg + static_cast<std::size_t>(u)];
            if (vu || !(img.ligne(v)[u] == s)) return false;
            vu = 1;
            ++r.pixels;
            EtendBoite(r.boite, u, v);
            return true;
        });
        return r;
    }
    img.ligne(y)[x] = CouleurMarqueur;
    RemplissageFront(im.Largeur, im.Hauteur, x, y, f, [&](std::int32_t u, std::int32_t v) {
        PixelBGR& p = img.ligne(v)[u];
        if (!(p == s)) return false;
        p = CouleurMarqueur;
        ++r.pixels;
        EtendBoite(r.boite, u, v);
        return true;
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
        if (!parVus) {
            for (std::int32_t v = r.boite.haut; v <= r.boite.bas; ++v) {
                PixelBGR* ligne = image.ImageTravail.ligne(v);
                for (std::int32_t u = r.boite.gauche; u <= r.boite.droite; ++u)
                    if (ligne[u] == CouleurMarqueur) ligne[u] = s;
            }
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
    r = RemplitRegion(image, x, y, f, vus, parVus);
    const bool trace = dessine && static_cast<bool>(dessinePixel);
    const std::size_t larg = static_cast<std::size_t>(image.Largeur);
    for (std::int32_t v = r.boite.haut; v <= r.boite.bas; ++v) {
        PixelBGR* ligne = image.ImageTravail.ligne(v);
        std::int32_t* classes = image.PhasePixel.ligne(v);
        for (std::int32_t u = r.boite.gauche; u <= r.boite.droite; ++u) {
            const bool atteint = parVus ? vus[static_cast<std::size_t>(v) * larg + static_cast<std::size_t>(u)] != 0
                                        : ligne[u] == CouleurMarqueur;
            if (!atteint) continue;
            ligne[u] = couleur;
            classes[u] = BlancRGB;
            if (trace) dessinePixel(u, v);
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
