# Sourced by the scripts that run a Windows program under wine.
#
# wine_arch EXE prints the wine prefix architecture that runs EXE as its
# Windows would: win32 for an i386 image (a 32-bit Windows, where the x86
# build goes), win64 for an x86-64 one. It reads the machine field of the
# image's PE header.
wine_arch() {
    local pe machine
    pe=$(od -An -tu4 -j60 -N4 "$1" 2>/dev/null | tr -d ' ')
    machine=$(od -An -tx2 -j$((pe + 4)) -N2 "$1" 2>/dev/null | tr -d ' ')
    case $machine in
        014c) echo win32 ;;
        8664) echo win64 ;;
        *)
            echo "$1 is not an i386 or x86-64 Windows image" >&2
            return 1
            ;;
    esac
}

# use_wine_for EXE DIR exports WINEARCH for EXE. For a 64-bit prefix it also
# puts the 64-bit loader first on PATH as `wine` (in DIR/bin): where 32-bit
# wine is installed beside it, Debian's `wine` starts every program with the
# 32-bit loader, and a bare `wine reg` or `wine taskkill` then runs the
# 32-bit tool, which sees the 32-bit registry view and cannot end a 64-bit
# process.
use_wine_for() {
    WINEARCH=$(wine_arch "$1") || return 1
    export WINEARCH
    if [ "$WINEARCH" = win64 ] && [ -x /usr/lib/wine/wine64 ]; then
        mkdir -p "$2/bin"
        # A script, not a link: the loader tells its kind by its own name.
        printf '#!/bin/sh\nexec /usr/lib/wine/wine64 "$@"\n' >"$2/bin/wine"
        chmod +x "$2/bin/wine"
        export PATH="$2/bin:$PATH" WINELOADER=/usr/lib/wine/wine64
    fi
}
