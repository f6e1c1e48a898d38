#!/usr/bin/env bash
# Regenerates resources/select.mp3, the button "select" sound: a soft rising
# two-tone blip (C6 then G6, a fifth apart), each note a sine with a faint
# octave overtone, a 3 ms attack and an exponential decay; mono 44.1 kHz,
# about a quarter of a second.
# Needs sox and lame (scripts/install-deps --tools). Output is repeatable:
# no dither, fixed random seed, no ID3 tag.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out="$repo/resources/select.mp3"

for tool in sox lame; do
  command -v "$tool" >/dev/null || {
    echo "make-sound: '$tool' not found; run scripts/install-deps --tools" >&2
    exit 1
  }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

rate=44100
sox_gen() { sox -D -R -n -r "$rate" -c 1 -b 16 "$@"; }

# One note: fundamental plus a quiet octave, a 3 ms attack, then an
# exponential decay (sox's "l" fade falls 100 dB over its length), cut short
# and closed with a brief linear fade so it ends on zero.
# $1 file, $2 frequency (Hz), $3 length kept (s), $4 length of the decay (s)
note() {
  local file=$1 freq=$2 keep=$3 decay=$4
  sox_gen "$work/fund.wav" synth "$decay" sine "$freq"
  sox_gen "$work/over.wav" synth "$decay" sine "$((freq * 2))" vol 0.15
  sox -D -R -m -v 1 "$work/fund.wav" -v 1 "$work/over.wav" "$file" \
    fade q 0.003 \
    fade l 0 "$decay" "$(awk -v d="$decay" 'BEGIN { print d - 0.003 }')" \
    trim 0 "$keep" \
    fade t 0 "$keep" 0.015
}

note "$work/low.wav" 1047 0.13 0.40   # C6, about -25 dB per 100 ms
note "$work/high.wav" 1568 0.17 0.45  # G6, about -22 dB per 100 ms

# The second note starts 70 ms in, over the first one's tail (then ~-17 dB).
sox -D -R "$work/high.wav" "$work/high-late.wav" pad 0.07
sox -D -R -m -v 0.8 "$work/low.wav" -v 1 "$work/high-late.wav" "$work/blip.wav" \
  lowpass 6000 gain -n -3 pad 0 0.005

lame --quiet --noreplaygain -m m -b 96 -q 2 --resample 44.1 "$work/blip.wav" "$out"

echo "wrote $out ($(soxi -D "$out") s, $(stat -c %s "$out") bytes)"
