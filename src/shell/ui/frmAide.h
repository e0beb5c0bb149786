// The help windows: frmAide, six formatted text pages (the main window's tab,
// plus 3 in English), and frmAideHtml, which shows the HTML start page of the
// help kept in the folder "html" beside the executable.
#pragma once
#include <QTextBrowser>
#include <QWidget>

#include <array>

class frmAide : public QWidget {
    Q_OBJECT
public:
    // The load handler: every page box at (0, 0), hidden; page PageAide shown.
    explicit frmAide(const int& PageAide, QWidget* parent = nullptr);

    std::array<QTextBrowser*, 6> RichTextBox1{};

    // Hides every page box and shows box `page`, sized to the window.
    void montrePage(int page);
    int pageMontree() const { return page_; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    const int& PageAide_;
    int page_ = 0;
    void ajustePage();
};

class frmAideHtml : public QWidget {
    Q_OBJECT
public:
    explicit frmAideHtml(QWidget* parent = nullptr);

    QTextBrowser* WebBrowser1;

    // Shows the local HTML file at `chemin`; when it does not exist, a short
    // page saying so (French or English).
    void navigue(const QString& chemin, bool anglais);

protected:
    void resizeEvent(QResizeEvent* e) override;
};

// Formatted text of a help document (0: image page, 1: phases and counting
// page) in French or English.
QString DocumentAide(int document, bool anglais);
// The document shown by page box 0 to 5.
int DocumentDePage(int page);
