#!/usr/bin/env bash
# Runs orvo in a real window as a user would for a single still: the PNG format's one-picture preset, in and out
# points set from the keyboard and the playhead moved on past the out point, Queue; orvo then writes the picture
# itself. The picture must be the frame at the playhead, wherever that lies against the range, as Export in the
# dialog writes it.
# Usage: window_still.sh ORVO. Exits 77 (skipped) when a tool it needs is missing.
set -u
orvo=$1
. "$(dirname "$0")/window_session.sh"

# Every frame a plain grey a step lighter than the one before, so a picture's grey tells its frame.
ffmpeg -loglevel error -f lavfi -i "nullsrc=s=640x360:r=25:d=5,geq=lum='16+N*1.7':cb=128:cr=128" \
    -c:v libx264 -qp 0 -pix_fmt yuv420p "$work/clip.mp4" || fail "no clip"
open_orvo "$work/clip.mp4" --format PNG --output "$work/out.png"

# The timeline, under the preview, takes the keys: a second on, the in point; a second further, the out point;
# another second on, the playhead.
click 140 $((HEIGHT - 44))
press $(times 25 Right) i $(times 25 Right) o $(times 25 Right)
# Queue stands third from the right in the button row.
click $((WIDTH - 261)) $((HEIGHT - 26))

await_orvo Queue
grep -q '^commit state: 0$' "$work/orvo.log" || fail "the dialog did not end with Queue"
grep -q '^preset: Match Source$' "$work/orvo.log" || fail "not the one-picture preset"
[ -s "$work/out.png" ] || fail "no picture written"
in=$(sed -n 's/^in: //p' "$work/orvo.log")
out=$(sed -n 's/^out: //p' "$work/orvo.log")
awk -v i="$in" -v o="$out" 'BEGIN { exit !(o > i + 0.9 && o < i + 1.1) }' ||
    fail "the range is $in to $out s, not the second after the in point"
# The mean brightness of each frame of the clip and of the picture, measured the same way.
brightness() { ffprobe -v error -f lavfi -i "movie=$1,format=yuv420p,signalstats" \
    -show_entries frame_tags=lavfi.signalstats.YAVG -of csv=p=0; }
picture=$(brightness "$work/out.png")
frame=$(brightness "$work/clip.mp4" | awk -v p="$picture" '{ d = $1 - p; d = d < 0 ? -d : d
    if (NR == 1 || d < best) { best = d; frame = NR - 1 } } END { print frame }')
awk -v f="$frame" -v i="$in" 'BEGIN { exit !(f / 25 > i + 1.9 && f / 25 < i + 2.1) }' ||
    fail "the picture is frame $frame ($(awk -v f="$frame" 'BEGIN { print f / 25 }') s), not the playhead's, two seconds after the in point at $in s"
echo "passed: the picture is frame $frame, the playhead's; the in point at $in s"
