// The ".itc" work file: one whole piece of work in one sequence of fields,
// little-endian, no padding, read and written in order from offset 0. The
// level (NiveauItc, from the header text) decides which fields are present.
//
// SessionItc holds the values of one file as the file gives them (texts
// blank-padded as stored, list indexes as stored). The writer always writes
// level 53; the reader accepts levels 41 to 53 (there is no 42), checks every
// size and count against the bytes left before it allocates, and fills a
// fresh SessionItc: the piece of work changes only once a whole file was read
// (the window side applies it).
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "image/ImageStore.h"
#include "shell/MessageBilingue.h"
#include "shell/Progression.h"
#include "shell/Tableau.h"

constexpr int NiveauItcActuel = 53;
constexpr int LongueurMarqueurItc = 32;
constexpr std::int32_t BlancItc = 16777215;  // colour of an undefined phase row

// "Commentaire libre", 14 blanks, "!".
extern const char* const CommentaireItc;

// Level of a header text (the 32 bytes as stored, or the text alone), and
// whether it records the "N version" check box (1 checked, 0 unchecked, -1
// not recorded). 0 when the text is no known header.
int NiveauEnTeteItc(const std::string& entete, int* versionN = nullptr);
// Header text the writer uses.
std::string EnTeteItc(bool versionN);

// A text padded with blanks or cut to n bytes.
std::string TexteFixeItc(const std::string& texte, std::size_t n);
// A stored text read back: cut before the first run of three blanks when that
// run starts at position 2 or later (1-based); otherwise `nonCoupe` decides:
// true gives the stored text whole, false an empty text. `coupe` (if given)
// tells whether the cut happened.
std::string TexteLuItc(const std::string& stocke, bool garderSiNonCoupe, bool* coupe = nullptr);

struct PhaseItc {
    std::string Nom;                 // field 9 name (32 bytes)
    std::int32_t Couleur = BlancItc; // red + 256 green + 65536 blue
};

// Size-distribution settings (fields 42, 43).
struct ReglagesCsdItc {
    std::int32_t Unite = 0;           // frmTabCSD.unité index minus 2 (field 42)
    std::int32_t OptionHcm = 0;       // field 43 (level 53)
    std::int32_t TypeCSD = 1;
    double ClasseMin = 0, ClasseMax = 0;  // txtClassMinI, txtClassMaxI
};

// Ellipse export settings (field 45).
struct ExportItc {
    double Azimut = 0, Pendage = 0;
    std::int16_t Groupe = 4, Format = 0, TypeCopie = 2, TypeMoyenne = 0, Poids = 0;
    std::string Legende;              // 32 bytes as stored
};

// One cellule record (field 33): the counts of the 180 directions and the
// pixel count, for count slot Rang.
struct CelluleItc {
    int Rang = 0;
    std::array<double, 180> Comptes{};
    std::int32_t Surface = 0;
};

struct SessionItc {
    int Niveau = NiveauItcActuel;
    int VersionN = 0;                // header's "N version": 1, 0, or -1 (not recorded)

    // ---- image block, fields 2 to 15 ----
    bool AvecImage = false;
    bool ImageGris = false;          // "Image8bits"
    std::string TitreImage;          // field 3 (32 bytes)
    std::string CheminImage;         // field 4 (256 bytes)
    std::int32_t Largeur = 0, Hauteur = 0;
    double Echelle = 0;              // field 7
    // A stored width no typed width could be (LargeurImageAcceptable) is not
    // used: the reader gives the work in pixels (unit "pxl", Echelle =
    // Largeur). EchelleEnPixels says so when the file's unit was another;
    // EchelleFichier keeps the stored width.
    bool EchelleEnPixels = false;
    double EchelleFichier = 0;
    // The file's unit was "dpi", no length: read in pixels as well (unit
    // "pxl", Echelle = Largeur), with MessageUniteDpiItc.
    bool UniteDpi = false;
    std::string Titre;               // field 8 (128 bytes)
    std::array<PhaseItc, 8> Phases{};
    // Field 10: Pixels (aligned rows, as the store keeps them); after a read
    // Phases holds PhasePixel (the highest row of the same colour, else 8).
    ImageChargee Image;
    bool AvecGradient = false;       // field 11 "Gradient 1"
    std::int32_t CurseurGradient = 0;
    Tableau3D<std::uint8_t> Gradient;  // (Largeur, Hauteur, 3), planes 1 and 2
    std::array<double, 4> Marges{};  // top, bottom, left, right
    // A stored margin was no number: Marges are 0, the frame the whole
    // picture (MessageCadreEntierItc).
    bool CadreEntier = false;
    std::int32_t AxeXY = 0;          // chkXY
    double Xo = 0;
    // Values the windows show in boxes and labels (fields 14, 30's mean and
    // deviation, 37, 38, 43's class bounds) that were no numbers (NaN, an
    // infinity): read as their defaults, one flag NonNombreItc each
    // (MessageNonNombresItc).
    unsigned NonNombres = 0;
    std::int32_t IndexYo = 0;        // cmbYo

