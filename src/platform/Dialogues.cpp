/*
 * Chooses which dialog implementation the program uses and provides two. DialoguesQt shows Qt
 * message boxes and input, file and colour dialogs. DialoguesScriptes records each request in
 * lists and answers from queued replies, with fixed defaults when the queue is empty. dialogues()
 * returns the implementation given to definirDialogues; when none is set, including after
 * definirDialogues(nullptr), it uses a static DialoguesQt made on first use. Filters come as
 * "description|patterns|..." and are converted by FiltreQt.
 */
#include "platform/Dialogues.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

#include "platform/DialoguesQt.h"
#include "platform/DialoguesScriptes.h"

namespace {
Dialogues*& Courant() {
    // The pointer does not own what it points to; whoever calls definirDialogues keeps that object
    // alive.
    static Dialogues* d = nullptr;
    return d;
}
const QString NomApplication = QStringLiteral("Quarvane");
}  // namespace

Dialogues& dialogues() {
    if (!Courant()) {
        static DialoguesQt qt;
        Courant() = &qt;
    }
    return *Courant();
}

void definirDialogues(Dialogues* d) { Courant() = d; }

// ---- Qt ---------------------------------------------------------------------

QString FiltreQt(const QString& filtre) {
    // A filter with no "|" passes unchanged. Otherwise description and pattern pairs become Qt
    // filters, ";" turns into a space and pairs are joined with ";;". "Images|*.bmp;*.png|All|*.*"
    // gives "Images (*.bmp *.png);;All (*.*)". An unpaired last part is dropped.
    if (!filtre.contains('|')) return filtre;
    QStringList parts = filtre.split('|');
    QStringList sortie;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString motifs = parts[i + 1];
        motifs.replace(';', ' ');
        sortie << parts[i] + " (" + motifs + ")";
    }
    return sortie.join(";;");
}

ReponseMessage DialoguesQt::message(const QString& texte, IconeMessage icone, BoutonsMessage boutons,
                                    const QString& titre) {
    QMessageBox box;
    box.setWindowTitle(titre.isEmpty() ? NomApplication : titre);
    box.setText(texte);
    switch (icone) {
        case IconeMessage::Erreur: box.setIcon(QMessageBox::Critical); break;
        case IconeMessage::Avertissement: box.setIcon(QMessageBox::Warning); break;
        case IconeMessage::Information: box.setIcon(QMessageBox::Information); break;
        case IconeMessage::Question: box.setIcon(QMessageBox::Question); break;
        case IconeMessage::Aucune: box.setIcon(QMessageBox::NoIcon); break;
    }
    switch (boutons) {
        case BoutonsMessage::OK: box.setStandardButtons(QMessageBox::Ok); break;
        case BoutonsMessage::OKAnnuler: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
        case BoutonsMessage::OuiNon: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
        case BoutonsMessage::OuiNonAnnuler:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            break;
    }
    int r = box.exec();
    switch (r) {
        case QMessageBox::Ok: return ReponseMessage::OK;
        case QMessageBox::Yes: return ReponseMessage::Oui;
        case QMessageBox::No: return ReponseMessage::Non;
        // Cancel, or closing the box without a button, lands here. A box with only OK answers OK;
        // the others answer Annuler.
        default: return boutons == BoutonsMessage::OK ? ReponseMessage::OK : ReponseMessage::Annuler;
    }
}

bool DialoguesQt::saisie(const QString& invite, const QString& titre, const QString& defaut, QString& reponse) {
    bool ok = false;
    QString r = QInputDialog::getText(nullptr, titre.isEmpty() ? NomApplication : titre, invite,
                                      QLineEdit::Normal, defaut, &ok);
    // On cancel, reponse keeps its value.
    if (ok) reponse = r;
    return ok;
}

QString DialoguesQt::ouvrirFichier(const QString& titre, const QString& filtre, const QString& dossier) {
    return QFileDialog::getOpenFileName(nullptr, titre, dossier, FiltreQt(filtre));
}

