# What the window benchmarks share (sourced): a virtual X server of their
# own on a free display, and waits that cannot hang.  Each wait has a
# deadline, looks whether the program it waits on still runs, and on failure
# says why with the program's own standard error, then ends the script.
#
#   bench_setup                  makes $work; what was started ends on exit
#   bench_start_display SIZE     starts Xvfb (SIZE e.g. 1024x768x24) and sets DISPLAY
#   bench_start ERRORS PROGRAM ARGS...
#                                starts a program, its stderr in ERRORS; its id in $bench_pid
#   bench_wait WHAT SECONDS PID ERRORS COMMAND...
#                                runs COMMAND until it succeeds
#   bench_end WHAT SECONDS PID ERRORS [STATUS]
#                                waits for PID to end, with STATUS (default 0)
#   bench_check WHAT PID ERRORS  fails unless PID still runs
#
# BENCH_WAIT_SECONDS, when set, takes the place of every deadline.

bench_started=

bench_setup() {
    work=$(mktemp -d)
    trap bench_clean_up EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM HUP
}

# Ends what still runs, each by its id: asked first, so that the X server
# removes its lock and socket, then killed.
bench_clean_up() {
    for _bench_id in $bench_started; do kill -TERM "$_bench_id" 2>/dev/null || true; done
    for _bench_id in $bench_started; do
        _bench_tries=0
        while bench_running "$_bench_id" && [ $_bench_tries -lt 20 ]; do
            sleep 0.1
            _bench_tries=$((_bench_tries + 1))
        done
        kill -KILL "$_bench_id" 2>/dev/null || true
    done
    rm -rf "$work"
}

# A process that has been collected: its id may be given to another.
bench_forget() { bench_started=$(echo " $bench_started " | sed "s/ $1 / /"); }

# Says why, shows the standard error in the file ERRORS, and ends the script.
bench_fail() {
    echo "$(basename "$0"): $1" >&2
    if [ -s "$2" ]; then
        echo "the program's standard error:" >&2
        sed 's/^/  /' "$2" >&2
    else
        echo "the program's standard error was empty" >&2
    fi
    exit 1
}

# Whether the process still runs (one that has ended but is not yet
# collected counts as ended).
bench_running() {
    [ -r "/proc/$1/stat" ] && [ "$(sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | cut -c1)" != Z ]
}

bench_seconds() { echo "${BENCH_WAIT_SECONDS:-$1}"; }
bench_now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

# Fails for a program that has ended, with its status.
bench_check() {
    bench_running "$2" && return 0
    _bench_status=0
    wait "$2" || _bench_status=$?
    bench_forget "$2"
    bench_fail "$1: the program ended, with status $_bench_status" "$3"
}

bench_wait() {
    _bench_what=$1 _bench_limit=$(bench_seconds "$2") _bench_pid=$3 _bench_errors=$4
    _bench_deadline=$(( $(bench_now_ms) + 1000 * _bench_limit ))
    shift 4
    until "$@"; do
        bench_check "waiting for $_bench_what" "$_bench_pid" "$_bench_errors"
        [ "$(bench_now_ms)" -lt "$_bench_deadline" ] ||
            bench_fail "$_bench_what did not come within $_bench_limit s" "$_bench_errors"
        sleep 0.01
    done
}

bench_end() {
    _bench_what=$1 _bench_limit=$(bench_seconds "$2") _bench_pid=$3 _bench_errors=$4 _bench_expected=${5:-0}
    _bench_deadline=$(( $(bench_now_ms) + 1000 * _bench_limit ))
    while bench_running "$_bench_pid"; do
        [ "$(bench_now_ms)" -lt "$_bench_deadline" ] ||
            bench_fail "$_bench_what did not end within $_bench_limit s" "$_bench_errors"
        sleep 0.1
    done
    _bench_status=0
    wait "$_bench_pid" || _bench_status=$?
    bench_forget "$_bench_pid"
    [ "$_bench_status" -eq "$_bench_expected" ] ||
        bench_fail "$_bench_what ended with status $_bench_status, not $_bench_expected" "$_bench_errors"
}

bench_start() {
    _bench_errors=$1
    shift
    "$@" 2>"$_bench_errors" &
    bench_pid=$!
    bench_started="$bench_started $bench_pid"
}

# The X server picks a free display itself and writes its number on a
# descriptor once it accepts connections.
bench_start_display() {
    command -v Xvfb >/dev/null || { echo "$(basename "$0"): Xvfb is missing (Debian package xvfb)" >&2; exit 1; }
    Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.err" &
    bench_started="$bench_started $!"
    bench_wait "the virtual X server" 20 $! "$work/xvfb.err" grep -q '^[0-9][0-9]*$' "$work/display"
    DISPLAY=:$(cat "$work/display")
    export DISPLAY
}
