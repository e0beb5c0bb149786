/*
 * Reads, writes and checks a two-file archive: a text list whose first line gives a count, then
 * one line per file as "size TAB name length in characters TAB path", and a data file holding each
 * file's bytes followed by one zero byte, in list order. LitListeArchive parses the list text,
 * LitListeFichier adds reading the file and a BilanArchive report, and MessageArchive turns any
 * report into French and English text. DepaqueteArchive checks the whole list against the data
 * file's size, then writes each entry through a temporary renamed into the folder; PaqueteArchive
 * builds the data file the same way. ListeFichiers produces a list text for a folder, and
 * EcritFichierAtomique reuses the temporary-and-rename path.
 */
#include "shell/ArchiveAide.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <cstdio>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// A list file above this size (64 MiB) is reported by LitListeFichier as ListeAbsente, the same as
// a missing file.
constexpr std::uintmax_t TailleMaxListe = 64u << 20;  // 32767 lines of long paths fit easily
// Copy buffer for both directions: an entry of 150000 bytes is copied as 65536, 65536 and 18928
// bytes.
constexpr std::size_t TailleBloc = 1u << 16;

// Trims only spaces and tabs; CR is already removed by the line reader, and any other whitespace
// makes LitEntier fail.
std::string_view SansBlancs(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// A decimal integer in [min, max]: optional blanks, optional sign, digits.
bool LitEntier(std::string_view s, long long min, long long max, long long& valeur) {
    s = SansBlancs(s);
    bool negatif = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negatif = s.front() == '-';
        s.remove_prefix(1);
    }
    // A bare sign or an empty field fails, and so does any field over 12 characters, even with
    // leading zeros; 12 digits keep v far inside long long, so the loop cannot overflow.
    if (s.empty() || s.size() > 12) return false;
    long long v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    // "-0" gives 0 and passes when min is 0; "+0070" gives 70.
    if (negatif) v = -v;
    if (v < min || v > max) return false;
    valeur = v;
    return true;
}

// UTF-8 continuation bytes are 10xxxxxx; counting only the other bytes counts characters.
bool EstContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

std::string Chaine(const fs::path& p) {
    // Going through u8string gives UTF-8 bytes whatever the platform's narrow encoding is.
    const std::u8string s = p.u8string();
    return std::string(s.begin(), s.end());
}

// The cast keeps bytes above 127 non-negative, as tolower requires.
char Minuscule(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Wildcards "*" (any run) and "?" (one character), ASCII letters of either case.
bool Correspond(std::string_view nom, std::string_view motif) {
    // Backtracking match: etoile is the last '*' seen and reprise the name position it absorbs up
    // to; on a mismatch the star takes one more byte. "a*c" on "abbc": 'a' matches, '*' is noted,
    // 'b' and 'b' fail against 'c' and are absorbed, 'c' matches, result true.
    std::size_t n = 0, m = 0, etoile = std::string_view::npos, reprise = 0;
    while (n < nom.size()) {
        if (m < motif.size() && motif[m] == '*') {
            etoile = m++;
            reprise = n;
        } else if (m < motif.size() && (motif[m] == '?' || Minuscule(motif[m]) == Minuscule(nom[n]))) {
            if (motif[m] == '?')  // one character: all the bytes of a UTF-8 sequence
                while (n + 1 < nom.size() && EstContinuation(static_cast<unsigned char>(nom[n + 1]))) ++n;
            ++m;
            ++n;
        } else if (etoile != std::string_view::npos) {
            m = etoile + 1;
            n = ++reprise;
        } else {
            return false;
        }
    }
    while (m < motif.size() && motif[m] == '*') ++m;
    return m == motif.size();
}

// A temporary file of the folder, created exclusively (never through a link).
std::FILE* CreeTemporaire(const fs::path& dossier, fs::path& chemin) {
    // Mode "x" fails when the name already exists, so the loop moves to the next number; with all
    // 1000 names taken it returns nullptr and every caller treats that as a write failure.
    for (int essai = 0; essai < 1000; ++essai) {
        chemin = dossier / (".quarvane-" + std::to_string(essai) + ".tmp");
        if (std::FILE* f = std::fopen(chemin.c_str(), "wbx")) return f;
    }
    return nullptr;
}

bool FermeEtRenomme(std::FILE* f, const fs::path& temporaire, const fs::path& cible) {
    // fclose runs even when the flush failed, so the handle is always released; the rename happens
    // only when both succeeded.
    bool ok = std::fflush(f) == 0;
    ok = std::fclose(f) == 0 && ok;
    std::error_code ec;
    // The standard rename replaces an existing file at cible; on any failure the temporary is
    // removed and cible is left as it was.
    if (ok) fs::rename(temporaire, cible, ec);
    if (!ok || ec) {
        fs::remove(temporaire, ec);
        return false;
    }
    return true;
}

void Abandonne(std::FILE* f, const fs::path& temporaire) {
    // Errors of the close and the removal are ignored: this path already reports a failure.
    std::fclose(f);
    std::error_code ec;
    fs::remove(temporaire, ec);
}

}  // namespace

