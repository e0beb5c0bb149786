// A count of the picture of a piece of work run straight through the core,
// with a 5-degree step, the first line spacing and a 10 cm width.
#pragma once
#include <QTest>

#include "counting/Comptage.h"
#include "shell/Travail.h"

inline void Compte(Travail& t) {
    ParametresComptage& p = t.comptage.parametres;
    p.IndexInterligne = 0;
    p.TextePasAngulaire = "5";
    p.TexteEchelle = "10";
    ResultatComptage r = Comptage(t, Progression{}, RappelsComptage{});
    QCOMPARE(r.statut, StatutComptage::Termine);
    // As the count's window does: the scale of the count becomes the picture's.
    t.outils.LongueurPixel = r.LongueurPixel;
    t.outils.SurfacePixel = r.SurfacePixel;
}
