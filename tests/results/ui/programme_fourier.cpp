// The "Fourier" button in the application: after a count, the Fourier results
// window and the rose window are filled from the count kept with it.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

#include "Exemples.h"
#include "commun/Images.h"
#include "results/ui/CompteDirect.h"
#include "results/ui/InstalleResultats.h"
#include "results/ui/frmFourier.h"
#include "results/ui/frmInterceptsOPF.h"
#include "shell/ui/Essai.h"

static const bool environnement = essai::PrepareEnvironnement("resultats_programme");

namespace {

int PixelsBleus(const QImage& im) {
    int n = 0;
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x) n += im.pixel(x, y) == qRgb(0, 0, 255);
    return n;
}

double Nombre(const QString& s) {
    QString t = s;
    t.remove(QString::fromUtf8("°"));
    return t.replace(',', '.').toDouble();
}

// The rose window's read-outs after the mouse moves 40 pixels right of the
// centre of its rose; empty when they are.
QString LectureADroite(frmInterceptsOPF* rose) {
    const double xo = rose->lblXo0->text().toDouble(), yo = rose->lblYo0->text().toDouble();
    QMouseEvent ev(QEvent::MouseMove, QPointF(xo + 40, yo), rose->mapToGlobal(QPointF(xo + 40, yo)), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(rose, &ev);
    return rose->lblXo1->text() + "|" + rose->lblYo1->text();
}

}  // namespace

class ProgrammeFourier : public QObject {
    Q_OBJECT
    std::unique_ptr<essai::Banc> banc;
    Application& app() { return *banc->app; }

private slots:
    void init() {
        essai::EffaceReglages();
        banc = std::make_unique<essai::Banc>();  // French, decimal comma
        InstalleResultats(app());
        app().Demarrage();
    }
    void cleanup() { banc.reset(); }

    void boutonFourierRemplitLesDeuxFenetres() {
        Travail& t = app().travail;
        ChampEllipses(t, 24, 12, 30, 62, 5);  // semi-axes 24 and 12, phase A black on white
        Compte(t);
        // The count's own wiring enables the result buttons.
        banc->spo().CmdC2->setEnabled(true);
        banc->spo().chkXY->setChecked(true);
        banc->spo().txtXo->setText("12.5");  // the other separator
        // A grid typed after the count is not the count's.
        banc->spo().ComboCFX->setCurrentText("30");

        QTest::mouseClick(banc->spo().CmdC2, Qt::LeftButton);
        frmFourier* f = FenetreFourier(app());
        frmInterceptsOPF* rose = FenetreRose(app());
        QVERIFY(f && rose);
        QVERIFY(f->isVisible());
        QCOMPARE(f->lblPasComptage->text(), QString::fromUtf8("5°"));
        QCOMPARE(f->lblDelta->text(), QString("1"));
        QCOMPARE(f->lblFiltre[0]->text(), QString("10 pixels"));
        // 10 cm over 390 pixels.
        QCOMPARE(f->lblEchelle->text(), QString("0,02564 cm / pixel"));
        QVERIFY(!f->lblAw->text().isEmpty());
        QVERIFY(!f->lblR->text().isEmpty());
        const double psi = Nombre(f->lblPsi->text());
        QVERIFY2(std::fabs(psi - 30) < 2, qPrintable(f->lblPsi->text()));
        QVERIFY2(std::fabs(Nombre(f->lblR->text()) - 1.9975) < 0.1, qPrintable(f->lblR->text()));
        QVERIFY(f->txtAnisotropie->toPlainText().contains("Inertie L"));
        // The corrected X direction is back in the main window.
        QCOMPARE(banc->spo().txtXo->text(), QString("12,5"));

        // The rose window: the traverse rose, drawn and kept as list 1; the diagram as list 3.
        QVERIFY(rose->isVisible());
        QCOMPARE(rose->windowTitle(), QString::fromUtf8("Rose des traversées"));
        QVERIFY(PixelsBleus(rose->Image()) > 100);
        QVERIFY(rose->texte1().contains("\t"));
        QVERIFY(!t.dessins.Listes[ListeRose].Vide());
        QVERIFY(!t.dessins.Listes[ListeDiagramme].Vide());
        QVERIFY(PixelsBleus(f->Picture1->image) > 10);

        // Another kind from the Fourier window redraws the rose window.
        QTest::mouseClick(f->Option1[0], Qt::LeftButton);
        QCOMPARE(rose->windowTitle(), QStringLiteral("Rose des intercepts"));

        // Language switch: both windows follow.
        banc->spo().mnuEnglish->trigger();
        QCOMPARE(f->windowTitle(), QString("Fourier series analysis of intercepts"));
        QCOMPARE(rose->Command1->text(), QString("Copy data"));

        // ">>Ellipsoid" opens the (still empty) export window.
        rose->Command3->click();
        QWidget* export_ = app().fenetreChargee("frmExportEllipsoid");
        QVERIFY(export_ && export_->isVisible());

        // Closing the Fourier window takes the rose window with it.
        f->close();
        QVERIFY(!rose->isVisible());
    }

