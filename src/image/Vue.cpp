#include "image/Vue.h"

#include <algorithm>
#include <cmath>

#include "shell/Arrondi.h"

float ZoomDePosition(int position, float actuel) {
    static const float zooms[5] = {0.25f, 0.5f, 1.0f, 2.0f, 4.0f};
    return position >= 0 && position < 5 ? zooms[position] : actuel;
}

void FenetreZoom(const ImageBGR& img, std::int32_t largeur, std::int32_t hauteur, float zoom, std::int32_t x0,
                 std::int32_t y0, std::int32_t w, std::int32_t h, std::vector<PixelBGR>& sortie, std::int32_t& sw,
                 std::int32_t& sh) {
    sw = sh = 0;
    sortie.clear();
    if (zoom <= 0 || x0 < 0 || y0 < 0 || x0 >= largeur || y0 >= hauteur || w < 1 || h < 1) return;
    if (y0 + h - 1 >= hauteur) h = hauteur - y0;
    if (x0 + w > largeur) w = largeur - x0;  // the callers keep inside; this only guards
    const double z = zoom;
    if (z >= 1) {
        sw = Arrondi(w * z);
        sh = Arrondi(h * z);
        sortie.resize(static_cast<std::size_t>(sw) * sh);
        for (std::int32_t v = 0; v < sh; ++v) {
            const PixelBGR* src = img.ligne(y0 + static_cast<std::int64_t>(v) * h / sh) + x0;
            PixelBGR* o = sortie.data() + static_cast<std::size_t>(v) * sw;
            for (std::int32_t u = 0; u < sw; ++u) o[u] = src[static_cast<std::int64_t>(u) * w / sw];
        }
        return;
    }
    // One screen pixel per block of s x s, the last block of an odd size
    // included: every row and column of the window has its block.
    const std::int32_t s = Arrondi(1 / z);
    sw = TailleZoomee(w, zoom);
    sh = TailleZoomee(h, zoom);
    sortie.assign(static_cast<std::size_t>(sw) * static_cast<std::size_t>(sh), PixelBGR{});
    std::int32_t k = 0;
    for (std::int32_t l = 0; l < h && k < sh; l += s, ++k) {
        const PixelBGR* src = img.ligne(y0 + l) + x0;
        PixelBGR* o = sortie.data() + static_cast<std::size_t>(k) * sw;
        std::int32_t j = 0;
        for (std::int32_t t = 0; t < w && j < sw; t += s, ++j) o[j] = src[t];
    }
}

std::int32_t TailleZoomee(std::int32_t n, float zoom) {
    // n x zoom is exact for the five zooms; a part of a block is a whole
    // screen pixel.
    return static_cast<std::int32_t>(std::ceil(static_cast<double>(n) * static_cast<double>(zoom)));
}

bool PrepareAfficheVue(EtatVue& v, std::int32_t largeur, std::int32_t hauteur, std::int32_t& w, std::int32_t& h) {
    if (largeur <= 0 || hauteur <= 0 || v.VueLargeur <= 0 || v.VueHauteur <= 0) return false;
    w = TailleZoomee(v.VueLargeur, v.Zoom);
    h = TailleZoomee(v.VueHauteur, v.Zoom);
    if (w == 0 || h == 0) return false;
    if (v.VueX0 < 0) v.VueX0 = 0;
    if (v.VueY0 < 0) v.VueY0 = 0;
    if (v.VueLargeur > largeur) v.VueLargeur = largeur;
    if (v.VueHauteur > hauteur) v.VueHauteur = hauteur;
    return true;
}

MiseEnPage CalculeAjusteVue(EtatVue& v, std::int32_t largeur, std::int32_t hauteur, const EntreeMiseEnPage& e) {
    MiseEnPage m;
    v.VueAffichee = 0;
    if (largeur == 0 || hauteur == 0 || v.VueLargeur == 0 || v.VueHauteur == 0 || e.minimisee) return m;
    const double z = v.Zoom;
    std::int32_t cw = e.clientL, ch = e.clientH;
    cw = cw < 16 ? 16 : std::min(cw, TailleZoomee(largeur, v.Zoom));
    ch = ch < 16 ? 16 : std::min(ch, TailleZoomee(hauteur, v.Zoom));
    v.VueLargeur = Arrondi(cw / z);
    v.VueHauteur = Arrondi(ch / z);
    // A bar as soon as one row or column would lie outside the view: no
    // pixel of the picture is out of reach.
    m.barreV = v.VueHauteur < hauteur;
    if (!m.barreV && v.VueHauteur > hauteur) v.VueHauteur = hauteur;
    m.barreH = v.VueLargeur < largeur;
    if (!m.barreH && v.VueLargeur > largeur) v.VueLargeur = largeur;
    m.coin = m.barreV || m.barreH;
    if (m.barreV && m.barreH) {
        v.VueLargeur = Arrondi(v.VueLargeur - e.barreVLargeur / z);
        v.VueHauteur = Arrondi(v.VueHauteur - e.barreHHauteur / z);
        m.imageGauche = 0;
        m.imageHaut = 0;
    } else {
        // Centred by the size the view picture takes in this pass's redraw:
        // one pass places it where it is drawn, whatever it showed before.
        const std::int32_t imageL = TailleZoomee(v.VueLargeur, v.Zoom);
        const std::int32_t imageH = TailleZoomee(v.VueHauteur, v.Zoom);
        if (m.barreV) {
            m.imageGauche = Arrondi((e.clientL - e.barreVLargeur - imageL) / 2.0);
            m.imageHaut = 0;
        } else if (m.barreH) {
            m.imageGauche = 0;
            m.imageHaut = Arrondi((e.clientH - e.barreHHauteur - imageH) / 2.0);
        } else {
            m.imageGauche = Arrondi((e.clientL - imageL) / 2.0);
            m.imageHaut = Arrondi((e.clientH - imageH) / 2.0);
        }
        m.imageGauche = std::max(m.imageGauche, 0);
        m.imageHaut = std::max(m.imageHaut, 0);
    }
    m.maxH = largeur - v.VueLargeur;
    m.pasH = Arrondi(e.imageVueL / 4.0);
    m.maxV = hauteur - v.VueHauteur;
    m.pasV = Arrondi(e.imageVueH / 4.0);
    m.barreVGauche = e.clientL - e.barreVLargeur;
    m.barreVHauteur = e.clientH - e.barreHHauteur;
    m.barreHHaut = e.clientH - e.barreHHauteur;
    m.barreHLargeur = e.clientL - e.barreVLargeur;
    m.coinGauche = e.clientL - e.barreVLargeur;
    m.coinHaut = e.clientH - e.barreHHauteur;
    m.faite = true;
    return m;
}
