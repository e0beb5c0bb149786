// The shared progress window: a step text above a progress bar, without
// caption. Every long loop follows one protocol: place the window, wait
// cursor, bar 0..n, show with the step text (in the language in force),
// advance, and at the end bar 0, text "-", window hidden, default cursor.
#pragma once
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QWidget>

#include <functional>

#include "shell/Progression.h"

enum class PlacementDecompte {
    SousPrincipale,  // left = main window's left, top = its top + its height + 32 twips
    Centre,          // centred on the screen
    Inchangee,       // where the previous user left it
};

class frmDecompte : public QWidget {
    Q_OBJECT
public:
    explicit frmDecompte(QWidget* parent = nullptr);

    QLabel* Label1;
    QProgressBar* ProgressBar;

    // Steps 1 to 4 of the protocol; principale is the main window.
    void debut(PlacementDecompte placement, QWidget* principale, int max, const QString& texte);
    // A new phase of the same loop: new text and, when max >= 0, a new maximum.
    void etape(const QString& texte, int max = -1);
    void avance(int valeur);  // kept within 0..maximum
    void fin();               // bar 0, text "-", hidden, default cursor

    // The protocol as seen by the core.
    Progression progression(PlacementDecompte placement, QWidget* principale, std::function<bool()> anglais);

    bool curseurAttente() const { return curseur_; }

private:
    // Shown, mapped and painted before the loop starts.
    void montre();
    static constexpr qint64 DelaiAffichageMs = 1000;
    static constexpr qint64 IntervalleRafraichissementMs = 100;
    bool curseur_ = false;
    QElapsedTimer horloge_;  // since the last events let through
};
