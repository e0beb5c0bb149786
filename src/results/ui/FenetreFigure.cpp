#include "results/ui/FenetreFigure.h"

#include <QApplication>
#include <QClipboard>
#include <QFont>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "platform/Dialogues.h"
#include "platform/Plateforme.h"
#include "results/ListeDessin.h"
#include "shell/Arrondi.h"
#include "shell/Segment.h"

#include <algorithm>
#include <cmath>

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

QFontMetrics MesureFigure() {
    QFont police(QStringLiteral("Sans Serif"));
    police.setPointSizeF(9);
    const QImage modele(1, 1, QImage::Format_RGB32);
    return QFontMetrics(police, &modele);
}

int BandeEchelle() { return static_cast<int>(std::ceil(1.5 * MesureFigure().height())); }

Disposition Dispose(QSize client, const ModeleDisposition& m, int bande, int hauteurDessin, QRect legende) {
    Disposition d;
    d.boutons.resize(static_cast<std::size_t>(m.boutons + m.groupe));
    const int W = client.width(), H = client.height();
    const int l = PixelsMisEnPage(86), h = PixelsMisEnPage(22), marge = 4, ecart = 2, ecartGroupes = 8,
              ecartColonnes = 4;
    const int lx = PixelsMisEnPage(146), hx = PixelsMisEnPage(18);
    const bool avecCase = m.caseBas.isValid();
    // The band of the figure shown, when it lies above the bottom one.
    const bool ancienne = hauteurDessin > 0 && hauteurDessin < H;
    const int ancienneHaut = hauteurDessin - bande - 1, ancienneBas = hauteurDessin;
    int bas;
    if (m.lecturesAuCoin) {
        d.lectureX = QRect(W - lx - marge, H - 2 * hx - 8, lx, hx);
        d.lectureY = QRect(W - lx - marge, H - hx - 6, lx, hx);
        bas = std::min(d.lectureX.top(), H - bande - 1);
    } else {
        // The box and the read-outs just above the bottom band, or above the
        // band of the figure shown when they would stand on it.
        const int pied = std::max(avecCase ? m.caseBas.height() : 0, 2 * hx + ecart);
        int basPied = H - bande - 3;
        if (ancienne && basPied - pied < ancienneBas && ancienneHaut < basPied) basPied = ancienneHaut - 2;
        d.lectureY = QRect(W - lx - marge, basPied - hx, lx, hx);
        d.lectureX = QRect(W - lx - marge, d.lectureY.top() - ecart - hx, lx, hx);
        bas = d.lectureX.top();
    }
    if (avecCase) {
        d.caseBas = QRect(5, d.lectureY.bottom() + 1 - m.caseBas.height(), m.caseBas.width(), m.caseBas.height());
        bas = std::min(bas, d.caseBas.top());
    }
    // The buttons end above all of these, and step over the band of the
    // figure shown and below its text at the top left.
    bas -= ecart;
    bool tient = d.lectureX.top() >= marge && d.lectureX.left() >= marge && bas - marge >= h;
    if (avecCase) tient = tient && d.caseBas.right() + ecartColonnes < d.lectureX.left() && d.caseBas.top() >= marge;
    const QRect autourLegende = legende.isEmpty() ? QRect() : legende.adjusted(-ecart, -ecart, ecart, ecart);
    int x = W - l - marge, y = marge;
    bool colonneEntamee = false;
    const auto sousLegende = [&] {
        if (!autourLegende.isNull() && QRect(x, y, l, h).intersects(autourLegende)) y = autourLegende.bottom() + 1;
    };
    const auto colonneSuivante = [&] {
        x -= l + ecartColonnes;
        y = marge;
        colonneEntamee = false;
    };
    auto place = [&](int premier, int nombre, int avant) {
        // A group that fits whole in a column is not cut; one longer than a
        // column fills it and goes on in the next.
        const int hauteurGroupe = nombre * h + (nombre - 1) * ecart;
        if (colonneEntamee && y + avant + hauteurGroupe > bas) colonneSuivante();
        else if (colonneEntamee) y += avant;
        for (int i = premier; i < premier + nombre; ++i) {
            sousLegende();
            if (ancienne && y < ancienneBas && ancienneHaut < y + h) y = ancienneBas + ecart;
            if (y + h > bas) {
                colonneSuivante();
                sousLegende();
                if (y + h > bas) tient = false;
            }
            d.boutons[static_cast<std::size_t>(i)] = QRect(x, y, l, h);
            y += h + ecart;
            colonneEntamee = true;
        }
    };
    place(0, m.boutons, 0);
    place(m.boutons, m.groupe, ecartGroupes);
    d.tient = tient && x >= marge;
    return d;
}

