// The dispersion of a count: the spread of the line densities around the
// count, at every line spacing and with every detector.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "aide.h"

namespace {

enum class Detecteur { Standard, VersionN, Gris };
const char* Nom(Detecteur d) { return d == Detecteur::Standard ? "standard" : d == Detecteur::VersionN ? "N" : "grey"; }

// Vertical black stripes 16 pixels wide on white: every horizontal line
// (direction 90) meets the same boundaries. The lines cover 140 rows, so at
// the spacings 1, 2, 4 and 10 they stand for the same rows.
void Rayures(Travail& t) {
    NouvelleImage(t, 400, 153, Blanc);
    Peint(t, [](int x, int) { return (x / 16) % 2 == 0; }, Noir);
}

// Black discs of radius 10 at uneven places: the vertical lines (direction 0)
// meet them a varying number of times.
void Disques(Travail& t) {
    NouvelleImage(t, 220, 180, Blanc);
    const int centres[][2] = {{30, 30},  {75, 40},  {130, 28}, {185, 45}, {45, 85},   {100, 95},
                              {160, 90}, {28, 145}, {80, 150}, {140, 140}, {195, 150}, {115, 60}};
    Peint(t,
          [&](int x, int y) {
              for (const auto& c : centres)
                  if ((x - c[0]) * (x - c[0]) + (y - c[1]) * (y - c[1]) <= 100) return true;
              return false;
          },
          Noir);
}

void Parametres(Travail& t, int interligne, int pas, Detecteur d) {
    Reglages(t, interligne, pas);
    t.comptage.parametres.VersionN = d == Detecteur::VersionN;
    t.comptage.parametres.ComptageGris = d == Detecteur::Gris;
    // The edge detectors then mark both ends of each edge, so that the map
    // holds every crossing at its own position.
    t.comptage.parametres.CptBrut = d != Detecteur::Standard;
}

// The dispersion of direction theta worked out line by line, from the lines
// the sweep lays and the intercept map of a count made at that direction
// alone: with m a line's crossings per position examined, D the divisor of
// the counts, c the count and SA the analysed area, the dispersion is
// SA / N times the square root of the sum over the N lines of (m / D - c / SA)^2.
struct LigneParLigne {
    double ecart = 0;
    double comptes = 0;  // the count, summed from the lines
    int lignes = 0;
};

LigneParLigne Dispersion(Travail& t, int theta, Detecteur d) {
    const TablesComptage& tc = t.comptes;
    const bool bords = d != Detecteur::Standard;  // edge scan: from the second position, n = pf - pd
    const double D = d == Detecteur::VersionN ? 4 : 2;
    const double J = tc.Reglages.Interligne;
    const double SA = tc.SurfaceAnalysee;
    const double c = tc.ComptesIntercepts(0, theta);
    LigneParLigne r;
    std::vector<double> m;
    for (const LigneTrace& l : TraceDirection(t, theta)) {
        if (!l.detectee) continue;
        const double n = bords ? l.pf - l.pd : l.pf - l.pd + 2;
        int croisements = 0;
        for (const auto& e : l.echantillons)
            if (e.position >= (bords ? l.pd + 1 : l.pd) && e.position <= l.pf)
                croisements += t.image.CarteIntercepts(e.x, e.y, 0);
        m.push_back(croisements / n);
        r.comptes += croisements * J / D;
        ++r.lignes;
    }
    double V = 0;
    for (double mi : m) V += (mi / D - c / SA) * (mi / D - c / SA);
    r.ecart = r.lignes > 0 ? SA * std::sqrt(V) / r.lignes : 0;
    return r;
}

}  // namespace

TEST(Dispersion, LinesAllAlikeGiveNoDispersionAtAnySpacing) {
    // What is left is the one position by which a line's divisor differs
    // from the width of the analysed area (388 or 386 against 387 here):
    // below 0.1 % of the count, where the spread of the densities was taken
    // as 8 to 35 % of it at spacings above 1, and with the "N version".
    for (Detecteur d : {Detecteur::Standard, Detecteur::VersionN, Detecteur::Gris})
        for (int j : {1, 2, 4, 10}) {
            Travail t;
            Rayures(t);
            Parametres(t, j, 90, d);
            ASSERT_EQ(Compte(t).statut, StatutComptage::Termine);
            const double c = t.comptes.ComptesIntercepts(0, 90);
            const double E = t.comptes.EcartIntercepts(0, 90);
            ASSERT_GT(c, 1500) << Nom(d);
            EXPECT_LT(E, 1e-3 * c) << "spacing " << j << ", " << Nom(d);
            const LigneParLigne v = Dispersion(t, 90, d);
            ASSERT_EQ(v.comptes, c) << "spacing " << j << ", " << Nom(d);
            EXPECT_NEAR(E, v.ecart, 1e-6 * c) << "spacing " << j << ", " << Nom(d);
        }
}

TEST(Dispersion, LinesThatDifferGiveTheSpreadOfTheirDensities) {
    for (Detecteur d : {Detecteur::Standard, Detecteur::VersionN, Detecteur::Gris})
        for (int j : {1, 2, 4, 10}) {
            Travail t;
            Disques(t);
            Parametres(t, j, 180, d);
            ASSERT_EQ(Compte(t).statut, StatutComptage::Termine);
            const TablesComptage& tc = t.comptes;
            const double E = tc.EcartIntercepts(0, 0);
            const LigneParLigne v = Dispersion(t, 0, d);
            ASSERT_EQ(v.comptes, tc.ComptesIntercepts(0, 0)) << "spacing " << j << ", " << Nom(d);
            ASSERT_GT(v.ecart, 0.02 * v.comptes) << "spacing " << j << ", " << Nom(d);
            EXPECT_NEAR(E, v.ecart, 1e-9 * v.ecart) << "spacing " << j << ", " << Nom(d);
            if (j == 1 && d == Detecteur::Standard) {
                // At spacing 1 with the standard detector: the plain form
                // SC / 4 - c * SD / SA + N * (c / SA)^2, as always.
                const double SA = tc.SurfaceAnalysee, c = tc.ComptesIntercepts(0, 0);
                const double N = tc.LignesParAngle(0, 0);
                const double V = tc.SommeCarresDensites(0, 0) / 4 - c * tc.SommeDensites(0, 0) / SA +
                                 N * std::pow(c / SA, 2);
                EXPECT_EQ(E, SA * std::sqrt(V) / N);
                EXPECT_NEAR(E, 10.082532918529996, 1e-12 * E);  // the value of this picture before
            }
        }
}
