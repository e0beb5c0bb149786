/*
 * Builds a single-strip, uncompressed little-endian TIFF and hands it to a byte sink: the header
 * and first directory go out in one buffer, then the pixels one row at a time. OctetsTiff lays out
 * the bytes and prepares PaletteLUT in both modes. EnregistreTiff checks that there is a picture,
 * sends the bytes through the temporary-file writer, and turns a write failure or an allocation
 * failure into a bilingual message.
 */
#include <new>

#include "gradients/EtatGradient.h"
#include "image/Tiff.h"
#include "shell/FichierTemporaire.h"

namespace {

void Pose16(std::vector<std::uint8_t>& v, std::uint32_t x) {
    // Low byte first, matching the "II" byte order written in the header.
    v.push_back(static_cast<std::uint8_t>(x & 0xff));
    v.push_back(static_cast<std::uint8_t>((x >> 8) & 0xff));
}

void Pose32(std::vector<std::uint8_t>& v, std::uint32_t x) {
    Pose16(v, x & 0xffff);
    Pose16(v, x >> 16);
}

// One directory entry; a SHORT value fills the first two value bytes.
void Entree(std::vector<std::uint8_t>& v, int tag, int type, std::uint32_t nombre, std::uint32_t valeur) {
    Pose16(v, static_cast<std::uint32_t>(tag));
    Pose16(v, static_cast<std::uint32_t>(type));
    Pose32(v, nombre);
    if (type == 3) {
        // A SHORT sits in the first two bytes of the four-byte value field, as TIFF requires.
        Pose16(v, valeur);
        Pose16(v, 0);
    } else {
        Pose32(v, valeur);
    }
}

// A size as SHORT when it fits, LONG otherwise.
void EntreeTaille(std::vector<std::uint8_t>& v, int tag, std::uint32_t valeur) {
    // Sizes up to 65535 are written as SHORT; 70000 would be written as LONG.
    Entree(v, tag, valeur <= 0xffff ? 3 : 4, 1, valeur);
}

}  // namespace

