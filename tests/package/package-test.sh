#!/usr/bin/env bash
# The shipped packages, made by scripts/lib/make-packages from the built executable:
#  1. the MSI tables read back with msiinfo, against a table of the rows they must hold;
#  2. the signatures: they verify against the test CA and no other, one changed byte fails,
#     signing again gives the same bytes, removing the signature gives the unsigned bytes;
#  3. a round trip in the Wine prefix of the test run: install, /check from the installed
#     program, the next version over it, an older one refused, removal; settings.ini and
#     the backup folder are left as they were.
# Usage: package-test.sh PROJECT_ROOT EXE VERSION WORKDIR (WINEPREFIX set, as scripts/test does)
set -uo pipefail
root="${1:?usage: package-test.sh PROJECT_ROOT EXE VERSION WORKDIR}"
exe="${2:?}" version="${3:?}" work="${4:?}"

failures=0
fail() { echo "package-test: FAIL: $*"; failures=$((failures + 1)); }
ok() { echo "package-test: ok: $*"; }
check() {  # what, command...: ok when the command succeeds
  local what="$1"; shift
  if "$@"; then ok "$what"; else fail "$what"; fi
}
equal() {  # what, actual, expected
  if [ "$2" = "$3" ]; then ok "$1"; else fail "$1: \"$2\", expected \"$3\""; fi
}

# The packages of this version, of the next one and of an older one: all hold this exe.
IFS=. read -r major minor patch <<<"$version"
next="$major.$minor.$((patch + 1))"
if [ "$patch" -gt 0 ]; then older="$major.$minor.$((patch - 1))"
elif [ "$minor" -gt 0 ]; then older="$major.$((minor - 1)).0"
else older="$((major - 1)).0.0"; fi

export SOURCE_DATE_EPOCH=1765584000  # the signing time, so that signing is repeatable
rm -rf "$work"
mkdir -p "$work"
for v in "$version" "$next" "$older"; do
  if ! "$root/scripts/lib/make-packages" "$exe" "$v" "$work/$v" >"$work/make-$v.log" 2>&1; then
    cat "$work/make-$v.log"
    fail "make-packages $v"
    exit 1
  fi
done
cur="$work/$version"

# --- 1. the tables -------------------------------------------------------------------
rows() {  # msi table: the rows, without the three header lines, sorted
  msiinfo export "$1" "$2" | tr -d '\r' | tail -n +4 | LC_ALL=C sort
}
property() { rows "$1" Property | awk -F'\t' -v p="$2" '$1 == p {print $2}'; }
guid_re='^\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\}$'
upgrade_code='{CF6913AF-629B-4E01-979D-2AF6ED22ADD4}'  # never to change: it links all versions
exe_size="$(stat -c %s "$cur/velotune.exe")"

# The rows each package must hold, fields separated by "|". @PC@ is the package's product
# code and @CID@ its component's code, both checked on their own below.
expected_rows() {  # arch table
  local pf=ProgramFilesFolder component_attributes=0
  [ "$1" = x64 ] && pf=ProgramFiles64Folder component_attributes=256
  case "$2" in
    Property) cat <<EOF
ALLUSERS|1
ARPNOMODIFY|1
ARPNOREPAIR|1
ARPPRODUCTICON|velotune.ico
Manufacturer|Corvalen
ProductCode|@PC@
ProductLanguage|1033
ProductName|Corvalen - Velotune
ProductVersion|$version
SecureCustomProperties|WIX_DOWNGRADE_DETECTED;WIX_UPGRADE_DETECTED
UpgradeCode|$upgrade_code
EOF
    ;;
    Upgrade) cat <<EOF
$upgrade_code||$version||1||WIX_UPGRADE_DETECTED
$upgrade_code|$version|||2||WIX_DOWNGRADE_DETECTED
EOF
    ;;
    LaunchCondition) echo "NOT WIX_DOWNGRADE_DETECTED|A newer version of Corvalen - Velotune is already installed." ;;
    Directory) cat <<EOF
