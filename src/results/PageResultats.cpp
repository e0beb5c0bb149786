/*
 * Draws the results page: the spectrum diagram in cell 1, then each rose kind in cell 3 + kind,
 * every cell shifted by 10 for the printer, counting roses drawn or stopped by a=b=0.
 */
#include "results/PageResultats.h"

#include "results/ListeDessin.h"
#include "results/Rose.h"

ResultatPage DessinePageResultats(SurfaceDessin& cible, bool imprimante, const EntreeDiagramme& diagramme,
                                  ResultatsFourier& r, ListesDessin& listes, EntreesRose roses,
                                  const OptionsRose& options, const Progression& progression) {
    ResultatPage res;
    const int style = imprimante ? 10 : 0;
    std::int16_t cas = static_cast<std::int16_t>(1 + style);
    res.Diagramme = DessineSpectreFourier(cible, cas, diagramme, r);
    // The roses must use the Fourier order the diagram has just left in r.
    roses.OrdreFourier = r.OrdreFourier;
    for (int type = RoseIntercepts; type <= RoseForme; ++type) {
        const int casePage = 3 + type + style;
        ResultatRose rr = DessineRose(cible, listes, roses, options, type, casePage, progression);
        if (rr.MessageAB0) ++res.RosesAB0;
        if (rr.Dessinee) ++res.RosesDessinees;
    }
    return res;
}
