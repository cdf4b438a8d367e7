; The Windows installer of both programs, built by scripts/windows.sh window
; with makensis (NSIS), 64-bit:
;   makensis -DVERSION=1.0.0 -DRELEASE=folder -DICON=velmora.ico \
;     -DFILES=release-files.nsh -DOUTFILE=setup.exe velmora-configurator.nsi
; RELEASE is the release folder (what the zip holds); FILES, which the
; script writes from it, defines the macros InstallReleaseFiles and
; RemoveReleaseFiles: every file of the folder, so that removal takes away
; exactly what was installed and leaves files of the user's own.
;
; Installs for all users into "C:\Program Files\Velmora EEPROM Configurator",
; with one Start-menu entry, the program in the "Open with" list of .hex
; files, and an entry in Add/Remove Programs. Opening .hex files with the
; program on a double click is an option, off unless chosen (on the
; components page, or /HEXFILES with /S); removal gives .hex files back
; the program they opened with before.
;
; Silent: setup.exe /S [/HEXFILES] [/D=FOLDER]; uninstall.exe /S.

Unicode true
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel admin
SetCompressor /SOLID lzma

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include x64.nsh
!include "${FILES}"

!define PRODUCT "Конфигуратор EEPROM Velmora"
!define COMPANY "Velmora"
!define SETTINGS_KEY "Software\Velmora\EEPROM Configurator"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\VelmoraEepromConfigurator"
!define PROGRAM "velmora-configurator.exe"
!define HEX_TYPE "Velmora.Configurator.HexFile"
!define START_MENU_ENTRY "$SMPROGRAMS\${PRODUCT}.lnk"

; In guillemets: the installer's pages put the name where Russian wants a quoted title.
Name "«${PRODUCT}»"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Velmora EEPROM Configurator"
InstallDirRegKey HKLM "${SETTINGS_KEY}" "InstallDir"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1049 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1049 "CompanyName" "${COMPANY}"
VIAddVersionKey /LANG=1049 "FileDescription" "Установка программы «${PRODUCT}»"
VIAddVersionKey /LANG=1049 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1049 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1049 "LegalCopyright" "© ${COMPANY}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_SMALLDESC
!define MUI_WELCOMEPAGE_TITLE_3LINES
!define MUI_FINISHPAGE_TITLE_3LINES

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Russian"

Section "${PRODUCT}" SectionProgram
  SectionIn RO
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  !insertmacro InstallReleaseFiles
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "${START_MENU_ENTRY}" "$INSTDIR\${PROGRAM}" "" "$INSTDIR\${PROGRAM}" 0 \
    SW_SHOWNORMAL "" "Настройки GSM сигнализации Velmora в HEX файл прошивки"

  WriteRegStr HKLM "${SETTINGS_KEY}" "InstallDir" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${COMPANY}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" '"$INSTDIR\${PROGRAM}",0'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0

  ; "Open with" for .hex files lists the program; the files' own choice stays as it is.
  WriteRegStr HKLM "Software\Classes\Applications\${PROGRAM}" "FriendlyAppName" "${PRODUCT}"
  WriteRegStr HKLM "Software\Classes\Applications\${PROGRAM}\SupportedTypes" ".hex" ""
  WriteRegStr HKLM "Software\Classes\Applications\${PROGRAM}\shell\open\command" "" '"$INSTDIR\${PROGRAM}" "%1"'
SectionEnd

Section /o "Открывать файлы .hex в конфигураторе" SectionHexFiles
  WriteRegStr HKLM "Software\Classes\${HEX_TYPE}" "" "Файл прошивки Intel HEX"
  WriteRegStr HKLM "Software\Classes\${HEX_TYPE}\DefaultIcon" "" '"$INSTDIR\${PROGRAM}",0'
  WriteRegStr HKLM "Software\Classes\${HEX_TYPE}\shell\open\command" "" '"$INSTDIR\${PROGRAM}" "%1"'
  WriteRegStr HKLM "Software\Classes\.hex\OpenWithProgids" "${HEX_TYPE}" ""
  ; The program .hex files opened with until now, given back on removal.
  ReadRegStr $0 HKLM "Software\Classes\.hex" ""
  ${If} $0 != "${HEX_TYPE}"
    WriteRegStr HKLM "${SETTINGS_KEY}" "HexFilesOpenedWith" "$0"
  ${EndIf}
  WriteRegStr HKLM "Software\Classes\.hex" "" "${HEX_TYPE}"
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${SectionProgram} \
    "Окно конфигуратора, программа командной строки velmora-eeprom, руководство и ярлык в меню «Пуск»."
  !insertmacro MUI_DESCRIPTION_TEXT ${SectionHexFiles} \
    "Файлы .hex будут открываться в конфигураторе двойным щелчком, если для них не выбрана своя программа в Windows. При удалении программы прежний выбор вернётся."
!insertmacro MUI_FUNCTION_DESCRIPTION_END

Function .onInit
  ${IfNot} ${RunningX64}
    MessageBox MB_ICONSTOP "Программе нужна 64-разрядная Windows 10 или 11." /SD IDOK
    Abort
  ${EndIf}
  SetRegView 64
  ; /HEXFILES: the option chosen without the components page (with /S).
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/HEXFILES" $1
  ${IfNot} ${Errors}
    SectionSetFlags ${SectionHexFiles} ${SF_SELECTED}
  ${EndIf}
FunctionEnd

Function un.onInit
  SetRegView 64
FunctionEnd

Section "Uninstall"
  SetShellVarContext all
  Delete "${START_MENU_ENTRY}"
  !insertmacro RemoveReleaseFiles
  Delete "$INSTDIR\uninstall.exe"
  ; Not /r: files the user put there stay, and so does the folder then.
  RMDir "$INSTDIR"

  ReadRegStr $0 HKLM "Software\Classes\.hex" ""
  ${If} $0 == "${HEX_TYPE}"
    ReadRegStr $1 HKLM "${SETTINGS_KEY}" "HexFilesOpenedWith"
    ${If} $1 == ""
      DeleteRegValue HKLM "Software\Classes\.hex" ""
    ${Else}
      WriteRegStr HKLM "Software\Classes\.hex" "" "$1"
    ${EndIf}
  ${EndIf}
  DeleteRegValue HKLM "Software\Classes\.hex\OpenWithProgids" "${HEX_TYPE}"
  DeleteRegKey /ifnosubkeys /ifnovalues HKLM "Software\Classes\.hex\OpenWithProgids"
  DeleteRegKey /ifnosubkeys /ifnovalues HKLM "Software\Classes\.hex"
  DeleteRegKey HKLM "Software\Classes\${HEX_TYPE}"
  DeleteRegKey HKLM "Software\Classes\Applications\${PROGRAM}"
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'

  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  DeleteRegKey HKLM "${SETTINGS_KEY}"
  DeleteRegKey /ifnosubkeys /ifnovalues HKLM "Software\Velmora"
SectionEnd
