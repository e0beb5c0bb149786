/*
 * Builds the fixed-size information window from word-wrapped labels placed in twips, three of
 * which may carry a link read from the settings, plus an OK button. The window does not decide
 * what OK or closing does. OK runs the surOK callback when one is set and otherwise hides the
 * window. Closing is refused only when surFermeture is set and returns false.
 */
#include "shell/ui/frmContact.h"

#include <QCloseEvent>
#include <QUrl>

#include "platform/Controles.h"
#include "platform/Plateforme.h"

// Keys read by Lien from the settings section "contact"; renaming one means the settings must use
// the new name, or the label loses its link.
const char* const frmContact::CleWeb = "web";
const char* const frmContact::CleCours = "cours";
const char* const frmContact::CleCourriel = "courriel";

namespace {
// Each label gets the twip rectangle l, t, w, h, word wrap, top-left alignment, the given font,
// and its text colour through the palette's WindowText role; callers change the alignment
// afterwards where needed.
QLabel* Texte(QWidget* parent, const char* nom, int l, int t, int w, int h, const QString& texte,
              const char* famille, double taille, const QColor& couleur, bool gras = false) {
    auto* e = new QLabel(texte, parent);
    e->setObjectName(nom);
    PlaceTwips(e, l, t, w, h);
    e->setWordWrap(true);
    e->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PoliceDessin(e, QString::fromUtf8(famille), taille, gras);
    QPalette p = e->palette();
    p.setColor(QPalette::WindowText, couleur);
    e->setPalette(p);
    return e;
}

// A link only to an address the settings give (section "contact"), and only
// a web or mail address; otherwise the label keeps its place, without link.
void Lien(QLabel* e, const char* cle, const QString& texte) {
    // StrictMode turns a malformed address into an invalid QUrl, and trimming drops spaces around
    // the setting; an empty setting is not valid either, so each of these falls to the plain-text
    // branch.
    const QUrl adresse(LitReglage("contact", QString::fromLatin1(cle)).trimmed(), QUrl::StrictMode);
    const QString schema = adresse.scheme().toLower();
    const bool valide = adresse.isValid() && (schema == "https" || schema == "http" || schema == "mailto");
    if (!valide) {
        e->setTextFormat(Qt::PlainText);
        e->setText(texte);
        return;
    }
    // With no text given, a mailto address shows only the part after "mailto:", and a web address
    // shows whole; Label18 passes "Cours", so it shows that word.
    const QString montre = texte.isEmpty() ? (schema == "mailto" ? adresse.path() : adresse.toString()) : texte;
    e->setTextFormat(Qt::RichText);
    // Both the address and the shown text are HTML-escaped, so a quote or < in the setting cannot
    // break out of the anchor.
    e->setText(QString("<a href=\"%1\" style=\"color:#0000ff;\">%2</a>")
                   .arg(adresse.toString(QUrl::FullyEncoded).toHtmlEscaped(), montre.toHtmlEscaped()));
    e->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    // Qt does not open the link itself; linkActivated hands it to OuvreAdresse in the platform
    // layer.
    e->setOpenExternalLinks(false);
    e->setCursor(Qt::PointingHandCursor);
    QObject::connect(e, &QLabel::linkActivated, e, [](const QString& a) { OuvreAdresse(QUrl(a)); });
}
}  // namespace

