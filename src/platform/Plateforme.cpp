#include "platform/Plateforme.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QLibraryInfo>
#include <QMargins>
#include <QPointer>
#include <QScreen>
#include <QMimeData>
#include <QPainter>
#include <QProcess>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>
#include <QStyle>
#include <QTranslator>
#include <QWidget>

#include <algorithm>
#include <cmath>

#include "shell/Arrondi.h"
#include "shell/TypeFichier.h"

namespace {
// The design face at 96 dots per inch: a line of 13 pixels, letters of 5.75
// pixels on average over the two alphabets (a little under the face's own,
// so that a caption written to the edge of its control still fits).
constexpr double HauteurLigneDessin = 13.0;
constexpr double LargeurLettreDessin = 5.5;

struct CacheFacteur {
    QString cle;
    double facteur = 1.0;
    double force = 0.0;
};
CacheFacteur& Cache() {
    static CacheFacteur c;
    return c;
}
}  // namespace

double FacteurPolice(const QFont& police) {
    QFontMetricsF m(police);
    static const QString alphabets = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    const double largeur = m.horizontalAdvance(alphabets) / alphabets.size();
    const double f = std::max({1.0, m.height() / HauteurLigneDessin, largeur / LargeurLettreDessin});
    // Kept to hundredths so that one factor gives the same pixels everywhere.
    return std::ceil(f * 100.0 - 1e-9) / 100.0;
}

double FacteurMiseEnPage() {
    CacheFacteur& c = Cache();
    if (c.force > 0.0) return c.force;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return 1.0;
    const QFont police = QGuiApplication::font();
    const QString cle = police.key();
    if (cle != c.cle) {
        c.cle = cle;
        c.facteur = FacteurPolice(police);
    }
    return c.facteur;
}

void ForceFacteurMiseEnPage(double facteur) { Cache().force = facteur > 0.0 ? facteur : 0.0; }

int Twips(int twips) { return Arrondi(twips * FacteurMiseEnPage() / 15.0); }

int TwipsDePixels(int pixels) { return Arrondi(pixels * 15.0 / FacteurMiseEnPage()); }

int PixelsMisEnPage(int pixels) { return Arrondi(pixels * FacteurMiseEnPage()); }

double PointsMisEnPage(double points) { return points * FacteurMiseEnPage(); }

QRect RectTwips(int gauche, int haut, int largeur, int hauteur) {
    return QRect(Twips(gauche), Twips(haut), Twips(largeur), Twips(hauteur));
}

void PlaceTwips(QWidget* w, int gauche, int haut, int largeur, int hauteur) {
    w->setGeometry(RectTwips(gauche, haut, largeur, hauteur));
}

void AgrandiPourContenu(QWidget* fenetre) {
    if (!fenetre) return;
    QRect contenu;
    for (QObject* o : fenetre->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w && !w->isWindow() && !w->isHidden()) contenu |= w->geometry();
    }
    const int marge = 2;
    const QSize taille(std::max(fenetre->width(), contenu.right() + 1 + marge),
                       std::max(fenetre->height(), contenu.bottom() + 1 + marge));
    if (taille == fenetre->size()) return;
    if (fenetre->minimumSize() == fenetre->maximumSize()) fenetre->setFixedSize(taille);
    else fenetre->resize(taille);
}

QRect ZoneEcran(const QWidget* w) {
    QScreen* ecran = w ? w->screen() : nullptr;
    if (!ecran) ecran = QGuiApplication::primaryScreen();
    return ecran ? ecran->availableGeometry() : QRect(0, 0, 1024, 768);
}

namespace {
// Outer margins of a window: its frame less its client area (none before
// the window manager has framed it).
QMargins Cadre(const QWidget* w) {
    QRect f = w->frameGeometry(), g = w->geometry();
    return QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
}
}  // namespace

