; The Windows installer of klok, made with makensis by scripts/windows.sh:
;
;   makensis -DVERSIE=1.0 -DVERSIE4=1.0.0.0 -DICOON=klok.ico -DUIT=klok-1.0-setup.exe
;            -DBESTANDEN=bestanden.nsh -DVERWIJDER=verwijder.nsh -DKILOBYTES=40000 klok.nsi
;
; It installs the program's folder, as the script put it together, into
; Program Files\Klok for every user of the computer, with an entry in the Start menu and
; an uninstaller in Apps & features. BESTANDEN installs each file of that folder and
; VERWIJDER removes each again, so the uninstaller takes away what was put there and
; nothing else: the settings each user saved in %APPDATA%\klok stay theirs. It lets
; the clock in the network be reached from the club's own network: an inbound rule of
; Windows' firewall for klok.exe on private networks, which the uninstaller removes.
; /S installs (and uninstalls) silently.

; A 64-bit installer, as the program is: it runs where the program can, and under a
; Wine with no 32-bit part.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "WinVer.nsh"

!define SLEUTEL "Software\Microsoft\Windows\CurrentVersion\Uninstall\klok"

Name "Klok"
OutFile "${UIT}"
InstallDir "$PROGRAMFILES64\Klok"
InstallDirRegKey HKLM "${SLEUTEL}" "InstallLocation"
BrandingText "Klok ${VERSIE}"

VIProductVersion "${VERSIE4}"
VIFileVersion "${VERSIE4}"
VIAddVersionKey /LANG=1043 "ProductName" "Klok"
VIAddVersionKey /LANG=1043 "ProductVersion" "${VERSIE}"
VIAddVersionKey /LANG=1043 "FileVersion" "${VERSIE}"
VIAddVersionKey /LANG=1043 "FileDescription" "Installatie van Klok ${VERSIE}"
VIAddVersionKey /LANG=1043 "CompanyName" "the klok developers"
VIAddVersionKey /LANG=1043 "LegalCopyright" "Copyright 2026 the klok developers"

!define MUI_ICON "${ICOON}"
!define MUI_UNICON "${ICOON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\klok.exe"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Dutch"

; The program is built for Windows 10 and later, as Qt 6 is.
!macro Geschikt
    ${IfNot} ${AtLeastWin10}
        MessageBox MB_ICONSTOP "Klok vraagt Windows 10 of later." /SD IDOK
        Abort
    ${EndIf}
    SetRegView 64
    SetShellVarContext all
!macroend

; The firewall rule, by its name and the program. netsh runs through nsExec: without a
; console window, and given up on if it says nothing for 30 s, so that it cannot hold up
; the installation; whatever it answers, the clock is installed (without the rule
; Windows asks whoever first starts the clock in the network).
!macro Firewall Opdracht Rest
    nsExec::ExecToLog /TIMEOUT=30000 '"$SYSDIR\netsh.exe" advfirewall firewall ${Opdracht} rule name="Klok" program="$INSTDIR\klok.exe" ${Rest}'
    Pop $0
    DetailPrint "netsh: $0"
!macroend

Function .onInit
    !insertmacro Geschikt
FunctionEnd

Function un.onInit
    !insertmacro Geschikt
FunctionEnd

Section "Klok"
    !include "${BESTANDEN}"
    SetOutPath "$INSTDIR"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortcut "$SMPROGRAMS\Klok.lnk" "$INSTDIR\klok.exe" "" "$INSTDIR\klok.exe" 0 \
        SW_SHOWNORMAL "" "Telt de ronden en wisseltijden van een clubcompetitie of toernooi af"

    WriteRegStr HKLM "${SLEUTEL}" "DisplayName" "Klok"
    WriteRegStr HKLM "${SLEUTEL}" "DisplayVersion" "${VERSIE}"
    WriteRegStr HKLM "${SLEUTEL}" "DisplayIcon" "$INSTDIR\klok.exe,0"
    WriteRegStr HKLM "${SLEUTEL}" "Publisher" "the klok developers"
    WriteRegStr HKLM "${SLEUTEL}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${SLEUTEL}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${SLEUTEL}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${SLEUTEL}" "NoModify" 1
    WriteRegDWORD HKLM "${SLEUTEL}" "NoRepair" 1
    WriteRegDWORD HKLM "${SLEUTEL}" "EstimatedSize" ${KILOBYTES}

    ; Pages on the club's network (private) may reach the clock; on a public network
    ; (a station, a hotel) the firewall keeps them out. A reinstall replaces the rule
    ; rather than adding a second.
    !insertmacro Firewall delete ""
    !insertmacro Firewall add "dir=in action=allow enable=yes profile=private"
SectionEnd

Section "Uninstall"
    !insertmacro Firewall delete ""
    !include "${VERWIJDER}"
    Delete "$INSTDIR\uninstall.exe"
    Delete "$SMPROGRAMS\Klok.lnk"
    ; Only when empty: whatever else someone put there stays.
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${SLEUTEL}"
SectionEnd
