/*
 * Runs one count over a Travail and keeps the lamp and button state around it. Comptage first
 * clamps the grey threshold, then checks the picture size, scale, typed values and margins; each
 * failure returns a status and message before ComptePixels runs. After the checks it applies the
 * frame, classifies the pixels, then sweeps the intercepts with CompteIntercepts. The four lamps
 * in t.comptage.voyants carry state between calls: Comptage lights lamp 3, ConfirmeNouveauComptage
 * lights lamp 1, and EffaceComptages and ChangeGrille leave lamp 0 alone lit. DemandeEchelle and
 * DemandeMarge expect the caller to fill the missing text and call again.
 */
#include "counting/Comptage.h"

#include <cmath>

#include "counting/Cadre.h"
#include "counting/Classification.h"
#include "image/Echelle.h"
#include "shell/Arrondi.h"
#include "shell/Travail.h"

MessageBilingue QuestionEffacerComptes() {
    return {"Effacer les intercepts déjà comptés ?", "Delete current intercept counts ?", IconeTexte::Aucune};
}

MessageBilingue AvertissementPosition() {
    const char* t = " Erreur la position d'analyse est supérieure à la taille de la ligne";
    return {t, t, IconeTexte::Avertissement};
}

// Lamp 0 is left as it was; lamp 3 goes out, and only a finished Comptage lights it again.
void ConfirmeNouveauComptage(Travail& t) {
    auto& v = t.comptage.voyants.allume;
    v[1] = true;
    v[2] = false;
    v[3] = false;
}

ResultatComptage Comptage(Travail& t, const Progression& progression, const RappelsComptage& rappels) {
    ResultatComptage r;
    EtatComptage& e = t.comptage;
    ParametresComptage& p = e.parametres;
    ImageStore& im = t.image;

    // Grey detection threshold limited to 1..255.
    {
        double v;
        // Only a text that parses is clamped, and only when out of range: 300 becomes "255" and
        // 0.5 becomes "1". A value in between, even a non-integer, keeps its text.
        if (LitTexteNombre(p.TexteSeuilGris, p, v)) {
            if (v > 255) p.TexteSeuilGris = "255";
            else if (v < 1) p.TexteSeuilGris = "1";
        }
    }
    PrepareFiltre(p, e.filtre);

    // An empty picture is refused with its sizes shown. This also keeps the later division by
    // im.Largeur away from zero.
    if (im.Largeur == 0 || im.Hauteur == 0) {
        r.statut = StatutComptage::Refuse;
        std::string t1 = "Xmax=" + std::to_string(im.Largeur) + " Ymax=" + std::to_string(im.Hauteur) + "?????????";
        r.message = {t1, t1, IconeTexte::Erreur};
        return r;
    }
    // Scale.
    {
        // The separator is corrected before parsing, so a width typed with the other separator can
        // still be read.
        p.TexteEchelle = CorrigeDecimale(p.TexteEchelle, p.SeparateurDecimal, p.SeparateurEtranger);
        double largeur;
        if (!LitLargeurImage(p.TexteEchelle, p.SeparateurDecimal, largeur)) {
            r.statut = StatutComptage::DemandeEchelle;
            r.message = {"Largeur de l'image en centimètres?", "Image width in centimetres?", IconeTexte::Question};
            return r;
        }
        // A rejected width also has its text cleared, so the prompt starts empty.
        if (!LargeurImageAcceptable(largeur, im.Largeur, p.SeparateurDecimal)) {
            // A zero or negative width would make every length 0 or negative,
            // a huge one lengths no column can show.
            p.TexteEchelle.clear();
            r.statut = StatutComptage::DemandeEchelle;
            r.message = {"Largeur de l'image en centimètres?", "Image width in centimetres?", IconeTexte::Question};
            return r;
        }
        // With a width of 10 over 1000 pixels, LongueurPixel is 0.01 and SurfacePixel is 0.0001.
        // With '.' as separator the captions are "0.010000" and "100.00", pixels per unit.
        r.LongueurPixel = largeur / im.Largeur;
        r.SurfacePixel = r.LongueurPixel * r.LongueurPixel;
        r.TexteEchelle = FormatNombre(r.LongueurPixel, "0.000000", p.SeparateurDecimal);
        r.TexteEchelleInverse = FormatNombre(1 / r.LongueurPixel, "0.00", p.SeparateurDecimal);
    }

    // Typed values, checked before anything is cleared.
    ValeursSaisies vs;
    // Any message from LitValeursSaisies means refusal; vs is only used when it returns none.
    if (auto m = LitValeursSaisies(p, vs)) {
        r.statut = StatutComptage::Refuse;
        r.message = *m;
        return r;
    }
    // This only checks that each of the four margin texts parses; v is discarded. The first
    // unreadable index, 0 to 3, goes back in r.marge so the window asks for that margin.
    for (int i = 0; i < 4; ++i) {
        double v;
        if (!LitTexteNombre(p.TextesMarges[i], p, v)) {
            r.statut = StatutComptage::DemandeMarge;
            r.marge = i;
            r.message = InviteMarge(i);
            return r;
        }
    }

    // The kernel is built again after every check, and its DemiFiltre sizes the frame.
    PrepareFiltre(p, e.filtre);
    ResultatCadre rc = AppliqueCadre(im.Largeur, im.Hauteur, e.filtre.DemiFiltre, p.Disque, p, e.cadre);
    // Only ImageTropPetite refuses the count; any other frame status goes on.
    if (rc.statut == StatutCadre::ImageTropPetite) {
        r.statut = StatutComptage::Refuse;
        r.message = MessageImageTropPetite(e.filtre.DemiFiltre);
        return r;
    }
    // A grid makes the rectangle sweep (the disc box is cleared while a grid is chosen).
    if (vs.CFX > 1 || vs.CFY > 1) p.Disque = false;

    ResultatClassification cl = ComptePixels(t, progression);
    // Any status other than Fait stops the count with the classification's own message.
    if (cl.statut != StatutClassification::Fait) {
        r.statut = StatutComptage::Interrompu;
        r.message = cl.message;
        return r;
    }
    // With grey counting, missing phase rows do not stop the count: the message moves to
    // avertissementClassification and the status stays.
    if (p.ComptageGris) {
        // Grey-level counting fills slot 0 from the grey levels: it goes on
        // without a counted phase row, after the message.
        if (cl.phasesIncompletes) r.avertissementClassification = cl.message;
    } else if (cl.phasesIncompletes || t.phases.DernierePhaseComptee < 0) {
        // No phase is counted: the sweep would count nothing.
        r.statut = StatutComptage::Interrompu;
        r.message = {MessageAucunePhaseFR, MessageAucunePhaseEN, IconeTexte::Erreur};
        return r;
    }

    ParametresBalayage pb;
    pb.PasAngulaire = vs.PasAngulaire;
    pb.PasCSD = vs.PasCSD;
    pb.NbThreads = p.NbThreads;
    pb.DetecteurScalaire = p.DetecteurScalaire;
    ResultatBalayage rb = CompteIntercepts(t, pb, progression, rappels);
    t.comptes.Reglages.LongueurPixel = r.LongueurPixel;
    r.lignesRefusees = rb.lignesRefusees;
    r.threads = rb.threads;
    r.formes = rb.formes;

    BoutonsResultats& b = e.boutons;
    // Lamps 0 and 1 go out and lamp 3 lights; lamp 2 is not touched here.
    b.Fourier = b.Copier = b.Tenseur = b.Imprimer = b.CSD = true;
    auto& v = e.voyants.allume;
    v[0] = false;
    v[1] = false;
    v[3] = true;
    r.statut = StatutComptage::Termine;
    r.message = {"Prêt : cliquer sur Fourier ou Tenseur pour afficher les résultats",
                 "Ready : Click on Fourier or Tensor to display results", IconeTexte::Aucune};
    return r;
}

