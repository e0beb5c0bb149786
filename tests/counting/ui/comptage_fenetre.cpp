// The phase rows, the counting parameters, the frame, the grid and the
// "Comptage" button as the program wires them: the application is built with
// its modules, a picture is opened through the scripted file dialog, and the
// main window's controls are used as a user would.
#include <QTemporaryDir>
#include <QtTest>

#include "../../shell/ui/Essai.h"
#include "counting/Comptage.h"
#include "counting/ui/ModuleComptage.h"
#include "image/ui/frmVImage.h"

static const bool environnement = essai::PrepareEnvironnement("comptage_fenetre");

namespace {

const QString Pret = "Ready : Click on Fourier or Tensor to display results";

// The whole application, in English or French, with a decimal point.
struct BancComptage : essai::Programme {
    explicit BancComptage(bool anglais = true) : Programme(anglais ? 1033 : 1036) {}
    ModuleComptage& m() { return *ModuleComptage::de(*app); }
    std::array<bool, 4> lampes() {
        std::array<bool, 4> l{};
        for (std::size_t i = 0; i < 4; ++i) l[i] = f().Feu[i]->estAllume();
        return l;
    }
    bool boutonsResultats() {
        return f().CmdC2->isEnabled() && f().CmdC3->isEnabled() && f().CmdInertie->isEnabled() &&
               f().CmdC5->isEnabled() && f().CmdCSD->isEnabled();
    }
};

// Black on the left (x < 100), white on the right with a red 20 x 20 square
// at (140, 60): 200 x 160 pixels.
QImage Motif() {
    QImage q(200, 160, QImage::Format_RGB32);
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 200; ++x) {
            QRgb c = x < 100 ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
            if (x >= 140 && x < 160 && y >= 60 && y < 80) c = qRgb(255, 0, 0);
            q.setPixel(x, y, c);
        }
    return q;
}

// The counts of the same piece of work recomputed by the core alone.
std::unique_ptr<Travail> Recompte(const Travail& t, bool& termine) {
    auto t2 = std::make_unique<Travail>(t);
    for (int k = 0; k < NbRangsComptage; ++k)
        for (int d = 0; d < NbDirections180; ++d) t2->comptes.ComptesIntercepts(k, d) = -1;
    t2->comptage.parametres.AffichageDirect = 0;
    ResultatComptage r = Comptage(*t2, Progression{}, RappelsComptage{});
    termine = r.statut == StatutComptage::Termine;
    return t2;
}

bool MemesComptes(const Travail& a, const Travail& b, int derniereCellule) {
    for (int k = 0; k <= derniereCellule; ++k)
        for (int d = 0; d < NbDirections180; ++d)
            if (a.comptes.ComptesIntercepts(k, d) != b.comptes.ComptesIntercepts(k, d)) return false;
    return true;
}

}  // namespace

class TestComptageFenetre : public QObject {
    Q_OBJECT
    QTemporaryDir dossier;
    QString image;

private slots:
    void initTestCase() {
        essai::EffaceReglages();
        image = dossier.filePath("lame.bmp");
        QVERIFY(Motif().save(image, "BMP"));
    }