void GardeDansEcran(QWidget* fenetre) {
    if (!fenetre) return;
    const QRect zone = ZoneEcran(fenetre);
    QRect f = fenetre->frameGeometry();
    // A sizable window taller or wider than the screen is brought down to it.
    if ((f.width() > zone.width() || f.height() > zone.height()) && fenetre->minimumSize() != fenetre->maximumSize()) {
        const QMargins m = Cadre(fenetre);
        fenetre->resize(std::min(fenetre->width(), zone.width() - m.left() - m.right()),
                        std::min(fenetre->height(), zone.height() - m.top() - m.bottom()));
        f = fenetre->frameGeometry();
    }
    int x = f.left(), y = f.top();
    if (x + f.width() > zone.right() + 1) x = zone.right() + 1 - f.width();
    if (y + f.height() > zone.bottom() + 1) y = zone.bottom() + 1 - f.height();
    x = std::max(x, zone.left());
    y = std::max(y, zone.top());
    // The position of a window is that of its frame.
    if (x != f.left() || y != f.top()) fenetre->move(x, y);
}

namespace {
// The windows a window keeps clear of besides its openers (see LaisseLibre).
class ALaisserLibre : public QObject {
public:
    explicit ALaisserLibre(QWidget* fenetre) : QObject(fenetre) { setObjectName("qt_laisseLibre"); }
    QList<QPointer<QWidget>> fenetres;
};

ALaisserLibre* ALaisserLibreDe(const QWidget* fenetre) {
    for (QObject* o : fenetre->children())
        if (auto* r = dynamic_cast<ALaisserLibre*>(o)) return r;
    return nullptr;
}

// Visible windows `fenetre` must leave free: its opener, the opener's
// opener..., then the windows whose commands showed it.
QList<QRect> Obstacles(const QWidget* fenetre, const QWidget* proprietaire) {
    QList<QRect> r;
    for (const QWidget* o = proprietaire; o && r.size() < 8; o = OuvreurDe(o))
        if (o != fenetre && o->isVisible()) r << o->frameGeometry();
    if (const ALaisserLibre* l = ALaisserLibreDe(fenetre))
        for (const QPointer<QWidget>& o : l->fenetres)
            if (o && o != fenetre && o->isVisible() && !r.contains(o->frameGeometry())) r << o->frameGeometry();
    return r;
}

qint64 Recouvrement(const QRect& a, const QList<QRect>& obstacles) {
    qint64 n = 0;
    for (const QRect& o : obstacles) {
        const QRect c = a.intersected(o);
        if (!c.isEmpty()) n += qint64(c.width()) * c.height();
    }
    return n;
}
}  // namespace

namespace {
// The size a window opened smaller than it is made to be wants again (its
// client area); none when it has its own size.
QSize TailleVoulue(const QWidget* w) {
    const QSize v = w->property("qt_tailleVoulue").toSize();
    return v.isValid() ? v : w->size();
}

void Redimensionne(QWidget* w, const QSize& t) {
    if (t == w->size()) return;
    if (w->minimumSize() == w->maximumSize()) w->setFixedSize(t);
    else w->resize(t);
}

// The vertical scroll bar a window whose content scrolls needs once it is
// shorter than its content (0 for other windows).
int LargeurDefilement(const QWidget* w) {
    if (w->property("qt_reductible").toInt() != 2) return 0;
    return w->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, w) + 2;
}

// Empty rectangles of the screen beside the obstacles (each kept `ecart`
// away): every rectangle whose sides lie on the screen's sides or along an
// obstacle and that meets no obstacle.
QList<QRect> ZonesLibres(const QRect& zone, const QList<QRect>& obstacles, int ecart) {
    QList<int> gauches{zone.left()}, droites{zone.right()}, hauts{zone.top()}, bas{zone.bottom()};
    for (const QRect& o : obstacles) {
        gauches << o.right() + 1 + ecart;
        droites << o.left() - 1 - ecart;
        hauts << o.bottom() + 1 + ecart;
        bas << o.top() - 1 - ecart;
    }
    QList<QRect> r;
    for (int x1 : gauches)
        for (int x2 : droites)
            for (int y1 : hauts)
                for (int y2 : bas) {
                    if (x1 < zone.left() || x2 > zone.right() || y1 < zone.top() || y2 > zone.bottom()) continue;
                    if (x2 <= x1 || y2 <= y1) continue;
                    const QRect c(QPoint(x1, y1), QPoint(x2, y2));
                    bool libre = true;
                    for (const QRect& o : obstacles)
                        if (c.intersects(o)) libre = false;
                    if (libre) r << c;
                }
    return r;
}
}  // namespace

