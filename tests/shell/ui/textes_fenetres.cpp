// The texts of the other windows: the table applied by control names, and the
// windows that set their own texts agree with the table in both languages.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <memory>

#include "Essai.h"
#include "shell/TextesFenetres.h"
#include "shell/ui/TextesFenetresQt.h"

static const bool environnement = essai::PrepareEnvironnement("textes_fenetres");

class TestTextesFenetres : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { essai::EffaceReglages(); }

    // A window that only names its controls gets every text of its table; a
    // control it lacks is reported and skipped.
    void appliqueParNoms() {
        QWidget w;
        auto nomme = [&w](QWidget* c, const char* nom) {
            c->setParent(&w);
            c->setObjectName(nom);
            return c;
        };
        auto* taille = static_cast<QLabel*>(nomme(new QLabel("design"), "lblTaille"));
        auto* pixels = static_cast<QLabel*>(nomme(new QLabel, "Label1"));
        QRadioButton* options[3];
        for (int i = 0; i < 3; ++i)
            options[i] = static_cast<QRadioButton*>(nomme(new QRadioButton, QString("Option1(%1)").arg(i).toUtf8().constData()));
        auto* autre = static_cast<QLabel*>(nomme(new QLabel("design text"), "Label9"));

        QVERIFY(AppliqueTextesFenetre(&w, "frmEffacer", true).isEmpty());
        QCOMPARE(w.windowTitle(), QString("Delete hole and object"));
        QCOMPARE(taille->text(), QString("surface area to delete"));
        QCOMPARE(options[2]->text(), QString("objects and holes"));
        AppliqueTextesFenetre(&w, "frmEffacer", false);
        QCOMPARE(w.windowTitle(), QString::fromUtf8("Effacer trous et objets"));
        QCOMPARE(taille->text(), QString::fromUtf8("Surface des objets à effacer"));
        QCOMPARE(pixels->text(), QString("pixels"));
        QCOMPARE(options[0]->text(), QString("trous"));
        QCOMPARE(autre->text(), QString("design text"));  // not in the table: kept
        QVERIFY(DifferencesTextes(&w, "frmEffacer", false).isEmpty());
        options[1]->setText("objet");
        delete pixels;
        QCOMPARE(DifferencesTextes(&w, "frmEffacer", false),
                 QStringList({"Label1: caption: missing", QString::fromUtf8("Option1(1): caption: shown «objet» expected «objets»")}));

        // Group boxes take a title, tool tips go to the tool tip; a missing
        // control is reported once.
        QWidget f;
        auto* cadre = new QGroupBox(&f);
        cadre->setObjectName("Frame2");
        auto* option = new QRadioButton(&f);
        option->setObjectName("Option1(0)");
        const QStringList absents = AppliqueTextesFenetre(&f, "frmFourier", true);
        QCOMPARE(cadre->title(), QString("Anisotropy"));
        QCOMPARE(option->text(), QString("Intercepts"));
        QCOMPARE(option->toolTip(), QString("Scaled rose of intercepts J.C(i)"));
        QVERIFY(absents.contains(QString::fromUtf8("lblSymétrie")));
        QVERIFY(!absents.contains("Option1(0)"));
        QCOMPARE(absents.count("Option1(1)"), 1);
    }

    // The whole program: after each application of the language, every loaded
    // window that has its own text procedure shows the texts of the table.
    void fenetresDuProgrammeConformes() {
        DialoguesScriptes dialogues;
        definirDialogues(&dialogues);
        OptionsApplication o;
        o.arguments = {"quarvane"};
        o.identifiantLangue = 1033;
        o.locale = QLocale(QLocale::English, QLocale::UnitedStates);
        o.cheminExecutable = "/opt/quarvane/bin/quarvane";
        o.lanceur = [](const QString&, const QStringList&) { return false; };
        auto app = std::make_unique<Application>(o);
        app->finProcessus = [] {};
        app->Demarrage();
        QStringList verifiees;
        for (bool anglais : {true, false, true}) {
            (anglais ? app->spo->mnuEnglish : app->spo->mnuFrançais)->trigger();
            for (const TableTextes& t : TablesTextes()) {
                const QString nom = QString::fromUtf8(t.fenetre);
                QWidget* w = app->fenetreChargee(nom);
                // Windows still empty (their subsystem is not built yet) are skipped.
                if (!w || w->metaObject() == &QWidget::staticMetaObject) continue;
                const QStringList d = DifferencesTextes(w, nom, anglais);
                if (!d.isEmpty()) qWarning().noquote() << nom << (anglais ? "English" : "French") << "\n  " << d.join("\n  ");
                QVERIFY2(d.isEmpty(), qPrintable(nom));
                if (!verifiees.contains(nom)) verifiees << nom;
            }
        }
        qInfo().noquote() << "windows checked:" << verifiees.join(", ");
        QVERIFY(verifiees.contains("frmFourier"));
        QVERIFY(verifiees.contains("frmInterceptsOPF"));
        app.reset();
        definirDialogues(nullptr);
    }

    // A window the program unloads (closed by its own button, or deleted by a
    // change of grid) and loads again shows the texts it had when it was
    // first loaded, in English as in French: the measuring box after its OK
    // says "Selection" again, not its French design title.
    void fenetreRechargeeDansLaLangue() {
        essai::Programme p;
        auto textes = [](QWidget* w) {
            QStringList l{w->windowTitle()};
            for (QWidget* c : w->findChildren<QWidget*>()) {
                if (auto* b = qobject_cast<QAbstractButton*>(c)) l << c->objectName() + ": " + b->text();
                else if (auto* e = qobject_cast<QLabel*>(c)) l << c->objectName() + ": " + e->text();
                else if (auto* g = qobject_cast<QGroupBox*>(c)) l << c->objectName() + ": " + g->title();
                if (!c->toolTip().isEmpty()) l << c->objectName() + " tip: " + c->toolTip();
            }
            return l;
        };
        // The windows the program unloads: closed for good by their own
        // button or close box, or deleted with the results.
        const char* noms[] = {"frmMessage", "frmEffacer", "frmHisto", "frmFourier", "frmInterceptsOPF",
                              "frmInterceptsOPFi", "frmTabCSD", "frmExportEllipsoid", "frmTableauElli", "frmCSD",
                              "frmCSDPO", "frmSearch"};
        for (bool anglais : {true, false}) {
            // The language switch finds none of them loaded: it loads those it
            // addresses; the others are loaded below in the language in force.
            for (const char* n : noms) delete p.app->fenetreChargee(QString::fromUtf8(n));
            (anglais ? p.f().mnuEnglish : p.f().mnuFrançais)->trigger();
            for (const char* n : noms) {
                const QString nom = QString::fromUtf8(n);
                QWidget* w = p.app->fenetre(nom);
                QVERIFY2(w, n);
                const QStringList avant = textes(w);
                delete w;  // unloaded
                QVERIFY(!p.app->fenetreChargee(nom));
                QWidget* encore = p.app->fenetre(nom);
                QVERIFY2(encore, n);
                const QStringList apres = textes(encore);
                for (qsizetype i = 0; i < std::min(avant.size(), apres.size()); ++i)
                    QVERIFY2(avant[i] == apres[i], qPrintable(QString("%1 %2: «%3» loaded again as «%4»")
                                                                  .arg(nom, anglais ? "en" : "fr", avant[i], apres[i])));
                QCOMPARE(apres.size(), avant.size());
            }
            QCOMPARE(p.app->fenetre("frmMessage")->windowTitle(),
                     anglais ? QString("Selection") : QString::fromUtf8("Sélection"));
        }
    }
};

QTEST_MAIN(TestTextesFenetres)
#include "textes_fenetres.moc"