// "aé" is three bytes but counts 2.
int NombreCaracteres(std::string_view s) {
    int n = 0;
    for (char c : s)
        if (!EstContinuation(static_cast<unsigned char>(c))) ++n;
    return n;
}

// Walks back until n lead bytes are passed, so the result begins on a character boundary: "aébc"
// with 2 gives "bc", with 3 gives "ébc", with 9 the whole string.
std::string DerniersCaracteres(std::string_view s, int n) {
    if (n <= 0) return {};
    std::size_t i = s.size();
    int pris = 0;
    while (i > 0 && pris < n) {
        --i;
        if (!EstContinuation(static_cast<unsigned char>(s[i]))) ++pris;
    }
    return std::string(s.substr(i));
}

bool NomArchiveSur(std::string_view nom) {
    // Refuses names that would not stay a single file in the target folder: empty, "." and "..",
    // and any separator, NUL or colon.
    if (nom.empty() || nom == "." || nom == "..") return false;
    for (char c : nom)
        if (c == '/' || c == '\\' || c == '\0' || c == ':') return false;
    return true;
}

ListeArchive LitListeArchive(std::string_view texte) {
    ListeArchive l;
    // Drops a UTF-8 byte order mark before the count line.
    if (texte.substr(0, 3) == "\xEF\xBB\xBF") texte.remove_prefix(3);
    std::size_t pos = 0;
    int numero = 0;
    // Each call yields the next line without its LF or CRLF and bumps numero, the 1-based line
    // number stored in ligneInvalide; a last line without LF is still returned, and a final LF
    // adds no empty line.
    auto ligneSuivante = [&](std::string_view& ligne) {
        if (pos >= texte.size()) return false;
        std::size_t fin = texte.find('\n', pos);
        if (fin == std::string_view::npos) fin = texte.size();
        ligne = texte.substr(pos, fin - pos);
        if (!ligne.empty() && ligne.back() == '\r') ligne.remove_suffix(1);
        pos = fin + 1;
        ++numero;
        return true;
    };
    std::string_view ligne;
    long long n = 0;
    if (!ligneSuivante(ligne) || !LitEntier(ligne, 0, INT16_MAX, n)) {
        l.ligneInvalide = 1;
        return l;
    }
    l.lue = true;
    l.nombre = static_cast<std::int16_t>(n);
    // At most n entries are read and later lines are ignored; a blank line or the end of text
    // stops early without setting ligneInvalide.
    while (static_cast<long long>(l.entrees.size()) < n && ligneSuivante(ligne)) {
        if (SansBlancs(ligne).empty()) break;  // the closing empty lines: the list ends here
        // Only the first two tabs split, so the path may hold tabs: "1200\t7\t/data/rap.txt" gives
        // size 1200, length 7, path "/data/rap.txt".
        const std::size_t t1 = ligne.find('\t');
        const std::size_t t2 = t1 == std::string_view::npos ? t1 : ligne.find('\t', t1 + 1);
        long long taille = 0, longueur = 0;
        if (t2 == std::string_view::npos || !LitEntier(ligne.substr(0, t1), 0, INT32_MAX - 1, taille) ||
            !LitEntier(ligne.substr(t1 + 1, t2 - t1 - 1), 0, INT16_MAX, longueur)) {
            // The bad line's number is recorded and reading stops, keeping the entries already
            // read.
            l.ligneInvalide = numero;
            break;
        }
        EntreeArchive e;
        e.taille = static_cast<std::int32_t>(taille);
        e.longueurNom = static_cast<std::int16_t>(longueur);
        e.chemin = std::string(ligne.substr(t2 + 1));
        // The name is the last longueurNom characters of the path, not split at a separator; a
        // length too large brings separators into the name, which NomArchiveSur later refuses.
        e.nom = DerniersCaracteres(e.chemin, e.longueurNom);
        l.entrees.push_back(std::move(e));
    }
    return l;
}

