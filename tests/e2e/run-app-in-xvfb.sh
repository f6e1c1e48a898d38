#!/usr/bin/env bash
# Drives the real executable in a virtual display: the window opens on the main screen, a click
# on Translate shows the listening screen, which returns by itself, and closing the window ends
# the process with status 0.
#   run-app-in-xvfb.sh <path to PetTranslator> <folder for screenshots>
set -euo pipefail
app=$1
shots=$2
mkdir -p "$shots"

source "$(dirname "$0")/virtual-display.sh"
start_virtual_display 800x700

# A sanitized build checks leaks in the unit tests; here the real window loads the system's GL
# driver, whose allocations are not ours to free.
ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0} SDL_AUDIODRIVER=dummy "$app" &
app_pid=$!

window=$(timeout 10 xdotool search --sync --onlyvisible --name "Pet Translator" | head -n 1)
[ -n "$window" ] || { echo "e2e: the window did not open"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$window")"  # X, Y, WIDTH, HEIGHT
echo "window $window at $X,$Y size ${WIDTH}x$HEIGHT"
[ "$WIDTH" -eq 320 ] && [ "$HEIGHT" -eq 568 ] || { echo "e2e: the window is not 320 x 568"; exit 1; }

# The colour of a window point in a screenshot, as "r,g,b".
pixel() {
  local x=$((X + $2)) y=$((Y + $3))
  convert "$1" -format "%[fx:int(255*p{$x,$y}.r)],%[fx:int(255*p{$x,$y}.g)],%[fx:int(255*p{$x,$y}.b)]" info:
}
colour_now() {
  import -window root "$shots/now.png"
  pixel "$shots/now.png" "$1" "$2"
}
# Waits up to $3 tenths of a second until the window point ($1, $2) has the colour $4.
wait_for_colour() {
  for _ in $(seq "$3"); do
    [ "$(colour_now "$1" "$2")" = "$4" ] && return 0
    sleep 0.1
  done
  echo "e2e: at $1,$2 expected $4, found $(colour_now "$1" "$2")"
  return 1
}

wait_for_colour 10 10 50 "251,239,217"   # the main screen's cream background
cp "$shots/now.png" "$shots/e2e-main.png"
button=$(pixel "$shots/e2e-main.png" 120 300)

xdotool mousemove --window "$window" 160 260 click 1   # Translate
sleep 0.5
[ "$(colour_now 120 300)" != "$button" ] || { echo "e2e: the listening screen did not show"; exit 1; }
cp "$shots/now.png" "$shots/e2e-listening.png"

# Recording takes about 4 s and analysing at least 1.8 s; then the main screen shows again.
wait_for_colour 120 300 200 "$button"
cp "$shots/now.png" "$shots/e2e-returned.png"

xdotool mousemove --window "$window" 160 496 click 1   # Play sound
sleep 0.3
kill -0 "$app_pid" || { echo "e2e: the app ended after the sound"; exit 1; }

kill -TERM "$app_pid"   # SDL turns it into a quit event
status=0
timeout 5 tail --pid="$app_pid" -f /dev/null || { echo "e2e: the app did not quit"; exit 1; }
wait "$app_pid" || status=$?
app_pid=""
[ "$status" -eq 0 ] || { echo "e2e: exit status $status"; exit 1; }
echo "e2e: 1 passed, 0 failed"
