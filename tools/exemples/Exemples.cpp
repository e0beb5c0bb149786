#include "Exemples.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "counting/ui/ModuleComptage.h"
#include "platform/DialoguesScriptes.h"
#include "shell/ui/Application.h"
#include "shell/ui/frmSPO.h"

namespace {

constexpr double Pi = 3.14159265358979323846;

// A small linear congruential generator: the same numbers on every machine.
class Hasard {
public:
    explicit Hasard(std::uint32_t graine) : e_(graine) {}
    std::uint32_t suivant() {
        e_ = e_ * 1664525u + 1013904223u;
        return e_ >> 8;
    }
    // In [0, 1).
    double reel() { return static_cast<double>(suivant()) / 16777216.0; }

private:
    std::uint32_t e_;
};

// ---- pictures ---------------------------------------------------------------------

// A mosaic of grains: the nearest of jittered seeds in a metric stretched
// `allongement` times along the direction `angle` (degrees, from x towards y
// downwards), the seeds on a lattice of the same stretch and direction, so
// that the grains are elongated along `angle` on average. Gives the grain
// number of each pixel.
std::vector<int> Mosaique(int w, int h, int pas, double angle, double allongement, std::uint32_t graine) {
    Hasard hasard(graine);
    struct Germe {
        double x, y;
    };
    const double c = std::cos(angle * Pi / 180), s = std::sin(angle * Pi / 180);
    const double pu = pas * allongement, pv = pas;
    const double demi = std::hypot(w, h) / 2 + 2 * pu, xc = w / 2.0, yc = h / 2.0;
    std::vector<Germe> germes;
    for (int iv = -static_cast<int>(demi / pv); iv <= static_cast<int>(demi / pv); ++iv)
        for (int iu = -static_cast<int>(demi / pu); iu <= static_cast<int>(demi / pu); ++iu) {
            const double u = (iu + hasard.reel() - 0.5) * pu, v = (iv + hasard.reel() - 0.5) * pv;
            const double x = xc + u * c - v * s, y = yc + u * s + v * c;
            if (x > -2 * pu && y > -2 * pu && x < w + 2 * pu && y < h + 2 * pu) germes.push_back({x, y});
        }
    const double k = 1.0 / (allongement * allongement);
    std::vector<int> grain(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    const double portee = 2.5 * pu;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double meilleure = 1e300;
            int choisi = 0;
            for (std::size_t i = 0; i < germes.size(); ++i) {
                const double dx = x - germes[i].x, dy = y - germes[i].y;
                if (std::fabs(dx) > portee || std::fabs(dy) > portee) continue;
                const double u = dx * c + dy * s, v = -dx * s + dy * c;
                const double d = u * u * k + v * v;
                if (d < meilleure) {
                    meilleure = d;
                    choisi = static_cast<int>(i);
                }
            }
            grain[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] = choisi;
        }
    return grain;
}

// True on the last pixel of a grain before its right or lower neighbour.
bool Bord(const std::vector<int>& grain, int w, int h, int x, int y) {
    const int g = grain[static_cast<std::size_t>(y * w + x)];
    return (x + 1 < w && grain[static_cast<std::size_t>(y * w + x + 1)] != g) ||
           (y + 1 < h && grain[static_cast<std::size_t>((y + 1) * w + x)] != g);
}

// Example 0: two phases of elongated grains (long axes along 30 degrees),
// black grain boundaries, and a 2 x 2 grid of analysis windows.
QImage Agregat() {
    const int w = 480, h = 360;
    const std::vector<int> grain = Mosaique(w, h, 30, 30, 1.8, 7);
    QImage q(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int g = grain[static_cast<std::size_t>(y * w + x)];
            const bool quartz = (static_cast<std::uint32_t>(g) * 2654435761u >> 16) % 100 < 55;
            q.setPixel(x, y, Bord(grain, w, h, x, y) ? qRgb(0, 0, 0) : quartz ? qRgb(230, 220, 160) : qRgb(190, 60, 50));
        }
    return q;
}

enum class Forme { Ellipse, Rectangle, Losange, Triangle };

// True when (dx, dy) from the centre lies in the shape of half-length a and
// half-width b whose long axis makes `angle` degrees with x.
bool Dans(Forme f, double dx, double dy, double a, double b, double angle) {
    const double c = std::cos(angle * Pi / 180), s = std::sin(angle * Pi / 180);
    const double u = dx * c + dy * s, v = -dx * s + dy * c;
    switch (f) {
        case Forme::Ellipse: return u * u / (a * a) + v * v / (b * b) <= 1;
        case Forme::Rectangle: return std::fabs(u) <= a && std::fabs(v) <= b;
        case Forme::Losange: return std::fabs(u) / a + std::fabs(v) / b <= 1;
        case Forme::Triangle: return u >= -a && u <= a && std::fabs(v) <= b * (a - u) / (2 * a);
    }
    return false;
}

void Dessine(QImage& q, Forme f, double cx, double cy, double a, double b, double angle, QRgb couleur) {
    const int r = static_cast<int>(std::ceil(std::max(a, b))) + 1;
    for (int y = static_cast<int>(cy) - r; y <= static_cast<int>(cy) + r; ++y)
        for (int x = static_cast<int>(cx) - r; x <= static_cast<int>(cx) + r; ++x)
            if (x >= 0 && y >= 0 && x < q.width() && y < q.height() && Dans(f, x - cx, y - cy, a, b, angle))
                q.setPixel(x, y, couleur);
}

// Example 1: two red ellipses (long axes at 0 and 45 degrees) and one blue
// rectangle standing upright (90 degrees), each colour its phase.
QImage DeuxEllipsesUnRectangle() {
    QImage q(600, 400, QImage::Format_RGB32);
    q.fill(qRgb(255, 255, 255));
    Dessine(q, Forme::Ellipse, 160, 105, 120, 45, 0, qRgb(220, 40, 40));
    Dessine(q, Forme::Ellipse, 185, 285, 110, 50, 45, qRgb(220, 40, 40));
    Dessine(q, Forme::Rectangle, 460, 200, 150, 45, 90, qRgb(40, 60, 210));
    return q;
}

// Examples 2 and 3: 24 shapes of each of 4 kinds, black on white, in a grid
// of 12 x 8. Shape ratio 1: turned at random; shape ratio 2: long axes along
// 30 degrees, give or take 10.
QImage Formes(int rapport) {
    const int colonnes = 12, lignes = 8, cote = 50;
    QImage q(colonnes * cote, lignes * cote, QImage::Format_RGB32);
    q.fill(qRgb(255, 255, 255));
    Hasard hasard(rapport == 1 ? 11 : 23);
    const Forme formes[4] = {Forme::Ellipse, Forme::Rectangle, Forme::Losange, Forme::Triangle};
    // Half-length and half-width of each kind, about the same area.
    const double a1[4] = {15, 13, 18, 17}, a2[4] = {21, 18, 25, 23};
    for (int j = 0; j < lignes; ++j)
        for (int i = 0; i < colonnes; ++i) {
            const int k = j / 2;  // two rows of each kind
            const double cx = i * cote + cote / 2.0 + (hasard.reel() - 0.5) * 6;
            const double cy = j * cote + cote / 2.0 + (hasard.reel() - 0.5) * 6;
            const double angle = rapport == 1 ? hasard.reel() * 180 : 30 + (hasard.reel() - 0.5) * 20;
            const double a = rapport == 1 ? a1[k] : a2[k];
            const double b = rapport == 1 ? (formes[k] == Forme::Triangle ? a * 1.1547 : a) : a / 2;
            Dessine(q, formes[k], cx, cy, a, b, angle, qRgb(0, 0, 0));
        }
    return q;
}

// Examples 8 and 10: grains elongated along 120 degrees, with a white disc
// (the mask, excluded as grey level 255). Example
// 8: grains of many grey levels side by side; example 10: one grey phase
// whose grains have dark edges.
QImage Gris(bool bordsSombres) {
    const int w = 480, h = 360;
    const std::vector<int> grain = Mosaique(w, h, 26, 120, 2.0, 5);
    QImage q(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double dx = x - 370.0, dy = y - 250.0;
            int g;
            if (dx * dx + dy * dy <= 85.0 * 85.0) {
                g = 255;  // the white mask
            } else if (bordsSombres) {
                // Edges about 4 pixels wide.
                bool bord = false;
                for (int e = 0; e < 2 && !bord; ++e)
                    bord = (x >= e && Bord(grain, w, h, x - e, y)) || (y >= e && Bord(grain, w, h, x, y - e));
                g = bord ? 20 : 170;
            } else {
                const auto n = static_cast<std::uint32_t>(grain[static_cast<std::size_t>(y * w + x)]);
                g = 50 + static_cast<int>((n * 2654435761u >> 16) % 4) * 50;  // 50 to 200
            }
            q.setPixel(x, y, qRgb(g, g, g));
        }
    return q;
}

// ---- the program, as a user drives it -------------------------------------------------

struct Session {
    DialoguesScriptes dialogues;
    std::unique_ptr<Application> app;