    // Rows A (black), B (red, chosen as mask), C (white), a missing scale,
    // then the count: rows compacted, shares, lamps, buttons, tables.
    void comptageComplet() {
        BancComptage b;
        frmSPO& f = b.f();
        b.ouvre(image);
        QCOMPARE(b.t().image.Largeur, 200);
        f.Option2[1]->click();  // drawing tool: the dialog colours the line
        b.definit(1, 255, 0, 0);
        QCOMPARE(b.dialogues.titresCouleur.last(), QString("Color Image"));
        QVERIFY(f.chkPhase[1]->isEnabled() && f.chkPhase[1]->isChecked());
        QCOMPARE(f.cmdPhaseC[1]->toolTip(), QString("255 0 0"));
        b.definit(2, 255, 255, 255);
        f.txtPhase[1]->setText("grenat");
        f.txtPhase[2]->setText("quartz");
        f.Combo4->choisir(2);  // "B": row B hidden and unchecked
        QVERIFY(f.chkPhase[1]->isHidden());
        QVERIFY(!f.chkPhase[1]->isChecked());
        f.TextColonnes->clear();
        b.dialogues.reponsesSaisie << QString("abc") << QString("20");
        const QString styleBouton = f.cmdPhase[0]->styleSheet();

        f.CmdC1->click();

        // The scale was asked for, a wrong answer refused with the same prompt.
        QCOMPARE(b.dialogues.saisies.size(), 2);
        QCOMPARE(b.dialogues.saisies[0].titre, QString("Missing scale"));
        QCOMPARE(b.dialogues.saisies[0].invite, QString("Image width in centimetres?"));
        QCOMPARE(b.dialogues.messages[0].texte, QString("Image width in centimetres?"));
        QCOMPARE(b.dialogues.messages[0].icone, IconeMessage::Erreur);
        QCOMPARE(f.TextColonnes->text(), QString("20"));
        QCOMPARE(f.lblEchelle->text(), QString("0.100000"));
        QCOMPARE(f.lblEchelleA->text(), QString("10.00"));
        QCOMPARE(b.t().outils.LongueurPixel, 0.1);
        QCOMPARE(b.dialogues.dernierMessage(), Pret);
        QCOMPARE(b.dialogues.messages.back().icone, IconeMessage::Aucune);

        // Rows A, C, B: the red phase last and hidden as the mask "C".
        QCOMPARE(f.txtPhase[1]->text(), QString("quartz"));
        QCOMPARE(f.txtPhase[2]->text(), QString("grenat"));
        QCOMPARE(f.cmdPhaseC[1]->toolTip(), QString("255 255 255"));
        QVERIFY(f.chkPhase[2]->isHidden() && !f.chkPhase[2]->isChecked());
        QVERIFY(f.chkPhase[0]->isChecked() && f.chkPhase[1]->isChecked());
        QCOMPARE(f.Combo4->currentText(), QString("C"));
        QCOMPARE(b.t().phases.PhaseMasque, 3);

        // Analysed zone: columns 7..193, rows 7..153 (187 x 147 pixels);
        // black 93 columns, red 400 pixels, white the rest.
        QCOMPARE(b.t().comptes.SurfaceAnalysee, 27489);
        QCOMPARE(f.LabelMode[0]->text(), QString("50%"));  // 13671 / 27489
        QCOMPARE(f.LabelMode[1]->text(), QString("49%"));  // 13418 / 27489
        QCOMPARE(f.LabelMode[2]->text(), QString("1%"));   // 400 / 27489
        QVERIFY(f.LabelMode[3]->text().isEmpty());

        QCOMPARE(b.lampes(), (std::array<bool, 4>{false, false, false, true}));
        QVERIFY(b.boutonsResultats());
        QCOMPARE(f.SSTab1->currentIndex(), 1);
        QCOMPARE(f.cmdPhase[0]->styleSheet(), styleBouton);

        // The black phase's one boundary is vertical: crossed by the lines of
        // 90 degrees, never by those of 0. At 90 degrees the lines lie at
        // y = 2, 6, ..., 158 (spacing 4); the 36 of them inside the analysed
        // rows 7..153 (y = 10 .. 150) cross it once, each crossing adding the
        // spacing 4, and the sum is divided by 2: 36 x 4 / 2 = 72. The white
        // phase shares that boundary.
        QCOMPARE(b.t().comptes.ComptesIntercepts(0, 0), 0.0);
        QCOMPARE(b.t().comptes.ComptesIntercepts(0, 90), 72.0);
        QCOMPARE(b.t().comptes.ComptesIntercepts(1, 90), 72.0);
        bool termine = false;
        auto t2 = Recompte(b.t(), termine);
        QVERIFY(termine);
        QVERIFY(MemesComptes(b.t(), *t2, 8));
    }

