/*
 * Zoom viewer window: a picture box showing a zoomed window of ImageAffichee, scroll bars, an
 * "Auto" fit button, outline shapes laid over the box and a please-wait box. All state is shared
 * through Travail: the image store, the view state EtatVue and the tools' shapes. OuvreVue sizes
 * and centres the window, then draws. AjusteFenetreAImage, ChangeZoom and ReafficheImage lay out
 * through AjusteVue, which sets the bars from CalculeAjusteVue and then draws through AfficheVue.
 * Scrolling only moves the view origin and redraws. VueAffichee at 0 makes resizeEvent skip layout
 * while a window is being opened or fitted, and -1 re-enables it.
 */
#include "platform/Plateforme.h"
#include "image/ui/frmVImage.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include "image/OutilsVue.h"
#include "image/ui/TransfertBitmap.h"
#include "platform/Dialogues.h"
#include "shell/Arrondi.h"

namespace {
// Turns the twip sizes of the layout into pixels; for example 5865 / 15 = 391.
constexpr int TwipsParPixel = 15;
QSize TailleEcran() {
    QScreen* s = QGuiApplication::primaryScreen();
    // Without a primary screen, the layout uses a fixed 1920 x 1080 size.
    return s ? s->geometry().size() : QSize(1920, 1080);
}
}  // namespace

FormeVue::FormeVue(Genre g, QColor c, int e, Qt::PenStyle s, QWidget* parent)
    : QWidget(parent), genre(g), couleur(c), epaisseur(e), style(s) {
    // Mouse events pass through to the picture box beneath the shape.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
}

void FormeVue::paintEvent(QPaintEvent*) {
    QPainter g(this);
    QPen pen(couleur, epaisseur, style);
    g.setPen(pen);
    // Insets the outline by half the pen width so a thick pen stays inside the widget. With width
    // 5 the inset is 2 at the top and left and 3 at the bottom and right.
    const QRect r = rect().adjusted(epaisseur / 2, epaisseur / 2, -(epaisseur + 1) / 2, -(epaisseur + 1) / 2);
    switch (genre) {
        case Genre::Rectangle: g.drawRect(r); break;
        case Genre::Cercle: g.drawEllipse(r); break;
        case Genre::Ligne:
            // Uses the stored end points when avecPoints is set; otherwise draws the diagonal from
            // corner to corner.
            if (avecPoints) g.drawLine(debut, fin);
            else g.drawLine(rect().topLeft(), rect().bottomRight());
            break;
        case Genre::RectanglePlein:
            // XOR with white inverts what lies under the shape, so drawing it a second time
            // restores the pixels.
            g.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
            g.fillRect(rect(), Qt::white);
            break;
    }
}

