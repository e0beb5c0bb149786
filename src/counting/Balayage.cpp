/*
 * Sets up and runs the directional sweep that counts intercepts over the analysis frame.
 * FaitConfig copies the phase (or grey) value of every pixel into 64 x 64 tiles, precomputes the
 * window score tables and sizes the per-worker bit maps, all into one Config that the workers
 * read. CompteIntercepts clears the intercept map and lists the directions. It then runs a
 * Travailleur over each direction, inline or on threads that pull directions from an atomic
 * counter, merges the worker maps into CarteIntercepts and normalises the tables. TraceDirection
 * reuses the same set-up for one traced direction, and FormeDetecteurEnVigueur picks the detector
 * width from the processor and any imposed width.
 */
#include "counting/BalayageInterne.h"

#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

#include "shell/Memoire.h"

using namespace balayage;

// Both components are kept to thousandths: the value times 1000, plus 0.5, goes through Arrondi
// and is divided back by 1000.
VecteurDirection Vecteur(int theta) {
    const double pi = 4 * std::atan(1.0);
    const double a = theta * pi / 180;
    VecteurDirection v;
    v.c = Arrondi(std::cos(a) * 1000 + 0.5) / 1000.0;
    v.s = Arrondi(std::sin(a) * 1000 + 0.5) / 1000.0;
    return v;
}

// The profile length is the diagonal of the frame less two pixels per side, plus 200: a 4098 x
// 4098 frame gives sqrt(4096² + 4096²) + 200, about 5992.6 before Arrondi.
std::int32_t LongueurProfil(std::int32_t la, std::int32_t ha) {
    const double a = la - 2.0, b = ha - 2.0;
    return Arrondi(std::sqrt(a * a + b * b) + 200);
}

