#!/usr/bin/env bash
# Shows that check-exe.sh refuses a bad executable: it must fail, and name each fault.
# Usage: expect-faults.sh CHECK-SCRIPT BAD-EXE OBJDUMP
set -uo pipefail
check="$1" exe="$2" objdump="$3"
# A limit below the fixture's size: the size check must be able to fail too.
output="$(bash "$check" "$exe" "$objdump" 1024 2>&1)"
status=$?
echo "$output"
problems=0
if [ "$status" -eq 0 ]; then
  echo "expect-faults: check-exe.sh passed an executable it must refuse"
  problems=1
fi
expected=(
  "FAIL: subsystem version is 6.0"
  "FAIL: imports uxtheme.dll"
  "FAIL: imports GetTickCount64, which Windows XP lacks"
  "FAIL: imports RegDeleteKeyExW, which Windows XP lacks"
  "FAIL: Wow64DisableWow64FsRedirection is not looked up at run time"
  "FAIL: no version resource"
  "FAIL: no manifest"
  "bytes, above the limit of 1024"
)
for text in "${expected[@]}"; do
  if ! grep -qF -- "$text" <<<"$output"; then
    echo "expect-faults: missing the failure \"$text\""
    problems=1
  fi
done
[ "$problems" -eq 0 ] && echo "expect-faults: every fault of the bad executable was named"
exit "$problems"
