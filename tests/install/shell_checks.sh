# What the packaging's shell tests share, sourced by each: failures are
# counted and named, the commands a test runs are asked for by their Debian
# package, and runs side by side take turns with a shared folder.

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# need COMMAND PACKAGE: the test cannot go on without COMMAND.
need() {
    command -v "$1" >/dev/null || { echo "FAIL: the test needs $1 (Debian package $2)" >&2; exit 1; }
}

# take_turns FOLDER: two runs of the suite side by side share FOLDER; the
# second waits here until the first is done with it.
take_turns() {
    mkdir -p "$1"
    exec 9>"$1/.lock"
    flock 9
}

# end_checks WHAT: the test's end, failed when any check failed.
end_checks() {
    if [ "$failures" -ne 0 ]; then
        echo "$failures failures" >&2
        exit 1
    fi
    echo "$1: all checks passed"
}
