// The TIFF tag window: the readable dump of the last TIFF header parsed.
#pragma once
#include <QPlainTextEdit>
#include <QWidget>

class frmFormat : public QWidget {
    Q_OBJECT
public:
    explicit frmFormat(QWidget* parent = nullptr);
    QPlainTextEdit* RTB = nullptr;
    // Sets the caption "Format TIFF" and the dump (CRLF line ends accepted).
    void montre(const QString& dump);
};
