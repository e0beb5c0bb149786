/*
 * Fills the Fourier window's counting-parameter labels and builds the tab-separated results text.
 * AfficheParametresComptage first writes every label into `l`, then appends four lines to `texte`
 * through AjouteLigne, reusing those label strings. ChampNombre and FormatValeur keep NaN and
 * infinities out of the output: the first gives an empty field, the second the "not available"
 * text.
 */
#include "results/TexteResultats.h"

#include <cmath>

#include "shell/Arrondi.h"

void AjouteLigne(std::string& texte, std::initializer_list<std::string> champs) {
    bool premier = true;
    for (const std::string& c : champs) {
        // A TAB goes only between fields, so a line never starts with one; an empty list appends
        // just CR LF.
        if (!premier) texte.push_back('\t');
        texte += c;
        premier = false;
    }
    texte += "\r\n";
}

std::string ChampNombre(double v, char separateur) {
    if (!std::isfinite(v)) return std::string();
    return TexteNombre(v, separateur);
}

std::string FormatValeur(double v, const std::string& motif, const EntreeFourier& e) {
    if (!std::isfinite(v)) return TexteIndisponible(e.Anglais);
    return FormatNombre(v, motif, e.SeparateurDecimal);
}

void AfficheParametresComptage(const EntreeFourier& e, LibellesFourier& l, std::string& texte) {
    l.lblPasComptage = std::to_string(e.PasAngulaire) + "°";
    l.lblDelta = std::to_string(e.Interligne);
    l.Shape4Visible = !e.Disque;
    if (e.ComptageGris) {
        l.CouleurPhases = 255;  // red
        if (e.CptPlus)
            l.lblPhases = e.Anglais ? "Edges of 1 phase" : "Contours 1 phase";
        else
            l.lblPhases = (e.Anglais ? "Grey levels <" : "Niv. de gris <") + std::to_string(e.GrisMaxPhase + 1);
        // A negative GrisExclu means no excluded grey level, so the mask label is left empty.
        l.lblMasque = e.GrisExclu < 0 ? std::string() : std::to_string(e.GrisExclu);
    } else {
        // 255 + 65536 * 255 = 16711935: the low byte and the third byte both at 255.
        l.CouleurPhases = 255 + 65536 * 255;  // magenta
        l.lblPhases = " " + LettresPhasesCochees(e);
        l.lblMasque = e.TexteMasque;
    }
    l.lblFiltre[0] = e.TailleFiltre + " pixels";
    l.lblFiltre[1] = e.PoidsFiltre;
    l.lblFiltre[2] = e.ComptageGris ? e.SeuilGris : e.SeuilPhase;
    // Grey counting always gives "2"; phase counting gives "2" or "1" by NVersion.
    l.lblFiltre[3] = e.ComptageGris ? "2" : (e.NVersion ? "2" : "1");

    AjouteLigne(texte, {"Phases ", l.lblPhases});
    // The step is written as the bare number, without the degree sign its label carries.
    AjouteLigne(texte, {"Delta alpha", std::to_string(e.PasAngulaire)});
    AjouteLigne(texte, {"Delta J", std::to_string(e.Interligne)});
    AjouteLigne(texte, {"Filtrage", l.lblFiltre[0], l.lblFiltre[1], l.lblFiltre[2], l.lblFiltre[3]});
}
