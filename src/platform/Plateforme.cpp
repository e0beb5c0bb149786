#include "platform/Plateforme.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMimeData>
#include <QPainter>
#include <QProcess>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>
#include <QWidget>

#include "shell/Arrondi.h"
#include "shell/TypeFichier.h"

int Twips(int twips) { return Arrondi(twips / 15.0); }

QRect RectTwips(int gauche, int haut, int largeur, int hauteur) {
    return QRect(Twips(gauche), Twips(haut), Twips(largeur), Twips(hauteur));
}

void PlaceTwips(QWidget* w, int gauche, int haut, int largeur, int hauteur) {
    w->setGeometry(RectTwips(gauche, haut, largeur, hauteur));
}

namespace {
// Per-user file of the application "Quarvane" (in the user's configuration folder).
QSettings Reglages() { return QSettings(QSettings::NativeFormat, QSettings::UserScope, "Quarvane", "Quarvane"); }
}  // namespace

QString LitReglage(const QString& section, const QString& cle) {
    return Reglages().value(section + "/" + cle, QString()).toString();
}

void EcritReglage(const QString& section, const QString& cle, const QString& valeur) {
    QSettings r = Reglages();
    r.setValue(section + "/" + cle, valeur);
    r.sync();
}

int IdentifiantLangue(const QLocale& locale) {
    if (locale.language() != QLocale::French) return 1033;
    switch (locale.territory()) {
        case QLocale::Canada: return 3084;
        case QLocale::Belgium: return 2060;
        case QLocale::Switzerland: return 4108;
        case QLocale::Luxembourg: return 5132;
        case QLocale::Monaco: return 6156;
        default: return 1036;
    }
}

int IdentifiantLangueUtilisateur() { return IdentifiantLangue(QLocale::system()); }

char SeparateurDecimalLocale(const QLocale& locale) {
    QString s = locale.toString(1.2);
    if (s.size() < 2) return '.';
    QChar c = s.at(1);
    if (c.unicode() < 0x21 || c.unicode() > 0x7e) return '.';
    return static_cast<char>(c.unicode());
}

void CopieTextePressePapiers(const QString& texte) {
    QClipboard* cb = QGuiApplication::clipboard();
    cb->clear();
    cb->setText(texte);
}

void CopieImagePressePapiers(const QImage& image) {
    QClipboard* cb = QGuiApplication::clipboard();
    cb->clear();
    cb->setImage(image);
}

QString TextePressePapiers() { return QGuiApplication::clipboard()->text(); }

QImage ImagePressePapiers() { return QGuiApplication::clipboard()->image(); }

QImage ImageFenetre(QWidget* fenetre) {
    if (!fenetre) return QImage();
    QSize taille = fenetre->frameGeometry().size();
    if (taille.isEmpty()) taille = fenetre->size();
    QImage image(taille, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    if (auto* persistante = dynamic_cast<ImagePersistante*>(fenetre)) {
        p.drawImage(0, 0, persistante->imagePersistante());
    } else {
        p.drawPixmap(0, 0, fenetre->grab());
    }
    p.end();
    return image;
}

void CopieFenetrePressePapiers(QWidget* fenetre) {
    if (!fenetre) return;
    CopieImagePressePapiers(ImageFenetre(fenetre));
}

namespace {
std::function<bool(const QUrl&)>& Ouvreur() {
    static std::function<bool(const QUrl&)> o;
    return o;
}
}  // namespace

bool OuvreAdresse(const QUrl& adresse) {
    if (Ouvreur()) return Ouvreur()(adresse);
    return QDesktopServices::openUrl(adresse);
}

void DefinirOuvreurAdresses(std::function<bool(const QUrl&)> ouvreur) { Ouvreur() = std::move(ouvreur); }

bool LanceProgramme(const QString& programme, const QStringList& arguments) {
    QString chemin = QStandardPaths::findExecutable(programme);
    if (chemin.isEmpty()) return false;
    return QProcess::startDetached(chemin, arguments);
}

namespace {
bool EcritFichier(const QString& chemin, const std::string& texte) {
    if (!QDir().mkpath(QFileInfo(chemin).absolutePath())) return false;
    QSaveFile f(chemin);
    if (!f.open(QIODevice::WriteOnly)) return false;
    if (f.write(texte.data(), static_cast<qint64>(texte.size())) != static_cast<qint64>(texte.size())) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}
}  // namespace

ResultatEnregistrement EnregistreTypeItc(const QString& cheminExecutable, const Lanceur& lanceur) {
    ResultatEnregistrement r;
    QString donnees = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (donnees.isEmpty()) return r;
    QFileInfo exe(cheminExecutable);
    auto bureau = TexteEntreeBureau(exe.completeBaseName().toStdString(),
                                    exe.absoluteFilePath().toStdString());
    if (!bureau) return r;
    r.fichierMime = donnees + "/mime/packages/quarvane-itc.xml";
    r.fichierBureau = donnees + "/applications/quarvane.desktop";
    bool mime = EcritFichier(r.fichierMime, TexteTypeMimeItc());
    bool desk = EcritFichier(r.fichierBureau, *bureau);
    r.fichiersEcrits = mime && desk;
    if (!lanceur) return r;
    // Failures of the two refresh programs are not reported: the program goes on.
    if (mime) lanceur("update-mime-database", {donnees + "/mime"});
    if (desk) lanceur("update-desktop-database", {donnees + "/applications"});
    return r;
}
