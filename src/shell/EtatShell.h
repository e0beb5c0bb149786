// State owned by the shell that the core of other subsystems may read.
#pragma once

struct EtatShell {
    // Decimal separators found at start-up: the locale's one and the other.
    char SeparateurDecimal = '.';
    char SeparateurEtranger = ',';
    // Help page shown last (0 at start-up).
    int PageAide = 0;
};
