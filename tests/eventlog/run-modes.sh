#!/usr/bin/env bash
# Whole runs of /silent, /check and /restore under Wine's trace of the event log: each run
# registers the source "Velotune" once and reports one event with the mode's message id,
# the type of its exit code and its insertion strings; and leaves a summary file that
# Python's json reads, with the fields, types and values of that run.
#   run-modes.sh <wine-run> <velotune.exe> <python3> <version>
set -u
wine_run=$1 exe=$2 python=$3 version=$4
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
prefix="${WINEPREFIX:-$root/build/wineprefix-test}"
folder="$prefix/drive_c/ProgramData/Corvalen/Velotune"
failed=0
fail() { echo "FAIL: $*"; failed=1; }

# A copy of its own, so no settings.ini of another test lies beside it.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$exe" "$work/velotune.exe"

run_mode() {  # switch, message id, summary file, source expected (or "null")
  local switch=$1 id=$2 summary=$3 source=$4
  rm -f "$folder/$summary"
  WINEDEBUG=+eventlog,fixme+advapi "$wine_run" "Z:$work/velotune.exe" "$switch" >"$work/trace" 2>&1
  local rc=$?
  echo "$switch: exit code $rc"
  local registered reported type
  registered=$(grep -c 'RegisterEventSourceW ((null),L"Velotune")' "$work/trace")
  reported=$(grep -c ':ReportEventW (' "$work/trace")
  [ "$registered" = 1 ] || fail "$switch: source registered $registered times"
  [ "$reported" = 1 ] || { fail "$switch: $reported events"; return; }
  # ReportEventW (handle,type,category,id,...)
  IFS=, read -r _ type _ event _ < <(grep -o ':ReportEventW ([^)]*' "$work/trace" | sed 's/^:ReportEventW (//')
  case $rc in 0) want=0x0004 ;; 1) want=0x0002 ;; *) want=0x0001 ;; esac
  [ "$type" = "$want" ] || fail "$switch: event type $type for exit code $rc"
  [ "$event" = "$(printf '0x%08x' "$id")" ] || fail "$switch: event id $event, not $id"
  mapfile -t strings < <(grep -o 'eventlog:ReportEventW L".*"$' "$work/trace" |
                         sed -E 's/^eventlog:ReportEventW L"(.*)"$/\1/; s/\\\\/\\/g')
  [ "${#strings[@]}" = 8 ] || fail "$switch: ${#strings[@]} insertion strings"
  [ "${strings[0]}" = "$rc" ] || fail "$switch: first string ${strings[0]}, exit code $rc"
  [ -f "$folder/$summary" ] || { fail "$switch: no $summary"; return; }
  "$python" - "$folder/$summary" "$switch" "$rc" "$source" "${strings[7]}" "$version" <<'PY' || fail "$switch: $summary"
import json, re, sys
path, switch, rc, source, event_file, version = sys.argv[1:]
raw = open(path, "rb").read()
assert not raw.startswith(b"\xef\xbb\xbf"), "byte-order mark"
s = json.loads(raw.decode("utf-8"))
assert set(s) == {"version", "mode", "exitCode", "selectionSource", "counts", "resultFile", "startedAt"}, sorted(s)
assert s["version"] == version, (s["version"], version)
assert s["mode"] == switch[1:], s["mode"]
assert s["exitCode"] == int(rc), s["exitCode"]
assert s["selectionSource"] == (None if source == "null" else source), s["selectionSource"]
assert all(isinstance(k, str) and isinstance(v, int) for k, v in s["counts"].items()), s["counts"]
assert re.fullmatch(r"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ", s["startedAt"]), s["startedAt"]
assert s["resultFile"] == (None if event_file == "none" else event_file), (s["resultFile"], event_file)
print("  %s: %s" % (path.rsplit("/", 1)[-1], json.dumps(s["counts"])))
PY
}

run_mode /silent 1 VLT_LastApply.json initial
run_mode /check 2 VLT_Check.json initial
run_mode /restore 3 VLT_LastRestore.json null
[ $failed = 0 ] && echo "every mode: one event, one summary"
exit $failed
