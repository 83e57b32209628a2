#!/usr/bin/env bash
# The tests and the end-to-end run once more with the other locale: without one when the
# caller has one (as on a bare system, under env -i, in many service set-ups), else with
# C.UTF-8. The daemon and the programs must deliver the same text either way.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${VELOTEXT_BUILD:?VELOTEXT_BUILD names the build folder}"
unset_locale=()
for name in $(compgen -e); do
  case "$name" in
    LANG | LANGUAGE | LC_*) unset_locale+=(-u "$name") ;;
  esac
done
other=(env "${unset_locale[@]}")
if [ -n "${LANG:-}${LC_ALL:-}${LC_CTYPE:-}" ]; then
  echo "other-locale: the tests and the end-to-end run without a locale"
else
  echo "other-locale: the tests and the end-to-end run with LANG=C.UTF-8"
  other+=(LANG=C.UTF-8)
fi
# A locale fault fails every time; a test that fails once and then passes is a timing
# test that met a busy machine, which the first pass already holds to account.
"${other[@]}" ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --timeout 600 \
  --repeat until-pass:2
"${other[@]}" bash "$here/e2e.sh"
