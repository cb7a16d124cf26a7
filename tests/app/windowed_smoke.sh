#!/bin/sh
# Runs a windowed build under Xvfb, has it screenshot a drawn frame and quit, then checks the
# picture: 1280x720 and not one flat colour; with --text also enough sharp edges for text.
# usage: windowed_smoke.sh <binary> <screenshot.png> [--text]
set -eu
binary=$1
shot=$2
want_text=${3:-}

fail() { echo "windowed smoke: $*" >&2; exit 1; }
if ! command -v xvfb-run >/dev/null; then
  echo "windowed smoke: xvfb-run is missing (scripts/setup installs it)"
  exit 77
fi

rm -f "$shot"
xvfb-run -a -s "-screen 0 1280x720x24" \
  "$binary" --exec "frames 30; screenshot $shot; quit" || fail "the game exited with $?"
[ -s "$shot" ] || fail "no screenshot at $shot"

size=$(/usr/bin/identify -format '%wx%h' "$shot")
[ "$size" = "1280x720" ] || fail "screenshot is $size, not 1280x720"
colours=$(/usr/bin/identify -format '%k' "$shot")
[ "$colours" -gt 1 ] || fail "screenshot is blank (one colour)"

if [ "$want_text" = "--text" ]; then
  # Glyphs are thin strokes: their outlines cover far more pixels than panels' borders do.
  edges=$(/usr/bin/convert "$shot" -colorspace gray -morphology EdgeIn Diamond \
    -threshold 20% -format '%[fx:mean]' info:)
  awk -v e="$edges" 'BEGIN { exit !(e > 0.004) }' || fail "no text drawn (edge share $edges)"
fi
echo "windowed smoke: $size, $colours colours"
