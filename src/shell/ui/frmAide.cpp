/*
 * Builds the two help windows. frmAide creates six hidden text boxes filled from DocumentAide and
 * shows one at a time through montrePage, keeping the shown box sized to the window. It holds a
 * reference to the caller's page number and reads it again on each resize. frmAideHtml holds one
 * browser that navigue points at a local file, or at a generated notice when the file is absent.
 */
#include "shell/ui/frmAide.h"

#include <QFileInfo>
#include <QUrl>

#include <algorithm>

#include "platform/Plateforme.h"

namespace {

// Sizes that follow the window: its outer size less a margin in twips.
QSize TailleMoins(const QWidget* w, int margeLargeur, int margeHauteur) {
    const QRect g = w->frameGeometry();
    // std::max keeps a window smaller than its margin from giving a negative size; the box then
    // gets a zero size.
    return {std::max(0, g.width() - Twips(margeLargeur)), std::max(0, g.height() - Twips(margeHauteur))};
}

}  // namespace

// Pages 0 and 3 show document 0, and pages 1, 2, 4 and 5 show document 1.
int DocumentDePage(int page) { return page % 3 == 0 ? 0 : 1; }

// PageAide is kept by reference, so the int passed in must outlive the window; InstalleAide passes
// app.travail.shell.PageAide.
frmAide::frmAide(const int& PageAide, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      PageAide_(PageAide) {
    setObjectName("frmAide");
    setWindowTitle(QString::fromUtf8("Aide de Quarvane - Help - © les auteurs de Quarvane / the Quarvane authors"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(Twips(6720), Twips(5625));
    for (int i = 0; i < 6; ++i) {
        auto* b = new QTextBrowser(this);
        b->setObjectName(QString("RichTextBox1(%1)").arg(i));
        b->setOpenExternalLinks(true);
        // Boxes 3 to 5 hold the English text of boxes 0 to 2.
        b->setHtml(DocumentAide(DocumentDePage(i), i >= 3));
        b->move(0, 0);
        b->hide();
        RichTextBox1[static_cast<std::size_t>(i)] = b;
    }
    montrePage(PageAide_);
}

void frmAide::montrePage(int page) {
    // Out-of-range pages are clamped rather than refused: 7 shows page 5 and -1 shows page 0.
    page_ = std::clamp(page, 0, 5);
    for (QTextBrowser* b : RichTextBox1) b->hide();
    // The box is sized before it is shown, so it never appears at its old size.
    ajustePage();
    RichTextBox1[static_cast<std::size_t>(page_)]->show();
}

void frmAide::ajustePage() {
    RichTextBox1[static_cast<std::size_t>(page_)]->resize(TailleMoins(this, 100, 400));
}

void frmAide::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // The box of the page last chosen follows the window.
    page_ = std::clamp(PageAide_, 0, 5);
    ajustePage();
}

frmAideHtml::frmAideHtml(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("frmAideHtml");
    setWindowTitle(QString::fromUtf8("Quarvane - pages d'aide / help pages - © les auteurs de Quarvane / the Quarvane authors"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(Twips(10920), Twips(9405));
    WebBrowser1 = new QTextBrowser(this);
    WebBrowser1->setObjectName("WebBrowser1");
    WebBrowser1->setOpenExternalLinks(true);
    // Fills the window at first; from then on resizeEvent sizes the browser with its margins.
    WebBrowser1->setGeometry(0, 0, width(), height());
}

void frmAideHtml::navigue(const QString& chemin, bool anglais) {
    const QUrl adresse = QUrl::fromLocalFile(chemin);
    if (!QFileInfo(chemin).isFile()) {
        // Clearing the source means a later call with this path, once the file exists, goes
        // through setSource instead of reload.
        WebBrowser1->setSource(QUrl());
        const QString titre = anglais ? QStringLiteral("Page not found") : QStringLiteral("Page introuvable");
        const QString texte =
            anglais ? QStringLiteral("The help page <b>%1</b> does not exist. The help pages are unpacked from the "
                                     "help archive \"listewebi.txt\" and \"listewebi.bin\", which must lie beside the "
                                     "program, into the folder \"html\" beside it.")
                    : QString::fromUtf8("La page d'aide <b>%1</b> n'existe pas. Les pages d'aide sont extraites de "
                                        "l'archive d'aide \"listewebi.txt\" et \"listewebi.bin\", placée à côté du "
                                        "programme, vers le dossier \"html\" à côté de lui.");
        // The path is HTML-escaped before being inserted, so characters such as < or & in a folder
        // name show as text and not as markup.
        WebBrowser1->setHtml(QString("<h3>%1</h3><p>%2</p>").arg(titre, texte.arg(chemin.toHtmlEscaped())));
        return;
    }
    // reload reads the file again even when the address has not changed, for example right after
    // InstalleAideHtml has unpacked it.
    if (WebBrowser1->source() == adresse) WebBrowser1->reload();
    else WebBrowser1->setSource(adresse);
}

void frmAideHtml::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    WebBrowser1->move(0, 0);
    WebBrowser1->resize(TailleMoins(this, 80, 380));
}
