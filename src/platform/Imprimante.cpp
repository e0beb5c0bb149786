/*
 * Keeps one high-resolution QPrinter for the whole process, reached through imprimante(), and lets
 * tests replace the print dialog with a stored function. The readiness checks only read the
 * printer's output format, file name and validity. retablitImprimante swaps in a copy of the
 * printer's settings and keeps the old one alive. montreDialogueImprimante calls the stored
 * function when one is set, else runs QPrintDialog.
 */
#include "platform/Imprimante.h"

#include <QPrintDialog>
#include <QPrinter>
#include <vector>

namespace {

std::function<IssueDialogueImprimante(QPrinter&)>& Dialogue() {
    static std::function<IssueDialogueImprimante(QPrinter&)> d;
    return d;
}

QPrinter*& Courante() {
    // Kept to the end of the process, past the application object.
    static QPrinter* p = new QPrinter(QPrinter::HighResolution);
    return p;
}

}  // namespace

QPrinter& imprimante() { return *Courante(); }

bool imprimanteInstallee() {
    const QPrinter& p = imprimante();
    // Only PDF output with no file name counts as not installed; a native printer counts as
    // installed even when invalid.
    return !(p.outputFormat() == QPrinter::PdfFormat && p.outputFileName().isEmpty());
}

bool imprimantePrete() {
    const QPrinter& p = imprimante();
    if (p.outputFormat() == QPrinter::PdfFormat) return !p.outputFileName().isEmpty();
    return p.isValid();
}

void retablitImprimante() {
    QPrinter* ancienne = Courante();
    auto* n = new QPrinter(QPrinter::HighResolution);
    n->setOutputFormat(ancienne->outputFormat());
    // The printer name is copied only for native output; for PDF output the file name holds the
    // choice.
    if (ancienne->outputFormat() == QPrinter::NativeFormat) n->setPrinterName(ancienne->printerName());
    n->setOutputFileName(ancienne->outputFileName());
    n->setPageLayout(ancienne->pageLayout());
    n->setColorMode(ancienne->colorMode());
    n->setCopyCount(ancienne->copyCount());
    n->setCollateCopies(ancienne->collateCopies());
    n->setDuplex(ancienne->duplex());
    n->setPageOrder(ancienne->pageOrder());
    n->setPaperSource(ancienne->paperSource());
    Courante() = n;
    // The refused printer may still hold its engine open: it is not destroyed,
    // only kept aside to the end of the process.
    static auto* misesDeCote = new std::vector<QPrinter*>;  // never destroyed either
    misesDeCote->push_back(ancienne);
}

IssueDialogueImprimante montreDialogueImprimante() {
    QPrinter& p = imprimante();
    if (Dialogue()) return Dialogue()(p);
    QPrintDialog d(&p);
    IssueDialogueImprimante r;
    // Qt's dialog gives only Choisie or Annulee; Erreur can come only from a replacement function.
    r.genre = d.exec() == QDialog::Accepted ? IssueDialogueImprimante::Choisie : IssueDialogueImprimante::Annulee;
    return r;
}

void definirDialogueImprimante(std::function<IssueDialogueImprimante(QPrinter&)> dialogue) {
    Dialogue() = std::move(dialogue);
}
