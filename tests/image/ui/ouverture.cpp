// Opening and saving pictures through the commands, with scripted dialogs.
#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <tuple>

#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "commun/Utilisateur.h"
#include "image/PixelsComplets.h"
#include "image/Tiff.h"
#include "image/TiffFabrique.h"
#include "image/ui/OuvertureImage.h"
#include "image/ui/TransfertBitmap.h"
#include "image/ui/frmFormat.h"
#include "image/ui/frmImage.h"
#include "image/ui/frmVImage.h"
#include "platform/Dialogues.h"
#include "results/ListeDessin.h"
#include "results/Metafichier.h"
#include "workfile/SessionItc.h"
#include "shell/ui/MaisonEssai.h"

static const bool environnement = essai::PrepareEnvironnement("ouverture");

namespace {

class DialoguesTest : public Dialogues {
public:
    std::deque<QString> fichiers;
    QStringList messages;
    ReponseMessage message(const QString& texte, IconeMessage, BoutonsMessage, const QString&) override {
        messages << texte;
        return ReponseMessage::OK;
    }
    bool saisie(const QString&, const QString&, const QString&, QString&) override { return false; }
    QString ouvrirFichier(const QString&, const QString&, const QString&) override { return suivant(); }
    QString enregistrerFichier(const QString&, const QString&, const QString&) override { return suivant(); }
    bool choisirCouleur(int&) override { return false; }

private:
    QString suivant() {
        if (fichiers.empty()) return {};
        QString f = fichiers.front();
        fichiers.pop_front();
        return f;
    }
};

QImage Damier(int l, int h) {
    QImage q(l, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < l; ++x) q.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 2 ? 200 : 10));
    return q;
}


void Ajoute16(QByteArray& o, quint32 v) {
    o.append(char(v & 0xff));
    o.append(char((v >> 8) & 0xff));
}
void Ajoute32(QByteArray& o, quint32 v) {
    Ajoute16(o, v & 0xffff);
    Ajoute16(o, v >> 16);
}

QByteArray EnOctets(const QImage& q, const char* format, bool progressif = false) {
    QByteArray o;
    QBuffer b(&o);
    b.open(QIODevice::WriteOnly);
    QImageWriter w(&b, format);
    w.setProgressiveScanWrite(progressif);
    w.write(q);
    return o;
}

// An 8-bit run-length BMP (grey map), bottom row first: each row as runs of
// two pixels, an end-of-line mark, and the end-of-bitmap mark at the end.
QByteArray BmpRle8(int l, int h) {
    QByteArray donnees;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < l; x += 2) {
            donnees.append(char(qMin(2, l - x)));
            donnees.append(char((x + y) % 256));
        }
        donnees.append(char(0));
        donnees.append(char(0));
    }
    donnees.append(char(0));
    donnees.append(char(1));
    QByteArray o("BM");
    const quint32 offset = 14 + 40 + 1024;
    Ajoute32(o, offset + donnees.size());
    Ajoute32(o, 0);
    Ajoute32(o, offset);
    for (quint32 v : {40u, quint32(l), quint32(h)}) Ajoute32(o, v);
    Ajoute16(o, 1);
    Ajoute16(o, 8);
    for (quint32 v : {1u, quint32(donnees.size()), 2835u, 2835u, 256u, 0u}) Ajoute32(o, v);
    for (int i = 0; i < 256; ++i) Ajoute32(o, quint32(i) * 0x010101u);
    return o + donnees;
}

// A GIF with a 256-grey map whose LZW data holds the first `pixels` pixels.
// Plain: 9-bit codes of single pixels, a clear code before the table would
// grow. Uniform (all pixels 0): the codes of growing runs 0, 00, 000, ... as
// an encoder writes them (each new code is the one just being defined), then
// single pixels for the rest; the code size grows as the table does.
QByteArray Gif(int l, int h, int pixels, bool uniforme = false) {
    QByteArray o("GIF89a");
    Ajoute16(o, l);
    Ajoute16(o, h);
    o.append(char(0xF7));
    o.append(char(0));
    o.append(char(0));
    for (int i = 0; i < 256; ++i) o.append(QByteArray(3, char(i)));
    o.append(char(0x2C));
    Ajoute16(o, 0);
    Ajoute16(o, 0);
    Ajoute16(o, l);
    Ajoute16(o, h);
    o.append(char(0));
    o.append(char(8));
    QByteArray lzw;
    quint32 tampon = 0, bits = 0;
    quint32 taille = 9, suivant = 258;
    auto code = [&](quint32 c) {
        tampon |= c << bits;
        for (bits += taille; bits >= 8; bits -= 8, tampon >>= 8) lzw.append(char(tampon & 0xff));
    };
    auto ajoute = [&] {  // the decoder's new table entry after every code but the first
        if (++suivant == (1u << taille) && taille < 12) ++taille;
    };
    if (uniforme) {
        code(256);
        int faits = 0;
        if (pixels > 0) {
            code(0);
            faits = 1;
        }
        for (int n = 2; faits + n <= pixels; ++n) {
            code(suivant);
            ajoute();
            faits += n;
        }
        for (; faits < pixels; ++faits) {
            code(0);
            ajoute();
        }
    } else {
        for (int i = 0; i < pixels; ++i) {
            if (i % 254 == 0) code(256);
            code(quint32((i * 7) % 256));
        }
    }
    code(257);
    if (bits) lzw.append(char(tampon & 0xff));
    for (int i = 0; i < lzw.size(); i += 255) {
        const QByteArray bloc = lzw.mid(i, 255);
        o.append(char(bloc.size()));
        o.append(bloc);
    }
    o.append(char(0));
    o.append(char(0x3B));
    return o;
}

