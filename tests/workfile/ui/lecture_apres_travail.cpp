// A work file gives the same work whatever was open before it: every example,
// a grey-level and a phase work saved by the program and files of the older
// levels 41, 47 and 48, read after a small
// picture, after a picture of 400 x 300, after a large picture counted with
// wide margins, after hostile work files and after each other file, show the
// settings, the areas, the shares, the frame, the grey controls, the Fourier
// sheet and the messages of a read in a fresh program, and save the same
// bytes. A user's own move of a grey slider still classifies the picture.
// A level-49 file, the first level with chord classes, gives its greatest
// class to the work, to "Copier" and to the save.
#include <QtTest>

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QClipboard>
#include <QComboBox>
#include <QPainter>
#include <QTemporaryDir>

#include <map>
#include <sstream>
#include <vector>

#include "Releve.h"

static const bool environnement = essai::PrepareEnvironnement("lecture_apres_travail");

namespace {

const QString Pret = "Ready : Click on Fourier or Tensor to display results";

// The whole program, its executable beside this test (where the build puts
// the examples).
struct Programme : essai::Programme {
    Programme()
        : essai::Programme(1033, QLocale(QLocale::English, QLocale::UnitedStates), true,
                           QCoreApplication::applicationDirPath() + "/quarvane") {}
};

// A work file to read: an example (from the Examples menu) or a file (from
// the Open dialog).
struct Fichier {
    QString nom;
    int exemple = -1;
    QString chemin;
};

// Everything a read leaves that a user sees or a save keeps.
struct Lecture {
    QStringList messages;    // shown by the read, "Ready" included
    QStringList principale;  // texts, values and states of the main window's controls
    QStringList travail;     // frame, areas, grey tables, classes, grid
    Releve releve;           // settings of the count, Fourier sheet
    QStringList sauvegarde;  // messages of the save that follows
    QByteArray octets;       // the file it writes
    bool gris = false, gradient = false;  // a grey-level count, a gradient
    int niveau = 0;                       // the file's level
    int seuil = 0, grisMax = 0;           // the grey sliders
};

QString Empreinte(const void* d, std::size_t n) {
    return QString::number(qHash(QByteArrayView(static_cast<const char*>(d), static_cast<qsizetype>(n))), 16);
}
template <class V>
QString Empreinte(const V& v) {
    return Empreinte(v.data(), v.size() * sizeof(*v.data()));
}

QStringList Principale(essai::Programme& p) {
    frmSPO& f = p.f();
    QStringList l = Textes(&f);
    // Scroll bars and sliders, lists, buttons and boxes: value, state.
    for (QAbstractSlider* s : f.findChildren<QAbstractSlider*>())
        l << s->objectName() + QString("=%1 enabled %2").arg(s->value()).arg(s->isEnabled());
    for (QComboBox* c : f.findChildren<QComboBox*>())
        l << c->objectName() +
                 QString("=%1 \"%2\" shown %3").arg(c->currentIndex()).arg(c->currentText()).arg(!c->isHidden());
    for (QAbstractButton* b : f.findChildren<QAbstractButton*>())
        l << b->objectName() +
                 QString("=checked %1 enabled %2 shown %3").arg(b->isChecked()).arg(b->isEnabled()).arg(!b->isHidden());
    for (QAction* a : {f.mnuCG, f.mnuCptBrut, f.mnuCptPlus}) l << a->objectName() + QString("=%1").arg(a->isChecked());
    for (QWidget* w : {static_cast<QWidget*>(f.Frame1), static_cast<QWidget*>(f.Label37)})
        l << w->objectName() + QString("=shown %1").arg(!w->isHidden());
    for (int i = 0; i < 4; ++i) l << QString("Feu%1=%2").arg(i).arg(f.Feu[static_cast<std::size_t>(i)]->estAllume());
    // The grey chart as drawn.
    const QImage& graphique = f.Picture1->image();
    l << "Picture1=" + Empreinte(graphique.constBits(), static_cast<std::size_t>(graphique.sizeInBytes()));
    return l;
}

QStringList Travail_(essai::Programme& p) {
    Travail& t = p.t();
    QStringList l;
    const CadreAnalyse& c = t.comptage.cadre;
    l << QString("cadre=%1 %2 %3 %4 %5 %6 disc %7")
             .arg(c.MargeGauche).arg(c.MargeHaut).arg(c.MargeDroite).arg(c.MargeBas)
             .arg(c.LargeurAnalyse).arg(c.HauteurAnalyse).arg(c.DisqueCercle);
    for (const RectangleVue& r : {c.CadreObjetW, c.CadreObjet, c.DisqueMesure})
        l << QString("forme=%1 %2 %3 %4").arg(r.gauche).arg(r.haut).arg(r.largeur).arg(r.hauteur);
    const TablesComptage& tc = t.comptes;
    std::vector<std::int32_t> surfaces;
    for (int r = 0; r < NbRangsComptage; ++r) surfaces.push_back(tc.SurfacePhases(r));
    l << QString("surfaceAnalysee=%1").arg(tc.SurfaceAnalysee) << "surfaces=" + Empreinte(surfaces)
      << QString("comptesMax=%1").arg(tc.ComptesMax, 0, 'g', 17) << QString("classeMax=%1").arg(tc.ClasseMaxTraversee)
      << QString("zone=%1").arg(tc.ZoneCirculaire) << "comptes=" + Empreinte(tc.ComptesIntercepts)
      << "ecarts=" + Empreinte(tc.EcartIntercepts) << "sommeCarres=" + Empreinte(tc.SommeCarresDensites)
      << "lignes=" + Empreinte(tc.LignesParAngle) << "histoTraversees=" + Empreinte(tc.HistoTraversees);
    const TablesGris& g = t.comptage.gris;
    l << "histoGris=" + Empreinte(g.HistoGris) << "histoGrisCumule=" + Empreinte(g.HistoGrisCumule)
      << QString("grisExclu=%1").arg(g.GrisExclu) << QString("grisMax=%1").arg(t.comptage.parametres.GrisMaxPhase)
      << QString("seuil=%1").arg(t.comptage.filtre.SeuilComptage, 0, 'g', 17);
    const GrilleCellules& gr = t.comptage.grille;
    l << QString("grille=%1x%2 fenetres %3 %4").arg(gr.CFX).arg(gr.CFY).arg(gr.NbFenetres).arg(gr.NbFenetresUtiles)
      << "celluleX=" + Empreinte(gr.CelluleX) << "celluleY=" + Empreinte(gr.CelluleY)
      << "surfaceCellule=" + Empreinte(gr.SurfaceCellule);
    const ImageStore& im = t.image;
    l << QString("image=%1x%2").arg(im.Largeur).arg(im.Hauteur) << "imageTravail=" + Empreinte(im.ImageTravail)
      << "imageAffichee=" + Empreinte(im.ImageAffichee)
      << "phasePixel=" + Empreinte(im.PhasePixel) << "carte=" + Empreinte(im.CarteIntercepts);
    for (const LignePhase& ph : t.phases.Lignes)
        l << QString("phase=%1 active %2 checked %3 share %4")
                 .arg(QString::fromStdString(ph.Nom))
                 .arg(ph.Active)
                 .arg(ph.Coche)
                 .arg(QString::fromStdString(ph.LabelMode));
    l << QString("dernierePhase=%1 %2").arg(t.phases.DernierePhase).arg(t.phases.DernierePhaseComptee)
      << QString("gradient=%1").arg(t.gradient.GradientCalcule);
    if (t.gradient.GradientCalcule) l << "planesGradient=" + Empreinte(t.gradient.Gradient);
    return l;
}

// What a work file does not hold, and a read leaves as it stood: the viewer's
// read-outs of the mouse; the gradient tab of a work without a gradient; the
// grey-level threshold and statistics of a phase count (hidden with the
// grey-level frame). A file of an older level holds less: below level 48
// neither the detector options, nor the scale bars, nor the upper grey level
// of a phase (its scroll bar, its labels), nor the export settings (with the
// number of faces they give); below 46 not the "N version" box (with the
// figure it puts on the Fourier sheet); below 43 not the disc option.
bool Garde(const QString& entree, const Lecture& fraiche) {
    static const QStringList souris = {"lblXw", "lblYw"};
    static const QStringList gradient = {"Slider1", "lblTailleMasque", "Command2", "Command10",
                                         "Command13", "Command14", "Command15"};
    static const QStringList gris = {"HScroll3",   "lblSeuilCpt", "lblGrisMoyen", "lblGrisECT", "lblHistoGMode",
                                     "Picture1", "histoGris",   "histoGrisCumule"};
    static const QStringList avant48 = {"mnuCptBrut", "mnuCptPlus", "TextEch",      "TextEchGr",  "HScroll4",
                                        "lblHistoGmaxPhase", "lblHistoGMode", "grisMax", "lblNbfaces"};
    static const QStringList avant46 = {"Check1", "lblFiltre(3)"};
    static const QStringList avant43 = {"chkDisque", "zone"};
    const QString cle = entree.section('=', 0, 0);
    if (souris.contains(cle)) return false;
    if (!fraiche.gradient && gradient.contains(cle)) return false;
    if (!fraiche.gris && gris.contains(cle)) return false;
    if (fraiche.niveau < 48 && avant48.contains(cle)) return false;
    if (fraiche.niveau < 46 && avant46.contains(cle)) return false;
    if (fraiche.niveau < 43 && avant43.contains(cle)) return false;
    return true;
}

// An entry without what follows from a value the file does not hold: the
// "N version" figure that ends the Fourier sheet's "Filtrage" line, the
// frame's disc.
QString SansAcquis(const QString& entree, const Lecture& fraiche) {
    if (fraiche.niveau < 46 && entree.startsWith("txtAnisotropie=")) {
        QStringList lignes = entree.split('\n');
        for (QString& l : lignes)
            if (l.startsWith("Filtrage\t")) l = l.section('\t', 0, -2);
        return lignes.join('\n');
    }
    if (fraiche.niveau < 43 && entree.startsWith("cadre=")) return entree.section(" disc ", 0, 0);
    return entree;
}

// A save read back, with the values a file of an older level leaves as they
// stood before its read (above) taken from the save after a fresh read.
SessionItc Relue(const QByteArray& octets) {
    SessionItc s;
    const ResultatLectureItc r =
        LitSessionItc(reinterpret_cast<const std::uint8_t*>(octets.constData()), static_cast<std::size_t>(octets.size()), s);
    if (!r.ok) qWarning("a save does not read back: %s", r.message.en.c_str());
    return s;
}
QByteArray SauvegardeComparable(const QByteArray& octets, const QByteArray& fraiche, int niveau) {
    SessionItc s = Relue(octets);
    const SessionItc f = Relue(fraiche);
    if (niveau < 48) {
        s.Detecteurs = f.Detecteurs;
        s.Ech = f.Ech;
        s.EchGr = f.EchGr;
        s.GrisMaxInverse = f.GrisMaxInverse;
        s.Csd = f.Csd;
        s.AvecExport = f.AvecExport;
        s.Export = f.Export;
    }
    if (niveau < 46) s.VersionN = f.VersionN;
    if (niveau < 43) s.ZoneCirculaire = f.ZoneCirculaire;
    std::ostringstream o;
    EcritSessionItc(o, s);
    return QByteArray::fromStdString(o.str());
}

}  // namespace