    // ---- count section, fields 16 to 27 ----
    bool AvecComptes = false;        // field 16 "Intercepts"
    std::int16_t DernierePhase = 0;  // P = DernierePhase + 1 slots (-1: none)
    std::vector<std::int32_t> SurfacePhases;  // P values
    bool AvecZone = false;           // field 19 present (level 43 on)
    std::int16_t ZoneCirculaire = 0;
    std::int16_t PasAngulaire = 9;
    std::int16_t Interligne = 4;
    std::int32_t SurfaceAnalysee = 0;
    double IndexNoyau = 0;           // ComboC1 index
    double PasCSD = 1;
    std::int32_t ClasseMaxTraversee = 0;  // level 49 on
    std::array<std::int32_t, 180> LignesParAngle{};
    Tableau2D<double> Comptes, Ecarts, SommeCarres;  // (slot 0..P-1, direction)
    Tableau3D<std::int32_t> Histo;   // (slot, direction, class 0..128), level 49 on
    bool FinTrouve = false;          // field 27 "Fin"

    // ---- fields 28 to 33 ----
    std::int32_t Unite = 0;          // as stored (level 46 on: index - 2)
    std::int32_t IndexMasque = 0;
    double SeuilComptage = 0;        // > 0: grey-level counting
    double GrisMoyen = 0, GrisECT = 0;
    std::array<std::int32_t, 257> HistoGris{};
    bool AvecCurseur2 = false;       // field 31 present (the file may end just before it)
    std::int32_t Curseur2 = 10;
    std::int32_t IndexCFX = 0, IndexCFY = 0;  // field 32 (level 50 on)
    std::int32_t CodeGrille = 0;     // field 32 at levels 47 to 49
    std::vector<CelluleItc> Cellules;  // field 33

    // ---- fields 34 to 48 ----
    std::int32_t GrisExclu = -1;     // "Gris": -1; from level 48 on, field 39 decides
    std::int32_t GrisExcluTexte = -1; // what field 34 alone gave (-1: none), shown in txtGrisExclu
    bool AvecCarte = false;
    Tableau3D<std::uint8_t> Carte;   // (LargeurAlignee, Hauteur, 9)
    double Ech = 0, EchGr = 0;
    double GrisExcluPlus1 = 0;
    double GrisMaxInverse = 0;       // 255 - GrisMaxPhase
    ReglagesCsdItc Csd;
    std::int32_t Detecteurs = 0;     // 1 mnuCptBrut + 10 mnuCptPlus
    bool AvecExport = false;         // "ellipsoide"
    ExportItc Export;
    std::vector<std::int32_t> SurfaceCellule;  // (CFX + 1) x (CFY + 1), rows outer
    std::vector<double> SurfaceFenetres;       // CFX x CFY
    std::int32_t OrdreFourier = 6;

    // Cellule grid of the file: CFX + 1 columns and CFY + 1 rows of cellules
    // (CFX, CFY the numbers shown by the grid lists: index + 1).
    int CFX() const { return IndexCFX + 1; }
    int CFY() const { return IndexCFY + 1; }
};

// Count slot of cellule n of phase slot k.
int RangCelluleItc(int k, int n);

// A value the windows show as text that was no number in the file, and the
// default it is read as.
enum NonNombreItc : unsigned {
    NonNombreXo = 1u << 0,          // field 14, direction of the X axis: 0
    NonNombreEch = 1u << 1,         // field 37, scale bar: 1
    NonNombreEchGr = 1u << 2,       // field 38, scale bar of the roses: 0.1
    NonNombreGrisMoyen = 1u << 3,   // field 30, mean grey: 0
    NonNombreGrisECT = 1u << 4,     // field 30, its standard deviation: 0
    NonNombreClasseMin = 1u << 5,   // field 43, least class: 0
    NonNombreClasseMax = 1u << 6,   // field 43, greatest class: 0
};

// Index in the main window's list of units (Unites) that field 28 of a file
// of level `niveau` gives: the value itself at levels 44 and 45 (and as the
// reader keeps "cm" below 44), the value + 2 from level 46; -1 when it lies
// outside the list.
int IndexUniteItc(int niveau, std::int32_t valeur);
// Index in the size-distribution window's list of units ("µm" to "km") that
// field 42 gives (the value + 2); -1 when it lies outside the list.
int IndexUniteCsdItc(std::int32_t valeur);
// What the user reads when a file's picture width was not used (the work is
// then in pixels): the stored width and the widths accepted for a picture
// `largeurPixels` wide.
MessageBilingue MessageEchelleEnPixelsItc(double largeurFichier, std::int32_t largeurPixels, char separateurDecimal);

