#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds the debug preset (AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs the whole test suite.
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
ctest --preset debug -j "$jobs"
