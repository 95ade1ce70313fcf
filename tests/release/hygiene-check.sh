#!/usr/bin/env bash
# Shows that the end-of-run check of scripts/test (scripts/lib/hygiene.sh) catches what a
# test run must not leave behind, and lets a clean run pass. Each case sets up a small
# clone, takes the "before" snapshot, does one thing as a test run might, and compares.
# Usage: hygiene-check.sh HYGIENE-SCRIPT
set -uo pipefail
source "${1:?usage: hygiene-check.sh HYGIENE-SCRIPT}"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Case name | what the run does (run in the clone) | expected: pass or fail
cases=(
  "nothing changed|:|pass"
  "build output written|echo x >build/i686/out.txt|pass"
  "backup inside a Wine prefix|touch build/wineprefix-test/drive_c/VLT_Backup.reg|pass"
  "tracked file changed|echo more >>tracked.txt|fail"
  "tracked file deleted|rm tracked.txt|fail"
  "tracked file already changed, changed again|echo again >>dirty.txt|fail"
  "new file in the sources|echo x >src-new.txt|fail"
  "backup in a test's working folder|touch build/i686/tests/app/VLT_Backup.reg|fail"
  "services backup in the clone's root|touch VLT_Backup_Services.reg|fail"
  "temporary backup file left|touch build/x86_64/VLT_Backup.reg.123.tmp|fail"
)

problems=0
n=0
for entry in "${cases[@]}"; do
  IFS='|' read -r name action expected <<<"$entry"
  n=$((n + 1))
  clone="$work/clone$n"
  mkdir -p "$clone/build/i686/tests/app" "$clone/build/x86_64" "$clone/build/wineprefix-test/drive_c"
  (
    cd "$clone" && git init -q && echo "/build/" >.gitignore && echo a >tracked.txt && echo b >dirty.txt &&
      git add . && git -c user.name=t -c user.email=t@t commit -qm fixture && echo changed >>dirty.txt
  ) || { echo "hygiene-check: cannot make the fixture clone"; exit 1; }
  # A backup left in build/ by an earlier run must not count against this one.
  touch "$clone/build/i686/tests/app/VLT_Backup.reg"
  hygiene_before "$clone"
  (cd "$clone" && eval "$action")
  output="$(hygiene_after "$clone")"
  status=$?
  result=pass
  [ "$status" -ne 0 ] && result=fail
  if [ "$result" = "$expected" ]; then
    echo "hygiene-check: ok: $name ($result)"
  else
    echo "hygiene-check: WRONG: $name: expected $expected, got $result"
    sed 's/^/  /' <<<"$output"
    problems=$((problems + 1))
  fi
  if [ "$result" = fail ] && ! grep -q '^hygiene: FAIL: ' <<<"$output"; then
    echo "hygiene-check: WRONG: $name failed without saying why"
    problems=$((problems + 1))
  fi
done
[ "$problems" -eq 0 ] && echo "hygiene-check: every case as expected"
exit $((problems != 0))
