# Intune custom compliance, discovery script (Windows PowerShell 5.1, run as SYSTEM, 64-bit).
# Runs velotune.exe /check and prints what it found as the one line of JSON that Intune reads;
# Velotune-compliance.json beside this script holds the rules Intune applies to it (the PC
# complies when VelotuneCheckExitCode is 0). The figures come from VLT_Check.json, the
# summary the check writes beside the backup; its field names never depend on captions.
# Install the program with the MSI package first and put the chosen settings.ini beside it.
$ErrorActionPreference = 'Stop'
# Where the MSI package puts the program: Program Files (the x64 package, or the x86 one on
# 32-bit Windows), or Program Files (x86) (the x86 package on 64-bit Windows).
$Folder = Join-Path $env:ProgramFiles 'Corvalen\Velotune'
if (-not (Test-Path -LiteralPath (Join-Path $Folder 'velotune.exe')) -and ${env:ProgramFiles(x86)}) {
    $Folder = Join-Path ${env:ProgramFiles(x86)} 'Corvalen\Velotune'
}
$Program = Join-Path $Folder 'velotune.exe'
$SummaryPath = Join-Path $env:ProgramData 'Corvalen\Velotune\VLT_Check.json'

# -1 and an empty source: the program or its summary was not there to ask.
$Result = [ordered]@{
    VelotuneCheckExitCode   = -1
    VelotuneDiffers         = -1
    VelotuneUnreadable      = -1
    VelotuneSelectionSource = ''
}
if (Test-Path -LiteralPath $Program) {
    # A summary left by an earlier check must not pass for this one.
    Remove-Item -LiteralPath $SummaryPath -ErrorAction SilentlyContinue
    # A GUI program: Start-Process -Wait is the way to wait for it and read its exit code.
    $Check = Start-Process -FilePath $Program -ArgumentList '/check' -WorkingDirectory $Folder `
        -Wait -PassThru
    $Result.VelotuneCheckExitCode = [int64]$Check.ExitCode
    if (Test-Path -LiteralPath $SummaryPath) {
        # The file is plain ASCII (other characters are \u escapes), so any encoding reads it.
        $Summary = Get-Content -LiteralPath $SummaryPath -Raw | ConvertFrom-Json
        $Result.VelotuneDiffers = [int64]$Summary.counts.differs
        $Result.VelotuneUnreadable = [int64]$Summary.counts.unreadable
        $Result.VelotuneSelectionSource = [string]$Summary.selectionSource
    }
}
return $Result | ConvertTo-Json -Compress
