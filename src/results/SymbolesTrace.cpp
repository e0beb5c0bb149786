/*
 * Draws a marker symbol on a drawing target and records its outline in the drawing lists. The
 * target's fill style, fill colour, line colour and width are read first and put back last, so the
 * caller's settings are unchanged afterwards.
 */
#include "results/SymbolesTrace.h"

#include <cmath>

#include "results/ListeDessin.h"
#include "results/SurfaceDessin.h"
#include "shell/Arrondi.h"

void DessineSymbole(double code, SurfaceDessin& cible, ListesDessin& listes, double x, double y, double taille,
                    std::int32_t couleurTrait, std::int32_t couleurFond, float epaisseur) {
    // Read before any change; the last three calls restore these four values.
    const int styleAvant = cible.LitStyleRemplissage();
    const std::int32_t fondAvant = cible.LitCouleurRemplissage();
    const std::int32_t traitAvant = cible.LitCouleurTrait();
    const int epaisseurAvant = cible.LitEpaisseurTrait();

    // A background of -1 gives a transparent fill and keeps the previous fill colour.
    if (couleurFond == -1) cible.Remplissage(1, fondAvant);
    else cible.Remplissage(0, couleurFond);
    cible.CouleurTrait(couleurTrait);

    if (code == 3.0) {
        constexpr double pi = 3.14159265358979;
        cible.EpaisseurTrait(Arrondi(1.5 * static_cast<double>(epaisseur)));
        cible.Cercle(x, y, taille, couleurTrait);
        // 19 points: the start at 0 degrees plus 18 more, from 20 to 360 degrees, the last one
        // closing on the start.
        listes.AjouteDebutFigure(static_cast<float>(x + taille), static_cast<float>(y), couleurTrait, couleurFond, 19);
        for (int a = 20; a <= 360; a += 20) {
            double t = a * pi / 180.0;
            listes.AjouteLigneVers(static_cast<float>(x + taille * std::cos(t)),
                                   static_cast<float>(y + taille * std::sin(t)));
        }
    }
    // Whatever the code, the centre dot follows at the plain width.
    cible.EpaisseurTrait(Arrondi(static_cast<double>(epaisseur)));
    cible.Point(x, y, couleurTrait);

    cible.Remplissage(styleAvant, fondAvant);
    cible.CouleurTrait(traitAvant);
    cible.EpaisseurTrait(epaisseurAvant);
}
