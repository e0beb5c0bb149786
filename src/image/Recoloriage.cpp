/*
 * Recolours under the selection frame by driving the windows through AppelsRecoloriage, each call
 * optional. The mask is cleared and the phases refreshed, and a free phase row is required. Then
 * the colour is asked for, the frame is walked and each object met is filled. Finally the new
 * colour may be offered as the next phase letter.
 */
#include "image/Recoloriage.h"

#include <algorithm>

#include "image/TablePhases.h"
#include "preprocessing/Objets.h"

ResultatRecoloriage RecolorieSelection(ImageStore& image, const EtatOutils& etat,
                                       std::array<std::int32_t, 4>& couleurCourante, bool outilPeindre, bool anglais,
                                       const AppelsRecoloriage& a, const Progression& progression) {
    ResultatRecoloriage res;
    if (a.masqueChoisi && a.masqueChoisi() && a.annuleMasque) a.annuleMasque();
    if (a.metAJourPhases) a.metAJourPhases();
    const int derniere = a.dernierePhase ? a.dernierePhase() : -1;
    // Eight rows at most, index 7 being the last; with no callback the next row is 0.
    if (derniere >= 7) {
        if (a.erreur) a.erreur(anglais ? "No more phase available" : "Plus aucune phase disponible");
        return res;
    }
    const int r = derniere + 1;
    if (a.feuOrange) a.feuOrange();

    std::int32_t v = 0;
    PixelBGR nouvelle = CouleurBlanche;
    if (outilPeindre) {
        // Cancelling the dialog returns before any pixel changes.
        if (!a.choisirCouleur || !a.choisirCouleur(anglais ? "Color Image" : "Couleur image", v)) return res;
        if (a.couleurShape8) a.couleurShape8(v);
        couleurCourante = CouleurCouranteDe(v);
        nouvelle = DecomposeCouleur(v);
        if (a.information)
            a.information("r=" + std::to_string(nouvelle.Rouge) + " v=" + std::to_string(nouvelle.Vert) +
                          " b=" + std::to_string(nouvelle.Bleu));
    }

    const auto& rect = etat.RectangleSelection;
    progression.Debut(rect[3], outilPeindre ? (anglais ? "Change color" : "Changement de la couleur")
                                            : (anglais ? "Erase selection" : "Efface la sélection"));
    int n = 0;
    if (v != BlancRGB) {
        res.recolorie = true;
        FrontsRemplissage fronts;
        const std::int64_t y0 = rect[1], y1 = std::int64_t{rect[1]} + rect[3];
        const std::int64_t x0 = rect[0], x1 = std::int64_t{rect[0]} + rect[2];
        // Bounds are included: {10, 20, 5, 3} visits columns 10 to 15 and rows 20 to 23.
        for (std::int64_t y = y0; y <= y1; ++y) {
            progression.Avance(static_cast<int>(y - y0));
            if (y < 0 || y >= image.Hauteur) continue;
            const std::int64_t xa = std::max<std::int64_t>(x0, 0), xb = std::min<std::int64_t>(x1, image.Largeur - 1);
            for (std::int64_t x = xa; x <= xb; ++x) {
                const PixelBGR p = image.ImageTravail(x, y);
                // Pixels already white or already in the new colour are skipped, so an object
                // filled from an earlier pixel is not filled again and n counts fills.
                if (p == CouleurBlanche || p == nouvelle) continue;
                PeintObjet(image, static_cast<std::int32_t>(x), static_cast<std::int32_t>(y), nouvelle, false, {},
                           &fronts);
                ++n;
            }
        }
    }
    if (a.reaffiche) a.reaffiche();
    progression.Avance(0);
    progression.Fin();

    res.objets = n;
    // A phase is offered only when some object was recoloured and the colour is neither white nor
    // a defined row's swatch.
    int offre = n;
    if (v == BlancRGB) offre = 0;
    if (a.couleursDefinies) {
        const auto couleurs = a.couleursDefinies();
        if (std::find(couleurs.begin(), couleurs.end(), v) != couleurs.end()) offre = 0;
    }
    if (outilPeindre && offre >= 1) {
        // Letter of the next row: DernierePhase 2 gives r = 3, letter D.
        res.lettreOfferte = static_cast<char>('A' + r);
        const std::string lettre(1, res.lettreOfferte);
        if (a.okAnnuler && a.okAnnuler(anglais ? "Enable new phase " + lettre + " ?"
                                               : "Valider la nouvelle phase " + lettre + " ?")) {
            if (a.definitLigne) a.definitLigne(r, nouvelle);
            res.phaseAjoutee = true;
        }
    }
    if (a.metAJourPhases) a.metAJourPhases();
    if (a.finAffichage) a.finAffichage();
    return res;
}
