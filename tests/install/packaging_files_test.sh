#!/bin/bash
# Checks the packaging's files as the build made them, as a desktop, a
# software store and man would see them: the desktop entry, the metainfo,
# the manual page and the icons; that the version the program shows is the
# one that the changelogs, the metainfo and the manual page give; and that
# the Debian packaging has the project's record of the licence and origins.
#
# packaging_files_test.sh SOURCE_DIR BUILD_DIR PROGRAM APP_ID VERSION DATA_DIR ICON_SIZE...
set -euo pipefail
export LC_ALL=C.UTF-8
source "$(dirname "$0")/shell_checks.sh"

source_dir=$1 build_dir=$2 program=$3 app_id=$4 version=$5 data_dir=$6
shift 6
icon_sizes=("$@")
desktop=$source_dir/packaging/$app_id.desktop
metainfo=$build_dir/packaging/$app_id.metainfo.xml
manual=$build_dir/packaging/bible-circuit.6.gz

need desktop-file-validate desktop-file-utils
need appstreamcli appstream
need man man-db
need groff groff-base
need file file

echo "== one version"
shown=$("$program" --version)
[ "$shown" = "bible-circuit $version" ] || fail "the program shows \"$shown\", the project is version $version"
# The first line of a changelog in Debian's format: "NAME (VERSION) ...".
newest_entry() { sed -n '1s/^[^ ]* (\([^)]*\)).*/\1/p' "$1"; }
[ "$(newest_entry "$source_dir/packaging/changelog")" = "$version" ] ||
    fail "packaging/changelog's newest release is \"$(newest_entry "$source_dir/packaging/changelog")\", not $version"
# debian/, the Debian packaging, is not part of the release tarball.
if [ -d "$source_dir/debian" ]; then
    debian_version=$(newest_entry "$source_dir/debian/changelog")
    [ "${debian_version%-*}" = "$version" ] ||
        fail "debian/changelog's newest entry packages \"${debian_version%-*}\" (of $debian_version), not $version"
    cmp -s "$source_dir/debian/copyright" "$source_dir/packaging/copyright" ||
        fail "debian/copyright is not packaging/copyright"
fi
newest_release=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo" | head -n 1)
[ "$newest_release" = "$version" ] || fail "the metainfo's newest release is \"$newest_release\", not $version"
release_date=$(sed -n 's/.*<release version="[^"]*" date="\([^"]*\)".*/\1/p' "$metainfo" | head -n 1)
title=$(zcat "$manual" | grep '^\.TH ')
[ "$title" = ".TH BIBLE-CIRCUIT 6 $release_date \"bible-circuit $version\" \"Games\"" ] ||
    fail "the manual page's title line is \"$title\", not of version $version of $release_date"

echo "== desktop entry"
desktop-file-validate "$desktop" || fail "desktop-file-validate refuses the desktop entry"
grep -qx "Exec=bible-circuit" "$desktop" || fail "the desktop entry does not start bible-circuit"
grep -qx "Icon=$app_id" "$desktop" || fail "the desktop entry's icon is not $app_id"

echo "== metainfo"
appstreamcli validate --pedantic --no-net "$metainfo" || fail "appstreamcli refuses the metainfo"
summary=$(sed -n 's|.*<summary>\(.*\)</summary>.*|\1|p' "$metainfo")
[ "${#summary}" -le 35 ] || fail "the metainfo's summary has ${#summary} characters, more than 35"
grep -q '<metadata_license>CC0-1.0</metadata_license>' "$metainfo" || fail "the metainfo's own licence is not CC0-1.0"
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$metainfo" || fail "the metainfo names no licence"
grep -q '<developer id=[^>]*>' "$metainfo" || fail "the metainfo names no developer"
grep -q '<color type="primary"' "$metainfo" || fail "the metainfo has no brand colour"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
    fail "the metainfo does not launch $app_id.desktop"
[ "$(grep -c '<release version="[^"]*" date="[0-9]\{4\}-[0-9][0-9]-[0-9][0-9]">' "$metainfo")" -eq \
    "$(grep -c '^[^ ].* ([^)]*) ' "$source_dir/packaging/changelog")" ] ||
    fail "the metainfo does not list every release of packaging/changelog with its date"
# The screenshots wait in a comment for their addresses: each is a committed
# picture at the window's 4:3 shape, with a caption.
shots=0
while read -r width height name; do
    shots=$((shots + 1))
    shot=$source_dir/docs/screenshots/$name
    if [ ! -f "$shot" ]; then
        fail "the metainfo shows $name, which docs/screenshots does not hold"
    elif ! file -b "$shot" | grep -q "^PNG image data, $width x $height,"; then
        fail "the metainfo gives $name as $width x $height; it is $(file -b "$shot")"
    elif [ $((width * 3)) -ne $((height * 4)) ]; then
        fail "the screenshot $name is $width x $height, not at the window's 4:3"
    fi
done < <(sed -n 's|.*<image type="source" width="\([0-9]*\)" height="\([0-9]*\)">.*/\([^/]*\)</image>.*|\1 \2 \3|p' "$metainfo")
[ "$shots" -gt 0 ] || fail "the metainfo names no screenshot"
[ "$(grep -c '<caption>' "$metainfo")" -eq "$shots" ] || fail "not every screenshot of the metainfo has a caption"

echo "== manual page"
warnings=$(MANWIDTH=80 man --warnings -l "$manual" 2>&1 >/dev/null) || fail "man cannot show the manual page"
[ -z "$warnings" ] || fail "man warns about the manual page: $warnings"
warnings=$(zcat "$manual" | groff -man -ww -z 2>&1) || fail "groff cannot render the manual page"
[ -z "$warnings" ] || fail "groff warns about the manual page: $warnings"
manual_text=$(zcat "$manual")
for option in $("$program" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
    grep -qF -- "${option//-/\\-}" <<<"$manual_text" || fail "the manual page does not document $option"
done
grep -qxF ".I ${data_dir//-/\\-}" <<<"$manual_text" || grep -qxF ".I $data_dir" <<<"$manual_text" ||
    fail "the manual page's FILES do not name the data folder $data_dir"

echo "== icons"
for size in "${icon_sizes[@]}"; do
    icon=$build_dir/packaging/icons/${size}x$size/apps/$app_id.png
    if [ ! -f "$icon" ]; then
        fail "no ${size}x$size icon"
    elif ! file -b "$icon" | grep -q "^PNG image data, $size x $size, 8-bit/color RGBA"; then
        fail "the ${size}x$size icon is $(file -b "$icon")"
    fi
done

end_checks "packaging files"
