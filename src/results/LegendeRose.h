// The legend of a rose: the selection's series reduced to an equivalent
// ellipse (values along and across its first-harmonic direction, their ratio
// and the angle of the long axis), the legend line, the result text for the
// clipboard and the ASCII table of the roses.
#pragma once
#include <string>
#include <vector>

#include "results/RoseDonnees.h"

struct ValeursLegende {
    double ValeurDirection = 0;        // plain series of the selection at phi1
    double ValeurPerpendiculaire = 0;  // ... at phi1 + pi/2
    bool Nulles = false;               // both 0: "a=b=0", nothing more is drawn
    // The two values after conversion by kind (traverses inverted, boundary
    // directions per analysed pixel); the axes of the selection use them.
    double DirectionConvertie = 0, PerpendiculaireConvertie = 0;
    // a, b (kinds 0, 1) or Nla, Nlb (kind 2); undefined when a divisor is 0.
    double Premiere = 0, Seconde = 0;
    bool PremiereDefinie = false, SecondeDefinie = false;
    double RapportAxes = 0;
    bool RapportDefini = false;  // its divisor was not 0
    double AngleRose = 0, AngleX = 0;
};

ValeursLegende CalculeValeursLegende(const EntreesRose& e, int typeRose, bool chkXY, double angleXo,
                                     const std::string& texteYo);

// Legend line ("A B  a=1.2345 cm  b=..."); an undefined value shows "n/a".
std::string LigneLegende(const ValeursLegende& v, int typeRose, const std::string& prefixe, const std::string& unite,
                         bool chkXY, char separateur);
// Header of the result text (ends with CR LF).
std::string EnteteResultat(int typeRose, const std::string& unite);
// Data line of the result text for kinds 0 and 1 (ends with CR LF); empty for kinds 2 and 3.
std::string LigneResultat(const ValeursLegende& v, int typeRose, const std::string& fichier, const std::string& titre,
                          double ordreFourier, const std::string& lettres, char separateur);
// The ASCII rose: the title, then rows a = 0..359 of the columns, TAB separated, CR LF ended.
std::string TexteAscii(const std::string& titre, const std::vector<std::vector<float>>& colonnes, char separateur);
// Text of the rose window's Text2 when the ASCII table is not asked for.
inline const char* TexteAsciiNonCoche() { return "[Right click : Roses >ASCII button] not ckecked"; }
// A single-precision number as text: at most 7 significant digits, shortest form.
std::string TexteNombreSimple(float v, char separateur);
