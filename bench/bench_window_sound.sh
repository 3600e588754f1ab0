#!/bin/sh
# The speaker in the window at three audio buffer sizes, through SDL's file
# audio driver under a virtual X server of its own:
#   bench/bench_window_sound.sh [BUILD_DIR]
# Each size plays 100 roll sounds and 20 fanfares (about two and a half
# minutes; the runs go side by side) and prints its figures beside the
# device's pace: the first sound of the run, which a device that starts late
# meets alone, and then every further sound: each record boundary against
# its place from the sum of base ticks (target: within 1 sample), and each
# tone against the same tone of the headless WAV file.  A run that cannot
# open its window, or does not end in time, fails with its own standard
# error.
set -eu
build=${1:-build}
. "$(dirname "$0")/window_bench_support.sh"
bench_setup
bench_start_display 1024x768x24
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=disk
# The file driver waits whole milliseconds between buffers, 5 ms for the
# 5.33 ms of 256 frames: it takes sound about 3-6% faster than it plays.
# 256 frames are measured again with a wait of 6 ms, a device about 12%
# slow.  No sound card is that far off; these show the margins.
runs="256 1024 4096 256:6"
for run in $runs; do
    frames=${run%%:*}
    delay=
    [ "$run" != "$frames" ] && delay=${run#*:}
    bench_start "$work/$run.err" env ${delay:+SDL_DISKAUDIODELAY=$delay} SDL_DISKAUDIOFILE="$work/$run.raw" \
        "$build/bench/bench_window_sound" "$frames" "$work/$run.raw" >"$work/$run.json"
    echo "$bench_pid" >"$work/$run.pid"
done
# Every run ends within 5 minutes; one that fails ends the benchmark at once.
deadline=$(( $(bench_now_ms) + 1000 * $(bench_seconds 300) ))
left=$runs
while [ -n "$left" ]; do
    playing=
    for run in $left; do
        pid=$(cat "$work/$run.pid")
        if bench_running "$pid"; then
            playing="$playing $run"
            continue
        fi
        bench_end "the run at $run frames" 0 "$pid" "$work/$run.err"
        [ -s "$work/$run.json" ] || bench_fail "the run at $run frames printed no figures" "$work/$run.err"
    done
    left=$playing
    [ -n "$left" ] || break
    if [ "$(bench_now_ms)" -ge "$deadline" ]; then
        for run in $left; do echo "the run at $run frames:"; cat "$work/$run.err"; done >"$work/left.err"
        bench_fail "the runs at$left frames did not end within $(bench_seconds 300) s" "$work/left.err"
    fi
    sleep 0.5
done
for run in $runs; do
    delay=
    [ "$run" != "${run%%:*}" ] && delay=${run#*:}
    sed "s/}\$/, \"delay\": \"$delay\"}/" "$work/$run.json"
done >"$work/all.json"
python3 - "$work/all.json" <<'PY'
import json, sys
verdict = lambda ok: "ok" if ok else "MISSED"
for line in open(sys.argv[1]):
    r = json.loads(line)
    wait = f" (driver's wait {r['delay']} ms)" if r["delay"] else ""
    ok = r["exact_sounds"] == r["expected_sounds"]
    print(f"buffer {r['frames']:>4} frames{wait}, device pace {r['device_pace']:.4f}: "
          f"{r['exact_sounds']} of {r['expected_sounds']} sounds after the first with every boundary within 1 sample "
          f"of its place ({verdict(ok)}), worst {r['worst_boundary_error']:.1f} samples over {r['boundaries']} "
          f"boundaries; against the WAV at most {r['worst_against_wav']} samples apart, "
          f"{r['tones_equal_to_wav']} tones equal sample for sample")
    first = "every boundary within 1 sample of its place" if r["first_worst_boundary_error"] >= 0 else "tones missing"
    if r["first_worst_boundary_error"] > 1:
        first = f"worst boundary {r['first_worst_boundary_error']:.1f} samples off its place"
    print(f"{'':>16}its first sound: {first}, {r['first_against_wav']:+d} samples against its length in the WAV "
          f"({verdict(r['first_exact'])})")
PY
for run in $runs; do grep -h '^sound ' "$work/$run.err" | sed "s/^/  $run: /" || true; done
