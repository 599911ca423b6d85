#!/usr/bin/env bash
# Plays whole games on the real window (offscreen) under valgrind's memcheck:
# the scripted games of tst_scriptedgame, then a short seeded random run of
# tst_randomevents. Fails on any memcheck error or block definitely lost;
# tests/robustness/valgrind.supp holds the explained toolkit exceptions.
#
#   ZINTARO_VALGRIND_BUILD=<dir>     build folder (default build/check-valgrind)
#   ZINTARO_VALGRIND_ACTIONS=<n>     random actions (default 5000)
set -euo pipefail
cd "$(dirname "$0")/../.."

readonly build=${ZINTARO_VALGRIND_BUILD:-build/check-valgrind}
readonly actions=${ZINTARO_VALGRIND_ACTIONS:-5000}

say() { printf -- '--> %s\n' "$*"; }

command -v valgrind >/dev/null || { echo "valgrind check: valgrind not found (Debian package valgrind)" >&2; exit 1; }

work=$(mktemp -d)
cleanup() { rm -rf "$work"; }
trap cleanup EXIT

say "building the robustness tests (optimised, with debug information)"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZINTARO_WERROR=ON -DBUILD_TESTING=ON \
    >"$work/configure.log" 2>&1 || { cat "$work/configure.log" >&2; exit 1; }
cmake --build "$build" -j"$(nproc)" --target tst_scriptedgame tst_randomevents >"$work/build.log" 2>&1 \
    || { cat "$work/build.log" >&2; exit 1; }

# memcheck <log name> <program> <arguments...>
memcheck() {
    local name=$1
    shift
    say "memcheck: $name"
    if ! env QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES='qt.qpa.*=false' LC_ALL=C.UTF-8 \
        XDG_RUNTIME_DIR="$work" HOME="$work" \
        valgrind --tool=memcheck --error-exitcode=99 --track-origins=yes --num-callers=40 \
        --leak-check=full --show-leak-kinds=definite --errors-for-leak-kinds=definite \
        --suppressions=tests/robustness/valgrind.supp --gen-suppressions=all \
        "$@" >"$work/$name.log" 2>&1; then
        cat "$work/$name.log" >&2
        echo "valgrind check: $name failed (memcheck errors, leaks or a failing test, above)" >&2
        return 1
    fi
    grep -E 'Totals:|ERROR SUMMARY|definitely lost' "$work/$name.log" || true
}

status=0
memcheck scripted-games "$build/tests/robustness/tst_scriptedgame" || status=1
ZINTARO_RANDOM_ACTIONS=$actions memcheck random-events \
    "$build/tests/robustness/tst_randomevents" "everyActionLeavesTheBoardConsistent:seed 1" || status=1
exit "$status"