bool LitFichier(const fs::path& chemin, std::string& contenu, std::uintmax_t tailleMax) {
    std::error_code ec;
    // Non-regular files and files over tailleMax are refused before opening; a file that shrinks
    // before the read gives false.
    if (!fs::is_regular_file(chemin, ec)) return false;
    const std::uintmax_t taille = fs::file_size(chemin, ec);
    if (ec || taille > tailleMax) return false;
    std::ifstream f(chemin, std::ios::binary);
    if (!f) return false;
    contenu.assign(static_cast<std::size_t>(taille), '\0');
    f.read(contenu.data(), static_cast<std::streamsize>(taille));
    return static_cast<std::uintmax_t>(f.gcount()) == taille;
}

ListeArchive LitListeFichier(const fs::path& chemin, BilanArchive& bilan) {
    // Reset so nothing of an earlier report survives; the path becomes the detail of every
    // message.
    bilan = {};
    bilan.detail = Chaine(chemin);
    std::string texte;
    if (!LitFichier(chemin, texte, TailleMaxListe)) {
        bilan.issue = IssueArchive::ListeAbsente;
        return {};
    }
    ListeArchive l = LitListeArchive(texte);
    // An invalid line is reported before incompleteness; the list is returned either way.
    if (l.ligneInvalide) {
        bilan.issue = IssueArchive::ListeInvalide;
        bilan.ligne = l.ligneInvalide;
    } else if (!l.complete()) {
        bilan.issue = IssueArchive::ListeIncomplete;
        bilan.attendus = l.nombre;
        bilan.lus = static_cast<int>(l.entrees.size());
    }
    return l;
}

// Complet yields empty texts unless refused names are added below.
MessageBilingue MessageArchive(const BilanArchive& b) {
    MessageBilingue m;
    m.icone = IconeTexte::Avertissement;
    const std::string& d = b.detail;
    switch (b.issue) {
        case IssueArchive::Complet: break;
        case IssueArchive::ListeAbsente:
            m = {"Fichier introuvable ou illisible : " + d, "File missing or unreadable: " + d, m.icone};
            break;
        case IssueArchive::ListeInvalide:
            m = {"Liste d'archive invalide, ligne " + std::to_string(b.ligne) + " : " + d,
                 "Invalid archive list, line " + std::to_string(b.ligne) + ": " + d, m.icone};
            break;
        case IssueArchive::ListeIncomplete:
            m = {"La liste annonce " + std::to_string(b.attendus) + " fichiers mais n'en contient que " +
                     std::to_string(b.lus) + " : " + d,
                 "The list announces " + std::to_string(b.attendus) + " files but holds only " +
                     std::to_string(b.lus) + ": " + d,
                 m.icone};
            break;
        case IssueArchive::DonneesAbsentes:
            m = {"Fichier de données introuvable ou illisible : " + d, "Data file missing or unreadable: " + d, m.icone};
            break;
        case IssueArchive::DonneesTronquees:
            m = {"Archive endommagée, le fichier de données est trop court : " + d,
                 "Damaged archive, the data file is too short: " + d, m.icone};
            break;
        case IssueArchive::DossierAbsent:
            m = {"Dossier introuvable : " + d, "Folder not found: " + d, m.icone};
            break;
        case IssueArchive::EcritureImpossible:
            m = {"Ecriture impossible : " + d, "Cannot write: " + d, m.icone};
            break;
        case IssueArchive::SourceIllisible:
            m = {"Fichier introuvable ou illisible : " + d, "File missing or unreadable: " + d, m.icone};
            break;
    }
    // Refused names go on a new line only after an existing message, so a finished unpacking with
    // refusals gives just that line, e.g. "\"a/b\", \"..\"".
    if (!b.refuses.empty()) {
        std::string noms;
        for (const std::string& n : b.refuses) noms += (noms.empty() ? "" : ", ") + std::string("\"") + n + "\"";
        if (!m.fr.empty()) {
            m.fr += "\n";
            m.en += "\n";
        }
        m.fr += "Noms refusés car ils sortiraient du dossier : " + noms;
        m.en += "Names refused as they would leave the folder: " + noms;
    }
    return m;
}

