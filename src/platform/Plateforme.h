// Stand-ins for the services of the old platform, on Qt: twips, the per-user
// settings store, the user's language and decimal separator, the clipboard,
// opening a web or mail address, the picture of a window, and the
// registration of the ".itc" work-file type.
#pragma once
#include <QFont>
#include <QImage>
#include <QLocale>
#include <QMargins>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

#include "platform/Placement.h"

class QWidget;

// ---- twips and the layout factor ------------------------------------------
// Windows are designed in twips for an 8.25-point narrow face at 96 dots per
// inch (15 twips per pixel). Every design position and size is multiplied by
// one layout factor taken from the window font in use: the ratio of its
// metrics to those of the design face, never below 1. So every caption fits
// and the whole layout grows together with a larger font or a dense screen.
double FacteurPolice(const QFont& police);
// The factor of the application's font (cached per font).
double FacteurMiseEnPage();
// Pins the factor (tests); 0 goes back to the application's font.
void ForceFacteurMiseEnPage(double facteur);

int Twips(int twips);  // design twips to pixels, scaled, halves to even
int TwipsDePixels(int pixels);  // the inverse: pixels to design twips
// A design size in pixels (15 twips each) scaled by the layout factor.
int PixelsMisEnPage(int pixels);
// A point size of the design scaled by the layout factor.
double PointsMisEnPage(double points);
QRect RectTwips(int gauche, int haut, int largeur, int hauteur);
// Places a widget from twips (left, top, width, height).
void PlaceTwips(QWidget* w, int gauche, int haut, int largeur, int hauteur);

// A window designed smaller than what it holds (its outer design size taken
// for its client area) grows to hold every visible child, and no more.
void AgrandiPourContenu(QWidget* fenetre);

// ---- placement of windows on the screen: see Placement.h

// ---- settings store (application "Quarvane", section, key; strings) -----
// A missing key reads as the empty string.
QString LitReglage(const QString& section, const QString& cle);
void EcritReglage(const QString& section, const QString& cle, const QString& valeur);

// ---- user's language and decimal separator --------------------------------
// The old platform's language identifier of a locale: 1036 for French (France
// or no country), the identifier of the other French-speaking countries
// (3084 Canada, 2060 Belgium, 4108 Switzerland, ...), 1033 for any other.
int IdentifiantLangue(const QLocale& locale);
int IdentifiantLangueUtilisateur();  // of the system locale
// The second character of the locale's text form of 1.2; "." when it is not
// a one-byte character.
char SeparateurDecimalLocale(const QLocale& locale);

// Qt's own dialogs (file, print, input, colour, the buttons of message boxes)
// speak the interface's language: Qt's translations are installed for French
// and taken away for English. Run at start-up and at each language switch.
// Returns false when the French translations cannot be found (the dialogs
// then stay in English).
bool TraductionsQt(bool anglais);

// ---- clipboard -------------------------------------------------------------
void CopieTextePressePapiers(const QString& texte);
void CopieImagePressePapiers(const QImage& image);
QString TextePressePapiers();
QImage ImagePressePapiers();

// A window whose drawing lasts (picture box with persistent drawing) gives its
// picture through this interface; child controls are not part of it.
class ImagePersistante {
public:
    virtual ~ImagePersistante() = default;
    virtual QImage imagePersistante() const = 0;
};

// Puts a picture of the window on the clipboard: a picture of the window's
// outer size holding its persistent drawing at (0, 0) (the window's rendering
// when it keeps none).
void CopieFenetrePressePapiers(QWidget* fenetre);
QImage ImageFenetre(QWidget* fenetre);

// ---- web and mail addresses ------------------------------------------------
// Asks the desktop to open the address; the result is given, callers ignore it.
bool OuvreAdresse(const QUrl& adresse);
// Tests replace the opener (an empty function restores the desktop's).
void DefinirOuvreurAdresses(std::function<bool(const QUrl&)> ouvreur);

// ---- ".itc" file type ------------------------------------------------------
// Starts a program with an argument list (never a shell command line);
// returns false when it could not be started.
using Lanceur = std::function<bool(const QString& programme, const QStringList& arguments)>;
// The default launcher: starts the program found in PATH without waiting;
// false when it is not found or does not start.
bool LanceProgramme(const QString& programme, const QStringList& arguments);

struct ResultatEnregistrement {
    bool fichiersEcrits = false;
    QString fichierMime;      // mime/packages/<...>.xml
    QString fichierBureau;    // applications/<...>.desktop
};
// Writes the MIME package and the desktop entry into the user's data folder
// and refreshes the two databases through the launcher. Never fails loudly.
ResultatEnregistrement EnregistreTypeItc(const QString& cheminExecutable, const Lanceur& lanceur = LanceProgramme);
