// Pictures of known shapes, counted by the real count, then turned into
// Fourier results and the traverse rose: the direction and the axial ratio
// found must be those of the shapes.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "commun/Images.h"
#include "counting/Comptage.h"
#include "counting/CopieComptes.h"
#include "dessin_SurfaceTest.h"
#include "results/LiaisonResultats.h"
#include "results/Rose.h"
#include "shell/Travail.h"

namespace {

void Compte(Travail& t, int pasAngulaire) {
    ParametresComptage& p = t.comptage.parametres;
    p.IndexInterligne = 0;  // spacing 1
    p.TextePasAngulaire = std::to_string(pasAngulaire);
    p.TexteEchelle = "10";
    ResultatComptage r = Comptage(t, Progression{}, RappelsComptage{});
    ASSERT_EQ(r.statut, StatutComptage::Termine) << r.message.fr;
}

double EcartAngle(double a, double b) {
    double e = std::fmod(std::fabs(a - b), 180.0);
    return std::min(e, 180.0 - e);
}

struct Resultat {
    ResultatsFourier* r;
    ResultatRose rose;
};

// The results engine fed from the count as the program feeds it, then the
// traverse rose drawn from the same results.
Resultat Resultats(Travail& t) {
    EntreeFourier e;
    RemplitEntreeComptage(e, t);
    e.Aleatoire = [] { return 0.5; };
    CalculeResultatsFourier(t.comptes, e, t.fourier);
    EXPECT_EQ(t.fourier.Issue, IssueFourier::Complet);
    EntreesRose er;
    LieEntreesRose(er, t.fourier, t.comptes, LongueurPixelResultats(t));
    SurfaceTest s(600, 600);
    OptionsRose o;
    o.LettresPhases = LettresPhasesCochees(e);
    return {&t.fourier, DessineRose(s, t.dessins, er, o, RoseTraversees, 0)};
}

}  // namespace

TEST(VeriteComptage, AlignedEllipsesGiveTheirDirectionAndRatio) {
    struct {
        double R, psi;
        double ideal;
    } cas[] = {{2, 90, 1.9975}, {2, 30, 1.9975}, {3, 0, 2.9655}, {3, 120, 2.9655}};
    for (auto& k : cas) {
        auto t = std::make_unique<Travail>();
        ChampEllipses(*t, 12 * k.R, 12, k.psi, static_cast<int>(24 * k.R + 14), 6);
        Compte(*t, 5);
        Resultat res = Resultats(*t);
        const ValeursStereo& v = res.r->valeurs;
        EXPECT_LT(EcartAngle(v.psi, k.psi), 2.0) << "R " << k.R << " psi " << k.psi << " found " << v.psi;
        ASSERT_TRUE(v.RDisponible);
        EXPECT_NEAR(v.R, k.ideal, 0.05 * k.ideal) << "R " << k.R << " psi " << k.psi;
        // The traverse rose's legend reads the same ellipse.
        ASSERT_TRUE(res.rose.Dessinee);
        ASSERT_TRUE(res.rose.RapportDefini);
        EXPECT_NEAR(res.rose.RapportAxes, v.R, 1e-9 * v.R) << k.psi;
        EXPECT_LT(EcartAngle(res.rose.AngleRose, v.psi), 1e-6) << res.rose.AngleRose << " " << v.psi;
        // The rose is kept as drawing list 1.
        EXPECT_FALSE(t->dessins.Listes[ListeRose].Vide());
    }
}

TEST(VeriteComptage, DiscsGiveARatioNearOne) {
    auto t = std::make_unique<Travail>();
    ChampEllipses(*t, 18, 18, 0, 56, 7);
    Compte(*t, 5);
    Resultat res = Resultats(*t);
    ASSERT_TRUE(res.r->valeurs.RDisponible);
    EXPECT_NEAR(res.r->valeurs.R, 1.0, 0.03);
    EXPECT_NEAR(res.rose.RapportAxes, res.r->valeurs.R, 1e-9);
}

