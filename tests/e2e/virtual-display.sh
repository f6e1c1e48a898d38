# Sourced by the end-to-end scripts that need a virtual display:
#   start_virtual_display WIDTHxHEIGHT   starts Xvfb on a free display and exports DISPLAY; on
#                                        exit the script's app (pid in $app_pid) and Xvfb stop
#   free_display_number                  prints a display number that nothing uses

free_display_number() {
  for n in $(seq 90 130); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
      echo "$n"
      return 0
    fi
  done
  return 1
}

start_virtual_display() {
  local tool
  for tool in Xvfb xdotool xdpyinfo import convert; do
    command -v "$tool" >/dev/null ||
      { echo "e2e: $tool is missing (scripts/install-deps --test)"; exit 1; }
  done
  local number
  number=$(free_display_number) || { echo "e2e: no free display"; exit 1; }
  Xvfb ":$number" -screen 0 "${1}x24" -nolisten tcp >/dev/null 2>&1 &
  virtual_display_pid=$!
  app_pid=""
  trap stop_virtual_display EXIT
  export DISPLAY=":$number"
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && return 0; sleep 0.1; done
  echo "e2e: Xvfb did not start on $DISPLAY"
  exit 1
}

stop_virtual_display() {
  [ -n "${app_pid:-}" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "${virtual_display_pid:-}" ] && kill "$virtual_display_pid" 2>/dev/null || true
  virtual_display_pid=""
}
