#!/usr/bin/env bash
# Installs the Debian packages the project builds, tests and runs with.
# As root it uses apt-get; as anyone else it prints the command to run.
#   scripts/deps.sh        the desktop game and its tests
#   scripts/deps.sh web    the browser build (make web) and its test in Chromium (make test-web)
#   scripts/deps.sh fuzz   the fuzz targets (make fuzz), on top of the desktop set
set -euo pipefail

if [ "${1:-}" = web ]; then
    # dpkg-dev, gcc and tcl build the libraries from Debian's sources (scripts/web/build-deps.sh);
    # fonttools and vorbis-tools make the packed fonts and sounds lighter, brotli precompresses.
    packages=(
        cmake make pkg-config python3 gcc dpkg-dev tcl
        nlohmann-json3-dev libcli11-dev fonts-dejavu-core
        fonttools vorbis-tools brotli
        emscripten chromium
    )
elif [ "${1:-}" = fuzz ]; then
    # Debian 12's default clang 14 fails to assemble the instrumented game ("Cannot represent a
    # difference across sections"); libFuzzer and the sanitizers' runtime are a package apart.
    packages=(clang-16 libclang-rt-16-dev)
else
    packages=(
        cmake g++ make pkg-config python3
        libsqlite3-dev nlohmann-json3-dev libcli11-dev
        libgtest-dev libgmock-dev libbenchmark-dev
        libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
        fonts-dejavu-core xvfb x11-utils
        help2man desktop-file-utils appstream lintian dpkg-dev
    )
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages: ${missing[*]}" >&2
    echo "Install them with:" >&2
    echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
    exit 1
fi

export DEBIAN_FRONTEND=noninteractive
# A fresh machine has empty package lists; refresh them before the first install,
# and again if a package is not found in stale lists.
if [ -z "$(ls -A /var/lib/apt/lists 2>/dev/null | grep -v -e lock -e partial)" ]; then
    apt-get update
fi
if ! apt-get install -y --no-install-recommends "${missing[@]}"; then
    apt-get update
    apt-get install -y --no-install-recommends "${missing[@]}"
fi