class LectureApresTravail : public QObject {
    Q_OBJECT
    QTemporaryDir dossier;
    std::vector<Fichier> fichiers;
    std::map<QString, Lecture> fraiches;  // each file read in a fresh program
    QString grande;                        // 1000 x 800 pixels of ellipses
    const Fichier margeNan{"marge-nan.itc", -1, QUARVANE_SOURCE_DIR "/fuzz/corpus/itc/marge-nan.itc"};
    const Fichier niveau47{"niveau47.itc", -1, QUARVANE_SOURCE_DIR "/fuzz/corpus/itc/niveau47.itc"};
    const Fichier niveau49{"niveau49.itc", -1, QUARVANE_SOURCE_DIR "/fuzz/corpus/itc/niveau49.itc"};
    const Fichier anciens[3] = {{"niveau41.itc", -1, QUARVANE_SOURCE_DIR "/fuzz/corpus/itc/niveau41.itc"},
                                niveau47,
                                {"niveau48.itc", -1, QUARVANE_SOURCE_DIR "/fuzz/corpus/itc/niveau48.itc"}};

    // How much of a read is compared: what the read leaves, then the
    // Fourier sheet, then a save of the work read.
    enum Etendue { Lue, AvecFourier, AvecSauvegarde };

    // A file read by the menu a user takes for it, and what it leaves.
    Lecture lit(essai::Programme& p, const Fichier& fi, Etendue etendue = AvecSauvegarde) {
        Lecture l;
        frmSPO& f = p.f();
        const qsizetype n = p.dialogues.messages.size();
        if (fi.exemple >= 0) {
            f.mnuEx[static_cast<std::size_t>(fi.exemple)]->trigger();
        } else {
            p.dialogues.reponsesFichier << fi.chemin;
            f.mnuOuvrirSPO->trigger();
        }
        for (qsizetype i = n; i < p.dialogues.messages.size(); ++i) l.messages << p.dialogues.messages[i].texte;
        l.gris = f.mnuCG->isChecked();
        l.gradient = p.t().gradient.GradientCalcule != 0;
        l.niveau = f.Label33->text().toInt();
        l.seuil = f.HScroll3->value();
        l.grisMax = f.HScroll4->value();
        l.principale = Principale(p);
        l.travail = Travail_(p);
        if (etendue == Lue) return l;
        l.releve = Releve_(p);
        if (etendue == AvecFourier) return l;
        const QString copie = dossier.path() + "/copie.itc";
        QFile::remove(copie);
        const qsizetype m = p.dialogues.messages.size();
        p.dialogues.reponsesFichier << copie;
        f.mnuEnregistrerSPO->trigger();
        for (qsizetype i = m; i < p.dialogues.messages.size(); ++i) l.sauvegarde << p.dialogues.messages[i].texte;
        l.octets = Octets(copie);
        return l;
    }

