#!/bin/sh
# Window performance under a virtual X server of its own, run by hand:
#   bench/bench_window.sh [BUILD_DIR] [DATA_DIR] [SCALE]
# Reports: start to first prompt visible, a key press to the frame showing
# it, and the CPU the program uses over 10 s waiting at two prompts: the
# question-file prompt (a line entry, its cursor blinking) and the figure
# choice (a key wait, nothing blinking).  Needs Xvfb, xdotool and
# ImageMagick; set SDL_FRAMEBUFFER_ACCELERATION=1 to compare presenting
# through a renderer.  A program that cannot open its window, or a wait that
# does not end, fails the run with the program's own standard error.
set -eu
build=${1:-build}
data=${2:-$build/data}
scale=${3:-2}
. "$(dirname "$0")/window_bench_support.sh"
for tool in xdotool import convert; do
    command -v "$tool" >/dev/null || { echo "$(basename "$0"): $tool is missing (Debian packages xdotool, imagemagick)" >&2; exit 1; }
done
bench_setup
bench_start_display 1600x1200x24
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
# Photographs the window; prints how many of its pixels are not black.
lit_pixels() {
    timeout 10 import -window "$1" "$work/shot.png" 2>/dev/null &&
        convert "$work/shot.png" -threshold 10% -format '%[fx:int(mean*w*h)]' info: || echo 0
}
# The CPU the program uses over 10 s, in $cpu.
cpu_over_10s() {
    bench_check "measuring the CPU at $1" "$pid" "$work/stderr"
    before=$(cpu_ticks "$pid"); sleep 10
    bench_check "measuring the CPU at $1" "$pid" "$work/stderr"
    after=$(cpu_ticks "$pid")
    cpu=$(echo "$before $after $(getconf CLK_TCK)" | awk '{ printf "%.2f%% of one core", ($2 - $1) * 100 / $3 / 10 }')
}
window_found() { window=$(xdotool search --name '^Bible Circuit$' 2>/dev/null | head -n 1) && [ -n "$window" ]; }
prompt_shown() { [ "$(lit_pixels "$window")" -ge 200 ]; }
picture_changed() { [ "$(lit_pixels "$window")" -ne "$before" ]; }

start=$(bench_now_ms)
bench_start "$work/stderr" "$build/bible-circuit" --data-dir "$data" --scale "$scale" --time-of-day 10:00:00.00
pid=$bench_pid
bench_wait "the window" 20 "$pid" "$work/stderr" window_found
mapped=$(bench_now_ms)
bench_wait "the first prompt in the window" 20 "$pid" "$work/stderr" prompt_shown
shown=$(bench_now_ms)
echo "window size:                   $(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p') (scale $scale)"
echo "start to window mapped:        $((mapped - start)) ms"
echo "start to first prompt visible: $((shown - start)) ms (a photograph takes $(( $(bench_now_ms) - shown )) ms)"

timeout 10 xdotool windowfocus --sync "$window" || bench_fail "the window did not take the focus within 10 s" "$work/stderr"
sleep 1
cpu_over_10s "the question-file prompt"
echo "CPU at the question-file prompt (cursor blinking): $cpu"

before=$(lit_pixels "$window")
pressed=$(bench_now_ms)
xdotool key W
bench_wait "the typed letter in the window" 20 "$pid" "$work/stderr" picture_changed
echo "key press to the frame showing it: at most $(( $(bench_now_ms) - pressed )) ms (photographs included)"

# On to the figure choice: back out of the typed letter, default file, a name.
xdotool key BackSpace Return
sleep 1
xdotool type Ann
xdotool key Return
sleep 1
cpu_over_10s "the figure choice"
echo "CPU at the figure choice (nothing blinking):       $cpu"
kill -TERM "$pid"
bench_end "the program, sent SIGTERM," 10 "$pid" "$work/stderr" 143
