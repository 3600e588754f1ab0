#!/bin/bash
# Installs the game and checks the result as a system would see it: this
# build installed under a staging prefix, laid out as GNUInstallDirs lays it
# out; then one build of its own by the CPack route of the README (Debian's
# layout and flags, prefix /usr), installed through DESTDIR, its program run
# from another folder, and packaged as a .deb that lintian judges.
#
# The packaging's files themselves (desktop entry, metainfo, manual page,
# icons) are checked on the build tree by packaging_files_test.sh.  The
# build of its own lives in a fixed folder of the build tree, so that later
# runs rebuild only what changed; runs at the same time take turns.
#
# installed_program_test.sh SOURCE_DIR BUILD_DIR BINDIR DATA_SUBDIR WORK_DIR GENERATOR WITH_SDL APP_ID
#   BINDIR, DATA_SUBDIR: where BUILD_DIR installs the program and its data
set -euo pipefail
export LC_ALL=C.UTF-8
source "$(dirname "$0")/shell_checks.sh"

source_dir=$1 build_dir=$2 bindir=$3 data_subdir=$4 work_dir=$5 generator=$6 with_sdl=$7 app_id=$8
take_turns "$work_dir"
maintainer="Package Tester <tester@bible-circuit.test>"

need dpkg-shlibdeps dpkg-dev
need file file

# The game's fixed data files, from its one list (the suite names the program that prints it).
mapfile -t data_files < <("${BC_LIST_DATA_FILES:?the program that lists the data files (bc_list_data_files) is not named}")
[ "${#data_files[@]}" -gt 0 ] || { echo "FAIL: $BC_LIST_DATA_FILES listed no data files" >&2; exit 1; }
# check_layout ROOT BINDIR DATADIR: the program, its data and the desktop's
# files under ROOT.
check_layout() {
    local root=$1 program=$1/$2/bible-circuit data=$1/$3 file size icon
    [ -x "$program" ] || fail "no program at $program"
    for file in "${data_files[@]}"; do
        [ -f "$data/$file" ] || fail "the data folder $data has no $file"
    done
    for file in "share/applications/$app_id.desktop" "share/metainfo/$app_id.metainfo.xml" \
        share/man/man6/bible-circuit.6.gz share/doc/bible-circuit/copyright; do
        [ -f "$root/$file" ] || fail "not installed: $root/$file"
    done
    for size in 16 32 48 64 128 256; do
        icon=$root/share/icons/hicolor/${size}x$size/apps/$app_id.png
        file -b "$icon" 2>/dev/null | grep -q "^PNG image data, $size x $size," || fail "no ${size}x$size icon at $icon"
    done
}

echo "== this build, installed under a staging prefix"
plain=$work_dir/plain
rm -rf "$plain"
cmake --install "$build_dir" --prefix "$plain" >/dev/null || fail "this build does not install"
check_layout "$plain" "$bindir" "$data_subdir"

echo "== a build by the CPack route, installed through DESTDIR"
deb_build=$work_dir/build-deb
stage=$work_dir/stage
DEBFULLNAME="Package Tester" DEBEMAIL=tester@bible-circuit.test \
    cmake -S "$source_dir" -B "$deb_build" -G "$generator" -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr \
    -DBC_DEBIAN_LAYOUT=cpack -DBC_WITH_TESTS=OFF -DBC_WITH_BENCHMARKS=OFF -DBC_WITH_SDL="$with_sdl" >/dev/null
cmake --build "$deb_build" --parallel 4 >/dev/null
rm -rf "$stage"
DESTDIR=$stage cmake --install "$deb_build" >/dev/null
check_layout "$stage/usr" games share/games/bible-circuit
changelog=$stage/usr/share/doc/bible-circuit/changelog.gz
zcat "$changelog" 2>/dev/null | cmp -s - "$source_dir/packaging/changelog" ||
    fail "the installed changelog.gz is not packaging/changelog"

echo "== the installed program, started elsewhere"
program=$stage/usr/games/bible-circuit
data=$stage/usr/share/games/bible-circuit
installed_data=/usr/share/games/bible-circuit
elsewhere=$(mktemp -d)
trap 'rm -rf "$elsewhere"' EXIT
cd "$elsewhere"
# Its compiled-in data folder is where the package puts the data: it reads
# the default bank there, or, where no package is installed, names that
# folder as the one it looked in.
status=0
"$program" --check-questions 'c:\trivia\Bible.tqz' >check.txt 2>&1 || status=$?
if [ -f "$installed_data/Bible.tqz" ]; then
    [ "$status" -eq 0 ] || fail "the program cannot read the bank of the installed package: $(tail -n 1 check.txt)"
else
    grep -qF " not found in $installed_data" check.txt ||
        fail "the program does not look for its data in $installed_data: $(tail -n 1 check.txt)"