QString DialoguesQt::ouvrirFichierFiltre(const QString& titre, const QString& filtre, int indexFiltre,
                                         const QString& nom) {
    const QString qt = FiltreQt(filtre);
    const QStringList filtres = qt.split(";;");
    // indexFiltre counts from 1. Zero or an index past the end gives no preselected filter (a null
    // pointer).
    QString choisi = indexFiltre >= 1 && indexFiltre <= filtres.size() ? filtres[indexFiltre - 1] : QString();
    return QFileDialog::getOpenFileName(nullptr, titre, nom, qt, choisi.isEmpty() ? nullptr : &choisi);
}

QString DialoguesQt::enregistrerFichier(const QString& titre, const QString& filtre, const QString& nomDefaut) {
    return QFileDialog::getSaveFileName(nullptr, titre, nomDefaut, FiltreQt(filtre));
}

bool DialoguesQt::choisirCouleur(int& couleur) { return choisirCouleurTitre(couleur, QString()); }

bool DialoguesQt::choisirCouleurTitre(int& couleur, const QString& titre) {
    // The int holds red in the low byte, green in the next and blue in the third, so 0x0000FF is
    // pure red. It is written back the same way.
    QColor depart(couleur & 0xFF, (couleur >> 8) & 0xFF, (couleur >> 16) & 0xFF);
    QColor c = QColorDialog::getColor(depart, nullptr, titre);
    // An invalid colour means the dialog was cancelled; couleur is left as it was.
    if (!c.isValid()) return false;
    couleur = c.red() + 256 * c.green() + 65536 * c.blue();
    return true;
}

// ---- scripted -----------------------------------------------------------------

ReponseMessage DialoguesScriptes::message(const QString& texte, IconeMessage icone, BoutonsMessage boutons,
                                          const QString& titre) {
    // An empty title is recorded as the application name, as the Qt dialogs show it. With no
    // queued reply, OK and OKAnnuler boxes answer OK and the others answer Oui.
    messages.append({texte, icone, boutons, titre.isEmpty() ? NomApplication : titre});
    if (!reponses.isEmpty()) return reponses.takeFirst();
    return (boutons == BoutonsMessage::OK || boutons == BoutonsMessage::OKAnnuler) ? ReponseMessage::OK
                                                                                  : ReponseMessage::Oui;
}

bool DialoguesScriptes::saisie(const QString& invite, const QString& titre, const QString& defaut,
                               QString& reponse) {
    saisies.append({invite, titre.isEmpty() ? NomApplication : titre, defaut});
    // An empty queue and a queued empty optional both act as a cancel, so a script can cancel one
    // prompt in the middle of a run.
    if (reponsesSaisie.isEmpty()) return false;
    std::optional<QString> r = reponsesSaisie.takeFirst();
    if (!r) return false;
    reponse = *r;
    return true;
}

QString DialoguesScriptes::ouvrirFichier(const QString& titre, const QString&, const QString&) {
    fichiersDemandes << titre;
    return reponsesFichier.isEmpty() ? QString() : reponsesFichier.takeFirst();
}

QString DialoguesScriptes::ouvrirFichierFiltre(const QString& titre, const QString& filtre, int indexFiltre,
                                               const QString& nom) {
    // The index and starting name are recorded. ouvrirFichier then records the title and takes the
    // reply from the same queue as the other file dialogs.
    indexFiltres << indexFiltre;
    nomsDepart << nom;
    return ouvrirFichier(titre, filtre, nom);
}

QString DialoguesScriptes::enregistrerFichier(const QString& titre, const QString&, const QString&) {
    fichiersDemandes << titre;
    return reponsesFichier.isEmpty() ? QString() : reponsesFichier.takeFirst();
}

bool DialoguesScriptes::choisirCouleurTitre(int& couleur, const QString& titre) {
    // The title is recorded, then the answer comes from the same colour queue as choisirCouleur.
    titresCouleur << titre;
    return choisirCouleur(couleur);
}

bool DialoguesScriptes::choisirCouleur(int& couleur) {
    if (reponsesCouleur.isEmpty()) return false;
    std::optional<int> c = reponsesCouleur.takeFirst();
    if (!c) return false;
    couleur = *c;
    return true;
}
