#!/bin/bash
# Makes the source tarball as the README says, and the Debian source package
# of it with debian/: the tarball holds the sources and none of what builds
# make nor debian/, and lintian finds no error and no warning in the source
# package.
#
# source_package_test.sh SOURCE_DIR BUILD_DIR WORK_DIR VERSION
set -euo pipefail
export LC_ALL=C.UTF-8
source "$(dirname "$0")/shell_checks.sh"

source_dir=$1 build_dir=$2 work_dir=$3 version=$4
take_turns "$work_dir"

need dpkg-source dpkg-dev
need lintian lintian

echo "== the source tarball"
rm -rf "$work_dir/tarball" "$work_dir/source"
(cd "$build_dir" && cpack --config CPackSourceConfig.cmake -B "$work_dir/tarball" >/dev/null) ||
    fail "cpack cannot build the source tarball"
tarball=$work_dir/tarball/bible-circuit-$version.tar.xz
if [ ! -f "$tarball" ]; then
    fail "cpack wrote no bible-circuit-$version.tar.xz"
else
    listing=$(tar -tJf "$tarball")
    for file in CMakeLists.txt COPYING app/main.cpp packaging/changelog packaging/copyright; do
        grep -qx "bible-circuit-$version/$file" <<<"$listing" || fail "the source tarball lacks $file"
    done
    made=$(grep -E '^[^/]+/(build[^/]*|obj-[^/]*|\.git|debian)(/|$)' <<<"$listing" | head -n 3 || true)
    [ -z "$made" ] || fail "the source tarball holds build folders, version control or debian/: $made"

    echo "== the Debian source package"
    mkdir -p "$work_dir/source"
    cp "$tarball" "$work_dir/source/bible-circuit_$version.orig.tar.xz"
    (cd "$work_dir/source" && tar -xJf "bible-circuit_$version.orig.tar.xz" &&
        cp -R "$source_dir/debian" "bible-circuit-$version/" &&
        dpkg-source --build "bible-circuit-$version" >dpkg-source.log 2>&1) ||
        fail "dpkg-source cannot build the source package: $(tail -n 5 "$work_dir/source/dpkg-source.log")"
    dsc=$(ls "$work_dir"/source/bible-circuit_"$version"-*.dsc 2>/dev/null | head -n 1)
    if [ -z "$dsc" ]; then
        fail "dpkg-source wrote no .dsc"
    else
        # Tags of every level but information and pedantic hints: errors, warnings.
        tags=$(lintian --pedantic --fail-on none "$dsc" 2>/dev/null | grep -E '^[EW]: ' || true)
        [ -z "$tags" ] || fail "lintian finds fault with the source package: $tags"
    fi
fi
rm -rf "$work_dir/source"

end_checks "source package"
