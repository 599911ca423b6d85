; The Windows installer: a per-user install of zintaro.exe that needs no
; administrator rights, with a Start-menu entry and an uninstaller the
; system lists under the user's own Uninstall key. Uninstalling removes the
; program and its entries and keeps the player's options and record under
; HKCU\Quorvel.
;
; Built by the Windows presets (windows/CMakeLists.txt) with
;   makensis -DTARGET=amd64-unicode|x86-unicode -DEXE=... -DICON=... -DOUTFILE=... zintaro.nsi

!ifndef TARGET | EXE | ICON | OUTFILE
  !error "define TARGET, EXE, ICON and OUTFILE"
!endif

Unicode true
Target ${TARGET}
SetCompressor /SOLID lzma

!define PRODUCT "Zintaro"
!define VERSION "1.03"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Zintaro"

Name "${PRODUCT} ${VERSION}"
Caption "${PRODUCT} ${VERSION} Setup"
OutFile "${OUTFILE}"
Icon "${ICON}"
UninstallIcon "${ICON}"
BrandingText "${PRODUCT} ${VERSION}"

; Per user: the user's own program folder and registry hive, no elevation.
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
ShowInstDetails nevershow
ShowUninstDetails nevershow

VIProductVersion "1.3.0.0"
VIAddVersionKey /LANG=0 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileDescription" "${PRODUCT} ${VERSION} Setup"
VIAddVersionKey /LANG=0 "LegalCopyright" "Free to copy and pass on"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section "Zintaro"
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  File "/oname=zintaro.exe" "${EXE}"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\zintaro.exe" "" "$INSTDIR\zintaro.exe" 0

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\zintaro.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  Delete "$INSTDIR\zintaro.exe"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  ; HKCU\Quorvel holds the player's options and record: they stay.
SectionEnd
