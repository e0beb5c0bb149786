/*
 * Checks the scale tools as plain functions: the typing filter, the width box, the unit choice and
 * the new-picture case each return a ResultatEchelle. That result holds a change flag, the new
 * pixel length and surface, label texts written with the caller's decimal separator, and a
 * bilingual message when the input is refused. Prompts are passed in as callbacks, so the tests
 * can answer them and record what was asked. AppliqueEchelle copies a result into an EtatOutils.
 * The last two tests cover the tab tables: what a mouse-up on a tab does and what the hide button
 * does.
 */
#include <gtest/gtest.h>

#include "image/Echelle.h"
#include "shell/Arrondi.h"

TEST(Echelle, TypingRuleOfTheNumberBoxes) {
    // Each case gives the box text before filtering, the separator in use and the expected text.
    // The other separator becomes the one in use ("2." gives "2,"). A second separator or a letter
    // is dropped ("1.2." gives "1.2", "2,5a" gives "2,5"). A lone sign or separator stays, so
    // typing can go on.
    struct { const char* avant; char sep; const char* apres; } cas[] = {
        {"2.", ',', "2,"}, {"2,5", ',', "2,5"}, {"2,5a", ',', "2,5"}, {"-", ',', "-"}, {"+", '.', "+"},
        {",", ',', ","}, {"", ',', ""}, {"a", '.', ""}, {"1.2.", '.', "1.2"},
    };
    // The third argument is the separator not in use: '.' when the comma is in use, ',' otherwise.
    for (auto c : cas) EXPECT_EQ(FiltreSaisieNombre(c.avant, c.sep, c.sep == ',' ? '.' : ','), c.apres) << c.avant;
}

TEST(Echelle, EnterInTheWidthBox) {
    // 2.5 units across 640 pixels gives 0.00390625 per pixel, shown to six decimals with the comma
    // as 0,003906; the surface is its square.
    ResultatEchelle r = EntreeLargeurImage("2,5", 640, ',');
    ASSERT_TRUE(r.change);
    EXPECT_DOUBLE_EQ(r.LongueurPixel, 2.5 / 640);
    EXPECT_EQ(r.lblEchelle, "0,003906");
    EXPECT_DOUBLE_EQ(r.SurfacePixel, r.LongueurPixel * r.LongueurPixel);
    // Empty text, a lone sign or separator, zero and negatives are all refused with a message and
    // leave the scale unchanged.
    for (const char* t : {"", "-", "+", ",", "0", "-4"}) {
        r = EntreeLargeurImage(t, 640, ',');
        EXPECT_FALSE(r.change) << t;
        EXPECT_FALSE(r.message.vide()) << t;
    }
    // At most 1000000 in the unit chosen: beyond, the lengths would spill
    // across the result columns; the message says why.
    r = EntreeLargeurImage("1000000", 640, '.');
    EXPECT_TRUE(r.change);
    // 1000000 itself is accepted; half a unit more, or 1e20, gets the at-most message.
    for (const char* t : {"1000000.5", "1e20"}) {
        r = EntreeLargeurImage(t, 640, '.');
        EXPECT_FALSE(r.change) << t;
        EXPECT_EQ(r.message.en, "The width of the image must be at most 1000000 in the chosen unit: the scale is unchanged.");
    }
    // At least a millionth of the unit a pixel: below, the pixel length
    // would show as 0 and its inverse spill across the labels; the message
    // gives the least width for this picture.
    r = EntreeLargeurImage("0.00064", 640, '.');
    // The least width is 640 pixels × 0.000001 = 0.00064, which shows a pixel length of 0.000001;
    // 0.00063 falls below it.
    ASSERT_TRUE(r.change);
    EXPECT_EQ(r.lblEchelle, "0.000001");
    for (const char* t : {"0.00063", "1e-150", "4.9e-324"}) {
        r = EntreeLargeurImage(t, 640, '.');
        EXPECT_FALSE(r.change) << t;
        EXPECT_EQ(r.message.en, "The width of the image must be at least 0.00064 in the chosen unit (a millionth of "
                                "the unit per pixel): the scale is unchanged.")
            << t;
    }
    // For 30000 pixels the least width is 30000 × 0.000001 = 0.03, written with the comma in the
    // French message.
    EXPECT_EQ(EntreeLargeurImage("1e-150", 30000, ',').message.fr,
              "La largeur de l'image doit être au moins 0,03 dans l'unité choisie (un millionième de l'unité par "
              "pixel) : l'échelle est inchangée.");
    EXPECT_EQ(EntreeLargeurImage("-4", 640, '.').message.en,
              "The width of the image must be a positive number: the scale is unchanged.");
    // A number a double cannot hold is too large or too small, not "no number".
    EXPECT_EQ(EntreeLargeurImage("1e-400", 640, '.').message.en,
              "The width of the image must be at least 0.00064 in the chosen unit (a millionth of the unit per "
              "pixel): the scale is unchanged.");
    // 1e400 overflows a double and 1e-400 underflows it, yet both get a range message rather than
    // a not-a-number one.
    EXPECT_EQ(EntreeLargeurImage("1e400", 640, '.').message.en,
              "The width of the image must be at most 1000000 in the chosen unit: the scale is unchanged.");
    // An underflow keeps its sign, so -1e-400 is refused as not positive.
    EXPECT_EQ(EntreeLargeurImage("-1e-400", 640, '.').message.en,
              "The width of the image must be a positive number: the scale is unchanged.");
    r = EntreeLargeurImage("3", 0, ',');  // no picture: nothing at all
    EXPECT_FALSE(r.change);
    EXPECT_TRUE(r.message.vide());

    // A refused result applied to the state must leave the previous pixel length of 0.25 in place.
    EtatOutils e;
    e.LongueurPixel = 0.25;
    AppliqueEchelle(e, EntreeLargeurImage("0", 640, '.'));
    EXPECT_DOUBLE_EQ(e.LongueurPixel, 0.25);
}

