// Writes the example work files into the folder given as first argument
// (beside the program at build time), from the pictures of the data folder
// given as second. The program's settings go to a
// scratch folder inside it, never to the user's.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>

#include "Exemples.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        QTextStream(stderr) << "usage: quarvane_exemples <folder> <data folder>\n";
        return 2;
    }
    const QString dossier = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    const QString donnees = QDir(QString::fromLocal8Bit(argv[2])).absolutePath();
    const QString maison = dossier + "/exemples-home";
    QDir(maison).removeRecursively();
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
    QDir(maison).removeRecursively();
    for (const QString& e : echecs) QTextStream(stderr) << e << "\n";
    return echecs.isEmpty() ? 0 : 1;
}
