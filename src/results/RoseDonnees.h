// What the rose renderer reads, the settings of the windows it obeys, what it
// gives back, and the drawing state its stages share.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "shell/Tableau.h"

constexpr int HarmoniquesRose = 91;  // harmonics 0..90

// A table the rose reads: either values of its own or, linked, a table of the
// results itself, so that the large window tables are never copied. Writing
// into a linked table first gives it a copy of its own.
class TableauRose {
public:
    TableauRose() = default;
    TableauRose(std::int64_t n0, std::int64_t n1) : propre_(n0, n1) {}
    // Reads `t` from now on; `t` must outlive every reading.
    void lie(const Tableau2D<double>& t) { lien_ = &t; }
    bool lie() const { return lien_ != nullptr; }
    void redim(std::int64_t n0, std::int64_t n1) {
        lien_ = nullptr;
        propre_.redim(n0, n1);
    }
    void clear() {
        detache();
        propre_.clear();
    }
    double& operator()(std::int64_t i, std::int64_t j) {
        detache();
        return propre_(i, j);
    }
    const double& operator()(std::int64_t i, std::int64_t j) const { return table()(i, j); }
    std::int64_t n0() const { return table().n0(); }
    std::int64_t n1() const { return table().n1(); }
    const Tableau2D<double>& table() const { return lien_ ? *lien_ : propre_; }
    operator const Tableau2D<double>&() const { return table(); }

private:
    void detache() {
        if (lien_) {
            propre_ = *lien_;
            lien_ = nullptr;
        }
    }
    Tableau2D<double> propre_;
    const Tableau2D<double>* lien_ = nullptr;
};

// Kinds of rose.
enum TypesRose : int { RoseIntercepts = 0, RoseTraversees = 1, RoseBordures = 2, RoseForme = 3 };

// The results the rose is drawn from.
struct EntreesRose {
    // Fourier series by row and harmonic k: rows 0..7 the counted phases, 8 the
    // selection; element (row, 0) is the mean count C0, (row, k) amplitude and
    // angle (radians) of the term of order 2k.
    TableauRose AmplitudesFourier{9, HarmoniquesRose};
    TableauRose AnglesFourier{9, HarmoniquesRose};
    // The same by analysis window (window, k); rows beyond n0() are not read.
    TableauRose AmplitudesFenetres;
    TableauRose AnglesFenetres;
    double OrdreFourier = 6;  // KT, even: terms k = 1 .. KT/2
    double NbDirections = 0;
    int PasAngulaire = 0;
    // Counts and dispersion of the selection (slot 8) by direction 0..179.
    std::array<double, 180> ComptesSelection{};
    std::array<double, 180> EcartSelection{};
    std::array<std::int32_t, 9> SurfacePhases{};  // pixels of slots 0..8
    std::vector<double> SurfacePhasesFenetres;    // pixels of the checked phases by window
    std::int32_t SurfaceAnalysee = 0;
    int DernierePhase = -1;
    int NbFenetres = 1;
    int NbFenetresUtiles = 0;
    int NbFaces = 0;
    double LongueurPixel = 1.0;
};

