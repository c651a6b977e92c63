#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds the debug preset (clang, AddressSanitizer
# and UndefinedBehaviorSanitizer; the fuzz targets too, libFuzzer) and runs the whole test suite,
# then each fuzz target for a short while (its seeds, then INK_FUZZ_SECONDS, default 15).
# scripts/fuzz.sh runs them longer, in a build of their own.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/check-format.sh
jobs=$(nproc 2>/dev/null || echo 2)
echo "[test] configuring and building the debug preset with $jobs jobs"
cmake --preset debug >/dev/null
cmake --build --preset debug -j "$jobs"
echo "[test] running the test suite"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The kill test here is the short form (still at least two kills a chain, the rounds taking turns
# between random moments and commits); scripts/kill.sh runs it for ten minutes a chain.
export INK_KILL_SECONDS=${INK_KILL_SECONDS:-15}
# The game server's tests run on SQLite and on PostgreSQL: a throwaway cluster for this run.
scripts/with-postgres.sh ctest --preset debug -j "$jobs"
# The fuzz targets come from the same build (its libraries carry the coverage feedback).
echo "[test] running each fuzz target for ${INK_FUZZ_SECONDS:-15}s after its seeds"
ctest --preset debug-fuzz -j "$jobs"
