// Shared set-up of the window tests: a settings and data folder of this test
// program's own (never the user's home), scripted dialogs, an application
// built without the other subsystems (Banc), the waits for a window manager
// to frame and place the windows, and the whole application as the
// program builds it, started, its main window shown (Programme).
#pragma once
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <QWindow>

#include <cmath>
#include <cstddef>
#include <memory>

#include "platform/DialoguesScriptes.h"
#include "platform/Plateforme.h"
#include "shell/ui/MaisonEssai.h"
#include "shell/ui/Application.h"
#include "shell/ui/frmSPO.h"

namespace essai {

// The frame of a window as the window system has it now (Qt's record of a
// widget's frame may lag behind a window manager that frames the window
// anew without moving it).
inline QRect CadreVu(const QWidget* w) { return CadreSurEcran(w); }

// Past the placings that follow the showings of the windows on the screen
// and the corrections the window system's reports call for (see
// PlacementsEnCours); on the session's display, once the window manager has
// framed every window shown and answered the program's last requests, and
// the frames stay as the window system has them across a few turns of the
// event loop. Waits as long as that takes (bounded only against a hang),
// never a fixed time.
inline void AttendLesPlacees() {
    auto pret = [] {
        if (PlacementsEnCours()) return false;
        if (qEnvironmentVariableIsEmpty("QUARVANE_ECRAN_REEL")) return true;
        for (const QWidget* t : QApplication::topLevelWidgets())
            if (t->isVisible() && CadreAttendu(t)) return false;
        return true;
    };
    auto cadres = [] {
        QList<QRect> r;
        for (const QWidget* t : QApplication::topLevelWidgets())
            if (t->isVisible()) r << CadreVu(t);
        return r;
    };
    QCoreApplication::processEvents();
    for (int stable = 0; stable < 3;) {
        if (!QTest::qWaitFor(pret, 30000)) {
            qWarning().noquote() << "placings still pending:\n" + EtatPlacements();
            return;
        }
        const QList<QRect> avant = cadres();
        QTest::qWait(qEnvironmentVariableIsEmpty("QUARVANE_ECRAN_REEL") ? 0 : 50);
        stable = pret() && cadres() == avant ? stable + 1 : 0;
    }
}
inline void EffaceReglages() {
    QSettings s(QSettings::NativeFormat, QSettings::UserScope, "Quarvane", "Quarvane");
    s.clear();
    s.sync();
}

struct Appel {
    QString programme;
    QStringList arguments;
};

// An application as the program builds it, with recorded side effects.
struct Banc {
    DialoguesScriptes dialogues;
    QList<Appel> appels;  // programs the registration started
    int fins = 0;         // process ends requested
    std::unique_ptr<Application> app;

    explicit Banc(int langue = 1036, QLocale locale = QLocale(QLocale::French, QLocale::France),
                  QStringList arguments = {"quarvane"}, bool modules = false,
                  QString executable = "/opt/quarvane/bin/quarvane") {
        definirDialogues(&dialogues);
        OptionsApplication o;
        o.arguments = arguments;
        o.identifiantLangue = langue;
        o.locale = locale;
        o.installeModules = modules;
        o.cheminExecutable = executable;
        o.lanceur = [this](const QString& p, const QStringList& a) {
            appels.append({p, a});
            return false;  // as when the program is missing: start-up goes on
        };
        app = std::make_unique<Application>(o);
        app->finProcessus = [this] { ++fins; };
    }
    ~Banc() {
        app.reset();
        definirDialogues(nullptr);
    }
    frmSPO& spo() { return *app->spo; }
};

// The whole application, every module installed, by default in English with a
// decimal point. With `demarrer` false the caller changes what it needs, then
// calls demarre(): start-up, start window hidden, main window shown.
// `executable` is where the program believes it runs (the examples lie beside it).
struct Programme : Banc {
    explicit Programme(int langue = 1033, QLocale locale = QLocale(QLocale::English, QLocale::UnitedStates),
                       bool demarrer = true, QString executable = "/opt/quarvane/bin/quarvane")
        : Banc(langue, locale, {"quarvane"}, true, executable) {
        if (demarrer) demarre();
    }
    void demarre() {
        app->Demarrage();
        app->contact->hide();
        app->spo->show();
    }
    frmSPO& f() { return *app->spo; }
    Travail& t() { return app->travail; }

