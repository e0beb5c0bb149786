// Applies a window's text table (shell/TextesFenetres.h) to the window by the
// controls' objectName()s, so that a window only has to name its controls as
// in its design ("Label1", "Option1(2)", ...). Names are looked up among all
// the window's descendants (widgets, menus and actions) and must be unique in
// the window.
#pragma once
#include <QString>
#include <QStringList>

#include "shell/ui/Application.h"

class QObject;
class QWidget;

// Sets every caption and tool tip of the table of `nomFenetre` on `fenetre`
// in the given language, in the table's order. Returns the names of the
// controls of the table that the window does not have (they are skipped).
QStringList AppliqueTextesFenetre(QWidget* fenetre, const QString& nomFenetre, bool anglais);

// The text procedure of a window for Application::enregistreFenetre:
//   app.enregistreFenetre("frmHisto", fabrique, TextesParTable("frmHisto"));
Application::TexteFenetre TextesParTable(const QString& nomFenetre);

// The caption (text or title) of a control, and setting it, whatever its kind
// (label, button, check box, group box, menu, menu item, line edit).
QString LegendeControle(const QObject* controle);
bool DefinitLegendeControle(QObject* controle, const QString& texte);

// The texts of the table that the window does not show as listed, one line
// each: "control: caption|tool tip: shown «...» expected «...»" ("missing" for
// an absent control). Lets a window with its own text procedure be compared
// with the table.
QStringList DifferencesTextes(const QWidget* fenetre, const QString& nomFenetre, bool anglais);