    // The grey sliders moved by the user away from where the file puts them,
    // so that the read changes them.
    void ecarteCurseurs(essai::Programme& p, const Fichier& fi) {
        const Lecture& r = fraiches.at(fi.nom);
        p.f().HScroll3->setValue(r.seuil % 255 + 1);
        p.f().HScroll4->setValue(r.grisMax % 255 + 1);
    }

    // The file read after `avant` gives what it gives in a fresh program;
    // every difference is reported.
    void compare(essai::Programme& p, const Fichier& fi, const QString& avant, Etendue etendue) {
        const Lecture l = lit(p, fi, etendue);
        const Lecture& r = fraiches.at(fi.nom);
        const QString ou = fi.nom + " read after " + avant;
        QStringList ecarts;
        const auto meme = [&](const QStringList& a, const QStringList& b, const char* quoi) {
            QStringList x, y;
            for (const QString& e : a)
                if (Garde(e, r)) x << SansAcquis(e, r);
            for (const QString& e : b)
                if (Garde(e, r)) y << SansAcquis(e, r);
            for (qsizetype i = 0; i < std::max(x.size(), y.size()); ++i)
                if (x.value(i) != y.value(i))
                    ecarts << QString("%1 \"%2\" instead of \"%3\"").arg(quoi, x.value(i), y.value(i));
        };
        meme(l.messages, r.messages, "message");
        meme(l.travail, r.travail, "work");
        meme(l.principale, r.principale, "main window");
        if (etendue != Lue) {
            meme(l.releve.comptage, r.releve.comptage, "count");
            meme(l.releve.controles, r.releve.controles, "setting");
            meme(l.releve.fourier, r.releve.fourier, "Fourier");
        }
        if (etendue == AvecSauvegarde) {
            meme(l.sauvegarde, r.sauvegarde, "save");
            if (r.niveau >= 48 ? l.octets != r.octets
                               : SauvegardeComparable(l.octets, r.octets, r.niveau) != SauvegardeComparable(r.octets, r.octets, r.niveau))
                ecarts << "the saved bytes differ";
        }
        if (!ecarts.isEmpty())
            QTest::qFail(qPrintable(ou + ": " + ecarts.mid(0, 8).join("; ")), __FILE__, __LINE__);
        ++lus;
        if (!ecarts.isEmpty()) ++differentes;
    }
    int lus = 0, differentes = 0;

private slots:
    void init() { lus = differentes = 0; }
    void cleanup() {
        if (differentes) qWarning("%d of %d reads differ", differentes, lus);
    }

