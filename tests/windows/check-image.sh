#!/usr/bin/env bash
# check-image.sh OBJDUMP EXE FORMAT VERSION ALLOWED: checks that EXE is a
# Windows image of the given objdump format (pei-i386, pei-x86-64); that it
# imports nothing but Windows' own DLLs, so it runs from any folder without
# companions, and no function that ALLOWED does not list (lines of "library
# function"; # starts a comment), so it starts on the oldest Windows the list
# was made for; and that its version resource tells what Windows shows of it.
set -euo pipefail
objdump=$1 exe=$2 format=$3 version=$4 allowed=$5

passed=0 failed=0
verdict() { # verdict OK FAILURE: counts a check, and names a failed one
    if [ "$1" = yes ]; then
        passed=$((passed + 1))
    else
        echo "FAIL: $2"
        failed=$((failed + 1))
    fi
}

headers=$("$objdump" -p "$exe")
if ! grep -q "file format $format\$" <<<"$headers"; then
    echo "FAIL: $exe is not a $format image:"
    grep 'file format' <<<"$headers"
    exit 1
fi
mapfile -t dlls < <(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers" | tr '[:upper:]' '[:lower:]' | sort -u)
# The system's own libraries; anything else (libstdc++-6.dll, libgcc_s_*.dll,
# libwinpthread-1.dll, a toolkit) would have to be shipped beside the exe.
system='^(kernel32|user32|gdi32|comctl32|comdlg32|shell32|shlwapi|advapi32|ole32|oleaut32|oleacc|uxtheme|msvcrt|ws2_32|imm32|version|winmm|dwmapi|bcrypt|msimg32|api-ms-win-[a-z0-9-]+)\.dll$'
for dll in "${dlls[@]}"; do
    [[ $dll =~ $system ]] && ok=yes || ok=no
    verdict $ok "$exe imports $dll, which is not part of Windows"
done
echo "imports: ${dlls[*]}"

# objdump -p lists each library ("DLL Name: USER32.dll") and below it one
# line per function: its address, its hint and its name.
mapfile -t imports < <(awk '
    /^[[:space:]]*DLL Name:/ { dll = tolower($3); next }
    /^[[:space:]]*$/ { dll = "" }
    dll != "" && /^\t[0-9a-f]+\t +[0-9]+ +[A-Za-z_]/ { print dll " " $NF }' <<<"$headers" | sort -u)
declare -A listed=()
while read -r dll function _; do
    listed["$(tr '[:upper:]' '[:lower:]' <<<"$dll") $function"]=1
done < <(sed -e 's/#.*//' -e '/^[[:space:]]*$/d' "$allowed")
for import in "${imports[@]}"; do
    [ -n "${listed[$import]:-}" ] && ok=yes || ok=no
    verdict $ok "$exe imports ${import#* } from ${import%% *}, which $allowed does not list"
done
echo "${#imports[@]} imported functions"

# The version resource's strings, in UTF-16: each name followed by its value.
strings=$(strings -el "$exe")
while IFS='|' read -r name want; do
    got=$(grep -A1 -x "$name" <<<"$strings" | sed -n 2p || true)
    [ "$got" = "$want" ] && ok=yes || ok=no
    verdict $ok "the version resource's $name is '$got', not '$want'"
done <<EOF
CompanyName|The Zintaro developers
FileDescription|Zintaro
FileVersion|$version
ProductName|Zintaro
ProductVersion|$version
LegalCopyright|Copyright (C) The Zintaro developers. MIT licence.
OriginalFilename|zintaro.exe
EOF
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ] && [ "$passed" -gt 0 ]
