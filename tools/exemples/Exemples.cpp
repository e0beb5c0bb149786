#include "Exemples.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "counting/ui/ModuleComptage.h"
#include "platform/DialoguesScriptes.h"
#include "shell/Arrondi.h"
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

// Directions here are drawing angles: degrees from x towards y downwards. The
// program reads a direction clockwise from the picture's vertical, so a long
// axis drawn at `angle` is read at angle + 90 (folded into a half turn).

// A mosaic of grains: the nearest of jittered seeds in a metric stretched
// `allongement` times along the direction `angle` (degrees, from x towards y
// downwards), the seeds on a lattice of the same stretch and direction, so
// that the grains are elongated along `angle` on average. With `ondulation`
// (pixels), each pixel takes its grain from a point shifted by waves of about
// that amplitude, which makes the boundaries wavy. Gives the grain number of
// each pixel.
std::vector<int> Mosaique(int w, int h, int pas, double angle, double allongement, std::uint32_t graine,
                          double ondulation = 0) {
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
            double px = x, py = y;
            if (ondulation > 0) {
                px += ondulation * (0.6 * std::sin(0.13 * y + 0.7) + 0.4 * std::sin(0.31 * y + 0.19 * x + 2.1));
                py += ondulation * (0.6 * std::sin(0.11 * x + 1.9) + 0.4 * std::sin(0.29 * x - 0.17 * y + 0.4));
            }
            for (std::size_t i = 0; i < germes.size(); ++i) {
                const double dx = px - germes[i].x, dy = py - germes[i].y;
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

// Example 0: two phases of elongated grains (long axes drawn along 30
// degrees, read at 120), black grain boundaries, and a 2 x 2 grid of analysis windows.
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

// The farthest a point of the shape lies from its centre: a corner of the
// rectangle or of the triangle's base, else the half-length or half-width.
double Portee(Forme f, double a, double b) {
    return f == Forme::Rectangle || f == Forme::Triangle ? std::hypot(a, b) : std::max(a, b);
}

// Fills the shape, whole, in the pixels of the picture it covers.
void Dessine(QImage& q, Forme f, double cx, double cy, double a, double b, double angle, QRgb couleur) {
    const int r = static_cast<int>(std::ceil(Portee(f, a, b))) + 1;
    const int x0 = static_cast<int>(std::floor(cx)), y0 = static_cast<int>(std::floor(cy));
    for (int y = y0 - r; y <= y0 + r; ++y)
        for (int x = x0 - r; x <= x0 + r; ++x)
            if (x >= 0 && y >= 0 && x < q.width() && y < q.height() && Dans(f, x - cx, y - cy, a, b, angle))
                q.setPixel(x, y, couleur);
}

// Example 1: two red ellipses (long axes drawn at 0 and 45 degrees, read at
// 90 and 135) and one blue rectangle standing upright (drawn at 90, read at
// 0), each colour its phase.
QImage DeuxEllipsesUnRectangle() {
    QImage q(600, 400, QImage::Format_RGB32);
    q.fill(qRgb(255, 255, 255));
    Dessine(q, Forme::Ellipse, 160, 105, 120, 45, 0, qRgb(220, 40, 40));
    Dessine(q, Forme::Ellipse, 185, 285, 110, 50, 45, qRgb(220, 40, 40));
    Dessine(q, Forme::Rectangle, 460, 200, 150, 45, 90, qRgb(40, 60, 210));
    return q;
}

// Examples 2 and 3: 24 shapes of each of 4 kinds, black on white, in a grid
// of 12 x 8, each whole, apart from the others and inside the picture.
// Shape ratio 1: turned at random; shape ratio 2: long axes drawn along 30
// degrees, give or take 10 (read at 120).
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

// Examples 8 and 10: grains elongated along 120 degrees (read at 30), with a
// white disc (the mask, excluded as grey level 255). Example 8: grains of
// four grey levels side by side; example 10: the same grains in one grey,
// with dark edges.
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
                // Edges 2 pixels wide: the last pixel of a grain and the
                // first of its right or lower neighbour.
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

// ---- pictures with the look of photographs -------------------------------------------

// A colour picture in floating point, channels red, green, blue.
struct Photo {
    int w = 0, h = 0;
    std::vector<float> r, g, b;
    Photo(int largeur, int hauteur)
        : w(largeur), h(hauteur), r(Taille(largeur, hauteur)), g(Taille(largeur, hauteur)), b(Taille(largeur, hauteur)) {}
    static std::size_t Taille(int largeur, int hauteur) {
        return static_cast<std::size_t>(largeur) * static_cast<std::size_t>(hauteur);
    }
    std::size_t i(int x, int y) const { return static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x); }
    void met(int x, int y, double rouge, double vert, double bleu) {
        r[i(x, y)] = static_cast<float>(rouge);
        g[i(x, y)] = static_cast<float>(vert);
        b[i(x, y)] = static_cast<float>(bleu);
    }
    // Each channel averaged over the (2 rayon + 1)^2 square around each pixel
    // (rows and columns at the edges repeated): the blur of a lens out of focus.
    void floute(int rayon) {
        for (std::vector<float>* c : {&r, &g, &b}) {
            std::vector<float> t(c->size());
            const float n = static_cast<float>(2 * rayon + 1);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    float s = 0;
                    for (int k = -rayon; k <= rayon; ++k) s += (*c)[i(std::clamp(x + k, 0, w - 1), y)];
                    t[i(x, y)] = s / n;
                }
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    float s = 0;
                    for (int k = -rayon; k <= rayon; ++k) s += t[i(x, std::clamp(y + k, 0, h - 1))];
                    (*c)[i(x, y)] = s / n;
                }
        }
    }
    // Noise of the camera: about normal, of deviation `ecart`, on each channel.
    void bruite(double ecart, std::uint32_t graine) {
        Hasard hasard(graine);
        for (std::vector<float>* c : {&r, &g, &b})
            for (float& v : *c) {
                // The sum of four uniform numbers, centred: deviation 1/sqrt(3).
                const double n = hasard.reel() + hasard.reel() + hasard.reel() + hasard.reel() - 2;
                v += static_cast<float>(n * ecart * 1.7320508075688772);
            }
    }
    QImage image() const {
        const auto octet = [](float v) { return Arrondi(std::clamp(static_cast<double>(v), 0.0, 255.0)); };
        QImage q(w, h, QImage::Format_RGB32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) q.setPixel(x, y, qRgb(octet(r[i(x, y)]), octet(g[i(x, y)]), octet(b[i(x, y)])));
        return q;
    }
};

