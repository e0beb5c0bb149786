// The start window, also the about window of the help menu: the program's
// name, its authors, the works to cite, a version label and three links (to the addresses the settings give).
#pragma once
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <functional>

class frmContact : public QWidget {
    Q_OBJECT
public:
    explicit frmContact(QWidget* parent = nullptr);

    QLabel *Label1, *Image1, *Label2, *Label8, *Label9, *Label4, *Label10, *Image2, *Label3, *Label13, *Label14,
        *Label5, *Label12, *Label11, *Label17, *Label16, *Label15, *Label18, *Label7, *Label6;
    QPushButton* Command1;

    // Keys, in the settings section "contact", of the addresses of the three
    // links (web site, course page, mail). Empty by default: no link.
    static const char* const CleWeb;
    static const char* const CleCours;
    static const char* const CleCourriel;

    // "OK": set by the application (main window shown, this window hidden).
    std::function<void()> surOK;
    // Close box: returns true when the window may close (the application
    // ends the program instead while the main window is hidden).
    std::function<bool()> surFermeture;

protected:
    void closeEvent(QCloseEvent* e) override;
};
