// The Fourier results window on synthetic counts.
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QtTest>
#include <cmath>
#include <memory>

#include "platform/Dialogues.h"
#include "platform/Plateforme.h"
#include "platform/DialoguesScriptes.h"
#include "results/ui/frmFourier.h"
#include "shell/ui/MaisonEssai.h"

// Runs during static initialization, before the main that QTEST_MAIN generates, with this test's
// own name; the bool exists only so the call has a place to run.
static const bool environnement = essai::PrepareEnvironnement("fourier_fenetre");

// Scripted dialogs: records each message and answers with `reponse`. The
// program's dialog stand-in lives with the shell; this test brings its own.
static DialoguesScriptes g_dialogues;

// Each slot begins with remplit, which rebuilds the work, the input and the window, so nothing
// carries over from one slot to the next except the global scripted dialogs, and remplit clears
// those too.
class TestFenetreFourier : public QObject {
    Q_OBJECT
    std::unique_ptr<Travail> travail;
    // Declared after travail, so when the test object is destroyed the window goes before the work
    // it was built on.
    std::unique_ptr<frmFourier> f;
    // The window reads its input only through lireEntree, which returns this member as it stands
    // at that moment. A slot that changes entree after remplit therefore changes what the next
    // AfficheFourier sees.
    EntreeFourier entree;
    int roses = 0;

