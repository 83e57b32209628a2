#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a short while; a crash fails.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${VELOTEXT_BUILD:-$root/build-test}-fuzz"
seconds="${VELOTEXT_FUZZ_SECONDS:-20}"

if ! command -v clang++-14 >/dev/null; then
  echo "fuzz: clang++-14 is missing" >&2
  exit 1
fi
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++-14 \
  -DVELOTEXT_FUZZ=ON -DVELOTEXT_SANITIZE=ON -DVELOTEXT_BENCH=OFF -DVELOTEXT_WERROR=ON >/dev/null
# One target per source of fuzz/, where its libraries exist.
known="$(ninja -C "$build" -t targets all)"
targets=()
for source in "$root"/fuzz/*.cpp; do
  name="fuzz_$(basename "$source" .cpp)"
  if grep -q "^$name: " <<<"$known"; then
    targets+=("$name")
  fi
done
if [ "${#targets[@]}" -eq 0 ]; then
  echo "fuzz: no targets" >&2
  exit 1
fi
ninja -C "$build" "${targets[@]}"

export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
status=0
for target in "${targets[@]}"; do
  work="$(mktemp -d)"
  echo "== $target (${seconds}s)"
  if ! (cd "$work" && "$build/fuzz/$target" -max_total_time="$seconds" -max_len=16384 \
          -print_final_stats=1 -artifact_prefix="$work/" "$work" 2>"$work/log"); then
    tail -n 60 "$work/log" >&2
    echo "fuzz: $target failed; artifacts in $work" >&2
    status=1
    continue
  fi
  grep -E '^stat::number_of_executed_units' "$work/log" || true
  rm -rf "$work"
done
exit "$status"
