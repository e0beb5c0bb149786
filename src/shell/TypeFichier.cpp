/*
 * Builds the texts that register ".itc" work files with the desktop: a shared-mime-info package
 * naming the MIME type and its file pattern, and a desktop entry whose Exec line starts the
 * executable with the chosen document. The entry and its Exec argument are both built from
 * ArgumentExec, so a path refused there (empty, or holding a control character) makes the entry
 * refused too, given back as an empty optional rather than as broken text.
 */
#include "shell/TypeFichier.h"

const char* const TypeMimeItc = "application/x-quarvane-itc";

std::string TexteTypeMimeItc() {
    std::string s;
    s += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    s += "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n";
    s += "  <mime-type type=\"";
    s += TypeMimeItc;
    s += "\">\n";
    s += "    <comment>Fichier Intercepts</comment>\n";
    s += "    <comment xml:lang=\"fr\">Fichier Intercepts</comment>\n";
    s += "    <glob pattern=\"*.itc\"/>\n";
    s += "  </mime-type>\n";
    s += "</mime-info>\n";
    return s;
}

namespace {
// Flags C0 controls and DEL; reading each char as unsigned char lets bytes from 0x80 up, such as
// UTF-8 letters, pass.
bool ContientControle(const std::string& s) {
    for (unsigned char c : s)
        if (c < 0x20 || c == 0x7f) return true;
    return false;
}
}  // namespace

std::optional<std::string> ArgumentExec(const std::string& chemin) {
    if (chemin.empty() || ContientControle(chemin)) return std::nullopt;
    // Quoting rule of the Exec key: inside double quotes, ", `, $ and \ take a
    // backslash; "%" is written "%%" (field codes).
    std::string cite = "\"";
    // Worked example: the path /x/a$b%c becomes "/x/a\$b%%c" here, the dollar taking a backslash
    // and the percent doubled.
    for (char c : chemin) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') cite.push_back('\\');
        if (c == '%') cite.push_back('%');
        cite.push_back(c);
    }
    cite.push_back('"');
    // The string-value escape is applied before the quoting rule is read:
    // every backslash of the quoted argument is written twice.
    std::string valeur;
    // This pass runs after the quoting, so the backslashes quoting added are doubled as well: the
    // example above ends as "/x/a\\$b%%c".
    for (char c : cite) {
        if (c == '\\') valeur.push_back('\\');
        valeur.push_back(c);
    }
    return valeur;
}

std::optional<std::string> TexteEntreeBureau(const std::string& nom, const std::string& cheminExecutable) {
    auto exec = ArgumentExec(cheminExecutable);
    if (!exec || nom.empty() || ContientControle(nom)) return std::nullopt;
    std::string nomEchappe;
    // The name is a plain string value, so only the string-value escape applies to it, not the
    // Exec quoting rule.
    for (char c : nom) {
        if (c == '\\') nomEchappe.push_back('\\');
        nomEchappe.push_back(c);
    }
    std::string s;
    s += "[Desktop Entry]\n";
    s += "Type=Application\n";
    s += "Name=" + nomEchappe + "\n";
    s += "Comment=Fichier Intercepts\n";
    // The field code is added after the escaping so its percent stays single and the document path
    // is substituted.
    s += "Exec=" + *exec + " %f\n";
    s += "MimeType=";
    s += TypeMimeItc;
    s += ";\n";
    s += "Terminal=false\n";
    s += "NoDisplay=false\n";
    return s;
}