fi
# The default bank goes last: the game below draws from it, as check.txt lists it.
for bank in OLDTEST.TQZ NEWTEST.TQZ EXPERT.TQZ Bible.tqz; do
    status=0
    "$program" --data-dir "$data" --check-questions "c:\\trivia\\$bank" >check.txt 2>&1 || status=$?
    [ "$status" -eq 0 ] && [ "$(tail -n 1 check.txt)" = "100 records, no warnings" ] ||
        fail "checking the installed $bank ended with status $status: $(tail -n 3 check.txt)"
done
# Two players; one turn (the wait covers the roll sound and the pause
# before the question); then Esc at the next roll prompt opens the exit
# menu and Enter leaves it.
cat >game.txt <<'EOF'
key Enter
type Ann
key Enter
key 3
type Ben
key Enter
key 7
key Space
key 1
wait 2
snap question
key a
key Esc
key Enter
EOF
status=0
"$program" --data-dir "$data" --headless --script game.txt --trace trace.txt --time-of-day 10:20:30.40 \
    >out.txt 2>&1 || status=$?
[ "$status" -eq 0 ] || fail "the headless game ended with status $status: $(cat out.txt)"
if grep -q " fatal " trace.txt; then fail "the headless game stopped: $(grep ' fatal ' trace.txt)"; fi
grep -q " answer " trace.txt || fail "the headless game judged no answer"
# The question screen shows the drawn question of the shipped bank on row 13
# from column 3, as the check lists it.
record=$(sed -n 's/^[0-9.]* question \([0-9]*\) [0-9]*$/\1/p' trace.txt | head -n 1)
expected=$(sed -n "s/^${record:-none}\. \(.*\)   (line [0-9]*)\$/\1/p" check.txt)
row=$(sed -n 13p question.txt 2>/dev/null)
shown=${row:2}
[ -n "$expected" ] && [ "${shown#"$expected"}" != "$shown" ] ||
    fail "the question screen shows \"$row\", not question ${record:-(none drawn)} \"$expected\""
cd - >/dev/null

echo "== the .deb"
rm -rf "$work_dir/package"
(cd "$deb_build" && cpack -G DEB -B "$work_dir/package" >/dev/null) || fail "cpack cannot build the .deb"
package=$(ls "$work_dir"/package/bible-circuit_*.deb 2>/dev/null | head -n 1)
if [ -z "$package" ]; then
    fail "cpack wrote no .deb"
else
    [ "$(dpkg-deb -f "$package" Section)" = games ] || fail "the package's section is not games"
    [ "$(dpkg-deb -f "$package" Maintainer)" = "$maintainer" ] ||
        fail "the package's maintainer is \"$(dpkg-deb -f "$package" Maintainer)\", not the packager's"
    dpkg-deb -f "$package" Depends | grep -q libc6 || fail "the package's dependencies were not worked out"
    if [ -f "$source_dir/debian/control" ]; then
        [ "$(dpkg-deb -f "$package" Description)" = "$(sed -n '/^Description: /,/^$/{s/^Description: //;/^$/d;p}' "$source_dir/debian/control")" ] ||
            fail "the package's description is not the one of debian/control"
    fi
    contents=$(dpkg-deb -c "$package")
    for file in usr/games/bible-circuit usr/share/games/bible-circuit/Bible.tqz \
        "usr/share/applications/$app_id.desktop" "usr/share/metainfo/$app_id.metainfo.xml" \
        "usr/share/icons/hicolor/256x256/apps/$app_id.png" usr/share/man/man6/bible-circuit.6.gz \
        usr/share/doc/bible-circuit/copyright usr/share/doc/bible-circuit/changelog.gz; do
        grep -q " \./$file\$" <<<"$contents" || fail "the package does not hold /$file"
    done
    if command -v lintian >/dev/null; then
        # Tags of every level but information and pedantic hints: errors, warnings.
        tags=$(lintian --pedantic --fail-on none "$package" 2>/dev/null | grep -E '^[EW]: ' || true)
        [ -z "$tags" ] || fail "lintian finds fault with the package: $tags"
    else
        echo "lintian is not installed: the package is not judged by it" >&2
    fi
fi

# The CPack route without a maintainer is refused, not given a made-up one.
refusal=$(env -u DEBFULLNAME -u DEBEMAIL cmake -S "$source_dir" -B "$work_dir/build-deb-nobody" -G "$generator" \
    -DBC_DEBIAN_LAYOUT=cpack -DBC_WITH_TESTS=OFF -DBC_WITH_BENCHMARKS=OFF 2>&1 >/dev/null) &&
    fail "a Debian configuration without a maintainer was accepted"
grep -q "needs its maintainer" <<<"$refusal" || fail "the configuration without a maintainer says: $refusal"
rm -rf "$work_dir/build-deb-nobody"

end_checks "installed program"