// The controls of the main, Fourier and rose windows that the drawing obeys,
// read by the window into plain values.
struct OptionsRose {
    bool Anglais = false;            // mnuEnglish
    int EpaisseurLigne = 1;          // cmbLigne
    bool NoirEtBlanc = false;        // mnuNB (page cells only)
    std::string Unite = "pxl";       // unit text
    double CFX = 1, CFY = 1;         // grid factors of the analysis windows
    bool chkXY = false;              // X/Y reference frame
    std::string TexteXo = "0";       // txtXo, corrected and given back in the result
    std::string TexteYo = "+90";     // cmbYo
    std::string TexteEchelle;        // TextEchGr, empty: no scale bar
    std::string FichierSPO;          // lblFichierSPO
    std::string Titre;               // txtTitre
    std::string LettresPhases;       // letters of the checked phases, "A B "
    char SeparateurDecimal = '.';
    char SeparateurEtranger = ',';
    bool FourierVisible = true;      // the Fourier results window is shown
    bool chkComptes = false;         // show the raw counts
    bool ComptesEnRayons = true;     // Option2(0) "comptes": spokes; else "enveloppe": polygon
    bool chkSigma = false;           // dispersion envelopes
    bool SousDirections = false;     // Check1
    bool PositifSeul = false;        // Check2 "+"
    bool AxesBordures = false;       // Check3
    bool RosesMaximum = false;       // Check4 "roses / maximum"
    bool chkLegende = true;          // legend line and sub-direction labels
    bool RosesAscii = false;         // CheckRosesAscii
    // Text height of "O" in the rose window's font (the scale bar uses it in
    // every target); below 0: the target's own.
    double HauteurOFenetreRose = -1;
    // The part of the whole target (cell 0) the figure is laid out in, where
    // the window's controls leave it room: its centre and radius are taken
    // from it, and long radii are cut at its edges. An empty room: the whole
    // target. The scale bar stays at the bottom of the target.
    double SalleX = 0, SalleY = 0, SalleLargeur = 0, SalleHauteur = 0;
};

// What a drawing gives back besides the figure.
struct ResultatRose {
    bool Dessinee = false;       // complete and copied into drawing list 1
    bool MessageAB0 = false;     // "a=b=0" to be shown by the caller
    std::string Titre;
    std::string TexteXo;         // txtXo as it must now read
    double CentreX = 0, CentreY = 0;
    double MaxRose = 0;
    bool TextesEcrits = false;   // Text1 and Text2 hold new texts (rose window only)
    std::string Text1, Text2;
    std::string LigneLegende;
    std::string LigneResultat;
    // Legend values (kind-dependent: a, b or Nla, Nlb).
    double ValeurDirection = 0, ValeurPerpendiculaire = 0;
    double PremiereValeur = 0, SecondeValeur = 0;
    bool RapportDefini = false;
    double RapportAxes = 0, AngleRose = 0, AngleX = 0;
    std::vector<std::string> EtiquettesSousDirections;
};

// One entry of the radii kept by the rose loop, indexed -2 .. 361.
struct RayonRose {
    double Rayon = 0, Pente = 0, Marque = 0;
};

struct RayonsRoseTable {
    std::array<RayonRose, 364> t{};
    RayonRose& operator[](int a) { return t[static_cast<std::size_t>(a + 2)]; }
    const RayonRose& operator[](int a) const { return t[static_cast<std::size_t>(a + 2)]; }
};

// Drawing state of one call, shared by the stages.
struct EtatRose {
    int TypeRose = 0;
    int CasePage = 0;            // 0..6 after the printer's reduction by 10
    bool Salle = false;          // cell 0 laid out in a room of the target, not the whole of it
    float LargeurCase = 0, HauteurCase = 0;
    float CentreX = 0, CentreY = 0;
    float OrigineX = 0, OrigineY = 0;
    double RayonRose = 0;
    double MaxRose = 0;
    std::int32_t HauteurLigne = 0;
    double AngleXo = 0, AngleYo = 90;
    std::array<std::int32_t, 10> CouleursRose{};
    double FacteurFenetre = 1;
    std::array<double, 361> ValeursRose{};
    RayonsRoseTable RayonsRose;
    std::vector<std::vector<float>> TableAscii;  // columns of 361 rows

    // The radius r at screen angle t (radians) shortened so that the point
    // stays inside the figure's cell (the whole target for cell 0); a negative
    // radius lies on the opposite side and keeps its sign.
    double RayonDansCase(double r, double t) const;
};

// The ten colours of the rose figures; the grey set for page cells in black and white.
std::array<std::int32_t, 10> CouleursRoseJeu(bool gris);
// Title of a kind of rose in the language asked.
std::string TitreRose(int typeRose, bool anglais);
