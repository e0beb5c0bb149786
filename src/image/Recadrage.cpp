/*
 * Crops in three phases: the width and four margins are read from their texts, asking again
 * through the SaisieTexte callback until each is a number; the margins are rounded, clamped and
 * checked against the picture; then the kept rectangle is copied into new arrays that replace the
 * store's. The physical width is rescaled by the kept fraction of columns, and the count tables
 * are zeroed.
 */
#include "image/Recadrage.h"

#include "shell/Arrondi.h"

namespace {

// Corrects the text; asks again while it is not a number. False when the
// user cancels.
bool DemandeNombre(std::string& texte, const std::string& invite, const std::string& titre, char sepDec,
                   char sepEtr, const SaisieTexte& saisie, double& valeur) {
    texte = CorrigeDecimale(texte, sepDec, sepEtr);
    while (!LitNombre(texte, sepDec, valeur)) {
        std::string reponse;
        // Without a callback, a text that stays non-numeric ends the crop as a cancel would.
        if (!saisie || !saisie(invite, titre, reponse)) return false;
        texte = CorrigeDecimale(reponse, sepDec, sepEtr);
    }
    return true;
}

void EffaceResultats(TablesComptage& c) {
    c.ClasseMaxTraversee = 0;
    // Zeroes the surfaces, intercept tables and traverse histograms for phases 0 to 8 in every
    // direction.
    for (int k = 0; k <= 8; ++k) c.SurfacePhases(k) = 0;
    for (int t = 0; t < NbDirections180; ++t)
        for (int k = 0; k <= 8; ++k) {
            c.ComptesIntercepts(k, t) = 0.0;
            c.EcartIntercepts(k, t) = 0.0;
            for (int n = 0; n < NbClassesTraversee; ++n) c.HistoTraversees(k, t, n) = 0;
        }
}

}  // namespace

ResultatRecadrage RecadreImage(ImageStore& image, TablesComptage& comptes, const EntreeRecadrage& entree,
                               bool anglais, char sepDec, char sepEtr, const SaisieTexte& saisie,
                               const Progression& progression) {
    ResultatRecadrage r;
    // Copied first so that a refusal or a cancel hands back the texts as corrected so far.
    r.TextColonnes = entree.TextColonnes;
    r.marges = entree.marges;
    if (image.Largeur <= 0 || image.Hauteur <= 0) return r;

    double largeurPhysique = 0.0;
    if (!DemandeNombre(r.TextColonnes, anglais ? "Scale :" : "Echelle :", "Image", sepDec, sepEtr, saisie,
                       largeurPhysique))
        return r;
    static const char* invitesEn[4] = {"Left :", "Top :", "Right :", "Bottom :"};
    static const char* invitesFr[4] = {"Gauche :", "Haut :", "Droite :", "Bas :"};
    std::array<double, 4> valeurs{};
    for (int i = 0; i < 4; ++i)
        if (!DemandeNombre(r.marges[static_cast<std::size_t>(i)], anglais ? invitesEn[i] : invitesFr[i], "Cadre",
                           sepDec, sepEtr, saisie, valeurs[static_cast<std::size_t>(i)]))
            return r;

    std::int64_t L = Arrondi(valeurs[0]), T = Arrondi(valeurs[1]);
    std::int64_t R = Arrondi(valeurs[2]), B = Arrondi(valeurs[3]);
    // Negative margins become 0 and their boxes read "0".
    if (T < 0) { T = 0; r.marges[1] = "0"; }
    if (L < 0) { L = 0; r.marges[0] = "0"; }
    if (B < 0) { B = 0; r.marges[3] = "0"; }
    if (R < 0) { R = 0; r.marges[2] = "0"; }
    // An oversized pair drops the bottom or right margin, not the top or left: height 100 with T =
    // 60 and B = 50 sets B = 0 and keeps 40 rows.
    if (T + B > image.Hauteur) { B = 0; r.marges[3] = "0"; }
    if (L + R > image.Largeur) { R = 0; r.marges[2] = "0"; }
    const std::int64_t nL = image.Largeur - L - R;
    const std::int64_t nH = image.Hauteur - T - B;
    // A top margin equal to the full height leaves B at 0 but no rows, and is refused here.
    if (nL < 1 || nH < 1) {
        r.message = {"Les marges ne laissent aucune ligne ou aucune colonne de l'image : recadrage refusé.",
                     "The margins leave no row or no column of the image: cropping refused."};
        return r;
    }

    progression.Debut(image.Hauteur, anglais ? "Resize image" : "Recadre l'image");
    const std::int32_t W = static_cast<std::int32_t>(nL), H = static_cast<std::int32_t>(nH);
    // Rows get the aligned width A; only the first W columns are copied.
    const std::int32_t A = CalculeLargeurAlignee(W);
    ImageBGR travail(A, H);
    Tableau2D<std::int32_t> classes(A, H);
    for (std::int32_t y = 0; y < H; ++y) {
        progression.Avance(y);
        const PixelBGR* src = image.ImageTravail.ligne(y + T) + L;
        const std::int32_t* srcC = image.PhasePixel.ligne(y + T) + L;
        PixelBGR* dst = travail.ligne(y);
        std::int32_t* dstC = classes.ligne(y);
        for (std::int32_t x = 0; x < W; ++x) {
            dst[x] = src[x];
            dstC[x] = srcC[x];
        }
    }
    // Taken before Largeur changes, for the rescale below.
    const double ancienneLargeur = image.Largeur;
    image.ImageTravail = std::move(travail);
    image.PhasePixel = std::move(classes);
    image.CarteIntercepts.redim(A, H, 9);
    image.LargeurAlignee = A;

    // Example: 10.0 across 200 columns, cropped to 150, gives 7.5.
    const double w = largeurPhysique * W / ancienneLargeur;
    double arrondie = 0.0;
    const std::string fixe = FormatNombre(w, "0.00000", sepDec);
    // Formatted to five decimals, then rewritten through TexteNombre when that text reads back as
    // a number.
    r.TextColonnes = LitNombre(fixe, sepDec, arrondie) ? TexteNombre(arrondie, sepDec) : fixe;

    image.Largeur = W;
    image.Hauteur = H;
    r.marges = {"0", "0", "0", "0"};
    progression.Debut(H, anglais ? "Display image" : "Affiche image");
    image.ImageAffichee = image.ImageTravail;
    progression.Avance(0);
    progression.Fin();

    image.NbObjets = 0;
    EffaceResultats(comptes);
    r.fait = true;
    r.margesAppliquees = {static_cast<std::int32_t>(L), static_cast<std::int32_t>(T), static_cast<std::int32_t>(R),
                          static_cast<std::int32_t>(B)};
    r.gradientPerime = true;
    return r;
}
