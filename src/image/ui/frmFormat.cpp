/*
 * Tool window whose only content is a read-only, unwrapped text box filling it edge to edge.
 * montre resets the caption and replaces the text with the dump, CRLF turned to LF.
 */
#include "image/ui/frmFormat.h"

#include <QVBoxLayout>

frmFormat::frmFormat(QWidget* parent) : QWidget(parent, Qt::Tool) {
    setObjectName("frmFormat");
    setWindowTitle("Format TIFF");
    RTB = new QPlainTextEdit(this);
    RTB->setObjectName("RTB");
    RTB->setReadOnly(true);
    RTB->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(RTB);
    resize(480, 360);
}

void frmFormat::montre(const QString& dump) {
    setWindowTitle("Format TIFF");
    QString t = dump;
    t.replace("\r\n", "\n");
    RTB->setPlainText(t);
}
