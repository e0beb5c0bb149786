// The three pictures of the size distribution, drawn on any SurfaceDessin:
// the density graph with its least-squares line, the raw chord-length view
// and the length-by-direction map.
#pragma once
#include <optional>
#include <string>

#include "counting/TablesComptage.h"
#include "results/SurfaceDessin.h"
#include "sizes/CSD.h"

// Options of the graph, read from the table window (numbers already checked).
struct EntreeGraphiqueCSD {
    double Lmax = 1, Pas = 1, A = 0, B = 0;
    bool Histo = false, HistoLog = true, MinMax = true, Courbe = true, NoLog = true;
    int EpaisseurTrait = 1;
    std::string Unite = "cm";
    bool Cordes = false;  // the last count recorded a chord: the fit is made
    double LongueurPixel = 1.0;
    char SeparateurDecimal = '.';
};

// Least-squares line ln d = Pente * L + Ordonnee over the classes A <= L <= B
// with a density above 0.
struct DroiteCSD {
    int n = 0;
    double Pente = 0, Ordonnee = 0;
};
DroiteCSD AjustementCSD(const EtatCSD& etat, double A, double B);

struct SortieGraphiqueCSD {
    bool dessine = false;                      // false: nothing computed, the window is left alone
    std::optional<std::string> lblNoI, lblPenteI;
    DroiteCSD droite;
    bool droiteTracee = false;
};

// Whether the numbers can be drawn (a length axis and a graduation above 0,
// finite).
bool GraphiqueCSDPossible(double Lmax, double pas);
// Whether the table has something to draw: both maxima above 0, and finite
// (counts or densities beyond a double's range have no scale).
bool MaximaCSDDessinables(const EtatCSD& etat);

SortieGraphiqueCSD DessineGraphiqueCSD(SurfaceDessin& s, const EtatCSD& etat, const EntreeGraphiqueCSD& e);

// The length under a click on the graph (x in the drawing scale).
double LongueurClicCSD(double x, double Lmax);

// Raw view: bars, min-max band, cumulative curve; returns the statistics strip
// text, empty (and nothing drawn) when nothing was computed.
struct EntreeDonneesCSD {
    double Lmax = 1, Pas = 1;
    bool Log = true;
    std::string Unite = "cm";
    bool Anglais = false;
    double LongueurPixel = 1.0;
    char SeparateurDecimal = '.';
};
struct SortieDonneesCSD {
    bool dessine = false;
    std::string statistiques;
};
SortieDonneesCSD DessineDonneesCSD(SurfaceDessin& s, const EtatCSD& etat, const EntreeDonneesCSD& e);
// The statistics text alone (quartiles and mean of the class table).
std::string StatistiquesCSD(const EtatCSD& etat, bool anglais, char separateur);

// Length-by-direction map of slot 8 of the chord histogram, for the angular
// step and class width of the count.
struct CarteCSDPO {
    int M = 0;          // highest class with a chord
    double Lambda = 0;  // largest ln count
};
CarteCSDPO DessineCSDPO(SurfaceDessin& s, const TablesComptage& comptes, int pasAngulaire, int pasCSD);
// Grey of one cell for a count c (Lambda the largest ln count).
int GrisCSDPO(double c, double lambda);
