#include <QApplication>
#include <QFont>

#include "shell/ui/Application.h"

int main(int argc, char** argv) {
    QApplication qapp(argc, argv);
    qapp.setApplicationName("Quarvane");
    // The windows are laid out in twips for an 8.25-point narrow face; the
    // common substitutes are wider, so a slightly smaller size keeps every
    // caption inside its control (the main window does the same).
    QFont police("MS Sans Serif");
    police.setPointSizeF(7.5);
    qapp.setFont(police);
    // The program ends through its own shutdown (or the start window), not
    // when its last window closes.
    qapp.setQuitOnLastWindowClosed(false);
    Application app;
    app.Demarrage();
    return qapp.exec();
}
