#!/usr/bin/env bash
# The real executable launched from copies of its bundle, each damaged in one way: every case
# gives its one-line message, behaves as it should (stops at launch, or runs on without the
# damaged resource) and stays under 200 MB of memory.
#   damaged-bundles.sh <bundle folder> [case name...]
# KT_E2E_DISPLAYS ("first last") sets where to look for a free X display.
set -euo pipefail
bundle=$1
shift
only=("$@")
max_kib=$((200 * 1024))
# AddressSanitizer's shadow memory triples what a run takes, undamaged too.
if ldd "$bundle/PetTranslator" | grep -q libasan; then max_kib=$((3 * max_kib)); fi

for tool in Xvfb xdotool /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "damaged: $tool is missing (scripts/install-deps)"; exit 1; }
done

# ---- damage, one function per kind; each runs inside the copy of the bundle ----

# MPEG 2.5 layer III frames at 8 kbit/s: 72 bytes that play for 72 ms, 2^$1 of them.
low_rate_frames() {
  printf '\xff\xe3\x18\xc0' >frames
  head -c 68 /dev/zero >>frames
  for _ in $(seq "$1"); do cat frames frames >frames.2 && mv frames.2 frames; done
  mv frames "$2"
}
crc32() {  # of the bytes given as hex pairs
  local crc=$((0xFFFFFFFF)) byte bit
  for byte in "$@"; do
    crc=$((crc ^ 0x$byte))
    for bit in 1 2 3 4 5 6 7 8; do
      if ((crc & 1)); then crc=$(((crc >> 1) ^ 0xEDB88320)); else crc=$((crc >> 1)); fi
    done
  done
  printf '%08x' $((crc ^ 0xFFFFFFFF))
}
# A PNG of some 60 bytes whose header (with a valid checksum) claims $2 x $2 pixels.
png_claiming() {
  local side ihdr
  side=$(printf '%08x' "$2")
  ihdr="49 48 44 52 ${side:0:2} ${side:2:2} ${side:4:2} ${side:6:2}"
  ihdr="$ihdr ${side:0:2} ${side:2:2} ${side:4:2} ${side:6:2} 08 06 00 00 00"
  hex() { for b in "$@"; do printf "\\x$b"; done; }
  {
    hex 89 50 4e 47 0d 0a 1a 0a 00 00 00 0d
    # shellcheck disable=SC2086
    hex $ihdr
    local crc
    # shellcheck disable=SC2086
    crc=$(crc32 $ihdr)
    hex "${crc:0:2}" "${crc:2:2}" "${crc:4:2}" "${crc:6:2}"
    hex 00 00 00 00 49 45 4e 44 ae 42 60 82
  } >"$1"
}
plist() { printf '<?xml version="1.0"?>\n<plist version="1.0">%s</plist>\n' "$1" >Info.plist; }
nested_arrays() { printf '<array>%.0s' $(seq "$1"); printf '</array>%.0s' $(seq "$1"); }
large_plist() { plist "<dict><key>x</key><string>$(head -c 300000 /dev/zero | tr '\0' a)</string></dict>"; }
large_storyboard() { { echo '<storyboard>'; yes '<view/>' | head -c 20000000; } >Main.storyboard; }
cut_short() { head -c 200 "$1" >cut && mv cut "$1"; }
# The listening screen's sound wave picture told to hide itself with a string, not a Boolean
# number.
hidden_given_a_string() {
  local attribute='<userDefinedRuntimeAttributes><userDefinedRuntimeAttribute keyPath="hidden"'
  attribute="$attribute"' type="string" value="YES"/></userDefinedRuntimeAttributes>'
  sed -i "s#\(<imageView id=\"soundWave\" [^>]*\)/>#\1>$attribute</imageView>#" Main.storyboard
}

set_promotion_host() { sed -i "/promotionHost/{n;s#<string>.*</string>#<string>$1</string>#}" Info.plist; }

# ---- the table: name | damage | settings | message expected on stderr (a regex; "-": none) |
# behaviour. Behaviours: stops (status 1 at launch, the message its last line), runs (the main
# screen shows and the app quits cleanly on SIGTERM), play (runs, and a tap on Play sound
# gives the message while the app goes on), page (runs, and two quick taps on the collapsed
# panel's launch area give the message once while the app goes on).
no_interface='^error: no main interface: the Info plist .*/Info.plist'
cases=(
  "sound-too-large|low_rate_frames 16 select.mp3|-|select.mp3: 4718592 bytes, more than the 4194304 a sound may have; no sound$|play"
  "sound-too-long|low_rate_frames 15 select.mp3|-|select.mp3: plays for 2359 s, longer than the 30 s a sound may last; no sound$|play"
  "sound-not-a-sound|echo text >select.mp3|-|select.mp3: not an MP3 or WAV sound; no sound$|play"
  "picture-claiming-20000-pixels-a-side|png_claiming state_open.png 20000|-|state_open.png: 20000 x 20000 pixels, more than the 4096 x 4096 a picture may have; no picture$|runs"
  "picture-not-a-picture|echo text >state_closed.png|-|state_closed.png: not a PNG picture; no picture$|runs"
  "face-cut-short|cut_short fonts/Quicksand-Bold.ttf|-|fonts/Quicksand-Bold.ttf: no face can be read from it; using the system face$|runs"
  "face-missing|rm fonts/Comfortaa-Bold.ttf|-|-|runs"
  "interface-description-of-20-MB|large_storyboard|-|^error: Main.storyboard:0: [0-9]+ bytes, more than the 4194304 an interface description may have$|stops"
  "runtime-attribute-of-the-wrong-type|hidden_given_a_string|-|^error: Main.storyboard:71: the key hidden of UIImageView takes a NSNumber, not a value of type 'string'$|stops"
  "pad-interface-description-missing|rm Main~ipad.storyboard|SDLKIT_IDIOM=pad|^error: Main~ipad.storyboard:0: the interface description is missing from the bundle$|stops"
  "promotion-host-refused|set_promotion_host evil-|-|^warning: promotionHost \"evil-\" in the Info plist is not a host name; the promotion page is not opened$|page"
  "page-opener-missing|:|PATH=/nonexistent|^warning: cannot open the page: xdg-open is not installed \(not on PATH\)$|page"
  "info-plist-missing|rm Info.plist|-|$no_interface is missing$|stops"
  "info-plist-not-a-list|echo 'not a list' >Info.plist|-|$no_interface is not a property list$|stops"
  "info-plist-too-large|large_plist|-|$no_interface is 30[0-9]{4} bytes, more than the 262144 a property list may have$|stops"
  "info-plist-too-deep|plist \"\$(nested_arrays 300)\"|-|$no_interface nests deeper than 256 levels$|stops"
  "info-plist-not-a-dictionary|plist '<array><string>Main</string></array>'|-|$no_interface holds a NSArray, not a dictionary$|stops"
  "info-plist-without-interface|plist '<dict><key>CFBundleName</key><string>Pet</string></dict>'|-|^error: the Info plist of .* names no main interface \(UIMainStoryboardFile\)$|stops"
)

