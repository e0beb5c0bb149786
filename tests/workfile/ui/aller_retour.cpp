// A counted piece of work saved, the program left, the file opened again in
// a fresh program: every result window shows what it showed before, and
// saving again gives the same bytes. A file that cannot be read changes
// nothing of the work in place.
#include <QtTest>

#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTemporaryDir>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <sstream>

#include "../../shell/ui/Essai.h"
#include "ellipses/ui/ModuleEllipses.h"
#include "ellipses/ui/frmExportEllipsoid.h"
#include "results/ui/InstalleResultats.h"
#include "results/ui/frmFourier.h"
#include "sizes/ui/FenetresCSD.h"
#include "workfile/SessionItc.h"

static const bool environnement = essai::PrepareEnvironnement("aller_retour");

namespace {

constexpr double Pi = 3.14159265358979323846;

// Red ellipses along 30 degrees, green ones along 100, a blue band (the mask
// phase) across the middle, on white.
QImage Image() {
    QImage q(360, 300, QImage::Format_RGB32);
    q.fill(qRgb(255, 255, 255));
    for (int j = 0; j < 5; ++j)
        for (int i = 0; i < 6; ++i) {
            const bool rouge = (i + j) % 2 == 0;
            const double cx = 30 + 60 * i, cy = 30 + 60 * j, a = rouge ? 24 : 18, b = rouge ? 10 : 12;
            const double t = (rouge ? 30 : 100) * Pi / 180, c = std::cos(t), s = std::sin(t);
            for (int y = static_cast<int>(cy) - 26; y <= cy + 26; ++y)
                for (int x = static_cast<int>(cx) - 26; x <= cx + 26; ++x) {
                    const double u = (x - cx) * c + (y - cy) * s, v = -(x - cx) * s + (y - cy) * c;
                    if (x >= 0 && y >= 0 && x < 360 && y < 300 && u * u / (a * a) + v * v / (b * b) <= 1)
                        q.setPixel(x, y, rouge ? qRgb(200, 30, 30) : qRgb(30, 160, 30));
                }
        }
    for (int y = 140; y < 160; ++y)
        for (int x = 0; x < 360; ++x) q.setPixel(x, y, qRgb(20, 20, 200));
    return q;
}

// Every text a window shows: labels, boxes, text areas and table cells.
QStringList Textes(QWidget* w) {
    QStringList l;
    if (!w) return {"(none)"};
    for (QLabel* x : w->findChildren<QLabel*>()) l << x->objectName() + "=" + x->text();
    for (QLineEdit* x : w->findChildren<QLineEdit*>()) l << x->objectName() + "=" + x->text();
    for (QPlainTextEdit* x : w->findChildren<QPlainTextEdit*>()) l << x->objectName() + "=" + x->toPlainText();
    for (QTableWidget* x : w->findChildren<QTableWidget*>())
        for (int r = 0; r < x->rowCount(); ++r)
            for (int c = 0; c < x->columnCount(); ++c)
                if (QTableWidgetItem* i = x->item(r, c)) l << QString("%1(%2,%3)=%4").arg(x->objectName()).arg(r).arg(c).arg(i->text());
    return l;
}

// What the user sees of the work: scale, mask, shares, and the windows of
// "Fourier", "Tenseur", "CSD" and the export table.
struct Releve {
    double LongueurPixel = 0, SurfacePixel = 0;
    int Combo4 = 0, PhaseMasque = 0;
    QStringList Parts, Fourier, Tenseur, Csd, Export;
};

Releve Releve_(essai::Banc& b) {
    Releve r;
    Travail& t = b.app->travail;
    frmSPO& f = b.spo();
    r.LongueurPixel = t.outils.LongueurPixel;
    r.SurfacePixel = t.outils.SurfacePixel;
    r.Combo4 = f.Combo4->currentIndex();
    r.PhaseMasque = t.phases.PhaseMasque;
    for (QLabel* l : f.LabelMode) r.Parts << l->text();
    f.CmdC2->click();
    r.Fourier = Textes(FenetreFourier(*b.app));
    f.CmdInertie->click();
    r.Tenseur = Textes(b.app->fenetreChargee("frmInterceptsOPFi"));
    f.CmdCSD->click();
    r.Csd = Textes(b.app->fenetreChargee("frmTabCSD"));
    if (frmExportEllipsoid* e = FenetreExport(*b.app)) {
        e->Transfert();
        r.Export = Textes(b.app->fenetreChargee("frmTableauElli"));
    }
    return r;
}

QByteArray Octets(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The work of the first program: picture, phases A and B counted, C the mask,
// a scale of 7.2 cm over the width.
void Compte(essai::Programme& p, const QString& dossier) {
    const QString image = dossier + "/roche.bmp";
    QVERIFY(Image().save(image, "BMP"));
    p.ouvre(image);
    p.definit(0, 200, 30, 30);
    p.definit(1, 30, 160, 30);
    p.definit(2, 20, 20, 200);
    p.f().Combo4->choisir(3);
    p.compte("7.2");
    QVERIFY(p.t().comptes.ComptesMax > 0);
}

}  // namespace

class AllerRetour : public QObject {
    Q_OBJECT
    QTemporaryDir dossier;

private slots:
    void memeTravailApresReouverture() {
        essai::EffaceReglages();
        const QString chemin = dossier.path() + "/travail.itc";
        Releve avant;
        {
            essai::Programme p;
            Compte(p, dossier.path());
            QCOMPARE(p.t().phases.PhaseMasque, 3);
            p.dialogues.reponsesFichier << chemin;
            p.f().mnuEnregistrerSPO->trigger();
            QVERIFY(QFile::exists(chemin));
            avant = Releve_(p);  // the results name the work file
        }
        const QByteArray octets = Octets(chemin);
        // A fresh program opens it from the command line.
        essai::Banc b(1033, QLocale(QLocale::English, QLocale::UnitedStates), {"quarvane", chemin}, true);
        b.app->Demarrage();
        QCOMPARE(b.spo().lblFichierSPO->text(), chemin);
        QCOMPARE(b.spo().Label33->text(), QString("53"));
        // The picture is named as before, on the main window and the viewer.
        QCOMPARE(b.spo().LabelNomImage->text().trimmed(), QString("roche.bmp"));
        QVERIFY(b.app->fenetreChargee("frmVImage")->windowTitle().endsWith("/roche.bmp"));
        // Saved again at once, over itself: the same bytes.
        b.dialogues.reponsesFichier << chemin;
        b.spo().mnuEnregistrerSPO->trigger();
        const QByteArray deux = Octets(chemin);
        int i = 0;
        while (i < octets.size() && i < deux.size() && octets[i] == deux[i]) ++i;
        QVERIFY2(deux == octets, qPrintable(QString("first difference at byte %1").arg(i)));
        const Releve apres = Releve_(b);
        QCOMPARE(apres.LongueurPixel, 7.2 / 360);
        QCOMPARE(apres.LongueurPixel, avant.LongueurPixel);
        QCOMPARE(apres.SurfacePixel, avant.SurfacePixel);
        QCOMPARE(apres.Combo4, 3);
        QCOMPARE(apres.PhaseMasque, avant.PhaseMasque);
        QVERIFY(!b.spo().chkPhase[2]->isVisible());  // the mask row stays hidden
        QCOMPARE(apres.Parts, avant.Parts);
        QVERIFY(!apres.Parts[0].isEmpty() && !apres.Parts[1].isEmpty());
        QCOMPARE(apres.Fourier, avant.Fourier);
        QVERIFY(apres.Fourier.join("\n").contains("1 3 6 8 9 9 8 6 3 1"));  // filter weights
        QCOMPARE(apres.Tenseur, avant.Tenseur);
        QCOMPARE(apres.Csd, avant.Csd);
        QCOMPARE(apres.Export, avant.Export);
    }