// Copies the state of the count just made into settings marked valid, with the steps and pixel
// length passed in.
ReglagesComptes ReglagesDuComptage(const Travail& t, int pasAngulaire, int pasCSD, double longueurPixel) {
    const EtatComptage& e = t.comptage;
    const ParametresComptage& p = e.parametres;
    const TablePhases& ph = t.phases;
    ReglagesComptes r;
    r.Valides = true;
    r.CFX = e.grille.CFX;
    r.CFY = e.grille.CFY;
    r.NbFenetres = e.grille.NbFenetres;
    r.Interligne = e.filtre.Interligne;
    r.PasAngulaire = pasAngulaire;
    r.PasCSD = pasCSD;
    r.DemiFiltre = e.filtre.DemiFiltre;
    r.PoidsFiltre = e.filtre.PoidsFiltre;
    r.SeuilFiltre = e.filtre.SeuilFiltre;
    r.SeuilComptage = e.filtre.SeuilComptage;
    r.Curseur = p.Curseur;
    // The divisor is 4 only when VersionN is set without grey counting. VersionN with ComptageGris
    // gives 2.
    r.DiviseurComptes = (p.VersionN && !p.ComptageGris) ? 4 : 2;
    r.VersionN = p.VersionN;
    r.ComptageGris = p.ComptageGris;
    r.GrisMaxPhase = p.GrisMaxPhase;
    r.CptBrut = p.CptBrut;
    r.CptPlus = p.CptPlus;
    r.Disque = p.Disque;
    r.DernierePhaseComptee = ph.DernierePhaseComptee;
    r.DernierePhase = ph.DernierePhase;
    r.PhaseMasque = ph.PhaseMasque;
    r.LargeurImage = t.image.Largeur;
    r.HauteurImage = t.image.Hauteur;
    r.MargeGauche = e.cadre.MargeGauche;
    r.MargeHaut = e.cadre.MargeHaut;
    r.LargeurAnalyse = e.cadre.LargeurAnalyse;
    r.HauteurAnalyse = e.cadre.HauteurAnalyse;
    r.LongueurPixel = longueurPixel;
    return r;
}

void EffaceComptages(Travail& t) {
    t.image.NbObjets = 0;
    TablesComptage& tc = t.comptes;
    tc.ClasseMaxTraversee = 0;
    // Nine slots, 0 to 8, are zeroed in area, and in count and dispersion for each of the
    // NbDirections180 directions.
    for (int k = 0; k <= 8; ++k) tc.SurfacePhases(k) = 0;
    for (int th = 0; th < NbDirections180; ++th)
        for (int k = 0; k <= 8; ++k) {
            tc.ComptesIntercepts(k, th) = 0;
            tc.EcartIntercepts(k, th) = 0;
        }
    // No count remains: the maximum and the print button follow.
    tc.ComptesMax = 0;
    // Marking the settings invalid goes with disabling every result button below.
    tc.Reglages.Valides = false;
    BoutonsResultats& b = t.comptage.boutons;
    b.Fourier = b.Copier = b.Tenseur = b.CSD = false;
    b.Imprimer = false;
    t.comptage.voyants.allume = {true, false, false, false};
}

bool ChangeGrille(Travail& t, int indexCombo) {
    t.comptage.voyants.allume = {true, false, false, false};
    // Index 0 keeps the disc box enabled with its check as it was. Any other index unchecks it, as
    // Comptage does whenever CFX or CFY exceeds 1.
    if (indexCombo > 0) {
        t.comptage.parametres.Disque = false;
        return false;
    }
    return true;
}
