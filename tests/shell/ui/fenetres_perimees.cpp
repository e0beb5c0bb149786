// No result window outlives what it was computed on. The whole program opens a
// picture of aligned ellipses, counts it and shows every result (gradient rose,
// Fourier and its rose, tensor, size-distribution table, graph and map, ellipse
// export and its grid, its row framed on the viewer); then one change at a time: a count with another step,
// another picture, a crop, a pre-processing command. After each change, every
// result window still on the screen must show what its own command gives now
// (pressing it again changes nothing), and none may show a result of a former
// state of the picture.
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

#include <algorithm>
#include <functional>

#include "Essai.h"
#include "ellipses/ui/ModuleEllipses.h"
#include "ellipses/ui/frmExportEllipsoid.h"
#include "gradients/ui/frmRose.h"
#include "image/ui/frmVImage.h"
#include "results/ui/InstalleTenseur.h"
#include "results/ui/frmInterceptsOPF.h"
#include "results/ui/frmInterceptsOPFi.h"
#include "sizes/ui/FenetresCSD.h"
#include "sizes/ui/ModuleCSD.h"

static const bool environnement = essai::PrepareEnvironnement("fenetres_perimees");

namespace {

// What a window shows: the texts of its labels, boxes and grids, and its figure.
struct Contenu {
    QStringList textes;
    QImage figure;
    bool operator==(const Contenu&) const = default;
};

Contenu Lit(QWidget* w) {
    Contenu c;
    for (QWidget* e : w->findChildren<QWidget*>()) {
        const QString nom = e->objectName() + "=";
        if (auto* l = qobject_cast<QLabel*>(e)) c.textes << nom + l->text();
        else if (auto* b = qobject_cast<QLineEdit*>(e)) c.textes << nom + b->text();
        else if (auto* p = qobject_cast<QPlainTextEdit*>(e)) c.textes << nom + p->toPlainText();
        else if (auto* r = qobject_cast<QTextEdit*>(e)) c.textes << nom + r->toPlainText();
        else if (auto* g = qobject_cast<QTableWidget*>(e))
            for (int i = 0; i < g->rowCount(); ++i)
                for (int k = 0; k < g->columnCount(); ++k)
                    if (QTableWidgetItem* it = g->item(i, k)) c.textes << nom + it->text();
    }
    if (auto* f = qobject_cast<frmInterceptsOPF*>(w)) c.figure = f->Image();
    else if (auto* f = qobject_cast<frmInterceptsOPFi*>(w)) c.figure = f->Image();
    else if (auto* f = qobject_cast<frmRose*>(w)) c.figure = f->Image();
    else if (auto* f = qobject_cast<FenetreImageCSD*>(w)) c.figure = f->image;
    return c;
}

// The first thing that differs, for the failure message.
QString Ecart(const Contenu& montre, const Contenu& maintenant) {
    for (qsizetype i = 0; i < std::min(montre.textes.size(), maintenant.textes.size()); ++i)
        if (montre.textes[i] != maintenant.textes[i]) return montre.textes[i] + " | now " + maintenant.textes[i];
    return montre.textes.size() != maintenant.textes.size() ? "its texts" : "its figure";
}

// One result: the windows that show it and the command that shows it.
struct Resultat {
    QStringList fenetres;
    std::function<void()> presse;
    int etatImage = -1;  // the state of the picture it was last shown for
};

}  // namespace

class TestFenetresPerimees : public QObject {
    Q_OBJECT
    QTemporaryDir dossier;

    std::unique_ptr<essai::Programme> p;
    QList<Resultat> resultats;
    int etatImage = 0;  // changes with every new, cropped or processed picture

    frmSPO& f() { return p->f(); }
    QWidget* montree(const QString& nom) {
        QWidget* w = p->app->fenetreChargee(nom);
        return w && w->isVisible() ? w : nullptr;
    }

    // Every result shown for the picture as it is now, counted first when
    // it has no counts.
    void montreTout() {
        f().TextColonnes->setText("40");
        f().cmdGrad5->click();
        if (!f().CmdC2->isEnabled()) p->compte();
        QVERIFY(f().CmdC2->isEnabled());
        for (Resultat& r : resultats) {
            r.presse();
            r.etatImage = etatImage;
        }
        for (const Resultat& r : resultats)
            for (const QString& n : r.fenetres) QVERIFY2(montree(n), qPrintable(n + " not shown"));
    }

