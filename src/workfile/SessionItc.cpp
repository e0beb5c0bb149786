/*
 * Writes and reads the intercept work file, whose fields are raw machine-order integers, doubles
 * and blank-padded fixed-width texts, with images and maps stored as run-coded rows.
 * EcritSessionItc always writes the newest layout through Ecrivain. SauveFichierItc writes that
 * output to a temporary file beside the target, syncs it, renames it over the target and syncs the
 * folder. LitFichierItc loads a whole file into memory, and LitSessionItc hands it to Lit. Lit
 * reads it through Lecteur, uses the header's level to decide which blocks exist, and throws Refus
 * on a truncated or out-of-range field. The remaining helpers convert texts, units and grid codes,
 * and check a picture before it is saved.
 */
#include "workfile/SessionItc.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <streambuf>
#include <ostream>
#include <sstream>
#include <system_error>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "counting/BornesReglages.h"
#include "image/Echelle.h"
#include "shell/Arrondi.h"
#include "shell/FichierTemporaire.h"

// Values are written and read as their raw memory bytes with no swapping, so files match only
// between little-endian machines; the build stops elsewhere.
static_assert(std::endian::native == std::endian::little, "work files are written in the machine's byte order");

// Written into the comment field that follows the excluded grey; the reader consumes that field
// and ignores its content.
const char* const CommentaireItc = "Commentaire libre              !";