TEST(Echelle, UnitChoices) {
    std::string invite, titre, defaut;
    // repond makes a prompt callback that records the prompt, title and default it is shown and
    // answers with the given text; its return says whether the box was confirmed. reponse and ok
    // are copied into the inner lambda because they are repond's own parameters and end when it
    // returns. The three strings are shared by reference with the test.
    auto repond = [&](std::string reponse, bool ok) {
        return [&, reponse, ok](const std::string& i, const std::string& t, const std::string& d, std::string& r) {
            invite = i; titre = t; defaut = d; r = reponse; return ok;
        };
    };
    // 300 dpi on a 600-pixel-wide picture.
    for (char sep : {'.', ','}) {
        // Worked numbers: 300 dpi gives 2.54 / 300 ≈ 0.008467 cm per pixel, 600 pixels make 5.08
        // cm, and the inverse is 300 / 2.54 ≈ 118.11 pixels per cm. The true argument gave the
        // English prompt here; false gives the French one checked after the next loop. The default
        // shown is the text passed in.
        ResultatEchelle r = ChoixUnite(UniteDpi, UniteCm, 600, "12", true, sep, repond("300", true));
        ASSERT_TRUE(r.change);
        EXPECT_DOUBLE_EQ(r.LongueurPixel, 2.54 / 300);
        EXPECT_EQ(r.TextColonnes, sep == '.' ? "5.08" : "5,08");
        EXPECT_EQ(r.lblEchelleA, sep == '.' ? "118.11" : "118,11");
        EXPECT_EQ(r.lblEchelle, sep == '.' ? "0.008467" : "0,008467");
        EXPECT_EQ(r.indexUnite, UniteCm);
        EXPECT_EQ(invite, "Dot per inch ?");
        EXPECT_EQ(titre, "DPI");
        EXPECT_EQ(defaut, "12");
    }
    // Zero, text or a cancelled box: the previous scale and unit stay.
    for (auto [rep, ok] : {std::pair<std::string, bool>{"0", true}, {"abc", true}, {"300", false}}) {
        // The unit index passed in comes back unchanged on each refusal; a message comes for typed
        // values but not for a cancelled box.
        ResultatEchelle r = ChoixUnite(UniteDpi, 1, 600, "12", false, '.', repond(rep, ok));
        EXPECT_FALSE(r.change) << rep;
        EXPECT_EQ(r.indexUnite, 1);
        EXPECT_EQ(r.message.vide(), !ok) << rep;
    }
    EXPECT_EQ(invite, "Points par pouce ?");
    // A resolution is bound as the width it gives: 600 pixels from 0.001524
    // to 2540000 dots per inch.
    for (const char* rep : {"1e300", "2540001", "0.0015", "1e-300"}) {
        // The bounds follow from the width limits. The least, 0.001524 dpi, makes one pixel 2.54 /
        // 0.001524 ≈ 1666.67 cm, so 600 pixels span 1000000 cm, the most the width box takes. The
        // most, 2540000 dpi, makes one pixel 2.54 / 2540000 = 0.000001 cm, the least pixel length.
        // 2540001 and 0.0015 fall just outside.
        ResultatEchelle r = ChoixUnite(UniteDpi, 1, 600, "12", true, '.', repond(rep, true));
        EXPECT_FALSE(r.change) << rep;
        EXPECT_EQ(r.indexUnite, 1) << rep;
        EXPECT_EQ(r.message.en, "The resolution must be from 0.001524 to 2540000 dots per inch: the scale is unchanged.")
            << rep;
    }
    // The French message writes the same bounds with the comma.
    EXPECT_EQ(ChoixUnite(UniteDpi, 1, 600, "12", false, ',', repond("1e300", true)).message.fr,
              "La résolution doit être de 0,001524 à 2540000 points par pouce : l'échelle est inchangée.");
    for (const char* rep : {"2540000", "0.001524"}) {
        ResultatEchelle r = ChoixUnite(UniteDpi, 1, 600, "12", true, '.', repond(rep, true));
        EXPECT_TRUE(r.change) << rep;
    }

    // Numbers a double cannot hold are numbers all the same: out of range,
    // or not positive.
    for (const char* rep : {"1e400", "1e-400"})
        EXPECT_EQ(ChoixUnite(UniteDpi, 1, 600, "12", true, '.', repond(rep, true)).message.en,
                  "The resolution must be from 0.001524 to 2540000 dots per inch: the scale is unchanged.")
            << rep;
    // A positive underflow gets the range message, as shown above; a negative one is refused as
    // not positive.
    EXPECT_EQ(ChoixUnite(UniteDpi, 1, 600, "12", true, '.', repond("-1e-400", true)).message.en,
              "The resolution must be a positive number: the scale is unchanged.");

    // The pixel unit asks nothing, so an empty callback is passed: one pixel is 1 and the width is
    // the pixel count. Index 4 below leaves the scale unchanged.
    ResultatEchelle r = ChoixUnite(UnitePxl, UniteCm, 640, "12", false, '.', {});
    EXPECT_TRUE(r.change);
    EXPECT_EQ(r.TextColonnes, "640");
    EXPECT_EQ(r.LongueurPixel, 1.0);
    EXPECT_EQ(r.lblEchelle, "1");
    EXPECT_EQ(r.lblEchelleA, "1");
    EXPECT_FALSE(ChoixUnite(4, UniteCm, 640, "12", false, '.', {}).change);
    EXPECT_EQ(TextesUnite("mm").Label26, "mm-¹");
}

