/*
 * Tests RecolorieSelection, which finds the objects the selection frame meets and recolours each
 * object whole in the working picture, with the paint colour or, for the erase tool, with white.
 * Every dialog and phase-table update goes through the AppelsRecoloriage callbacks, so a fake
 * table records what was asked, shown and added. With the paint tool, the chosen colour is offered
 * as a new phase row when it is neither white nor already in the table. A table already holding
 * eight rows refuses the operation with an error.
 */
#include <gtest/gtest.h>

#include "image/Recoloriage.h"
#include "image/outils_aide.h"
#include "preprocessing/Objets.h"

namespace {

// A stand-in phase table: rows defined in order, no compaction needed.
struct Table {
    // dernierePhase is the last index, so an empty table gives -1.
    std::vector<std::int32_t> couleurs;  // defined rows 0..n-1
    bool masque = true;
    int rafraichissements = 0;
    int choisie = CouleurRGB(255, 128, 0);
    // Scripted answers: annuleDialogue cancels the colour dialog, and accepte is the reply to each
    // OK/Cancel question.
    bool annuleDialogue = false;
    bool accepte = true;
    std::vector<std::string> erreurs, infos, questions;
    int feux = 0, reaffichages = 0, fins = 0;

    AppelsRecoloriage appels() {
        AppelsRecoloriage a;
        a.masqueChoisi = [this] { return masque; };
        a.annuleMasque = [this] { masque = false; };
        a.metAJourPhases = [this] { ++rafraichissements; };
        a.dernierePhase = [this] { return static_cast<int>(couleurs.size()) - 1; };
        a.couleursDefinies = [this] { return couleurs; };
        a.feuOrange = [this] { ++feux; };
        // The colour dialog logs its title among the questions and hands back the scripted colour,
        // even when it reports a cancel.
        a.choisirCouleur = [this](const std::string& titre, std::int32_t& c) {
            questions.push_back(titre);
            c = choisie;
            return !annuleDialogue;
        };
        a.erreur = [this](const std::string& t) { erreurs.push_back(t); };
        a.information = [this](const std::string& t) { infos.push_back(t); };
        a.okAnnuler = [this](const std::string& t) { questions.push_back(t); return accepte; };
        a.reaffiche = [this] { ++reaffichages; };
        // A new row must be appended right after the last defined one.
        a.definitLigne = [this](int r, PixelBGR c) {
            EXPECT_EQ(r, static_cast<int>(couleurs.size()));
            couleurs.push_back(CouleurRGB(c.Rouge, c.Vert, c.Bleu));
        };
        a.finAffichage = [this] { ++fins; };
        return a;
    }
};

// Two black objects under the frame (columns 1..6, rows 1..4), one of which
// reaches beyond it, and one black object outside.
ImageStore Scene() {
    return ImageDepuis({
        "..........",
        ".##.......",
        ".##...####",
        "......#...",
        "..........",
        "........##",
    });
}

}  // namespace

TEST(Recoloriage, SevenRowsPaintToolOffersRowH) {
    ImageStore im = Scene();
    EtatOutils e;
    std::array<std::int32_t, 4> courante{};  // the phase table's CouleurCourante
    // Left 1, top 1, width 5, height 3: the columns covered run from 1 to 1 + 5 = 6 and the rows
    // from 1 to 1 + 3 = 4, both ends included.
    e.RectangleSelection = {1, 1, 5, 3};
    Table t;
    t.couleurs = {0, 1, 2, 3, 4, 5, 6};
    // With seven rows, 0 to 6, the new phase is row 7, letter 'A' + 7 = 'H'.
    ResultatRecoloriage r = RecolorieSelection(im, e, courante, true, true, t.appels());
    EXPECT_EQ(r.objets, 2);
    EXPECT_EQ(r.lettreOfferte, 'H');
    EXPECT_TRUE(r.phaseAjoutee);
    const PixelBGR orange{0, 128, 255};
    EXPECT_TRUE(im.ImageTravail(1, 1) == orange);
    EXPECT_TRUE(im.ImageTravail(9, 2) == orange);  // the whole object, beyond the frame
    EXPECT_TRUE(im.ImageTravail(8, 5) == CouleurCar('#'));
    // The phase entry of a recoloured pixel reads white.
    EXPECT_EQ(im.PhasePixel(9, 2), BlancRGB);
    EXPECT_EQ(t.infos, (std::vector<std::string>{"r=255 v=128 b=0"}));
    // The colour dialog comes first, then the offer of the new row.
    EXPECT_EQ(t.questions, (std::vector<std::string>{"Color Image", "Enable new phase H ?"}));
    EXPECT_EQ(t.couleurs.back(), CouleurRGB(255, 128, 0));
    // The current colour is stored as the packed value followed by its red, green and blue.
    EXPECT_EQ(courante, (std::array<std::int32_t, 4>{CouleurRGB(255, 128, 0), 255, 128, 0}));
    EXPECT_FALSE(t.masque);
    // The table is refreshed twice, and the orange lamp, the redisplay and the end of display each
    // come once.
    EXPECT_EQ(t.rafraichissements, 2);
    EXPECT_EQ(t.feux, 1);
    EXPECT_EQ(t.reaffichages, 1);
    EXPECT_EQ(t.fins, 1);
}