TARGETDIR||SourceDir
$pf|TARGETDIR|.
CorvalenFolder|$pf|Corvalen
INSTALLDIR|CorvalenFolder|Velotune
ProgramMenuFolder|TARGETDIR|.
EOF
    ;;
    Component) echo "VelotuneExe|@CID@|INSTALLDIR|$component_attributes||velotune.exe" ;;
    File) echo "velotune.exe|VelotuneExe|velotune.exe|$exe_size|$version.0|1033|512|1" ;;
    FeatureComponents) echo "Complete|VelotuneExe" ;;
    Shortcut) echo "StartMenuShortcut|ProgramMenuFolder|Corvalen - Velotune|VelotuneExe|[#velotune.exe]|||||||INSTALLDIR||||" ;;
    # Nothing else is installed, registered or removed: not settings.ini, not the backup.
    MsiFileHash | RemoveFile | CreateFolder | Registry | CustomAction) ;;
  esac
}

declare -A product_codes=()
for arch in x86 x64; do
  msi="$cur/Velotune-$version-$arch.msi"
  pc="$(property "$msi" ProductCode)"
  cid="$(rows "$msi" Component | cut -f2)"
  [[ "$pc" =~ $guid_re ]] && ok "$arch: product code $pc" || fail "$arch: product code \"$pc\""
  [[ "$cid" =~ $guid_re ]] && ok "$arch: component code $cid" || fail "$arch: component code \"$cid\""
  product_codes[$arch]="$pc"
  product_codes[$arch-cid]="$cid"
  for table in Property Upgrade LaunchCondition Directory Component File FeatureComponents Shortcut \
               MsiFileHash RemoveFile CreateFolder Registry CustomAction; do
    expected="$(expected_rows "$arch" "$table" | sed "s/@PC@/$pc/; s/@CID@/$cid/" | tr '|' '\t' | LC_ALL=C sort)"
    actual="$(rows "$msi" "$table")"
    if [ "$actual" = "$expected" ]; then
      ok "$arch: table $table"
    else
      fail "$arch: table $table differs (- expected, + actual):"
      diff <(echo "$expected") <(echo "$actual") | sed -n 's/^[<>]/  &/p' | sed 's/^  </  -/; s/^  >/  +/'
    fi
  done
  # An older version leaves before this one goes in, so an upgrade needs no file-version
  # rules to replace the program.
  seq_of() { rows "$msi" InstallExecuteSequence | awk -F'\t' -v a="$1" '$1 == a {print $3}'; }
  rep="$(seq_of RemoveExistingProducts)" iv="$(seq_of InstallValidate)" ii="$(seq_of InstallInitialize)"
  if [ -n "$rep" ] && [ "$rep" -gt "$iv" ] && [ "$rep" -lt "$ii" ]; then
    ok "$arch: the older version is removed first ($iv < $rep < $ii)"
  else
    fail "$arch: RemoveExistingProducts at \"$rep\", not between InstallValidate ($iv) and InstallInitialize ($ii)"
  fi
  template="$(msiinfo suminfo "$msi" | tr -d '\r' | sed -n 's/^Template: //p')"
  case "$arch" in x86) want="Intel;1033" ;; x64) want="x64;1033" ;; esac
  equal "$arch: platform of the package" "$template" "$want"
  # The package carries the signed program, byte for byte.
  rm -rf "$work/extract-$arch"
  mkdir -p "$work/extract-$arch"
  (cd "$work/extract-$arch" && msiextract "$msi" >/dev/null)
  found="$(find "$work/extract-$arch" -type f -name velotune.exe)"
  check "$arch: the package holds the signed velotune.exe" cmp -s "$found" "$cur/velotune.exe"
done
[ "${product_codes[x86]}" != "${product_codes[x64]}" ] && ok "x86 and x64 have their own product codes" \
  || fail "x86 and x64 share the product code ${product_codes[x86]}"
[ "${product_codes[x86-cid]}" != "${product_codes[x64-cid]}" ] && ok "x86 and x64 have their own component codes" \
  || fail "x86 and x64 share the component code ${product_codes[x86-cid]}"
