// libFuzzer target: the help-archive reader on arbitrary bytes. The input is
// a list text, then optionally one byte 0 and the data file's bytes. A list
// read whole is unpacked into a scratch folder, emptied after each input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>

#include "shell/ArchiveAide.h"

namespace fs = std::filesystem;

namespace {
const fs::path& Racine() {
    static const fs::path r = [] {
        fs::path p = fs::temp_directory_path() / ("quarvane-fuzz-archive-" + std::to_string(::getpid()));
        fs::create_directories(p / "sortie");
        return p;
    }();
    return r;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view octets(reinterpret_cast<const char*>(data), size);
    const std::size_t nul = octets.find('\0');
    const std::string_view liste = octets.substr(0, nul);
    const std::string_view donnees = nul == std::string_view::npos ? std::string_view{} : octets.substr(nul + 1);

    const ListeArchive l = LitListeArchive(liste);
    if (l.entrees.size() > static_cast<std::size_t>(l.nombre < 0 ? 0 : l.nombre)) std::abort();
    for (const EntreeArchive& e : l.entrees)
        if (e.taille < 0 || e.longueurNom < 0) std::abort();
    BilanArchive b;
    b.issue = l.ligneInvalide ? IssueArchive::ListeInvalide : IssueArchive::ListeIncomplete;
    MessageArchive(b);
    if (!l.complete()) return 0;

    const fs::path& racine = Racine();
    const fs::path fichier = racine / "donnees.bin";
    std::ofstream(fichier, std::ios::binary | std::ios::trunc)
        .write(donnees.data(), static_cast<std::streamsize>(donnees.size()));
    const fs::path sortie = racine / "sortie";
    const BilanArchive r = DepaqueteArchive(l, fichier, sortie);
    MessageArchive(r);
    // Nothing may be written outside the scratch folder: only plain names inside it.
    std::error_code ec;
    for (const auto& f : fs::directory_iterator(sortie, ec)) {
        if (!NomArchiveSur(f.path().filename().string())) std::abort();
        fs::remove_all(f.path(), ec);
    }
    return 0;
}
