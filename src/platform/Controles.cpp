#include "platform/Controles.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

Forme::Forme(Genre genre, QWidget* parent) : QWidget(parent), genre_(genre) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Forme::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QRect r = rect().adjusted(0, 0, -1, -1);
    QRectF dessin = r;
    if (genre_ == Genre::Cercle) {
        int d = std::min(r.width(), r.height());
        dessin = QRectF(r.x() + (r.width() - d) / 2.0, r.y() + (r.height() - d) / 2.0, d, d);
    }
    if (opaque_) {
        if (genre_ == Genre::Rectangle) p.fillRect(rect(), fond_);
        else {
            p.setPen(Qt::NoPen);
            p.setBrush(fond_);
            p.setRenderHint(QPainter::Antialiasing);
            p.drawEllipse(dessin);
        }
    }
    p.setPen(avecBord_ ? QPen(bord_) : QPen(Qt::NoPen));
    p.setBrush(plein_ ? QBrush(remplissage_) : QBrush(Qt::NoBrush));
    if (genre_ == Genre::Rectangle) p.drawRect(r);
    else {
        p.setRenderHint(QPainter::Antialiasing);
        p.drawEllipse(dessin);
    }
}

Trait::Trait(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

void Trait::placeTwips(int x1, int y1, int x2, int y2) {
    place(QPoint(Twips(x1), Twips(y1)), QPoint(Twips(x2), Twips(y2)));
}

void Trait::place(QPoint a, QPoint b) {
    a_ = a;
    b_ = b;
    int m = largeur_ / 2 + 1;
    QRect r = QRect(a, b).normalized().adjusted(-m, -m, m, m);
    setGeometry(r);
    update();
}

void Trait::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(QPen(couleur_, largeur_));
    p.drawLine(a_ - pos(), b_ - pos());
}

BoiteImage::BoiteImage(QWidget* parent) : QWidget(parent) {}

QImage& BoiteImage::image() {
    if (image_.size() != size()) {
        QImage nouvelle(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
        nouvelle.fill(fond_);
        QPainter p(&nouvelle);
        if (!image_.isNull()) p.drawImage(0, 0, image_);
        p.end();
        image_ = nouvelle;
    }
    return image_;
}

void BoiteImage::efface() {
    image();
    image_.fill(fond_);
    update();
}

void BoiteImage::setCouleurFond(const QColor& c) {
    fond_ = c;
    efface();
}

void BoiteImage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, image());
}

void BoiteImage::resizeEvent(QResizeEvent*) { image(); }

ListeChoix::ListeChoix(QWidget* parent) : QComboBox(parent) {
    connect(this, &QComboBox::activated, this, [this](int) { emit clic(); });
}

void ListeChoix::choisir(int index) {
    setCurrentIndex(index);
    emit clic();
}
