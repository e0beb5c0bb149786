// The formatted text of the help pages of frmAide.
#include "shell/ui/frmAide.h"

namespace {

// French text of document 0, shown in box 0. It is a raw string, so quotes and line breaks need no
// escaping, but it is rich text for QTextBrowser: a literal < has to be written as &lt;. Its
// accented letters reach the screen only through the UTF-8 decoding in DocumentAide. ImageEn below
// is its English twin and must keep the same sections in the same order.
const char* const ImageFr = R"(
<h2>Quarvane</h2>
<p>Quarvane mesure l'<b>orientation préférentielle de forme</b> des objets (grains, cristaux, phases)
d'une image de section de roche par la <b>méthode des intercepts</b>, sur des images BMP, TIFF, GIF et JPEG.</p>
<p>Chaque phase à analyser doit être identifiable par <b>une seule couleur ou un seul niveau de gris</b>.
Le menu <i>Prétraitement</i> aide à préparer une phase (canaux, indices, seuillages, filtres, contours,
érosion et dilatation, objets coupés ou de petite taille).</p>
<p>L'image et toutes ses tables sont enregistrées ensemble dans un seul fichier de travail de type
<b>".itc"</b>. Tout tableau, figure ou image peut être copié comme image ou comme texte par un bouton
<i>Copier</i> ; un clic droit sur la fenêtre Fourier la copie comme image.</p>
<h3>Onglet Image</h3>
<ul>
<li>Les valeurs affichées sont dans des cases encadrées, sur le fond de la fenêtre ; le nombre de colonnes et
l'échelle (pixels par unité, longueur d'un pixel) y sont écrits en <span style="color:#0000ff">bleu</span>.
Les valeurs à taper sont dans des cases blanches ; la largeur de l'image y est écrite en
<span style="color:#0000c0">bleu foncé</span>.</li>
<li>Champs <i>fichier</i> et <i>Titre</i> : le nom de l'image, du fichier de travail et le titre des résultats.</li>
<li>Taille de l'image en colonnes et en lignes ; la <b>largeur physique</b> de l'image doit être tapée
(puis Entrée) avec son unité, pour donner l'échelle.</li>
<li>Position du pointeur et niveaux de couleur de l'image et de l'écran sous le pointeur.</li>
<li>Outils <i>Peindre</i>, <i>Effacer</i> et <i>Dessiner</i>, avec l'épaisseur du trait ; le bouton
<i>Couleur</i> choisit la couleur courante.</li>
<li><i>Copier l'image</i>, niveau de <i>zoom</i>, et la fenêtre <i>détail</i> de n × n pixels centrée sur le pointeur.</li>
</ul>
)";

// English twin of ImageFr, shown in box 3 (i >= 3 with document 0); any change to one text needs
// the matching change in the other.
const char* const ImageEn = R"(
<h2>Quarvane</h2>
<p>Quarvane measures the <b>shape preferred orientation</b> of objects (grains, crystals, phases) in a picture
of a rock section by the <b>intercept method</b>, on BMP, TIFF, GIF and JPEG pictures.</p>
<p>Each phase to analyse must be identifiable by <b>one single colour or grey level</b>. The
<i>Preprocessing</i> menu helps to prepare one phase (channels, indices, thresholds, filters, boundaries,
erosion and dilation, cut or small objects).</p>
<p>The image and all its tables are saved together in one work file of the <b>".itc"</b> type. Any table,
figure or image can be copied as a picture or as text with a <i>Copy</i> button; a right click on the Fourier window copies it as a picture.</p>
<h3>Image tab</h3>
<ul>
<li>Displayed values are in framed boxes, on the window's background; the number of columns and the scale
(pixels per unit, length of one pixel) are written there in <span style="color:#0000ff">blue</span>. The
values to type are in white boxes; the width of the image is written there in
<span style="color:#0000c0">dark blue</span>.</li>
<li><i>File</i> and <i>Title</i> fields: the names of the picture and of the work file, and the title of the results.</li>
<li>Image size in columns and lines; the <b>physical width</b> of the image must be typed (then Enter) with its
unit, to give the scale.</li>
<li>Pointer position and colour levels of the image and of the screen under the pointer.</li>
<li><i>Paint</i>, <i>Erase</i> and <i>Draw</i> tools, with the stroke width; the <i>Color</i> button picks the
current colour.</li>
<li><i>Copy image</i>, <i>zoom</i> level, and the <i>detail</i> window of n × n pixels centred on the pointer.</li>
</ul>
)";