namespace {

// Zero means no width imposed; read at each call of FormeDetecteurEnVigueur.
std::atomic<int> largeurImposee{0};

#if defined(__SSE2__) && (defined(__x86_64__) || defined(__i386__))
// LZCNT is told by bit 5 of ECX in the extended features (leaf 0x80000001,
// named ABM on AMD, LZCNT on Intel), read here directly: not every compiler's
// __builtin_cpu_supports knows it by name.
bool AZerosHautMateriel() {
    // __get_cpuid returns 0 when the extended leaf does not exist, which counts as no LZCNT.
    unsigned a = 0, b = 0, c = 0, d = 0;
    return __get_cpuid(0x80000001u, &a, &b, &c, &d) != 0 && (c & (1u << 5)) != 0;
}
#endif

// v sized n, every element `valeur`. Storage that must grow is taken anew on
// huge pages (these buffers are tens of MB and touched whole).
template <typename T>
void Dimensionne(std::vector<T>& v, std::size_t n, T valeur) {
    // Swapping with an empty vector first releases the old block, so old and new storage are never
    // held together. The page advice is given before assign writes, and so before any page is
    // touched.
    if (v.capacity() < n) {
        std::vector<T>().swap(v);
        v.reserve(n);
        memoire::ConseillePagesLarges(v.data(), n * sizeof(T));
    }
    // assign runs even when storage is reused, so every element is reset to `valeur` on each call.
    v.assign(n, valeur);
}

// cfg keeps raw pointers into the caller's classes, classes16 and cartes, so these buffers must
// outlive every use of cfg and must not be resized while it is in use.
void FaitConfig(Travail& t, const ParametresBalayage& pb, std::vector<std::uint8_t>& classes,
                std::vector<std::uint16_t>& classes16, std::vector<std::uint64_t>& cartes, int nbTravailleurs,
                Config& cfg) {
    ImageStore& im = t.image;
    EtatComptage& e = t.comptage;
    TablesComptage& tc = t.comptes;
    TablePhases& ph = t.phases;
    ParametresComptage& p = e.parametres;
    const CadreAnalyse& cadre = e.cadre;
    const bool disque = p.Disque;
    const int affichage = p.AffichageDirect;
    const std::int32_t Q = LongueurProfil(cadre.LargeurAnalyse, cadre.HauteurAnalyse);
    cfg.W = im.Largeur;
    cfg.H = im.Hauteur;
    // Tiles are 64 x 64 pixels, rounded up on both sides: W = H = 4096 gives 64 tiles per row and
    // 64 x 64 x 4096 = 16,777,216 tile pixels.
    cfg.tuilesParLigne = (cfg.W + 63) / 64;
    const std::int64_t tailleTuiles = cfg.tuilesParLigne * ((cfg.H + 63) / 64) * 4096;
    // Compact tiles are flagged only when the total stays below 2^31 and the tile row and column
    // counts below 2^15.
    cfg.tuilesCompactes = tailleTuiles < (std::int64_t{1} << 31) && (cfg.H >> 6) < (1 << 15) &&
                          cfg.tuilesParLigne < (1 << 15);
    const bool gris = p.ComptageGris;
    if (!gris) {
        // Tile pixels past W or H in the last tiles keep the fill value 8, like any out-of-range
        // phase.
        Dimensionne(classes, static_cast<std::size_t>(tailleTuiles), std::uint8_t{8});
        std::uint8_t* const tuiles = classes.data();
        EnBandes(cfg.H, ThreadsDemandes(pb.NbThreads), [&](std::int64_t debut, std::int64_t fin) {
            for (std::int64_t y = debut; y < fin; ++y) {
                const std::int32_t* src = im.PhasePixel.ligne(y);
                const std::int64_t py = cfg.PartieY(static_cast<std::int32_t>(y));
                for (std::int32_t x = 0; x < cfg.W; ++x)
                    tuiles[py + Config::PartieX(x)] =
                        (src[x] >= 0 && src[x] <= 7) ? static_cast<std::uint8_t>(src[x]) : 8;
            }
        });
        // Only one of cfg.classes and cfg.classes16 is set by a call, depending on the counting
        // mode.
        cfg.classes = classes.data();
    } else {
        // Grey levels 0..255, and 256 outside the frame or at the excluded level.
        Dimensionne(classes16, static_cast<std::size_t>(tailleTuiles), std::uint16_t{256});
        std::uint16_t* const tuiles = classes16.data();
        EnBandes(cfg.H, ThreadsDemandes(pb.NbThreads), [&](std::int64_t debut, std::int64_t fin) {
            for (std::int64_t y = debut; y < fin; ++y) {
                const std::int32_t* src = im.PhasePixel.ligne(y);
                const std::int64_t py = cfg.PartieY(static_cast<std::int32_t>(y));
                for (std::int32_t x = 0; x < cfg.W; ++x)
                    tuiles[py + Config::PartieX(x)] =
                        (src[x] >= 0 && src[x] <= 255) ? static_cast<std::uint16_t>(src[x]) : 256;
            }
        });
        cfg.classes16 = classes16.data();
    }
    const int h = e.filtre.DemiFiltre;
    cfg.h = h;
    cfg.x0 = cadre.MargeGauche + 1;
    cfg.y0 = cadre.MargeHaut + 1;
    cfg.x1 = cadre.MargeGauche + cadre.LargeurAnalyse - 1;
    cfg.y1 = cadre.MargeHaut + cadre.HauteurAnalyse - 1;
    cfg.LA = cadre.LargeurAnalyse;
    cfg.HA = cadre.HauteurAnalyse;
    // The sweep bounds lie 1 + h inside the frame bounds so that a window of half-width h fits:
    // with MargeGauche 0 and h = 2, x0 = 1 and sx0 = 4.
    cfg.sx0 = cfg.x0 + 1 + h;
    cfg.sx1 = cfg.x1 - 1 - h;
    cfg.sy0 = cfg.y0 + 1 + h;
    cfg.sy1 = cfg.y1 - 1 - h;
    cfg.disque = disque;
    // Same centre and radius formulas as Geometrie; the two must stay in step. MargeGauche 0 and
    // LargeurAnalyse 4096 give 2047 before Arrondi.
    cfg.xc = Arrondi((2.0 * cadre.MargeGauche + cadre.LargeurAnalyse) / 2 - 1);
    cfg.yc = Arrondi((2.0 * cadre.MargeHaut + cadre.HauteurAnalyse) / 2 - 1);
    {
        // The disc radius is half the smaller inner side; R2 is its square.
        const double m = std::min(cadre.LargeurAnalyse - 2, cadre.HauteurAnalyse - 2);
        cfg.R2 = Arrondi(std::pow(m / 2, 2));
    }
    cfg.Q = Q;
    cfg.M = Arrondi(Q / 2.0);
    cfg.mode = gris ? ModeDetecteur::Gris : p.VersionN ? ModeDetecteur::VersionN : ModeDetecteur::Standard;
    // Grey-level counting fills slot 0 alone, whatever the phase rows.
    cfg.dpc = gris ? 0 : ph.DernierePhaseComptee;
    // PhaseMasque counts from 1: zero or less, or grey counting, gives -1, no mask.
    cfg.masque = !gris && ph.PhaseMasque >= 1 ? ph.PhaseMasque - 1 : -1;
    cfg.I = e.filtre.Interligne;
    cfg.pasCSD = pb.PasCSD;
    cfg.pas = pb.PasAngulaire;
    cfg.SF = e.filtre.SeuilFiltre;
    cfg.deuxSF = 2 * e.filtre.SeuilFiltre;
    cfg.u = e.filtre.FacteurFiltre * e.filtre.SeuilComptage;
    for (int i = 0; i < 10; ++i) cfg.poids[i] = e.filtre.PoidsFiltre[i];
    {
        // The window holds 2h positions, so each table has 2^(2h) entries indexed by the bit
        // pattern of the positions: h = 2 gives 16 entries per table.
        const int n2 = 2 * h;
        for (int v = 0; v < 2; ++v) cfg.scoreLUT[v].assign(std::size_t{1} << n2, 0.0);
        for (unsigned b = 0; b < (1u << n2); ++b) {
            int uns = 0, zeros = 0;
            for (int i = 0; i < n2; ++i) ((b >> i) & 1 ? uns : zeros) += cfg.poids[i];
            // With the centre in the slot (v = 1) the score is the weight of the set positions;
            // otherwise it is 2 SeuilFiltre less the weight of the clear positions.
            cfg.scoreLUT[1][b] = uns;
            cfg.scoreLUT[0][b] = 2 * cfg.SF - zeros;
        }
        // ge covers both slots, indexed (v << 2h) | pattern, and is 1 where the score reaches
        // SeuilFiltre.
        cfg.ge.assign(std::size_t{2} << n2, 0);
        for (int v = 0; v < 2; ++v)
            for (unsigned b = 0; b < (1u << n2); ++b)
                cfg.ge[(static_cast<std::size_t>(v) << n2) | b] = cfg.scoreLUT[v][b] >= cfg.SF;
        cfg.offCentre[0] = Arrondi(0 + h / 2.0);
        cfg.offCentre[1] = Arrondi(1 + h / 2.0) - 1;
        // The score grows with the window sum S (the weight of the slot's
        // positions): with the centre in the slot it is S, otherwise
        // 2 SeuilFiltre - (total weight - S).
        int totalPoids = 0;
        for (int i = 0; i < n2; ++i) totalPoids += cfg.poids[i];
        for (int v = 0; v < 2; ++v) {
            // The downward loop leaves the smallest passing S, or totalPoids + 1 when none passes.
            // With total 10 and SeuilFiltre 6, slot 1 needs S >= 6 and slot 0 needs 12 - (10 - S)
            // >= 6, so S >= 4.
            cfg.seuilS[v] = totalPoids + 1;
            for (int S = totalPoids; S >= 0; --S) {
                const double score = v ? static_cast<double>(S) : 2 * cfg.SF - (totalPoids - S);
                if (score >= cfg.SF) cfg.seuilS[v] = S;
            }
        }
        for (int par = 0; par < 2; ++par) {
            cfg.geParite[par].assign(std::size_t{1} << n2, 0);
            // The slot is read from the centre bit of the pattern itself, so geParite gives the ge
            // result for each parity with one lookup on the pattern.
            const int bit = cfg.offCentre[par] + h - 1;
            for (unsigned b = 0; b < (1u << n2); ++b)
                cfg.geParite[par][b] = cfg.ge[(static_cast<std::size_t>((b >> bit) & 1u) << n2) | b];
        }
    }
    cfg.cptBrut = p.CptBrut;
    cfg.cptPlus = p.CptPlus;
    cfg.grisExclu = e.gris.GrisExclu;
    cfg.travail = im.ImageTravail.data();
    cfg.travailLigne = im.ImageTravail.n0();
    cfg.scalaire = pb.DetecteurScalaire;
    {
        const FormeDetecteur f = FormeDetecteurEnVigueur();
        cfg.largeur = f.largeur;
        cfg.large64 = f.vecteurs64;
        // 32-wide vectors are flagged only when 64-wide ones are not in use.
        cfg.large32 = !cfg.large64 && cfg.largeur >= 32;
    }
    // The crossing class of every length from 0 to Q + 1 is precomputed; a PasCSD below 1 is taken
    // as 1.
    cfg.classeLongueur.resize(static_cast<std::size_t>(cfg.Q) + 2);
    for (std::size_t l = 0; l < cfg.classeLongueur.size(); ++l)
        cfg.classeLongueur[l] = ClasseTraversee(static_cast<std::int64_t>(l), std::max(1, cfg.pasCSD));
    cfg.parCellule = e.grille.NbFenetres > 1;
    cfg.grille = &e.grille;
    cfg.comptes = tc.ComptesIntercepts.data();
    // The sweep marks private tiled bit maps, merged into the intercept map at
    // the end: up to eight, one per worker (more would cost more memory than
    // the atomic marking of a shared map costs time).
    cfg.cartePlan = tailleTuiles;
    // Between one and eight maps, whatever the worker count.
    cfg.nbCartes = std::clamp(nbTravailleurs, 1, 8);
    // One bit per tile pixel and counted slot. A dpc of -1 still gets one plane: 16,777,216 / 64 =
    // 262,144 words per plane.
    cfg.carteMots = cfg.cartePlan / 64 * std::max(cfg.dpc + 1, 1);
    {
        const std::size_t mots = static_cast<std::size_t>(cfg.carteMots) * static_cast<std::size_t>(cfg.nbCartes);
        // The maps are taken anew only on a size change; otherwise they are zeroed in parallel
        // bands, reusing their pages.
        if (cartes.size() != mots) Dimensionne(cartes, mots, std::uint64_t{0});
        else
            EnBandes(static_cast<std::int64_t>(mots), ThreadsDemandes(pb.NbThreads),
                     [&](std::int64_t a, std::int64_t b) { std::fill(cartes.data() + a, cartes.data() + b, 0); });
    }
    cfg.cartes = cartes.data();
    cfg.affichage = affichage;
    if (affichage != 0) {
        // The view row stride is set only when the count is displayed.
        cfg.tamponLigne = im.LargeurAlignee;
    }
    for (int i = 0; i < 9; ++i) cfg.couleurs[i] = ph.CouleursAffichage[i];
    cfg.couleurIntercept = e.CouleurIntercept;

}
}  // namespace

