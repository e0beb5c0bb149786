/*
 * Turns one drawing list into a Windows metafile and writes it to disk. EcrivainWmf gathers the
 * records as little-endian words. It tracks the largest record and the most object slots in use at
 * one time, then puts the 9-word header in front in Termine. ConstruitMetafichier checks the list,
 * derives the window extent from the figure size and scales coordinates to fit 16 bits. It replays
 * each record as pens, brushes, moves, lines, polylines, polygons and texts. EnregistreMetafichier
 * builds the bytes and writes them through a temporary file; MessageMetafichier turns the outcome
 * into a bilingual message.
 */
#include "results/Metafichier.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "results/ListeDessin.h"
#include "shell/Arrondi.h"
#include "shell/FichierTemporaire.h"

namespace {

// Record functions of the metafile format.
constexpr std::uint16_t META_EOF = 0x0000;
constexpr std::uint16_t META_SETWINDOWEXT = 0x020C;
constexpr std::uint16_t META_MOVETO = 0x0214;
constexpr std::uint16_t META_LINETO = 0x0213;
constexpr std::uint16_t META_POLYLINE = 0x0325;
constexpr std::uint16_t META_POLYGON = 0x0324;
constexpr std::uint16_t META_TEXTOUT = 0x0521;
constexpr std::uint16_t META_SELECTOBJECT = 0x012D;
constexpr std::uint16_t META_DELETEOBJECT = 0x01F0;
constexpr std::uint16_t META_CREATEPENINDIRECT = 0x02FA;
constexpr std::uint16_t META_CREATEBRUSHINDIRECT = 0x02FC;

constexpr std::uint16_t PS_SOLID = 0;
constexpr std::uint16_t BS_SOLID = 0;
constexpr std::uint16_t BS_NULL = 1;

// Error numbers and texts of the old run time, as the user was shown them.
ErreurWmf Erreur(int numero) {
    // Any other number keeps its value and takes the generic text.
    switch (numero) {
        case 5: return {5, "Invalid procedure call or argument"};
        case 6: return {6, "Overflow"};
        case 7: return {7, "Out of memory"};
        case 9: return {9, "Subscript out of range"};
        case 11: return {11, "Division by zero"};
        case 75: return {75, "Path/File access error"};
        default: return {numero, "Application-defined or object-defined error"};
    }
}

}  // namespace

// ---- byte writer ----------------------------------------------------------------

EcrivainWmf::EcrivainWmf() { corps_.reserve(4096); }

// Low byte first: 0x1234 is written as 0x34, then 0x12.
void EcrivainWmf::Mot(std::uint16_t v) {
    corps_.push_back(static_cast<std::uint8_t>(v & 0xFF));
    corps_.push_back(static_cast<std::uint8_t>(v >> 8));
}

void EcrivainWmf::Double(std::uint32_t v) {
    Mot(static_cast<std::uint16_t>(v & 0xFFFF));
    Mot(static_cast<std::uint16_t>(v >> 16));
}

void EcrivainWmf::Debut(std::uint16_t fonction, std::size_t motsParametres) {
    // The record size is in 16-bit words: two for the size, one for the function, then the
    // parameters. A line-to with 2 parameters gives 5.
    const auto taille = static_cast<std::uint32_t>(3 + motsParametres);
    maxEnregistrement_ = std::max(maxEnregistrement_, taille);
    Double(taille);
    Mot(fonction);
}

// Reuses the lowest freed slot, so object numbers match the slots the player fills. Only a new
// slot can raise maxObjets_.
int EcrivainWmf::Place() {
    for (std::size_t i = 0; i < objets_.size(); ++i)
        if (!objets_[i]) {
            objets_[i] = true;
            return static_cast<int>(i);
        }
    objets_.push_back(true);
    maxObjets_ = std::max(maxObjets_, objets_.size());
    return static_cast<int>(objets_.size() - 1);
}

