/*
 * Counts the grey levels of the working image in one row-by-row pass and derives the mean and
 * standard deviation from per-row whole-number sums. The other functions turn those counts into
 * chart measures or read the bound captions.
 */
#include "preprocessing/Histogramme.h"

#include <algorithm>
#include <cmath>

#include "shell/Arrondi.h"

StatistiquesHistogramme CalculeHistogramme(const ImageStore& image, HistogrammeGris& histo,
                                           const Progression& progression) {
    StatistiquesHistogramme s;
    const std::int32_t W = image.Largeur, H = image.Hauteur;
    // Without an image this returns calcule false before histo is cleared, so the old counts
    // remain.
    if (W <= 0 || H <= 0) return s;
    progression.Debut(H, "Calcul de l'histogramme", "Histogram calculation");
    for (int i = 0; i < 256; ++i) histo[static_cast<std::size_t>(i)] = 0;
    double somme = 0, sommeCarres = 0;
    for (std::int32_t y = 0; y < H; ++y) {
        progression.Avance(y);
        const PixelBGR* pix = image.ImageTravail.ligne(y);
        // Whole numbers per row, exact in a double at any picture size.
        std::int64_t sLigne = 0, s2Ligne = 0;
        for (std::int32_t x = 0; x < W; ++x) {
            const int g = NiveauGris(pix[x]);
            ++histo[static_cast<std::size_t>(g)];
            sLigne += g;
            s2Ligne += g * g;
        }
        somme += static_cast<double>(sLigne);
        sommeCarres += static_cast<double>(s2Ligne);
    }
    const double P = static_cast<double>(W) * static_cast<double>(H);
    s.calcule = true;
    // Example: two pixels of grey 0 and 255 give mean 127.5, mean of squares 32512.5, variance
    // 16256.25 and deviation 127.5.
    s.moyenne = somme / P;
    // Kept at 0 or more: a rounding below zero would give no number.
    s.ecartType = std::sqrt(std::max(0.0, sommeCarres / P - s.moyenne * s.moyenne));
    progression.Avance(0);
    progression.Fin();
    // This is at least 1 whenever the image has a pixel, so HauteurBarre gets a positive full
    // scale.
    histo[256] = *std::max_element(histo.begin(), histo.begin() + 256);
    return s;
}

float HauteurBarre(std::int32_t n, std::int32_t m, bool logarithmique) {
    if (m <= 0) return 0;
    if (logarithmique)
        return static_cast<float>(-150.0 * std::log(10.0 * n + 1) / std::log(10.0 * m + 1));
    return static_cast<float>(-150.0 * static_cast<double>(n) / static_cast<double>(m));
}

// Example: x = 15.5 gives 0.5, which rounds to 0; x = 300 gives 255.
int NiveauSouris(double xGraphique) { return std::clamp(Arrondi(xGraphique - 15), 0, 255); }

bool LitBorne(const std::string& texte, int& niveau) {
    // At most four digits, so v stays below 10000. Signs, spaces and empty text are refused, and
    // larger values are capped at 255.
    if (texte.empty() || texte.size() > 4) return false;
    int v = 0;
    for (char c : texte) {
        if (c < '0' || c > '9') return false;
        v = 10 * v + (c - '0');
    }
    niveau = std::min(v, 255);
    return true;
}

double FractionBornes(const HistogrammeGris& histo, int borne1, int borne2, std::int32_t largeur,
                      std::int32_t hauteur) {
    const int bas = std::clamp(std::min(borne1, borne2), 0, 255);
    const int haut = std::clamp(std::max(borne1, borne2), 0, 255);
    float s = 0;
    for (int i = bas; i <= haut; ++i) s += static_cast<float>(histo[static_cast<std::size_t>(i)]);
    const double P = static_cast<double>(hauteur) * static_cast<double>(largeur);
    if (P <= 0) return -1;
    return static_cast<double>(s) / P;
}
