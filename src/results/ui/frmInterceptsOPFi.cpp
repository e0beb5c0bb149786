#include "results/ui/frmInterceptsOPFi.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

#include "platform/Dialogues.h"
#include "results/ListeDessin.h"
#include "shell/Arrondi.h"

namespace {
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
}  // namespace

frmInterceptsOPFi::frmInterceptsOPFi(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmInterceptsOPFi"));
    setWindowTitle(QStringLiteral("Intercepts OPF"));
    setMouseTracking(true);
    resize(8055 / 15, 7605 / 15);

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
    PlaceBoutons();
    image_ = QImage(size(), QImage::Format_RGB32);
    image_.fill(Qt::white);
    if (QScreen* ecran = QGuiApplication::primaryScreen()) {
        QRect r = ecran->availableGeometry();
        move(r.x() + static_cast<int>((r.width() - width()) / 2.5), r.y() + static_cast<int>((r.height() - height()) / 2.5));
    }
    LangueInterceptsOPFi(false);

    connect(Command1, &QPushButton::clicked, this, [this] {
        QApplication::clipboard()->clear();
        QApplication::clipboard()->setText(Text1->toPlainText());
        CacheGroupe();
    });
    connect(Command2, &QPushButton::clicked, this, [this] {
        if (copieFenetre) copieFenetre();
        else {
            QApplication::clipboard()->clear();
            QApplication::clipboard()->setImage(image_);
        }
        CacheGroupe();
    });
    connect(Command7, &QPushButton::clicked, this, [this] {
        bool oui = dialogues().message(anglais_ ? QStringLiteral("save?") : QStringLiteral("enregistrer?"),
                                       IconeMessage::Question, BoutonsMessage::OuiNon) == ReponseMessage::Oui;
        // The figure is drawn again first; a figure that cannot be drawn now
        // is not saved in place of the one it would have replaced.
        if (oui && redessine && redessine() && enregistreFigureWmf) enregistreFigureWmf(ListeTenseur);
        CacheGroupe();
    });
    connect(Command3, &QPushButton::clicked, this, [this] {
        if (ouvreExportEllipsoid) ouvreExportEllipsoid();
    });
    const std::pair<QPushButton*, int> cartes[] = {{Command4, 0}, {Command5, 1}, {Command6, -1}, {Command8, 2}, {Command9, 3}};
    for (auto [b, mode] : cartes)
        connect(b, &QPushButton::clicked, this, [this, m = mode] {
            if (afficheCarteIntercepts) afficheCarteIntercepts(m);
        });
}

void frmInterceptsOPFi::LangueInterceptsOPFi(bool anglais) {
    anglais_ = anglais;
    setWindowTitle(anglais ? QStringLiteral("Traverses inertia tensor") : QStringLiteral("Moment d'inertie des traversées"));
    Command1->setText(anglais ? QStringLiteral("Copy data") : QStringLiteral("Copier le texte"));
    Command2->setText(anglais ? QStringLiteral("Copy image") : QStringLiteral("Copier l'image"));
    Command5->setText(anglais ? QStringLiteral("Map") : QStringLiteral("Carte"));
    Command7->setText(anglais ? QStringLiteral("Metafile") : QStringLiteral("Métafichier"));
}

void frmInterceptsOPFi::PlaceBoutons() {
    const int l = 86, h = 22, x = width() - l - 4;
    int y = 4;
    for (QWidget* w : {static_cast<QWidget*>(Command3), static_cast<QWidget*>(Command5), static_cast<QWidget*>(Command4),
                       static_cast<QWidget*>(Command6), static_cast<QWidget*>(Command8), static_cast<QWidget*>(Command9)}) {
        w->setGeometry(x, y, l, h);
        y += h + 2;
    }
    y += 8;
    for (QWidget* w : {static_cast<QWidget*>(Command1), static_cast<QWidget*>(Command2), static_cast<QWidget*>(Command7)}) {
        w->setGeometry(x, y, l, h);
        y += h + 2;
    }
    lblXo1->setGeometry(width() - 150, height() - 44, 146, 18);
    lblYo1->setGeometry(width() - 150, height() - 24, 146, 18);
}

void frmInterceptsOPFi::CacheGroupe() {
    for (QWidget* w : {static_cast<QWidget*>(Command1), static_cast<QWidget*>(Command2), static_cast<QWidget*>(Command7)})
        w->setVisible(false);
}

void frmInterceptsOPFi::BasculeGroupeCache() {
    const bool montrer = Command1->isHidden();
    for (QWidget* w : {static_cast<QWidget*>(Command1), static_cast<QWidget*>(Command2), static_cast<QWidget*>(Command7)})
        w->setVisible(montrer);
}

bool frmInterceptsOPFi::GroupeCacheVisible() const { return !Command1->isHidden(); }

QImage& frmInterceptsOPFi::ImagePourDessin() {
    if (image_.size() != size()) {
        image_ = QImage(size(), QImage::Format_RGB32);
        image_.fill(Qt::white);
    }
    return image_;
}

void frmInterceptsOPFi::Affiche(const ResultatTenseur& r, const std::string& unite, char separateur) {
    if (r.RayonRose > 0) {
        // The centre, for the read-out (and shown in the read-out labels until the mouse moves).
        const QString cx = QString::fromStdString(TexteNombre(r.CentreX));
        const QString cy = QString::fromStdString(TexteNombre(r.CentreY));
        lblXo0->setText(cx);
        lblXo1->setText(cx);
        lblYo0->setText(cy);
        lblYo1->setText(cy);
    }
    if (r.Dessinee) {
        Text1->setPlainText(QString::fromStdString(r.Text1));
        lecture_ = r;
        unite_ = unite;
        separateur_ = separateur;
    }
    update();
}

void frmInterceptsOPFi::Lecture(double x, double y) {
    double xo = 0, yo = 0;
    LitNombre(lblXo0->text().toStdString(), '.', xo);
    LitNombre(lblYo0->text().toStdString(), '.', yo);
    LectureTenseur l = LitTenseur(x, y, xo, yo, lecture_, unite_, separateur_);
    lblXo1->setText(QString::fromStdString(l.Valeur));
    lblYo1->setText(QString::fromStdString(l.Direction));
}

void frmInterceptsOPFi::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.drawImage(0, 0, image_);
}

void frmInterceptsOPFi::resizeEvent(QResizeEvent*) {
    // Persistent drawing: the picture is kept; a larger window shows white beyond it.
    if (width() > image_.width() || height() > image_.height()) {
        QImage n(size().expandedTo(image_.size()), QImage::Format_RGB32);
        n.fill(Qt::white);
        QPainter p(&n);
        p.drawImage(0, 0, image_);
        p.end();
        image_ = n;
    }
    PlaceBoutons();
}

void frmInterceptsOPFi::mousePressEvent(QMouseEvent* ev) {
    if (ev->button() == Qt::RightButton) BasculeGroupeCache();
}

void frmInterceptsOPFi::mouseMoveEvent(QMouseEvent* ev) { Lecture(ev->position().x(), ev->position().y()); }
