@echo off
rem Velotune rollback at computer start-up (Group Policy: Computer Configuration > Policies >
rem Windows Settings > Scripts > Startup), in place of velotune-startup.cmd. Runs as SYSTEM
rem before anyone logs on and restores each PC from its own backup files
rem (VLT_Backup.reg and VLT_Backup_Services.reg). It runs once per PC: a marker beside the
rem backup keeps later starts from restoring again.
setlocal
rem The program that the MSI package installed: Program Files, or Program Files (x86) for
rem the x86 package on 64-bit Windows.
set "VELOTUNE_DIR=%ProgramFiles%\Corvalen\Velotune"
if not exist "%VELOTUNE_DIR%\velotune.exe" if defined ProgramFiles(x86) set "VELOTUNE_DIR=%ProgramFiles(x86)%\Corvalen\Velotune"
set "LOG=%SystemRoot%\Temp\velotune-deploy.log"
if defined ProgramData (set "BACKUP_DIR=%ProgramData%\Corvalen\Velotune") else (set "BACKUP_DIR=%ALLUSERSPROFILE%\Application Data\Corvalen\Velotune")
if exist "%BACKUP_DIR%\rollback.done" endlocal & exit /b 0

"%VELOTUNE_DIR%\velotune.exe" /restore
set "RC=%ERRORLEVEL%"
rem 0: everything restored; 1: some rows refused (at start-up the per-user values, since
rem nobody is logged on); 2: nothing restored (no backup, or a backup that was refused).
rem The rows are in "%BACKUP_DIR%\VLT_LastRestore.csv".
echo %DATE% %TIME% velotune.exe /restore exit code %RC%>>"%LOG%"
if "%RC%"=="0" echo %DATE% %TIME%>"%BACKUP_DIR%\rollback.done"
if "%RC%"=="1" echo %DATE% %TIME%>"%BACKUP_DIR%\rollback.done"
endlocal & exit /b %RC%
