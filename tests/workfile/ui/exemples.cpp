// The generated example work files: each is made afresh, opens from the
// Examples menu, gives the result its picture was drawn for, and saved again
// gives the same bytes; an example whose file is missing cannot be chosen.
#include <QtTest>

#include <cmath>
#include <memory>

#include "../../shell/ui/Essai.h"
#include "Exemples.h"
#include "results/ui/InstalleResultats.h"
#include "results/ui/frmFourier.h"
#include "workfile/ui/FichierTravail.h"

static const bool environnement = essai::PrepareEnvironnement("exemples");

namespace {

double Nombre(const QString& s) {
    QString t = s;
    t.remove(QString::fromUtf8("°"));
    return t.replace(',', '.').toDouble();
}

QByteArray Octets(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The whole program, its executable in `dossier` (where the examples lie).
struct Programme : essai::Programme {
    explicit Programme(const QString& dossier)
        : essai::Programme(1033, QLocale(QLocale::English, QLocale::UnitedStates), true, dossier + "/quarvane") {}
};

// What the Fourier window shows for the phases checked now.
struct Lecture {
    double psi = 0, r = 0;
};
Lecture Fourier(Programme& p) {
    p.f().CmdC2->click();
    frmFourier* f = FenetreFourier(*p.app);
    if (!f) return {};
    return {Nombre(f->lblPsi->text()), Nombre(f->lblR->text())};
}

// Distance of two directions folded into a half turn.
double Ecart(double a, double b) {
    double d = std::fmod(std::fabs(a - b), 180.0);
    return std::min(d, 180 - d);
}

}  // namespace

class Exemples : public QObject {
    Q_OBJECT
    QTemporaryDir dossier;

private slots:
    void initTestCase() {
        QVERIFY(dossier.isValid());
        const QStringList echecs = FabriqueExemples(dossier.path());
        QVERIFY2(echecs.isEmpty(), qPrintable(echecs.join("\n")));
    }

    void menuDesExemples() {
        essai::EffaceReglages();
        Programme p(dossier.path());
        p.f().mnuExemples->aboutToShow();
        for (int k = 0; k < 11; ++k) {
            const bool fabrique = std::find(ExemplesFabriques.begin(), ExemplesFabriques.end(), k) != ExemplesFabriques.end();
            QCOMPARE(p.f().mnuEx[static_cast<std::size_t>(k)]->isEnabled(), fabrique);
        }
        // A file put there later is offered the next time the menu opens.
        QVERIFY(QFile::copy(dossier.path() + "/Ex0.itc", dossier.path() + "/Ex9.itc"));
        p.f().mnuExemples->aboutToShow();
        QVERIFY(p.f().mnuEx[9]->isEnabled());
        QFile::remove(dossier.path() + "/Ex9.itc");
    }

    // Each example opens, shows its result, and saved again gives its bytes.
    void chaqueExemple_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("decoche");   // phase row unchecked before "Fourier", -1 none
        // Direction of most intercepts (across the long axes of the shapes), or -1
        // for none (isotropic).
        QTest::addColumn<double>("psi");
        QTest::addColumn<double>("rMin");
        QTest::addColumn<double>("rMax");
        QTest::newRow("agregat") << 0 << -1 << 120.0 << 1.3 << 2.2;
        QTest::newRow("rectangle") << 1 << 0 << 0.0 << 2.3 << 3.5;
        QTest::newRow("formes sr=1") << 2 << -1 << -1.0 << 0.95 << 1.05;
        QTest::newRow("formes sr=2") << 3 << -1 << 120.0 << 1.7 << 2.2;
        QTest::newRow("gris") << 8 << -1 << 30.0 << 1.6 << 3.0;
        QTest::newRow("bords sombres") << 10 << -1 << 30.0 << 1.5 << 2.5;
    }
    void chaqueExemple() {
        QFETCH(int, n);
        QFETCH(int, decoche);
        QFETCH(double, psi);
        QFETCH(double, rMin);
        QFETCH(double, rMax);
        essai::EffaceReglages();
        Programme p(dossier.path());
        const QString chemin = dossier.path() + QString("/Ex%1.itc").arg(n);
        p.f().mnuEx[static_cast<std::size_t>(n)]->trigger();
        QCOMPARE(p.dialogues.dernierMessage(), QString("Ready : Click on Fourier or Tensor to display results"));
        QCOMPARE(p.f().lblFichierSPO->text(), chemin);
        QVERIFY(p.f().CmdC2->isEnabled());
        QVERIFY(p.app->travail.comptes.ComptesMax > 0);
        // The grey chart's share of the histogram never passes the whole.
        const QString mode = p.f().lblHistoGMode->text();
        QVERIFY2(mode.endsWith('%') && mode.chopped(1).toInt() <= 100, qPrintable(mode));

        // Saved again at once: the same bytes.
        const QString copie = dossier.path() + QString("/copie%1.itc").arg(n);
        p.dialogues.reponsesFichier << copie;
        p.f().mnuEnregistrerSPO->trigger();
        QCOMPARE(Octets(copie), Octets(chemin));
        QFile::remove(copie);

        if (decoche >= 0) p.f().chkPhase[static_cast<std::size_t>(decoche)]->setChecked(false);
        const Lecture l = Fourier(p);
        QVERIFY2(l.r >= rMin && l.r <= rMax, qPrintable(QString("R = %1").arg(l.r)));
        if (psi >= 0) QVERIFY2(Ecart(l.psi, psi) < 4, qPrintable(QString("psi = %1").arg(l.psi)));
    }
};

QTEST_MAIN(Exemples)
#include "exemples.moc"
