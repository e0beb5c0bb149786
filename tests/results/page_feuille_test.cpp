// The results sheet of the printed page: where each text goes, in which
// font, and what drawing list 0 keeps of it.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "dessin_SurfaceTest.h"
#include "results/FeuilleResultats.h"
#include "results/ListeDessin.h"

namespace {

// The recording surface, with the font in force noted on each text.
class SurfacePolices : public SurfaceTest {
public:
    using SurfaceTest::SurfaceTest;
    std::string police = "?";
    double taille = 0;
    std::vector<std::string> polices;  // one per text written
    void PoliceNommee(const std::string& nom, double t, bool, bool) override {
        police = nom;
        taille = t;
    }
    void Ecrit(const std::string& t, bool pv = false) override {
        polices.push_back(police + " " + std::to_string(taille).substr(0, 4));
        SurfaceTest::Ecrit(t, pv);
    }
};

ValeursFeuille Valeurs() {
    ValeursFeuille v;
    v.FichierSPOc = "essai.itc";
    v.FichierImage = "roche.tif";
    v.Phases = "A B";
    v.Filtre = {"10 pixels", "1 3 6 8", "8 6 3 1", "2"};
    v.Aw = "1234";
    v.PasComptage = "5\xC2\xB0";
    v.F = "25.0%";
    v.Delta = "1";
    v.Co = "12.5";
    v.D = "3.2";
    v.NL = "0.12";
    v.L = "";  // empty caption: still recorded
    v.DC = "DC";
    v.PC = "PC";
    v.R = "1.9975";
    v.K = "0.33";
    v.Psi = "30.00\xC2\xB0";
    v.PsiPi = "120.00\xC2\xB0";
    v.Re = "0.5";
    v.AngleX = "AX";
    v.AngleY = "AY";
    v.L12 = {"L0", "L1", "L2", "L3", "L4", "L5"};
    v.Echelle = "0.01 cm / pixel";
    v.Echelle2 = "100  pixels / cm";
    v.Frame2 = "Anisotropie";
    v.Label9 = "Axe long, a";
    v.Label16 = "court, b";
    return v;
}

struct Ecrit {
    double x, y;
    std::string affiche, police, enregistre;
    float xl, yl;
};

std::vector<Ecrit> Feuille(double largeur, double tw, double th, ListesDessin& L) {
    SurfacePolices s(static_cast<int>(largeur), 1000);
    s.EchellePixels();
    L.NouvelEnregistrement(-1, 0, 0);
    EcritFeuilleResultats(s, L, tw, th, Valeurs());
    auto t = s.du(PrimitiveTest::Texte);
    std::vector<Ecrit> r;
    const ListeDessin& l0 = L.Listes[0];
    EXPECT_EQ(t.size(), s.polices.size());
    EXPECT_EQ(static_cast<std::size_t>(L.NbElementsListe), t.size());
    for (std::size_t i = 0; i < t.size() && i < l0.X.size(); ++i) {
        const int n = -l0.CouleurTrait[i] - 1;
        r.push_back({t[i].x1, t[i].y1, t[i].texte, s.polices[i], l0.Textes[static_cast<std::size_t>(n - 1)], l0.X[i],
                     l0.Y[i]});
    }
    EXPECT_EQ(s.police, "Times New Roman");  // the print font is left in force
    return r;
}

const Ecrit* Cherche(const std::vector<Ecrit>& e, const std::string& affiche) {
    for (auto& x : e)
        if (x.affiche == affiche) return &x;
    return nullptr;
}

}  // namespace

