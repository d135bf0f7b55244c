#!/usr/bin/env bash
# `make web`: the game for the browser in build-web/ (zonecontrol.html, .js, .wasm and the
# packed resources in .data), built with Debian's emscripten against the libraries that
# build-deps.sh builds once from Debian's source packages.
#
#   ZC_WEB_BUILD=DIR    build folder (default build-web)
#   ZC_WEB_JOBS=N       parallel jobs (default 4)
#   ZC_WEB_CMAKE_ARGS   more CMake arguments, e.g. "-DCMAKE_BUILD_TYPE=RelWithDebInfo
#                       -DCMAKE_EXE_LINKER_FLAGS=-sASSERTIONS=2" for a page that explains faults
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${ZC_WEB_BUILD:-$root/build-web}"
jobs="${ZC_WEB_JOBS:-4}"

prefix="$("$root/scripts/web/build-deps.sh" | tail -n 1)"
[ -d "$prefix" ] || { echo "web: the dependency build printed no prefix" >&2; exit 1; }

# See build-deps.sh: Debian's emscripten needs Debian's node modules.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

emcmake cmake -S "$root" -B "$build" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_PROJECT_INCLUDE="$root/frontend/web/ZoneControlWeb.cmake" \
    -DZC_WEB_PREFIX="$prefix" ${ZC_WEB_CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -j "$jobs" --target zonecontrol
# What makes the built files an installable, offline page: the manifest, the service worker
# named by the build's content, precompressed copies.
python3 "$root/scripts/web/finish_page.py" "$build"

echo "web: the page is $build/zonecontrol.html; make serve serves it on" \
    "http://127.0.0.1:8000/zonecontrol.html" >&2
