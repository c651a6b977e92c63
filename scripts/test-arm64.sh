#!/usr/bin/env bash
# The arm64 build and its tests under qemu-user: installs what is missing
# (scripts/install-arm64-deps.sh), builds this machine's content compiler (the host-tools preset)
# unless INK_HOST_CONTENT_COMPILER names one already built, cross-builds the game, libmain.so and
# the tests for arm64 (the arm64 preset, Release) and runs them all with ctest, every arm64 program
# under qemu-aarch64-static: the engine and game tests, every scenario script, the game's shared
# library loaded as SDL's Android activity loads it, and the check that the arm64 content compiler
# makes the same pack as this machine's. The game server is left out (see install-arm64-deps.sh).
# Idempotent; INK_JOBS sets the parallel jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
start=$SECONDS
scripts/install-arm64-deps.sh
jobs=${INK_JOBS:-$(nproc 2>/dev/null || echo 2)}

compiler=${INK_HOST_CONTENT_COMPILER:-}
if [ -n "$compiler" ]; then
  [ -x "$compiler" ] || { echo "[arm64] INK_HOST_CONTENT_COMPILER: no program at $compiler" >&2; exit 2; }
  compiler=$(realpath "$compiler")
  echo "[arm64] the content pack is made by $compiler"
else
  echo "[arm64] building this machine's content compiler (host-tools preset) with $jobs jobs"
  cmake --preset host-tools >/dev/null
  cmake --build --preset host-tools -j "$jobs"
  compiler=$PWD/build/host-tools/tools/content_compiler/content_compiler
fi

echo "[arm64] configuring and building the arm64 preset with $jobs jobs"
cmake --preset arm64 -DINK_HOST_CONTENT_COMPILER="$compiler" >/dev/null
cmake --build --preset arm64 -j "$jobs"
built=$SECONDS
echo "[arm64] built in $((built - start)) s; running the tests under qemu-user"
# The kill test's short form, as in scripts/test.sh.
export INK_KILL_SECONDS=${INK_KILL_SECONDS:-15}
ctest --preset arm64 -j "$jobs"
echo "[arm64] tests ran in $((SECONDS - built)) s; $((SECONDS - start)) s in all"
