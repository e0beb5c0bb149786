/*
 * Turns design positions given in twips into pixels through one layout factor derived from the
 * application font, and wraps Qt for the settings store, locale queries, the clipboard, opening
 * addresses, starting programs and registering the work-file type. The factor lives in a
 * function-local cache keyed by the font's key. Every twip and pixel conversion calls
 * FacteurMiseEnPage, so a change of the application font takes effect at the next conversion. A
 * forced factor overrides the font until it is reset with zero.
 */
#include "platform/Plateforme.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QLibraryInfo>
#include <QMargins>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>
#include <QStyle>
#include <QTabBar>
#include <QTextEdit>
#include <QTranslator>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <set>

#include "shell/Arrondi.h"
#include "shell/TypeFichier.h"

namespace {
// The design face at 96 dots per inch: a line of 13 pixels, letters of 5.75
// pixels on average over the two alphabets (a little under the face's own,
// so that a caption written to the edge of its control still fits).
constexpr double HauteurLigneDessin = 13.0;
constexpr double LargeurLettreDessin = 5.5;

// cle is the font key that facteur was computed for; force, when above zero, is returned instead
// of any font-derived factor.
struct CacheFacteur {
    QString cle;
    double facteur = 1.0;
    double force = 0.0;
};
// A function-local static, built on first use, holds the one cache shared by all callers.
CacheFacteur& Cache() {
    static CacheFacteur c;
    return c;
}
}  // namespace

// The factor is the larger of the height ratio and the average-letter-width ratio, floored at 1.
// Example: height 16 and average advance 6.6 give 16 / 13 = 1.2308 and 6.6 / 5.5 = 1.2, so 1.2308,
// which is rounded up to 1.24.
double FacteurPolice(const QFont& police) {
    QFontMetricsF m(police);
    static const QString alphabets = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    // Average advance over the 52 letters of both cases, so one wide or narrow glyph weighs
    // little.
    const double largeur = m.horizontalAdvance(alphabets) / alphabets.size();
    const double f = std::max({1.0, m.height() / HauteurLigneDessin, largeur / LargeurLettreDessin});
    // Kept to hundredths so that one factor gives the same pixels everywhere.
    return std::ceil(f * 100.0 - 1e-9) / 100.0;
}

double FacteurMiseEnPage() {
    CacheFacteur& c = Cache();
    // A forced factor wins even when no GUI application exists.
    if (c.force > 0.0) return c.force;
    // Without a GUI application the font cannot be read; 1.0 is returned and nothing is cached.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return 1.0;
    const QFont police = QGuiApplication::font();
    const QString cle = police.key();
    // Recomputed only when the font key differs from the cached one.
    if (cle != c.cle) {
        c.cle = cle;
        c.facteur = FacteurPolice(police);
    }
    return c.facteur;
}

// Zero or a negative value clears the override.
void ForceFacteurMiseEnPage(double facteur) { Cache().force = facteur > 0.0 ? facteur : 0.0; }

// At factor 1, 15 twips make one pixel. Example: 1200 twips at factor 1.24 give 1200 × 1.24 / 15 =
// 99.2, so 99 pixels.
int Twips(int twips) { return Arrondi(twips * FacteurMiseEnPage() / 15.0); }

int TwipsDePixels(int pixels) { return Arrondi(pixels * 15.0 / FacteurMiseEnPage()); }

int PixelsMisEnPage(int pixels) { return Arrondi(pixels * FacteurMiseEnPage()); }

double PointsMisEnPage(double points) { return points * FacteurMiseEnPage(); }

// Each value is rounded on its own, so the right edge may differ by one pixel from Twips(gauche +
// largeur).
QRect RectTwips(int gauche, int haut, int largeur, int hauteur) {
    return QRect(Twips(gauche), Twips(haut), Twips(largeur), Twips(hauteur));
}

void PlaceTwips(QWidget* w, int gauche, int haut, int largeur, int hauteur) {
    w->setGeometry(RectTwips(gauche, haut, largeur, hauteur));
}

// Only grows and never shrinks. It takes the union of the direct children that are widgets, not
// separate windows and not explicitly hidden, plus a 2-pixel margin. With no such child the union
// is null, its right and bottom are -1, and the size stays as it is.
void AgrandiPourContenu(QWidget* fenetre) {
    if (!fenetre) return;
    QRect contenu;
    for (QObject* o : fenetre->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        // isHidden rather than isVisible, so children of a window not yet shown still count.
        if (w && !w->isWindow() && !w->isHidden()) contenu |= w->geometry();
    }
    const int marge = 2;
    const QSize taille(std::max(fenetre->width(), contenu.right() + 1 + marge),
                       std::max(fenetre->height(), contenu.bottom() + 1 + marge));
    if (taille == fenetre->size()) return;
    // A fixed-size window would clamp a plain resize, so its fixed size is moved instead.
    if (fenetre->minimumSize() == fenetre->maximumSize()) fenetre->setFixedSize(taille);
    else fenetre->resize(taille);
}


namespace {
// Per-user file of the application "Quarvane" (in the user's configuration folder).
QSettings Reglages() { return QSettings(QSettings::NativeFormat, QSettings::UserScope, "Quarvane", "Quarvane"); }
}  // namespace

