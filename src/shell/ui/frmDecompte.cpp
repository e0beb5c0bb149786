#include "shell/ui/frmDecompte.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

#include "platform/Plateforme.h"

frmDecompte::frmDecompte(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName("frmDécompte");
    setWindowTitle(QString());
    setFixedSize(Twips(5055), Twips(840));
    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    PlaceTwips(Label1, 120, 120, 4815, 255);
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName("ProgressBar");
    ProgressBar->setTextVisible(false);
    ProgressBar->setRange(0, 100);
    ProgressBar->setValue(0);
    PlaceTwips(ProgressBar, 120, 480, 4815, 255);
}

void frmDecompte::debut(PlacementDecompte placement, QWidget* principale, int max, const QString& texte) {
    if (placement == PlacementDecompte::SousPrincipale && principale) {
        QRect g = principale->frameGeometry();
        move(g.left(), g.top() + g.height() + Twips(32));
    } else if (placement == PlacementDecompte::Centre) {
        QScreen* ecran = principale && principale->screen() ? principale->screen() : QGuiApplication::primaryScreen();
        QRect e = ecran ? ecran->geometry() : QRect(0, 0, 1024, 768);
        move((e.width() - frameGeometry().width()) / 2, (e.height() - frameGeometry().height()) / 2);
    }
    if (!curseur_) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        curseur_ = true;
    }
    ProgressBar->setRange(0, std::max(max, 1));
    ProgressBar->setValue(0);
    show();
    Label1->setText(texte);
    repaint();
}

void frmDecompte::etape(const QString& texte, int max) {
    if (max >= 0) ProgressBar->setRange(0, std::max(max, 1));
    Label1->setText(texte);
    repaint();
}

void frmDecompte::avance(int valeur) {
    ProgressBar->setValue(std::clamp(valeur, ProgressBar->minimum(), ProgressBar->maximum()));
}

void frmDecompte::fin() {
    ProgressBar->setValue(0);
    Label1->setText("-");
    hide();
    if (curseur_) {
        QGuiApplication::restoreOverrideCursor();
        curseur_ = false;
    }
}

Progression frmDecompte::progression(PlacementDecompte placement, QWidget* principale,
                                     std::function<bool()> anglais) {
    Progression p;
    p.debut = [this, placement, principale](int max, const std::string& texte) {
        debut(placement, principale, max, QString::fromStdString(texte));
    };
    p.avance = [this](int v) { avance(v); };
    p.fin = [this]() { fin(); };
    p.anglais = std::move(anglais);
    return p;
}
