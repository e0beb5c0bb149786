/*
 * Keeps the eight phase rows, and the tables derived from them, consistent as row, mask and colour
 * events arrive. Checking and unchecking go through CocheLigne, so checking the mask row cancels
 * the mask, while ChoisitMasque hides and unchecks the new mask row. MetAJourPhases then compacts
 * the rows, chooses the mask again, and rebuilds TablePhasesT and the contrast colours from the
 * result.
 */
#include "image/TablePhases.h"

#include <algorithm>
#include <vector>

#include "shell/Arrondi.h"

const char* const MessageAucunePhaseFR = "commencez par choisir une couleur";
const char* const MessageAucunePhaseEN = "please select a valid color";

namespace {
const PixelBGR Blanc{255, 255, 255};
const PixelBGR Noir{0, 0, 0};

std::string TexteRVB(int r, int v, int b) {
    return std::to_string(r) + " " + std::to_string(v) + " " + std::to_string(b);
}
}  // namespace

TablePhases::TablePhases() {
    // Slot 8 is never given a row, so it stays white and serves as the blank colour of unused rows
    // in MetAJourPhases.
    CouleursPhases.fill(Blanc);
    CouleursPhases[0] = Noir;
    for (auto& c : CouleursAffichage) c = Noir;
    Lignes[0].Active = true;
    Lignes[0].Coche = 1;
    Lignes[0].CouleurBouton = 0;
    Lignes[0].Nom = "phase A";
    for (auto& s : TablePhasesT) s = {-1, 16777215, 0, 0};
    TablePhasesT[0] = {0, 0, 0, 0};
}

PixelBGR CouleurContraste(PixelBGR c) {
    // Near-black phases get a fixed light green. Otherwise the complement is used, lifted to a
    // mean of 150 when it is darker than that. For example, (200, 200, 100) gives (55, 55, 155),
    // mean 88.3, which scales to 93, 93 and 263, the last capped at 250.
    if (c.Rouge <= 15 && c.Vert <= 15 && c.Bleu <= 15) return PixelBGR{150, 255, 150};
    double r = 255 - c.Rouge, v = 255 - c.Vert, b = 255 - c.Bleu;
    double s = (r + v + b) / 3;
    // White gives a zero complement; 1 avoids a division by zero, and the result stays black.
    if (s == 0) s = 1;
    if (s < 150) {
        r = std::min(250, Arrondi(r * 150 / s));
        v = std::min(250, Arrondi(v * 150 / s));
        b = std::min(250, Arrondi(b * 150 / s));
    }
    return PixelBGR{static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(r)};
}

void TablePhases::CocheLigne(int i, int valeur) {
    Lignes[i].Coche = valeur;
    // Checking the mask row cancels the mask choice.
    if (valeur == 1 && IndexMasque == i + 1) ChoisitMasque(0);
}

void TablePhases::ChoisitMasque(int index) {
    IndexMasque = index;
    // Every row is shown again before the new mask row is hidden and unchecked. Unchecking does
    // not call back into this method.
    for (auto& l : Lignes) l.Visible = true;
    if (index > 0) {
        CocheLigne(index - 1, 0);
        Lignes[index - 1].Visible = false;
    }
}

void TablePhases::DefinitLigne(int i) {
    // The swatch takes CouleurTrait, while the phase colour is rebuilt from the components of
    // CouleurCourante.
    Lignes[i].CouleurBouton = CouleurTrait;
    Lignes[i].InfoBulle = TexteRVB(CouleurCourante[1], CouleurCourante[2], CouleurCourante[3]);
    Lignes[i].Active = true;
    CocheLigne(i, 1);
    CouleursPhases[i] = PixelBGR{static_cast<std::uint8_t>(CouleurCourante[3]),
                                 static_cast<std::uint8_t>(CouleurCourante[2]),
                                 static_cast<std::uint8_t>(CouleurCourante[1])};
}

void TablePhases::DefinitLigneCouleur(int i, PixelBGR c) {
    Lignes[i].CouleurBouton = CouleurRGB(c);
    Lignes[i].InfoBulle = TexteRVB(c.Rouge, c.Vert, c.Bleu);
    Lignes[i].Active = true;
    CocheLigne(i, 1);
    CouleursPhases[i] = c;
}

