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
#include <array>
#include <cmath>
#include <utility>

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

Disposition Dispose(QSize client, const ModeleDisposition& m, int bande, int hauteurDessin,
                    const std::vector<QRect>& textes) {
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
    // figure shown and below its texts at the top left.
    bas -= ecart;
    bool tient = d.lectureX.top() >= marge && d.lectureX.left() >= marge && bas - marge >= h;
    if (avecCase) tient = tient && d.caseBas.right() + ecartColonnes < d.lectureX.left() && d.caseBas.top() >= marge;
    std::vector<QRect> autourTextes;
    for (const QRect& t : textes)
        if (!t.isEmpty()) autourTextes.push_back(t.adjusted(-ecart, -ecart, ecart, ecart));
    int x = W - l - marge, y = marge;
    bool colonneEntamee = false;
    const auto sousTextes = [&] {
        for (bool descendu = true; descendu;) {
            descendu = false;
            for (const QRect& t : autourTextes)
                if (QRect(x, y, l, h).intersects(t)) {
                    y = t.bottom() + 1;
                    descendu = true;
                }
        }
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
            sousTextes();
            if (ancienne && y < ancienneBas && ancienneHaut < y + h) y = ancienneBas + ecart;
            if (y + h > bas) {
                colonneSuivante();
                sousTextes();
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

int CoteLisible() { return static_cast<int>(std::ceil(2 * RayonLisible / 0.75)); }

QRect RectTexte(double x, double y, int largeur) {
    if (largeur <= 0) return {};
    return QRect(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)), largeur + 1,
                 MesureFigure().height() + 1);
}

std::vector<QRect> TextesRose(int largeurLigne, int etiquettes, int largeurEtiquettes) {
    const double ligne = Arrondi(MesureFigure().height() * 12.0 / 9.0);
    std::vector<QRect> t{RectTexte(8, 8 - 0.25 * ligne, largeurLigne)};
    if (etiquettes > 0 && largeurEtiquettes > 0)
        t.push_back(RectTexte(8, 8 + 0.75 * ligne + ligne, largeurEtiquettes)
                        .united(RectTexte(8, 8 + 0.75 * ligne + etiquettes * ligne, largeurEtiquettes)));
    return t;
}

namespace {

// Of the parts of the client area above the scale bar's band that keep
// `marge` pixels clear of every one of `obstacles` and of the band, the one
// whose shorter side is the longest; of two such, the larger.
QRect Salle(QSize client, const std::vector<QRect>& obstacles, int bande, int marge) {
    const int W = client.width(), H = client.height() - bande - marge;
    std::vector<QRect> o;
    for (const QRect& r : obstacles)
        if (!r.isEmpty()) o.push_back(r.adjusted(-marge, -marge, marge, marge));
    // A largest part is bounded above and below by the window or by an
    // obstacle; across, by the obstacles its height meets.
    std::vector<int> hauts{0}, bas{H};
    for (const QRect& r : o) {
        if (r.bottom() + 1 > 0 && r.bottom() + 1 < H) hauts.push_back(r.bottom() + 1);
        if (r.top() > 0 && r.top() < H) bas.push_back(r.top());
    }
    QRect meilleure;
    int cote = 0;
    long long aire = 0;
    std::vector<std::pair<int, int>> pris;
    for (const int haut : hauts)
        for (const int b : bas) {
            if (b <= haut) continue;
            pris.clear();
            for (const QRect& r : o)
                if (r.top() < b && r.bottom() + 1 > haut) pris.emplace_back(r.left(), r.right() + 1);
            std::sort(pris.begin(), pris.end());
            int x = 0;
            const auto libre = [&](int fin) {
                const int w = std::min(fin, W) - x;
                if (w <= 0) return;
                const int c = std::min(w, b - haut);
                const long long a = static_cast<long long>(w) * (b - haut);
                if (c > cote || (c == cote && a > aire)) {
                    cote = c;
                    aire = a;
                    meilleure = QRect(x, haut, w, b - haut);
                }
            };
            for (const auto& [debut, fin] : pris) {
                libre(debut);
                x = std::max(x, fin);
            }
            libre(W);
        }
    return meilleure;
}

int Cote(const QRect& r) { return std::min(r.width(), r.height()); }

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

QSize ChercheTailleMinimale(const ModeleDisposition& m, int bande, const std::vector<QRect>& textes) {
    const int marge = 4, ecartColonnes = 4, lx = PixelsMisEnPage(146);
    const int pied = m.caseBas.isValid() ? 5 + m.caseBas.width() + ecartColonnes + 1 + lx + marge : lx + 2 * marge;
    const int largeur = std::max(3 * PixelsMisEnPage(86) + 2 * ecartColonnes + 2 * marge, pied);
    const int margeTrait = MargeTrait(EpaisseurLaPlusForte);
    const auto convient = [&](int w, int h) {
        const QSize taille(w, h);
        const Disposition d = Dispose(taille, m, bande, 0, textes);
        if (!d.tient) return false;
        // The texts clear of the controls at the bottom and of the band.
        const QRect bandeEchelle(0, h - bande, w, bande);
        for (const QRect& t : textes)
            for (const QRect& c : {d.caseBas, d.lectureX, d.lectureY, bandeEchelle})
                if (t.intersects(c)) return false;
        std::vector<QRect> obstacles = d.boutons;
        obstacles.insert(obstacles.end(), {d.caseBas, d.lectureX, d.lectureY});
        obstacles.insert(obstacles.end(), textes.begin(), textes.end());
        return Cote(Salle(taille, obstacles, bande, margeTrait)) >= CoteLisible();
    };
    // The lowest height that does at each width, from the narrowest: a wider
    // window never needs more, and past the width whose height alone would
    // give the smallest area found, no area is smaller.
    const int plafond = 4096;
    int h = 1;
    while (h < plafond && !convient(largeur, h)) ++h;
    QSize meilleure(largeur, h);
    for (int w = largeur + 1; w < largeur + plafond && h > 1; ++w) {
        while (h > 1 && convient(w, h - 1)) --h;
        if (static_cast<long long>(w) * h < static_cast<long long>(meilleure.width()) * meilleure.height())
            meilleure = QSize(w, h);
        if (static_cast<long long>(w) * CoteLisible() >= static_cast<long long>(meilleure.width()) * meilleure.height())
            break;
    }
    return meilleure;
}

}  // namespace

// The search takes some thousand layouts: its answer is kept for the
// controls' sizes at the layout factor it was found with.
QSize TailleMinimale(const ModeleDisposition& m, int bande, const std::vector<QRect>& textes) {
    struct Connue {
        int boutons, groupe;
        QSize caseBas;
        bool lecturesAuCoin;
        int bande;
        std::array<int, 4> controles;
        std::vector<QRect> textes;
        QSize taille;
    };
    static std::vector<Connue> connues;
    const std::array<int, 4> controles{PixelsMisEnPage(86), PixelsMisEnPage(22), PixelsMisEnPage(146),
                                       PixelsMisEnPage(18)};
    for (const Connue& c : connues)
        if (c.boutons == m.boutons && c.groupe == m.groupe && c.caseBas == m.caseBas &&
            c.lecturesAuCoin == m.lecturesAuCoin && c.bande == bande && c.controles == controles &&
            c.textes == textes)
            return c.taille;
    const QSize taille = ChercheTailleMinimale(m, bande, textes);
    connues.push_back({m.boutons, m.groupe, m.caseBas, m.lecturesAuCoin, bande, controles, textes, taille});
    return taille;
}

QRect SalleDuRedessin(QSize client, const ListesDessin& listes, const std::vector<QRect>& boutons,
                      const std::vector<QRect>& pied, const std::vector<QRect>& textes, int epaisseurLigne) {
    const int marge = MargeTrait(epaisseurLigne);
    const int bande = BandeEchelle();
    std::vector<QRect> obstacles = pied;
    obstacles.insert(obstacles.end(), boutons.begin(), boutons.end());
    obstacles.insert(obstacles.end(), textes.begin(), textes.end());
    const QRect bandeEchelle(0, client.height() - bande, client.width(), bande);
    obstacles.push_back(bandeEchelle);
    if (!FigureTouche(listes, obstacles, marge)) return QRect();
    obstacles.pop_back();
    return Salle(client, obstacles, bande, marge);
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
