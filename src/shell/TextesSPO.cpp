/*
 * Holds the bilingual texts of the main window: menu captions, control captions and tool tips,
 * each a table built on its first call and returned by reference for the rest of the run, plus a
 * few texts composed when asked. Captions keep their access-key marks, where '&' marks the next
 * letter and '&&' stands for a literal ampersand. LegendeAffichee strips these marks for display,
 * and MessageSansImprimante uses it to name a menu path inside its sentence in the chosen
 * language.
 */
#include "shell/TextesSPO.h"

#include <string_view>

const std::vector<TexteControle>& TextesMenusSPO() {
    // A function-local static, built once on the first call and kept until exit, so callers may
    // hold the reference. Names are matched as exact strings, accented letters included
    // (mnuPrétraitement), so a lookup must use the very bytes written here.
    static const std::vector<TexteControle> t = {
        {"mnuFichier", "&Fichier", "&File"},
        {"mnuOuvrir", "&Ouvrir une image", "&Open image"},
        {"mnuEnregistrer", "&Enregistrer une image", "&Save image"},
        {"mnuEnregistrerPal", "&Enregistrer une image avec Palette", "Save image with &palette"},
        {"mnuQuitter", "&Quitter", "&Quit"},
        {"mnuOuvrirSPO", "O&uvrir un fichier ITC", "O&pen ITC file"},
        {"mnuEnregistrerSPO", "E&nregistrer un fichier ITC", "S&ave ITC file"},
        {"mnuImprimante", "&Imprimante", "&Printer"},
        {"mnuNB", "&N&&B&", "&B&&W&"},
        {"mnuPrétraitement", "&Prétraitement (phase A)", "&Preprocessing (phase A)"},
        {"mnuCanaux", "&Canaux", "&Channel"},
        {"mnuCGris", "&Gris", "Gr&ey"},
        {"mnuCRouge", "&Rouge", "&Red"},
        {"mnuCVert", "&Vert", "&Green"},
        {"mnuCBleu", "&Bleu", "&Blue"},
        {"mnuIndices", "&Indices", "&Index"},
        {"mnuIndiceR", "&Rouge", "&Red"},
        {"mnuIndiceV", "&Vert", "&Green"},
        {"mnuIndiceB", "&Bleu", "&Blue"},
        {"mnuFiltrageGris", "Filtrage en niveaux &gris", "Grey level filter"},
        {"mnuReh5", "Rehausse contours 1/5", "Enhance edges 1/5"},
        {"mnuReh10", "Rehausse contours 1/10", "Enhance edges 1/10"},
        {"mnuMed3x3", "Médiane 3x3", "Median 3x3"},
        {"mnuMed5x5", "Médiane 5x5", "Median 5x5"},
        {"mnuFiltrage", "&Filtrage binaire NB", "Binary BW &Filter"},
        {"mnuDensité3", "Densité locale &3x3", "Local density &3x3"},
        {"mnuDensité5", "Densité locale &5x5", "Local density &5x5"},
        {"mnuTrous", "Objets de &petite taille", "&Small Object"},
        {"mnuObjetsCoupés", "Objets &coupés", "&Cut Object"},
        {"mnuErosion", "&Erosion", "&Erosion"},
        {"mnuDilatation", "&Dilatation", "&Dilation"},
        {"mnuSeuillage", "&Seuillage", "&Thresholding"},
        {"mnuSeuilGris", "&Histogramme", "&Histogram"},
        {"mnuSeuilNB", "&Noir et Blanc", "Black and &White"},
        {"mnuSeuilR", "&Rouge", "&Red"},
        {"mnuSeuilV", "&Vert", "&Green"},
        {"mnuSeuilB", "&Bleu", "&Blue"},
        {"mnuContours", "&Contours", "&Boundary"},
        {"mnuContoursRVB", "Contour &RVB", "&RGB Boundary"},
        {"mnuIContours", "&Phase - contour", "&Phase - Boundary"},
        {"mnuContoursPhase", "Contours phas&e", "Phase boundar&y"},
        {"mnuExemples", "&Exemple", "&Example"},
        {"mnuEx0", "Agrégat", "Aggregate"},
        {"mnuEx1", "2 ellipses et 1 rectangle", "2 ellipses and 1 rectangle"},
        {"mnuEx2", "24 x 4 formes sr=1", "24 x 4 shapes sr=1"},
        {"mnuEx3", "24 x 4 formes sr=2", "24 x 4 shapes sr=2"},
        {"mnuEx4", "Quartzite, photographie simulée", "Quartzite, simulated photograph"},
        {"mnuEx5", "Quartzite, dessin simulé des joints", "Quartzite, simulated drawing of the boundaries"},
        {"mnuEx6", "Gravier, photographie, méthode niv. gris", "Gravel, photograph, grey level method"},
        {"mnuEx7", "Dyke, image simulée, méthode niv. gris", "Dyke, simulated picture, grey level method"},
        {"mnuEx8", "Niveaux de gris et masque blanc", "Greylevel and white mask"},
        {"mnuEx10", "idem phase grise à contours sombres", "idem grey phase with dark edges"},
        {"mnuOptions", "&Option", "&Option"},
        {"mnuCG", "Intercepts en niveaux de gris", "Grey level intercepts"},
        {"mnuCptBrut", "- sans centrage des détections de contours", "- without edge detection centering"},
        {"mnuCptPlus", "- contours sombres d'une phase grise", "- dark edges of one grey phase"},
        {"mnuAide", "&Aide", "&Help"},
        {"mnuMenu", "&Programme", "&Program"},
        {"mnuCommencer", "C&omment commencer", "H&ow to start"},
        {"mnuContact", "&Contact", "&Contact"},
    };
    return t;
}

