// The printed results page and the metafiles of the figures in the running
// program: the "Imprimer" button of the main window with its preview page
// frmPage, the printer menu, the line-width list and its sample line, the
// results sheet of page cell 1, and the metafile command of the results
// windows.
#pragma once
#include <QImage>
#include <QWidget>

#include "results/FeuilleResultats.h"

class Application;
class SurfaceDessin;
class frmFourier;
class frmInterceptsOPF;

// The preview page: white, persistent drawing, 10710 x 14880 twips.
class frmPage : public QWidget {
    Q_OBJECT
public:
    explicit frmPage(QWidget* parent = nullptr);
    QImage image;
    // Cls: the page white again.
    void Efface();

protected:
    void paintEvent(QPaintEvent*) override;
};

// Connects the main window's "Imprimer", "&Imprimante" and line-width list,
// and registers frmPage.
void InstalleImpression(Application& app);

// Hooks of the results windows, set when each is loaded: the results sheet
// and the metafile command.
void ConnecteImpressionFourier(Application& app, frmFourier& f);

// EnregistreFigureWmf(n): asks for a file and writes drawing list n as a
// metafile, reporting failures itself.
void EnregistreFigureWmf(Application& app, int numero);

// The click of "Imprimer": page shown, "Impression?", then the printer.
void ImprimeResultats(Application& app);

// The six cells of the results page on any target: the count diagram with the
// sheet in cell 1, the four roses in cells 3 to 6; `imprimante` selects the
// printer style (cells 11 to 16).
void DessinePageResultats(Application& app, SurfaceDessin& cible, bool imprimante);

// The captions the results sheet copies, as the windows show them now.
ValeursFeuille LitValeursFeuille(const Application& app, const frmFourier& f);

frmPage* FenetrePage(Application& app);
