// Ellipse of inertia of the rose of traverses of the selection: the mean
// traverse length of a direction is the selection's area over its count.
#pragma once
#include <array>
#include <functional>
#include <string>

#include "results/Fourier.h"

struct MomentsTraversees {
    double Lsum = 0, Ixx = 0, Ixy = 0, Iyy = 0;
    double L = 0;  // traverse length of the last direction
    // One counted direction a (degrees) with count c of an area of `aire` pixels.
    void Ajoute(int a, double c, double aire);
};

// Angle (degrees), long axis a and short axis b (pixels) from the moments of
// the sweep. `aleatoire` gives Rnd in [0, 1) for the isotropic case.
std::array<double, 3> EllipseInertie(MomentsTraversees m, int PasAngulaire,
                                     const std::function<double()>& aleatoire);

// Labels lblInertie(0..3) and lines 23 to 28 of the results text.
void AfficheEllipseInertie(const EntreeFourier& e, ResultatsFourier& r, double Xo, std::string& texte);