// French text of document 1, which DocumentDePage gives to boxes 1 and 2. The default values it
// quotes (angular step 9, line spacing 4, filter size 10) and the button names are plain text that
// nothing ties to the counting code, so changing a default means editing both texts by hand. The
// "&lt;" entity shows as the "<" button's label.
const char* const ComptageFr = R"(
<h2>Phases</h2>
<p>Une phase doit être définie avant toute mesure. Chaque phase correspond à <b>une couleur exacte</b> :
deux couleurs qui se ressemblent mais diffèrent d'un niveau, par exemple (255, 0, 0) et (254, 0, 0),
peuvent définir deux phases différentes.</p>
<ul>
<li>La case à cocher active une ligne de phase ; la couleur est prise avec le bouton "&lt;" et le bouton
gauche de la souris ; le bouton droit efface la ligne.</li>
<li>Les lignes sont triées à nouveau à chaque calcul.</li>
<li>Le pourcentage de surface est la <b>fraction modale</b> de la phase.</li>
</ul>
<h2>Comptage des intercepts</h2>
<p>Les objets d'une même phase doivent être séparés d'au moins la moitié de la taille du filtre de
comptage : pour un filtre de 10 pixels, une ligne de séparation de 5 pixels.</p>
<p>Le bouton <b>Comptage</b> compte chaque phase sélectionnée sur une grille de lignes qui tourne avec le
<b>pas angulaire</b> (9 par défaut), l'<b>interligne</b> (4 par défaut) et la <b>taille du filtre</b>
(10 par défaut).</p>
<ul>
<li>Affichage pendant le comptage : caché, trame des lignes ou pixels détectés.</li>
<li><i>Surface circulaire</i> : le comptage dans le disque inscrit dans le cadre.</li>
<li><i>Fourier</i> : les séries de Fourier et les roses ; <i>Tenseur</i> : le tenseur des traversées.</li>
<li><i>Copier</i> : les comptes dans le presse-papier.</li>
<li>Onglet <i>Cadre</i> : les marges du cadre d'analyse de l'image, validées par <i>OK</i>.</li>
</ul>
)";

// English twin of ComptageFr, shown in boxes 4 and 5. The example of half the filter size (10
// pixels, 5-pixel separation) and the defaults must match the French text.
const char* const ComptageEn = R"(
<h2>Phases</h2>
<p>A phase must be defined before any measurement. Each phase is <b>one exact colour</b>: two colours that
look alike but differ by one level, for example (255, 0, 0) and (254, 0, 0), can define two different phases.</p>
<ul>
<li>The check box activates a phase row; the colour is taken with the "&lt;" button and the left mouse
button; the right button clears the row.</li>
<li>The rows are sorted again at each calculation.</li>
<li>The area percentage is the <b>modal fraction</b> of the phase.</li>
</ul>
<h2>Intercept counting</h2>
<p>Objects of one phase must lie at least half the counting filter size apart: for a filter of 10 pixels,
a separating line of 5 pixels.</p>
<p>The <b>Start count</b> button counts each selected phase on a rotating grid of lines with the
<b>angular step</b> (9 by default), the <b>line spacing</b> (4 by default) and the <b>filter size</b>
(10 by default).</p>
<ul>
<li>Display while counting: hidden, grid lines or detected pixels.</li>
<li><i>Circular area</i>: counting in the disc inscribed in the frame.</li>
<li><i>Fourier</i>: Fourier series and roses; <i>Tensor</i>: the tensor of traverses.</li>
<li><i>Copy</i>: the counts to the clipboard.</li>
<li><i>Frame</i> tab: the margins of the analysis frame of the image, validated with <i>OK</i>.</li>
</ul>
)";

}  // namespace

// Only document 0 gives the image text; any other value, such as 1, -1 or 2, gives the counting
// text, and anglais picks the twin.
QString DocumentAide(int document, bool anglais) {
    // fromUtf8 decodes the literal bytes as UTF-8, which the accented letters and the × sign need
    // in order to show correctly.
    if (document == 0) return QString::fromUtf8(anglais ? ImageEn : ImageFr);
    return QString::fromUtf8(anglais ? ComptageEn : ComptageFr);
}
