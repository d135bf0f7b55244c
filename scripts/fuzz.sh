#!/usr/bin/env bash
# Builds every libFuzzer target (clang) and runs each for a bounded time.
#   scripts/fuzz.sh [seconds] [target...]   (default 60 s, every target)
# FUZZ_BUILD overrides the build folder, CLANG the compiler (by default the newest clang from 16
# on: Debian 12's clang 14 cannot assemble the instrumented game, "Cannot represent a difference
# across sections"; `scripts/deps.sh fuzz` installs clang-16).
# The targets are the game's own CMake tree configured with clang and the fuzzer's coverage
# flags, plus tests/fuzz/FuzzTargets.cmake; each links only the library holding its reader.
# New interesting inputs go to the build folder's working corpus; the saved corpus in
# tests/fuzz/corpus/<target> is only read. A crash input goes under tests/fuzz/findings/
# until the reader is fixed, then into the saved corpus.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
shift || true
build="${FUZZ_BUILD:-$root/build-fuzz}"
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    targets=(language_tables int_list game_progress level_progress statistics ads_settings
             input_script command_line media_headers match_state records)
fi

cc="${CLANG:-}"
if [ -z "$cc" ]; then
    for candidate in clang-19 clang-18 clang-17 clang-16; do
        if command -v "$candidate" >/dev/null; then
            cc="$candidate"
            break
        fi
    done
fi
if [ -z "$cc" ] || ! command -v "$cc" >/dev/null; then
    echo "fuzz: clang 16 or newer not found; libFuzzer comes with clang." >&2
    echo "Install it with:" >&2
    if [ "$(id -u)" -ne 0 ]; then
        echo "  sudo apt-get update && sudo apt-get install -y clang-16 libclang-rt-16-dev" >&2
    else
        echo "  apt-get update && apt-get install -y clang-16 libclang-rt-16-dev" >&2
    fi
    exit 1
fi
cxx="${cc/clang/clang++}"

if ! CC="$cc" CXX="$cxx" cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DZC_BUILD_TESTS=OFF -DZC_BUILD_BENCH=OFF \
        -DCMAKE_PROJECT_INCLUDE="$root/tests/fuzz/FuzzTargets.cmake" >/dev/null ||
    ! cmake --build "$build" -j "${FUZZ_JOBS:-4}" --target "${targets[@]/%/_fuzz}"; then
    echo "fuzz: building with $cxx failed; if libFuzzer is missing, install clang's runtime:" >&2
    echo "  apt-get install -y libclang-rt-16-dev   (with sudo when not root)" >&2
    exit 1
fi

status=0
for target in "${targets[@]}"; do
    corpus="$root/tests/fuzz/corpus/$target"
    work="$build/corpus/$target"
    artifacts="$build/artifacts/$target/"
    mkdir -p "$work" "$artifacts"
    options=()
    if [ -f "$root/tests/fuzz/$target.dict" ]; then
        options+=("-dict=$root/tests/fuzz/$target.dict")
    fi
    echo "== $target for $seconds s"
    if ! "$build/${target}_fuzz" -max_total_time="$seconds" -max_len=8192 -timeout=10 \
            -artifact_prefix="$artifacts" -print_final_stats=1 "${options[@]}" \
            "$work" "$corpus"; then
        echo "fuzz: $target found a fault; the input is in $artifacts" >&2
        status=1
    fi
done
exit $status
