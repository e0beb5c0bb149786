// The example work files: each of the eleven is made afresh, opens from the
// Examples menu in a fresh program, gives the result its picture was made
// for (the direction the README states for it), and saved again gives the
// same bytes; an example whose file is missing cannot be chosen; the shapes
// of examples 2 and 3 are whole; titles and phase names are in both
// languages;
// the aggregate's results page, printed to a PDF file, stays within the
// printable area (read back by pdftotext and pdftoppm).
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include "../../shell/ui/Essai.h"
#include "Exemples.h"
#include "platform/Imprimante.h"
#include "platform/Plateforme.h"
#include "results/ui/InstalleResultats.h"
#include "results/ui/frmFourier.h"
#include "workfile/SessionItc.h"
#include "workfile/ui/FichierTravail.h"

static const bool environnement = essai::PrepareEnvironnement("exemples");

namespace {

constexpr double Pi = 3.14159265358979323846;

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
Lecture Fourier(essai::Programme& p) {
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

// A word of a PDF page as pdftotext -bbox gives it, in points from the top left.
struct Mot {
    QString texte;
    QRectF boite;
};
QList<Mot> MotsPdf(const QString& pdf) {
    QProcess p;
    p.start("pdftotext", {"-bbox", pdf, "-"});
    if (!p.waitForFinished(20000)) return {};
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression mot(
        R"re(<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">([^<]*)</word>)re");
    QList<Mot> mots;
    for (auto it = mot.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        mots.append({m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                           QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    return mots;
}

// The page drawn by pdftoppm at 72 dots per inch (one pixel a point), in grey.
QImage PagePdf(const QString& pdf, const QString& dossier) {
    const QString base = dossier + "/rendu";
    if (QProcess::execute("pdftoppm", {"-r", "72", "-gray", "-singlefile", pdf, base}) != 0) return {};
    return QImage(base + ".pgm");
}

bool Outil(const char* nom) { return !QStandardPaths::findExecutable(nom).isEmpty(); }

// The entry of example n in the README's Examples section ("- n ..." up to
// the next entry), on one line.
QString EntreeReadme(int n) {
    QFile f(QUARVANE_SOURCE_DIR "/README.md");
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QString texte = QString::fromUtf8(f.readAll());
    const qsizetype debut = texte.indexOf("\n## Examples\n");
    if (debut < 0) return {};
    const qsizetype fin = texte.indexOf("\n## ", debut + 1);
    const QStringList lignes = texte.mid(debut, fin < 0 ? -1 : fin - debut).split('\n');
    static const QRegularExpression tete(R"(^- (\d+) )");
    QString entree;
    bool dedans = false;
    for (const QString& l : lignes) {
        const auto m = tete.match(l);
        if (m.hasMatch()) {
            if (dedans) break;
            dedans = m.captured(1).toInt() == n;
        } else if (!l.startsWith("  ")) {
            if (dedans) break;
            continue;
        }
        if (dedans) entree += l.trimmed() + ' ';
    }
    return entree.trimmed();
}

// The directions of the long axes an entry states ("long axes at 120°",
// "long axis at 0°", "long axes at 90° and 135°"), in degrees.
QList<double> DirectionsDites(const QString& entree) {
    static const QRegularExpression dit(QString::fromUtf8(R"(long ax[ie]s at (\d+)°(?: and (\d+)°)?)"));
    QList<double> d;
    for (auto it = dit.globalMatch(entree); it.hasNext();) {
        const auto m = it.next();
        for (int k : {1, 2})
            if (!m.captured(k).isEmpty()) d << m.captured(k).toDouble();
    }
    return d;
}

// A text in both languages: "English - French", both halves given.
bool Bilingue(const QString& t) {
    const QStringList moities = t.split(" - ");
    return moities.size() == 2 && !moities[0].trimmed().isEmpty() && !moities[1].trimmed().isEmpty();
}

}  // namespace

class Exemples : public QObject {
    Q_OBJECT
    QTemporaryDir dossier;

private slots:
    void initTestCase() {
        QVERIFY(dossier.isValid());
        const QStringList echecs = FabriqueExemples(dossier.path(), QUARVANE_SOURCE_DIR "/data");
        QVERIFY2(echecs.isEmpty(), qPrintable(echecs.join("\n")));
    }

    void menuDesExemples() {
        essai::EffaceReglages();
        Programme p(dossier.path());
        p.f().mnuExemples->aboutToShow();
        for (int k = 0; k < 11; ++k) QVERIFY2(p.f().mnuEx[static_cast<std::size_t>(k)]->isEnabled(), qPrintable(QString::number(k)));
        // A file taken away cannot be chosen; put back, it is offered the next
        // time the menu opens.
        const QString ex9 = dossier.path() + "/Ex9.itc", ailleurs = dossier.path() + "/Ex9.mis-de-cote";
        QVERIFY(QFile::rename(ex9, ailleurs));
        p.f().mnuExemples->aboutToShow();
        QVERIFY(!p.f().mnuEx[9]->isEnabled());
        QVERIFY(p.f().mnuEx[4]->isEnabled());
        QVERIFY(QFile::rename(ailleurs, ex9));
        p.f().mnuExemples->aboutToShow();
        QVERIFY(p.f().mnuEx[9]->isEnabled());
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
        QTest::addColumn<double>("tolerance");  // on psi, degrees
        QTest::newRow("agregat") << 0 << -1 << 120.0 << 1.3 << 2.2 << 4.0;
        QTest::newRow("rectangle") << 1 << 0 << 0.0 << 2.3 << 3.5 << 4.0;
        QTest::newRow("formes sr=1") << 2 << -1 << -1.0 << 0.95 << 1.05 << 4.0;
        QTest::newRow("formes sr=2") << 3 << -1 << 120.0 << 1.7 << 2.2 << 4.0;
        QTest::newRow("gris") << 8 << -1 << 30.0 << 1.6 << 3.0 << 4.0;
        QTest::newRow("bords sombres") << 10 << -1 << 30.0 << 1.5 << 2.5 << 4.0;
        // Made with long axes along 25 (quartzite: axis ratio 2), 140 (dyke) and
        // 70 degrees (granodiorite: axis ratio 1.4): the count finds them within
        // 3 degrees. The gravel, a real photograph, has no fabric of its own.
        QTest::newRow("quartzite photo") << 4 << -1 << 115.0 << 1.8 << 2.5 << 3.0;
        QTest::newRow("quartzite dessin") << 5 << -1 << 115.0 << 1.8 << 2.5 << 3.0;
        QTest::newRow("gravier") << 6 << -1 << -1.0 << 0.95 << 1.25 << 3.0;
        QTest::newRow("dyke") << 7 << -1 << 50.0 << 2.0 << 3.2 << 3.0;
        QTest::newRow("granodiorite") << 9 << -1 << 160.0 << 1.15 << 1.6 << 3.0;
    }
    void chaqueExemple() {
        QFETCH(int, n);
        QFETCH(int, decoche);
        QFETCH(double, psi);
        QFETCH(double, rMin);
        QFETCH(double, rMax);
        QFETCH(double, tolerance);
        essai::EffaceReglages();
        Programme p(dossier.path());
        const QString chemin = dossier.path() + QString("/Ex%1.itc").arg(n);
        p.f().mnuEx[static_cast<std::size_t>(n)]->trigger();
        QCOMPARE(p.dialogues.dernierMessage(), QString("Ready : Click on Fourier or Tensor to display results"));
        QCOMPARE(p.f().lblFichierSPO->text(), chemin);
        QVERIFY(p.f().CmdC2->isEnabled());
        QVERIFY(p.app->travail.comptes.ComptesMax > 0);
        // The labels beside the scale show the example's unit ("pxl" for the
        // gravel), and in "pxl" a pixel is 1 pxl.
        const QString unite = p.f().unité->currentText();
        QCOMPARE(p.f().Label7->text(), unite);
        QCOMPARE(p.f().Label26->text(), unite + QString::fromUtf8("-¹"));
        QCOMPARE(p.f().lblUnité->text(), unite);
        if (unite == "pxl") QCOMPARE(p.app->travail.outils.LongueurPixel, 1.0);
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
        if (psi >= 0) QVERIFY2(Ecart(l.psi, psi) < tolerance, qPrintable(QString("psi = %1").arg(l.psi)));
        // The tensor of the chord lengths finds the same direction.
        p.f().CmdInertie->click();
        const double tenseur = p.app->travail.tenseur.EllipsesTenseur(1, 1);
        if (psi >= 0) QVERIFY2(Ecart(tenseur, psi) < tolerance, qPrintable(QString("tensor %1").arg(tenseur)));

        // The README gives the direction a user reads in both windows, as the
        // long axes of the grains or shapes; none where there is no fabric.
        const QString entree = EntreeReadme(n);
        QVERIFY2(!entree.isEmpty(), "no README entry");
        const QList<double> dites = DirectionsDites(entree);
        if (psi < 0) {
            QVERIFY2(dites.isEmpty(), qPrintable(entree));
        } else {
            QVERIFY2(std::any_of(dites.begin(), dites.end(),
                                 [&](double d) { return Ecart(d, l.psi) < tolerance && Ecart(d, tenseur) < tolerance; }),
                     qPrintable(QString("psi %1, tensor %2: %3").arg(l.psi).arg(tenseur).arg(entree)));
        }
    }

    // The title and every phase name of each example in English and French
    // ("English - French"; a name the two languages share stands alone), each
    // shorter than its field in the file, so that none was cut.
    void titresEtPhasesBilingues() {
        // "phase A" is the program's own name of the first row, in both languages.
        const QStringList communs = {"quartz", "plagioclase", "biotite", "ellipses", "rectangle", "grains", "phase A"};
        for (int n : ExemplesFabriques) {
            essai::EffaceReglages();
            Programme p(dossier.path());
            p.f().mnuEx[static_cast<std::size_t>(n)]->trigger();
            const QString titre = p.f().txtTitre->text();
            QVERIFY2(Bilingue(titre) && titre.size() < 128, qPrintable(QString("Ex%1: %2").arg(n).arg(titre)));
            for (QLineEdit* e : p.f().txtPhase) {
                const QString nom = e->text().trimmed();
                if (nom.isEmpty()) continue;
                QVERIFY2((Bilingue(nom) || communs.contains(nom)) && nom.size() < 32,
                         qPrintable(QString("Ex%1: %2").arg(n).arg(nom)));
            }
        }
    }

    // The shapes of examples 2 and 3 are drawn whole: each cell of the 12 x 8
    // grid holds one shape, apart from the others, of the area of the others
    // of its kind (two rows each) within 5 % (a shape cut at its corners or
    // by the picture's edge falls short, two touching ones count twice). The
    // shapes of example 2, turned at random, have the areas of their sizes:
    // cut at their corners, the squares fell to 615 pixels of 676 and the
    // triangles to 640 of 667.
    void formesEntieres_data() {
        QTest::addColumn<int>("n");
        QTest::newRow("sr=1") << 2;
        QTest::newRow("sr=2") << 3;
    }
    void formesEntieres() {
        QFETCH(int, n);
        essai::EffaceReglages();
        Programme p(dossier.path());
        p.f().mnuEx[static_cast<std::size_t>(n)]->trigger();
        const ImageStore& im = p.t().image;
        QCOMPARE(im.Largeur, 600);
        QCOMPARE(im.Hauteur, 400);
        const auto noir = [&](int x, int y) { return im.ImageTravail(x, y).Rouge == 0; };
        // Black pixels joined by sides or corners, flooded one piece at a
        // time; a piece belongs to the cell of its centre of gravity (the
        // lone pixel of a thin tip goes with its shape).
        std::vector<char> vu(static_cast<std::size_t>(im.Largeur * im.Hauteur));
        std::vector<int> aire(96), pieces(96);
        for (int y0 = 0; y0 < im.Hauteur; ++y0)
            for (int x0 = 0; x0 < im.Largeur; ++x0) {
                if (!noir(x0, y0) || vu[static_cast<std::size_t>(y0 * im.Largeur + x0)]) continue;
                std::vector<std::pair<int, int>> pile{{x0, y0}};
                vu[static_cast<std::size_t>(y0 * im.Largeur + x0)] = 1;
                int a = 0;
                double sx = 0, sy = 0;
                while (!pile.empty()) {
                    const auto [x, y] = pile.back();
                    pile.pop_back();
                    ++a;
                    sx += x;
                    sy += y;
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx) {
                            const int u = x + dx, v = y + dy;
                            if (u < 0 || v < 0 || u >= im.Largeur || v >= im.Hauteur) continue;
                            char& marque = vu[static_cast<std::size_t>(v * im.Largeur + u)];
                            if (marque || !noir(u, v)) continue;
                            marque = 1;
                            pile.push_back({u, v});
                        }
                }
                const auto c = static_cast<std::size_t>(static_cast<int>(sy / a / 50) * 12 + static_cast<int>(sx / a / 50));
                aire[c] += a;
                if (a > 2) ++pieces[c];
            }
        for (int k = 0; k < 4; ++k) {
            const auto premiere = aire.begin() + 24 * k;
            std::vector<int> triees(premiere, premiere + 24);
            std::sort(triees.begin(), triees.end());
            const double mediane = (triees[11] + triees[12]) / 2.0;
            for (int c = 24 * k; c < 24 * (k + 1); ++c) {
                const int v = aire[static_cast<std::size_t>(c)];
                const QString ici = QString("cell %1: %2 pieces, area %3, median of its kind %4")
                                        .arg(c).arg(pieces[static_cast<std::size_t>(c)]).arg(v).arg(mediane);
                QVERIFY2(pieces[static_cast<std::size_t>(c)] == 1 && std::fabs(v - mediane) <= 0.05 * mediane,
                         qPrintable(ici));
                // Discs of radius 15, squares of side 26, lozenges of diagonal
                // 36 (one lying square to the pixels may take a row and a
                // column more) and equilateral triangles 34 high.
                const double attendue[4] = {Pi * 15 * 15, 26 * 26, 36 * 36 / 2, 34 * 34 / std::sqrt(3.0)};
                const double ecart[4] = {0.02, 0.02, 0.05, 0.02};
                if (n == 2)
                    QVERIFY2(std::fabs(v - attendue[k]) <= ecart[k] * attendue[k],
                             qPrintable(ici + QString(", expected %1").arg(attendue[k])));
            }
        }
    }

    // A picture opened after an example is a new piece of work: no phase
    // share of the example comes back ("<" on a row, grey-level mode switched
    // off), and neither the work-file field nor the printed page names the
    // example's file.
    void imageApresExemple() {
        essai::EffaceReglages();
        Programme p(dossier.path());
        const QString image = dossier.path() + "/apres.bmp";
        QVERIFY(essai::Ellipses(30).save(image, "BMP"));
        // A phase count, then a grey-level one.
        for (int n : {0, 8}) {
            p.f().mnuEx[static_cast<std::size_t>(n)]->trigger();
            // The viewer's title is the picture's name, not padded with blanks.
            QWidget* vue = p.app->fenetreChargee("frmVImage");
            QVERIFY(vue && !vue->windowTitle().isEmpty());
            QVERIFY2(!vue->windowTitle().endsWith(' '), qPrintable("«" + vue->windowTitle() + "»"));
            QVERIFY(!p.f().LabelMode[0]->text().isEmpty());
            QVERIFY(p.f().lblFichierSPOc->text().contains(QString("Ex%1").arg(n)));
            p.ouvre(image);
            QCOMPARE(p.t().image.Largeur, 400);
            QCOMPARE(p.f().lblFichierSPOc->text(), QString());
            for (QLabel* l : p.f().LabelMode) QCOMPARE(l->text(), QString());
            if (p.f().mnuCG->isChecked()) p.f().mnuCG->trigger();
            QVERIFY(!p.f().mnuCG->isChecked());
            for (QLabel* l : p.f().LabelMode) QCOMPARE(l->text(), QString());
            QTest::mouseClick(p.f().cmdPhase[0], Qt::LeftButton);
            for (QLabel* l : p.f().LabelMode) QCOMPARE(l->text(), QString());
        }
        // Counted and printed: the header names the picture, not the example.
        p.compte("7.2");
        QVERIFY(p.t().comptes.ComptesMax > 0);
        QVERIFY(!p.f().LabelMode[0]->text().isEmpty());
        if (!Outil("pdftotext")) QSKIP("poppler-utils absent");
        Fourier(p);
        const QString pdf = dossier.path() + "/apres.pdf";
        QFile::remove(pdf);
        imprimante().setOutputFormat(QPrinter::PdfFormat);
        imprimante().setOutputFileName(pdf);
        p.dialogues.reponses = {ReponseMessage::OK};
        p.f().CmdC5->click();
        const QList<Mot> mots = MotsPdf(pdf);
        QVERIFY(mots.size() > 100);
        bool nomImage = false;
        for (const Mot& m : mots) {
            QVERIFY2(!m.texte.contains(".itc") && !m.texte.contains("Ex8") && !m.texte.contains("Ex0"),
                     qPrintable(m.texte));
            nomImage = nomImage || m.texte.contains("apres.bmp");
        }
        QVERIFY(nomImage);
    }

    // A picture opened after an example starts a new work: the title box is
    // emptied, the work-file label keeps no tool tip of the example, and the
    // count table's copy and the saved work name the picture now open.
    void copieEtTravailDeLImageOuverte() {
        essai::EffaceReglages();
        Programme p(dossier.path());
        // Example 9 from a folder deep enough for its path to be shortened.
        const QString profond = dossier.path() + "/" + QString(90, 'd');
        QVERIFY(QDir().mkpath(profond));
        QFile::remove(profond + "/Ex9.itc");
        QVERIFY(QFile::copy(dossier.path() + "/Ex9.itc", profond + "/Ex9.itc"));
        p.dialogues.reponsesFichier << profond + "/Ex9.itc";
        p.f().mnuOuvrirSPO->trigger();
        QVERIFY(!p.f().txtTitre->text().isEmpty());
        // Both labels of the work file name it in their tool tips (the
        // narrow one once it is drawn elided).
        p.f().lblFichierSPO->grab();
        for (QLabel* l : {p.f().lblFichierSPOc, p.f().lblFichierSPO})
            QVERIFY2(l->toolTip().contains("Ex9"), qPrintable(l->objectName() + ": " + l->toolTip()));
        const QString image = dossier.path() + "/mienne.bmp";
        QVERIFY(essai::Ellipses(30).save(image, "BMP"));
        p.ouvre(image);
        QCOMPARE(p.f().txtTitre->text(), QString());
        for (QLabel* l : {p.f().lblFichierSPOc, p.f().lblFichierSPO}) {
            QCOMPARE(l->text(), QString());
            QCOMPARE(l->toolTip(), QString());
        }
        p.definit(0, 0, 0, 0);
        p.compte("7.2");
        QVERIFY(p.t().comptes.ComptesMax > 0);
        p.f().CmdC3->click();
        const QStringList lignes = TextePressePapiers().split("\r\n");
        QVERIFY(lignes.size() > 5);
        QCOMPARE(lignes[2], QString("Title\t"));
        QCOMPARE(lignes[4], QString("Image\tmienne.bmp"));
        const QString travail = dossier.path() + "/mienne.itc";
        p.dialogues.reponsesFichier << travail;
        p.f().mnuEnregistrerSPO->trigger();
        SessionItc s;
        const ResultatLectureItc r = LitFichierItc(travail.toStdString(), s, {}, 0, 0);
        QVERIFY2(r.ok, r.message.en.c_str());
        QCOMPARE(QString::fromStdString(TexteLuItc(s.TitreImage, false)), QString("mienne.bmp"));
        QCOMPARE(QString::fromStdString(TexteLuItc(s.CheminImage, false)), image);
        QCOMPARE(QString::fromStdString(TexteLuItc(s.Titre, false)), QString());
    }

    // The results page of the aggregate printed to a PDF file: every text and
    // every line lies within the printer's printable area, and the scale bar's
    // text of the first rose, at the left edge of the page, is whole.
    void pageImprimeeDansLaZoneImprimable_data() {
        QTest::addColumn<bool>("anglais");
        QTest::addColumn<QString>("echelle");
        QTest::newRow("fr") << false << "0,1";
        QTest::newRow("en") << true << "0.1";
    }
    void pageImprimeeDansLaZoneImprimable() {
        QFETCH(bool, anglais);
        QFETCH(QString, echelle);
        QVERIFY2((Outil("pdftotext") && Outil("pdftoppm")) || !qEnvironmentVariableIsSet("CI"),
                 "pdftotext or pdftoppm missing on a CI machine");
        if (!Outil("pdftotext") || !Outil("pdftoppm")) QSKIP("poppler-utils absent");
        essai::EffaceReglages();
        essai::Programme p(anglais ? 1033 : 1036,
                           anglais ? QLocale(QLocale::English, QLocale::UnitedStates) : QLocale(QLocale::French, QLocale::France),
                           true, dossier.path() + "/quarvane");
        p.f().mnuEx[0]->trigger();
        Fourier(p);
        const QString pdf = dossier.path() + "/page.pdf";
        QFile::remove(pdf);
        imprimante().setOutputFormat(QPrinter::PdfFormat);  // as Fichier > Imprimante leaves it
        imprimante().setOutputFileName(pdf);
        p.dialogues.reponses = {ReponseMessage::OK};
        p.f().CmdC5->click();
        QCOMPARE(p.dialogues.dernierMessage(), QString(anglais ? "Print?" : "Impression?"));
        QVERIFY(QFile::exists(pdf));

        const QRectF zone = imprimante().pageRect(QPrinter::Point);  // within the paper, in points
        const QList<Mot> mots = MotsPdf(pdf);
        QVERIFY(mots.size() > 100);
        for (const Mot& m : mots)
            QVERIFY2(zone.contains(m.boite), qPrintable(QString("%1 at %2, %3 - %4, %5").arg(m.texte)
                                                            .arg(m.boite.left()).arg(m.boite.top())
                                                            .arg(m.boite.right()).arg(m.boite.bottom())));
        // The scale text of the intercept rose: the number, then the unit on its line.
        int barres = 0;
        for (qsizetype i = 0; i + 1 < mots.size(); ++i) {
            const Mot &n = mots[i], &u = mots[i + 1];
            if (n.texte != echelle || u.texte != "cm" || std::abs(n.boite.top() - u.boite.top()) > 0.5) continue;
            if (n.boite.left() > zone.center().x()) continue;  // the rose of traverses, right column
            ++barres;
            QVERIFY(u.boite.left() > n.boite.right());
        }
        QCOMPARE(barres, 1);

        // No ink outside the printable area.
        const QImage page = PagePdf(pdf, dossier.path());
        QVERIFY(!page.isNull());
        QCOMPARE(page.size(), QSize(595, 842));
        const QRect dedans = zone.toAlignedRect();
        int dehors = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (!dedans.contains(x, y) && qGray(page.pixel(x, y)) < 250) ++dehors;
        QCOMPARE(dehors, 0);
    }
};

QTEST_MAIN(Exemples)
#include "exemples.moc"
