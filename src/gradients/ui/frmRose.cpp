#include "gradients/ui/frmRose.h"

#include <QCheckBox>
#include <QLabel>
#include <QPainter>

#include "platform/Plateforme.h"
#include "results/ui/SurfaceQt.h"

namespace {

QLabel* Etiquette(QWidget* parent, const char* nom, int x, int y, int w, int h, const QString& texte,
                  Qt::Alignment alignement, const QColor& encre) {
    auto* l = new QLabel(texte, parent);
    l->setObjectName(nom);
    PlaceTwips(l, x, y, w, h);
    l->setAlignment(alignement | Qt::AlignVCenter);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, encre);
    l->setPalette(p);
    return l;
}

}  // namespace

frmRose::frmRose(QWidget* parent) : QWidget(parent, Qt::Tool) {
    setObjectName("frmRose");
    setWindowTitle("Rose");
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(Twips(7350), Twips(6990));
    // Where the screen has no room beside the main window it opens smaller,
    // the rose drawn to that size; never so narrow that the labels of the
    // right, which keep to the right edge, meet those of the left.
    DefinitReductible(this, false);
    setMinimumWidth(Twips(3135 + 120 + (7350 - 5040)));
    Label1 = Etiquette(this, "Label1", 0, 0, 1455, 255, "orientation (degrés)", Qt::AlignRight, Qt::black);
    lblA = Etiquette(this, "lblA", 1560, 0, 1575, 255, "", Qt::AlignLeft, QColor(255, 0, 0));
    Label2 = Etiquette(this, "Label2", 5040, 0, 1455, 255, "degré d'orientation", Qt::AlignRight, Qt::black);
    lblR = Etiquette(this, "lblR", 6600, 0, 615, 255, "", Qt::AlignLeft, QColor(255, 0, 0));
    lblRR = Etiquette(this, "lblRR", 6600, 240, 615, 255, "", Qt::AlignLeft, QColor(0, 0, 255));
    Check1 = new QCheckBox("palette", this);
    Check1->setObjectName("Check1");
    PlaceTwips(Check1, 120, 360, 855, 255);
    image_ = QImage(size(), QImage::Format_RGB32);
    image_.fill(Qt::white);
}

void frmRose::Langue(bool anglais) {
    Label1->setText(anglais ? QString("orientation (degrees)") : QString::fromUtf8("orientation (degrés)"));
    Label2->setText(anglais ? QString("degree of orientation") : QString::fromUtf8("degré d'orientation"));
}

ResultatRoseGradient frmRose::Dessine(Travail& t, const EntreesRoseGradient& e, const Progression& progression) {
    if (image_.size() != size()) image_ = QImage(size(), QImage::Format_RGB32);
    QImage nouvelle(image_.size(), QImage::Format_RGB32);
    nouvelle.fill(Qt::white);
    ResultatRoseGradient r;
    {
        SurfaceQt s(&nouvelle);
        s.CouleurFond(0xFFFFFF);
        r = RoseGradients(t, e, s, progression);
    }
    if (!r.dessinee) return r;  // the previous drawing stays
    image_ = nouvelle;
    setWindowTitle("Rose ");
    line1_ = r.Line1;
    line2_ = r.Line2;
    if (r.labels) {
        lblA->setText(QString::fromStdString(r.lblA));
        lblR->setText(QString::fromStdString(r.lblR));
        lblRR->setText(QString::fromStdString(r.lblRR));
    }
    update();
    return r;
}

void frmRose::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    // The drawing follows the window's size, as its axis lines do: a window
    // made smaller or larger after the drawing shows it whole.
    if (image_.size() == size()) p.drawImage(0, 0, image_);
    else {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(rect(), image_);
    }
    const double sx = width() / 600.0, sy = height() / 600.0;
    for (const TraitRose* l : {&line1_, &line2_}) {
        p.setPen(QPen(SurfaceQt::Couleur(l->couleur), 1));
        p.drawLine(QPointF(l->x1 * sx, l->y1 * sy), QPointF(l->x2 * sx, l->y2 * sy));
    }
}

void frmRose::resizeEvent(QResizeEvent*) {
    // The labels of the degree of orientation keep their distance to the
    // right edge.
    const int decalage = width() - Twips(7350);
    Label2->move(Twips(5040) + decalage, Label2->y());
    lblR->move(Twips(6600) + decalage, lblR->y());
    lblRR->move(Twips(6600) + decalage, lblRR->y());
    // The drawing is kept, shown to the new size until the next drawing.
    update();
}