TEST(FeuilleResultats, EnTeteColonnesEtRangees) {
    ListesDessin L;
    // Page 700 wide, tw 28, th 14: X = 378; columns 378, 434, 546, 602, 686.
    auto e = Feuille(700, 28, 14, L);
    ASSERT_EQ(e.size(), 59u);
    EXPECT_EQ(e[0].affiche, "essai.itc");
    EXPECT_EQ(e[0].x, 378);
    EXPECT_EQ(e[0].y, 14);
    EXPECT_EQ(e[1].affiche, "roche.tif");
    EXPECT_EQ(e[1].y, 28);
    struct Cas {
        std::string texte;
        double x, y;
    } cas[] = {
        {"Phase(s)", 378, 56},
        {"A B", 434, 56},
        {"Filtre", 546, 56},
        {"1 3 6 8  8 6 3 1 v2", 602, 56},  // items 1, 2 and 3 of the filter
        {"1  pixel(s)", 602, 84},
        {"Anisotropie", 378, 154},  // row 8; row 7 stays empty
        {"Axe long, a", 602, 154},
        {"court, b", 686, 154},
        {"image", 546, 182},
        {"XY", 546, 196},
        {"L4", 602, 210},
        {"0.01 cm / pixel", 378, 224},
        {"100  pixels / cm", 378, 238},
        {"L3", 686, 238},
    };
    for (const Cas& c : cas) {
        const Ecrit* x = Cherche(e, c.texte);
        ASSERT_NE(x, nullptr) << c.texte;
        EXPECT_DOUBLE_EQ(x->x, c.x) << c.texte;
        EXPECT_DOUBLE_EQ(x->y, c.y) << c.texte;
    }
    // Every text is recorded where it is printed, times 48.
    for (auto& x : e) {
        EXPECT_FLOAT_EQ(x.xl, static_cast<float>(48 * x.x)) << x.affiche;
        EXPECT_FLOAT_EQ(x.yl, static_cast<float>(48 * x.y)) << x.affiche;
    }
}

TEST(FeuilleResultats, SymbolesPolicesEtIndices) {
    ListesDessin L;
    auto e = Feuille(700, 30, 15, L);
    // Symbol items: shown in their font as Greek letters, recorded as their plain captions.
    struct Cas {
        std::string affiche, enregistre, police;
        double x, y;
    } cas[] = {
        {"\xCF\x88", "y", "Symbol 12.0", 620, 180},                        // psi, row 9 column 4
        {"\xCF\x88+\xCF\x80/2", "y+p/2", "Symbol 12.0", 710, 180},          // row 9 column 5
        {"\xCF\x81", "r", "Symbol 12.0", 380, 135},                        // rho, row 6
        {"\xCE\x94 \xCE\xB1", "D a", "Symbol 9.75", 560, 75},              // delta alpha, row 2
        {"\xC6\x92", "\xC6\x92", "Times New Roman 12.0", 380, 90},         // florin, row 3
        {"\xC3\x97 4/\xCF\x80", "\xC2\xB4 4/p", "Symbol 12.0", 570, 255},  // row 14, at c3 + tw/3, same y
    };
    for (const Cas& c : cas) {
        const Ecrit* x = Cherche(e, c.affiche);
        ASSERT_NE(x, nullptr) << c.enregistre;
        EXPECT_EQ(x->enregistre, c.enregistre);
        EXPECT_EQ(x->police, c.police) << c.enregistre;
        EXPECT_DOUBLE_EQ(x->x, c.x) << c.enregistre;
        EXPECT_DOUBLE_EQ(x->y, c.y) << c.enregistre;
    }
    // The value after a symbol cell marked "print font" is back in it; "J" is not in its own font.
    EXPECT_EQ(Cherche(e, "25.0%")->police, "Times New Roman 8.25");
    EXPECT_EQ(Cherche(e, "J")->police, "Times New Roman 8.25");
    EXPECT_EQ(Cherche(e, "120.00\xC2\xB0")->police, "Times New Roman 8.25");
    // Subscripts at (x + tw/3, y + th/3): "L" under N in row 5, "Aw" under rho in the print font.
    int subL = 0;
    for (auto& x : e)
        if (x.affiche == "L" && x.x == 390 && x.y == 125) ++subL;
    EXPECT_EQ(subL, 1);
    int aw = 0;
    for (auto& x : e)
        if (x.affiche == "Aw" && x.x == 390 && x.y == 140) {
            ++aw;
            EXPECT_EQ(x.police, "Times New Roman 8.25");
        }
    EXPECT_EQ(aw, 1);
    // An empty caption prints nothing visible but is recorded at its point (lblL, row 5 column 4).
    int vides = 0;
    for (auto& x : e)
        if (x.affiche.empty() && x.x == 620 && x.y == 120) ++vides;
    EXPECT_EQ(vides, 1);
}
