#include "results/ui/frmInterceptsOPFi.h"

#include "platform/Plateforme.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

#include "results/ListeDessin.h"
#include "results/ui/FenetreFigure.h"
#include "results/ui/SurfaceQt.h"
#include "shell/Progression.h"
#include "shell/Arrondi.h"

#include <algorithm>
#include <cmath>

using figure::Bouton;
using figure::Etiquette;

frmInterceptsOPFi::frmInterceptsOPFi(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmInterceptsOPFi"));
    setWindowTitle(QStringLiteral("Intercepts OPF"));
    setMouseTracking(true);
    resize(Twips(8055), Twips(7605));
    DefinitReductible(this, false);

    Command1 = Bouton(this, "Command1", QStringLiteral("Copier le texte"));
    Command2 = Bouton(this, "Command2", QStringLiteral("Copier l'image"));
    Command7 = Bouton(this, "Command7", QStringLiteral("Métafichier"));
    Command3 = Bouton(this, "Command3", QStringLiteral(">>Ellipsoid"));
    Command5 = Bouton(this, "Command5", QStringLiteral("Carte"));
    Command4 = Bouton(this, "Command4", QStringLiteral("V"));
    Command6 = Bouton(this, "Command6", QStringLiteral("X"));
    Command8 = Bouton(this, "Command8", QStringLiteral("Classes"));
    Command9 = Bouton(this, "Command9", QStringLiteral("G"));
    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->hide();
    lblXo0 = Etiquette(this, QStringLiteral("lblXo(0)"), QString());
    lblYo0 = Etiquette(this, QStringLiteral("lblYo(0)"), QString());
    lblXo0->hide();
    lblYo0->hide();
    lblXo1 = Etiquette(this, QStringLiteral("lblXo(1)"), QStringLiteral("Xo"));
    lblYo1 = Etiquette(this, QStringLiteral("lblYo(1)"), QStringLiteral("Yo"));
    for (QLabel* l : {lblXo1, lblYo1}) {
        l->setStyleSheet(QStringLiteral("color: rgb(128, 128, 128); background: transparent"));
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }

    CacheGroupe();
    FixeTailleMinimale();
    PlaceBoutons();
    image_ = QImage(size(), QImage::Format_RGB32);
    image_.fill(Qt::white);
    if (QScreen* ecran = QGuiApplication::primaryScreen()) {
        QRect r = ecran->availableGeometry();
        move(r.x() + static_cast<int>((r.width() - width()) / 2.5), r.y() + static_cast<int>((r.height() - height()) / 2.5));
    }
    LangueInterceptsOPFi(false);

    connect(Command1, &QPushButton::clicked, this, [this] {
        figure::CopieTexte(QString::fromStdString(texte1_));
        CacheGroupe();
    });
    // The group is hidden before the figure is copied or saved: the figure is
    // the one drawn without it.
    connect(Command2, &QPushButton::clicked, this, [this] {
        CacheGroupe();
        if (copieFenetre) copieFenetre();
        else figure::CopieImage(image_);
    });
    connect(Command7, &QPushButton::clicked, this, [this] {
        const bool oui = figure::DemandeEnregistrement(anglais_);
        CacheGroupe();
        // The figure is drawn again first; a figure that cannot be drawn now
        // is not saved in place of the one it would have replaced.
        if (oui && redessine && redessine() && enregistreFigureWmf) enregistreFigureWmf(ListeTenseur);
    });
    connect(Command3, &QPushButton::clicked, this, [this] {
        if (ouvreExportEllipsoid) ouvreExportEllipsoid();
    });
    figure::ConnecteCartes(this, Command4, Command5, Command6, Command8, Command9, &afficheCarteIntercepts);
}

void frmInterceptsOPFi::LangueInterceptsOPFi(bool anglais) {
    anglais_ = anglais;
    setWindowTitle(anglais ? QStringLiteral("Traverses inertia tensor") : QStringLiteral("Moment d'inertie des traversées"));
    Command1->setText(anglais ? QStringLiteral("Copy data") : QStringLiteral("Copier le texte"));
    Command2->setText(anglais ? QStringLiteral("Copy image") : QStringLiteral("Copier l'image"));
    Command5->setText(anglais ? QStringLiteral("Map") : QStringLiteral("Carte"));
    Command7->setText(anglais ? QStringLiteral("Metafile") : QStringLiteral("Métafichier"));
}