    // A second count asks first; Cancel keeps everything.
    void questionAvantUnNouveauComptage() {
        BancComptage b;
        frmSPO& f = b.f();
        b.ouvre(image);
        b.compte("20");
        QCOMPARE(b.dialogues.dernierMessage(), Pret);
        const double c = b.t().comptes.ComptesIntercepts(0, 90);
        b.dialogues.messages.clear();
        b.dialogues.reponses << ReponseMessage::Annuler;
        f.CmdC1->click();
        QCOMPARE(b.dialogues.messages.size(), 1);
        QCOMPARE(b.dialogues.messages[0].texte, QString("Delete current intercept counts ?"));
        QCOMPARE(b.dialogues.messages[0].boutons, BoutonsMessage::OKAnnuler);
        QCOMPARE(b.lampes(), (std::array<bool, 4>{false, false, false, true}));
        QVERIFY(b.boutonsResultats());
        QCOMPARE(b.t().comptes.ComptesIntercepts(0, 90), c);

        // OK: a new count with "N version", the live display accumulating.
        f.Check1->setChecked(true);
        f.OptTrame[3]->click();
        const QString styleBouton = f.cmdPhase[0]->styleSheet();
        b.dialogues.messages.clear();
        f.CmdC1->click();
        QCOMPARE(b.dialogues.messages.size(), 2);
        QCOMPARE(b.dialogues.dernierMessage(), Pret);
        QCOMPARE(b.lampes(), (std::array<bool, 4>{false, false, false, true}));
        // Option 3 leaves the painted crossings on the display.
        QVERIFY(!(b.t().image.ImageAffichee == b.t().image.ImageTravail));
        QCOMPARE(f.cmdPhase[0]->styleSheet(), styleBouton);  // button face back
        bool termine = false;
        auto t2 = Recompte(b.t(), termine);
        QVERIFY(termine);
        QVERIFY(MemesComptes(b.t(), *t2, 8));
    }

    // Typed values that cannot be used: refused before the question, with
    // nothing cleared and the lamps as they were.
    void refusDesValeursSaisies() {
        BancComptage b;
        frmSPO& f = b.f();
        b.ouvre(image);
        b.compte("20");
        const double c = b.t().comptes.ComptesIntercepts(0, 90);
        struct Cas {
            QString pas, csd, message;
        };
        const QString pasMessage = "The angular step must be a whole divisor of 180 (1, 2, 3, 4, 5, 6, 9, 10, 12, 15, "
                                   "18, 20, 30, 36, 45, 60, 90 or 180).";
        const Cas cas[] = {
            {"0", "4", pasMessage},
            {"7", "4", pasMessage},
            {"abc", "4", "The angular step \"abc\" is not a number."},
            {"9", "2.5", "The class width \"2.5\" is not a whole number."},
            {"2000000", "4", "The angular step \"2000000\" is too large: at most 180."},
        };
        for (const Cas& k : cas) {
            b.dialogues.messages.clear();
            f.Combo3->setEditText(k.pas);
            f.txtPasCSD->setText(k.csd);
            f.CmdC1->click();
            QCOMPARE(b.dialogues.messages.size(), 1);
            QCOMPARE(b.dialogues.messages[0].texte, k.message);
            QCOMPARE(b.dialogues.messages[0].icone, IconeMessage::Erreur);
            QCOMPARE(b.lampes(), (std::array<bool, 4>{false, false, false, true}));
            QVERIFY(b.boutonsResultats());
            QCOMPARE(b.t().comptes.ComptesIntercepts(0, 90), c);
            QCOMPARE(f.txtPasCSD->text(), k.csd);
        }
        // An empty class width becomes 10, as before.
        f.Combo3->setEditText("10");
        f.txtPasCSD->clear();
        b.dialogues.messages.clear();
        f.CmdC1->click();
        QCOMPARE(b.dialogues.dernierMessage(), Pret);
        QCOMPARE(f.txtPasCSD->text(), QString("10"));
        QCOMPARE(b.t().comptes.Reglages.PasAngulaire, 10);
    }

