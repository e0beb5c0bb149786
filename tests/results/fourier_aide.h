// Synthetic counts for the results tests.
#pragma once
#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "counting/TablesComptage.h"
#include "results/Fourier.h"

inline const double kPi = 4.0 * std::atan(1.0);

struct Cas {
    std::unique_ptr<TablesComptage> comptes = std::make_unique<TablesComptage>();
    std::unique_ptr<ResultatsFourier> r = std::make_unique<ResultatsFourier>();
    EntreeFourier e;

    // One counted phase (slot 0, checked) with counts f(a) at every step and `aire` pixels.
    explicit Cas(int pas = 9, double aire = 1000, int surfaceAnalysee = 4000) {
        e.PasAngulaire = pas;
        e.DernierePhase = 0;
        e.DernierePhaseComptee = 0;
        e.SlotCoche[0] = true;
        e.SlotActif[0] = true;
        e.NbLignesPhaseActives = 1;
        e.OptionExport = 2;
        e.NbFacesGrille = 1;
        e.Aleatoire = [] { return 0.5; };
        comptes->SurfacePhases(0) = static_cast<std::int32_t>(aire);
        comptes->SurfaceAnalysee = surfaceAnalysee;
    }
    void Comptes(int slot, const std::function<double(double)>& f) {
        for (int a = 0; a <= 179; a += e.PasAngulaire) comptes->ComptesIntercepts(slot, a) = f(a);
    }
    void Lance() { CalculeResultatsFourier(*comptes, e, *r); }
};

inline std::vector<std::string> Lignes(const std::string& texte) {
    std::vector<std::string> l;
    std::size_t debut = 0;
    for (;;) {
        std::size_t p = texte.find("\r\n", debut);
        if (p == std::string::npos) break;
        l.push_back(texte.substr(debut, p - debut));
        debut = p + 2;
    }
    return l;
}

// Ideal intercept counts of aligned ellipses (axes a >= b, long axis at psi
// degrees in the counting convention): a line of direction theta meets each
// ellipse over its width across theta, twice per crossing.
inline double CompteEllipse(double theta, double a, double b, double psi, double nombre) {
    double d = (theta - psi) * kPi / 180.0;
    double largeur = 2.0 * std::sqrt(a * a * std::sin(d) * std::sin(d) + b * b * std::cos(d) * std::cos(d));
    return nombre * largeur;  // 2 crossings per chord, counts halved
}