QSize TailleMinimale(const ModeleDisposition& m, int bande, int hauteurLegende) {
    const int marge = 4, ecartColonnes = 4, lx = PixelsMisEnPage(146);
    const int pied = m.caseBas.isValid() ? 5 + m.caseBas.width() + ecartColonnes + 1 + lx + marge : lx + 2 * marge;
    const int largeur = std::max(3 * PixelsMisEnPage(86) + 2 * ecartColonnes + 2 * marge, pied);
    const QRect legende = hauteurLegende > 0 ? QRect(0, 8, largeur, hauteurLegende) : QRect();
    int hauteur = 1;
    while (hauteur < 4096 && !Dispose(QSize(largeur, hauteur), m, bande, 0, legende).tient) ++hauteur;
    return QSize(largeur, hauteur);
}

namespace {

// What the controls (`boutons` down the right side, `pied` at the bottom) and
// the scale bar's band leave of the client area, `marge` pixels clear of them:
// the part left of the buttons or the part below them, whichever holds the
// larger round figure.
QRect Salle(QSize client, const std::vector<QRect>& boutons, const std::vector<QRect>& pied, int bande, int marge) {
    const int W = client.width(), H = client.height();
    int droite = W, basBoutons = 0;
    for (const QRect& b : boutons) {
        if (b.isEmpty()) continue;
        droite = std::min(droite, b.left() - marge);
        basBoutons = std::max(basBoutons, b.bottom() + 1 + marge);
    }
    // Left of the buttons: above the band and the controls at the bottom
    // reaching that far left.
    int basGauche = H - bande - marge, basDessous = basGauche;
    for (const QRect& r : pied) {
        if (r.isEmpty()) continue;
        if (r.left() - marge < droite) basGauche = std::min(basGauche, r.top() - marge);
        basDessous = std::min(basDessous, r.top() - marge);
    }
    const QRect gauche(0, 0, std::max(droite, 0), std::max(basGauche, 0));
    const QRect dessous(0, basBoutons, W, std::max(basDessous - basBoutons, 0));
    const auto cote = [](const QRect& r) { return std::min(r.width(), r.height()); };
    return cote(dessous) > cote(gauche) ? dessous : gauche;
}

// True when a line of the list recorded last passes within `marge` pixels of
// one of `obstacles`; the scale bar's box and the texts are not looked at.
bool FigureTouche(const ListesDessin& listes, const std::vector<QRect>& obstacles, double marge) {
    const ListeDessin& l = listes.Listes[ListeEnregistrement];
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(std::max(listes.NbElementsListe, 0)),
                                                l.NbRecords());
    const double k = listes.EchelleListe;
    double px = 0, py = 0;
    bool trace = false;  // within a figure whose lines are looked at
    for (std::size_t i = 0; i < n; ++i) {
        const double x = l.X[i] / k, y = l.Y[i] / k;
        const std::int32_t c = l.CouleurTrait[i];
        if (c >= 0) {
            // The scale bar: a box of 5 points filled white.
            trace = !(l.CouleurFond[i] == 0xFFFFFF && l.NbPoints[i] == 5);
        } else if (c == -1 && trace) {
            for (const QRect& r : obstacles) {
                if (r.isEmpty()) continue;
                double ax = px, ay = py, bx = x, by = y;
                if (CoupeAuCadre(ax, ay, bx, by, r.left() - marge, r.top() - marge, r.right() + 1 + marge,
                                 r.bottom() + 1 + marge))
                    return true;
            }
        } else if (c <= -2) {
            continue;  // a text leaves the current point where it was
        }
        px = x;
        py = y;
    }
    return false;
}

// How far a line of `epaisseur` pixels inks beyond its path, and a pixel more.
int MargeTrait(int epaisseur) { return (std::max(epaisseur, 1) + 1) / 2 + 1; }

}  // namespace

QRect SalleDuRedessin(QSize client, const ListesDessin& listes, const std::vector<QRect>& boutons,
                      const std::vector<QRect>& pied, int epaisseurLigne) {
    const int marge = MargeTrait(epaisseurLigne);
    const int bande = BandeEchelle();
    std::vector<QRect> obstacles = pied;
    obstacles.insert(obstacles.end(), boutons.begin(), boutons.end());
    obstacles.emplace_back(0, client.height() - bande, client.width(), bande);
    if (!FigureTouche(listes, obstacles, marge)) return QRect();
    return Salle(client, boutons, pied, bande, marge);
}

std::vector<QRect> Places(std::initializer_list<const QWidget*> controles) {
    std::vector<QRect> p;
    for (const QWidget* w : controles)
        if (!w->isHidden()) p.push_back(w->geometry());
    return p;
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