const std::vector<TexteControle>& TextesLegendesSPO() {
    // Captions of the controls; a control of an array is named with its index, such as
    // OptTrame(0). Padding spaces inside some captions are kept as written, and the '&&' of
    // Command2 shows as one '&' once LegendeAffichee is applied.
    static const std::vector<TexteControle> t = {
        {"Frame1", "Intercepts en niveaux de gris", "Grey level intercepts"},
        {"Label34", "Gris moyen", "Mean grey"},
        {"Label36", "seuil", "threshold"},
        {"Command4", "cacher", "hide"},
        {"Command17", "réafficher", "refresh"},
        {"Command7", "Ouvrir une image", "Open image"},
        {"Command3", "Ouvrir ITC", "Open ITC"},
        {"Command5", "détail", "detail"},
        {"Command6", "zoom", "zoom"},
        {"Command8", "Enregistrer ITC", "Save ITC"},
        {"Command9", "Copier l'image", "Copy image"},
        {"Command11", "Couleur", "Color"},
        {"Command12", "Image", "Image"},
        {"OptTrame(0)", "Caché", "Hide"},
        {"OptTrame(1)", "Trame", "Lines"},
        {"OptTrame(2)", "Pixels", "Pixels"},
        {"Label1", "Nb de lignes, Y", "Nbr of Rows Y"},
        {"Label2", "Nb de colonnes, X", "Nbr of Columns X"},
        {"Label13", "Largeur de l'image", "Image width"},
        {"Label4", "aire", "area"},
        {"Label3", "Epaisseur traits", "Line width"},
        {"Label6", "légende", "caption"},
        {"Label11", "Titre", "Title"},
        {"Label16", "couleur", "color"},
        {"Label20", "Vi", "Gi"},
        {"Label22", "Unité de mesure", "Measure unit"},
        {"Label31", "écran", "screen"},
        {"Frame5", "Orientation de l'image", "Image orientation"},
        {"Option2(0)", "Peindre", "Paint"},
        {"Option2(2)", "Effacer", "Erase"},
        {"Option2(1)", "Dessiner", "Draw"},
        {"Option2(3)", "Sélection barre d'échelle", "      Scale bar selection"},
        {"chkDisque", "Surface circulaire", "Circular area "},
        {"CmdC1", "Comptage", "Start count"},
        {"CmdC2", "Fourier", "Fourier"},
        {"CmdInertie", "Tenseur", "Tensor"},
        {"CmdC3", "Copier", "Copy"},
        {"CmdC5", "Imprimer", "Print"},
        {"CmdC4", "OK", "OK"},
        {"Command1", "maximum", "maximum"},
        {"CmdC6", "Recadrage de l'image", "Resize the image"},
        {"Frame4", "Cadrage de l'image", "Window"},
        {"LabelC1", " Pas", "Step"},
        {"LabelC2", "Interligne", "Line int."},
        {"LabelC3", "Taille du filtre  échelle              ", "Filter size   scale               "},
        {"LabelC4", "Phase du masque", "Phase of the mask"},
        {"LabelC5", "Epaisseur des traits", "Line width"},
        {"Command2", "Image && Rose des directions", "Image && rose of directions"},
        {"Command10", "Filtrage des  angles", "Angle filtering"},
        {"Command13", "Image des intensités", "Intensity image"},
        {"Command15", "Filtrage des Intensités", "Intensity filtering"},
        {"Command18", "Rose des directions", "Rose of directions"},
        {"Command14", "Filtrage Large des angles", "Wide angle filtering"},
        {"chkGradImage", "Affiche l'image des gradients", "Display the gradient image"},
    };
    return t;
}

