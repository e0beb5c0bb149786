// Message boxes, input boxes and file dialogs behind one interface: a Qt
// implementation for the program and a scripted one for tests, so a test can
// answer "OK" or a file name and read the exact text shown.
#pragma once
#include <QString>
#include <QStringList>

class QWidget;

enum class IconeMessage { Aucune, Erreur, Avertissement, Information, Question };
enum class BoutonsMessage { OK, OKAnnuler, OuiNon, OuiNonAnnuler };
enum class ReponseMessage { OK, Annuler, Oui, Non };

class Dialogues {
public:
    virtual ~Dialogues() = default;
    // A box without title shows the application's name "Quarvane".
    virtual ReponseMessage message(const QString& texte, IconeMessage icone = IconeMessage::Aucune,
                                   BoutonsMessage boutons = BoutonsMessage::OK,
                                   const QString& titre = QString()) = 0;
    // Input box: returns false when cancelled (the caller then treats it as an
    // empty answer or keeps its value, as it says).
    virtual bool saisie(const QString& invite, const QString& titre, const QString& defaut,
                        QString& reponse) = 0;
    // File dialogs: an empty result means cancelled (or any dialog error).
    virtual QString ouvrirFichier(const QString& titre, const QString& filtre,
                                  const QString& dossier = QString()) = 0;
    virtual QString enregistrerFichier(const QString& titre, const QString& filtre,
                                       const QString& nomDefaut = QString()) = 0;
    // The open dialog starting on filter `indexFiltre` (1 = the first) with
    // `nom` in its file-name box; dialogs that cannot choose ignore both.
    virtual QString ouvrirFichierFiltre(const QString& titre, const QString& filtre, int indexFiltre,
                                        const QString& nom) {
        (void)indexFiltre;
        return ouvrirFichier(titre, filtre, nom);
    }
    // Colour dialog: returns false when cancelled; colour as red + 256*green + 65536*blue.
    virtual bool choisirCouleur(int& couleur) = 0;
    // The same with a title on the dialog (dialogs that cannot show one ignore it).
    virtual bool choisirCouleurTitre(int& couleur, const QString& titre) {
        (void)titre;
        return choisirCouleur(couleur);
    }
};

// The dialogs in force (the Qt ones in the program, a scripted one in tests).
Dialogues& dialogues();
void definirDialogues(Dialogues* d);