TEST(VeriteComptage, WindowsTakeTheGridOfTheCount) {
    // A 3 x 2 grid counted, then the grid boxes changed: the windows are still
    // those of the count, and their counts add up to the cellules'.
    auto t = std::make_unique<Travail>();
    ChampEllipses(*t, 24, 12, 90, 62, 6);
    t->comptage.parametres.TexteCFX = "3";
    t->comptage.parametres.TexteCFY = "2";
    Compte(*t, 10);
    t->comptage.parametres.TexteCFX = "30";  // typed after the count
    t->comptage.parametres.TexteCFY = "30";
    EntreeFourier e;
    RemplitEntreeComptage(e, *t);
    EXPECT_EQ(e.CFX, 3);
    EXPECT_EQ(e.CFY, 2);
    EXPECT_EQ(e.NbFenetres, 6);
    ASSERT_NE(e.SurfaceCellule, nullptr);
    CalculeResultatsFourier(t->comptes, e, t->fourier);
    ASSERT_EQ(t->fourier.Issue, IssueFourier::Complet);
    EXPECT_EQ(t->fourier.NbFaces, 6);
    double total = 0;
    for (int w = 0; w < 6; ++w) {
        EXPECT_GT(t->fourier.AmplitudesFenetres(w, 0), 0) << w;
        EXPECT_GT(t->fourier.SurfaceFenetres[static_cast<std::size_t>(w)], 0) << w;
        total += t->fourier.SurfaceFenetres[static_cast<std::size_t>(w)];
    }
    EXPECT_EQ(t->fourier.AmplitudesFenetres(6, 0), 0);
    // Each window is 2 x 2 cellules of the 4 x 3 grid: the inner cellules are shared.
    EXPECT_GT(total, t->comptes.SurfaceAnalysee);

    // A classification with another grid after the count: its cellule tables
    // are no longer the count's and are not read.
    t->comptage.grille.CFX = 5;
    RemplitEntreeComptage(e, *t);
    EXPECT_EQ(e.SurfaceCellule, nullptr);
    EXPECT_TRUE(e.NumCellule.empty());

    // No count kept: nothing to compute.
    EffaceComptages(*t);
    EntreeFourier vide;
    RemplitEntreeComptage(vide, *t);
    EXPECT_EQ(vide.PasAngulaire, 0);
}

TEST(VeriteComptage, TheDiagramIsKeptAsListThree) {
    auto t = std::make_unique<Travail>();
    ChampEllipses(*t, 24, 12, 45, 62, 4);
    Compte(*t, 9);
    Resultats(*t);
    EnregistrementListes enr(t->dessins);
    EntreeDiagramme d;
    d.enregistrement = &enr;
    SurfaceTest s(400, 220);
    std::int16_t cas = 0;
    DessineSpectreFourier(s, cas, d, t->fourier);
    const ListeDessin& l0 = t->dessins.Listes[ListeEnregistrement];
    const ListeDessin& l3 = t->dessins.Listes[ListeDiagramme];
    ASSERT_FALSE(l3.Vide());
    ASSERT_EQ(l3.NbRecords(), static_cast<std::size_t>(t->dessins.NbElementsListe));
    for (std::size_t i = 0; i < l3.NbRecords(); ++i) {
        EXPECT_FLOAT_EQ(l3.X[i], static_cast<float>(static_cast<double>(l0.X[i]) * 1.3));
        EXPECT_EQ(l3.CouleurTrait[i], l0.CouleurTrait[i]);
    }
    EXPECT_EQ(t->dessins.TailleFigures[ListeDiagramme][0], 400.0f);
    EXPECT_EQ(l3.Textes.size(), static_cast<std::size_t>(t->dessins.NbTextesListe));
}

