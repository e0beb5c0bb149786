/*
 * Builds a small tool window for the help archive and chains its three actions through one list
 * file beside the executable. Search lists the matching files of the start folder into txtResult
 * and writes that list file. Compaction and Decompaction both begin with debutListe, which reads
 * the list back, shows it and starts the shared progress window (app_.decompte). They then pack
 * the listed files into the data file or unpack the data file into the help folder. Every outcome
 * goes through Avertit, so a run with no list file stops with a warning before any packing.
 */
#include "shell/ui/frmSearch.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QShortcut>

#include <filesystem>

#include "platform/Dialogues.h"
#include "platform/Plateforme.h"
#include "shell/ArchiveAide.h"
#include "shell/ui/Application.h"

namespace {

// Goes through the UTF-8 bytes and a u8string, so accented names such as "début" keep their
// characters whatever the narrow locale encoding is.
std::filesystem::path Chemin(const QString& s) {
    const QByteArray u = s.toUtf8();
    return std::filesystem::path(std::u8string(u.begin(), u.end()));
}

// Uses the explicit size, so the whole std::string is decoded as UTF-8.
QString Q(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// Compaction and Decompaction call this on every outcome; a dialog appears only when
// MessageArchive gives a non-empty message, in the language of app.anglais().
void Avertit(Application& app, const BilanArchive& b) {
    const MessageBilingue m = MessageArchive(b);
    if (!m.vide()) dialogues().message(Q(m.texte(app.anglais())), IconeMessage::Avertissement);
}

}  // namespace

// A tool window with a title and a close button only; WA_DeleteOnClose makes closing it delete the
// widget. Positions and sizes are given in twips.
frmSearch::frmSearch(Application& app, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      app_(app) {
    setObjectName("frmSearch");
    setWindowTitle("Search");
    setAttribute(Qt::WA_DeleteOnClose);
    move(Twips(1095), Twips(1410));
    resize(Twips(5610), Twips(5055));

    // The factories give labels and boxes a height of 285 twips and buttons 345, and set each
    // objectName.
    auto libelle = [this](const char* nom, const QString& texte, int l, int t, int w) {
        auto* e = new QLabel(texte, this);
        e->setObjectName(nom);
        PlaceTwips(e, l, t, w, 285);
        return e;
    };
    auto boite = [this](const char* nom, int l, int t, int w) {
        auto* e = new QLineEdit(this);
        e->setObjectName(nom);
        PlaceTwips(e, l, t, w, 285);
        return e;
    };
    auto bouton = [this](const char* nom, const QString& texte, int l, int t, int w) {
        auto* b = new QPushButton(texte, this);
        b->setObjectName(nom);
        PlaceTwips(b, l, t, w, 345);
        return b;
    };
    Label1[0] = libelle("Label1(0)", "Start Directory", 120, 120, 1335);
    txtStartDir = boite("txtStartDir", 1500, 90, 3855);
    Label1[1] = libelle("Label1(1)", "File Pattern", 120, 480, 1335);
    txtFilePattern = boite("txtFilePattern", 1500, 450, 1335);
    cmdSearch = bouton("cmdSearch", "Search", 2955, 420, 1095);
    cmdSearch->setDefault(true);
    Label2 = libelle("Label2", "", 4155, 480, 1200);
    cmdCompaction = bouton("cmdCompaction", "Compaction", 120, 840, 1575);
    cmdDecompaction = bouton("cmdDecompaction", QString::fromUtf8("Décompaction"), 1800, 840, 1575);
    // Gets no geometry here; resizeEvent places it.
    txtResult = new QPlainTextEdit(this);
    txtResult->setObjectName("txtResult");
    txtResult->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtResult->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtResult->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    // Enter and Escape press "Search", as the window's default and cancel button.
    for (QKeySequence k : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter), QKeySequence(Qt::Key_Escape)}) {
        auto* s = new QShortcut(k, this);
        connect(s, &QShortcut::activated, cmdSearch, &QPushButton::click);
    }
    connect(cmdSearch, &QPushButton::clicked, this, &frmSearch::Search);
    connect(cmdCompaction, &QPushButton::clicked, this, &frmSearch::Compaction);
    connect(cmdDecompaction, &QPushButton::clicked, this, &frmSearch::Decompaction);

    txtStartDir->setText(dossierExecutable());
}

// txtResult fills the area below the buttons (from 1260 twips down) with 120-twip margins;
// std::max keeps width and height non-negative when the window is made smaller than the margins.
void frmSearch::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    const int haut = Twips(1260);
    txtResult->setGeometry(Twips(120), haut, std::max(0, width() - Twips(240)), std::max(0, height() - haut - Twips(120)));
}

