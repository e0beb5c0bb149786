// The small dialog of the erosion and dilation: the number of passes and "OK".
// Its texts are French in both languages. It stays loaded once shown, so the
// box keeps the last number typed.
#pragma once
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

class frmPassages : public QWidget {
    Q_OBJECT
public:
    explicit frmPassages(QWidget* parent = nullptr);

    QLabel* LabelPassages;
    QLineEdit* TextPassage;
    QPushButton* Command1;
};
