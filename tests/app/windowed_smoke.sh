#!/bin/sh
# Runs a windowed build under Xvfb, has it screenshot a drawn frame and quit, then checks the
# picture: 1280x720 and not one flat colour; with --text also that some text was drawn;
# with --saved FILE that quitting wrote FILE (the game saves on the quit event).
# usage: windowed_smoke.sh [--text] [--saved FILE] <screenshot.png> <binary> [arguments...]
set -eu
want_text=
saved=
while :; do
  case $1 in
    --text) want_text=yes; shift ;;
    --saved) saved=$2; shift 2 ;;
    *) break ;;
  esac
done
shot=$1
shift

fail() { echo "windowed smoke: $*" >&2; exit 1; }
if ! command -v xvfb-run >/dev/null; then
  echo "windowed smoke: xvfb-run is missing (scripts/setup installs it)"
  exit 77
fi

rm -f "$shot" ${saved:+"$saved"}
xvfb-run -a -s "-screen 0 1280x720x24" \
  "$@" --exec "frames 30; screenshot $shot; quit" || fail "the game exited with $?"
[ -s "$shot" ] || fail "no screenshot at $shot"
[ -z "$saved" ] || [ -s "$saved" ] || fail "quitting did not save $saved"

size=$(/usr/bin/identify -format '%wx%h' "$shot")
[ "$size" = "1280x720" ] || fail "screenshot is $size, not 1280x720"
colours=$(/usr/bin/identify -format '%k' "$shot")
[ "$colours" -gt 1 ] || fail "screenshot is blank (one colour)"

if [ -n "$want_text" ]; then
  # Text is many small separate outlines; panels and shapes give a few large ones.
  glyphs=$(/usr/bin/convert "$shot" -colorspace gray -morphology EdgeIn Diamond -threshold 20% \
      -define connected-components:verbose=true -connected-components 8 null: |
    awk '$5 ~ /\(255/ { split($2, box, /[x+]/); if (box[1] <= 100 && box[2] <= 100 && $4 >= 6) n++ }
         END { print n + 0 }')
  [ "$glyphs" -ge 10 ] || fail "no text drawn ($glyphs glyph-sized outlines)"
fi
echo "windowed smoke: $size, $colours colours${glyphs:+, $glyphs glyph outlines}"
