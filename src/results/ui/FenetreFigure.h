// What the rose window and the tensor window share: their buttons and the
// layout of their controls from the window's size, the copies to the
// clipboard, the metafile question, the map buttons, the persistent picture
// and the read-out labels.
#pragma once
#include <QFontMetrics>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QWidget;
struct ListesDessin;

namespace figure {

QPushButton* Bouton(QWidget* parent, const char* nom, const QString& texte);
QLabel* Etiquette(QWidget* parent, const QString& nom, const QString& texte);

// Where the controls of a figure window go in a client area of a given size.
// From the bottom up: a band for the scale bar and its text, which the figure
// draws one and a half text heights of its face from the bottom, from the left
// edge to anywhere across the window; the two read-outs at the right, either
// just above the band with a box at the left beside them (the rose window) or
// in the bottom right corner over the band's right end (the tensor window);
// above them, the buttons down the right edge, the hidden group after a gap,
// in as many columns leftwards as the height needs. A group starts a new
// column rather than being cut by the bottom of one. No button stands in the
// band, so neither the bar nor its text ever lies under one.
//
// A window shown draws its figure again at each new size. A figure not drawn
// again (its window hidden, or no drawing kept to redo) is kept as drawn: in
// a window made taller since, the band of the figure shown lies higher than
// the bottom one, and the controls keep clear of it too (`hauteurDessin`: the height the
// figure was drawn at, 0 when none). The texts the figure writes at its top
// left (`textes`, their rectangles in the window) keep the buttons below them
// where they reach their column.
struct ModeleDisposition {
    int boutons = 6;       // the buttons always shown
    int groupe = 0;        // the hidden group, after them
    QSize caseBas;         // a box at the bottom left beside the read-outs; none when not valid
    bool lecturesAuCoin = false;  // the read-outs in the bottom right corner rather than above the band
};
struct Disposition {
    std::vector<QRect> boutons;  // those always shown, then the hidden group
    QRect caseBas, lectureX, lectureY;
    bool tient = false;  // everything inside the window, nothing over anything else
};
// The figure's face (9 points) as the figure measures it, and the height of
// the scale bar's band: one and a half text heights of that face.
QFontMetrics MesureFigure();
int BandeEchelle();
Disposition Dispose(QSize client, const ModeleDisposition& m, int bande, int hauteurDessin,
                    const std::vector<QRect>& textes = {});

// The smallest rose a user reads has a radius of 60 pixels: along its outline
// a pixel is then less than a degree (180 / pi = 57.3 pixels a radian), so
// each whole degree the read-out under the mouse gives can be pointed at on
// the rose, and its axes, lines a few degrees apart, stand apart at its rim.
// A figure laid out in a room gives its rose three quarters of the room's
// half-side: the room of such a rose is `CoteLisible` pixels square.
constexpr int RayonLisible = 60;
int CoteLisible();
// The widest line a figure is drawn with (the line width's largest choice).
constexpr int EpaisseurLaPlusForte = 5;

// The rectangle of a text `largeur` pixels long that the figure writes in its
// face with its top left corner at (x, y).
QRect RectTexte(double x, double y, int largeur);
// Where the rose window's figure writes its texts at its top left, each line
// from x = 8, a line being 12/9 of the face's height: its legend line
// (`largeurLigne` pixels long) a quarter of a line above y = 8, the label n of
// its sub-directions n lines and three quarters below it. The legend line,
// then one rectangle for all the `etiquettes` labels (the widest
// `largeurEtiquettes` long); none for a width of 0 or no label.
std::vector<QRect> TextesRose(int largeurLigne, int etiquettes, int largeurEtiquettes);
// A text across the whole of any window.
constexpr int ToutDuLong = 1 << 16;

// The smallest client area in which every control fits, the hidden group
// shown, and leaves the figure a room of `CoteLisible` (drawn with the widest
// line) clear of the controls, of the scale bar's band and of `textes`, the
// texts the figure may write at its top left: of the widths from the
// narrowest that holds the controls, the one that gives the smallest area
// with the lowest height that does. Every larger size does too.
QSize TailleMinimale(const ModeleDisposition& m, int bande, const std::vector<QRect>& textes);

// The room a figure drawn over the whole window (the list recorded last, in
// `listes`) is to be drawn again in, when one of its lines passes near a
// control (`boutons` down the window's right side, `pied` the others at its
// bottom), into the scale bar's band or across a text it wrote (`textes`):
// of the parts of the window clear of all of them by the lines' width, the
// one whose shorter side is the longest (of two such, the larger). Empty when
// the figure keeps clear (the scale bar's box and the texts themselves are
// not looked at), or when no room is left.
QRect SalleDuRedessin(QSize client, const ListesDessin& listes, const std::vector<QRect>& boutons,
                      const std::vector<QRect>& pied, const std::vector<QRect>& textes, int epaisseurLigne);
// The places of those of `controles` that are not hidden.
std::vector<QRect> Places(std::initializer_list<const QWidget*> controles);

void MontreGroupe(std::initializer_list<QWidget*> groupe, bool montrer);

// The clipboard emptied, then given the text or the picture.
void CopieTexte(const QString& texte);
void CopieImage(const QImage& image);

// "enregistrer?" / "save?": true on Yes.
bool DemandeEnregistrement(bool anglais);

// The map buttons V, Carte, X, Classes and G call `rappel` (read at the
// click) with the modes 0, 1, -1, 2 and 3.
void ConnecteCartes(QWidget* fenetre, QPushButton* v, QPushButton* carte, QPushButton* x, QPushButton* classes,
                    QPushButton* g, const std::function<void(int)>* rappel);

// A white picture at the window's size when its size differs.
void AjusteImage(QImage& image, const QWidget& fenetre);
// Persistent drawing: the picture is kept; a larger window shows white beyond it.
void AgranditImage(QImage& image, const QWidget& fenetre);
void PeintImage(QWidget& fenetre, const QImage& image);

// The centre of the last figure, kept as text in the hidden labels.
void LitCentre(const QLabel* xo, const QLabel* yo, double& x, double& y);
void AfficheLecture(QLabel* valeur, QLabel* direction, const std::string& v, const std::string& d);

}  // namespace figure