// The two ends the refusal of a resolution gives, typed as they read there,
// are accepted, for every picture width up to 4096 and both separators; the
// width each gives is one the width box and the count accept; a little
// beyond either end is refused.
TEST(Echelle, ResolutionEndsReadAsTheRefusalGivesThem) {
    // Each probe answers its text and confirms, recording nothing.
    auto repond = [](std::string reponse) {
        return [reponse](const std::string&, const std::string&, const std::string&, std::string& r) {
            r = reponse;
            return true;
        };
    };
    // Failures are counted rather than asserted in the loop, so 2 separators × 4096 widths = 8192
    // runs report one line naming the first failing case, not thousands.
    int refusees = 0, largeursRefusees = 0;
    std::string premiere;
    for (char sep : {'.', ','}) {
        for (std::int32_t largeur = 1; largeur <= 4096; ++largeur) {
            // Answering 1e300 forces the refusal, and the two bounds for this width are cut out of
            // its message as text.
            const ResultatEchelle refus = ChoixUnite(UniteDpi, UniteCm, largeur, "1", true, sep, repond("1e300"));
            ASSERT_FALSE(refus.change);
            const std::string& m = refus.message.en;
            const std::string de = "The resolution must be from ", a = " to ", fin = " dots per inch: the scale is unchanged.";
            // rfind from position 0 checks that the message starts with the expected prefix.
            ASSERT_EQ(m.rfind(de, 0), 0u) << m;
            const std::size_t p = m.find(a, de.size()), q = m.find(fin);
            ASSERT_TRUE(p != std::string::npos && q != std::string::npos) << m;
            const std::string bornes[2] = {m.substr(de.size(), p - de.size()), m.substr(p + a.size(), q - p - a.size())};
            // The French message must carry the same bound texts, so both languages format them
            // alike.
            EXPECT_EQ(refus.message.fr, "La résolution doit être de " + bornes[0] + " à " + bornes[1] +
                                            " points par pouce : l'échelle est inchangée.");
            // Each bound, typed back exactly as printed, must be accepted. The width it yields in
            // TextColonnes must in turn pass the width box for this picture, so a rounded printed
            // bound cannot fall outside either range.
            for (int k = 0; k < 2; ++k) {
                const ResultatEchelle r = ChoixUnite(UniteDpi, UniteCm, largeur, "1", true, sep, repond(bornes[k]));
                if (!r.change) {
                    if (refusees++ == 0) premiere = std::to_string(largeur) + " pixels: " + bornes[k];
                    continue;
                }
                EXPECT_EQ(r.indexUnite, UniteCm);
                if (!EntreeLargeurImage(r.TextColonnes, largeur, sep).change) {
                    if (largeursRefusees++ == 0)
                        premiere = std::to_string(largeur) + " pixels: " + bornes[k] + " gives the width " + r.TextColonnes;
                }
            }
            // Beyond the ends, by a part in a million.
            double bas = 0, haut = 0;
            ASSERT_TRUE(LitNombre(bornes[0], sep, bas) && LitNombre(bornes[1], sep, haut));
            // The probes are one part in a million past each bound, always written and sent with
            // '.', whatever separator printed the bounds.
            for (double d : {bas * (1 - 1e-6), haut * (1 + 1e-6)})
                EXPECT_FALSE(ChoixUnite(UniteDpi, UniteCm, largeur, "1", true, '.', repond(TexteNombre(d, '.'))).change)
                    << largeur << " pixels, " << TexteNombre(d, '.');
        }
    }
    EXPECT_EQ(refusees, 0) << "first: " << premiere;
    EXPECT_EQ(largeursRefusees, 0) << "first: " << premiere;
}