TEST(VeriteComptage, GreyStripesGiveNoNegativeAxisAndARoseInsideItsWindow) {
    // Smooth grey stripes (a sinusoid of period 32 and amplitude 100 across
    // 30 degrees) counted in grey levels: the order-6 series of so
    // anisotropic a count falls below 0 across the stripes.
    auto t = std::make_unique<Travail>();
    const int cote = 320;
    NouvelleImage(*t, cote, cote);
    const double pi = 4.0 * std::atan(1.0), d = 30 * pi / 180;
    for (int y = 0; y < cote; ++y)
        for (int x = 0; x < cote; ++x) {
            const auto g = static_cast<std::uint8_t>(
                std::lround(128 + 100 * std::sin(2 * pi * (x * std::cos(d) + y * std::sin(d)) / 32)));
            t->image.ImageTravail(x, y) = PixelBGR{g, g, g};
        }
    t->image.ImageAffichee = t->image.ImageTravail;
    t->comptage.parametres.ComptageGris = true;
    Compte(*t, 9);
    Resultat res = Resultats(*t);
    const ValeursStereo& v = res.r->valeurs;
    ASSERT_LT(v.Ra, 0);  // the case this guards
    EXPECT_FALSE(v.LaDisponible);
    EXPECT_FALSE(v.RDisponible);
    const LibellesFourier& l = res.r->libelles;
    for (const std::string* s : {&l.lblL12[0], &l.lblL12[2], &l.lblL12[4], &l.lblR, &l.lblK}) EXPECT_EQ(*s, "n.d.");
    ASSERT_TRUE(res.rose.Dessinee);
    EXPECT_FALSE(res.rose.RapportDefini);
    const ListeDessin& l1 = t->dessins.Listes[ListeRose];
    ASSERT_FALSE(l1.Vide());
    // Points are kept in list units (EchelleListe per pixel) over a 600 x 600 target.
    const float e = t->dessins.EchelleListe;
    const auto taille = t->dessins.TailleFigures[ListeRose];
    for (std::size_t i = 0; i < l1.NbRecords(); ++i) {
        EXPECT_TRUE(std::isfinite(l1.X[i]) && std::isfinite(l1.Y[i])) << i;
        EXPECT_TRUE(l1.X[i] >= -1e-3f && l1.Y[i] >= -1e-3f) << i << ": " << l1.X[i] << ", " << l1.Y[i];
        EXPECT_TRUE(l1.X[i] <= e * taille[0] + 1e-2f && l1.Y[i] <= e * taille[1] + 1e-2f)
            << i << ": " << l1.X[i] << ", " << l1.Y[i];
    }
}

