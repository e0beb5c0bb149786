#include "shell/ui/frmDecompte.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <QWindow>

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

// The events a long loop lets through: the window system's (maps, exposes,
// repaints), never the user's input nor the timers.
static constexpr QEventLoop::ProcessEventsFlags EvenementsPermis =
    QEventLoop::ExcludeUserInputEvents | QEventLoop::X11ExcludeTimers;

void frmDecompte::debut(PlacementDecompte placement, QWidget* principale, int max, const QString& texte) {
    // What is pending first: a box just answered goes and the windows it
    // covered are drawn again.
    if (!isVisible()) QCoreApplication::processEvents(EvenementsPermis);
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
    Label1->setText(texte);
    montre();
}

void frmDecompte::etape(const QString& texte, int max) {
    if (max >= 0) ProgressBar->setRange(0, std::max(max, 1));
    Label1->setText(texte);
    montre();
}

void frmDecompte::montre() {
    const bool nouvelle = !isVisible();
    show();
    raise();
    // The loop that follows runs without the event loop: the window must be
    // on the screen before it starts, or it stays an empty frame. Until the
    // window manager has mapped it, the events that map and expose it are
    // let through (never the user's input nor a timer); so are the repaints
    // of the windows a box just answered uncovered.
    QElapsedTimer attente;
    attente.start();
    for (;;) {
        QCoreApplication::processEvents(EvenementsPermis);
        const QWindow* w = windowHandle();
        if (!nouvelle || !w || w->isExposed() || attente.hasExpired(DelaiAffichageMs)) break;
        QThread::msleep(5);
    }
    repaint();
    horloge_.start();
}

void frmDecompte::avance(int valeur) {
    // The bar repaints itself at once when its drawing changes.
    ProgressBar->setValue(std::clamp(valeur, ProgressBar->minimum(), ProgressBar->maximum()));
    // Now and then the window system's paint and expose events, so that a
    // window uncovered or exposed again is drawn; the user's input waits.
    if (horloge_.isValid() && horloge_.hasExpired(IntervalleRafraichissementMs)) {
        horloge_.start();
        QCoreApplication::processEvents(EvenementsPermis);
    }
}

void frmDecompte::fin() {
    ProgressBar->setValue(0);
    Label1->setText("-");
    hide();
    horloge_.invalidate();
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
