// Scale of the picture (physical width, unit, length of one pixel), the
// number boxes of the image tab, and the events of the main window's tab
// control and of the "cacher" button.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "image/EtatOutils.h"
#include "image/OutilsVue.h"
#include "image/TexteBilingue.h"

// Typing rule of the number boxes, run after every key on the box's text:
// a foreign separator typed last becomes the local one; a text that is then
// not "-", "+", the separator alone or a number loses its last character.
std::string FiltreSaisieNombre(const std::string& texte, char separateurDecimal, char separateurEtranger);

// Units of the unit combo, in list order; "pxl" and "dpi" are not lengths.
inline constexpr std::array<const char*, 9> Unites{"µm", "mm", "cm", "dm", "m", "hm", "km", "pxl", "dpi"};
inline constexpr int UniteCm = 2;
inline constexpr int UnitePxl = 7;
inline constexpr int UniteDpi = 8;

// Controls a scale change writes; `change` false means the scale is kept
// (`message`, when not empty, says why).
struct ResultatEchelle {
    bool change = false;
    TexteBilingue message;
    double LongueurPixel = 0.0;
    double SurfacePixel = 0.0;
    std::string TextColonnes;          // new text of the width box, empty = unchanged
    std::string lblEchelle;            // "0.000000" pattern (or "1")
    std::string lblEchelleA;           // "0.00" pattern (or "1"); empty = unchanged
    int indexUnite = -1;               // unit to select afterwards, -1 = unchanged
};

// The physical width of a picture, in the unit chosen (µm to km), must be
// above 0 and at most LargeurImageMax: a metre-wide section measured in µm
// still fits, while the length of a pixel stays below 1e6 units and its area
// below 1e12, which the result patterns show within their columns (a width
// of 1e20 would give pixel lengths of 1e17 that spill across them).
inline constexpr double LargeurImageMax = 1e6;
// It must also give a pixel at least a millionth of the unit long: below,
// the pixel length shows as 0.000000, its inverse spills across its label
// (hundreds of digits at 1e-150) and the tiniest widths make it 0. The least
// width of a picture `largeurPixels` wide is that many millionths.
double LargeurImageMin(std::int32_t largeurPixels);
// True when the width w of a picture `largeurPixels` wide can be used;
// otherwise raison (if given) says why, numbers with `separateurDecimal`.
bool LargeurImageAcceptable(double w, std::int32_t largeurPixels, char separateurDecimal,
                            TexteBilingue* raison = nullptr);

// A typed width or resolution: a number as LitNombre reads it, or one a
// double cannot hold read as the nearest value of its sign it can (an
// infinity beyond the range, the least double of its sign too close to 0),
// so that the bounds refuse it for what it is: too large or too small, not
// "no number". False for a text that is no number.
bool LitLargeurImage(const std::string& texte, char separateurDecimal, double& valeur);

// Enter in TextColonnes: LongueurPixel = width / Largeur. Without a picture
// nothing happens (change false, no message). A text that is not a positive
// number is refused with a message and the scale is kept.
ResultatEchelle EntreeLargeurImage(const std::string& texte, std::int32_t largeur, char separateurDecimal);

// Labels that follow the unit: lblUnité and Label7 the unit, Label26 the unit & "-¹".
struct LabelsUnite {
    std::string lblUnite, Label7, Label26;
};
LabelsUnite TextesUnite(const std::string& unite);

// The scale of a picture that has just come in (opened, cropped, read from a
// work file) `largeur` pixels wide, the unit `indexUnite` chosen: with "pxl" a
// pixel is 1 pxl, the width becomes its width in pixels and both scale labels
// "1", whatever width the box held; with any other unit the physical width is
// carried to the new picture and nothing changes here (change false).
ResultatEchelle EchelleImageNouvelle(int indexUnite, std::int32_t largeur);

// Choice of a unit in the combo. "pxl": the width becomes Largeur pixels and
// the pixel length 1. "dpi": `saisieDpi(invite, titre, défaut, réponse)` asks
// the resolution (false = cancelled); the pixel length becomes 2.54 / dpi cm
// and the combo goes to "cm". A cancelled box or an answer that is not a
// positive number keeps the previous scale and goes back to `uniteAvant`.
// Other units change only the labels.
ResultatEchelle ChoixUnite(int indexUnite, int uniteAvant, std::int32_t largeur, const std::string& textColonnes,
                           bool anglais, char separateurDecimal,
                           const std::function<bool(const std::string&, const std::string&, const std::string&,
                                                    std::string&)>& saisieDpi);

// Applies an accepted scale change to the state.
inline void AppliqueEchelle(EtatOutils& etat, const ResultatEchelle& r) {
    if (!r.change) return;
    etat.LongueurPixel = r.LongueurPixel;
    etat.SurfacePixel = r.SurfacePixel;
}

// Key chord on the tab control (key released, shift state 1 Shift, 2 Ctrl).
enum class AccordOnglet { Rien, DecouvreGradient, CouvreGradient };
AccordOnglet AccordTouche(int codeTouche, int etatShift);

// Mouse cursor of the view.
enum class CurseurVue { Selection, EffacerObjet, Crayon, Croix };

// What a click on the tab control does with a picture open (mouse-up).
struct EffetOnglet {
    bool appliqueCadre = false;         // run AppliqueCadre first
    bool cadresVisibles = false;        // CadreObjet and CadreObjetW
    bool disqueVisible = false;         // DisqueMesure
    bool choisirPeindre = false;        // select tool 0
    CurseurVue curseur = CurseurVue::Selection;
    bool shape8Visible = true;
    bool cacheCadreFenetre = true;
};
// liveCache: live display option "Caché" selected. `outil` is the tool in
// force before the click (tab 2 selects "Peindre" itself).
EffetOnglet EffetOngletMouseUp(Onglet onglet, Outil outil, bool liveCache);
// Mouse-down: the gradient-image box is cleared on tabs 0 and 1.
inline bool DecocheGradImage(Onglet onglet) { return onglet == Onglet::Image || onglet == Onglet::Intercepts; }

// The "cacher" button.
enum class ActionCacher { Aucune, CacheVue, RestaureVue, PasImage };
struct EffetCacher {
    bool montreFrmImage = false;   // "ZK" / "zk": the hidden picture window is shown, then the toggle runs
    bool ouvreRecherche = false;   // "vuq": the help-archive window opens, nothing else
    ActionCacher action = ActionCacher::Aucune;
    TexteBilingue message;         // for PasImage
};
EffetCacher EffetBoutonCacher(const std::string& titre, bool imageOuverte, bool gradImageCochee, bool vueVisible);