// The program's four saves: the work file, the BMP and TIFF pictures, the
// metafile of a figure.
enum class Sauvegarde { Travail, Bmp, Tiff, Metafichier };

const QString& NomFichier(Sauvegarde s) {
    static const QString noms[] = {"travail.itc", "image.bmp", "image.tif", "figure.wmf"};
    return noms[static_cast<int>(s)];
}

// Saves t's work, its picture or a small figure to `chemin`, in the language
// of ctx; what the user is shown then, messages joined by " | ".
QString Enregistre(Sauvegarde s, ContexteImage& ctx, DialoguesTest& d, const QString& chemin) {
    d.messages.clear();
    const std::string c = QFile::encodeName(chemin).toStdString();
    switch (s) {
        case Sauvegarde::Travail: {
            MessageBilingue m;
            SauveFichierItc(c, SessionItc{}, {}, &m);
            return QString::fromStdString(m.texte(ctx.anglais));
        }
        case Sauvegarde::Bmp:
        case Sauvegarde::Tiff:
            d.fichiers = {chemin};
            EnregistreImageRVB(ctx);
            return d.messages.join(" | ");
        case Sauvegarde::Metafichier: {
            ListesDessin l;
            l.NouvelEnregistrement(1, 400, 300);
            l.AjouteDebutFigure(50, 150, 255, -1, -1);
            l.AjouteLigneVers(350, 150);
            l.CopieListe(1);
            return QString::fromStdString(MessageMetafichier(EnregistreMetafichier(l, 1, c), c).texte(ctx.anglais));
        }
    }
    return {};
}

// What save s shows when it leaves `chemin` as it was: a read-only file
// (erreur 0), or the system's error erreur where the complete file was to
// replace it.
QString Refus(Sauvegarde s, bool anglais, const QString& chemin, int erreur) {
    const QString systeme = QString::fromLocal8Bit(std::strerror(erreur));
    const QString raison = erreur ? systeme
                           : anglais ? QString("The file is read-only: it was not replaced.")
                                     : QString("Le fichier est en lecture seule : il n'a pas été remplacé.");
    const QString leSystemeDit = anglais ? "\nThe system says: " : "\nLe système répond : ";
    switch (s) {
        case Sauvegarde::Travail:
            if (!erreur) return raison + "\n" + chemin;
            return (anglais ? "The work file could not be replaced."
                            : "Le fichier de travail n'a pas pu être remplacé.") +
                   leSystemeDit + systeme + ".\n" + chemin;
        case Sauvegarde::Bmp:
            return (anglais ? "Cannot save image .BMP " + chemin + ": "
                            : "Impossible d'enregistrer l'image .BMP " + chemin + " : ") +
                   raison;
        case Sauvegarde::Tiff:
            return "Tiff | " +
                   (anglais ? "Cannot save the TIFF image " + chemin + ": "
                            : "Impossible d'enregistrer l'image TIFF " + chemin + " : ") +
                   raison;
        case Sauvegarde::Metafichier:
            return "Error creating the metafile." + chemin + (erreur ? leSystemeDit + raison + "." : "\n" + raison);
    }
    return {};
}

QByteArray Octets(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
}

mode_t ModeFichier(const QString& chemin) {
    struct stat e {};
    return ::stat(QFile::encodeName(chemin).constData(), &e) == 0 ? e.st_mode & 07777 : 01;
}

// Each save, in each language, over a file of its own in `dossier`: one of
// mode 0444 is refused as read-only and left byte for byte with its mode; one
// of mode 0644 is replaced, its mode kept. t holds a picture, which stays as
// it was. The faults, one a line ("" when none); the folder is left empty.
QString LectureSeuleCommeLeFichierDeTravail(Travail& t, const QString& dossier) {
    QString fautes;
    DialoguesTest d;
    const ImageBGR image = t.image.ImageAffichee;
    for (const Sauvegarde s : {Sauvegarde::Travail, Sauvegarde::Bmp, Sauvegarde::Tiff, Sauvegarde::Metafichier})
        for (const bool anglais : {true, false}) {
            ContexteImage ctx{t, d, anglais};
            const QString f = dossier + "/" + NomFichier(s);
            const QString cas = NomFichier(s) + (anglais ? " (en)" : " (fr)") + ": ";
            {
                QFile ancien(f);
                if (!ancien.open(QIODevice::WriteOnly) || ancien.write("ancien") != 6) return cas + "not created";
            }
            for (const mode_t mode : {mode_t{0444}, mode_t{0644}}) {
                ::chmod(QFile::encodeName(f).constData(), mode);
                const QString vu = Enregistre(s, ctx, d, f);
                const QString attendu = mode == 0444 ? Refus(s, anglais, f, 0) : s == Sauvegarde::Tiff ? "Tiff" : "";
                if (vu != attendu) fautes += cas + "shown \"" + vu + "\", expected \"" + attendu + "\"\n";
                if ((Octets(f) == "ancien") != (mode == 0444))
                    fautes +=
                        cas + QString::number(mode, 8) + (mode == 0444 ? " file changed\n" : " file not replaced\n");
                if (ModeFichier(f) != mode) fautes += cas + "mode " + QString::number(ModeFichier(f), 8) + "\n";
                if (const QStringList l = QDir(dossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                                  QDir::NoDotAndDotDot);
                    l != QStringList{NomFichier(s)})
                    fautes += cas + "folder holds " + l.join(", ") + "\n";
            }
            QFile::remove(f);
        }
    if (!(t.image.ImageAffichee == image)) fautes += "picture in memory changed\n";
    return fautes;
}