BilanArchive DepaqueteArchive(const ListeArchive& liste, const fs::path& donnees, const fs::path& dossier,
                              const std::function<void(int)>& avance) {
    BilanArchive b;
    // The list state is checked again, so a list straight from LitListeArchive can be passed.
    if (!liste.lue || liste.ligneInvalide) {
        b.issue = IssueArchive::ListeInvalide;
        b.ligne = liste.ligneInvalide;
        return b;
    }
    if (!liste.complete()) {
        b.issue = IssueArchive::ListeIncomplete;
        b.attendus = liste.nombre;
        b.lus = static_cast<int>(liste.entrees.size());
        return b;
    }
    std::error_code ec;
    if (!fs::is_directory(dossier, ec)) {
        b.issue = IssueArchive::DossierAbsent;
        b.detail = Chaine(dossier);
        return b;
    }
    b.detail = Chaine(donnees);
    std::ifstream f;
    std::uintmax_t tailleDonnees = 0;
    if (fs::is_regular_file(donnees, ec)) {
        tailleDonnees = fs::file_size(donnees, ec);
        if (!ec) f.open(donnees, std::ios::binary);
    }
    if (!f.is_open()) {
        b.issue = IssueArchive::DonneesAbsentes;
        return b;
    }
    // Every entry must lie whole inside the data file before anything is written.
    std::uintmax_t total = 0;
    for (const EntreeArchive& e : liste.entrees) {
        total += static_cast<std::uintmax_t>(e.taille) + 1;
        if (total > tailleDonnees) {
            b.issue = IssueArchive::DonneesTronquees;
            return b;
        }
    }
    std::vector<char> bloc(TailleBloc);
    std::uintmax_t offset = 0;
    int k = 0;
    for (const EntreeArchive& e : liste.entrees) {
        ++k;
        // avance gets the 1-based entry number before each entry, refused ones included.
        if (avance) avance(k);
        const std::uintmax_t suivant = offset + static_cast<std::uintmax_t>(e.taille) + 1;
        if (!NomArchiveSur(e.nom)) {
            b.refuses.push_back(e.nom);
            // A refused entry's bytes are skipped, keeping later offsets aligned.
            offset = suivant;
            continue;
        }
        // Clearing drops eof or fail left by an earlier read; seeking to each entry's start steps
        // over the zero byte.
        f.clear();
        f.seekg(static_cast<std::streamoff>(offset));
        fs::path temporaire;
        // Each entry gets its own temporary, so an existing file of that name is replaced only
        // once all its bytes are written.
        std::FILE* sortie = CreeTemporaire(dossier, temporaire);
        if (!sortie) {
            b.issue = IssueArchive::EcritureImpossible;
            b.detail = Chaine(dossier / e.nom);
            return b;
        }
        std::uintmax_t reste = static_cast<std::uintmax_t>(e.taille);
        while (reste > 0) {
            const std::size_t n = static_cast<std::size_t>(std::min<std::uintmax_t>(reste, bloc.size()));
            f.read(bloc.data(), static_cast<std::streamsize>(n));
            if (static_cast<std::size_t>(f.gcount()) != n) {
                Abandonne(sortie, temporaire);
                b.issue = IssueArchive::DonneesTronquees;  // the file changed under us
                return b;
            }
            if (std::fwrite(bloc.data(), 1, n, sortie) != n) {
                Abandonne(sortie, temporaire);
                b.issue = IssueArchive::EcritureImpossible;
                b.detail = Chaine(dossier / e.nom);
                return b;
            }
            reste -= n;
        }
        if (!FermeEtRenomme(sortie, temporaire, dossier / e.nom)) {
            b.issue = IssueArchive::EcritureImpossible;
            b.detail = Chaine(dossier / e.nom);
            return b;
        }
        ++b.ecrits;
        offset = suivant;
    }
    // On success detail is emptied; refused names stay in refuses for MessageArchive.
    b.detail.clear();
    return b;
}

