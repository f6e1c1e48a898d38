#!/usr/bin/env bash
# A start without a display (DISPLAY unset, as in an SSH session, or naming a display that
# nothing serves) prints one line that says so and how to draw off-screen, and ends at once
# with status 1.
#   no-display.sh <path to PetTranslator>
set -euo pipefail
app=$1
source "$(dirname "$0")/virtual-display.sh"
out=$(mktemp)
trap 'rm -f "$out"' EXIT
fail() {
  echo "no display: $*"
  exit 1
}

expect_refusal() {
  local what=$1
  shift
  local status=0
  env -u SDLKIT_HEADLESS -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR "$@" SDL_AUDIODRIVER=dummy \
    ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0} timeout 10 "$app" >"$out" 2>&1 || status=$?
  [ "$status" -eq 1 ] || fail "$what: exit status $status, not 1"
  [ "$(wc -l <"$out")" -eq 1 ] || fail "$what: printed $(wc -l <"$out") lines: $(cat "$out")"
  grep -q "no display" "$out" && grep -q "SDLKIT_HEADLESS=1" "$out" ||
    fail "$what: the message does not say how to run off-screen: $(cat "$out")"
  echo "$what: $(cat "$out")"
}

expect_refusal "DISPLAY unset" -u DISPLAY
number=$(free_display_number) || fail "no free display number"
expect_refusal "DISPLAY=:$number, served by nothing" DISPLAY=":$number"
echo "no display: 1 passed, 0 failed"
