// The image viewer frmVImage: shows ImageAffichee at the zoom of EtatVue
// (0.25 to 4) with scroll bars when the zoomed picture does not fit.
//
// Entry points for the other subsystems (all read Travail::image and
// Travail::vue):
//   AfficheVue()      redraw after a change of ImageAffichee or of the view
//                     state; never shows, hides, moves or resizes the window.
//   AjusteVue()       lay-out for the current zoom and window size, then redraw.
//   OuvreVue(titre)   size, centre and show the viewer for a new picture,
//                     scrolled to the top left corner; follow with AjusteVue().
//   AjusteFenetreAImage()  the "Auto" fit of the window to the picture.
//   ChangeZoom(position)   the zoom list / "zoom" button (positions 0..4).
//   ReafficheImage(mode, prog, anglais)  redraw and lay-out while hidden.
//   CopieVue(anglais, dlg, separateur)   "Copier l'image" to the clipboard.
// Picture2 is the view; its mouse events belong to the viewer tools. The
// overlay shapes are children of Picture2, hidden until a Part shows them.
#pragma once
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QWidget>

#include "image/OutilsVue.h"
#include "shell/Progression.h"
#include "shell/Travail.h"

class Dialogues;

// The view as the tools read it: zoom, scroll position, visible part and the
// picture's size.
inline Vue VueCourante(const Travail& t) {
    Vue v;
    v.Zoom = t.vue.Zoom;
    v.VueX0 = t.vue.VueX0;
    v.VueY0 = t.vue.VueY0;
    v.VueLargeur = t.vue.VueLargeur;
    v.VueHauteur = t.vue.VueHauteur;
    v.Largeur = t.image.Largeur;
    v.Hauteur = t.image.Hauteur;
    return v;
}

// An overlay drawn over the view: rectangle, circle or line.
class FormeVue : public QWidget {
    Q_OBJECT
public:
    enum class Genre { Rectangle, Cercle, Ligne, RectanglePlein };
    FormeVue(Genre g, QColor couleur, int epaisseur, Qt::PenStyle style, QWidget* parent);
    Genre genre;
    QColor couleur;
    int epaisseur;
    Qt::PenStyle style;
    // A line runs from debut to fin (in its own coordinates) once they are
    // set; until then from the top left to the bottom right corner.
    QPointF debut, fin;
    bool avecPoints = false;

protected:
    void paintEvent(QPaintEvent*) override;
};

// The view: paints its persistent picture.
class VueImage : public QWidget {
    Q_OBJECT
public:
    explicit VueImage(QWidget* parent);
    QImage image;  // the persistent picture
signals:
    void sourisEnfoncee(QMouseEvent* e);
    void sourisDeplacee(QMouseEvent* e);
    void sourisRelachee(QMouseEvent* e);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override { emit sourisEnfoncee(e); }
    void mouseMoveEvent(QMouseEvent* e) override { emit sourisDeplacee(e); }
    void mouseReleaseEvent(QMouseEvent* e) override { emit sourisRelachee(e); }
};

// The wait window shown during a zoom change.
class frmPatienter : public QWidget {
    Q_OBJECT
public:
    explicit frmPatienter(QWidget* parent = nullptr);
    QLabel* Label1 = nullptr;
    // Its text in French or English.
    void Langue(bool anglais);
};

class frmVImage : public QWidget {
    Q_OBJECT
public:
    explicit frmVImage(Travail& t, QWidget* parent = nullptr);

    VueImage* Picture2 = nullptr;
    QScrollBar* HScroll1 = nullptr;
    QScrollBar* VScroll1 = nullptr;
    QPushButton* CmdRien = nullptr;
    QPushButton* Command1 = nullptr;
    FormeVue* CadreObjet = nullptr;
    FormeVue* CadreObjetW = nullptr;
    FormeVue* DisqueMesure = nullptr;
    FormeVue* CadreFenetre = nullptr;
    FormeVue* Line3 = nullptr;
    FormeVue* SelImagette = nullptr;
    FormeVue* RectangleMesure = nullptr;
    frmPatienter* patienter = nullptr;

    void AfficheVue();
    void AjusteVue();
    void OuvreVue(const QString& titre, QWidget* fenetreImage = nullptr);
    void AjusteFenetreAImage();
    void ChangeZoom(int position);
    void ReafficheImage(int mode, const Progression& prog = {}, bool anglais = false);
    void CopieVue(bool anglais, Dialogues& dlg, char separateur = '.');
    // Hides the four shapes of the frame and the selection.
    void CacheFormes();

protected:
    void resizeEvent(QResizeEvent*) override;
    // The names it is given may come padded with blanks from a work file:
    // the title bar shows them without.
    void changeEvent(QEvent* e) override;

private:
    void placeFormes();
    Travail& t_;
    bool dansMiseAJour_ = false;
};
