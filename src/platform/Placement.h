// Placement of top-level windows on the screen, by their frame (title bar
// included): where a window goes as it is shown, computed before the window
// system shows it from the frame it is taken to get, and corrected on the
// window system's own reports (the window manager framing it, moving it,
// giving it its frame's extents), never at fixed moments.
#pragma once
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QString>

class QWidget;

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
// The frame of a window on the screen, title bar included, as the window
// system has it now (Qt's record of a window's frame may lag behind a window
// manager that frames the window anew without moving it); before the window
// manager has framed it, the frame it is taken to get.
QRect CadreSurEcran(const QWidget* fenetre);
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
// SuitPlacement), whatever the timing of the window manager.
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
// those whose controls it keeps clear of (see SuitPlacement).
void NoteAffichage(QWidget* fenetre);
// Records that the placings that follow a showing are over: from now on the
// window's place is kept where the rules above say so.
void AffichageTermine(QWidget* fenetre);
// Records the window that opens `fenetre`: each time `fenetre` is shown, it
// is placed so as not to hide that window (see SuitPlacement).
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

// Follows the showings of the windows and the window system's reports on
// them (see above); installed once for the application.
void SuitPlacement();
// True while a window on the screen waits for the placings of its showing
// or for a correction the window system's last report calls for, or while
// the window system has not yet carried out the last move or resize asked
// of it (the window manager answers such requests in its own time).
bool PlacementsEnCours();
// What keeps PlacementsEnCours true, window by window (for a report).
QString EtatPlacements();
