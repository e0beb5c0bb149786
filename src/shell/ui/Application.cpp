/*
 * Runs the program around the main window: it wires the language menu, the start window and the
 * recent-file items, and keeps a registry from window name to factory and text procedure whose
 * windows load on first use and are tracked in load order. It also records which phase selection
 * each result window was computed with, so that windows showing another selection can be hidden.
 * The constructor registers placeholder windows and work-file hooks before InstalleModules, so
 * modules can replace both; Demarrage then fills the controls and applies the language, and Arret
 * saves the recent files and closes the windows, last loaded first, before ending the process.
 */
#include "shell/ui/Application.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QVariant>

#include "platform/Controles.h"
#include "platform/Dialogues.h"
#include "platform/Plateforme.h"
#include "shell/Arrondi.h"
#include "counting/BornesReglages.h"
#include "counting/Parametres.h"
#include "shell/Saisie.h"
#include "shell/ui/Outils.h"

namespace {
// Set by the constructor and cleared by the destructor only while it still points to that object,
// so instance() gives the last Application built.
Application* Instance = nullptr;

// Windows of other subsystems, empty until those subsystems register theirs.
struct Espace {
    const char* nom;
    const char* legende;
};
// Registered as placeholders by the constructor; a later enregistreFenetre under the same name
// overwrites the factory and the text procedure.
const Espace EspacesReserves[] = {
    {"frmPatienter", "Patienter"},        {"frmImage", "Image"},
    {"frmVImage", "Image"},               {"frmDetail", "Détail"},
    {"frmEffacer", "Effacer"},            {"frmFormat", "Format"},
    {"frmFourier", "Fourier"},            {"frmHisto", "Histogramme"},
    {"frmMessage", "Message"},            {"frmInterceptsOPF", "Rose des intercepts"},
    {"frmInterceptsOPFi", "Tenseur"},     {"frmTabCSD", "CSD"},
    {"frmCSD", "CSD"},                    {"frmExportEllipsoid", "Export"},
    {"frmTableauElli", "Ellipses"},       {"frmLUT", "Palette"},
    {"frmAide", "Aide"},
};
}  // namespace

Application::Application(Options options) : options_(std::move(options)) {
    InstalleGardienEcran();
    Instance = this;
    // Empty options fall back to the running process's arguments and executable path.
    if (options_.arguments.isEmpty()) options_.arguments = QCoreApplication::arguments();
    if (options_.cheminExecutable.isEmpty()) options_.cheminExecutable = QCoreApplication::applicationFilePath();
    // The program name is dropped and the rest joined by single blanks: the arguments {prog, "a",
    // "b.itc"} give "a b.itc".
    ligneCommande_ = options_.arguments.mid(1).join(' ');

    spo = new frmSPO;
    decompte = new frmDecompte;
    contact = new frmContact;
    // Closing the main window runs the shutdown.
    spo->surFermeture = [this] { Arret(); };
    connect(spo->mnuQuitter, &QAction::triggered, this, [this] { spo->close(); });
    // The two language items act as a pair: both checks are set before AppliqueLangue because
    // anglais() reads the English item's check.
    connect(spo->mnuEnglish, &QAction::triggered, this, [this] {
        spo->mnuFrançais->setChecked(false);
        spo->mnuEnglish->setChecked(true);
        AppliqueLangue();
    });
    connect(spo->mnuFrançais, &QAction::triggered, this, [this] {
        spo->mnuFrançais->setChecked(true);
        spo->mnuEnglish->setChecked(false);
        AppliqueLangue();
    });
    // Shown again from the help menu, the window leaves the main window's
    // controls free, as the windows the main window opens do.
    DefinitOuvreur(contact, spo);
    connect(spo->mnuContact, &QAction::triggered, this, [this] {
        if (contact->isVisible()) DegageCommandesDe(contact, spo);
        contact->show();
        contact->raise();
        contact->repaint();
    });
    contact->surOK = [this] {
        spo->show();
        contact->hide();
    };
    // Closing the start window ends the process only when the main window is hidden and shutdown
    // has not already run; the close is accepted in every case.
    contact->surFermeture = [this] {
        if (spo->isVisible() || arrete_) return true;
        dialogues().message("FIN END", IconeMessage::Information, BoutonsMessage::OK);
        if (finProcessus) finProcessus();
        return true;
    };
    // Given after the handlers that call it; they read it only when they run.
    finProcessus = [] { QCoreApplication::exit(0); };

    for (const Espace& e : EspacesReserves) {
        QString nom = QString::fromUtf8(e.nom), legende = QString::fromUtf8(e.legende);
        // Name and caption are captured by value because the loop variables do not outlive the
        // loop.
        enregistreFenetre(nom, [nom, legende] {
            auto* w = new QWidget(nullptr, Qt::Window);
            w->setObjectName(nom);
            w->setWindowTitle(legende);
            return w;
        });
    }

    // Work-file hooks until that subsystem provides them.
    auto pasEncore = [this] {
        dialogues().message(texte("L'ouverture des fichiers ITC n'est pas encore disponible dans cette version.",
                                  "Opening ITC work files is not available in this version yet."),
                            IconeMessage::Information);
    };
    // The source number is not used by these placeholder hooks.
    OuvreFichierItc = [this, pasEncore](int) {
        spo->SSTab1->setCurrentIndex(1);
        spo->show();
        pasEncore();
    };
    OuvreFichierRecent = [pasEncore](int) { pasEncore(); };
    // Eleven recent-file items; the index is captured by value so each item passes its own number.
    for (int k = 0; k < 11; ++k)
        connect(spo->mnuF[k], &QAction::triggered, this, [this, k] {
            if (OuvreFichierRecent) OuvreFichierRecent(k);
        });

    // Runs last, so modules find the windows, menus, placeholders and hooks already set and can
    // replace them.
    if (options_.installeModules) InstalleModules(*this);
}