// The trailing "/" lets file names be appended by plain concatenation.
QString frmSearch::dossierExecutable() const {
    QString d = QFileInfo(app_.cheminExecutable()).absolutePath();
    if (!d.endsWith('/')) d += '/';
    return d;
}

QString frmSearch::ListeFichiers(const QString& dossier, const QString& motif) {
    int compte = 0;
    const std::string texte = ::ListeFichiers(dossier.toStdString(), motif.toStdString(), compte);
    Label2->setText(QString::number(compte));
    // The list file is rewritten only when at least one file matched, so an empty search leaves
    // the previous list in place. A failed write is reported as EcritureImpossible with the full
    // path, and the listing is still returned.
    if (compte >= 1 && !EcritFichierAtomique(Chemin(dossierExecutable() + ListeMaintenance), texte + "\r\n\r\n")) {
        BilanArchive b;
        b.issue = IssueArchive::EcritureImpossible;
        b.detail = (dossierExecutable() + ListeMaintenance).toStdString();
        Avertit(app_, b);
    }
    return Q(texte);
}

void frmSearch::Search() {
    // processEvents lets the wait cursor appear before the listing blocks the event loop;
    // restoreOverrideCursor balances the set.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QCoreApplication::processEvents();
    QString dossier = txtStartDir->text();
    if (!dossier.endsWith('/')) dossier += '/';
    txtResult->setPlainText(ListeFichiers(dossier, txtFilePattern->text()));
    QGuiApplication::restoreOverrideCursor();
}

bool frmSearch::debutListe(int& nombre) {
    // repaint forces "début" on screen at once, since the file read that follows is synchronous.
    Label2->setText("0");
    txtResult->setPlainText(QString::fromUtf8("début"));
    txtResult->repaint();
    BilanArchive b;
    const ListeArchive l = LitListeFichier(Chemin(dossierExecutable() + ListeMaintenance), b);
    // On a failed read the progress window is never started, so callers must return without
    // calling fin().
    if (!l.lue) {
        Avertit(app_, b);
        return false;
    }
    nombre = l.nombre;
    dialogues().message(QString::number(l.nombre));
    QString lignes;
    for (const EntreeArchive& e : l.entrees) lignes += QString::number(e.taille) + "\t" + Q(e.nom) + "\r\n";
    txtResult->setPlainText(lignes);
    Label2->setText(QString::number(l.entrees.size()));
    repaint();
    // The progress window is centred over app_.spo and uses l.nombre as its total; its title reads
    // "Compaction " for the unpacking as well.
    app_.decompte->debut(PlacementDecompte::Centre, app_.spo, nombre, "Compaction ");
    return true;
}

void frmSearch::Compaction() {
    int n = 0;
    if (!debutListe(n)) return;
    BilanArchive b;
    // Reads the list a second time, because debutListe keeps its copy local; only a complete read
    // leads to packing, and otherwise the read's outcome is what gets reported.
    const ListeArchive l = LitListeFichier(Chemin(dossierExecutable() + ListeMaintenance), b);
    const QString donnees = dossierExecutable() + DonneesMaintenance;
    app_.decompte->etape(donnees);
    if (b.issue == IssueArchive::Complet) b = PaqueteArchive(l, Chemin(donnees), [this](int k) { app_.decompte->avance(k); });
    app_.decompte->fin();
    Avertit(app_, b);
}

void frmSearch::Decompaction() {
    int n = 0;
    if (!debutListe(n)) return;
    BilanArchive b;
    const ListeArchive l = LitListeFichier(Chemin(dossierExecutable() + ListeMaintenance), b);
    const QString dossier = dossierExecutable() + DossierAide;
    // Each message shows "." when the help folder exists, once before and once after the attempt
    // to create it.
    dialogues().message(QFileInfo(dossier).isDir() ? "." : "");
    if (!QFileInfo(dossier).isDir()) QDir().mkdir(dossier);
    dialogues().message(QFileInfo(dossier).isDir() ? "." : "");
    // The progress window started by debutListe has to be closed on this early return too.
    if (!QFileInfo(dossier).isDir()) {
        dialogues().message(dossier + "/ ??");
        app_.decompte->fin();
        return;
    }
    app_.decompte->etape(dossier + "/*.jpg");
    if (b.issue == IssueArchive::Complet)
        b = DepaqueteArchive(l, Chemin(dossierExecutable() + DonneesMaintenance), Chemin(dossier),
                             [this](int k) { app_.decompte->avance(k); });
    app_.decompte->fin();
    Avertit(app_, b);
}
