#!/usr/bin/env bash
# The SQL outbox end to end: a private PostgreSQL server, three gammu-smsd daemons with dummy
# phones sharing its outbox, tmail handing thousands of recipients to it, and one daemon killed
# with SIGKILL in the middle of its work. The tests live in the messaging suite and are left
# out of its ordinary run, which they would slow down by a minute.
set -euo pipefail
build="${VELOTEXT_BUILD:?VELOTEXT_BUILD names the build folder}"
for tool in gammu-smsd psql; do
  if ! command -v "$tool" >/dev/null; then
    echo "gammu-sql: $tool is missing" >&2
    exit 1
  fi
done
suite="$build/tests/test_messaging"
[ -x "$suite" ] || { echo "gammu-sql: $suite is not built" >&2; exit 1; }
export QT_QPA_PLATFORM=offscreen
# A sanitized build reports its children's leaks at exit; they are not this test's subject.
export ASAN_OPTIONS="detect_leaks=0"
"$suite" --gtest_also_run_disabled_tests --gtest_filter='GammuSqlFleet.*' --gtest_brief=1
