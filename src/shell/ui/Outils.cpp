/*
 * Qt-side wrappers over the shell's text helpers: each one turns the QString into a UTF-32 string,
 * calls the shared routine of the same job, and turns the result back, so the windows only handle
 * QString and QLineEdit.
 */
#include "shell/ui/Outils.h"

#include "shell/Chemins.h"
#include "shell/Saisie.h"

QString CorrigeDecimale(const QString& texte, char separateurDecimal, char separateurEtranger) {
    QString r = texte;
    r.replace(QChar(separateurEtranger), QChar(separateurDecimal));
    return r;
}

void AppliqueFiltreNumerique(QLineEdit* boite, char separateurDecimal, char separateurEtranger, bool signeAccepte) {
    std::u32string t = boite->text().toStdU32String();
    std::u32string f = FiltreNumerique(t, static_cast<unsigned char>(separateurDecimal),
                                       static_cast<unsigned char>(separateurEtranger), signeAccepte);
    // Writing back only when the filter changed something keeps the textChanged connection made by
    // InstalleFiltreNumerique from looping: the setText it triggers filters the text again, finds
    // nothing to change as long as filtering twice gives the same text, and stops.
    if (f != t) boite->setText(QString::fromStdU32String(f));
}

void InstalleFiltreNumerique(QLineEdit* boite, char separateurDecimal, char separateurEtranger, bool signeAccepte) {
    // The lambda copies the box pointer and the separators, so they stay valid after this call
    // returns; with the box as context object, the connection goes away when the box is destroyed.
    QObject::connect(boite, &QLineEdit::textChanged, boite, [=](const QString&) {
        AppliqueFiltreNumerique(boite, separateurDecimal, separateurEtranger, signeAccepte);
    });
}

void RaccourciChemin(const QString& chemin, QString& court, QString& complet) {
    std::u32string c, t;
    ::RaccourciChemin(chemin.toStdU32String(), c, t);
    court = QString::fromStdU32String(c);
    complet = QString::fromStdU32String(t);
}