// Stored atomically; the next FormeDetecteurEnVigueur call sees it.
void ImposeLargeurDetecteur(int largeur) { largeurImposee.store(largeur); }

FormeDetecteur FormeDetecteurEnVigueur() {
    FormeDetecteur f;
#if defined(__SSE2__) && (defined(__x86_64__) || defined(__i386__))
    const int imposee = largeurImposee.load();
    // The wide detectors also use the bit scans of these processors.
    const bool avx2 = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") &&
                      __builtin_cpu_supports("bmi2") && AZerosHautMateriel() && __builtin_cpu_supports("popcnt");
    const bool avx512 = avx2 && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
    // 64 when AVX-512 is present and no width or a width of 64 or more is imposed; else 32 with
    // AVX2 unless 16 is imposed; else 16. On other processors the default FormeDetecteur is
    // returned.
    f.largeur = avx512 && (imposee == 0 || imposee >= 64) ? 64 : avx2 && imposee != 16 ? 32 : 16;
    // Using 64-bit lanes on 64-wide vectors also needs AVX512VL.
    f.vecteurs64 = f.largeur == 64 && __builtin_cpu_supports("avx512vl");
#endif
    return f;
}

// The geometry of FaitConfig without building tiles or tables.
GeometrieBalayage Geometrie(const Travail& t) {
    const CadreAnalyse& cadre = t.comptage.cadre;
    GeometrieBalayage g;
    g.Q = LongueurProfil(cadre.LargeurAnalyse, cadre.HauteurAnalyse);
    g.M = Arrondi(g.Q / 2.0);
    g.xc = Arrondi((2.0 * cadre.MargeGauche + cadre.LargeurAnalyse) / 2 - 1);
    g.yc = Arrondi((2.0 * cadre.MargeHaut + cadre.HauteurAnalyse) / 2 - 1);
    const double m = std::min(cadre.LargeurAnalyse - 2, cadre.HauteurAnalyse - 2);
    g.R2 = Arrondi(std::pow(m / 2, 2));
    return g;
}

