// What a piece of work shows and keeps, recorded so that two reads of a
// work file can be compared: the settings a count was made with, the
// controls of the main window, the Fourier window's texts; a file's bytes;
// and the pictures of black ellipses the work-file tests count.
#pragma once
#include <QtTest>

#include <QPlainTextEdit>

#include "../../shell/ui/Essai.h"
#include "results/ui/InstalleResultats.h"
#include "results/ui/frmFourier.h"
#include "workfile/SessionItc.h"

namespace {

QByteArray Octets(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every text a window shows: labels and boxes.
QStringList Textes(QWidget* w) {
    QStringList l;
    if (!w) return {"(none)"};
    // (The diagram's read-out follows the pointer.)
    for (QLabel* x : w->findChildren<QLabel*>())
        if (x->objectName() != "lblCurseur") l << x->objectName() + "=" + x->text();
    for (QLineEdit* x : w->findChildren<QLineEdit*>()) l << x->objectName() + "=" + x->text();
    for (QPlainTextEdit* x : w->findChildren<QPlainTextEdit*>()) l << x->objectName() + "=" + x->toPlainText();
    return l;
}

// What the count was made with, what the main window shows of the settings
// the file keeps, and the Fourier window.
struct Releve {
    QStringList comptage, controles, fourier;
};

Releve Releve_(essai::Programme& p) {
    Releve r;
    Travail& t = p.t();
    frmSPO& f = p.f();
    const ReglagesComptes& g = t.comptes.Reglages;
    r.comptage << QString("valides=%1").arg(g.Valides) << QString("pas=%1").arg(g.PasAngulaire)
               << QString("interligne=%1").arg(g.Interligne) << QString("demiFiltre=%1").arg(g.DemiFiltre)
               << QString("grille=%1x%2").arg(g.CFX).arg(g.CFY) << QString("pasCSD=%1").arg(g.PasCSD)
               << QString("curseur=%1").arg(g.Curseur) << QString("seuil=%1").arg(g.SeuilComptage, 0, 'g', 17)
               << QString("longueurPixel=%1").arg(t.outils.LongueurPixel, 0, 'g', 17)
               << QString("surfacePixel=%1").arg(t.outils.SurfacePixel, 0, 'g', 17)
               << QString("ordre=%1").arg(t.fourier.OrdreFourier, 0, 'g', 17);
    // The counts of the counted phases, whole and by cellule (slot 8, the
    // selection, is the results' scratch space).
    double somme = 0;
    const int P = t.phases.DernierePhase + 1;
    for (int k = 0; k < P; ++k) {
        for (int d = 0; d < 180; ++d) somme += t.comptes.ComptesIntercepts(k, d) * (k + 1) * (d + 1);
        somme += t.comptes.SurfacePhases(k);
        for (int n = 0; n < CellulesParClasse; ++n)
            for (int d = 0; d < 180; ++d)
                somme += (t.comptes.ComptesIntercepts(RangCellule(k, n), d) + t.comptes.SurfacePhases(RangCellule(k, n))) *
                         (n + 1);
    }
    r.comptage << QString("comptes=%1").arg(somme, 0, 'g', 17);
    r.controles << "Combo3=" + f.Combo3->currentText() << "ComboC3=" + f.ComboC3->currentText()
                << "ComboC1=" + f.ComboC1->currentText() << "lblFiltre=" + f.lblFiltre->text()
                << "Slider2=" + QString::number(f.Slider2->value()) << "txtPasCSD=" + f.txtPasCSD->text()
                << "ComboCFX=" + f.ComboCFX->currentText() << "ComboCFY=" + f.ComboCFY->currentText()
                << "unité=" + f.unité->currentText() << "TextColonnes=" + f.TextColonnes->text()
                // "1" or "1.000000" in "pxl": the number shown.
                << "lblEchelle=" + QString::number(QLocale().toDouble(f.lblEchelle->text()), 'g', 17)
                << "lblEchelleA=" + QString::number(QLocale().toDouble(f.lblEchelleA->text()), 'g', 17);
    for (QLineEdit* e : {f.txtLeftImg, f.txtTopImg, f.txtRightImg, f.txtBottomImg})
        r.controles << e->objectName() + "=" + e->text();
    if (frmFourier* ff = FenetreFourier(*p.app)) r.controles << "txtKT=" + ff->txtKT->text();
    if (t.comptes.ComptesMax > 0) {
        f.CmdC2->click();
        r.fourier = Textes(FenetreFourier(*p.app));
    }
    return r;
}

// A picture of black ellipses on white, `w` x `h` pixels, centred on the
// first ellipse when it is smaller than it.
QString Image(const QString& dossier, int w, int h) {
    const QString chemin = dossier + QString("/ellipses%1x%2.bmp").arg(w).arg(h);
    const int x = w < 52 ? 30 - w / 2 : 0, y = h < 52 ? 30 - h / 2 : 0;
    if (!QFile::exists(chemin)) {
        QImage q = essai::Ellipses(30).copy(x, y, w, h);
        // The last column as the one before it, which a work file keeps for it.
        for (int j = 0; j < h; ++j) q.setPixel(w - 1, j, q.pixel(w - 2, j));
        q.save(chemin, "BMP");
    }
    return chemin;
}

}  // namespace
