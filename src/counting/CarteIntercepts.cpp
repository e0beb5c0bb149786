/*
 * Paints the display image row by row from the working image, the per-pixel phase classes and the
 * 9-slot intercept map, according to the mode and to whether the count was in grey levels. The
 * phase table decides which slots appear: only counted slots whose row is checked. The progress
 * object is opened with the picture height, advanced at each row and closed on every return.
 */
#include "counting/CarteIntercepts.h"

#include <array>
#include <vector>

#include "shell/Arrondi.h"
#include "shell/Travail.h"

namespace {
// G / 2 + 160, rounded, 255 from 255 on.
std::uint8_t VertTeinte(std::uint8_t g) {
    // Example: green 0 gives 160 and green 100 gives 210; a green of 190 or more gives 255.
    const double v = g / 2.0 + 160;
    return v >= 255 ? 255 : static_cast<std::uint8_t>(Arrondi(v));
}
}  // namespace

void PeintCarteIntercepts(Travail& t, int mode, bool gris, const Progression& progression) {
    ImageStore& im = t.image;
    const TablePhases& ph = t.phases;
    const std::int32_t W = im.Largeur, H = im.Hauteur;
    if (mode > 3) mode = 3;

    progression.Debut(H, EtapeCarteFR, EtapeCarteEN);
    if (mode == -1 || (gris && (mode == 2 || mode == 3))) {
        im.ImageAffichee = im.ImageTravail;
        progression.Fin();
        return;
    }
    if (mode < -1) {
        progression.Fin();
        return;
    }

    // The slots shown: counted, and their phase row checked.
    std::vector<int> montres;
    // Slots are capped at 8, so gris3 with its 9 entries and the map's 9 slots are never overrun.
    const int derniere = ph.DernierePhaseComptee > 8 ? 8 : ph.DernierePhaseComptee;
    for (int k = 0; k <= derniere; ++k) {
        const int ligne = ph.Table(k, 0);
        if (ligne >= 0 && ligne < NbLignesPhases && ph.Lignes[ligne].Coche == 1) montres.push_back(k);
    }
    // The map must have the picture's size (it has after any load or count).
    const bool carte = im.CarteIntercepts.n0() >= W && im.CarteIntercepts.n1() >= H && im.CarteIntercepts.n2() == 9;
    const bool classes = im.PhasePixel.n0() >= W && im.PhasePixel.n1() >= H;
    const PixelBGR blanc{255, 255, 255};
    std::array<PixelBGR, 9> gris3{};
    for (int k = 0; k <= derniere; ++k) {
        // Greys spread upward from 100: with 3 as the last counted phase, slots 0 to 3 get 100,
        // 132, 164 and 196.
        const auto v = static_cast<std::uint8_t>(Arrondi(100 + 128.0 * k / (ph.DernierePhaseComptee + 1)));
        gris3[k] = {v, v, v};
    }

    // In grey mode 1 the tint is laid over a copy of the working image, so the row is not whitened
    // below.
    if (gris && mode == 1) im.ImageAffichee = im.ImageTravail;
    for (std::int32_t y = 0; y < H; ++y) {
        progression.Avance(y);
        PixelBGR* dst = im.ImageAffichee.ligne(y);
        const PixelBGR* src = im.ImageTravail.ligne(y);
        const std::int32_t* cl = classes ? im.PhasePixel.ligne(y) : nullptr;
        if (!(gris && mode == 1))
            for (std::int32_t x = 0; x < W; ++x) dst[x] = blanc;
        // Later shown slots overwrite earlier ones at the same pixel; pixels of no shown slot stay
        // white.
        if (!gris && mode >= 1 && cl)
            for (int k : montres)
                for (std::int32_t x = 0; x < W; ++x)
                    if (cl[x] == k) dst[x] = mode == 3 ? gris3[k] : ph.CouleursPhases[k];
        if ((mode == 0 || mode == 1) && carte)
            for (int k : montres) {
                const std::uint8_t* m = &im.CarteIntercepts(0, y, k);
                for (std::int32_t x = 0; x < W; ++x) {
                    if (m[x] != 1) continue;
                    if (!gris) {
                        dst[x] = ph.CouleursAffichage[k];
                    } else if (mode == 0) {
                        dst[x] = {128, VertTeinte(src[x].Vert), 128};
                    } else {
                        // Grey mode 1: the blue and red of the working-image pixel already there
                        // are halved and its green is tinted.
                        const PixelBGR a = dst[x];
                        dst[x] = {static_cast<std::uint8_t>(Arrondi(a.Bleu / 2.0)), VertTeinte(a.Vert),
                                  static_cast<std::uint8_t>(Arrondi(a.Rouge / 2.0))};
                    }
                }
            }
    }
    progression.Fin();
}