// Grid of a legacy cellule code (levels 47 to 49): columns and rows of
// cellules, 0 and 0 for no grid.
void GrilleLegacyItc(int code, int& colonnes, int& lignes);

// Writes s at level 53 (s.Niveau is not read). The caller fills Cellules in
// the order the file keeps them (phase slot, cellule row, cellule column).
// Progress: bar 0..2 Hauteur over the image rows, 0..180 over the
// directions, 0..Hauteur over the map rows.
void EcritSessionItc(std::ostream& sortie, const SessionItc& s, const Progression& p = {});

// Writes the file at chemin through a temporary file of a short name of its
// own beside it (so that a name as long as the folder allows can be saved),
// flushed to disk and renamed over chemin once complete (the folder is
// flushed too); a replaced file keeps its permissions. False with the
// message when anything fails, when chemin is a folder or a read-only file:
// the former file, if any, is then left as it was, and no temporary file is
// left. A file that cannot be created or written says why in the system's
// words; a file past the process's size limit fails the same way (the signal
// it would raise is ignored while the file is written).
bool SauveFichierItc(const std::string& chemin, const SessionItc& s, const Progression& p, MessageBilingue* erreur);

struct ResultatLectureItc {
    bool ok = false;
    bool pasUnFichier = false;  // the header is no known level (message is the "not a ..." text)
    std::string entete;         // the 32 header bytes as read
    MessageBilingue message;    // why the file was refused
};

// Reads a work file from memory into s (fresh values). Refuses, with a
// message in both languages, a file that is not a work file, ends early,
// holds sizes or values out of range (a unit beyond its list, a count or an
// area below 0 among them),
// or lacks the end marker "Fin". A picture width no typed width could be is
// read in pixels (SessionItc::EchelleEnPixels), frame margins that are not
// all numbers as the whole picture (SessionItc::CadreEntier), other values a
// window shows as text that are no numbers as their defaults
// (SessionItc::NonNombres). The bounds of
// the counting settings are those of counting/BornesReglages.h.
// largeurActuelle, hauteurActuelle: size of the current picture, which a file
// without image block keeps (its map and grid are read at that size).
ResultatLectureItc LitSessionItc(const std::uint8_t* octets, std::size_t taille, SessionItc& s,
                                 const Progression& p = {}, std::int32_t largeurActuelle = 0,
                                 std::int32_t hauteurActuelle = 0);
// Reads the file at chemin (a file larger than the largest possible work
// file is refused before it is read).
ResultatLectureItc LitFichierItc(const std::string& chemin, SessionItc& s, const Progression& p = {},
                                 std::int32_t largeurActuelle = 0, std::int32_t hauteurActuelle = 0);

// Messages of the reader.
MessageBilingue MessagePasFichierItc();
// Said when a file's frame margin was no number (SessionItc::CadreEntier).
MessageBilingue MessageCadreEntierItc();
// Said when values a window shows as text were no numbers in a file
// (SessionItc::NonNombres): each is named with the default it takes.
MessageBilingue MessageNonNombresItc(unsigned nonNombres, char separateurDecimal);
// Said when a file's unit was "dpi" (SessionItc::UniteDpi).
MessageBilingue MessageUniteDpiItc();
MessageBilingue MessageErreurImageItc();
MessageBilingue MessageProblemeItc();

// What a work file would not give back as the work shows it.
// A text of a field of n bytes that reads back as it is (TexteLuItc of its
// stored form, blanks at its end aside): a phase name (32) or the title (128).
bool TexteReluItc(const std::string& texte, std::size_t n);
// A near-white colour (each byte 240 to 254, the lightest first) that no
// pixel of the picture (x < Largeur) and no colour of `prises` has; false
// when every such colour is taken. A phase in white, which the file keeps
// for an undefined row, is saved once recoloured in it.
bool CouleurPresqueBlancheItc(const ImageStore& image, const std::vector<PixelBGR>& prises, PixelBGR& couleur);
// True when a row of the working image has a last column that differs from
// the column before it: the file's runs never store the last column, which
// reads back as a copy of the one before; a picture one pixel wide stores
// no run and loses its only column unless it is black.
bool DerniereColonnePerdueItc(const ImageStore& image);
// True when a pixel of the working image (x < Largeur) is not a grey
// (red, green and blue not all equal): a grey-level work keeps its picture as
// grey levels, and such a pixel's colour would not come back.
bool ImageEnCouleurItc(const ImageStore& image);
// Every white pixel of the working image becomes `couleur`, and so does the
// same pixel of the display image when it is white there too.
void RemplaceBlancItc(ImageStore& image, PixelBGR couleur);