namespace {

// niveau is the format level (41 to 53) that Lit compares to decide which blocks a file holds;
// versionN goes into SessionItc::VersionN, where 1 makes the save write the "931" header instead
// of "930".
struct EnTete {
    const char* texte;
    int niveau;
    int versionN;
};
constexpr EnTete EnTetes[] = {
    {"SPO intercepts", 41, -1},     {"SPO intercepts 3", 43, -1},   {"SPO intercepts 4", 44, -1},
    {"SPO intercepts 5", 45, -1},   {"SPO intercepts 6", 46, 0},    {"SPO intercepts 61", 46, 1},
    {"SPO intercepts 7", 47, 0},    {"SPO intercepts 71", 47, 1},   {"SPO intercepts 8", 48, 0},
    {"SPO intercepts 81", 48, 1},   {"SPO intercepts 9", 49, 0},    {"SPO intercepts 91", 49, 1},
    {"SPO intercepts 90", 50, 0},   {"SPO intercepts 901", 50, 1},  {"SPO intercepts 910", 51, 0},
    {"SPO intercepts 911", 51, 1},  {"SPO intercepts 920", 52, 0},  {"SPO intercepts 921", 52, 1},
    {"SPO intercepts 930", 53, 0},  {"SPO intercepts 931", 53, 1},
};

// Both sides are padded or cut to the marker length, so a marker followed by blanks in the file
// matches the short literal, e.g. "Fin" plus blanks equals "Fin".
bool Marqueur(const std::string& lu, const char* texte) { return lu == TexteFixeItc(texte, LongueurMarqueurItc); }

// ---------------------------------------------------------------- writing

class Ecrivain {
public:
    // Writes raw bytes only; stream failures are not checked here but through the stream state
    // after the whole session is written.
    explicit Ecrivain(std::ostream& o) : o_(o) {}
    void octets(const void* p, std::size_t n) { o_.write(static_cast<const char*>(p), static_cast<std::streamsize>(n)); }
    void i16(std::int16_t v) { octets(&v, 2); }
    void i32(std::int32_t v) { octets(&v, 4); }
    void dbl(double v) { octets(&v, 8); }
    // Every fixed-width field takes exactly n bytes: a longer text is cut, a shorter one padded
    // with blanks.
    void texte(const std::string& t, std::size_t n) {
        const std::string f = TexteFixeItc(t, n);
        octets(f.data(), n);
    }
    void marqueur(const std::string& t) { texte(t, LongueurMarqueurItc); }
    // One row coded as runs; the last column is never stored.
    template <typename T>
    void plage(const T* ligne, std::int32_t w) {
        // Each run is the value followed by an int32 count, and no run reaches column w - 1.
        // Example: w = 5, row A A B B X gives (A, 2) (B, 2), and X is never written. A one-pixel
        // row writes nothing.
        std::int32_t x = 0;
        while (x < w - 1) {
            const T v = ligne[x];
            std::int32_t n = 1;
            while (x + n < w - 1 && ligne[x + n] == v) ++n;
            octets(&v, sizeof(T));
            i32(n);
            x += n;
        }
    }

private:
    std::ostream& o_;
};

// ---------------------------------------------------------------- reading

struct Refus {
    // Carries the message out of any depth of the reading; LitSessionItc is where it is caught.
    MessageBilingue message;
};

MessageBilingue MessageTronque() {
    return {"Le fichier de travail est incomplet : il se termine avant la fin de ses données.",
            "The work file is incomplete: it ends before the end of its data.", IconeTexte::Erreur};
}

MessageBilingue MessageHorsLimites(const std::string& quoi) {
    return {"Le fichier de travail est endommagé : " + quoi + " hors des limites.",
            "The work file is damaged: " + quoi + " out of range.", IconeTexte::Erreur};
}

[[noreturn]] void Refuse(const MessageBilingue& m) { throw Refus{m}; }
[[noreturn]] void HorsLimites(const std::string& quoi) { Refuse(MessageHorsLimites(quoi)); }

class Lecteur {
public:
    // Reads from a buffer it does not own, so the buffer must outlive the reader; the position
    // only moves forward.
    Lecteur(const std::uint8_t* p, std::size_t n) : p_(p), n_(n) {}
    // Clamped because zero-filled reads can leave the position at the end, never beyond it.
    std::size_t reste() const { return pos_ < n_ ? n_ - pos_ : 0; }
    bool fin() const { return pos_ >= n_; }
    // After this, reading past the end gives zeros (the old reader's end of
    // file) instead of refusing the file.
    void zerosApresFin() { zeros_ = true; }
    // Refuses the file when fewer than n bytes are left.
    void exige(std::uint64_t n) const {
        // Called before a block is allocated, so a file that claims a huge image or table is
        // refused as truncated before memory is reserved; the byte counts are computed in 64 bits.
        if (!zeros_ && n > reste()) Refuse(MessageTronque());
    }
    void octets(void* d, std::size_t n) {
        // A read past the end refuses the file, or in zero mode copies the bytes left and pads
        // with zeros. Example: 3 bytes left and an int32 read gives those 3 bytes plus one zero
        // byte, and the position moves to the end.
        if (n <= reste()) {
            std::memcpy(d, p_ + pos_, n);
            pos_ += n;
            return;
        }
        if (!zeros_) Refuse(MessageTronque());
        std::memset(d, 0, n);
        const std::size_t r = reste();
        std::memcpy(d, p_ + pos_, r);
        pos_ = n_;
    }
    std::int16_t i16() { std::int16_t v; octets(&v, 2); return v; }
    std::int32_t i32() { std::int32_t v; octets(&v, 4); return v; }
    double dbl() { double v; octets(&v, 8); return v; }
    std::string texte(std::size_t n) {
        // The padding blanks are kept in the returned text.
        std::string t(n, '\0');
        octets(t.data(), n);
        return t;
    }
    std::string marqueur() { return texte(LongueurMarqueurItc); }
    // The next n bytes at most, left to be read.
    std::string apercu(std::size_t n) const {
        // Looks ahead without moving the position.
        return std::string(reinterpret_cast<const char*>(p_ + pos_), std::min(n, reste()));
    }
    // One run-coded row of w values of T into ligne; false on a run length
    // out of 1..w.
    template <typename T, typename F>
    bool plage(T* ligne, std::int32_t w, F&& surPlage) {
        // Mirrors Ecrivain::plage: fin is clamped to w - 1 and filled inclusively, so the final
        // run also fills the unstored last column. Example: w = 4, runs (A, 1) (B, 2) give A at 0
        // and B at 1..3. surPlage sees the same inclusive range before the row is filled. A run
        // longer than the columns left is clipped, not refused. With w ≤ 1 nothing is read and the
        // row is untouched.
        std::int32_t x = 0;
        while (x < w - 1) {
            T v;
            octets(&v, sizeof(T));
            const std::int32_t n = i32();
            if (n < 1 || n > w) return false;
            const std::int32_t fin = std::min<std::int32_t>(x + n, w - 1);
            surPlage(v, x, fin);
            for (std::int32_t c = x; c <= fin; ++c) ligne[c] = v;
            x += n;
        }
        return true;
    }

private:
    const std::uint8_t* p_;
    std::size_t n_;
    std::size_t pos_ = 0;
    bool zeros_ = false;
};

// Bytes at least taken by h run-coded rows of w values of `taille` bytes.
std::uint64_t MinimumPlages(std::int64_t w, std::int64_t h, int taille) {
    // Each row wider than one pixel holds at least one run of value plus 4-byte count, so h ×
    // (taille + 4) is a lower bound; a one-pixel row stores nothing.
    return w > 1 ? static_cast<std::uint64_t>(h) * static_cast<std::uint64_t>(taille + 4) : 0;
}

template <typename T>
void Alloue(T& tableau, std::int64_t a, std::int64_t b, std::int64_t c) {
    // Turns a failed allocation into the same refusal path, so the reading ends with a message and
    // an emptied session.
    try {
        tableau.redim(a, b, c);
    } catch (const std::bad_alloc&) {
        Refuse({"Mémoire insuffisante pour lire ce fichier de travail.",
                "Not enough memory to read this work file.", IconeTexte::Erreur});
    }
}

void LitPlans(Lecteur& l, Tableau3D<std::uint8_t>& t, int premierPlan, int nbPlans, std::int32_t w, std::int32_t h,
              int maxValeur, const Progression& p) {
    // The minimum for all planes is checked before any row is read. Rows are addressed by plan(k)
    // + n0() × y, so n0 is the row stride and may be wider than w.
    l.exige(MinimumPlages(w, h, 1) * static_cast<std::uint64_t>(nbPlans));
    for (int k = premierPlan; k < premierPlan + nbPlans; ++k) {
        for (std::int32_t y = 0; y < h; ++y) {
            p.Avance(y);
            std::uint8_t* ligne = t.plan(k) + t.n0() * y;
            bool valeurOk = true;
            // An out-of-range value is only noted, so the whole row is decoded first; a bad run
            // length gives the image error, while a value above maxValeur gives an out-of-range
            // message.
            if (!l.plage(ligne, w, [&](std::uint8_t v, std::int32_t, std::int32_t) {
                    if (v > maxValeur) valeurOk = false;
                }))
                Refuse(MessageErreurImageItc());
            if (!valeurOk) HorsLimites("Gradient");
        }
    }
}

// A count or an area read from the file, named by the table it fills: one
// below 0, or a count kept as a floating-point number that is no number at
// all, marks a damaged file.
std::int32_t Compte32(Lecteur& l, const char* champ) {
    const std::int32_t v = l.i32();
    if (v < 0) HorsLimites(champ);
    return v;
}
double Compte64(Lecteur& l, const char* champ) {
    const double v = l.dbl();
    if (!(v >= 0)) HorsLimites(champ);  // also NaN
    return v;
}

void LitCellule(Lecteur& l, CelluleItc& c) {
    // The same order the save uses for each cellule: every count as a double, then the surface as
    // an int32.
    for (double& v : c.Comptes) v = Compte64(l, "ComptesIntercepts");
    c.Surface = Compte32(l, "SurfacePhases");
}

// A value a window shows as text: one that is no number (NaN, an infinity)
// has no text that reads back as it, and is read as the default.
void NombreAffichable(SessionItc& s, double& v, double defaut, NonNombreItc drapeau) {
    // Only non-finite values are replaced; the bit set in NonNombres lets MessageNonNombresItc
    // name each replaced field with its default.
    if (std::isfinite(v)) return;
    v = defaut;
    s.NonNombres |= drapeau;
}

// Reads fields strictly in file order, and any check throws. largeurActuelle and hauteurActuelle
// stand for the picture size when the file has no image block; the grid checks and the map use
// that size.
void Lit(Lecteur& l, SessionItc& s, const Progression& p, std::int32_t largeurActuelle, std::int32_t hauteurActuelle,
         ResultatLectureItc& r) {
    // 1: header. A file too short to hold one is cut short only when its
    // bytes begin a header; any other is not a work file, whatever its length.
    if (l.reste() < LongueurMarqueurItc) {
        // Example: a 5-byte file "SPO i" begins a header, passes here and is refused as truncated
        // by the marker read; "abcde", or an empty file, is refused as not a work file.
        const std::string debut = l.apercu(LongueurMarqueurItc);
        bool commence = false;
        if (!debut.empty())
            for (const EnTete& t : EnTetes)
                if (TexteFixeItc(t.texte, LongueurMarqueurItc).compare(0, debut.size(), debut) == 0) commence = true;
        if (!commence) {
            r.entete = debut;
            r.pasUnFichier = true;
            Refuse(MessagePasFichierItc());
        }
    }
    // The padded header is looked up in EnTetes; an unknown one gives level 0, and r.entete keeps
    // what was read.
    r.entete = l.marqueur();
    s.Niveau = NiveauEnTeteItc(r.entete, &s.VersionN);
    if (s.Niveau == 0) {
        r.pasUnFichier = true;
        Refuse(MessagePasFichierItc());
    }
    const int niv = s.Niveau;
    // Replaced by the file's own size when an image block follows.
    std::int32_t W = largeurActuelle, H = hauteurActuelle;

    // 2 to 15: image block.
    std::string m = l.marqueur();
    // In a file without an image, this first marker is the one that must read "Intercepts" further
    // down.
    if (Marqueur(m, "Image8bits") || Marqueur(m, "Image")) {
        s.AvecImage = true;
        // "Image8bits" stores one grey byte per pixel, uncompressed; "Image" stores run-coded
        // colour rows.
        s.ImageGris = Marqueur(m, "Image8bits");
        s.TitreImage = l.texte(32);
        s.CheminImage = l.texte(256);
        s.Largeur = l.i32();
        s.Hauteur = l.i32();
        W = s.Largeur;
        H = s.Hauteur;
        MessageBilingue raison;
        // The size is checked before anything is computed or allocated from it.
        if (W < 1 || H < 1) HorsLimites("Largeur, Hauteur");
        if (!TailleImageAcceptable(W, H, &raison)) Refuse(raison);
        s.Echelle = l.dbl();
        s.Titre = l.texte(128);
        // derniere is the highest phase whose colour is not white; the pixel-to-phase lookup
        // starts there.
        int derniere = 0;
        for (int i = 0; i < 8; ++i) {
            s.Phases[static_cast<std::size_t>(i)].Nom = l.texte(32);
            s.Phases[static_cast<std::size_t>(i)].Couleur = l.i32();
            if (s.Phases[static_cast<std::size_t>(i)].Couleur != BlancItc) derniere = i;
        }
        // The phase colours as the phase table will hold them (white rows white).
        std::array<PixelBGR, 8> couleurs{};
        // Converted once before the rows, so each decoded run only compares PixelBGR values.
        for (int i = 0; i < 8; ++i) {
            const std::int32_t c = s.Phases[static_cast<std::size_t>(i)].Couleur;
            couleurs[static_cast<std::size_t>(i)] =
                c == BlancItc ? PixelBGR{255, 255, 255} : DecomposeCouleur(c);
        }
        // Field 10.
        l.exige(s.ImageGris ? static_cast<std::uint64_t>(W) * static_cast<std::uint64_t>(H) : MinimumPlages(W, H, 3));
        if (!PrepareImageChargee(s.Image, W, H, !s.ImageGris, &raison)) Refuse(raison);
        p.Debut(H, "Charge et formate l'image", "Load and format image ");
        if (s.ImageGris) {
            std::vector<std::uint8_t> ligne(static_cast<std::size_t>(W));
            for (std::int32_t y = 0; y < H; ++y) {
                p.Avance(y);
                l.octets(ligne.data(), ligne.size());
                PixelBGR* d = s.Image.Pixels.ligne(y);
                // The grey byte is copied into all three channels.
                for (std::int32_t x = 0; x < W; ++x) d[x] = {ligne[static_cast<std::size_t>(x)], ligne[static_cast<std::size_t>(x)], ligne[static_cast<std::size_t>(x)]};
            }
        } else {
            for (std::int32_t y = 0; y < H; ++y) {
                p.Avance(y);
                std::int32_t* phases = s.Image.Phases.ligne(y);
                if (!l.plage(s.Image.Pixels.ligne(y), W, [&](const PixelBGR& v, std::int32_t x0, std::int32_t x1) {
                        // Phase 8 means no colour matched. Searching downward means the highest
                        // index wins when phases share a colour, and white phases above derniere
                        // never match. The phase index is written over the same inclusive column
                        // range as the pixels.
                        std::int32_t ph = 8;
                        for (int k = derniere; k >= 0; --k)
                            if (couleurs[static_cast<std::size_t>(k)] == v) { ph = k; break; }
                        for (std::int32_t x = x0; x <= x1; ++x) phases[x] = ph;
                    }))
                    Refuse(MessageErreurImageItc());
            }
        }
        // 11: gradient.
        if (niv >= 44) {
            // Files from level 44 hold a gradient marker; "Gradient 0", as the save writes it,
            // leaves AvecGradient false and reads nothing more.
            m = l.marqueur();
            if (Marqueur(m, "Gradient 1")) {
                s.AvecGradient = true;
                s.CurseurGradient = l.i32();
                l.exige(4 + MinimumPlages(W, H, 1) * 2);
                // Three planes are allocated but only planes 1 and 2 come from the file, each with
                // its own largest allowed value.
                Alloue(s.Gradient, W, H, 3);
                p.Debut(H, "Charge gradients", "Load gradient ");
                LitPlans(l, s.Gradient, 1, 1, W, H, 182, p);
                p.Debut(H, "Charge gradients", "Load gradient ");
                LitPlans(l, s.Gradient, 2, 1, W, H, 255, p);
            }
        }
        // 12 to 15.
        for (double& v : s.Marges) v = l.dbl();
        // A margin that is no number (NaN, an infinity) can be neither shown
        // in its box nor applied: the frame is the whole picture, whatever
        // frame was in force before (MessageCadreEntierItc).
        if (!std::all_of(s.Marges.begin(), s.Marges.end(), [](double v) { return std::isfinite(v); })) {
            s.CadreEntier = true;
            s.Marges = {0, 0, 0, 0};
        }
        s.AxeXY = l.i32();
        s.Xo = l.dbl();
        NombreAffichable(s, s.Xo, 0, NonNombreXo);
        s.IndexYo = l.i32();
        // The next marker must open the count block.
        m = l.marqueur();
    }

    // 16 to 27: counts.
    if (!Marqueur(m, "Intercepts")) Refuse(MessageProblemeItc());
    s.AvecComptes = true;
    // P is the number of phase rows: DernierePhase -1 gives 0 and no per-phase data at all, and 8
    // gives 9.
    s.DernierePhase = l.i16();
    // -1: no phase row was defined (no slot follows).
    if (s.DernierePhase < -1 || s.DernierePhase > 8) HorsLimites("DernierePhase");
    const int P = s.DernierePhase + 1;
    s.SurfacePhases.resize(static_cast<std::size_t>(P));
    for (auto& v : s.SurfacePhases) v = Compte32(l, "SurfacePhases");
    if (niv >= 43) {
        s.AvecZone = true;
        // Files before level 43 keep the session's default circular zone.
        s.ZoneCirculaire = l.i16();
    }
    s.PasAngulaire = l.i16();
    if (!PasAngulaireValide(s.PasAngulaire)) HorsLimites("PasAngulaire");
    s.Interligne = l.i16();
    // More than the list's 10 (older files) is installed as 10.
    if (s.Interligne < InterligneMin) HorsLimites("Interligne");
    s.SurfaceAnalysee = l.i32();
    // The analysed surface must be positive; zero is refused like a negative value.
    if (s.SurfaceAnalysee <= 0) HorsLimites("SurfaceAnalysee");
    s.IndexNoyau = l.dbl();
    if (!(s.IndexNoyau < 2.5)) HorsLimites("ComboC1");  // also NaN
    s.PasCSD = l.dbl();
    if (std::isnan(s.PasCSD)) HorsLimites("PasCSD");
    if (niv >= 49) {
        s.ClasseMaxTraversee = l.i32();
        if (s.ClasseMaxTraversee < 0 || s.ClasseMaxTraversee >= 129) HorsLimites("ClasseMaxTraversee");
    }
    // Example: a step of 5 gives 36 directions, 0, 5, … 175, matching the loop below.
    const int nbDirections = 180 / s.PasAngulaire;
    // Per direction: 4 bytes of line count, then per phase 3 doubles (24 bytes), plus 129 int32
    // (516) from level 49, which makes 540. Example: P = 3 with a step of 10 needs 18 × (4 + 3 ×
    // 540) = 29232 bytes.
    const std::uint64_t taille = 4 + static_cast<std::uint64_t>(P) * (niv >= 49 ? 540 : 24);
    l.exige(taille * static_cast<std::uint64_t>(nbDirections));
    // The tables always span 180 directions; only every step-th column is filled from the file.
    s.Comptes.redim(P, 180);
    s.Ecarts.redim(P, 180);
    s.SommeCarres.redim(P, 180);
    if (niv >= 49) s.Histo.redim(P, 180, 129);
    p.Debut(180, "Lecture des tableaux d'intercepts " + std::to_string(niv),
            "Load tables intercepts " + std::to_string(niv));
    for (int d = 0; d <= 179; d += s.PasAngulaire) {
        p.Avance(d);
        s.LignesParAngle[static_cast<std::size_t>(d)] = Compte32(l, "LignesParAngle");
        for (int k = 0; k < P; ++k) {
            s.Comptes(k, d) = Compte64(l, "ComptesIntercepts");
            // The deviations and sums of squares are taken as read, with no range check.
            s.Ecarts(k, d) = l.dbl();
            s.SommeCarres(k, d) = l.dbl();
            if (niv >= 49)
                for (int c = 0; c < 129; ++c) s.Histo(k, d, c) = Compte32(l, "HistoTraversees");
        }
    }
    // The count block must end with "Fin"; any other marker there refuses the file.
    s.FinTrouve = Marqueur(l.marqueur(), "Fin");
    if (!s.FinTrouve) Refuse(MessageProblemeItc());

    // 28 to 31.
    if (niv >= 44) {
        s.Unite = l.i32();
        // Files before level 46 store the list index itself, later ones an index shifted down by
        // 2; IndexUniteItc undoes the shift.
        if (IndexUniteItc(niv, s.Unite) < 0) HorsLimites("unité");
        s.IndexMasque = l.i32();
        if (s.IndexMasque < 0) HorsLimites("Combo4");
        // A larger mask index is clamped to 8 instead of being refused.
        if (s.IndexMasque > 8) s.IndexMasque = 8;
    } else {
        s.Unite = 2;  // "cm" as a level-44 index
    }
    // "dpi" is no unit of length: no save writes it (choosing it asks for a
    // resolution and gives centimetres), and the width stored beside it says
    // nothing of the resolution. A picture width no typed width could be (a
    // pixel shorter than a millionth of the unit, a width beyond the largest,
    // not a positive number; older files may hold any) cannot be used either.
    // The work is then read whole, in pixels, whatever was open before.
    const bool dpi = IndexUniteItc(niv, s.Unite) == UniteDpi;
    const bool largeurRefusee = s.AvecImage && !dpi && !LargeurImageAcceptable(s.Echelle, s.Largeur, '.');
    if (dpi || largeurRefusee) {
        s.UniteDpi = dpi;
        // With Echelle set to the pixel width, one unit is one pixel. At level 46 and later the
        // value stored is two below the list index, so UnitePxl - 2 maps back to UnitePxl through
        // IndexUniteItc.
        s.EchelleEnPixels = largeurRefusee && IndexUniteItc(niv, s.Unite) != UnitePxl;
        if (s.AvecImage) {
            s.EchelleFichier = s.Echelle;
            s.Echelle = s.Largeur;
        }
        s.Unite = niv >= 46 ? UnitePxl - 2 : UnitePxl;
    }
    if (niv >= 46) {
        s.SeuilComptage = l.dbl();
        // Grey statistics follow only a positive threshold; zero, a negative value or NaN is
        // stored as 0, and nothing more is read for it.
        if (s.SeuilComptage > 0) {
            s.GrisMoyen = l.dbl();
            s.GrisECT = l.dbl();
            NombreAffichable(s, s.GrisMoyen, 0, NonNombreGrisMoyen);
            NombreAffichable(s, s.GrisECT, 0, NonNombreGrisECT);
            for (auto& v : s.HistoGris) v = Compte32(l, "HistoGris");
        } else {
            s.SeuilComptage = 0;
        }
        // The one place where the old files may end: what follows then reads as zeros.
        if (l.fin()) {
            l.zerosApresFin();
            s.AvecCurseur2 = false;
            // A missing cursor, or a stored one outside 1..10, becomes 10.
            s.Curseur2 = 10;
        } else {
            s.AvecCurseur2 = true;
            s.Curseur2 = l.i32();
            if (s.Curseur2 < 1 || s.Curseur2 > 10) s.Curseur2 = 10;
        }
    }

    // 32, 33: cellule grid.
    if (niv >= 50) {
        // Negative grid indices are raised to 0. GrilleSurImage must accept the grid on the
        // picture: the file's, or the current one when the file has none.
        s.IndexCFX = std::max(0, l.i32());
        s.IndexCFY = std::max(0, l.i32());
        if (s.IndexCFX >= FenetresParCoteMax || s.IndexCFY >= FenetresParCoteMax ||
            !GrilleSurImage(W, H, s.CFX(), s.CFY()))
            HorsLimites("ComboCFX, ComboCFY");
        if (s.IndexCFX > 0 || s.IndexCFY > 0) {
            const int cx = s.CFX() + 1, cy = s.CFY() + 1;
            // Level 50 holds one more cellule per phase than later levels. Example: CFX() = 2 and
            // CFY() = 1 give 3 × 2 = 6 cellules, 7 at level 50, each of at least 1444 bytes (180 ×
            // 8 + 4).
            const int parPhase = cx * cy + (niv == 50 ? 1 : 0);
            l.exige(static_cast<std::uint64_t>(P) * static_cast<std::uint64_t>(parPhase) * 1444);
            s.Cellules.resize(static_cast<std::size_t>(P * parPhase));
            std::size_t i = 0;
            for (int k = 0; k < P; ++k)
                for (int n = 0; n < parPhase; ++n) {
                    // Level 51 on: cellule (c, r) is numbered r (CFX + 1) + c, the file order.
                    CelluleItc& c = s.Cellules[i++];
                    c.Rang = RangCelluleItc(k, n);
                    LitCellule(l, c);
                }
        }
    } else if (niv >= 47) {
        // Levels 47 to 49 store a grid code instead of two indices. Example: code 3 gives 4
        // columns and 3 rows, so IndexCFX = 2, IndexCFY = 1 and 12 cellules per phase; an unknown
        // code becomes 0, which is no grid.
        s.CodeGrille = l.i32();
        int colonnes = 0, lignes = 0;
        GrilleLegacyItc(s.CodeGrille, colonnes, lignes);
        if (colonnes == 0) s.CodeGrille = 0;
        else {
            if (!GrilleSurImage(W, H, colonnes - 1, lignes - 1)) HorsLimites("ComboCFX, ComboCFY");
            s.IndexCFX = colonnes - 2;
            s.IndexCFY = lignes - 2;
            const int n = colonnes * lignes;
            l.exige(static_cast<std::uint64_t>(P) * static_cast<std::uint64_t>(n) * (180 * 8 + 4));
            s.Cellules.resize(static_cast<std::size_t>(P * n));
            for (int k = 0; k < P; ++k) {
                CelluleItc* c = &s.Cellules[static_cast<std::size_t>(k * n)];
                for (int j = 0; j < n; ++j) c[j].Rang = RangCelluleItc(k, j);
                // This older layout interleaves cellules: for each direction, one count per
                // cellule, and then all surfaces of the phase.
                for (int d = 0; d < 180; ++d)
                    for (int j = 0; j < n; ++j)
                        c[j].Comptes[static_cast<std::size_t>(d)] = Compte64(l, "ComptesIntercepts");
                for (int j = 0; j < n; ++j) c[j].Surface = Compte32(l, "SurfacePhases");
            }
        }
    }

    // 34: excluded grey level.
    m = l.marqueur();
    // Both spellings give a value. "    Gris" carries an int32 that is skipped, while "Gris", as
    // the save writes it, carries none. Any other marker is consumed and leaves -1.
    if (Marqueur(m, "GrisExclu") || Marqueur(m, "    GrisExclu")) {
        s.GrisExclu = l.i32();
        if (s.GrisExclu < -1 || s.GrisExclu > 255) HorsLimites("GrisExclu");
    } else {
        s.GrisExclu = -1;
        if (Marqueur(m, "    Gris")) l.i32();
    }
    // Keeps the grey read with the marker; from level 48 GrisExclu itself is then replaced by the
    // stored double.
    s.GrisExcluTexte = s.GrisExclu;

    if (niv >= 48) {
        // 35, 36: intercept map.
        m = l.marqueur();
        // The spelling with leading blanks carries an extra int32 that is skipped.
        const bool ancien = Marqueur(m, "    Carte des intercepts");
        if (Marqueur(m, "Carte des intercepts") || ancien) {
            if (ancien) l.i32();
            s.AvecCarte = true;
            // Rows are stored with the aligned width as their stride, but only W values per row
            // come from the file; 9 planes are allocated and the first P are read, with P at most
            // 9.
            const std::int32_t la = CalculeLargeurAlignee(W);
            l.exige(MinimumPlages(W, H, 1) * static_cast<std::uint64_t>(P));
            Alloue(s.Carte, la, H, 9);
            p.Debut(H, "Charge la carte des intercepts", "Load intercept map ");
            LitPlans(l, s.Carte, 0, P, W, H, 255, p);
        }
        // A length that is no number is not shown (as one not above 0): the
        // boxes' defaults.
        s.Ech = l.dbl();
        s.EchGr = l.dbl();
        NombreAffichable(s, s.Ech, 1, NonNombreEch);
        NombreAffichable(s, s.EchGr, 0.1, NonNombreEchGr);
        s.GrisExcluPlus1 = l.dbl();
        {
            // The save stores grey + 1 as a double, which is rounded back here. Example: 256.0
            // gives 255, 0.0 gives -1, and NaN fails the range test.
            const double g = std::nearbyint(s.GrisExcluPlus1 - 1);
            if (!(g >= -1 && g <= 255)) HorsLimites("GrisExclu");
            s.GrisExclu = static_cast<std::int32_t>(g);
        }
        l.marqueur();  // comment, not tested
        s.GrisMaxInverse = l.dbl();
        {
            // Stored as 255 minus a grey: only checked, and kept as read. Example: 0 gives 255 and
            // is accepted; 300 gives -45 and is refused.
            const double g = std::nearbyint(255 - s.GrisMaxInverse);
            if (!(g >= 0 && g <= 255)) HorsLimites("GrisMaxPhase");
        }
        s.Csd.Unite = l.i32();
        if (IndexUniteCsdItc(s.Csd.Unite) < 0) HorsLimites("frmTabCSD.unité");
        if (niv >= 53) {
            s.Csd.OptionHcm = l.i32();
            s.Csd.TypeCSD = l.i32();
            // An unknown CSD type falls back to 0; files before level 53 get type 1, option 0 and
            // both class bounds 0.
            if (s.Csd.TypeCSD < 0 || s.Csd.TypeCSD > 3) s.Csd.TypeCSD = 0;
            s.Csd.ClasseMin = l.dbl();
            s.Csd.ClasseMax = l.dbl();
            NombreAffichable(s, s.Csd.ClasseMin, 0, NonNombreClasseMin);
            NombreAffichable(s, s.Csd.ClasseMax, 0, NonNombreClasseMax);
        } else {
            s.Csd.OptionHcm = 0;
            s.Csd.TypeCSD = 1;
            s.Csd.ClasseMin = s.Csd.ClasseMax = 0;
        }
        s.Detecteurs = l.i32();
        m = l.marqueur();
        // Without this marker the export keeps its defaults; the marker read in its place is
        // consumed.
        if (Marqueur(m, "ellipsoide")) {
            s.AvecExport = true;
            s.Export.Azimut = l.dbl();
            s.Export.Pendage = l.dbl();
            s.Export.Groupe = l.i16();
            s.Export.Format = l.i16();
            s.Export.TypeCopie = l.i16();
            s.Export.TypeMoyenne = l.i16();
            s.Export.Poids = l.i16();
            s.Export.Legende = l.texte(32);
        } else {
            s.AvecExport = false;
            s.Export = ExportItc{};
        }
    }

    // 46 to 48.
    if (niv >= 52) {
        // The surfaces exist only for a grid of more than one window. Example: CFX() = CFY() = 2
        // gives 9 cellule surfaces and 4 window surfaces, 9 × 4 + 4 × 8 = 68 bytes.
        if (s.CFX() * s.CFY() > 1) {
            const int nc = (s.CFX() + 1) * (s.CFY() + 1), nf = s.CFX() * s.CFY();
            l.exige(static_cast<std::uint64_t>(nc) * 4 + static_cast<std::uint64_t>(nf) * 8);
            s.SurfaceCellule.resize(static_cast<std::size_t>(nc));
            for (auto& v : s.SurfaceCellule) v = Compte32(l, "SurfaceCellule");
            s.SurfaceFenetres.resize(static_cast<std::size_t>(nf));
            for (auto& v : s.SurfaceFenetres) v = Compte64(l, "SurfaceFenetres");
        }
        // 0 stands for the default order. Older files may hold an odd order
        // (or 1): read as it is, "Fourier" makes it one the window offers.
        s.OrdreFourier = l.i32();
        if (s.OrdreFourier == 0) s.OrdreFourier = OrdreFourierDefaut;
        if (s.OrdreFourier < 0 || s.OrdreFourier > OrdreFourierMax) HorsLimites("OrdreFourier");
    } else {
        s.OrdreFourier = OrdreFourierDefaut;
    }
}

}  // namespace

