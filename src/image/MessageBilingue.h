// A text shown to the user in both languages; the window picks one by the
// language flag at the moment it shows it.
#pragma once
#include <string>

struct MessageBilingue {
    std::string fr;
    std::string en;
    const std::string& texte(bool anglais) const { return anglais ? en : fr; }
    bool vide() const { return fr.empty() && en.empty(); }
    bool operator==(const MessageBilingue&) const = default;
};
