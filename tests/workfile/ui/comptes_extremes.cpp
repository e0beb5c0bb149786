// Work files whose grey counts, phase areas or chord counts are the largest
// 32-bit value, read after an example as a user opens them: their sums (the
// cumulative grey histogram, the areas of the selection, the chords of the
// selection) stay at that value instead of wrapping, and "Fourier", "Tenseur"
// and "CSD" show the work: the tensor its window, in silence, with the
// selection's axes.
#include <QtTest>

#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <cstdint>
#include <functional>

#include "../../shell/ui/Essai.h"
#include "results/ui/frmInterceptsOPFi.h"
#include "sizes/ui/FenetresCSD.h"
#include "workfile/SessionItc.h"

static const bool environnement = essai::PrepareEnvironnement("comptes_extremes");

namespace {

const QString Pret = "Ready : Click on Fourier or Tensor to display results";
constexpr std::int32_t Max = INT32_MAX;

struct Programme : essai::Programme {
    Programme()
        : essai::Programme(1033, QLocale(QLocale::English, QLocale::UnitedStates), true,
                           QCoreApplication::applicationDirPath() + "/quarvane") {}
};

// Which values of the example are put at the largest value.
enum Cas { ComptesGris, Surfaces, Cordes };

// The direction and class of the chords put at the largest value: a counted
// direction of Ex1 and a class its table shows.
constexpr int DirectionCordes = 0, ClasseCordes = 3;

}  // namespace

Q_DECLARE_METATYPE(Cas)

class ComptesExtremes : public QObject {
    Q_OBJECT
    QTemporaryDir dossier;

    // Example n as its file holds it, changed by `change`, saved under `nom`.
    QString ecrit(int n, const std::function<void(SessionItc&)>& change, const QString& nom) {
        SessionItc s;
        const QString source = QCoreApplication::applicationDirPath() + QString("/Ex%1.itc").arg(n);
        const ResultatLectureItc r = LitFichierItc(source.toStdString(), s);
        if (!r.ok) qFatal("%s: %s", qPrintable(source), r.message.en.c_str());
        change(s);
        const QString chemin = dossier.path() + "/" + nom;
        MessageBilingue erreur;
        if (!SauveFichierItc(chemin.toStdString(), s, {}, &erreur)) qFatal("%s", erreur.en.c_str());
        return chemin;
    }

private slots:
    void initTestCase() { QVERIFY(dossier.isValid()); }

    void lecture_data() {
        QTest::addColumn<int>("exemple");
        QTest::addColumn<Cas>("cas");
        QTest::newRow("Ex4, two grey counts at 2^31 - 1") << 4 << ComptesGris;
        QTest::newRow("Ex1, both phase areas at 2^31 - 1") << 1 << Surfaces;
        QTest::newRow("Ex1, a chord class of both phases at 2^31 - 1") << 1 << Cordes;
    }
    void lecture() {
        QFETCH(int, exemple);
        QFETCH(Cas, cas);
        const QString chemin = ecrit(
            exemple,
            [cas](SessionItc& s) {
                switch (cas) {
                    case ComptesGris:
                        QVERIFY(s.SeuilComptage > 0);
                        s.HistoGris[100] = Max;
                        s.HistoGris[101] = Max;
                        break;
                    case Surfaces:
                        QCOMPARE(s.SurfacePhases.size(), std::size_t{2});
                        s.SurfacePhases = {Max, Max};
                        break;
                    case Cordes:
                        QCOMPARE(s.Histo.n0(), 2);
                        s.Histo(0, DirectionCordes, ClasseCordes) = Max;
                        s.Histo(1, DirectionCordes, ClasseCordes) = Max;
                        break;
                }
            },
            QString("extreme%1.itc").arg(static_cast<int>(cas)));
        essai::EffaceReglages();
        Programme p;
        frmSPO& f = p.f();
        Travail& t = p.t();
        f.mnuEx[0]->trigger();
        QCOMPARE(p.dialogues.dernierMessage(), Pret);
        const qsizetype n = p.dialogues.messages.size();
        p.dialogues.reponsesFichier << chemin;
        f.mnuOuvrirSPO->trigger();
        QStringList messages;
        for (qsizetype i = n; i < p.dialogues.messages.size(); ++i) messages << p.dialogues.messages[i].texte;
        QCOMPARE(messages, QStringList{Pret});
        switch (cas) {
            case ComptesGris:
                QCOMPARE(t.comptage.gris.HistoGrisCumule[99] < Max, true);
                QCOMPARE(t.comptage.gris.HistoGrisCumule[100], Max);
                QCOMPARE(t.comptage.gris.HistoGrisCumule[255], Max);
                break;
            case Surfaces:
                QCOMPARE(t.comptes.SurfacePhases(8), Max);
                break;
            case Cordes:
                break;
        }
        // The results as a user asks for them.
        f.CmdC2->click();
        QVERIFY(p.app->fenetreChargee("frmFourier"));
        if (cas == Cordes) QCOMPARE(t.comptes.HistoTraversees(8, DirectionCordes, ClasseCordes), Max);
        const qsizetype avantTenseur = p.dialogues.messages.size();
        f.CmdInertie->click();
        QCOMPARE(p.dialogues.messages.size(), avantTenseur);
        frmInterceptsOPFi* tenseur = qobject_cast<frmInterceptsOPFi*>(p.app->fenetreChargee("frmInterceptsOPFi"));
        QVERIFY(tenseur && tenseur->isVisible());
        // Its inertia line: the file, the title, "inertia", the X direction,
        // then both axes, their ratio and the angle, as numbers.
        const QStringList lignes = tenseur->Text1->toPlainText().split('\n', Qt::SkipEmptyParts);
        QVERIFY(!lignes.isEmpty());
        const QStringList champs = lignes.last().trimmed().split('\t');
        QVERIFY2(champs.size() >= 8 && champs[2] == "inertia", qPrintable(lignes.last()));
        for (int i = 4; i < 8; ++i) {
            bool nombre = false;
            const double v = QString(champs[i]).replace(',', '.').toDouble(&nombre);
            QVERIFY2(nombre && (i == 7 || v > 0), qPrintable(lignes.last()));
        }
        if (cas == Surfaces) QCOMPARE(t.comptes.SurfacePhases(8), Max);
        f.CmdCSD->click();
        frmTabCSD* csd = qobject_cast<frmTabCSD*>(p.app->fenetreChargee("frmTabCSD"));
        QVERIFY(csd && csd->isVisible());
        if (cas == Surfaces) {
            QCOMPARE(t.comptes.SurfacePhases(8), Max);
            QCOMPARE(csd->lblAPhases->text(), QString::number(Max));
        }
        if (cas == Cordes) QCOMPARE(t.comptes.HistoTraversees(8, DirectionCordes, ClasseCordes), Max);
    }
};

QTEST_MAIN(ComptesExtremes)
#include "comptes_extremes.moc"
