// A text shown to the user, in both languages; the window picks one by the
// language flag at the moment it shows it.
#pragma once
#include <string>

enum class IconeTexte { Aucune, Erreur, Avertissement, Information, Question };

struct MessageBilingue {
    std::string fr;
    std::string en;
    IconeTexte icone = IconeTexte::Aucune;

    bool vide() const { return fr.empty() && en.empty(); }
    const std::string& texte(bool anglais) const { return anglais ? en : fr; }
    bool operator==(const MessageBilingue&) const = default;
};