TEST(Recoloriage, NoOfferForAColourAlreadyInTheTableOrForWhite) {
    // Blue already sits at row 1 and white is not offered; recolouring with white counts no object
    // here.
    for (std::int32_t couleur : {CouleurRGB(0, 0, 255), BlancRGB}) {
        ImageStore im = Scene();
        EtatOutils e;
        std::array<std::int32_t, 4> courante{};
        e.RectangleSelection = {1, 1, 5, 3};
        Table t;
        t.couleurs = {0, CouleurRGB(0, 0, 255)};
        t.choisie = couleur;
        ResultatRecoloriage r = RecolorieSelection(im, e, courante, true, false, t.appels());
        EXPECT_EQ(r.lettreOfferte, 0);
        EXPECT_EQ(t.couleurs.size(), 2u);
        EXPECT_EQ(r.objets, couleur == BlancRGB ? 0 : 2);
    }
}

TEST(Recoloriage, EraseToolWhitensWithoutDialogs) {
    ImageStore im = Scene();
    EtatOutils e;
    std::array<std::int32_t, 4> courante{};  // the phase table's CouleurCourante
    e.RectangleSelection = {0, 0, 7, 3};
    Table t;
    t.couleurs = {0};
    ResultatRecoloriage r = RecolorieSelection(im, e, courante, false, true, t.appels());
    EXPECT_EQ(r.objets, 2);
    EXPECT_EQ(r.lettreOfferte, 0);
    EXPECT_TRUE(t.questions.empty());
    EXPECT_TRUE(t.infos.empty());
    // The erase tool whitens the whole object, even its part beyond the frame.
    EXPECT_TRUE(im.ImageTravail(9, 2) == CouleurBlanche);
    EXPECT_TRUE(im.ImageTravail(8, 5) == CouleurCar('#'));
}

TEST(Recoloriage, EightRowsRefusedAndCancelledDialog) {
    ImageStore im = Scene();
    const ImageBGR avant = im.ImageTravail;
    EtatOutils e;
    std::array<std::int32_t, 4> courante{};  // the phase table's CouleurCourante
    e.RectangleSelection = {0, 0, 9, 5};
    Table t;
    t.couleurs = {0, 1, 2, 3, 4, 5, 6, 7};
    // With eight rows the error comes and the picture is untouched, even for the erase tool.
    RecolorieSelection(im, e, courante, false, true, t.appels());
    EXPECT_EQ(t.erreurs, (std::vector<std::string>{"No more phase available"}));
    EXPECT_TRUE(im.ImageTravail == avant);

    Table u;
    u.couleurs = {0};
    u.annuleDialogue = true;
    // Cancelling the colour dialog leaves the picture as it was.
    ResultatRecoloriage r = RecolorieSelection(im, e, courante, true, false, u.appels());
    EXPECT_FALSE(r.recolorie);
    EXPECT_TRUE(im.ImageTravail == avant);
    EXPECT_FALSE(u.masque);  // the mask reset and the orange lamp stay
    EXPECT_EQ(u.feux, 1);
}