TEST(VeriteComptage, DispersionOfAlikeLinesIsWhatTheCopyAndTheEnvelopesShow) {
    // Vertical stripes counted at the start-up spacing 4: every horizontal
    // line (direction 90) is the same, so its count has next to no spread.
    auto t = std::make_unique<Travail>();
    NouvelleImage(*t, 400, 153);
    for (int y = 0; y < 153; ++y)
        for (int x = 0; x < 400; ++x)
            if ((x / 16) % 2 == 0) t->image.ImageTravail(x, y) = Noir;
    t->image.ImageAffichee = t->image.ImageTravail;
    ParametresComptage& p = t->comptage.parametres;
    p.IndexInterligne = 3;
    p.TextePasAngulaire = "90";
    p.TexteEchelle = "10";
    ASSERT_EQ(Comptage(*t, Progression{}, RappelsComptage{}).statut, StatutComptage::Termine);
    const double C = t->comptes.ComptesIntercepts(0, 90), E = t->comptes.EcartIntercepts(0, 90);
    ASSERT_GT(C, 1500);
    EXPECT_LT(E, 1e-3 * C);

    // Column "S" of the count-table copy.
    const std::string texte = CopieComptesIntercepts(*t, EnTeteCopie{});
    const std::size_t l90 = texte.find("\r\n90\t");
    ASSERT_NE(l90, std::string::npos);
    std::istringstream champs(texte.substr(l90 + 2));
    double theta = 0, c = 0, s = -1;
    champs >> theta >> c >> s;
    EXPECT_EQ(c, C);
    EXPECT_NEAR(s, E, 1e-12 * C);

    // The dispersion envelopes of the intercept rose lie on the counts.
    EntreeFourier e;
    RemplitEntreeComptage(e, *t);
    e.Aleatoire = [] { return 0.5; };
    CalculeResultatsFourier(t->comptes, e, t->fourier);
    EntreesRose er;
    LieEntreesRose(er, t->fourier, t->comptes, LongueurPixelResultats(*t));
    EXPECT_EQ(er.EcartSelection[90], E);
    SurfaceTest surface(600, 600);
    OptionsRose o;
    o.chkComptes = true;
    o.ComptesEnRayons = false;
    o.chkSigma = true;
    ASSERT_TRUE(DessineRose(surface, t->dessins, er, o, RoseIntercepts, 0).Dessinee);
    // Counts, upper and lower envelopes: 360 / 90 + 2 points each, at
    // a = 0, 90, 180, ...; a = 0 and 180 lie on either side of the centre.
    const ListeDessin& l1 = t->dessins.Listes[ListeRose];
    ASSERT_GE(l1.NbRecords(), 18u);
    const double cx = (l1.X[0] + l1.X[2]) / 2, cy = (l1.Y[0] + l1.Y[2]) / 2;
    auto rayon = [&](std::size_t i) { return std::hypot(l1.X[i] - cx, l1.Y[i] - cy); };
    ASSERT_GT(rayon(1), 10);
    EXPECT_NEAR(rayon(6 + 1) / rayon(1), 1, 1e-3);   // upper envelope, a = 90
    EXPECT_NEAR(rayon(12 + 1) / rayon(1), 1, 1e-3);  // lower envelope
}

TEST(VeriteComptage, StripesGiveOneSubDirectionAlongThemInsideTheCell) {
    // Black stripes along 90 degrees (horizontal rows): lines of that
    // direction never cross a boundary, so the traverse rose has one long peak
    // there, far beyond its cell. The sub-directions are searched on the
    // rose's own radii, whatever the cell cuts off, and the drawing stays
    // inside the cell.
    for (int pas : {9, 30, 45}) {
        auto t = std::make_unique<Travail>();
        const int cote = 240;
        NouvelleImage(*t, cote, cote);
        for (int y = 0; y < cote; ++y)
            if ((y / 6) % 2 == 0)
                for (int x = 0; x < cote; ++x) t->image.ImageTravail(x, y) = Noir;
        t->image.ImageAffichee = t->image.ImageTravail;
        Compte(*t, pas);
        EntreeFourier e;
        RemplitEntreeComptage(e, *t);
        e.Aleatoire = [] { return 0.5; };
        CalculeResultatsFourier(t->comptes, e, t->fourier);
        ASSERT_EQ(t->fourier.Issue, IssueFourier::Complet);
        EntreesRose er;
        LieEntreesRose(er, t->fourier, t->comptes, LongueurPixelResultats(*t));
        SurfaceTest s(600, 600);
        OptionsRose o;
        o.SousDirections = true;
        o.LettresPhases = LettresPhasesCochees(e);
        ResultatRose r = DessineRose(s, t->dessins, er, o, RoseTraversees, 0);
        ASSERT_TRUE(r.Dessinee) << pas;
        EXPECT_EQ(r.EtiquettesSousDirections, std::vector<std::string>{"(1) 90\xC2\xB0"}) << "step " << pas;
        const ListeDessin& l1 = t->dessins.Listes[ListeRose];
        const float u = t->dessins.EchelleListe;
        for (std::size_t i = 0; i < l1.NbRecords(); ++i)
            EXPECT_TRUE(l1.X[i] >= -1e-3f && l1.Y[i] >= -1e-3f && l1.X[i] <= u * 600 + 1e-2f &&
                        l1.Y[i] <= u * 600 + 1e-2f)
                << "step " << pas << " record " << i << ": " << l1.X[i] << ", " << l1.Y[i];
    }
}
