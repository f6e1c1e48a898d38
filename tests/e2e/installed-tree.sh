#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks the tree a desktop expects: the bundle
# under lib/pet-translator, the launcher in bin, a desktop entry that validates, an icon of each
# size; then starts the installed launcher off-screen from another folder and quits it.
#   installed-tree.sh <build folder>
set -euo pipefail
build=$1
command -v desktop-file-validate >/dev/null ||
  { echo "install: desktop-file-validate is missing (scripts/install-deps --test)"; exit 1; }
command -v identify >/dev/null ||
  { echo "install: ImageMagick's identify is missing (scripts/install-deps --test)"; exit 1; }

prefix=$(mktemp -d)
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill -9 "$app_pid" 2>/dev/null || true
  rm -rf "$prefix"
}
trap cleanup EXIT
fail() { echo "install: $*"; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

for file in lib/pet-translator/PetTranslator lib/pet-translator/Info.plist \
  lib/pet-translator/Main.storyboard lib/pet-translator/AppIcon.png bin/pet-translator \
  share/applications/app.pettranslator.desktop; do
  [ -e "$prefix/$file" ] || fail "$file is missing"
done
desktop-file-validate "$prefix/share/applications/app.pettranslator.desktop" ||
  fail "the desktop entry does not validate"
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$prefix/share/applications/app.pettranslator.desktop")
[ -x "$prefix/bin/$exec_name" ] || fail "the desktop entry starts '$exec_name', not in bin"
for size in 16 24 32 48 64 128 256 512; do
  icon="$prefix/share/icons/hicolor/${size}x$size/apps/app.pettranslator.png"
  [ "$(identify -format '%wx%h' "$icon" 2>/dev/null)" = "${size}x$size" ] ||
    fail "no ${size} px icon at $icon"
done

# From another folder, through the launcher: the app must find its bundle by itself.
cd /
SDLKIT_HEADLESS=1 SDL_AUDIODRIVER=dummy ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0} \
  "$prefix/bin/pet-translator" &
app_pid=$!
sleep 1.5
kill -0 "$app_pid" 2>/dev/null || { wait "$app_pid" || true; fail "the installed app ended at launch"; }
kill -TERM "$app_pid"
timeout 5 tail --pid="$app_pid" -f /dev/null || fail "the installed app did not quit"
status=0
wait "$app_pid" || status=$?
app_pid=""
[ "$status" -eq 0 ] || fail "the installed app ended with status $status"
echo "install: 1 passed, 0 failed"
