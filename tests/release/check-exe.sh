#!/usr/bin/env bash
# Release checks of the shipped executable, read from the file itself on the Linux side:
#  - it imports only DLLs that every Windows from XP on has, and none of their functions
#    that XP lacks (those are looked up at run time);
#  - the run-time lookups of the newer functions are still there;
#  - it is a 32-bit GUI program for subsystem version 5.01 (XP's loader refuses more);
#  - it carries the version resource of the project version and the manifest (that
#    version, administrator rights, common controls 6, DPI awareness, the supported-OS list).
# Usage: check-exe.sh EXE [OBJDUMP]. Prints every failure and exits 1 when there is one.
# The version to expect (four parts, as 1.2.3.0) comes from CMake in VELOTUNE_FILE_VERSION.
set -uo pipefail

exe="${1:?usage: check-exe.sh EXE [OBJDUMP]}"
objdump="${2:-i686-w64-mingw32-objdump}"
version="${VELOTUNE_FILE_VERSION:?set VELOTUNE_FILE_VERSION to the version to expect}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
post_xp_list="$here/post-xp-imports.txt"

failures=0
fail() { echo "check-exe: FAIL: $*"; failures=$((failures + 1)); }
ok() { echo "check-exe: ok: $*"; }

if [ ! -f "$exe" ]; then
  echo "check-exe: FAIL: $exe does not exist (build the product first)"
  exit 1
fi

# DLLs that come with every Windows from XP SP3 on. uxtheme.dll is left out on purpose:
# visual styles can be switched off, and a program that needs it should load it itself.
allowed_dlls="kernel32.dll user32.dll gdi32.dll advapi32.dll shell32.dll comctl32.dll
comdlg32.dll msimg32.dll msvcrt.dll ole32.dll oleaut32.dll shlwapi.dll version.dll"

headers="$("$objdump" -p "$exe" 2>&1)" || { fail "$objdump cannot read $exe"; exit 1; }

# --- architecture, subsystem ---------------------------------------------------------
grep -q 'file format pei-i386' <<<"$headers" || fail "not a 32-bit (i386) executable"
grep -Eq '^Subsystem[[:space:]]+00000002' <<<"$headers" || fail "subsystem is not Windows GUI (2)"
major="$(awk '$1 == "MajorSubsystemVersion" {print $2}' <<<"$headers")"
minor="$(awk '$1 == "MinorSubsystemVersion" {print $2}' <<<"$headers")"
if [ "$major.$minor" = "5.1" ]; then
  ok "subsystem version 5.01"
else
  fail "subsystem version is $major.$minor, must be 5.01 (5.1) for Windows XP to load it"
fi

# --- imports -------------------------------------------------------------------------
# objdump lists each DLL as "DLL Name: X", then its functions as "hint-rva hint name".
imports="$(awk '
  /^[[:space:]]*DLL Name:/ { dll = tolower($3); print dll " -"; next }
  /^[[:space:]]*$/ { if (dll != "") dll = ""; next }
  dll != "" && $1 ~ /^[0-9a-f]+$/ && NF >= 3 && $2 ~ /^[0-9]+$/ { print dll " " $3 }
' <<<"$headers")"
dlls="$(awk '$2 == "-" {print $1}' <<<"$imports" | sort -u)"
[ -n "$dlls" ] || fail "no import table found"
for dll in $dlls; do
  if grep -qw -- "$dll" <<<"$allowed_dlls"; then
    ok "imports $dll"
  else
    case "$dll" in
      libstdc++*|libgcc*|libwinpthread*) why="a GCC runtime DLL: link it statically" ;;
      msvcr[0-9]*|msvcp*|vcruntime*|ucrtbase*|api-ms-win-*) why="a runtime that must be installed" ;;
      *) why="not among the DLLs every Windows from XP on has" ;;
    esac
    fail "imports $dll ($why)"
  fi
done

post_xp="$(grep -v '^[[:space:]]*#' "$post_xp_list" | awk 'NF {print $1}' | sort -u)"
newer="$(awk '$2 != "-" {print $2}' <<<"$imports" | sort -u | comm -12 - <(echo "$post_xp"))"
for fn in $newer; do
  fail "imports $fn, which Windows XP lacks: look it up at run time with GetProcAddress"