    void initTestCase() {
        QVERIFY(dossier.isValid());
        const QString ici = QCoreApplication::applicationDirPath();
        for (int n = 0; n <= 10; ++n) {
            const QString chemin = ici + QString("/Ex%1.itc").arg(n);
            QVERIFY2(QFile::exists(chemin), qPrintable(chemin));
            fichiers.push_back({QString("Ex%1").arg(n), n, chemin});
        }
        // A phase work of two phases, framed 10 / 20 / 30 / 40, on a grid of
        // 2 x 3 cellules.
        const QString deux = dossier.path() + "/deux.bmp", phases = dossier.path() + "/phases.itc";
        {
            QImage q = essai::DeuxPhases();
            for (int y = 0; y < q.height(); ++y) q.setPixel(q.width() - 1, y, q.pixel(q.width() - 2, y));
            QVERIFY(q.save(deux, "BMP"));
            Programme p;
            frmSPO& f = p.f();
            p.ouvre(deux);
            p.definit(0, 0, 0, 0);
            p.definit(1, 255, 0, 0);
            f.txtLeftImg->setText("10");
            f.txtTopImg->setText("20");
            f.txtRightImg->setText("30");
            f.txtBottomImg->setText("40");
            f.CmdC4->click();
            f.ComboCFX->choisir(1);
            f.ComboCFY->choisir(2);
            p.compte("7.2");
            QVERIFY(p.t().comptes.ComptesMax > 0);
            p.dialogues.reponsesFichier << phases;
            f.mnuEnregistrerSPO->trigger();
            QVERIFY(QFile::exists(phases));
        }
        // A grey-level work, its threshold and upper grey level moved.
        const QString gris = dossier.path() + "/gris.itc";
        {
            Programme p;
            frmSPO& f = p.f();
            p.ouvre(Image(dossier.path(), 400, 300));
            p.definit(0, 0, 0, 0);
            f.mnuCG->trigger();
            f.HScroll3->setValue(30);
            f.HScroll4->setValue(128);
            p.compte("7.2");
            QVERIFY(p.t().comptes.ComptesMax > 0);
            p.dialogues.reponsesFichier << gris;
            f.mnuEnregistrerSPO->trigger();
            QVERIFY(QFile::exists(gris));
        }
        fichiers.push_back({"phase work", -1, phases});
        fichiers.push_back({"grey work", -1, gris});
        for (const Fichier& a : anciens) fichiers.push_back(a);
        fichiers.push_back(margeNan);
        grande = dossier.path() + "/grande.bmp";
        {
            QImage q(1000, 800, QImage::Format_RGB32);
            const QImage e = essai::Ellipses(30);
            QPainter pt(&q);
            for (int y = 0; y < 800; y += 400)
                for (int x = 0; x < 1000; x += 400) pt.drawImage(x, y, e);
            pt.end();
            QVERIFY(q.save(grande, "BMP"));
        }
        for (const Fichier& fi : fichiers) {
            essai::EffaceReglages();
            Programme p;
            const Lecture& l = fraiches[fi.nom] = lit(p, fi);
            QVERIFY2(!l.messages.isEmpty() && l.messages.back() == Pret, qPrintable(fi.nom));
            QVERIFY2(!l.octets.isEmpty(), qPrintable(fi.nom));
            QVERIFY2(!l.releve.fourier.isEmpty(), qPrintable(fi.nom));
        }
        // The grey-level files and the phase files alike.
        QCOMPARE(fraiches.at("grey work").gris, true);
        QCOMPARE(fraiches.at("Ex4").gris, true);
        QCOMPARE(fraiches.at("Ex1").gris, false);
        QCOMPARE(fraiches.at("niveau41.itc").niveau, 41);
        QCOMPARE(fraiches.at("niveau48.itc").niveau, 48);
    }