void EcrivainWmf::EtendueFenetre(std::int16_t x, std::int16_t y) {
    Debut(META_SETWINDOWEXT, 2);
    // The parameters are written y first, then x; the moves and line-tos below use the same order.
    Mot(y);
    Mot(x);
}

int EcrivainWmf::CreeStylo(std::int16_t largeur, std::uint32_t couleur) {
    Debut(META_CREATEPENINDIRECT, 5);
    Mot(PS_SOLID);
    Mot(largeur);                 // width, x of a point
    Mot(std::uint16_t{0});        // y, unused
    // Only the low 24 bits of the colour are kept; the high byte is written as 0.
    Double(couleur & 0xFFFFFFu);  // red, green, blue, 0
    return Place();
}

int EcrivainWmf::CreePinceau(std::int32_t couleur) {
    Debut(META_CREATEBRUSHINDIRECT, 4);
    // A negative fill colour gives a hollow brush, with its colour written as 0.
    if (couleur < 0) {
        Mot(BS_NULL);
        Double(0);
    } else {
        Mot(BS_SOLID);
        Double(static_cast<std::uint32_t>(couleur) & 0xFFFFFFu);
    }
    Mot(std::uint16_t{0});  // hatch, unused
    return Place();
}

void EcrivainWmf::Selectionne(int objet) {
    Debut(META_SELECTOBJECT, 1);
    Mot(static_cast<std::uint16_t>(objet));
}

void EcrivainWmf::Supprime(int objet) {
    Debut(META_DELETEOBJECT, 1);
    Mot(static_cast<std::uint16_t>(objet));
    // The slot is freed for Place to reuse. A number outside the slots is still written but frees
    // nothing.
    if (objet >= 0 && static_cast<std::size_t>(objet) < objets_.size()) objets_[static_cast<std::size_t>(objet)] = false;
}

void EcrivainWmf::DeplaceVers(std::int16_t x, std::int16_t y) {
    Debut(META_MOVETO, 2);
    Mot(y);
    Mot(x);
}

void EcrivainWmf::LigneVers(std::int16_t x, std::int16_t y) {
    Debut(META_LINETO, 2);
    Mot(y);
    Mot(x);
}

void EcrivainWmf::Polyligne(const std::vector<std::int16_t>& xy) {
    Debut(META_POLYLINE, 1 + xy.size());
    // `xy` holds x, y pairs, so the point count is half its size.
    Mot(static_cast<std::uint16_t>(xy.size() / 2));
    for (std::int16_t v : xy) Mot(v);
}

void EcrivainWmf::Polygone(const std::vector<std::int16_t>& xy) {
    Debut(META_POLYGON, 1 + xy.size());
    Mot(static_cast<std::uint16_t>(xy.size() / 2));
    for (std::int16_t v : xy) Mot(v);
}

void EcrivainWmf::Texte(std::int16_t x, std::int16_t y, const std::string& octets) {
    // The text is capped at 32767 bytes. An odd length is padded with a zero byte to keep the
    // record whole words. Example: 5 bytes take 3 words, giving 1 + 3 + 2 = 6 parameters.
    const std::size_t n = std::min<std::size_t>(octets.size(), 32767);
    Debut(META_TEXTOUT, 1 + (n + 1) / 2 + 2);
    Mot(static_cast<std::uint16_t>(n));
    for (std::size_t i = 0; i < n; ++i) corps_.push_back(static_cast<std::uint8_t>(octets[i]));
    if (n % 2) corps_.push_back(0);
    Mot(y);
    Mot(x);
}