done
# msvcrt's secure and locale-taking functions came with later versions of the DLL.
crt_newer="$(awk '$1 == "msvcrt.dll" && ($2 ~ /_s$/ || $2 ~ /_l$/) {print $2}' <<<"$imports")"
for fn in $crt_newer; do
  fail "imports msvcrt.dll $fn, which XP's msvcrt.dll lacks"
done
[ -z "$newer$crt_newer" ] && ok "no import of a function that Windows XP lacks"

if grep -Eq '^Entry d [0-9a-f]+ 0*[1-9a-f][0-9a-f]* Delay Import' <<<"$headers"; then
  fail "delay-load imports present: list and review them here before shipping"
fi

# The newer functions the program needs are found by name at run time: the names must be
# in the file, or the code that switches off redirection or deletes in the 64-bit view
# has been lost (or turned into an import, caught above).
for fn in Wow64DisableWow64FsRedirection Wow64RevertWow64FsRedirection RegDeleteKeyExW; do
  if LC_ALL=C grep -aq -- "$fn" "$exe"; then
    ok "$fn is looked up at run time"
  else
    fail "$fn is not looked up at run time (its name is not in the file)"
  fi
done

# --- resources -----------------------------------------------------------------------
# Prints "version FILE PRODUCT" from VS_FIXEDFILEINFO and the manifest (resource 24, id 1).
resources="$(perl "$here/../../scripts/lib/pe-resources.pl" "$exe" 2>&1)"
version_line="$(grep '^version ' <<<"$resources" | head -n 1)"
if [ -z "$version_line" ]; then
  fail "no version resource"
else
  read -r _ file_version product_version <<<"$version_line"
  if [ "$file_version" = "$version" ]; then ok "file version $file_version"
  else fail "file version is $file_version, must be $version"; fi
  if [ "$product_version" = "$version" ]; then ok "product version $product_version"
  else fail "product version is $product_version, must be $version"; fi
fi

manifest="$(sed -n '/^manifest-begin$/,/^manifest-end$/p' <<<"$resources" | sed '1d;$d')"
if [ -z "$manifest" ]; then
  fail "no manifest (resource type 24, id 1)"
else
  flat="$(tr -s '\r\n\t' '   ' <<<"$manifest")"
  check_manifest() {  # regex, what
    if grep -Eiq -- "$1" <<<"$flat"; then ok "manifest: $2"; else fail "manifest lacks $2"; fi
  }
  check_manifest "assemblyIdentity[^>]*name=\"Corvalen\.Velotune\"[^>]*version=\"${version//./\\.}\"" \
    "assemblyIdentity version=\"$version\""
  check_manifest 'requestedExecutionLevel[^>]*level="requireAdministrator"' \
    'requestedExecutionLevel level="requireAdministrator"'
  check_manifest 'name="Microsoft\.Windows\.Common-Controls"[^>]*version="6\.0\.0\.0"|version="6\.0\.0\.0"[^>]*name="Microsoft\.Windows\.Common-Controls"' \
    'the dependency on Microsoft.Windows.Common-Controls 6.0.0.0'
  check_manifest '<([a-z0-9]+:)?dpiAware[^>]*>[[:space:]]*(true|per monitor)' 'dpiAware true'
  declare -A os_ids=(
    [Vista]=e2011457-1546-43c5-a5fe-008deee3d3f0
    [7]=35138b9a-5d96-4fbd-8e2d-a2440225f93a
    [8]=4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38
    [8.1]=1f676c76-80e1-4239-95bb-83d0f6d0da78
    [10/11]=8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a
  )
  for os in Vista 7 8 8.1 10/11; do
    check_manifest "supportedOS[^>]*Id=\"\\{${os_ids[$os]}\\}\"" "supportedOS Windows $os"
  done
fi

if [ "$failures" -ne 0 ]; then
  echo "check-exe: $failures check(s) failed for $exe"
  exit 1
fi
echo "check-exe: every release check passed for $exe"
