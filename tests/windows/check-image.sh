#!/usr/bin/env bash
# check-image.sh OBJDUMP EXE FORMAT VERSION: checks that EXE is a Windows
# image of the given objdump format (pei-i386, pei-x86-64), that it imports
# nothing but Windows' own DLLs, so it runs from any folder without
# companions, and that its version resource tells what Windows shows of it.
set -euo pipefail
objdump=$1 exe=$2 format=$3 version=$4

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
passed=0 failed=0
for dll in "${dlls[@]}"; do
    if [[ $dll =~ $system ]]; then
        passed=$((passed + 1))
    else
        echo "FAIL: $exe imports $dll, which is not part of Windows"
        failed=$((failed + 1))
    fi
done
echo "imports: ${dlls[*]}"

# The version resource's strings, in UTF-16: each name followed by its value.
strings=$(strings -el "$exe")
while IFS='|' read -r name want; do
    got=$(grep -A1 -x "$name" <<<"$strings" | sed -n 2p)
    if [ "$got" = "$want" ]; then
        passed=$((passed + 1))
    else
        echo "FAIL: the version resource's $name is '$got', not '$want'"
        failed=$((failed + 1))
    fi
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
