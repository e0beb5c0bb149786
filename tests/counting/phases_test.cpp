/*
 * Exercises TablePhases. Rows are defined from the current colour, named, cleared, checked or
 * chosen as mask, and MetAJourPhases then compacts the rows and rebuilds the derived tables: phase
 * colours, display colours, Table, and the mask and last-phase indices. The expectations read
 * those tables after each refresh, so what is tested is a row's position after compaction, not
 * where it was defined.
 */
#include <gtest/gtest.h>

#include "aide.h"

namespace {
void Definit(TablePhases& ph, int i, int r, int g, int b, const char* nom) {
    // Element 0 holds the packed colour and elements 1 to 3 its red, green and blue parts, the
    // same layout ChoisitCouleur fills.
    ph.CouleurCourante = {CouleurRGB(r, g, b), r, g, b};
    ph.DefinitLigne(i);
    ph.Lignes[i].Nom = nom;
}
}  // namespace

TEST(TablePhases, MaskRowMovesLastAndRowsCompact) {
    TablePhases ph;
    Definit(ph, 0, 10, 20, 30, "a");
    Definit(ph, 1, 40, 50, 60, "b");
    Definit(ph, 2, 70, 80, 90, "c");
    ph.ChoisitMasque(2);  // row B is the mask
    EXPECT_FALSE(ph.Lignes[1].Visible);
    EXPECT_EQ(ph.Lignes[1].Coche, 0);
    // The refresh puts the mask row after the counted rows: C moves up to row 1 and B to row 2.
    // The one-based mask index therefore becomes 3 and the last counted phase 1.
    EXPECT_TRUE(ph.MetAJourPhases(true));
    EXPECT_EQ(ph.Lignes[0].Nom, "a");
    EXPECT_EQ(ph.Lignes[1].Nom, "c");
    EXPECT_EQ(ph.Lignes[2].Nom, "b");
    // Phase colours are stored blue first, so row B's (40, 50, 60) reads back reversed.
    EXPECT_EQ(ph.CouleursPhases[2], (PixelBGR{60, 50, 40}));
    EXPECT_FALSE(ph.Lignes[2].Visible);
    EXPECT_EQ(ph.Lignes[2].Coche, 0);
    EXPECT_EQ(ph.IndexMasque, 3);
    EXPECT_EQ(ph.DernierePhase, 2);
    EXPECT_EQ(ph.PhaseMasque, 3);
    EXPECT_EQ(ph.DernierePhaseComptee, 1);
    EXPECT_EQ(ph.Table(0, 0), 0);
    EXPECT_EQ(ph.Table(1, 0), 1);
    EXPECT_EQ(ph.Table(1, 1), CouleurRGB(70, 80, 90));
    EXPECT_EQ(ph.Table(2, 0), 2);
    EXPECT_EQ(ph.Table(2, 1), CouleurRGB(40, 50, 60));
    // Table gives -1 in column 0 for rows past the last defined one; column 1 holds the packed
    // colour.
    for (int k = 3; k < 8; ++k) EXPECT_EQ(ph.Table(k, 0), -1);
    for (int g = 3; g < 8; ++g) {
        EXPECT_FALSE(ph.Lignes[g].Active);
        EXPECT_EQ(ph.CouleursPhases[g], (PixelBGR{255, 255, 255}));
    }
    // Every table follows the rows: the contrast colours are rebuilt too.
    EXPECT_EQ(ph.CouleursAffichage[1], CouleurContraste(PixelBGR{90, 80, 70}));
}

TEST(TablePhases, ClearedRowIsFilledByTheNextAndUndefinedMaskFallsOnLastRow) {
    TablePhases ph;
    Definit(ph, 0, 1, 2, 3, "a");
    Definit(ph, 1, 100, 110, 120, "b");
    // Clearing row A leaves a gap, which the refresh closes by moving B into it.
    ph.EffaceLigne(0);
    ph.MetAJourPhases(true);
    EXPECT_EQ(ph.Lignes[0].Nom, "b");
    EXPECT_EQ(ph.CouleursPhases[0], (PixelBGR{120, 110, 100}));
    EXPECT_EQ(ph.DernierePhase, 0);

    // Choosing an empty row as mask: the refresh makes the last defined row the mask.
    Definit(ph, 1, 5, 5, 5, "c");
    // Index 5 names row E, which is empty; it is hidden at once.
    ph.ChoisitMasque(5);
    EXPECT_FALSE(ph.Lignes[4].Visible);
    ph.MetAJourPhases(true);
    EXPECT_TRUE(ph.Lignes[4].Visible);
    EXPECT_EQ(ph.IndexMasque, 2);
    EXPECT_FALSE(ph.Lignes[1].Visible);
    EXPECT_EQ(ph.PhaseMasque, 2);
    EXPECT_EQ(ph.DernierePhaseComptee, 0);
}

TEST(TablePhases, CheckingTheMaskRowCancelsTheMask) {
    TablePhases ph;
    Definit(ph, 1, 5, 5, 5, "b");
    ph.ChoisitMasque(2);
    // Checking the mask row resets IndexMasque to 0, the value meaning no mask, and shows the row
    // again.
    ph.CocheLigne(1, 1);
    EXPECT_EQ(ph.IndexMasque, 0);
    EXPECT_TRUE(ph.Lignes[1].Visible);
}

TEST(TablePhases, NoCountedRowIsReported) {
    TablePhases ph;
    ph.CocheLigne(0, 0);
    EXPECT_FALSE(ph.MetAJourPhases(true));
    EXPECT_EQ(ph.DernierePhaseComptee, -1);
    EXPECT_EQ(ph.DernierePhase, 0);
    // Without a picture nothing happens.
    TablePhases vide;
    vide.CocheLigne(0, 0);
    // With false, the refresh returns true and leaves the last counted phase at its starting 0.
    EXPECT_TRUE(vide.MetAJourPhases(false));
    EXPECT_EQ(vide.DernierePhaseComptee, 0);
}

TEST(TablePhases, ContrastColours) {
    struct {
        PixelBGR entree, attendu;
    } cas[] = {
        {{255, 255, 255}, {0, 0, 0}},
        {{200, 200, 200}, {150, 150, 150}},
        {{0, 0, 255}, {255, 255, 0}},        // red -> (0, 255, 255)
        {{0, 0, 0}, {150, 255, 150}},
        {{10, 10, 10}, {150, 255, 150}},
        {{0, 0, 16}, {255, 255, 239}},       // (16, 0, 0) -> (239, 255, 255)
        {{250, 100, 200}, {10, 250, 115}},   // (200, 100, 250) -> (115, 250, 10)
    };
    // Entries are blue, green, red; the trailing comments give the same colours in red, green,
    // blue order.
    for (auto& c : cas) {
        PixelBGR r = CouleurContraste(c.entree);
        EXPECT_EQ(r, c.attendu) << int(c.entree.Rouge) << " " << int(c.entree.Vert) << " " << int(c.entree.Bleu);
    }
}

TEST(TablePhases, ColourDialogSplitsTheColour) {
    TablePhases ph;
    ph.ChoisitCouleur(CouleurRGB(12, 34, 56), true);
    EXPECT_EQ(ph.CouleurCourante[1], 12);
    EXPECT_EQ(ph.CouleurCourante[2], 34);
    EXPECT_EQ(ph.CouleurCourante[3], 56);
    EXPECT_EQ(ph.CouleurPeinture, CouleurRGB(12, 34, 56));
    EXPECT_EQ(ph.CouleurTrait, 0);
}
