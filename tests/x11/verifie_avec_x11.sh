#!/usr/bin/env bash
# Checks the X server wrapper (avec_x11.sh) itself:
#   verifie_avec_x11.sh <avec_x11.sh> code    its exit code is the program's
#                                            (0, 1, 3), the run's folder gone;
#   verifie_avec_x11.sh <avec_x11.sh> TERM|KILL|arbre
#       the wrapper ended by that signal (arbre: it and every process under
#       it killed outright, as ctest ends a test past its time) while the
#       program runs (a program
#       with a child of its own and a temporary file): every process of the
#       run ends, the run's folder and the program's temporary file go, and
#       the wrapper's output is closed, so that whoever reads it stops
#       waiting. Each within a bound (the watchdog polls), never a fixed wait.
# Skipped (77) where the wrapper skips.
set -u
enveloppe="$1"
cas="$2"

ici="$(mktemp -d "${TMPDIR:-/tmp}/quarvane-verif.XXXXXX")" || exit 1
trap 'rm -rf "$ici"' EXIT
mkdir "$ici/tmp"

# Waits (at most $1 tenths of a second) until the command that follows succeeds.
attends() {
  local n="$1"
  shift
  for ((i = 0; i < n; ++i)); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}
vide() { [ -z "$(ls -A "$ici/tmp")" ]; }
# A process still running (a zombie has ended).
vivant() { [ -r "/proc/$1/stat" ] && ! grep -q '^[0-9]* (.*) Z ' "/proc/$1/stat"; }

# The program run on the X server: notes its number, its child's and its
# temporary file, then waits for its child.
cat > "$ici/programme.sh" << 'FIN'
#!/usr/bin/env bash
[ -n "${DISPLAY:-}" ] || exit 99
[ -n "${CODE:-}" ] && exit "$CODE"
mktemp "${TMPDIR:-/tmp}/essai.XXXXXX" > "$MARQUE/fichier.tmp" && mv "$MARQUE/fichier.tmp" "$MARQUE/fichier"
sleep 600 &
echo "$!" > "$MARQUE/enfant"
echo "$$" > "$MARQUE/programme"
echo "$TMPDIR" > "$MARQUE/tmpdir"
touch "$MARQUE/pret"
wait
FIN
chmod +x "$ici/programme.sh"
export MARQUE="$ici"

echec=0
faute() {
  echo "FAIL: $*" >&2
  echec=1
}

case "$cas" in
  code)
    for code in 0 1 3; do
      CODE="$code" TMPDIR="$ici/tmp" bash "$enveloppe" "$ici/programme.sh" > "$ici/sortie" 2>&1
      rc=$?
      [ "$rc" = 77 ] && { cat "$ici/sortie"; exit 77; }
      [ "$rc" = "$code" ] || faute "program exits $code, the wrapper returns $rc"
      attends 100 vide || faute "program exits $code: left behind: $(ls -A "$ici/tmp")"
    done
    ;;
  TERM | KILL | arbre)
    # Its output read through a pipe, as ctest reads it: "ferme" once every
    # writer has closed it.
    mkfifo "$ici/tube"
    (cat "$ici/tube" > "$ici/sortie"; touch "$ici/ferme") &
    TMPDIR="$ici/tmp" bash "$enveloppe" "$ici/programme.sh" > "$ici/tube" 2>&1 &
    enveloppe_pid=$!
    if ! attends 1200 test -e "$ici/pret"; then
      wait "$enveloppe_pid"
      rc=$?
      attends 100 test -e "$ici/ferme"
      cat "$ici/sortie"
      [ "$rc" = 77 ] && exit 77
      echo "FAIL: the program did not start (wrapper: $rc)" >&2
      exit 1
    fi
    dossier="$(ls -d "$ici"/tmp/quarvane-x11.* 2> /dev/null | head -n 1)"
    [ -n "$dossier" ] && [ -f "$dossier/pids" ] || faute "no run folder with its processes"
    pids=("$(cat "$ici/programme")" "$(cat "$ici/enfant")")
    [ -f "$dossier/pids" ] && while read -r pid rest; do pids+=("$pid"); done < "$dossier/pids"
    fichier="$(cat "$ici/fichier")"
    case "$(cat "$ici/tmpdir")" in
      "$dossier"/*) ;;
      *) faute "the program's temporary folder is not the run's: $(cat "$ici/tmpdir")" ;;
    esac
    numero=""
    serveur=""
    [ -n "$dossier" ] && read -r numero serveur < "$dossier/numero"
    if [ "$cas" = arbre ]; then
      tue_arbre() {
        kill -STOP "$1" 2> /dev/null
        local enfant
        for enfant in $(pgrep -P "$1"); do tue_arbre "$enfant"; done
        kill -KILL "$1" 2> /dev/null
      }
      tue_arbre "$enveloppe_pid"
    else
      kill "-$cas" "$enveloppe_pid"
    fi
    wait "$enveloppe_pid" 2> /dev/null
    restants() {
      local p
      for p in "${pids[@]}"; do vivant "$p" && return 1; done
      return 0
    }
    attends 300 restants || {
      faute "still running after the wrapper's end:"
      for p in "${pids[@]}"; do vivant "$p" && ps -o pid=,args= -p "$p" >&2; done
    }
    attends 300 test -e "$ici/ferme" || faute "the wrapper's output is still held open"
    attends 300 vide || faute "left behind: $(cd "$ici/tmp" && find . | head -n 20 | tr '\n' ' ')"
    [ -e "$fichier" ] && faute "the program's temporary file stays: $fichier"
    verrou_parti() { [ ! -e "/tmp/.X$numero-lock" ] || [ "$(tr -d ' ' < "/tmp/.X$numero-lock")" != "$serveur" ]; }
    attends 100 verrou_parti || faute "the X server's lock stays: /tmp/.X$numero-lock"
    # Whatever stayed is ended here, so that a failing check leaves nothing either.
    for p in "${pids[@]}"; do vivant "$p" && kill -KILL "$p" 2> /dev/null; done
    ;;
  *)
    echo "unknown case: $cas" >&2
    exit 2
    ;;
esac
[ "$echec" = 0 ] && echo "ok: $cas"
exit "$echec"