    // Numbers that cannot be used are refused when typed, with the reason,
    // and the box gets its former value back; "Annuler" on a question ends
    // the count with nothing changed (no question asked again).
    void valeursInutilisablesRefusees() {
        BancComptage b;
        frmSPO& f = b.f();
        b.ouvre(image);
        b.compte("20");
        QCOMPARE(b.dialogues.dernierMessage(), Pret);
        const double c = b.t().comptes.ComptesIntercepts(0, 90);
        const double lp = b.t().outils.LongueurPixel;
        const auto inchange = [&] {
            QCOMPARE(b.lampes(), (std::array<bool, 4>{false, false, false, true}));
            QVERIFY(b.boutonsResultats());
            QCOMPARE(b.t().comptes.ComptesIntercepts(0, 90), c);
            QCOMPARE(b.t().outils.LongueurPixel, lp);
        };
        const QString positif = "The width of the image must be a positive number: the scale is unchanged.";
        const QString auPlus = "The width of the image must be at most 1000000 in the chosen unit: the scale is unchanged.";
        // Typed, then Enter.
        struct Cas {
            QString tape, message;
        };
        const QString auMoins = "The width of the image must be at least 0.0002 in the chosen unit (a millionth of the "
                                "unit per pixel): the scale is unchanged.";
        for (const Cas& k : {Cas{"-3", positif}, Cas{"0", positif}, Cas{"1e20", auPlus}, Cas{"1000001", auPlus},
                             Cas{"1e-150", auMoins}, Cas{"4.9e-324", auMoins}}) {
            b.dialogues.messages.clear();
            f.TextColonnes->selectAll();
            f.TextColonnes->insert(k.tape);
            QCOMPARE(f.TextColonnes->text(), k.tape);
            QTest::keyClick(f.TextColonnes, Qt::Key_Return);
            QCOMPARE(b.dialogues.messages.size(), 1);
            QCOMPARE(b.dialogues.messages[0].texte, k.message);
            QCOMPARE(f.TextColonnes->text(), QString("20"));
            inchange();
        }
        // Typed, then "Comptage" at once: the same refusal, and no count.
        b.dialogues.messages.clear();
        f.TextColonnes->selectAll();
        f.TextColonnes->insert("-3");
        f.CmdC1->click();
        QCOMPARE(b.dialogues.saisies.size(), 0);
        QCOMPARE(b.dialogues.messages.size(), 1);
        QCOMPARE(b.dialogues.messages[0].texte, positif);
        QCOMPARE(f.TextColonnes->text(), QString("20"));
        inchange();
        // A width that is accepted is the one to come back to.
        f.TextColonnes->selectAll();
        f.TextColonnes->insert("25");
        QTest::keyClick(f.TextColonnes, Qt::Key_Return);
        QCOMPARE(b.t().outils.LongueurPixel, 25.0 / 200);
        f.TextColonnes->selectAll();
        f.TextColonnes->insert("-1");
        QTest::keyClick(f.TextColonnes, Qt::Key_Return);
        QCOMPARE(f.TextColonnes->text(), QString("25"));
        f.TextColonnes->setText("20");
        b.t().outils.LongueurPixel = lp;

        // No width: the question; a width it cannot use is refused with the
        // bound for this picture (200 pixels wide) and asked again; a number
        // too small for a double is too small, not "no number"; "Annuler"
        // ends the count.
        f.TextColonnes->clear();
        b.dialogues.messages.clear();
        b.dialogues.saisies.clear();
        b.dialogues.reponsesSaisie << QString("1e20") << QString("1e-150") << QString("0.0001") << QString("1e-400")
                                   << std::nullopt << QString("20");
        f.CmdC1->click();
        QCOMPARE(b.dialogues.saisies.size(), 5);
        for (const auto& s : b.dialogues.saisies) {
            QCOMPARE(s.titre, QString("Missing scale"));
            QCOMPARE(s.invite, QString("Image width in centimetres?"));
        }
        QStringList dits;
        for (const auto& m : b.dialogues.messages) dits << m.texte;
        const QStringList attendus{auPlus, auMoins, auMoins, auMoins};
        for (int i = 0; i < std::max(dits.size(), attendus.size()); ++i) QCOMPARE(dits.value(i), attendus.value(i));
        QCOMPARE(f.TextColonnes->text(), QString());
        inchange();
        b.dialogues.reponsesSaisie.clear();
        f.TextColonnes->setText("20");

        // An empty margin: the "Cadre" question; "Annuler" ends the count.
        f.txtLeftImg->clear();
        b.dialogues.messages.clear();
        b.dialogues.saisies.clear();
        b.dialogues.reponsesSaisie << std::nullopt << QString("12");
        f.CmdC1->click();
        QCOMPARE(b.dialogues.saisies.size(), 1);
        QCOMPARE(b.dialogues.saisies[0].invite, QString("Left :"));
        QCOMPARE(b.dialogues.messages.size(), 0);
        QCOMPARE(f.txtLeftImg->text(), QString());
        inchange();
        // The frame's "OK" the same way.
        b.dialogues.reponsesSaisie.clear();
        b.dialogues.reponsesSaisie << std::nullopt << QString("12");
        f.CmdC4->click();
        QCOMPARE(b.dialogues.saisies.size(), 2);
        QCOMPARE(f.txtLeftImg->text(), QString());
        inchange();
    }

