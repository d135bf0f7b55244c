#!/usr/bin/env bash
# Builds the libraries the browser build links (SDL2, SDL2_ttf with FreeType, SDL2_image with
# libpng and zlib, SDL2_mixer for WAV and Ogg Vorbis, SQLite) with Debian's emscripten, from
# Debian's own source packages, into a cache outside the repository. Each library is built
# once; a stamp records the Debian version and recipe it was built from, so later runs skip it.
#
#   scripts/web/build-deps.sh            build what is missing, print the prefix
#   ZC_WEB_CACHE=DIR                      cache folder (default ${XDG_CACHE_HOME:-~/.cache}/zonecontrol-web)
#   ZC_WEB_JOBS=N                         parallel compile jobs (default 4)
#
# Nothing is downloaded from anywhere but the machine's Debian archive: emscripten's ports
# are never used.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cache="${ZC_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/zonecontrol-web}"
jobs="${ZC_WEB_JOBS:-4}"
src="$cache/src"
work="$cache/build"
prefix="$cache/prefix"
stamps="$cache/stamps"
mkdir -p "$src" "$work" "$prefix" "$stamps"

say() { printf 'web-deps: %s\n' "$*" >&2; }
die() { say "$*"; exit 1; }

as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    else
        die "needs root for: $* (run it with sudo, then run this again)"
    fi
}

# --- emscripten from Debian ------------------------------------------------------------------

apt_updated=0
apt_update_once() {
    if [ "$apt_updated" -eq 0 ]; then
        # On stderr: fetch_source's stdout is the folder it names, nothing else.
        as_root env DEBIAN_FRONTEND=noninteractive apt-get update >&2
        apt_updated=1
    fi
}

ensure_packages() {
    local missing=() package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    say "installing ${missing[*]}"
    apt_update_once
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}" >&2
}

ensure_packages emscripten dpkg-dev cmake make gcc pkg-config tcl nlohmann-json3-dev fonts-dejavu-core
# What makes the page lighter: the packed resources (scripts/web/stage_resources.py) and the
# precompressed copies of the built files.
ensure_packages fonttools vorbis-tools brotli
command -v emcc >/dev/null || die "emcc not found after installing emscripten"

# --- deb-src entries for the Debian archive already in use -----------------------------------

has_deb_src() {
    local file
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$file" ] && grep -Eq '^[[:space:]]*deb-src[[:space:]]' "$file" && return 0
    done
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -f "$file" ] && grep -Eiq '^Types:.*deb-src' "$file" && return 0
    done
    return 1
}

add_deb_src() {
    local file changed=0
    # One-line format: a deb-src twin for every Debian archive line.
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$file" ] || continue
        if grep -Eq '^[[:space:]]*deb[[:space:]].*debian' "$file"; then
            as_root cp -p "$file" "$file.before-deb-src"
            as_root sed -i -E '/^[[:space:]]*deb[[:space:]].*debian/{p;s/^([[:space:]]*)deb([[:space:]])/\1deb-src\2/}' "$file"
            changed=1
        fi
    done
    # deb822 format: add deb-src to the Types line of each Debian archive stanza.
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -f "$file" ] || continue
        if grep -Eiq '^URIs:.*debian' "$file"; then
            as_root cp -p "$file" "$file.before-deb-src"
            as_root awk 'BEGIN { RS = ""; ORS = "\n\n" }
                /(^|\n)URIs:[^\n]*debian/ && !/(^|\n)Types:[^\n]*deb-src/ {
                    sub(/(^|\n)Types:[^\n]*/, "&" " deb-src")
                }
                { print }' "$file.before-deb-src" | as_root tee "$file" >/dev/null
            changed=1
        fi
    done
    [ "$changed" -eq 1 ] || die "no Debian archive entry found in /etc/apt/sources.list*"
    say "added deb-src entries (originals kept as *.before-deb-src)"
    apt_updated=0
    apt_update_once
}

# --- fetching and building -------------------------------------------------------------------

# The candidate version of a source package, as apt knows it.
source_version() {
    apt-cache showsrc --only-source "$1" 2>/dev/null | awk '/^Version:/ { print $2; exit }'
}

