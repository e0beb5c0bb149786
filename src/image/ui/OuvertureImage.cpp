/*
 * Runs the picture commands. Opening reads either a TIFF through OuvreTiff, or any other file
 * through a picture window and then ChargeImageBitmap, which builds a 24-bit buffer and installs
 * it in the store. Only when that succeeds are the previous picture's labels, counts and gradient
 * cleared through the RappelsImage callbacks. Saving writes a TIFF through EnregistreTiff, or
 * otherwise a BMP produced by QImageWriter and passed through SortieOctets to a file writer. The
 * local helpers wrap each long step in a wait cursor (Sablier) and a progress window that also
 * keeps the display alive (ProgressionOuverture).
 */
#include "image/ui/OuvertureImage.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImageWriter>

#include "image/ui/TransfertBitmap.h"
#include "image/ui/frmFormat.h"
#include "image/ui/frmImage.h"
#include "image/ui/frmLUT.h"
#include "image/ui/frmVImage.h"
#include "platform/Dialogues.h"
#include "shell/FichierTemporaire.h"

namespace {

// Calls f only when it tests true, so an empty std::function member of RappelsImage is skipped
// rather than throwing.
template <typename F, typename... A>
void Appelle(const F& f, A&&... a) {
    if (f) f(std::forward<A>(a)...);
}

QString Texte(const MessageBilingue& m, bool anglais) { return QString::fromStdString(m.texte(anglais)); }

// Last three characters as typed, case kept: "a.TIF" gives "TIF". A name shorter than three
// characters comes back whole.
QString Dernier3(const QString& nom) { return nom.right(3); }

// Sets the wait cursor for the life of the object. The braces around each use below restore the
// cursor before any message box appears.
class Sablier {
public:
    Sablier() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Sablier() { QApplication::restoreOverrideCursor(); }
};

// The progress of one whole opening: the window stays up from the first step
// to the installed picture (the reader's own end is held back until then),
// and while the rows are read the bar is drawn and the program answers the
// window system a few times a second; user input waits for the end.
class ProgressionOuverture {
public:
    // The relay's lambdas capture `this`, which is why copying is deleted below: a copy would
    // still forward to the original. The wrapped Progression `p` must outlive this object.
    explicit ProgressionOuverture(const Progression& p) : p_(p) {
        relais_.debut = [this](int max, const std::string& texte) {
            p_.Debut(max, texte);
            ouverte_ = true;
            Rafraichit();
        };
        relais_.avance = [this](int v) {
            p_.Avance(v);
            // This refreshes at most about every 100 ms. Steps that arrive 30 ms apart repaint on
            // roughly every fourth step, and each refresh restarts the clock.
            if (horloge_.hasExpired(IntervalleMs)) Rafraichit();
        };
        // The reader's own end does nothing; the real Fin runs in the destructor, so the window
        // stays up through installation.
        relais_.fin = [] {};
        relais_.anglais = p.anglais;
        horloge_.start();
    }
    ~ProgressionOuverture() {
        // Closes the window only if some step opened it, so an opening that fails before any Debut
        // leaves nothing to close.
        if (ouverte_) p_.Fin();
    }
    ProgressionOuverture(const ProgressionOuverture&) = delete;
    ProgressionOuverture& operator=(const ProgressionOuverture&) = delete;
    const Progression& relais() const { return relais_; }

private:
    static constexpr qint64 IntervalleMs = 100;
    void Rafraichit() {
        horloge_.restart();
        // Repaints and window-system events are handled, but clicks and keys stay queued until the
        // event loop runs again.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    const Progression& p_;
    Progression relais_;
    QElapsedTimer horloge_;
    bool ouverte_ = false;
};

// A device that hands every byte written to it on to a file's writer.
class SortieOctets : public QIODevice {
public:
    explicit SortieOctets(const EcrivainOctets& ecrit) : ecrit_(ecrit) {
        // Unbuffered, so each write by QImageWriter goes straight to writeData. The device is
        // sequential and only writable, and reading always fails.
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* d, qint64 n) override {
        // A chunk is taken whole or refused: success reports all n bytes, and failure reports -1,
        // which QImageWriter sees as a write error.
        return ecrit_(reinterpret_cast<const std::uint8_t*>(d), static_cast<std::size_t>(n)) ? n : -1;
    }

private:
    // Held by reference, so the device must not outlive the writer; below it lives only inside the
    // callback that receives that writer.
    const EcrivainOctets& ecrit_;
};

// The BMP, GIF or JPEG picture of frmImage into the store: all or nothing.
bool ChargeImageBitmap(ContexteImage& ctx, const QImage& pic, const Progression& prog, MessageBilingue& raison) {
    ImageStore& s = ctx.travail.image;
    prog.Debut(pic.height(), "Alloc. mem. image");
    ImageChargee c;
    bool ok = PrepareImageChargee(c, pic.width(), pic.height(), false, &raison);
    if (ok) {
        prog.Debut(pic.height(), ctx.anglais ? "Load and format image" : "Charge et formate une image");
        ErreurTransfert e;
        ok = GetDIBPixels24Bit(pic, c.Pixels, c.Largeur, c.Hauteur, &e);
        if (!ok) raison = {e.description.toStdString(), e.description.toStdString()};
    }
    if (ok) ok = InstalleImage(s, std::move(c), &raison);
    prog.Fin();
    return ok;
}

}  // namespace

// The numbers are 1-based positions in FiltreOuverture: bmp is first, tif second, gif third and
// jpg fourth. An empty extension gives 1.
int IndexFiltreOuverture(const std::string& extension) {
    if (extension == "tif") return 2;
    if (extension == "bmp") return 1;
    if (extension == "gif") return 3;
    if (extension == "jpg") return 4;
    return 1;
}

QString FiltreOuverture(bool anglais) {
    return QString("Bitmap (*.bmp);;TIFF (*.tif);;GIF (*.gif);;Jpeg (*.jpg);;") +
           (anglais ? "Any file (*.*)" : "Tout fichier (*.*)");
}

QString FiltreEnregistrementRVB(bool anglais) {
    return QString("TIFF (*.tif);;Bitmap (*.bmp);;") + (anglais ? "Any file (*.*)" : "Tout fichier (*.*)");
}

QString FiltreEnregistrementPalette(bool anglais) {
    return QString("TIFF (*.tif);;") + (anglais ? "Any file (*.*)" : "Tout fichier (*.*)");
}

void OuvreImage(ContexteImage& ctx) {
    Travail& t = ctx.travail;
    RappelsImage& r = ctx.rappels;
    Appelle(r.decocheFichiersRecents);
    if (ctx.vue) {
        ctx.vue->CadreObjet->hide();
        ctx.vue->CadreObjetW->hide();
    }
    // The dialog starts on the filter of the last picture's type, with the name of its previous use.
    const QString nom = ctx.dialogues.ouvrirFichierFiltre(
        ctx.anglais ? "Open and format image" : "Ouvre et formate l'image", FiltreOuverture(ctx.anglais),
        IndexFiltreOuverture(t.image.ExtensionImage), ctx.nomDialogue ? *ctx.nomDialogue : QString());
    // A cancelled dialog leaves the shared name unchanged.
    if (ctx.nomDialogue && !nom.isEmpty()) *ctx.nomDialogue = nom;
    // Runs on a cancel and after a successful opening. The failure returns below skip it, along
    // with everything after them.
    auto finCommune = [&] {
        if (ctx.vue) ctx.vue->CacheFormes();
        Appelle(r.finOuverture);
    };
    if (nom.isEmpty()) {
        // Cancelled: lamp 0 alone is lit.
        Appelle(r.allumeSeul, 0);
        finCommune();
        return;
    }
    // Stored before reading, so even a failed opening changes the open dialog's starting filter
    // next time.
    t.image.ExtensionImage = Dernier3(nom).toStdString();
    // Case-insensitive, so "X.TIF" reads as TIFF. Any other ending, for example "x.tiff" whose
    // last three letters are "iff", takes the picture-window path.
    const bool tiff = Dernier3(nom).toLower() == "tif";

    // The whole picture is read and installed first; nothing of the previous
    // work changes unless that succeeds.
    if (tiff) {
        ResultatLectureTiff res;
        {
            Sablier sablier;
            ProgressionOuverture progression(ctx.progression);
            res = OuvreTiff(nom.toStdString(), t.image, t.palettes, ctx.anglais, progression.relais());
        }
        // The tag dump and the warnings are shown even when the TIFF was not loaded.
        if (ctx.format && res.entete.MontreDump) {
            ctx.format->montre(QString::fromStdString(res.entete.Dump));
            ctx.format->show();
        }
        for (const auto& m : res.entete.Messages)
            ctx.dialogues.message(Texte(m, ctx.anglais), IconeMessage::Avertissement);
        if (!res.charge) {
            // A failure with an empty reason returns without a message.
            if (!res.erreur.vide()) ctx.dialogues.message(Texte(res.erreur, ctx.anglais), IconeMessage::Erreur);
            return;
        }
        if (ctx.format) ctx.format->hide();
        if (ctx.lut) ctx.lut->redessine();
    } else {
        frmImage* fi = ctx.fenetreImage;
        frmImage local;
        // Without the application's picture window, a local one holds the picture; it stays alive
        // until this function returns, past its use by ChargeImageBitmap.
        if (!fi) fi = &local;
        int code = 0;
        QString refusFr, refusEn;
        bool ok;
        {
            Sablier sablier;
            ok = fi->charge(nom, code, &refusFr, &refusEn);
        }
        if (!ok) {
            // Code -1 means the window refused the file and supplied its own text; any other code
            // is shown as a number.
            if (code == -1)
                ctx.dialogues.message(ctx.anglais ? refusEn : refusFr, IconeMessage::Erreur);
            else
                ctx.dialogues.message((ctx.anglais ? QString("Cannot load image .BMP - code ")
                                                   : QString("Impossible de charger l'image .BMP - code ")) +
                                          QString::number(code),
                                      IconeMessage::Erreur);
            return;
        }
        MessageBilingue raison;
        bool charge;
        {
            Sablier sablier;
            ProgressionOuverture progression(ctx.progression);
            charge = ChargeImageBitmap(ctx, fi->image(), progression.relais(), raison);
        }
        if (!charge) {
            ctx.dialogues.message(Texte(raison, ctx.anglais), IconeMessage::Erreur);
            return;
        }
    }

    // The new picture is in: forget what belonged to the previous one.
    Appelle(r.effaceLibelles);
    Appelle(r.decocheImageGradient);
    // Clearing this flag makes the viewer's gradient reading return nothing until a new gradient
    // is computed.
    t.gradient.GradientCalcule = 0;
    Appelle(r.cacheFenetresResultats);
    Appelle(r.libellesImage, nom, QFileInfo(nom).fileName(), t.image.Largeur, t.image.Hauteur);
    // The hidden picture window's caption names the picture in the count
    // table's copy: the one now open, not a picture a work file named before.
    if (ctx.fenetreImage) ctx.fenetreImage->setWindowTitle(QFileInfo(nom).fileName());
    Appelle(r.activeCommandes);
    // The object count starts again at zero for the new picture.
    t.image.NbObjets = 0;
    Appelle(r.effaceGraphiqueGris);
    Appelle(r.effaceComptes);
    Appelle(r.desactiveResultats);
    if (ctx.vue) {
        // The viewer is opened on the picture window, then sized and shown.
        ctx.vue->OuvreVue(QFileInfo(nom).fileName(), ctx.fenetreImage);
        ctx.vue->AjusteVue();
        ctx.vue->show();
    }
    Appelle(r.origineVue);
    Appelle(r.cacheFenetresResultats);
    Appelle(r.appliqueCadre);
    if (ctx.vue) ctx.vue->show();
    // A successful opening lights lamp 1 alone.
    Appelle(r.allumeSeul, 1);
    finCommune();
}

void EnregistreImageRVB(ContexteImage& ctx) {
    Travail& t = ctx.travail;
    const QString nom = ctx.dialogues.enregistrerFichier(ctx.anglais ? "Save image" : "Enregistrement de l'image",
                                                         FiltreEnregistrementRVB(ctx.anglais));
    // Unlike the open dialog, the save dialogs store the name even when cancelled.
    if (ctx.nomDialogue) *ctx.nomDialogue = nom;
    // Set before the empty check, so a cancelled save leaves an empty extension and the next open
    // dialog starts on filter 1.
    t.image.ExtensionImage = Dernier3(nom).toStdString();
    if (nom.isEmpty()) return;
    if (t.image.Largeur < 1 || t.image.Hauteur < 1) {
        ctx.dialogues.message(ctx.anglais ? "No image to save." : "Aucune image à enregistrer.", IconeMessage::Erreur);
        return;
    }
    // Only a name ending in tif, in any case, is saved as TIFF. Every other name, "x.png"
    // included, is written in BMP form.
    if (Dernier3(nom).toLower() == "tif") {
        ctx.dialogues.message("Tiff");
        MessageBilingue raison;
        bool ok;
        {
            Sablier sablier;
            ok = EnregistreTiff(-1, nom.toStdString(), t.image, t.palettes, ctx.anglais, SourcePalette{}, &raison,
                                ctx.progression);
        }
        // The palette window is redrawn whether or not the save succeeded.
        if (ctx.lut) ctx.lut->redessine();
        if (!ok) ctx.dialogues.message(Texte(raison, ctx.anglais), IconeMessage::Erreur);
        return;
    }
    // Any other name: a BMP file, written whole to a temporary file first.
    QString raison;  // as the file reports it, in the interface's language
    {
        Sablier sablier;
        const QImage pic = SetDIBPixels24Bit(t.image.ImageAffichee, t.image.Largeur, t.image.Hauteur);
        // A null picture from the 24-bit conversion is reported as lack of memory, in both
        // languages at once.
        if (pic.isNull()) {
            raison = "mémoire insuffisante / out of memory";
        } else {
            // The picture window receives the picture before the file is written, so it is updated
            // even if the write fails.
            if (ctx.fenetreImage) ctx.fenetreImage->definit(pic);
            const int erreur = EcritFichierParTemporaire(nom.toStdString(), [&pic](const EcrivainOctets& ecrit) {
                SortieOctets sortie(ecrit);
                // The writer's boolean result is the callback's result; a non-zero code from
                // EcritFichierParTemporaire is turned into a reason in the interface language.
                return QImageWriter(&sortie, "BMP").write(pic);
            });
            if (erreur) raison = QString::fromStdString(RaisonEcriture(erreur).texte(ctx.anglais));
        }
    }
    // The file and the reason, as the TIFF save names them.
    if (!raison.isEmpty())
        ctx.dialogues.message(ctx.anglais ? "Cannot save image .BMP " + nom + ": " + raison
                                          : "Impossible d'enregistrer l'image .BMP " + nom + " : " + raison,
                              IconeMessage::Erreur);
}

void EnregistreImagePalette(ContexteImage& ctx, const SourcePalette& source) {
    Travail& t = ctx.travail;
    const QString nom = ctx.dialogues.enregistrerFichier(ctx.anglais ? "Save image" : "Enregistrement de l'image",
                                                         FiltreEnregistrementPalette(ctx.anglais));
    if (ctx.nomDialogue) *ctx.nomDialogue = nom;
    t.image.ExtensionImage = Dernier3(nom).toStdString();
    // Only a tif name is saved here. Any other name, or a cancel, returns silently after the
    // extension has been stored.
    if (nom.isEmpty() || Dernier3(nom).toLower() != "tif") return;
    if (t.image.Largeur < 1 || t.image.Hauteur < 1) {
        ctx.dialogues.message(ctx.anglais ? "No image to save." : "Aucune image à enregistrer.", IconeMessage::Erreur);
        return;
    }
    MessageBilingue raison;
    bool ok;
    {
        Sablier sablier;
        ok = EnregistreTiff(10, nom.toStdString(), t.image, t.palettes, ctx.anglais, source, &raison, ctx.progression);
    }
    if (ctx.lut) ctx.lut->redessine();
    if (!ok) {
        ctx.dialogues.message(Texte(raison, ctx.anglais), IconeMessage::Erreur);
        return;
    }
    // The main window learns the saved file name only after a successful save.
    Appelle(ctx.rappels.nomFichierEnregistre, nom);
}