    // After a picture: one too small for any frame, and one of 400 x 300
    // whose whole frame is in force (the saves compared after the first).
    void apresUneImage_data() {
        QTest::addColumn<int>("largeur");
        QTest::addColumn<int>("hauteur");
        QTest::newRow("10 x 10") << 10 << 10;
        QTest::newRow("400 x 300") << 400 << 300;
    }
    void apresUneImage() {
        QFETCH(int, largeur);
        QFETCH(int, hauteur);
        essai::EffaceReglages();
        Programme p;
        const QString image = Image(dossier.path(), largeur, hauteur);
        for (const Fichier& fi : fichiers) {
            ecarteCurseurs(p, fi);
            p.ouvre(image);
            QCOMPARE(p.t().image.Largeur, largeur);
            compare(p, fi, QString("a picture of %1 x %2").arg(largeur).arg(hauteur),
                    largeur < 20 ? AvecSauvegarde : AvecFourier);
        }
    }

    // After a large picture counted in a frame that no other picture reaches.
    void apresUnGrandCadre() {
        essai::EffaceReglages();
        Programme p;
        frmSPO& f = p.f();
        for (const Fichier& fi : fichiers) {
            ecarteCurseurs(p, fi);
            p.ouvre(grande);
            if (f.mnuCG->isChecked()) f.mnuCG->trigger();
            p.definit(0, 0, 0, 0);
            f.txtLeftImg->setText("600");
            f.txtTopImg->setText("500");
            f.Combo3->setEditText("45");  // four directions are enough here
            p.compte("7.2");
            QCOMPARE(p.t().comptage.cadre.LargeurAnalyse, 400);
            QVERIFY2(p.t().comptes.ComptesMax > 0, qPrintable(fi.nom));
            compare(p, fi, "a picture of 1000 x 800 counted with margins 600 / 500", AvecSauvegarde);
        }
    }

