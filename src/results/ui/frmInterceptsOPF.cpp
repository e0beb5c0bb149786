#include "results/ui/frmInterceptsOPF.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

#include "platform/Dialogues.h"
#include "platform/Plateforme.h"
#include "results/ListeDessin.h"
#include "results/Rose.h"
#include "results/ui/FenetreFigure.h"
#include "results/ui/SurfaceQt.h"
#include "shell/Arrondi.h"

#include <algorithm>
#include <array>
#include <cmath>

using figure::Bouton;
using figure::Etiquette;

frmInterceptsOPF::frmInterceptsOPF(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmInterceptsOPF"));
    setWindowTitle(QStringLiteral("Intercepts OPF"));
    setAutoFillBackground(false);
    setMouseTracking(true);
    resize(Twips(8055), Twips(7605));
    DefinitReductible(this, false);

    Command1 = Bouton(this, "Command1", QStringLiteral("Copier le texte"));
    Command2 = Bouton(this, "Command2", QStringLiteral("Copier l'image"));
    Command7 = Bouton(this, "Command7", QStringLiteral("Métafichier"));
    Command10 = Bouton(this, "Command10", QStringLiteral("Roses > ascii"));
    CheckRosesAscii = new QCheckBox(QStringLiteral("Right click : Roses >ASCII"), this);
    CheckRosesAscii->setObjectName(QStringLiteral("CheckRosesAscii"));
    Command3 = Bouton(this, "Command3", QStringLiteral(">>Ellipsoid"));
    Command5 = Bouton(this, "Command5", QStringLiteral("Carte"));
    Command4 = Bouton(this, "Command4", QStringLiteral("V"));
    Command6 = Bouton(this, "Command6", QStringLiteral("X"));
    Command8 = Bouton(this, "Command8", QStringLiteral("Classes"));
    Command9 = Bouton(this, "Command9", QStringLiteral("G"));
    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->hide();
    Text2 = new QPlainTextEdit(QStringLiteral("essai"), this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->hide();
    lblXo0 = Etiquette(this, QStringLiteral("lblXo(0)"), QString());
    lblYo0 = Etiquette(this, QStringLiteral("lblYo(0)"), QString());
    lblXo0->hide();
    lblYo0->hide();
    lblXo1 = Etiquette(this, QStringLiteral("lblXo(1)"), QStringLiteral("Xo"));
    lblYo1 = Etiquette(this, QStringLiteral("lblYo(1)"), QStringLiteral("Yo"));
    lblXo1->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255); background: transparent"));
    lblYo1->setStyleSheet(QStringLiteral("color: rgb(128, 128, 128); background: transparent"));
    for (QWidget* w : {static_cast<QWidget*>(lblXo1), static_cast<QWidget*>(lblYo1)})
        w->setAttribute(Qt::WA_TransparentForMouseEvents);

    CacheGroupe();
    FixeTailleMinimale();
    PlaceBoutons();
    image_ = QImage(size(), QImage::Format_RGB32);
    image_.fill(Qt::white);
    if (QScreen* ecran = QGuiApplication::primaryScreen()) {
        QRect r = ecran->availableGeometry();
        move(r.x() + (r.width() - width()) / 3, r.y() + (r.height() - height()) / 3);
    }
    LangueInterceptsOPF(false);

    connect(Command1, &QPushButton::clicked, this, [this] {
        figure::CopieTexte(QString::fromStdString(texte1_));
        CacheGroupe();
    });
    connect(Command10, &QPushButton::clicked, this, [this] {
        figure::CopieTexte(QString::fromStdString(texte2_));
        CacheGroupe();
    });
    connect(Command2, &QPushButton::clicked, this, [this] {
        figure::CopieImage(image_);
        CacheGroupe();
    });
    connect(Command7, &QPushButton::clicked, this, [this] {
        if (figure::DemandeEnregistrement(anglais_)) {
            if (cycleRecalcul) cycleRecalcul();
            if (enregistreFigureWmf) enregistreFigureWmf(ListeRose);
        }
        CacheGroupe();
    });
    connect(CheckRosesAscii, &QCheckBox::clicked, this, [this] {
        if (comptesMax && comptesMax() > 0 && cycleRecalcul) cycleRecalcul();
    });
    connect(Command3, &QPushButton::clicked, this, [this] {
        if (ouvreExportEllipsoid) ouvreExportEllipsoid();
    });
    figure::ConnecteCartes(this, Command4, Command5, Command6, Command8, Command9, &afficheCarteIntercepts);
}

void frmInterceptsOPF::LangueInterceptsOPF(bool anglais) {
    anglais_ = anglais;
    Command1->setText(anglais ? QStringLiteral("Copy data") : QStringLiteral("Copier le texte"));
    Command2->setText(anglais ? QStringLiteral("Copy image") : QStringLiteral("Copier l'image"));
    Command5->setText(anglais ? QStringLiteral("Map") : QStringLiteral("Carte"));
    Command7->setText(anglais ? QStringLiteral("Metafile") : QStringLiteral("Métafichier"));
    Command10->setText(QStringLiteral("Roses > ascii"));
}

