// Bounds of the settings a piece of work keeps and a work file stores: one
// definition, read by the count, by the windows that offer the values and by
// the work-file reader, so that every value a user can give is one the
// reader takes back, and the reader refuses only what no window gives.
#pragma once
#include <array>
#include <cstdint>
#include <string>

// ---- angular step ------------------------------------------------------------
// Any whole divisor of 180 degrees. The list of the step box offers the first
// fifteen; the others are typed.
inline constexpr std::array<int, 15> PasAngulairesProposes{1, 2, 3, 4, 5, 6, 9, 10, 12, 15, 18, 20, 30, 36, 45};
inline constexpr std::array<int, 18> PasAngulairesValides{1,  2,  3,  4,  5,  6,  9,  10, 12,
                                                          15, 18, 20, 30, 36, 45, 60, 90, 180};
constexpr bool PasAngulaireValide(int pas) { return pas >= 1 && pas <= 180 && 180 % pas == 0; }
// The valid steps as a text: "1, 2, … 90" and the last after `et` ("ou", "or").
std::string TextePasAngulairesValides(const std::string& et);

// ---- line spacing --------------------------------------------------------------
// 1 to 10 pixels: the list's index + 1.
inline constexpr int InterligneMin = 1;
inline constexpr int InterligneMax = 10;

// ---- smoothing kernel ------------------------------------------------------------
// The list "6", "8", "10" (indexes 0, 1, 2). Any text other than "8" and "10"
// gives the six-tap kernel.
inline constexpr std::array<const char*, 3> TextesNoyau{"6", "8", "10"};
// Index in the list of the kernel a text gives.
int IndexNoyauDuTexte(const std::string& texte);
// Half length of the kernel of a list index (3, 4, 5), and the index of a
// half length (0 for any other than 4 and 5).
int DemiFiltreDeLIndex(int index);
int IndexNoyauDuDemiFiltre(int demiFiltre);

// ---- cellule grid -----------------------------------------------------------------
// 1 to 30 analysis windows across and down (list index + 1); the grid has one
// column and one row of cellules more.
inline constexpr int FenetresParCoteMax = 30;
// A typed number of windows: a whole number from 1 to 30 (the foreign
// separator read as the local one).
bool LitFenetresParCote(const std::string& texte, char separateurDecimal, char separateurEtranger, int& n);
constexpr bool GrilleValide(int cfx, int cfy) {
    return cfx >= 1 && cfx <= FenetresParCoteMax && cfy >= 1 && cfy <= FenetresParCoteMax;
}
// A grid on a picture of W x H pixels: a cellule is at least one pixel wide
// and high, those past the picture's edge are empty, so any valid grid lies
// on any picture; a grid of more than one window needs a picture.
constexpr bool GrilleSurImage(std::int32_t W, std::int32_t H, int cfx, int cfy) {
    return GrilleValide(cfx, cfy) && ((cfx == 1 && cfy == 1) || (W >= 1 && H >= 1));
}

// ---- order of the Fourier series --------------------------------------------------
// A whole even number from 2; at most the number of counted directions N (N - 1
// when N is odd), never below 2; at most 180 (N for a step of 1 degree). A work
// file's 0 reads as 6, as it always has.
inline constexpr int OrdreFourierMin = 2;
inline constexpr int OrdreFourierMax = 180;
inline constexpr int OrdreFourierDefaut = 6;
// An order given (typed, stepped, picked): rounded to a whole number (halves
// to even), an odd one lowered by 1, then at least 2 and at most 180.
double OrdreFourierPermis(double ordre);
// The same, also at most N (N - 1 when N is odd).
double OrdreFourierBorne(double ordre, double N);
