// How a long loop of the core reports to the shared progress window, without
// touching a widget: the caller passes a callback; an empty one reports nothing.
#pragma once
#include <functional>
#include <string>

struct Progression {
    // Start: bar 0..max, step text (already in the language in force).
    std::function<void(int max, const std::string& texte)> debut;
    // Bar value.
    std::function<void(int valeur)> avance;
    // End: bar back to 0, text "-", window hidden.
    std::function<void()> fin;

    // Language in force (true = English), read when a step text is chosen.
    std::function<bool()> anglais;

    void Debut(int max, const std::string& texte) const { if (debut) debut(max, texte); }
    // Start with the step text in both languages: the one in force is shown.
    void Debut(int max, const std::string& francais, const std::string& anglaisTexte) const {
        Debut(max, (anglais && anglais()) ? anglaisTexte : francais);
    }
    bool Anglais() const { return anglais && anglais(); }
    void Avance(int valeur) const { if (avance) avance(valeur); }
    void Fin() const { if (fin) fin(); }
};
