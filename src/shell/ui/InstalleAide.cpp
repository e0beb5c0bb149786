#include "shell/ui/InstalleAide.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QTabBar>

#include <filesystem>

#include "platform/Dialogues.h"
#include "platform/Plateforme.h"
#include "shell/ArchiveAide.h"
#include "shell/ui/Application.h"
#include "shell/ui/frmAide.h"
#include "shell/ui/frmSearch.h"

namespace {

std::filesystem::path Chemin(const QString& s) {
    const QByteArray u = s.toUtf8();
    return std::filesystem::path(std::u8string(u.begin(), u.end()));
}

QString DossierExecutable(const Application& app) {
    QString d = QFileInfo(app.cheminExecutable()).absolutePath();
    if (!d.endsWith('/')) d += '/';
    return d;
}

// A mouse button released over the tab control shows the page of the tab now
// shown, while the help window is visible.
class SuiviOnglets : public QObject {
public:
    SuiviOnglets(Application& app, QObject* parent) : QObject(parent), app_(app) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonRelease) {
            QWidget* aide = app_.fenetreChargee("frmAide");
            if (aide && aide->isVisible()) MontreAide(app_);
        }
        return QObject::eventFilter(o, e);
    }

private:
    Application& app_;
};

}  // namespace

QString PageDepartHtml(const Application& app, bool anglais) {
    return DossierExecutable(app) + "html/" + (anglais ? "HowToStart.htm" : "Commencer.htm");
}

void MontreAide(Application& app) {
    int t = app.spo->SSTab1->currentIndex();
    auto* f = static_cast<frmAide*>(app.fenetre("frmAide"));  // loaded with the old page
    if (!f) return;
    // On the screen already, it leaves the main window's controls free.
    if (f->isVisible()) DegageCommandesDe(f, app.spo);
    f->show();
    f->raise();
    if (app.anglais()) t += 3;
    app.travail.shell.PageAide = t;
    f->montrePage(t);
    f->update();
}

void InstalleAideHtml(Application& app) {
    const QString dossier = DossierExecutable(app);
    BilanArchive b;
    const ListeArchive l = LitListeFichier(Chemin(dossier + ListeInstallation), b);
    // No archive: nothing to unpack; the help window shows that its page is missing.
    if (b.issue == IssueArchive::ListeAbsente) return;
    if (!l.lue) {
        dialogues().message(QString::fromStdString(MessageArchive(b).texte(app.anglais())), IconeMessage::Avertissement);
        return;
    }
    Progression p = app.progression(PlacementDecompte::Centre);
    p.Debut(l.nombre, "Installation des pages d'aide HTML", "Install HTML help files");
    const QString cible = dossier + DossierAide;
    if (!QFileInfo(cible).isDir()) QDir().mkdir(cible);
    const bool dossierPresent = QFileInfo(cible).isDir();
    if (dossierPresent && b.issue == IssueArchive::Complet)
        b = DepaqueteArchive(l, Chemin(dossier + DonneesInstallation), Chemin(cible), [&p](int k) { p.Avance(k); });
    p.Fin();
    // A folder that cannot be created is not reported (the page shows as missing).
    if (dossierPresent && !b.reussi())
        dialogues().message(QString::fromStdString(MessageArchive(b).texte(app.anglais())), IconeMessage::Avertissement);
}

void Commencer(Application& app) {
    const bool en = app.anglais();
    const QString chemin = PageDepartHtml(app, en);
    if (!QFileInfo::exists(chemin)) InstalleAideHtml(app);
    auto* f = static_cast<frmAideHtml*>(app.fenetre("frmAideHtml"));
    if (!f) return;
    if (f->isVisible()) DegageCommandesDe(f, app.spo);
    f->show();
    f->raise();
    f->navigue(chemin, en);
}

void InstalleAide(Application& app) {
    // Opened from the main window's menu, as the other windows are: clear of
    // its controls, smaller (their pages scroll) where the screen has no room.
    app.enregistreFenetre("frmAide", [&app] {
        auto* f = new frmAide(app.travail.shell.PageAide);
        DefinitReductible(f, false);
        return f;
    });
    app.enregistreFenetre("frmAideHtml", [] {
        auto* f = new frmAideHtml;
        DefinitReductible(f, false);
        return f;
    });
    app.enregistreFenetre("frmSearch", [&app] { return new frmSearch(app); }, [](QWidget* w, bool anglais) {
        static_cast<frmSearch*>(w)->cmdDecompaction->setText(anglais ? QString("Decompaction")
                                                                     : QString::fromUtf8("Décompaction"));
    });
    frmSPO& f = *app.spo;
    QObject::connect(f.mnuMenu, &QAction::triggered, &app, [&app] { MontreAide(app); });
    QObject::connect(f.mnuCommencer, &QAction::triggered, &app, [&app] { Commencer(app); });
    auto* suivi = new SuiviOnglets(app, &app);
    f.SSTab1->tabBar()->installEventFilter(suivi);
    f.SSTab1->installEventFilter(suivi);
}