// The grains of the simulated quartzite (examples 4 and 5): long axes along
// 25 degrees (read at 115), axis ratio 2.
constexpr double AngleQuartzite = 25;
constexpr int LargeurQuartzite = 520, HauteurQuartzite = 400;
std::vector<int> GrainsQuartzite() {
    return Mosaique(LargeurQuartzite, HauteurQuartzite, 22, AngleQuartzite, 2.0, 31, 3.0);
}

// A number in [0, 1) drawn from a grain's number and a salt.
double Tirage(int grain, std::uint32_t sel) {
    std::uint32_t v = static_cast<std::uint32_t>(grain) * 2654435761u ^ (sel * 2246822519u);
    v ^= v >> 15;
    v *= 2246822519u;
    v ^= v >> 13;
    return static_cast<double>(v >> 8) / 16777216.0;
}

// Example 4: the quartzite as under crossed polars. Each grain has an
// interference colour of the first orders and its own extinction, with bands
// sweeping across the grain (undulose extinction); the picture is then
// blurred and noisy as a photomicrograph. The darker single pixels and the
// slight fall of light towards the corners drawn here are lost in the blur
// and the grains' own brightness: they vary the grey levels, nothing that
// can be seen.
QImage QuartzitePhoto() {
    const int w = LargeurQuartzite, h = HauteurQuartzite;
    const std::vector<int> grain = GrainsQuartzite();
    static const double teintes[8][3] = {{150, 150, 150}, {235, 235, 228}, {240, 224, 150}, {232, 152, 72},
                                         {190, 72, 122},  {84, 112, 212},  {96, 182, 170},  {205, 205, 200}};
    Hasard hasard(33);
    Photo p(w, h);
    const double rayon2 = (w * w + h * h) / 4.0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int g = grain[p.i(x, y)];
            const double* t = teintes[static_cast<int>(Tirage(g, 1) * 8)];
            const double eclat = 0.25 + 0.75 * Tirage(g, 2);
            // Extinction bands: up to 18 % brighter or darker.
            const double a = Tirage(g, 3) * 2 * Pi;
            const double onde = 1 + 0.18 * std::sin((x * std::cos(a) + y * std::sin(a)) / 9.0 + Tirage(g, 4) * 6);
            const double inclusion = hasard.reel() < 0.002 ? 0.55 : 1.0;
            const double dx = x - w / 2.0, dy = y - h / 2.0;
            const double champ = 1 - 0.12 * (dx * dx + dy * dy) / rayon2;
            const double k = eclat * onde * inclusion * champ;
            p.met(x, y, t[0] * k, t[1] * k, t[2] * k);
        }
    p.floute(1);
    p.floute(1);
    p.bruite(8, 32);
    return p.image();
}