    // A phase's share reads the same after the count and after the work file
    // is read back: the whole number nearest to the true share, for a share
    // whose fraction lies below one half.
    void memesPartsApresLecture() {
        essai::EffaceReglages();
        const QString chemin = dossier.path() + "/parts.itc";
        const QString image = dossier.path() + "/bande.bmp";
        QImage q(200, 200, QImage::Format_RGB32);
        q.fill(qRgb(255, 255, 255));
        for (int y = 0; y < 26; ++y)
            for (int x = 0; x < 200; ++x) q.setPixel(x, y, qRgb(200, 30, 30));
        QVERIFY(q.save(image, "BMP"));
        QString apresComptage;
        {
            essai::Programme p;
            p.ouvre(image);
            p.definit(0, 200, 30, 30);
            p.compte("7.2");
            const double part = 100.0 * p.t().comptes.SurfacePhases(0) / p.t().comptes.SurfaceAnalysee;
            QVERIFY2(part - std::floor(part) > 0 && part - std::floor(part) < 0.5, qPrintable(QString::number(part)));
            apresComptage = p.f().LabelMode[0]->text();
            QCOMPARE(apresComptage, QString("%1%").arg(static_cast<int>(std::floor(part))));
            p.dialogues.reponsesFichier << chemin;
            p.f().mnuEnregistrerSPO->trigger();
        }
        essai::Banc b(1033, QLocale(QLocale::English, QLocale::UnitedStates), {"quarvane", chemin}, true);
        b.app->Demarrage();
        QCOMPARE(b.spo().LabelMode[0]->text(), apresComptage);
    }

