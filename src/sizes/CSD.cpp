/*
 * Turns chord (intercept) histograms, counted per phase, direction and length class, into a
 * chord-size distribution table in etat.T and the display texts of a SortieCSD. CalculeCSD sums
 * the checked phases into scratch slot 8 of comptes. It then takes either one direction or the
 * mean over the sampled directions, scales the counts by a divisor chosen by the option, and may
 * smooth them with a three-class filter. Finally it derives densities per area and class width and
 * proposes fit bounds. AjusteAxeCSD and TexteCopieCSD only read the etat that CalculeCSD leaves
 * behind, with class centres already in image units, so they must run after it.
 */
#include "sizes/CSD.h"

#include <cmath>

#include "shell/Arrondi.h"

namespace {

// Powers of ten of the metre of the units µm, mm, cm, dm, m, hm, km.
constexpr std::array<int, 7> ExposantsUnites{-6, -3, -2, -1, 0, 2, 3};

std::string Fixe(double v, const char* motif, char sep) { return FormatNombre(v, motif, sep); }

// Direction of the box: -1 for the mean (or a text that is no counted direction).
int DirectionChoisie(const std::string& texte, char sep) {
    // Any readable number is rounded: "45.4" gives 45, while "180", a negative value or an
    // unreadable text all give -1, which means the mean.
    if (texte == "mean") return -1;
    double v = 0;
    if (!LitNombre(texte, sep, v)) return -1;
    const std::int32_t d = Arrondi(v);
    if (d < 0 || d > 179) return -1;
    return d;
}

}  // namespace

double FacteurUnites(int uniteImage, int uniteTable) {
    // An index outside 0..6 gives 1.0, so both units are treated as the same. Example: image in mm
    // (index 1, exponent -3) and table in cm (index 2, exponent -2) give 10^(-3 + 2) = 0.1, since
    // 1 mm is 0.1 cm.
    if (uniteImage < 0 || uniteImage > 6 || uniteTable < 0 || uniteTable > 6) return 1.0;
    return std::pow(10.0, ExposantsUnites[static_cast<std::size_t>(uniteImage)] -
                              ExposantsUnites[static_cast<std::size_t>(uniteTable)]);
}

std::string MotifDecade(double m) {
    if (m < 1) return "0.0000";
    if (m < 10) return "0.000";
    if (m < 100) return "0.00";
    if (m < 1000) return "0.0";
    if (m < 10000) return "0";
    return "0.0e+00";
}

// An unreadable text gives 0, the same as a typed 0; callers treat a value that is not positive as
// an empty box.
double NombreBoite(const std::string& texte, char separateur) {
    double v = 0;
    if (!LitNombre(texte, separateur, v)) return 0.0;
    return v;
}

void EffaceTableauCSD(EtatCSD& etat) { etat.TableauCSD.clear(); }

// The list starts with "mean", then 0, pas, 2·pas and so on up to 179; with pas 30 that is mean,
// 0, 30, …, 150. A step of 0 or less gives an empty list instead of an endless loop.
std::vector<std::string> DirectionsCSD(int pas) {
    std::vector<std::string> l;
    if (pas <= 0) return l;
    l.emplace_back("mean");
    for (int d = 0; d <= 179; d += pas) l.push_back(std::to_string(d));
    return l;
}

bool CordesComptees(const TablesComptage& comptes) {
    // Slot 8 is the scratch space of the checked phases' sum.
    for (int k = 0; k < 8; ++k)
        for (int d = 0; d < NbDirections180; ++d)
            for (int c = 0; c < NbClassesTraversee; ++c)
                if (comptes.HistoTraversees(k, d, c) != 0) return true;
    return false;
}