// Example: phase 0, cellule 0 gives 9; phase 1, cellule 2 gives 972.
int RangCelluleItc(int k, int n) { return 9 + 961 * k + n; }

int IndexUniteItc(int niveau, std::int32_t valeur) {
    // The shift of 2 applies from level 46. Example: value 0 at level 46 and value 2 at level 44
    // both give index 2; an index outside Unites gives -1.
    const std::int64_t i = static_cast<std::int64_t>(valeur) + (niveau >= 46 ? 2 : 0);
    return i >= 0 && i < static_cast<std::int64_t>(Unites.size()) ? static_cast<int>(i) : -1;
}

int IndexUniteCsdItc(std::int32_t valeur) {
    // The lengths of the main window's list, "µm" to "km".
    const std::int64_t i = static_cast<std::int64_t>(valeur) + 2;
    return i >= 0 && i < UnitePxl ? static_cast<int>(i) : -1;
}

MessageBilingue MessageEchelleEnPixelsItc(double largeurFichier, std::int32_t largeurPixels, char sep) {
    // Infinities get their own signs instead of the numeric text.
    const std::string w =
        std::isinf(largeurFichier) ? (largeurFichier < 0 ? "-∞" : "∞") : TexteNombreExact(largeurFichier, sep);
    const std::string min = TexteNombre(LargeurImageMin(largeurPixels), sep);
    const std::string max = TexteNombre(LargeurImageMax, sep);
    return {"La largeur de l'image dans ce fichier de travail est " + w + " : une largeur doit être au moins " + min +
                " dans son unité (un millionième de l'unité par pixel) et au plus " + max +
                ". L'échelle du fichier n'est pas utilisée : les longueurs sont en pixels (unité « pxl »).",
            "The width of the image in this work file is " + w + ": a width must be at least " + min +
                " in its unit (a millionth of the unit per pixel) and at most " + max +
                ". The file's scale is not used: the lengths are in pixels (unit \"pxl\").",
            IconeTexte::Avertissement};
}

