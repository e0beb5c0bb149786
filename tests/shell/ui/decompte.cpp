// The progress window protocol, the clipboard, the window picture and links.
#include <QGuiApplication>
#include <QWindow>
#include <QTest>

#include "Essai.h"
#include "platform/Plateforme.h"

// Runs during static initialization, before the main that QTEST_MAIN defines, so HOME and the XDG
// folders already point at this program's own temporary folder when the first setting is read.
static const bool environnement = essai::PrepareEnvironnement("decompte");

class Decompte : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test slot: the settings are wiped, then only the "icon" key of "ini" is
    // written back, so no test sees what an earlier one stored.
    void init() {
        essai::EffaceReglages();
        EcritReglage("icon", "ini", "oui");
    }

    // One Progression goes through Debut, Avance and Fin; each of three placements is checked.
    // Clicking Command1 on the contact window comes before the main window is moved, so the
    // position checks use that main window.
    void oneProtocolForEveryLoop() {
        essai::Banc b;
        b.app->Demarrage();
        frmSPO& f = b.spo();
        QTest::mouseClick(b.app->contact->Command1, Qt::LeftButton);
        f.move(100, 50);
        frmDecompte& d = *b.app->decompte;
        QCOMPARE(d.objectName(), QString("frmDécompte"));
        QVERIFY(!d.isVisible());

        Progression p = b.app->progression(PlacementDecompte::SousPrincipale);
        p.Debut(40, "Comptage", "Counting");
        QVERIFY(d.isVisible());
        // Under the main window's outer frame, decorations included: same left edge, top at the
        // frame's bottom plus Twips(32).
        QCOMPARE(d.pos(), QPoint(f.frameGeometry().left(), f.frameGeometry().top() + f.frameGeometry().height() + Twips(32)));
        QCOMPARE(d.ProgressBar->minimum(), 0);
        QCOMPARE(d.ProgressBar->maximum(), 40);
        QCOMPARE(d.Label1->text(), QString("Comptage"));
        QVERIFY(QGuiApplication::overrideCursor());
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        p.Avance(17);
        QCOMPARE(d.ProgressBar->value(), 17);
        // A step past the maximum is clamped: 99 with a maximum of 40 shows 40.
        p.Avance(99);  // never beyond the maximum
        QCOMPARE(d.ProgressBar->value(), 40);
        p.Fin();
        QCOMPARE(d.ProgressBar->value(), 0);
        QCOMPARE(d.Label1->text(), QString("-"));
        QVERIFY(!d.isVisible());
        QVERIFY(!QGuiApplication::overrideCursor());

        // The step text follows the flag at the moment it is shown.
        f.mnuEnglish->trigger();
        Progression c = b.app->progression(PlacementDecompte::Centre);
        c.Debut(3, "Comptage", "Counting");
        QCOMPARE(d.Label1->text(), QString("Counting"));
        // A second Debut without a Fin in between adds no wait cursor, since the single Fin below
        // leaves no override cursor.
        c.Debut(5, "Phase 2", "Step 2");  // a second phase: still one wait cursor
        c.Fin();
        QVERIFY(!QGuiApplication::overrideCursor());

        // Left where the previous user placed it.
        d.move(7, 9);
        // Inchangee keeps the position the window already had, here the one set by move.
        Progression r = b.app->progression(PlacementDecompte::Inchangee);
        r.Debut(2, "Rose", "Rose");
        QCOMPARE(d.pos(), QPoint(7, 9));
        r.Fin();
    }

    // No event loop runs during a long loop: the window is on the screen with
    // its text painted before the first step, and the bar is painted as it moves.
    void paintedBeforeTheLoopAndAsTheBarMoves() {
        essai::Banc b;
        b.app->Demarrage();
        QTest::mouseClick(b.app->contact->Command1, Qt::LeftButton);
        frmDecompte& d = *b.app->decompte;
        // Notes the label text and bar value at every Paint event. It returns false so the paint
        // still happens. Since the test never spins the event loop, a recorded paint shows that
        // Debut or Avance painted at once.
        struct Peintures : QObject {
            frmDecompte* d = nullptr;
            QStringList textes;
            QList<int> valeurs;
            bool eventFilter(QObject* o, QEvent* e) override {
                if (e->type() == QEvent::Paint) {
                    if (o == d->Label1) textes << d->Label1->text();
                    if (o == d->ProgressBar) valeurs << d->ProgressBar->value();
                }
                return false;
            }
        } vues;
        vues.d = &d;
        d.Label1->installEventFilter(&vues);
        d.ProgressBar->installEventFilter(&vues);

        // The second text carries an accent; it is passed as UTF-8 bytes and looked for with
        // fromUtf8. The window is also shown a second time after a Fin.
        for (const char* texte : {"Comptage des intercepts", "Prép. Gradient"}) {
            vues.textes.clear();
            vues.valeurs.clear();
            Progression p = b.app->progression(PlacementDecompte::SousPrincipale);
            p.Debut(100, texte, texte);
            QVERIFY(d.windowHandle() && d.windowHandle()->isExposed());
            QVERIFY2(vues.textes.contains(QString::fromUtf8(texte)), qPrintable(vues.textes.join('|')));
            for (int v : {25, 50, 99}) {
                p.Avance(v);
                QVERIFY2(vues.valeurs.contains(v), qPrintable(QString::number(v)));
            }
            p.Fin();
            QVERIFY(!d.isVisible());
        }
        d.Label1->removeEventFilter(&vues);
        d.ProgressBar->removeEventFilter(&vues);
    }

    void clipboardTextAndPicture() {
        essai::Banc b;
        b.app->Demarrage();
        CopieTextePressePapiers("1\t2\r\n");
        QCOMPARE(TextePressePapiers(), QString("1\t2\r\n"));
        QWidget fenetre;
        fenetre.resize(120, 80);
        fenetre.show();
        CopieFenetrePressePapiers(&fenetre);
        QImage image = ImagePressePapiers();
        QVERIFY(!image.isNull());
        // The copy has the outer frame's size, so it includes the window decorations and not just
        // the client area.
        QCOMPARE(image.size(), fenetre.frameGeometry().size());

        // A picture box gives its persistent drawing, not its children.
        BoiteImage boite;
        boite.resize(30, 20);
        boite.setCouleurFond(QColor(0, 0xC0, 0xC0));
        boite.image().setPixel(5, 5, qRgb(255, 0, 0));
        QImage i = ImageFenetre(&boite);
        QCOMPARE(QColor(i.pixel(5, 5)), QColor(255, 0, 0));
        QCOMPARE(QColor(i.pixel(1, 1)), QColor(0, 0xC0, 0xC0));
    }

    void linksOnlyToAddressesOfTheSettings() {
        // None by default: the labels keep their places, without a link.
        essai::EffaceReglages();
        {
            essai::Banc b;
            for (QLabel* l : {b.app->contact->Label4, b.app->contact->Label10, b.app->contact->Label18}) {
                QCOMPARE(l->textFormat(), Qt::PlainText);
                QVERIFY(!l->text().contains("href"));
                QVERIFY(l->isVisibleTo(b.app->contact));
            }
            QCOMPARE(b.app->contact->Label18->text(), QString("Cours"));
        }
        // Addresses given in the settings open on the desktop; a scheme other
        // than web or mail gives no link.
        EcritReglage("contact", frmContact::CleWeb, "https://example.net/site/");
        EcritReglage("contact", frmContact::CleCourriel, "mailto:someone@example.net");
        // A file address: Label18 must stay plain text with no link.
        EcritReglage("contact", frmContact::CleCours, "file:///etc/passwd");
        essai::Banc b;
        QList<QUrl> ouvertes;
        // Stands in for the desktop opener and records each address. Returning false lets the test
        // check that a failed opening shows no message.
        DefinirOuvreurAdresses([&](const QUrl& u) {
            ouvertes << u;
            return false;  // a failure gives no message
        });
        b.app->Demarrage();
        QVERIFY(b.app->contact->Label10->text().contains("https://example.net/site/"));
        QVERIFY(b.app->contact->Label4->text().contains("someone@example.net"));
        QCOMPARE(b.app->contact->Label18->textFormat(), Qt::PlainText);
        // Emitting linkActivated directly reaches the opener without a mouse click. Two addresses
        // arrive, the second with the mailto scheme.
        emit b.app->contact->Label10->linkActivated("https://example.net/site/");
        emit b.app->contact->Label4->linkActivated("mailto:someone@example.net");
        QCOMPARE(ouvertes.size(), 2);
        QCOMPARE(ouvertes[1].scheme(), QString("mailto"));
        QVERIFY(b.dialogues.messages.isEmpty());
        // The default opener and empty settings are restored so later slots do not inherit them.
        DefinirOuvreurAdresses({});
        essai::EffaceReglages();
    }

    void twipsAndLanguageIdentifiers() {
        // With factor 1.0, a twip count is divided by 15 and rounded to the nearest pixel: 430/15
        // = 28.67 gives 29, 22/15 = 1.47 gives 1, and -240 gives -16.
        ForceFacteurMiseEnPage(1.0);
        QCOMPARE(Twips(15), 1);
        QCOMPARE(Twips(430), 29);
        QCOMPARE(Twips(-240), -16);
        QCOMPARE(Twips(22), 1);  // 1.47
        // The layout factor scales every design size alike.
        ForceFacteurMiseEnPage(1.5);
        // At 1.5, 430 twips give 28.67 × 1.5 = 43. The rectangle (150, 300, 1500, 30) gives (10,
        // 20, 100, 2) × 1.5 = (15, 30, 150, 3).
        QCOMPARE(Twips(430), 43);
        QCOMPARE(RectTwips(150, 300, 1500, 30), QRect(15, 30, 150, 3));
        ForceFacteurMiseEnPage(0);
        // Windows language identifiers: French of France 1036, French of Canada 3084. English of
        // the United Kingdom still gives 1033.
        QCOMPARE(IdentifiantLangue(QLocale(QLocale::French, QLocale::France)), 1036);
        QCOMPARE(IdentifiantLangue(QLocale(QLocale::French, QLocale::Canada)), 3084);
        QCOMPARE(IdentifiantLangue(QLocale(QLocale::English, QLocale::UnitedKingdom)), 1033);
        QCOMPARE(SeparateurDecimalLocale(QLocale(QLocale::German, QLocale::Germany)), ',');
        QCOMPARE(SeparateurDecimalLocale(QLocale(QLocale::English, QLocale::UnitedStates)), '.');
    }

    void scriptedDialogsRecordAndAnswer() {
        // The scripted dialogs record each call and give queued replies in order. With no reply
        // queued, an OK/Cancel message answers OK and an input gives false without touching its
        // output string. An empty title is recorded as "Quarvane".
        DialoguesScriptes d;
        d.reponses << ReponseMessage::Non;
        QCOMPARE(d.message("Sûr ?", IconeMessage::Question, BoutonsMessage::OuiNon, QString()), ReponseMessage::Non);
        QCOMPARE(d.message("x", IconeMessage::Aucune, BoutonsMessage::OKAnnuler, "T"), ReponseMessage::OK);
        QCOMPARE(d.messages[0].titre, QString("Quarvane"));
        QCOMPARE(d.messages[1].titre, QString("T"));
        QString r = "keep";
        QVERIFY(!d.saisie("Marge ?", "", "0", r));
        QCOMPARE(r, QString("keep"));
        d.reponsesSaisie << QString("12");
        QVERIFY(d.saisie("Marge ?", "", "0", r));
        QCOMPARE(r, QString("12"));
        QCOMPARE(d.ouvrirFichier("Ouvrir", "*.itc", ""), QString());
        int c = 0;
        QVERIFY(!d.choisirCouleur(c));
    }
};

QTEST_MAIN(Decompte)
#include "decompte.moc"