namespace {

// Where the controls of the rose window go in a client area of a given size.
// From the bottom up: a band for the scale bar and its text, which the figure
// draws one and a half text heights of its face from the bottom, from the left
// edge to anywhere across the window; above it, the ASCII box at the left and
// the two read-outs at the right; above them, the buttons down the right edge,
// the hidden group after a gap, in as many columns leftwards as the height
// needs. A group starts a new column rather than being cut by the bottom of
// one. Nothing stands in the band, so neither the bar nor its text ever lies
// under a control.
//
// The figure is kept as drawn when the window is resized: in a window made
// taller since, the band of the figure shown lies higher than the bottom one,
// and the controls keep clear of it too (`hauteurDessin`: the height the
// figure was drawn at, 0 when none).
struct DispositionRose {
    std::array<QRect, 10> boutons;  // the six shown, then the hidden group
    QRect caseAscii, lectureX, lectureY;
    bool tient = false;  // everything inside the window, nothing over anything else
};

int BandeEchelle() {
    // The text height of the figure's face (9 points), as the figure measures it.
    QFont police(QStringLiteral("Sans Serif"));
    police.setPointSizeF(9);
    const QImage modele(1, 1, QImage::Format_RGB32);
    return static_cast<int>(std::ceil(1.5 * QFontMetrics(police, &modele).height()));
}

DispositionRose Dispose(QSize client, QSize caseAscii, int bande, int hauteurDessin) {
    DispositionRose d;
    const int W = client.width(), H = client.height();
    const int l = PixelsMisEnPage(86), h = PixelsMisEnPage(22), marge = 4, ecart = 2, ecartGroupes = 8,
              ecartColonnes = 4;
    const int lx = PixelsMisEnPage(146), hx = PixelsMisEnPage(18);
    // The band of the figure shown, when it lies above the bottom one.
    const bool ancienne = hauteurDessin > 0 && hauteurDessin < H;
    const int ancienneHaut = hauteurDessin - bande - 1, ancienneBas = hauteurDessin;
    // The ASCII box and the read-outs just above the bottom band, or above
    // the band of the figure shown when they would stand on it.
    const int pied = std::max(caseAscii.height(), 2 * hx + ecart);
    int basPied = H - bande - 3;
    if (ancienne && basPied - pied < ancienneBas && ancienneHaut < basPied) basPied = ancienneHaut - 2;
    d.caseAscii = QRect(5, basPied - caseAscii.height(), caseAscii.width(), caseAscii.height());
    d.lectureY = QRect(W - lx - marge, basPied - hx, lx, hx);
    d.lectureX = QRect(W - lx - marge, d.lectureY.top() - ecart - hx, lx, hx);
    // The buttons end above both, and step over the band of the figure shown.
    const int bas = std::min(d.caseAscii.top(), d.lectureX.top()) - ecart;
    const auto surBande = [&](int y) { return ancienne && y < ancienneBas && ancienneHaut < y + h; };
    int x = W - l - marge, y = marge;
    const bool tient = d.caseAscii.right() + ecartColonnes < d.lectureX.left() && d.caseAscii.top() >= marge &&
                       d.lectureX.top() >= marge && bas - marge >= h;
    const auto colonneSuivante = [&] {
        x -= l + ecartColonnes;
        y = marge;
    };
    auto place = [&](int premier, int nombre, int avant) {
        // A group that fits whole in a column is not cut; one longer than a
        // column fills it and goes on in the next.
        const int hauteurGroupe = nombre * h + (nombre - 1) * ecart;
        if (y > marge && y + avant + hauteurGroupe > bas) colonneSuivante();
        else if (y > marge) y += avant;
        for (int i = premier; i < premier + nombre; ++i) {
            if (surBande(y)) y = ancienneBas + ecart;
            if (y + h > bas) colonneSuivante();
            d.boutons[static_cast<std::size_t>(i)] = QRect(x, y, l, h);
            y += h + ecart;
        }
    };
    place(0, 6, 0);
    place(6, 4, ecartGroupes);
    d.tient = tient && x >= marge;
    return d;
}

}  // namespace

