# Sourced by the real-window tests of orvo: a virtual display with a window manager, a work folder that goes at the
# end, and the means to open orvo's dialog and work it as a user would.
# Exits 77 (skipped) when a tool it needs is missing.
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
# A race checker (thread-sanitizer builds) judges only our own code's accesses, as in the test programs: Qt and
# FFmpeg hand memory between their threads in ways it cannot see.
export TSAN_OPTIONS="ignore_noninstrumented_modules=1${TSAN_OPTIONS:+:$TSAN_OPTIONS}"

# Starts orvo with the arguments given, its output in orvo.log, and waits for its dialog: sets orvo_pid, window and
# the window's WIDTH and HEIGHT.
open_orvo() {
    "$orvo" "$@" >"$work/orvo.log" 2>&1 &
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
}

# Keys go to the focused window, as typed keys do.
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep 0.4; }
press() { xdotool key --delay 40 "$@"; sleep 0.3; }
# A run of presses of one key.
times() { printf "$2 %.0s" $(seq "$1"); }

# Waits for orvo to end after the button that ends the dialog, and fails unless it ended well.
await_orvo() {
    for _ in $(seq 300); do kill -0 "$orvo_pid" 2>/dev/null || break; sleep 0.2; done
    kill -0 "$orvo_pid" 2>/dev/null && fail "orvo did not end after $1"
    wait "$orvo_pid" || fail "orvo ended with an error"
}