Application::~Application() {
    // Loaded windows go in reverse load order; QPointer is null for a window already deleted, so
    // that window is skipped.
    for (auto it = ordreChargement_.rbegin(); it != ordreChargement_.rend(); ++it) {
        auto f = fenetres_.find(*it);
        if (f != fenetres_.end() && f->second.fenetre) delete f->second.fenetre.data();
    }
    delete contact;
    delete decompte;
    delete spo;
    if (Instance == this) Instance = nullptr;
}

Application* Application::instance() { return Instance; }

// Uses the separators Demarrage stores in travail.shell, so results before the start-up depend on
// their initial values.
QString Application::CorrigeDecimale(const QString& t) const {
    return ::CorrigeDecimale(t, SeparateurDecimal(), SeparateurEtranger());
}

void Application::filtreNumerique(QLineEdit* boite, bool signeAccepte) {
    // The box is the connection's context, so the filter goes away with the box.
    connect(boite, &QLineEdit::textChanged, boite, [this, boite, signeAccepte](const QString&) {
        AppliqueFiltreNumerique(boite, SeparateurDecimal(), SeparateurEtranger(), signeAccepte);
    });
}

void Application::enregistreFenetre(const QString& nom, Fabrique fabrique, TexteFenetre textes) {
    // Creates the entry or overwrites its functions; a window already loaded under that name stays
    // in place and is given back until it is deleted.
    Entree& e = fenetres_[nom];
    e.fabrique = std::move(fabrique);
    e.textes = std::move(textes);
}

QWidget* Application::fenetre(const QString& nom) {
    auto it = fenetres_.find(nom);
    if (it == fenetres_.end()) return nullptr;
    Entree& e = it->second;
    // Loads only when no live window exists: never loaded, or deleted since, which QPointer
    // reports as null.
    if (!e.fenetre && e.fabrique) {
        e.fenetre = e.fabrique();
        // Erasing before appending moves a reloaded window to the end of the load order and keeps
        // each name there once.
        std::erase(ordreChargement_, nom);
        if (e.fenetre) ordreChargement_.push_back(nom);
        // A window that names no other opener is opened by a command of the
        // main window: it keeps clear of the main window's controls.
        if (e.fenetre && e.fenetre->isWindow() && e.fenetre != spo && !OuvreurDe(e.fenetre))
            DefinitOuvreur(e.fenetre, spo);
        // A window with texts of its own speaks the language in force each
        // time it is loaded, the first time as after it was unloaded.
        if (e.fenetre && e.textes && spo) e.textes(e.fenetre, anglais());
    }
    return e.fenetre;
}

