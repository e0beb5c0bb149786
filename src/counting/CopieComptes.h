// The count table as tab-separated text for the clipboard: a header that
// describes the picture and the count, then for every counted slot its area
// and one line per counted direction (count, dispersion "S", chord classes).
#pragma once
#include <string>

struct Travail;

// What the copy reads from the main window, as plain values.
struct EnTeteCopie {
    std::string Titre;            // txtTitre
    std::string NomImage = "Image";  // caption of the hidden picture window
    std::string AngleXo;          // txtXo
    std::string CoteYo;           // cmbYo
    std::string LargeurPhysique;  // TextColonnes
    std::string Unite;            // unit list text
    bool Anglais = false;
    char SeparateurDecimal = '.';
};

// The whole text, lines ending with CR LF. The line spacing, kernel, angular
// step and class width printed are those the count was made with.
std::string CopieComptesIntercepts(const Travail& t, const EnTeteCopie& e);

// Step text of the progress window and the closing message.
inline const char* EtapeCopieFR = "Copie des comptes d'intercepts";
inline const char* EtapeCopieEN = "Copy intercepts data";
inline const char* MessageCopieFR = "Les données sont dans le presse papier";
inline const char* MessageCopieEN = "Data are in the clipboard";
