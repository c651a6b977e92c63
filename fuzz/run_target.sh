#!/usr/bin/env bash
# Runs one fuzz target: first its seeds once each (any failure fails the run), then SECONDS of
# fuzzing. New inputs are kept in WORK/corpus for the next run; a failing input is written to
# WORK as crash-*, timeout-*, leak-* or oom-* (replay it with: BINARY WORK/crash-...).
#   run_target.sh BINARY SECONDS WORK [-flag=value...] SEED_DIR...
# The environment variable INK_FUZZ_SECONDS, when set, replaces SECONDS.
set -euo pipefail
binary=$1 seconds=${INK_FUZZ_SECONDS:-$2} work=$3
shift 3
flags=() dirs=()
for a in "$@"; do
  if [[ $a == -* ]]; then flags+=("$a"); else dirs+=("$a"); fi
done
mkdir -p "$work/corpus"
common=(-timeout=10 -rss_limit_mb=2048 -artifact_prefix="$work/" "${flags[@]}")
name=$(basename "$binary")
start=${EPOCHREALTIME/./}
if ! "$binary" "${common[@]}" -runs=0 "${dirs[@]}" >"$work/seeds.log" 2>&1; then
  cat "$work/seeds.log"
  echo "[fuzz] $name: FAILED on a seed; the input is in $work"
  exit 1
fi
ms=$(((${EPOCHREALTIME/./} - start) / 1000))
echo "[fuzz] $name: $(find "${dirs[@]}" -type f | wc -l) seeds replayed in ${ms} ms"
echo "[fuzz] $name: fuzzing for ${seconds}s"
log="$work/last-run.log"
status=0
"$binary" "${common[@]}" -max_total_time="$seconds" -print_final_stats=1 "$work/corpus" "${dirs[@]}" \
  >"$log" 2>&1 || status=$?
if [ $status -ne 0 ]; then
  cat "$log"
  echo "[fuzz] $name: FAILED (exit $status); the input is in $work"
  exit $status
fi
runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
cov=$(grep -oE "cov: [0-9]+" "$log" | tail -1)
echo "[fuzz] $name: $runs runs, $rate per second, $cov, corpus $(ls "$work/corpus" | wc -l) inputs"
