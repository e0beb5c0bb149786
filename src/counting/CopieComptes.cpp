/*
 * Builds the tab-separated clipboard text of the intercept counts, with CR LF line ends and the
 * caller's decimal separator. It writes a header of picture size, analysed area, steps, line
 * spacing and kernel length, taken from the settings saved with the count. A heading of
 * chord-class centres follows, then, for each counted slot, its phase value, its area and one row
 * per direction.
 */
#include "counting/CopieComptes.h"

#include "shell/Arrondi.h"
#include "shell/Travail.h"

std::string CopieComptesIntercepts(const Travail& t, const EnTeteCopie& e) {
    const bool en = e.Anglais;
    const char sep = e.SeparateurDecimal;
    const TablesComptage& tc = t.comptes;
    const ReglagesComptes& r = tc.Reglages;
    const ImageStore& im = t.image;
    const std::string TAB = "\t", FIN = "\r\n";
    auto entier = [](long long v) { return std::to_string(v); };
    auto reel = [sep](double v) { return TexteNombre(v, sep); };
    auto L = [en](const char* fr, const char* anglais) { return std::string(en ? anglais : fr); };

    // A step below 1 is raised to 1 so the direction loop always advances; the header still prints
    // the stored step.
    const int pasAngulaire = r.PasAngulaire >= 1 ? r.PasAngulaire : 1;
    const int pasCSD = r.PasCSD;
    // Class columns are clamped to 0 through 128: -3 gives column 0 alone, 200 gives 129 columns.
    const int classeMax = tc.ClasseMaxTraversee < 0 ? 0 : (tc.ClasseMaxTraversee > 128 ? 128 : tc.ClasseMaxTraversee);

    std::string s;
    s.reserve(4096);
    s += L("Intercepts d'objets gris", "Intercepts of grey objects ") + FIN;
    s += "Shape preferred orientation by the intercept method (Quarvane)" + FIN;
    s += L("Titre", "Title") + TAB + e.Titre + FIN;
    s += FIN;
    s += "Image" + TAB + e.NomImage + FIN;
    s += FIN;
    // The product is taken in 64 bits: 70000 x 70000 would overflow 32 bits.
    s += L("Surface totale", "Image area") + TAB + entier(static_cast<long long>(im.Largeur) * im.Hauteur) + FIN;
    s += L("Lignes", "Lines") + TAB + entier(im.Hauteur) + TAB + "ang Xo" + TAB + e.AngleXo + TAB + "ang Yo" + TAB +
         e.CoteYo + FIN;
    s += L("Colonnes", "Columns") + TAB + entier(im.Largeur) + TAB + e.LargeurPhysique + TAB + e.Unite + FIN;
    s += L("Surface analysée", "Analysis area") + TAB + entier(tc.SurfaceAnalysee) + TAB + entier(tc.SurfaceAnalysee) +
         FIN;
    s += L("Pas angulaire", "Angular step") + TAB + entier(r.PasAngulaire) + TAB + L("pas CSD", "CSD step") + TAB +
         entier(pasCSD) + FIN;
    // The count's own line spacing and kernel length.
    s += "Delta" + TAB + entier(r.Interligne) + TAB + L("Filtre", "Filter") + TAB + entier(2 * r.DemiFiltre) + FIN;
    if (en) s += "Analysis" + TAB + entier(im.NbObjets) + TAB + "objects" + FIN;
    else s += "Analyse" + TAB + "globale" + FIN;
    s += L("Niveau de gris", "Grey level") + "Angle°" + TAB + "Intercepts" + TAB + "S" + TAB;
    // Class centres: the mean of the lengths i w + 1 .. (i + 1) w of class i.
    for (int i = 0; i <= classeMax; ++i) s += reel((pasCSD + 1.0) / 2.0 + static_cast<double>(i) * pasCSD) + TAB;
    s += FIN;

    // At most slots 0 to 7 are written; a last counted phase below 0 writes no slot.
    const int derniere = r.DernierePhaseComptee > 7 ? 7 : r.DernierePhaseComptee;
    for (int k = 0; k <= derniere; ++k) {
        s += "Phase" + TAB + entier(t.phases.Table(k, 0)) + FIN;
        s += L("Surface phase", "Phase area") + TAB + entier(tc.SurfacePhases(k)) + FIN;
        // With step 5, the rows are 0, 5, up to 175: 36 rows per slot.
        for (int th = 0; th <= 179; th += pasAngulaire) {
            s += entier(th) + TAB + reel(tc.ComptesIntercepts(k, th)) + TAB + reel(tc.EcartIntercepts(k, th)) + TAB;
            for (int j = 0; j <= classeMax; ++j) s += entier(tc.HistoTraversees(k, th, j)) + TAB;
            s += FIN;
        }
    }
    return s;
}
