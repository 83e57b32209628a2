#!/usr/bin/env bash
# The include graph of the product: no circle of three or more files, none between folders,
# and no circle of folders.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
python3 "$root/scripts/check-include-graph" "$root"
