#!/usr/bin/env bash
# Builds the settings store and its tests for 64-bit Windows with mingw-w64
# and runs the registry backend's tests under wine, each run in a fresh
# throw-away wine prefix (tests/settings/wine-run.sh). Needs the packages of
# tools/packages/windows.txt, which `./dev test` installs.
set -euo pipefail
cd "$(dirname "$0")/../.."

for tool in x86_64-w64-mingw32-g++-posix wine wineserver; do
    if ! command -v "$tool" >/dev/null; then
        echo "$tool is missing; install the packages in tools/packages/windows.txt" >&2
        exit 1
    fi
done

dir=build/win-store
cmake -S . -B "$dir" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
    -DCMAKE_BUILD_TYPE=Release \
    -DZINTARO_STORE_ONLY=ON \
    -DZINTARO_WERROR=ON \
    -DBUILD_TESTING=ON >/dev/null
cmake --build "$dir" -j"$(nproc)"
ctest --test-dir "$dir" --output-on-failure --no-tests=error
