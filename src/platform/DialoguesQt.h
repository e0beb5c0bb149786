// The dialogs of the program, on Qt's standard boxes.
#pragma once
#include "platform/Dialogues.h"

class DialoguesQt : public Dialogues {
public:
    ReponseMessage message(const QString& texte, IconeMessage icone, BoutonsMessage boutons,
                           const QString& titre) override;
    bool saisie(const QString& invite, const QString& titre, const QString& defaut, QString& reponse) override;
    QString ouvrirFichier(const QString& titre, const QString& filtre, const QString& dossier) override;
    QString enregistrerFichier(const QString& titre, const QString& filtre, const QString& nomDefaut) override;
    QString ouvrirFichierFiltre(const QString& titre, const QString& filtre, int indexFiltre,
                                const QString& nom) override;
    bool choisirCouleur(int& couleur) override;
    bool choisirCouleurTitre(int& couleur, const QString& titre) override;
};

// A filter written the old way ("Images|*.bmp;*.jpg|All|*.*") as a Qt filter
// ("Images (*.bmp *.jpg);;All (*.*)"); a Qt filter is returned unchanged.
QString FiltreQt(const QString& filtre);