    // After a picture and a hostile work file, the two taken in turn:
    // margins that are no numbers, a picture too small for its kernel.
    void apresUnFichierHostile() {
        essai::EffaceReglages();
        Programme p;
        const QString image = Image(dossier.path(), 400, 300);
        const Fichier hostiles[] = {margeNan, niveau47};
        for (std::size_t i = 0; i < fichiers.size(); ++i) {
            const Fichier& h = hostiles[i % 2];
            ecarteCurseurs(p, fichiers[i]);
            p.ouvre(image);
            lit(p, h, Lue);
            compare(p, fichiers[i], "a picture and " + h.nom, AvecFourier);
        }
    }

    // Each example and saved work after each other one: one session reads
    // them in an order where every file follows every other once (a circuit
    // through every ordered pair), compared with what each read leaves.
    void apresChaqueAutre() {
        const int n = static_cast<int>(fichiers.size()) - 1;  // the hostile file is read after the others above
        QCOMPARE(fichiers.back().nom, margeNan.nom);
        std::vector<std::vector<int>> suivants(static_cast<std::size_t>(n));
        for (int a = 0; a < n; ++a)
            for (int b = n - 1; b >= 0; --b)
                if (b != a) suivants[static_cast<std::size_t>(a)].push_back(b);
        std::vector<int> pile{0}, ordre;
        while (!pile.empty()) {
            std::vector<int>& s = suivants[static_cast<std::size_t>(pile.back())];
            if (s.empty()) {
                ordre.push_back(pile.back());
                pile.pop_back();
            } else {
                pile.push_back(s.back());
                s.pop_back();
            }
        }
        QCOMPARE(static_cast<int>(ordre.size()), n * (n - 1) + 1);
        essai::EffaceReglages();
        Programme p;
        lit(p, fichiers[static_cast<std::size_t>(ordre.back())], Lue);
        for (std::size_t i = ordre.size() - 1; i-- > 0;) {
            const Fichier& avant = fichiers[static_cast<std::size_t>(ordre[i + 1])];
            compare(p, fichiers[static_cast<std::size_t>(ordre[i])], avant.nom, Lue);
        }
    }

