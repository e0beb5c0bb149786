/*
 * A fixed-size dialog, laid out in twips, in which the user types an area in pixels and picks
 * holes, objects, or both. Effacer checks the typed text, hides the dialog and passes the chosen
 * mode constant to EffacePetitsObjets. EffacePetitsObjets reads the text again and runs the
 * removal on the working image, its phases and the index chosen in the main window's Combo4. The
 * view is redrawn when the removal reports success. Closing the window deletes it, along with the
 * typed area and the choice.
 */
#include "preprocessing/ui/frmEffacer.h"

#include "image/ui/ModuleImage.h"
#include "platform/Dialogues.h"
#include "platform/Plateforme.h"
#include "preprocessing/PetitsObjets.h"
#include "shell/ui/Application.h"

frmEffacer::frmEffacer(Application& app, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      app_(app) {
    setObjectName("frmEffacer");
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(Twips(3855), Twips(1110));

    lblTaille = new QLabel(this);
    lblTaille->setObjectName("lblTaille");
    PlaceTwips(lblTaille, 240, 120, 2055, 255);
    // The area field starts at 16.
    txt = new QLineEdit("16", this);
    txt->setObjectName("txt");
    txt->setAlignment(Qt::AlignRight);
    PlaceTwips(txt, 2400, 105, 735, 285);
    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    PlaceTwips(Label1, 3240, 120, 495, 255);
    const int hauts[3] = {360, 600, 840};
    for (int i = 0; i < 3; ++i) {
        auto* o = new QRadioButton(this);
        o->setObjectName(QString("Option1(%1)").arg(i));
        PlaceTwips(o, 240, hauts[i], 1935, 240);
        Option1[static_cast<std::size_t>(i)] = o;
    }
    // The third option starts checked.
    Option1[2]->setChecked(true);
    cmdEffacer = new QPushButton("OK", this);
    cmdEffacer->setObjectName("cmdEffacer");
    PlaceTwips(cmdEffacer, 2280, 480, 975, 375);
    connect(cmdEffacer, &QPushButton::clicked, this, &frmEffacer::Effacer);
    LangueEffacer(app.anglais());
}

void frmEffacer::LangueEffacer(bool en) {
    setWindowTitle(en ? "Delete hole and object" : "Effacer trous et objets");
    lblTaille->setText(en ? "surface area to delete" : QString::fromUtf8("Surface des objets à effacer"));
    Label1->setText("pixels");
    Option1[0]->setText(en ? "holes" : "trous");
    Option1[1]->setText(en ? "objects" : "objets");
    Option1[2]->setText(en ? "objects and holes" : "objets et trous");
}

void frmEffacer::Effacer() {
    // Stays -1 when no option is checked, and then nothing is removed.
    int mode = -1;
    if (Option1[0]->isChecked()) mode = TrousSeuls;
    else if (Option1[1]->isChecked()) mode = ObjetsSeuls;
    else if (Option1[2]->isChecked()) mode = ObjetsEtTrous;
    std::int64_t n = 0;
    // A text that is no number is refused here, before anything changes.
    if (!LitTaillePetitsObjets(txt->text().toStdString(), app_.SeparateurDecimal(), app_.SeparateurEtranger(), n)) {
        dialogues().message(app_.texte(QString::fromUtf8("La surface à effacer doit être un nombre de pixels."),
                                       "The surface area to delete must be a number of pixels."),
                            IconeMessage::Avertissement);
        txt->setFocus();
        return;
    }
    // Hidden before the removal runs, so the dialog is off the view while progress is shown.
    hide();
    if (mode >= 0) EffacePetitsObjets(mode);
}

void frmEffacer::EffacePetitsObjets(int mode) {
    hide();
    std::int64_t n = 0;
    // The text is parsed again because this method can be called without Effacer. Here a bad text
    // returns silently, with no message.
    if (!LitTaillePetitsObjets(txt->text().toStdString(), app_.SeparateurDecimal(), app_.SeparateurEtranger(), n))
        return;
    Travail& t = app_.travail;
    // An empty combo gives -1, which is clamped to 0.
    const int k = app_.spo->Combo4->currentIndex();
    // The global-scope qualifier calls the core removal function, not this member of the same
    // name.
    if (::EffacePetitsObjets(t.image, t.phases, k < 0 ? 0 : k, mode, n,
                             app_.progression(PlacementDecompte::SousPrincipale)))
        if (ModuleImage* mi = ModuleImage::de(app_)) mi->AfficheVue();
}
