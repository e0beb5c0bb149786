/*
 * Checks the window text tables. The first test walks TablesTextes() in a fixed order and
 * requires, for each table, its window name, a procedure named "Langue" plus that name, the same
 * table back from lookup by name, and no control and property pair set twice. The second test
 * reads chosen texts through a small search helper.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "shell/TextesFenetres.h"

// Each window's table sets each text once, both languages the same controls,
// and names its text procedure after the window.
TEST(TextesFenetres, OneTablePerWindowEachTextOnce) {
    const std::vector<std::string> attendues = {"frmDetail", "frmEffacer", "frmFormat", "frmFourier",
                                                "frmHisto", "frmMessage", "frmInterceptsOPF",
                                                "frmInterceptsOPFi", "frmTabCSD", "frmExportEllipsoid"};
    ASSERT_EQ(TablesTextes().size(), attendues.size());
    for (std::size_t i = 0; i < attendues.size(); ++i) {
        const TableTextes& t = TablesTextes()[i];
        EXPECT_EQ(t.fenetre, attendues[i]);
        // substr(3) drops the first three characters, so "frmDetail" must give "LangueDetail".
        EXPECT_EQ(std::string(t.procedure), "Langue" + attendues[i].substr(3));
        EXPECT_EQ(TableTextesDe(attendues[i]), &t);
        // insert's second member is false when the pair was already seen, which flags the repeat.
        std::set<std::pair<std::string, ProprieteTexte>> vus;
        for (const LigneTexte& x : t.textes) {
            EXPECT_TRUE(vus.insert({x.controle, x.propriete}).second) << t.fenetre << " " << x.controle;
            EXPECT_NE(x.francais, nullptr);
            EXPECT_NE(x.anglais, nullptr);
        }
    }
    // A window with no table of its own gives a null pointer.
    EXPECT_EQ(TableTextesDe("frmSPO"), nullptr);
}

TEST(TextesFenetres, NotableTexts) {
    auto texte = [](const char* fenetre, const char* controle, ProprieteTexte p, bool en) -> std::string {
        // The first line matching both control and property wins. TableTextesDe is dereferenced
        // directly, so only windows that have a table may be passed.
        for (const LigneTexte& x : TableTextesDe(fenetre)->textes)
            if (std::string(x.controle) == controle && x.propriete == p) return x.texte(en);
        return "<absent>";
    };
    const auto L = ProprieteTexte::Legende, I = ProprieteTexte::Infobulle;
    EXPECT_EQ(texte("frmFourier", "chkDisplay", L, false), "Afficher tout");
    EXPECT_EQ(texte("frmExportEllipsoid", "Label7", L, false), "Groupe");
    EXPECT_EQ(texte("frmTabCSD", "CheckD2", L, false), "Filtre");
    EXPECT_EQ(texte("frmFourier", "Check2", I, true), "positive direction only");
    EXPECT_EQ(texte("frmFourier", "Label17", L, true), "Angular Step ");  // trailing blank kept
    EXPECT_EQ(texte("frmFourier", "Label20", L, false), "Périmètre,  longueur des contours");
    EXPECT_EQ(texte("frmHisto", "Label11", L, true), "Left Button = lower bound      Right Button = upper bound");
    // The symmetry label is emptied first, in both languages.
    const LigneTexte& premier = TableTextesDe("frmFourier")->textes.front();
    EXPECT_EQ(std::string(premier.controle), "lblSymétrie");
    EXPECT_EQ(std::string(premier.francais), "");
    EXPECT_EQ(std::string(premier.anglais), "");
    // The rose window keeps its caption; the tensor window's is set.
    EXPECT_EQ(texte("frmInterceptsOPF", "", L, true), "<absent>");
    EXPECT_EQ(texte("frmInterceptsOPFi", "", L, true), "Traverses inertia tensor");
}