BilanArchive PaqueteArchive(const ListeArchive& liste, const fs::path& donnees, const std::function<void(int)>& avance) {
    BilanArchive b;
    if (!liste.lue || liste.ligneInvalide) {
        b.issue = IssueArchive::ListeInvalide;
        b.ligne = liste.ligneInvalide;
        return b;
    }
    if (!liste.complete()) {
        b.issue = IssueArchive::ListeIncomplete;
        b.attendus = liste.nombre;
        b.lus = static_cast<int>(liste.entrees.size());
        return b;
    }
    // The temporary sits beside the data file so the final rename stays on one filesystem.
    fs::path dossier = donnees.parent_path();
    if (dossier.empty()) dossier = ".";
    fs::path temporaire;
    std::FILE* sortie = CreeTemporaire(dossier, temporaire);
    if (!sortie) {
        b.issue = IssueArchive::EcritureImpossible;
        b.detail = Chaine(donnees);
        return b;
    }
    std::vector<char> bloc(TailleBloc);
    int k = 0;
    for (const EntreeArchive& e : liste.entrees) {
        ++k;
        if (avance) avance(k);
        std::error_code ec;
        std::ifstream source;
        // A directory is never opened and so fails as SourceIllisible.
        if (!fs::is_directory(e.chemin, ec)) source.open(e.chemin, std::ios::binary);
        if (!source) {
            Abandonne(sortie, temporaire);
            b.issue = IssueArchive::SourceIllisible;
            b.detail = e.chemin;
            return b;
        }
        std::uintmax_t reste = static_cast<std::uintmax_t>(e.taille);
        while (reste > 0) {
            const std::size_t n = static_cast<std::size_t>(std::min<std::uintmax_t>(reste, bloc.size()));
            source.read(bloc.data(), static_cast<std::streamsize>(n));
            const std::size_t lus = static_cast<std::size_t>(source.gcount());
            // Bytes a short source lacks become zeros, so offsets still follow the list: 80 bytes
            // against size 100 give 80 bytes, 20 zeros and the separator.
            std::fill(bloc.begin() + static_cast<std::ptrdiff_t>(lus), bloc.begin() + static_cast<std::ptrdiff_t>(n), '\0');
            if (std::fwrite(bloc.data(), 1, n, sortie) != n) {
                Abandonne(sortie, temporaire);
                b.issue = IssueArchive::EcritureImpossible;
                b.detail = Chaine(donnees);
                return b;
            }
            reste -= n;
        }
        // The zero byte after each entry that DepaqueteArchive counts and skips.
        if (std::fputc(0, sortie) == EOF) {
            Abandonne(sortie, temporaire);
            b.issue = IssueArchive::EcritureImpossible;
            b.detail = Chaine(donnees);
            return b;
        }
    }
    // The data file is replaced only after every entry is written; any earlier failure leaves the
    // old one.
    if (!FermeEtRenomme(sortie, temporaire, donnees)) {
        b.issue = IssueArchive::EcritureImpossible;
        b.detail = Chaine(donnees);
        return b;
    }
    b.ecrits = k;
    return b;
}

std::string ListeFichiers(const std::string& dossier, const std::string& motif, int& compte) {
    struct Fichier {
        std::string nom;
        std::uintmax_t taille;
    };
    std::vector<Fichier> fichiers;
    // Empty and "*.*" become "*", so names without a dot match too.
    const std::string m = (motif.empty() || motif == "*.*") ? std::string("*") : motif;
    std::error_code ec;
    // An iteration error ends the listing silently: a missing folder gives compte 0 and "0\r\n".
    for (fs::directory_iterator it(fs::path(dossier), ec), fin; !ec && it != fin; it.increment(ec)) {
        std::error_code e2;
        if (!it->is_regular_file(e2)) continue;
        const std::string nom = Chaine(it->path().filename());
        if (nom.empty() || nom.front() == '.' || !Correspond(nom, m)) continue;
        const std::uintmax_t taille = it->file_size(e2);
        // Sizes and name lengths beyond the limits LitListeArchive accepts are left out.
        if (e2 || taille >= static_cast<std::uintmax_t>(INT32_MAX)) continue;
        if (NombreCaracteres(nom) > INT16_MAX) continue;
        fichiers.push_back({nom, taille});
    }
    // Byte order sorts capitals first; the cut to 32767 comes after sorting, so the first names in
    // that order are kept.
    std::sort(fichiers.begin(), fichiers.end(), [](const Fichier& a, const Fichier& b) { return a.nom < b.nom; });
    if (fichiers.size() > static_cast<std::size_t>(INT16_MAX)) fichiers.resize(INT16_MAX);
    compte = static_cast<int>(fichiers.size());
    std::string lignes;
    for (const Fichier& f : fichiers)
        lignes += std::to_string(f.taille) + "\t" + std::to_string(NombreCaracteres(f.nom)) + "\t" + dossier + f.nom + "\r\n";
    return std::to_string(compte) + "\r\n" + lignes;
}

bool EcritFichierAtomique(const fs::path& chemin, std::string_view contenu) {
    // The content goes to a temporary in the target's folder and is renamed over it; on failure
    // the existing file stays.
    fs::path dossier = chemin.parent_path();
    if (dossier.empty()) dossier = ".";
    fs::path temporaire;
    std::FILE* f = CreeTemporaire(dossier, temporaire);
    if (!f) return false;
    if (std::fwrite(contenu.data(), 1, contenu.size(), f) != contenu.size()) {
        Abandonne(f, temporaire);
        return false;
    }
    return FermeEtRenomme(f, temporaire, chemin);
}
