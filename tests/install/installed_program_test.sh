#!/bin/bash
# Installs the game under a staging prefix and checks the result as a desktop
# would see it: the layout, the desktop entry, the metainfo, the icons and the
# manual page; then runs the installed program from another folder, where it
# must find its data by the folder compiled into it, and builds the .deb.
#
# The data folder is compiled in from CMAKE_INSTALL_PREFIX, so the test
# configures a build of its own with the staging prefix.  That build lives in
# a fixed folder of the build tree, so later runs rebuild only what changed;
# runs at the same time take turns.
#
# installed_program_test.sh SOURCE_DIR WORK_DIR GENERATOR BUILD_TYPE WITH_SDL APP_ID
set -euo pipefail
export LC_ALL=C.UTF-8

source_dir=$1 work_dir=$2 generator=$3 build_type=$4 with_sdl=$5 app_id=$6
build_dir=$work_dir/build
# Two runs of the suite side by side share the folder: the second waits here
# until the first is done with it.
mkdir -p "$work_dir"
exec 9>"$work_dir/.lock"
flock 9
maintainer="Package Tester <tester@bible-circuit.test>"
prefix=$work_dir/prefix

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
need() {
    command -v "$1" >/dev/null || { echo "FAIL: the test needs $1 (Debian package $2)" >&2; exit 1; }
}
need desktop-file-validate desktop-file-utils
need appstreamcli appstream
need man man-db
need groff groff-base
need dpkg-shlibdeps dpkg-dev
need file file

echo "== building and installing under $prefix"
cmake -S "$source_dir" -B "$build_dir" -G "$generator" -DCMAKE_BUILD_TYPE="${build_type:-Release}" \
    -DBC_WITH_TESTS=OFF -DBC_WITH_BENCHMARKS=OFF -DBC_WITH_SDL="$with_sdl" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBC_PACKAGE_MAINTAINER="$maintainer" >/dev/null
cmake --build "$build_dir" --parallel 4 >/dev/null
rm -rf "$prefix"
cmake --install "$build_dir" >/dev/null

program=$prefix/bin/bible-circuit
data=$prefix/share/bible-circuit
desktop=$prefix/share/applications/$app_id.desktop
metainfo=$prefix/share/metainfo/$app_id.metainfo.xml
manual=$prefix/share/man/man6/bible-circuit.6.gz

echo "== layout"
[ -x "$program" ] || fail "no program at $program"
for name in cgachar.pic trivcga.Pic dice{1..6}.img 1.img 2.img p{1..9}cga.img \
    quiz1.mmf bible.mmf win.mmf first.mmf end1.mmf end2.mmf end3.mmf bullet1.mmf vgabible.mmf \
    Bible.tqz OLDTEST.TQZ NEWTEST.TQZ EXPERT.TQZ; do
    [ -f "$data/$name" ] || fail "the data folder has no $name"
done
for file in "$desktop" "$metainfo" "$manual"; do
    [ -f "$file" ] || fail "not installed: $file"
done
for size in 16 32 48 64 128 256; do
    icon=$prefix/share/icons/hicolor/${size}x$size/apps/$app_id.png
    if [ ! -f "$icon" ]; then
        fail "no ${size}x$size icon"
    elif ! file -b "$icon" | grep -q "^PNG image data, $size x $size, 8-bit/color RGBA"; then
        fail "the ${size}x$size icon is $(file -b "$icon")"
    fi
done