QWidget* Application::fenetreChargee(const QString& nom) const {
    auto it = fenetres_.find(nom);
    return it == fenetres_.end() ? nullptr : it->second.fenetre.data();
}

QStringList Application::fenetresChargees() const {
    QStringList l;
    // Names whose window has been deleted since are skipped.
    for (const QString& n : ordreChargement_)
        if (fenetreChargee(n)) l << n;
    return l;
}

const QStringList& Application::FenetresLangue() {
    static const QStringList l = {"frmDetail", "frmEffacer", "frmFormat", "frmFourier", "frmHisto",
                                  "frmMessage", "frmInterceptsOPF", "frmInterceptsOPFi", "frmTabCSD"};
    return l;
}

const QStringList& Application::FenetresResultats() {
    static const QStringList l = {"frmInterceptsOPF", "frmFourier", "frmInterceptsOPFi", "frmRose",
                                  "frmExportEllipsoid", "frmTableauElli", "frmCSD", "frmCSDPO", "frmTabCSD"};
    return l;
}

void Application::CacheFenetresResultats(bool histogramme) {
    for (const QString& nom : FenetresResultats())
        if (QWidget* w = fenetreChargee(nom)) w->hide();
    OublieSelections();
    if (histogramme)
        if (QWidget* w = fenetreChargee("frmHisto")) w->hide();
}

quint32 Application::SelectionPhases() const {
    quint32 s = 0;
    // Only the first 32 rows fit the mask; rows 0 and 2 defined and checked give 0b101 = 5. A row
    // counts only when Coche is exactly 1.
    for (std::size_t i = 0; i < travail.phases.Lignes.size() && i < 32; ++i) {
        const LignePhase& l = travail.phases.Lignes[i];
        if (l.Active && l.Coche == 1) s |= 1u << i;
    }
    return s;
}

const QStringList& Application::FenetresSelection() {
    static const QStringList l = {"frmFourier", "frmInterceptsOPF", "frmInterceptsOPFi", "frmTableauElli",
                                  "frmCSD", "frmCSDPO", "frmTabCSD"};
    return l;
}

// Example: selection 5, frmCSD recorded with 3 and not in calculees is hidden; a window never
// recorded, or recorded with 5, stays.
void Application::ResultatsSelection(const QStringList& calculees, quint32 selection) {
    for (const QString& nom : calculees) selections_[nom] = selection;
    for (const QString& nom : FenetresSelection()) {
        if (calculees.contains(nom)) continue;
        auto it = selections_.find(nom);
        if (it == selections_.end() || it->second == selection) continue;
        if (QWidget* w = fenetreChargee(nom)) w->hide();
    }
}

quint32 Application::SelectionDe(const QString& nom) const {
    auto it = selections_.find(nom);
    // A window with no recorded selection is taken as computed with the selection in force.
    return it != selections_.end() ? it->second : SelectionPhases();
}

void Application::AppliqueLangue() {
    bool en = anglais();
    // Qt's own translations are switched first, then the main window's texts.
    TraductionsQt(en);
    spo->LangueSPO(en);
    for (const QString& nom : FenetresLangue()) {
        // A window loaded here has just been given its texts.
        const bool chargee = fenetreChargee(nom) != nullptr;
        QWidget* w = fenetre(nom);
        auto it = fenetres_.find(nom);
        if (chargee && w && it != fenetres_.end() && it->second.textes) it->second.textes(w, en);
    }
    // The other windows that have texts of their own, when loaded.
    for (auto& [nom, e] : fenetres_)
        if (e.fenetre && e.textes && !FenetresLangue().contains(nom)) e.textes(e.fenetre, en);
}

