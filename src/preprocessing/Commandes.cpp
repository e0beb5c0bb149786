/*
 * Holds the table of pre-processing menu items, a lookup by item name, and the display step shared
 * by the commands. The table is built once and returned by reference, so pointers given out by
 * ItemPretraitement stay valid for the life of the program.
 */
#include "preprocessing/Commandes.h"

const std::vector<ItemMenu>& ItemsPretraitement() {
    using E = Effacement;
    // Initialised on first call; later calls return the same vector.
    static const std::vector<ItemMenu> items = {
        {"mnuInversion", "InverseImage", 0, E::Apres},
        {"mnuCGris", "ConvertitCanal", 0, E::Apres},
        {"mnuCRouge", "ConvertitCanal", 1, E::Apres},
        {"mnuCVert", "ConvertitCanal", 2, E::Apres},
        {"mnuCBleu", "ConvertitCanal", 3, E::Apres},
        {"mnuIndiceR", "ConvertitCanal", -1, E::Apres},
        {"mnuIndiceV", "ConvertitCanal", -2, E::Apres},
        {"mnuIndiceB", "ConvertitCanal", -3, E::Apres},
        {"mnuSeuilGris", "CalculeHistogramme", 0, E::ApresAffichage},
        {"mnuSeuilNB", "SeuilNoirBlanc", 240, E::Apres},
        {"mnuSeuilR", "SeuilCouleur", 1, E::Apres},
        {"mnuSeuilV", "SeuilCouleur", 2, E::Apres},
        {"mnuSeuilB", "SeuilCouleur", 3, E::Apres},
        {"mnuContours", "DetectionContours", 1, E::Non},
        {"mnuContoursRVB", "DetectionContours", 3, E::Non},
        {"mnuIContours", "DetectionContours", -1, E::Non},
        {"mnuContoursPhase", "DetectionContours", -2, E::Non},
        {"mnuFiltre3x3", "LisseImageGris", 1, E::Non},
        {"mnuFiltre5x5", "LisseImageGris", 2, E::Non},
        {"mnuReh5", "RehausseContoursGris", 5, E::Non},
        {"mnuReh10", "RehausseContoursGris", 10, E::Non},
        {"mnuMed3x3", "FiltreMedianGris", 1, E::Non},
        {"mnuMed5x5", "FiltreMedianGris", 2, E::Non},
        {"mnuDensité3", "DensiteLocale", 1, E::Apres},
        {"mnuDensité5", "DensiteLocale", 2, E::Apres},
        {"mnuTrous", "frmEffacer", 0, E::ApresAffichage},
        {"mnuObjetsCoupés", "EffaceObjetsCoupes", 0, E::Apres},
        {"mnuErosion", "frmPassages", 0, E::ApresAffichage},
        {"mnuDilatation", "frmPassages", 1, E::ApresAffichage},
    };
    return items;
}

const ItemMenu* ItemPretraitement(const std::string& nom) {
    // Linear search returning the first exact byte match. Accented names such as "mnuDensité3"
    // match only in the same encoding.
    for (const ItemMenu& i : ItemsPretraitement())
        if (nom == i.nom) return &i;
    return nullptr;
}

void AfficheImageTravail(ImageStore& image, const RappelsCommande& r) {
    // Restarts the progress at the image height with the display text. Fin is left to the caller,
    // which ends the progress after this returns.
    r.progression.Debut(image.Hauteur, "Affiche image", "Display image");
    image.ImageAffichee = image.ImageTravail;
    r.AfficheVue();
}
