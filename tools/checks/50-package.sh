#!/usr/bin/env bash
# Checks the game as a user gets it: installs a release build into temporary
# prefixes and looks at what lands there, validates the desktop entry, the
# AppStream metainfo and the man page, builds the .deb and checks its contents
# and dependencies. As root, and only when no zintaro package is installed
# already, it also installs the .deb, starts /usr/bin/zintaro on a private
# Xvfb under a window manager, waits for its window and removes the package
# again.
set -euo pipefail
cd "$(dirname "$0")/../.."

readonly build=build/check-package
readonly title="Zintaro Version 1.03"
readonly icon_sizes=(16 22 24 32 48 64 128 256)
readonly window_timeout=30

say() { printf -- '--> %s\n' "$*"; }
fail() {
    printf 'package check failed: %s\n' "$*" >&2
    exit 1
}

work=$(mktemp -d)
xvfb_pid=
wm_pid=
game_pid=
installed_by_us=0

cleanup() {
    local rc=$?
    trap - EXIT INT TERM
    if [ -n "$game_pid" ]; then kill -KILL "$game_pid" 2>/dev/null || true; fi
    if [ -n "$wm_pid" ]; then kill "$wm_pid" 2>/dev/null || true; fi
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    if [ "$installed_by_us" -eq 1 ]; then
        echo "removing the zintaro package installed by this check" >&2
        if ! DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq -o DPkg::Lock::Timeout=300 zintaro \
            >"$work/apt-cleanup.log" 2>&1; then
            cat "$work/apt-cleanup.log" >&2
            rc=1
        fi
    fi
    rm -rf "$work"
    exit "$rc"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

cache_value() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }

# png_size <file>: prints "WIDTHxHEIGHT" from the PNG header.
png_size() {
    local b
    [ "$(od -An -tx1 -N8 "$1" | tr -d ' \n')" = 89504e470d0a1a0a ] || { echo "not-a-png"; return; }
    read -r -a b < <(od -An -tu1 -j16 -N8 "$1")
    printf '%dx%d\n' $(((b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3])) \
        $(((b[4] << 24) | (b[5] << 16) | (b[6] << 8) | b[7]))
}

# desktop_key <file> <key>: the value of a key in the [Desktop Entry] group.
desktop_key() { sed -n "/^\[Desktop Entry\]/,/^\[/s/^$2=//p" "$1" | head -n1; }

# --- build and install into a prefix -----------------------------------------
say "configuring and building a release build in $build"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZINTARO_WERROR=ON -DBUILD_TESTING=OFF >"$work/configure.log" ||
    { cat "$work/configure.log" >&2; fail "configure"; }
cmake --build "$build" -j"$(nproc)" >"$work/build.log" || { tail -n 50 "$work/build.log" >&2; fail "build"; }

app_id=$(cache_value ZINTARO_APP_ID)
[ -n "$app_id" ] || fail "ZINTARO_APP_ID is missing from the CMake cache"

prefix=$work/prefix
say "installing into $prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log" >&2; fail "cmake --install"; }

desktop=$prefix/share/applications/$app_id.desktop
metainfo=$prefix/share/metainfo/$app_id.metainfo.xml
manpage=$prefix/share/man/man6/zintaro.6
[ -x "$prefix/bin/zintaro" ] || fail "bin/zintaro is missing or not executable"
for f in "$desktop" "$metainfo" "$manpage" "$prefix/share/icons/hicolor/scalable/apps/$app_id.svg"; do
    [ -s "$f" ] || fail "${f#"$prefix"/} is missing"
done
for size in "${icon_sizes[@]}"; do
    png=$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png
    [ -s "$png" ] || fail "${png#"$prefix"/} is missing"
    got=$(png_size "$png")
    [ "$got" = "${size}x${size}" ] || fail "${png#"$prefix"/} is $got, not ${size}x${size}"
done

