#include "image/ui/frmImage.h"

#include <QFile>
#include <QImageReader>

#include "image/ImageStore.h"
#include "image/PixelsComplets.h"

frmImage::frmImage(QWidget* parent) : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName("frmImage");
    setWindowTitle("Image");
    Picture2 = new QLabel(this);
    Picture2->setObjectName("Picture2");
    Picture2->setCursor(Qt::CrossCursor);
    Picture2->move(0, 0);
    Picture2->setFrameStyle(QFrame::NoFrame);
}

namespace {

// Listens to the decoders' warnings while one picture is read (on the
// interface thread), passing every message on to the handler in place.
class EcouteAvertissements {
public:
    EcouteAvertissements() {
        actif_ = this;
        precedent_ = qInstallMessageHandler(&EcouteAvertissements::recoit);
    }
    ~EcouteAvertissements() {
        qInstallMessageHandler(precedent_);
        actif_ = nullptr;
    }
    EcouteAvertissements(const EcouteAvertissements&) = delete;
    EcouteAvertissements& operator=(const EcouteAvertissements&) = delete;
    bool finPrematuree = false;

private:
    static inline EcouteAvertissements* actif_ = nullptr;
    static inline QtMessageHandler precedent_ = nullptr;
    static void recoit(QtMsgType type, const QMessageLogContext& contexte, const QString& texte) {
        // "Premature end of JPEG file", "Corrupt JPEG data: premature end of data segment".
        if (actif_ && type == QtWarningMsg && texte.contains("premature end", Qt::CaseInsensitive))
            actif_->finPrematuree = true;
        if (precedent_) precedent_(type, contexte, texte);
    }
};

}  // namespace

bool frmImage::charge(const QString& chemin, int& code, QString* refusFr, QString* refusEn) {
    QImageReader lecteur(chemin);
    lecteur.setAutoTransform(false);
    const QSize taille = lecteur.size();
    MessageBilingue raison;
    if (taille.isValid() && !TailleImageAcceptable(taille.width(), taille.height(), &raison)) {
        code = -1;
        if (refusFr) *refusFr = QString::fromStdString(raison.fr);
        if (refusEn) *refusEn = QString::fromStdString(raison.en);
        return false;
    }
    // A file that ends before its pixels is refused rather than shown with
    // whatever the decoder leaves in the missing part.
    auto refuse = [&](const MessageBilingue& m) {
        code = -1;
        if (refusFr) *refusFr = QString::fromStdString(m.fr);
        if (refusEn) *refusEn = QString::fromStdString(m.en);
        return false;
    };
    {
        SourceFichier src(QFile::encodeName(chemin).toStdString());
        if (src.ouvert()) {
            const MessageBilingue m = VerifiePixelsComplets(src);
            if (!m.vide()) return refuse(m);
        }
    }
    // The decoder may use what a picture within the cap needs.
    if (QImageReader::allocationLimit() < 1024) QImageReader::setAllocationLimit(1024);
    // The JPEG decoder reports data that stops early only as a warning.
    QImage pic;
    bool finPrematuree = false;
    {
        EcouteAvertissements ecoute;
        pic = lecteur.read();
        finPrematuree = ecoute.finPrematuree;
    }
    if (pic.isNull()) {
        code = static_cast<int>(lecteur.error());
        return false;
    }
    if (finPrematuree) return refuse(MessagePixelsIncomplets());
    if (!TailleImageAcceptable(pic.width(), pic.height(), &raison)) {
        code = -1;
        if (refusFr) *refusFr = QString::fromStdString(raison.fr);
        if (refusEn) *refusEn = QString::fromStdString(raison.en);
        return false;
    }
    definit(pic);
    code = 0;
    return true;
}

void frmImage::definit(const QImage& pic) {
    image_ = pic;
    Picture2->setPixmap(QPixmap::fromImage(pic));
    Picture2->resize(pic.size());
}
