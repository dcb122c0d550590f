#!/usr/bin/env bash
# Runs orvo in a real window under a virtual display with a window manager, as a user would: chooses another
# preset, sets a range from the keyboard in the preview, presses Export, and judges the file with ffprobe.
# Usage: window_export.sh ORVO. Exits 77 (skipped) when a tool it needs is missing.
set -u
orvo=$1
for tool in Xvfb xdotool openbox ffmpeg ffprobe; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done

work=$(mktemp -d)
pids=()
finish() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$work"
}
trap finish EXIT
fail() { echo "FAILED: $*"; sed 's/^/  orvo: /' "$work/orvo.log" 2>/dev/null; exit 1; }

# A free display: the server names it once it listens.
exec 3<> "$work/display"
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "the virtual display did not start"
export DISPLAY=:$(head -n1 "$work/display")
openbox >/dev/null 2>&1 &
pids+=($!)
export XDG_CONFIG_HOME=$work/config QT_QPA_PLATFORM=xcb
# A leak checker in the program (sanitizer builds) is told of what the display's system libraries keep for good.
printf 'leak:libdbus-1.so\nleak:libfontconfig.so\n' >"$work/leaks.supp"
export LSAN_OPTIONS="suppressions=$work/leaks.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

ffmpeg -loglevel error -f lavfi -i testsrc2=size=640x360:rate=25 -f lavfi -i sine -t 5 -c:v libx264 -c:a aac \
    "$work/clip.mp4" || fail "no clip"
"$orvo" "$work/clip.mp4" --format H.264 --output "$work/out.mp4" >"$work/orvo.log" 2>&1 &
orvo_pid=$!
pids+=($orvo_pid)

window=
for _ in $(seq 150); do
    window=$(xdotool search --onlyvisible --name '^Export Settings$' 2>/dev/null | head -n1)
    [ -n "$window" ] && break
    sleep 0.2
done
[ -n "$window" ] || fail "the Export Settings window did not open"
sleep 1.5
eval "$(xdotool getwindowgeometry --shell "$window")"
# Keys go to the focused window, as typed keys do.
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep 0.4; }
press() { xdotool key --delay 40 "$@"; sleep 0.3; }

# The preset popup lies in the header at a fixed distance from the right edge: open it, take the next preset.
click $((WIDTH - 241)) 106
press Down Return
# The timeline, under the preview, takes the keys: a second on, the in point; two seconds further, the out point.
click 140 $((HEIGHT - 44))
press $(printf 'Right %.0s' $(seq 25)) i $(printf 'Right %.0s' $(seq 50)) o
# Export stands second from the right in the button row.
click $((WIDTH - 160)) $((HEIGHT - 26))

for _ in $(seq 300); do kill -0 "$orvo_pid" 2>/dev/null || break; sleep 0.2; done
kill -0 "$orvo_pid" 2>/dev/null && fail "orvo did not end after Export"
wait "$orvo_pid" || fail "orvo ended with an error"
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
