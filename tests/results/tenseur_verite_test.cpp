// Pictures of aligned ellipses counted by the real count: the inertia tensor
// of the rose of traverses finds the direction and the axial ratio that the
// Fourier results find, for the selection and for every analysis window.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "counting/Comptage.h"
#include "dessin_SurfaceTest.h"
#include "results/LiaisonResultats.h"
#include "results/Tenseur.h"
#include "shell/Travail.h"

namespace {

const double Pi = 4.0 * std::atan(1.0);

// A white picture with a field of n x n black ellipses of semi-axes a >= b,
// the long axis at the counting direction psi (0 vertical, 90 horizontal).
void ChampEllipses(Travail& t, double a, double b, double psi, int pas, int n) {
    const int cote = pas * n + 2 * 40;
    ImageStore& im = t.image;
    im.Largeur = cote;
    im.Hauteur = cote;
    im.LargeurAlignee = CalculeLargeurAlignee(cote);
    im.ImageTravail.redim(im.LargeurAlignee, cote);
    im.PhasePixel.redim(im.LargeurAlignee, cote);
    im.CarteIntercepts.redim(im.LargeurAlignee, cote, 9);
    for (int y = 0; y < cote; ++y)
        for (int x = 0; x < cote; ++x) im.ImageTravail(x, y) = PixelBGR{255, 255, 255};
    const double d = psi * Pi / 180.0;
    const double ux = -std::sin(d), uy = std::cos(d);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            const double cx = 40 + pas * (i + 0.5), cy = 40 + pas * (j + 0.5);
            for (int y = static_cast<int>(cy - a - 2); y <= cy + a + 2; ++y)
                for (int x = static_cast<int>(cx - a - 2); x <= cx + a + 2; ++x) {
                    const double dx = x - cx, dy = y - cy;
                    const double p = (dx * ux + dy * uy) / a, q = (-dx * uy + dy * ux) / b;
                    if (p * p + q * q <= 1) im.ImageTravail(x, y) = PixelBGR{0, 0, 0};
                }
        }
    im.ImageAffichee = im.ImageTravail;
}

void Compte(Travail& t, int pasAngulaire, const char* cfx = "1", const char* cfy = "1") {
    ParametresComptage& p = t.comptage.parametres;
    p.IndexInterligne = 0;
    p.TextePasAngulaire = std::to_string(pasAngulaire);
    p.TexteEchelle = "10";
    p.TexteCFX = cfx;
    p.TexteCFY = cfy;
    ResultatComptage r = Comptage(t, Progression{}, RappelsComptage{});
    ASSERT_EQ(r.statut, StatutComptage::Termine) << r.message.fr;
}

double EcartAngle(double a, double b) {
    double e = std::fmod(std::fabs(a - b), 180.0);
    return std::min(e, 180.0 - e);
}

ResultatTenseur Tenseur(Travail& t, const EntreeFourier& e) {
    SurfaceTest s(500, 500);
    return CalculeTenseurTraversees(s, t.dessins, t.comptes, e, t.fourier.NbFaces, t.fourier, t.tenseur,
                                    OptionsTenseur{});
}

TEST(TenseurVerite, AlignedEllipsesGiveTheFourierDirectionAndRatio) {
    struct {
        double R, psi;
    } cas[] = {{2, 90}, {2, 30}, {3, 0}, {3, 120}};
    for (auto& k : cas) {
        auto t = std::make_unique<Travail>();
        ChampEllipses(*t, 12 * k.R, 12, k.psi, static_cast<int>(24 * k.R + 14), 6);
        Compte(*t, 5);
        EntreeFourier e;
        RemplitEntreeComptage(e, *t);
        e.Aleatoire = [] { return 0.5; };
        CalculeResultatsFourier(t->comptes, e, t->fourier);
        ASSERT_EQ(t->fourier.Issue, IssueFourier::Complet);
        const ValeursStereo& v = t->fourier.valeurs;
        ResultatTenseur r = Tenseur(*t, e);
        ASSERT_TRUE(r.Dessinee);
        // Found within half a degree of the Fourier window's direction and 2 %
        // of its ratio; on ideal counts the tensor gives the ellipses' ratio
        // itself, here within 3 %.
        EXPECT_LT(EcartAngle(r.Selection.AngleDeg, v.psi), 0.5) << k.psi << " tensor " << r.Selection.AngleDeg;
        EXPECT_LT(EcartAngle(r.Selection.AngleDeg, k.psi), 1.0) << k.psi;
        EXPECT_NEAR(r.Selection.RapportAxes, v.R, 0.02 * v.R) << "R " << k.R << " psi " << k.psi;
        EXPECT_NEAR(r.Selection.RapportAxes, k.R, 0.03 * k.R) << "R " << k.R << " psi " << k.psi;
        // One export row: the selection, in the unit of the scale (10 pixels per unit).
        EXPECT_DOUBLE_EQ(t->tenseur.EllipsesTenseur(1, 1), r.Selection.AngleDeg);
        EXPECT_EQ(t->tenseur.EllipsesTenseur(1, 4), t->comptes.SurfacePhases(SlotSelection));
        EXPECT_NEAR(t->tenseur.EllipsesTenseur(1, 2) / t->tenseur.EllipsesTenseur(1, 3), r.Selection.RapportAxes,
                    1e-9 * r.Selection.RapportAxes);
        EXPECT_FALSE(t->dessins.Listes[ListeTenseur].Vide());
    }
}

TEST(TenseurVerite, EachAnalysisWindowGetsItsEllipse) {
    auto t = std::make_unique<Travail>();
    ChampEllipses(*t, 24, 12, 60, 62, 6);
    Compte(*t, 5, "2", "2");
    EntreeFourier e;
    RemplitEntreeComptage(e, *t);
    ASSERT_EQ(e.NbFenetres, 4);
    CalculeResultatsFourier(t->comptes, e, t->fourier);
    ASSERT_EQ(t->fourier.NbFaces, 4);
    ResultatTenseur r = Tenseur(*t, e);
    ASSERT_TRUE(r.Dessinee);
    for (int w = 1; w <= 4; ++w) {
        EXPECT_GT(t->tenseur.EllipsesTenseur(w, 4), 0) << w;
        EXPECT_EQ(t->tenseur.EllipsesTenseur(w, 4), t->fourier.SurfacePhasesFenetres[static_cast<std::size_t>(w - 1)]);
        EXPECT_LT(EcartAngle(t->tenseur.EllipsesTenseur(w, 1), 60), 3.0) << w;
        EXPECT_NEAR(t->tenseur.EllipsesTenseur(w, 2) / t->tenseur.EllipsesTenseur(w, 3), 2.0, 0.15) << w;
    }
    EXPECT_EQ(t->tenseur.EllipsesTenseur(5, 4), 0);
}

}  // namespace
