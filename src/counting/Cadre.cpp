/*
 * Turns the four margin texts into an analysis frame on the picture and builds the outlines drawn
 * around it, with the bilingual prompts and the refusal message that go with it. AppliqueCadre
 * reads every margin first and stops at the first text that is no number, so the caller can prompt
 * with InviteMarge and call again. Otherwise it clamps the margins, widens a frame narrower or
 * lower than 4h, writes the margins back as whole-number texts and stores the result in cadre.
 */
#include "counting/Cadre.h"

#include <algorithm>
#include <cmath>

#include "shell/Arrondi.h"

MessageBilingue InviteMarge(int index) {
    static const char* fr[4] = {"Gauche :", "Haut :", "Droite :", "Bas :"};
    static const char* en[4] = {"Left :", "Top :", "Right :", "Bottom :"};
    return MessageBilingue{fr[index], en[index], IconeTexte::Question};
}

MessageBilingue MessageImageTropPetite(int h) {
    // 4h is the least frame width and height AppliqueCadre allows; h = 3 gives "12 × 12".
    std::string n = std::to_string(4 * h);
    return MessageBilingue{"Image trop petite pour le noyau de lissage : il faut au moins " + n + " × " + n +
                               " pixels.",
                           "Picture too small for the smoothing kernel: it needs at least " + n + " × " + n +
                               " pixels.",
                           IconeTexte::Erreur};
}

ResultatCadre AppliqueCadre(std::int32_t W, std::int32_t H, int h, bool disque, ParametresComptage& p,
                            CadreAnalyse& cadre) {
    ResultatCadre r;
    std::array<double, 4> valeurs{};
    for (int i = 0; i < 4; ++i) {
        // The corrected text is stored back before it is read, so it stays corrected even when the
        // call stops here.
        p.TextesMarges[i] = CorrigeDecimale(p.TextesMarges[i], p.SeparateurDecimal, p.SeparateurEtranger);
        if (!LitNombre(p.TextesMarges[i], p.SeparateurDecimal, valeurs[i])) {
            r.statut = StatutCadre::MargeNonNumerique;
            r.margeAInterroger = i;
            return r;
        }
    }
    std::array<std::int32_t, 4> m{};
    const std::int32_t dims[4] = {W, H, W, H};
    // Each margin is rounded and kept between 0 and its side less 2h: with W = 100 and h = 3, a
    // left margin of 120 becomes 94.
    for (int i = 0; i < 4; ++i) {
        m[i] = Arrondi(valeurs[i]);
        if (m[i] < 0) m[i] = 0;
        if (m[i] >= dims[i] - 2 * h) m[i] = dims[i] - 2 * h;
    }
    // The frame is built on a copy and written into cadre only at the end.
    CadreAnalyse c = cadre;
    c.MargeGauche = m[0];
    c.MargeHaut = m[1];
    c.MargeDroite = m[2];
    c.MargeBas = m[3];
    c.LargeurAnalyse = W - c.MargeGauche - c.MargeDroite;
    c.HauteurAnalyse = H - c.MargeHaut - c.MargeBas;

    // Width, then height: when too narrow, move the near margin back by 4h, or
    // put the frame at the near edge.
    auto regle = [h](std::int32_t dim, std::int32_t& avant, std::int32_t& apres, std::int32_t& taille) {
        if (taille >= 4 * h) return;
        // Example with W = 100 and h = 3: left 50 and right 45 leave 5 pixels, so the left margin
        // drops to 38 and the width becomes 17. A left margin of 12 or less puts the frame at 0
        // with a width of 12.
        bool aLeBord = avant <= 4 * h;
        if (!aLeBord) {
            avant -= 4 * h;
            taille = dim - avant - apres;
        }
        if (aLeBord || taille < 0) {
            avant = 0;
            apres = dim - 4 * h;
            taille = 4 * h;
        }
    };
    regle(W, c.MargeGauche, c.MargeDroite, c.LargeurAnalyse);
    regle(H, c.MargeHaut, c.MargeBas, c.HauteurAnalyse);

    // Without a picture (W or H zero), this check is skipped and the frame stays as computed.
    const bool imagePresente = W > 0 && H > 0;
    if (imagePresente && (W < 4 * h || H < 4 * h)) {
        // The far margin would be negative and the frame would reach past the
        // picture: keep the frame on the picture and refuse counting.
        c.MargeGauche = c.MargeHaut = c.MargeDroite = c.MargeBas = 0;
        c.LargeurAnalyse = W;
        c.HauteurAnalyse = H;
        r.statut = StatutCadre::ImageTropPetite;
    }
    p.TextesMarges = {std::to_string(c.MargeGauche), std::to_string(c.MargeHaut), std::to_string(c.MargeDroite),
                      std::to_string(c.MargeBas)};

    c.CadreObjetW = {c.MargeGauche, c.MargeHaut, c.LargeurAnalyse, c.HauteurAnalyse};
    c.EpaisseurDisque = h;
    c.DisqueCercle = disque;
    c.DisqueMesure = {std::max(0, c.MargeGauche + 1), std::max(0, c.MargeHaut + 1), c.LargeurAnalyse - 2,
                      c.HauteurAnalyse - 2};
    // The inner zone is inset by h + 1 on the near sides and by h + 2 on the far ones, then
    // clipped to the picture: left 10, width 50 and h = 3 give x from 14 to 55, which is 42
    // pixels.
    std::int32_t x0 = std::max(0, c.MargeGauche + h + 1), y0 = std::max(0, c.MargeHaut + h + 1);
    std::int32_t x1 = std::min(W - 1, c.MargeGauche + c.LargeurAnalyse - h - 2);
    std::int32_t y1 = std::min(H - 1, c.MargeHaut + c.HauteurAnalyse - h - 2);
    c.CadreObjet = {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    cadre = c;
    return r;
}