QString LitReglage(const QString& section, const QString& cle) {
    // The key path is "section/key"; a missing key reads as an empty string.
    return Reglages().value(section + "/" + cle, QString()).toString();
}

void EcritReglage(const QString& section, const QString& cle, const QString& valeur) {
    QSettings r = Reglages();
    r.setValue(section + "/" + cle, valeur);
    // sync writes to permanent storage at once, rather than at some later moment.
    r.sync();
}

// Non-French locales share one identifier; French locales are told apart by territory, with
// unlisted territories falling to the default.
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

bool TraductionsQt(bool anglais) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return false;
    // One translator, owned by the application and reused at each switch.
    static QPointer<QTranslator> francais;
    // QPointer becomes null if the application deletes the translator, which is then built again.
    if (!francais) {
        francais = new QTranslator(app);
        // "qt_fr" gathers the catalogues of every Qt module (qtbase_fr, ...);
        // when it cannot be read the dialogs stay in English (isEmpty below).
        const QString dossier = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        const QLocale fr(QLocale::French, QLocale::France);
        // Falls back to the "qtbase" catalogue when "qt" cannot be loaded.
        if (!francais->load(fr, QStringLiteral("qt"), QStringLiteral("_"), dossier) &&
            !francais->load(fr, QStringLiteral("qtbase"), QStringLiteral("_"), dossier))
            qWarning("Qt's French translations not found in %s", qPrintable(dossier));
    }
    // Installed at most once: a switch to the language in force changes nothing.
    QCoreApplication::removeTranslator(francais);
    // Removal first keeps the translator from being installed twice. English returns true. French
    // with an empty translator returns false and stays uninstalled.
    if (anglais || francais->isEmpty()) return anglais;
    QCoreApplication::installTranslator(francais);
    return true;
}

// Reads the character after the "1" in the locale's rendering of 1.2. Example: French gives "1,2",
// so ','. A character outside printable ASCII falls back to '.'.
char SeparateurDecimalLocale(const QLocale& locale) {
    QString s = locale.toString(1.2);
    if (s.size() < 2) return '.';
    QChar c = s.at(1);
    if (c.unicode() < 0x21 || c.unicode() > 0x7e) return '.';
    return static_cast<char>(c.unicode());
}

void CopieTextePressePapiers(const QString& texte) {
    QClipboard* cb = QGuiApplication::clipboard();
    // The previous contents are dropped before the new text is set.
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

// The image has the frame's size, but the drawing starts at (0, 0), so any area beyond the drawn
// content stays white. An empty frame size falls back to the widget's own size.
QImage ImageFenetre(QWidget* fenetre) {
    if (!fenetre) return QImage();
    QSize taille = fenetre->frameGeometry().size();
    if (taille.isEmpty()) taille = fenetre->size();
    QImage image(taille, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    // A persistent drawing replaces the grab, so child controls are left out of the picture.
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
// An empty function by default, which makes OuvreAdresse use the desktop services.
std::function<bool(const QUrl&)>& Ouvreur() {
    static std::function<bool(const QUrl&)> o;
    return o;
}
}  // namespace

bool OuvreAdresse(const QUrl& adresse) {
    // A set opener takes every address, and its result is returned as is.
    if (Ouvreur()) return Ouvreur()(adresse);
    return QDesktopServices::openUrl(adresse);
}

void DefinirOuvreurAdresses(std::function<bool(const QUrl&)> ouvreur) { Ouvreur() = std::move(ouvreur); }

bool LanceProgramme(const QString& programme, const QStringList& arguments) {
    // findExecutable searches PATH; an empty result means not found. startDetached does not wait
    // for the program to finish.
    QString chemin = QStandardPaths::findExecutable(programme);
    if (chemin.isEmpty()) return false;
    return QProcess::startDetached(chemin, arguments);
}

namespace {
// Creates the parent folders first. QSaveFile writes to a temporary file and replaces the target
// only at commit, so a short write is cancelled and leaves the previous file in place.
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
    // Returns empty paths and false when there is no data folder or no desktop-entry text.
    if (donnees.isEmpty()) return r;
    QFileInfo exe(cheminExecutable);
    auto bureau = TexteEntreeBureau(exe.completeBaseName().toStdString(),
                                    exe.absoluteFilePath().toStdString());
    if (!bureau) return r;
    // The paths are filled before writing, so the caller sees them even when a write fails.
    r.fichierMime = donnees + "/mime/packages/quarvane-itc.xml";
    r.fichierBureau = donnees + "/applications/quarvane.desktop";
    bool mime = EcritFichier(r.fichierMime, TexteTypeMimeItc());
    bool desk = EcritFichier(r.fichierBureau, *bureau);
    // True only when both files were committed.
    r.fichiersEcrits = mime && desk;
    // An empty launcher skips both refreshes. Each database is refreshed only when its own file
    // was written.
    if (!lanceur) return r;
    // Failures of the two refresh programs are not reported: the program goes on.
    if (mime) lanceur("update-mime-database", {donnees + "/mime"});
    if (desk) lanceur("update-desktop-database", {donnees + "/applications"});
    return r;
}