deb_src_checked=0
# Extracts the Debian source package $1 (patches applied) and prints its folder.
fetch_source() {
    local package="$1" dir="$src/$1"
    if [ -f "$dir/.extracted" ]; then
        cat "$dir/.extracted"
        return
    fi
    if [ "$deb_src_checked" -eq 0 ]; then
        has_deb_src || add_deb_src
        [ -n "$(source_version "$package")" ] || apt_update_once
        deb_src_checked=1
    fi
    rm -rf "$dir"
    mkdir -p "$dir"
    # The newest version first; a mirror that lacks one version's sources (security updates
    # often have none) falls back to the next.
    local version fetched=0
    for version in $(apt-cache showsrc --only-source "$package" 2>/dev/null |
        awk '/^Version:/ { print $2 }' | sort -u -r -V); do
        say "apt-get source $package=$version"
        if (cd "$dir" && apt-get source -q "$package=$version" >&2); then
            fetched=1
            break
        fi
        find "$dir" -mindepth 1 -delete
    done
    [ "$fetched" -eq 1 ] || die "apt-get source $package failed for every version apt knows"
    local tree
    tree="$(find "$dir" -mindepth 1 -maxdepth 1 -type d | head -n 1)"
    [ -n "$tree" ] || die "apt-get source $package left no folder"
    echo "$tree" >"$dir/.extracted"
    echo "$tree"
}

# Recipe revisions: raise one to rebuild that library with changed options.
declare -A recipe=(
    [zlib]=1 [libpng1.6]=1 [freetype]=3 [sqlite3]=1
    [libsdl2]=1 [libsdl2-ttf]=2 [libsdl2-image]=2 [libsdl2-mixer]=3 [nlohmann-json3]=1
)

# Runs build_<name> for a library unless its stamp says it is built.
build() {
    local package="$1" function="$2"
    local stamp="$stamps/$package"
    if [ -f "$stamp" ] && [ "$(sed -n 2p "$stamp")" = "recipe ${recipe[$package]}" ]; then
        return
    fi
    local tree start
    start=$(date +%s)
    tree="$(fetch_source "$package")"
    say "building $package ($(basename "$tree"))"
    rm -rf "${work:?}/$package"
    mkdir -p "$work/$package"
    # Not in an && or || list: there bash would ignore the set -e inside the subshell.
    local status=0
    set +e
    (
        set -e
        "$function" "$tree" "$work/$package"
    ) >"$work/$package.log" 2>&1
    status=$?
    set -e
    if [ "$status" -ne 0 ]; then
        tail -n 40 "$work/$package.log" >&2
        die "building $package failed (whole log: $work/$package.log)"
    fi
    printf '%s\nrecipe %s\nseconds %s\n' "$(basename "$tree")" "${recipe[$package]}" \
        "$(($(date +%s) - start))" >"$stamp"
    say "built $package in $(($(date +%s) - start)) s"
}

# Debian's emscripten runs its JavaScript tools on node and needs Debian's node modules
# (acorn); a node from elsewhere (NodeSource) does not search /usr/share/nodejs by itself.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
export CFLAGS="-O2 -sUSE_SDL=0"
export CXXFLAGS="-O2"
# What CMake and pkg-config find is our prefix and emscripten's sysroot, never the host's.
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig:$prefix/share/pkgconfig"
export PKG_CONFIG_PATH=""

em_cmake() {
    local source_dir="$1" build_dir="$2"
    shift 2
    emcmake cmake -S "$source_dir" -B "$build_dir" \
        -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DCMAKE_PREFIX_PATH="$prefix" \
        -DCMAKE_FIND_ROOT_PATH="$prefix" \
        -DBUILD_SHARED_LIBS=OFF \
        "$@"
    cmake --build "$build_dir" -j "$jobs"
    cmake --install "$build_dir"
}

build_zlib() {
    local tree="$1" out="$2"
    cp -a "$tree/." "$out/src"
    cd "$out/src"
    emconfigure ./configure --static --prefix="$prefix"
    emmake make -j "$jobs" libz.a
    emmake make install
}

build_libpng() {
    em_cmake "$1" "$2" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
        -DPNG_BUILD_ZLIB=OFF -DZLIB_ROOT="$prefix" -DZLIB_INCLUDE_DIR="$prefix/include" \
        -DZLIB_LIBRARY="$prefix/lib/libz.a" -DPNG_HARDWARE_OPTIMIZATIONS=OFF
}

