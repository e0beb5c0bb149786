// Writes the example work files into the folder given as first argument
// (beside the program at build time), from the pictures of the data folder
// given as second. The program's settings go to a
// scratch folder of its own under the temporary folder, never to the user's
// (a short path wherever the build lies: the font library keeps buffers it
// never frees when the settings folder's path is long, and the sanitized
// build reports them).
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include "Exemples.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        QTextStream(stderr) << "usage: quarvane_exemples <folder> <data folder>\n";
        return 2;
    }
    const QString dossier = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    const QString donnees = QDir(QString::fromLocal8Bit(argv[2])).absolutePath();
    QTemporaryDir scratch(QDir::tempPath() + "/quarvane-exemples-XXXXXX");
    if (!scratch.isValid()) {
        QTextStream(stderr) << "no scratch folder for the settings: " << scratch.errorString() << "\n";
        return 1;
    }
    const QString maison = scratch.path();
    QDir().mkpath(maison + "/run");
    QDir().mkpath(dossier);
    QFile::setPermissions(maison + "/run", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("HOME", maison.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (maison + "/config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", (maison + "/data").toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", (maison + "/run").toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QStringList echecs = FabriqueExemples(dossier, donnees);
    for (const QString& e : echecs) QTextStream(stderr) << e << "\n";
    return echecs.isEmpty() ? 0 : 1;
}
