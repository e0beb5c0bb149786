// The results sheet of the printed page: beside the count diagram of page
// cell 1, the names of the work file and of the image, then the values of
// the Fourier results window (phases, filter, counting parameters,
// stereology, anisotropy), each beside its symbol. Every text is printed at
// its top-left point and recorded there in drawing list 0.
#pragma once
#include <array>
#include <string>

class SurfaceDessin;
struct ListesDessin;

// One symbol label of the results window: its caption as stored (the plain
// characters, which the drawing list keeps), what its font shows, and that font.
struct SymboleFeuille {
    std::string Legende;
    std::string Affiche;
    std::string Police;
    double Taille = 8.25;
    bool Italique = false;
};
// The symbol labels as the results window is designed with them: items 1 to
// 27 of its label array (an item without symbol has an empty caption).
const SymboleFeuille& SymboleLegende(int item);
std::array<SymboleFeuille, 28> SymbolesLegende();

// The captions the sheet copies, read from the windows as they stand.
struct ValeursFeuille {
    std::string FichierSPOc, FichierImage;  // main window: work file, image file
    std::string Phases;
    std::array<std::string, 4> Filtre;  // items 1 to 3 are printed
    std::string Aw, PasComptage, F, Delta, Co, D, NL, L, DC, PC, R, K, Psi, PsiPi, Re, AngleX, AngleY;
    std::array<std::string, 6> L12;
    std::string Echelle, Echelle2;
    std::string Frame2, Label9, Label16;  // titles, in the language in force
    // The symbol labels beside the values, caption and font as the window shows them.
    std::array<SymboleFeuille, 28> Legendes = SymbolesLegende();
};

// The print font of the results: Times New Roman 8.25.
extern const char* const PoliceImpression;
constexpr double TaillePoliceImpression = 8.25;

// Writes the header and the sheet on `cible`, whose scale is in pixels, with
// the text metrics tw (width of "0000") and th (1.1 x its height) measured by
// the diagram; the texts go into drawing list 0. The print font is left in force.
void EcritFeuilleResultats(SurfaceDessin& cible, ListesDessin& listes, double tw, double th, const ValeursFeuille& v);
