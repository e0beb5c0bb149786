/*
 * Checks a picture's size, stages its arrays and swaps them into the single ImageStore, and splits
 * a colour number into bytes. A loader calls PrepareImageChargee to size the staging arrays, fills
 * Pixels (and Phases), then hands the ImageChargee to InstalleImage. InstalleImage checks the size
 * and shapes again and builds every new array before it touches the store, so a refusal or a
 * memory shortage leaves the old picture in place. RestaureAffichage later copies the working
 * image back over the display image.
 */
#include "image/ImageStore.h"

#include <new>
#include <utility>

// Example: v = 66051 = 3 + 256*2 + 65536*1 gives red 3, green (515 - 3) / 256 = 2 and blue (66051
// - 512 - 3) / 65536 = 1.
PixelBGR DecomposeCouleur(std::int32_t v) {
    // The old Mod keeps the sign of the dividend, as C++'s % does.
    const std::int64_t w = v;
    const std::int64_t rouge = w % 256;
    const std::int64_t vert = (w % 65536 - rouge) / 256;
    const std::int64_t bleu = (w % 16777216 - 256 * vert - rouge) / 65536;
    // A negative v leaves negative remainders, which the clamp turns into 0 so each component
    // stays a byte.
    auto borne = [](std::int64_t c) { return static_cast<std::uint8_t>(c < 0 ? 0 : (c > 255 ? 255 : c)); };
    return PixelBGR{borne(bleu), borne(vert), borne(rouge)};
}

namespace {

MessageBilingue MessageTropGrande() {
    return {"Image trop grande : au plus 30000 pixels de côté et 1 Go de mémoire pour l'image.",
            "Image too large: at most 30000 pixels a side and 1 GiB of memory for the image."};
}

MessageBilingue MessageVide() {
    return {"Image vide : la largeur et la hauteur doivent valoir au moins 1 pixel.",
            "Empty image: width and height must be at least 1 pixel."};
}

MessageBilingue MessageMemoire() {
    return {"Mémoire insuffisante pour charger cette image.", "Not enough memory to load this image."};
}

}  // namespace

bool TailleImageAcceptable(std::int64_t largeur, std::int64_t hauteur, MessageBilingue* raison) {
    if (largeur < 1 || hauteur < 1) {
        if (raison) *raison = MessageVide();
        return false;
    }
    // The parameters are 64-bit, so aligned width x height x 19 cannot overflow. Example: 8000 x
    // 7000 needs 8000*7000*19 = 1 064 000 000 bytes and passes; 30000 x 30000 is within the side
    // limit but fails the memory limit.
    if (largeur > CoteMaxImage || hauteur > CoteMaxImage ||
        (largeur + 31) / 32 * 32 * hauteur * OctetsParPixelStocke > OctetsMaxImage) {
        if (raison) *raison = MessageTropGrande();
        return false;
    }
    return true;
}

bool PrepareImageChargee(ImageChargee& c, std::int32_t largeur, std::int32_t hauteur, bool avecPhases,
                         MessageBilingue* raison) {
    // Refuses before anything is allocated, so an oversized request never reaches redim.
    if (!TailleImageAcceptable(largeur, hauteur, raison)) return false;
    try {
        const std::int32_t la = CalculeLargeurAlignee(largeur);
        // Rows use the aligned width so a loader can write padded rows directly.
        c.Pixels.redim(la, hauteur);
        if (avecPhases) c.Phases.redim(la, hauteur);
        else c.Phases.release();
    } catch (const std::bad_alloc&) {
        // Both arrays are dropped so no half-sized staging remains; Largeur, Hauteur and
        // AvecPhases keep their earlier values.
        c.Pixels.release();
        c.Phases.release();
        if (raison) *raison = MessageMemoire();
        return false;
    }
    // The size is recorded only after every allocation has succeeded.
    c.Largeur = largeur;
    c.Hauteur = hauteur;
    c.AvecPhases = avecPhases;
    return true;
}

bool InstalleImage(ImageStore& s, ImageChargee&& c, MessageBilingue* raison) {
    // The staged picture may come from any loader, so its size is checked again here.
    if (!TailleImageAcceptable(c.Largeur, c.Hauteur, raison)) return false;
    const std::int32_t la = CalculeLargeurAlignee(c.Largeur);
    // The arrays must have exactly the aligned width and the height; any other shape is refused
    // with the empty-image message.
    if (c.Pixels.n0() != la || c.Pixels.n1() != c.Hauteur ||
        (c.AvecPhases && (c.Phases.n0() != la || c.Phases.n1() != c.Hauteur))) {
        if (raison) *raison = MessageVide();
        return false;
    }
    ImageBGR travail;
    Tableau2D<std::int32_t> phases;
    Tableau3D<std::uint8_t> carte;
    try {
        // A copy, because the display image will take c.Pixels by move; this copy is the
        // allocation most likely to fail.
        travail = c.Pixels;
        if (c.AvecPhases) phases = std::move(c.Phases);
        else phases.redim(la, c.Hauteur);
        carte.redim(la, c.Hauteur, 9);
    } catch (const std::bad_alloc&) {
        if (raison) *raison = MessageMemoire();
        return false;
    }
    // From here nothing can fail: the size and the four arrays change together.
    s.LargeurAlignee = la;
    // A new picture starts with no counted objects.
    s.NbObjets = 0;
    s.Largeur = c.Largeur;
    s.Hauteur = c.Hauteur;
    s.ImageAffichee = std::move(c.Pixels);
    s.ImageTravail = std::move(travail);
    s.PhasePixel = std::move(phases);
    s.CarteIntercepts = std::move(carte);
    // Resets the moved-from staging object so it no longer carries the old size.
    c = ImageChargee{};
    return true;
}

// A copy, not a move: the working image must stay intact for later restores.
void RestaureAffichage(ImageStore& s) { s.ImageAffichee = s.ImageTravail; }
