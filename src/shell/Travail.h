// The piece of work: all state shared between the subsystems, one member per
// owning subsystem. Created by the shell and passed by reference.
#pragma once
#include "counting/EtatComptage.h"
#include "counting/TablesComptage.h"
#include "image/ImageStore.h"
#include "image/TablePhases.h"

struct Travail {
    ImageStore image;
    TablePhases phases;
    TablesComptage comptes;
    EtatComptage comptage;
};
