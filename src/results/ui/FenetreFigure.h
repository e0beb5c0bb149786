// What the rose window and the tensor window share: their buttons, the copies
// to the clipboard, the metafile question, the map buttons, the persistent
// picture and the read-out labels. (The rose window lays its buttons out
// itself, from its size.)
#pragma once
#include <QImage>
#include <QString>

#include <functional>
#include <initializer_list>
#include <string>

class QLabel;
class QPushButton;
class QWidget;

namespace figure {

QPushButton* Bouton(QWidget* parent, const char* nom, const QString& texte);
QLabel* Etiquette(QWidget* parent, const QString& nom, const QString& texte);

// The buttons `haut` down the right edge, then after a gap the hidden group,
// and the two read-out labels in the bottom right corner (the tensor window).
void PlaceBoutons(QWidget& fenetre, std::initializer_list<QWidget*> haut, std::initializer_list<QWidget*> groupe,
                  QLabel* lectureX, QLabel* lectureY);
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
