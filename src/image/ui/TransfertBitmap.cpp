/*
 * Copies pixels between the ImageBGR arrays and Qt RGB888 pictures, in both directions, and turns
 * the viewer's zoomed window into a picture. GetDIBPixels24Bit fills an array the caller has
 * already sized. SetDIBPixels24Bit builds a new picture of the requested size. AfficheFenetreImage
 * asks FenetreZoom for a zoomed pixel buffer and wraps it in a picture. On failure, the first two
 * fill the caller's optional ErreurTransfert through Pose.
 */
#include "image/ui/TransfertBitmap.h"

#include <vector>

#include "image/Vue.h"

namespace {
// Writes only when the caller passed an error holder; with null the failure is reported only by
// the return value.
void Pose(ErreurTransfert* e, qint64 n, const char* source, const char* texte) {
    if (e) *e = {n, QString::fromLatin1(source), QString::fromLatin1(texte)};
}
}  // namespace

bool GetDIBPixels24Bit(const QImage& pic, ImageBGR& img, std::int32_t largeur, std::int32_t hauteur,
                       ErreurTransfert* erreur) {
    // Both the picture and the array must cover the requested area. A zero size passes this check,
    // and the loops then copy nothing and return true.
    if (pic.isNull() || pic.width() < largeur || pic.height() < hauteur || img.n0() < largeur ||
        img.n1() < hauteur) {
        Pose(erreur, -2147220499LL, "GetDIBPixels24Bit", "Error copying image from PictureBox into compatible bitmap");
        return false;
    }
    // Whatever the input format, RGB888 gives three bytes per pixel in red, green, blue order, so
    // the indexing below holds.
    const QImage rgb = pic.convertToFormat(QImage::Format_RGB888);
    if (rgb.isNull()) {
        Pose(erreur, -2147220497LL, "GetDIBPixels24Bit", "Error using GetDIBits");
        return false;
    }
    for (std::int32_t y = 0; y < hauteur; ++y) {
        const uchar* s = rgb.constScanLine(y);
        PixelBGR* d = img.ligne(y);
        // Pixel x starts at byte 3x and its bytes are taken in reverse. For x = 2, bytes 8, 7 and
        // 6 are read in that order.
        for (std::int32_t x = 0; x < largeur; ++x) d[x] = PixelBGR{s[3 * x + 2], s[3 * x + 1], s[3 * x]};
    }
    return true;
}

// One row of pixels into a row of an RGB888 picture.
static void CopieLigneRVB(const PixelBGR* s, uchar* d, std::int32_t n) {
    for (std::int32_t x = 0; x < n; ++x) {
        d[3 * x] = s[x].Rouge;
        d[3 * x + 1] = s[x].Vert;
        d[3 * x + 2] = s[x].Bleu;
    }
}

QImage SetDIBPixels24Bit(const ImageBGR& img, std::int32_t largeur, std::int32_t hauteur, ErreurTransfert* erreur) {
    // Unlike the read direction, an empty size is refused here.
    if (largeur < 1 || hauteur < 1 || img.n0() < largeur || img.n1() < hauteur) {
        Pose(erreur, -2147220496LL, "SetDIBPixels24Bit", "Error using StretchDIBits");
        return {};
    }
    QImage q(largeur, hauteur, QImage::Format_RGB888);
    if (q.isNull()) {
        Pose(erreur, -2147220496LL, "SetDIBPixels24Bit", "Error using StretchDIBits");
        return {};
    }
    // Only largeur pixels of each array row are copied, since a row may hold more.
    for (std::int32_t y = 0; y < hauteur; ++y) CopieLigneRVB(img.ligne(y), q.scanLine(y), largeur);
    return q;
}

QImage AfficheFenetreImage(const ImageBGR& img, std::int32_t largeur, std::int32_t hauteur, float zoom,
                           std::int32_t x0, std::int32_t y0, std::int32_t w, std::int32_t h) {
    std::vector<PixelBGR> px;
    std::int32_t sw = 0, sh = 0;
    // The loop below reads px as sh rows of sw pixels each.
    FenetreZoom(img, largeur, hauteur, zoom, x0, y0, w, h, px, sw, sh);
    // When there is nothing to show, a null picture is returned, which AfficheVue tests with
    // isNull.
    if (sw < 1 || sh < 1) return {};
    QImage q(sw, sh, QImage::Format_RGB888);
    for (std::int32_t y = 0; y < sh; ++y)
        CopieLigneRVB(px.data() + static_cast<std::size_t>(y) * sw, q.scanLine(y), sw);
    return q;
}
