#include "image/ui/frmImage.h"

#include <QImageReader>

#include "image/ImageStore.h"

frmImage::frmImage(QWidget* parent) : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName("frmImage");
    setWindowTitle("Image");
    Picture2 = new QLabel(this);
    Picture2->setObjectName("Picture2");
    Picture2->setCursor(Qt::CrossCursor);
    Picture2->move(0, 0);
    Picture2->setFrameStyle(QFrame::NoFrame);
}

bool frmImage::charge(const QString& chemin, int& code, QString* refusFr, QString* refusEn) {
    QImageReader lecteur(chemin);
    lecteur.setAutoTransform(false);
    const QSize taille = lecteur.size();
    MessageBilingue raison;
    if (taille.isValid() && !TailleImageAcceptable(taille.width(), taille.height(), &raison)) {
        code = -1;
        if (refusFr) *refusFr = QString::fromStdString(raison.fr);
        if (refusEn) *refusEn = QString::fromStdString(raison.en);
        return false;
    }
    // The decoder may use what a picture within the cap needs.
    if (QImageReader::allocationLimit() < 1024) QImageReader::setAllocationLimit(1024);
    QImage pic = lecteur.read();
    if (pic.isNull()) {
        code = static_cast<int>(lecteur.error());
        return false;
    }
    if (!TailleImageAcceptable(pic.width(), pic.height(), &raison)) {
        code = -1;
        if (refusFr) *refusFr = QString::fromStdString(raison.fr);
        if (refusEn) *refusEn = QString::fromStdString(raison.en);
        return false;
    }
    definit(pic);
    code = 0;
    return true;
}

void frmImage::definit(const QImage& pic) {
    image_ = pic;
    Picture2->setPixmap(QPixmap::fromImage(pic));
    Picture2->resize(pic.size());
}
