; The Windows installer of Wirko (NSIS 3, 64-bit stubs), made by
; scripts/package-windows:
;   makensis -DVERSION=1.1 -DSTAGE=<installed program folder> -DOUTFILE=<setup.exe> wirko.nsi
; Polish, with the licence page; installs into C:\Program Files\Wirko with a
; Start menu entry, an entry in "Programs and Features" and "Open with" for
; text files. /S installs and uninstalls silently; the uninstaller keeps the
; user's settings (HKCU\Software\Orbeta\Wirko) unless asked, or given
; /USUNUSTAWIENIA.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin
ManifestDPIAware true

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "x64.nsh"

!define PRODUCT "Wirko"
!define PUBLISHER "Orbeta"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Wirko"
!define SETTINGS_KEY "Software\Orbeta\Wirko"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=1045 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1045 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1045 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1045 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1045 "FileDescription" "Instalator programu ${PRODUCT}"
VIAddVersionKey /LANG=1045 "LegalCopyright" "GNU GPL 3.0 lub nowsza"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\wirko.exe"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${STAGE}\LICENSE.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Polish"

Function .onInit
  SetRegView 64
FunctionEnd

Function un.onInit
  SetRegView 64
FunctionEnd

Section "Wirko"
  SetOutPath "$INSTDIR"
  File "${STAGE}\wirko.exe"
  File "${STAGE}\wirko-cli.exe"
  File "${STAGE}\LICENSE.txt"
  SetOutPath "$INSTDIR\translations"
  File /r "${STAGE}\translations\*.*"
  SetOutPath "$INSTDIR\licenses"
  File /r "${STAGE}\licenses\*.*"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; The Start menu of every user.
  SetShellVarContext all
  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\wirko.exe"

  ; "Programs and Features".
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\wirko.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" "$0"

  ; "Open with" Wirko for text files.
  WriteRegStr HKLM "Software\Classes\Applications\wirko.exe" "FriendlyAppName" "${PRODUCT}"
  WriteRegStr HKLM "Software\Classes\Applications\wirko.exe\shell\open\command" "" '"$INSTDIR\wirko.exe" "%1"'
  WriteRegStr HKLM "Software\Classes\Applications\wirko.exe\SupportedTypes" ".txt" ""
  WriteRegStr HKLM "Software\Classes\.txt\OpenWithList\wirko.exe" "" ""
SectionEnd

Section "Uninstall"
  Delete "$INSTDIR\wirko.exe"
  Delete "$INSTDIR\wirko-cli.exe"
  Delete "$INSTDIR\LICENSE.txt"
  RMDir /r "$INSTDIR\translations"
  RMDir /r "$INSTDIR\licenses"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"

  SetShellVarContext all
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"

  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  DeleteRegKey HKLM "Software\Classes\Applications\wirko.exe"
  DeleteRegKey HKLM "Software\Classes\.txt\OpenWithList\wirko.exe"

  ; The user's settings stay unless the user asks to remove them.
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/USUNUSTAWIENIA" $1
  IfErrors 0 remove_settings
  MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 \
    "Usunąć także ustawienia programu (HKEY_CURRENT_USER\${SETTINGS_KEY})?" /SD IDNO IDYES remove_settings
  Goto done
  remove_settings:
    DeleteRegKey HKCU "${SETTINGS_KEY}"
    DeleteRegKey /ifempty HKCU "Software\Orbeta"
  done:
SectionEnd