    // The user's own move of a grey slider, the grey statistics missing (a
    // picture opened), still classifies the picture in its own frame:
    // 287 x 187 pixels of 300 x 200 analysed with the ten-tap kernel.
    void curseurDeLUtilisateur() {
        essai::EffaceReglages();
        Programme p;
        frmSPO& f = p.f();
        const Fichier& gris = fichiers[12];
        QCOMPARE(gris.nom, QString("grey work"));
        lit(p, gris, Lue);
        QVERIFY(f.mnuCG->isChecked());
        p.ouvre(Image(dossier.path(), 300, 200));
        QVERIFY(f.lblGrisMoyen->text().isEmpty());
        f.HScroll3->setValue(f.HScroll3->value() + 1);
        QVERIFY(!f.lblGrisMoyen->text().isEmpty());
        QCOMPARE(p.t().comptes.SurfaceAnalysee, 287 * 187);
    }

    // A level-49 file (greatest chord class 9, class c of every direction
    // holding c chords, classes 3 pixels wide), read after a counted work of
    // other classes: the work's greatest class is 9, "Copier" gives the
    // classes 0 to 9 of every direction, and the save keeps 9.
    void classesDuNiveau49() {
        essai::EffaceReglages();
        Programme p;
        QCOMPARE(fichiers[11].nom, QString("phase work"));
        lit(p, fichiers[11], Lue);
        QVERIFY(p.t().comptes.ClasseMaxTraversee != 9);
        const Lecture l = lit(p, niveau49);
        QCOMPARE(l.niveau, 49);
        QCOMPARE(p.t().comptes.ClasseMaxTraversee, 9);
        QCOMPARE(Relue(l.octets).ClasseMaxTraversee, 9);
        QGuiApplication::clipboard()->clear();
        p.f().CmdC3->click();
        const QString texte = QGuiApplication::clipboard()->text();
        QVERIFY2(texte.contains("\t26\t29\t") && !texte.contains("\t29\t32"), qPrintable(texte.left(600)));
        QCOMPARE(texte.count("\t0\t1\t2\t3\t4\t5\t6\t7\t8\t9\t"), 4);  // the four directions
        QVERIFY(!texte.contains("\t9\t10\t"));
    }

    // A picture too small for the kernel is said when it is opened after a
    // work file was read, whether that read said it of its own picture or not.
    void imageTropPetiteApresUneLecture() {
        essai::EffaceReglages();
        Programme p;
        frmSPO& f = p.f();
        const QString petite = Image(dossier.path(), 16, 16);
        QCOMPARE(fichiers[11].nom, QString("phase work"));
        for (const Fichier& fi : {niveau47, fichiers[11]}) {
            lit(p, fi, Lue);
            f.ComboC1->choisir(f.ComboC1->findText("10"));
            const qsizetype n = p.dialogues.messages.size();
            p.ouvre(petite);
            QStringList l;
            for (qsizetype i = n; i < p.dialogues.messages.size(); ++i) l << p.dialogues.messages[i].texte;
            QVERIFY2(l == QStringList{"Picture too small for the smoothing kernel: it needs at least 20 × 20 pixels."},
                     qPrintable(fi.nom + ": " + l.join(" / ")));
        }
    }
};

QTEST_MAIN(LectureApresTravail)
#include "lecture_apres_travail.moc"
