; The Windows installer: a per-user install of zintaro.exe that needs no
; administrator rights, with a Start-menu entry and an uninstaller the
; system lists under the user's own Uninstall key. Installing over an
; earlier install replaces it in place: the same folder, the same single
; Uninstall entry. Uninstalling removes the program and its entries and
; keeps the player's options and record under HKCU\Quorvel.
;
; Neither setup nor the uninstaller touches the game's files while the game
; runs: they ask the player to close it (Retry or Cancel). A file that still
; cannot be removed is named, left to be removed at the player's next
; sign-in, and the uninstall ends as not completed.
;
; Built by the Windows presets (windows/CMakeLists.txt) with
;   makensis -DTARGET=amd64-unicode|x86-unicode -DEXE=... -DICON=... -DOUTFILE=...
;            -DVERSION=1.03 -DVERSION_FIELDS=1.3.0.0 -DPUBLISHER=... -DCOPYRIGHT=... -DURL=...
;            zintaro.nsi

!ifndef TARGET | EXE | ICON | OUTFILE | VERSION | VERSION_FIELDS | PUBLISHER | COPYRIGHT | URL
  !error "define TARGET, EXE, ICON, OUTFILE, VERSION, VERSION_FIELDS, PUBLISHER, COPYRIGHT and URL"
!endif

Unicode true
Target ${TARGET}
SetCompressor /SOLID lzma
; Setup draws itself at the screen's scale instead of being stretched.
ManifestDPIAware true

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh

!define PRODUCT "Zintaro"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Zintaro"
!define RUNONCE_KEY "Software\Microsoft\Windows\CurrentVersion\RunOnce"
; How the game tells that it runs, as the game itself names it.
!searchparse /file "${__FILEDIR__}/instance.h" `RunningMutexName[] = L"` RUNNING_MUTEX `"`
!searchparse /file "${__FILEDIR__}/instance.h" `MainWindowClass[] = L"` MAIN_WINDOW_CLASS `"`

Name "${PRODUCT}"
Caption "${PRODUCT} ${VERSION} Setup"
UninstallCaption "${PRODUCT} ${VERSION} Uninstall"
OutFile "${OUTFILE}"
BrandingText "${PRODUCT} ${VERSION}"

; Per user: the user's own program folder and registry hive, no elevation.
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
; A file that cannot be written is retried or the install cancelled, never
; skipped: a skipped file would leave an install that is neither old nor new.
AllowSkipFiles off
ShowInstDetails hide
ShowUninstDetails hide

VIProductVersion "${VERSION_FIELDS}"
VIFileVersion "${VERSION_FIELDS}"
VIAddVersionKey /LANG=0 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=0 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileDescription" "${PRODUCT} ${VERSION} Setup"
VIAddVersionKey /LANG=0 "LegalCopyright" "${COPYRIGHT}"
VIAddVersionKey /LANG=0 "OriginalFilename" "zintaro-${VERSION}-setup.exe"

; What the header of an uninstall says when it did not finish.
Var abortTitle
Var abortSubtext
; The files the uninstaller could not remove, one a line, and the command
; that removes them at the next sign-in.
Var leftover
Var leftoverCommand

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\zintaro.exe"
!define MUI_FINISHPAGE_RUN_TEXT "&Run Zintaro"
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!define MUI_INSTFILESPAGE_ABORTHEADER_TEXT "$abortTitle"
!define MUI_INSTFILESPAGE_ABORTHEADER_SUBTEXT "$abortSubtext"
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"

; waitForGameClosed ACTION: while Zintaro runs (its mutex is there, or the
; window of a build that had none), asks the player to close it. Retry looks
; again; Cancel, and a silent run, which cannot ask, end with nothing
; touched.
!macro WAIT_FOR_GAME_CLOSED UN ACTION TITLE CANCELLED
Function ${UN}waitForGameClosed
  ${Do}
    System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "${RUNNING_MUTEX}") p .r0'
    ${If} $0 != 0
      System::Call 'kernel32::CloseHandle(p r0)'
    ${Else}
      FindWindow $0 "${MAIN_WINDOW_CLASS}"
      ${IfThen} $0 = 0 ${|} ${Break} ${|}
    ${EndIf}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
        "Zintaro is running.$\r$\n$\r$\nClose Zintaro, then press Retry to ${ACTION}, or press Cancel to leave Zintaro as it is." \
        /SD IDCANCEL IDRETRY retry
    StrCpy $abortTitle "${TITLE}"
    StrCpy $abortSubtext "${CANCELLED}"
    Abort "${CANCELLED}"
    retry:
  ${Loop}
FunctionEnd
!macroend
!insertmacro WAIT_FOR_GAME_CLOSED "" "install it" "Installation Aborted" \
    "Setup was cancelled while Zintaro was running."
!insertmacro WAIT_FOR_GAME_CLOSED "un." "remove it" "Uninstallation Aborted" \
    "Uninstall was cancelled while Zintaro was running: nothing was removed."

Section "Zintaro"
  SetShellVarContext current
  Call waitForGameClosed
  SetOutPath "$INSTDIR"
  File "/oname=zintaro.exe" "${EXE}"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\zintaro.exe" "" "$INSTDIR\zintaro.exe" 0

  ; One entry, whatever version was there before: the same key is written over.
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\zintaro.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "URLInfoAbout" "${URL}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ; In KiB, as the list of installed programs counts it.
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; removeFile PATH: deletes PATH; one that is still there is added to the
; leftovers.
!macro REMOVE_FILE PATH
  Delete "${PATH}"
  ${If} ${FileExists} "${PATH}"
    DetailPrint "Could not remove ${PATH}"
    StrCpy $leftover "$leftover$\r$\n${PATH}"
    StrCpy $leftoverCommand '$leftoverCommand del /f /q "${PATH}" &'
  ${EndIf}
!macroend

Section "Uninstall"
  SetShellVarContext current
  Call un.waitForGameClosed
  StrCpy $leftover ""
  StrCpy $leftoverCommand ""
  !insertmacro REMOVE_FILE "$SMPROGRAMS\${PRODUCT}.lnk"
  !insertmacro REMOVE_FILE "$INSTDIR\zintaro.exe"
  !insertmacro REMOVE_FILE "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  ; HKCU\Quorvel holds the player's options and record: they stay.
  ${If} $leftover != ""
    ; Removal at the next restart needs administrator rights, which a
    ; per-user uninstall has not: the player's own RunOnce entry removes
    ; what is left at their next sign-in instead.
    WriteRegStr HKCU "${RUNONCE_KEY}" "Zintaro" \
        '"$SYSDIR\cmd.exe" /c $leftoverCommand rd "$INSTDIR"'
    MessageBox MB_OK|MB_ICONEXCLAMATION \
        "Some of Zintaro could not be removed:$leftover$\r$\n$\r$\nIt will be removed the next time you sign in to Windows." \
        /SD IDOK
    StrCpy $abortTitle "Zintaro was not removed completely"
    StrCpy $abortSubtext "What is left is removed at your next sign-in."
    Abort "Some files could not be removed; they are removed at your next sign-in."
  ${EndIf}
SectionEnd
