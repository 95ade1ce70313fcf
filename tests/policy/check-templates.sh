#!/usr/bin/env bash
# The Group Policy templates: the committed files are what the generator makes, both are
# well-formed XML, every string the ADMX names is defined in the ADML, every category and
# support definition referred to exists, and there is one policy per box whose key and
# value name are the box's settings.ini section and key, byte for byte.
#   check-templates.sh <wine-run> <policy_templates.exe> <deploy/policy> <settings-keys.txt>
set -u
wine_run=$1 generator=$2 policy=$3 keys=$4
admx=$policy/Velotune.admx
adml=$policy/en-US/Velotune.adml
failed=0
fail() { echo "FAIL: $*"; failed=1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$wine_run" "$generator" "Z:$work/Velotune.admx" "Z:$work/Velotune.adml" || fail "the generator failed"
cmp -s "$work/Velotune.admx" "$admx" ||
  fail "$admx differs from what the generator makes (cmake --build <tree> --target policy-templates)"
cmp -s "$work/Velotune.adml" "$adml" ||
  fail "$adml differs from what the generator makes (cmake --build <tree> --target policy-templates)"

xmllint --noout "$admx" "$adml" || fail "not well-formed XML"

xp() { xmllint --xpath "$1" "$2" 2>/dev/null; }
ids=$(xp "//*[local-name()='string']/@id" "$adml" | sed -E 's/^ *id="([^"]*)"$/\1/')
[ -z "$(sort <<<"$ids" | uniq -d)" ] || fail "strings defined twice: $(sort <<<"$ids" | uniq -d | tr '\n' ' ')"
for id in $(grep -o '\$(string\.[A-Za-z0-9_]*)' "$admx" | sed -E 's/^\$\(string\.(.*)\)$/\1/' | sort -u); do
  grep -qx "$id" <<<"$ids" || fail "\$(string.$id) is not defined in the ADML"
done

categories=$(xp "//*[local-name()='category']/@name" "$admx" | sed -E 's/^ *name="([^"]*)"$/\1/')
for ref in $(xp "//*[local-name()='parentCategory']/@ref" "$admx" | sed -E 's/^ *ref="([^"]*)"$/\1/' | sort -u); do
  grep -qx "$ref" <<<"$categories" || fail "category $ref is referred to but not defined"
done
supported=$(xp "//*[local-name()='definition']/@name" "$admx" | sed -E 's/^ *name="([^"]*)"$/\1/')
for ref in $(xp "//*[local-name()='policy']/*[local-name()='supportedOn']/@ref" "$admx" |
             sed -E 's/^ *ref="([^"]*)"$/\1/' | sort -u); do
  grep -qx "$ref" <<<"$supported" || fail "supportedOn $ref is referred to but not defined"
done

count=$(xp "count(//*[local-name()='policy'])" "$admx")
[ "$count" = 52 ] || fail "$count policies, not 52"
i=0
while IFS=$'\t' read -r section key; do
  i=$((i + 1))
  got_key=$(xp "string((//*[local-name()='policy'])[$i]/@key)" "$admx")
  got_name=$(xp "string((//*[local-name()='policy'])[$i]/@valueName)" "$admx")
  [ "$got_key" = "SOFTWARE\\Policies\\Corvalen\\Velotune\\$section" ] || fail "policy $i: key $got_key"
  [ "$got_name" = "$key" ] || fail "policy $i: value name [$got_name], settings.ini key [$key]"
  enabled=$(xp "string((//*[local-name()='policy'])[$i]/*[local-name()='enabledValue']/*[local-name()='decimal']/@value)" "$admx")
  disabled=$(xp "string((//*[local-name()='policy'])[$i]/*[local-name()='disabledValue']/*[local-name()='decimal']/@value)" "$admx")
  [ "$enabled/$disabled" = "1/0" ] || fail "policy $i: enabled $enabled, disabled $disabled"
done <"$keys"
[ "$i" = 52 ] || fail "$keys names $i keys"

[ $failed = 0 ] && echo "templates: 52 policies, every string and reference defined, generated as committed"
exit $failed
