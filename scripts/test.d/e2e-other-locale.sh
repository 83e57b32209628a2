#!/usr/bin/env bash
# The end-to-end run once more with the other locale: without one when the caller has one
# (as on a bare system, under env -i, in many service set-ups), else with C.UTF-8. The
# daemon and the programs must deliver the same text either way.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
unset_locale=()
for name in $(compgen -e); do
  case "$name" in
    LANG | LANGUAGE | LC_*) unset_locale+=(-u "$name") ;;
  esac
done
if [ -n "${LANG:-}${LC_ALL:-}${LC_CTYPE:-}" ]; then
  echo "e2e: once more without a locale"
  exec env "${unset_locale[@]}" bash "$here/e2e.sh"
fi
echo "e2e: once more with LANG=C.UTF-8"
exec env "${unset_locale[@]}" LANG=C.UTF-8 bash "$here/e2e.sh"
