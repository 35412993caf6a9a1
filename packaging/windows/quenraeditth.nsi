; The Windows installer: a per-user installation that needs no administrator rights, with a
; Start-menu entry and an uninstaller listed under the user's installed programs.  Both the
; installer and the uninstaller run unattended with /S.
;
; scripts/windows-package.sh builds it:
;   makensis -DVERSION=1.0 -DVERSION4=1.0.0.0 -DFILES=<folder with the program's files>
;            -DOUTFILE=<setup.exe> packaging/windows/quenraeditth.nsi
; FILES holds what the build installs beside the executable (quenraeditth.exe, thai.dll,
; thbrk.tri, quenra-convert.exe); the script adds installed.txt from its own folder, the marker
; that makes the editor keep its settings per user although this folder is the user's own.

; A 64-bit installer for the 64-bit program: it runs wherever the program does.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user

!define PRODUCT "Quenra Thai Editor"
!define PUBLISHER "The Quenra Thai Editor developers"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\QuenraThaiEditor"
!define SHORTCUT "$SMPROGRAMS\${PRODUCT}.lnk"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
; A second installation goes where the first one is.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
VIProductVersion "${VERSION4}"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "CompanyName" "${PUBLISHER}"
VIAddVersionKey "FileDescription" "${PRODUCT} installer"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "Copyright (C) 2026 the Quenra Thai Editor developers"

!include "MUI2.nsh"
!include "FileFunc.nsh"

!define MUI_FINISHPAGE_RUN "$INSTDIR\quenraeditth.exe"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Section "Install"
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  File "${FILES}\quenraeditth.exe"
  File "${FILES}\quenra-convert.exe"
  File "${FILES}\thai.dll"
  File "${FILES}\thbrk.tri"
  File "installed.txt"
  SetOutPath "$INSTDIR\dictionaries"
  File "${FILES}\dictionaries\th_TH.aff"
  File "${FILES}\dictionaries\th_TH.dic"
  File "${FILES}\dictionaries\en_US.aff"
  File "${FILES}\dictionaries\en_US.dic"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "${SHORTCUT}" "$INSTDIR\quenraeditth.exe" "" "$INSTDIR\quenraeditth.exe" 0

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "URLInfoAbout" "https://quenra-thai-editor.github.io/"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\quenraeditth.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; The settings in %LOCALAPPDATA%\quenraeditth stay, as an uninstaller leaves a user's own data:
; installing again finds them.
Section "Uninstall"
  SetShellVarContext current
  ; The files one by one, never the whole folder: one the user chose may hold files of theirs.
  Delete "$INSTDIR\quenraeditth.exe"
  Delete "$INSTDIR\quenra-convert.exe"
  Delete "$INSTDIR\thai.dll"
  Delete "$INSTDIR\thbrk.tri"
  Delete "$INSTDIR\installed.txt"
  Delete "$INSTDIR\uninstall.exe"
  Delete "$INSTDIR\dictionaries\th_TH.aff"
  Delete "$INSTDIR\dictionaries\th_TH.dic"
  Delete "$INSTDIR\dictionaries\en_US.aff"
  Delete "$INSTDIR\dictionaries\en_US.dic"
  RMDir "$INSTDIR\dictionaries"
  RMDir "$INSTDIR"
  Delete "${SHORTCUT}"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
