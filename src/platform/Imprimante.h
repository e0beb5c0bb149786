// The printer of the program: one printer for the life of the process, chosen
// and set up with the printer dialog, drawn on by the printed results page.
// Tests replace the dialog and point the printer at a PDF file.
#pragma once
#include <QString>

#include <functional>

class QPrinter;

// The printer in force (the system's default until the dialog chooses another).
QPrinter& imprimante();

// False when no printer is set up: the system offers none, so the printer in
// force is the PDF file printer, and no file has been chosen for it.
bool imprimanteInstallee();
// False when the printer in force cannot take a page (a file printer
// without a file, a printer that no longer exists).
bool imprimantePrete();
// After a refused job: a fresh printer with the same choice and settings,
// so that the next job does not find the refused one still open.
void retablitImprimante();

// Outcome of the printer dialog.
struct IssueDialogueImprimante {
    enum Genre { Choisie, Annulee, Erreur } genre = Annulee;
    int numero = 0;        // for Erreur
    QString description;   // for Erreur
};

// Shows the printer dialog on the printer in force.
IssueDialogueImprimante montreDialogueImprimante();
// Replaces the dialog (tests); an empty function restores Qt's dialog.
void definirDialogueImprimante(std::function<IssueDialogueImprimante(QPrinter&)> dialogue);
