# Shared by scripts/test: a test run must leave the clone as it found it. Two things are
# looked at: the files git sees (tracked ones changed, deleted or added; build/ is ignored)
# and backup files (VLT_Backup*) anywhere in the clone outside a Wine prefix, where the
# program must never write one.

# What git sees of the clone, by content, one line per fact: the status lines, a digest
# of the changes to tracked files, and a digest of each untracked file.
clone_state() {  # root
  local root="$1"
  git -C "$root" --no-optional-locks status --porcelain --untracked-files=all | sed 's/^/status /'
  echo "tracked changes $(git -C "$root" --no-optional-locks diff HEAD --binary | sha1sum | cut -c1-40)"
  (cd "$root" && git --no-optional-locks ls-files --others --exclude-standard -z |
     xargs -0 -r sha1sum | sed 's/^\([0-9a-f]*\)  \(.*\)$/untracked \2 \1/')
}

# Backup files of the clone outside the Wine prefixes under build/.
stray_backups() {  # root
  local root="$1"
  find "$root" \( -path "$root/.git" -o -path "$root/build/wineprefix-*" \) -prune -o \
       -name 'VLT_Backup*' -print | sort
}

# Before the run: a backup left in build/ by an earlier run is removed, so that what the
# check finds afterwards was left by this run. Outside build/ nothing is deleted.
HYGIENE_BEFORE=""
hygiene_before() {  # root
  local root="$1" file
  while IFS= read -r file; do
    case "$file" in
      "$root"/build/*) rm -rf -- "$file" ;;
    esac
  done < <(stray_backups "$root")
  HYGIENE_BEFORE="$(clone_state "$root")"
}

# After the run: names each fault and returns non-zero when there is one.
hygiene_after() {  # root
  local root="$1" after stray status=0
  after="$(clone_state "$root")"
  if [ "$after" != "$HYGIENE_BEFORE" ]; then
    echo "hygiene: FAIL: the run changed files of the clone (< before, > after):"
    diff <(echo "$HYGIENE_BEFORE") <(echo "$after") | grep '^[<>]' | sed 's/^/  /'
    status=1
  fi
  stray="$(stray_backups "$root")"
  if [ -n "$stray" ]; then
    echo "hygiene: FAIL: backup files outside a Wine prefix (the program must never write one there):"
    sed "s|^$root/|  |" <<<"$stray"
    status=1
  fi
  return $status
}
