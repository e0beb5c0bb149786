/*
 * Reduces one rectangle of the gradient field to a principal direction and two values, reusing the
 * rose's step parsing, box sums and tensor. The step is checked before the progress window opens,
 * so a refused step opens none; every later path closes it again.
 */
#include "gradients/StatGradientZone.h"

#include <algorithm>
#include <cmath>

#include "gradients/RoseGradient.h"
#include "shell/Arrondi.h"
#include "shell/Travail.h"

StatutZone StatGradientZone(const Travail& t, double& direction, double& valeur1, double& valeur2, double x0,
                            double x1, double y0, double y1, const ReglagesZone& reglages,
                            const Progression& progression) {
    const std::int32_t W = t.image.Largeur, H = t.image.Hauteur;
    if (W <= 0 || H <= 0 || !t.gradient.Utilisable(W, H)) return StatutZone::PasDeChamp;
    const double seuil = reglages.seuil;
    const std::optional<double> pas = LitPasRose(reglages.texteStep, reglages.SeparateurDecimal);
    if (!pas) return StatutZone::PasRefuse;
    const double p = *pas;

    progression.Debut(H, "Prép. Gradient " + std::to_string(Arrondi(seuil)),
                      "Prep. Gradient " + std::to_string(Arrondi(seuil)));
    HistoDirections h{};
    const Tableau3D<std::uint8_t>& g = t.gradient.Gradient;
    // x1 and y1 are exclusive: x0 = 10.4, x1 = 20.6 give columns 10..20; an empty or outside
    // rectangle counts nothing.
    const std::int32_t c0 = std::max(0, Arrondi(x0)), c1 = std::min(W - 1, Arrondi(x1 - 1));
    const std::int32_t l0 = std::max(0, Arrondi(y0)), l1 = std::min(H - 1, Arrondi(y1 - 1));
    // Planes are read as rows of n0 values, which may be longer than the picture.
    const std::int64_t L = g.n0();
    const std::uint8_t* dir = g.plan(1);
    const std::uint8_t* force = g.plan(2);
    for (std::int32_t y = l0; y <= l1; ++y) {
        progression.Avance(y);
        const std::uint8_t* d = dir + y * L;
        const std::uint8_t* f = force + y * L;
        for (std::int32_t x = c0; x <= c1; ++x)
            if (f[x] >= seuil) ++h[d[x]];
    }
    h[0] += h[180];
    h[180] = 0;

    // Unlike the rose, directions keep the typed step: p = 2.5 reads sums at 0, 2, 5, 8, ...
    const std::vector<double> directions = DirectionsPas(p);
    SommesDirections R{};
    SommesParPas(h, directions, Arrondi(p), R);
    double M = 0;
    for (double b : directions) M = std::max(M, R[static_cast<std::size_t>(Arrondi(b))]);

    StatutZone statut;
    // M is 0 when no pixel reaching the threshold has a direction 0..180.
    if (M <= 0) {
        direction = 0;
        valeur1 = valeur2 = 0.00001;
        statut = StatutZone::AucunPixel;
    } else {
        const Tenseur te = TenseurDirections(R, directions, p);
        if (te.isotrope) {
            direction = DirectionIndefinie;
            statut = StatutZone::Isotrope;
        } else {
            direction = te.a;
            valeur1 = te.L1;
            valeur2 = te.L2;
            statut = StatutZone::Fait;
        }
    }
    progression.Fin();
    return statut;
}