int NiveauEnTeteItc(const std::string& entete, int* versionN) {
    // Texts that are not 32 long are padded or cut first; an unknown header returns 0 and leaves
    // versionN as it was.
    const std::string e = entete.size() == 32 ? entete : TexteFixeItc(entete, 32);
    for (const EnTete& t : EnTetes)
        if (Marqueur(e, t.texte)) {
            if (versionN) *versionN = t.versionN;
            return t.niveau;
        }
    return 0;
}

// Saves only ever write the two level-53 headers, whatever level was read.
std::string EnTeteItc(bool versionN) { return versionN ? "SPO intercepts 931" : "SPO intercepts 930"; }

std::string TexteFixeItc(const std::string& texte, std::size_t n) {
    // Example: ("Fin", 5) gives "Fin  " and ("abcdef", 3) gives "abc".
    std::string t = texte.substr(0, std::min(n, texte.size()));
    t.resize(n, ' ');
    return t;
}

std::string TexteLuItc(const std::string& stocke, bool garderSiNonCoupe, bool* coupe) {
    // The stored text ends at the first run of three blanks at index 1 or later; a run at index 0
    // counts as not cut. Example: "Nom   x" gives "Nom" with coupe set; with no run, the whole
    // text is returned only when garderSiNonCoupe.
    const std::size_t i = stocke.find("   ");
    const bool c = i != std::string::npos && i >= 1;  // position 2 or later, 1-based
    if (coupe) *coupe = c;
    if (c) return stocke.substr(0, i);
    return garderSiNonCoupe ? stocke : std::string();
}

