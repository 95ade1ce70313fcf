# Intune remediation, remediation script (Windows PowerShell 5.1, run as SYSTEM, 64-bit).
# Runs when the detection script said 1: applies the selection of the settings.ini beside
# velotune.exe and passes its exit code on (0 applied, 1 Windows refused some changes).
# What was changed lies in VLT_LastApply.csv beside the backup
# (%ProgramData%\Corvalen\Velotune).
$ErrorActionPreference = 'Stop'
# Where the MSI package puts the program: Program Files (the x64 package, or the x86 one on
# 32-bit Windows), or Program Files (x86) (the x86 package on 64-bit Windows).
$Folder = Join-Path $env:ProgramFiles 'Corvalen\Velotune'
if (-not (Test-Path -LiteralPath (Join-Path $Folder 'velotune.exe')) -and ${env:ProgramFiles(x86)}) {
    $Folder = Join-Path ${env:ProgramFiles(x86)} 'Corvalen\Velotune'
}
$Program = Join-Path $Folder 'velotune.exe'

if (-not (Test-Path -LiteralPath $Program)) {
    Write-Output "velotune.exe not found in $Folder"
    exit 1
}

$Apply = Start-Process -FilePath $Program -ArgumentList '/silent' -WorkingDirectory $Folder `
    -Wait -PassThru
Write-Output "velotune.exe /silent ended with $($Apply.ExitCode)."
exit $Apply.ExitCode
