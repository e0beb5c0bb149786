// Runs a check as an ordinary user, in a child process of a test program run
// by the administrator.
#pragma once
#include <grp.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <string>

namespace essai {

// Runs `essai` in a child process as user `uid` (its group the same number,
// no other group); what it returns (its faults), or why it did not end.
inline std::string CommeUtilisateur(uid_t uid, const std::function<std::string()>& essai) {
    int tube[2];
    if (::pipe(tube) != 0) return "no pipe";
    const pid_t enfant = ::fork();
    if (enfant < 0) return "no child";
    if (enfant == 0) {
        ::close(tube[0]);
        if (::setgroups(0, nullptr) != 0 || ::setgid(uid) != 0 || ::setuid(uid) != 0) std::_Exit(2);
        const std::string fautes = essai();
        const bool ecrit = ::write(tube[1], fautes.data(), fautes.size()) == static_cast<ssize_t>(fautes.size());
        std::_Exit(ecrit ? 0 : 3);
    }
    ::close(tube[1]);
    std::string fautes;
    char tampon[4096];
    for (ssize_t n; (n = ::read(tube[0], tampon, sizeof tampon)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        fautes.append(tampon, static_cast<std::size_t>(n));
    }
    ::close(tube[0]);
    int etat = 0;
    while (::waitpid(enfant, &etat, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(etat) || WEXITSTATUS(etat) != 0) fautes += "child ended with status " + std::to_string(etat) + "\n";
    return fautes;
}

}  // namespace essai
