/*
 * Tests RecadreImage, which crops a picture to four margins (left, top, right, bottom) and
 * rescales the width text in proportion to the columns kept. It also clears the per-pixel maps and
 * counting tables that the old size made stale. Margin and scale texts that are not numbers are
 * asked again through a prompt passed in, and a cancelled prompt drops the crop with no message.
 * Margins that would leave no pixel are refused before anything changes.
 */
#include <gtest/gtest.h>

#include "image/Recadrage.h"
#include "image/outils_aide.h"

namespace {

// A 640 x 480 picture whose pixel (x, y) encodes its position.
ImageStore Image640() {
    ImageStore im = ImageBlanche(640, 480);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            // Blue holds x mod 256, green y mod 256, red the block indices x / 256 + 4 × (y /
            // 256), and the phase map x + 1000 y, so each kept pixel shows where it came from.
            im.ImageTravail(x, y) = PixelBGR{static_cast<std::uint8_t>(x % 256), static_cast<std::uint8_t>(y % 256),
                                             static_cast<std::uint8_t>(x / 256 + 4 * (y / 256))};
            im.PhasePixel(x, y) = x + 1000 * y;
        }
    im.ImageAffichee = im.ImageTravail;
    // One intercept mark and an object count, both of which the crop must clear.
    im.CarteIntercepts(5, 5, 3) = 1;
    im.NbObjets = 4;
    return im;
}

struct Saisies {
    std::vector<std::string> reponses;
    std::vector<std::string> invites;
    // Each prompt is logged as title|prompt and answered with the next queued reply; once the
    // queue is empty the prompt reports a cancel.
    SaisieTexte fonction() {
        return [this](const std::string& invite, const std::string& titre, std::string& r) {
            invites.push_back(titre + "|" + invite);
            if (reponses.empty()) return false;  // cancelled
            r = reponses.front();
            reponses.erase(reponses.begin());
            return true;
        };
    }
};

}  // namespace

TEST(Recadrage, CropsToTheFrameAndRescalesTheWidth) {
    ImageStore im = Image640();
    TablesComptage comptes;
    comptes.ComptesIntercepts(3, 90) = 12.5;
    comptes.ComptesIntercepts(100, 90) = 7.0;  // a cellule slot: a crop leaves it to EffaceComptages
    comptes.SurfacePhases(8) = 99;
    comptes.HistoTraversees(2, 45, 128) = 3;
    comptes.EcartIntercepts(8, 179) = 1.5;
    comptes.ClasseMaxTraversee = 17;
    int pas = 0;
    Progression p;
    p.avance = [&](int) { ++pas; };
    // Margins 10, 20, 30, 40 keep 640 − 10 − 30 = 600 columns and 480 − 20 − 40 = 420 rows. The
    // width text 64 scales to 64 × 600 / 640 = 60, and the margin boxes are reset to 0.
    ResultatRecadrage r =
        RecadreImage(im, comptes, {"64", {"10", "20", "30", "40"}}, true, '.', ',', {}, p);
    ASSERT_TRUE(r.fait);
    EXPECT_EQ(im.Largeur, 600);
    EXPECT_EQ(im.Hauteur, 420);
    // Rows are stored 608 wide; the columns past 600 are padding, black with phase 0.
    EXPECT_EQ(im.LargeurAlignee, 608);
    EXPECT_EQ(im.ImageTravail.n0(), 608);
    EXPECT_EQ(im.CarteIntercepts.n2(), 9);
    EXPECT_EQ(r.TextColonnes, "60");
    EXPECT_EQ(r.marges, (std::array<std::string, 4>{"0", "0", "0", "0"}));
    EXPECT_EQ(r.margesAppliquees, (std::array<std::int32_t, 4>{10, 20, 30, 40}));
    EXPECT_TRUE(r.gradientPerime);
    // Pixel (0, 0) is the old (10, 20); the last kept pixel the old (609, 439).
    EXPECT_TRUE(im.ImageTravail(0, 0) == (PixelBGR{10, 20, 0}));
    EXPECT_TRUE(im.ImageTravail(599, 419) == (PixelBGR{609 % 256, 439 % 256, 609 / 256 + 4}));
    EXPECT_EQ(im.PhasePixel(599, 419), 609 + 1000 * 439);
    EXPECT_TRUE(im.ImageTravail(600, 0) == (PixelBGR{0, 0, 0}));  // padding
    EXPECT_EQ(im.PhasePixel(607, 419), 0);
    EXPECT_TRUE(im.ImageAffichee == im.ImageTravail);
    EXPECT_EQ(im.CarteIntercepts(5, 5, 3), 0);
    EXPECT_EQ(im.NbObjets, 0);
    EXPECT_EQ(comptes.ComptesIntercepts(3, 90), 0.0);
    EXPECT_EQ(comptes.ComptesIntercepts(100, 90), 7.0);
    EXPECT_EQ(comptes.SurfacePhases(8), 0);
    EXPECT_EQ(comptes.HistoTraversees(2, 45, 128), 0);
    EXPECT_EQ(comptes.EcartIntercepts(8, 179), 0.0);
    EXPECT_EQ(comptes.ClasseMaxTraversee, 0);
    // The progress callback ran at least once per kept row.
    EXPECT_GE(pas, 420);
}

