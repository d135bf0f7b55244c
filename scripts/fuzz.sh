#!/usr/bin/env bash
# Builds the language table fuzzer with clang's libFuzzer and runs it for a bounded time.
#   scripts/fuzz.sh [seconds]   (default 60; FUZZ_BUILD overrides the build folder)
# New interesting inputs go to the build folder's working corpus; the saved corpus in
# tests/fuzz/corpus/language_tables is only read. Copy a crash input there once it is fixed.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
build="${FUZZ_BUILD:-$root/build-fuzz}"
cxx="${CLANGXX:-clang++}"

if ! command -v "$cxx" >/dev/null; then
    echo "fuzz: $cxx not found; libFuzzer comes with clang." >&2
    echo "Install it with:" >&2
    echo "  sudo apt-get update && sudo apt-get install -y clang" >&2
    exit 1
fi

mkdir -p "$build/corpus" "$build/artifacts"
sources=(
    "$root/tests/fuzz/LanguageTableFuzz.cpp"
    "$root/core/localization/LanguageCode.cpp"
    "$root/core/localization/LanguageTable.cpp"
    "$root/core/localization/LanguageTables.cpp"
    "$root/core/localization/LanguageTableReader.cpp"
    "$root/core/localization/TableCheck.cpp"
    "$root/core/TextFormat.cpp"
)
if ! "$cxx" -std=c++20 -O1 -g -fno-omit-frame-pointer \
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -I"$root" -I"$root/tests" "${sources[@]}" -o "$build/language_table_fuzz"; then
    echo "fuzz: building with $cxx failed; if libFuzzer is missing, install clang's runtime:" >&2
    echo "  sudo apt-get update && sudo apt-get install -y clang" >&2
    exit 1
fi

"$build/language_table_fuzz" -max_total_time="$seconds" -max_len=8192 -timeout=10 \
    -dict="$root/tests/fuzz/language_tables.dict" \
    -artifact_prefix="$build/artifacts/" -print_final_stats=1 \
    "$build/corpus" "$root/tests/fuzz/corpus/language_tables"
