// A drawing target with the habits of the old persistent picture boxes: a user
// scale, a current position that Print moves, a pen width and colour. The
// figures draw through it, so one drawing routine serves a window, the page
// and the printer, and tests can record what is drawn.
#pragma once
#include <cstdint>
#include <string>

class SurfaceDessin {
public:
    virtual ~SurfaceDessin() = default;

    // Scale (x1, y1)-(x2, y2): the left-top corner is (x1, y1), the right-bottom (x2, y2).
    virtual void Echelle(double x1, double y1, double x2, double y2) = 0;
    // Scale mode pixels: (0, 0) top-left, one unit a device pixel.
    virtual void EchellePixels() = 0;
    virtual double GaucheEchelle() const = 0;   // ScaleLeft
    virtual double HautEchelle() const = 0;     // ScaleTop
    virtual double LargeurEchelle() const = 0;  // ScaleWidth (signed)
    virtual double HauteurEchelle() const = 0;  // ScaleHeight (signed)
    // Size of the target in device pixels.
    virtual int LargeurPixels() const = 0;
    virtual int HauteurPixels() const = 0;

    // Cls: clears to the background colour and puts the current position at the scale's origin.
    virtual void Efface() = 0;
    virtual void CouleurFond(std::int32_t couleur) = 0;   // BackColor
    virtual void EpaisseurTrait(int pixels) = 0;          // DrawWidth
    virtual void StyleTrait(int style) = 0;               // DrawStyle: 0 solid, 1 dash, 2 dot, ...
    virtual void CouleurTrait(std::int32_t couleur) = 0;  // ForeColor (red + 256 green + 65536 blue)
    // FillStyle (0 solid, 1 transparent) and FillColor, used by Cercle and Rectangle.
    virtual void Remplissage(int style, std::int32_t couleur) = 0;
    // The settings in force, so that a routine can put them back after use
    // (FillStyle, FillColor, ForeColor, DrawWidth). A target that does not
    // keep them answers the old defaults.
    virtual int LitStyleRemplissage() const { return 1; }
    virtual std::int32_t LitCouleurRemplissage() const { return 0; }
    virtual std::int32_t LitCouleurTrait() const { return 0; }
    virtual int LitEpaisseurTrait() const { return 1; }

    // Line (x1, y1)-(x2, y2) in a colour; the current position moves to (x2, y2).
    virtual void Ligne(double x1, double y1, double x2, double y2, std::int32_t couleur) = 0;
    // Line ... , B (box) or BF (filled box).
    virtual void Rectangle(double x1, double y1, double x2, double y2, std::int32_t couleur, bool plein) = 0;
    // Circle (x, y), r (r in units of the x scale).
    virtual void Cercle(double x, double y, double r, std::int32_t couleur) = 0;
    // PSet (x, y).
    virtual void Point(double x, double y, std::int32_t couleur) = 0;

    // Font (points) and boldness of later texts.
    virtual void Police(double taillePoints, bool gras) = 0;
    // A named font ("Times New Roman", "Symbol", ...) for later texts; a target
    // with one face only keeps its face.
    virtual void PoliceNommee(const std::string& nom, double taillePoints, bool gras, bool italique) {
        (void)nom;
        (void)italique;
        Police(taillePoints, gras);
    }
    // TextWidth and TextHeight in scale units.
    virtual double LargeurTexte(const std::string& texte) const = 0;
    virtual double HauteurTexte(const std::string& texte) const = 0;
    // CurrentX and CurrentY.
    virtual void Position(double x, double y) = 0;
    virtual double PositionX() const = 0;
    virtual double PositionY() const = 0;
    // Print: writes the text (UTF-8) with its top-left at the current position,
    // then moves to the start of the next line (x back to the scale's left).
    // With pointVirgule, the position stays after the text instead (Print t;).
    virtual void Ecrit(const std::string& texte, bool pointVirgule = false) = 0;
};
