// Test helpers: a piece of work with a synthetic picture.
#pragma once
#include <cmath>
#include <cstring>
#include <functional>

#include "counting/Balayage.h"
#include "counting/Cadre.h"
#include "counting/Classification.h"
#include "commun/Images.h"
#include "counting/Comptage.h"
#include "shell/Travail.h"

inline void Peint(Travail& t, const std::function<bool(int, int)>& dedans, PixelBGR c) {
    for (int y = 0; y < t.image.Hauteur; ++y)
        for (int x = 0; x < t.image.Largeur; ++x)
            if (dedans(x, y)) t.image.ImageTravail(x, y) = c;
}

// Phase A = black (the start-up state); optionally phase B = white.
inline void PhasesNoirBlanc(Travail& t, bool avecBlanc) {
    if (avecBlanc) {
        t.phases.CouleurCourante = {CouleurRGB(255, 255, 255), 255, 255, 255};
        t.phases.DefinitLigne(1);
    }
}

// Parameters of a count: spacing, step, kernel, with a scale so no question is asked.
inline void Reglages(Travail& t, int interligne, int pas, const char* noyau = "10") {
    ParametresComptage& p = t.comptage.parametres;
    p.IndexInterligne = interligne - 1;
    p.TextePasAngulaire = std::to_string(pas);
    p.TexteNoyau = noyau;
    p.TexteEchelle = "10";
}

inline ResultatComptage Compte(Travail& t) { return Comptage(t, Progression{}, RappelsComptage{}); }

// Frame, kernel and classes for geometry checks, without a sweep.
inline void Prepare(Travail& t) {
    ParametresComptage& p = t.comptage.parametres;
    PrepareFiltre(p, t.comptage.filtre);
    AppliqueCadre(t.image.Largeur, t.image.Hauteur, t.comptage.filtre.DemiFiltre, p.Disque, p, t.comptage.cadre);
    ComptePixels(t, Progression{});
}

// Same size and the same bytes.
template <typename T>
bool MemesOctets(const T& a, const T& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(*a.data())) == 0;
}
