#!/bin/sh
# Window performance under a virtual X server, run by hand:
#   bench/bench_window.sh [BUILD_DIR] [DATA_DIR] [SCALE]
# Reports: start to first prompt visible, a key press to the frame showing
# it, and the CPU the program uses over 10 s waiting at two prompts: the
# question-file prompt (a line entry, its cursor blinking) and the figure
# choice (a key wait, nothing blinking).  Needs xvfb-run, xdotool and
# ImageMagick; set SDL_FRAMEBUFFER_ACCELERATION=1 to compare presenting
# through a renderer.
set -eu
build=${1:-build}
data=${2:-$build/data}
scale=${3:-2}
if [ -z "${BENCH_INSIDE_XVFB:-}" ]; then
    command -v xvfb-run >/dev/null || { echo "xvfb-run is missing (Debian package xvfb)" >&2; exit 1; }
    BENCH_INSIDE_XVFB=1 exec xvfb-run -a -s "-screen 0 1600x1200x24" "$0" "$build" "$data" "$scale"
fi
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
# Photographs the window; prints how many of its pixels are not black.
lit_pixels() {
    import -window "$1" "$work/shot.png" 2>/dev/null
    convert "$work/shot.png" -threshold 10% -format '%[fx:int(mean*w*h)]' info:
}
cpu_over_10s() {
    before=$(cpu_ticks "$1"); sleep 10; after=$(cpu_ticks "$1")
    ticks_per_second=$(getconf CLK_TCK)
    echo "$before $after $ticks_per_second" | awk '{ printf "%.2f%% of one core", ($2 - $1) * 100 / $3 / 10 }'
}

start=$(now_ms)
"$build/bible-circuit" --data-dir "$data" --scale "$scale" --time-of-day 10:00:00.00 2>"$work/stderr" &
pid=$!
# (search --sync waits half a second between its looks)
window=
while [ -z "$window" ]; do window=$(xdotool search --name '^Bible Circuit$' 2>/dev/null || true); done
mapped=$(now_ms)
while [ "$(lit_pixels "$window")" -lt 200 ]; do :; done
shown=$(now_ms)
echo "window size:                   $(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p') (scale $scale)"
echo "start to window mapped:        $((mapped - start)) ms"
echo "start to first prompt visible: $((shown - start)) ms (a photograph takes $(( $(now_ms) - shown )) ms)"

xdotool windowfocus --sync "$window"
sleep 1
echo "CPU at the question-file prompt (cursor blinking): $(cpu_over_10s "$pid")"

before=$(lit_pixels "$window")
pressed=$(now_ms)
xdotool key W
while [ "$(lit_pixels "$window")" -eq "$before" ]; do :; done
echo "key press to the frame showing it: at most $(( $(now_ms) - pressed )) ms (photographs included)"

# On to the figure choice: back out of the typed letter, default file, a name.
xdotool key BackSpace Return
sleep 1
xdotool type Ann
xdotool key Return
sleep 1
echo "CPU at the figure choice (nothing blinking):       $(cpu_over_10s "$pid")"
kill -TERM "$pid"
wait "$pid" || true