void GrilleLegacyItc(int code, int& colonnes, int& lignes) {
    static constexpr int G[7][2] = {{0, 0}, {3, 3}, {4, 4}, {4, 3}, {3, 4}, {5, 4}, {4, 5}};
    // Any code outside 0..6 is treated as 0, which yields 0 columns, meaning no grid.
    if (code < 0 || code > 6) code = 0;
    colonnes = G[code][0];
    lignes = G[code][1];
}

void EcritSessionItc(std::ostream& o, const SessionItc& s, const Progression& p) {
    Ecrivain e(o);
    const std::int32_t W = s.Largeur, H = s.Hauteur;
    // Every block of the newest layout is written whatever level was read, with zeros wherever a
    // table is missing or too small, so each count of values always matches what the reader
    // expects.
    e.marqueur(EnTeteItc(s.VersionN == 1));
    // 2H steps: image rows advance 0..H-1 and gradient rows H..2H-1.
    p.Debut(2 * std::max(H, 0), "Sauve une session Intercept", "Save Intercept work ");
    if (s.AvecImage && W > 0 && H > 0) {
        e.marqueur(s.ImageGris ? "Image8bits" : "Image");
        e.marqueur(s.TitreImage);
        e.texte(s.CheminImage, 256);
        e.i32(W);
        e.i32(H);
        e.dbl(s.Echelle);
        e.texte(s.Titre, 128);
        for (const PhaseItc& ph : s.Phases) {
            e.marqueur(ph.Nom);
            e.i32(ph.Couleur);
        }
        if (s.ImageGris) {
            std::vector<std::uint8_t> ligne(static_cast<std::size_t>(W));
            for (std::int32_t y = 0; y < H; ++y) {
                p.Avance(y);
                const PixelBGR* px = s.Image.Pixels.ligne(y);
                for (std::int32_t x = 0; x < W; ++x)
                    ligne[static_cast<std::size_t>(x)] =
                        static_cast<std::uint8_t>(Arrondi((px[x].Rouge + px[x].Vert + px[x].Bleu) / 3.0));
                e.octets(ligne.data(), ligne.size());
            }
        } else {
            for (std::int32_t y = 0; y < H; ++y) {
                p.Avance(y);
                e.plage(s.Image.Pixels.ligne(y), W);
            }
        }
        if (s.AvecGradient) {
            e.marqueur("Gradient 1");
            e.i32(s.CurseurGradient);
            for (int plan = 1; plan <= 2; ++plan)
                for (std::int32_t y = 0; y < H; ++y) {
                    p.Avance(H + y);
                    e.plage(s.Gradient.plan(plan) + s.Gradient.n0() * y, W);
                }
        } else {
            e.marqueur("Gradient 0");
        }
        for (double v : s.Marges) e.dbl(v);
        e.i32(s.AxeXY);
        e.dbl(s.Xo);
        e.i32(s.IndexYo);
    }
    e.marqueur("Intercepts");
    const int P = s.DernierePhase + 1;
    p.Debut(180, "Enregistrement des tableaux d'intercepts", "Save tables intercepts");
    e.i16(s.DernierePhase);
    for (int k = 0; k < P; ++k)
        e.i32(static_cast<std::size_t>(k) < s.SurfacePhases.size() ? s.SurfacePhases[static_cast<std::size_t>(k)] : 0);
    e.i16(s.ZoneCirculaire);
    e.i16(s.PasAngulaire);
    e.i16(s.Interligne);
    e.i32(s.SurfaceAnalysee);
    e.dbl(s.IndexNoyau);
    e.dbl(s.PasCSD);
    e.i32(s.ClasseMaxTraversee);
    // Cells outside a table's size are written as 0, so each direction always carries P entries.
    const auto valeur = [](const Tableau2D<double>& t, int k, int d) {
        return k < t.n0() && d < t.n1() ? t(k, d) : 0.0;
    };
    // A step of 0 writes no directions instead of looping without end.
    for (int d = 0; d <= 179 && s.PasAngulaire > 0; d += s.PasAngulaire) {
        p.Avance(d);
        e.i32(s.LignesParAngle[static_cast<std::size_t>(d)]);
        for (int k = 0; k < P; ++k) {
            e.dbl(valeur(s.Comptes, k, d));
            e.dbl(valeur(s.Ecarts, k, d));
            e.dbl(valeur(s.SommeCarres, k, d));
            for (int c = 0; c < 129; ++c)
                e.i32(k < s.Histo.n0() && d < s.Histo.n1() && s.Histo.n2() == 129 ? s.Histo(k, d, c) : 0);
        }
    }
    e.marqueur("Fin");
    e.i32(s.Unite);
    e.i32(s.IndexMasque);
    e.dbl(s.SeuilComptage);
    if (s.SeuilComptage > 0) {
        e.dbl(s.GrisMoyen);
        e.dbl(s.GrisECT);
        for (auto v : s.HistoGris) e.i32(v);
    }
    e.i32(s.Curseur2);
    e.i32(s.IndexCFX);
    e.i32(s.IndexCFY);
    // Same condition as the reader; the count has no extra cellule, as at level 51, and missing
    // cellules are written empty.
    if (s.IndexCFX > 0 || s.IndexCFY > 0) {
        const std::size_t n = static_cast<std::size_t>(P) * static_cast<std::size_t>((s.CFX() + 1) * (s.CFY() + 1));
        const CelluleItc vide;
        for (std::size_t i = 0; i < n; ++i) {
            const CelluleItc& c = i < s.Cellules.size() ? s.Cellules[i] : vide;
            for (double v : c.Comptes) e.dbl(v);
            e.i32(c.Surface);
        }
    }
    if (s.GrisExclu < 0) {
        // Read back as "no excluded grey", -1, with no value following.
        e.marqueur("Gris");
    } else {
        e.marqueur("GrisExclu");
        e.i32(s.GrisExclu);
    }
    p.Debut(std::max(H, 0), "Enregistre la carte des intercepts", "Save intercept map ");
    e.marqueur("Carte des intercepts");
    // The map is always written with P planes; a missing plane or one narrower than W is written
    // as rows of zeros.
    for (int k = 0; k < P; ++k)
        for (std::int32_t y = 0; y < H; ++y) {
            p.Avance(y);
            if (k < s.Carte.n2() && y < s.Carte.n1() && s.Carte.n0() >= W) {
                e.plage(s.Carte.plan(k) + s.Carte.n0() * y, W);
            } else {
                const std::vector<std::uint8_t> zero(static_cast<std::size_t>(std::max(W, 0)));
                e.plage(zero.data(), W);
            }
        }
    e.dbl(s.Ech);
    e.dbl(s.EchGr);
    // Stored as grey + 1, the form the reader rounds back.
    e.dbl(s.GrisExclu + 1.0);
    e.marqueur(CommentaireItc);
    e.dbl(s.GrisMaxInverse);
    e.i32(s.Csd.Unite);
    e.i32(s.Csd.OptionHcm);
    e.i32(s.Csd.TypeCSD);
    e.dbl(s.Csd.ClasseMin);
    e.dbl(s.Csd.ClasseMax);
    e.i32(s.Detecteurs);
    e.marqueur("ellipsoide");
    e.dbl(s.Export.Azimut);
    e.dbl(s.Export.Pendage);
    e.i16(s.Export.Groupe);
    e.i16(s.Export.Format);
    e.i16(s.Export.TypeCopie);
    e.i16(s.Export.TypeMoyenne);
    e.i16(s.Export.Poids);
    e.marqueur(s.Export.Legende);
    // Same condition the reader uses for cellule and window surfaces.
    if (s.CFX() * s.CFY() > 1) {
        const std::size_t nc = static_cast<std::size_t>((s.CFX() + 1) * (s.CFY() + 1));
        const std::size_t nf = static_cast<std::size_t>(s.CFX() * s.CFY());
        for (std::size_t i = 0; i < nc; ++i) e.i32(i < s.SurfaceCellule.size() ? s.SurfaceCellule[i] : 0);
        for (std::size_t i = 0; i < nf; ++i) e.dbl(i < s.SurfaceFenetres.size() ? s.SurfaceFenetres[i] : 0.0);
    }
    e.i32(s.OrdreFourier);
}

