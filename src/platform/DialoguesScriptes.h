// Dialogs for tests: record every text shown and give queued answers.
#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "platform/Dialogues.h"

class DialoguesScriptes : public Dialogues {
public:
    struct Message {
        QString texte;
        IconeMessage icone;
        BoutonsMessage boutons;
        QString titre;  // as shown: "Quarvane" when none was given
    };
    struct Saisie {
        QString invite, titre, defaut;
    };

    // What was shown, in order.
    QList<Message> messages;
    QList<Saisie> saisies;
    QStringList fichiersDemandes;  // titles of the file dialogs

    // Queued answers; when a queue is empty: the first button (OK or Oui),
    // a cancelled input box, a cancelled file dialog, a cancelled colour.
    QList<ReponseMessage> reponses;
    QList<std::optional<QString>> reponsesSaisie;
    QStringList reponsesFichier;
    QList<std::optional<int>> reponsesCouleur;

    ReponseMessage message(const QString& texte, IconeMessage icone, BoutonsMessage boutons,
                           const QString& titre) override;
    bool saisie(const QString& invite, const QString& titre, const QString& defaut, QString& reponse) override;
    QString ouvrirFichier(const QString& titre, const QString& filtre, const QString& dossier) override;
    QString enregistrerFichier(const QString& titre, const QString& filtre, const QString& nomDefaut) override;
    QString ouvrirFichierFiltre(const QString& titre, const QString& filtre, int indexFiltre,
                                const QString& nom) override;
    // Filter index and file name each filtered open dialog started with.
    QList<int> indexFiltres;
    QStringList nomsDepart;
    bool choisirCouleur(int& couleur) override;
    bool choisirCouleurTitre(int& couleur, const QString& titre) override;
    QStringList titresCouleur;  // titles of the colour dialogs that had one

    QString dernierMessage() const { return messages.isEmpty() ? QString() : messages.back().texte; }
};
