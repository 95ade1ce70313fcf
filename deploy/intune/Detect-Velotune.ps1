# Intune remediation, detection script (Windows PowerShell 5.1, run as SYSTEM, 64-bit).
# Asks velotune.exe whether the PC still holds the selection of the settings.ini beside it
# and passes its answer on. Intune starts the remediation script for exit code 1 only:
# 0 the PC matches (without issues); 1 something differs, so the remediation runs; 2 the PC
# could not be read (no user logged on for the per-user tweaks, a key that may not be
# opened, an unreadable settings.ini): Intune shows the detection as failed and runs no
# remediation, since applying again would not help; it needs a person.
# Install the program with the MSI package first (a line-of-business app) and put the chosen
# settings.ini beside it (the package does not carry one; see docs/installing.md); the check
# writes nothing but VLT_Check.csv and VLT_Check.json beside the backup.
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

# A GUI program: Start-Process -Wait is the way to wait for it and read its exit code.
$Check = Start-Process -FilePath $Program -ArgumentList '/check' -WorkingDirectory $Folder `
    -Wait -PassThru
switch ($Check.ExitCode) {
    0 { Write-Output 'The PC holds the Velotune selection.' }
    1 { Write-Output 'The PC differs from the Velotune selection.' }
    2 { Write-Output 'Nothing differs, but some values could not be read (see VLT_Check.csv).' }
    default { Write-Output "velotune.exe /check ended with $($Check.ExitCode)." }
}
exit $Check.ExitCode