// A picture comes in: in "pxl" one pixel is 1 pxl and the width its width
// in pixels, whatever the box held; in any length unit the width is carried.
TEST(Echelle, NewPictureInPixels) {
    // Whatever the width box held, a new picture in the pixel unit sets the width to its 800
    // pixels and one pixel to 1; the unit index comes back as -1.
    const ResultatEchelle r = EchelleImageNouvelle(UnitePxl, 800);
    ASSERT_TRUE(r.change);
    EXPECT_EQ(r.TextColonnes, "800");
    EXPECT_EQ(r.LongueurPixel, 1.0);
    EXPECT_EQ(r.SurfacePixel, 1.0);
    EXPECT_EQ(r.lblEchelle, "1");
    EXPECT_EQ(r.lblEchelleA, "1");
    EXPECT_EQ(r.indexUnite, -1);
    // For every other unit the result carries no change, so the width typed in that unit is kept.
    for (int u = 0; u < static_cast<int>(Unites.size()); ++u) {
        if (u != UnitePxl) {
            EXPECT_FALSE(EchelleImageNouvelle(u, 800).change) << Unites[static_cast<std::size_t>(u)];
        }
    }
}

// Each row gives a tab, the current tool and a flag, then the expected frame and disc visibility,
// paint choice, cursor and shape8 visibility. The frame is applied only on the Cadre tab, and the
// frame window is hidden in every row.
TEST(Onglets, MouseUpTable) {
    struct Cas {
        Onglet onglet; Outil outil; bool cache;
        bool cadres, disque, peindre; CurseurVue curseur; bool shape8;
    };
    const Cas cas[] = {
        {Onglet::Cadre, Outil::Dessiner, false, true, false, true, CurseurVue::Croix, true},
        {Onglet::Intercepts, Outil::Peindre, false, false, true, false, CurseurVue::Selection, true},
        {Onglet::Intercepts, Outil::Effacer, true, false, false, false, CurseurVue::EffacerObjet, true},
        {Onglet::Image, Outil::Dessiner, false, false, false, false, CurseurVue::Crayon, false},
        {Onglet::Image, Outil::BarreEchelle, false, false, false, false, CurseurVue::Crayon, false},
    };
    for (const Cas& c : cas) {
        const EffetOnglet e = EffetOngletMouseUp(c.onglet, c.outil, c.cache);
        EXPECT_EQ(e.appliqueCadre, c.onglet == Onglet::Cadre);
        EXPECT_EQ(e.cadresVisibles, c.cadres);
        EXPECT_EQ(e.disqueVisible, c.disque);
        EXPECT_EQ(e.choisirPeindre, c.peindre);
        EXPECT_EQ(e.curseur, c.curseur);
        EXPECT_EQ(e.shape8Visible, c.shape8);
        EXPECT_TRUE(e.cacheCadreFenetre);
    }
    // Of these two tabs, only Intercepts unchecks the image gradient.
    EXPECT_TRUE(DecocheGradImage(Onglet::Intercepts));
    EXPECT_FALSE(DecocheGradImage(Onglet::Cadre));
    // Of the three argument pairs, (16, 2) uncovers, (17, 1) covers and (16, 1) does nothing.
    EXPECT_EQ(AccordTouche(16, 2), AccordOnglet::DecouvreGradient);
    EXPECT_EQ(AccordTouche(17, 1), AccordOnglet::CouvreGradient);
    EXPECT_EQ(AccordTouche(16, 1), AccordOnglet::Rien);
}

