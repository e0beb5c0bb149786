// Pixels between the image arrays (rows of LargeurAlignee, top row first,
// blue-green-red) and Qt pictures, and the zoomed window of the viewer.
#pragma once
#include <QImage>
#include <QString>

#include "image/ImageStore.h"

// A failure of a transfer: number, source routine and fixed English text.
struct ErreurTransfert {
    qint64 numero = 0;
    QString source;
    QString description;
};

// The largeur x hauteur pixels of pic (any format: they arrive as 24-bit
// colours) into img, which the caller has sized; row 0 at the top.
bool GetDIBPixels24Bit(const QImage& pic, ImageBGR& img, std::int32_t largeur, std::int32_t hauteur,
                       ErreurTransfert* erreur = nullptr);

// The largeur x hauteur pixels of img as a 24-bit picture, 1:1.
QImage SetDIBPixels24Bit(const ImageBGR& img, std::int32_t largeur, std::int32_t hauteur,
                         ErreurTransfert* erreur = nullptr);

// The window (x0, y0, w, h) of img at zoom, as screen pixels (see FenetreZoom).
QImage AfficheFenetreImage(const ImageBGR& img, std::int32_t largeur, std::int32_t hauteur, float zoom,
                           std::int32_t x0, std::int32_t y0, std::int32_t w, std::int32_t h);
