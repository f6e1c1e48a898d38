#!/usr/bin/env bash
# Re-copies the bundled fonts and their licence texts from the installed
# Debian packages (scripts/install-deps --tools) into resources/fonts/.
# The licence files are the "Files: *" paragraph of each package's
# machine-readable copyright file, turned back into plain text.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
dest="$repo/resources/fonts"
mkdir -p "$dest"

# Prints the upstream copyright and licence of a DEP-5 copyright file as plain
# text: the "Files: *" paragraph, continuation lines unindented, " ." lines blank.
upstream_licence() {
  awk '
    /^Files:/ { inside = ($2 == "*"); field = ""; next }
    !inside { next }
    /^$/ { inside = 0; next }
    /^Copyright:/ { field = "copyright"; sub(/^Copyright: */, ""); copyright[++ncopy] = $0; next }
    /^License:/ { field = "licence"; next }
    /^[^ ]/ { field = ""; next }
    field == "copyright" { sub(/^ +/, ""); copyright[++ncopy] = $0; next }
    field == "licence" { line = substr($0, 2); if (line == ".") line = ""; sub(/ +$/, "", line); body[++nbody] = line }
    END {
      for (i = 1; i <= ncopy; i++) print "Copyright " copyright[i]
      print ""
      print "This Font Software is licensed under the SIL Open Font License, Version 1.1."
      print "The licence is copied below."
      print ""
      for (i = 1; i <= nbody; i++) print body[i]
    }
  ' "$1"
}

# $1 Debian package, $2 font file name, $3 family (names the licence file)
copy_font() {
  local package=$1 file=$2 family=$3
  local font copyright
  font=$(dpkg -L "$package" 2>/dev/null | grep "/$file\$" | head -n 1 || true)
  copyright="/usr/share/doc/$package/copyright"
  if [[ -z $font || ! -f $font || ! -f $copyright ]]; then
    echo "copy-fonts: $file not found; install $package (scripts/install-deps --tools)" >&2
    exit 1
  fi
  install -m 0644 "$font" "$dest/$file"
  {
    echo "$file comes from the Debian package $package"
    echo "(licence taken from $copyright)."
    echo
    upstream_licence "$copyright"
  } >"$dest/LICENSE-$family.txt"
  echo "copied $font"
}

copy_font fonts-quicksand Quicksand-Bold.ttf Quicksand
copy_font fonts-comfortaa Comfortaa-Bold.ttf Comfortaa
