// Texts of the ".itc" work-file type registration the freedesktop way: a
// shared-mime-info package and a desktop entry that opens a document with the
// program (its path quoted, the document passed as %f).
#pragma once
#include <optional>
#include <string>

// MIME type given to ".itc" work files.
extern const char* const TypeMimeItc;

// The shared-mime-info package: the type, its comment "Fichier Intercepts"
// and the pattern "*.itc".
std::string TexteTypeMimeItc();

// The executable's path as one argument of an Exec line: quoted, with the
// characters reserved inside quotes escaped, "%" doubled and backslashes
// escaped again for the string value. Nothing for a path holding a control
// character (a line end cannot be written in a desktop entry).
std::optional<std::string> ArgumentExec(const std::string& chemin);

// The desktop entry for the executable (name = its base name). Nothing when
// the path cannot be written safely.
std::optional<std::string> TexteEntreeBureau(const std::string& nom, const std::string& cheminExecutable);