echo "== desktop entry and metainfo"
desktop-file-validate "$desktop" || fail "desktop-file-validate refuses the desktop entry"
grep -qx "Exec=bible-circuit" "$desktop" || fail "the desktop entry does not start bible-circuit"
grep -qx "Icon=$app_id" "$desktop" || fail "the desktop entry's icon is not $app_id"
appstreamcli validate --pedantic --no-net "$metainfo" || fail "appstreamcli refuses the metainfo"
summary=$(sed -n 's|.*<summary>\(.*\)</summary>.*|\1|p' "$metainfo")
[ "${#summary}" -le 35 ] || fail "the metainfo's summary has ${#summary} characters, more than 35"
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$metainfo" || fail "the metainfo names no licence"
grep -q '<developer id=[^>]*>' "$metainfo" || fail "the metainfo names no developer"
grep -q '<color type="primary"' "$metainfo" || fail "the metainfo has no brand colour"
shots=0
while read -r name width height; do
    shots=$((shots + 1))
    shot=$source_dir/docs/screenshots/$name
    if [ ! -f "$shot" ]; then
        fail "the metainfo shows $name, which docs/screenshots does not hold"
    elif ! file -b "$shot" | grep -q "^PNG image data, $width x $height,"; then
        fail "the metainfo gives $name as $width x $height; it is $(file -b "$shot")"
    fi
done < <(sed -n 's|.*<image type="source" width="\([0-9]*\)" height="\([0-9]*\)">.*/\([^/]*\)</image>.*|\3 \1 \2|p' "$metainfo")
[ "$shots" -gt 0 ] || fail "the metainfo shows no screenshot"
[ "$(grep -c '<caption>' "$metainfo")" -eq "$shots" ] || fail "not every screenshot of the metainfo has a caption"
[ -f "$prefix/share/doc/bible-circuit/copyright" ] || fail "the copyright file is not installed"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
    fail "the metainfo does not launch $app_id.desktop"
version=$("$program" --version | sed -n 's/^bible-circuit //p')
newest_release=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo" | head -n 1)
[ "$newest_release" = "$version" ] ||
    fail "the metainfo's newest release is \"$newest_release\", the program is version \"$version\""

