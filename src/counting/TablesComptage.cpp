#include "counting/TablesComptage.h"

#include <cmath>

int ClasseTraversee(std::int64_t l, int pasCSD) {
    if (l <= 0) return 0;
    const std::int64_t c = (l - 1) / pasCSD;
    return c > 127 ? 128 : static_cast<int>(c);
}

void TablesComptage::EffaceAvantComptage() {
    ClasseMaxTraversee = 0;
    ComptesIntercepts.clear();
    SommeDensites.clear();
    SommeCarresDensites.clear();
    EcartIntercepts.clear();
    LignesParAngle.clear();
    HistoTraversees.clear();
}

void TablesComptage::Normalise(int pasAngulaire, int dernierePhaseComptee, int dernierePhase, int nbCellules,
                               int diviseur, int interligne) {
    const double D = diviseur;
    const double J = interligne;
    const double SA = SurfaceAnalysee;
    ComptesMax = 0;
    for (int t = 0; t <= 179; t += pasAngulaire)
        for (int k = 0; k <= dernierePhaseComptee; ++k)
            for (int n = 0; n < nbCellules; ++n) {
                double& v = ComptesIntercepts(RangCellule(k, n), t);
                v = v / D;
            }
    for (int k = 0; k <= dernierePhase; ++k)
        for (int t = 0; t <= 179; t += pasAngulaire) {
            double c = ComptesIntercepts(k, t) / D;
            ComptesIntercepts(k, t) = c;
            if (c > ComptesMax) ComptesMax = c;
            // Dispersion: with m the crossings per position of one of the N
            // lines of the direction, V is the sum over the lines of
            // (m / D - c / SA)^2 and SA * sqrt(V) / N the standard error of c.
            // The line densities carry the spacing J (each crossing adds J)
            // and LignesParAngle is N * J. Written so that at spacing 1 with
            // the divisor 2 every operation rounds as in the plain form
            // SC / 4 - c * SD / SA + N * (c / SA)^2.
            const double N = LignesParAngle(t, 0) / J;
            const double JD = J * D;
            const double V = SommeCarresDensites(k, t) / (JD * JD) - c * SommeDensites(k, t) * 2 / (SA * J * D) +
                             N * std::pow(c / SA, 2);
            EcartIntercepts(k, t) = (V > 0 && N > 0) ? SA * std::sqrt(V) / N : 0.0;
        }
}
