/*
 * Rewrites a thresholded image through labels in PhasePixel. Phase A, mask and background pixels
 * each get a label. Each pass fills the 4-connected regions of one label with the front fill,
 * counting their pixels, and relabels those of at most N pixels; a last loop turns the labels back
 * into colours. Both passes share one FrontsRemplissage, so its buffers are allocated once. With
 * both passes, objects come first, so removed objects have already joined the background when
 * holes are counted.
 */
#include "preprocessing/PetitsObjets.h"

#include <cmath>

#include "preprocessing/Objets.h"
#include "shell/Arrondi.h"

namespace E = EtiquettePetitsObjets;

bool LitTaillePetitsObjets(const std::string& texte, char separateurDecimal, char separateurEtranger,
                           std::int64_t& n) {
    double v = 0;
    // A text that parses to an infinite or NaN value is refused, so Arrondi64 only sees finite
    // numbers.
    if (!LitNombre(CorrigeDecimale(texte, separateurDecimal, separateurEtranger), separateurDecimal, v) ||
        !std::isfinite(v))
        return false;
    n = Arrondi64(v);
    if (n < 0) n = 0;
    return true;
}

namespace {

// `cherche` is the label of the regions measured and `oppose` the label a small one turns into.
// `atteint` marks a region once filled and `petit` a small one. The four labels must differ, since
// the fills tell marked from unmarked pixels by label alone.
struct Passe {
    std::int32_t cherche, oppose, atteint, petit;
    const char* texteFR;
    const char* texteEN;
};

constexpr Passe PasseObjets{E::Objet, E::Fond, E::ObjetAtteint, E::ObjetPetit,
                            "Recherche les objets de surface inférieure à ",
                            "Looking for objects smaller than "};
// Background joined to the frame also takes in the whole frame ring, which is labelled Fond, so it
// counts as small only when n covers the ring too.
constexpr Passe PasseTrous{E::Fond, E::Objet, E::FondAtteint, E::TrouPetit,
                           "Recherche les trous de surface inférieure à ", "Looking for holes smaller than "};

void FaitPasse(ImageStore& im, const Passe& p, std::int64_t n, FrontsRemplissage& f,
               const Progression& progression) {
    const std::int32_t W = im.Largeur, H = im.Hauteur;
    Tableau2D<std::int32_t>& lab = im.PhasePixel;
    const std::string taille = std::to_string(n) + " pixels";
    progression.Debut(H, p.texteFR + taille, p.texteEN + taille);

    std::int64_t c = 0;
    auto prendCherche = [&](std::int32_t u, std::int32_t v) {
        std::int32_t& e = lab.ligne(v)[u];
        if (e != p.cherche) return false;
        e = p.atteint;
        ++c;
        return true;
    };
    auto prendAtteint = [&](std::int32_t u, std::int32_t v) {
        std::int32_t& e = lab.ligne(v)[u];
        if (e != p.atteint) return false;
        e = p.petit;
        return true;
    };
    for (std::int32_t y = 1; y <= H - 2; ++y) {
        progression.Avance(y);
        std::int32_t* ligne = lab.ligne(y);
        for (std::int32_t x = 1; x <= W - 2; ++x) {
            // Only interior pixels with a left or right neighbour of the opposite label are seeds.
            // The fill relabels every other pixel of the region `atteint`, so no region is filled
            // twice.
            if (ligne[x] != p.cherche) continue;
            if (ligne[x + 1] != p.oppose && ligne[x - 1] != p.oppose) continue;
            ligne[x] = p.atteint;
            c = 1;
            RemplissageFront(W, H, x, y, f, prendCherche);
            // c counts the seed plus each pixel prendCherche took: with n = 3, a 3-pixel region
            // becomes `petit` and a 4-pixel one stays `atteint`. The second fill walks only the
            // `atteint` pixels joined to the seed, which are exactly this region.
            if (c <= n) {
                ligne[x] = p.petit;
                RemplissageFront(W, H, x, y, f, prendAtteint);
            }
        }
    }

    progression.Debut(H, "Efface les formes sélectionnées", "Delete selected objects");
    for (std::int32_t y = 0; y < H; ++y) {
        progression.Avance(y);
        std::int32_t* ligne = lab.ligne(y);
        for (std::int32_t x = 0; x < W; ++x) {
            // Measured regions get their label back; small ones take the opposite label, so a
            // small object becomes background and a small hole becomes phase A.
            if (ligne[x] == p.atteint) ligne[x] = p.cherche;
            else if (ligne[x] == p.petit) ligne[x] = p.oppose;
        }
    }
}

}  // namespace

bool EffacePetitsObjets(ImageStore& image, TablePhases& phases, int indexMasque, int mode, std::int64_t n,
                        const Progression& progression) {
    const std::int32_t W = image.Largeur, H = image.Hauteur;
    if (W <= 0 || H <= 0) return false;
    const MasqueObjets masque = PrendMasque(phases, indexMasque);
    const PixelBGR A = phases.CouleursPhases[0];
    const PixelBGR M = masque.couleur;
    if (n < 0) n = 0;

    progression.Debut(H, "Lecture (seuillage) de l'image", "Read (threshold) image");
    for (std::int32_t y = 0; y < H; ++y) {
        progression.Avance(y);
        const PixelBGR* pix = image.ImageTravail.ligne(y);
        std::int32_t* lab = image.PhasePixel.ligne(y);
        const bool bordLigne = y == 0 || y == H - 1;
        for (std::int32_t x = 0; x < W; ++x) {
            // The mask test comes before the phase A test, so a pixel matching both colours is
            // labelled Masque.
            if (bordLigne || x == 0 || x == W - 1) lab[x] = E::Fond;
            else if (masque.actif && pix[x] == M) lab[x] = E::Masque;
            else if (pix[x] == A) lab[x] = E::Objet;
            else lab[x] = E::Fond;
        }
    }

    FrontsRemplissage f;
    if (mode != TrousSeuls) FaitPasse(image, PasseObjets, n, f, progression);
    if (mode == TrousSeuls || mode == ObjetsEtTrous) FaitPasse(image, PasseTrous, n, f, progression);

    for (std::int32_t y = 0; y < H; ++y) {
        progression.Avance(y);
        PixelBGR* pix = image.ImageTravail.ligne(y);
        const std::int32_t* lab = image.PhasePixel.ligne(y);
        for (std::int32_t x = 0; x < W; ++x) {
            if (lab[x] == E::Objet) pix[x] = A;
            else if (lab[x] == E::Fond) pix[x] = CouleurBlanche;
            else if (lab[x] == E::Masque) pix[x] = M;
        }
    }
    image.ImageAffichee = image.ImageTravail;
    progression.Avance(0);
    progression.Fin();
    return true;
}
