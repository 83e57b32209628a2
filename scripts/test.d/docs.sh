#!/usr/bin/env bash
# The README and the guide in docs/: every relative link leads to a file that exists, and each
# command of the README's first-SMS steps is one its program accepts (its --help lists it).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${VELOTEXT_BUILD:?VELOTEXT_BUILD names the build folder}"
fail=0
complain() { echo "docs: $*" >&2; fail=1; }

for page in "$root/README.md" "$root"/docs/*.md; do
  dir="$(dirname "$page")"
  # [text](target) outside code; web addresses and in-page anchors need no file.
  while IFS= read -r target; do
    target="${target%%#*}"
    [ -n "$target" ] || continue
    case "$target" in http://* | https://* | mailto:*) continue ;; esac
    [ -e "$dir/$target" ] || complain "${page#"$root"/}: link to $target, which does not exist"
  done < <(sed -e '/^```/,/^```/d' -e 's/`[^`]*`//g' "$page" | grep -o '\](\([^)]*\))' | sed 's/^](\(.*\))$/\1/')
done

# The fenced commands between "## Your first SMS" and the next heading.
steps="$(awk '/^## Your first SMS/{on=1; next} /^## /{on=0} on' "$root/README.md")"
commands="$(awk '/^ *```/{inside=!inside; next} inside' <<<"$steps" | sed 's/^ *//' | grep .)"
[ -n "$commands" ] || complain "README.md: the first-SMS steps show no command"
while read -r program word _; do
  exe="$(find "$build" -name "$program" -type f -perm -u+x | head -n1)"
  [ -n "$exe" ] || { complain "README.md: $program is no program of this build"; continue; }
  help="$(env -u LANG -u LC_ALL -u LC_MESSAGES -u LANGUAGE HOME="$(mktemp -d)" \
    DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent DBUS_SYSTEM_BUS_ADDRESS=unix:path=/nonexistent \
    "$exe" --help 2>&1)" || complain "README.md: $program --help fails"
  [ -z "$word" ] || grep -Eq "^ +$(sed 's/[.[\*^$]/\\&/g' <<<"$word")( |$)" <<<"$help" ||
    complain "README.md: '$program $word' is not in $program --help"
done <<<"$commands"
[ "$fail" -eq 0 ] || exit 1
echo "docs: every link leads to a file; the first-SMS commands are the programs' own"
