#!/usr/bin/env bash
# Runs a command with DISPLAY set to a virtual X display of its own, started on the first free
# number of a range and stopped afterwards; answers the command's status.
#   with-virtual-display.sh <command> [args...]    (KT_DISPLAYS="first last", default "90 130")
set -euo pipefail
read -r first last <<<"${KT_DISPLAYS:-90 130}"
display=""
for n in $(seq "$first" "$last"); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "with-virtual-display: no free display in $first-$last" >&2; exit 2; }
Xvfb "$display" -screen 0 800x700x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true' EXIT
for _ in $(seq 50); do DISPLAY=$display xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
status=0
DISPLAY=$display "$@" || status=$?
exit "$status"
