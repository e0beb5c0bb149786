/*
 * Fills one EllipsesFourier row per sub-population from the Fourier series already computed.
 * Remplit takes the order-1 phase as the direction and evaluates the intercept series along it and
 * across it. It turns each value into a mean traverse length, area over count, and stores the
 * angle, both axes and the area. RemplitEllipsesFourier picks the rows: the selection alone, one
 * per phase slot, or one per usable window.
 */
#include "results/EllipsesSousPopulations.h"

#include <cmath>

namespace {

const double Pi = 4.0 * std::atan(1.0);

void Remplit(ResultatsFourier& r, int ligne, const Tableau2D<double>& amp, const Tableau2D<double>& ang,
             std::int64_t rang, double nPix, double P) {
    const double phi1 = ang(rang, 1);
    // The long axis lies a quarter turn from the order-1 phase, folded into [0, pi].
    const double psi = PlieRadians(Pi / 2.0 + phi1);
    const double Ra = EvalueSerieFourier(amp, ang, rang, Pi / 2.0 + phi1, r.OrdreFourier, GenreSerie::Intercepts);
    // A direction with no intercept in the series gives a length of 0 instead of a division by
    // zero.
    const double La = Ra > 0 ? nPix / Ra : 0.0;
    const double Rb = EvalueSerieFourier(amp, ang, rang, phi1, r.OrdreFourier, GenreSerie::Intercepts);
    const double Lb = Rb > 0 ? nPix / Rb : 0.0;
    // Columns: 1 the angle in degrees, 2 and 3 the axes as (4 / pi) times length times pixel
    // length, 4 the area in pixels.
    r.EllipsesFourier(ligne, 1) = psi * 180.0 / Pi;
    r.EllipsesFourier(ligne, 2) = (4.0 / Pi) * La * P;
    r.EllipsesFourier(ligne, 3) = (4.0 / Pi) * Lb * P;
    r.EllipsesFourier(ligne, 4) = nPix;
}

}  // namespace

void RemplitEllipsesFourier(const TablesComptage& comptes, const EntreeFourier& e, ResultatsFourier& r) {
    const double P = e.LongueurPixel;
    // Fewer than one sub-population: the series of the phases and windows were
    // not computed this run, so no row is written from them.
    if (r.NbFaces < 1) return;
    if (r.NbFaces == 1) {
        Remplit(r, 1, r.AmplitudesFourier, r.AnglesFourier, SlotSelection, comptes.SurfacePhases(SlotSelection), P);
    } else if (e.SousPopulationsPhases()) {
        for (int s = 0; s <= r.DernierePhase; ++s)
            Remplit(r, s + 1, r.AmplitudesFourier, r.AnglesFourier, s, comptes.SurfacePhases(s), P);
    } else if (e.NbFenetres > 1) {
        // Window rows stop below NbSousPopulations, so a window never writes past the last row:
        // with w + 1 as the row, the last written is NbSousPopulations - 1.
        for (int w = 0; w < r.NbFenetresUtiles && w + 1 < NbSousPopulations; ++w)
            Remplit(r, w + 1, r.AmplitudesFenetres, r.AnglesFenetres, w,
                    r.SurfacePhasesFenetres[static_cast<std::size_t>(w)], P);
    }
}
