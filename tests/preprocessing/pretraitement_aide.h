// Shared helpers of the pre-processing tests: pictures built in code and a
// record of what a command told the windows.
#pragma once
#include <random>
#include <string>
#include <vector>

#include "image/ImageStore.h"
#include "image/outils_aide.h"
#include "preprocessing/Commandes.h"

// What a command reported: step texts, redraws, messages.
struct Journal {
    std::vector<std::string> textes;
    std::vector<int> maxima;
    int vues = 0;
    int fins = 0;
    std::vector<std::string> messages;
    bool anglais = true;

    RappelsCommande rappels() {
        RappelsCommande r;
        r.progression.debut = [this](int max, const std::string& t) {
            textes.push_back(t);
            maxima.push_back(max);
        };
        r.progression.fin = [this] { ++fins; };
        r.progression.anglais = [this] { return anglais; };
        r.afficheVue = [this] { ++vues; };
        r.avertit = [this](const std::string& m) { messages.push_back(m); };
        return r;
    }
};

inline PixelBGR Rvb(int r, int g, int b) {
    return PixelBGR{static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(r)};
}
inline PixelBGR Gris(int g) { return Rvb(g, g, g); }

// A picture of one colour: ImageUnie of the shared test pictures.

// Random colours, fixed seed.
inline ImageStore ImageAleatoire(std::int32_t w, std::int32_t h, unsigned graine) {
    ImageStore s = ImageBlanche(w, h);
    std::mt19937 g(graine);
    std::uniform_int_distribution<int> d(0, 255);
    for (std::int32_t y = 0; y < h; ++y)
        for (std::int32_t x = 0; x < w; ++x) s.ImageTravail(x, y) = Rvb(d(g), d(g), d(g));
    s.ImageAffichee = s.ImageTravail;
    return s;
}

// The display image equals the working image over the picture.
inline bool AfficheeEgaleTravail(const ImageStore& s) {
    for (std::int32_t y = 0; y < s.Hauteur; ++y)
        for (std::int32_t x = 0; x < s.Largeur; ++x)
            if (!(s.ImageAffichee(x, y) == s.ImageTravail(x, y))) return false;
    return true;
}
