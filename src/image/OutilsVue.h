// Geometry and decisions of the viewer's mouse tools: view <-> picture
// coordinates, the rubber-band selection frame, the scale bar and the frame
// drawn on the frame tab, the overlay outlines kept in picture coordinates.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "counting/Cadre.h"
#include "image/EtatOutils.h"
#include "image/TexteBilingue.h"

// Tools of the image tab (Option2 index).
enum class Outil : int { Peindre = 0, Dessiner = 1, Effacer = 2, BarreEchelle = 3 };

// Tabs of the main window's tab control.
enum class Onglet : int { Image = 0, Intercepts = 1, Cadre = 2 };

// Viewer state the tools read (owned by the viewer).
struct Vue {
    float Zoom = 1.0f;
    std::int32_t VueX0 = 0, VueY0 = 0;
    std::int32_t VueLargeur = 0, VueHauteur = 0;
    std::int32_t Largeur = 0, Hauteur = 0;  // picture size
};

struct PointVue {
    float x = 0.0f, y = 0.0f;
    bool xCorrige = false, yCorrige = false;  // the view's drawing position moves on that axis
};

// Brings a mouse position (view pixels) back onto the visible picture: at or
// beyond the picture box's size -> size - 1, negative -> 0, beyond the last
// visible image pixel -> that pixel's view position.
PointVue BorneSouris(float x, float y, std::int32_t largeurBoite, std::int32_t hauteurBoite, const Vue& vue);

struct Pixel {
    std::int32_t x = 0, y = 0;
    bool operator==(const Pixel&) const = default;
};

// Image pixel of view point (u, v): the pixel the view draws in the screen
// pixel holding (u, v), floor(floor(u) / Zoom) + VueX0, limited to
// 0..Largeur-1 (likewise rows).
Pixel PixelDeVue(float u, float v, const Vue& vue);

// View rectangle of one image pixel (x, y): the Zoom x Zoom box at
// ((x - VueX0) x Zoom, (y - VueY0) x Zoom); at zoom below 2 a single point.
struct BoiteVue {
    float gauche = 0, haut = 0, droite = 0, bas = 0;  // inclusive corners
    bool point = false;
};
BoiteVue BoiteVuePixel(std::int32_t x, std::int32_t y, const Vue& vue);

// A rectangle in view pixels.
struct RectVue {
    double gauche = 0, haut = 0, largeur = 0, hauteur = 0;
    bool operator==(const RectVue&) const = default;
};

// View placement of an outline kept in picture pixels.
RectVue PlaceForme(const FormeImage& f, const Vue& vue);

// The outlines of an applied analysis frame, in picture pixels, as the viewer
// keeps them: CadreObjetW the frame, CadreObjet the inner zone, DisqueMesure
// the disc's rectangle. RectangleMesure is left at size 0.
FormesMesure FormesDuCadre(const CadreAnalyse& cadre);

// Choice of a tool (Option2 click): which swatch the main window shows and the
// view's pointer picture.
enum class PointeurOutil { Selection, Crayon, EffacerObjet };
struct EffetOutil {
    bool line1Visible = false;   // pen colour line (draw tool)
    bool shape8Visible = true;   // paint colour swatch (object tools, scale bar)
    PointeurOutil pointeur = PointeurOutil::Selection;
};
EffetOutil EffetChoixOutil(Outil outil);

// The scale bar being dragged (Line3), in view pixels, from the mouse-down
// pixel (RectangleSelection 0, 1) to the end point (2, 3).
struct SegmentVue {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool operator==(const SegmentVue&) const = default;
};
SegmentVue LigneBarreVue(const std::array<std::int32_t, 4>& rect, const Vue& vue);

// Mouse-down on the view: records the pixel in RectangleSelection (0, 1) and
// as the fixed corner of a frame drag.
void DebutSouris(EtatOutils& etat, Pixel p);

// Rubber-band frame while dragging to pixel (c, e): RectangleSelection becomes
// left, top, width, height of the rectangle between the mouse-down pixel and
// (c, e), width limited to 0..Largeur-1 and height to 0..Hauteur-1. The result
// is the CadreFenetre placement when the corner lies in the picture.
struct CadreTrace {
    bool place = false;
    RectVue rect;
};
CadreTrace TraceCadreSelection(EtatOutils& etat, std::int32_t c, std::int32_t e, const Vue& vue);

// What the window does with the action of a mouse-down, by tool and button.
enum class ActionDown { Rien, PrendCouleurEtCompte, PeintObjet, PinceauCrayon, PinceauGomme, LargeurSeule };
// colVue: the screen colour under the mouse; ongletImageOuIntercepts: tab 0 or 1.
// PrendCouleurEtCompte: when colVue is not white, Line1 takes colVue and
// SondePixel runs; Shape8 takes colVue always; MesureObjet follows on tabs 0/1.
ActionDown ActionMouseDown(Outil outil, int bouton);

// Mouse-up of a frame drag on tabs 0 and 1: the question to ask, or empty when
// the frame is 4 pixels or less in either direction.
TexteBilingue QuestionCadreSelection(Outil outil, const std::array<std::int32_t, 4>& rect);

// The frame drawn on the frame tab as the four margins (left, top, right,
// bottom); negative elements 0 and 1 of RectangleSelection become 0 first.
std::array<std::int32_t, 4> MargesDuCadreSelection(std::array<std::int32_t, 4>& rect, std::int32_t largeur,
                                                   std::int32_t hauteur);

// Scale bar: angle in degrees (0..360) clockwise from the upward vertical of
// the bar from (rect 0, 1) to (rect 2, 3), and its length rounded to 2
// decimals (halves to even).
double AngleBarre(std::int32_t dx, std::int32_t dy);
double LongueurBarre(std::int32_t dx, std::int32_t dy);

// Physical width rounded to 3 decimals above 0.1, 4 above 0.01, 5 above
// 0.001, 6 above 0.0001, else unrounded (halves to even).
double ArrondiLargeur(double w);

// The dialogs the scale-bar release uses; each returns the user's answer.
struct DialoguesBarre {
    std::function<bool(const std::string& texte, const std::string& titre)> okAnnuler;
    // Input box without default: false when cancelled.
    std::function<bool(const std::string& invite, const std::string& titre, std::string& reponse)> saisie;
    // Yes/No box: true on Yes.
    std::function<bool(const std::string& texte, const std::string& titre)> ouiNon;
    // Yes/No/Cancel box: 1 Yes, 0 No, -1 Cancel.
    std::function<int(const std::string& texte, const std::string& titre)> ouiNonAnnuler;
    // Error box.
    std::function<void(const std::string& texte)> erreur;
};

// Controls the scale-bar release changes; unset optionals are left as they are.
struct ResultatBarre {
    bool echelleChangee = false;
    std::string TextColonnes;    // the physical width of the picture
    std::string lblEchelle;      // the length of one pixel, as text
    double LongueurPixel = 0.0;  // also written into the state
    bool angleConfirme = false;
    std::string txtXo;           // angle of X, whole degrees
    int cmbYo = -1;              // 0 "+90", 1 "-90", -1 unchanged
};

// Release of the scale bar: asks for the bar's physical length, sets the
// scale, asks for the orientation of X and Y; the tool goes back to "Peindre"
// in every case (the caller selects it). A bar of length 0, an answer that is
// not a positive number and a picture width of 0 are refused with a message
// and keep the previous scale; the orientation question follows in every case.
ResultatBarre FinBarreEchelle(EtatOutils& etat, std::int32_t largeurPixels, const std::string& unite,
                              bool anglais, char separateurDecimal, char separateurEtranger,
                              const DialoguesBarre& dialogues);