// Example 5: the grain boundaries of example 4 drawn in black, 2 pixels
// wide, on white paper (not pure white: a work file keeps no phase of the
// colour 255, 255, 255, the colour of an undefined row).
constexpr QRgb Papier = qRgb(250, 250, 246);
QImage QuartziteDessin() {
    const int w = LargeurQuartzite, h = HauteurQuartzite;
    const std::vector<int> grain = GrainsQuartzite();
    QImage q(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            bool bord = false;
            for (int e = -2; e <= 2 && !bord; ++e)
                bord = (x - e >= 0 && x - e < w && Bord(grain, w, h, x - e, y)) ||
                       (y - e >= 0 && y - e < h && Bord(grain, w, h, x, y - e));
            q.setPixel(x, y, bord ? qRgb(0, 0, 0) : Papier);
        }
    return q;
}

// Example 7: a dyke crossing the picture along 140 degrees (read at 50), 300
// pixels wide,
// between walls of a fine grey country rock; in its light ground, dark
// crystals 24 to 44 pixels long and 6 to 10 wide lie along the walls, give or
// take 12 degrees. Blurred and noisy as a photograph.
constexpr double AngleDyke = 140;
QImage Dyke() {
    const int w = 560, h = 400;
    const double c = std::cos(AngleDyke * Pi / 180), s = std::sin(AngleDyke * Pi / 180);
    const double demiLargeur = 150, xc = w / 2.0, yc = h / 2.0;
    Hasard hasard(47);
    Photo p(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double v = -(x - xc) * s + (y - yc) * c;  // across the dyke
            if (std::fabs(v) > demiLargeur) {
                const double g = 118 + 10 * (hasard.reel() - 0.5);
                p.met(x, y, g + 6, g, g - 8);
            } else {
                const double g = 196 + 8 * std::sin(x / 23.0) * std::sin(y / 31.0);
                p.met(x, y, g, g - 2, g - 6);
            }
        }
    QImage lattes(w, h, QImage::Format_RGB32);
    lattes.fill(qRgb(255, 255, 255));
    const double longueur = std::hypot(w, h);
    for (int n = 0; n < 230; ++n) {
        const double u = (hasard.reel() - 0.5) * longueur;
        const double a = 12 + hasard.reel() * 10, b = 3 + hasard.reel() * 2;
        const double v = (hasard.reel() - 0.5) * 2 * (demiLargeur - b - 2);
        const double angle = AngleDyke + (hasard.reel() - 0.5) * 24;
        const double x = xc + u * c - v * s, y = yc + u * s + v * c;
        if (x < -a || y < -a || x > w + a || y > h + a) continue;
        Dessine(lattes, Forme::Rectangle, x, y, a, b, angle, qRgb(0, 0, 0));
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double v = -(x - xc) * s + (y - yc) * c;
            if (std::fabs(v) <= demiLargeur && qRed(lattes.pixel(x, y)) == 0) {
                const double g = 46 + 10 * std::sin(x / 7.0 + y / 11.0);
                p.met(x, y, g + 4, g + 6, g);
            }
        }
    p.floute(1);
    p.bruite(6, 48);
    return p.image();
}

// Example 9: a granodiorite in colour, grains of quartz (grey), plagioclase
// (white), potassic feldspar (pink) and biotite (dark brown), their long axes
// along 70 degrees (read at 160) with an axis ratio of 1.4, with thin black
// boundaries.
constexpr double AngleGranodiorite = 70;
constexpr QRgb Quartz = qRgb(168, 170, 176), Plagioclase = qRgb(236, 233, 224), FeldspathK = qRgb(222, 164, 142),
               Biotite = qRgb(62, 44, 30);
QImage Granodiorite() {
    const int w = 560, h = 420;
    const std::vector<int> grain = Mosaique(w, h, 26, AngleGranodiorite, 1.4, 41, 2.5);
    QImage q(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double t = Tirage(grain[static_cast<std::size_t>(y * w + x)], 9);
            const QRgb mineral = t < 0.27 ? Quartz : t < 0.67 ? Plagioclase : t < 0.87 ? FeldspathK : Biotite;
            q.setPixel(x, y, Bord(grain, w, h, x, y) ? qRgb(0, 0, 0) : mineral);
        }
    return q;
}

// Example 6: a real photograph of gravel, as found in the data folder.
QImage Gravier(const QString& donnees) {
    QImage q(donnees + "/gravel.png");
    return q.isNull() ? q : q.convertToFormat(QImage::Format_RGB32);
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
    QString largeur;  // picture width in cm; empty: lengths in pixels
    std::function<void(Session&)> prepare;
};

