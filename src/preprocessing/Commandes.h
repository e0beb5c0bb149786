// The pre-processing commands of the main window's menu: which item runs
// which command with which code, whether it clears the counts, and the frame
// every per-pixel command runs in (progress window, row-by-row visit, copy of
// the working image to the display image, redraw of the view).
//
// Objects are painted in the phase-A colour (entry 0 of CouleursPhases),
// copied once when a command starts, and everything else in white.
#pragma once
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "image/ImageStore.h"
#include "preprocessing/EtatPretraitement.h"
#include "shell/Progression.h"


// What a command needs of the windows: the progress window and the redraw
// of the viewer from ImageAffichee (AfficheVue).
struct RappelsCommande {
    Progression progression;
    std::function<void()> afficheVue;
    // A message box with the exclamation icon (the same text in both languages).
    std::function<void(const std::string&)> avertit;

    void AfficheVue() const { if (afficheVue) afficheVue(); }
    void Avertit(const std::string& texte) const { if (avertit) avertit(texte); }
};

inline constexpr PixelBGR PixelBlanc{255, 255, 255};

// Grey level of a pixel: round((R + G + B) / 3), the sum exact. A third never
// ends in one half, so (s + 1) / 3 is the nearest whole number.
inline int NiveauGris(const PixelBGR& p) { return (p.Rouge + p.Vert + p.Bleu + 1) / 3; }

// n / d rounded to the nearest whole number, a half to the even neighbour
// (d > 0, any sign of n); exact where a division in doubles would be too.
template <typename Entier>
inline Entier DivisionArrondie(Entier n, Entier d) {
    Entier q = n / d, r = n % d;
    if (r < 0) { r += d; --q; }  // q = floor(n / d), 0 <= r < d
    if (2 * r > d || (2 * r == d && (q & 1))) ++q;
    return q;
}

inline std::uint8_t Borne255(std::int32_t v) { return static_cast<std::uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v); }

// ---- the menu -----------------------------------------------------------------

// When a menu item clears the count results.
enum class Effacement {
    Non,             // never (contour and grey filters)
    Apres,           // after the command returns
    ApresAffichage,  // after the window it opens is shown
};

struct ItemMenu {
    const char* nom;   // the menu item's name on the main window
    const char* commande;
    int code;          // the argument passed (0 when the command takes none)
    Effacement efface;
};

// The items that run a command, in menu order (submenus left out).
const std::vector<ItemMenu>& ItemsPretraitement();
// The item of that name, or nullptr.
const ItemMenu* ItemPretraitement(const std::string& nom);

// ---- the common frame ---------------------------------------------------------

// Steps 7 to 9 of the frame: "Display image" text, ImageAffichee := ImageTravail,
// view redrawn.
void AfficheImageTravail(ImageStore& image, const RappelsCommande& r);

// Runs f(debut, fin) over the rows [y0, y1) in bands of 16 rows handed out to
// several threads, the progress value set (from the calling thread only) to
// the first row of each band it takes (plus `decalage`). f must write rows of
// its band only and read nothing written in the same call, so the result does
// not depend on the number of threads.
template <typename F>
void ParLignes(std::int32_t y0, std::int32_t y1, const Progression& p, std::int32_t decalage, F&& f) {
    if (y1 <= y0) return;
    const std::int32_t bande = 16;
    const std::int32_t bandes = (y1 - y0 + bande - 1) / bande;
    const int fils = std::max(1, std::min({16, static_cast<int>(std::thread::hardware_concurrency()), bandes}));
    std::atomic<std::int32_t> suivante{0};
    auto travaille = [&](bool principal) {
        for (std::int32_t b = suivante.fetch_add(1); b < bandes; b = suivante.fetch_add(1)) {
            const std::int32_t a = y0 + b * bande;
            if (principal) p.Avance(a + decalage);
            f(a, std::min(y1, a + bande));
        }
    };
    std::vector<std::thread> t;
    t.reserve(static_cast<std::size_t>(fils - 1));
    for (int i = 1; i < fils; ++i) t.emplace_back(travaille, false);
    travaille(true);
    for (auto& th : t) th.join();
}