const std::vector<TexteControle>& InfobullesSPO() {
    // Tool tips, a list separate from the captions: a control may appear in either, both or
    // neither, so Check1 and Command16 have a tool tip here but no caption entry.
    static const std::vector<TexteControle> t = {
        {"Check1", "intercepts en niveau de gris", "grey level intercept method"},
        {"Command4", "Cache/affiche l'image en mémoire", "Hide/display image in memory"},
        {"Command17", "Réaffiche l'image", "Refresh image"},
        {"Command7", "Charger une image pour un nouveau traitement", "Load an image for new processing"},
        {"Command3", "Charger un ancien travail", "Load an old work"},
        {"Command5", "Affiche une nouvelle fenêtre zoom de n×n pixels", "Display a new zoom window with n×n pixels"},
        {"Command6", "Affiche une nouvelle fenêtre avec zoom", "Display a new window with zoom"},
        {"Command8", "Enregistrer votre travail", "Save your work"},
        {"Command9", "Copier l'image dans le presse-papier", "Copy image in clipboard"},
        {"Command11", "Choisir une couleur", "Select a color"},
        {"Command12", "Affiche ou cache l'image", "Show or hide image"},
        {"Command16", "imprimer un barre d'échelle sur l'image", "print scale bar on image"},
        {"cmbYo", "Y est à droite (+90) ou à gauche (-90) de X", "Y is on the right (+90) or on the left (-90) of X"},
        {"Option2(0)", "Gauche:Sélection objet Droite:Peindre objet", "Left:Select object Right:Paint object"},
        {"Option2(2)", "Gauche:Sélection objet Droite:Efface objet", "Left:Select object Right:Erase object"},
        {"Option2(1)", "Gauche:Dessin pixels - Doite:Efface pixels", "Left:Draw pixel - Right:Erase pixel"},
        {"Option2(3)", "pour mise à l'échelle et orientation de l'image", "for easy image scaling and orientation"},
        {"TextColonnes", "Largeur de l'image (en X)", "Width of the image (along X)"},
        {"chkXY", "Orientation de l'image en X et Y a + ou - 90°", "Image orientation in X and Y at + or - 90°"},
        {"cmbLigne", "Epaisseur du trait des graphiques", "Graphics line thickness"},
        {"Combo1", "Epaisseur du trait de l'image", "Image line thickness"},
        {"Combo2", "Facteur d'échelle", "Zoom factor"},
        {"CmdC1", "Comptage des intercepts", "Count intercepts"},
        {"CmdC2", "Analyse de Fourier des intercepts", "Fourier analysis of intercepts"},
        {"CmdInertie", "Analyse du tenseur de traversées", "Tensor analysis of traverses"},
        {"CmdC3", "Copier les comptes dans le presse papier", "Copy counts in clipboard"},
        {"CmdC5", "Imprimer les résultats", "Print"},
        {"CmdC4", "Valider les limites de la fenêtre de mesure", "Validates the size of the window of measurement"},
        {"Command1", "Agrandir la fenêtre de mesure au maximum", "Maximises the window of measurement"},
        {"CmdC6", "Recadrage de l'image", "Resize the image on the window"},
    };
    return t;
}

// Tool tip of phase button i, naming the phase by a capital letter: 65 is 'A' in ASCII, so i = 0
// gives phase A and i = 2 gives phase C.
std::string InfobullePhase(int i, bool anglais) {
    std::string L(1, static_cast<char>(65 + i));
    if (anglais)
        return "Enable phase " + L + " with current color or apply a new color (Left Bt) - Remove a phase, turn it white (Right Bt)";
    return "Active la phase " + L + " avec la couleur courante ou applique une nouvelle couleur (Bt gauche) - Efface une phase, en blanc (Bt droit)";
}

// Removes access-key marks: a lone '&' is dropped and '&&' yields one '&'. For example, "&N&&B&"
// from the menu table gives "N&B", the trailing '&' being dropped since the next character is the
// terminator. The argument must be a non-null, NUL-terminated string.
std::string LegendeAffichee(const char* legende) {
    std::string r;
    for (const char* c = legende; *c; ++c) {
        if (*c == '&') {
            // c[1] is at worst the terminating NUL, so the look-ahead stays inside the string.
            if (c[1] != '&') continue;
            // Skips the first '&' of a pair; the second one is appended below.
            ++c;
        }
        r += *c;
    }
    return r;
}

namespace {

// Linear search of the menu table by control name, returning the entry's text for the language
// through Texte with its marks removed; an unknown name gives an empty string, which leaves an
// empty part in the message built from it.
std::string LegendeMenu(const char* controle, bool anglais) {
    for (const TexteControle& t : TextesMenusSPO())
        if (std::string_view(t.controle) == controle) return LegendeAffichee(Texte(t, anglais));
    return {};
}

}  // namespace

std::string MessageSansImprimante(bool anglais) {
    // The menu path is built from the menu table's own captions, so it matches the menu as shown:
    // "File ▸ Printer" in English, "Fichier ▸ Imprimante" in French.
    const std::string menu = LegendeMenu("mnuFichier", anglais) + " ▸ " + LegendeMenu("mnuImprimante", anglais);
    if (anglais)
        return "Cannot print: no printer is set up.\nThe menu " + menu +
               " lets you choose a printer or print to a PDF file.";
    return "Impression impossible : aucune imprimante n'est installée.\nLe menu " + menu +
           " permet de choisir une imprimante ou d'imprimer dans un fichier PDF.";
}

// A fixed sentence in each language, with no menu path.
std::string MessageImpressionRefusee(bool anglais) {
    if (anglais) return "Printing failed: the printer does not accept the page.";
    return "L'impression a échoué : l'imprimante n'accepte pas la page.";
}

// The window caption is the same in both languages, so the language flag is not read.
const char* LegendeFenetreSPO(bool) { return "Quarvane"; }
const char* LegendeOngletCadre(bool anglais) { return anglais ? "Frame" : "Cadre"; }
