// The rose window: the rose of the kind chosen on the Fourier results window,
// its hidden result texts, the read-out of direction and value under the
// mouse, and its buttons (copies, metafile, maps, hand-over to the export).
#pragma once
#include <QImage>
#include <QRect>
#include <QWidget>
#include <functional>
#include <vector>

#include "results/RoseDonnees.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
struct ListesDessin;
struct Progression;

class frmInterceptsOPF : public QWidget {
    Q_OBJECT
public:
    explicit frmInterceptsOPF(QWidget* parent = nullptr);

    // What the owner wires in.
    std::function<void()> cycleRecalcul;               // CalculeResultatsFourier, then AfficheRose
    std::function<double()> comptesMax;                // ComptesMax of the last count
    std::function<void(int)> enregistreFigureWmf;      // metafile of a drawing list
    std::function<void()> ouvreExportEllipsoid;        // ">>Ellipsoid": "ellipse Fourier", export window shown
    std::function<void(int)> afficheCarteIntercepts;   // map modes 0, 1, -1, 2, 3

    // Captions of the language in force.
    void LangueInterceptsOPF(bool anglais);

    // Draws the rose of `typeRose` (whole window) and keeps what the read-out needs.
    ResultatRose Dessine(ListesDessin& listes, const EntreesRose& e, const OptionsRose& o, int typeRose,
                         const Progression& progression);

    // Read-out for a pointer at (x, y) in the window.
    void Lecture(double x, double y);

    // The hidden group (Copier le texte, Copier l'image, Métafichier, Roses > ascii).
    void BasculeGroupeCache();
    bool GroupeCacheVisible() const;

    const QImage& Image() const { return image_; }
    // The result lines and the ASCII rose as written, CR LF line ends kept
    // (the text boxes show them with LF alone).
    QString texte1() const;
    QString texte2() const;
    bool rosesAscii() const;
    double hauteurO() const;  // text height of "O" in the window's drawing font

    QPushButton *Command1, *Command2, *Command3, *Command4, *Command5, *Command6, *Command7, *Command8,
        *Command9, *Command10;
    QCheckBox* CheckRosesAscii;
    QPlainTextEdit *Text1, *Text2;
    QLabel *lblXo0, *lblYo0, *lblXo1, *lblYo1;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void showEvent(QShowEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;

private:
    void CacheGroupe();
    // The buttons, the ASCII box and the read-outs, laid out from the window's size.
    void PlaceBoutons();
    // One drawing of the rose into the picture, laid out in `salle` (the
    // whole window when empty), and what the window keeps of it.
    ResultatRose Trace(ListesDessin& listes, const EntreesRose& e, const OptionsRose& o, int typeRose,
                       const Progression& progression, const QRect& salle);
    // The buttons shown, down the window's right side.
    std::vector<QRect> Boutons() const;
    // The last drawing done again at the window's size, when it is shown.
    void Redessine();
    // The last drawing asked for, drawn again at each new size of the window.
    struct Demande {
        ListesDessin* listes = nullptr;
        EntreesRose e;
        OptionsRose o;
        int typeRose = 0;
    };
    Demande derniere_;
    void FixeTailleMinimale();
    QImage image_;
    int hauteurDessin_ = 0;  // the height the figure shown was drawn at
    // Where the figure shown wrote its texts at the top left: its legend
    // line, then its sub-directions' labels; none without a legend.
    std::vector<QRect> textes_;
    bool anglais_ = false;
    // What the read-out needs of the last drawing.
    EntreesRose lecture_;
    int typeRose_ = 0;
    std::string unite_;
    std::string texte1_, texte2_ = "essai";
    char separateur_ = '.';
};

// Draws the rose of the kind selected on the Fourier results window into the
// rose window and shows it. Nothing while the Fourier window is hidden; "????"
// when no kind is selected (typeRose outside 0..3); "a=b=0" when the legend
// finds both axis values 0. Returns the drawing's result.
ResultatRose AfficheRose(frmInterceptsOPF& fenetre, ListesDessin& listes, const EntreesRose& e, OptionsRose o,
                         int typeRose, const Progression& progression);
