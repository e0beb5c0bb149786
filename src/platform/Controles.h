// Controls of the old toolkit that Qt lacks: shapes (rectangles, circles,
// ovals with fill and background), lines, picture boxes whose drawing lasts,
// and choice lists whose selection by code runs their click handling.
#pragma once
#include <QColor>
#include <QAbstractButton>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QWidget>

#include "platform/Plateforme.h"

// A shape: fill colour shown when the fill is solid, background colour shown
// (when opaque) where the fill is transparent, optional border.
class Forme : public QWidget {
    Q_OBJECT
public:
    enum class Genre { Rectangle, Cercle, Ovale };
    explicit Forme(Genre genre, QWidget* parent = nullptr);

    void setCouleurRemplissage(const QColor& c) { remplissage_ = c; update(); }
    QColor couleurRemplissage() const { return remplissage_; }
    void setRemplissagePlein(bool plein) { plein_ = plein; update(); }
    bool remplissagePlein() const { return plein_; }
    void setCouleurFond(const QColor& c) { fond_ = c; update(); }
    QColor couleurFond() const { return fond_; }
    void setFondOpaque(bool opaque) { opaque_ = opaque; update(); }
    bool fondOpaque() const { return opaque_; }
    void setCouleurBord(const QColor& c) { bord_ = c; update(); }
    void setBord(bool avec) { avecBord_ = avec; update(); }

    // Status lamp: lit = solid fill (its colour shows), out = transparent fill.
    void allume(bool oui) { setRemplissagePlein(oui); }
    bool estAllume() const { return plein_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Genre genre_;
    QColor remplissage_ = Qt::black;
    bool plein_ = false;
    QColor fond_ = Qt::white;
    bool opaque_ = false;
    QColor bord_ = Qt::black;
    bool avecBord_ = true;
};

// A straight line from one point to another of its parent (in pixels).
class Trait : public QWidget {
    Q_OBJECT
public:
    explicit Trait(QWidget* parent = nullptr);
    // Ends in twips of the parent.
    void placeTwips(int x1, int y1, int x2, int y2);
    void place(QPoint a, QPoint b);
    QPoint debut() const { return a_; }
    QPoint fin() const { return b_; }
    void setLargeur(int l) { largeur_ = l < 1 ? 1 : l; place(a_, b_); }
    int largeur() const { return largeur_; }
    void setCouleur(const QColor& c) { couleur_ = c; update(); }
    QColor couleur() const { return couleur_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QPoint a_, b_;
    int largeur_ = 1;
    QColor couleur_ = Qt::black;
};

// Picture box with persistent drawing: what is drawn into image() stays
// until cleared, and is repainted from there.
class BoiteImage : public QWidget, public ImagePersistante {
    Q_OBJECT
public:
    explicit BoiteImage(QWidget* parent = nullptr);
    QImage& image();  // sized to the box, background colour when (re)created
    void efface();
    void setCouleurFond(const QColor& c);
    QColor couleurFond() const { return fond_; }
    QImage imagePersistante() const override { return image_; }

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    QImage image_;
    QColor fond_ = Qt::white;
};

// Choice list: selecting an item by code with choisir() runs the click
// handling (signal clic) as a user's choice does, even when the index is
// already the current one.
class ListeChoix : public QComboBox {
    Q_OBJECT
public:
    explicit ListeChoix(QWidget* parent = nullptr);
    void choisir(int index);
signals:
    void clic();
};

// A button, check box or option button tall enough for more than one line
// shows its caption on several lines, as the old toolkit did (Qt keeps it on
// one). The caption itself is left as it is; the widget gets the property
// "retourLigne". Buttons one line high are left alone.
void RetourLigneSiHaut(QAbstractButton* bouton);

// Gives a control the design font (family and point size of the design),
// scaled by the layout factor; a substitute face taller than the design one
// comes down in size until a line, or the wrapped caption of a label, fits.
void PoliceDessin(QWidget* w, const QString& famille, double taille, bool gras = false, bool italique = false);

// A one-line label too narrow for a path shows its end, "…" in front; the
// tool tip shows it whole. The text itself is kept; the label gets the
// property "elision".
void EliseAGauche(QLabel* etiquette);

// A label that shows a value (a number, a unit) shows its whole text: each
// time its text changes, from its design place and face, it grows to the
// right over the free room of its row (up to the next control shown there,
// or its parent's edge), then its text gets smaller until it fits. A text
// that fits gets the design place and face back.
void ValeurEntiere(QLabel* etiquette);

// One fit of a value label that stands at its design place in its design
// face: a text too wide for it makes it grow to the right over the free room
// of its row (up to the next control shown there, or its parent's edge less
// 45 twips), then its text gets smaller until each line fits its width and,
// with enHauteur, until its lines fit its height too. A text that fits leaves
// it as it is. ValeurEntiere fits with this, each time the text changes.
void EtendValeur(QLabel* etiquette, bool enHauteur);

// A label that is a strip behind a row of controls, its caption a few words
// spaced out with blanks to fall in the gaps: word i is drawn just left of
// control i (a sibling), whatever the width of a blank in the font in use.
// The text itself is kept.
void MotsDevant(QLabel* etiquette, const QList<QWidget*>& controles);

// Notes the window whose command runs (NoteCommande) and wraps the captions
// of tall buttons as each window shows; with it, the placement of the
// windows on the window system's reports (SuitPlacement): every window the
// program shows stays entirely on its screen, its title bar on the screen
// whenever the window manager frames or moves it. One filter for the
// application, installed once.
void InstalleGardienEcran();