    // A phase in white, the file's mark of an undefined row: the save says
    // so before anything is written. "Annuler" writes nothing; "Oui" gives the
    // white pixels and the phase a near-white colour no pixel had, and the
    // file read back shows both phases with the same shares and results.
    // A phase name the file would cut is named too.
    void phaseBlancheGardee() {
        essai::EffaceReglages();
        const QString chemin = dossier.path() + "/blanche.itc";
        const QString image = dossier.path() + "/ellipses.bmp";
        QImage q = essai::Ellipses(30);
        q.setPixel(5, 399, qRgb(254, 254, 254));  // a near-white that must not be taken
        QVERIFY(q.save(image, "BMP"));
        Releve avant;
        {
            essai::Programme p;
            p.ouvre(image);
            p.definit(0, 0, 0, 0);
            p.definit(1, 255, 255, 255);
            p.compte("7.2");
            QVERIFY(p.t().comptes.SurfacePhases(1) > 0);
            const QByteArray imageAvant = QByteArray(reinterpret_cast<const char*>(p.t().image.ImageTravail.ligne(0)),
                                                     3 * p.t().image.LargeurAlignee * p.t().image.Hauteur);
            // Cancelled: no file, nothing changed.
            p.dialogues.reponses << ReponseMessage::Annuler;
            p.dialogues.reponsesFichier << chemin;
            const int n = p.dialogues.messages.size();
            p.f().mnuEnregistrerSPO->trigger();
            QCOMPARE(p.dialogues.messages.size(), n + 1);
            const QString m = p.dialogues.messages.back().texte;
            QVERIFY2(m.startsWith("Phase B is white: an ITC file keeps white for undefined phases"), qPrintable(m));
            QVERIFY2(m.contains("near-white (254, 254, 253)"), qPrintable(m));
            QVERIFY(!QFile::exists(chemin));
            QCOMPARE(QByteArray(reinterpret_cast<const char*>(p.t().image.ImageTravail.ligne(0)),
                                3 * p.t().image.LargeurAlignee * p.t().image.Hauteur),
                     imageAvant);
            // A name of 30 letters would read back empty: named, and cancelled.
            p.f().txtPhase[0]->setText("abcdefghijklmnopqrstuvwxyzabcd");
            p.dialogues.reponses << ReponseMessage::Oui << ReponseMessage::Annuler;
            p.dialogues.reponsesFichier = {chemin};
            p.f().mnuEnregistrerSPO->trigger();
            QVERIFY2(p.dialogues.dernierMessage().contains("phase A: \"abcdefghijklmnopqrstuvwxyzabcd\""),
                     qPrintable(p.dialogues.dernierMessage()));
            QVERIFY(!QFile::exists(chemin));
            // "Oui" to the near-white, then "Annuler": the phase and the picture stay white.
            QCOMPARE(p.t().phases.CouleursPhases[1], (PixelBGR{255, 255, 255}));
            QCOMPARE(QByteArray(reinterpret_cast<const char*>(p.t().image.ImageTravail.ligne(0)),
                                3 * p.t().image.LargeurAlignee * p.t().image.Hauteur),
                     imageAvant);
            // A letter the file's 8-bit texts cannot hold.
            p.f().txtPhase[0]->setText(QString::fromUtf8("phase ψ"));
            p.dialogues.reponses << ReponseMessage::Oui << ReponseMessage::Annuler;
            p.dialogues.reponsesFichier = {chemin};
            p.f().mnuEnregistrerSPO->trigger();
            QVERIFY2(p.dialogues.dernierMessage().contains(QString::fromUtf8("phase A: \"phase ψ\"")),
                     qPrintable(p.dialogues.dernierMessage()));
            QVERIFY(!QFile::exists(chemin));
            p.f().txtPhase[0]->setText("noir");
            // "Oui": recoloured, then saved.
            p.dialogues.reponsesFichier.clear();
            p.dialogues.reponsesFichier << chemin;
            p.f().mnuEnregistrerSPO->trigger();
            QVERIFY(QFile::exists(chemin));
            QCOMPARE(p.t().phases.CouleursPhases[1], (PixelBGR{253, 254, 254}));
            QCOMPARE(p.t().image.ImageTravail(0, 0), (PixelBGR{253, 254, 254}));
            QCOMPARE(p.t().image.ImageTravail(5, 399), (PixelBGR{254, 254, 254}));
            // The phase's swatch shows the colour it now has.
            const QImage pastille = p.f().cmdPhaseC[1]->grab().toImage();
            QCOMPARE(pastille.pixelColor(pastille.rect().center()), QColor(254, 254, 253));
            // Saved again: no question.
            const int m2 = p.dialogues.messages.size();
            p.dialogues.reponsesFichier << chemin;
            p.f().mnuEnregistrerSPO->trigger();
            QCOMPARE(p.dialogues.messages.size(), m2);
            avant = Releve_(p);
        }
        essai::Banc b(1033, QLocale(QLocale::English, QLocale::UnitedStates), {"quarvane", chemin}, true);
        b.app->Demarrage();
        QVERIFY(b.app->travail.phases.Lignes[1].Active);
        const Releve apres = Releve_(b);
        QVERIFY(!apres.Parts[1].isEmpty());
        QCOMPARE(apres.Parts, avant.Parts);
        QCOMPARE(apres.Fourier, avant.Fourier);
        QCOMPARE(apres.Tenseur, avant.Tenseur);
    }

