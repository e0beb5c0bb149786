// The help menu: the help window follows the tabs and the language, the HTML
// start page is unpacked from the help archive when it is missing, and the
// archive's maintenance window lists, packs and unpacks.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

#include <memory>

#include "Essai.h"
#include "shell/ui/InstalleAide.h"
#include "shell/ui/frmAide.h"
#include "shell/ui/frmSearch.h"

static const bool environnement = essai::PrepareEnvironnement("aide");

namespace {

void Ecrit(const QString& chemin, const QByteArray& octets) {
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(octets);
}

QByteArray Lit(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
}

// The program in a folder of its own, with the help installed.
struct Programme {
    QTemporaryDir dossier;
    DialoguesScriptes dialogues;
    std::unique_ptr<Application> app;

    // `executable`: the program's path; empty, a file in the temporary folder.
    explicit Programme(int langue = 1036, bool modules = false, const QString& executable = {}) {
        definirDialogues(&dialogues);
        OptionsApplication o;
        o.arguments = {"quarvane"};
        o.identifiantLangue = langue;
        o.locale = QLocale(QLocale::French, QLocale::France);
        o.installeModules = modules;
        o.cheminExecutable = executable.isEmpty() ? dossier.filePath("quarvane") : executable;
        o.lanceur = [](const QString&, const QStringList&) { return false; };
        app = std::make_unique<Application>(o);
        app->finProcessus = [] {};
        if (!modules) InstalleAide(*app);
        app->Demarrage();
        app->contact->hide();
        app->spo->show();
    }
    ~Programme() {
        app.reset();
        definirDialogues(nullptr);
    }
    frmSPO& spo() { return *app->spo; }
    QString chemin(const QString& nom) const { return dossier.filePath(nom); }
    frmAide* aide() { return static_cast<frmAide*>(app->fenetreChargee("frmAide")); }
    // A help archive of three files (two start pages and a picture) beside
    // the program, under the names of the installer.
    void archive(const QByteArray& pageFr, const QByteArray& pageEn, const QByteArray& image) {
        const QByteArray liste = "3\r\n" + QByteArray::number(pageFr.size()) + "\t13\tC:\\aide\\html\\Commencer.htm\r\n" +
                                 QByteArray::number(pageEn.size()) + "\t14\tC:\\aide\\html\\HowToStart.htm\r\n" +
                                 QByteArray::number(image.size()) + "\t9\tC:\\aide\\html\\image.jpg\r\n\r\n\r\n";
        Ecrit(chemin("listewebi.txt"), liste);
        Ecrit(chemin("listewebi.bin"), pageFr + '\0' + pageEn + '\0' + image + '\0');
    }
    void cliqueOnglet(int i) {
        QTabBar* b = spo().SSTab1->tabBar();
        QTest::mouseClick(b, Qt::LeftButton, {}, b->tabRect(i).center());
    }
};

}  // namespace