// Qt does not erase the background first, so paintEvent must cover the whole widget itself.
VueImage::VueImage(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void VueImage::paintEvent(QPaintEvent*) {
    QPainter g(this);
    // Any area beyond the picture shows the window colour.
    g.fillRect(rect(), palette().window());
    if (!image.isNull()) g.drawImage(0, 0, image);
}

frmPatienter::frmPatienter(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName("frmPatienter");
    setWindowTitle(QString());
    // Fixed size in twips; the label is placed 8 pixels inside it.
    setFixedSize(Twips(4230), Twips(750));
    Label1 = new QLabel(QString::fromUtf8("Merci de patienter pendant la mise à jour de l'image"), this);
    Label1->setObjectName("Label1");
    Label1->setGeometry(8, 8, width() - 16, height() - 16);
    const QSize e = TailleEcran();
    // Centred on the primary screen.
    move((e.width() - width()) / 2, (e.height() - height()) / 2);
}

void frmPatienter::Langue(bool anglais) {
    Label1->setText(anglais ? QString("Please wait while the picture is updated")
                            : QString::fromUtf8("Merci de patienter pendant la mise à jour de l'image"));
}

frmVImage::frmVImage(Travail& t, QWidget* parent) : QWidget(parent, Qt::Window), t_(t) {
    setObjectName("frmVImage");
    setWindowTitle("Zoom");
    // 391 x 351 pixels.
    resize(5865 / TwipsParPixel, 5265 / TwipsParPixel);
    Picture2 = new VueImage(this);
    Picture2->setObjectName("Picture2");
    Picture2->move(0, 0);
    HScroll1 = new QScrollBar(Qt::Horizontal, this);
    HScroll1->setObjectName("HScroll1");
    HScroll1->hide();
    VScroll1 = new QScrollBar(Qt::Vertical, this);
    VScroll1->setObjectName("VScroll1");
    VScroll1->hide();
    HScroll1->resize(HScroll1->sizeHint());
    VScroll1->resize(VScroll1->sizeHint());
    CmdRien = new QPushButton(this);
    CmdRien->setObjectName("CmdRien");
    CmdRien->resize(Twips(255), Twips(255));
    CmdRien->hide();
    Command1 = new QPushButton("Auto", this);
    Command1->setObjectName("Command1");
    Command1->setGeometry(0, 0, Twips(615), Twips(255));
    const QColor rouge(192, 0, 0);
    // Shapes are children of the picture box, so their geometry is in box coordinates and they
    // move with it.
    CadreObjet = new FormeVue(FormeVue::Genre::Rectangle, palette().highlight().color(), 1, Qt::SolidLine, Picture2);
    CadreObjet->setObjectName("CadreObjet");
    CadreObjetW = new FormeVue(FormeVue::Genre::Rectangle, rouge, 1, Qt::SolidLine, Picture2);
    CadreObjetW->setObjectName("CadreObjetW");
    DisqueMesure = new FormeVue(FormeVue::Genre::Cercle, rouge, 5, Qt::SolidLine, Picture2);
    DisqueMesure->setObjectName("DisqueMesure");
    CadreFenetre = new FormeVue(FormeVue::Genre::Rectangle, Qt::black, 1, Qt::DotLine, Picture2);
    CadreFenetre->setObjectName("CadreFenetre");
    Line3 = new FormeVue(FormeVue::Genre::Ligne, Qt::black, 1, Qt::SolidLine, Picture2);
    Line3->setObjectName("Line3");
    SelImagette = new FormeVue(FormeVue::Genre::RectanglePlein, Qt::white, 0, Qt::NoPen, Picture2);
    SelImagette->setObjectName("SelImagette");
    RectangleMesure = new FormeVue(FormeVue::Genre::Rectangle, Qt::black, 1, Qt::SolidLine, Picture2);
    RectangleMesure->setObjectName("RectangleMesure");
    patienter = new frmPatienter(this);

    // A scroll moves the view origin and redraws without laying the window out again.
    connect(HScroll1, &QScrollBar::valueChanged, this, [this](int v) {
        t_.vue.VueX0 = v;
        AfficheVue();
    });
    connect(VScroll1, &QScrollBar::valueChanged, this, [this](int v) {
        t_.vue.VueY0 = v;
        AfficheVue();
    });
    connect(CmdRien, &QPushButton::clicked, this, &frmVImage::AjusteFenetreAImage);
    connect(Command1, &QPushButton::clicked, this, &frmVImage::AjusteFenetreAImage);
}

void frmVImage::AfficheVue() {
    ImageStore& s = t_.image;
    EtatVue& v = t_.vue;
    std::int32_t w = 0, h = 0;
    // PrepareAfficheVue gives the box size w x h; when it fails, nothing is drawn.
    if (!PrepareAfficheVue(v, s.Largeur, s.Hauteur, w, h)) return;
    // The displayed array must cover the picture; otherwise drawing stops before reading it.
    if (s.ImageAffichee.n1() < s.Hauteur || s.ImageAffichee.n0() < s.Largeur) return;
    // The box keeps what it showed where the new drawing does not reach.
    QImage nouvelle(w, h, QImage::Format_RGB888);
    // The old picture is copied over the yellow fill, and the new window over both. Yellow
    // therefore shows only where neither reaches, for example after the box has grown.
    nouvelle.fill(QColor(250, 250, 55));
    QPainter g(&nouvelle);
    if (!Picture2->image.isNull()) g.drawImage(0, 0, Picture2->image);
    const QImage fenetre =
        AfficheFenetreImage(s.ImageAffichee, s.Largeur, s.Hauteur, v.Zoom, v.VueX0, v.VueY0, v.VueLargeur, v.VueHauteur);
    if (!fenetre.isNull()) g.drawImage(0, 0, fenetre);
    g.end();
    Picture2->resize(w, h);
    Picture2->image = nouvelle;
    placeFormes();
    // Marks the view as drawn, letting resizeEvent lay it out again.
    v.VueAffichee = -1;
    Picture2->update();
}

void frmVImage::placeFormes() {
    // The outlines are kept in picture pixels: each redraw places them again
    // at the current scroll position and zoom.
    const Vue vue = VueCourante(t_);
    // Index i here matches index i of t_.outils.Formes, so this order must not change.
    FormeVue* formes[4] = {RectangleMesure, CadreObjetW, CadreObjet, DisqueMesure};
    for (int i = 0; i < 4; ++i) {
        const RectVue r = PlaceForme(t_.outils.Formes[static_cast<std::size_t>(i)], vue);
        // PlaceForme gives fractional positions at fractional zooms, so each edge is rounded.
        formes[i]->setGeometry(Arrondi(r.gauche), Arrondi(r.haut), Arrondi(r.largeur), Arrondi(r.hauteur));
    }
}

void frmVImage::AjusteVue() {
    ImageStore& s = t_.image;
    EtatVue& v = t_.vue;
    EntreeMiseEnPage e;
    // The layout inputs are measured from the current widgets.
    e.clientL = width();
    e.clientH = height();
    e.barreVLargeur = VScroll1->width();
    e.barreHHauteur = HScroll1->height();
    e.imageVueL = Picture2->width();
    e.imageVueH = Picture2->height();
    e.minimisee = isMinimized();
    const MiseEnPage m = CalculeAjusteVue(v, s.Largeur, s.Hauteur, e);
    if (!m.faite) return;
    // While this flag is set, resizeEvent does nothing.
    dansMiseAJour_ = true;
    Picture2->move(m.imageGauche, m.imageHaut);
    {
        // Blocking signals keeps setRange and setValue from emitting valueChanged, which would
        // redraw once per change; the single AfficheVue at the end draws instead.
        const QSignalBlocker bh(HScroll1), bv(VScroll1);
        // A bar keeps the view origin inside its range; a bar that is not
        // needed brings the view back to the first column or row.
        HScroll1->setRange(0, std::max(0, m.maxH));
        HScroll1->setPageStep(std::max(1, m.pasH));
        VScroll1->setRange(0, std::max(0, m.maxV));
        VScroll1->setPageStep(std::max(1, m.pasV));
        // Clamps the origin into the bar's range. With maxH 100, VueX0 150 becomes 100; a negative
        // maxH gives 0.
        v.VueX0 = std::min(v.VueX0, std::max(0, m.maxH));
        v.VueY0 = std::min(v.VueY0, std::max(0, m.maxV));
        HScroll1->setValue(v.VueX0);
        VScroll1->setValue(v.VueY0);
    }
    if (m.barreV) VScroll1->setGeometry(m.barreVGauche, 0, VScroll1->width(), m.barreVHauteur);
    VScroll1->setVisible(m.barreV);
    if (m.barreH) HScroll1->setGeometry(0, m.barreHHaut, m.barreHLargeur, HScroll1->height());
    HScroll1->setVisible(m.barreH);
    // The corner button fills the square where the two bars meet.
    if (m.coin) CmdRien->move(m.coinGauche, m.coinHaut);
    CmdRien->setVisible(m.coin);
    if (m.coin) CmdRien->raise();
    // Raised last so the fit button stays above the bars and the corner button.
    Command1->raise();
    dansMiseAJour_ = false;
    AfficheVue();
}

void frmVImage::OuvreVue(const QString& titre, QWidget* fenetreImage) {
    ImageStore& s = t_.image;
    EtatVue& v = t_.vue;
    // An empty picture leaves the viewer untouched.
    if (s.Largeur == 0 || s.Hauteur == 0) return;
    // Set to 0 so the resizes below do not trigger layout.
    v.VueAffichee = 0;
    // Clears the minimised and maximised states so the resize below takes effect.
    setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    setWindowTitle(titre);
    Picture2->move(0, 0);
    const QSize ecran = TailleEcran();
    // The frame it has, or will have once framed: the same size whether the
    // viewer is shown for the first time or was shown before.
    const QMargins cadre = MargesCadre(this);
    const int cadreL = std::max(0, cadre.left() + cadre.right());
    const int cadreH = std::max(0, cadre.top() + cadre.bottom());
    // These are the zoomed sizes in screen pixels. On a screen 1080 high the cap is 864: once zh
    // reaches 864, the height is 864 less the frame; otherwise it is the zoomed height plus 45 /
    // 15 = 3.
    const double zl = static_cast<double>(v.Zoom) * s.Largeur, zh = static_cast<double>(v.Zoom) * s.Hauteur;
    // Heights and widths as the old window sizes in twips, turned to a client size.
    const int ch = zh * TwipsParPixel >= 0.8 * ecran.height() * TwipsParPixel ? Arrondi(0.8 * ecran.height()) - cadreH
                                                                                : TailleZoomee(s.Hauteur, v.Zoom) + 45 / TwipsParPixel;
    // Below the cap, the width adds 120 / 15 = 8 less the frame width, never less than 0. A frame
    // 8 wide adds nothing.
    const int cw = zl * TwipsParPixel >= 0.8 * ecran.width() * TwipsParPixel
                       ? Arrondi(0.8 * ecran.width()) - cadreL
                       : TailleZoomee(s.Largeur, v.Zoom) + std::max(0, 120 / TwipsParPixel - cadreL);
    // At least 16 x 16 pixels.
    resize(std::max(cw, 16), std::max(ch, 16));
    // Sized for this picture: a size wanted for an earlier one is forgotten.
    TailleVoulueActuelle(this);
    // The frame is centred: outer size = client size + frame.
    const QSize dehors = size().grownBy(cadre);
    PlaceCadre(this, QPoint((ecran.width() - dehors.width()) / 2, (ecran.height() - dehors.height()) / 2));
    // The view is laid out for the place and size it gets on the screen.
    PlaceSansCacher(this, OuvreurDe(this));
    v.VueX0 = 0;
    v.VueY0 = 0;
    // The view size in picture pixels, rounded. A client 600 wide at zoom 2 gives 300.
    v.VueLargeur = Arrondi(width() / static_cast<double>(v.Zoom));
    v.VueHauteur = Arrondi(height() / static_cast<double>(v.Zoom));
    show();
    // Lets the window appear and settle before the picture window is hidden and the view is drawn.
    QApplication::processEvents();
    if (fenetreImage) fenetreImage->hide();
    const std::int32_t w = TailleZoomee(v.VueLargeur, v.Zoom);
    const std::int32_t h = TailleZoomee(v.VueHauteur, v.Zoom);
    if (w == 0 || h == 0) return;
    // Drops the previous picture so AfficheVue does not carry it under the new one. It also
    // collapses the outlines and clears their stored shapes.
    Picture2->image = QImage();
    for (FormeVue* f : {CadreFenetre, CadreObjet, CadreObjetW, RectangleMesure}) f->setGeometry(0, 0, 0, 0);
    t_.outils.Formes = {};
    AfficheVue();
    // The view is drawn, so resizes lay it out again.
    v.VueAffichee = -1;
}

void frmVImage::AjusteFenetreAImage() {
    ImageStore& s = t_.image;
    EtatVue& v = t_.vue;
    v.VueAffichee = 0;
    const QSize ecran = TailleEcran();
    const double zl = static_cast<double>(v.Zoom) * s.Largeur, zh = static_cast<double>(v.Zoom) * s.Hauteur;
    int cw = width(), ch = height();
    // Frame size = frame geometry minus client size, never negative.
    const int cadreL = std::max(0, frameGeometry().width() - width());
    const int cadreH = std::max(0, frameGeometry().height() - height());
    // In twips: the zoomed height plus the caption allowance must stay under
    // the screen less 600, the zoomed width plus 12 under the screen less 350.
    const bool hauteurChange = (zh + 3 + cadreH) * TwipsParPixel < ecran.height() * TwipsParPixel - 600;
    // For example, on a screen 1920 wide the limit is 1920 × 15 − 350 = 28450. With zl 1800: 1800
    // × 15 + 12 = 27012, which is under the limit, so the width is fitted.
    const bool largeurChange = zl * TwipsParPixel + 12 < ecran.width() * TwipsParPixel - 350;
    if (hauteurChange) ch = TailleZoomee(s.Hauteur, v.Zoom) + 3;
    if (largeurChange) cw = TailleZoomee(s.Largeur, v.Zoom) + std::max(0, 120 / TwipsParPixel - cadreL);
    resize(cw, ch);
    // Centres the window only along the axes that were fitted; along the others it keeps its
    // position.
    move(largeurChange ? (ecran.width() - frameGeometry().width()) / 2 : x(),
         hauteurChange ? (ecran.height() - frameGeometry().height()) / 2 : y());
    // The fitted window keeps clear of the main window as every window does,
    // and is laid out for the place and size it gets. Holding the whole
    // picture, it keeps its size (over the main window where the screen has
    // no room beside it); else it may be smaller where the screen has no room.
    TailleVoulueActuelle(this);
    // Applies only when the whole picture fits in both directions.
    if (hauteurChange && largeurChange) GardeTailleEntiere(this);
    PlaceSansCacher(this, OuvreurDe(this));
    v.VueLargeur = Arrondi(width() / static_cast<double>(v.Zoom));
    v.VueHauteur = Arrondi(height() / static_cast<double>(v.Zoom));
    // Laid out as the zoom choice lays it out: twice, the second pass with
    // the scroll bars the first one chose.
    AjusteVue();
    AjusteVue();
    AfficheVue();
}

void frmVImage::ChangeZoom(int position) {
    // repaint paints the box at once, since the layout below runs without returning to the event
    // loop.
    patienter->show();
    patienter->repaint();
    t_.vue.Zoom = ZoomDePosition(position, t_.vue.Zoom);
    // With no picture, only the new zoom is stored.
    if (t_.image.Largeur != 0 && t_.image.Hauteur != 0) {
        AjusteVue();
        AjusteVue();
        show();
    }
    patienter->hide();
}

void frmVImage::ReafficheImage(int mode, const Progression& prog, bool anglais) {
    if (t_.image.Largeur < 1 || t_.image.Hauteur < 1) return;
    hide();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // In mode 1 the progress runs over Hauteur steps.
    if (mode == 1) prog.Debut(t_.image.Hauteur, anglais ? "Re-display image" : "Reaffiche l'image");
    // Draws, then lays out twice; each AjusteVue ends with another AfficheVue.
    AfficheVue();
    AjusteVue();
    AjusteVue();
    show();
    if (mode == 1) prog.Fin();
    QApplication::restoreOverrideCursor();
}

void frmVImage::CopieVue(bool anglais, Dialogues& dlg, char separateur) {
    if (t_.image.Largeur <= 0 || !isVisible()) return;
    // The zoom is written with the given decimal separator.
    QString z = QString::fromStdString(TexteNombre(t_.vue.Zoom, separateur));
    const QString texte = (anglais ? QString("copy image x ") : QString("copier l'image x ")) + z + " ?";
    // Any answer other than OK cancels the copy.
    if (dlg.message(texte, IconeMessage::Aucune, BoutonsMessage::OKAnnuler) != ReponseMessage::OK) return;
    QClipboard* c = QGuiApplication::clipboard();
    c->clear();
    // Copies what the box holds: the zoomed window, including kept areas, not the whole picture.
    c->setImage(Picture2->image);
}

void frmVImage::CacheFormes() {
    // Line3, SelImagette and RectangleMesure are not hidden here.
    for (FormeVue* f : {DisqueMesure, CadreFenetre, CadreObjet, CadreObjetW}) f->hide();
}

void frmVImage::changeEvent(QEvent* e) {
    if (e->type() == QEvent::WindowTitleChange) {
        QString titre = windowTitle();
        qsizetype n = titre.size();
        while (n > 0 && titre[n - 1] == ' ') --n;
        // Strips trailing spaces. Setting the title raises another title change, but then nothing
        // is stripped, so it stops.
        if (n < titre.size()) setWindowTitle(titre.left(n));
    }
    QWidget::changeEvent(e);
}

void frmVImage::resizeEvent(QResizeEvent*) {
    // Skips layout during AjusteVue's own work, while minimised, and while a window is being
    // opened or fitted.
    if (dansMiseAJour_ || isMinimized() || t_.vue.VueAffichee == 0) return;
    AjusteVue();
}