    // The file never keeps the picture's last column: a picture whose last
    // column differs from the one before says so before anything is written.
    void derniereColonne() {
        essai::EffaceReglages();
        const QString chemin = dossier.path() + "/colonne.itc";
        const QString image = dossier.path() + "/colonne.bmp";
        QImage q = essai::Ellipses(30);
        for (int y = 100; y < 140; ++y) q.setPixel(399, y, qRgb(0, 0, 0));
        QVERIFY(q.save(image, "BMP"));
        essai::Programme p;
        p.ouvre(image);
        p.definit(0, 0, 0, 0);
        p.compte("7.2");
        p.dialogues.reponses << ReponseMessage::Annuler;
        p.dialogues.reponsesFichier << chemin;
        const int n = p.dialogues.messages.size();
        p.f().mnuEnregistrerSPO->trigger();
        QCOMPARE(p.dialogues.messages.size(), n + 1);
        QVERIFY2(p.dialogues.dernierMessage().startsWith("An ITC file does not keep the last column of the picture"),
                 qPrintable(p.dialogues.dernierMessage()));
        QVERIFY(!QFile::exists(chemin));
    }

    // A grey-level work keeps its picture as grey levels: a picture in
    // colour is said to lose its colours before anything is written.
    void grisSansCouleurs() {
        essai::EffaceReglages();
        const QString chemin = dossier.path() + "/gris.itc";
        essai::Programme p;
        Compte(p, dossier.path());
        p.f().mnuCG->trigger();
        QVERIFY(p.f().mnuCG->isChecked());
        p.compte("7.2");
        QVERIFY(p.t().comptes.SurfacePhases(0) != 0);
        p.dialogues.reponses << ReponseMessage::Annuler;
        p.dialogues.reponsesFichier << chemin;
        const int n = p.dialogues.messages.size();
        p.f().mnuEnregistrerSPO->trigger();
        QCOMPARE(p.dialogues.messages.size(), n + 1);
        QVERIFY2(p.dialogues.dernierMessage().startsWith("With grey-level counting the ITC file keeps the picture as grey"),
                 qPrintable(p.dialogues.dernierMessage()));
        QVERIFY(!QFile::exists(chemin));
        // Said, then saved.
        p.dialogues.reponsesFichier.clear();
        p.dialogues.reponsesFichier << chemin;
        p.f().mnuEnregistrerSPO->trigger();
        QVERIFY(QFile::exists(chemin));
    }