void frmInterceptsOPF::PlaceBoutons() {
    const DispositionRose d = Dispose(size(), CheckRosesAscii->sizeHint(), BandeEchelle(), hauteurDessin_);
    QPushButton* const boutons[10] = {Command3, Command5, Command4, Command6, Command8,
                                      Command9, Command1, Command2, Command7, Command10};
    for (std::size_t i = 0; i < 10; ++i) boutons[i]->setGeometry(d.boutons[i]);
    CheckRosesAscii->setGeometry(d.caseAscii);
    lblXo1->setGeometry(d.lectureX);
    lblYo1->setGeometry(d.lectureY);
    lblXo1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblYo1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void frmInterceptsOPF::FixeTailleMinimale() {
    // The smallest window in which every control fits: as narrow as three
    // columns of buttons, or the ASCII box beside the read-outs, and as short
    // as that width allows. Every larger size fits too.
    const QSize c = CheckRosesAscii->sizeHint();
    const int largeur = std::max(3 * PixelsMisEnPage(86) + 2 * 4 + 2 * 4,
                                 5 + c.width() + 4 + 1 + PixelsMisEnPage(146) + 4);
    const int bande = BandeEchelle();
    int hauteur = 1;
    while (hauteur < 4096 && !Dispose(QSize(largeur, hauteur), c, bande, 0).tient) ++hauteur;
    setMinimumSize(largeur, hauteur);
}

void frmInterceptsOPF::CacheGroupe() { figure::MontreGroupe({Command1, Command2, Command7, Command10}, false); }

void frmInterceptsOPF::BasculeGroupeCache() {
    figure::MontreGroupe({Command1, Command2, Command7, Command10}, Command1->isHidden());
}

bool frmInterceptsOPF::GroupeCacheVisible() const { return !Command1->isHidden(); }
QString frmInterceptsOPF::texte1() const { return QString::fromStdString(texte1_); }
QString frmInterceptsOPF::texte2() const { return QString::fromStdString(texte2_); }
bool frmInterceptsOPF::rosesAscii() const { return CheckRosesAscii->isChecked(); }

double frmInterceptsOPF::hauteurO() const {
    QFont f = font();
    f.setPointSizeF(9);
    return QFontMetricsF(f, &image_).height();
}

ResultatRose frmInterceptsOPF::Dessine(ListesDessin& listes, const EntreesRose& e, const OptionsRose& o, int typeRose,
                                       const Progression& progression) {
    figure::AjusteImage(image_, *this);
    ResultatRose r;
    {
        SurfaceQt s(&image_);
        s.CouleurFond(0xFFFFFF);
        s.Efface();
        OptionsRose opt = o;
        opt.RosesAscii = CheckRosesAscii->isChecked();
        r = DessineRose(s, listes, e, opt, typeRose, 0, progression);
    }
    if (r.TextesEcrits) {
        texte1_ = r.Text1;
        texte2_ = r.Text2;
        Text1->setPlainText(QString::fromStdString(r.Text1));
        Text2->setPlainText(QString::fromStdString(r.Text2));
    }
    // The centre of the last rose drawn, as text, for the read-out.
    lblXo0->setText(QString::fromStdString(TexteNombre(r.CentreX)));
    lblYo0->setText(QString::fromStdString(TexteNombre(r.CentreY)));
    lecture_.AmplitudesFourier = e.AmplitudesFourier;
    lecture_.AnglesFourier = e.AnglesFourier;
    lecture_.OrdreFourier = e.OrdreFourier;
    lecture_.SurfacePhases = e.SurfacePhases;
    lecture_.LongueurPixel = e.LongueurPixel;
    typeRose_ = typeRose;
    unite_ = o.Unite;
    separateur_ = o.SeparateurDecimal;
    // The controls keep clear of the band of the figure now shown.
    hauteurDessin_ = image_.height();
    PlaceBoutons();
    update();
    return r;
}

void frmInterceptsOPF::Lecture(double x, double y) {
    double xo, yo;
    figure::LitCentre(lblXo0, lblYo0, xo, yo);
    LectureSouris l = LectureRose(x, y, xo, yo, lecture_, typeRose_, unite_, separateur_);
    figure::AfficheLecture(lblXo1, lblYo1, l.Valeur, l.Direction);
}

void frmInterceptsOPF::paintEvent(QPaintEvent*) { figure::PeintImage(*this, image_); }

void frmInterceptsOPF::resizeEvent(QResizeEvent*) {
    figure::AgranditImage(image_, *this);
    PlaceBoutons();
}

void frmInterceptsOPF::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    PlaceBoutons();
}

void frmInterceptsOPF::mousePressEvent(QMouseEvent* ev) {
    if (ev->button() == Qt::RightButton) BasculeGroupeCache();
}

void frmInterceptsOPF::mouseMoveEvent(QMouseEvent* ev) { Lecture(ev->position().x(), ev->position().y()); }

ResultatRose AfficheRose(frmInterceptsOPF& f, ListesDessin& listes, const EntreesRose& e, OptionsRose o, int typeRose,
                         const Progression& progression) {
    ResultatRose r;
    if (!o.FourierVisible) return r;
    if (typeRose < 0 || typeRose > 3) {
        dialogues().message(QStringLiteral("????"), IconeMessage::Avertissement);
        return r;
    }
    f.setWindowTitle(QString::fromStdString(TitreRose(typeRose, o.Anglais)));
    o.HauteurOFenetreRose = -1;
    // A window about to open takes its place and size first: the rose is
    // drawn to the window's size.
    if (!f.isVisible()) PlaceSansCacher(&f, OuvreurDe(&f));
    r = f.Dessine(listes, e, o, typeRose, progression);
    if (r.MessageAB0) dialogues().message(QStringLiteral("a=b=0"));
    f.show();
    return r;
}