build_freetype() {
    # Only what SDL2_ttf draws with: no PNG glyphs, no HarfBuzz. Gzip support links our
    # zlib; without it FreeType compiles its own copy, whose symbols clash with zlib's.
    # Of the font drivers only TrueType's, the game's fonts being TrueType files: the module
    # list is what the page links, so the other drivers' code stays out of it.
    local tree="$1" out="$2"
    cp -a "$tree/." "$out/src"
    cat >"$out/src/include/freetype/config/ftmodule.h" <<'EOF'
FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
FT_USE_MODULE( FT_Renderer_Class, ft_raster1_renderer_class )
EOF
    em_cmake "$out/src" "$out/build" -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="$prefix" \
        -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a" \
        -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

build_sqlite3() {
    # The amalgamation is generated with the host's tools, then compiled with emcc: the game
    # runs SQLite on one thread, without extensions.
    local tree="$1" out="$2"
    mkdir -p "$out/host"
    (cd "$out/host" && CC=gcc CFLAGS=-O2 "$tree/configure" --disable-tcl --disable-readline &&
        make -j "$jobs" sqlite3.c)
    emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 \
        -c "$out/host/sqlite3.c" -o "$out/sqlite3.o"
    emar rcs "$out/libsqlite3.a" "$out/sqlite3.o"
    install -d "$prefix/lib/pkgconfig" "$prefix/include"
    install -m 644 "$out/libsqlite3.a" "$prefix/lib/"
    install -m 644 "$out/host/sqlite3.h" "$tree/src/sqlite3ext.h" "$prefix/include/"
    local version
    version="$(sed -n 's/^#define SQLITE_VERSION *"\(.*\)"/\1/p' "$out/host/sqlite3.h")"
    cat >"$prefix/lib/pkgconfig/sqlite3.pc" <<EOF
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include
Name: SQLite
Description: SQL database engine
Version: $version
Libs: -L\${libdir} -lsqlite3
Cflags: -I\${includedir}
EOF
}

# SDL's companion libraries write a pkg-config file only for shared builds; the game finds
# them through pkg-config, so the static builds get one, naming what they link privately.
write_pc() {
    local name="$1" version="$2" private="$3"
    install -d "$prefix/lib/pkgconfig"
    cat >"$prefix/lib/pkgconfig/$name.pc" <<EOF
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: $name
Description: $name for the browser build (static)
Version: $version
Requires: sdl2
Requires.private: $private
Libs: -L\${libdir} -l$name
Cflags: -I\${includedir}/SDL2
EOF
}

# The upstream version of a Debian source tree: "libsdl2-ttf-2.20.1+dfsg" gives 2.20.1.
upstream_version() {
    basename "$1" | sed -E 's/^.*-([0-9][0-9.]*).*$/\1/'
}

build_sdl2() {
    em_cmake "$1" "$2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF
}

build_sdl2_ttf() {
    em_cmake "$1" "$2" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
        -DSDL2TTF_INSTALL=ON
    write_pc SDL2_ttf "$(upstream_version "$1")" freetype2
}

build_sdl2_image() {
    # PNG through libpng; every other format off.
    em_cmake "$1" "$2" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
        -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON \
        -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=ON -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF \
        -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
        -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF \
        -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF \
        -DSDL2IMAGE_INSTALL=ON
    write_pc SDL2_image "$(upstream_version "$1")" libpng16
}

build_sdl2_mixer() {
    # WAV, and Ogg Vorbis for the page's music and longer sounds, decoded by the stb_vorbis
    # that Debian's source ships inside SDL2_mixer (no libogg or libvorbis to build or link).
    em_cmake "$1" "$2" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
        -DSDL2MIXER_WAVE=ON -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
        -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF \
        -DSDL2MIXER_INSTALL=ON
    write_pc SDL2_mixer "$(upstream_version "$1")" ""
}

build_nlohmann() {
    # Header-only: Debian's installed headers and CMake package, copied as they are so the
    # cross build never searches the host's /usr.
    install -d "$prefix/include" "$prefix/share/cmake"
    cp -a /usr/include/nlohmann "$prefix/include/"
    cp -a /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
    [ -f /usr/share/pkgconfig/nlohmann_json.pc ] && install -d "$prefix/share/pkgconfig" &&
        sed "s|^prefix=.*|prefix=$prefix|" /usr/share/pkgconfig/nlohmann_json.pc \
            >"$prefix/share/pkgconfig/nlohmann_json.pc"
    true
}

total_start=$(date +%s)
build zlib build_zlib
build libpng1.6 build_libpng
build freetype build_freetype
build sqlite3 build_sqlite3
build libsdl2 build_sdl2
build libsdl2-ttf build_sdl2_ttf
build libsdl2-image build_sdl2_image
build libsdl2-mixer build_sdl2_mixer
recipe[nlohmann-json3]=1
if [ ! -f "$stamps/nlohmann-json3" ]; then
    build_nlohmann
    printf 'nlohmann-json3 %s\nrecipe 1\n' "$(dpkg-query -W -f='${Version}' nlohmann-json3-dev)" \
        >"$stamps/nlohmann-json3"
fi
say "dependencies ready in $prefix ($(($(date +%s) - total_start)) s)"
echo "$prefix"
