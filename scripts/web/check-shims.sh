#!/usr/bin/env bash
# Compiles frontend/web/checks/shims_check.cpp with the browser build's flags and runs it
# under node: the stand-ins for what this emscripten's libc++ lacks must keep the standard's
# contract, or stored numbers would read back differently in the browser.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
# One file: node 20's fetch cannot load a .wasm beside the script by path.
em++ -std=c++20 -O2 -fexceptions -mtail-call -isystem "$root/frontend/web/include" \
    -sENVIRONMENT=node -sSINGLE_FILE=1 \
    "$root/frontend/web/checks/shims_check.cpp" -o "$out/shims_check.js"
node "$out/shims_check.js"