    // A file that cannot be read, opened over a counted work with its result
    // windows open: picture, counts, lamps, buttons, windows, names stay.
    void fichierRefuse_data() {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QByteArray>("contenu");  // empty: no such file
        QTest::addColumn<QString>("message");
        QTest::newRow("absent") << "absent.itc" << QByteArray() << "The work file cannot be read.";
        QTest::newRow("en-tete") << "entete.itc" << QByteArray(200, 'x') << "This is not an Intercepts file";
        QTest::newRow("texte") << "texte.itc" << QByteArray("Quelques notes prises sur le terrain, pas un travail.\n")
                               << "This is not an Intercepts file";
        QTest::newRow("tronque") << "tronque.itc" << QByteArray("tronque") << "The work file is incomplete";
        QTest::newRow("notes courtes") << "notes.itc" << QByteArray("Notes prises en terrain\n")
                                       << "This is not an Intercepts file";
        // A unit beyond its list (the image's, the size distribution's).
        QTest::newRow("unite") << "unite.itc" << QByteArray("unite")
                               << QString::fromUtf8("The work file is damaged: unité");
        QTest::newRow("unite csd") << "unitecsd.itc" << QByteArray("unite csd")
                                   << QString::fromUtf8("The work file is damaged: frmTabCSD.unité");
        // A count or an area below 0: a phase area, a line count, an
        // intercept count, a chord class count.
        QTest::newRow("surface -1") << "surface.itc" << QByteArray("negatif surface")
                                    << "The work file is damaged: SurfacePhases out of range.";
        QTest::newRow("lignes min") << "lignes.itc" << QByteArray("negatif lignes")
                                    << "The work file is damaged: LignesParAngle out of range.";
        QTest::newRow("comptes -1") << "comptes.itc" << QByteArray("negatif comptes")
                                    << "The work file is damaged: ComptesIntercepts out of range.";
        QTest::newRow("classe min") << "classe.itc" << QByteArray("negatif classe")
                                    << "The work file is damaged: HistoTraversees out of range.";
    }
    void fichierRefuse() {
        QFETCH(QString, nom);
        QFETCH(QByteArray, contenu);
        QFETCH(QString, message);
        essai::EffaceReglages();
        essai::Programme p;
        Compte(p, dossier.path());
        // A good file to cut short.
        const QString bon = dossier.path() + "/bon.itc";
        p.dialogues.reponsesFichier << bon;
        p.f().mnuEnregistrerSPO->trigger();
        if (contenu == "tronque") contenu = Octets(bon).left(Octets(bon).size() / 2);
        if (contenu.startsWith("unite")) {
            // The largest 32-bit value in field 28, after the end marker, or
            // in field 42, after the comment and field 41.
            const QByteArray o = Octets(bon);
            const qsizetype pos = contenu == "unite" ? o.indexOf("Fin" + QByteArray(29, ' ')) + 32
                                                     : o.indexOf(QByteArray(CommentaireItc)) + 32 + 8;
            QVERIFY(pos > 32);
            const std::int32_t max = std::numeric_limits<std::int32_t>::max();
            contenu = o.left(pos) + QByteArray(reinterpret_cast<const char*>(&max), 4) + o.mid(pos + 4);
        }
        if (contenu.startsWith("negatif")) {
            // The good file read, one value changed, written again.
            const QByteArray o = Octets(bon);
            SessionItc s;
            QVERIFY(LitSessionItc(reinterpret_cast<const std::uint8_t*>(o.constData()),
                                  static_cast<std::size_t>(o.size()), s)
                        .ok);
            const std::int32_t min = std::numeric_limits<std::int32_t>::min();
            const int d = s.PasAngulaire;
            if (contenu == "negatif surface") s.SurfacePhases[0] = -1;
            if (contenu == "negatif lignes") s.LignesParAngle[static_cast<std::size_t>(d)] = min;
            if (contenu == "negatif comptes") s.Comptes(1, d) = -1;
            if (contenu == "negatif classe") s.Histo(0, d, 0) = min;
            std::ostringstream sortie;
            EcritSessionItc(sortie, s);
            contenu = QByteArray::fromStdString(sortie.str());
        }
        const QString chemin = dossier.path() + "/" + nom;
        if (!contenu.isEmpty()) {
            QFile f(chemin);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(contenu);
        }
        p.f().CmdC2->click();
        frmFourier* fourier = FenetreFourier(*p.app);
        QVERIFY(fourier && fourier->isVisible());
        Travail& t = p.t();
        const auto etat = [&] {
            QStringList l;
            for (auto* feu : p.f().Feu) l << QString::number(feu->estAllume());
            for (QPushButton* b : {p.f().CmdC2, p.f().CmdC3, p.f().CmdInertie, p.f().CmdC5, p.f().CmdCSD})
                l << QString::number(b->isEnabled());
            for (QAction* a : p.f().mnuF) l << QString::number(a->isChecked());
            l << QString::number(t.comptes.SurfacePhases(0)) << QString::number(t.comptes.ComptesMax)
              << QString::number(t.comptes.ComptesIntercepts(0, 45)) << QString::number(t.image.Largeur)
              << QString::number(t.outils.LongueurPixel) << QString::number(t.phases.PhaseMasque)
              << p.f().lblFichierSPO->text() << p.f().LabelNomFichier->text()
              << QString::number(fourier->isVisible()) << fourier->lblR->text();
            return l;
        };
        const QStringList avant = etat();
        p.dialogues.reponsesFichier << chemin;
        const int n = p.dialogues.messages.size();
        p.f().mnuOuvrirSPO->trigger();
        QVERIFY2(p.dialogues.dernierMessage().startsWith(message), qPrintable(p.dialogues.dernierMessage()));
        QCOMPARE(p.dialogues.messages.size(), n + 1);  // one clear message, nothing of the file's bytes
        QCOMPARE(etat(), avant);
        // And the work can still be saved.
        const QString encore = dossier.path() + "/encore.itc";
        p.dialogues.reponsesFichier << encore;
        p.f().mnuEnregistrerSPO->trigger();
        QCOMPARE(Octets(encore), Octets(bon));
    }