// Runs `test` in a child process as user `uid` (its group the same number,
// no other group); its faults, or why it did not end.
QString CommeUtilisateur(uid_t uid, const std::function<QString()>& test) {
    return QString::fromStdString(essai::CommeUtilisateur(uid, [&] { return test().toStdString(); }));
}

}  // namespace

class TestOuverture : public QObject {
    Q_OBJECT
    QTemporaryDir dossier;
    QString chemin(const QString& n) { return dossier.filePath(n); }

private slots:
    void ouvreUnBmpEtEffaceLeTravailPrecedent() {
        Travail t;
        DialoguesTest d;
        frmVImage vue(t);
        frmImage fi;
        frmFormat ff;
        QVERIFY(Damier(40, 30).save(chemin("a.bmp"), "BMP"));
        QStringList appels;
        ContexteImage ctx{t, d};
        ctx.vue = &vue;
        ctx.fenetreImage = &fi;
        ctx.format = &ff;
        ctx.rappels.allumeSeul = [&](int n) { appels << QString("lampe %1").arg(n); };
        ctx.rappels.effaceComptes = [&] { appels << "comptes"; };
        ctx.rappels.libellesImage = [&](const QString&, const QString& titre, int l, int h) {
            appels << QString("%1 %2x%3").arg(titre).arg(l).arg(h);
        };
        ctx.rappels.finOuverture = [&] { appels << "fin"; };
        t.gradient.GradientCalcule = -1;
        d.fichiers = {chemin("a.bmp")};
        OuvreImage(ctx);
        QVERIFY2(d.messages.isEmpty(), qPrintable(d.messages.join("|")));
        QCOMPARE(t.image.Largeur, 40);
        QCOMPARE(t.image.Hauteur, 30);
        QCOMPARE(t.image.LargeurAlignee, 64);
        QCOMPARE(t.image.ExtensionImage, std::string("bmp"));
        QCOMPARE(t.image.ImageAffichee(5, 7), (PixelBGR{10, 7, 5}));
        QCOMPARE(t.image.ImageAffichee(5, 8), (PixelBGR{200, 8, 5}));
        QVERIFY(t.image.ImageTravail == t.image.ImageAffichee);
        QCOMPARE(t.gradient.GradientCalcule, std::int16_t{0});
        QCOMPARE(appels, (QStringList{"a.bmp 40x30", "comptes", "lampe 1", "fin"}));
        QVERIFY(vue.isVisible());
        QCOMPARE(vue.windowTitle(), QString("a.bmp"));
        QCOMPARE(t.vue.VueAffichee, std::int16_t{-1});
        QVERIFY(!vue.Picture2->image.isNull());
        QCOMPARE(vue.Picture2->image.pixel(0, 0), qRgb(0, 0, 10));

        // Cancelled dialog: red lamp, the picture stays.
        appels.clear();
        OuvreImage(ctx);
        QCOMPARE(appels, (QStringList{"lampe 0", "fin"}));
        QCOMPARE(t.image.Largeur, 40);

        // A refused TIFF and an unreadable picture: nothing changes, not even the callbacks.
        const ImageStore avant = t.image;
        {
            QFile f(chemin("b.tif"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            const char octets[] = {'I', 'I', 42, 0, 8, 0, 0, 0, 1, 0, 0, 1, 3, 0, 1, 0, 0, 0, 100, 0, 0, 0};
            f.write(octets, sizeof octets);
        }
        {
            QFile f(chemin("c.jpg"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("not a picture");
        }
        t.gradient.GradientCalcule = -1;
        for (const QString& n : {chemin("b.tif"), chemin("c.jpg")}) {
            appels.clear();
            d.messages.clear();
            d.fichiers = {n};
            OuvreImage(ctx);
            QVERIFY(appels.isEmpty());
            QCOMPARE(d.messages.size(), 1);
            QCOMPARE(t.image.Largeur, 40);
            QVERIFY(t.image.ImageAffichee == avant.ImageAffichee);
            QCOMPARE(t.gradient.GradientCalcule, std::int16_t{-1});
        }
        QVERIFY(d.messages[0].startsWith("Impossible de charger l'image .BMP - code "));
        QVERIFY(ff.RTB->toPlainText().contains("ImageWidth=100"));
    }

    // Pictures refused with their reason, and whole pictures of the same
    // kinds that open: the current picture and work stay on a refusal.
    void refusDitPourquoiEtLaisseLeTravail() {
        const QImage q = Damier(40, 30);
        QImage gris(40, 30, QImage::Format_Indexed8);
        QList<QRgb> table;
        for (int i = 0; i < 256; ++i) table << qRgb(i, i, i);
        gris.setColorTable(table);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) gris.setPixel(x, y, uint((x * y) % 256));
        const QByteArray bmp24 = EnOctets(q, "bmp"), bmp8 = EnOctets(gris, "bmp"), rle8 = BmpRle8(40, 30);
        const QByteArray gif = Gif(40, 30, 40 * 30), jpeg = EnOctets(q, "jpeg");
        const QByteArray jpegProgressif = EnOctets(q, "jpeg", true);
        QCOMPARE(bmp24.at(28), char(24));
        QCOMPARE(bmp8.at(28), char(8));
        // A JPEG whose scan holds two bytes, then a proper end marker.
        const int sos = jpeg.indexOf("\xFF\xDA");
        QVERIFY(sos > 0);
        const int debutScan = sos + 2 + ((uchar(jpeg[sos + 2]) << 8) | uchar(jpeg[sos + 3]));
        const QByteArray jpegCourt = jpeg.left(debutScan + 2) + "\xFF\xD9";
        QByteArray bmpDecale = bmp24;
        bmpDecale[10] = char(0xFF);
        bmpDecale[11] = char(0xFF);
        bmpDecale[12] = char(0x01);
        // More than 100 directory entries.
        std::vector<EntreeFab> entrees = {{256, 3, 1, 2}, {257, 3, 1, 1}, {258, 3, 1, 8}, {262, 3, 1, 1}, {273, 4, 1, 0}};
        while (entrees.size() < 101) entrees.push_back({305, 2, 1, 0});
        TiffFab tf;
        tf.entete(entrees);
        tf.b(1);
        tf.b(2);
        const QByteArray tiff101(reinterpret_cast<const char*>(tf.octets.data()), int(tf.octets.size()));

        const QString incomplete = QString::fromStdString(MessagePixelsIncomplets().fr);
        struct Cas {
            const char* nom;
            QByteArray octets;
            QString message;  // empty: the picture opens whole
        };
        const std::vector<Cas> cas = {
            {"bmp24.bmp", bmp24, {}},
            {"bmp8.bmp", bmp8, {}},
            {"rle8.bmp", rle8, {}},
            {"entier.gif", gif, {}},
            {"uniforme.gif", Gif(40, 30, 40 * 30, true), {}},
            {"entier.jpg", jpeg, {}},
            {"progressif.jpg", jpegProgressif, {}},
            {"bmp24-court.bmp", bmp24.left(bmp24.size() - 60), incomplete},
            {"bmp8-court.bmp", bmp8.left(bmp8.size() - 1), incomplete},
            {"rle8-court.bmp", rle8.left(rle8.size() - 50), incomplete},
            {"rle8-sans-donnees.bmp", rle8.left(14 + 40 + 1024 + 2), incomplete},
            {"bmp-decale.bmp", bmpDecale,
             QString::fromUtf8("Image BMP endommagée : ses pixels commenceraient après la fin du fichier.")},
            {"gif-coupe.gif", gif.left(gif.size() / 2), incomplete},
            {"gif-peu-de-donnees.gif", Gif(40, 30, 5), incomplete},
            {"uniforme-peu-de-donnees.gif", Gif(40, 30, 40 * 30 - 1, true), incomplete},
            {"jpeg-coupe.jpg", jpeg.left(jpeg.size() - 40), incomplete},
            {"progressif-coupe.jpg", jpegProgressif.left(jpegProgressif.size() * 2 / 3), incomplete},
            {"jpeg-scan-court.jpg", jpegCourt, incomplete},
            {"entrees.tif", tiff101,
             QString::fromUtf8("Fichier TIFF non lu : son répertoire compte 101 entrées, le lecteur en accepte 100 au plus.")},
        };
        // The picture check's fuzzer seeds: these fixtures, written on request.
        if (qEnvironmentVariableIsSet("QUARVANE_ECRIT_CORPUS")) {
            const QString corpus = QString(QUARVANE_SOURCE_DIR) + "/fuzz/corpus/pixels/";
            QDir().mkpath(corpus);
            for (const Cas& c : cas) {
                if (QString(c.nom).endsWith(".tif")) continue;
                QFile f(corpus + c.nom);
                QVERIFY(f.open(QIODevice::WriteOnly));
                f.write(c.octets);
            }
        }
        for (const Cas& c : cas) {
            Travail t;
            DialoguesTest d;
            frmImage fi;
            ContexteImage ctx{t, d};
            ctx.fenetreImage = &fi;
            QVERIFY(Damier(7, 5).save(chemin("avant.bmp"), "BMP"));
            d.fichiers = {chemin("avant.bmp")};
            OuvreImage(ctx);
            QCOMPARE(t.image.Largeur, 7);
            const ImageStore avant = t.image;
            int rappels = 0;
            ctx.rappels.effaceComptes = [&] { ++rappels; };
            ctx.rappels.libellesImage = [&](const QString&, const QString&, int, int) { ++rappels; };
            QFile f(chemin(c.nom));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(c.octets);
            f.close();
            d.fichiers = {chemin(c.nom)};
            OuvreImage(ctx);
            if (c.message.isEmpty()) {
                QVERIFY2(d.messages.isEmpty(), qPrintable(QString(c.nom) + ": " + d.messages.join("|")));
                QCOMPARE(t.image.Largeur, 40);
                QCOMPARE(t.image.Hauteur, 30);
                QCOMPARE(rappels, 2);
            } else {
                QVERIFY2(d.messages == QStringList{c.message}, qPrintable(QString(c.nom) + ": " + d.messages.join("|")));
                QCOMPARE(rappels, 0);
                QCOMPARE(t.image.Largeur, 7);
                QCOMPARE(t.image.Hauteur, 5);
                QVERIFY2(t.image.ImageAffichee == avant.ImageAffichee, c.nom);
                QVERIFY2(t.image.ImageTravail == avant.ImageTravail, c.nom);
                QVERIFY2(fi.image().size() == QSize(7, 5), c.nom);
            }
        }
        // The run-length picture's pixels: bottom row first, runs of two.
        Travail t;
        DialoguesTest d;
        ContexteImage ctx{t, d};
        d.fichiers = {chemin("rle8.bmp")};
        OuvreImage(ctx);
        QCOMPARE(t.image.ImageAffichee(3, 29), (PixelBGR{2, 2, 2}));
        QCOMPARE(t.image.ImageAffichee(3, 0), (PixelBGR{31, 31, 31}));
    }

    // The progress window stays up from the first step until the new picture
    // is in the store, and is closed once, for a TIFF and for a bitmap picture.
    void progressionJusquALImageInstallee() {
        QVERIFY(Damier(40, 30).save(chemin("prog.bmp"), "BMP"));
        {
            Travail t0;
            DialoguesTest d0;
            ContexteImage c0{t0, d0};
            d0.fichiers = {chemin("prog.bmp"), chemin("prog.tif")};
            OuvreImage(c0);
            EnregistreImageRVB(c0);
        }
        for (const QString& n : {chemin("prog.tif"), chemin("prog.bmp")}) {
            Travail t;
            DialoguesTest d;
            ContexteImage ctx{t, d};
            QStringList etapes;
            ctx.progression.debut = [&](int max, const std::string& texte) {
                etapes << QString("debut %1 %2").arg(max).arg(QString::fromStdString(texte));
            };
            ctx.progression.fin = [&] { etapes << QString("fin %1").arg(t.image.Largeur); };
            d.fichiers = {n};
            OuvreImage(ctx);
            QVERIFY2(d.messages.isEmpty(), qPrintable(d.messages.join("|")));
            const QStringList attendu =
                n.endsWith("tif") ? QStringList{"debut 30 initialisation", "debut 30 Charge et formate l'image TIFF", "fin 40"}
                                  : QStringList{"debut 30 Alloc. mem. image", "debut 30 Charge et formate une image", "fin 40"};
            QCOMPARE(etapes, attendu);
        }
    }

    void enregistreTiffEtBmpPuisRelit() {
        Travail t;
        DialoguesTest d;
        ContexteImage ctx{t, d, true};
        QVERIFY(Damier(5, 3).save(chemin("s.bmp"), "BMP"));
        d.fichiers = {chemin("s.bmp")};
        OuvreImage(ctx);
        QCOMPARE(t.image.Largeur, 5);
        t.image.ImageAffichee(0, 0) = PixelBGR{1, 2, 3};  // a drawing on the display image is saved too
        // Each replaces a file of the owner's alone, whose permissions it keeps.
        for (const char* n : {"sortie.TIF", "sortie.png"}) {
            QFile f(chemin(n));
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        }
        d.fichiers = {chemin("sortie.TIF"), chemin("sortie.png")};
        EnregistreImageRVB(ctx);
        QCOMPARE(d.messages, QStringList{"Tiff"});
        QCOMPARE(t.image.ExtensionImage, std::string("TIF"));
        EnregistreImageRVB(ctx);
        QCOMPARE(t.image.ExtensionImage, std::string("png"));
        QCOMPARE(QImageReader(chemin("sortie.png")).format(), QByteArray("bmp"));
        for (const char* n : {"sortie.TIF", "sortie.png"}) {
            struct stat s {};
            QCOMPARE(::stat(QFile::encodeName(chemin(n)).constData(), &s), 0);
            QCOMPARE(s.st_mode & 07777, 0600u);
        }
        EnregistreImageRVB(ctx);  // cancelled
        QCOMPARE(t.image.ExtensionImage, std::string());

        const ImageBGR affichee = t.image.ImageAffichee;
        for (const QString& n : {chemin("sortie.TIF"), chemin("sortie.png")}) {
            Travail t2;
            ContexteImage c2{t2, d, true};
            d.fichiers = {n};
            OuvreImage(c2);
            QCOMPARE(t2.image.Largeur, 5);
            QVERIFY(t2.image.ImageAffichee == affichee);
        }
        // Palette save: only a .tif name is written; the label callback follows.
        QString label;
        ctx.rappels.nomFichierEnregistre = [&](const QString& n) { label = n; };
        d.fichiers = {chemin("p.bmp"), chemin("p.tif")};
        EnregistreImagePalette(ctx, SourcePalette{});
        QVERIFY(!QFile::exists(chemin("p.bmp")));
        EnregistreImagePalette(ctx, SourcePalette{});
        QCOMPARE(QFileInfo(chemin("p.tif")).size(), qint64(1706 + 15));
        QCOMPARE(label, chemin("p.tif"));
    }

    // A BMP that cannot be written names the file and the system's reason,
    // in either language, as the TIFF save does: a folder that does not
    // exist, a "folder" that is a file (the tests run as the administrator,
    // who writes into a read-only folder, so that one is not tried).
    void enregistrementBmpRefuse() {
        Travail t;
        DialoguesTest d;
        QVERIFY(Damier(5, 3).save(chemin("r.bmp"), "BMP"));
        const struct {
            QString nom, raison;
        } cas[] = {{chemin("absent/x.bmp"), QString::fromLocal8Bit(std::strerror(ENOENT))},
                   {chemin("r.bmp") + "/x.bmp", QString::fromLocal8Bit(std::strerror(ENOTDIR))}};
        for (const bool anglais : {true, false}) {
            ContexteImage ctx{t, d, anglais};
            d.fichiers = {chemin("r.bmp")};
            OuvreImage(ctx);
            QCOMPARE(t.image.Largeur, 5);
            for (const auto& c : cas) {
                d.messages.clear();
                d.fichiers = {c.nom};
                EnregistreImageRVB(ctx);
                const QString attendu = anglais ? "Cannot save image .BMP " + c.nom + ": " + c.raison
                                                : "Impossible d'enregistrer l'image .BMP " + c.nom + " : " + c.raison;
                QCOMPARE(d.messages, QStringList{attendu});
            }
        }
        QVERIFY(!QFileInfo::exists(chemin("absent")));
    }

    // The four saves refuse a read-only file alike, the administrator too:
    // the work file's reason in the interface's language, in the way each
    // save gives its reasons; the file stays byte for byte with its mode. A
    // file that can be written is replaced, its mode kept. Also as an
    // ordinary user, in a child process, over files of that user's own and
    // of another user.
    void sauvegardesRefusentUnFichierEnLectureSeule() {
        Travail t;
        DialoguesTest d;
        ContexteImage ctx{t, d, true};
        QVERIFY(Damier(5, 3).save(chemin("l.bmp"), "BMP"));
        d.fichiers = {chemin("l.bmp")};
        OuvreImage(ctx);
        QCOMPARE(t.image.Largeur, 5);
        QTemporaryDir base;
        QVERIFY(base.isValid());
        const QString dossier = base.filePath("lecture-seule");
        QVERIFY(QDir().mkdir(dossier));
        QString fautes = LectureSeuleCommeLeFichierDeTravail(t, dossier);
        QVERIFY2(fautes.isEmpty(), qPrintable(fautes));
        if (::geteuid() != 0) return;
        const QByteArray b = QFile::encodeName(base.path()), u = QFile::encodeName(dossier);
        QCOMPARE(::chmod(b.constData(), 0755), 0);
        QCOMPARE(::chown(u.constData(), 65534, 65534), 0);
        fautes = CommeUtilisateur(65534, [&] { return LectureSeuleCommeLeFichierDeTravail(t, dossier); });
        QVERIFY2(fautes.isEmpty(), qPrintable(fautes));

        // Files of another user in that user's folder, where the rename
        // would replace them: one the user may not write (0644) is refused
        // as read-only by every save; one whose group, the user's, may write
        // it (0464) is replaced, its mode kept.
        const Sauvegarde sauvegardes[] = {Sauvegarde::Travail, Sauvegarde::Bmp, Sauvegarde::Tiff,
                                          Sauvegarde::Metafichier};
        const auto autrui = [&](Sauvegarde s) { return dossier + "/autrui-" + NomFichier(s); };
        const auto groupe = [&](Sauvegarde s) { return dossier + "/groupe-" + NomFichier(s); };
        QStringList noms;
        for (const Sauvegarde s : sauvegardes)
            for (const auto& [f, gid, mode] : {std::tuple{autrui(s), 65533, 0644}, std::tuple{groupe(s), 65534, 0464}}) {
                QFile ancien(f);
                QVERIFY(ancien.open(QIODevice::WriteOnly));
                QCOMPARE(ancien.write("ancien"), qint64(6));
                ancien.close();
                QCOMPARE(::chown(QFile::encodeName(f).constData(), 65533, static_cast<gid_t>(gid)), 0);
                QCOMPARE(::chmod(QFile::encodeName(f).constData(), static_cast<mode_t>(mode)), 0);
                noms << QFileInfo(f).fileName();
            }
        fautes = CommeUtilisateur(65534, [&] {
            QString f;
            for (const Sauvegarde s : sauvegardes) {
                for (const bool anglais : {true, false}) {
                    ContexteImage c{t, d, anglais};
                    const QString vu = Enregistre(s, c, d, autrui(s)), attendu = Refus(s, anglais, autrui(s), 0);
                    if (vu != attendu) f += "shown \"" + vu + "\", expected \"" + attendu + "\"\n";
                }
                ContexteImage c{t, d, true};
                const QString vu = Enregistre(s, c, d, groupe(s)), attendu = s == Sauvegarde::Tiff ? "Tiff" : "";
                if (vu != attendu) f += "shown \"" + vu + "\", expected \"" + attendu + "\"\n";
            }
            return f;
        });
        QVERIFY2(fautes.isEmpty(), qPrintable(fautes));
        for (const Sauvegarde s : sauvegardes) {
            QCOMPARE(Octets(autrui(s)), QByteArray("ancien"));
            QCOMPARE(ModeFichier(autrui(s)), mode_t{0644});
            QVERIFY2(Octets(groupe(s)) != QByteArray("ancien"), qPrintable(groupe(s)));
            QCOMPARE(ModeFichier(groupe(s)), mode_t{0464});
        }
        noms.sort();
        QCOMPARE(QDir(dossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                         QDir::Name),
                 noms);
    }

    // A complete file that cannot take the place of the old one (another
    // user's file, writable by all, in a shared folder with the sticky bit,
    // as the system's temporary folder is) is reported at that step with the
    // system's reason by each save: the metafile's as a file not created,
    // never as one not closed. The old file stays whole, no temporary file
    // is left. As the administrator only, who can make the other users.
    void sauvegardesRemplacementRefuse() {
        if (::geteuid() != 0) QSKIP("needs the administrator to act as two other users");
        Travail t;
        DialoguesTest d;
        ContexteImage ctx{t, d, true};
        QVERIFY(Damier(5, 3).save(chemin("c.bmp"), "BMP"));
        d.fichiers = {chemin("c.bmp")};
        OuvreImage(ctx);
        QCOMPARE(t.image.Largeur, 5);
        QTemporaryDir base;
        QVERIFY(base.isValid());
        const QString dossier = base.filePath("partage");
        QVERIFY(QDir().mkdir(dossier));
        QCOMPARE(::chmod(QFile::encodeName(base.path()).constData(), 0755), 0);
        QCOMPARE(::chmod(QFile::encodeName(dossier).constData(), 01777), 0);
        const Sauvegarde sauvegardes[] = {Sauvegarde::Travail, Sauvegarde::Bmp, Sauvegarde::Tiff,
                                          Sauvegarde::Metafichier};
        QStringList noms;
        for (const Sauvegarde s : sauvegardes) {
            const QString f = dossier + "/" + NomFichier(s);
            QFile ancien(f);
            QVERIFY(ancien.open(QIODevice::WriteOnly));
            QCOMPARE(ancien.write("ancien"), qint64(6));
            ancien.close();
            QCOMPARE(::chown(QFile::encodeName(f).constData(), 65534, 65534), 0);
            QCOMPARE(::chmod(QFile::encodeName(f).constData(), 0666), 0);
            noms << NomFichier(s);
        }
        const QString fautes = CommeUtilisateur(65533, [&] {
            QString f;
            for (const Sauvegarde s : sauvegardes)
                for (const bool anglais : {true, false}) {
                    ContexteImage c{t, d, anglais};
                    const QString cible = dossier + "/" + NomFichier(s);
                    const QString vu = Enregistre(s, c, d, cible), attendu = Refus(s, anglais, cible, EPERM);
                    if (vu != attendu) f += "shown \"" + vu + "\", expected \"" + attendu + "\"\n";
                }
            return f;
        });
        QVERIFY2(fautes.isEmpty(), qPrintable(fautes));
        for (const QString& n : noms) QCOMPARE(Octets(dossier + "/" + n), QByteArray("ancien"));
        noms.sort();
        QCOMPARE(QDir(dossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                         QDir::Name),
                 noms);
    }

    // A BMP whose writing fails part way names the system's reason, in
    // either language, as the TIFF save does; the former file stays whole and
    // no temporary file is left. The failure is the process's file-size limit
    // (which binds the administrator too), met in a child process whose limit
    // it is and which, as the program does, ignores the signal of that limit.
    void enregistrementBmpInterrompu() {
        QTemporaryDir dossierLimite;
        const QString cible = dossierLimite.filePath("limite.bmp");
        {
            QFile f(cible);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("ancien");
        }
        QVERIFY(Damier(200, 100).save(chemin("grand.bmp"), "BMP"));  // 60 000 bytes of pixels
        for (const bool anglais : {true, false}) {
            Travail t;
            DialoguesTest d;
            ContexteImage ctx{t, d, anglais};
            d.fichiers = {chemin("grand.bmp")};
            OuvreImage(ctx);
            QCOMPARE(t.image.Largeur, 200);
            const pid_t enfant = ::fork();
            QVERIFY(enfant >= 0);
            if (enfant == 0) {
                std::signal(SIGXFSZ, SIG_IGN);
                const rlimit limite{4096, 4096};
                if (::setrlimit(RLIMIT_FSIZE, &limite) != 0) std::_Exit(2);
                d.fichiers = {cible};
                EnregistreImageRVB(ctx);
                const QString raison = QString::fromLocal8Bit(std::strerror(EFBIG));
                const QString attendu = anglais ? "Cannot save image .BMP " + cible + ": " + raison
                                                : "Impossible d'enregistrer l'image .BMP " + cible + " : " + raison;
                if (d.messages == QStringList{attendu}) std::_Exit(0);
                std::fprintf(stderr, "shown: %s\nexpected: %s\n", qPrintable(d.messages.join(" | ")),
                             qPrintable(attendu));
                std::_Exit(1);
            }
            int etat = 0;
            QCOMPARE(::waitpid(enfant, &etat, 0), enfant);
            QVERIFY2(WIFEXITED(etat), "the save ended the process");
            QCOMPARE(WEXITSTATUS(etat), 0);
        }
        QFile f(cible);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("ancien"));
        QCOMPARE(QDir(dossierLimite.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"limite.bmp"});
    }

    // Pictures are saved under a name as long as a folder entry allows (255
    // bytes): the temporary file has a short name of its own. Each reads back
    // as written; nothing else is left in the folder.
    void enregistrementNomLong() {
        QTemporaryDir dossierNoms;
        const auto nomLong = [&](char c, const char* extension) {
            return dossierNoms.filePath(QString(255 - 4, QLatin1Char(c)) + extension);
        };
        const QString tif = nomLong('t', ".tif"), bmp = nomLong('b', ".bmp"), pal = nomLong('p', ".tif");
        QCOMPARE(QFileInfo(tif).fileName().toUtf8().size(), 255);
        Travail t;
        DialoguesTest d;
        ContexteImage ctx{t, d, true};
        QVERIFY(Damier(5, 3).save(chemin("n.bmp"), "BMP"));
        d.fichiers = {chemin("n.bmp"), tif, bmp, pal};
        OuvreImage(ctx);
        QCOMPARE(t.image.Largeur, 5);
        EnregistreImageRVB(ctx);
        EnregistreImageRVB(ctx);
        EnregistreImagePalette(ctx, SourcePalette{});
        QVERIFY2(d.messages == QStringList{"Tiff"}, qPrintable(d.messages.join("\n")));
        QCOMPARE(QFileInfo(pal).size(), qint64(1706 + 15));
        const ImageBGR affichee = t.image.ImageAffichee;
        for (const QString& n : {tif, bmp}) {
            Travail t2;
            ContexteImage c2{t2, d, true};
            d.fichiers = {n};
            OuvreImage(c2);
            QCOMPARE(t2.image.Largeur, 5);
            QVERIFY(t2.image.ImageAffichee == affichee);
        }
        QStringList attendus{QFileInfo(tif).fileName(), QFileInfo(bmp).fileName(), QFileInfo(pal).fileName()};
        attendus.sort();
        QCOMPARE(QDir(dossierNoms.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), attendus);
    }

    void transfertDUneImageIndexee() {
        QImage q(3, 2, QImage::Format_Indexed8);
        q.setColorTable({qRgb(10, 20, 30), qRgb(200, 100, 50)});
        q.fill(0);
        q.setPixel(2, 1, 1);
        ImageBGR img(32, 2);
        QVERIFY(GetDIBPixels24Bit(q, img, 3, 2));
        QCOMPARE(img(0, 0), (PixelBGR{30, 20, 10}));
        QCOMPARE(img(2, 1), (PixelBGR{50, 100, 200}));
        const QImage r = SetDIBPixels24Bit(img, 3, 2);
        QCOMPARE(r.pixel(2, 1), qRgb(200, 100, 50));
        ErreurTransfert e;
        QVERIFY(!GetDIBPixels24Bit(QImage(), img, 3, 2, &e));
        QCOMPARE(e.numero, -2147220499LL);
    }

    void zoomEtBarresDeDefilement() {
        Travail t;
        DialoguesTest d;
        frmVImage vue(t);
        ContexteImage ctx{t, d};
        ctx.vue = &vue;
        QVERIFY(Damier(1200, 900).save(chemin("g.bmp"), "BMP"));
        d.fichiers = {chemin("g.bmp")};
        OuvreImage(ctx);
        QCOMPARE(t.image.Largeur, 1200);
        vue.resize(300, 200);
        vue.AjusteVue();
        QVERIFY(vue.HScroll1->isVisibleTo(&vue));
        QVERIFY(vue.VScroll1->isVisibleTo(&vue));
        QVERIFY(vue.CmdRien->isVisibleTo(&vue));
        QCOMPARE(vue.HScroll1->maximum(), 1200 - t.vue.VueLargeur);
        vue.HScroll1->setValue(100);
        QCOMPARE(t.vue.VueX0, 100);
        QCOMPARE(vue.Picture2->image.pixel(0, 0), qRgb(100, 0, 10));
        vue.ChangeZoom(0);  // "/4": 300 x 225 fits in a large enough window
        QCOMPARE(t.vue.Zoom, 0.25f);
        QVERIFY(!vue.patienter->isVisible());
        vue.resize(400, 300);
        vue.AjusteVue();
        QVERIFY(!vue.HScroll1->isVisibleTo(&vue));
        QVERIFY(!vue.VScroll1->isVisibleTo(&vue));
        QCOMPARE(vue.Picture2->width(), 300);
        QCOMPARE(vue.Picture2->height(), 225);
        QCOMPARE(vue.Picture2->image.pixel(1, 1), qRgb(4, 4, 10));
        QCOMPARE(vue.Picture2->pos(), QPoint(50, 38));  // centred (37.5 to the even 38)
    }
};

QTEST_MAIN(TestOuverture)
#include "ouverture.moc"
