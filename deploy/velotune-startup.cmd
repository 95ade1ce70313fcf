@echo off
rem Velotune at computer start-up (Group Policy: Computer Configuration > Policies >
rem Windows Settings > Scripts > Startup). Runs as SYSTEM before anyone logs on and
rem applies the selection in the settings.ini on the share with the program that the MSI
rem package installed (docs/installing.md). The computer accounts need read access to the
rem share (e.g. "Domain Computers").
setlocal
set "SETTINGS_SHARE=\\fileserver\Deploy\Velotune"
set "LOG=%SystemRoot%\Temp\velotune-deploy.log"
rem Where the package puts the program: Program Files, or Program Files (x86) for the x86
rem package on 64-bit Windows.
set "VELOTUNE_DIR=%ProgramFiles%\Corvalen\Velotune"
if not exist "%VELOTUNE_DIR%\velotune.exe" if defined ProgramFiles(x86) set "VELOTUNE_DIR=%ProgramFiles(x86)%\Corvalen\Velotune"
if not exist "%VELOTUNE_DIR%\velotune.exe" (
  echo %DATE% %TIME% velotune.exe is not installed>>"%LOG%"
  endlocal & exit /b 2
)
rem The program reads settings.ini beside itself: the share's copy is put there first (when
rem the share cannot be reached, the copy of the last start stays).
copy /y "%SETTINGS_SHARE%\settings.ini" "%VELOTUNE_DIR%\settings.ini" >nul

"%VELOTUNE_DIR%\velotune.exe" /silent
set "RC=%ERRORLEVEL%"
rem 0: everything applied; 1: Windows refused some changes (see "Deployment to many PCs" in README.md).
echo %DATE% %TIME% velotune.exe /silent exit code %RC%>>"%LOG%"
endlocal & exit /b %RC%