# The desktop entry must point at what was installed next to it.
[ "$(desktop_key "$desktop" Exec)" = zintaro ] || fail "the desktop entry does not start zintaro"
[ "$(desktop_key "$desktop" Icon)" = "$app_id" ] || fail "the desktop entry's icon is not $app_id"
wm_class=$(desktop_key "$desktop" StartupWMClass)
[ -n "$wm_class" ] || fail "the desktop entry has no StartupWMClass"

# --- validators ----------------------------------------------------------------
say "validating the desktop entry"
if ! desktop-file-validate "$desktop" >"$work/desktop.log" 2>&1 || [ -s "$work/desktop.log" ]; then
    cat "$work/desktop.log" >&2
    fail "desktop-file-validate reported problems"
fi

say "validating the metainfo"
# Only pedantic notes are accepted (the id has upper-case letters, which the
# reverse-DNS convention for application ids asks for).
if ! appstreamcli validate-tree --no-net "$prefix" >"$work/appstream.log" 2>&1 ||
    grep -Eq '^[[:space:]]*[EWI]:' "$work/appstream.log"; then
    cat "$work/appstream.log" >&2
    fail "appstreamcli reported problems"
fi

say "checking the man page"
groff -man -ww -z "$manpage" 2>"$work/man.log" || true
if [ -s "$work/man.log" ]; then
    cat "$work/man.log" >&2
    fail "groff reported problems in zintaro.6"
fi
lexgrog "$manpage" >/dev/null || fail "the man page has no NAME section whatis can read"

# --- DESTDIR install and the .deb --------------------------------------------
say "installing with DESTDIR"
dest=$work/dest
DESTDIR=$dest cmake --install "$build" --prefix /usr >"$work/install-destdir.log" ||
    { cat "$work/install-destdir.log" >&2; fail "cmake --install with DESTDIR"; }
[ "$(find "$dest" -mindepth 1 -maxdepth 1)" = "$dest/usr" ] || fail "the DESTDIR install wrote outside DESTDIR/usr"
[ -x "$dest/usr/bin/zintaro" ] || fail "DESTDIR/usr/bin/zintaro is missing"

