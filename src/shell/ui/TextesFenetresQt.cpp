/*
 * Maps a window's text table onto its Qt controls by objectName. Controle finds the control,
 * Infobulle and DefinitInfobulle handle the tool tips of actions and widgets, and LegendeControle
 * and DefinitLegendeControle read and write a caption whatever the control's class.
 * AppliqueTextesFenetre walks the table and writes each text, and TextesParTable wraps it as a
 * window's text procedure. DifferencesTextes walks the same table but reads, with the same choice
 * of property per row: tool tip, window title for the empty name, caption otherwise.
 */
#include "shell/ui/TextesFenetresQt.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QWidget>

#include "shell/TextesFenetres.h"

namespace {

// The control of that name: the window itself for the empty name, else the
// first child object (widget, menu or action) of that name.
QObject* Controle(const QWidget* fenetre, const QString& nom) {
    // The const_cast lets AppliqueTextesFenetre write to the window it gets back, while
    // DifferencesTextes only reads it.
    if (nom.isEmpty()) return const_cast<QWidget*>(fenetre);
    // findChild searches every descendant and returns the first object of that name, so a second
    // control with the same name is never reached.
    return fenetre->findChild<QObject*>(nom);
}

QString Infobulle(const QObject* o) {
    if (auto* a = qobject_cast<const QAction*>(o)) return a->toolTip();
    if (auto* w = qobject_cast<const QWidget*>(o)) return w->toolTip();
    return QString();
}

void DefinitInfobulle(QObject* o, const QString& t) {
    if (auto* a = qobject_cast<QAction*>(o)) a->setToolTip(t);
    else if (auto* w = qobject_cast<QWidget*>(o)) w->setToolTip(t);
}

}  // namespace

QString LegendeControle(const QObject* o) {
    // QAction is no QWidget, so each class is tried by cast before the generic fallback, which
    // reads the "text" property, then "title", and gives an empty string when neither exists.
    if (auto* b = qobject_cast<const QAbstractButton*>(o)) return b->text();
    if (auto* l = qobject_cast<const QLabel*>(o)) return l->text();
    if (auto* g = qobject_cast<const QGroupBox*>(o)) return g->title();
    if (auto* m = qobject_cast<const QMenu*>(o)) return m->title();
    if (auto* a = qobject_cast<const QAction*>(o)) return a->text();
    if (auto* e = qobject_cast<const QLineEdit*>(o)) return e->text();
    const QVariant v = o->property("text");
    if (v.isValid()) return v.toString();
    return o->property("title").toString();
}

// Returns false only for an object of none of the listed classes with neither property;
// QObject::setProperty returns false for an undeclared name after adding it as a dynamic property,
// so a failed call leaves dynamic "text" and "title" properties behind.
bool DefinitLegendeControle(QObject* o, const QString& t) {
    if (auto* b = qobject_cast<QAbstractButton*>(o)) b->setText(t);
    else if (auto* l = qobject_cast<QLabel*>(o)) l->setText(t);
    else if (auto* g = qobject_cast<QGroupBox*>(o)) g->setTitle(t);
    else if (auto* m = qobject_cast<QMenu*>(o)) m->setTitle(t);
    else if (auto* a = qobject_cast<QAction*>(o)) a->setText(t);
    else if (auto* e = qobject_cast<QLineEdit*>(o)) e->setText(t);
    else if (!o->setProperty("text", t) && !o->setProperty("title", t)) return false;
    return true;
}

QStringList AppliqueTextesFenetre(QWidget* fenetre, const QString& nomFenetre, bool anglais) {
    QStringList absents;
    const TableTextes* table = TableTextesDe(nomFenetre.toStdString());
    // A null window and an unknown table name both give an empty list, the same result as a table
    // whose controls were all found.
    if (!fenetre || !table) return absents;
    for (const LigneTexte& t : table->textes) {
        const QString nom = QString::fromUtf8(t.controle);
        const QString texte = QString::fromUtf8(t.texte(anglais));
        QObject* c = Controle(fenetre, nom);
        if (!c) {
            // A control with several rows (caption and tool tip) is listed once.
            if (!absents.contains(nom)) absents << nom;
            continue;
        }
        // A tool tip row for the empty name sets the window's own tool tip; a caption row for it
        // becomes the window title.
        if (t.propriete == ProprieteTexte::Infobulle) DefinitInfobulle(c, texte);
        else if (c == fenetre) fenetre->setWindowTitle(texte);
        else DefinitLegendeControle(c, texte);
    }
    return absents;
}

Application::TexteFenetre TextesParTable(const QString& nomFenetre) {
    // The name is copied into the lambda, and the list of absent controls is dropped, so a window
    // registered this way skips missing controls without a word.
    return [nomFenetre](QWidget* w, bool anglais) { AppliqueTextesFenetre(w, nomFenetre, anglais); };
}

QStringList DifferencesTextes(const QWidget* fenetre, const QString& nomFenetre, bool anglais) {
    QStringList d;
    const TableTextes* table = TableTextesDe(nomFenetre.toStdString());
    if (!fenetre || !table) return d;
    for (const LigneTexte& t : table->textes) {
        const QString nom = QString::fromUtf8(t.controle);
        const QString attendu = QString::fromUtf8(t.texte(anglais));
        const bool infobulle = t.propriete == ProprieteTexte::Infobulle;
        // For example, the tool tip row of "Label1" is labelled "Label1: tool tip", and becomes
        // "Label1: tool tip: missing" when the window has no such control.
        const QString quoi = QString("%1: %2").arg(nom.isEmpty() ? QStringLiteral("(window caption)") : nom,
                                                   infobulle ? QStringLiteral("tool tip") : QStringLiteral("caption"));
        const QObject* c = Controle(fenetre, nom);
        if (!c) {
            d << quoi + QStringLiteral(": missing");
            continue;
        }
        // Reads back the same property that AppliqueTextesFenetre would write for this row, so
        // both functions agree on what a row means.
        const QString montre = infobulle ? Infobulle(c) : (c == fenetre ? fenetre->windowTitle() : LegendeControle(c));
        if (montre != attendu)
            d << QString::fromUtf8("%1: shown «%2» expected «%3»").arg(quoi, montre, attendu);
    }
    return d;
}