for arch in x86 x64; do
  next_pc="$(property "$work/$next/Velotune-$next-$arch.msi" ProductCode)"
  [ "$next_pc" != "${product_codes[$arch]}" ] && ok "$arch: $next has a product code of its own" \
    || fail "$arch: $next has the product code of $version"
  equal "$arch: $next keeps the upgrade code" "$(property "$work/$next/Velotune-$next-$arch.msi" UpgradeCode)" "$upgrade_code"
done

# --- 2. the signatures ---------------------------------------------------------------
verify() {  # file ca
  osslsigncode verify -CAfile "$2" -in "$1" >"$work/verify.log" 2>&1
}
files=(velotune.exe "Velotune-$version-x86.msi" "Velotune-$version-x64.msi")
for f in "${files[@]}"; do
  check "$f verifies against the test CA" verify "$cur/$f" "$cur/test-signing-ca.pem"
  check "$f is signed with SHA-256" grep -q '^Message digest algorithm *: SHA256' "$work/verify.log"
  if verify "$cur/$f" "$work/$next/test-signing-ca.pem"; then
    fail "$f verifies against another CA"
  else
    ok "$f does not verify against another CA"
  fi

  # One changed byte: in the middle of the program; in an MSI inside its cabinet, which the
  # signature covers (a byte in the container's free space would not be covered).
  cp "$cur/$f" "$work/changed"
  case "$f" in
    *.exe) offset=$(( $(stat -c %s "$work/changed") / 2 )) ;;
    *.msi) offset=$(( $(LC_ALL=C grep -obUa 'MSCF' "$work/changed" | head -n 1 | cut -d: -f1) + 4 )) ;;
  esac
  byte="$(od -An -tu1 -j "$offset" -N1 "$work/changed" | tr -d ' ')"
  printf "\\$(printf '%03o' $(( (byte + 1) % 256 )))" | dd of="$work/changed" bs=1 seek="$offset" conv=notrunc 2>/dev/null
  if cmp -s "$work/changed" "$cur/$f"; then
    fail "$f: the byte at $offset could not be changed"
  elif verify "$work/changed" "$cur/test-signing-ca.pem"; then
    fail "$f with one changed byte (at $offset) still verifies"
  else
    ok "$f with one changed byte (at $offset) fails verification"
  fi

  # Signed again with the same certificate and time: the same bytes.
  rm -f "$work/again"
  osslsigncode sign -certs "$cur/test-signing.pem" -key "$cur/test-signing.key" -h sha256 \
    -n "Corvalen - Velotune" -comm -time "$SOURCE_DATE_EPOCH" -in "$cur/unsigned/$f" -out "$work/again" >/dev/null
  check "$f signed again is the same, byte for byte" cmp -s "$work/again" "$cur/$f"

  # Without its signature, the unsigned file again.
  rm -f "$work/removed"
  osslsigncode remove-signature -in "$cur/$f" -out "$work/removed" >/dev/null
  check "$f without its signature is the unsigned file" cmp -s "$work/removed" "$cur/unsigned/$f"
done
check "the unsigned velotune.exe is the built one" cmp -s "$cur/unsigned/velotune.exe" "$exe"
check "SHA256SUMS lists the three signed files" bash -c "cd '$cur' && sha256sum --quiet -c SHA256SUMS"
# A rebuild with the same certificate and time signs the program alike.
cp "$cur/velotune.exe" "$work/first.exe"
first_pc="${product_codes[x64]}"
"$root/scripts/lib/make-packages" "$exe" "$version" "$cur" >"$work/make-again.log" 2>&1 \
  || fail "make-packages $version a second time"
check "a second run signs velotune.exe to the same bytes" cmp -s "$work/first.exe" "$cur/velotune.exe"
equal "a second run gives the same product code" "$(property "$cur/Velotune-$version-x64.msi" ProductCode)" "$first_pc"