# ---- running ----

read -r first last <<<"${KT_E2E_DISPLAYS:-90 130}"
display=""
for n in $(seq "$first" "$last"); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "damaged: no free display"; exit 1; }
Xvfb "$display" -screen 0 800x700x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
work=$(mktemp -d)
timer=""
cleanup() {
  [ -n "$timer" ] && kill "$timer" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export DISPLAY=$display SDL_AUDIODRIVER=dummy ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

# A copy of the bundle; the executable is linked where it can be, since it finds its bundle
# from its own path.
copy_bundle() {
  mkdir "$1"
  for entry in "$bundle"/*; do
    if [ "$(basename "$entry")" = PetTranslator ]; then
      ln "$entry" "$1/PetTranslator" 2>/dev/null || cp "$entry" "$1/PetTranslator"
    else
      cp -r "$entry" "$1/"
    fi
  done
}

app_of() {  # the process that /usr/bin/time started
  local children=""
  for _ in $(seq 50); do
    children=$(cat "/proc/$1/task/$1/children" 2>/dev/null || true)
    [ -n "$children" ] && break
    sleep 0.05
  done
  echo "${children%% *}"
}

# Runs one case; prints what went wrong, if anything, and answers whether it passed.
run_case() {
  local name=$1 damage=$2 settings=$3 message=$4 behaviour=$5 dir="$work/$1"
  copy_bundle "$dir"
  (cd "$dir" && eval "$damage")
  [ "$settings" = - ] && settings=""
  # shellcheck disable=SC2086
  env $settings /usr/bin/time -f %M -o "$dir.kib" "$dir/PetTranslator" 2>"$dir.err" &
  timer=$!
  local status=0 problems=()
  if [ "$behaviour" = stops ]; then
    timeout 10 tail --pid="$timer" -f /dev/null || problems+=("it did not stop")
  else
    local app window
    app=$(app_of "$timer")
    window=$(timeout 10 xdotool search --sync --all --onlyvisible --pid "$app" --name "Pet Translator" |
      head -n 1 || true)
    if [ -z "$window" ]; then
      problems+=("no window showed")
    else
      if [ "$behaviour" = play ]; then
        sleep 0.3
        xdotool mousemove --window "$window" 160 496 click 1
      elif [ "$behaviour" = page ]; then
        sleep 1  # the panel's collapse
        xdotool mousemove --window "$window" 5 140 click 1
        sleep 0.3
        xdotool click 1
      fi
      sleep 0.7
      kill -0 "$app" 2>/dev/null || problems+=("it ended")
    fi
    kill -TERM "$app" 2>/dev/null || true
    timeout 5 tail --pid="$timer" -f /dev/null || problems+=("it did not quit")
  fi
  wait "$timer" || status=$?
  timer=""
  local expected_status=0
  [ "$behaviour" = stops ] && expected_status=1
  [ "$status" -eq "$expected_status" ] || problems+=("exit status $status, not $expected_status")
  local lines
  lines=$(grep -E '^(warning|error|note): ' "$dir.err" || true)
  if [ "$message" = - ]; then
    [ -z "$lines" ] || problems+=("unexpected message: $lines")
  else
    [ "$(grep -cE "$message" <<<"$lines")" -eq 1 ] || problems+=("no one line matching: $message")
    if [ "$behaviour" = stops ]; then
      [ "$(tail -n 1 "$dir.err")" = "$(grep -E "$message" "$dir.err")" ] ||
        problems+=("the message is not the last line")
    fi
  fi
  local kib
  kib=$(tail -n 1 "$dir.kib")
  [ "$kib" -lt "$max_kib" ] || problems+=("peak memory $kib KiB")
  if [ ${#problems[@]} -eq 0 ]; then
    printf 'damaged: %-40s ok, %6d KiB peak\n' "$name" "$kib"
    return 0
  fi
  printf 'damaged: %-40s FAILED: %s\n' "$name" "$(IFS=';'; echo "${problems[*]}")"
  sed 's/^/    | /' "$dir.err" | head -n 20
  return 1
}

passed=0
failed=0
for row in "${cases[@]}"; do
  IFS='|' read -r name damage settings message behaviour <<<"$row"
  if [ ${#only[@]} -gt 0 ] && [[ ! " ${only[*]} " == *" $name "* ]]; then continue; fi
  if run_case "$name" "$damage" "$settings" "$message" "$behaviour"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
  fi
done
echo "damaged: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
