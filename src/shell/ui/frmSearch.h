// The maintenance window of the help archive: lists a folder's files into
// "listeweb.txt", packs the listed files into "listeweb.bin", and unpacks that
// pair into the folder "html" for checking. Opened by the main window's access
// code; its texts exist in one form only.
#pragma once
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

#include <array>

class Application;

class frmSearch : public QWidget {
    Q_OBJECT
public:
    // The load handler: txtStartDir receives the folder of the executable.
    explicit frmSearch(Application& app, QWidget* parent = nullptr);

    std::array<QLabel*, 2> Label1{};
    QLineEdit* txtStartDir;
    QLineEdit* txtFilePattern;
    QPlainTextEdit* txtResult;
    QPushButton* cmdSearch;
    QPushButton* cmdCompaction;
    QPushButton* cmdDecompaction;
    QLabel* Label2;

    // Lists the files of `dossier` (ending with "/") matching `motif`, sets
    // Label2 to their number and writes "listeweb.txt" beside the executable
    // when there is at least one. Returns the listing text.
    QString ListeFichiers(const QString& dossier, const QString& motif);

    void Search();
    void Compaction();
    void Decompaction();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    Application& app_;
    QString dossierExecutable() const;  // ends with "/"
    // Steps shared by the packing and the unpacking: show the list, start the
    // progress window. False (after a message) when the list is unusable.
    bool debutListe(int& nombre);
};