# A key of one's own, from the environment: the test certificate again, its key encrypted
# with a password read from a file, both outside the project folder. Same certificate, key
# and time: the same signed bytes, and no test CA made.
own="$(mktemp -d)"
openssl pkey -in "$cur/test-signing.key" -aes256 -passout pass:velotune-test -out "$own/key.pem" 2>/dev/null
echo velotune-test >"$own/pass"
if VELOTUNE_SIGN_CERT="$cur/test-signing.pem" VELOTUNE_SIGN_KEY="$own/key.pem" \
   VELOTUNE_SIGN_PASS_FILE="$own/pass" "$root/scripts/lib/make-packages" "$exe" "$version" "$own/out" \
   >"$work/make-own.log" 2>&1; then
  check "signed with the key given in the environment" cmp -s "$own/out/velotune.exe" "$cur/velotune.exe"
  check "the MSI signed with that key verifies" verify "$own/out/Velotune-$version-x64.msi" "$cur/test-signing-ca.pem"
  check "no test CA made when a key is given" test ! -e "$own/out/test-signing-ca.pem"
else
  cat "$work/make-own.log"
  fail "make-packages with a key from the environment"
fi
# A key inside the project folder is refused before anything is signed.
cp "$own/key.pem" "$root/build/key-inside-project.pem"
if VELOTUNE_SIGN_CERT="$cur/test-signing.pem" VELOTUNE_SIGN_KEY="$root/build/key-inside-project.pem" \
   VELOTUNE_SIGN_PASS_FILE="$own/pass" "$root/scripts/lib/make-packages" "$exe" "$version" "$own/refused" \
   >"$work/make-refused.log" 2>&1; then
  fail "a key inside the project folder was used"
elif grep -q 'inside the project folder' "$work/make-refused.log" && [ ! -e "$own/refused/velotune.exe" ]; then
  ok "a key inside the project folder is refused"
else
  cat "$work/make-refused.log"
  fail "make-packages failed, but not for the key inside the project folder"
fi
rm -rf "$own" "$root/build/key-inside-project.pem"

# --- 3. the round trip under Wine ----------------------------------------------------
if [ -z "${WINEPREFIX:-}" ] || [ ! -d "$WINEPREFIX/drive_c" ]; then
  fail "no Wine prefix (WINEPREFIX): run through scripts/test"
  echo "package-test: $failures check(s) failed"
  exit 1
fi
drive_c="$WINEPREFIX/drive_c"
pf64="$drive_c/Program Files/Corvalen/Velotune"
pf32="$drive_c/Program Files (x86)/Corvalen/Velotune"
backup="$drive_c/ProgramData/Corvalen/Velotune"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
# The packages are copied to a folder without blanks, so that cmd takes the paths as they are.
media="$drive_c/velotune-package-test"

# msiexec's exit code, read on the Windows side: bash sees only its lowest eight bits.
msiexec_rc() {
  wine cmd /c "msiexec $* /qn & echo RC=%ERRORLEVEL%" 2>/dev/null | tr -d '\r' | sed -n 's/^RC=//p' | tail -n 1
}
entries() { wine uninstaller --list 2>/dev/null | tr -d '\r' | grep '|||Corvalen - Velotune$'; }
entry_count() { entries | grep -c . ; }
display_version() {  # product code, registry view (64 or 32)
  wine reg query "$uninstall_key\\$1" /v DisplayVersion "/reg:$2" 2>/dev/null | tr -d '\r' \
    | awk '$1 == "DisplayVersion" {print $3}'
}
shortcuts() { find "$drive_c" -name 'Corvalen - Velotune.lnk' 2>/dev/null | grep -c . ; }
snapshot() {  # the backup folder's files and their contents
  (cd "$backup" 2>/dev/null && find . -type f -exec sha256sum {} + | LC_ALL=C sort)
}
remove_leftovers() {
  local code
  for code in $(entries | cut -d'|' -f1); do msiexec_rc /x "$code" >/dev/null; done
}

