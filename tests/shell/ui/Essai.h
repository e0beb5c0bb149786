// Shared set-up of the window tests: a settings and data folder of this test
// program's own (never the user's home), scripted dialogs, an application
// built without the other subsystems (Banc), and the whole application as the
// program builds it, started, its main window shown (Programme).
#pragma once
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <memory>

#include "platform/DialoguesScriptes.h"
#include "shell/ui/Application.h"

namespace essai {

// Run before main: HOME and the XDG folders of this program, under the
// CTest home when it is the build tree's, else under the temporary folder.
inline bool PrepareEnvironnement(const char* nom) {
    QByteArray base = qgetenv("HOME");
    QString racine = base.endsWith("test-home") ? QString::fromLocal8Bit(base) : QDir::tempPath() + "/quarvane-test-home";
    racine += QString("/%1").arg(nom);
    QDir(racine).removeRecursively();
    QDir().mkpath(racine);
    qputenv("HOME", racine.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (racine + "/config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", (racine + "/data").toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", (racine + "/run").toLocal8Bit());
    QDir().mkpath(racine + "/run");
    QFile::setPermissions(racine + "/run", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return true;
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
                  QStringList arguments = {"quarvane"}, bool modules = false) {
        definirDialogues(&dialogues);
        OptionsApplication o;
        o.arguments = arguments;
        o.identifiantLangue = langue;
        o.locale = locale;
        o.installeModules = modules;
        o.cheminExecutable = "/opt/quarvane/bin/quarvane";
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
struct Programme : Banc {
    explicit Programme(int langue = 1033, QLocale locale = QLocale(QLocale::English, QLocale::UnitedStates),
                       bool demarrer = true)
        : Banc(langue, locale, {"quarvane"}, true) {
        if (demarrer) demarre();
    }
    void demarre() {
        app->Demarrage();
        app->contact->hide();
        app->spo->show();
    }
    frmSPO& f() { return *app->spo; }
    Travail& t() { return app->travail; }
};

}  // namespace essai