class TestAide : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { essai::EffaceReglages(); }

    void pageParOngletEtLangue_data() {
        QTest::addColumn<int>("langue");
        QTest::addColumn<int>("onglet");
        QTest::addColumn<int>("page");
        QTest::newRow("French, image tab") << 1036 << 0 << 0;
        QTest::newRow("French, frame tab") << 1036 << 2 << 2;
        QTest::newRow("English, intercepts tab") << 1033 << 1 << 4;
        QTest::newRow("English, frame tab") << 1033 << 2 << 5;
    }
    void pageParOngletEtLangue() {
        QFETCH(int, langue);
        QFETCH(int, onglet);
        QFETCH(int, page);
        Programme p(langue);
        p.spo().SSTab1->setCurrentIndex(onglet);
        p.spo().mnuMenu->trigger();
        frmAide* a = p.aide();
        QVERIFY(a && a->isVisible());
        QCOMPARE(p.app->travail.shell.PageAide, page);
        for (int i = 0; i < 6; ++i) QCOMPARE(a->RichTextBox1[static_cast<std::size_t>(i)]->isVisible(), i == page);
        QTextBrowser* b = a->RichTextBox1[static_cast<std::size_t>(page)];
        QCOMPARE(b->pos(), QPoint(0, 0));
        QCOMPARE(b->width(), a->frameGeometry().width() - Twips(100));
        // The third tab shows the document of the second.
        if (onglet == 2)
            QCOMPARE(b->toHtml(), a->RichTextBox1[static_cast<std::size_t>(page - 1)]->toHtml());
        const bool en = langue != 1036;
        QVERIFY(b->toPlainText().contains(en ? (onglet == 0 ? "Image tab" : "Intercept counting")
                                             : (onglet == 0 ? "Onglet Image" : "Comptage des intercepts")));
    }

    void suitLesOngletsQuandVisible() {
        Programme p;
        // Closed: clicking the tabs does not open it.
        p.cliqueOnglet(1);
        QVERIFY(!p.aide());
        p.spo().mnuMenu->trigger();
        QCOMPARE(p.aide()->pageMontree(), 1);
        p.cliqueOnglet(0);
        QCOMPARE(p.spo().SSTab1->currentIndex(), 0);
        QCOMPARE(p.aide()->pageMontree(), 0);
        // A language switch keeps the page until the next change.
        p.spo().mnuEnglish->trigger();
        QCOMPARE(p.aide()->pageMontree(), 0);
        p.cliqueOnglet(2);
        QCOMPARE(p.aide()->pageMontree(), 5);
        // Closed again: the next opening reloads it on the tab then current.
        p.aide()->close();
        QTRY_VERIFY(!p.aide());
        p.cliqueOnglet(1);
        QVERIFY(!p.aide());
        p.spo().mnuMenu->trigger();
        QCOMPARE(p.aide()->pageMontree(), 4);
    }

    void pageDepartPresenteSansToucherArchive() {
        Programme p;
        QDir(p.dossier.path()).mkdir("html");
        Ecrit(p.chemin("html/Commencer.htm"), "<html><body><p>Bienvenue</p></body></html>");
        Ecrit(p.chemin("listewebi.txt"), "not a list");  // would be reported if read
        p.spo().mnuCommencer->trigger();
        auto* h = static_cast<frmAideHtml*>(p.app->fenetreChargee("frmAideHtml"));
        QVERIFY(h && h->isVisible());
        QVERIFY(h->WebBrowser1->toPlainText().contains("Bienvenue"));
        QVERIFY(p.dialogues.messages.isEmpty());
    }

    void pageDepartAbsenteDepaquetee() {
        Programme p(1033);
        p.archive("<p>Bienvenue</p>", "<p>Welcome <img src=\"image.jpg\"></p>", "JPEG");
        QDir(p.dossier.path()).mkdir("html");
        Ecrit(p.chemin("html/image.jpg"), "an older picture");
        p.spo().mnuCommencer->trigger();
        QVERIFY(p.dialogues.messages.isEmpty());
        QCOMPARE(Lit(p.chemin("html/Commencer.htm")), QByteArray("<p>Bienvenue</p>"));
        QCOMPARE(Lit(p.chemin("html/image.jpg")), QByteArray("JPEG"));  // replaced
        auto* h = static_cast<frmAideHtml*>(p.app->fenetreChargee("frmAideHtml"));
        QVERIFY(h->WebBrowser1->toPlainText().contains("Welcome"));
        QCOMPARE(h->WebBrowser1->source(), QUrl::fromLocalFile(p.chemin("html/HowToStart.htm")));
        QVERIFY(!p.app->decompte->isVisible());
        QCOMPARE(p.app->decompte->Label1->text(), QString("-"));
        QVERIFY(!p.app->decompte->curseurAttente());
    }

    // The start pages the build places beside the program, in each language:
    // shown as they are (title, accented text), without touching any archive,
    // and plain local pages (no script, no outside address, no picture).
    void pagesDepartLivrees_data() {
        QTest::addColumn<int>("langue");
        QTest::addColumn<QString>("fichier");
        QTest::addColumn<QString>("titre");
        QTest::addColumn<QString>("texte");
        QTest::newRow("French") << 1036 << "Commencer.htm" << "Comment commencer"
                                << QString::fromUtf8("Définir les phases A à H");
        QTest::newRow("English") << 1033 << "HowToStart.htm" << "How to start" << "Define the phases A to H";
    }
    void pagesDepartLivrees() {
        QFETCH(int, langue);
        QFETCH(QString, fichier);
        QFETCH(QString, titre);
        QFETCH(QString, texte);
        const QString dossier = QCoreApplication::applicationDirPath();
        const QString page = dossier + "/html/" + fichier;
        QVERIFY2(QFile::exists(page), qPrintable(page));
        Programme p(langue, false, dossier + "/quarvane");
        p.spo().mnuCommencer->trigger();
        QVERIFY(p.dialogues.messages.isEmpty());
        auto* h = static_cast<frmAideHtml*>(p.app->fenetreChargee("frmAideHtml"));
        QVERIFY(h && h->isVisible());
        QCOMPARE(h->WebBrowser1->source(), QUrl::fromLocalFile(page));
        QCOMPARE(h->WebBrowser1->documentTitle(), titre);
        const QString affiche = h->WebBrowser1->toPlainText();
        QVERIFY(affiche.startsWith(titre));
        QVERIFY2(affiche.contains(texte), qPrintable(affiche));
        for (const char* mot : {"Comptage", "Fourier", "CSD", ".itc", "&lt;"})
            QVERIFY2(Lit(page).contains(mot), mot);
        const QByteArray source = Lit(page).toLower();
        for (const char* interdit : {"<script", "http:", "https:", "<img", "src="})
            QVERIFY2(!source.contains(interdit), interdit);
    }

    // What the help pages say of the program is what it does: the angular
    // step, the line spacing and the filter size they give as defaults are
    // those the main window starts with, in the start pages and in the help
    // window, in both languages; and a right click copies only the Fourier window.
    void pagesDisentLeProgramme_data() {
        QTest::addColumn<int>("langue");
        QTest::addColumn<QString>("fichier");
        QTest::newRow("French") << 1036 << "Commencer.htm";
        QTest::newRow("English") << 1033 << "HowToStart.htm";
    }
    void pagesDisentLeProgramme() {
        QFETCH(int, langue);
        QFETCH(QString, fichier);
        const bool anglais = langue == 1033;
        const QString dossier = QCoreApplication::applicationDirPath();
        Programme p(langue, false, dossier + "/quarvane");
        const QStringList defauts = {p.spo().Combo3->currentText(), p.spo().ComboC3->currentText(),
                                     p.spo().ComboC1->currentText()};
        QCOMPARE(defauts, QStringList({"9", "4", "10"}));
        // "<what> (<n> ... default)", the tags of the page aside.
        const auto defaut = [&](QString texte, const QString& quoi) {
            texte.remove(QRegularExpression("<[^>]*>")).replace(QRegularExpression(R"(\s+)"), " ");
            const QRegularExpression re(quoi + R"( ?\((\d+))");
            const auto m = re.match(texte);
            return m.hasMatch() ? m.captured(1) : QString("<absent>");
        };
        const QStringList noms = anglais ? QStringList{"angular step", "line (?:spacing|interval)", "filter size"}
                                         : QStringList{"pas angulaire", "interligne", "taille du filtre"};
        const QString page = QString::fromUtf8(Lit(dossier + "/html/" + fichier));
        const QString aide = DocumentAide(1, anglais);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(defaut(page, noms[i]), defauts[i]);
            QCOMPARE(defaut(aide, noms[i]), defauts[i]);
        }
        for (const QString& texte : {page, DocumentAide(0, anglais)})
            QVERIFY(!texte.contains(anglais ? "or the right mouse button" : "ou par le bouton droit de la souris"));
    }

    void archiveAbsenteOuEndommagee() {
        {
            // No archive: nothing unpacked, the window says the page is missing.
            Programme p;
            p.spo().mnuCommencer->trigger();
            QVERIFY(p.dialogues.messages.isEmpty());
            auto* h = static_cast<frmAideHtml*>(p.app->fenetreChargee("frmAideHtml"));
            QVERIFY(h->WebBrowser1->toPlainText().contains("Commencer.htm"));
        }
        {
            // Data shorter than the list says: a warning, nothing written.
            Programme p;
            p.archive("<p>Bienvenue</p>", "<p>Welcome</p>", "JPEG");
            QByteArray d = Lit(p.chemin("listewebi.bin"));
            Ecrit(p.chemin("listewebi.bin"), d.left(d.size() - 3));
            p.spo().mnuCommencer->trigger();
            QCOMPARE(p.dialogues.messages.size(), 1);
            QVERIFY(p.dialogues.dernierMessage().contains("trop court"));
            QVERIFY(QDir(p.chemin("html")).entryList(QDir::Files | QDir::Hidden).isEmpty());
            QVERIFY(!p.app->decompte->isVisible());
            QVERIFY(!p.app->decompte->curseurAttente());
        }
        {
            // A name that would leave the folder is refused; the others are written.
            Programme p;
            const QByteArray liste = "2\r\n3\t15\t/x/../../evil.htm\r\n4\t13\t/x/Commencer.htm\r\n";
            Ecrit(p.chemin("listewebi.txt"), liste);
            Ecrit(p.chemin("listewebi.bin"), QByteArray("bad") + '\0' + "good" + '\0');
            p.spo().mnuCommencer->trigger();
            QCOMPARE(Lit(p.chemin("html/Commencer.htm")), QByteArray("good"));
            QVERIFY(!QFile::exists(QDir(p.dossier.path()).absoluteFilePath("../evil.htm")));
            QCOMPARE(p.dialogues.messages.size(), 1);
            QVERIFY(p.dialogues.dernierMessage().contains("../../evil.htm"));
        }
    }

    // The help page of the image tab names the colours the main window
    // writes its values in: the colour it gives the values shown (the width
    // in pixels, the scale) is the ink of those labels, the one it gives the
    // values to type that of the picture's width box; and the words it writes
    // in that colour name it: of the colours a page can name, the ink is
    // nearest the one named (blue and dark blue told apart).
    void couleursDesValeurs_data() {
        QTest::addColumn<int>("langue");
        QTest::newRow("French") << 1036;
        QTest::newRow("English") << 1033;
    }
    void couleursDesValeurs() {
        QFETCH(int, langue);
        const bool anglais = langue == 1033;
        Programme p(langue);
        p.spo().SSTab1->setCurrentIndex(0);
        p.spo().mnuMenu->trigger();
        QVERIFY(p.aide());
        const QTextDocument* d = p.aide()->RichTextBox1[anglais ? 3 : 0]->document();
        // The paragraph about the values, and the colour of the first word
        // written in colour after each of its two subjects.
        const QString affichees = QString::fromUtf8(anglais ? "Displayed values" : "Les valeurs affichées");
        const QString aTaper = QString::fromUtf8(anglais ? "values to type" : "les valeurs à taper");
        QTextBlock bloc = d->begin();
        while (bloc.isValid() && !bloc.text().contains(affichees)) bloc = bloc.next();
        QVERIFY2(bloc.isValid(), qPrintable(d->toPlainText()));
        const auto fragmentApres = [&bloc](const QString& sujet) {
            const int debut = bloc.text().indexOf(sujet, 0, Qt::CaseInsensitive);
            if (debut < 0) return QTextFragment();
            for (auto it = bloc.begin(); !it.atEnd(); ++it) {
                const QTextFragment f = it.fragment();
                const int pos = f.position() - bloc.position();
                if (pos < debut || !f.charFormat().hasProperty(QTextFormat::ForegroundBrush)) continue;
                return f;
            }
            return QTextFragment();
        };
        const auto couleurApres = [&](const QString& sujet) {
            const QTextFragment f = fragmentApres(sujet);
            return f.isValid() ? f.charFormat().foreground().color() : QColor();
        };
        const QColor montree = couleurApres(affichees), tapee = couleurApres(aTaper);
        QVERIFY2(montree.isValid() && tapee.isValid(), qPrintable(bloc.text()));
        const frmSPO& s = p.spo();
        for (const QLabel* valeur : {s.LabelColonnes, s.lblEchelle, s.lblEchelleA})
            QVERIFY2(montree == valeur->palette().color(QPalette::WindowText),
                     qPrintable(QString("the help writes the values shown in %1, %2 is written in %3")
                                    .arg(montree.name(), valeur->objectName(),
                                         valeur->palette().color(QPalette::WindowText).name())));
        QCOMPARE(tapee.name(), s.TextColonnes->palette().color(QPalette::Text).name());

        struct Nom {
            const char *fr, *en;
            QColor couleur;
        };
        const Nom noms[] = {{"noir", "black", QColor(0, 0, 0)},         {"bleu", "blue", QColor(0, 0, 255)},
                            {"bleu foncé", "dark blue", QColor(0, 0, 139)}, {"bleu clair", "light blue", QColor(173, 216, 230)},
                            {"rouge", "red", QColor(255, 0, 0)},        {"vert", "green", QColor(0, 128, 0)}};
        const auto ecart = [](const QColor& a, const QColor& b) {
            const int r = a.red() - b.red(), g = a.green() - b.green(), bl = a.blue() - b.blue();
            return r * r + g * g + bl * bl;
        };
        const std::pair<QString, QColor> encres[] = {
            {affichees, s.LabelColonnes->palette().color(QPalette::WindowText)},
            {aTaper, s.TextColonnes->palette().color(QPalette::Text)}};
        for (const auto& [sujet, encre] : encres) {
            const Nom* proche = &noms[0];
            for (const Nom& n : noms)
                if (ecart(n.couleur, encre) < ecart(proche->couleur, encre)) proche = &n;
            const QString attendu = QString::fromUtf8(anglais ? proche->en : proche->fr);
            const QString ecrit = fragmentApres(sujet).text().trimmed();
            QVERIFY2(ecrit == attendu, qPrintable(QString("the help calls the ink of \"%1\" \"%2\", it is %3: \"%4\"")
                                                      .arg(sujet, ecrit, encre.name(), attendu)));
        }
    }

    // In the whole program: the help menu is wired, and the access code typed
    // into the title box opens the maintenance window with the hide button.
    void dansLeProgramme() {
        Programme p(1036, true);
        p.spo().mnuMenu->trigger();
        QVERIFY(p.aide() && p.aide()->isVisible());
        p.cliqueOnglet(1);
        QCOMPARE(p.aide()->pageMontree(), 1);
        QVERIFY(!p.app->fenetreChargee("frmSearch"));
        p.spo().txtTitre->setText("vuq");
        p.spo().Command4->click();
        QWidget* s = p.app->fenetreChargee("frmSearch");
        QVERIFY(s && s->isVisible());
        QVERIFY(p.dialogues.messages.isEmpty());
    }

    void maintenance() {
        Programme p;
        auto* s = static_cast<frmSearch*>(p.app->fenetre("frmSearch"));
        QVERIFY(s);
        s->show();
        QVERIFY(QTest::qWaitForWindowExposed(s));
        QCOMPARE(s->txtStartDir->text(), p.dossier.path() + "/");
        QCOMPARE(s->windowTitle(), QString("Search"));

        QDir(p.dossier.path()).mkdir("pages");
        Ecrit(p.chemin("pages/a.htm"), "0123456789");
        Ecrit(p.chemin("pages/b.htm"), "");
        Ecrit(p.chemin("pages/c.jpg"), "12345");
        s->txtStartDir->setText(p.chemin("pages"));  // the separator is added

        // A pattern that matches nothing leaves the list file as it was.
        Ecrit(p.chemin("listeweb.txt"), "old");
        s->txtFilePattern->setText("*.gif");
        QTest::keyClick(s->txtFilePattern, Qt::Key_Return);  // Enter presses "Search"
        QCOMPARE(s->Label2->text(), QString("0"));
        QCOMPARE(s->txtResult->toPlainText().trimmed(), QString("0"));
        QCOMPARE(Lit(p.chemin("listeweb.txt")), QByteArray("old"));

        s->txtFilePattern->setText("*.*");
        s->cmdSearch->click();
        QCOMPARE(s->Label2->text(), QString("3"));
        const QByteArray liste = Lit(p.chemin("listeweb.txt"));
        QVERIFY(liste.startsWith("3\r\n10\t5\t" + p.chemin("pages/a.htm").toUtf8() + "\r\n"));
        QVERIFY(liste.endsWith(".jpg\r\n\r\n\r\n"));

        s->cmdCompaction->click();
        QCOMPARE(p.dialogues.messages.at(0).texte, QString("3"));
        QCOMPARE(s->Label2->text(), QString("3"));
        QCOMPARE(s->txtResult->toPlainText(), QString("10\ta.htm\n0\tb.htm\n5\tc.jpg\n"));
        const QByteArray bin = Lit(p.chemin("listeweb.bin"));
        QCOMPARE(bin.size(), 18);
        QCOMPARE(bin.at(10), '\0');
        QCOMPARE(bin.at(11), '\0');
        QCOMPARE(bin.at(17), '\0');
        QVERIFY(!p.app->decompte->isVisible());

        p.dialogues.messages.clear();
        s->cmdDecompaction->click();
        QCOMPARE(p.dialogues.messages.size(), 3);  // the count, then "" and "." for the folder created
        QCOMPARE(p.dialogues.messages.at(1).texte, QString(""));
        QCOMPARE(p.dialogues.messages.at(2).texte, QString("."));
        QCOMPARE(Lit(p.chemin("html/a.htm")), QByteArray("0123456789"));
        QCOMPARE(Lit(p.chemin("html/b.htm")), QByteArray(""));
        QCOMPARE(Lit(p.chemin("html/c.jpg")), QByteArray("12345"));
        QVERIFY(!p.app->decompte->isVisible());

        // A list holding fewer entries than its count: the listing shows the
        // number read, the packing refuses and leaves the data file as it was.
        Ecrit(p.chemin("listeweb.txt"), "5\r\n10\t5\t" + p.chemin("pages/a.htm").toUtf8() + "\r\n\r\n\r\n");
        p.dialogues.messages.clear();
        s->cmdCompaction->click();
        QCOMPARE(s->Label2->text(), QString("1"));
        QCOMPARE(p.dialogues.messages.size(), 2);
        QVERIFY(p.dialogues.dernierMessage().contains("5"));
        QCOMPARE(Lit(p.chemin("listeweb.bin")), bin);
        QVERIFY(!p.app->decompte->isVisible());
        QVERIFY(!p.app->decompte->curseurAttente());
    }
};

QTEST_MAIN(TestAide)
#include "aide.moc"