    // Saving over a read-only file or a folder: a clear message, the old
    // file whole, its permissions kept.
    void enregistrementRefuse() {
        essai::EffaceReglages();
        essai::Programme p;
        Compte(p, dossier.path());
        const QString lecture = dossier.path() + "/lecture.itc";
        {
            QFile f(lecture);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("ancien");
        }
        QVERIFY(QFile::setPermissions(lecture, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        p.dialogues.reponsesFichier << lecture;
        p.f().mnuEnregistrerSPO->trigger();
        QVERIFY2(p.dialogues.dernierMessage().startsWith("The file is read-only"), qPrintable(p.dialogues.dernierMessage()));
        QCOMPARE(Octets(lecture), QByteArray("ancien"));
        const auto ecriture = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
        QCOMPARE(QFile::permissions(lecture) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser),
                 QFileDevice::ReadOwner | QFileDevice::ReadGroup);
        QVERIFY(!(QFile::permissions(lecture) & ecriture));
        QVERIFY(p.f().lblFichierSPO->text() != lecture);
        const QString sousDossier = dossier.path() + "/dossier.itc";
        QVERIFY(QDir().mkpath(sousDossier));
        p.dialogues.reponsesFichier << sousDossier;
        p.f().mnuEnregistrerSPO->trigger();
        QVERIFY2(p.dialogues.dernierMessage().startsWith("This name is that of a folder"),
                 qPrintable(p.dialogues.dernierMessage()));
        QVERIFY(QFileInfo(sousDossier).isDir());
        QFile::setPermissions(lecture, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
};

QTEST_MAIN(AllerRetour)
#include "aller_retour.moc"
