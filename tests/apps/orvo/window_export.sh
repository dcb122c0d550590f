#!/usr/bin/env bash
# Runs orvo in a real window under a virtual display with a window manager, as a user would: chooses another
# preset, sets a range from the keyboard in the preview, presses Export, and judges the file with ffprobe.
# Usage: window_export.sh ORVO. Exits 77 (skipped) when a tool it needs is missing.
set -u
orvo=$1
. "$(dirname "$0")/window_session.sh"

ffmpeg -loglevel error -f lavfi -i testsrc2=size=640x360:rate=25 -f lavfi -i sine -t 5 -c:v libx264 -c:a aac \
    "$work/clip.mp4" || fail "no clip"
open_orvo "$work/clip.mp4" --format H.264 --output "$work/out.mp4"

# The preset popup lies in the header at a fixed distance from the right edge: open it, take the next preset.
click $((WIDTH - 241)) 106
press Down Return
# The timeline, under the preview, takes the keys: a second on, the in point; two seconds further, the out point.
click 140 $((HEIGHT - 44))
press $(times 25 Right) i $(times 50 Right) o
# Export stands second from the right in the button row.
click $((WIDTH - 160)) $((HEIGHT - 26))

await_orvo Export
grep -q '^commit state: 3$' "$work/orvo.log" || fail "the export did not finish in the dialog"
grep -q '^preset: Match Source$' "$work/orvo.log" && fail "the preset did not change"
[ -s "$work/out.mp4" ] || fail "no output file"
in=$(sed -n 's/^in: //p' "$work/orvo.log")
out=$(sed -n 's/^out: //p' "$work/orvo.log")
awk -v i="$in" -v o="$out" 'BEGIN { exit !(i >= 0.9 && o <= 4.5 && o - i >= 1.9) }' ||
    fail "the range $in to $out is not the one set"
duration=$(ffprobe -v error -show_entries format=duration -of csv=p=0 "$work/out.mp4")
awk -v d="$duration" -v i="$in" -v o="$out" 'BEGIN { exit !(d > o - i - 0.1 && d < o - i + 0.1) }' ||
    fail "the file lasts $duration s, not the range $in to $out"
[ "$(ffprobe -v error -select_streams v -show_entries stream=codec_name -of csv=p=0 "$work/out.mp4")" = h264 ] ||
    fail "no H.264 video in the file"
echo "passed: $(grep '^preset:' "$work/orvo.log"), $in s to $out s, $duration s"