// One direction on a private configuration: default parameters, one worker. The tiles are rebuilt
// from PhasePixel on each call and freed on return.
std::vector<LigneTrace> TraceDirection(Travail& t, int theta) {
    ParametresBalayage pb;
    std::vector<std::uint8_t> classes;
    std::vector<std::uint16_t> classes16;
    std::vector<std::uint64_t> cartes;
    Config cfg;
    FaitConfig(t, pb, classes, classes16, cartes, 1, cfg);
    // Cleared after FaitConfig so the traced sweep draws nothing on the view.
    cfg.affichage = 0;
    std::vector<LigneTrace> lignes;
    Travailleur w(cfg);
    w.trace = &lignes;
    w.Direction(theta);
    return lignes;
}

ResultatBalayage CompteIntercepts(Travail& t, const ParametresBalayage& pb, const Progression& progression,
                                  const RappelsComptage& rappels) {
    ResultatBalayage res;
    ImageStore& im = t.image;
    EtatComptage& e = t.comptage;
    TablesComptage& tc = t.comptes;
    TablePhases& ph = t.phases;
    ParametresComptage& p = e.parametres;
    const bool anglais = p.Anglais;
    const bool disque = p.Disque;
    const int affichage = p.AffichageDirect;
    const int cfx = e.grille.CFX, cfy = e.grille.CFY;

    tc.ZoneCirculaire = disque ? 1 : 0;
    progression.Debut(179, anglais ? "Prep. mem. Intercepts" : "Prép. mem. comptage des intercepts");
    // Each callback is optional and is checked before being called.
    if (affichage != 0) {
        tc.ImageTampon.redim(im.Largeur, im.Hauteur);
        if (rappels.boutonsPhases) rappels.boutonsPhases(true);
    }
    progression.Debut(179, anglais ? "Prep. Intercepts" : "Prép. comptage des intercepts");
    PrepareFiltre(p, e.filtre);
    tc.ClasseMaxTraversee = 0;
    if (im.CarteIntercepts.n0() == im.LargeurAlignee && im.CarteIntercepts.n1() == im.Hauteur &&
        im.CarteIntercepts.n2() == 9) {
        // Only pieces holding a mark are written, and pages never written
        // (a fresh map, planes no count used) are not even read: a map that
        // is all zero costs no fresh memory.
        std::uint8_t* const d = im.CarteIntercepts.data();
        // Pieces of 2 MiB, the last one shortened: a 4096 x 4096 map of 9 planes is 150,994,944
        // bytes, exactly 72 pieces.
        constexpr std::int64_t Morceau = std::int64_t{1} << 21;
        const std::int64_t taille = static_cast<std::int64_t>(im.CarteIntercepts.size());
        EnBandes((taille + Morceau - 1) / Morceau, ThreadsDemandes(pb.NbThreads), [&](std::int64_t a, std::int64_t b) {
            for (std::int64_t m = a; m < b; ++m)
                memoire::EffaceSaufVierges(d + m * Morceau,
                                           static_cast<std::size_t>(std::min(Morceau, taille - m * Morceau)));
        });
    } else {
        // A map of another shape is reallocated with the aligned width, the height and 9 planes.
        im.CarteIntercepts.redim(im.LargeurAlignee, im.Hauteur, 9);
    }
    progression.Debut(179, anglais ? "Counting Intercepts" : "Comptage des intercepts");

    e.PasAngulaire = pb.PasAngulaire;
    e.Interligne = e.filtre.Interligne;
    e.PasCSD = pb.PasCSD;
    tc.EffaceAvantComptage();
    // Display modes 2 and 3 start from a copy of the working image.
    if (affichage == 2 || affichage == 3) tc.ImageTampon = im.ImageTravail;

    // Configuration shared by the workers. The tiled classes and map are kept
    // between counts, so that a new count does not fault in fresh pages.
    std::vector<int> directions;
    // PasAngulaire must be positive or this loop never ends; a step of 10 gives the 18 directions
    // 0, 10, ..., 170.
    for (int theta = 0; theta <= 179; theta += pb.PasAngulaire) directions.push_back(theta);
    // A count of 0 or less asks for the hardware thread count, which may itself be 0, hence the
    // floor of 1. A displayed count runs on one thread because the view buffer is shared, and
    // there are never more threads than directions: step 180 gives one.
    int nbThreads = pb.NbThreads > 0 ? pb.NbThreads : static_cast<int>(std::thread::hardware_concurrency());
    if (nbThreads < 1) nbThreads = 1;
    if (affichage != 0) nbThreads = 1;
    nbThreads = std::min<int>(nbThreads, static_cast<int>(directions.size()));
    res.threads = nbThreads;

    std::vector<std::uint8_t>& classes = e.TamponClasses;
    Config cfg;
    // The capped thread count sizes the worker maps.
    FaitConfig(t, pb, classes, e.TamponGris, e.TamponCarte, nbThreads, cfg);

    if (nbThreads == 1) {
        Travailleur w(cfg);
        for (int theta : directions) {
            // Modes 1 and 2 redraw each direction on a fresh copy of the working image; mode 3
            // keeps the drawings of all directions.
            if (affichage == 1 || affichage == 2) {
                tc.ImageTampon = im.ImageTravail;
            }
            if (affichage != 0) cfg.tampon = tc.ImageTampon.data();
            progression.Avance(theta);
            w.Direction(theta);
            // Verse adds the worker's results of this direction into the shared tables.
            w.Verse(tc);
            if (affichage != 0) {
                im.ImageAffichee = tc.ImageTampon;
                if (rappels.afficheVue) rappels.afficheVue();
            }
        }
        tc.ClasseMaxTraversee = w.classeMax;
        res.lignesRefusees = w.lignesRefusees;
        res.formes = w.formes;
    } else {
        // Each thread takes the next direction index by fetch_add until the list runs out, so slow
        // directions balance across threads. Per-thread results go to slots indexed by id, read
        // only after the joins.
        std::atomic<std::size_t> suivante{0};
        std::atomic<int> faites{0};
        std::vector<std::int32_t> classeMax(static_cast<std::size_t>(nbThreads), 0);
        std::vector<int> refusees(static_cast<std::size_t>(nbThreads), 0);
        std::vector<FormesLancees> formes(static_cast<std::size_t>(nbThreads));
        auto travail = [&](int id, bool principal) {
            Travailleur w(cfg, id, nbThreads);
            for (;;) {
                const std::size_t i = suivante.fetch_add(1);
                if (i >= directions.size()) break;
                w.Direction(directions[i]);
                w.Verse(tc);
                const int n = faites.fetch_add(1) + 1;
                // Only the calling thread reports progress: directions done times the step, capped
                // at 179.
                if (principal) progression.Avance(std::min(179, n * pb.PasAngulaire));
            }
            classeMax[static_cast<std::size_t>(id)] = w.classeMax;
            refusees[static_cast<std::size_t>(id)] = w.lignesRefusees;
            formes[static_cast<std::size_t>(id)] = w.formes;
        };
        std::vector<std::thread> fils;
        // The calling thread runs as worker 0 and joins the others before their results are
        // merged.
        for (int i = 1; i < nbThreads; ++i) fils.emplace_back(travail, i, false);
        travail(0, true);
        for (auto& f : fils) f.join();
        tc.ClasseMaxTraversee = *std::max_element(classeMax.begin(), classeMax.end());
        for (int r : refusees) res.lignesRefusees += r;
        for (const FormesLancees& f : formes) {
            res.formes.detecteur |= f.detecteur;
            res.formes.echantillonnage |= f.echantillonnage;
        }
    }

    // The marks into the intercept map, which is all zero here: a 1 at every
    // bit set in any worker's map (a block of 8 x 8 pixels is one 64-bit word).
    const int nbCartes = std::min(cfg.nbCartes, nbThreads);
    for (int k = 0; k <= cfg.dpc; ++k)
        EnBandes((cfg.H + 7) / 8, ThreadsDemandes(pb.NbThreads), [&](std::int64_t debut, std::int64_t fin) {
            for (std::int64_t bande = debut; bande < fin; ++bande) {
                const std::int32_t y = static_cast<std::int32_t>(bande * 8);
                // Each band covers 8 rows, so one word holds an 8 x 8 block; bit b marks pixel (x
                // + b % 8, y + b / 8): b = 19 gives x + 3, y + 2. The inner loop clears the lowest
                // set bit each turn.
                const std::uint64_t* src = cfg.cartes + ((cfg.cartePlan * k + cfg.PartieY(y)) >> 6);
                for (std::int32_t x = 0; x < cfg.W; x += 8) {
                    const std::int64_t i = Config::PartieX(x) >> 6;
                    std::uint64_t mot = 0;
                    for (int c = 0; c < nbCartes; ++c) mot |= src[i + c * cfg.carteMots];
                    for (; mot; mot &= mot - 1) {
                        const int b = __builtin_ctzll(mot);
                        im.CarteIntercepts(x + (b & 7), y + (b >> 3), k) = 1;
                    }
                }
            }
        });

    // Normalisation.
    const int diviseur = (p.VersionN && !p.ComptageGris) ? 4 : 2;
    // Grey-level counting fills the cellules of slot 0 even when no phase row is counted.
    const int dernierCellules = p.ComptageGris ? std::max(0, static_cast<int>(ph.DernierePhaseComptee))
                                               : ph.DernierePhaseComptee;
    // The cell count is (CFX + 1) x (CFY + 1).
    tc.Normalise(pb.PasAngulaire, dernierCellules, ph.DernierePhase, (cfx + 1) * (cfy + 1), diviseur,
                 e.filtre.Interligne);

    if (affichage != 0) {
        // Mode 3 leaves the drawn view; the other modes show the working image again, and the
        // buffer is shrunk to 1 x 1.
        if (affichage != 3) im.ImageAffichee = im.ImageTravail;
        if (rappels.afficheVue) rappels.afficheVue();
        tc.ImageTampon.redim(1, 1);
        if (rappels.boutonsPhases) rappels.boutonsPhases(false);
    }
    progression.Fin();

    // The settings of this count are recorded, keeping the previous LongueurPixel.
    tc.Reglages = ReglagesDuComptage(t, pb.PasAngulaire, pb.PasCSD, tc.Reglages.LongueurPixel);
    return res;
}