bool OctetsTiff(std::int16_t mode, const ImageStore& s, Palettes& p, const SourcePalette& sp,
                const std::function<bool(const std::uint8_t*, std::size_t)>& ecrit, const Progression& prog) {
    const bool rvb = mode < 0;
    // The colour map, prepared in both modes.
    int plan = 0;
    if (sp.imageGradient) {
        std::int16_t g = sp.planDirection ? 180 : 0, v = sp.planDirection ? 12 : 0;
        ChargePalette(p, g, v);
        // In palette mode, plane 1 or plane 2 of the gradient array is written as one-byte pixels.
        plan = sp.planDirection ? 1 : 2;
    } else {
        std::int16_t g = 1000, v = 15;
        ChargePalette(p, g, v);
        // The defined phase colours overwrite the first entries, so a pixel of phase k shows in
        // row k's colour.
        for (std::size_t i = 0; i < sp.couleursPhases.size() && i < 256; ++i) {
            p.PaletteLUT[i][0] = sp.couleursPhases[i].Rouge;
            p.PaletteLUT[i][1] = sp.couleursPhases[i].Vert;
            p.PaletteLUT[i][2] = sp.couleursPhases[i].Bleu;
        }
    }
    if (!rvb && plan) {
        const auto& gr = sp.gradient;
        // Only a palette save of a gradient needs the array. It must cover the picture and hold
        // planes up to index 2.
        if (!gr || gr->Gradient.n0() < s.Largeur || gr->Gradient.n1() < s.Hauteur || gr->Gradient.n2() < 3) return false;
    }
    const std::uint32_t L = static_cast<std::uint32_t>(s.Largeur), H = static_cast<std::uint32_t>(s.Hauteur);
    const std::uint32_t opp = rvb ? 3 : 1;
    const int n = rvb ? 12 : 13;
    // The 8-byte header, a 2-byte count, 12 bytes per entry and a 4-byte next-directory offset: 12
    // entries give 158 and 13 give 170. The extra entry in palette mode is ColorMap.
    const std::uint32_t finDir = 10 + 12 * n + 4;            // 158 or 170
    // The RGB file stores BitsPerSample's three 8s after the directory. The palette file stores
    // 768 16-bit map values there, which is 1536 bytes.
    const std::uint32_t debutPixels = rvb ? finDir + 6 : finDir + 1536;  // 164 or 1706

    std::vector<std::uint8_t> t;
    t.reserve(debutPixels);
    t.push_back('I');
    t.push_back('I');
    Pose16(t, 42);
    Pose32(t, 8);
    Pose16(t, static_cast<std::uint32_t>(n));
    Entree(t, 254, 4, 1, 0);
    Entree(t, 255, 3, 1, 1);
    EntreeTaille(t, 256, L);
    EntreeTaille(t, 257, H);
    // Three values do not fit in the value field, so the entry points at finDir, where they are
    // written.
    if (rvb) Entree(t, 258, 3, 3, finDir);
    else Entree(t, 258, 3, 1, 8);
    Entree(t, 259, 3, 1, 1);
    Entree(t, 262, 3, 1, rvb ? 2 : 3);
    Entree(t, 273, 4, 1, debutPixels);
    Entree(t, 277, 3, 1, opp);
    Entree(t, 278, 4, 1, H);
    Entree(t, 279, 4, 1, L * H * opp);
    Entree(t, 284, 3, 1, 1);
    if (!rvb) Entree(t, 320, 3, 768, finDir);
    Pose32(t, 0);
    if (rvb) {
        for (int i = 0; i < 3; ++i) Pose16(t, 8);
    } else {
        for (int c = 0; c < 3; ++c)
            for (int i = 0; i < 256; ++i) {
                const auto b = static_cast<std::uint8_t>(p.PaletteLUT[i][c]);
                // Writing each byte twice scales it to 16 bits: b becomes 257 * b, so 255 becomes
                // 65535. All reds come first, then all greens, then all blues.
                t.push_back(b);
                t.push_back(b);
            }
    }
    if (!ecrit(t.data(), t.size())) return false;

    std::vector<std::uint8_t> tiffLigne(std::size_t{L} * opp, 0);
    for (std::uint32_t y = 0; y < H; ++y) {
        prog.Avance(static_cast<int>(y));
        std::uint8_t* o = tiffLigne.data();
        if (rvb) {
            const PixelBGR* px = s.ImageAffichee.ligne(y);
            for (std::uint32_t x = 0; x < L; ++x) {
                o[3 * x] = px[x].Rouge;
                o[3 * x + 1] = px[x].Vert;
                o[3 * x + 2] = px[x].Bleu;
            }
        } else if (plan) {
            for (std::uint32_t x = 0; x < L; ++x) o[x] = sp.gradient->Gradient(x, y, plan);
        } else {
            const std::int32_t* ph = s.PhasePixel.ligne(y);
            for (std::uint32_t x = 0; x < L; ++x)
                o[x] = ph[x] >= 0 && ph[x] <= 7 ? static_cast<std::uint8_t>(ph[x]) : 255;
        }
        if (!ecrit(o, tiffLigne.size())) return false;
    }
    return true;
}

bool EnregistreTiff(std::int16_t mode, const std::string& chemin, const ImageStore& s, Palettes& p, bool anglais,
                    const SourcePalette& sp, MessageBilingue* raison, const Progression& prog) {
    auto echec = [&](const MessageBilingue& detail) {
        if (raison)
            *raison = {"Impossible d'enregistrer l'image TIFF " + chemin + " : " + detail.fr,
                       "Cannot save the TIFF image " + chemin + ": " + detail.en};
        return false;
    };
    // A detail given in both languages at once.
    const auto bilingue = [](const std::string& detail) { return MessageBilingue{detail, detail}; };
    // Also refused when the display image has fewer rows than the picture, since each RGB row is
    // read from it.
    if (s.Largeur < 1 || s.Hauteur < 1 || s.ImageAffichee.n1() < s.Hauteur)
        return echec(bilingue("pas d'image / no image"));

    // Written whole through a temporary file beside the target, renamed over
    // it at the end.
    prog.Debut(s.Hauteur - 1, anglais ? "Save image " : "Enregistrement de l'image");
    int erreur = 0;
    MessageBilingue detail;
    try {
        erreur = EcritFichierParTemporaire(
            chemin, [&](const EcrivainOctets& ecrit) { return OctetsTiff(mode, s, p, sp, ecrit, prog); });
        if (erreur) detail = RaisonEcriture(erreur);
    } catch (const std::bad_alloc&) {
        detail = bilingue("mémoire insuffisante / out of memory");
    }
    // Progress is ended on success and on failure alike. An empty detail means success.
    prog.Fin();
    return detail.vide() ? true : echec(detail);
}
