#!/usr/bin/env bash
# Runs a window test program on an X server of its own, as a user's desktop
# has it: Xvfb on a free display (1366 x 768, 24 bits) with the openbox
# window manager, which frames the windows and may move them on its own
# (an offscreen run never does). Both are ended when the program ends, and
# the program's exit code is returned. The run has a folder of its own (the
# home of openbox and the program, and the program's temporary folder),
# removed after it.
#   avec_x11.sh <program> [arguments...]
# Without Xvfb, openbox or xprop the run is skipped (exit code 77), unless CI
# is set: there it fails.
#
# Nothing of the run stays after any ending: at the program's end or on
# SIGINT/SIGTERM the script ends the program, openbox and Xvfb and removes
# the folder; when the script itself is killed outright (SIGKILL, as ctest
# does at a timeout), a watchdog that outlives it does the same. The X
# server and the window manager write to files of the run, never to the
# script's output, so that whoever reads that output (ctest) sees it end
# with the script.
set -u

manque=()
for outil in Xvfb openbox xprop; do
  command -v "$outil" > /dev/null 2>&1 || manque+=("$outil")
done
if [ ${#manque[@]} -gt 0 ]; then
  if [ -n "${CI:-}" ]; then
    echo "missing on a CI machine: ${manque[*]} (scripts/deps.sh installs them)" >&2
    exit 1
  fi
  echo "skipped: ${manque[*]} absent (scripts/deps.sh installs them)" >&2
  exit 77
fi

dossier="$(mktemp -d "${TMPDIR:-/tmp}/quarvane-x11.XXXXXX")" || exit 1
# The run's home, never the user's, for openbox and the program alike, and
# the program's temporary files.
mkdir -p "$dossier/home/config" "$dossier/home/data" "$dossier/tmp" || exit 1
export HOME="$dossier/home" XDG_CONFIG_HOME="$dossier/home/config" XDG_DATA_HOME="$dossier/home/data"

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

# The start of a process (in clock ticks since boot), to tell it from a later
# process given the same number; empty once it has ended (a zombie has ended).
debut() {
  local s
  s="$(cat "/proc/$1/stat" 2> /dev/null)" || return 0
  s="${s##*) }"
  local champs
  read -r -a champs <<< "$s"
  [ "${champs[0]}" = Z ] || echo "${champs[19]}"
}

# Each process the run starts, as "pid start group" in the run's "pids"
# file: the watchdog ends those still running (a group: the whole group).
note() { echo "$1 $(debut "$1") ${2:-}" >> "$dossier/pids"; }

# A server killed outright leaves its lock and socket: taken away when the
# lock is still this server's.
nettoie_ecran() {
  local verrou="/tmp/.X$1-lock"
  [ -n "$1" ] && [ -f "$verrou" ] || return 0
  [ "$(tr -d ' ' < "$verrou" 2> /dev/null)" = "$2" ] && rm -f "$verrou" "/tmp/.X11-unix/X$1"
}

# The watchdog: once this script has ended without removing the folder,
# ends the processes noted (SIGTERM, then SIGKILL to those that stay), takes
# away the lock and socket of a server killed outright, and removes the
# folder. Started apart (its parent gone at once, in a session of its own)
# so that a kill of this script and its children leaves it running, with
# its output away from the script's.
surveille() {
  local script="$1" debut_script="$2"
  while [ -d "$dossier" ] && [ "$(debut "$script")" = "$debut_script" ]; do sleep 0.2; done
  [ -d "$dossier" ] || exit 0
  local pid d groupe
  local -a restants=()
  if [ -f "$dossier/pids" ]; then
    while read -r pid d groupe; do
      # A group outlives its leader, and its number is given to no other
      # process while it lasts: with the leader ended (gone, or a zombie
      # not reaped yet), what holds the number is still the group.
      if [ -n "$d" ] && [ "$(debut "$pid")" = "$d" ]; then
        kill -TERM "${groupe:+-}$pid" 2> /dev/null
      elif [ -n "$groupe" ] && [ -z "$(debut "$pid")" ]; then
        kill -TERM "-$pid" 2> /dev/null
      else
        continue
      fi
      restants+=("$pid:$d:$groupe")
    done < "$dossier/pids"
  fi
  for ((n = 0; n < 50; ++n)); do
    local vivant=0 r
    for r in "${restants[@]}"; do
      IFS=: read -r pid d groupe <<< "$r"
      [ "$(debut "$pid")" = "$d" ] && vivant=1
      [ -n "$groupe" ] && pgrep -g "$pid" > /dev/null 2>&1 && vivant=1
    done
    [ "$vivant" = 0 ] && break
    sleep 0.1
  done
  for r in "${restants[@]}"; do
    IFS=: read -r pid d groupe <<< "$r"
    [ "$(debut "$pid")" = "$d" ] && kill -KILL "$pid" 2> /dev/null
    [ -n "$groupe" ] && kill -KILL "-$pid" 2> /dev/null
  done
  local numero serveur
  if read -r numero serveur 2> /dev/null < "$dossier/numero"; then
    attends 50 eval '[ -z "$(debut "$serveur")" ]'
    nettoie_ecran "$numero" "$serveur"
  fi
  rm -rf "$dossier"
}
(setsid bash -c "$(declare -p dossier); $(declare -f debut surveille nettoie_ecran attends); surveille $$ $(debut $$)" \
  < /dev/null > /dev/null 2>&1 &)

xvfb=""
gestionnaire=""
programme=""
ecran=""
fin() {
  [ -n "$programme" ] && kill -TERM -- "-$programme" 2> /dev/null && wait "$programme" 2> /dev/null
  programme=""
  arrete
  rm -rf "$dossier"
}
trap fin EXIT
trap 'exit 130' INT
trap 'exit 143' TERM


# The processes of the run end with this script when it is killed outright
# (where setpriv can ask the system so); the watchdog is there for the rest.
avec_parent=()
setpriv --pdeathsig TERM true > /dev/null 2>&1 && avec_parent=(setpriv --pdeathsig TERM)

# The server writes its display number once it accepts connections; openbox
# is ready once it has named itself the window manager on the root window.
# (Servers of other runs that start and end at the same moment may take the
# same number from one another: then both are started again, a few times.)
ecran_pret() { grep -q '^[0-9][0-9]*$' "$dossier/ecran" || ! kill -0 "$xvfb" 2> /dev/null; }
gestionnaire_pret() {
  xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q 'window id' || ! kill -0 "$gestionnaire" 2> /dev/null
}
demarre() {
  : > "$dossier/ecran"
  "${avec_parent[@]}" Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp 3> "$dossier/ecran" \
    < /dev/null > "$dossier/xvfb.log" 2>&1 &
  xvfb=$!
  note "$xvfb"
  if ! attends 300 ecran_pret || ! kill -0 "$xvfb" 2> /dev/null; then
    echo "Xvfb did not start:" >&2
    cat "$dossier/xvfb.log" >&2
    return 1
  fi
  ecran="$(head -n 1 "$dossier/ecran")"
  echo "$ecran $xvfb" > "$dossier/numero"
  export DISPLAY=":$ecran"
  "${avec_parent[@]}" openbox --sm-disable < /dev/null > "$dossier/openbox.log" 2>&1 &
  gestionnaire=$!
  note "$gestionnaire"
  if ! attends 300 gestionnaire_pret || ! kill -0 "$gestionnaire" 2> /dev/null; then
    echo "openbox did not start on $DISPLAY:" >&2
    cat "$dossier/openbox.log" >&2
    return 1
  fi
}
arrete() {
  [ -n "$gestionnaire" ] && kill "$gestionnaire" 2> /dev/null && wait "$gestionnaire" 2> /dev/null
  if [ -n "$xvfb" ]; then
    kill "$xvfb" 2> /dev/null && wait "$xvfb" 2> /dev/null
    nettoie_ecran "$ecran" "$xvfb"
  fi
  gestionnaire=""
  xvfb=""
  ecran=""
}
for essai in 1 2 3 4; do
  demarre && break
  arrete
  [ "$essai" = 4 ] && exit 1
  sleep 0.$((RANDOM % 10))
done

echo "on $DISPLAY (Xvfb 1366x768, openbox)"
# No session bus on this display: without this, the D-Bus library would try
# to start one for the display, and keeps what it allocated for that.
export DBUS_SESSION_BUS_ADDRESS=disabled:
# In the background, so that a signal to this script ends the run at once;
# in a process group of its own, so that ending it ends whatever it started.
TMPDIR="$dossier/tmp" QT_QPA_PLATFORM=xcb setsid "${avec_parent[@]}" "$@" &
programme=$!
note "$programme" groupe
wait "$programme"
rc=$?
programme=""
exit "$rc"