frmContact::frmContact(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName("frmContact");
    setWindowTitle("Info");
    setFixedSize(Twips(6900), Twips(7665));
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setAutoFillBackground(true);
    const QColor bleu(0, 0, 255), gris(128, 128, 128), marine(0, 0, 0x80);

    Label1 = Texte(this, "Label1", 120, 0, 3375, 495, "Quarvane", "Arial", 20.25, bleu);
    Image1 = Texte(this, "Image1", 2640, 0, 4290, 2265, "", "MS Sans Serif", 8.25, Qt::black);
    Label2 = Texte(this, "Label2", 120, 480, 2535, 255, "Auteur principal", "Times New Roman", 12, Qt::black, true);
    Label8 = Texte(this, "Label8", 120, 840, 3255, 735, "Unité de recherche en géologie structurale",
                   "Times New Roman", 9.75, gris);
    Label9 = Texte(this, "Label9", 120, 1560, 3135, 255, "", "Times New Roman", 9.75, gris);
    Label4 = Texte(this, "Label4", 120, 1800, 2895, 255, "", "MS Sans Serif", 8.25, bleu);
    // Label4 and Label10 start empty and get their text only from Lien, so with no valid setting
    // they stay blank but keep their place.
    Lien(Label4, CleCourriel, QString());
    Label10 = Texte(this, "Label10", 840, 2160, 5895, 255, "", "MS Sans Serif", 9.75, bleu, true);
    Lien(Label10, CleWeb, QString());
    Label10->setAlignment(Qt::AlignRight | Qt::AlignTop);
    Image2 = Texte(this, "Image2", 120, 2160, 2265, 2205, "", "MS Sans Serif", 8.25, Qt::black);
    Label3 = Texte(this, "Label3", 2400, 2640, 2535, 255, "Second auteur", "Times New Roman", 12, Qt::black, true);
    Label13 = Texte(this, "Label13", 2400, 3000, 2415, 735, "Département des sciences de la Terre",
                    "Times New Roman", 9.75, gris);
    Label14 = Texte(this, "Label14", 2400, 3840, 3015, 255, "", "Times New Roman", 9.75, gris);
    Label5 = Texte(this, "Label5", 2400, 4200, 2775, 255, "", "MS Sans Serif", 8.25, marine);
    // Down to the OK button below it, which would hide its last line.
    Label12 = Texte(this, "Label12", 5160, 2760, 1575, 1080,
                    "Merci de bien vouloir citer les auteurs de ce programme gratuit pour son utilisation dans des "
                    "publications.",
                    "Times New Roman", 8.25, marine);
    Command1 = new QPushButton("OK", this);
    Command1->setObjectName("Command1");
    PlaceTwips(Command1, 5160, 3840, 1575, 375);
    Command1->setStyleSheet("QPushButton{background-color:#c0c0ff;border:1px solid #808080;}");
    PoliceDessin(Command1, "MS Sans Serif", 9.75);
    Label11 = Texte(this, "Label11", 5160, 4200, 1695, 975,
                    "Thank you for referring to the authors of this freeware when using it in publications. ",
                    "Times New Roman", 8.25, QColor(0, 0, 0xC0));
    Label17 = Texte(this, "Label17", 120, 4440, 4695, 855, "Orientation préférentielle de forme : la méthode.",
                    "Times New Roman", 9.75, bleu);
    Label16 = Texte(this, "Label16", 120, 5280, 4695, 615, "La méthode des intercepts.", "Times New Roman", 9.75,
                    bleu);
    Label15 = Texte(this, "Label15", 120, 5880, 4695, 735, "La méthode des intercepts en niveaux de gris.",
                    "Times New Roman", 9.75, QColor(0xC0, 0, 0xC0));
    Label18 = Texte(this, "Label18", 5160, 6120, 1695, 255, "", "MS Sans Serif", 9.75, bleu, true);
    // Label18 shows "Cours" whether or not a valid address is set; only the link depends on the
    // setting.
    Lien(Label18, CleCours, "Cours");
    Label18->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label7 = Texte(this, "Label7", 120, 6720, 4695, 1095, "Un exemple d'application.", "Times New Roman", 9.75,
                   marine);
    Label6 = Texte(this, "Label6", 5040, 7200, 1935, 495, "version 1.0", "MS Sans Serif", 8.25, Qt::black);
    Label6->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    AgrandiPourContenu(this);

    connect(Command1, &QPushButton::clicked, this, [this] {
        // Once surOK is set, OK no longer hides the window, so the callback has to do that itself
        // when needed.
        if (surOK) surOK();
        else hide();
    });
}

void frmContact::closeEvent(QCloseEvent* e) {
    // With no surFermeture callback the close is always accepted; with one, its return value
    // decides whether the window closes.
    if (!surFermeture || surFermeture()) e->accept();
    else e->ignore();
}