// Each early return sets s.fin and leaves the table partly filled; only the Fait path reaches
// steps 12 and 13.
SortieCSD CalculeCSD(const EntreeCSD& e, EtatCSD& etat, TablesComptage& comptes) {
    SortieCSD s;
    const char sep = e.SeparateurDecimal;
    const int pasCSD = e.PasCSD;
    const double lp = e.LongueurPixel;

    // 1. Cleared table.
    EffaceTableauCSD(etat);

    // 2. Analysed area A (pixels), for the area fraction.
    double A = comptes.SurfaceAnalysee;
    if (!e.ComptageGris) {
        const int m = e.IndexMasque;
        if (m >= 1 && m <= 9) {
            A = static_cast<double>(comptes.SurfaceAnalysee) - comptes.SurfacePhases(m - 1);
            s.MasqueVisible = true;
        } else {
            s.MasqueVisible = false;
        }
    }

    // 3. Image unit over table unit.
    const double f = FacteurUnites(e.UniteImage, e.UniteTable);

    // 5. Density headers.
    switch (e.Option) {
        case 0: s.Entete6 = "Nl"; s.Entete7 = "Log Nl"; break;
        case 1: s.Entete6 = "Na(Nl)"; s.Entete7 = "Log Na*"; break;
        case 2: s.Entete6 = "Nv(Nl)"; s.Entete7 = "Log Nv*"; break;
        default: s.Entete6 = "Nl"; s.Entete7 = "Log Nl"; break;
    }

    // 6. Class centres in pixels: the mean of the lengths (j - 1) w + 1 .. j w
    // that class j - 1 holds.
    for (int j = 1; j <= ClassesCSD; ++j) {
        // In doubles: the widest width times 128 is beyond 32 bits.
        etat.T(j, ColL) = j * static_cast<double>(pasCSD) - (pasCSD - 1) / 2.0;
        // With pasCSD 3, class 1 gets 3 − 1 = 2, the mean of lengths 1..3, and class 2 gets 5, the
        // mean of 4..6. Col2 shows the same centre times the pixel length.
        s.Col1[static_cast<std::size_t>(j)] = TexteNombre(etat.T(j, ColL), sep);
        s.Col2[static_cast<std::size_t>(j)] = Fixe(etat.T(j, ColL) * lp, "0.000", sep);
    }

    // 7. Filter weights.
    double w0 = NombreBoite(e.TextesFiltre[0], sep), w1 = NombreBoite(e.TextesFiltre[1], sep),
           w2 = NombreBoite(e.TextesFiltre[2], sep);
    // The weights are scaled to sum to 1, so 1, 2, 1 become 0.25, 0.5, 0.25. An all-zero sum is
    // replaced by 1 to avoid dividing by zero.
    double somme = w0 + w1 + w2;
    if (somme == 0) somme = 1;
    if (somme < 0) {
        const std::string t = "filtre : " + TexteNombre(somme, sep) + " < 0";
        s.messages.push_back({t, t, IconeTexte::Erreur});
        s.fin = SortieCSD::Fin::ErreurFiltre;
        return s;
    }
    w0 /= somme;
    w1 /= somme;
    w2 /= somme;

    // 8.
    etat.MaxComptesCSD = 0;
    etat.MaxDensiteCSD = 0;

    // 9. Area test.
    if (e.SurfaceLue == 0) {
        s.fin = SortieCSD::Fin::SansSurface;
        return s;
    }

    // 10. Slot 8: chords and area of the checked phases.
    etat.OptionHcm = e.Hcm ? 1 : 0;
    const bool cordes = CordesComptees(comptes);
    if (cordes) {
        s.Frame2Visible = true;
        // Slot 8 is zeroed before summing, so repeated calls do not add onto an earlier result.
        comptes.SurfacePhases(8) = 0;
        for (int d = 0; d < NbDirections180; ++d)
            for (int c = 0; c < NbClassesTraversee; ++c) comptes.HistoTraversees(8, d, c) = 0;
        // The cap at 7 keeps slot 8 from being added into itself.
        const int derniere = std::min(e.DernierePhaseComptee, 7);
        // Sums in 64 bits, kept within 32: a work file's counts and areas
        // may be any 32-bit value.
        std::int64_t surface = 0;
        for (int k = 0; k <= derniere; ++k) {
            const SlotCSD& slot = e.Slots[static_cast<std::size_t>(k)];
            if (!slot.coche) continue;
            for (int d = 0; d < NbDirections180; ++d)
                for (int c = 0; c < NbClassesTraversee; ++c)
                    comptes.HistoTraversees(8, d, c) = Sature32(
                        static_cast<std::int64_t>(comptes.HistoTraversees(8, d, c)) + comptes.HistoTraversees(k, d, c));
            surface += comptes.SurfacePhases(k);
            comptes.SurfacePhases(8) = Sature32(surface);
            // surface is a running total, so this fires for every checked phase while all checked
            // phases so far have zero area. If phase A has area and B is empty, no message
            // appears.
            if (surface == 0) {
                const std::string lettre(1, static_cast<char>('A' + k));
                const std::string ligne = std::to_string(slot.ligne);
                s.messages.push_back({"la phase " + lettre + " #" + ligne + " " + slot.nom +
                                          " est vide : recalculez les intercepts",
                                      "phase " + lettre + " #" + ligne + " " + slot.nom +
                                          " is empty : run intercepts again",
                                      IconeTexte::Erreur});
                s.Frame2Visible = false;
            }
        }
    } else {
        s.Frame2Visible = false;
    }

    // 11. Classes.
    if (comptes.SurfacePhases(8) > 0 && cordes) {
        const double s8 = comptes.SurfacePhases(8);
        s.lblAPhases = std::to_string(comptes.SurfacePhases(8));
        // A mask covering the whole area leaves no fraction to show.
        s.lblModeA = A > 0 ? Fixe(s8 / A, "0.0%", sep) : std::string();

        const int pas = e.PasAngulaire;
        std::string texteDirection = e.TexteDirection;
        if (texteDirection.empty()) {
            texteDirection = "mean";
            s.TexteDirection = texteDirection;
        }
        const int dChoisie = DirectionChoisie(texteDirection, sep);
        // Class j reads chord column j − 1. For the mean, the counts of the directions sampled
        // every pas degrees are summed and multiplied by pas/180; with pas 30 that is six
        // directions, so the result is sum/6.
        for (int j = 1; j <= ClassesCSD; ++j) {
            const int c = j - 1;
            double compte;
            if (dChoisie >= 0) {
                compte = comptes.HistoTraversees(8, dChoisie, c);
            } else {
                double somme2 = 0;
                for (int d = 0; d <= 179; d += pas) somme2 += comptes.HistoTraversees(8, d, c);
                compte = somme2 * pas / 180.0;
            }
            // Seeding with the chosen count keeps min ≤ count ≤ max even for a direction off the
            // sampled grid, e.g. 45 with pas 30.
            double mn = compte, mx = compte;
            for (int d = 0; d <= 179; d += pas) {
                const double v = comptes.HistoTraversees(8, d, c);
                if (v < mn) mn = v;
                if (v > mx) mx = v;
            }
            etat.T(j, ColCompte) = compte;
            etat.T(j, ColMin) = mn;
            etat.T(j, ColMax) = mx;
        }

        // Mean chord length (pixels); 0 when the chosen counts are all 0.
        double sxl = 0, sx = 0;
        for (int j = 1; j <= ClassesCSD; ++j) {
            sxl += etat.T(j, ColCompte) * etat.T(j, ColL);
            sx += etat.T(j, ColCompte);
        }
        // Example: 2 chords in the class centred at 2 and 1 in the class centred at 5 give (4 + 5)
        // / 3 = 3 pixels.
        const double H = sx > 0 ? sxl / sx : 0.0;
        s.lblHintercepts = Fixe(H, "0.00", sep);
        s.lblHinterceptscm = Fixe(H * lp, "0.000", sep);
        etat.HMoyen = H;

        // 4·atan(1) is π, so the factor is 4/π.
        const double cpi = e.QuatreSurPi ? 4.0 / (4.0 * std::atan(1.0)) : 1.0;
        double D;
        switch (e.Option) {
            case 0: D = 1; etat.TypeCSD = 0; break;
            case 1: D = H; etat.TypeCSD = 1; break;
            case 2: D = H * H * cpi; etat.TypeCSD = 2; break;
            default: D = 0; etat.TypeCSD = 3; break;
        }
        // A zero divisor (the default option, or H = 0 for options 1 and 2) becomes 1/cpi, so
        // dividing by it multiplies by cpi. Any other divisor, option 0 included, is multiplied by
        // the pixel length when OptionHcm is 1.
        if (D == 0) {
            D = 1 / cpi;
        } else if (etat.OptionHcm == 1) {
            D = D * lp;
        }
        for (int j = 1; j <= ClassesCSD; ++j)
            for (int col = ColMin; col <= ColMax; ++col) etat.T(j, col) = etat.T(j, col) / D;

        // Three-class filter, then the count maximum.
        for (int col = ColMin; col <= ColMax; ++col) {
            if (e.Filtre) {
                // ColCumul holds the new values until all are computed, so each class is smoothed
                // from unfiltered neighbours; classes 1 and 128 stay unchanged. With weights 0.25,
                // 0.5, 0.25, counts 0, 4, 0 become 1, 2, 1 in the three classes around the peak.
                for (int j = 2; j <= 127; ++j)
                    etat.T(j, ColCumul) = w0 * etat.T(j - 1, col) + w1 * etat.T(j, col) + w2 * etat.T(j + 1, col);
                for (int j = 2; j <= 127; ++j) etat.T(j, col) = etat.T(j, ColCumul);
            }
            for (int j = 1; j <= ClassesCSD; ++j)
                if (etat.T(j, col) > etat.MaxComptesCSD) etat.MaxComptesCSD = etat.T(j, col);
        }

        s.valeurs = true;
        // One format, chosen from the largest of all three columns, is used for every cell.
        const std::string motifComptes = MotifDecade(etat.MaxComptesCSD);
        for (int j = 1; j <= ClassesCSD; ++j)
            for (int col = ColMin; col <= ColMax; ++col)
                s.Col3a7[static_cast<std::size_t>(col - 1)][static_cast<std::size_t>(j)] =
                    Fixe(etat.T(j, col), motifComptes.c_str(), sep);

        // Densities per squared table unit of area and per table unit of class width.
        int lignePic = 0;
        for (int col = ColMin; col <= ColMax; ++col) {
            for (int j = 1; j <= ClassesCSD; ++j) {
                // f² turns etat.SurfaceCm, taken in the image unit, into squared table units, and
                // pasCSD·lp·f is the class width in table units. Each result goes four columns to
                // the right of its source. lignePic ends on the row of the largest density in any
                // of the three columns.
                const double dens = etat.T(j, col) / (f * f * etat.SurfaceCm) / (pasCSD * lp * f);
                etat.T(j, col + 4) = dens;
                if (dens > etat.MaxDensiteCSD) {
                    etat.MaxDensiteCSD = dens;
                    lignePic = j;
                }
                if (col == ColCompte) etat.T(j, ColLn) = dens > 0 ? std::log(dens) : 0.0;
            }
        }
        const std::string motifDensites = MotifDecade(etat.MaxDensiteCSD);
        for (int j = 1; j <= ClassesCSD; ++j) {
            const double d = etat.T(j, ColDensite);
            s.Col3a7[3][static_cast<std::size_t>(j)] = Fixe(d, motifDensites.c_str(), sep);
            s.Col3a7[4][static_cast<std::size_t>(j)] = d > 0 ? Fixe(std::log(d), "0.00", sep) : std::string("0");
        }

        // Automatic bounds of the fit.
        if (!(NombreBoite(e.TexteClassMax, sep) > 0)) {
            if (!(NombreBoite(e.TexteClassMin, sep) > 0)) {
                if (lignePic > 1) lignePic -= 1;
                s.txtClassMinI = Fixe(etat.T(lignePic, ColL) * lp, "0.000", sep);
            }
            int r = lignePic + 1;
            while (r < LignesCSD - 1 && etat.T(r, ColDensite) > 0 && r < 128) ++r;
            s.txtClassMaxI = Fixe(etat.T(r, ColL) * lp, "0.000", sep);
        }
    }

    // 12. Class centres in the image unit.
    for (int j = 1; j <= ClassesCSD; ++j) etat.T(j, ColL) = etat.T(j, ColL) * lp;
    // 13. Cumulative counts.
    etat.T(128, ColCumul) = 0;
    // Each row ends up with the count of its own class and of all longer ones, starting from 0 at
    // row 128; this reuses the filter's scratch column.
    for (int j = 127; j >= 1; --j) etat.T(j, ColCumul) = etat.T(j + 1, ColCumul) + etat.T(j, ColCompte);

    s.montre = true;
    s.fin = SortieCSD::Fin::Fait;
    return s;
}