void TailleVoulueActuelle(QWidget* fenetre) {
    if (fenetre) fenetre->setProperty("qt_tailleVoulue", QVariant());
}

void DefinitReductible(QWidget* fenetre, bool defilement) {
    if (fenetre) fenetre->setProperty("qt_reductible", defilement ? 2 : 1);
}

void PlaceACote(QWidget* fenetre, const QWidget* proprietaire) {
    if (!fenetre) return;
    const QList<QRect> obstacles = Obstacles(fenetre, proprietaire);
    if (obstacles.isEmpty() && !proprietaire) {
        GardeDansEcran(fenetre);
        return;
    }
    const QRect zone = ZoneEcran(proprietaire ? proprietaire : fenetre);
    // A window not framed yet is taken to get the frame of its opener.
    const QMargins m = fenetre->isVisible() || Cadre(fenetre) != QMargins() || !proprietaire ? Cadre(fenetre)
                                                                                            : Cadre(proprietaire);
    const bool reductible = fenetre->property("qt_reductible").toInt() != 0;
    // A window made smaller before first tries its own size again.
    const QSize voulue = reductible ? TailleVoulue(fenetre) : fenetre->size();
    const QSize t = voulue.grownBy(m);
    const int ecart = 4;
    auto borne = [&](int v, int lo, int taille, int hi) { return std::max(lo, std::min(v, hi + 1 - taille)); };
    // Beside the opener first (right, left, below, above), then beside the
    // windows that opened it; each kept inside the screen.
    QList<QPoint> essais;
    for (const QRect& p : obstacles) {
        const int y = borne(p.top(), zone.top(), t.height(), zone.bottom());
        const int x = borne(p.left(), zone.left(), t.width(), zone.right());
        essais << QPoint(p.right() + 1 + ecart, y) << QPoint(p.left() - ecart - t.width(), y)
               << QPoint(x, p.bottom() + 1 + ecart) << QPoint(x, p.top() - ecart - t.height());
    }
    QPoint meilleur = fenetre->frameGeometry().topLeft();
    qint64 moindre = -1;
    for (const QPoint& e : essais) {
        const QPoint coin(borne(e.x(), zone.left(), t.width(), zone.right()),
                          borne(e.y(), zone.top(), t.height(), zone.bottom()));
        const qint64 n = Recouvrement(QRect(coin, t), obstacles);
        if (moindre < 0 || n < moindre) {
            moindre = n;
            meilleur = coin;
        }
        if (n == 0) break;
    }
    if (moindre > 0 && reductible) {
        // No room for the whole window: a window whose figure follows its
        // size, or whose content scrolls, opens smaller in the largest free
        // part of the screen, down to a third of its size each way.
        const QSize minimum = fenetre->minimumSize() == fenetre->maximumSize() ? QSize() : fenetre->minimumSize();
        const QSize plancher(std::max(voulue.width() / 3, minimum.width()),
                             std::max(voulue.height() / 3, minimum.height()));
        const QRect ouvreur = obstacles.value(0);
        QRect choix;
        QSize taille;
        qint64 surface = -1;
        for (const QRect& z : ZonesLibres(zone, obstacles, ecart)) {
            const int h = std::min(voulue.height(), z.height() - m.top() - m.bottom());
            // A shorter window whose content scrolls takes the scroll bar in width.
            const int barre = h < voulue.height() ? LargeurDefilement(fenetre) : 0;
            const int w = std::min(voulue.width() + barre, z.width() - m.left() - m.right());
            if (w < plancher.width() || h < plancher.height()) continue;
            const qint64 s = qint64(w) * h;
            if (s > surface) {
                surface = s;
                choix = z;
                taille = QSize(w, h);
            }
        }
        if (surface > 0) {
            if (!fenetre->property("qt_tailleVoulue").toSize().isValid())
                fenetre->setProperty("qt_tailleVoulue", voulue);
            Redimensionne(fenetre, taille);
            const QSize c = taille.grownBy(m);
            // As near the opener as the free part allows.
            fenetre->move(borne(ouvreur.left(), choix.left(), c.width(), choix.right()),
                          borne(ouvreur.top(), choix.top(), c.height(), choix.bottom()));
            GardeDansEcran(fenetre);
            return;
        }
    }
    if (reductible && voulue != fenetre->size()) {
        Redimensionne(fenetre, voulue);
        fenetre->setProperty("qt_tailleVoulue", QVariant());
    }
    fenetre->move(meilleur);
    GardeDansEcran(fenetre);
}