Progression Application::progression(PlacementDecompte placement) {
    // The language is passed as a function, so it is read when the progress window needs it rather
    // than now.
    return decompte->progression(placement, spo, [this] { return anglais(); });
}

void Application::Demarrage() {
    frmSPO& f = *spo;
    // Shared values of the other subsystems (intercept colour, drawing-list
    // scale, phases, grey levels, gradient flag, view, export settings, zoom,
    // brushes, palettes, phase colours) take their first values in their own
    // structures.

    // Tab 0; the empty frame Frame3 covers the gradient controls.
    f.SSTab1->setCurrentIndex(0);
    f.Frame3->move(0, 0);
    f.Frame3->raise();

    // Unit combo.
    f.unité->clear();
    f.unité->addItems({"µm", "mm", "cm", "dm", "m", "hm", "km", "pxl", "dpi"});
    // Index 2 is "cm"; the unit label copies the chosen text.
    f.unité->choisir(2);
    f.lblUnité->setText(f.unité->currentText());

    // Choice lists, each filled then selected (which runs its click handling).
    auto remplit = [](ListeChoix* c, const QStringList& items, int index) {
        // Clearing first lets a repeated start-up refill a list without duplicates.
        c->clear();
        c->addItems(items);
        c->choisir(index);
    };
    auto nombres = [](int de, int a) {
        QStringList l;
        for (int i = de; i <= a; ++i) l << QString::number(i);
        return l;
    };
    remplit(f.cmbYo, {"+90", "-90"}, 0);
    remplit(f.cmbLigne, nombres(1, 5), 0);
    remplit(f.Combo1, {"/4", "/2", "x1", "x2", "x4"}, 2);
    // Each value of a table is turned into text through QVariant.
    auto liste = [](const auto& valeurs) {
        QStringList l;
        for (const auto& v : valeurs) l << QVariant(v).toString();
        return l;
    };
    remplit(f.ComboC1, liste(TextesNoyau), IndexNoyauDuTexte("10"));
    remplit(f.ComboCFX, nombres(1, FenetresParCoteMax), 0);
    remplit(f.ComboCFY, nombres(1, FenetresParCoteMax), 0);
    remplit(f.Combo2, nombres(1, 5), 0);
    remplit(f.Combo3, liste(PasAngulairesProposes), 6);
    // Index 3 picks the value InterligneMin + 3.
    remplit(f.ComboC3, nombres(InterligneMin, InterligneMax), 3);
    remplit(f.Combo4, {" ", "A", "B", "C", "D", "E", "F", "G", "H"}, 0);

    // Wait window hidden; version label emptied.
    if (QWidget* w = fenetre("frmPatienter")) w->hide();
    f.Label33->setText("");
    f.MontreNiveau();

    // Top-right corner of the screen, 20 twips from its edges.
    if (QScreen* ecran = f.screen() ? f.screen() : QGuiApplication::primaryScreen()) {
        QRect e = ecran->geometry();
        // x = screen width − frame width − 20 twips, taken from the screen's width, not from its
        // left edge: a 1920-wide screen and an 800-wide frame give 1120 minus 20 twips.
        f.move(e.width() - f.frameGeometry().width() - Twips(20), Twips(20));
        GardeDansEcran(&f);
    }
    f.Shape1->setCouleurRemplissage(Qt::white);
    f.Shape1->setCouleurFond(Qt::black);

    travail.shell.PageAide = 0;
    f.Combo2->choisir(0);

    // Language.
    int id = options_.identifiantLangue >= 0 ? options_.identifiantLangue : IdentifiantLangue(options_.locale);
    bool en = LangueAnglaiseAuDemarrage(id);
    f.mnuEnglish->setChecked(en);
    f.mnuFrançais->setChecked(!en);
    // The menu checks are set first because AppliqueLangue reads the language from them.
    AppliqueLangue();

    // Decimal separators.
    travail.shell.SeparateurDecimal = SeparateurDecimalLocale(options_.locale);
    // The foreign separator is derived from the local one, so it must be set after it.
    travail.shell.SeparateurEtranger =
        static_cast<char>(SeparateurEtrangerPour(static_cast<unsigned char>(travail.shell.SeparateurDecimal)));

    // Picture windows loaded hidden, out of the way.
    if (QWidget* w = fenetre("frmImage")) {
        w->move(-1, -1);
        QPalette p = w->palette();
        p.setColor(QPalette::Window, Qt::black);
        w->setPalette(p);
        w->setAutoFillBackground(true);
    }
    if (QWidget* w = fenetre("frmVImage")) w->move(-1, -1);

    // Status lamps: red lit, the others out.
    f.Feu[0]->setCouleurRemplissage(QColor(255, 50, 0));
    f.Feu[1]->setCouleurRemplissage(QColor(255, 200, 0));
    f.Feu[2]->setCouleurRemplissage(QColor(0, 255, 0));
    f.Feu[3]->setCouleurRemplissage(QColor(0, 255, 0));
    for (int i = 0; i < 4; ++i) {
        f.Feu[i]->setCouleurFond(QColor(80, 80, 80));
        f.Feu[i]->setFondOpaque(true);
        // Only lamp 0, the red one, is lit at start.
        f.Feu[i]->allume(i == 0);
    }

    // Recent files, or the first-run registration.
    for (QAction* a : f.mnuF) a->setChecked(false);
    // A non-empty "icon" setting marks the registration as done; the recent files are read only
    // then.
    if (!LitReglage("icon", "ini").isEmpty()) LitFichiersRecents();
    else EnregistrementPremierDemarrage();

    // Command line: an existing file whose text ends in "itc" opens as work file.
    const QString& ligne = ligneCommande_;
    QFileInfo info(ligne);
    // The test is on the raw text, case-sensitive and without a dot: "a.ITC" fails, "dataitc"
    // passes if that file exists.
    if (!ligne.isEmpty() && info.isFile() && ligne.endsWith("itc", Qt::CaseSensitive)) {
        f.lblFichierSPO->setText(ligne);
        f.show();
        if (OuvreFichierItc) OuvreFichierItc(-1);
        // Returns before the start window is shown and before the scale text is derived.
        return;
    }
    contact->show();
    double ech = 0.0;
    // TextEchGr gets a tenth of TextEch: "25" gives 2.5 written with the local separator; text
    // that does not parse leaves TextEchGr unchanged.
    if (LitNombre(CorrigeDecimale(f.TextEch->text()).toStdString(), SeparateurDecimal(), ech))
        f.TextEchGr->setText(QString::fromStdString(TexteNombre(ech / 10.0, SeparateurDecimal())));
}