# What the prefix held before: put back at the end, whatever happens.
had_backup=0 had_vendor=0
[ -d "$(dirname "$backup")" ] && had_vendor=1
if [ -d "$backup" ]; then had_backup=1; rm -rf "$work/backup-before"; cp -a "$backup" "$work/backup-before"; fi
restore_prefix() {
  remove_leftovers
  rm -rf "$media" "$pf64" "$pf32"
  rmdir "$drive_c/Program Files/Corvalen" "$drive_c/Program Files (x86)/Corvalen" 2>/dev/null
  rm -rf "$backup"
  [ "$had_vendor" = 0 ] && rmdir "$(dirname "$backup")" 2>/dev/null
  if [ "$had_backup" = 1 ]; then
    # The copy goes too: a backup file has no business in the build tree.
    cp -a "$work/backup-before" "$backup" && rm -rf "$work/backup-before"
  fi
}
trap restore_prefix EXIT
remove_leftovers
mkdir -p "$media" "$backup"
cp "$cur"/*.msi "$work/$next"/*.msi "$work/$older"/*.msi "$media/"
echo "written by the package test" >"$backup/left-by-package-test.txt"
before_install="$(snapshot)"
win_media='C:\velotune-package-test'

equal "install $version (x64)" "$(msiexec_rc /i "$win_media\\Velotune-$version-x64.msi")" 0
check "velotune.exe is in Program Files\\Corvalen\\Velotune, signed" cmp -s "$pf64/velotune.exe" "$cur/velotune.exe"
equal "one entry in the uninstall list" "$(entry_count)" 1
equal "Add/Remove Programs shows $version" "$(display_version "${product_codes[x64]}" 64)" "$version"
equal "a Start menu shortcut" "$(shortcuts)" 1
equal "install left the backup folder alone" "$(snapshot)" "$before_install"

rm -f "$backup/VLT_Check.csv"
wine 'C:\Program Files\Corvalen\Velotune\velotune.exe' /check >/dev/null 2>&1
rc=$?
case "$rc" in 0 | 1 | 2) ok "/check from the installed program ended with $rc" ;;
  *) fail "/check from the installed program ended with $rc" ;; esac
check "/check wrote its result file" test -f "$backup/VLT_Check.csv"

printf '[Main]\r\nGeneral Tweaks=1\r\n' >"$pf64/settings.ini"
cp "$pf64/settings.ini" "$work/settings-before.ini"
before_upgrade="$(snapshot)"

equal "install $next over $version" "$(msiexec_rc /i "$win_media\\Velotune-$next-x64.msi")" 0
next_pc="$(property "$work/$next/Velotune-$next-x64.msi" ProductCode)"
equal "one entry left after the upgrade" "$(entry_count)" 1
equal "the entry is $next" "$(display_version "$next_pc" 64)" "$next"
check "velotune.exe of $next in place" cmp -s "$pf64/velotune.exe" "$work/$next/velotune.exe"
check "settings.ini kept by the upgrade" cmp -s "$pf64/settings.ini" "$work/settings-before.ini"

equal "install $older over $next: refused with 1603" "$(msiexec_rc /i "$win_media\\Velotune-$older-x64.msi")" 1603
equal "still one entry, $next" "$(entries | cut -d'|' -f1)" "$next_pc"
check "velotune.exe still in place after the refusal" test -f "$pf64/velotune.exe"

equal "uninstall" "$(msiexec_rc /x "$next_pc")" 0
equal "no entry left" "$(entry_count)" 0
check "velotune.exe removed" test ! -e "$pf64/velotune.exe"
equal "the shortcut removed" "$(shortcuts)" 0
check "settings.ini left in place" cmp -s "$pf64/settings.ini" "$work/settings-before.ini"
equal "install, upgrade and removal left the backup folder alone" "$(snapshot)" "$before_upgrade"

# The 32-bit package on 64-bit Windows: Program Files (x86).
equal "install $version (x86)" "$(msiexec_rc /i "$win_media\\Velotune-$version-x86.msi")" 0
check "the x86 package puts velotune.exe in Program Files (x86)" cmp -s "$pf32/velotune.exe" "$cur/velotune.exe"
equal "Add/Remove Programs shows $version (32-bit view)" "$(display_version "${product_codes[x86]}" 32)" "$version"
equal "uninstall (x86)" "$(msiexec_rc /x "${product_codes[x86]}")" 0
check "the x86 velotune.exe removed" test ! -e "$pf32/velotune.exe"
equal "no entry left (x86)" "$(entry_count)" 0

if [ "$failures" -ne 0 ]; then
  echo "package-test: $failures check(s) failed"
  exit 1
fi
echo "package-test: every check passed"
