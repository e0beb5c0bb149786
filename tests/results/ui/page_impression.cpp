// The printed results page in the application: the preview page with its six
// cells, "Impression?", the printer (a PDF file read back by pdftotext), the
// grey mode, the printer menu, the line-width sample, and the metafile
// command of the results windows (read back by wmf2svg).
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <functional>

#include "commun/Images.h"
#include "platform/Imprimante.h"
#include "results/Metafichier.h"
#include "results/ui/CompteDirect.h"
#include "results/ui/Impression.h"
#include "results/ui/InstalleResultats.h"
#include "results/ui/frmFourier.h"
#include "results/ui/frmInterceptsOPF.h"
#include "shell/ui/Essai.h"

// Runs during static initialization, with this test's own name, before the main generated by
// QTEST_MAIN.
static const bool environnement = essai::PrepareEnvironnement("resultats_page");

namespace {

// Non-white pixels of a rectangle of the page, and the pure blue ones.
int Encre(const QImage& im, QRect r, QRgb seule = 0) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb p = im.pixel(x, y);
            // When seule is set, a pixel counts only if it equals that colour; otherwise every
            // non-white pixel counts, and the bool adds 0 or 1. The loops include right() and
            // bottom(), which QRect places inside the rectangle, so each pixel of r is read
            // exactly once.
            n += seule ? p == seule : p != qRgb(255, 255, 255);
        }
    return n;
}

// Scripted dialogs that also look at the page while "Impression?" is open.
struct DialoguesPage : DialoguesScriptes {
    // Called from message() before the scripted answer is taken. A slot can therefore read the
    // page window while the question is still open, before the answer decides whether the page
    // prints.
    std::function<void()> pendantQuestion;
    ReponseMessage message(const QString& texte, IconeMessage icone, BoutonsMessage boutons,
                           const QString& titre) override {
        // Only the exact question text triggers the hook. Every message, this one included, is
        // still recorded and answered by DialoguesScriptes.
        if (texte == "Impression?" && pendantQuestion) pendantQuestion();
        return DialoguesScriptes::message(texte, icone, boutons, titre);
    }
};

