#include <QApplication>

#include <csignal>

#include "shell/ui/Application.h"

int main(int argc, char** argv) {
    // A file written past the process's size limit fails its write (which
    // every save reports) instead of ending the program with the work.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication qapp(argc, argv);
    qapp.setApplicationName("Quarvane");
    // The windows keep the desktop's own interface font; their layout grows
    // from it (see the layout factor of the platform).
    // The program ends through its own shutdown (or the start window), not
    // when its last window closes.
    qapp.setQuitOnLastWindowClosed(false);
    Application app;
    app.Demarrage();
    return qapp.exec();
}