void PlaceSansCacher(QWidget* fenetre, const QWidget* ouvreur) {
    if (!fenetre) return;
    if (ouvreur == fenetre) ouvreur = nullptr;
    const bool reduite = fenetre->property("qt_tailleVoulue").toSize().isValid();
    const QList<QRect> obstacles = Obstacles(fenetre, ouvreur);
    if ((ouvreur || !obstacles.isEmpty()) && (reduite || Recouvrement(fenetre->frameGeometry(), obstacles) > 0))
        PlaceACote(fenetre, ouvreur);
    else
        GardeDansEcran(fenetre);
}

void LaisseLibre(QWidget* fenetre, QWidget* cliquee) {
    if (!fenetre || !cliquee || fenetre == cliquee) return;
    ALaisserLibre* l = ALaisserLibreDe(fenetre);
    if (!l) l = new ALaisserLibre(fenetre);
    l->fenetres.removeAll(nullptr);
    if (!l->fenetres.contains(cliquee)) l->fenetres << cliquee;
    if (fenetre->isVisible()) PlaceSansCacher(fenetre, OuvreurDe(fenetre));
}

namespace {
class Ouvreur : public QObject {
public:
    Ouvreur(QWidget* fenetre, QWidget* ouvreur) : QObject(fenetre), ouvreur_(ouvreur) {
        setObjectName("qt_ouvreur");
    }
    QPointer<QWidget> ouvreur_;
};

Ouvreur* OuvreurEnfant(const QWidget* fenetre) {
    for (QObject* o : fenetre->children())
        if (auto* r = dynamic_cast<Ouvreur*>(o)) return r;
    return nullptr;
}
}  // namespace

void DefinitOuvreur(QWidget* fenetre, QWidget* ouvreur) {
    if (!fenetre) return;
    delete OuvreurEnfant(fenetre);
    if (ouvreur) new Ouvreur(fenetre, ouvreur);
}

QWidget* OuvreurDe(const QWidget* fenetre) {
    if (!fenetre) return nullptr;
    Ouvreur* o = OuvreurEnfant(fenetre);
    return o ? o->ouvreur_.data() : nullptr;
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

bool TraductionsQt(bool anglais) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return false;
    // One translator, owned by the application and reused at each switch.
    static QPointer<QTranslator> francais;
    if (!francais) {
        francais = new QTranslator(app);
        // "qt_fr" gathers the catalogues of every Qt module (qtbase_fr, ...);
        // when it cannot be read the dialogs stay in English (isEmpty below).
        const QString dossier = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        const QLocale fr(QLocale::French, QLocale::France);
        if (!francais->load(fr, QStringLiteral("qt"), QStringLiteral("_"), dossier) &&
            !francais->load(fr, QStringLiteral("qtbase"), QStringLiteral("_"), dossier))
            qWarning("Qt's French translations not found in %s", qPrintable(dossier));
    }
    // Installed at most once: a switch to the language in force changes nothing.
    QCoreApplication::removeTranslator(francais);
    if (anglais || francais->isEmpty()) return anglais;
    QCoreApplication::installTranslator(francais);
    return true;
}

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