// With an image, the view is hidden only when the last flag is set and the third is clear;
// otherwise it is restored. Without an image there is only the message. The text adds effects:
// "ZK" also shows the image form, and "vuq" opens the search in place of any action. Matching is
// case-sensitive, as "Zk" shows.
TEST(Onglets, HideButton) {
    EXPECT_EQ(EffetBoutonCacher("", true, false, true).action, ActionCacher::CacheVue);
    EXPECT_EQ(EffetBoutonCacher("", true, false, false).action, ActionCacher::RestaureVue);
    EXPECT_EQ(EffetBoutonCacher("", true, true, true).action, ActionCacher::RestaureVue);
    EffetCacher e = EffetBoutonCacher("", false, false, false);
    EXPECT_EQ(e.action, ActionCacher::PasImage);
    EXPECT_EQ(e.message.en, "No image in memory");
    e = EffetBoutonCacher("ZK", true, false, true);
    EXPECT_TRUE(e.montreFrmImage);
    EXPECT_EQ(e.action, ActionCacher::CacheVue);
    e = EffetBoutonCacher("vuq", true, false, true);
    EXPECT_TRUE(e.ouvreRecherche);
    EXPECT_EQ(e.action, ActionCacher::Aucune);
    EXPECT_FALSE(EffetBoutonCacher("Zk", true, false, true).montreFrmImage);
}
