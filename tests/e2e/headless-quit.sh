#!/usr/bin/env bash
# The real executable drawing off-screen: it idles without spinning and quits on SIGTERM with
# status 0.
#   headless-quit.sh <path to PetTranslator>
set -euo pipefail
SDLKIT_HEADLESS=1 SDL_AUDIODRIVER=dummy ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0} "$1" &
app=$!
trap 'kill -9 "$app" 2>/dev/null || true' EXIT
sleep 2  # launch, and the panel's collapse
before=$(awk '{print $14 + $15}' "/proc/$app/stat")
sleep 2
after=$(awk '{print $14 + $15}' "/proc/$app/stat")
ticks=$((after - before))
echo "headless: $ticks clock ticks of CPU in 2 s idle"
[ "$ticks" -le 40 ] || { echo "headless: the idle app keeps the CPU busy"; exit 1; }
kill -TERM "$app"
timeout 5 tail --pid="$app" -f /dev/null || { echo "headless: the app did not quit"; exit 1; }
status=0
wait "$app" || status=$?
[ "$status" -eq 0 ] || { echo "headless: exit status $status"; exit 1; }
echo "headless: 1 passed, 0 failed"