TEST(Recadrage, MarginCorrections) {
    {
        ImageStore im = Image640();
        TablesComptage c;
        // A negative margin counts as 0, so nothing is cut and the width text stays 64.
        ResultatRecadrage r = RecadreImage(im, c, {"64", {"-5", "0", "0", "0"}}, false, '.', ',', {});
        EXPECT_TRUE(r.fait);
        EXPECT_EQ(im.Largeur, 640);
        EXPECT_EQ(r.TextColonnes, "64");
    }
    {
        ImageStore im = Image640();
        TablesComptage c;
        // Top 300 plus bottom 300 exceeds 480 rows, so the bottom drops to 0 and 480 − 300 = 180
        // rows remain.
        ResultatRecadrage r = RecadreImage(im, c, {"64", {"0", "300", "0", "300"}}, false, '.', ',', {});
        EXPECT_EQ(im.Hauteur, 180);
        EXPECT_EQ(r.margesAppliquees[3], 0);
    }
    {
        // 1.5 typed in a comma locale is corrected, then rounds to 2.
        ImageStore im = Image640();
        TablesComptage c;
        // Width 640 − 2 = 638, scaled as 6.4 × 638 / 640 = 6.38 and written with the comma.
        ResultatRecadrage r = RecadreImage(im, c, {"6,4", {"1.5", "0", "0", "0"}}, false, ',', '.', {});
        EXPECT_EQ(im.Largeur, 638);
        EXPECT_EQ(r.TextColonnes, "6,38");
    }
}

TEST(Recadrage, MarginsThatLeaveNoPixelAreRefused) {
    // Each case removes every row (480, 500, 200 + 280) or every column (640, 600 + 40), or lies
    // far beyond the picture.
    const std::array<std::string, 4> cas[] = {
        {"0", "480", "0", "0"}, {"0", "500", "0", "0"}, {"640", "0", "0", "0"},
        {"0", "200", "0", "280"}, {"600", "0", "40", "0"}, {"1e12", "0", "0", "0"},
    };
    for (const auto& m : cas) {
        ImageStore im = Image640();
        const ImageBGR avant = im.ImageTravail;
        TablesComptage c;
        c.ComptesIntercepts(0, 0) = 1.0;
        // The picture, the counting tables and the gradient flag must all stay as they were.
        ResultatRecadrage r = RecadreImage(im, c, {"64", m}, true, '.', ',', {});
        EXPECT_FALSE(r.fait) << m[0] << " " << m[1];
        EXPECT_FALSE(r.message.vide());
        EXPECT_EQ(im.Largeur, 640);
        EXPECT_EQ(im.Hauteur, 480);
        EXPECT_TRUE(im.ImageTravail == avant);
        EXPECT_EQ(c.ComptesIntercepts(0, 0), 1.0);
        EXPECT_FALSE(r.gradientPerime);
    }
}

TEST(Recadrage, NonNumbersAreAskedAgainAndCancelAbandons) {
    ImageStore im = Image640();
    TablesComptage c;
    Saisies s;
    s.reponses = {"abc", "32", "4"};
    // The scale "x" is asked again until a number comes ("abc", then "32"). The top "?" then gets
    // 4, giving 480 − 4 = 476 rows. The width is untouched, so the scale stays 32.
    ResultatRecadrage r = RecadreImage(im, c, {"x", {"0", "?", "0", "0"}}, true, '.', ',', s.fonction());
    EXPECT_TRUE(r.fait);
    EXPECT_EQ(s.invites, (std::vector<std::string>{"Image|Scale :", "Image|Scale :", "Cadre|Top :"}));
    EXPECT_EQ(im.Hauteur, 476);
    EXPECT_EQ(r.TextColonnes, "32");

    ImageStore im2 = Image640();
    Saisies t;  // no answer: the box is cancelled
    // The empty right margin is asked for and the prompt cancelled: nothing changes and that
    // margin text stays empty.
    r = RecadreImage(im2, c, {"64", {"0", "0", "", "0"}}, false, '.', ',', t.fonction());
    EXPECT_FALSE(r.fait);
    EXPECT_TRUE(r.message.vide());
    EXPECT_EQ(t.invites, (std::vector<std::string>{"Cadre|Droite :"}));
    EXPECT_EQ(im2.Largeur, 640);
    EXPECT_EQ(r.marges[2], "");
}
