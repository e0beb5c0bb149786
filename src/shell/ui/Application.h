// The running program: the piece of work (Travail), the main window frmSPO,
// the start window, the progress window, the language flag, the decimal
// separators and the other windows, with start-up and shutdown.
//
// How a subsystem plugs in (from its own ui/ folder):
//  1. Write `void Installe<Subsystem>(Application& app)` and add one call to it
//     in InstalleModules (src/shell/ui/Modules.cpp). It runs once, after the
//     windows exist and before the start-up, so that the start-up's
//     selections in the choice lists already run its handlers.
//  2. In it, connect handlers to the main window's members, e.g.
//       QObject::connect(app.spo->CmdC1, &QPushButton::clicked, [&app] { ... });
//       QObject::connect(app.spo->ComboC1, &ListeChoix::clic, [&app] { ... });
//     and reach shared state through app.travail.
//  3. Register its windows by name; each replaces the empty placeholder:
//       app.enregistreFenetre("frmFourier",
//           [&app] { return new FrmFourier(app); },          // creates and runs its load handler
//           [](QWidget* w, bool en) { static_cast<FrmFourier*>(w)->LangueFourier(en); });
//     app.fenetre("frmFourier") loads the window (hidden) on first use and
//     gives it back; a window deleted when closed is loaded again by the next
//     use. The text procedure (second function) is run by AppliqueLangue for
//     the windows it addresses.
//  4. Long loops report through app.progression(PlacementDecompte::...).
//  5. Texts shown at run time pick French or English with app.anglais().
#pragma once
#include <QLocale>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/Plateforme.h"
#include "shell/Progression.h"
#include "shell/Travail.h"
#include "shell/ui/frmContact.h"
#include "shell/ui/frmDecompte.h"
#include "shell/ui/frmSPO.h"

struct OptionsApplication {
    QStringList arguments;          // the program's arguments (the first is the program)
    int identifiantLangue = -1;     // -1: the user's, from the system locale
    QLocale locale = QLocale::system();  // gives the decimal separator
    QString cheminExecutable;       // empty: the running program
    Lanceur lanceur = LanceProgramme;    // starts the desktop database refreshers
    bool installeModules = true;    // runs InstalleModules
};

class Application : public QObject {
    Q_OBJECT
public:
    using Options = OptionsApplication;

    explicit Application(Options options = Options());
    ~Application() override;
    static Application* instance();

    Travail travail;
    frmSPO* spo;
    frmDecompte* decompte;
    frmContact* contact;

    // Language flag: English when mnuEnglish is checked.
    bool anglais() const { return spo->anglais(); }
    // The French or English text by the flag.
    QString texte(const QString& francais, const QString& anglaisTexte) const {
        return anglais() ? anglaisTexte : francais;
    }
    char SeparateurDecimal() const { return travail.shell.SeparateurDecimal; }
    char SeparateurEtranger() const { return travail.shell.SeparateurEtranger; }
    QString CorrigeDecimale(const QString& texte) const;
    // The number-box rule on a box, on each change of its text.
    void filtreNumerique(QLineEdit* boite, bool signeAccepte = false);

    // ---- windows ----
    using Fabrique = std::function<QWidget*()>;
    using TexteFenetre = std::function<void(QWidget*, bool anglais)>;
    void enregistreFenetre(const QString& nom, Fabrique fabrique, TexteFenetre textes = {});
    // Loads it, hidden, when needed; a window loaded without an opener of its
    // own gets the main window (see DefinitOuvreur).
    QWidget* fenetre(const QString& nom);
    QWidget* fenetreChargee(const QString& nom) const;    // nullptr when not loaded
    QStringList fenetresChargees() const;                 // in load order

    // Sets the texts of the main window and of the windows of the language
    // list (loading those that are not loaded).
    void AppliqueLangue();
    static const QStringList& FenetresLangue();
    // The windows that show a result of the counts, the gradient, the size
    // distribution or the ellipse export: hidden together when what they were
    // computed on changes (counts cleared, a new picture, a crop, a work
    // file), with the grey-level histogram when `histogramme`.
    static const QStringList& FenetresResultats();
    void CacheFenetresResultats(bool histogramme);

    // One phase selection in every result window. The selection in force:
    // bit i for each defined phase row i whose box is checked.
    quint32 SelectionPhases() const;
    // The windows that show a result of the checked phases: the Fourier
    // results and their rose, the tensor, the size distribution and the
    // export grid.
    static const QStringList& FenetresSelection();
    // The windows `calculees` now show results of the phase selection
    // `selection`; every other window of FenetresSelection that shows results
    // of another selection is hidden.
    void ResultatsSelection(const QStringList& calculees, quint32 selection);
    void ResultatsSelection(const QStringList& calculees) { ResultatsSelection(calculees, SelectionPhases()); }
    // The selection the results of window `nom` were computed with, or the
    // selection in force when it has none.
    quint32 SelectionDe(const QString& nom) const;
    // Window `nom` is shown emptied, made ready for the selection in force:
    // it is recorded with that selection, and no other window goes.
    void MontreeVide(const QString& nom) { selections_[nom] = SelectionPhases(); }
    // No window shows a result any more: every selection is forgotten.
    void OublieSelections() { selections_.clear(); }

    // Start-up (load handler of the main window) and shutdown.
    void Demarrage();
    void Arret();
    bool arrete() const { return arrete_; }

    // Progress window protocol for the core.
    Progression progression(PlacementDecompte placement);

    // ---- hooks of the work-file subsystem ----
    // Opens a work file (source -1: the command line). Until that subsystem
    // exists the main window is shown with a "not yet" message.
    std::function<void(int source)> OuvreFichierItc;
    // Item k of the recent-file list.
    std::function<void(int k)> OuvreFichierRecent;
    // Path of the executable (the help files and archives lie beside it).
    QString cheminExecutable() const { return options_.cheminExecutable; }
    // Command-line text (the arguments after the program, joined by blanks).
    QString ligneCommande() const { return ligneCommande_; }

    // Ends the process (QCoreApplication::exit in the program).
    std::function<void()> finProcessus;

private:
    struct Entree {
        Fabrique fabrique;
        TexteFenetre textes;
        QPointer<QWidget> fenetre;
    };
    Options options_;
    QString ligneCommande_;
    std::map<QString, Entree> fenetres_;
    std::map<QString, quint32> selections_;  // phase selection of each result window
    std::vector<QString> ordreChargement_;
    bool arrete_ = false;

    void LitFichiersRecents();
    void EnregistrementPremierDemarrage();
};

// Runs every subsystem's Installe function (src/shell/ui/Modules.cpp).
void InstalleModules(Application& app);
