#!/usr/bin/env bash
# Builds the fuzz preset (clang, libFuzzer, ASan+UBSan) and runs the fuzz targets for longer than
# the test suite does. Inputs found are kept in build/fuzz/fuzz/work/<target>/corpus; a failing
# input is written beside it (crash-*, timeout-*, oom-*).
#   scripts/fuzz.sh [SECONDS per target, default 600] [TARGET...]   (targets: see fuzz/targets)
#   FUZZ_JOBS=N runs N targets at once (default 2)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
shift || true
scripts/install-deps.sh
echo "[fuzz] configuring and building the fuzz preset"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc 2>/dev/null || echo 2)"
filter=fuzz
if [ $# -gt 0 ]; then filter="^fuzz\\.($(IFS='|'; echo "$*"))\$"; fi
echo "[fuzz] running each target for ${seconds}s"
log=build/fuzz/fuzz/long-run.log
status=0
INK_FUZZ_SECONDS=$seconds ctest --preset fuzz -R "$filter" -j "${FUZZ_JOBS:-2}" --timeout $((seconds + 300)) \
  >"$log" 2>&1 || status=$?
grep -E "^[0-9]+: \[fuzz\]|tests passed|tests failed|\*\*\*Failed" "$log" || cat "$log"
exit $status