std::vector<std::uint8_t> EcrivainWmf::Termine() {
    // The end record is added to the body before the sizes are read, so both counts include it.
    Debut(META_EOF, 0);
    std::vector<std::uint8_t> f;
    f.reserve(18 + corps_.size());
    auto mot = [&f](std::uint16_t v) {
        f.push_back(static_cast<std::uint8_t>(v & 0xFF));
        f.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    // The total size in words includes the 18-byte header. The body is always whole words, because
    // every writer above adds bytes in pairs.
    const auto mots = static_cast<std::uint32_t>((18 + corps_.size()) / 2);
    mot(1);       // type: the ordinary metafile header of a file on disk
    mot(9);       // header size in words
    mot(0x0300);  // version
    mot(static_cast<std::uint16_t>(mots & 0xFFFF));
    mot(static_cast<std::uint16_t>(mots >> 16));
    mot(static_cast<std::uint16_t>(maxObjets_));
    mot(static_cast<std::uint16_t>(maxEnregistrement_ & 0xFFFF));
    mot(static_cast<std::uint16_t>(maxEnregistrement_ >> 16));
    mot(0);  // number of members, unused
    f.insert(f.end(), corps_.begin(), corps_.end());
    return f;
}

// ---- text -------------------------------------------------------------------------

std::string TexteAnsi(const std::string& utf8) {
    // Code points of 0x80..0x9F in the Windows Latin page (0: none).
    static const char32_t haut[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    // Decodes UTF-8 one code point at a time and maps it to one byte; anything without a byte
    // becomes '?'.
    std::string r;
    r.reserve(utf8.size());
    const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
    const std::size_t n = utf8.size();
    std::size_t i = 0;
    while (i < n) {
        char32_t c;
        std::size_t l;
        const unsigned char b = s[i];
        // The lead byte gives the sequence length and its payload bits. A stray continuation byte,
        // or a lead byte of five or more, gives '?' and advances one byte.
        if (b < 0x80) { c = b; l = 1; }
        else if ((b & 0xE0) == 0xC0) { c = b & 0x1F; l = 2; }
        else if ((b & 0xF0) == 0xE0) { c = b & 0x0F; l = 3; }
        else if ((b & 0xF8) == 0xF0) { c = b & 0x07; l = 4; }
        else { r.push_back('?'); ++i; continue; }
        // A truncated sequence or a bad continuation byte gives '?' and resumes at the next byte,
        // so the characters after it still decode.
        bool ok = i + l <= n;
        for (std::size_t k = 1; ok && k < l; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) ok = false;
            else c = (c << 6) | (s[i + k] & 0x3F);
        }
        if (!ok) { r.push_back('?'); ++i; continue; }
        i += l;
        // ASCII and 0xA0..0xFF keep their own value as the byte.
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            r.push_back(static_cast<char>(c));
            continue;
        }
        // Other code points are looked up in the 32 entries for bytes 0x80..0x9F; a code point not
        // found stays '?'.
        char o = '?';
        for (int k = 0; k < 32; ++k)
            if (haut[k] != 0 && haut[k] == c) o = static_cast<char>(0x80 + k);
        r.push_back(o);
    }
    return r;
}

// ---- replay -----------------------------------------------------------------------