namespace {
// Six buttons, the hidden group of three, and the read-outs in the bottom
// right corner, over the scale bar's band, or just above the band where the
// bar or its text reaches that corner.
const figure::ModeleDisposition ModeleTenseur{6, 3, QSize(), true};
const figure::ModeleDisposition ModeleLecturesSurLaBande{6, 3, QSize(), false};

// A coordinate of the figure as a whole pixel, rounded outwards (`haut`: up);
// one that is no number, or is far off, stands well outside any window.
int PixelBorne(double v, bool haut) {
    constexpr double loin = 1 << 20;
    if (std::isnan(v)) return static_cast<int>(haut ? loin : -loin);
    v = std::clamp(v, -loin, loin);
    return static_cast<int>(haut ? std::ceil(v) : std::floor(v));
}

// The scale bar's box, the ink of its line around it, and its text as the
// figure writes it in its face. A bar whose end is no number reaches across.
QRect RectEchelle(const ResultatTenseur& r) {
    if (!r.EchelleDessinee) return {};
    const bool ailleurs = std::isnan(r.EchelleX2) || std::isnan(r.EchelleTexteX);
    const int gauche = ailleurs ? PixelBorne(-HUGE_VAL, false) : PixelBorne(std::min(r.EchelleX1, r.EchelleX2), false);
    const int droite = ailleurs ? PixelBorne(HUGE_VAL, true) : PixelBorne(std::max(r.EchelleX1, r.EchelleX2), true);
    const int haut = PixelBorne(std::min(r.EchelleY1, r.EchelleY2), false);
    const int bas = PixelBorne(std::max(r.EchelleY1, r.EchelleY2), true);
    const int trait = (figure::EpaisseurLaPlusForte + 1) / 2;
    QRect e = QRect(QPoint(gauche, haut), QPoint(droite, bas)).adjusted(-trait, -trait, trait, trait);
    const int largeur = figure::MesureFigure().horizontalAdvance(QString::fromStdString(r.EchelleTexte));
    if (!ailleurs && largeur > 0)
        e = e.united(QRect(PixelBorne(r.EchelleTexteX, false), haut, largeur + 1, figure::MesureFigure().height() + 1));
    return e;
}
}  // namespace

void frmInterceptsOPFi::PlaceBoutons() {
    const int bande = figure::BandeEchelle();
    const auto dispose = [&](const figure::ModeleDisposition& m) {
        figure::Disposition d = figure::Dispose(size(), m, bande, hauteurDessin_, {legende_});
        // Where the buttons cannot all keep below the legend, they keep clear
        // of one another first.
        if (!d.tient) d = figure::Dispose(size(), m, bande, hauteurDessin_);
        return d;
    };
    figure::Disposition d = dispose(ModeleTenseur);
    // The read-outs lie over neither the scale bar nor its text.
    const int ecart = 2;
    if (echelle_.intersects(d.lectureX.adjusted(-ecart, -ecart, ecart, ecart)) ||
        echelle_.intersects(d.lectureY.adjusted(-ecart, -ecart, ecart, ecart)))
        d = dispose(ModeleLecturesSurLaBande);
    QPushButton* const boutons[9] = {Command3, Command5, Command4, Command6, Command8,
                                     Command9, Command1, Command2, Command7};
    for (std::size_t i = 0; i < 9; ++i) boutons[i]->setGeometry(d.boutons[i]);
    lblXo1->setGeometry(d.lectureX);
    lblYo1->setGeometry(d.lectureY);
}

void frmInterceptsOPFi::FixeTailleMinimale() {
    // Room for the figure beside the buttons, below a legend across the
    // window, the read-outs in the corner or above the scale bar's band.
    const std::vector<QRect> legende{figure::RectTexte(8, 8, figure::ToutDuLong)};
    const int bande = figure::BandeEchelle();
    setMinimumSize(figure::TailleMinimale(ModeleTenseur, bande, legende)
                       .expandedTo(figure::TailleMinimale(ModeleLecturesSurLaBande, bande, legende)));
}

// The figure shown keeps clear of the hidden group while it is shown: it is
// drawn again each time the group is shown or hidden.
void frmInterceptsOPFi::CacheGroupe() {
    if (Command1->isHidden()) return;
    figure::MontreGroupe({Command1, Command2, Command7}, false);
    Redessine();
}

