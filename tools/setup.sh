# Shared set-up of ./play and ./run-tests: installs the Debian packages the
# build needs when they are missing, then configures and builds build/.
# Sourced, not run: the caller installs the package lists below that it needs
# (bc_install_missing) and builds with bc_build or bc_build_in.

bc_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# The packages an earlier run found installed, which a quick run
# (BC_QUICK=1) does not ask the package database about again.
bc_packages_found="$bc_root/build/.packages-found"

bc_install_missing() {
    local missing=() found=() package known=" "
    if [ "${BC_QUICK:-0}" = 1 ] && [ -f "$bc_packages_found" ]; then
        known=" $(tr '\n' ' ' <"$bc_packages_found")"
    fi
    for package in "$@"; do
        if [[ "$known" == *" $package "* ]]; then
            continue
        elif dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            found+=("$package")
        else
            missing+=("$package")
        fi
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Installing missing packages: ${missing[*]}" >&2
        local sudo=()
        [ "$(id -u)" -ne 0 ] && sudo=(sudo)
        # apt's own lines go to standard error too: standard output is the program's.
        { "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq &&
            DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -qq \
                --no-install-recommends "${missing[@]}"; } >&2 || return
        found+=("${missing[@]}")
    fi
    [ ${#found[@]} -eq 0 ] && return 0
    # Written whole and then renamed, so that a run beside this one reads
    # the old list or the new one.
    mkdir -p "$(dirname "$bc_packages_found")" &&
        { cat "$bc_packages_found" 2>/dev/null; printf '%s\n' "${found[@]}"; } | sort -u >"$bc_packages_found.$$" &&
        mv "$bc_packages_found.$$" "$bc_packages_found"
}

# bc_quietly WHAT COMMAND...: runs COMMAND with its output kept aside, and
# says only "WHAT..." on standard error; when it fails, its output follows
# there.
bc_quietly() {
    local what="$1" log status=0
    shift
    log="$(mktemp)"
    echo "$what..." >&2
    "$@" >"$log" 2>&1 || status=$?
    [ "$status" -eq 0 ] || cat "$log" >&2
    rm -f "$log"
    return "$status"
}

# bc_configure_and_build FOLDER [CMAKE OPTIONS...] -- [BUILD OPTIONS...]
# Configures and builds FOLDER while holding its build lock: two ./run-tests
# or ./play in one checkout take turns building a folder, so that neither
# relinks the program or rewrites the data files while the other's tests run
# them; the second finds the build done.  A folder configured before with
# the same options (and compilers), whose cache nobody changed since, is not
# configured again: its build runs CMake itself when a CMakeLists.txt or a
# folder of sources changed.
bc_configure_and_build() {
    local folder="$1" configure=(); shift
    while [ "$1" != -- ]; do configure+=("$1"); shift; done
    shift
    local options
    options="$(printf '%s\n' "CC=${CC:-}" "CXX=${CXX:-}" "${configure[@]}")"
    mkdir -p "$folder" && (
        flock 9 &&
            if [ ! -f "$folder/CMakeCache.txt" ] || [ ! "$folder/.configured-with" -nt "$folder/CMakeCache.txt" ] ||
                [ "$(cat "$folder/.configured-with")" != "$options" ]; then
                rm -f "$folder/.configured-with" &&
                    cmake -S "$bc_root" -B "$folder" "${configure[@]}" >/dev/null &&
                    printf '%s\n' "$options" >"$folder/.configured-with"
            fi &&
            cmake --build "$folder" --parallel "$(nproc)" "$@"
    ) 9>"$folder/.build-lock"
}

# bc_build_in FOLDER BUILD_TYPE [CMAKE OPTIONS...]
bc_build_in() {
    local folder="$bc_root/$1" build_type="$2"; shift 2
    bc_configure_and_build "$folder" -DCMAKE_BUILD_TYPE="$build_type" "$@" --
}

bc_build() { bc_build_in build "$@"; }

# bc_build_web [BUILD OPTIONS...]: the WebAssembly build in build-web/ (the
# page and the node program), on the data files of the native build in
# build/.  Emscripten's system libraries come prebuilt with Debian's package,
# so nothing is built into a cache of the user's.
bc_build_web() {
    bc_configure_and_build "$bc_root/build-web" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$bc_root/cmake/web-toolchain.cmake" -DBC_NATIVE_BUILD="$bc_root/build" -- "$@"
}

# What building and playing needs.
BC_PLAY_PACKAGES=(build-essential cmake pkg-config libsdl2-dev libpng-dev zlib1g-dev)
# What building the tests and the benchmarks needs besides.
BC_DEV_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev)
# What the web build (Terser minifies its scripts) and serving the page need.
BC_WEB_PACKAGES=(emscripten nodejs node-terser python3)
# What the tests need besides.
BC_TEST_PACKAGES=(bible-kjv util-linux xvfb xdotool x11-utils imagemagick clang libclang-rt-dev llvm desktop-file-utils appstream man-db groff-base dpkg-dev file lintian)
# What the web build's tests need besides: the browser the page is tested in.
BC_WEB_TEST_PACKAGES=(chromium)
# What building the Debian package from debian/ and testing it need besides
# (dpkg-buildpackage, lintian, autopkgtest; xauth for its window test).
BC_PACKAGE_PACKAGES=(debhelper devscripts autopkgtest lintian xauth)
