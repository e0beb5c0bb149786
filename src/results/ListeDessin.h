// Drawing lists: every figure of the results is drawn on its target and, at
// the same time, recorded as a flat list of device-independent records, so
// that the metafile writer replays exactly what was drawn.
//
// A record is a point with a kind, colours and a point count:
//   CouleurTrait >= 0  figure start; the value is the line colour. NbPoints > 0:
//                      the figure spans this record and the NbPoints - 1 after
//                      it; -1: an open path whose vertices follow as line-tos.
//   CouleurTrait == -1 line-to, next vertex of the current path.
//   CouleurTrait <= -2 text number t = -CouleurTrait - 1 (Textes, from 1).
// Coordinates are the target's multiplied by EchelleListe.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

class SurfaceDessin;

// One drawing list. Records are numbered from 1: record i is element i - 1
// of the vectors; text t is Textes[t - 1].
struct ListeDessin {
    std::vector<float> X;
    std::vector<float> Y;
    std::vector<std::int32_t> CouleurTrait;
    std::vector<std::int32_t> CouleurFond;
    std::vector<std::int16_t> NbPoints;
    std::vector<std::string> Textes;

    std::size_t NbRecords() const { return X.size(); }
    // Never filled (list 4, or a producer that never ran).
    bool Vide() const { return X.empty(); }
};

// List numbers.
enum NumeroListe : int {
    ListeEnregistrement = 0,  // the recording under way
    ListeRose = 1,
    ListeTenseur = 2,
    ListeDiagramme = 3,       // copied with X and Y multiplied by 1.3
    ListeInutilisee = 4,
    ListeSurImage = 5,
};

// The six lists and the recording state, one instance for the life of the process.
struct ListesDessin {
    std::array<ListeDessin, 6> Listes;
    bool NouvelleListe = true;
    std::int32_t NbElementsListe = 0;
    std::int32_t NbTextesListe = 0;
    // (width, height) of the drawing surface of each list, in target units.
    std::array<std::array<float, 2>, 6> TailleFigures{};
    float EchelleListe = 48.0f;

    // Append a line-to record.
    void AjouteLigneVers(float x, float y);
    // Append a text record; the list keeps its own copy of the text.
    void AjouteTexte(float x, float y, const std::string& texte);
    // Append a figure start. A point count outside the 16-bit range is refused:
    // nothing is appended and false is returned.
    bool AjouteDebutFigure(float x, float y, std::int32_t couleurTrait, std::int32_t couleurFond,
                           std::int32_t nbPoints);

    // Start of a recording by a producer: the next append starts list 0
    // afresh; the surface size of list `numero` is set.
    void NouvelEnregistrement(int numero, float largeur, float hauteur);
    // Keeping a recording: list 0 into list n (1..5) by the copy rule. Records
    // are replaced only when list 0 holds some, texts only when it holds some.
    void CopieListe(int n);

private:
    std::size_t Debut(float x, float y);
};

// Drawing and recording in one call, the habit of every producer.
// A single segment: drawn, then recorded as a figure of point count -1 and one line-to.
void TraceSegment(SurfaceDessin& cible, ListesDessin& listes, double x1, double y1, double x2, double y2,
                  std::int32_t couleur);
// A text printed at (x, y) (its top-left corner) and recorded there.
void TraceTexte(SurfaceDessin& cible, ListesDessin& listes, double x, double y, const std::string& texte);
