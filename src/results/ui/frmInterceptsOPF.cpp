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
    // The read-outs show nothing until the mouse moves over a rose.
    lblXo1 = Etiquette(this, QStringLiteral("lblXo(1)"), QString());
    lblYo1 = Etiquette(this, QStringLiteral("lblYo(1)"), QString());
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
    // The group is hidden before the figure is copied or saved: the figure is
    // the one drawn without it.
    connect(Command2, &QPushButton::clicked, this, [this] {
        CacheGroupe();
        figure::CopieImage(image_);
    });
    connect(Command7, &QPushButton::clicked, this, [this] {
        const bool oui = figure::DemandeEnregistrement(anglais_);
        CacheGroupe();
        if (oui) {
            if (cycleRecalcul) cycleRecalcul();
            if (enregistreFigureWmf) enregistreFigureWmf(ListeRose);
        }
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
// Six buttons, the hidden group of four, and the ASCII box beside the
// read-outs just above the scale bar's band.
figure::ModeleDisposition ModeleRose(const QCheckBox* caseAscii) { return {6, 4, caseAscii->sizeHint(), false}; }
}  // namespace

void frmInterceptsOPF::PlaceBoutons() {
    const int bande = figure::BandeEchelle();
    const figure::ModeleDisposition modele = ModeleRose(CheckRosesAscii);
    figure::Disposition d = figure::Dispose(size(), modele, bande, hauteurDessin_, textes_);
    // Where the buttons cannot all keep below the texts, they keep below the
    // legend line alone, else clear of one another first.
    if (!d.tient && !textes_.empty()) d = figure::Dispose(size(), modele, bande, hauteurDessin_, {textes_.front()});
    if (!d.tient) d = figure::Dispose(size(), modele, bande, hauteurDessin_);
    QPushButton* const boutons[10] = {Command3, Command5, Command4, Command6, Command8,
                                      Command9, Command1, Command2, Command7, Command10};
    for (std::size_t i = 0; i < 10; ++i) boutons[i]->setGeometry(d.boutons[i]);
    CheckRosesAscii->setGeometry(d.caseBas);
    lblXo1->setGeometry(d.lectureX);
    lblYo1->setGeometry(d.lectureY);
    lblXo1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblYo1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void frmInterceptsOPF::FixeTailleMinimale() {
    // Room for the figure beside the buttons, below a legend line across the
    // window and beside the labels of three sub-directions: as many as a
    // series of the usual order 6 has maxima (one a harmonic at most).
    const int etiquette = figure::MesureFigure().horizontalAdvance(QStringLiteral("(3) 179°"));
    setMinimumSize(figure::TailleMinimale(ModeleRose(CheckRosesAscii), figure::BandeEchelle(),
                                          figure::TextesRose(figure::ToutDuLong, 3, etiquette)));
}

// The figure shown keeps clear of the hidden group while it is shown: it is
// drawn again each time the group is shown or hidden.
void frmInterceptsOPF::CacheGroupe() {
    if (Command1->isHidden()) return;
    figure::MontreGroupe({Command1, Command2, Command7, Command10}, false);
    Redessine();
}

void frmInterceptsOPF::BasculeGroupeCache() {
    figure::MontreGroupe({Command1, Command2, Command7, Command10}, Command1->isHidden());
    Redessine();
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

std::vector<QRect> frmInterceptsOPF::Boutons() const {
    return figure::Places(
        {Command3, Command5, Command4, Command6, Command8, Command9, Command1, Command2, Command7, Command10});
}

void frmInterceptsOPF::Redessine() {
    if (isVisible() && derniere_.listes && !image_.paintingActive()) {
        const Demande d = derniere_;
        Dessine(*d.listes, d.e, d.o, d.typeRose, {});
    }
}

ResultatRose frmInterceptsOPF::Trace(ListesDessin& listes, const EntreesRose& e, const OptionsRose& o, int typeRose,
                                     const Progression& progression, const QRect& salle) {
    figure::AjusteImage(image_, *this);
    ResultatRose r;
    {
        SurfaceQt s(&image_);
        s.CouleurFond(0xFFFFFF);
        s.Efface();
        OptionsRose opt = o;
        opt.RosesAscii = CheckRosesAscii->isChecked();
        opt.SalleX = salle.x();
        opt.SalleY = salle.y();
        opt.SalleLargeur = salle.width();
        opt.SalleHauteur = salle.height();
        r = DessineRose(s, listes, e, opt, typeRose, 0, progression);
    }
    if (r.TextesEcrits) {
        texte1_ = r.Text1;
        texte2_ = r.Text2;
        Text1->setPlainText(QString::fromStdString(r.Text1));
        Text2->setPlainText(QString::fromStdString(r.Text2));
    }
    // The centre of the last rose drawn, as text, for the read-out; the
    // read-outs show nothing until the mouse moves over the new figure.
    lblXo0->setText(QString::fromStdString(TexteNombre(r.CentreX)));
    lblYo0->setText(QString::fromStdString(TexteNombre(r.CentreY)));
    lblXo1->clear();
    lblYo1->clear();
    return r;
}

ResultatRose frmInterceptsOPF::Dessine(ListesDessin& listes, const EntreesRose& e, const OptionsRose& o, int typeRose,
                                       const Progression& progression) {
    derniere_ = {&listes, e, o, typeRose};
    ResultatRose r = Trace(listes, e, o, typeRose, progression, QRect());
    lecture_.AmplitudesFourier = e.AmplitudesFourier;
    lecture_.AnglesFourier = e.AnglesFourier;
    lecture_.OrdreFourier = e.OrdreFourier;
    lecture_.SurfacePhases = e.SurfacePhases;
    lecture_.LongueurPixel = e.LongueurPixel;
    typeRose_ = typeRose;
    unite_ = o.Unite;
    separateur_ = o.SeparateurDecimal;
    // The controls keep clear of the band of the figure now shown, and of
    // the texts it wrote at its top left: the legend line and, under it, the
    // sub-directions' labels.
    hauteurDessin_ = image_.height();
    textes_.clear();
    if (o.chkLegende && r.Dessinee) {
        const QFontMetrics m = figure::MesureFigure();
        int large = 0;
        for (const std::string& t : r.EtiquettesSousDirections)
            large = std::max(large, m.horizontalAdvance(QString::fromStdString(t)));
        textes_ = figure::TextesRose(m.horizontalAdvance(QString::fromStdString(r.LigneLegende)),
                                     static_cast<int>(r.EtiquettesSousDirections.size()), large);
    }
    PlaceBoutons();
    // Drawn over the whole window, the figure passes under a control, into
    // the scale bar's band or across its texts: it is drawn again in the room
    // they leave. (Its texts are the same, so are the controls' places.)
    const QRect salle = figure::SalleDuRedessin(size(), listes, Boutons(),
                                                figure::Places({CheckRosesAscii, lblXo1, lblYo1}), textes_,
                                                o.EpaisseurLigne);
    if (!salle.isEmpty()) r = Trace(listes, e, o, typeRose, progression, salle);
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
    // The figure shown is drawn again to the new size (not while a drawing
    // lets the window system's events run).
    Redessine();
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