    // Builds counts every pas degrees over half a turn, following 20 + 5·cos(2a). With pas 9 that
    // gives 20 directions: 25 at 0°, about 20 at 45° and 15 at 90°. ComptesMax 25 matches that
    // peak, and a phase surface of 1000 out of 4000 is the 25.0% that lblF shows later.
    void remplit(int pas) {
        travail = std::make_unique<Travail>();
        entree = EntreeFourier{};
        entree.PasAngulaire = pas;
        entree.DernierePhase = entree.DernierePhaseComptee = 0;
        entree.SlotCoche[0] = entree.SlotActif[0] = true;
        entree.Anglais = true;
        travail->comptes.SurfacePhases(0) = 1000;
        travail->comptes.SurfaceAnalysee = 4000;
        for (int a = 0; a < 180; a += pas)
            travail->comptes.ComptesIntercepts(0, a) = 20 + 5 * std::cos(2 * a * 3.141592653589793 / 180);
        travail->comptes.ComptesMax = 25;
        // The window is built only after the counts are in place, and its hooks are set before any
        // slot calls AfficheFourier.
        f = std::make_unique<frmFourier>(*travail);
        f->lireEntree = [this] { return entree; };
        roses = 0;
        f->afficheRose = [this] { ++roses; };
        // Drops the messages of earlier slots and installs the dialogs again, so checks such as
        // messages.size() == 1 count only this slot.
        g_dialogues.messages.clear();
        definirDialogues(&g_dialogues);
    }
    // Sets the text, then sends a Return key release straight to the box. sendEvent delivers it
    // synchronously, so the window has handled it by the time this returns, and the slot can check
    // the text and the order at once.
    void tapeEntree(const QString& texte) {
        f->txtKT->setText(texte);
        QKeyEvent ev(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(f->txtKT, &ev);
    }

private slots:
    // The object names copy indexed control names such as "Option1(1)" and contain accented
    // letters, hence fromUtf8. After remplit the test expects Option1[1] selected, chkFNR hidden
    // and the order box at 6.
    void controlesNommes() {
        remplit(9);
        for (const char* nom : {"txtKT", "Option1(1)", "chkFNR", "lblSymétrie", "chkLégende", "lblFiltre(3)",
                                "lblL12(5)", "lblInertie(0)", "Command12", "Picture1", "txtAnisotropie"})
            QVERIFY2(f->findChild<QWidget*>(QString::fromUtf8(nom)) != nullptr, nom);
        QVERIFY(f->Option1[1]->isChecked());
        QVERIFY(f->chkFNR->isHidden());
        QCOMPARE(f->txtKT->text(), QString("6"));
        // The title follows LangueFourier both ways, even though the input's Anglais flag stays
        // true.
        f->LangueFourier(true);
        QCOMPARE(f->windowTitle(), QString("Fourier series analysis of intercepts"));
        f->LangueFourier(false);
        QCOMPARE(f->windowTitle(), QString::fromUtf8("Analyse des séries de Fourier d'intercepts"));
    }

    // One AfficheFourier with counts shows the window and asks for the rose once. lblPasComptage
    // comes from PasAngulaire 9, and lblF from 1000 out of 4000.
    void boutonFourierRemplitLaFenetre() {
        remplit(9);
        f->AfficheFourier();
        QVERIFY(f->isVisible());
        QCOMPARE(roses, 1);
        QCOMPARE(f->lblPasComptage->text(), QString::fromUtf8("9°"));
        QCOMPARE(f->lblF->text(), QString("25.0%"));
        f->Command5->click();
        QStringList lignes = QGuiApplication::clipboard()->text().split("\r\n");
        QCOMPARE(lignes.size(), 29);  // 28 lines and the empty rest after the last CR LF
        // remplit sets Anglais, so the copied captions are English and row 23 starts with "L
        // Inertia".
        QVERIFY(lignes[23].startsWith("L Inertia"));
        // No count: the button does nothing.
        travail->comptes.ComptesMax = 0;
        f->AfficheFourier();
        QCOMPARE(roses, 1);
    }

    // A typed 7 comes back as 6 and the order is 6, while a typed 10 is kept as it is.
    void ordreTapeEtBoutons() {
        remplit(9);  // N = 20
        f->AfficheFourier();
        tapeEntree("7");
        QCOMPARE(f->txtKT->text(), QString("6"));
        QCOMPARE(travail->fourier.OrdreFourier, 6.0);
        tapeEntree("10");
        QCOMPARE(travail->fourier.OrdreFourier, 10.0);
        // Each Return redraws the rose, even the one whose text was changed, so the count reaches
        // 3. The exact Ra comparison that follows evaluates the series at slot 8, at the angle π/2
        // plus the first harmonic's angle, at order 10; any other order or angle would give a
        // different value.
        QCOMPARE(roses, 3);
        // The order the stereology used is the new one.
        QCOMPARE(travail->fourier.valeurs.Ra,
                 EvalueSerieFourier(travail->fourier.AmplitudesFourier, travail->fourier.AnglesFourier, 8,
                                    3.141592653589793 / 2 + travail->fourier.AnglesFourier(8, 1), 10,
                                    GenreSerie::Intercepts));
        tapeEntree("30");  // above N: the engine lowers it to 20
        QCOMPARE(f->txtKT->text(), QString("20"));
        // With the order already at N = 20, Command2 leaves it at 20, the same bound that typing
        // meets.
        f->Command2->click();
        QCOMPARE(f->txtKT->text(), QString("20"));
        // Only orders a work file keeps: "<" stops at 2.
        travail->fourier.OrdreFourier = 2;
        f->Command1->click();
        QCOMPARE(f->txtKT->text(), QString("2"));
        // A letter typed is dropped.
        f->txtKT->setText("4a");
        // setText inserts the letter with no key event. The filter acts on the Key_A release and
        // leaves "4".
        QKeyEvent ev(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier);
        QCoreApplication::sendEvent(f->txtKT, &ev);
        QCOMPARE(f->txtKT->text(), QString("4"));
    }

    // A picture a kilometre wide makes long values ("400000000000.0 cm²"):
    // every value shows its whole text, in the full layout and the compact
    // one, grows over no other control (a caption, a symbol, a button), and
    // comes back to its design place once short again.
    void valeursLonguesEntieres() {
        // The unit and the separators are set after remplit and still reach the window, because
        // lireEntree returns the current entree at each AfficheFourier.
        remplit(9);
        entree.Unite = "cm";
        entree.SeparateurDecimal = ',';
        entree.SeparateurEtranger = '.';
        QLabel* valeurs[] = {f->lblEchelle, f->lblEchelle2, f->lblAw, f->lblL, f->lblCo, f->lblD, f->lblPC,
                             f->lblDC, f->lblNL, f->lblNA, f->lblL12[0], f->lblL12[2], f->lblL12[4], f->lblInertie[1]};
        // Every value label of the window.
        QList<QLabel*> toutes = {f->lblPasComptage, f->lblDelta, f->lblPhases, f->lblMasque, f->lblEchelle,
                                 f->lblEchelle2, f->lblAw, f->lblF, f->lblL, f->lblCo, f->lblD, f->lblPC, f->lblDC,
                                 f->lblNL, f->lblNA, f->lblPsi, f->lblPsiPi, f->lblR, f->lblK, f->lblRe,
                                 f->lblAngleX, f->lblAngleY, f->lblSymetrie};
        for (QLabel* l : f->lblFiltre) toutes << l;
        for (QLabel* l : f->lblL12) toutes << l;
        for (QLabel* l : f->lblInertie) toutes << l;
        // Design places, taken before the first display. They are the reference for both the
        // position check and the growth check below.
        QHash<QLabel*, QRect> places;
        for (QLabel* l : toutes) places[l] = l->geometry();
        const QRect design = f->lblAw->geometry();
        // 1e4 and 1e6 give the long values. 1.0 comes last and makes them short again, so the
        // checks after the loop look at a window that has gone back to short text.
        for (double longueur : {1e4, 1e6, 1.0}) {
            entree.LongueurPixel = longueur;
            for (bool tout : {true, false}) {
                f->chkDisplay->setChecked(tout);
                f->AfficheFourier();
                QVERIFY(f->isVisible());
                if (longueur > 1) QVERIFY2(f->lblAw->text().contains("400000000000"), qPrintable(f->lblAw->text()));
                // Covers every label of the window, not only the value labels: each visible,
                // non-empty one must hold its whole text within its contents width.
                for (QLabel* l : f->findChildren<QLabel*>()) {
                    if (!l->isVisibleTo(f.get()) || l->text().isEmpty()) continue;
                    const int besoin = QFontMetrics(l->font()).horizontalAdvance(l->text());
                    QVERIFY2(besoin <= l->contentsRect().width(),
                             qPrintable(QString("%1 \"%2\" needs %3 px, has %4")
                                            .arg(l->objectName(), l->text())
                                            .arg(besoin)
                                            .arg(l->contentsRect().width())));
                }
                for (QLabel* l : valeurs) QVERIFY2(!l->text().isEmpty(), qPrintable(l->objectName()));
                // What a value label takes beyond its design place lies
                // over no other control of its parent (the diagram, laid
                // on purpose over the top rows of the right column in the
                // compact layout, aside). Boxes of rows next to each other
                // may share one pixel row from the rounding of twips.
                for (QLabel* v : toutes) {
                    const QRect a = v->geometry(), d = places.value(v);
                    // A value grows only to the right; its top-left corner never moves.
                    QCOMPARE(a.topLeft(), d.topLeft());
                    if (!v->isVisibleTo(f.get()) || v->text().isEmpty() || a.width() <= d.width()) continue;
                    // gagne is the part beyond the design width. For a design place 100 px wide at
                    // x 200 that has grown to 160 px, it runs from x 300 to 359.
                    const QRect gagne = a.adjusted(d.width(), 0, 0, 0);
                    for (QWidget* w : v->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                        if (w == v || w == f->Picture1 || w->isWindow() || !w->isVisibleTo(f.get())) continue;
                        auto* e = qobject_cast<QLabel*>(w);
                        if (e && e->text().trimmed().isEmpty()) continue;
                        // Takes one pixel off the top and the bottom of the other control, so rows
                        // that share a pixel row do not count as overlapping.
                        const QRect b = w->geometry().adjusted(0, 1, 0, -1);
                        QVERIFY2(!gagne.intersects(b),
                                 qPrintable(QString("%1 \"%2\" grown to %3,%4 %5x%6 runs into %7 \"%8\" at %9,%10 (%11)")
                                                .arg(v->objectName(), v->text())
                                                .arg(a.x()).arg(a.y()).arg(a.width()).arg(a.height())
                                                .arg(w->objectName(), e ? e->text() : QString())
                                                .arg(b.x()).arg(b.y())
                                                .arg(tout ? "full layout" : "compact layout")));
                    }
                }
            }
        }
        // Once the value is short again, it is back at its exact design rectangle and uses the
        // window's own font.
        QCOMPARE(f->lblAw->geometry(), design);
        QCOMPARE(f->lblAw->font(), f->font());
    }

    // A zero surface for the phase makes AfficheFourier warn once, in English because Anglais is
    // set, and leave the window hidden.
    void selectionVideAvertit() {
        remplit(9);
        travail->comptes.SurfacePhases(0) = 0;
        f->AfficheFourier();
        QCOMPARE(g_dialogues.messages.size(), 1);
        QCOMPARE(g_dialogues.dernierMessage(), QString("phase A is empty : run intercepts again"));
        QVERIFY(!f->isVisible());
    }

    void diagrammeLectureEtChoix() {
        remplit(9);
        f->AfficheFourier();
        // The diagram spreads N = 20 orders over 80% of the width, after a 10% margin. For W 400,
        // d is 16, and x = 40 + 4·16 = 104 falls on order 4.
        const double W = f->Picture1->width(), d = 0.8 * W / 20;
        QTest::mouseMove(f->Picture1, QPoint(static_cast<int>(0.1 * W + 4 * d), 10));
        // Moving the mouse shows the value under the cursor; clicking also sets the order, both in
        // the box and in the work.
        QTest::mouseClick(f->Picture1, Qt::LeftButton, Qt::NoModifier, QPoint(static_cast<int>(0.1 * W + 4 * d), 10));
        QVERIFY(f->lblCurseur->text().startsWith("C 4 = "));
        QCOMPARE(f->txtKT->text(), QString("4"));
        QCOMPARE(travail->fourier.OrdreFourier, 4.0);
        QVERIFY(f->Command7->isHidden());
        QTest::mouseClick(f->Picture1, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
        QVERIFY(!f->Command7->isHidden());
        QVERIFY(!f->Command8->isHidden());
        QTest::mouseClick(f->Picture1, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
        QVERIFY(f->Command7->isHidden());
    }

    // Every symbol stands in the row of the value it names, just left of it,
    // in both layouts of the window.
    void symbolesDevantLeursValeurs() {
        remplit(9);
        f->AfficheFourier();
        // Item numbers index legende. Some values have two symbols: lblPC (11 and 13), lblDC (19
        // and 20) and lblL12[2] (24 and 25).
        const std::pair<int, QLabel*> paires[] = {
            {1, f->lblAw},       {2, f->lblF},        {3, f->lblCo},       {5, f->lblD},         {13, f->lblPC},
            {11, f->lblPC},      {19, f->lblDC},      {20, f->lblDC},      {6, f->lblNL},        {9, f->lblL},
            {22, f->lblRe},      {26, f->lblPasComptage}, {27, f->lblDelta}, {17, f->lblL12[4]}, {12, f->lblL12[0]},
            {25, f->lblL12[2]},  {24, f->lblL12[2]},  {4, f->lblPsi},      {15, f->lblPsiPi},    {7, f->lblR},
            {10, f->lblK}};
        for (bool tout : {true, false}) {
            // click toggles the box, so it is clicked only when the current layout differs from
            // the one wanted.
            if (f->chkDisplay->isChecked() != tout) f->chkDisplay->click();
            for (const auto& [item, valeur] : paires) {
                const QLabel* l = f->legende[static_cast<std::size_t>(item)];
                QVERIFY2(l, qPrintable(QString::number(item)));
                const QRect g = l->geometry(), v = valeur->geometry();
                const QString ou = QString("%1 beside %2 at %3,%4 %5x%6, value at %7,%8")
                                       .arg(item).arg(valeur->objectName())
                                       .arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height()).arg(v.x()).arg(v.y());
                QVERIFY2(l->parentWidget() == valeur->parentWidget(), qPrintable(ou));
                // Same row means the centres differ by at most half the value's height. Just left
                // means the symbol ends before the value starts and no more than Twips(700) away.
                QVERIFY2(std::abs(g.center().y() - v.center().y()) <= v.height() / 2, qPrintable(ou));
                QVERIFY2(g.right() < v.left() && v.left() - g.right() <= Twips(700), qPrintable(ou));
            }
        }
    }

    // Each option click, even on the option already chosen, and the chkComptes toggle each redraw
    // the rose once. Checking chkComptes also disables Option2[0] and chkSigma.
    void optionsRelancentLeCycle() {
        remplit(9);
        f->AfficheFourier();
        QTest::mouseClick(f->Option1[0], Qt::LeftButton);
        QVERIFY(f->Option1[0]->isChecked());
        QCOMPARE(roses, 2);
        QTest::mouseClick(f->Option1[0], Qt::LeftButton);  // already selected: the rose again
        QCOMPARE(roses, 3);
        f->chkComptes->click();
        QVERIFY(!f->Option2[0]->isEnabled());
        QVERIFY(!f->chkSigma->isEnabled());
        QCOMPARE(roses, 4);
        f->SliderA->setValue(3);
        QCOMPARE(f->Label29->text(), QString("a x 3"));
        // cartes starts at -9, so the final comparison shows that Command6 called afficheCarte and
        // passed -1.
        int cartes = -9;
        f->afficheCarte = [&](int m) { cartes = m; };
        f->Command6->click();
        QCOMPARE(cartes, -1);
    }
};

// The class is declared in this file, so the moc output included below supplies its Q_OBJECT code.
QTEST_MAIN(TestFenetreFourier)
#include "fourier_fenetre.moc"
