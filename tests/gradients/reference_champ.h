// The plain gradient field sum, kept as the reference the fast form must match
// bit for bit.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "gradients/ChampGradient.h"
#include "gradients/Parallele.h"
#include "shell/Arrondi.h"

namespace plain {
// One mask cell in summing order: its offset from the centre pixel and its two weights, cast to
// int.
struct Position {
    int dx, dy;
    int wx, wy;
};
// Border pixels, and any pixel that fails the test further down, keep the values filled in first;
// when W or H is at most 2e nothing else is written.
void ChampDepuisSource(const std::uint8_t* S, std::int32_t W, std::int32_t H, const MasquesGradient& m, double seuil,
                       std::uint8_t* direction, std::uint8_t* force, const Progression& progression, int threads) {
    const std::size_t taille = static_cast<std::size_t>(W) * static_cast<std::size_t>(H);
    std::fill(direction, direction + taille, DirectionIndefinie);
    std::fill(force, force + taille, std::uint8_t{0});
    const int e = m.e;
    if (W <= 2 * e || H <= 2 * e) return;

    // Every term S * w / D, looked up by |w| and S: the same division, once.
    int wmax = 0;
    // The table has one row for each absolute weight from 0 up to the largest |weight| found in
    // m.X.
    for (double w : m.X) wmax = std::max(wmax, static_cast<int>(std::abs(w)));
    // Row |w| holds v·|w|/diviseur for v = 0..255; a negative weight subtracts the same entry, and
    // since negation is exact in doubles this equals the direct division v·w/diviseur.
    std::vector<double> quotients(static_cast<std::size_t>(wmax + 1) * 256);
    for (int w = 0; w <= wmax; ++w)
        for (int v = 0; v < 256; ++v)
            quotients[static_cast<std::size_t>(w) * 256 + v] = (static_cast<double>(v) * w) / m.diviseur;
    // Positions in summing order, rows of the mask outer; zero weights add
    // nothing and are left out.
    std::vector<Position> positions;
    // dy outer and dx inner fixes the order in which the doubles are added, and the bit-for-bit
    // match depends on that order.
    for (int dy = -e; dy <= e; ++dy)
        for (int dx = -e; dx <= e; ++dx)
            positions.push_back({dx, dy, static_cast<int>(m.x(dx, dy)), static_cast<int>(m.y(dx, dy))});

    // With x0 = e and |dx| ≤ e, every read stays inside its row; for example W = 10 and e = 1 give
    // columns 1..8, so nx = 8.
    const std::int32_t x0 = e, x1 = W - 1 - e;  // interior columns
    const std::size_t nx = static_cast<std::size_t>(x1 - x0 + 1);
    auto ligne = [&](std::int32_t y) {
        // thread_local lets each worker thread reuse its own buffers, and assign clears them for
        // every row.
        thread_local std::vector<double> gx, gy;
        gx.assign(nx, 0.0);
        gy.assign(nx, 0.0);
        double* GX = gx.data();
        double* GY = gy.data();
        for (const Position& p : positions) {
            const std::uint8_t* src = S + static_cast<std::size_t>(y + p.dy) * W + (x0 + p.dx);
            // A zero weight is skipped here, so it adds nothing to the sum.
            if (p.wx != 0) {
                const double* T = quotients.data() + static_cast<std::size_t>(std::abs(p.wx)) * 256;
                if (p.wx > 0)
                    for (std::size_t i = 0; i < nx; ++i) GX[i] += T[src[i]];
                else
                    for (std::size_t i = 0; i < nx; ++i) GX[i] -= T[src[i]];
            }
            if (p.wy != 0) {
                const double* T = quotients.data() + static_cast<std::size_t>(std::abs(p.wy)) * 256;
                if (p.wy > 0)
                    for (std::size_t i = 0; i < nx; ++i) GY[i] += T[src[i]];
                else
                    for (std::size_t i = 0; i < nx; ++i) GY[i] -= T[src[i]];
            }
        }
        std::uint8_t* dir = direction + static_cast<std::size_t>(y) * W + x0;
        std::uint8_t* fo = force + static_cast<std::size_t>(y) * W + x0;
        for (std::size_t i = 0; i < nx; ++i) {
            // A zero gradient leaves the pixel with its fill values.
            if (GX[i] == 0 && GY[i] == 0) continue;
            const DirectionForce r = DirectionDepuisDerivees(GX[i], GY[i]);
            // A strength equal to seuil counts; a direction above 180 is never written.
            if (r.s >= seuil && r.d <= 180) {
                dir[i] = static_cast<std::uint8_t>(Arrondi(r.d));
                // Clamping to 255 before rounding keeps the value within a byte.
                fo[i] = static_cast<std::uint8_t>(Arrondi(std::min(r.s, 255.0)));
            }
        }
    };
    // Rows run from e towards H−e, and the callback reports progress for each row.
    gradients::ParLignes(e, H - e, threads, W * static_cast<std::int64_t>(m.n) * m.n, ligne,
                         [&progression](std::int32_t y) { progression.Avance(y); });
}
}  // namespace plain