    // A margin that is no number is asked for; no picture gives "Xmax=".
    void margesEtAbsenceDImage() {
        BancComptage b;
        frmSPO& f = b.f();
        f.TextColonnes->setText("20");
        f.CmdC1->click();
        QCOMPARE(b.dialogues.dernierMessage(), QString("Xmax=0 Ymax=0?????????"));
        QCOMPARE(b.lampes(), (std::array<bool, 4>{true, false, false, false}));

        b.ouvre(image);
        f.txtLeftImg->clear();
        b.dialogues.reponsesSaisie << QString() << QString("12");  // an empty answer, then 12
        b.dialogues.messages.clear();
        f.CmdC1->click();
        QCOMPARE(b.dialogues.saisies.size(), 2);
        QCOMPARE(b.dialogues.saisies[0].titre, QString("Frame"));
        QCOMPARE(b.dialogues.saisies[0].invite, QString("Left :"));
        QCOMPARE(f.txtLeftImg->text(), QString("12"));
        QCOMPARE(b.t().comptage.cadre.MargeGauche, 12);
        QCOMPARE(b.dialogues.dernierMessage(), Pret);

        // A left margin of 195 on 200 pixels: 190, then back by 20 to 170.
        f.txtLeftImg->setText("195");
        f.CmdC4->click();
        QCOMPARE(f.txtLeftImg->text(), QString("170"));
        QCOMPARE(b.t().comptage.cadre.LargeurAnalyse, 30);
        f.Command1->click();  // "maximum"
        for (QLineEdit* e : {f.txtLeftImg, f.txtTopImg, f.txtRightImg, f.txtBottomImg})
            QCOMPARE(e->text(), QString("0"));
        QCOMPARE(b.t().comptage.cadre.LargeurAnalyse, 200);
    }

    // Kernel list, slider, grid combos and the reset.
    void parametresGrilleEtRemiseAZero() {
        BancComptage b;
        frmSPO& f = b.f();
        QCOMPARE(f.lblFiltre->text(), QString("1 3 6 8 9 9 8 6 3 1"));
        f.ComboC1->choisir(1);
        QCOMPARE(f.lblFiltre->text(), QString("1 3 5 6 6 5 3 1"));
        f.ComboC1->setEditText("7");
        emit f.ComboC1->clic();
        QCOMPARE(f.lblFiltre->text(), QString("1 3 5 6 6 5 3 1"));
        f.ComboC1->choisir(1);
        f.Slider2->setValue(4);
        QCOMPARE(f.Label37->text(), QString("20%"));
        b.m().PrepareFiltre();
        QCOMPARE(b.t().comptage.filtre.SeuilFiltre, 6.0);
        f.ComboC1->choisir(2);
        f.Slider2->setValue(10);

        b.ouvre(image);
        b.compte("20");
        QVERIFY(b.app->fenetre("frmFourier"));
        const double c = b.t().comptes.ComptesIntercepts(0, 90);
        f.chkDisque->setChecked(true);
        f.ComboCFX->choisir(2);  // "3"
        QVERIFY(!f.chkDisque->isChecked() && !f.chkDisque->isEnabled());
        QCOMPARE(b.lampes(), (std::array<bool, 4>{true, false, false, false}));
        QVERIFY(!b.app->fenetreChargee("frmFourier"));
        QVERIFY(b.boutonsResultats());  // the tables and buttons stay
        QCOMPARE(b.t().comptes.ComptesIntercepts(0, 90), c);
        f.ComboCFY->choisir(0);  // each combo looks at its own index
        QVERIFY(f.chkDisque->isEnabled());

        // No question now; the rectangle sweep over a grid of 4 x 2 cellules.
        b.dialogues.messages.clear();
        f.CmdC1->click();
        QCOMPARE(b.dialogues.messages.size(), 1);
        QCOMPARE(b.dialogues.dernierMessage(), Pret);
        QCOMPARE(b.t().comptage.grille.NbFenetres, std::int16_t{3});
        bool termine = false;
        auto t2 = Recompte(b.t(), termine);
        QVERIFY(termine);
        QVERIFY(MemesComptes(b.t(), *t2, RangCellule(8, 7)));

        // The reset after a change of the picture: every result button off,
        // "Imprimer" included, the red lamp alone.
        b.m().EffaceComptages();
        QVERIFY(!f.CmdC2->isEnabled() && !f.CmdC3->isEnabled() && !f.CmdInertie->isEnabled() &&
                !f.CmdC5->isEnabled() && !f.CmdCSD->isEnabled());
        QCOMPARE(b.lampes(), (std::array<bool, 4>{true, false, false, false}));
        QCOMPARE(b.t().comptes.ComptesMax, 0.0);
        QCOMPARE(b.t().comptes.ComptesIntercepts(0, 90), 0.0);
    }