namespace {

// Flushes a folder to disk; false when the system refuses.
bool SynchroniseDossier(const std::filesystem::path& chemin) {
    // The folder is opened only to fsync it, so that the directory entry changed by the rename
    // reaches the disk.
    const int fd = ::open(chemin.c_str(), O_DIRECTORY | O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

bool SauveFichierItc(const std::string& chemin, const SessionItc& s, const Progression& p, MessageBilingue* erreur) {
    namespace fs = std::filesystem;
    fs::path temp;
    int fd = -1;
    const SansSignalTailleFichier sansSignal;
    // systeme: the system's error number, whose text is given as the reason.
    const auto echec = [&](const std::string& fr, const std::string& en, int systeme = 0) {
        if (fd >= 0) ::close(fd);
        fd = -1;
        std::error_code ec;
        if (!temp.empty()) fs::remove(temp, ec);
        p.Fin();
        if (erreur) {
            const std::string raison = systeme ? std::generic_category().message(systeme) + ".\n" : std::string();
            *erreur = {fr + "\n" + (systeme ? "Le système répond : " + raison : std::string()) + chemin,
                       en + "\n" + (systeme ? "The system says: " + raison : std::string()) + chemin,
                       IconeTexte::Erreur};
        }
        return false;
    };
    const auto echecCreation = [&](int systeme) {
        return echec("Impossible de créer le fichier de travail.", "The work file cannot be created.", systeme);
    };
    const auto echecEcriture = [&](int systeme) {
        return echec("Erreur d'écriture du fichier de travail.", "Error while writing the work file.", systeme);
    };
    if (chemin.empty())
        return echec("Aucun nom de fichier : le fichier de travail n'a pas été enregistré.",
                     "No file name: the work file was not saved.");
    std::error_code ecChemin;
    // An absolute path gives a real parent folder even for a bare name such as "a.itc", whose own
    // parent would be empty.
    const fs::path cible = fs::absolute(fs::path(chemin), ecChemin);
    if (ecChemin) return echecCreation(ecChemin.value());
    // What stands at the target: a folder or a read-only file is not
    // replaced; a path that cannot name a file (a parent that is a file, a
    // name too long) is said at once.
    struct stat avant {};
    const bool existe = ::stat(cible.c_str(), &avant) == 0;
    // errno is read right after stat, before any other call can change it.
    if (!existe && errno != ENOENT) return echecCreation(errno);
    if (existe && S_ISDIR(avant.st_mode))
        return echec("Ce nom est celui d'un dossier : le fichier de travail n'a pas été enregistré.",
                     "This name is that of a folder: the work file was not saved.");
    // A read-only file, by the rule of every save.
    if (existe && FichierEnLectureSeule(cible.c_str(), avant)) {
        const MessageBilingue raison = RaisonEcriture(ErreurLectureSeule);
        return echec(raison.fr, raison.en);
    }
    // A temporary file of a unique short name of its own beside the target
    // (a name as long as a folder entry allows leaves no room for a suffix).
    {
        fs::path nom;
        fd = CreeFichierTemporaire(cible.parent_path(), nom);
        if (fd < 0) {
            // Saved at once, before any other call can change errno.
            const int e = errno;
            // A file that can be written in a folder that cannot: the file
            // is replaced through a new one beside it.
            if (existe && (e == EACCES || e == EPERM || e == EROFS))
                return echec("Le dossier du fichier de travail ne peut pas être écrit : le fichier n'a pas été "
                             "remplacé.",
                             "The folder of the work file cannot be written: the file was not replaced.", e);
            // A new file that the folder refuses, or one in no folder, cannot
            // be created; otherwise the temporary file itself is at fault
            // (every name it could take is taken, its path is too long).
            if (!existe && e != EEXIST && e != ENAMETOOLONG) return echecCreation(e);
            return echec("Le fichier temporaire de l'enregistrement ne peut pas être créé à côté du fichier de "
                         "travail : le fichier de travail n'a pas été enregistré.",
                         "The temporary file of the save cannot be created beside the work file: the work file was "
                         "not saved.",
                         e);
        }
        temp = nom;
    }
    // The permissions of the file replaced, or those of a new file.
    const mode_t mode = existe ? avant.st_mode & 07777 : ModeNouveauFichier();
    // Applied through the open descriptor before any data is written.
    if (::fchmod(fd, mode) != 0) return echecCreation(errno);
    {
        SortieFichier tampon(fd);
        std::ostream o(&tampon);
        EcritSessionItc(o, s, p);
        o.flush();
        // A failed stream with no recorded error number is reported as EIO.
        if (!o || tampon.erreur()) return echecEcriture(tampon.erreur() ? tampon.erreur() : EIO);
    }
    // The data reaches the disk before the new file takes the target's name.
    if (::fsync(fd) != 0) return echecEcriture(errno);
    // The result of close is checked, since it can report a write error.
    const int fermeture = ::close(fd);
    fd = -1;
    if (fermeture != 0) return echecEcriture(errno);
    std::error_code ec;
    // The temporary file is in the target's folder, so the rename stays on one file system and
    // replaces the target in one step.
    fs::rename(temp, cible, ec);
    if (ec) {
        if (!existe) return echecCreation(ec.value());
        return echec("Le fichier de travail n'a pas pu être remplacé.", "The work file could not be replaced.",
                     ec.value());
    }
    // Cleared so that an error from now on does not remove the file now standing under the
    // target's name.
    temp.clear();
    // A folder sync failure still returns false, although the file is already in place.
    if (!SynchroniseDossier(cible.parent_path()))
        return echec("Le dossier du fichier de travail n'a pas pu être écrit sur le disque.",
                     "The folder of the work file could not be written to disk.");
    p.Fin();
    return true;
}

ResultatLectureItc LitSessionItc(const std::uint8_t* octets, std::size_t taille, SessionItc& s, const Progression& p,
                                 std::int32_t largeurActuelle, std::int32_t hauteurActuelle) {
    ResultatLectureItc r;
    // Reset first so blocks absent from older levels keep their defaults, and again on failure so
    // no partly read session is left.
    s = SessionItc{};
    Lecteur l(octets, taille);
    p.Debut(100, "Charger une session Intercepts", "Load Intercepts work ");
    try {
        Lit(l, s, p, largeurActuelle, hauteurActuelle, r);
        r.ok = true;
    } catch (const Refus& e) {
        r.ok = false;
        r.message = e.message;
        s = SessionItc{};
    } catch (const std::bad_alloc&) {
        r.ok = false;
        r.message = {"Mémoire insuffisante pour lire ce fichier de travail.", "Not enough memory to read this work file.",
                     IconeTexte::Erreur};
        s = SessionItc{};
    }
    // The progress ends whether the reading succeeded or not.
    p.Fin();
    return r;
}

ResultatLectureItc LitFichierItc(const std::string& chemin, SessionItc& s, const Progression& p,
                                 std::int32_t largeurActuelle, std::int32_t hauteurActuelle) {
    ResultatLectureItc r;
    // Opened at the end so tellg gives the size.
    std::ifstream f(chemin, std::ios::binary | std::ios::ate);
    const auto illisible = [&] {
        r.message = {"Impossible de lire le fichier de travail.\n" + chemin, "The work file cannot be read.\n" + chemin,
                     IconeTexte::Erreur};
        return r;
    };
    if (!f) return illisible();
    const std::streamoff n = f.tellg();
    // Image, gradient and map of the largest picture, with the counts: far below this.
    constexpr std::streamoff Max = std::streamoff{16} << 30;
    if (n < 0 || n > Max) return illisible();
    std::vector<std::uint8_t> octets;
    try {
        // A failed allocation is reported as unreadable.
        octets.resize(static_cast<std::size_t>(n));
    } catch (const std::bad_alloc&) {
        return illisible();
    }
    f.seekg(0);
    // An empty file skips the read and reaches LitSessionItc, which refuses it as not a work file.
    if (n > 0 && !f.read(reinterpret_cast<char*>(octets.data()), n)) return illisible();
    return LitSessionItc(octets.data(), octets.size(), s, p, largeurActuelle, hauteurActuelle);
}

MessageBilingue MessageUniteDpiItc() {
    return {"L'unité de ce fichier de travail est « dpi », qui n'est pas une longueur : l'échelle du fichier n'est "
            "pas utilisée, les longueurs sont en pixels (unité « pxl »).",
            "The unit of this work file is \"dpi\", which is not a length: the file's scale is not used, the lengths "
            "are in pixels (unit \"pxl\").",
            IconeTexte::Avertissement};
}

MessageBilingue MessageCadreEntierItc() {
    return {"Les marges du cadre de ce fichier de travail ne sont pas toutes des nombres : le cadre est l'image "
            "entière.",
            "The frame margins in this work file are not all numbers: the frame is the whole picture.",
            IconeTexte::Avertissement};
}

MessageBilingue MessageNonNombresItc(unsigned nonNombres, char sep) {
    // The defaults are those Lit passes to NombreAffichable for the same flags, and the order of
    // this list fixes the order of the message.
    static const struct {
        NonNombreItc drapeau;
        const char *fr, *en;
        double defaut;
    } valeurs[] = {
        {NonNombreXo, "direction de l'axe X", "direction of the X axis", 0},
        {NonNombreEch, "longueur de la barre d'échelle", "length of the scale bar", 1},
        {NonNombreEchGr, "longueur de la barre d'échelle des roses", "length of the scale bar of the roses", 0.1},
        {NonNombreGrisMoyen, "gris moyen", "mean grey", 0},
        {NonNombreGrisECT, "écart type des gris", "standard deviation of the greys", 0},
        {NonNombreClasseMin, "classe L min", "min L class", 0},
        {NonNombreClasseMax, "classe L max", "max L class", 0},
    };
    std::string fr, en;
    // Example: with the Xo and Ech flags set, the English list reads "direction of the X axis (0),
    // length of the scale bar (1)".
    for (const auto& v : valeurs) {
        if (!(nonNombres & v.drapeau)) continue;
        const std::string defaut = " (" + TexteNombre(v.defaut, sep) + ")";
        fr += (fr.empty() ? "" : ", ") + std::string(v.fr) + defaut;
        en += (en.empty() ? "" : ", ") + std::string(v.en) + defaut;
    }
    return {"Des valeurs de ce fichier de travail ne sont pas des nombres ; elles prennent leur valeur par défaut : " +
                fr + ".",
            "Some values in this work file are not numbers; they take their default value: " + en + ".",
            IconeTexte::Avertissement};
}

MessageBilingue MessagePasFichierItc() {
    return {"Ceci n'est pas un fichier Intercepts", "This is not an Intercepts file", IconeTexte::Erreur};
}
MessageBilingue MessageErreurImageItc() {
    return {"Erreur en lecture d'image", "Error while reading image", IconeTexte::Erreur};
}
MessageBilingue MessageProblemeItc() {
    return {"Un probleme est apparu lors du chargement de OPF", "A problem occures while loading SPO",
            IconeTexte::Information};
}

bool TexteReluItc(const std::string& texte, std::size_t n) {
    // Blanks at the end are not seen: they may go.
    std::string sans = texte;
    while (!sans.empty() && sans.back() == ' ') sans.pop_back();
    // Tells whether a text comes back unchanged after a fixed-width store of n and TexteLuItc.
    // Example: "A   B" reads back "A", so false; "Nom  " reads back "Nom", which equals it without
    // its trailing blanks, so true; a text longer than n is cut, so false.
    return TexteLuItc(TexteFixeItc(texte, n), false) == sans;
}

bool CouleurPresqueBlancheItc(const ImageStore& image, const std::vector<PixelBGR>& prises, PixelBGR& couleur) {
    // Candidates by their distance to white: bytes 255 - 1 .. 255 - 15.
    constexpr int N = 15;
    // One flag per candidate: 15 × 15 × 15 = 3375, indexed by the three distances from white,
    // minus one each.
    std::vector<bool> prise(static_cast<std::size_t>(N * N * N), false);
    const auto marque = [&](const PixelBGR& p) {
        const int r = 255 - p.Rouge, v = 255 - p.Vert, b = 255 - p.Bleu;
        if (r >= 1 && r <= N && v >= 1 && v <= N && b >= 1 && b <= N)
            prise[static_cast<std::size_t>(((r - 1) * N + (v - 1)) * N + (b - 1))] = true;
    };
    for (const PixelBGR& p : prises) marque(p);
    // Pixels of the working image count as taken like those in prises.
    if (image.Largeur > 0)
        for (std::int32_t y = 0; y < image.Hauteur; ++y) {
            const PixelBGR* l = image.ImageTravail.ligne(y);
            for (std::int32_t x = 0; x < image.Largeur; ++x) marque(l[x]);
        }
    // Candidates are tried by increasing total distance from white, then by red and green
    // distance; with nothing taken the first is 254, 254, 254. False only when all 3375 are taken.
    for (int s = 3; s <= 3 * N; ++s)
        for (int r = 1; r <= N; ++r)
            for (int v = 1; v <= N; ++v) {
                const int b = s - r - v;
                if (b < 1 || b > N || prise[static_cast<std::size_t>(((r - 1) * N + (v - 1)) * N + (b - 1))]) continue;
                couleur = {static_cast<std::uint8_t>(255 - b), static_cast<std::uint8_t>(255 - v),
                           static_cast<std::uint8_t>(255 - r)};
                return true;
            }
    return false;
}

bool DerniereColonnePerdueItc(const ImageStore& image) {
    // Predicts whether a save loses pixels, since the run coding never stores the last column and
    // the reading copies the last run's value into it.
    if (image.Largeur < 1) return false;
    // One pixel wide: no run is stored, the only column reads back black.
    if (image.Largeur == 1) {
        for (std::int32_t y = 0; y < image.Hauteur; ++y)
            if (!(image.ImageTravail.ligne(y)[0] == PixelBGR{0, 0, 0})) return true;
        return false;
    }
    // From two columns on, a row loses its last pixel when that pixel differs from the one before
    // it.
    for (std::int32_t y = 0; y < image.Hauteur; ++y) {
        const PixelBGR* l = image.ImageTravail.ligne(y);
        if (!(l[image.Largeur - 1] == l[image.Largeur - 2])) return true;
    }
    return false;
}

bool ImageEnCouleurItc(const ImageStore& image) {
    // An all-grey or empty picture gives false.
    for (std::int32_t y = 0; y < image.Hauteur; ++y) {
        const PixelBGR* l = image.ImageTravail.ligne(y);
        for (std::int32_t x = 0; x < image.Largeur; ++x)
            if (l[x].Rouge != l[x].Vert || l[x].Vert != l[x].Bleu) return true;
    }
    return false;
}

void RemplaceBlancItc(ImageStore& image, PixelBGR couleur) {
    const PixelBGR blanc{255, 255, 255};
    // The displayed image is changed only when it is at least as large as the working one.
    const bool affichee = image.ImageAffichee.n0() >= image.Largeur && image.ImageAffichee.n1() >= image.Hauteur;
    for (std::int32_t y = 0; y < image.Hauteur; ++y) {
        PixelBGR* t = image.ImageTravail.ligne(y);
        PixelBGR* a = affichee ? image.ImageAffichee.ligne(y) : nullptr;
        for (std::int32_t x = 0; x < image.Largeur; ++x)
            if (t[x] == blanc) {
                t[x] = couleur;
                // A displayed pixel changes only where the working pixel was white and it is white
                // too; pixels white only in the displayed image stay white.
                if (a && a[x] == blanc) a[x] = couleur;
            }
    }
}