bool ConstruitMetafichier(const ListesDessin& listes, int numero, std::vector<std::uint8_t>& octets,
                          ErreurWmf& erreur) {
    // Error 9 covers a list number outside 0..5, and also an empty list or one whose vectors
    // differ in length.
    if (numero < 0 || numero > 5) {
        erreur = Erreur(9);
        return false;
    }
    const ListeDessin& l = listes.Listes[static_cast<std::size_t>(numero)];
    const std::size_t N = l.NbRecords();
    if (N == 0 || l.Y.size() != N || l.CouleurTrait.size() != N || l.CouleurFond.size() != N ||
        l.NbPoints.size() != N) {
        erreur = Erreur(9);
        return false;
    }

    // Window extent from the figure's surface.
    const double W = listes.TailleFigures[static_cast<std::size_t>(numero)][0];
    const double H = listes.TailleFigures[static_cast<std::size_t>(numero)][1];
    // A zero height gives error 6 when the width is also zero, and error 11 otherwise.
    if (H == 0) {
        erreur = Erreur(W == 0 ? 6 : 11);
        return false;
    }
    // !(x >= 0) also catches NaN, so a negative, undefined or infinite ratio gives error 5.
    if (!(W / H >= 0) || !std::isfinite(W / H)) {
        erreur = Erreur(5);
        return false;
    }
    // Example: W = 400 and H = 100 give r = 2, ex = 350 * 2 * 48 = 33600 and ey = 350 / 2 * 48 =
    // 8400.
    const float r = static_cast<float>(std::sqrt(W / H));
    if (r == 0) {
        erreur = Erreur(11);
        return false;
    }
    const double echelle = listes.EchelleListe;
    const double ex = 350.0 * r * echelle, ey = 350.0 / r * echelle;
    // List 0 is replayed at full size; the kept lists 1..5 are replayed at half size.
    const double s = numero == 0 ? 1.0 : 0.5;

    // Largest magnitude written; beyond 16 bits everything shrinks by one factor.
    double plus = std::max(std::fabs(ex), std::fabs(ey));
    for (std::size_t i = 0; i < N; ++i) {
        const double x = s * l.X[i], y = s * l.Y[i];
        if (!std::isfinite(x) || !std::isfinite(y)) {
            erreur = Erreur(6);
            return false;
        }
        plus = std::max(plus, std::max(std::fabs(x), std::fabs(y)));
    }
    // Example: plus = 33600 gives f ≈ 0.975. Coordinates, the extent and pen widths all shrink by
    // that one factor, so their proportions hold.
    const double f = plus > 32767.0 ? 32767.0 / plus : 1.0;
    // The clamp keeps rounding at the edge inside the int16 range.
    auto v16 = [f](double v) { return static_cast<std::int16_t>(std::clamp(Arrondi(v * f), -32767, 32767)); };
    auto px = [&](std::size_t i) { return v16(s * l.X[i]); };
    auto py = [&](std::size_t i) { return v16(s * l.Y[i]); };
    // After scaling, a pen is still at least 1 unit wide.
    auto largeur = [f](double w) { return static_cast<std::int16_t>(std::max(1, Arrondi(w * f))); };

    EcrivainWmf w;
    w.EtendueFenetre(v16(ex), v16(ey));
    int stylo = -1, pinceau = -1;  // -1: the player's defaults, never deleted
    // The new pen is selected before the old one is deleted, so the pen that is deleted is no
    // longer selected.
    auto choisitStylo = [&](int nouveau) {
        w.Selectionne(nouveau);
        if (stylo >= 0) w.Supprime(stylo);
        stylo = nouveau;
    };
    std::vector<std::int16_t> points;
    std::size_t i = 0;
    while (i < N) {
        const std::int32_t ct = l.CouleurTrait[i];
        if (ct <= -2) {
            // Widening to 64 bits keeps the negation defined for the smallest int32. For example,
            // -2 gives text 1.
            const std::int64_t t = -static_cast<std::int64_t>(ct) - 1;
            if (t < 1 || static_cast<std::size_t>(t) > l.Textes.size()) {
                erreur = Erreur(9);
                return false;
            }
            w.Texte(px(i), py(i), TexteAnsi(l.Textes[static_cast<std::size_t>(t - 1)]));
            ++i;
        } else if (ct == -1) {
            w.LigneVers(px(i), py(i));
            ++i;
        } else {
            const int k = l.NbPoints[i];
            if (k > 0) {
                // The figure's k records must all lie within the list; otherwise the file is
                // refused with error 9.
                if (static_cast<std::size_t>(k) > N - i) {
                    erreur = Erreur(9);
                    return false;
                }
                const std::int32_t fond = l.CouleurFond[i];
                const int nouveau = w.CreePinceau(fond);
                w.Selectionne(nouveau);
                if (pinceau >= 0) w.Supprime(pinceau);
                pinceau = nouveau;
                // Figures with a point count are drawn with a pen 32 wide; open paths below use
                // 30, both before scaling.
                choisitStylo(w.CreeStylo(largeur(32), static_cast<std::uint32_t>(ct)));
                w.DeplaceVers(px(i), py(i));
                // The k points of the figure; the last is read and not drawn.
                points.clear();
                // Example: k = 4 puts records i, i+1 and i+2 into `points` (six values). `i` then
                // skips all four records.
                for (std::size_t j = i; j + 1 < i + static_cast<std::size_t>(k); ++j) {
                    points.push_back(px(j));
                    points.push_back(py(j));
                }
                // A polyline or polygon needs two points; fewer draws nothing.
                if (points.size() >= 4) {
                    // Fill colour -1 draws only the outline; any other fill colour closes a
                    // polygon and fills it with the brush just made.
                    if (fond == -1) w.Polyligne(points);
                    else w.Polygone(points);
                }
                i += static_cast<std::size_t>(k);
            } else {
                // An open path: its pen is selected and the current point moved, and the line-tos
                // that follow draw from there.
                choisitStylo(w.CreeStylo(largeur(30), static_cast<std::uint32_t>(ct)));
                w.DeplaceVers(px(i), py(i));
                ++i;
            }
        }
    }
    // The last pen and brush still selected are deleted before the end record.
    if (stylo >= 0) w.Supprime(stylo);
    if (pinceau >= 0) w.Supprime(pinceau);
    // A failed allocation while building the final bytes is reported as error 7.
    try {
        octets = w.Termine();
    } catch (const std::bad_alloc&) {
        erreur = Erreur(7);
        return false;
    }
    return true;
}