    // The first window that shows a stale result, with the reason; empty when none.
    QString perime() {
        // The viewer frames a grid row only while the export window is shown.
        if (auto* v = qobject_cast<frmVImage*>(p->app->fenetreChargee("frmVImage")))
            if (!v->SelImagette->isHidden() && !montree("frmExportEllipsoid"))
                return "the viewer frames a row of an export grid put away";
        QStringList visibles;
        QList<Contenu> avant;
        for (const Resultat& r : resultats)
            for (const QString& n : r.fenetres)
                if (QWidget* w = montree(n)) {
                    if (r.etatImage != etatImage) return n + " shows a result of a former picture";
                    visibles << n;
                    avant << Lit(w);
                }
        for (const Resultat& r : resultats)
            for (const QString& n : r.fenetres)
                if (visibles.contains(n)) {
                    r.presse();
                    break;
                }
        QString faute;
        for (qsizetype i = 0; i < visibles.size() && faute.isEmpty(); ++i) {
            QWidget* w = montree(visibles[i]);
            if (!w) faute = visibles[i] + " is no longer shown by its own command";
            else if (const Contenu c = Lit(w); !(c == avant[i]))
                faute = visibles[i] + " differs from what its command shows now: " + Ecart(avant[i], c);
        }
        // The presses leave shown only what was shown.
        for (const Resultat& r : resultats)
            for (const QString& n : r.fenetres)
                if (QWidget* w = montree(n); w && !visibles.contains(n)) w->hide();
        return faute;
    }

private slots:
    void initTestCase() { essai::EffaceReglages(); }

    void init() {
        p = std::make_unique<essai::Programme>();
        Application& app = *p->app;
        frmSPO& s = p->f();
        etatImage = 0;
        // Pressed in this order. "Gradient" computes the field of the picture
        // and draws its rose (montreTout); "Rose des directions" draws that rose
        // again from the field. The export window opens from the tensor window.
        resultats = {
            {{"frmFourier", "frmInterceptsOPF"}, [&s] { s.CmdC2->click(); }},
            {{"frmInterceptsOPFi"}, [&s] { s.CmdInertie->click(); }},
            {{"frmTabCSD", "frmCSD", "frmCSDPO"},
             [&s, &app] {
                 s.CmdCSD->click();
                 FenetreTabCSD(app)->Command3->click();  // "CSDPO"
             }},
            {{"frmRose"}, [&s] { s.Command18->click(); }},
            {{"frmExportEllipsoid", "frmTableauElli"},
             [this, &app] {
                 if (!montree("frmExportEllipsoid")) FenetreTenseur(app)->Command3->click();  // ">>Ellipsoid"
                 FenetreExport(app)->Command2->click();
                 // "vis": the analysis window of the grid's row framed on the viewer.
                 if (!FenetreExport(app)->Check1->isChecked()) FenetreExport(app)->Check1->click();
             }},
        };
    }
    void cleanup() {
        resultats.clear();
        p.reset();
    }

    void aucuneFenetrePerimee_data() {
        QTest::addColumn<int>("changement");
        QTest::newRow("count with another step") << 0;
        QTest::newRow("another picture") << 1;
        QTest::newRow("crop") << 2;
        QTest::newRow("inversion (pre-processing)") << 3;
    }

    void aucuneFenetrePerimee() {
        QFETCH(int, changement);
        const QString premiere = dossier.filePath("ellipses30.bmp"), seconde = dossier.filePath("ellipses120.bmp");
        QVERIFY(essai::Ellipses(30).save(premiere, "BMP"));
        QVERIFY(essai::Ellipses(120).save(seconde, "BMP"));

        p->ouvre(premiere);
        QCOMPARE(p->t().image.Largeur, 400);
        p->definit(0, 0, 0, 0);
        p->definit(1, 255, 255, 255);
        f().Combo3->setCurrentIndex(f().Combo3->findText("9"));
        QCOMPARE(f().Combo3->currentText(), QString("9"));
        montreTout();
        if (QTest::currentTestFailed()) return;
        QCOMPARE(perime(), QString());

        switch (changement) {
            case 0:
                f().Combo3->setCurrentIndex(f().Combo3->findText("1"));
                QCOMPARE(f().Combo3->currentText(), QString("1"));
                p->dialogues.messages.clear();
                p->dialogues.reponses << ReponseMessage::OK;
                f().CmdC1->click();
                QCOMPARE(p->dialogues.messages.first().texte, QString("Delete current intercept counts ?"));
                QCOMPARE(p->t().comptes.Reglages.PasAngulaire, 1);
                break;
            case 1:
                p->ouvre(seconde);
                QCOMPARE(f().LabelNomFichier->text(), seconde);
                ++etatImage;
                break;
            case 2:
                for (QLineEdit* e : {f().txtLeftImg, f().txtTopImg, f().txtRightImg, f().txtBottomImg}) e->setText("20");
                f().CmdC6->click();
                QCOMPARE(p->t().image.Largeur, 360);
                ++etatImage;
                break;
            case 3:
                f().mnuInversion->trigger();
                ++etatImage;
                break;
        }
        QCOMPARE(perime(), QString());

        // The same results shown again for the new state are current.
        montreTout();
        if (QTest::currentTestFailed()) return;
        QCOMPARE(perime(), QString());
    }
};

QTEST_MAIN(TestFenetresPerimees)
#include "fenetres_perimees.moc"