// Runs pdftotext with -layout and "-" as its output, so the text arrives on standard output. A run
// that does not start, or does not finish within 20 s, gives an empty string.
QString PdfEnTexte(const QString& pdf) {
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    if (!p.waitForFinished(20000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// True when the tool is on the executable search path. Slots skip without it, and fail only where
// the CI variable is set.
bool Outil(const char* nom) { return !QStandardPaths::findExecutable(nom).isEmpty(); }

}  // namespace

// init gives each slot a fresh bench in French, with results and printing installed and the
// printer writing a PDF into dossier. cleanup drops the bench and the printer dialog hook.
class PageImpression : public QObject {
    Q_OBJECT
    std::unique_ptr<essai::Banc> banc;
    // One object serves the whole run. init assigns a new DialoguesPage, so each slot starts with
    // no messages, no answers and no hook, and then registers it again.
    DialoguesPage dlg;
    QTemporaryDir dossier;
    Application& app() { return *banc->app; }
    frmSPO& spo() { return banc->spo(); }

    // Fills the work with a field of ellipses and counts it, so the print button has results. The
    // two file labels give the page header the names the slots look for.
    void Prepare() {
        Travail& t = app().travail;
        ChampEllipses(t, 24, 12, 30, 62, 4);  // semi-axes 24 and 12, phase A black on white
        Compte(t);
        spo().CmdC5->setEnabled(true);
        spo().lblFichierSPOc->setText("essai.itc");
        spo().lblFichierImage->setText("roche.tif");
    }

private slots:
    // Dialogs are installed before the results, the printing and the start-up, so any message from
    // those steps goes to the script.
    void init() {
        essai::EffaceReglages();
        banc = std::make_unique<essai::Banc>();  // French
        dlg = DialoguesPage();
        definirDialogues(&dlg);
        InstalleResultats(app());
        InstalleImpression(app());
        app().Demarrage();
        // The printer writes into dossier. Removing an earlier page.pdf means that the file
        // existing afterwards shows this slot printed.
        imprimante().setOutputFormat(QPrinter::PdfFormat);
        imprimante().setOutputFileName(dossier.filePath("page.pdf"));
        QFile::remove(dossier.filePath("page.pdf"));
    }
    void cleanup() {
        // An empty hook, so a printer dialog set by one slot cannot answer for the next.
        definirDialogueImprimante({});
        banc.reset();
    }

    void annulerMontreLaPageSansImprimer() {
        Prepare();
        // Cancel is the answer to "Impression?". The page is read during the question, because
        // once it is answered the page is cleared and hidden.
        dlg.reponses = {ReponseMessage::Annuler};
        bool visible = false;
        std::array<int, 6> encre{};
        QImage vue;
        dlg.pendantQuestion = [&] {
            frmPage* p = FenetrePage(app());
            visible = p->isVisible();
            vue = p->image;
            // Two columns and three rows of cells: cell c is in column c % 2 and row c / 2. On the
            // 714 × 992 page, w = 357 and h = 330, so cell 5 starts at (357, 660); integer
            // division leaves the last two pixel rows outside every cell.
            const int w = vue.width() / 2, h = vue.height() / 3;
            for (int c = 0; c < 6; ++c) encre[static_cast<std::size_t>(c)] = Encre(vue, QRect((c % 2) * w, (c / 2) * h, w, h));
        };
        spo().CmdC5->click();
        QVERIFY(visible);
        QCOMPARE(vue.size(), QSize(714, 992));
        // Diagram, header and sheet, four roses: every cell has ink.
        for (int c = 0; c < 6; ++c) QVERIFY2(encre[static_cast<std::size_t>(c)] > 100, qPrintable(QString::number(c)));
        // The question is the only message, with no icon and OK/Cancel buttons.
        QCOMPARE(dlg.messages.size(), 1);
        QCOMPARE(dlg.messages[0].texte, QString("Impression?"));
        QCOMPARE(dlg.messages[0].icone, IconeMessage::Aucune);
        QCOMPARE(dlg.messages[0].boutons, BoutonsMessage::OKAnnuler);
        // Nothing printed; the page cleared and hidden.
        QVERIFY(!QFile::exists(dossier.filePath("page.pdf")));
        frmPage* p = FenetrePage(app());
        QVERIFY(!p->isVisible());
        // No ink anywhere in the image: a cleared page is all white.
        QCOMPARE(Encre(p->image, p->image.rect()), 0);
        // The diagram of the page, with its sheet, is drawing list 3; the last rose (shape) list 1.
        const ListeDessin& l3 = app().travail.dessins.Listes[ListeDiagramme];
        // a tells whether drawing list 3 holds that exact text. "y" is the legend text of the
        // symbol ψ, and the next check looks for lblPsi's value beside it.
        auto a = [&](const std::string& s) { return std::find(l3.Textes.begin(), l3.Textes.end(), s) != l3.Textes.end(); };
        QVERIFY(a("Phase(s)") && a("essai.itc") && a("roche.tif") && a("Anisotropie") && a("y"));
        QVERIFY(a(FenetreFourier(app())->lblPsi->text().toStdString()));
    }

    void okImprimeLaMemePage() {
        Prepare();
        // OK prints the same page to the PDF: the file is larger than 1000 bytes, there is one
        // message, and the page is hidden afterwards.
        dlg.reponses = {ReponseMessage::OK};
        spo().CmdC5->click();
        const QString pdf = dossier.filePath("page.pdf");
        QVERIFY(QFile::exists(pdf));
        QVERIFY(QFileInfo(pdf).size() > 1000);
        QCOMPARE(dlg.messages.size(), 1);
        QVERIFY(!FenetrePage(app())->isVisible());
        // Where CI is set, a missing pdftotext fails the slot; elsewhere it only skips the text
        // check.
        QVERIFY2(Outil("pdftotext") || !qEnvironmentVariableIsSet("CI"), "pdftotext missing on a CI machine");
        if (!Outil("pdftotext")) QSKIP("pdftotext absent");
        // The extracted text must hold the header names, the captions, the window's own angle and
        // ratio values, ψ+π/2 and the rose title.
        const QString texte = PdfEnTexte(pdf);
        frmFourier* f = FenetreFourier(app());
        for (const QString& s : {QString("Phase(s)"), QString("Filtre"), QString("pixel(s)"), QString("essai.itc"),
                                 QString("roche.tif"), QString("Anisotropie"), QString("image"), f->lblPsi->text(),
                                 f->lblR->text(), QString("C(M)"), QString::fromUtf8("\u03C8+\u03C0/2"),
                                 QString::fromUtf8("Rose des traversées")})
            QVERIFY2(texte.contains(s), qPrintable(s + "\n" + texte));
    }

    // On the printed sheet the larger symbols ψ and ψ+π/2 keep within their
    // row: their boxes end above the angles printed under them.
    void symbolesAuDessusDesAngles() {
        // pdftotext -bbox writes each word as a word element with its box. The expression captures
        // the four coordinates and the word, and each QRectF is built from the two corners, with y
        // growing down the page.
        Prepare();
        dlg.reponses = {ReponseMessage::OK};
        spo().CmdC5->click();
        const QString pdf = dossier.filePath("page.pdf");
        QVERIFY(QFile::exists(pdf));
        if (!Outil("pdftotext")) QSKIP("pdftotext absent");
        QProcess p;
        p.start("pdftotext", {"-bbox", pdf, "-"});
        QVERIFY(p.waitForFinished(20000));
        const QString html = QString::fromUtf8(p.readAllStandardOutput());
        static const QRegularExpression mot(
            R"re(<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">([^<]*)</word>)re");
        QList<QPair<QString, QRectF>> mots;
        for (auto it = mot.globalMatch(html); it.hasNext();) {
            const auto m = it.next();
            mots.append({m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                               QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
        }
        frmFourier* f = FenetreFourier(app());
        int vus = 0;
        // Every occurrence of each symbol is checked; vus counts them, and the end requires two in
        // all.
        for (const QString& symbole : {QString::fromUtf8("\u03C8"), QString::fromUtf8("\u03C8+\u03C0/2")}) {
            for (const auto& s : mots) {
                if (s.first != symbole) continue;
                // The nearest word under it, starting within its width.
                const QPair<QString, QRectF>* dessous = nullptr;
                // A word is below when its top is more than one point lower and its left edge lies
                // within the symbol's width of the symbol's own left edge. Of those, the one with
                // the highest top, the nearest, is kept.
                for (const auto& a : mots)
                    if (a.second.top() > s.second.top() + 1 && std::abs(a.second.left() - s.second.left()) < s.second.width() &&
                        (!dessous || a.second.top() < dessous->second.top()))
                        dessous = &a;
                QVERIFY2(dessous, qPrintable(symbole));
                // That word must be an angle: text with a degree sign, or one of the window's two
                // angle values.
                QVERIFY2(dessous->first.contains(QString::fromUtf8("\u00B0")) ||
                             dessous->first == f->lblPsi->text() || dessous->first == f->lblPsiPi->text(),
                         qPrintable(dessous->first));
                // The symbol's box must end at or above that word's top, allowing 0.01 for
                // rounding.
                QVERIFY2(s.second.bottom() <= dessous->second.top() + 0.01,
                         qPrintable(QString("%1 ends at %2, %3 begins at %4").arg(symbole).arg(s.second.bottom())
                                        .arg(dessous->first).arg(dessous->second.top())));
                ++vus;
            }
        }
        QCOMPARE(vus, 2);
    }

    // Symbols read the same in both languages. Each label keeps its shown text, a legend text for
    // the Symbol font, its face, its design size and its italics, the last four as properties.
    void symbolesDeLaFenetreSurLaFeuille() {
        Prepare();
        spo().CmdC2->setEnabled(true);
        spo().CmdC2->click();
        frmFourier* f = FenetreFourier(app());
        QVERIFY(f && f->isVisible());
        // The symbol labels, the same in both languages, with their faces.
        const struct {
            int item;
            const char* affiche;
            const char* legende;
            const char* police;
            double taille;
            bool italique;
            QLabel* valeur;  // the value it stands beside, in the same row
        } cas[] = {
            {1, "Aw", "Aw", "Times New Roman", 8.25, false, f->lblAw},
            {2, "\u0192", "\u0192", "Times New Roman", 12, false, f->lblF},
            {4, "\u03C8", "y", "Symbol", 12, false, f->lblPsi},
            {19, "\u03C1", "r", "Symbol", 12, false, f->lblDC},
            {24, "\u00D7 4/\u03C0", "\u00B4 4/p", "Symbol", 12, false, f->lblL12[2]},
            {26, "\u0394 \u03B1", "D a", "Symbol", 9.75, false, f->lblPasComptage},
            {27, "J", "J", "Times New Roman", 12, true, f->lblDelta},
        };
        for (bool anglais : {false, true}) {
            f->LangueFourier(anglais);
            for (const auto& c : cas) {
                // Found by its object name "légende(n)", and required to be the same label as
                // legende[n].
                QLabel* l = f->findChild<QLabel*>(QString::fromUtf8("l\u00E9gende(%1)").arg(c.item));
                QVERIFY2(l && l == f->legende[static_cast<std::size_t>(c.item)], qPrintable(QString::number(c.item)));
                QCOMPARE(l->text(), QString::fromUtf8(c.affiche));
                QCOMPARE(l->property("legende").toString(), QString::fromUtf8(c.legende));
                QCOMPARE(l->property("police").toString(), QString(c.police));
                // The design size; shown in proportion to the window's text, whole in its label.
                QCOMPARE(l->property("taille").toDouble(), c.taille);
                // The shown size may grow with the window's text but never drops below the design
                // size, and the text still fits within the label's width.
                QVERIFY(l->font().pointSizeF() >= c.taille);
                QVERIFY2(QFontMetrics(l->font()).horizontalAdvance(l->text()) <= l->width(), qPrintable(QString::number(c.item)));
                QCOMPARE(l->font().italic(), c.italique);
                QVERIFY(l->isVisibleTo(f));
                // Beside its value: in the same row, ending where the value begins.
                const QRect g = l->geometry(), v = c.valeur->geometry();
                // Looser than a strict row check: the centres lie within one value height, and the
                // symbol ends before the middle of the value but no more than three symbol widths
                // before the value's start.
                QVERIFY2(l->parentWidget() == c.valeur->parentWidget() && std::abs(g.center().y() - v.center().y()) < v.height() &&
                             g.right() < v.left() + v.width() / 2 && g.right() > v.left() - 3 * g.width(),
                         qPrintable(QString::number(c.item)));
            }
        }
        // All 21 of these item numbers must have a label.
        for (int i : {1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 15, 17, 19, 20, 22, 24, 25, 26, 27})
            QVERIFY2(f->legende[static_cast<std::size_t>(i)], qPrintable(QString::number(i)));
        // The sheet reads the symbols from the window as it shows them.
        f->legende[1]->setText("Sw");
        // Only the window's label changes, text and property. LitValeursFeuille returning "Sw"
        // shows that the sheet takes its symbols from those labels.
        f->legende[1]->setProperty("legende", "Sw");
        const ValeursFeuille v = LitValeursFeuille(app(), *f);
        QCOMPARE(v.Legendes[1].Affiche, std::string("Sw"));
        QCOMPARE(v.Legendes[1].Legende, std::string("Sw"));
        QCOMPARE(v.Legendes[4].Affiche, std::string("\u03C8"));
        QCOMPARE(v.Legendes[4].Legende, std::string("y"));
        QCOMPARE(v.Legendes[4].Police, std::string("Symbol"));
        QCOMPARE(v.Legendes[27].Italique, true);
        // The size read is the property, 12, not the font size the window shows.
        QCOMPARE(v.Legendes[4].Taille, 12.0);  // the design size, whatever the window shows
        spo().CmdC5->setEnabled(true);
        // No is the answer to the question, so the page is built but not printed, and its drawing
        // list 3 holds the changed symbol.
        dlg.reponses = {ReponseMessage::Non};
        spo().CmdC5->click();
        const ListeDessin& l3 = app().travail.dessins.Listes[ListeDiagramme];
        QVERIFY(std::find(l3.Textes.begin(), l3.Textes.end(), std::string("Sw")) != l3.Textes.end());
    }

    // No printer set up (the system has none, no PDF file chosen): the message
    // says so and names the menu that chooses a printer or a PDF file, as the
    // menu bar shows it; once a file is chosen there, the page prints.
    void sansImprimanteLeMenuIndique_data() {
        QTest::addColumn<bool>("anglais");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("fr") << false
                            << QString::fromUtf8("Impression impossible : aucune imprimante n'est installée.\n"
                                                 "Le menu Fichier ▸ Imprimante permet de choisir une imprimante "
                                                 "ou d'imprimer dans un fichier PDF.");
        QTest::newRow("en") << true
                            << QString::fromUtf8("Cannot print: no printer is set up.\n"
                                                 "The menu File ▸ Printer lets you choose a printer or print to a PDF file.");
    }
    // The language is switched through the menu before printing. An empty output file name leaves
    // no printer, so OK to "Impression?" brings a second message, the warning.
    void sansImprimanteLeMenuIndique() {
        QFETCH(bool, anglais);
        QFETCH(QString, attendu);
        Prepare();
        if (anglais) spo().mnuEnglish->trigger();
        imprimante().setOutputFileName(QString());  // the file printer the system falls back on, no file chosen
        dlg.reponses = {ReponseMessage::OK};
        spo().CmdC5->click();
        QCOMPARE(dlg.messages.size(), 2);
        QCOMPARE(dlg.messages[1].texte, attendu);
        QCOMPARE(dlg.messages[1].icone, IconeMessage::Avertissement);
        // The menu path is built from the menu bar's own titles with the '&' mnemonic marks
        // removed, so the message must name the menu as it is shown in either language.
        const QString menu = spo().mnuFichier->title().remove('&') + QString::fromUtf8(" ▸ ") +
                             spo().mnuImprimante->text().remove('&');
        QVERIFY2(attendu.contains(menu), qPrintable(menu));
        QVERIFY(!FenetrePage(app())->isVisible());
        // A PDF file chosen with that menu: the page prints.
        imprimante().setOutputFileName(dossier.filePath("page.pdf"));
        // One answer per click: the third message is the question again, and this time the file is
        // written.
        dlg.reponses = {ReponseMessage::OK};
        spo().CmdC5->click();
        QCOMPARE(dlg.messages.size(), 3);
        QVERIFY(QFile::exists(dossier.filePath("page.pdf")));
    }

    // A printer that cannot take the page (here its file cannot be made) is
    // reported as such, and left free for the next page.
    void imprimanteRefuseeSignalee_data() {
        QTest::addColumn<bool>("anglais");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("fr") << false << QString::fromUtf8("L'impression a échoué : l'imprimante n'accepte pas la page.");
        QTest::newRow("en") << true << QString("Printing failed: the printer does not accept the page.");
    }
    void imprimanteRefuseeSignalee() {
        QFETCH(bool, anglais);
        QFETCH(QString, attendu);
        Prepare();
        if (anglais) spo().mnuEnglish->trigger();
        // No folder "absent" is ever made in dossier, so the PDF cannot be created and the page is
        // refused.
        imprimante().setOutputFileName(dossier.filePath("absent/page.pdf"));
        dlg.reponses = {ReponseMessage::OK};
        spo().CmdC5->click();
        QCOMPARE(dlg.messages.size(), 2);
        QCOMPARE(dlg.messages[1].texte, attendu);
        QCOMPARE(dlg.messages[1].icone, IconeMessage::Avertissement);
        QVERIFY(!FenetrePage(app())->isVisible());
        // The printer is free for the next page.
        imprimante().setOutputFileName(dossier.filePath("page.pdf"));
        // The printer keeps the file name just set, and the next page uses it.
        QCOMPARE(imprimante().outputFileName(), dossier.filePath("page.pdf"));
        dlg.reponses = {ReponseMessage::OK};
        spo().CmdC5->click();
        QCOMPARE(dlg.messages.size(), 3);
        QVERIFY(QFile::exists(dossier.filePath("page.pdf")));
    }

    // Two Cancel answers for two runs. Each hook counts pure blue pixels of the page while the
    // question is open, first in colour, then after mnuNB, which must leave none.
    void noirEtBlancSurLaPageSeulement() {
        Prepare();
        const QRgb bleu = qRgb(0, 0, 255);
        int bleusCouleur = 0, bleusGris = 0;
        dlg.reponses = {ReponseMessage::Annuler, ReponseMessage::Annuler};
        dlg.pendantQuestion = [&] { bleusCouleur = Encre(FenetrePage(app())->image, FenetrePage(app())->image.rect(), bleu); };
        spo().CmdC5->click();
        spo().mnuNB->trigger();
        QVERIFY(spo().mnuNB->isChecked());
        dlg.pendantQuestion = [&] { bleusGris = Encre(FenetrePage(app())->image, FenetrePage(app())->image.rect(), bleu); };
        spo().CmdC5->click();
        QVERIFY(bleusCouleur > 100);
        QCOMPARE(bleusGris, 0);
        // The windows keep their colours.
        QVERIFY(Encre(FenetreFourier(app())->Picture1->image, FenetreFourier(app())->Picture1->image.rect(), bleu) > 10);
    }

    // Without Prepare there are no counts, and the click asks nothing. The short-circuit means
    // FenetrePage is called only when the page window is already loaded.
    void sansComptageRien() {
        spo().CmdC5->setEnabled(true);
        spo().CmdC5->click();
        QVERIFY(dlg.messages.isEmpty());
        QVERIFY(!app().fenetreChargee("frmPage") || !FenetrePage(app())->isVisible());
    }

    void menuImprimanteEtEpaisseur() {
        // Cancel is silent, another error is reported.
        definirDialogueImprimante([](QPrinter&) { return IssueDialogueImprimante{}; });
        spo().mnuImprimante->trigger();
        QVERIFY(dlg.messages.isEmpty());
        definirDialogueImprimante([](QPrinter&) {
            return IssueDialogueImprimante{IssueDialogueImprimante::Erreur, 28696, "Printer not found"};
        });
        spo().mnuImprimante->trigger();
        QCOMPARE(dlg.dernierMessage(), QString("Error 28696 selecting printer.\nPrinter not found"));
        QCOMPARE(dlg.messages.back().icone, IconeMessage::Aucune);
        // The sample line follows the list at once; the start-up chose "1".
        QCOMPARE(spo().Line2->largeur(), 1);
        // Entry 2 of the list gives a width of 3, read from the sample line straight after the
        // choice.
        spo().cmbLigne->choisir(2);
        QCOMPARE(spo().Line2->largeur(), 3);
    }

    void metafichiersDesFenetres() {
        Prepare();
        spo().CmdC2->setEnabled(true);
        spo().CmdC2->click();
        frmInterceptsOPF* rose = FenetreRose(app());
        frmFourier* f = FenetreFourier(app());
        QVERIFY(rose && rose->isVisible());
        // Rose window: "enregistrer?" Yes, then the file; no extension typed.
        const QString base = dossier.filePath("rose");
        // Yes is the answer to the save question. The file answer has no extension, and ".wmf" is
        // added; the file must match, byte for byte, the metafile built from the rose drawing
        // list.
        dlg.reponses = {ReponseMessage::Oui};
        dlg.reponsesFichier = {base};
        rose->Command7->click();
        // fichiersDemandes records the dialog title, here in French, the bench's starting
        // language.
        QCOMPARE(dlg.fichiersDemandes.back(), QString("Enregistrement d'un fichier wmf"));
        QVERIFY(QFile::exists(base + ".wmf"));
        QFile fichier(base + ".wmf");
        QVERIFY(fichier.open(QIODevice::ReadOnly));
        const QByteArray o = fichier.readAll();
        std::vector<std::uint8_t> attendu;
        ErreurWmf e;
        QVERIFY(ConstruitMetafichier(app().travail.dessins, ListeRose, attendu, e));
        QCOMPARE(o, QByteArray(reinterpret_cast<const char*>(attendu.data()), static_cast<int>(attendu.size())));
        // No success message.
        QCOMPARE(dlg.messages.size(), 1);

        // Fourier window: the count diagram (list 3), in English.
        spo().mnuEnglish->trigger();
        dlg.reponses = {ReponseMessage::Oui};
        dlg.reponsesFichier = {dossier.filePath("diagramme.wmf")};
        f->Command7->click();
        QCOMPARE(dlg.fichiersDemandes.back(), QString("Save Metafile"));
        QVERIFY(QFile::exists(dossier.filePath("diagramme.wmf")));
        // wmf2svg reads the diagram file back; line elements and the text "C(M)" in the SVG show
        // the count diagram was written. Where CI is set, a missing wmf2svg fails the slot.
        QVERIFY2(Outil("wmf2svg") || !qEnvironmentVariableIsSet("CI"), "wmf2svg missing on a CI machine");
        if (Outil("wmf2svg")) {
            const QString svg = dossier.filePath("diagramme.svg");
            QCOMPARE(QProcess::execute("wmf2svg", {"-o", svg, dossier.filePath("diagramme.wmf")}), 0);
            QFile s(svg);
            QVERIFY(s.open(QIODevice::ReadOnly));
            const QByteArray contenu = s.readAll();
            QVERIFY(contenu.contains("<line") || contenu.contains("<polyline"));
            QVERIFY(contenu.contains("C(M)"));
        }

        // A cancelled dialog: nothing at all.
        const int avant = dlg.messages.size();
        // With no file answer queued, the file dialog counts as cancelled.
        dlg.reponsesFichier.clear();
        EnregistreFigureWmf(app(), ListeRose);
        QCOMPARE(dlg.messages.size(), avant);

        // List 4 is never filled: the writing error, nothing written.
        dlg.reponsesFichier = {dossier.filePath("vide.wmf")};
        // The error message is compared whole, and no file may be left at the chosen path.
        EnregistreFigureWmf(app(), 4);
        QCOMPARE(dlg.dernierMessage(), QString("Error 9 saving file.\nSubscript out of range"));
        QCOMPARE(dlg.messages.back().icone, IconeMessage::Avertissement);
        QVERIFY(!QFile::exists(dossier.filePath("vide.wmf")));

        // A folder that does not exist.
        const QString absent = dossier.filePath("absent/figure.wmf");
        dlg.reponsesFichier = {absent};
        EnregistreFigureWmf(app(), ListeRose);
        // The message ends with the system's text for ENOENT, no such file or directory, taken
        // from strerror in the local 8-bit encoding.
        QCOMPARE(dlg.dernierMessage(), "Error creating the metafile." + absent + "\nThe system says: " +
                                           QString::fromLocal8Bit(std::strerror(ENOENT)) + ".");
        QCOMPARE(dlg.messages.back().icone, IconeMessage::Avertissement);
        // In French, the system's reason in French words around it.
        spo().mnuFrançais->trigger();
        dlg.reponsesFichier = {absent};
        EnregistreFigureWmf(app(), ListeRose);
        // Only the joining words follow the language: the prefix stays English, and strerror's
        // text stays as the system gives it.
        QCOMPARE(dlg.dernierMessage(), "Error creating the metafile." + absent +
                                           QString::fromUtf8("\nLe système répond : ") +
                                           QString::fromLocal8Bit(std::strerror(ENOENT)) + ".");
    }
};

// QTEST_MAIN builds main, and the moc include supplies the Q_OBJECT code of the class declared in
// this file.
QTEST_MAIN(PageImpression)
#include "page_impression.moc"