    // The row events of the phase table, in French.
    void lignesDePhases() {
        BancComptage b(false);
        frmSPO& f = b.f();
        b.ouvre(image);
        // The paint tool: the dialog colours the paint swatch, not the line.
        f.Option2[0]->click();
        const QColor trait = f.Line1->couleur();
        b.dialogues.reponsesCouleur << (10 + 256 * 20 + 65536 * 30);
        f.Command11->click();
        QCOMPARE(b.dialogues.titresCouleur.last(), QString("Couleur image"));
        QCOMPARE(f.Shape8->couleurRemplissage(), QColor(10, 20, 30));
        QCOMPARE(f.Line1->couleur(), trait);
        QTest::mouseClick(f.cmdPhase[1], Qt::LeftButton);
        QCOMPARE(f.cmdPhaseC[1]->toolTip(), QString("10 20 30"));
        QCOMPARE(b.t().phases.CouleursPhases[1], (PixelBGR{30, 20, 10}));

        // Right click on A: row A empty; the refresh moves B into A.
        QTest::mouseClick(f.cmdPhase[0], Qt::RightButton);
        QVERIFY(!f.chkPhase[0]->isEnabled() && !f.chkPhase[0]->isChecked());
        QVERIFY(f.cmdPhaseC[0]->toolTip().isEmpty());
        b.m().MetAJourPhases();
        QVERIFY(f.chkPhase[0]->isEnabled() && !f.chkPhase[1]->isEnabled());
        QCOMPARE(f.cmdPhaseC[0]->toolTip(), QString("10 20 30"));
        QVERIFY(f.cmdPhaseC[0]->styleSheet().contains(QColor(10, 20, 30).name()));
        QCOMPARE(b.t().phases.CouleursAffichage[0], (PixelBGR{225, 235, 245}));

        // The mask on a checked row unchecks it; checking that row cancels the mask.
        f.Combo4->choisir(1);
        QVERIFY(!f.chkPhase[0]->isChecked() && f.chkPhase[0]->isHidden());
        f.chkPhase[0]->setChecked(true);
        QCOMPARE(f.Combo4->currentIndex(), 0);
        QVERIFY(!f.chkPhase[0]->isHidden());

        // No row counted: the refresh says so in French.
        f.chkPhase[0]->setChecked(false);
        b.dialogues.messages.clear();
        b.m().MetAJourPhases();
        QCOMPARE(b.dialogues.dernierMessage(), QString("commencez par choisir une couleur"));
        QCOMPARE(b.t().phases.DernierePhaseComptee, std::int16_t{-1});

        // A swatch click gives the paint swatch its colour.
        f.cmdPhaseC[0]->click();
        QCOMPARE(f.Shape8->couleurRemplissage(), QColor(10, 20, 30));
    }
};

QTEST_MAIN(TestComptageFenetre)
#include "comptage_fenetre.moc"
