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

// ---- placement of windows on the screen -------------------------------------
// The available area of the screen that holds the widget (or the primary one).
QRect ZoneEcran(const QWidget* w);
// Moves a top-level window so that its frame, title bar included, lies
// entirely on its screen, never above or left of it; a sizable window larger
// than the screen is first brought down to it. Before the window manager has
// framed a window, its frame is taken to be that of its opener (or of another
// framed window, or a title bar of a little more than a line of text).
void GardeDansEcran(QWidget* fenetre);
// The outer margins of a window's frame, title bar included; before the
// window manager has framed it, those it is taken to get (as above).
QMargins MargesCadre(const QWidget* fenetre);
// Puts the frame of a window, title bar included, at `coin` (before the
// window manager has framed it, the frame it is taken to get).
void PlaceCadre(QWidget* fenetre, QPoint coin);
// True while a window on the screen waits for the window manager to frame it.
bool CadreAttendu(const QWidget* fenetre);
// True while a framed window being shown is reported by the window system
// with its client area at the screen's corner (its frame above and left of
// the screen): while the window manager frames a window, the window system
// may give that position for a moment, and the window is not left there. The
// placings of a showing wait for the next report.
bool CadreEnTransit(const QWidget* fenetre);
// A window on the screen whose frame, title bar included, lies above or left
// of the screen's free area (the window system put it there, or framed it
// there, after the placings of its showing) goes back to that edge; anywhere
// else it stays. Run each time a window moves or appears on the screen (see
// InstalleGardienEcran), whatever the timing of the window manager.
void RameneCadreSurEcran(QWidget* fenetre);
// Places `fenetre` beside `proprietaire` without covering it: right of it,
// else left, else below, else above, wherever it fits on the screen; when it
// fits nowhere, the side with most room. Always inside the screen. Where the
// screen has room, the window also keeps clear of the controls of the other
// windows shown before it; where it has none, the rule above holds. A window
// on the screen is moved onto no control of another window that it does not
// hide already (without room it stays where it is).
void PlaceACote(QWidget* fenetre, const QWidget* proprietaire);
// Keeps the position a window was given unless it would cover the visible
// window that opened it (then placed beside that one, PlaceACote), or the
// controls of a window shown before it where the screen has room clear of
// them (then moved there).
void PlaceSansCacher(QWidget* fenetre, const QWidget* ouvreur);
// A window already on the screen that a command of the window `cliquee`
// brings to the front stays where the user left it unless it hides controls
// of `cliquee`; then it moves, where the screen has room, clear of the
// controls of every other window on the screen (and of the windows it must
// leave free where it can). Never onto another window's controls.
void DegageCommandesDe(QWidget* fenetre, const QWidget* cliquee);
// Records the window a user has just clicked or typed into (see
// InstalleGardienEcran); FenetreDeLaCommande gives it while it is on the
// screen, else the active window: the window whose command is running.
void NoteCommande(QWidget* fenetre);
QWidget* FenetreDeLaCommande();
// Records that a window has just been shown: the windows shown before it are
// those whose controls it keeps clear of (see InstalleGardienEcran).
void NoteAffichage(QWidget* fenetre);
// Records that the placings that follow a showing are over: from now on the
// window's place is kept where the rules above say so.
void AffichageTermine(QWidget* fenetre);
// Records the window that opens `fenetre`: each time `fenetre` is shown, it
// is placed so as not to hide that window (see InstalleGardienEcran).
void DefinitOuvreur(QWidget* fenetre, QWidget* ouvreur);
// A window that may open smaller than its size where the screen has no room
// for it beside the windows it must leave free: a figure drawn to the
// window's size, or (defilement) a content that scrolls. It takes its own
// size again as soon as there is room.
void DefinitReductible(QWidget* fenetre, bool defilement);
QWidget* OuvreurDe(const QWidget* fenetre);
// The size a window has now becomes the size it wants (a window just fitted
// to its content): a size it was given smaller before, and the size that
// showed all its content before, are forgotten.
void TailleVoulueActuelle(QWidget* fenetre);
// The size a window has now shows all its content (a viewer fitted to its
// picture): while it keeps that size it is never made smaller, placed whole,
// clear of the windows it must leave free where the screen has room for it
// whole, else where it covers least of them.
void GardeTailleEntiere(QWidget* fenetre);
// A window that a command of the window `cliquee` shows or raises keeps clear
// of that window too, from now on and whenever both are shown: placed again
// at once when it covers it or another window it must leave free (and at each
// later showing, as for its opener); else it stays where it is.
void LaisseLibre(QWidget* fenetre, QWidget* cliquee);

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
