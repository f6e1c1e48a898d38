#!/usr/bin/env bash
# The real executable drawing off-screen: once launched it sleeps (no thread of it wakes while
# nothing happens), and SIGTERM, SIGINT and SIGHUP each end it with status 0.
#   headless-quit.sh <path to PetTranslator>
set -euo pipefail
app_pid=""
trap '[ -n "$app_pid" ] && kill -9 "$app_pid" 2>/dev/null || true' EXIT

# Context switches of all the process's threads so far.
switches() {
  cat /proc/"$1"/task/*/status | awk '/^(non)?voluntary_ctxt_switches/ { n += $2 } END { print n }'
}

for signal in TERM INT HUP; do
  SDLKIT_HEADLESS=1 SDL_AUDIODRIVER=dummy ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1} "$1" &
  app_pid=$!
  sleep 2  # launch, and the panel's collapse
  if [ "$signal" = TERM ]; then
    before=$(switches "$app_pid")
    sleep 2
    after=$(switches "$app_pid")
    echo "headless: $((after - before)) wakeups in 2 s idle"
    [ "$after" -eq "$before" ] || { echo "headless: the idle app keeps waking up"; exit 1; }
  fi
  kill -"$signal" "$app_pid"
  timeout 5 tail --pid="$app_pid" -f /dev/null || { echo "headless: SIG$signal did not end it"; exit 1; }
  status=0
  wait "$app_pid" || status=$?
  app_pid=""
  [ "$status" -eq 0 ] || { echo "headless: exit status $status after SIG$signal"; exit 1; }
done
echo "headless: 1 passed, 0 failed"
