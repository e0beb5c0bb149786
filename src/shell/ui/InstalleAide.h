// The help menu of the main window: the help window that follows the tabs,
// the HTML start page unpacked from the help archive on demand, and the
// archive's maintenance window.
#pragma once
#include <QString>

class Application;

// Plugs the help into the application (help menu items, the tab control's
// mouse-up while the help window is visible, the windows frmAide,
// frmAideHtml and frmSearch).
void InstalleAide(Application& app);

// Click of mnuMenu: shows frmAide on the page of the current tab (+3 in English).
void MontreAide(Application& app);
// Click of mnuCommencer: the HTML start page, unpacked first when missing.
void Commencer(Application& app);
// Unpacks the help archive "listewebi.txt"/"listewebi.bin" beside the
// executable into its folder "html".
void InstalleAideHtml(Application& app);
// Path of the HTML start page in the language given.
QString PageDepartHtml(const Application& app, bool anglais);
