// Start-up, the main window's controls, the language switch and the windows
// the start-up loads.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>

#include "Essai.h"
#include "platform/DialoguesQt.h"
#include "platform/Plateforme.h"
#include "shell/TextesSPO.h"

// A Qt Test suite that builds the program in test benches, runs its start-up, and checks several
// things: the start window, the main window's controls with their design places and start values,
// the switch between French and English, and the decimal separators taken from the locale. Texts
// are checked against the shared text tables through verifieTextes, which reads each control's
// caption the way texteDe picks for its kind. The static flag runs essai::PrepareEnvironnement
// during static initialisation, before the main of QTEST_MAIN builds the application. init wipes
// the stored settings before every test, so no language or state carries over from one test to the
// next.
static const bool environnement = essai::PrepareEnvironnement("demarrage");

class Demarrage : public QObject {
    Q_OBJECT
    QString texteDe(QObject* o) {
        // Each kind of control keeps its caption in a different property, so the cast that
        // succeeds chooses the reader; any other kind gives "<?>", which makes the comparison fail
        // visibly instead of being skipped.
        if (auto* m = qobject_cast<QMenu*>(o)) return m->title();
        if (auto* a = qobject_cast<QAction*>(o)) return a->text();
        if (auto* g = qobject_cast<QGroupBox*>(o)) return g->title();
        if (auto* b = qobject_cast<QAbstractButton*>(o)) return b->text();
        if (auto* l = qobject_cast<QLabel*>(o)) return l->text();
        return "<?>";
    }
    // The bool picks the language column of each table entry through Texte(t, en), so one helper
    // serves both languages.
    void verifieTextes(frmSPO& f, bool en) {
        for (const auto* table : {&TextesMenusSPO(), &TextesLegendesSPO()})
            for (const TexteControle& t : *table) {
                QObject* o = f.controle(QString::fromUtf8(t.controle));
                // A failing QVERIFY2 inside a helper returns from the helper only; the message is
                // the control's table name, so the report says which lookup found nothing.
                QVERIFY2(o, t.controle);
                QCOMPARE(texteDe(o), QString::fromUtf8(Texte(t, en)));
            }
        // Tool tips are read through QWidget, so every control named in the tool-tip table must be
        // a widget.
        for (const TexteControle& t : InfobullesSPO())
            QCOMPARE(qobject_cast<QWidget*>(f.controle(QString::fromUtf8(t.controle)))->toolTip(),
                     QString::fromUtf8(Texte(t, en)));
        // The eight phase buttons, indexed 0 to 7, take their tips from InfobullePhase rather than
        // from a table.
        for (int i = 0; i < 8; ++i)
            QCOMPARE(f.cmdPhase[i]->toolTip(), QString::fromStdString(InfobullePhase(i, en)));
        // Only the caption of tab 2 changes with the language; tabs 0 and 1 read the same in both.
        QCOMPARE(f.SSTab1->tabText(2), QString(en ? "Frame" : "Cadre"));
        QCOMPARE(f.SSTab1->tabText(0), QString("Image"));
        QCOMPARE(f.SSTab1->tabText(1), QString("Intercepts"));
        // The two language items act as a pair: the language in force is checked and the other one
        // is not.
        QCOMPARE(f.mnuEnglish->isChecked(), en);
        QCOMPARE(f.mnuFrançais->isChecked(), !en);
        // Texts kept from the design in both languages.
        QCOMPARE(f.Check1->text(), QString("N version"));
        QCOMPARE(f.cmdGrad5->text(), QString("Gradient"));
        QCOMPARE(f.mnuEx[9]->text(), QString("Granodiorite"));
    }

private slots:
    // Qt Test calls init before each test slot.
    void init() { essai::EffaceReglages(); }

    // At start-up only the start window shows; pressing its Command1 shows the main window and
    // hides the start window.
    void startWindowThenOk() {
        essai::Banc b;
        b.app->Demarrage();
        QVERIFY(b.app->contact->isVisible());
        QVERIFY(!b.spo().isVisible());
        QTest::mouseClick(b.app->contact->Command1, Qt::LeftButton);
        QVERIFY(b.spo().isVisible());
        QVERIFY(!b.app->contact->isVisible());
        // Later, from the help menu: "OK" only hides it, the close box leaves the program running.
        b.spo().mnuContact->trigger();
        QVERIFY(b.app->contact->isVisible());
        b.app->contact->close();
        QVERIFY(!b.app->contact->isVisible());
        // Closing the start window through its close box leaves fins at 0, and no message box was
        // raised.
        QCOMPARE(b.fins, 0);
        QVERIFY(b.dialogues.messages.isEmpty());
    }

