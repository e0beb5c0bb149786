/*
 * Builds the erosion-dilation dialog as a fixed-size Qt tool window with a caption, a one-line box
 * preset to "1" and a default OK button. Whoever owns the dialog reads the box when OK is clicked.
 */
#include "preprocessing/ui/frmPassages.h"

#include "platform/Plateforme.h"

frmPassages::frmPassages(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName("frmPassages");
    setWindowTitle("Erosion-Dilatation");
    // 4260 x 765 twips outside, the caption bar taken off.
    setFixedSize(Twips(4170), Twips(375));
    LabelPassages = new QLabel("Nombre de passages", this);
    LabelPassages->setObjectName("LabelPassages");
    PlaceTwips(LabelPassages, 120, 60, 1695, 255);
    TextPassage = new QLineEdit("1", this);
    TextPassage->setObjectName("TextPassage");
    PlaceTwips(TextPassage, 1935, 30, 1095, 300);
    Command1 = new QPushButton("OK", this);
    Command1->setObjectName("Command1");
    PlaceTwips(Command1, 3150, 15, 900, 345);
    Command1->setDefault(true);
    // Return in the box clicks OK, so the owner needs only the button's clicked signal to cover
    // both ways of confirming.
    connect(TextPassage, &QLineEdit::returnPressed, Command1, &QPushButton::click);
}
