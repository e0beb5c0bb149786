// The tensor window: the rose of traverses with the inertia ellipses of the
// checked phases or of the analysis windows, its hidden result text, the
// read-out of direction and mean traverse length under the mouse, and its
// buttons (copies, metafile, maps, hand-over to the ellipsoid export).
#pragma once
#include <QImage>
#include <QRect>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "results/Tenseur.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class SurfaceDessin;
struct ListesDessin;
struct Progression;

class frmInterceptsOPFi : public QWidget {
    Q_OBJECT
public:
    explicit frmInterceptsOPFi(QWidget* parent = nullptr);

    // What the owner wires in.
    std::function<bool()> redessine;                  // CalculeTenseurTraversees on this window; true when drawn
    std::function<void(int)> enregistreFigureWmf;     // metafile of a drawing list
    std::function<void()> ouvreExportEllipsoid;       // ">>Ellipsoid": "tenseur", export window shown
    std::function<void(int)> afficheCarteIntercepts;  // map modes 0, 1, -1, 2, 3
    std::function<void()> copieFenetre;               // the window's picture on the clipboard

    // Window caption and button captions of the language in force.
    void LangueInterceptsOPFi(bool anglais);

    // The persistent picture the figure is drawn into, at the window's size.
    QImage& ImagePourDessin();
    const QImage& Image() const { return image_; }
    // After a drawing over the whole window: the centre kept for the
    // read-out, whose labels are emptied until the mouse moves, the result
    // text (when drawn), what the read-out needs, and the controls clear of
    // the new figure's texts and of its scale bar.
    void Affiche(const ResultatTenseur& r, const std::string& unite, char separateur);

    // One drawing of the figure onto the surface, laid out in the room given
    // (the whole surface when empty).
    using TraceFigure = std::function<ResultatTenseur(SurfaceDessin&, const QRect& salle, const Progression&)>;
    // Draws the figure by `trace` into the picture at the window's size and
    // shows it (Affiche); drawn over the whole window, when it passes under a
    // control, into the scale bar's band or across its legend, it is drawn
    // again in the room they leave. `trace` is kept: the figure shown is
    // drawn again, without progress, at each new size the window takes.
    ResultatTenseur Trace(TraceFigure trace, const ListesDessin& listes, int epaisseurLigne,
                          const std::string& unite, char separateur, const Progression& progression);

    // Read-out for a pointer at (x, y) in the window.
    void Lecture(double x, double y);

    // The hidden group (Copier le texte, Copier l'image, Métafichier).
    void BasculeGroupeCache();
    bool GroupeCacheVisible() const;

    QPushButton *Command1, *Command2, *Command3, *Command4, *Command5, *Command6, *Command7, *Command8, *Command9;
    QPlainTextEdit* Text1;
    QLabel *lblXo0, *lblYo0, *lblXo1, *lblYo1;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void showEvent(QShowEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;

private:
    // `entiere`: drawn over the whole window; a figure drawn again in the room
    // the controls leave keeps them where the first drawing put them.
    void Affiche(const ResultatTenseur& r, const std::string& unite, char separateur, bool entiere);
    void CacheGroupe();
    // The buttons and the read-outs, laid out from the window's size.
    void PlaceBoutons();
    void FixeTailleMinimale();
    // The buttons shown, down the window's right side.
    std::vector<QRect> Boutons() const;
    // The last drawing done again at the window's size, when it is shown.
    void Redessine();
    QImage image_;
    // The last drawing asked for by Trace.
    TraceFigure trace_;
    const ListesDessin* listes_ = nullptr;
    int epaisseur_ = 1;
    int hauteurDessin_ = 0;  // the height the figure shown was drawn at
    QRect legende_;          // where the figure shown wrote its legend
    // Where the figure drawn over the whole window put its scale bar and its
    // text (empty when none): the read-outs leave the corner they share with
    // the bar's band when it reaches them.
    QRect echelle_;
    bool anglais_ = false;
    ResultatTenseur lecture_;  // counts and scale of the last figure
    std::string unite_;
    std::string texte1_;  // the result text as written, CR LF line ends kept
    char separateur_ = '.';
};
