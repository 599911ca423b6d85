#!/usr/bin/env bash
# Builds the settings store's libFuzzer targets (tests/fuzz) with clang and
# runs each for a bounded time from the seed corpus in tests/fuzz/corpus.
# Fails on any crash, sanitizer report, leak or timeout; the input that did
# it is kept in build/check-fuzz/artifacts/ and printed.
#
#   ZINTARO_FUZZ_SECONDS=<n>   seconds per target (default 30)
#   ZINTARO_FUZZ_BUILD=<dir>   build folder (default build/check-fuzz)
set -euo pipefail
cd "$(dirname "$0")/../.."

readonly build=${ZINTARO_FUZZ_BUILD:-build/check-fuzz}
readonly seconds=${ZINTARO_FUZZ_SECONDS:-30}
readonly targets=(fuzz_readrules fuzz_inistore)

say() { printf -- '--> %s\n' "$*"; }

command -v clang++ >/dev/null || { echo "fuzz check: clang++ not found (Debian package clang)" >&2; exit 1; }

work=$(mktemp -d)
cleanup() { rm -rf "$work"; }
trap cleanup EXIT

say "building the fuzz targets with $(clang++ --version | head -n1)"
cmake -S tests/fuzz -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ >"$work/configure.log" 2>&1 \
    || { cat "$work/configure.log" >&2; exit 1; }
cmake --build "$build" -j"$(nproc)" >"$work/build.log" 2>&1 || { cat "$work/build.log" >&2; exit 1; }

mkdir -p "$build/artifacts"
status=0
for target in "${targets[@]}"; do
    corpus=${target#fuzz_}
    # New inputs go to a scratch folder; the corpus in the repository is only read.
    mkdir -p "$work/$corpus"
    say "fuzzing $corpus for ${seconds}s"
    if ! TMPDIR="$work" "$build/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$build/artifacts/$target-" \
        "$work/$corpus" "tests/fuzz/corpus/$corpus" >"$work/$target.log" 2>&1; then
        tail -n 60 "$work/$target.log" >&2
        echo "fuzz check: $target failed; the input is in $build/artifacts/" >&2
        status=1
        continue
    fi
    grep -E '^stat::number_of_executed_units|^Done' "$work/$target.log" || true
done
exit "$status"
