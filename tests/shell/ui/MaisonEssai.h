// The settings and data folders of a window test program: never the user's.
#pragma once
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

namespace essai {

// Run before main: HOME and the XDG folders of this program, in a folder of
// its own made fresh under the temporary folder and removed when the program
// ends. Its path stays short wherever the build tree lies: with a settings
// folder deeper than about a hundred characters, the font library keeps
// buffers of its configuration it never frees, which the sanitized build
// reports as leaks.
inline bool PrepareEnvironnement(const char* nom) {
    static QTemporaryDir dossier(QDir::tempPath() + QString("/quarvane-%1-XXXXXX").arg(nom));
    if (!dossier.isValid()) qFatal("no folder for the test's settings: %s", qPrintable(dossier.errorString()));
    const QString racine = dossier.path();
    // Readable by all as a home folder is: some tests act as another user.
    QFile::setPermissions(racine, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                      QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                      QFileDevice::ExeOther);
    qputenv("HOME", racine.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (racine + "/config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", (racine + "/data").toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", (racine + "/run").toLocal8Bit());
    QDir().mkpath(racine + "/run");
    QFile::setPermissions(racine + "/run", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return true;
}

}  // namespace essai