echo "== manual page"
warnings=$(MANWIDTH=80 man --warnings -l "$manual" 2>&1 >/dev/null) || fail "man cannot show the manual page"
[ -z "$warnings" ] || fail "man warns about the manual page: $warnings"
warnings=$(zcat "$manual" | groff -man -ww -z 2>&1) || fail "groff cannot render the manual page"
[ -z "$warnings" ] || fail "groff warns about the manual page: $warnings"
manual_text=$(zcat "$manual")
for option in $("$program" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
    grep -qF -- "${option//-/\\-}" <<<"$manual_text" || fail "the manual page does not document $option"
done

echo "== the installed program, started elsewhere"
elsewhere=$(mktemp -d)
trap 'rm -rf "$elsewhere"' EXIT
cd "$elsewhere"
# The shipped questions through the default path; two players; one turn
# (the wait covers the roll sound and the pause before the question);
# then Esc at the next roll prompt opens the exit menu and Enter leaves it.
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
# The default bank goes last: the game below draws from it, as check.txt lists it.
for bank in OLDTEST.TQZ NEWTEST.TQZ EXPERT.TQZ Bible.tqz; do
    status=0
    "$program" --check-questions "c:\\trivia\\$bank" >check.txt 2>&1 || status=$?
    [ "$status" -eq 0 ] || fail "checking the shipped $bank ended with status $status: $(tail -n 3 check.txt)"
    grep -q "^100\. " check.txt || fail "the check of $bank did not read 100 questions: $(tail -n 3 check.txt)"
done
status=0
"$program" --headless --script game.txt --trace trace.txt --time-of-day 10:20:30.40 >out.txt 2>&1 || status=$?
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

echo "== the Debian package"
rm -rf "$work_dir/package"
(cd "$build_dir" && cpack -G DEB -B "$work_dir/package" >/dev/null) || fail "cpack cannot build the .deb"
package=$(ls "$work_dir"/package/bible-circuit_*.deb 2>/dev/null | head -n 1)
if [ -z "$package" ]; then
    fail "cpack wrote no .deb"
else
    [ "$(dpkg-deb -f "$package" Section)" = games ] || fail "the package's section is not games"
    [ -n "$(dpkg-deb -f "$package" Maintainer)" ] || fail "the package has no maintainer"
    dpkg-deb -f "$package" Depends | grep -q libc6 || fail "the package's dependencies were not worked out"
    contents=$(dpkg-deb -c "$package")
    for file in bin/bible-circuit share/bible-circuit/Bible.tqz "share/applications/$app_id.desktop" \
        "share/metainfo/$app_id.metainfo.xml" "share/icons/hicolor/256x256/apps/$app_id.png" \
        share/man/man6/bible-circuit.6.gz; do
        grep -q " \\.$prefix/$file\$" <<<"$contents" || fail "the package does not hold $prefix/$file"
    done
fi

echo "== the Debian package, configured as the README says"
# A build of its own with the Debian layout and flags; lintian judges the
# package when it is installed.
deb_build=$work_dir/build-deb
DEBFULLNAME="Package Tester" DEBEMAIL=tester@bible-circuit.test \
    cmake -S "$source_dir" -B "$deb_build" -G "$generator" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DBC_DEBIAN_LAYOUT=ON -DBC_WITH_TESTS=OFF -DBC_WITH_BENCHMARKS=OFF -DBC_WITH_SDL="$with_sdl" >/dev/null
cmake --build "$deb_build" --parallel 4 >/dev/null
rm -rf "$work_dir/deb-package"
(cd "$deb_build" && cpack -G DEB -B "$work_dir/deb-package" >/dev/null) || fail "cpack cannot build the Debian .deb"
package=$(ls "$work_dir"/deb-package/bible-circuit_*.deb 2>/dev/null | head -n 1)
if [ -z "$package" ]; then
    fail "cpack wrote no Debian .deb"
else
    [ "$(dpkg-deb -f "$package" Maintainer)" = "$maintainer" ] ||
        fail "the package's maintainer is \"$(dpkg-deb -f "$package" Maintainer)\", not the packager's"
    contents=$(dpkg-deb -c "$package")
    for file in usr/games/bible-circuit usr/share/games/bible-circuit/Bible.tqz \
        usr/share/doc/bible-circuit/copyright usr/share/doc/bible-circuit/changelog.gz; do
        grep -q " \./$file\$" <<<"$contents" || fail "the Debian package does not hold /$file"
    done
    if command -v lintian >/dev/null; then
        # Tags of every level but information and pedantic hints: errors, warnings.
        tags=$(lintian --pedantic --fail-on none "$package" 2>/dev/null | grep -E '^[EW]: ' || true)
        [ -z "$tags" ] || fail "lintian finds fault with the package: $tags"
    else
        echo "lintian is not installed: the package is not judged by it" >&2
    fi
fi
echo "== the source tarball"
rm -rf "$work_dir/source-package"
(cd "$deb_build" && cpack --config CPackSourceConfig.cmake -B "$work_dir/source-package" >/dev/null) ||
    fail "cpack cannot build the source tarball"
tarball=$(ls "$work_dir"/source-package/bible-circuit-*.tar.xz 2>/dev/null | head -n 1)
if [ -z "$tarball" ]; then
    fail "cpack wrote no source tarball"
else
    listing=$(tar -tJf "$tarball")
    for file in CMakeLists.txt COPYING app/main.cpp packaging/copyright; do
        grep -qx "bible-circuit-[^/]*/$file" <<<"$listing" || fail "the source tarball lacks $file"
    done
    if grep -E '^[^/]+/(build[^/]*|\.git)(/|$)' <<<"$listing" | head -n 3 | grep -q .; then
        fail "the source tarball holds build folders or version control"
    fi
fi

# The same configuration without a maintainer is refused, not given a made-up one.
if env -u DEBFULLNAME -u DEBEMAIL cmake -S "$source_dir" -B "$work_dir/build-deb-nobody" -G "$generator" \
    -DBC_DEBIAN_LAYOUT=ON -DBC_WITH_TESTS=OFF -DBC_WITH_BENCHMARKS=OFF >/dev/null 2>&1; then
    fail "a Debian configuration without a maintainer was accepted"
fi
rm -rf "$work_dir/build-deb-nobody"

if [ "$failures" -ne 0 ]; then
    echo "$failures failures" >&2
    exit 1
fi
echo "installed program: all checks passed"
