#!/usr/bin/env bash
# The real window on a desktop-sized virtual display: it opens at the desktop's scale inside
# the usable area; resized, it shows the screen whole and centred on the screen's own
# background and takes clicks through the same fit; Ctrl+Q, a window destroyed by another
# client and a killed X connection all end the app with status 0 and nothing on stderr.
#   desktop-window.sh <path to PetTranslator> <folder for screenshots>
set -euo pipefail
app=$1
shots=$2
mkdir -p "$shots"
errors="$shots/desktop-stderr.txt"

source "$(dirname "$0")/virtual-display.sh"
start_virtual_display 1920x1080
fail() {
  echo "desktop: $*"
  exit 1
}

# Starts the app with the given settings and waits for its window, moved to the top-left.
launch() {
  env "$@" ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0} SDL_AUDIODRIVER=dummy "$app" 2>"$errors" &
  app_pid=$!
  window=$(timeout 10 xdotool search --sync --onlyvisible --name "Pet Translator" | head -n 1)
  [ -n "$window" ] || fail "the window did not open"
  xdotool windowmove --sync "$window" 0 0
}
window_size() {
  eval "$(xdotool getwindowgeometry --shell "$window")"
  echo "${WIDTH}x$HEIGHT"
}
resize() {
  xdotool windowsize --sync "$window" "$1" "$2"
}
# The colour at a window position, as "r,g,b".
colour_at() {
  import -window root -crop "1x1+$1+$2" "$shots/pixel.png"
  convert "$shots/pixel.png" -format "%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]" info:
}
# Waits up to 5 s for the window position ($1, $2) to show the colour $4 ("is") or any other
# ("is-not"); fails with $5 otherwise.
expect_colour() {
  local found
  for _ in $(seq 50); do
    found=$(colour_at "$1" "$2")
    [ "$3" = is ] && [ "$found" = "$4" ] && return 0
    [ "$3" = is-not ] && [ "$found" != "$4" ] && return 0
    sleep 0.1
  done
  fail "$5 (at $1,$2: $found)"
}
ends_cleanly() {
  timeout 5 tail --pid="$app_pid" -f /dev/null || fail "$1: the app did not end"
  local status=0
  wait "$app_pid" || status=$?
  app_pid=""
  [ "$status" -eq 0 ] || fail "$1: exit status $status"
  [ ! -s "$errors" ] || fail "$1: the app printed: $(head -n 3 "$errors")"
}

cream="251,239,217"  # the main screen's background

# The desktop's scale: 1 by default; GDK_SCALE=2 would make the phone 1136 pixels tall, more
# than 1080, so it opens one step lower.
launch
[ "$(window_size)" = 320x568 ] || fail "at scale 1 the window is $(window_size), not 320x568"
expect_colour 10 10 is "$cream" "the main screen did not show"
button=$(colour_at 120 300)   # on the Translate button
[ "$button" != "$cream" ] || fail "the Translate button is not drawn"

resize 800 568   # wider: the screen sits 240 pixels in
expect_colour 360 300 is "$button" "the widened window does not show the screen centred"
expect_colour 100 300 is "$cream" "the margin is not the screen's background"
resize 320 900   # taller: 166 pixels above and below
expect_colour 120 466 is "$button" "the heightened window does not show the screen centred"
expect_colour 120 100 is "$cream" "the top margin is not the screen's background"
resize 1280 1136   # twice the screen, beside a margin of 320
expect_colour 560 600 is-not "$cream" "at twice the size the button is not drawn"
import -window root -crop 1280x1136+0+0 "$shots/desktop-resized.png"

resize 800 568
expect_colour 360 300 is "$button" "the window did not return to the screen centred"
xdotool mousemove --window "$window" 400 260 click 1   # Translate, through the fit
expect_colour 360 300 is-not "$button" "a click on the centred Translate did nothing"
xdotool mousemove --window "$window" 20 20 key ctrl+q 2>/dev/null || true
ends_cleanly "Ctrl+Q"

launch GDK_SCALE=2
[ "$(window_size)" = 480x852 ] || fail "with GDK_SCALE=2 the window is $(window_size), not 480x852"
xdotool windowclose "$window"
ends_cleanly "a window destroyed by another client"

launch
xdotool windowkill "$window"
ends_cleanly "a killed X connection"
echo "desktop: 1 passed, 0 failed"