void frmInterceptsOPFi::BasculeGroupeCache() {
    figure::MontreGroupe({Command1, Command2, Command7}, Command1->isHidden());
    Redessine();
}

bool frmInterceptsOPFi::GroupeCacheVisible() const { return !Command1->isHidden(); }

QImage& frmInterceptsOPFi::ImagePourDessin() {
    figure::AjusteImage(image_, *this);
    return image_;
}

void frmInterceptsOPFi::Affiche(const ResultatTenseur& r, const std::string& unite, char separateur) {
    Affiche(r, unite, separateur, true);
}

void frmInterceptsOPFi::Affiche(const ResultatTenseur& r, const std::string& unite, char separateur, bool entiere) {
    if (r.RayonRose > 0) {
        // A new figure, drawn at the picture's size: the controls keep clear
        // of its scale bar's band, of its legend and of its bar.
        hauteurDessin_ = image_.height();
        legende_ =
            figure::RectTexte(8, 8, figure::MesureFigure().horizontalAdvance(QString::fromStdString(r.Legende)));
        if (entiere) echelle_ = RectEchelle(r);
        PlaceBoutons();
        // The centre, for the read-out; the read-outs show nothing until the
        // mouse moves over the new figure.
        lblXo0->setText(QString::fromStdString(TexteNombre(r.CentreX)));
        lblYo0->setText(QString::fromStdString(TexteNombre(r.CentreY)));
        lblXo1->clear();
        lblYo1->clear();
    }
    if (r.Dessinee) {
        texte1_ = r.Text1;
        Text1->setPlainText(QString::fromStdString(r.Text1));
        lecture_ = r;
        unite_ = unite;
        separateur_ = separateur;
    }
    update();
}

std::vector<QRect> frmInterceptsOPFi::Boutons() const {
    return figure::Places({Command3, Command5, Command4, Command6, Command8, Command9, Command1, Command2, Command7});
}

void frmInterceptsOPFi::Redessine() {
    if (!isVisible() || !trace_ || !listes_ || image_.paintingActive()) return;
    // One that cannot be drawn now leaves the picture as it was.
    const QImage avant = image_;
    const TraceFigure t = trace_;
    if (!Trace(t, *listes_, epaisseur_, unite_, separateur_, {}).Dessinee) {
        image_ = avant;
        figure::AgranditImage(image_, *this);
        update();
    }
}

ResultatTenseur frmInterceptsOPFi::Trace(TraceFigure trace, const ListesDessin& listes, int epaisseurLigne,
                                         const std::string& unite, char separateur, const Progression& progression) {
    trace_ = trace;
    listes_ = &listes;
    epaisseur_ = epaisseurLigne;
    const auto une = [&](const QRect& salle) {
        SurfaceQt s(&ImagePourDessin());
        s.CouleurFond(0xFFFFFF);
        return trace(s, salle, progression);
    };
    ResultatTenseur r = une(QRect());
    Affiche(r, unite, separateur);
    if (r.Dessinee) {
        const QRect salle =
            figure::SalleDuRedessin(size(), listes, Boutons(), figure::Places({lblXo1, lblYo1}), {legende_},
                                    epaisseurLigne);
        if (!salle.isEmpty()) {
            r = une(salle);
            Affiche(r, unite, separateur, false);
        }
    }
    return r;
}

void frmInterceptsOPFi::Lecture(double x, double y) {
    double xo, yo;
    figure::LitCentre(lblXo0, lblYo0, xo, yo);
    LectureTenseur l = LitTenseur(x, y, xo, yo, lecture_, unite_, separateur_);
    figure::AfficheLecture(lblXo1, lblYo1, l.Valeur, l.Direction);
}

void frmInterceptsOPFi::paintEvent(QPaintEvent*) { figure::PeintImage(*this, image_); }

void frmInterceptsOPFi::resizeEvent(QResizeEvent*) {
    figure::AgranditImage(image_, *this);
    PlaceBoutons();
    // The figure shown is drawn again to the new size (not while a drawing
    // lets the window system's events run).
    Redessine();
}

void frmInterceptsOPFi::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    PlaceBoutons();
}

void frmInterceptsOPFi::mousePressEvent(QMouseEvent* ev) {
    if (ev->button() == Qt::RightButton) BasculeGroupeCache();
}

void frmInterceptsOPFi::mouseMoveEvent(QMouseEvent* ev) { Lecture(ev->position().x(), ev->position().y()); }
