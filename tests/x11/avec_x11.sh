#!/usr/bin/env bash
# Runs a window test program on an X server of its own, as a user's desktop
# has it: Xvfb on a free display (1366 x 768, 24 bits) with the openbox
# window manager, which frames the windows and may move them on its own
# (an offscreen run never does). Both are ended when the program ends, and
# the program's exit code is returned. The run has a home folder of its own,
# removed after it.
#   avec_x11.sh <program> [arguments...]
# Without Xvfb, openbox or xprop the run is skipped (exit code 77), unless CI
# is set: there it fails.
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
# The run's home, never the user's, for openbox and the program alike.
mkdir -p "$dossier/home/config" "$dossier/home/data" || exit 1
export HOME="$dossier/home" XDG_CONFIG_HOME="$dossier/home/config" XDG_DATA_HOME="$dossier/home/data"
xvfb=""
gestionnaire=""
programme=""
fin() {
  [ -n "$programme" ] && kill "$programme" 2> /dev/null && wait "$programme" 2> /dev/null
  arrete
  rm -rf "$dossier"
}
trap fin EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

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
  Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp 3> "$dossier/ecran" 2> "$dossier/xvfb.log" &
  xvfb=$!
  if ! attends 300 ecran_pret || ! kill -0 "$xvfb" 2> /dev/null; then
    echo "Xvfb did not start:" >&2
    cat "$dossier/xvfb.log" >&2
    return 1
  fi
  export DISPLAY=":$(head -n 1 "$dossier/ecran")"
  openbox --sm-disable > "$dossier/openbox.log" 2>&1 &
  gestionnaire=$!
  if ! attends 300 gestionnaire_pret || ! kill -0 "$gestionnaire" 2> /dev/null; then
    echo "openbox did not start on $DISPLAY:" >&2
    cat "$dossier/openbox.log" >&2
    return 1
  fi
}
arrete() {
  [ -n "$gestionnaire" ] && kill "$gestionnaire" 2> /dev/null && wait "$gestionnaire" 2> /dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2> /dev/null && wait "$xvfb" 2> /dev/null
  gestionnaire=""
  xvfb=""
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
# (In the background, so that a signal to this script ends the run at once.)
QT_QPA_PLATFORM=xcb "$@" &
programme=$!
wait "$programme"
rc=$?
programme=""
exit "$rc"
