// The ellipse grid window: the export grid, one row per sub-population, with
// an editor laid over the current cell so that any cell can be corrected
// before the copy for Tolvenar.
#pragma once
#include <QLineEdit>
#include <QTableWidget>
#include <QWidget>

class Application;

class frmTableauElli : public QWidget {
    Q_OBJECT
public:
    explicit frmTableauElli(Application& app, QWidget* parent = nullptr);

    QTableWidget* grdTableau = nullptr;
    // Set after the grid's event filters are installed: the filter may run
    // before, and compares with it.
    QLineEdit* txtEdit = nullptr;

    // Text of a cell ("" when it has none) and setting it (centred for columns 1..9).
    QString cellule(int ligne, int colonne) const;
    void ecrit(int ligne, int colonne, const QString& texte);

    // Opens the editor over the current cell; code 0 for a click, otherwise
    // the character typed on the grid.
    void MSFlexGridEdit(int codeCaractere);
    // Navigation keys typed in the editor; shift state 1 Shift, 2 Ctrl, 4 Alt.
    void EditKeyCode(int codeTouche, int etatMaj);
    // Commit: the editor's text into the cell it was opened on, editor hidden.
    void Valide();

    int LigneEditee = 0, ColonneEditee = 0;
    bool ToucheDecimale = false;

    // The least client size that shows every column and the header with up
    // to three rows of a grid of `lignes` rows.
    QSize tailleUtile(int lignes) const;

protected:
    bool eventFilter(QObject* objet, QEvent* e) override;
    void resizeEvent(QResizeEvent*) override;

private:
    Application& app_;
};