TEST(Recoloriage, FrameReachingOutOfThePicture) {
    ImageStore im = Scene();
    EtatOutils e;
    std::array<std::int32_t, 4> courante{};  // the phase table's CouleurCourante
    // The frame spans columns −4 to 36 and rows 3 to 33; only its part inside the picture counts.
    // It meets the L-shaped object at row 3 and the block at row 5, while the block at rows 1 and
    // 2 stays.
    e.RectangleSelection = {-4, 3, 40, 30};
    Table t;
    t.couleurs = {0};
    ResultatRecoloriage r = RecolorieSelection(im, e, courante, false, true, t.appels());
    EXPECT_EQ(r.objets, 2);
    EXPECT_TRUE(im.ImageTravail(8, 5) == CouleurBlanche);
    EXPECT_TRUE(im.ImageTravail(1, 1) == CouleurCar('#'));
}

// Recolouring a selection changes the pixels of the objects it meets and no
// near-white pixel beside them.
TEST(Recoloriage, NearWhiteBesideTheObjectsStays) {
    ImageStore im = ImageDepuis({
        "..........",
        ".##m......",
        ".#m#......",
        ".###......",
        "..........",
    });
    const ImageStore base = im;
    EtatOutils e;
    std::array<std::int32_t, 4> courante{};
    // A zero-size frame covers the single pixel (1, 1), inside the seven-pixel '#' object. The 'm'
    // pixels are one step from white yet must not join it.
    e.RectangleSelection = {1, 1, 0, 0};
    Table t;
    t.couleurs = {0};
    RecolorieSelection(im, e, courante, true, true, t.appels());
    const PixelBGR orange{0, 128, 255};
    for (int y = 0; y < base.Hauteur; ++y)
        for (int x = 0; x < base.Largeur; ++x) {
            const bool objet = base.ImageTravail(x, y) == CouleurCar('#');
            EXPECT_TRUE(im.ImageTravail(x, y) == (objet ? orange : base.ImageTravail(x, y))) << x << "," << y;
        }
}

// The frame's width bounds its columns and its height its rows: with a frame
// wider than high and one higher than wide, the objects met under it are
// erased whole and those beside it (below its rows, right of its columns,
// but within its longer side) stay.
TEST(Recoloriage, FrameWiderThanHighOrHigherThanWide) {
    struct Cas {
        const char* nom;
        std::array<std::int32_t, 4> cadre;  // left, top, width, height
        std::vector<std::string> avant, apres;
    };
    // Frame {1, 1, 8, 1} covers columns 1 to 9 and rows 1 to 2, so both top objects are met and
    // the one at row 4 stays. Frame {1, 1, 1, 8} covers columns 1 to 2 and rows 1 to 9, so the
    // objects at (1, 1) and (2, 8) are met and the one at column 6 stays.
    const Cas cas[] = {
        {"8 wide, 1 high",
         {1, 1, 8, 1},
         {"............", ".##......#..", ".........#..", "............", "....#.......", "............",
          "............", "............", "............", "............"},
         {"............", "............", "............", "............", "....#.......", "............",
          "............", "............", "............", "............"}},
        {"1 wide, 8 high",
         {1, 1, 1, 8},
         {"............", ".#..........", "............", "......#.....", "............", "............",
          "............", "............", "..#.........", "............"},
         {"............", "............", "............", "......#.....", "............", "............",
          "............", "............", "............", "............"}},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        ImageStore im = ImageDepuis(k.avant);
        EtatOutils e;
        std::array<std::int32_t, 4> courante{};
        e.RectangleSelection = k.cadre;
        Table t;
        t.couleurs = {0};
        RecolorieSelection(im, e, courante, false, true, t.appels());
        const ImageStore voulue = ImageDepuis(k.apres);
        // A '#' expected at a wrong pixel means a kept object was erased; otherwise an object that
        // should go was left.
        for (int y = 0; y < im.Hauteur; ++y)
            for (int x = 0; x < im.Largeur; ++x)
                EXPECT_TRUE(im.ImageTravail(x, y) == voulue.ImageTravail(x, y))
                    << "pixel (" << x << ", " << y << ") "
                    << (k.apres[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == '#'
                            ? "of an object beside the frame, erased"
                            : "of an object under the frame, left");
    }
}