    // The read-outs of the rose window show nothing until the mouse moves
    // over the rose drawn: after "Fourier", a redrawing at a new size, the
    // Fourier window opened again, a new count. Then the length and the
    // direction under the mouse, with the session's decimal separator.
    void lecturesDeLaRoseVidesJusquALaSouris_data() {
        QTest::addColumn<int>("exemple");
        QTest::addColumn<bool>("anglais");
        QTest::newRow("Ex0 French") << 0 << false;
        QTest::newRow("Ex2 English") << 2 << true;
        QTest::newRow("Ex4 French") << 4 << false;
        QTest::newRow("Ex9 English") << 9 << true;
    }
    void lecturesDeLaRoseVidesJusquALaSouris() {
        QFETCH(int, exemple);
        QFETCH(bool, anglais);
        static QTemporaryDir exemples;
        QVERIFY(exemples.isValid());
        if (!QFile::exists(exemples.filePath(QString("Ex%1.itc").arg(exemple)))) {
            QString erreur;
            QVERIFY2(FabriqueExemple(exemple, exemples.path(), QUARVANE_SOURCE_DIR "/data", &erreur), qPrintable(erreur));
        }
        banc.reset();
        essai::EffaceReglages();
        essai::Programme p(anglais ? 1033 : 1036,
                           anglais ? QLocale(QLocale::English, QLocale::UnitedStates) : QLocale(QLocale::French, QLocale::France),
                           true, exemples.path() + "/quarvane");
        p.f().mnuEx[static_cast<std::size_t>(exemple)]->trigger();
        QVERIFY(p.t().comptes.ComptesMax > 0);
        const QRegularExpression lue(anglais ? "^[0-9]+\\.[0-9]{3} \\S+\\|[0-9]+°$" : "^[0-9]+,[0-9]{3} \\S+\\|[0-9]+°$");
        auto verifie = [&](const char* quand) {
            frmInterceptsOPF* rose = FenetreRose(*p.app);
            QVERIFY2(rose && rose->isVisible(), quand);
            QVERIFY2(rose->lblXo1->text().isEmpty() && rose->lblYo1->text().isEmpty(),
                     qPrintable(QString("%1: \"%2\" \"%3\"").arg(quand, rose->lblXo1->text(), rose->lblYo1->text())));
            const QString l = LectureADroite(rose);
            QVERIFY2(lue.match(l).hasMatch(), qPrintable(QString("%1, mouse moved: %2").arg(quand, l)));
        };
        p.f().CmdC2->click();
        verifie("Fourier");
        if (QTest::currentTestFailed()) return;
        frmInterceptsOPF* rose = FenetreRose(*p.app);
        rose->resize(rose->size() + QSize(40, 30));
        verifie("new size");
        if (QTest::currentTestFailed()) return;
        FenetreFourier(*p.app)->close();
        QVERIFY(!FenetreRose(*p.app) || !FenetreRose(*p.app)->isVisible());
        p.f().CmdC2->click();
        verifie("Fourier opened again");
        if (QTest::currentTestFailed()) return;
        p.compte();
        if (!FenetreRose(*p.app)->isVisible()) p.f().CmdC2->click();
        verifie("new count");
    }

    void phaseDecocheeApresLeComptage() {
        Travail& t = app().travail;
        ChampEllipses(t, 24, 12, 90, 62, 5);
        Compte(t);
        banc->dialogues.messages.clear();
        t.phases.CocheLigne(0, 0);  // the user unchecks phase A after the count
        banc->spo().CmdC2->setEnabled(true);
        banc->spo().CmdC2->click();
        QCOMPARE(banc->dialogues.messages.size(), 1);
        QVERIFY(banc->dialogues.dernierMessage().contains("est vide"));
        QVERIFY(!FenetreRose(app())->isVisible());
    }

    void sansComptageRienNeSePasse() {
        banc->spo().CmdC2->setEnabled(true);
        banc->spo().CmdC2->click();
        QVERIFY(!FenetreFourier(app())->isVisible());
        QVERIFY(!FenetreRose(app())->isVisible());
        QVERIFY(banc->dialogues.messages.isEmpty());
    }
};

QTEST_MAIN(ProgrammeFourier)
#include "programme_fourier.moc"
