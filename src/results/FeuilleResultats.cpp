/*
 * Lays out the printed results sheet on the right half of the diagram page and records every text
 * in drawing list 0. SymboleLegende holds the symbol captions of the results window, each with
 * what is stored, what its font shows, and that font. SymbolesLegende copies them as the default
 * for ValeursFeuille. EcritFeuilleResultats writes a header and fourteen rows in five columns. A
 * symbol with its own face is wrapped between policeDe and policeImpression, so the values after
 * it are back in the print font.
 */
#include "results/FeuilleResultats.h"

#include "results/ListeDessin.h"
#include "results/SurfaceDessin.h"

const char* const PoliceImpression = "Times New Roman";

const SymboleFeuille& SymboleLegende(int item) {
    // Symbol-font captions are Latin letters that the font shows as Greek ones.
    static const SymboleFeuille table[28] = {
        {},                                                                // 0
        {"Aw", "Aw", PoliceImpression, 8.25, false},                       // 1
        {"\xC6\x92", "\xC6\x92", "Times New Roman", 12, false},            // 2 florin
        {"Co", "Co", PoliceImpression, 8.25, false},                       // 3
        {"y", "\xCF\x88", "Symbol", 12, false},                            // 4 psi
        {"D", "D", PoliceImpression, 8.25, false},                         // 5
        {"N", "N", PoliceImpression, 8.25, false},                         // 6
        {"R", "R", PoliceImpression, 8.25, false},                         // 7
        {},                                                                // 8
        {"L", "L", PoliceImpression, 8.25, false},                         // 9
        {"K", "K", PoliceImpression, 8.25, false},                         // 10
        {"Aw", "Aw", PoliceImpression, 8.25, false},                       // 11
        {"L", "L", PoliceImpression, 8.25, false},                         // 12
        {"L", "L", PoliceImpression, 8.25, false},                         // 13
        {},                                                                // 14
        {"y+p/2", "\xCF\x88+\xCF\x80/2", "Symbol", 12, false},             // 15 psi + pi/2
        {},                                                                // 16
        {"N", "N", PoliceImpression, 8.25, false},                         // 17
        {},                                                                // 18
        {"r", "\xCF\x81", "Symbol", 12, false},                            // 19 rho
        {"Aw", "Aw", PoliceImpression, 8.25, false},                       // 20
        {},                                                                // 21
        {"Rc", "Rc", PoliceImpression, 8.25, false},                       // 22
        {},                                                                // 23
        {"\xC2\xB4 4/p", "\xC3\x97 4/\xCF\x80", "Symbol", 12, false},      // 24 times 4/pi
        {"L", "L", PoliceImpression, 8.25, false},                         // 25
        {"D a", "\xCE\x94 \xCE\xB1", "Symbol", 9.75, false},               // 26 delta alpha
        {"J", "J", "Times New Roman", 12, true},                           // 27
    };
    static const SymboleFeuille vide;
    // Index 0, the items left empty and any index outside 0..27 give an entry with empty captions,
    // which prints and records nothing visible.
    return item >= 0 && item < 28 ? table[item] : vide;
}

std::array<SymboleFeuille, 28> SymbolesLegende() {
    std::array<SymboleFeuille, 28> t;
    // Each entry is copied out of the static table, so a caller may change its
    // ValeursFeuille::Legendes without touching the table.
    for (int i = 0; i < 28; ++i) t[static_cast<std::size_t>(i)] = SymboleLegende(i);
    return t;
}