void Application::LitFichiersRecents() {
    for (int k = 0; k < 11; ++k) {
        QString v = LitReglage("fichiers", QString("f%1").arg(k));
        // An invalid entry leaves its item hidden.
        if (EntreeRecenteValide(v.toStdU32String())) {
            spo->mnuF[k]->setText(v);
            spo->mnuF[k]->setVisible(true);
        }
    }
}

void Application::EnregistrementPremierDemarrage() {
    // Written first, so that a failed registration is never tried again.
    EcritReglage("icon", "ini", "oui");
    EnregistreTypeItc(options_.cheminExecutable, options_.lanceur);
}

void Application::Arret() {
    // Closing windows can call back here (closing the main window runs Arret), so a second entry
    // returns at once.
    if (arrete_) return;
    arrete_ = true;
    for (QAction* a : spo->mnuF) a->setChecked(false);
    // Only visible items are written; the settings of hidden slots are left as they were.
    for (int k = 0; k < 11; ++k)
        if (spo->mnuF[k]->isVisible()) EcritReglage("fichiers", QString("f%1").arg(k), spo->mnuF[k]->text());
    // Every other window, the last loaded first.
    for (int i = static_cast<int>(ordreChargement_.size()) - 1; i >= 0; --i)
        if (QWidget* w = fenetreChargee(ordreChargement_[static_cast<std::size_t>(i)])) w->close();
    contact->close();
    decompte->close();
    // Ends the process after every window has been closed.
    if (finProcessus) finProcessus();
}
