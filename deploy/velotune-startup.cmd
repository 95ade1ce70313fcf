@echo off
rem Velotune at computer start-up (Group Policy: Computer Configuration > Policies >
rem Windows Settings > Scripts > Startup). Runs as SYSTEM before anyone logs on and
rem applies the selection in the settings.ini that lies beside velotune.exe on the share.
rem The computer accounts need read access to the share (e.g. "Domain Computers").
setlocal
set "VELOTUNE_DIR=\\fileserver\Deploy\Velotune"
set "LOG=%SystemRoot%\Temp\velotune-deploy.log"

"%VELOTUNE_DIR%\velotune.exe" /silent
set "RC=%ERRORLEVEL%"
rem 0: everything applied; 1: Windows refused some changes (see "Deployment to many PCs" in README.md).
echo %DATE% %TIME% velotune.exe /silent exit code %RC%>>"%LOG%"
endlocal & exit /b %RC%
