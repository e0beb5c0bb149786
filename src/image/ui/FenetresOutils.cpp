/*
 * Two small Qt tool windows sized and placed in twips. frmDetail paints a magnified region:
 * dessine draws it with DessineLoupe into an offscreen image, and its inner Boite copies that
 * image on each paint. frmMessage is a fixed dialog with a label and an OK button, and closing it
 * deletes it. Each window's language method switches only its title.
 */
#include "image/ui/FenetresOutils.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include "image/ui/OutilsVueQt.h"
#include "platform/Plateforme.h"

frmDetail::frmDetail(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName("frmDetail");
    setWindowTitle(QString::fromUtf8("Détail"));
    setFixedSize(Twips(3510), Twips(3495));
    Picture1 = new Boite(this);
    Picture1->setObjectName("Picture1");
    PlaceTwips(Picture1, 120, 120, 3255, 3255);
    // Starts white at the box's size, so a paint before the first dessine shows a blank area.
    Picture1->image = QImage(Picture1->size(), QImage::Format_RGB32);
    Picture1->image.fill(Qt::white);
}

void frmDetail::LangueDetail(bool anglais) { setWindowTitle(anglais ? "Detail" : QString::fromUtf8("Détail")); }

void frmDetail::dessine(const ImageStore& image, std::int32_t x, std::int32_t y, std::int32_t c) {
    QImage img(Picture1->size(), QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        DessineLoupe(p, img.width(), image, x, y, c);
    }
    Picture1->image = img;
    Picture1->update();
}

void frmDetail::Boite::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, image);
}

frmMessage::frmMessage(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName("frmMessage");
    setWindowTitle(QString::fromUtf8("Sélection"));
    setFixedSize(Twips(2715), Twips(525));
    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    PlaceTwips(Label1, 120, 120, 1695, 285);
    Command1 = new QPushButton("OK", this);
    Command1->setObjectName("Command1");
    PlaceTwips(Command1, 1935, 90, 660, 345);
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);
    // With this attribute, the close triggered by OK also deletes the window.
    setAttribute(Qt::WA_DeleteOnClose);
    // 50 twips from the top of the screen, centred across it.
    if (QScreen* s = QGuiApplication::primaryScreen())
        move((s->geometry().width() - width()) / 2, Twips(50));
}

void frmMessage::LangueMessage(bool anglais) {
    setWindowTitle(anglais ? "Selection" : QString::fromUtf8("Sélection"));
}
