#include "results/ui/FenetreFigure.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "platform/Dialogues.h"
#include "platform/Plateforme.h"
#include "shell/Arrondi.h"

namespace figure {

QPushButton* Bouton(QWidget* parent, const char* nom, const QString& texte) {
    auto* b = new QPushButton(texte, parent);
    b->setObjectName(QString::fromLatin1(nom));
    return b;
}

QLabel* Etiquette(QWidget* parent, const QString& nom, const QString& texte) {
    auto* l = new QLabel(texte, parent);
    l->setObjectName(nom);
    return l;
}

void PlaceBoutons(QWidget& fenetre, std::initializer_list<QWidget*> haut, std::initializer_list<QWidget*> groupe,
                  QLabel* lectureX, QLabel* lectureY) {
    const int l = PixelsMisEnPage(86), h = PixelsMisEnPage(22), x = fenetre.width() - l - 4;
    int y = 4;
    for (QWidget* w : haut) {
        w->setGeometry(x, y, l, h);
        y += h + 2;
    }
    y += 8;
    for (QWidget* w : groupe) {
        w->setGeometry(x, y, l, h);
        y += h + 2;
    }
    const int lx = PixelsMisEnPage(146), hx = PixelsMisEnPage(18);
    lectureX->setGeometry(fenetre.width() - lx - 4, fenetre.height() - 2 * hx - 8, lx, hx);
    lectureY->setGeometry(fenetre.width() - lx - 4, fenetre.height() - hx - 6, lx, hx);
}

void MontreGroupe(std::initializer_list<QWidget*> groupe, bool montrer) {
    for (QWidget* w : groupe) w->setVisible(montrer);
}

void CopieTexte(const QString& texte) {
    QApplication::clipboard()->clear();
    QApplication::clipboard()->setText(texte);
}

void CopieImage(const QImage& image) {
    QApplication::clipboard()->clear();
    QApplication::clipboard()->setImage(image);
}

bool DemandeEnregistrement(bool anglais) {
    return dialogues().message(anglais ? QStringLiteral("save?") : QStringLiteral("enregistrer?"),
                               IconeMessage::Question, BoutonsMessage::OuiNon) == ReponseMessage::Oui;
}

void ConnecteCartes(QWidget* fenetre, QPushButton* v, QPushButton* carte, QPushButton* x, QPushButton* classes,
                    QPushButton* g, const std::function<void(int)>* rappel) {
    const std::pair<QPushButton*, int> cartes[] = {{v, 0}, {carte, 1}, {x, -1}, {classes, 2}, {g, 3}};
    for (auto [b, mode] : cartes)
        QObject::connect(b, &QPushButton::clicked, fenetre, [rappel, m = mode] {
            if (*rappel) (*rappel)(m);
        });
}

// A figure being drawn keeps its picture: the progress window lets the
// window system's events run during the drawing, a resize among them.
void AjusteImage(QImage& image, const QWidget& fenetre) {
    if (image.paintingActive()) return;
    if (image.size() != fenetre.size()) {
        image = QImage(fenetre.size(), QImage::Format_RGB32);
        image.fill(Qt::white);
    }
}

void AgranditImage(QImage& image, const QWidget& fenetre) {
    if (image.paintingActive()) return;
    if (fenetre.width() > image.width() || fenetre.height() > image.height()) {
        QImage n(fenetre.size().expandedTo(image.size()), QImage::Format_RGB32);
        n.fill(Qt::white);
        QPainter p(&n);
        p.drawImage(0, 0, image);
        p.end();
        image = n;
    }
}

void PeintImage(QWidget& fenetre, const QImage& image) {
    QPainter p(&fenetre);
    p.fillRect(fenetre.rect(), Qt::white);
    p.drawImage(0, 0, image);
}

void LitCentre(const QLabel* xo, const QLabel* yo, double& x, double& y) {
    x = 0;
    y = 0;
    LitNombre(xo->text().toStdString(), '.', x);
    LitNombre(yo->text().toStdString(), '.', y);
}

void AfficheLecture(QLabel* valeur, QLabel* direction, const std::string& v, const std::string& d) {
    valeur->setText(QString::fromStdString(v));
    direction->setText(QString::fromStdString(d));
}

}  // namespace figure