Recette RecetteDe(int n, const QString& donnees) {
    switch (n) {
        case 0:
            return {Agregat(), "Aggregate - agrégat", "4.8", [](Session& s) {
                        s.definit(0, qRgb(230, 220, 160), "quartz");
                        s.definit(1, qRgb(190, 60, 50), "garnet - grenat");
                        s.f().ComboCFX->choisir(1);
                        s.f().ComboCFY->choisir(1);
                    }};
        case 1:
            return {DeuxEllipsesUnRectangle(), "2 ellipses and 1 rectangle - 2 ellipses et 1 rectangle", "6", [](Session& s) {
                        s.definit(0, qRgb(220, 40, 40), "ellipses");
                        s.definit(1, qRgb(40, 60, 210), "rectangle");
                    }};
        case 2:
        case 3:
            return {Formes(n == 2 ? 1 : 2), QString("24 x 4 shapes sr=%1 - 24 x 4 formes sr=%1").arg(n == 2 ? 1 : 2),
                    "6", [](Session& s) { s.definit(0, qRgb(0, 0, 0), "shapes - formes"); }};
        case 8:
        case 10:
            return {Gris(n == 10),
                    n == 8 ? "Greylevel and white mask - niveaux de gris et masque blanc"
                           : "idem grey phase with dark edges - idem phase grise à contours sombres",
                    "4.8",
                    [n](Session& s) {
                        s.f().mnuCG->trigger();
                        if (n == 10) s.f().mnuCptPlus->trigger();
                        s.f().txtGrisExclu->setText("255");
                        s.f().HScroll3->setValue(30);  // detection threshold
                    }};
        case 4:
            return {QuartzitePhoto(), "Quartzite, simulated photograph - quartzite, photographie simulée", "0.52",
                    [](Session& s) {
                        s.f().mnuCG->trigger();
                        s.f().HScroll3->setValue(30);
                    }};
        case 5:
            return {QuartziteDessin(), "Quartzite, simulated drawing of the boundaries - quartzite, dessin simulé des joints",
                    "0.52", [](Session& s) { s.definit(0, Papier, "grains"); }};
        case 6:
            // The scale of the photograph is not known: lengths in pixels.
            return {Gravier(donnees), "Gravel, photograph (CC0) - gravier, photographie (CC0)", "", [](Session& s) {
                        s.f().unité->choisir(7);
                        s.f().mnuCG->trigger();
                        s.f().mnuCptPlus->trigger();
                        s.f().HScroll3->setValue(30);
                    }};
        case 7:
            return {Dyke(), "Dyke, simulated picture - dyke, image simulée", "56", [](Session& s) {
                        s.f().mnuCG->trigger();
                        s.f().HScroll3->setValue(30);
                    }};
        case 9:
            return {Granodiorite(), "Granodiorite, simulated picture - granodiorite, image simulée", "5.6", [](Session& s) {
                        s.definit(0, Quartz, "quartz");
                        s.definit(1, Plagioclase, "plagioclase");
                        s.definit(2, FeldspathK, "K-feldspar - feldspath K");
                        s.definit(3, Biotite, "biotite");
                    }};
        default: return {};
    }
}

}  // namespace

bool FabriqueExemple(int n, const QString& dossier, const QString& donnees, QString* erreur) {
    const auto echec = [&](const QString& pourquoi) {
        if (erreur) *erreur = QString("Ex%1: %2").arg(n).arg(pourquoi);
        return false;
    };
    Recette r = RecetteDe(n, donnees);
    if (r.titre.isEmpty()) return echec("no such example");
    if (r.image.isNull()) return echec("picture not read from " + donnees);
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
    if (!r.largeur.isEmpty()) s.f().TextColonnes->setText(r.largeur);
    s.f().CmdC1->click();
    if (s.app->travail.comptes.ComptesMax <= 0) return echec("nothing counted: " + s.dialogues.dernierMessage());

    const QString cible = dossier + QString("/Ex%1.itc").arg(n);
    s.dialogues.reponsesFichier << cible;
    s.dialogues.messages.clear();
    s.f().mnuEnregistrerSPO->trigger();
    // What the file does not keep of these pictures, said by the save, which
    // goes on: a last column that differs from the one before, and the
    // colours of a picture counted by grey level (kept as grey levels).
    s.dialogues.messages.removeIf([](const DialoguesScriptes::Message& m) {
        return m.texte.startsWith("An ITC file does not keep the last column of the picture") ||
               m.texte.startsWith("With grey-level counting the ITC file keeps the picture as grey levels");
    });
    if (!s.dialogues.messages.isEmpty() || s.f().lblFichierSPO->text() != cible)
        return echec("not saved: " + s.dialogues.dernierMessage());
    return true;
}

QStringList FabriqueExemples(const QString& dossier, const QString& donnees) {
    QStringList echecs;
    for (int n : ExemplesFabriques) {
        QString e;
        if (!FabriqueExemple(n, dossier, donnees, &e)) echecs << e;
    }
    return echecs;
}