ResultatWmf EnregistreMetafichier(const ListesDessin& listes, int numero, const std::string& chemin) {
    ResultatWmf res;
    std::vector<std::uint8_t> octets;
    try {
        // When building fails, the error set by ConstruitMetafichier is kept.
        if (!ConstruitMetafichier(listes, numero, octets, res.erreur)) {
            res.issue = IssueWmf::ErreurEcriture;
            return res;
        }
    } catch (const std::bad_alloc&) {
        res.issue = IssueWmf::ErreurEcriture;
        res.erreur = Erreur(7);
        return res;
    }

    EtapeEcriture etape = EtapeEcriture::Creation;
    int systeme = 0;
    try {
        // `etape` reports the step the write had reached when it failed.
        systeme = EcritFichierParTemporaire(
            chemin, [&octets](const EcrivainOctets& ecrit) { return ecrit(octets.data(), octets.size()); }, &etape);
    } catch (const std::bad_alloc&) {
        res.issue = IssueWmf::ErreurEcriture;
        res.erreur = Erreur(7);
        return res;
    }
    if (systeme) {
        // Bytes that did not all reach the disk are what closing the file
        // reports; a file refused, or not put in place, was not created.
        res.issue = etape == EtapeEcriture::Ecriture ? IssueWmf::FermetureImpossible : IssueWmf::CreationImpossible;
        res.systeme = systeme;
    }
    return res;
}

MessageBilingue MessageMetafichier(const ResultatWmf& r, const std::string& chemin) {
    MessageBilingue m;
    std::string titre;
    switch (r.issue) {
        case IssueWmf::Enregistre:
            return m;
        case IssueWmf::ErreurEcriture:
            titre = "Error " + std::to_string(r.erreur.numero) + " saving file.\n" + r.erreur.description;
            break;
        case IssueWmf::CreationImpossible:
            titre = "Error creating the metafile." + chemin;
            break;
        case IssueWmf::FermetureImpossible:
            titre = "Error closing the metafile.";
            break;
    }
    m.fr = m.en = titre;
    // A read-only target adds its reason as its own sentence. Other system errors are quoted after
    // "The system says"; an error from building the bytes gets no system text.
    if (r.systeme == ErreurLectureSeule) {
        // The program's own rule, in its own sentence.
        const MessageBilingue raison = RaisonEcriture(r.systeme);
        m.fr += "\n" + raison.fr;
        m.en += "\n" + raison.en;
    } else if (r.systeme && r.issue != IssueWmf::ErreurEcriture) {
        const MessageBilingue raison = RaisonEcriture(r.systeme);
        m.fr += "\nLe système répond : " + raison.fr + ".";
        m.en += "\nThe system says: " + raison.en + ".";
    }
    m.icone = IconeTexte::Avertissement;
    return m;
}
