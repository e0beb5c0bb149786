// Qt side of the viewer tools: the dialogs the tools ask through the shared
// dialog interface, and the drawings they make directly on the view or in the
// magnifier (lost at the next redraw of the view).
#pragma once
#include <QColor>
#include <QPainter>

#include "image/OutilsVue.h"
#include "image/Sonde.h"
#include "platform/Dialogues.h"

// The scale-bar release's dialogs on top of `d`.
DialoguesBarre DialoguesBarreQt(Dialogues& d);

// A colour number red + 256*green + 65536*blue as a QColor, and back.
QColor CouleurQt(std::int32_t rgb);
std::int32_t CouleurRGBQt(const QColor& c);

// One painted or recoloured pixel on the view: a filled Zoom x Zoom box at
// zoom 2 or more, one point below.
void DessinePixelVue(QPainter& p, const BoiteVue& b, const QColor& couleur);

// The magnifier of half-size c around (x, y) into a square picture of `cote`
// pixels: cells, the centre outline and the "x y" label in the centre's
// complementary colour.
void DessineLoupe(QPainter& p, int cote, const ImageStore& image, std::int32_t x, std::int32_t y, std::int32_t c);

// The scale bar on the view: the box filled with the colour under its corner,
// outlined and labelled in the complement.
void DessineBarreEchelle(QPainter& p, const BarreEchelle& b, const QColor& fond);