    explicit Session(const QString& dossier) {
        definirDialogues(&dialogues);
        OptionsApplication o;
        o.arguments = {"quarvane"};
        o.identifiantLangue = 1033;
        o.locale = QLocale(QLocale::English, QLocale::UnitedStates);
        o.cheminExecutable = dossier + "/quarvane";
        o.lanceur = [](const QString&, const QStringList&) { return false; };
        app = std::make_unique<Application>(o);
        app->finProcessus = [] {};
        app->Demarrage();
        app->contact->hide();
        app->spo->show();
    }
    ~Session() {
        app.reset();
        definirDialogues(nullptr);
    }
    frmSPO& f() { return *app->spo; }
    ModuleComptage& comptage() { return *ModuleComptage::de(*app); }

    void ouvre(const QString& chemin) {
        dialogues.reponsesFichier << chemin;
        f().mnuOuvrir->trigger();
    }
    // Row r takes the colour chosen in the colour dialog (left button on "<").
    void definit(int r, QRgb c, const QString& nom) {
        comptage().CouleurChoisie(qRed(c) + 256 * qGreen(c) + 65536 * qBlue(c));
        comptage().BoutonPhase(r, Qt::LeftButton);
        f().txtPhase[static_cast<std::size_t>(r)]->setText(nom);
    }
};

struct Recette {
    QImage image;
    QString titre;
    QString largeur;  // picture width in cm
    std::function<void(Session&)> prepare;
};

Recette RecetteDe(int n) {
    switch (n) {
        case 0:
            return {Agregat(), "Aggregate - agregat", "4.8", [](Session& s) {
                        s.definit(0, qRgb(230, 220, 160), "quartz");
                        s.definit(1, qRgb(190, 60, 50), "grenat");
                        s.f().ComboCFX->choisir(1);
                        s.f().ComboCFY->choisir(1);
                    }};
        case 1:
            return {DeuxEllipsesUnRectangle(), "2 ellipses and 1 rectangle", "6", [](Session& s) {
                        s.definit(0, qRgb(220, 40, 40), "ellipses");
                        s.definit(1, qRgb(40, 60, 210), "rectangle");
                    }};
        case 2:
        case 3:
            return {Formes(n == 2 ? 1 : 2), QString("24 x 4 shapes sr=%1").arg(n == 2 ? 1 : 2), "6",
                    [](Session& s) { s.definit(0, qRgb(0, 0, 0), "formes"); }};
        case 8:
        case 10:
            return {Gris(n == 10), n == 8 ? "Greylevel and white mask" : "idem grey phase with dark edges", "4.8",
                    [n](Session& s) {
                        s.f().mnuCG->trigger();
                        if (n == 10) s.f().mnuCptPlus->trigger();
                        s.f().txtGrisExclu->setText("255");
                        s.f().HScroll3->setValue(30);  // detection threshold
                    }};
        default: return {};
    }
}

}  // namespace

