/*
 * Shows the export table with no headers; row 0 and column 0 are painted as headers by ecrit. A
 * frameless line edit inside the grid's viewport serves as the cell editor. A click or a character
 * typed on the grid opens it through MSFlexGridEdit. Keys pressed in the editor are turned into
 * codes by CodeTouche and EtatMaj and handled by EditKeyCode. Valide or a change of current cell
 * writes the text back, but only into the cell recorded in LigneEditee and ColonneEditee when the
 * editor opened. tailleUtile gives the client size for a given row count.
 */
#include "ellipses/ui/frmTableauElli.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>

#include <algorithm>

#include "ellipses/ui/ModuleEllipses.h"
#include "platform/Plateforme.h"
#include "shell/ui/Application.h"

frmTableauElli::frmTableauElli(Application& app, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      app_(app) {
    setObjectName("frmTableauElli");
    setAttribute(Qt::WA_DeleteOnClose);
    resize(Twips(8295), Twips(2250));

    grdTableau = new QTableWidget(this);
    grdTableau->setObjectName("grdTableau");
    grdTableau->horizontalHeader()->hide();
    grdTableau->verticalHeader()->hide();
    // The grid itself is never edited; text changes go through txtEdit and ecrit.
    grdTableau->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdTableau->setSelectionMode(QAbstractItemView::SingleSelection);
    grdTableau->verticalHeader()->setDefaultSectionSize(Twips(241));
    grdTableau->installEventFilter(this);
    grdTableau->viewport()->installEventFilter(this);

    // Parented to the viewport so that visualRect coordinates place it exactly over a cell.
    txtEdit = new QLineEdit(grdTableau->viewport());
    txtEdit->setObjectName("txtEdit");
    txtEdit->setFrame(false);
    txtEdit->setAlignment(Qt::AlignCenter);
    txtEdit->hide();
    txtEdit->installEventFilter(this);

    // A click updates the viewer's rectangle, then opens the editor with code 0, which selects the
    // cell's text.
    connect(grdTableau, &QTableWidget::cellClicked, this, [this](int, int) {
        AfficheImagette(app_);
        MSFlexGridEdit(0);
    });
    // LeaveCell: the edit goes to the cell it was opened on.
    connect(grdTableau, &QTableWidget::currentCellChanged, this,
            [this](int, int, int ligne, int colonne) {
                // The previous cell's coordinates are compared, so an editor opened elsewhere
                // never writes into the cell being left.
                if (!txtEdit->isVisible()) return;
                if (ligne == LigneEditee && colonne == ColonneEditee) ecrit(ligne, colonne, txtEdit->text());
                txtEdit->hide();
            });

    // Placed below the main window.
    const QRect p = app.spo->frameGeometry();
    // Right edge 1690 twips past the main window's right edge, top 100 twips below its bottom.
    move(p.x() + p.width() - width() + Twips(1690), p.y() + p.height() + Twips(100));
}

QString frmTableauElli::cellule(int ligne, int colonne) const {
    const QTableWidgetItem* i = grdTableau->item(ligne, colonne);
    return i ? i->text() : QString();
}

void frmTableauElli::ecrit(int ligne, int colonne, const QString& texte) {
    // Out-of-range cells are ignored; a cell without an item gets one.
    if (ligne < 0 || colonne < 0 || ligne >= grdTableau->rowCount() || colonne >= grdTableau->columnCount()) return;
    QTableWidgetItem* i = grdTableau->item(ligne, colonne);
    if (!i) {
        i = new QTableWidgetItem;
        grdTableau->setItem(ligne, colonne, i);
    }
    i->setText(texte);
    // Columns 1 and up are centred; row 0 and column 0 take the button colour as headers.
    if (colonne >= 1) i->setTextAlignment(Qt::AlignCenter);
    if (ligne == 0 || colonne == 0) i->setBackground(palette().button());
}

void frmTableauElli::MSFlexGridEdit(int code) {
    const int l = grdTableau->currentRow(), c = grdTableau->currentColumn();
    // No current cell: the editor does not open.
    if (l < 0 || c < 0) return;
    const QString texte = cellule(l, c);
    // Code 0 selects existing text so typing replaces it; control codes 1..31 open it with the
    // caret at the end; any other code is appended, so typing "5" on a cell holding "1" gives
    // "15".
    if (code == 0) {
        txtEdit->setText(texte);
        if (!texte.isEmpty())
            txtEdit->selectAll();
        else
            txtEdit->end(false);
    } else if (code >= 1 && code <= 31) {
        txtEdit->setText(texte);
        txtEdit->end(false);
    } else {
        txtEdit->setText(texte + QChar(code));
        txtEdit->end(false);
    }
    // Opened over the cell, with its position recorded for Valide and the cell-change handler.
    txtEdit->setGeometry(grdTableau->visualRect(grdTableau->model()->index(l, c)));
    txtEdit->show();
    LigneEditee = l;
    ColonneEditee = c;
    txtEdit->setFocus();
}

void frmTableauElli::Valide() {
    if (txtEdit->isVisible()) {
        // Written only while the current cell is still the one opened.
        if (grdTableau->currentRow() == LigneEditee && grdTableau->currentColumn() == ColonneEditee)
            ecrit(LigneEditee, ColonneEditee, txtEdit->text());
    }
    txtEdit->hide();
}

void frmTableauElli::EditKeyCode(int code, int etat) {
    // The decimal flag lasts for one key only; with Ctrl alone (state 2) navigation keys do
    // nothing.
    ToucheDecimale = false;
    if (etat == 2) return;
    const int l = grdTableau->currentRow(), c = grdTableau->currentColumn();
    switch (code) {
        // Enter commits, lets the resulting events run, then moves right, or from the last column
        // to column 1 of the next row; on the last cell it stays put.
        case 13:
            grdTableau->setFocus();
            Valide();
            QCoreApplication::processEvents();
            if (c < grdTableau->columnCount() - 1)
                grdTableau->setCurrentCell(l, c + 1);
            else if (l < grdTableau->rowCount() - 1)
                grdTableau->setCurrentCell(l + 1, 1);
            break;
        // Escape discards the text; the cell keeps its old value.
        case 27:
            txtEdit->hide();
            grdTableau->setFocus();
            break;
        case 38:
            grdTableau->setFocus();
            Valide();
            QCoreApplication::processEvents();
            // Stops at row 1, so the header row is never entered.
            if (l > 1) grdTableau->setCurrentCell(l - 1, c);
            break;
        case 40:
            grdTableau->setFocus();
            Valide();
            QCoreApplication::processEvents();
            if (l < grdTableau->rowCount() - 1) grdTableau->setCurrentCell(l + 1, c);
            break;
        case 110: ToucheDecimale = true; break;
        default: break;
    }
}

namespace {

// Maps Qt keys to the codes EditKeyCode handles: 13 Enter, 27 Escape, 38 Up, 40 Down, 110 the
// keypad's comma or point, 0 anything else.
int CodeTouche(const QKeyEvent* k) {
    switch (k->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: return 13;
        case Qt::Key_Escape: return 27;
        case Qt::Key_Up: return 38;
        case Qt::Key_Down: return 40;
        default: break;
    }
    if ((k->modifiers() & Qt::KeypadModifier) && (k->text() == "," || k->text() == ".")) return 110;
    return 0;
}

// Shift 1, Ctrl 2, Alt 4, combined; Ctrl with Shift gives 3, not 2.
int EtatMaj(Qt::KeyboardModifiers m) {
    int e = 0;
    if (m & Qt::ShiftModifier) e |= 1;
    if (m & Qt::ControlModifier) e |= 2;
    if (m & Qt::AltModifier) e |= 4;
    return e;
}

}  // namespace

bool frmTableauElli::eventFilter(QObject* objet, QEvent* e) {
    if (objet == txtEdit && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const int code = CodeTouche(k);
        EditKeyCode(code, EtatMaj(k->modifiers()));
        // Navigation keys without Ctrl alone are consumed here, so the line edit never sees them.
        if (code == 13 && EtatMaj(k->modifiers()) != 2) return true;  // Enter is swallowed
        if ((code == 38 || code == 40 || code == 27) && EtatMaj(k->modifiers()) != 2) return true;
        if (code == 110 || ToucheDecimale) {
            // The keypad's decimal key always types a point.
            if (k->text() == ",") {
                txtEdit->insert(".");
                ToucheDecimale = false;
                return true;
            }
            ToucheDecimale = false;
        }
        // Enter is consumed even with Ctrl, which EditKeyCode ignored.
        if (code == 13) return true;
        return false;
    }
    // Focus returning to the grid commits any open edit.
    if (objet == grdTableau && e->type() == QEvent::FocusIn) {
        Valide();
        return false;
    }
    if (objet == grdTableau && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const QString t = k->text();
        // A single character typed without Ctrl or Alt opens the editor; DEL (127) and an empty
        // code do not.
        if (t.size() == 1 && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            const int code = t.at(0).unicode();
            if (code >= 1 && code != 127) {
                MSFlexGridEdit(code);
                return true;
            }
        }
    }
    return QWidget::eventFilter(objet, e);
}

void frmTableauElli::resizeEvent(QResizeEvent*) {
    // The grid fills the client area (the window's outer size less its
    // caption and borders).
    grdTableau->setGeometry(0, 0, width(), height());
}

QSize frmTableauElli::tailleUtile(int lignes) const {
    // Every column, and the header with up to three rows, without scrolling
    // sideways.
    const QTableWidget* t = grdTableau;
    // Frames on both sides, room for a vertical scrollbar, and every column's width.
    int largeur = 2 * t->frameWidth() + t->verticalScrollBar()->sizeHint().width();
    for (int k = 0; k < t->columnCount(); ++k) largeur += t->columnWidth(k);
    // Rows shown are clamped to 1..4: 10 rows give 4, 0 rows give 1; the 2 extra pixels leave
    // slack below the last row.
    const int montrees = std::min(std::max(lignes, 1), 4);
    const int hauteur = 2 * t->frameWidth() + montrees * t->verticalHeader()->defaultSectionSize() + 2;
    return {largeur, hauteur};
}