void TablePhases::EffaceLigne(int i) {
    Lignes[i].CouleurBouton = 0xFFFFFF;
    Lignes[i].InfoBulle.clear();
    Lignes[i].Active = false;
    CocheLigne(i, 0);
    CouleursPhases[i] = Blanc;
}

std::array<std::int32_t, 4> CouleurCouranteDe(std::int32_t v) {
    const PixelBGR c = DecomposeCouleur(v);
    return {v, c.Rouge, c.Vert, c.Bleu};
}

void TablePhases::ChoisitCouleur(std::int32_t v, bool outilPeindre) {
    if (outilPeindre) CouleurPeinture = v;
    else CouleurTrait = v;
    CouleurCourante = CouleurCouranteDe(v);
}

bool TablePhases::MetAJourPhases(bool imagePresente) {
    if (!imagePresente) return true;
    // Saved first, because CocheLigne can reset IndexMasque to 0 while the rows are rewritten.
    const int m = IndexMasque;

    struct Entree {
        PixelBGR couleur;
        std::string nom, mode, objets;
        int coche;
        bool visible;
    };
    // A snapshot is needed because the rows are rewritten in place. Defined visible rows keep
    // their order, and the hidden mask row follows them, unchecked. With A, B (mask) and C
    // defined, the new order is A, C, B.
    std::vector<Entree> cliche;
    cliche.reserve(NbLignesPhases);
    for (int i = 0; i < NbLignesPhases; ++i)
        if (Lignes[i].Active && Lignes[i].Visible)
            cliche.push_back({CouleursPhases[i], Lignes[i].Nom, Lignes[i].LabelMode, Lignes[i].LabelObjets,
                              Lignes[i].Coche, true});
    for (int i = 0; i < NbLignesPhases; ++i)
        if (Lignes[i].Active && !Lignes[i].Visible)
            cliche.push_back({CouleursPhases[i], Lignes[i].Nom, Lignes[i].LabelMode, Lignes[i].LabelObjets, 0,
                              false});
    DernierePhase = static_cast<std::int16_t>(cliche.size()) - 1;

    for (int f = 0; f <= DernierePhase; ++f) {
        const Entree& e = cliche[f];
        LignePhase& l = Lignes[f];
        l.Active = true;
        l.Visible = e.visible;
        CocheLigne(f, e.coche);  // may cancel the mask choice; step below selects it again
        l.CouleurBouton = CouleurRGB(e.couleur);
        CouleursPhases[f] = e.couleur;
        l.Nom = e.nom;
        l.LabelMode = e.mode;
        l.LabelObjets = e.objets;
        l.InfoBulle = TexteRVB(e.couleur.Rouge, e.couleur.Vert, e.couleur.Bleu);
    }
    for (int g = DernierePhase + 1; g < NbLignesPhases; ++g) {
        LignePhase& l = Lignes[g];
        l.Active = false;
        l.Visible = true;
        CocheLigne(g, 0);
        l.CouleurBouton = CouleurRGB(CouleursPhases[8]);
        CouleursPhases[g] = CouleursPhases[8];
        l.Nom.clear();
        l.LabelMode.clear();
        l.LabelObjets.clear();
    }

    // The mask moves to the last defined row, where the hidden row was placed: in the example,
    // ChoisitMasque(3) hides row 2, which now holds B.
    if (m > 0) ChoisitMasque(DernierePhase + 1);
    PhaseMasque = IndexMasque;

    DernierePhaseComptee = -1;
    // Checked rows are packed into slots from 0 in row order. Slot DernierePhase is then set to
    // the last defined row, whatever the packing put there, and the slots after it are emptied.
    for (int i = 0; i < NbLignesPhases; ++i)
        if (Lignes[i].Coche == 1) {
            ++DernierePhaseComptee;
            TablePhasesT[DernierePhaseComptee] = {i, CouleurRGB(CouleursPhases[i]), 0, 0};
        }
    if (DernierePhase >= 0)
        TablePhasesT[DernierePhase] = {DernierePhase, CouleurRGB(CouleursPhases[DernierePhase]), 0, 0};
    for (int k = DernierePhase + 1; k < NbLignesPhases; ++k) TablePhasesT[k] = {-1, 16777215, 0, 0};

    for (int i = 0; i < NbLignesPhases; ++i) CouleursAffichage[i] = CouleurContraste(CouleursPhases[i]);
    return DernierePhaseComptee >= 0;
}
