#!/usr/bin/env bash
# Runs a benchmark program once, briefly (each benchmark for one iteration or so), as the test
# command does: a benchmark that errors out, crashes or stops fails the run. Google Benchmark
# exits 0 when a benchmark skips itself with an error, so its report is read too.
#   bench/run_once.sh BINARY
set -uo pipefail
binary="${1:?usage: bench/run_once.sh BINARY}"
out=$(mktemp)
trap 'rm -f "$out"' EXIT
INK_BENCH_QUICK=1 "$binary" --benchmark_min_time=0 >"$out" 2>&1
status=$?
cat "$out"
if [[ $status -ne 0 ]]; then
    echo "bench: $(basename "$binary") exited with $status"
    exit 1
fi
if grep -q "ERROR OCCURRED" "$out"; then
    echo "bench: $(basename "$binary") reported an error"
    exit 1
fi