void EcritFeuilleResultats(SurfaceDessin& cible, ListesDessin& listes, double tw, double th, const ValeursFeuille& v) {
    auto policeImpression = [&] { cible.PoliceNommee(PoliceImpression, TaillePoliceImpression, false, false); };
    // Items are read from the caller's copy, not from the static table, so the captions and fonts
    // the window shows are the ones printed.
    auto legende = [&v](int item) -> const SymboleFeuille& { return v.Legendes[static_cast<std::size_t>(item)]; };
    // A symbol's face at its size, made smaller when its text would be
    // taller than a row: it then ends above the row printed under it.
    auto policeDe = [&](int item) {
        const SymboleFeuille& s = legende(item);
        cible.PoliceNommee(s.Police, s.Taille, false, s.Italique);
        const double h = cible.HauteurTexte(s.Affiche);
        // Example: a 12-point symbol measuring h = 1.5 th is set again at 12 / 1.5 = 8 points.
        if (h > th && th > 0) cible.PoliceNommee(s.Police, s.Taille * th / h, false, s.Italique);
    };
    // Printed as shown, recorded as stored.
    auto ecrit = [&](double x, double y, const std::string& affiche, const std::string& enregistre) {
        cible.Position(x, y);
        cible.Ecrit(affiche);
        // Coordinates are narrowed to float for the drawing list.
        listes.AjouteTexte(static_cast<float>(x), static_cast<float>(y), enregistre);
    };
    auto texte = [&](double x, double y, const std::string& t) { ecrit(x, y, t, t); };
    auto symbole = [&](double x, double y, int item) {
        const SymboleFeuille& s = legende(item);
        ecrit(x, y, s.Affiche, s.Legende);
    };

    // 1. Print font; 2. left edge.
    policeImpression();
    // The sheet starts one text width right of the middle, beside the diagram, which fills the
    // left half of cell 1.
    const double X = cible.LargeurEchelle() / 2 + tw;
    // 3. Header.
    texte(X, th, v.FichierSPOc);
    texte(X, 2 * th, v.FichierImage);
    // 4. Columns and rows.
    const double c1 = X, c2 = X + 2 * tw, c3 = X + 6 * tw, c4 = X + 8 * tw, c5 = X + 11 * tw;
    auto y = [th](int n) { return (3 + n) * th; };
    // A subscript is written a third of a text width right of and a third of a row below its
    // letter.
    const double dx = tw / 3, dy = th / 3;  // subscript offset

    // 5. The cells.
    texte(c1, y(1), "Phase(s)");
    texte(c2, y(1), v.Phases);
    texte(c3, y(1), "Filtre");
    // Filter items 1 to 3 are printed; item 0 is not.
    texte(c4, y(1), v.Filtre[1] + "  " + v.Filtre[2] + " v" + v.Filtre[3]);

    symbole(c1, y(2), 1);
    texte(c2, y(2), v.Aw);
    policeDe(26);
    symbole(c3, y(2), 26);
    policeImpression();
    texte(c4, y(2), v.PasComptage);

    policeDe(2);
    symbole(c1, y(3), 2);
    policeImpression();
    texte(c2, y(3), v.F);
    symbole(c3, y(3), 27);
    texte(c4, y(3), v.Delta + "  pixel(s)");

    symbole(c1, y(4), 3);
    texte(c2, y(4), v.Co);
    symbole(c3, y(4), 5);
    texte(c4, y(4), v.D);

    symbole(c1, y(5), 6);
    // A small "L" below N forms the subscript of N_L.
    texte(c1 + dx, y(5) + dy, "L");
    texte(c2, y(5), v.NL);
    symbole(c3, y(5), 9);
    texte(c4, y(5), v.L);

    policeDe(19);
    symbole(c1, y(6), 19);
    policeImpression();
    // Item 20 is the subscript of item 19; it is written after the print font is back, so it keeps
    // the print size.
    symbole(c1 + dx, y(6) + dy, 20);
    texte(c2, y(6), v.DC);
    symbole(c3, y(6), 13);
    // Item 11 is written in the subscript position of item 13.
    symbole(c3 + dx, y(6) + dy, 11);
    texte(c4, y(6), v.PC);

    // Row 7 stays empty.
    texte(c1, y(8), v.Frame2);
    texte(c4, y(8), v.Label9);
    texte(c5, y(8), v.Label16);

    symbole(c1, y(9), 7);
    texte(c2, y(9), v.R);
    policeDe(4);
    symbole(c4, y(9), 4);
    policeDe(15);
    symbole(c5, y(9), 15);
    policeImpression();

    symbole(c1, y(10), 10);
    texte(c2, y(10), v.K);
    texte(c3, y(10), "image");
    texte(c4, y(10), v.Psi);
    texte(c5, y(10), v.PsiPi);

    symbole(c1, y(11), 22);
    texte(c2, y(11), v.Re);
    texte(c3, y(11), "XY");
    texte(c4, y(11), v.AngleX);
    texte(c5, y(11), v.AngleY);

    symbole(c3, y(12), 17);
    texte(c3 + dx, y(12) + dy, "L");
    // Rows 12 to 14 take the six L12 values in pairs: 4 and 5, then 0 and 1, then 2 and 3.
    texte(c4, y(12), v.L12[4]);
    texte(c5, y(12), v.L12[5]);

    texte(c1, y(13), v.Echelle);
    symbole(c3, y(13), 12);
    texte(c4, y(13), v.L12[0]);
    texte(c5, y(13), v.L12[1]);

    texte(c1, y(14), v.Echelle2);
    symbole(c3, y(14), 25);
    policeDe(24);
    // Item 24 follows item 25 on the same baseline in its own face; it is not lowered like a
    // subscript.
    symbole(c3 + dx, y(14), 24);
    policeImpression();
    texte(c4, y(14), v.L12[2]);
    texte(c5, y(14), v.L12[3]);
}