    // A picture opened from the menu through the scripted file dialog.
    void ouvre(const QString& chemin) {
        dialogues.reponsesFichier << chemin;
        f().mnuOuvrir->trigger();
    }
    // A phase row defined from the colour dialog and a left click on "<".
    void definit(int ligne, int rouge, int vert, int bleu) {
        dialogues.reponsesCouleur << (rouge + 256 * vert + 65536 * bleu);
        f().Command11->click();
        QTest::mouseClick(f().cmdPhase[static_cast<std::size_t>(ligne)], Qt::LeftButton);
    }
    // "Comptage", the picture's width typed first when given.
    void compte(const QString& largeur = QString()) {
        if (!largeur.isEmpty()) f().TextColonnes->setText(largeur);
        f().CmdC1->click();
    }
};

// White ground with dark ellipses (semi-axes 24 and 8) whose long axis makes
// `angle` degrees with the x axis, on a regular grid: 400 x 400 pixels.
inline QImage Ellipses(double angleDegres) {
    const int w = 400, h = 400;
    QImage q(w, h, QImage::Format_RGB32);
    q.fill(qRgb(255, 255, 255));
    const double a = 24, b = 8, t = angleDegres * M_PI / 180.0;
    const double c = std::cos(t), s = std::sin(t);
    for (int cy = 30; cy < h - 20; cy += 56)
        for (int cx = 30; cx < w - 20; cx += 56)
            for (int y = cy - 26; y <= cy + 26; ++y)
                for (int x = cx - 26; x <= cx + 26; ++x) {
                    double dx = x - cx, dy = y - cy;
                    double u = dx * c + dy * s, v = -dx * s + dy * c;
                    if (u * u / (a * a) + v * v / (b * b) <= 1.0 && x >= 0 && y >= 0 && x < w && y < h)
                        q.setPixel(x, y, qRgb(0, 0, 0));
                }
    return q;
}

// Two phases on a white ground, 400 x 400 pixels: black ellipses (phase A,
// semi-axes 20 and 10) with their long axis at the counting direction 60
// and red ones (phase B, semi-axes 21 and 7) at 120, alternating on a grid of
// 50 pixels. Direction d points along (-sin d, cos d) in the picture.
inline QImage DeuxPhases() {
    const int w = 400, h = 400;
    QImage q(w, h, QImage::Format_RGB32);
    q.fill(qRgb(255, 255, 255));
    for (int j = 0; j < 8; ++j)
        for (int i = 0; i < 8; ++i) {
            const bool A = (i + j) % 2 == 0;
            const double a = A ? 20 : 21, b = A ? 10 : 7, d = (A ? 60 : 120) * M_PI / 180.0;
            const double ux = -std::sin(d), uy = std::cos(d);
            const double cx = 25 + 50 * i, cy = 25 + 50 * j;
            for (int y = static_cast<int>(cy) - 23; y <= cy + 23; ++y)
                for (int x = static_cast<int>(cx) - 23; x <= cx + 23; ++x) {
                    const double dx = x - cx, dy = y - cy;
                    const double p = (dx * ux + dy * uy) / a, r = (-dx * uy + dy * ux) / b;
                    if (p * p + r * r <= 1 && x >= 0 && y >= 0 && x < w && y < h)
                        q.setPixel(x, y, A ? qRgb(0, 0, 0) : qRgb(255, 0, 0));
                }
        }
    return q;
}

}  // namespace essai
