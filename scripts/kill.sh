#!/usr/bin/env bash
# The kill test run long: the release game plays the long session (tests/scenarios/long/) and is
# killed with SIGKILL at random moments and inside random commits, then started again on the same
# folder, for SECONDS per chain with CHAINS chains side by side. It prints the kills survived and
# the stored keys checked; a failure names its chain, the kill and what the store held.
#   scripts/kill.sh [SECONDS per chain, default 600] [CHAINS, default: the cores, at most 6]
#   INK_KILL_SEED=N plays the kills of an earlier run again (its seed is printed)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
cores=$(nproc 2>/dev/null || echo 2)
chains=${2:-$((cores < 6 ? cores : 6))}
scripts/install-deps.sh
echo "[kill] building the release game and the debug test program"
cmake --preset release >/dev/null
cmake --build --preset release -j "$cores" --target inkparlour
cmake --preset debug >/dev/null
cmake --build --preset debug -j "$cores" --target game_tests
echo "[kill] ${chains} chains for ${seconds}s each"
INK_GAME="$PWD/build/release/app/inkparlour" INK_KILL_SECONDS="$seconds" INK_KILL_CHAINS="$chains" \
  SDL_AUDIODRIVER=dummy build/debug/tests/game_tests --gtest_filter='KillAtAnyMoment.*'