bool FabriqueExemple(int n, const QString& dossier, QString* erreur) {
    const auto echec = [&](const QString& pourquoi) {
        if (erreur) *erreur = QString("Ex%1: %2").arg(n).arg(pourquoi);
        return false;
    };
    Recette r = RecetteDe(n);
    if (r.image.isNull()) return echec("no such example");
    QTemporaryDir temp;
    if (!temp.isValid()) return echec("no temporary folder");
    const QString image = temp.path() + QString("/Ex%1.bmp").arg(n);
    if (!r.image.save(image, "BMP")) return echec("picture not written");

    Session s(dossier);
    s.ouvre(image);
    if (s.app->travail.image.Largeur != r.image.width()) return echec("picture not opened");
    // The picture's name only: the file does not depend on where it was made.
    s.f().LabelNomFichier->setText(QString("Ex%1.bmp").arg(n));
    s.f().txtTitre->setText(r.titre);
    if (r.prepare) r.prepare(s);
    s.f().TextColonnes->setText(r.largeur);
    s.f().CmdC1->click();
    if (s.app->travail.comptes.ComptesMax <= 0) return echec("nothing counted: " + s.dialogues.dernierMessage());

    const QString cible = dossier + QString("/Ex%1.itc").arg(n);
    s.dialogues.reponsesFichier << cible;
    s.dialogues.messages.clear();
    s.f().mnuEnregistrerSPO->trigger();
    // The file never keeps a picture's last column; the save says so (and
    // goes on) for the pictures whose last column differs from the one before.
    s.dialogues.messages.removeIf([](const DialoguesScriptes::Message& m) {
        return m.texte.startsWith("An ITC file does not keep the last column of the picture");
    });
    if (!s.dialogues.messages.isEmpty() || s.f().lblFichierSPO->text() != cible)
        return echec("not saved: " + s.dialogues.dernierMessage());
    return true;
}

QStringList FabriqueExemples(const QString& dossier) {
    QStringList echecs;
    for (int n : ExemplesFabriques) {
        QString e;
        if (!FabriqueExemple(n, dossier, &e)) echecs << e;
    }
    return echecs;
}