AxeCSD AjusteAxeCSD(const EtatCSD& etat) {
    // r is the last row with a positive value in any of columns 1..7; the axis ends at the centre
    // of the row after it. Example: d = 36 gives p = 10 (the first power of ten with 36/15 ≤ p), n
    // = 4 and Lmax = 40. Then b = 2.5, and the step grows 2.5 → 5 until 40/5 = 8 ≤ 10, so Pas is
    // 5.
    int r = 0;
    for (int j = 1; j <= 127; ++j)
        for (int col = 1; col <= 7; ++col)
            if (etat.T(j, col) > 0) r = j;
    const double d = etat.T(r + 1, ColL);
    double p = 1e-7;
    while (d / 15 > p) p *= 10;
    const double n = PartieEntiere(d / p) + 1;
    AxeCSD a;
    a.Lmax = n * p;
    double b;
    if (n <= 3) b = p / 10;
    else if (n <= 4) b = p / 4;
    else if (n <= 5) b = p / 2;
    else b = p;
    double s = b;
    while (a.Lmax / s > 10) s += b;
    a.Pas = s;
    return a;
}

CopieCSD TexteCopieCSD(const EtatCSD& etat, const std::string& nomFichier, const std::string& titre,
                       const std::string& unite, char sep) {
    static const char* const Noms[4][2] = {{"Nl(Nl/1)", "Log Nl(Nl/1)"},
                                           {"Na(Nl/H)", "Log Na(Nl/H)"},
                                           {"Nv(Nl/H²)", "Log Nv(Nl/H²)"},
                                           {"Nl", "Log Nl"}};
    // Any TypeCSD outside 0..3 falls back to the plain Nl names.
    const int type = etat.TypeCSD >= 0 && etat.TypeCSD <= 3 ? etat.TypeCSD : 3;
    CopieCSD c;
    std::string& t = c.entete;
    t += nomFichier + "\r\n";
    t += titre + "\r\n";
    t += "H\t" + TexteNombre(etat.HMoyen, sep) + "\tpxl\r\n";
    t += "L " + unite + "\tmin\tcpt\tmax\t" + Noms[type][0] + "\t" + Noms[type][1] + "\r\n";
    // entete holds only the four header lines; texte repeats them and adds one line per class with
    // six tab-ended values.
    c.texte = t;
    for (int i = 1; i <= ClassesCSD; ++i) {
        for (int col : {ColL, ColMin, ColCompte, ColMax, ColDensite, ColLn})
            c.texte += TexteNombre(etat.T(i, col), sep) + "\t";
        c.texte += "\r\n";
    }
    return c;
}