say "building the .deb"
rm -f "$build"/zintaro_*.deb
(cd "$build" && cpack -G DEB) >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log" >&2; fail "cpack"; }
debs=("$build"/zintaro_*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
    fail "cpack made no single zintaro_*.deb"
fi
deb=$(realpath "${debs[0]}")
say "built ${deb##*/}"

# The package must hold exactly what an install into /usr puts there.
(cd "$dest" && find . ! -type d | sort) >"$work/files-install"
dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sort >"$work/files-deb"
diff -u "$work/files-install" "$work/files-deb" >&2 || fail "the .deb's files differ from an install into /usr"

[ "$(dpkg-deb -f "$deb" Package)" = zintaro ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "section is not games"
[ -n "$(dpkg-deb -f "$deb" Maintainer)" ] || fail "no maintainer"
[ -n "$(dpkg-deb -f "$deb" Description)" ] || fail "no description"
depends=$(dpkg-deb -f "$deb" Depends)
say "Depends: $depends"
for pkg in libc6 libqt6core6 libqt6widgets6 qt6-qpa-plugins; do
    grep -Eq "(^|, )$pkg( |,|$)" <<<"$depends" || fail "Depends lacks $pkg"
done
# The About box's text face, Arial, has a stand-in of its metrics.
recommends=$(dpkg-deb -f "$deb" Recommends)
say "Recommends: $recommends"
grep -Eq "(^|, )fonts-liberation( |,|$)" <<<"$recommends" || fail "Recommends lacks fonts-liberation"

# --- install the package and start the game ----------------------------------
if [ "$(id -u)" -ne 0 ]; then
    say "not root: skipping the install and start of the package"
    exit 0
fi
# Two checks on one machine (two checkouts tested at once) take turns from
# here to the removal: one would otherwise find the other's package
# installed, or lose it while starting it.
exec 9>/var/lock/zintaro-package-check.lock
flock 9
status=$(dpkg-query -W -f='${db:Status-Status}' zintaro 2>/dev/null || true)
if [ -n "$status" ] && [ "$status" != not-installed ] && [ "$status" != config-files ]; then
    say "a zintaro package is already installed ($status): skipping the install and start of the package"
    exit 0
fi

say "installing the package"
installed_by_us=1
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq -o DPkg::Lock::Timeout=300 --no-install-recommends "$deb" \
    >"$work/apt.log" 2>&1 || { cat "$work/apt.log" >&2; fail "apt-get install"; }
[ -x /usr/bin/zintaro ] || fail "/usr/bin/zintaro is missing after the install"

say "starting /usr/bin/zintaro on a private Xvfb under openbox"
Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 1280x1024x24 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
    grep -q '^[0-9]' "$work/display" 2>/dev/null && break
    kill -0 "$xvfb_pid" 2>/dev/null || { cat "$work/xvfb.log" >&2; fail "Xvfb did not start"; }
    sleep 0.1
done
display=:$(head -n1 "$work/display")
[ "$display" != : ] || fail "Xvfb did not report its display"
# shellcheck source=../../tests/support/xvfb.sh
. tests/support/xvfb.sh
DISPLAY=$display start_openbox "$work" >&2 || fail "openbox did not start"

mkdir -p "$work/home" "$work/runtime"
chmod 700 "$work/runtime"
# A private home, so that the run neither reads nor writes the caller's settings.
env -u WAYLAND_DISPLAY DISPLAY="$display" QT_QPA_PLATFORM=xcb HOME="$work/home" \
    XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/runtime" \
    /usr/bin/zintaro >"$work/game.log" 2>&1 &
game_pid=$!

window=
deadline=$((SECONDS + window_timeout))
while [ -z "$window" ]; do
    if ! kill -0 "$game_pid" 2>/dev/null; then
        rc=0
        wait "$game_pid" || rc=$?
        game_pid=
        cat "$work/game.log" >&2
        fail "zintaro exited (status $rc) without showing a window"
    fi
    [ "$SECONDS" -lt "$deadline" ] || { cat "$work/game.log" >&2; fail "no window of zintaro within ${window_timeout}s"; }
    window=$(DISPLAY=$display xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null | head -n1 || true)
    [ -n "$window" ] || sleep 0.2
done

name=$(DISPLAY=$display xdotool getwindowname "$window")
[ "$name" = "$title" ] || fail "the window is called \"$name\", not \"$title\""
# WM_CLASS(STRING) = "instance", "class": docks match the class part
# against StartupWMClass.
wm_class_prop=$(DISPLAY=$display xprop -id "$window" WM_CLASS)
say "window $window: \"$name\", $wm_class_prop"
window_class=$(sed -n 's/^WM_CLASS([A-Z_]*) = ".*", "\(.*\)"$/\1/p' <<<"$wm_class_prop")
[ "$window_class" = "$wm_class" ] ||
    fail "the window's class is \"$window_class\", the desktop entry's StartupWMClass \"$wm_class\""

# Closing the window would ask for confirmation, so the game is stopped with
# a signal.
kill -TERM "$game_pid" 2>/dev/null || true
for _ in $(seq 50); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
done
kill -KILL "$game_pid" 2>/dev/null || true
wait "$game_pid" 2>/dev/null || true
game_pid=

say "removing the package"
DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq -o DPkg::Lock::Timeout=300 zintaro >"$work/apt-remove.log" 2>&1 ||
    { cat "$work/apt-remove.log" >&2; fail "apt-get remove"; }
installed_by_us=0
status=$(dpkg-query -W -f='${db:Status-Status}' zintaro 2>/dev/null || true)
[ -z "$status" ] || [ "$status" = not-installed ] || [ "$status" = config-files ] || fail "zintaro is still installed ($status)"
[ ! -e /usr/bin/zintaro ] || fail "/usr/bin/zintaro is left after removing the package"
say "package check passed"
