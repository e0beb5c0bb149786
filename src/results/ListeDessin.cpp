/*
 * Records drawings into list 0. Each append goes through Debut, which fixes the record number,
 * trims the vectors to the records before it and pushes the scaled point. The caller then pushes
 * the kind, colours and point count, so all five vectors keep one length. NouvelEnregistrement
 * resets the counters and leaves a placeholder record that the next append discards. CopieListe
 * copies the counted records and texts into a kept list. TraceSegment and TraceTexte draw on the
 * surface and record the same figure.
 */
#include "results/ListeDessin.h"

#include <limits>

#include "results/SurfaceDessin.h"

std::size_t ListesDessin::Debut(float x, float y) {
    ListeDessin& l = Listes[0];
    std::size_t n;
    // The first append after NouvelEnregistrement restarts at record 1 and clears the text count;
    // later appends number on from NbElementsListe.
    if (NouvelleListe) {
        NouvelleListe = false;
        NbTextesListe = 0;
        n = 1;
    } else {
        n = static_cast<std::size_t>(NbElementsListe) + 1;
    }
    NbElementsListe = static_cast<std::int32_t>(n);
    // Elements beyond n left by an earlier, longer recording are dropped.
    l.X.resize(n - 1);
    l.Y.resize(n - 1);
    l.CouleurTrait.resize(n - 1);
    l.CouleurFond.resize(n - 1);
    l.NbPoints.resize(n - 1);
    l.X.push_back(static_cast<float>(static_cast<double>(EchelleListe) * x));
    l.Y.push_back(static_cast<float>(static_cast<double>(EchelleListe) * y));
    return n;
}

void ListesDessin::AjouteLigneVers(float x, float y) {
    Debut(x, y);
    ListeDessin& l = Listes[0];
    l.CouleurTrait.push_back(-1);
    l.CouleurFond.push_back(-1);
    l.NbPoints.push_back(-1);
}

void ListesDessin::AjouteTexte(float x, float y, const std::string& texte) {
    Debut(x, y);
    ListeDessin& l = Listes[0];
    // Text t is stored as -1 - t, so text 1 gives -2 and text 2 gives -3, the reverse of t =
    // -CouleurTrait - 1.
    std::int32_t t = ++NbTextesListe;
    l.CouleurTrait.push_back(-1 - t);
    l.CouleurFond.push_back(-1);
    l.NbPoints.push_back(-1);
    // Trimming to t - 1 places the new text at index t - 1 and drops any left over from an earlier
    // recording.
    l.Textes.resize(static_cast<std::size_t>(t - 1));
    l.Textes.push_back(texte);
}

bool ListesDessin::AjouteDebutFigure(float x, float y, std::int32_t couleurTrait, std::int32_t couleurFond,
                                     std::int32_t nbPoints) {
    // The check comes before Debut, so a refused figure leaves the list and its counters
    // unchanged.
    if (nbPoints < std::numeric_limits<std::int16_t>::min() || nbPoints > std::numeric_limits<std::int16_t>::max())
        return false;
    Debut(x, y);
    ListeDessin& l = Listes[0];
    l.CouleurTrait.push_back(couleurTrait);
    l.CouleurFond.push_back(couleurFond);
    l.NbPoints.push_back(static_cast<std::int16_t>(nbPoints));
    return true;
}

void ListesDessin::NouvelEnregistrement(int numero, float largeur, float hauteur) {
    NouvelleListe = true;
    NbElementsListe = 0;
    NbTextesListe = 0;
    ListeDessin& l = Listes[0];
    // Placeholder: one zero record and one empty text. NouvelleListe makes the next Debut trim it
    // away.
    l.X.assign(1, 0.0f);
    l.Y.assign(1, 0.0f);
    l.CouleurTrait.assign(1, 0);
    l.CouleurFond.assign(1, 0);
    l.NbPoints.assign(1, 0);
    l.Textes.assign(1, std::string());
    if (numero >= 0 && numero < 6) TailleFigures[static_cast<std::size_t>(numero)] = {largeur, hauteur};
}

void ListesDessin::CopieListe(int n) {
    if (n < 1 || n > 5) return;
    const ListeDessin& src = Listes[0];
    ListeDessin& dst = Listes[static_cast<std::size_t>(n)];
    // An empty recording leaves the old records of the target list in place. Every vector of list
    // 0 holds at least NbElementsListe elements, because Debut and its caller keep them the same
    // length.
    if (NbElementsListe >= 1) {
        auto k = static_cast<std::size_t>(NbElementsListe);
        dst.X.assign(src.X.begin(), src.X.begin() + static_cast<std::ptrdiff_t>(k));
        dst.Y.assign(src.Y.begin(), src.Y.begin() + static_cast<std::ptrdiff_t>(k));
        if (n == ListeDiagramme) {
            // Example: a recorded x of 100 is kept as 130.
            for (auto& v : dst.X) v = static_cast<float>(static_cast<double>(v) * 1.3);
            for (auto& v : dst.Y) v = static_cast<float>(static_cast<double>(v) * 1.3);
        }
        dst.CouleurTrait.assign(src.CouleurTrait.begin(), src.CouleurTrait.begin() + static_cast<std::ptrdiff_t>(k));
        dst.CouleurFond.assign(src.CouleurFond.begin(), src.CouleurFond.begin() + static_cast<std::ptrdiff_t>(k));
        dst.NbPoints.assign(src.NbPoints.begin(), src.NbPoints.begin() + static_cast<std::ptrdiff_t>(k));
    }
    if (NbTextesListe >= 1) {
        auto t = static_cast<std::size_t>(NbTextesListe);
        dst.Textes.assign(src.Textes.begin(), src.Textes.begin() + static_cast<std::ptrdiff_t>(t));
    }
}

void TraceSegment(SurfaceDessin& cible, ListesDessin& listes, double x1, double y1, double x2, double y2,
                  std::int32_t couleur) {
    cible.Ligne(x1, y1, x2, y2, couleur);
    // A point count of -1 opens a path, so the following line-to joins (x1, y1) to (x2, y2).
    listes.AjouteDebutFigure(static_cast<float>(x1), static_cast<float>(y1), couleur, -1, -1);
    listes.AjouteLigneVers(static_cast<float>(x2), static_cast<float>(y2));
}

void TraceTexte(SurfaceDessin& cible, ListesDessin& listes, double x, double y, const std::string& texte) {
    cible.Position(x, y);
    cible.Ecrit(texte);
    listes.AjouteTexte(static_cast<float>(x), static_cast<float>(y), texte);
}