    void everyControlInPlaceWithDesignValues() {
        essai::Banc b;
        b.app->Demarrage();
        frmSPO& f = b.spo();
        const char* noms[] = {
            "SSTab1", "Shape6", "Feu(0)", "Feu(1)", "Feu(2)", "Feu(3)", "Shape1", "Shape2", "Label23",
            "lblFichierImage", "LabelNomImage", "LabelNomFichier", "Label27", "lblFichierSPOc", "Label33",
            "lblFichierSPO", "Label11", "txtTitre", "Command3", "Command8", "Command7", "Command4", "Command17",
            "Command12", "Label2", "LabelColonnes", "Label1", "LabelLignes", "Label13", "TextColonnes", "Label22",
            "unité", "TextEch", "Command16", "Option2(0)", "Option2(1)", "Option2(2)", "Option2(3)", "lblEchelleA",
            "Label26", "lblEchelle", "Label7", "Label8", "Label9", "Label21", "Label20", "Label19", "lblX", "lblY",
            "lblIr", "lblIv", "lblIb", "lblXw", "lblYw", "lblR", "lblV", "lblB", "Label30", "Label31", "Shape8",
            "Line1", "Command11", "Label3", "Combo2", "Line3", "lblP", "lblPcouleur", "Label12", "Command9",
            "Command6", "Combo1", "Command5", "txtDétail", "Label6", "Label16", "Label4", "chkPhase(7)",
            "txtPhase(7)", "cmdPhaseC(7)", "cmdPhase(7)", "LabelMode(7)", "LabelObjets(7)", "Combo4",
            "txtGrisExclu", "LabelC4", "CmdCSD", "txtPasCSD", "Label5", "ComboCFX", "ComboCFY", "CmdC1", "FrameC",
            "OptTrame(0)", "OptTrame(3)", "CmdC2", "CmdInertie", "CmdC5", "CmdC3", "Frame5", "chkXY", "txtXo",
            "Label15", "cmbYo", "LabelC1", "légende(26)", "légende(27)", "Combo3", "chkDisque", "LabelC2",
            "ComboC3", "Check1", "LabelC3", "ComboC1", "lblFiltre", "Slider2", "Label37", "lblUnité", "TextEchGr",
            "LabelC5", "cmbLigne", "Line2", "lblNbfaces", "Frame1", "Label34", "lblGrisMoyen", "Label35",
            "lblGrisECT", "Command19", "Label36", "lblSeuilCpt", "HScroll3", "HScroll4", "Picture1", "Line4",
            "lblHistoG", "lblHistoGMode", "lblHistoGmaxPhase", "Frame2", "Frame3", "Frame4", "Slider1",
            "lblTailleMasque", "cmdGrad5", "lblG", "cmdLUT", "HScroll1", "lblRmin", "Command2", "Label17",
            "lblGradAngle", "Command10", "Command13", "Command15", "Label18", "lblGradI", "Command18",
            "txtStepAngle", "LabelB2", "txtK", "Command14", "HScroll2", "lblLargeFiltre", "chkGradImage",
            "txtLeftImg", "txtTopImg", "Shape10", "Shape12", "Label25", "txtRightImg", "txtBottomImg", "CmdC4",
            "Command1", "CmdC6", "mnuFichier", "mnuOuvrir", "mnuEnregistrer", "mnuEnregistrerPal", "mnuFilebar0",
            "mnuOuvrirSPO", "mnuEnregistrerSPO", "mnuFilebar1", "mnuF0", "mnuF10", "mnuFilebar2", "mnuImprimante",
            "mnuNB", "mnuQuitter", "mnuPrétraitement", "mnuInversion", "mnuCanaux", "mnuCGris", "mnuIndices",
            "mnuIndiceB", "mnuSeuilGris", "mnuSeuillage", "mnuSeuilB", "mnuTexture", "mnuContoursPhase",
            "mnuFiltrageGris", "mnuMed5x5", "mnuFiltrage", "mnuObjetsCoupés", "mnuErosion", "mnuDilatation",
            "mnuExemples", "mnuEx0", "mnuEx10", "mnuOptions", "mnuEnglish", "mnuFrançais", "mnuVide", "mnuCG",
            "mnuCptBrut", "mnuCptPlus", "mnuAide", "mnuMenu", "mnuCommencer", "mnuContact"};
        // Each control must be found by its name; a failure message gives the name that was not
        // found.
        for (const char* n : noms) QVERIFY2(f.controle(QString::fromUtf8(n)), n);

        // Places from the design twips, every one scaled by the one layout factor.
        QCOMPARE(f.SSTab1->geometry(), RectTwips(0, 0, 8295, 2775));
        QCOMPARE(f.Feu[0]->geometry(), RectTwips(45, 2760, 165, 255));
        QCOMPARE(f.Feu[3]->geometry(), RectTwips(430, 2760, 165, 255));
        QCOMPARE(f.centralWidget()->size(), QSize(Twips(8385), Twips(3060)));
        QCOMPARE(f.lblFiltre->geometry(), RectTwips(6840, 1440, 1335, 225));
        // The phase boxes step down by 240 twips from 420, so box 7 sits at 420 + 240 * 7 = 2100
        // twips.
        QCOMPARE(f.chkPhase[7]->geometry(), RectTwips(240, 420 + 240 * 7, 375, 255));
        // A factor of at least 1 means the layout is never drawn smaller than the design.
        QVERIFY(FacteurMiseEnPage() >= 1.0);
        QCOMPARE(f.Frame3->pos(), QPoint(0, 0));  // moved over the gradient controls

        // Lists filled and selected, kernel caption, lamps, start states.
        QCOMPARE(f.lblFiltre->text(), QString("1 3 6 8 9 9 8 6 3 1"));
        // Combo3 holds 15 steps and starts on "9"; the kernel caption above matches the default
        // selections.
        QCOMPARE(f.Combo3->count(), 15);
        QCOMPARE(f.Combo3->currentText(), QString("9"));
        QCOMPARE(f.ComboC3->currentText(), QString("4"));
        QCOMPARE(f.ComboC1->currentText(), QString("10"));
        QCOMPARE(f.Combo1->currentText(), QString("x1"));
        QCOMPARE(f.ComboCFX->count(), 30);
        QCOMPARE(f.Combo4->count(), 9);
        // The first entry of Combo4 is a single space, counted among its nine items.
        QCOMPARE(f.Combo4->itemText(0), QString(" "));
        QCOMPARE(f.cmbYo->currentText(), QString("+90"));
        QCOMPARE(f.unité->currentText(), QString("cm"));
        QCOMPARE(f.lblUnité->text(), QString("cm"));
        QCOMPARE(f.Label33->text(), QString());
        QCOMPARE(f.Slider2->value(), 10);
        // Only lamp 0 is lit at start; the lit fill colour and the unlit background colour are
        // both checked.
        QVERIFY(f.Feu[0]->estAllume());
        for (int i = 1; i < 4; ++i) QVERIFY(!f.Feu[i]->estAllume());
        QCOMPARE(f.Feu[0]->couleurRemplissage(), QColor(255, 50, 0));
        QCOMPARE(f.Feu[1]->couleurFond(), QColor(80, 80, 80));
        // These result commands start disabled, and the phase boxes after the first start disabled
        // too.
        for (QPushButton* r : {f.CmdC2, f.CmdC3, f.CmdC5, f.CmdInertie, f.CmdCSD}) QVERIFY(!r->isEnabled());
        QVERIFY(f.chkPhase[0]->isChecked() && f.chkPhase[0]->isEnabled());
        QVERIFY(!f.chkPhase[1]->isEnabled());
        QVERIFY(f.OptTrame[0]->isChecked());
        QCOMPARE(f.mnuOuvrirSPO->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
        QCOMPARE(f.mnuQuitter->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
        QCOMPARE(f.SSTab1->currentIndex(), 0);
        // isVisibleTo(&f) checks that Frame1 is hidden within the main window itself, whether or
        // not that window is on screen.
        QVERIFY(!f.Frame1->isVisibleTo(&f));
    }

    // The caption "Taille du filtre" ends before the kernel list begins, in
    // both languages.
    void filterSizeCaptionClearOfItsList() {
        essai::Banc b;
        b.app->Demarrage();
        frmSPO& f = b.spo();
        // Each language is switched on through its menu item, because the caption's width changes
        // with its text.
        for (bool anglais : {false, true}) {
            (anglais ? f.mnuEnglish : f.mnuFrançais)->trigger();
            // QRect::right() is left + width - 1, so "+ 2 <" demands at least two free pixels; if
            // right() is 100, the list must start at 103 or later.
            QVERIFY2(f.LabelC3->geometry().right() + 2 < f.ComboC1->geometry().left(),
                     qPrintable(QString("%1 / %2").arg(f.LabelC3->geometry().right()).arg(f.ComboC1->geometry().left())));
            // Its lines, wrapped to its width, all show.
            QVERIFY2(f.LabelC3->heightForWidth(f.LabelC3->width()) <= f.LabelC3->height(),
                     qPrintable(QString("%1 > %2").arg(f.LabelC3->heightForWidth(f.LabelC3->width())).arg(f.LabelC3->height())));
        }
    }

    // In English every caption, tool tip, menu item and window title of the
    // program is English and spelt right: no French word or accent, none of
    // the misspellings the tables once had.
    void englishModeSpeaksEnglish() {
        essai::Programme p;  // English
        // The collection starts with the main window; windows from the two application lists and
        // from the extra names are added only when fenetre returns one.
        QList<QWidget*> fenetres{p.app->spo};
        const QStringList autres = {"frmAide", "frmLUT", "frmPage", "frmPassages", "frmPatienter", "frmSearch",
                                    "frmVImage", "frmImage"};
        for (const QStringList* l : {&Application::FenetresLangue(), &Application::FenetresResultats(), &autres})
            for (const QString& n : *l)
                if (QWidget* w = p.app->fenetre(n)) fenetres << w;
        fenetres << p.app->contact;
        // English is switched on after every window is gathered, so each of them receives the
        // switch.
        p.f().mnuEnglish->trigger();
        QStringList textes;
        for (QWidget* w : fenetres) {
            const QString nom = w->objectName();
            textes << nom + " title: " + w->windowTitle();
            // Each entry is keyed "window.object: text" or "window.object tip: text", the form
            // that the prefixes in gardes match.
            for (QLabel* x : w->findChildren<QLabel*>()) textes << nom + "." + x->objectName() + ": " + x->text() << nom + "." + x->objectName() + " tip: " + x->toolTip();
            for (QAbstractButton* x : w->findChildren<QAbstractButton*>())
                textes << nom + "." + x->objectName() + ": " + x->text() << nom + "." + x->objectName() + " tip: " + x->toolTip();
            for (QGroupBox* x : w->findChildren<QGroupBox*>()) textes << nom + "." + x->objectName() + ": " + x->title();
            for (QAction* x : w->findChildren<QAction*>()) textes << nom + "." + x->objectName() + ": " + x->text();
        }
        // The pattern flags accented letters, common French words as whole words, and a few
        // specific misspellings; being static, it is compiled once.
        static const QRegularExpression francais(
            QString::fromUtf8(R"([éèêàçùôîûÉÈ]|\b(une|avec|des|les|Enregistrer|Impression|Ouvrir|Fichier|Couleur|Largeur|Taille|Filtrage|Affiche)\b|)"
                              R"(Charatristic|Angulare|psitive|derivated|\benvelop\b|Perimetre|Locale density)"));
        // Kept as they are: the name of the other language, the help window's
        // title in both languages, and on the start window the authors'
        // addresses, the titles of their papers and the French note shown
        // beside its English twin.
        const QStringList gardes = {QString::fromUtf8("frmSPO.mnuFrançais:"), "frmAide title:", "frmContact.Label8:",
                                    "frmContact.Label13:", "frmContact.Label15:", "frmContact.Label16:",
                                    "frmContact.Label17:", "frmContact.Label7:", "frmContact.Label12:"};
        QStringList fautes;
        for (const QString& t : textes) {
            // An entry is exempt when it starts with any kept prefix.
            const bool garde = std::any_of(gardes.begin(), gardes.end(), [&](const QString& g) { return t.startsWith(g); });
            // section(": ", 1) keeps the field after the first ": " and before any later one, so
            // the key part of the entry is never tested.
            if (!garde && francais.match(t.section(": ", 1)).hasMatch()) fautes << t;
        }
        // This known English note of the start window proves that the texts were really gathered
        // from the contact window and reached English.
        QVERIFY(textes.contains("frmContact.Label11: Thank you for referring to the authors of this freeware when using it "
                                "in publications. "));
        QVERIFY2(fautes.isEmpty(), qPrintable(fautes.join("\n")));
    }

    // Only identifier 1036 gives French at start-up; every other row, including French of Canada
    // and French of Switzerland, expects English.
    void startLanguageFollowsTheIdentifier_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("anglais");
        QTest::newRow("1036 French") << 1036 << false;
        QTest::newRow("1033 English") << 1033 << true;
        QTest::newRow("3084 French of Canada") << 3084 << true;
        QTest::newRow("4108 French of Switzerland") << 4108 << true;
    }
    void startLanguageFollowsTheIdentifier() {
        QFETCH(int, id);
        QFETCH(bool, anglais);
        // The bench takes the language identifier that the start-up reads.
        essai::Banc b(id);
        b.app->Demarrage();
        QCOMPARE(b.app->anglais(), anglais);
        verifieTextes(b.spo(), anglais);
    }

    // The test starts in French on tab 1, so the check can tell that a switch keeps the current
    // tab.
    void switchingRestoresEveryTextAndKeepsTheTab() {
        essai::Banc b(1036);
        b.app->Demarrage();
        frmSPO& f = b.spo();
        f.SSTab1->setCurrentIndex(1);
        f.mnuEnglish->trigger();
        verifieTextes(f, true);
        QCOMPARE(f.SSTab1->currentIndex(), 1);
        // Triggering the language already in force must leave every text and check mark as they
        // were.
        f.mnuEnglish->trigger();  // the language in force again: same texts, same marks
        verifieTextes(f, true);
        f.mnuFrançais->trigger();
        verifieTextes(f, false);
        QCOMPARE(f.SSTab1->currentIndex(), 1);
    }

    // A window registered with a factory and a language callback; the callback records each
    // language it is given.
    void languageReachesTheRegisteredWindows() {
        essai::Banc b;
        QStringList vus;
        b.app->enregistreFenetre(
            "frmFourier",
            [] {
                auto* w = new QWidget;
                w->setObjectName("frmFourier");
                // With WA_DeleteOnClose set, closing the window deletes it, which is what lets the
                // next switch load it again.
                w->setAttribute(Qt::WA_DeleteOnClose);
                return w;
            },
            [&vus](QWidget*, bool en) { vus << (en ? "en" : "fr"); });
        b.app->Demarrage();
        // The nine windows of the language list are loaded, hidden, in order.
        QStringList charges = b.app->fenetresChargees();
        // The list of loaded windows starts with frmPatienter, followed by the nine language
        // windows in the order of FenetresLangue.
        QCOMPARE(charges.mid(1, 9), Application::FenetresLangue());
        QCOMPARE(charges.first(), QString("frmPatienter"));
        for (const QString& n : Application::FenetresLangue()) QVERIFY(!b.app->fenetreChargee(n)->isVisible());
        // During start-up the callback runs once, with French.
        QCOMPARE(vus, QStringList{"fr"});
        // A closed window is loaded again by the next switch.
        b.app->fenetreChargee("frmFourier")->close();
        // close() on a WA_DeleteOnClose widget only schedules deleteLater; delivering the deferred
        // deletes now destroys it, so the lookup finds nothing.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!b.app->fenetreChargee("frmFourier"));
        b.spo().mnuEnglish->trigger();
        // The English switch rebuilds the window through its factory and calls the callback with
        // English.
        QVERIFY(b.app->fenetreChargee("frmFourier"));
        QCOMPARE(vus, (QStringList{"fr", "en"}));
    }

    // The captions of the buttons of the modal Qt dialog that `ouvre` shows,
    // read as it shows and then closed.
    static QStringList BoutonsDialogue(const std::function<void()>& ouvre) {
        QStringList textes;
        bool vu = false;
        // ouvre() blocks in the modal dialog's own event loop, so a zero-delay timer fires inside
        // that loop while the dialog is active; the reference captures stay valid because ouvre
        // returns only afterwards.
        QTimer::singleShot(0, [&] {
            QWidget* d = QApplication::activeModalWidget();
            // When no modal widget is active as the timer fires, vu stays false.
            if (!d) return;
            vu = true;
            for (QAbstractButton* b : d->findChildren<QAbstractButton*>())
                if (b->isVisible() && !b->text().isEmpty()) textes << b->text().remove('&');
            // Closing the dialog ends its modal loop, which lets ouvre return.
            d->close();
        });
        ouvre();
        // The marker puts the missing dialog into the failure message.
        if (!vu) textes << "<no dialog>";
        return textes;
    }

    void qtDialogsSpeakTheInterfaceLanguage() {
        // Identifier 1036 starts the interface in French; each dialog is expected with French
        // buttons first and English ones after the switch.
        essai::Banc b(1036);
        b.app->Demarrage();
        DialoguesQt qt;
        auto fichier = [&] { qt.ouvrirFichier("Ouvre et formate l'image", "TIFF (*.tif)|*.tif", QDir::tempPath()); };
        auto boite = [&] { qt.message("?", IconeMessage::Aucune, BoutonsMessage::OKAnnuler, QString()); };
        auto saisie = [&] {
            QString r;
            qt.saisie("?", QString(), QString(), r);
        };
        QStringList f = BoutonsDialogue(fichier);
        QVERIFY2(f.contains("Ouvrir") && f.contains("Annuler"), qPrintable(f.join('|')));
        QVERIFY2(BoutonsDialogue(boite).contains("Annuler"), qPrintable(BoutonsDialogue(boite).join('|')));
        QVERIFY(BoutonsDialogue(saisie).contains("Annuler"));
        b.spo().mnuEnglish->trigger();
        f = BoutonsDialogue(fichier);
        QVERIFY2(f.contains("Open") && f.contains("Cancel"), qPrintable(f.join('|')));
        QVERIFY(BoutonsDialogue(boite).contains("Cancel"));
        b.spo().mnuFrançais->trigger();
        // Triggering French while French is already in force must still leave the dialogs in
        // French.
        b.spo().mnuFrançais->trigger();  // the language in force again changes nothing
        QVERIFY(BoutonsDialogue(saisie).contains("Annuler"));
        b.spo().mnuEnglish->trigger();
        QVERIFY(BoutonsDialogue(saisie).contains("Cancel"));
    }

    // The locale alone decides the decimal separator and the default scale text "0,1" or "0.1".
    void separatorsAndScaleBarFromTheLocale_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("dec");
        QTest::addColumn<QString>("echelle");
        QTest::newRow("comma") << QLocale(QLocale::French, QLocale::France) << "," << "0,1";
        QTest::newRow("point") << QLocale(QLocale::English, QLocale::UnitedStates) << "." << "0.1";
    }
    void separatorsAndScaleBarFromTheLocale() {
        QFETCH(QLocale, locale);
        QFETCH(QString, dec);
        QFETCH(QString, echelle);
        // The language identifier and the locale are given separately, so the interface stays
        // French while the separator follows the locale.
        essai::Banc b(1036, locale);
        b.app->Demarrage();
        QCOMPARE(QString(QChar(b.app->SeparateurDecimal())), dec);
        // The foreign separator is always whichever of comma and point is not the local one.
        QCOMPARE(QString(QChar(b.app->SeparateurEtranger())), QString(dec == "," ? "." : ","));
        QCOMPARE(b.spo().TextEchGr->text(), echelle);
        if (dec == ",") {
            // CorrigeDecimale turns the foreign separator into the local one, "3.5" into "3,5",
            // and leaves a local separator alone.
            QCOMPARE(b.app->CorrigeDecimale("3.5"), QString("3,5"));
            QCOMPARE(b.app->CorrigeDecimale("3,5"), QString("3,5"));
        } else {
            QCOMPARE(b.app->CorrigeDecimale("3,5"), QString("3.5"));
        }
    }

    void numberBoxDropsTheLastTypedCharacter() {
        essai::Banc b(1036, QLocale(QLocale::French, QLocale::France));
        b.app->Demarrage();
        QLineEdit marge;
        b.app->filtreNumerique(&marge);
        // The filter rejects the letter, so "12a" leaves "12".
        QTest::keyClicks(&marge, "12a");
        QCOMPARE(marge.text(), QString("12"));
        // Under the French locale a typed point is entered as the local comma.
        QTest::keyClicks(&marge, ".");
        QCOMPARE(marge.text(), QString("12,"));
        QTest::keyClicks(&marge, "5");
        QCOMPARE(marge.text(), QString("12,5"));
        QLineEdit echelle;
        // A true second argument allows a minus sign, and false rejects it.
        b.app->filtreNumerique(&echelle, true);
        QTest::keyClicks(&echelle, "-");
        QCOMPARE(echelle.text(), QString("-"));
        QLineEdit sansSigne;
        b.app->filtreNumerique(&sansSigne, false);
        QTest::keyClicks(&sansSigne, "-");
        QCOMPARE(sansSigne.text(), QString());
    }
};

// QTEST_MAIN builds the application and runs each private slot; the .moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(Demarrage)
#include "demarrage.moc"
